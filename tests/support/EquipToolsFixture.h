// The tool workshops (equipment lock, gem removal, the equipment tools, the
// equipment-skill upgrade and the xianli dialogs) through the real libraries
// in the stand-in host. The records the tests stand on (the tools, equipment
// with cards, skills or xianli attributes, cards, the tables) are written by
// the fixture or the test, not taken from the demo world.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ItemEvents.h"
#include "WorkshopTest.h"

// Tools and materials: general items.
constexpr int LOCK_ITEM = 20990001;        // class ':' subclass 125
constexpr int REMOVAL_TOOL = 20990002;     // subclass 111
constexpr int SCISSORS = 20990003;         // subclass 47
constexpr int SCISSORS_OTHER = 20990004;   // subclass 49
constexpr int RUBBINGS = 20990005;         // subclass 48
constexpr int HERB = 20990006;             // subclass 11: a tool of none of them
// Equipment of positions 3 and 2.
constexpr int BLADE = 10990003;
constexpr int ROBE = 10990002;
// Cards of levels 2 and 4; the second vanishes when it is taken out.
constexpr int GEM_2 = 39990020;
constexpr int GEM_4 = 39990040;

constexpr int RemovalCost(int level) { return 700 * level; }

class EquipToolsFixture : public WorkshopTest {
protected:
    void BeforeStart() override {
        PutGeneral(LOCK_ITEM, ':', 125);
        PutGeneral(REMOVAL_TOOL, '1', 111);
        PutGeneral(SCISSORS, '1', 47);
        PutGeneral(SCISSORS_OTHER, '1', 49);
        PutGeneral(RUBBINGS, '1', 48);
        PutGeneral(HERB, '1', 11);
        PutEquipment(BLADE, 3);
        PutEquipment(ROBE, 2);
        PutCard(GEM_2, 2, false);
        PutCard(GEM_4, 4, true);
        // A row per card level: the removal's cost at 16.
        hostsim::DataTable& levels = host.tables().Numbered(22, 20);
        for (int level = 1; level <= 9; ++level) {
            bytes::Writer row(levels.AddRow(std::string()), levels.RowSize());
            row.I32(0, level);
            row.I32(16, RemovalCost(level));
        }
    }

    unsigned char* PutGeneral(int id, char classChar, int subclass, const std::string& name = "test tool") {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_GENERAL_ITEMS);
        EXPECT_NE(table, nullptr);
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(general_record::ITEM_ID, id);
        row.Text(general_record::NAME, name.c_str());
        row.U8(general_record::CLASS, static_cast<uint8_t>(classChar));
        row.I16(general_record::SUBCLASS, static_cast<int16_t>(subclass));
        return row.Data();
    }
    unsigned char* PutEquipment(int id, int position, const std::string& name = "test piece") {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_EQUIPMENT);
        EXPECT_NE(table, nullptr);
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(equip_record::ITEM_ID, id);
        row.Text(equip_record::NAME, name.c_str());
        row.I8(equip_record::POSITION, static_cast<int8_t>(position));
        row.I16(equip_record::MIN_LEVEL, -1);
        row.I16(equip_record::MAX_LEVEL, -1);
        return row.Data();
    }
    void PutCard(int id, int level, bool vanishes) {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_CARDS);
        ASSERT_NE(table, nullptr);
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(card_record::ITEM_ID, id);
        row.Text(card_record::NAME, "test gem");
        row.I16(card_record::LEVEL, static_cast<int16_t>(level));
        row.U8(card_record::VANISHES_ON_REMOVAL, vanishes ? 1 : 0);
    }

    // EquipData patches (instance offset -> bytes): the inlay entries
    // {hole, card id} with their count byte (by default their number) ...
    static constexpr int kTheirNumber = 1000;
    static std::map<size_t, std::string> Cards(std::vector<std::pair<int, int>> inlays, int count = kTheirNumber) {
        std::string data(1 + inlays.size() * inlay_entry::SIZE, '\0');
        bytes::Writer out(data.data(), data.size());
        out.I8(0, static_cast<int8_t>(count == kTheirNumber ? static_cast<int>(inlays.size()) : count));
        for (size_t i = 0; i < inlays.size(); ++i) {
            out.U8(1 + i * inlay_entry::SIZE + inlay_entry::HOLE_INDEX, static_cast<uint8_t>(inlays[i].first));
            out.I32(1 + i * inlay_entry::SIZE + inlay_entry::CARD_ID, inlays[i].second);
        }
        return {{item_instance::EQUIP_DATA + equip_data::HOLES_FILLED, data}};
    }
    // ... one int32 or byte of it ...
    static std::pair<const size_t, std::string> DataI32(size_t offset, int value) {
        std::string data(4, '\0');
        bytes::Writer(data.data(), data.size()).I32(0, value);
        return {item_instance::EQUIP_DATA + offset, data};
    }
    static std::pair<const size_t, std::string> DataU8(size_t offset, int value) {
        return {item_instance::EQUIP_DATA + offset, std::string(1, static_cast<char>(value))};
    }
    // ... and the bound byte.
    static std::pair<const size_t, std::string> BoundByte(bool bound) {
        return {item_instance::BOUND, std::string(1, bound ? '\1' : '\0')};
    }

    int Pick(int cell, int container = CONTAINER_BAG) { return host.PickForTarget(container, cell); }
    int Apply(int cell, int targetCell, int targetContainer = CONTAINER_BAG) {
        return host.ApplyToTarget(CONTAINER_BAG, cell, targetContainer, targetCell);
    }
    // Whether a tool cursor is armed: a move far from the first position
    // any module saw re-applies it.
    bool Armed() {
        host.Event(EVT_INPUT, INPUT_MOUSE_MOVE, 0, 0);
        return host.Event(EVT_INPUT, INPUT_MOUSE_MOVE, 0, 100 | 100 << 16) == 1;
    }
    hostsim::HookResult Tooltip(int container, int cell) {
        std::string record(hook_tooltip::SIZE, '\0');
        bytes::Writer out(record.data(), record.size());
        out.I32(hook_tooltip::CONTAINER, container);
        out.I32(hook_tooltip::INDEX, cell);
        return host.Hook(UIHOOK_CELL_TOOLTIP, record);
    }
    static std::string TooltipText(const hostsim::HookResult& r) { return std::string(r.record.c_str() + hook_tooltip::TEXT); }
    hostsim::HookResult QueryCell(int container, int cell) {
        std::string record(hook_query_cell::SIZE, '\0');
        bytes::Writer out(record.data(), record.size());
        out.I32(hook_query_cell::CONTAINER, container);
        out.I32(hook_query_cell::INDEX, cell);
        return host.Hook(UIHOOK_QUERY_CELL, record);
    }

    // The requests of one path since the last call ("guarded", "request", ...).
    std::vector<hostsim::Request> Sent(const std::string& path) {
        std::vector<hostsim::Request> out;
        for (const auto& r : host.facts().TakeRequests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    // The package request `send` makes through the account lock, over a
    // send buffer an earlier request left dirty: exactly one, of the lock
    // type, with the lock's arguments 1, -1, -1; its bytes in hex.
    std::string GuardedPackage(int lockType, const std::function<void()>& send) {
        std::memset(host.server().SendBuffer(), 0xAA, 64);
        hostsim::StandIn::Mark mark = host.Now();
        send();
        auto sent = Sent("guarded");
        auto guarded = host.CallsSince(mark, "IVaultkey::SendGuarded");
        EXPECT_EQ(sent.size(), 1u);
        EXPECT_EQ(guarded.size(), 1u);
        if (sent.size() != 1 || guarded.size() != 1) return "";
        EXPECT_EQ(sent[0].lock, lockType);
        EXPECT_EQ(sent[0].msg, MSG_PACKAGE);
        EXPECT_EQ(guarded[0].values[2].Int(), 1);
        EXPECT_EQ(guarded[0].values[3].Int(), -1);
        EXPECT_EQ(guarded[0].values[4].Int(), -1);
        return hostsim::Hex(sent[0].bytes);
    }
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        for (const auto& m : host.facts().TakeMessages())
            if (m.kind == "notice") out.push_back(m.text);
        return out;
    }
    // The ids of the cells of a container, by cell.
    std::map<int, int> CellIds(int container) {
        std::map<int, int> ids;
        for (const auto& cell : host.Cells(container)) ids[cell.index] = cell.id;
        return ids;
    }
};
