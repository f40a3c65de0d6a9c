// Shortcut-bar presets: a preset of the preset table put over the player's
// bar and the bar put back, with the preset's skill levels, its selected
// skill and the player's default skill.
#include <tuple>
#include <vector>

#include "CompanionTest.h"
#include "IShortCutMgr.h"
#include "ItemRecords.h"

namespace {

// The last two digits of a skill id are its level: 31100105 is level 5 of the skill whose first
// level is 31100101. The tests learn a skill at level 1 and expect the preset to raise it to these
// digits.
constexpr int SWIFT_SWORD_5 = 31100105;  // selectable (type 2)
constexpr int ARMOUR_BREAK_2 = 31100202;  // cast (type 1)
constexpr int BIG_POTION = 20100002;
constexpr int SMALL_POTION = 20100001;
constexpr int PRESET_SKILL_POTION_EMPTY = 1;  // {SWIFT_SWORD_5, BIG_POTION, 0}
constexpr int PRESET_POTION_NOTHING_SKILL = 2;  // {SMALL_POTION, 50000001, ARMOUR_BREAK_2}
constexpr int PRESET_TABLE = 35;

// A bar cell: its index, category, id and count.
using Cell = std::tuple<int, int, int, int>;

// The helpers read the bar and the selector calls back from the host, so a test checks what the
// preset manager did to the host and not what the manager says of itself.
class ShortcutPresets : public CompanionTest {
protected:
    IShortCutMgr* Presets() {
        // A check that ends the test cannot be used in a function that returns a value, so a null
        // manager is recorded as a failure and still returned.
        IShortCutMgr* presets = wareloft()->GetShortcutMgr();
        EXPECT_NE(presets, nullptr);
        return presets;
    }
    // Cells come in the host's order and empty ones are left out, so comparing with a whole list
    // also proves that no other cell is filled.
    std::vector<Cell> Bar() {
        std::vector<Cell> cells;
        for (const hostsim::CellInfo& c : host.Cells(CONTAINER_SHORTCUT_BAR)) cells.emplace_back(c.index, c.category, c.id, c.count);
        return cells;
    }
    // Gives -1 both for a cell that is not filled and for one without the attribute, so any other
    // expected value proves that both are there.
    int ExtraOf(int cell) {
        for (const hostsim::CellInfo& c : host.Cells(CONTAINER_SHORTCUT_BAR))
            if (c.index == cell) return c.attrs.count(ITEM_ATTR_SHORTCUT_EXTRA) ? c.attrs.at(ITEM_ATTR_SHORTCUT_EXTRA) : -1;
        return -1;
    }
    // The player's own bar: a small potion in cell 5, counted from the bag.
    void OwnBar() {
        // The attribute tells which container the count is taken from. A test that restores this
        // bar puts a stack of 3 in the bag first, so that the count of 3 can come back.
        Put(CONTAINER_SHORTCUT_BAR, 5, ITEM_CATEGORY_GENERAL, SMALL_POTION, 3)->SetAttr(ITEM_ATTR_SHORTCUT_EXTRA, 1);
    }
    // Each call is kept as its argument text, skill id first. Comparing the whole list also fixes
    // how many times the selector was called.
    std::vector<std::string> Selected(const hostsim::StandIn::Mark& mark) {
        std::vector<std::string> out;
        for (const auto& call : host.CallsSince(mark, "ISkillSelector::Select")) out.push_back(call.args);
        return out;
    }
};

TEST_F(ShortcutPresets, APresetReplacesTheBarAndRestoringPutsThePlayersBarBack) {
    hostsim::HostSkill& swift = Learn(SWIFT_SWORD_5, 1);
    Put(CONTAINER_BAG, 0, ITEM_CATEGORY_GENERAL, BIG_POTION, 4);
    Put(CONTAINER_BAG, 1, ITEM_CATEGORY_GENERAL, SMALL_POTION, 3);
    OwnBar();
    const std::string key = "DefaultSkill_" + host.MainPlayer().roleKey;
    // The stored default differs from the preset's 31100105, so the selection made on restoring
    // cannot be mistaken for the one made on applying.
    host.peers().valueStore.values[key] = 31100101;

    // The UI scripts add the table's preset 1 and apply it.
    EXPECT_EQ(CallLua("lua_ShortcutPreset_Add", {PRESET_SKILL_POTION_EMPTY}), 0);
    hostsim::StandIn::Mark mark = host.Now();
    // The argument is the place in the list of added presets, not the table's row number: row 1
    // was added first and is therefore 0.
    CallLua("lua_ShortcutPreset_Apply", {0});
    EXPECT_TRUE(Presets()->IsPresetApplied());
    // The row holds ids only. The potion's 4 is the bag's stack, the id 0 leaves cell 2 empty, and
    // the player's potion in cell 5 is gone.
    EXPECT_EQ(Bar(), (std::vector<Cell>{{0, ITEM_CATEGORY_SKILL, SWIFT_SWORD_5, 1}, {1, ITEM_CATEGORY_GENERAL, BIG_POTION, 4}}));
    EXPECT_EQ(ExtraOf(1), 1);
    EXPECT_EQ(swift.level, 5);
    EXPECT_EQ(Selected(mark), (std::vector<std::string>{"31100105, 0"}));

    mark = host.Now();
    // For the script function -1 is no list index: it puts the player's own bar back.
    CallLua("lua_ShortcutPreset_Apply", {-1});
    EXPECT_FALSE(Presets()->IsPresetApplied());
    EXPECT_EQ(Bar(), (std::vector<Cell>{{5, ITEM_CATEGORY_GENERAL, SMALL_POTION, 3}}));
    EXPECT_EQ(ExtraOf(5), 1);
    const auto asked = host.CallsSince(mark, "IValueStore::GetValue");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].values[0].Text(), key);
    EXPECT_EQ(Selected(mark), (std::vector<std::string>{"31100101, 0"}));
}

TEST_F(ShortcutPresets, PresetsComeFromTableRowsAndAreFoundByIndex) {
    IShortCutMgr* presets = Presets();
    // The argument -1 adds a preset without entries, which takes an index like any other, so the
    // next one added is 1.
    EXPECT_EQ(presets->AddPreset(-1), 0);
    EXPECT_EQ(presets->AddPreset(PRESET_POTION_NOTHING_SKILL), 1);
    EXPECT_EQ(presets->AddPreset(99), 2);  // no such row: empty

    ASSERT_NE(presets->GetPreset(0), nullptr);
    EXPECT_TRUE(presets->GetPreset(0)->entries.empty());
    EXPECT_TRUE(presets->GetPreset(2)->entries.empty());
    EXPECT_EQ(presets->GetPreset(-1), nullptr);
    EXPECT_EQ(presets->GetPreset(3), nullptr);

    const ShortcutPreset* row = presets->GetPreset(1);
    ASSERT_NE(row, nullptr);
    // Ends the test on a shorter list, because the comparison below takes the first four entries
    // without a further check.
    ASSERT_EQ(row->entries.size(), 10u);
    std::vector<std::pair<int, int>> entries;
    for (const ShortcutEntry& e : row->entries) entries.emplace_back(e.kind, e.id);
    // An id of the series 5 (50000001) is no item and no skill: an empty cell.
    using Entries = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Entries(entries.begin(), entries.begin() + 4),
              (Entries{{SHORTCUT_ENTRY_ITEM, SMALL_POTION}, {SHORTCUT_ENTRY_EMPTY, 0}, {SHORTCUT_ENTRY_SKILL, ARMOUR_BREAK_2},
                       {SHORTCUT_ENTRY_EMPTY, 0}}));
}

// The host's preset table may have shorter rows than ten ids: a row is read
// no further than its table's rows, the ids beyond it are empty cells.
TEST_F(ShortcutPresets, APresetRowIsReadNoFurtherThanItsTablesRows) {
    hostsim::DataTable& table = host.tables().Numbered(PRESET_TABLE, 10);
    Record row(10);
    // The row number takes bytes 0 and 1, the two ids bytes 2 to 5 and 6 to 9. A third id would
    // start at byte 10, just past the row's end.
    row.I16(0, 3).I32(2, SMALL_POTION).I32(6, ARMOUR_BREAK_2);
    table.AddRow(row.Bytes());
    IShortCutMgr* presets = Presets();
    const ShortcutPreset* preset = presets->GetPreset(presets->AddPreset(3));
    ASSERT_NE(preset, nullptr);
    std::vector<std::pair<int, int>> entries;
    for (const ShortcutEntry& e : preset->entries) entries.emplace_back(e.kind, e.id);
    // The preset still has ten entries, so the eight ids the row has no room for must appear as
    // empty ones.
    std::vector<std::pair<int, int>> expected(10, {SHORTCUT_ENTRY_EMPTY, 0});
    expected[0] = {SHORTCUT_ENTRY_ITEM, SMALL_POTION};
    expected[1] = {SHORTCUT_ENTRY_SKILL, ARMOUR_BREAK_2};
    EXPECT_EQ(entries, expected);
}

TEST_F(ShortcutPresets, ASecondPresetKeepsTheBarFromBeforeTheFirst) {
    Learn(SWIFT_SWORD_5, 1);
    hostsim::HostSkill& armourBreak = Learn(ARMOUR_BREAK_2, 1);
    Put(CONTAINER_BAG, 0, ITEM_CATEGORY_GENERAL, SMALL_POTION, 3);
    OwnBar();
    IShortCutMgr* presets = Presets();
    presets->AddPreset(PRESET_SKILL_POTION_EMPTY);
    presets->AddPreset(PRESET_POTION_NOTHING_SKILL);

    // The player's bar has to be kept at this first application only. If the second kept the bar
    // again, restoring would bring back the first preset's cells instead of the potion in cell 5.
    presets->ApplyPreset(0);
    // Taken between the two applications, so that the first preset's selection of 31100105 is not
    // counted.
    hostsim::StandIn::Mark mark = host.Now();
    presets->ApplyPreset(1);
    EXPECT_EQ(Bar(), (std::vector<Cell>{{0, ITEM_CATEGORY_GENERAL, SMALL_POTION, 3}, {2, ITEM_CATEGORY_SKILL, ARMOUR_BREAK_2, 1}}));
    EXPECT_EQ(armourBreak.level, 2);
    // No skill of the preset is selectable: the selection is cleared.
    EXPECT_EQ(Selected(mark), (std::vector<std::string>{"0, 0"}));

    presets->RestoreBar();
    EXPECT_EQ(Bar(), (std::vector<Cell>{{5, ITEM_CATEGORY_GENERAL, SMALL_POTION, 3}}));
}

TEST_F(ShortcutPresets, WithoutAPresetNothingIsRestoredAndAnIndexOutsideTheListAppliesNothing) {
    OwnBar();
    IShortCutMgr* presets = Presets();
    // With one preset in the list, 1 is the first index past its end and -1 the last before its
    // start.
    presets->AddPreset(-1);
    hostsim::StandIn::Mark mark = host.Now();
    presets->RestoreBar();
    EXPECT_EQ(presets->ApplyPreset(1), 0);
    EXPECT_EQ(presets->ApplyPreset(-1), 0);
    EXPECT_FALSE(presets->IsPresetApplied());
    // The unchanged cells alone would not show that the bar was never emptied and filled again, so
    // the calls are checked too.
    EXPECT_TRUE(host.CallsSince(mark, "IItemContainer::Clear").empty());
    EXPECT_TRUE(host.CallsSince(mark, "IValueStore::GetValue").empty());
    EXPECT_EQ(Bar(), (std::vector<Cell>{{5, ITEM_CATEGORY_GENERAL, SMALL_POTION, 3}}));
}

// The item system makes its containers anew when the item module starts
// again: the presets fill the bar that is there now.
TEST_F(ShortcutPresets, AfterTheModulesStartAgainAPresetFillsTheBarThatIsThere) {
    Put(CONTAINER_BAG, 0, ITEM_CATEGORY_GENERAL, BIG_POTION, 4);
    IShortCutMgr* presets = Presets();
    presets->AddPreset(PRESET_SKILL_POTION_EMPTY);
    host.Stop();
    host.Start();
    // The new stack has 2 instead of 4, so the count shows which bag was read. The manager and its
    // list of presets are used on across the restart without adding the preset again.
    Put(CONTAINER_BAG, 0, ITEM_CATEGORY_GENERAL, BIG_POTION, 2);
    presets->ApplyPreset(0);
    // The preset's first entry is a skill that was not learned in this test, so cell 0 stays
    // empty.
    EXPECT_EQ(Bar(), (std::vector<Cell>{{1, ITEM_CATEGORY_GENERAL, BIG_POTION, 2}}));
}

TEST_F(ShortcutPresets, AnItemOfThePagedStoreComesBackWithThatStoresCount) {
    // The bag holds the same potion with another count: a restore that counted there would give 2
    // instead of 7.
    Put(CONTAINER_BAG, 0, ITEM_CATEGORY_GENERAL, SMALL_POTION, 2);
    Put(CONTAINER_PAGED_STORE, 4, ITEM_CATEGORY_GENERAL, SMALL_POTION, 7);
    Put(CONTAINER_SHORTCUT_BAR, 0, ITEM_CATEGORY_GENERAL, SMALL_POTION, 7)->SetAttr(ITEM_ATTR_SHORTCUT_EXTRA, CONTAINER_PAGED_STORE);
    IShortCutMgr* presets = Presets();
    // A preset without entries empties the bar, so whatever is found after restoring was put back
    // by the restore.
    presets->ApplyPreset(presets->AddPreset(-1));
    EXPECT_TRUE(Bar().empty());
    presets->RestoreBar();
    EXPECT_EQ(Bar(), (std::vector<Cell>{{0, ITEM_CATEGORY_GENERAL, SMALL_POTION, 7}}));
    EXPECT_EQ(ExtraOf(0), CONTAINER_PAGED_STORE);
}

// The selectable test reads the record's shortcut-kind byte: the byte after
// it (the cooldown-message byte) does not change the answer.
TEST_F(ShortcutPresets, TheSelectableSkillIsKnownByItsShortcutKindByte) {
    const struct {
        int kind;
        int nextByte;
        // Reading one byte too far would fail here: {2, 0} and {2, 9} would no longer select the
        // skill, and {1, 2} would wrongly select it.
        const char* selected;
    } cases[] = {{2, 0, "31100105, 0"}, {2, 9, "31100105, 0"}, {1, 0, "0, 0"}, {1, 2, "0, 0"}};
    for (const auto& c : cases) {
        hostsim::HostSkill& swift = Learn(SWIFT_SWORD_5, 1);
        swift.ownRecord[skill_record::TYPE] = static_cast<char>(c.kind);
        swift.ownRecord[skill_record::COOLDOWN_MESSAGE] = static_cast<char>(c.nextByte);
        IShortCutMgr* presets = Presets();
        // The manager keeps the presets of the earlier rounds, so the index grows with each round
        // and has to be taken from the return value.
        const int index = presets->AddPreset(PRESET_SKILL_POTION_EMPTY);
        hostsim::StandIn::Mark mark = host.Now();
        presets->ApplyPreset(index);
        EXPECT_EQ(Selected(mark), (std::vector<std::string>{c.selected})) << c.kind << " " << c.nextByte;
        // Ends the applied preset, so that the next round starts from the player's bar again.
        presets->RestoreBar();
    }
}

TEST_F(ShortcutPresets, TheDefaultSkillKeyIsCutToItsRoom) {
    host.MainPlayer().roleKey = std::string(2000, 'r');
    IShortCutMgr* presets = Presets();
    // A preset must be applied first, even an empty one: restoring without one does not ask for
    // the default skill at all.
    presets->ApplyPreset(presets->AddPreset(-1));
    hostsim::StandIn::Mark mark = host.Now();
    presets->RestoreBar();
    const auto asked = host.CallsSince(mark, "IValueStore::GetValue");
    ASSERT_EQ(asked.size(), 1u);
    // The whole key is cut to 1279 characters. The prefix takes 13 of them, which leaves 1266 of
    // the role key's 2000.
    EXPECT_EQ(asked[0].values[0].Text(), "DefaultSkill_" + std::string(1279 - 13, 'r'));
}

}  // namespace
