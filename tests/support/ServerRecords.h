// The server's records built field by field: item instances and package
// replies with their container records.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "ItemRecords.h"
#include "PackageProtocol.h"
#include "Record.h"

// An item instance: the header and, for equipment, its durability and limit.
inline Record ItemInstance(int id, int cell, int count, uint64_t guid, int layout = item_instance::LAYOUT_GENERAL) {
    Record r(item_instance::SIZE);
    r.U32(item_instance::GUID, static_cast<uint32_t>(guid)).U32(item_instance::GUID + 4, static_cast<uint32_t>(guid >> 32));
    r.I8(item_instance::CELL, cell).I8(item_instance::LAYOUT, layout).I32(item_instance::ITEM_ID, id);
    r.I8(item_instance::COUNT, count);
    return r;
}

inline Record EquipInstance(int id, int cell, uint64_t guid, int durability, int maxDurability) {
    Record r = ItemInstance(id, cell, 1, guid, item_instance::LAYOUT_EQUIP);
    r.I32(item_instance::EQUIP_DATA + equip_data::DURABILITY, durability);
    r.I32(item_instance::EQUIP_DATA + equip_data::MAX_DURABILITY, maxDurability);
    return r;
}

// A package reply: result, subtype, data from +3.
inline std::string PackageReply(int result, int subtype, const std::string& data = std::string()) {
    Record head(3);
    head.I16(package_reply::RESULT, result).I8(package_reply::SUBTYPE, subtype);
    return head.Bytes() + data;
}

// A container record of subtype 0: its kind, then its body (padded to the
// record's size).
inline std::string ContainerRecord(int kind, const std::string& body) {
    std::string record(container_record::SIZE, '\0');
    record[container_record::KIND] = static_cast<char>(kind);
    record.replace(container_record::BODY, std::min(body.size(), container_record::SIZE - 1), body.substr(0, container_record::SIZE - 1));
    return record;
}

// A bag or worn-equipment body: the count, then the instances from `first`.
inline std::string InstancesBody(int count, size_t first, const std::vector<Record>& instances) {
    std::string body(first, '\0');
    body[0] = static_cast<char>(count);
    for (const Record& instance : instances) body += instance.Bytes();
    return body;
}

// Subtype 0 with its records.
inline std::string ContainersReply(const std::vector<std::string>& records, int count = -1) {
    std::string data(1, static_cast<char>(count < 0 ? static_cast<int>(records.size()) : count));
    for (const std::string& record : records) data += record;
    return PackageReply(0, PKG_REPLY_CONTAINERS, data);
}

inline std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}
