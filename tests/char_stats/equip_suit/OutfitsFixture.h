// The outfit module through the real libraries in the stand-in host. The
// pieces of equipment the tests stand on are the fixture's own rows of the
// equipment table; the main player is made by the fixture; the server's
// outfit lists are built field by field.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <map>
#include <string>
#include <vector>

#include "Bytes.h"
#include "EquipOps.h"
#include "Events.h"
#include "IEquipSuitSystem.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "LibrariesTest.h"
#include "ModuleKeys.h"
#include "OutfitProtocol.h"
#include "WareloftFixture.h"
#include "host/IHostItem.h"
#include "host/UiHooks.h"

// The tests' own pieces, by the cell (position) they are worn at.
constexpr int HELM = 10910001;    // position 1
constexpr int ARMOUR = 10910002;  // position 2
constexpr int SWORD = 10910003;   // position 3
constexpr int RING = 10910006;    // position 6
constexpr int CROWN = 10910060;   // position 1, from level 60
constexpr int POTION = 20100001;  // a general item of the demo world
constexpr int PLAYER_LEVEL = 40;
constexpr int PLAYER_PROFESSION = 2;
constexpr int PLAYER_KIND = 3;

struct TestPiece {
    int id;
    int position;
    int levelMin = 1;
};
const TestPiece kPieces[] = {{HELM, 1}, {ARMOUR, 2}, {SWORD, 3}, {RING, 6}, {CROWN, 1, 60}};

// A SuitItem: position, item id, GUID.
struct WirePiece {
    int position;
    int id;
    uint64_t guid;
};

// A SuitRecord of an outfit list: its index, name and pieces; `count` the
// count byte when it should say something else than the pieces given.
inline std::string SuitRecordBytes(int index, const std::string& name, const std::vector<WirePiece>& pieces, int count = -1) {
    Record record(suit_record::SIZE);
    record.I8(suit_record::INDEX, index).Text(suit_record::NAME, name.substr(0, SUIT_NAME_SIZE));
    record.I8(suit_record::COUNT, count < 0 ? static_cast<int>(pieces.size()) : count);
    size_t at = suit_record::ENTRIES;
    for (const WirePiece& piece : pieces) {
        if (at + suit_item::SIZE > suit_record::SIZE) break;
        record.I8(at + suit_item::POSITION, piece.position).I32(at + suit_item::ITEM_ID, piece.id);
        record.U32(at + suit_item::GUID, static_cast<uint32_t>(piece.guid));
        record.U32(at + suit_item::GUID + 4, static_cast<uint32_t>(piece.guid >> 32));
        at += suit_item::SIZE;
    }
    return record.Bytes();
}

// A PackageReply of outfit data: result 0, subtype 8, the kind, then (kind
// 37) the record count (that of the records given, unless `count` says
// another) and the records.
constexpr int kRecordsGiven = 1000;
inline std::string OutfitReply(int kind, const std::vector<std::string>& records = {}, int count = kRecordsGiven,
                               int result = 0) {
    Record head(outfit_reply::RECORDS);
    head.I16(package_reply::RESULT, result).I8(package_reply::SUBTYPE, PKG_REPLY_OUTFITS).I32(outfit_reply::KIND, kind);
    head.I8(outfit_reply::RECORD_COUNT, count == kRecordsGiven ? static_cast<int>(records.size()) : count);
    std::string body = head.Bytes();
    for (const std::string& record : records) body += record;
    return body;
}

class Outfits : public LibrariesTest {
protected:
    void BeforeStart() override {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_EQUIPMENT);
        ASSERT_NE(table, nullptr);
        for (const TestPiece& piece : kPieces) {
            bytes::Writer row(table->AddRow(std::string()), table->RowSize());
            row.I32(equip_record::ITEM_ID, piece.id);
            row.Text(equip_record::NAME, "test piece");
            row.I8(equip_record::POSITION, static_cast<int8_t>(piece.position));
            row.I32(equip_record::DURABILITY, -1);
            row.I16(equip_record::MIN_LEVEL, static_cast<int16_t>(piece.levelMin));
            row.I16(equip_record::MAX_LEVEL, -1);
        }
        hostsim::Actor& player = host.MainPlayer();
        player.attrs[ACTOR_ATTR_LEVEL] = PLAYER_LEVEL;
        player.profession = PLAYER_PROFESSION;
        player.kindCode = PLAYER_KIND;
    }

    IEquipSuitSystem* Module() {
        return static_cast<IEquipSuitSystem*>(host.registry().FindModule(KEY_EQUIP_SUIT_SYSTEM));
    }
    int ModuleId() { return host.host().FindEntry(std::string("EquipSuitSystem"))->id; }

    // A piece of the item module's factory in a cell; its GUID.
    uint64_t Give(int container, int cell, int id, const std::map<size_t, std::string>& patches = {}) {
        IHostItem* item = host.Give(container, cell, id, 1, patches);
        EXPECT_NE(item, nullptr) << id;
        return item ? item->GetGuid() : 0;
    }

    // The preview's cells: cell -> item id.
    std::map<int, int> Preview() {
        std::map<int, int> ids;
        for (const auto& cell : host.Cells(CONTAINER_SUIT_PREVIEW)) ids[cell.index] = cell.id;
        return ids;
    }
    hostsim::CellInfo PreviewCell(int index) {
        for (const auto& cell : host.Cells(CONTAINER_SUIT_PREVIEW))
            if (cell.index == index) return cell;
        return hostsim::CellInfo{};
    }

    static std::string CellRecord(int container, int index) {
        Record r(hook_cell::SIZE);
        r.I32(hook_cell::CONTAINER, container).I32(hook_cell::INDEX, index);
        return r.Bytes();
    }
    int Drop(int from, int fromIndex, int to, int toIndex) {
        Record r(hook_drop::SIZE);
        r.I32(hook_drop::SRC_CONTAINER, from).I32(hook_drop::SRC_INDEX, fromIndex);
        r.I32(hook_drop::DST_CONTAINER, to).I32(hook_drop::DST_INDEX, toIndex);
        return host.Hook(UIHOOK_CELL_DROP, r.Bytes()).result;
    }
    int Click(int container, int index) { return host.Hook(UIHOOK_CELL_CLICK, CellRecord(container, index)).result; }
    int RightClick(int container, int index) {
        return host.Hook(UIHOOK_CELL_RCLICK, CellRecord(container, index)).result;
    }
    // The tooltip text of a cell, "" when no hook answered.
    std::string Tooltip(int container, int index) {
        Record r(hook_tooltip::SIZE);
        r.I32(hook_tooltip::CONTAINER, container).I32(hook_tooltip::INDEX, index);
        hostsim::HookResult answer = host.Hook(UIHOOK_CELL_TOOLTIP, r.Bytes());
        if (answer.result != 1) return "";
        return std::string(answer.record.c_str() + hook_tooltip::TEXT);
    }
    // The draw calls of a cell drawn at (100, 50), 36 x 36.
    std::vector<hostsim::CallRecord> DrawCell(int container, int index) {
        Record r(hook_draw::SIZE);
        r.I32(hook_draw::X, 100).I32(hook_draw::Y, 50).I32(hook_draw::W, 36).I32(hook_draw::H, 36);
        r.I32(hook_draw::CONTAINER, container).I32(hook_draw::INDEX, index);
        hostsim::StandIn::Mark mark = host.Now();
        host.Hook(UIHOOK_CELL_DRAW, r.Bytes());
        return host.DrawsSince(mark);
    }

    int Lists(const std::vector<std::string>& records, int count = kRecordsGiven) {
        return host.Server(MSG_PACKAGE, OutfitReply(outfit_reply::KIND_LIST, records, count));
    }

    // Runs a chunk in the UI scripts' Lua state.
    void Lua(const std::string& chunk) {
        lua_State* L = host.ui().Lua();
        int top = lua_gettop(L);
        if (luaL_dostring(L, chunk.c_str()) != 0) ADD_FAILURE() << lua_tostring(L, -1);
        lua_settop(L, top);
    }

    // The time-stamped requests since the last call, as their bytes.
    std::vector<std::string> Timed() {
        std::vector<std::string> out;
        for (const auto& r : host.facts().TakeRequests())
            if (r.path == "timed" && r.msg == MSG_PACKAGE) out.push_back(r.bytes);
        return out;
    }
    // The operation bytes of those requests.
    std::vector<int> TimedOps() {
        std::vector<int> ops;
        for (const std::string& bytes : Timed()) ops.push_back(static_cast<unsigned char>(bytes[0]));
        return ops;
    }
};

// A save request: its index, name and pieces as the layout puts them.
inline std::string SaveBytes(int index, const std::string& name, const std::vector<WirePiece>& pieces) {
    Record r(pkg_suit_save::SIZE);
    r.I8(0, PKG_OP_SUIT_SAVE).I8(pkg_suit_save::INDEX, index).Text(pkg_suit_save::NAME, name);
    r.I8(pkg_suit_save::COUNT, static_cast<int>(pieces.size()));
    size_t at = pkg_suit_save::ENTRIES;
    for (const WirePiece& piece : pieces) {
        r.I8(at + suit_item::POSITION, piece.position).I32(at + suit_item::ITEM_ID, piece.id);
        r.U32(at + suit_item::GUID, static_cast<uint32_t>(piece.guid));
        r.U32(at + suit_item::GUID + 4, static_cast<uint32_t>(piece.guid >> 32));
        at += suit_item::SIZE;
    }
    return r.Bytes();
}

// An equip request: the bag cell, the position, the outfit's number.
inline std::string EquipBytes(int cell, int position, int number) {
    return std::string{static_cast<char>(PKG_OP_SUIT_EQUIP), 1, static_cast<char>(cell), 0, static_cast<char>(position),
                       static_cast<char>(number)};
}
