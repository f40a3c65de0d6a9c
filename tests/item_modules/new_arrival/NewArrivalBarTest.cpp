// The new-arrival bar: copies of obtained items and learned skills on five
// cells and in the queue behind them, the two announcements, the highlight,
// the drop onto the shortcut bar, and the bar's two buttons.
#include <algorithm>
#include <vector>

#include "CompanionTest.h"
#include "ExtremeBoxes.h"
#include "IShortCutMgr.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "UIValue.h"

namespace {

// Skill items of the demo world (data/companions.lua) that qualify, and one
// that does not.
constexpr int CHARMS[] = {20900001, 20900002, 20900003, 20900004, 20900005, 20900006};
constexpr int PLAIN_CHARM = 20900007;
constexpr int NEW_SKILL = 31100901;  // offered on the bar when learned
constexpr int SCRIPT_SHOW_WINDOW = 86;

class NewArrivalBar : public CompanionTest {
protected:
    std::vector<int> BarIds() {
        std::vector<int> ids;
        for (const hostsim::CellInfo& c : host.Cells(CONTAINER_NEW_ARRIVAL)) ids.push_back(c.id);
        return ids;
    }
    // The ids of the numbered messages shown since the mark, with the item id of each.
    std::vector<std::pair<int, int>> Announced(size_t from) {
        std::vector<std::pair<int, int>> out;
        const auto& messages = host.facts().Messages();
        for (size_t i = from; i < messages.size(); ++i)
            if (messages[i].kind == "text") out.emplace_back(messages[i].id, static_cast<int>(messages[i].values[1].Int()));
        return out;
    }
    // Arrivals of the first `count` charms, one per bag cell from `cell`.
    void CharmsArrive(size_t count, int cell = 0) {
        std::vector<Record> stacks;
        for (size_t i = 0; i < count; ++i) stacks.push_back(NewStack(CHARMS[i], cell + static_cast<int>(i)));
        Arrive(stacks);
    }
    // A further qualifying skill item, made for the test.
    void AddCharm(int id) {
        Record row = GeneralRecord(id, '1', 30);
        row.Text(general_record::NAME, "符").I32(general_record::LINKED_SKILL, 31100101).I8(general_record::ON_SHORTCUT_BAR, 1);
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, row);
    }
    int ButtonPressed(int command) { return host.Event(EVT_CLIENT, CLIENT_DIALOG_BUTTON, command); }
};

TEST_F(NewArrivalBar, SixItemsFillTheBarAndQueueTheLastWhichMovesUpWhenOneIsBound) {
    const size_t messagesBefore = host.facts().Messages().size();
    hostsim::StandIn::Mark mark = host.Now();
    CharmsArrive(6);

    std::vector<std::pair<int, int>> expected;
    for (int id : CHARMS) {
        expected.emplace_back(54106, id);
        expected.emplace_back(20401, id);
    }
    EXPECT_EQ(Announced(messagesBefore), expected);
    EXPECT_EQ(BarIds(), std::vector<int>(CHARMS, CHARMS + 5));
    // The bar holds copies, not the player's items.
    for (int cell = 0; cell < 5; ++cell) {
        IHostItem* copy = host.items().Container(CONTAINER_NEW_ARRIVAL)->GetItem(cell);
        for (int bagCell = 0; bagCell < 6; ++bagCell) EXPECT_NE(copy, host.items().Container(CONTAINER_BAG)->GetItem(bagCell));
    }
    const auto scripts = host.ScriptsSince(mark);
    EXPECT_EQ(std::count_if(scripts.begin(), scripts.end(), [](const hostsim::ScriptEvent& e) { return e.id == SCRIPT_SHOW_WINDOW; }), 6);

    // The first entry dropped onto shortcut cell 3: the bag's stack is bound
    // there, and the queued sixth item takes the freed cell.
    mark = host.Now();
    EXPECT_EQ(host.Hook(UIHOOK_CELL_DROP, Drop(CONTAINER_NEW_ARRIVAL, 0, CONTAINER_SHORTCUT_BAR, 3)).result, 1);
    const auto sent = host.SentSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MSG_PACKAGE);
    Record bind(pkg_shortcut::SIZE);
    bind.I8(0, PKG_OP_SET_SHORTCUT).I8(pkg_shortcut::CELL, 3).I8(pkg_shortcut::SOURCE, CONTAINER_BAG).I32(pkg_shortcut::ID, CHARMS[0]);
    EXPECT_EQ(sent[0].bytes, bind.Bytes());
    EXPECT_EQ(BarIds(), (std::vector<int>{CHARMS[5], CHARMS[1], CHARMS[2], CHARMS[3], CHARMS[4]}));

    // While a preset holds the shortcut bar, a drop onto it changes nothing.
    IShortCutMgr* presets = wareloft()->GetShortcutMgr();
    presets->ApplyPreset(presets->AddPreset(-1));
    mark = host.Now();
    EXPECT_EQ(host.Hook(UIHOOK_CELL_DROP, Drop(CONTAINER_NEW_ARRIVAL, 1, CONTAINER_SHORTCUT_BAR, 4)).result, 1);
    EXPECT_TRUE(host.SentSince(mark).empty());
    EXPECT_EQ(BarIds(), (std::vector<int>{CHARMS[5], CHARMS[1], CHARMS[2], CHARMS[3], CHARMS[4]}));
}

TEST_F(NewArrivalBar, AnItemOnEitherBarInTheQueueOrNotQualifyingIsAnnouncedButNotAdded) {
    CharmsArrive(5);
    const int onShortcutBar = 20900011;
    AddCharm(onShortcutBar);
    Put(CONTAINER_SHORTCUT_BAR, 0, ITEM_CATEGORY_SKILL_ITEM, onShortcutBar, 1);
    const size_t messagesBefore = host.facts().Messages().size();
    Arrive({NewStack(CHARMS[0], 10), NewStack(onShortcutBar, 11), NewStack(PLAIN_CHARM, 12), NewStack(CHARMS[5], 13)});
    Arrive({NewStack(CHARMS[5], 14)});
    EXPECT_EQ(Announced(messagesBefore).size(), 10u);
    // The queue held the sixth charm once: it alone moves up.
    ButtonPressed(NEW_ARRIVAL_SHOW_QUEUE);
    EXPECT_EQ(BarIds(), (std::vector<int>{CHARMS[5]}));
}

TEST_F(NewArrivalBar, TheAnnouncementsNameTheCountGainedOnlyWhenMoreThanOne) {
    const std::string times = "×";
    struct Case {
        int from, to;
        bool counted;
    } cases[] = {{0, 1, false}, {1, 4, true}};
    for (const Case& c : cases) {
        if (c.from) Arrive({ItemInstance(PLAIN_CHARM, 0, c.from, 0x5151)});
        const size_t from = host.facts().Messages().size();
        Arrive({ItemInstance(PLAIN_CHARM, 0, c.to, 0x5151)});
        const auto& messages = host.facts().Messages();
        ASSERT_EQ(messages.size(), from + 2);
        const std::string first = messages[from].values[0].Text();
        const std::string second = messages[from + 1].values[0].Text();
        EXPECT_EQ(first.find("你获得了"), 0u) << c.to;
        if (c.counted) {
            EXPECT_NE(first.find(times + "3"), std::string::npos) << first;
            EXPECT_EQ(second.find("你获得了"), std::string::npos) << second;
            EXPECT_NE(second.find(times + "3"), std::string::npos) << second;
        } else {
            EXPECT_EQ(first, second);
            EXPECT_EQ(first.find(times), std::string::npos) << first;
        }
        Arrive({ItemInstance(0, 0, 0, 0)});  // the cell empties again
    }
}

TEST_F(NewArrivalBar, OnlyNewlyLearnedSkillsOfTheFirstLevelFromAWellFormedListAreOffered) {
    Learn(NEW_SKILL, 1);
    struct Entry {
        int skill;
        int flag;
    };
    const struct Case {
        const char* what;
        int result, subtype, count;
        std::vector<Entry> entries;
        bool offered;
    } cases[] = {
        {"a new skill", 0, 2, 1, {{NEW_SKILL, 1}}, true},
        {"its id without level digits", 0, 2, 1, {{31100900, 1}}, true},
        {"the second level", 0, 2, 1, {{31100902, 1}}, false},
        {"a skill not new", 0, 2, 1, {{NEW_SKILL, 0}}, false},
        {"no entries", 0, 2, 0, {{NEW_SKILL, 1}}, false},
        {"more entries than a list holds", 0, 2, 81, std::vector<Entry>(81, {NEW_SKILL, 1}), false},
        {"a failed list", 1, 2, 1, {{NEW_SKILL, 1}}, false},
        {"another subtype", 0, 1, 1, {{NEW_SKILL, 1}}, false},
    };
    for (const Case& c : cases) {
        ButtonPressed(NEW_ARRIVAL_CLEAR);
        Record body(4 + 9 * c.entries.size());
        body.I16(0, c.result).I8(2, c.subtype).I8(3, c.count);
        for (size_t i = 0; i < c.entries.size(); ++i) body.I32(4 + 9 * i, c.entries[i].skill).I8(8 + 9 * i, c.entries[i].flag);
        host.Server(MSG_SKILL_LIST, body.Bytes());
        const auto cells = host.Cells(CONTAINER_NEW_ARRIVAL);
        EXPECT_EQ(cells.size(), c.offered ? 1u : 0u) << c.what;
        if (!cells.empty()) {
            EXPECT_EQ(cells[0].category, ITEM_CATEGORY_SKILL) << c.what;
            EXPECT_EQ(cells[0].id, NEW_SKILL) << c.what;
        }
    }
}

// A learned skill on the bar, dropped onto the shortcut bar, is bound there
// as a skill (source byte 10) by its own id, and leaves the bar.
TEST_F(NewArrivalBar, ALearnedSkillDroppedOntoTheShortcutBarIsBoundAsASkill) {
    Learn(NEW_SKILL, 1);
    Record list(4 + 9);
    list.I16(0, 0).I8(2, 2).I8(3, 1).I32(4, NEW_SKILL).I8(8, 1);
    host.Server(MSG_SKILL_LIST, list.Bytes());
    ASSERT_EQ(BarIds(), (std::vector<int>{NEW_SKILL}));

    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(host.Hook(UIHOOK_CELL_DROP, Drop(CONTAINER_NEW_ARRIVAL, 0, CONTAINER_SHORTCUT_BAR, 6)).result, 1);
    const auto sent = host.SentSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MSG_PACKAGE);
    Record bind(pkg_shortcut::SIZE);
    bind.I8(0, PKG_OP_SET_SHORTCUT).I8(pkg_shortcut::CELL, 6).I8(pkg_shortcut::SOURCE, 10).I32(pkg_shortcut::ID, NEW_SKILL);
    EXPECT_EQ(sent[0].bytes, bind.Bytes());
    EXPECT_TRUE(BarIds().empty());
}

// A general item of the bag-effect subclass makes the bag button play its
// effect when obtained; another subclass does not.
TEST_F(NewArrivalBar, AnItemOfTheBagEffectSubclassPlaysTheBagButtonsEffect) {
    const struct {
        int id, subclass;
        bool played;
    } cases[] = {{20100901, 30, false}, {20100902, 78, true}};
    for (const auto& c : cases) {
        Record row = GeneralRecord(c.id, '1', c.subclass);
        row.Text(general_record::NAME, "锦囊");
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, row);
        Arrive({NewStack(c.id, 10)});
        const auto& properties = host.ui().Control("UI.vistapane.MainBar.BagButton")->Properties();
        ASSERT_EQ(properties.count(UIVALUE_PLAY_EFFECT), c.played ? 1u : 0u) << c.subclass;
        if (c.played) {
            EXPECT_EQ(properties.at(UIVALUE_PLAY_EFFECT).number, 1.0);
        }
    }
}

TEST_F(NewArrivalBar, TheButtonsMoveTheQueueUpAndEmptyItAndTheCopiesAreGivenBack) {
    const int alive = hostsim::HostItem::Alive();
    std::vector<Record> stacks;
    for (int i = 0; i < 12; ++i) {
        AddCharm(20901000 + i);
        stacks.push_back(NewStack(20901000 + i, i));
    }
    Arrive(stacks);
    EXPECT_EQ(BarIds(), (std::vector<int>{20901000, 20901001, 20901002, 20901003, 20901004}));
    // Seven wait: the bar is cleared and the five oldest take it, two stay.
    ButtonPressed(NEW_ARRIVAL_SHOW_QUEUE);
    EXPECT_EQ(BarIds(), (std::vector<int>{20901005, 20901006, 20901007, 20901008, 20901009}));
    ButtonPressed(NEW_ARRIVAL_SHOW_QUEUE);
    EXPECT_EQ(BarIds(), (std::vector<int>{20901010, 20901011}));
    hostsim::StandIn::Mark mark = host.Now();
    ButtonPressed(NEW_ARRIVAL_SHOW_QUEUE);
    EXPECT_TRUE(BarIds().empty());
    const auto scripts = host.ScriptsSince(mark);
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].id, SCRIPT_SHOW_WINDOW);
    EXPECT_EQ(scripts[0].values.back().Int(), 0);
    // Only the player's twelve items are left once the bar is emptied.
    EXPECT_EQ(hostsim::HostItem::Alive(), alive + 12);

    // A copy still queued when the module stops goes with it.
    CharmsArrive(6, 12);
    host.Stop();
    // The item module's stop empties the containers and gives back its
    // placeholder item; nothing of the bar is left.
    EXPECT_EQ(hostsim::HostItem::Alive(), alive - 1);
}

TEST_F(NewArrivalBar, ANewEntryIsHighlightedForTenSecondsOrUntilItIsDragged) {
    host.screenOrigin().origin = ScreenPoint{10, 20};
    CharmsArrive(6);
    auto highlighted = [&](int cell) {
        hostsim::StandIn::Mark mark = host.Now();
        host.Hook(UIHOOK_CELL_DRAW, CellDraw(CONTAINER_NEW_ARRIVAL, cell, 100 + 40 * cell, 500));
        const auto moved = host.CallsSince(mark, "ISprite::SetPosition");
        const bool drawn = !host.CallsSince(mark, "ISprite::Draw").empty();
        EXPECT_EQ(moved.size(), drawn ? 1u : 0u);
        if (!moved.empty()) {
            EXPECT_EQ(moved[0].values[1].Int(), 100 + 40 * cell + 10 - 2);
            EXPECT_EQ(moved[0].values[2].Int(), 500 + 20 - 2);
        }
        return drawn;
    };
    EXPECT_TRUE(highlighted(0));
    host.Hook(UIHOOK_DRAG_BEGIN, CellRecord(CONTAINER_NEW_ARRIVAL, 1));
    EXPECT_FALSE(highlighted(1));
    host.Tick(9000);
    // Dismissed onto the bag, the first entry's cell takes the queued one,
    // highlighted anew.
    EXPECT_EQ(host.Hook(UIHOOK_CELL_DROP, Drop(CONTAINER_NEW_ARRIVAL, 0, CONTAINER_BAG, 20)).result, 1);
    EXPECT_EQ(BarIds().front(), CHARMS[5]);
    host.Tick(2000);
    EXPECT_TRUE(highlighted(0));
    EXPECT_FALSE(highlighted(2));
}

// A new entry's cell box at the ends of the int range: the highlight stays
// with the box and the screen origin, clamped, never wrapped around.
TEST_F(NewArrivalBar, TheHighlightOfABoxAtTheEndsOfTheIntRangeStaysWithTheBox) {
    host.screenOrigin().origin = ScreenPoint{10, 20};
    CharmsArrive(1);
    for (const ExtremeBox& box : kExtremeBoxes) {
        SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h);
        hostsim::StandIn::Mark mark = host.Now();
        host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, CONTAINER_NEW_ARRIVAL, 0));
        ASSERT_EQ(host.CallsSince(mark, "ISprite::SetPosition").size(), 1u);
        ExpectDrawnWithTheBox(box, host.CallsSince(mark, "ISprite::SetPosition"));
    }
}

TEST_F(NewArrivalBar, TheBarAnswersForItsCellsAndTakesNothingDroppedOnIt) {
    CharmsArrive(1);
    hostsim::HookResult query = host.Hook(UIHOOK_QUERY_CELL, CellRecord(CONTAINER_NEW_ARRIVAL, 0));
    EXPECT_EQ(query.result, 1);
    EXPECT_EQ(query.record.substr(hook_query_cell::SWITCHES, 5), std::string("\1\1\1\0\1", 5));
    EXPECT_EQ(host.Hook(UIHOOK_QUERY_CELL, CellRecord(CONTAINER_PAGED_STORE, 0)).result, 0);

    // Onto itself or from elsewhere: refused, nothing moves.
    EXPECT_EQ(host.Hook(UIHOOK_CELL_DROP, Drop(CONTAINER_NEW_ARRIVAL, 0, CONTAINER_NEW_ARRIVAL, 3)).result, 1);
    EXPECT_EQ(host.Hook(UIHOOK_CELL_DROP, Drop(CONTAINER_PAGED_STORE, 0, CONTAINER_NEW_ARRIVAL, 2)).result, 1);
    EXPECT_EQ(BarIds(), (std::vector<int>{CHARMS[0]}));
    // An empty cell of the bar is nothing to drop.
    EXPECT_EQ(host.Hook(UIHOOK_CELL_DROP, Drop(CONTAINER_NEW_ARRIVAL, 4, CONTAINER_PAGED_STORE, 0)).result, 0);
}

}  // namespace
