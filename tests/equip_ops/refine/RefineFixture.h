// The refine module through the real libraries in the stand-in host. The
// records the tests stand on (the refine table, the pieces of equipment, the
// stones, the family skills) are written by the fixture and the tests
// themselves, not taken from the demo world; the world gives the images and
// message texts.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Bytes.h"
#include "EquipOps.h"
#include "Events.h"
#include "FamilySkills.h"
#include "IEquipRefine.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "WorkshopTest.h"
#include "ModuleKeys.h"
#include "UIValue.h"
#include "host/IHostItem.h"
#include "host/UiHooks.h"

constexpr char kBusyControl[] = "EquipRefineDlg.RefineBusy";

// The tests' own pieces of equipment.
constexpr int SWORD = 10900012;              // grade 12, position 3, value 10000
constexpr int ARMOUR_HIGH = 10900014;        // grade 14 (high grade), position 2
constexpr int RING_UNREPAIRABLE = 10900112;  // grade 12, cannot be repaired
constexpr int CROWN_NO_ROWS = 10900020;      // grade 20: the refine table has no row for it
constexpr int BLADE_LEVEL_60 = 10900060;     // grade 12, needs level 60
constexpr int STAFF_NOT_REFINABLE = 10900001;
constexpr int POTION = 10990001;             // a general item
constexpr int STONE = 20346030;
constexpr int STONE_BOUND = 20346031;
constexpr int STONE_HIGH = 20346040;
constexpr int REFINE_TABLE_ID = 25;
constexpr int REFINE_CONTROL = 57;
constexpr uint32_t COUNT_RED = 0xFFFF0000u;
constexpr uint32_t COUNT_WHITE = 0xFFFFFFFFu;

struct TestEquipment {
    int id;
    int grade = 12;
    int position = 3;
    int levelMin = 5;
    int refineCost = 10000;
    bool refinable = true;
    bool repairable = true;
};

const TestEquipment kPieces[] = {
    {SWORD},
    {ARMOUR_HIGH, 14, 2, 5, 2000},
    {RING_UNREPAIRABLE, 12, 10, 5, 800, true, false},
    {CROWN_NO_ROWS, 20, 0, 5, 5000},
    {BLADE_LEVEL_60, 12, 3, 60, 3000},
    {STAFF_NOT_REFINABLE, 12, 0, 10, 1000, false},
};

// Stones needed for target levels 1 to 16 of the low grades.
constexpr int kLowStones[16] = {3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 8};

// Instance bytes of an equipment item, by EquipData offset.
inline std::map<size_t, std::string> EquipData(std::map<size_t, int> values) {
    std::map<size_t, std::string> patches;
    for (const auto& [offset, value] : values) patches[item_instance::EQUIP_DATA + offset] = std::string(1, static_cast<char>(value));
    return patches;
}

// The result of a refine: the refined equipment in bag cell `cell`.
inline std::string RefineResult(int result, int cell) { return ResultBody(result, EQUIP_OP_REFINE, {cell}); }

class Refine : public WorkshopTest {
protected:
    void BeforeStart() override {
        PutRefineTable();
        for (const TestEquipment& piece : kPieces) PutEquipment(piece);
        for (int id : {STONE, STONE_BOUND, STONE_HIGH, POTION}) PutGeneralItem(id);
    }

    // The refine table: for every target level a row for the low grades
    // (grade 0) and one each for grades 13 and 14, which need fewer stones.
    void PutRefineTable() {
        hostsim::DataTable& table = host.tables().Numbered(REFINE_TABLE_ID, 31);
        for (int level = 1; level <= 16; ++level) {
            PutRefineRow(table, level, 0, kLowStones[level - 1], 10 * level, 10 * level, 100 * level);
            for (int grade : {13, 14}) PutRefineRow(table, level, grade, 1 + level / 5, 20 * level, 10 * level, 200 * level);
        }
    }
    static void PutRefineRow(hostsim::DataTable& table, int level, int grade, int stones, int percent, int levelValue,
                             int nextValue) {
        bytes::Writer row(table.AddRow(std::string()), table.RowSize());
        row.I32(0, level);
        row.I16(6, static_cast<int16_t>(levelValue));
        row.I16(8, static_cast<int16_t>(stones));
        row.I32(10, nextValue);
        row.I16(27, static_cast<int16_t>(percent));
        row.I16(29, static_cast<int16_t>(grade));
    }
    void PutEquipment(const TestEquipment& piece) {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_EQUIPMENT);
        ASSERT_NE(table, nullptr);
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(equip_record::ITEM_ID, piece.id);
        row.Text(equip_record::NAME, "test piece");
        row.I16(equip_record::LEVEL_KEY, static_cast<int16_t>(piece.grade));
        row.I8(equip_record::POSITION, static_cast<int8_t>(piece.position));
        row.U8(equip_record::REFINABLE, piece.refinable ? 1 : 0);
        row.U8(equip_record::REPAIRABLE, piece.repairable ? 1 : 0);
        row.I16(equip_record::MIN_LEVEL, static_cast<int16_t>(piece.levelMin));
        row.I16(equip_record::MAX_LEVEL, -1);
        row.I32(equip_record::REFINE_COST, piece.refineCost);
    }
    // A general item (class '1') unless the table has the id already.
    void PutGeneralItem(int id) {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_GENERAL_ITEMS);
        ASSERT_NE(table, nullptr);
        if (table->Row(id)) return;
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(general_record::ITEM_ID, id);
        row.U8(general_record::CLASS, '1');
    }
    // The family skills of tier 1: the player's skill 38921 and the family's
    // skill 38941 at family level `familyLevel`, with their records.
    void PutFamilySkills(int familyLevel) {
        hostsim::DataTable& skills = host.tables().Named(hostsim::FAMILY_SKILL_TABLE, 20);
        PutInts(skills, {38921, 3, 7, 0, 0});
        PutInts(skills, {38941, 1, 0, 2, familyLevel});
        hostsim::DataTable& records = host.tables().Named(hostsim::FAMILY_SKILL_RECORD_TABLE, skill_record::SIZE);
        PutSkillRecord(records, 38921, 50, {{5100, 1, 3}, {5101, 2, 20}});
        PutSkillRecord(records, 38941003, 30, {{5112, 2, -100}, {5112, 1, 5}, {5113, 2, -50}});
        PutSkillRecord(records, 38941004, 30, {{5112, 2, -100}});
    }
    static void PutInts(hostsim::DataTable& table, std::initializer_list<int> values) {
        bytes::Writer row(table.AddRow(std::string()), table.RowSize());
        size_t at = 0;
        for (int value : values) row.I32(4 * at++, value);
    }
    struct Effect {
        int attr, kind, value;
    };
    static void PutSkillRecord(hostsim::DataTable& table, int id, int familyCost, std::initializer_list<Effect> effects) {
        bytes::Writer row(table.AddRow(std::string()), table.RowSize());
        row.I32(skill_record::SKILL_ID, id);
        row.I32(skill_record::FAMILY_COST, familyCost);
        size_t entry = skill_record::EFFECT_KINDS;
        for (const Effect& effect : effects) {
            row.I16(entry + skill_effect::ATTR, static_cast<int16_t>(effect.attr));
            row.U8(entry + skill_effect::KIND, static_cast<uint8_t>(effect.kind));
            row.I32(entry + skill_effect::VALUE, effect.value);
            entry += skill_record::EFFECT_STRIDE;
        }
    }

    IEquipRefine* Module() { return static_cast<IEquipRefine*>(host.registry().FindModule(KEY_EQUIP_REFINE)); }
    int ModuleId() { return WorkshopTest::ModuleId("EquipRefine"); }

    // Bag cell 4 holds the equipment; the dialog opens and it is dropped in.
    void OpenWith(int equipment, const std::map<size_t, std::string>& patches = {}) {
        Give(4, equipment, 1, patches);
        Module()->OpenDialog(0);
        ASSERT_EQ(Drop(CONTAINER_BAG, 4).result, 1);
    }
    bool Idle() { return Lua1("return lua_Refine_IsIdle()") == "1"; }

    // From the grant: the start's 37 paints, the build-up's 29, then the send.
    void PaintToTheSend() { Paint(REFINE_CONTROL, 66); }
    void PaintSend() { Paint(REFINE_CONTROL, 1); }

    // lua_Refine_Start with the lock granting at once: the animation starts.
    void StartRefine() { Lua("lua_Refine_Start()"); }
    // A refine of the sword from bag cell 4 with five stones in cell 8, up to
    // its request: a result is then awaited.
    void RefineUpToTheRequest() {
        Give(8, STONE, 5);
        RefineUpToTheRequest({});
    }
    // The same with the sword at `refineLevel`, the stones already given.
    void RefineUpToTheRequest(std::optional<int> refineLevel) {
        OpenWith(SWORD, refineLevel ? EquipData({{equip_data::REFINE_LEVEL, *refineLevel}}) : std::map<size_t, std::string>{});
        StartRefine();
        PaintToTheSend();
        PaintSend();
        ASSERT_EQ(WorkshopRequests().size(), 1u);
    }
    double Busy() {
        const auto& properties = host.ui().Control(kBusyControl)->Properties();
        auto it = properties.find(UIVALUE_ENABLE);
        return it == properties.end() ? -1 : it->second.number;
    }

    std::vector<int> ScriptIds() {
        std::vector<int> ids;
        for (const auto& s : host.facts().TakeScripts()) ids.push_back(s.id);
        return ids;
    }
    // The workshop's script events since the last call, as "id args".
    std::vector<std::string> RefineEvents() {
        std::vector<std::string> out;
        for (const auto& s : host.facts().TakeScripts())
            if (s.id == 62 || s.id == 63 || s.id == 231 || (s.id >= 292 && s.id <= 294))
                out.push_back(std::to_string(s.id) + " " + s.args);
        return out;
    }
    // Draws dialog cell `index` through the cell-drawing hook; the draw calls.
    std::vector<hostsim::CallRecord> DrawCell(int index) {
        size_t mark = host.calls().Position();
        EXPECT_EQ(host.Hook(UIHOOK_CELL_DRAW, DrawRecord(CONTAINER_OPERATION, index)).result, 1);
        return host.calls().Drawing(mark);
    }
    // Where the drag highlight was drawn in that cell: {x, y, frame}, or none.
    hostsim::Values HighlightDrawn(int index) {
        for (const hostsim::CallRecord& draw : DrawCell(index))  // IImage::Draw(path, x, y, frame)
            if (draw.op == "IImage::Draw" && FileName(draw.values[0].Text()) == "cellhighlight.gsa")
                return hostsim::Values(draw.values.begin() + 1, draw.values.end());
        return hostsim::Values();
    }
    // The stone count a dialog cell shows: its text and colour, or none.
    using StoneCount = CountDrawn;
    std::optional<StoneCount> StoneCountDrawn(int index) { return CountIn(DrawCell(index)); }
};
