// The item module of the probe library (probe/) in the stand-in, with its own
// operations reached through IWareloftProbe, and the server's records built
// field by field: item instances, package replies and role records.
#pragma once

#include <dlfcn.h>

#include <string>
#include <vector>

#include "ItemEvents.h"
#include "PackageProtocol.h"
#include "QuietModules.h"
#include "RoleRecord.h"
#include "WareloftFixture.h"
#include "WareloftProbe.h"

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

class ProbeTest : public WareloftTest {
protected:
    ProbeTest() : WareloftTest(hostsim::StandInOptions{"", PROBE_DIR}) {}

    void SetUp() override {
        WareloftTest::SetUp();
        // The stand-in loaded the probe library already; this only finds it.
        void* library = dlopen(PROBE_DIR "/Wareloft.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr) << dlerror();
        auto entry = reinterpret_cast<WareloftProbeEntry>(dlsym(library, WARELOFT_PROBE_ENTRY));
        dlclose(library);
        ASSERT_NE(entry, nullptr);
        probe = entry();
        ASSERT_NE(probe, nullptr);
    }

    // The main player, made when there is none.
    hostsim::Actor& Player() {
        if (!host.actors().mainPlayer) host.actors().Add(77, 0x7700000001ull, true);
        return *host.actors().mainPlayer;
    }

    // The requests since the last call.
    std::vector<hostsim::Request> Sent() { return host.facts().TakeRequests(); }

    IWareloftProbe* probe = nullptr;
};

// The probe library with an outfit module that records what the item module
// hands it, found under its key in place of the library's own.
class ProbeWithOutfitsTest : public ProbeTest {
protected:
    void AfterCreate() override { host.registry().Put(KEY_EQUIP_SUIT_SYSTEM, &outfits); }
    void TearDown() override {
        ProbeTest::TearDown();
        host.registry().Remove(KEY_EQUIP_SUIT_SYSTEM);
    }

    RecordingOutfits outfits;
};
