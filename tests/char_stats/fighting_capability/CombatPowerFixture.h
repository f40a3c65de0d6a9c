// The combat-power module through the real libraries in the stand-in host.
// The fixture writes its own score tables, pieces of equipment, cards and
// numbered tables (small values, so a test's total can be added by hand),
// logs a character in with empty containers and five pet cells, and gives
// the tests helpers to put items, reach the module and call its hooks.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Bytes.h"
#include "Events.h"
#include "IFightingCapabilitySystem.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "LibrariesTest.h"
#include "ModuleKeys.h"
#include "ViewedPlayer.h"
#include "host/IHostItem.h"
#include "host/UiHooks.h"

namespace combat {

// The score tables as the module opens them.
constexpr char QUALITY[] = "ResBin\\Mfx\\capability_quality.bin";
constexpr char LEVEL[] = "ResBin\\Mfx\\capability_level.bin";
constexpr char STRENGTHEN[] = "ResBin\\Mfx\\capability_strengthen.bin";
constexpr char CARD[] = "ResBin\\Mfx\\capability_card.bin";
constexpr char CATEGORY_TWO[] = "ResBin\\Mfx\\capability_category2.bin";
constexpr char PET_BAND[] = "ResBin\\Mfx\\capability_pet_band.bin";
constexpr char PET_GROWTH[] = "ResBin\\Mfx\\capability_pet_growth.bin";
constexpr char PET_SKILLS[] = "ResBin\\Mfx\\capability_pet_skills.bin";
constexpr char PET_GRADE[] = "ResBin\\Mfx\\capability_pet_grade.bin";
constexpr char CATEGORY_THREE[] = "ResBin\\Mfx\\capability_category3.bin";
constexpr char TREASURE_GRADES[] = "ResBin\\Mfx\\capability_container30.bin";

constexpr int LIST_OWN = 1031;
constexpr int LIST_VIEWED = 1054;
constexpr int ATTR_COMBAT_POWER = 147;
constexpr int SCRIPT_CAPABILITY = 170;

// Scores by row: quality 1 to 4 (rows 0 to 3), level key, strengthen level, card level.
constexpr int kQualityScores[] = {10, 20, 40, 80};
constexpr int kLevelScores[] = {5, 7, 9, 11};
constexpr int kStrengthenScores[] = {0, 1, 2, 3, 4, 50, 6};
constexpr int kCardScores[] = {15, 25, 35};

// The fixture's items.
constexpr int SWORD = 10900001;   // position 3, level key 2, durability 40
constexpr int CROWN = 10900018;   // position 18, no durability
constexpr int CHARM = 10900025;   // position 25: no row
constexpr int WOLF_CARD = 30900001;   // card level 1
constexpr int BEAR_CARD = 30900002;   // card level 2
constexpr int GEM_KEY = 5001;     // the sword's first gem row of table 77
constexpr int FOX = 40900001;     // a pet kind of table 50
constexpr int TREASURE = 20900030;  // a general item of quality 4 for container 30
constexpr int ODD_TREASURE = 20900031;  // one whose record says quality -3

// The worn sword: quality 3 (40), level key 2 (9), strengthen 5 (50).
constexpr int SWORD_BASE = 40 + 9 + 50;

struct Piece {
    int id;
    int position;
    int levelKey;
    int durability;  // x 100 in the record; -1: none
};
const Piece kPieces[] = {{SWORD, 3, 2, 4000}, {CROWN, 18, 1, -1}, {CHARM, 25, 0, 1000}};

// Instance bytes by EquipData offset.
inline std::map<size_t, std::string> EquipPatches(std::initializer_list<std::pair<size_t, std::string>> fields) {
    std::map<size_t, std::string> patches;
    for (const auto& [offset, bytes] : fields) patches[item_instance::EQUIP_DATA + offset] = bytes;
    return patches;
}
inline std::string I8(int v) { return std::string(1, static_cast<char>(v)); }
inline std::string I16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
inline std::string I32(int32_t v) {
    std::string s(4, '\0');
    bytes::Write(s.data(), s.size(), 0, v);
    return s;
}

// The byte view of a hook's answer.
inline int32_t At(const std::string& record, size_t offset) { return bytes::I32(record.data(), record.size(), offset); }

}  // namespace combat

class CombatPower : public LibrariesTest {
protected:
    void BeforeStart() override {
        using namespace combat;
        ByIndex(QUALITY, kQualityScores);
        ByIndex(LEVEL, kLevelScores);
        ByIndex(STRENGTHEN, kStrengthenScores);
        ByIndex(CARD, kCardScores);
        hostsim::DataTable& two = host.tables().Named(CATEGORY_TWO, 6);
        PutRow(two, {{0, I16(101)}, {2, I32(7)}});
        PutRow(two, {{0, I16(102)}, {2, I32(12)}});
        hostsim::DataTable& three = host.tables().Named(CATEGORY_THREE, 5);
        PutRow(three, {{0, I8(1)}, {1, I32(9)}});
        hostsim::DataTable& bands = host.tables().Named(PET_BAND, 12);
        PutRow(bands, {{0, I32(0)}, {4, I32(999)}, {8, I32(10)}});
        PutRow(bands, {{0, I32(1000)}, {4, I32(4999)}, {8, I32(30)}});
        const int growth[] = {2, 4, 6, 8, 10};
        ByIndex(PET_GROWTH, growth);
        const int skills[] = {0, 5, 10, 15, 20, 25, 30};
        ByIndex(PET_SKILLS, skills);
        const int grades[] = {0, 3, 6, 9};
        ByIndex(PET_GRADE, grades);
        hostsim::DataTable& graded = host.tables().Named(TREASURE_GRADES, 4);
        for (int id : {70000100, 70000200, 70000300, 70000400}) PutRow(graded, {{0, I32(id)}});

        hostsim::DataTable* equipment = host.tables().FindNamed(TABLE_EQUIPMENT);
        ASSERT_NE(equipment, nullptr);
        for (const Piece& piece : kPieces) {
            bytes::Writer row(equipment->AddRow(std::string()), equipment->RowSize());
            row.I32(equip_record::ITEM_ID, piece.id);
            row.Text(equip_record::NAME, "test piece");
            row.I16(equip_record::LEVEL_KEY, static_cast<int16_t>(piece.levelKey));
            row.I8(equip_record::POSITION, static_cast<int8_t>(piece.position));
            row.I32(equip_record::DURABILITY, piece.durability);
            row.I16(equip_record::MIN_LEVEL, -1);
            row.I16(equip_record::MAX_LEVEL, -1);
            row.I32(equip_record::REFINE_RANGE_KEYS, GEM_KEY);
            row.I32(equip_record::REFINE_RANGE_KEYS + 4, GEM_KEY + 1);
        }
        hostsim::DataTable* cards = host.tables().FindNamed(TABLE_CARDS);
        ASSERT_NE(cards, nullptr);
        for (auto [id, level] : {std::pair{WOLF_CARD, 1}, std::pair{BEAR_CARD, 2}}) {
            bytes::Writer row(cards->AddRow(std::string()), cards->RowSize());
            row.I32(card_record::ITEM_ID, id);
            row.Text(card_record::NAME, id == WOLF_CARD ? "wolf" : "bear");
            row.I16(card_record::LEVEL, static_cast<int16_t>(level));
        }
        hostsim::DataTable* general = host.tables().FindNamed(TABLE_GENERAL_ITEMS);
        ASSERT_NE(general, nullptr);
        bytes::Writer treasure(general->AddRow(std::string()), general->RowSize());
        treasure.I32(general_record::ITEM_ID, TREASURE);
        treasure.U8(general_record::CLASS, '1');
        treasure.Text(general_record::NAME, "jade");
        treasure.I8(general_record::QUALITY, 4);
        bytes::Writer odd(general->AddRow(std::string()), general->RowSize());
        odd.I32(general_record::ITEM_ID, ODD_TREASURE);
        odd.U8(general_record::CLASS, '1');
        odd.I8(general_record::QUALITY, -3);
        hostsim::DataTable* pets = host.tables().FindNamed(TABLE_PETS);
        ASSERT_NE(pets, nullptr);
        bytes::Writer fox(pets->AddRow(std::string()), pets->RowSize());
        fox.I32(0, FOX);

        // Gems: table 77 row GEM_KEY holds attribute kind 3 at base 200;
        // table 126 scores 50 % with 6, 100 % with 12.
        hostsim::DataTable& gems = host.tables().Numbered(77, 364);
        PutRow(gems, {{0, I32(GEM_KEY)}, {44 + 2, I8(3)}, {44 + 4, I16(200)}});
        PutRow(gems, {{0, I32(GEM_KEY + 1)}, {44 + 2, I8(3)}, {44 + 4, I16(200)}});
        hostsim::DataTable& percents = host.tables().Numbered(126, 5);
        PutRow(percents, {{0, I8(50)}, {1, I32(6)}});
        PutRow(percents, {{0, I8(100)}, {1, I32(12)}});
        // The fox's kind: innate skills by rank, and the kind's score 25.
        hostsim::DataTable& kinds = host.tables().Numbered(50, 631);
        PutRow(kinds, {{0, I32(FOX)}, {591, I32(34900003)}, {595, I32(34900001)}, {599, I32(34900008)}, {627, I32(25)}});
        hostsim::DataTable& skills125 = host.tables().Numbered(125, 8);
        PutRow(skills125, {{0, I32(37100501)}, {4, I32(30)}});
    }

    void SetUp() override {
        LibrariesTest::SetUp();
        hostsim::CharacterSpec character = host.world().Character();
        character.level = 40;
        character.petCells = 5;
        character.bag.clear();
        character.worn.clear();
        character.pets.clear();
        character.shortcuts.clear();
        host.Login(character);
    }

    template <size_t N>
    void ByIndex(const char* name, const int (&scores)[N]) {
        hostsim::DataTable& table = host.tables().Named(name, 5);
        for (size_t i = 0; i < N; ++i) PutRow(table, {{0, combat::I8(static_cast<int>(i))}, {1, combat::I32(scores[i])}});
    }
    static void PutRow(hostsim::DataTable& table, std::initializer_list<std::pair<size_t, std::string>> fields) {
        bytes::Writer row(table.AddRow(std::string()), table.RowSize());
        for (const auto& [offset, bytes] : fields) row.Bytes(offset, bytes.data(), bytes.size());
    }

    IFightingCapabilitySystem* Module() {
        return static_cast<IFightingCapabilitySystem*>(host.registry().FindModule(KEY_FIGHTING_CAPABILITY));
    }
    int ModuleId() { return host.host().FindEntry(std::string("FightingCapabilitySystem"))->id; }

    IHostItem* Give(int container, int cell, int id, const std::map<size_t, std::string>& patches = {}) {
        IHostItem* item = host.Give(container, cell, id, 1, patches);
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    // A piece of equipment worn at cell `cell`.
    IHostItem* Wear(int cell, int id, const std::map<size_t, std::string>& patches = {}) {
        return Give(CONTAINER_EQUIPPED, cell, id, patches);
    }
    // The sword worn at cell 3: quality 3, strengthen 5, durability 40, one
    // gem of kind 3 at value 100 (table 126's 50 %: 6) and the wolf card (15).
    IHostItem* WearSword(const std::vector<std::pair<size_t, std::string>>& more = {}) {
        using namespace combat;
        std::map<size_t, std::string> patches = EquipPatches({
            {equip_data::DURABILITY, I32(4000)},
            {equip_data::QUALITY, I8(3)},
            {equip_data::STRENGTHEN_LEVEL, I8(5)},
            {equip_data::REFINE_ATTR_COUNT, I8(1)},
            {equip_data::REFINE_ATTRS, I8(3)},
            {equip_data::REFINE_ATTRS + 2, I16(100)},
            {equip_data::HOLES_FILLED, I8(1)},
            {equip_data::INLAYS + inlay_entry::CARD_ID, I32(WOLF_CARD)},
        });
        for (const auto& [offset, bytes] : more) patches[item_instance::EQUIP_DATA + offset] = bytes;
        return Wear(3, SWORD, patches);
    }

    // The own score again, as the host asks for it.
    int Recalculate() {
        host.Event(EVT_CLIENT, CLIENT_CAPABILITY_CHANGED);
        return host.MainPlayer().GetAttr(combat::ATTR_COMBAT_POWER, 0);
    }

    // A hook with a record of int32 fields (at 0, 4, ...) and a control path.
    hostsim::HookResult Hook(int kind, std::initializer_list<int32_t> fields, const std::string& control = std::string()) {
        std::string record(HookRecordSize(kind), '\0');
        size_t at = 0;
        for (int32_t value : fields) bytes::Write(record.data(), record.size(), 4 * at++, value);
        return host.Hook(kind, record, control);
    }
    static std::string ListPath(int list) { return "#" + std::to_string(list); }
    // The ids a list answers for a node's ancestry (kind 27), the count first.
    std::vector<int> Ancestry(int list, int node) {
        hostsim::HookResult answer = Hook(UIHOOK_LIST_COUNT, {node}, ListPath(list));
        std::vector<int> ids{combat::At(answer.record, hook_list_count::COUNT)};
        for (int i = 0; i < ids[0] && i < static_cast<int>(hook_list_count::MAX_IDS); ++i)
            ids.push_back(combat::At(answer.record, hook_list_count::IDS + 4 * i));
        return ids;
    }
    // The children a list answers for a node (kind 26).
    std::vector<int> Children(int list, int node) {
        hostsim::HookResult answer = Hook(UIHOOK_LIST_ITEM, {node}, ListPath(list));
        std::vector<int> ids;
        for (int i = 0; i < combat::At(answer.record, hook_list_item::CHILD_COUNT); ++i)
            ids.push_back(combat::At(answer.record, hook_list_item::CHILDREN + 4 * i));
        return ids;
    }
    // The draw calls of one row of a list (kind 17).
    std::vector<hostsim::CallRecord> DrawRow(int list, int node, int x = 100, int y = 200, int w = 243, int h = 33,
                                             int flags = 0) {
        const hostsim::StandIn::Mark mark = host.Now();
        Hook(UIHOOK_CELL_DRAW, {x, y, w, h, list, node, 0, 0, 0, flags});
        return host.DrawsSince(mark);
    }
    // The numbers a row drew, in order.
    std::vector<std::string> DrawnTexts(const std::vector<hostsim::CallRecord>& draws) {
        std::vector<std::string> texts;
        for (const hostsim::CallRecord& draw : draws)
            if (draw.op == "IRenderer::DrawText") texts.push_back(draw.values[4].Text());
        return texts;
    }

    // Runs a chunk in the UI scripts' Lua state; its first result as a text.
    std::string Lua(const std::string& chunk) {
        lua_State* L = host.ui().Lua();
        const int top = lua_gettop(L);
        std::string out;
        if (luaL_dostring(L, chunk.c_str()) != 0)
            ADD_FAILURE() << lua_tostring(L, -1);
        else if (lua_gettop(L) > top)
            out = lua_isnil(L, top + 1) ? "nil" : lua_tostring(L, top + 1);
        lua_settop(L, top);
        return out;
    }
};
