// The equipment tools through the real libraries in the stand-in host: the
// use mode of the dismantling skill, the skill cursor (scissors and
// rubbings) with its confirm boxes and guarded requests, the dismantling
// cost, the strengthen floor, the binding question and the extra tooltip
// lines.
#include <cstring>
#include <functional>
#include <vector>

#include "EquipOther.h"
#include "EquipToolsFixture.h"
#include "IEquipOther.h"
#include "TooltipLines.h"
#include "host/HostKeys.h"
#include "host/IItemContainer.h"

namespace {

constexpr int PIECE = 10990010;        // dismantlable equipment (position 4)
constexpr int LISTED_ITEM = 20990020;  // an item id the tooltip-line table lists
constexpr int DISMANTLE_FACTOR = 2000000000;
constexpr char kUseCursor[] = "SkillDismantle";
constexpr char kTooltipTable[] = "ResBin\\Mfx\\core_equip_tooltip_line.bin";

class EquipTools : public EquipToolsFixture {
protected:
    void BeforeStart() override {
        EquipToolsFixture::BeforeStart();
        unsigned char* piece = PutEquipment(PIECE, 4, "test armour");
        piece[equip_record::DISMANTLABLE] = 1;
        bytes::Writer(piece, equip_record::SIZE).I32(equip_record::DISMANTLE_COST, DISMANTLE_FACTOR);
        bytes::Writer(piece, equip_record::SIZE).I32(equip_record::DURABILITY, -1);  // wearable as it is
        // The dismantling skill's record names the use mode's cursor.
        hostsim::DataTable& skills = host.tables().Numbered(SKILL_RECORD_TABLE, skill_record::SIZE);
        bytes::Writer skill(skills.AddRow(std::string()), skills.RowSize());
        skill.I32(skill_record::SKILL_ID, DISMANTLE_SKILL);
        skill.Text(skill_record::USE_CURSOR, kUseCursor);
        bytes::Writer(host.tables().Named(kTooltipTable, 4).AddRow(std::string()), 4).I32(0, LISTED_ITEM);
    }
    IEquipOther* Tools() { return static_cast<IEquipOther*>(host.registry().FindModule(KEY_EQUIP_OTHER)); }
    hostsim::HookResult QueryCursor() { return host.Hook(UIHOOK_QUERY_CURSOR, std::string(hook_cursor::SIZE, '\0')); }
    int MouseMove() { return host.Event(EVT_INPUT, INPUT_MOUSE_MOVE, 0, 10 | 10 << 16); }
    int Answer(int box, int answer) { return host.Event(EVT_MSGBOX, MSGBOX_ANSWER, box, answer); }
    std::vector<hostsim::Message> Texts() {
        std::vector<hostsim::Message> out;
        for (const auto& m : host.facts().TakeMessages())
            if (m.kind == "text") out.push_back(m);
        return out;
    }
    // EquipData patches of a piece: its quality byte, its skill.
    static std::pair<const size_t, std::string> Quality(int quality) { return DataU8(equip_data::QUALITY, quality); }
    static std::pair<const size_t, std::string> Skill(int skill) { return DataI32(equip_data::SKILL_ID, skill); }
};

TEST_F(EquipTools, TheUseModeFromItsCursorToTheSkillsUse) {
    EXPECT_EQ(Lua1("return lua_EquipOther_SetMode(1)"), "0");  // an empty bag
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_TOOLS_EMPTY_BAG}));
    EXPECT_FALSE(Tools()->IsModeOn());

    Give(2, HERB, 1);
    Give(3, BLADE, 1);
    Give(4, PIECE, 1, {Quality(3)});
    host.facts().TakeScripts();
    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(Lua1("return lua_EquipOther_SetMode(1)"), "1");
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_WARE}), (std::vector<std::string>{"78 1"}));
    auto cursors = host.CallsSince(mark, "IVistapane::SetCursor");
    ASSERT_EQ(cursors.size(), 1u);
    EXPECT_EQ(cursors[0].values[0].Text(), kUseCursor);
    EXPECT_FALSE(Tools()->SetMode(true));  // already on
    hostsim::HookResult query = QueryCursor();
    EXPECT_EQ(query.result, 1);
    EXPECT_EQ(query.record[hook_cursor::ANSWERED], 1);
    EXPECT_EQ(host.ui().QueryCursor(), kUseCursor);
    EXPECT_EQ(MouseMove(), 1);
    EXPECT_EQ(host.ui().Cursor(), kUseCursor);
    // Held by the script, the cursor is left alone, yet the query is taken.
    Lua("lua_EquipOther_SetCursorHold(1)");
    query = QueryCursor();
    EXPECT_EQ(query.result, 1);
    EXPECT_EQ(query.record[hook_cursor::ANSWERED], 0);
    EXPECT_EQ(MouseMove(), 0);
    Lua("lua_EquipOther_SetCursorHold(0)");

    // Clicks: a general item, equipment that cannot be dismantled, a cell
    // outside every container, then a piece that can.
    EXPECT_EQ(host.Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 2)).result, 1);
    EXPECT_EQ(host.Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 3)).result, 1);
    EXPECT_EQ(host.Hook(UIHOOK_CELL_CLICK, CellRecord(-1, 3)).result, 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_TOOLS_NOT_EQUIPMENT, TEXT_TOOLS_NOT_DISMANTLABLE}));
    EXPECT_EQ(host.Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 4)).result, 1);
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_EQUIP_SPLIT}), (std::vector<std::string>{"70 1, '/C03test armour/C00'"}));

    // The dialog's confirmation uses the skill on that cell.
    mark = host.Now();
    Lua("lua_EquipOther_UseOnTarget()");
    std::vector<std::string> uses;
    for (const auto& call : host.CallsSince(mark, "ISkillUse"))
        uses.push_back(call.op + " " + std::to_string(call.values[0].Int()));
    EXPECT_EQ(uses, (std::vector<std::string>{"ISkillUse::SetSkill 37100501", "ISkillUse::SetContainer 1",
                                              "ISkillUse::SetIndex 4", "ISkillUse::SetPage -1"}));
    auto cast = host.RaisedSince(mark, EVT_CLIENT, CLIENT_CAST_SKILL);
    ASSERT_EQ(cast.size(), 1u);
    EXPECT_EQ(cast[0].params[0], DISMANTLE_SKILL);
    EXPECT_EQ(cast[0].params[1], 0);
    EXPECT_FALSE(Tools()->IsModeOn());
    EXPECT_EQ(host.ui().Cursor(), "Normal");
    EXPECT_EQ(QueryCursor().result, 0);
    EXPECT_EQ(MouseMove(), 0);

    // The host tells that the main player used the skill; another actor's use says nothing.
    for (int actor : {host.MainPlayer().GetId(), host.MainPlayer().GetId() + 1}) {
        std::string used(16, '\0');
        bytes::Writer(used.data(), used.size()).I32(4, actor);
        bytes::Writer(used.data(), used.size()).I32(12, DISMANTLE_SKILL);
        host.Event(EVT_CLIENT, CLIENT_SKILL_USED, reinterpret_cast<intptr_t>(used.data()));
    }
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_TOOLS_SKILL_USED}));
}

TEST_F(EquipTools, WhatEndsTheUseMode) {
    Give(2, PIECE, 1);
    struct Case {
        const char* what;
        std::function<int()> end;
        int answer;
        bool endsIt;
    } cases[] = {
        {"the cancel hook", [&] { return host.Hook(UIHOOK_CANCEL, std::string(hook_cancel::SIZE, '\0')).result; }, 1, true},
        {"an OK of the use box", [&] {
             std::string r(hook_answer::SIZE, '\0');
             bytes::Writer(r.data(), r.size()).I32(hook_answer::STYLE, 18);
             bytes::Writer(r.data(), r.size()).I32(hook_answer::ANSWER, 1);
             return host.Hook(UIHOOK_DIALOG_ANSWER, r).result;
         }, 0, true},
        {"a cancel of the use box", [&] {
             std::string r(hook_answer::SIZE, '\0');
             bytes::Writer(r.data(), r.size()).I32(hook_answer::STYLE, 18);
             return host.Hook(UIHOOK_DIALOG_ANSWER, r).result;
         }, 0, false},
        {"a cost check of -1", [&] { Lua("lua_EquipOther_CheckCost(-1)"); return 0; }, 0, true},
        {"a cost check without a held item", [&] { Lua("lua_EquipOther_CheckCost(0)"); return 0; }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Tools()->SetMode(true));
        EXPECT_EQ(c.end(), c.answer);
        EXPECT_EQ(Tools()->IsModeOn(), !c.endsIt);
        Tools()->SetMode(false);
    }
    // On the login screen the cursor is not kept.
    ASSERT_TRUE(Tools()->SetMode(true));
    host.registry().SetStateName(HOST_STATE_LOGIN);
    EXPECT_EQ(MouseMove(), 0);
}

TEST_F(EquipTools, TheCostOfDismantlingABoundPieceIsCheckedAgainstTheMoney) {
    Items()->SetSilver1(2147483647);
    // Quality 4 with cards of levels 2 and 4: (90 + 4 + 16) x 2e9 x 15 / 1000
    // is 3.3e9, more than an int holds and more than the money.
    struct Case {
        const char* what;
        std::map<size_t, std::string> data;
        bool shown;
    } cases[] = {
        {"bound, too dear", {Quality(4), BoundByte(true)}, true},
        {"unbound", {Quality(4), BoundByte(false)}, false},
        {"a card without a record", {Quality(4), BoundByte(true)}, false},
        {"a quality outside the table", {Quality(5), BoundByte(true)}, false},
    };
    int cell = 10;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cards = Cards({{0, GEM_2}, {1, std::string(c.what) == "a card without a record" ? 39990099 : GEM_4}});
        c.data.insert(cards.begin(), cards.end());
        Give(cell, PIECE, 1, c.data);
        host.items().Hold(CONTAINER_BAG, 0, cell);
        ASSERT_TRUE(Tools()->SetMode(true));
        MessageIds();
        Lua("lua_EquipOther_CheckCost(0)");
        EXPECT_EQ(MessageIds(), c.shown ? std::vector<int>{TEXT_TOOLS_BOUND_COST} : std::vector<int>{});
        EXPECT_FALSE(Tools()->IsModeOn());
        ++cell;
    }
    // With the money for it, nothing is shown: 10 x 2e9 x 15 / 1000 = 3e8.
    Give(20, PIECE, 1, {Quality(1), BoundByte(true)});
    host.items().Hold(CONTAINER_BAG, 0, 20);
    ASSERT_TRUE(Tools()->SetMode(true));
    MessageIds();
    Lua("lua_EquipOther_CheckCost(0)");
    EXPECT_TRUE(MessageIds().empty());
}

TEST_F(EquipTools, TheStrengthenFloorOfTheWornItems) {
    const int levels[] = {7, 3, 9, 5, 4, 6};
    for (int cell = 0; cell < 6; ++cell)
        host.Give(CONTAINER_EQUIPPED, cell, BLADE, 1, {DataU8(equip_data::STRENGTHEN_LEVEL, levels[cell])});
    host.Give(CONTAINER_EQUIPPED, 6, BLADE, 1, {DataU8(equip_data::STRENGTHEN_LEVEL, 1)});  // not counted
    EXPECT_EQ(Lua("return lua_EquipOther_GetStrengthenFloor()"), (std::vector<std::string>{"", "3"}));
    host.items().Container(CONTAINER_EQUIPPED)->RemoveItem(4);  // an empty cell counts 0
    EXPECT_EQ(Lua("return lua_EquipOther_GetStrengthenFloor()"), (std::vector<std::string>{"", "0"}));
}

TEST_F(EquipTools, ScissorsTakeASkillOffThroughTheConfirmBoxAndTheLock) {
    Give(2, SCISSORS, 1);
    Give(3, HERB, 1);
    Give(5, BLADE, 1);
    Give(7, BLADE, 1, {Skill(3610001)});
    host.Give(CONTAINER_EQUIPPED, 3, BLADE, 1, {Skill(3610001)});
    EXPECT_EQ(Pick(3), 0);  // not a tool of the cursor
    EXPECT_EQ(Pick(2), 1);
    EXPECT_TRUE(Tools()->IsSkillArmed());
    EXPECT_EQ(host.ui().Cursor(), "ArmSkillScissors");
    hostsim::HookResult query = QueryCursor();
    EXPECT_EQ(query.result, 1);
    EXPECT_EQ(host.ui().QueryCursor(), "ArmSkillScissors");

    // Refusals keep the cursor.
    EXPECT_EQ(Apply(2, 3, CONTAINER_EQUIPPED), 0);
    EXPECT_EQ(Apply(2, 3), 0);
    EXPECT_EQ(Apply(2, 5), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_SKILL_TOOL_WORN, TEXT_SCISSORS_NOT_EQUIPMENT, TEXT_SCISSORS_NO_SKILL}));
    EXPECT_TRUE(Tools()->IsSkillArmed());

    EXPECT_EQ(Apply(2, 7), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_SCISSORS_CONFIRM}));
    EXPECT_FALSE(Tools()->IsSkillArmed());  // the use on a target is over
    EXPECT_TRUE(Sent("guarded").empty());

    // Bytes 5 to 7, which the request does not name, are 0 whatever the buffer held.
    EXPECT_EQ(GuardedPackage(LOCK_TYPE_EQUIP_SKILL, [&] { EXPECT_EQ(Answer(TEXT_SCISSORS_CONFIRM, 1), 1); }),
              "02 01 02 ff 00 00 00 00 05 01 ff 07 01");
    // The pair was sent and forgotten; other boxes are not the tools'.
    EXPECT_EQ(Answer(TEXT_SCISSORS_CONFIRM, 1), 1);
    EXPECT_EQ(Answer(51010, 1), 0);
    EXPECT_TRUE(Sent("guarded").empty());

    // A box answered with cancel sends nothing, and nothing waits after it.
    ASSERT_EQ(Pick(2), 1);
    ASSERT_EQ(Apply(2, 7), 1);
    EXPECT_EQ(Answer(TEXT_SCISSORS_CONFIRM, 0), 1);
    EXPECT_EQ(Answer(TEXT_SCISSORS_CONFIRM, 1), 1);
    EXPECT_TRUE(Sent("guarded").empty());
}

TEST_F(EquipTools, RubbingsAskByTheirKindOfBoxAndSendFromTheirOwnPair) {
    Give(2, RUBBINGS, 1);
    Give(3, HERB, 1);
    Give(5, BLADE, 1);
    Give(7, BLADE, 1, {Skill(3610001)});
    ASSERT_EQ(Pick(2), 1);
    EXPECT_EQ(host.ui().Cursor(), "ArmSkillRubbings");
    EXPECT_EQ(Apply(2, 3), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_RUBBINGS_NOT_EQUIPMENT}));

    struct Case {
        int target;
        int box;
    } cases[] = {{5, TEXT_RUBBINGS_CONFIRM}, {7, TEXT_RUBBINGS_REPLACE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_EQ(Pick(2), 1);  // picked again while armed: armed anew
        ASSERT_TRUE(Tools()->IsSkillArmed());
        hostsim::StandIn::Mark mark = host.Now();
        EXPECT_EQ(Apply(2, c.target), 1);
        auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].id, c.box);
        EXPECT_EQ(texts[0].text, "/C00test tool/C00");  // the colour first, then the name
        auto shown = host.CallsSince(mark, "INudgery::ShowMessageText");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].values[0].Int(), CHANNEL_SKILL_TOOL);
        EXPECT_EQ(GuardedPackage(LOCK_TYPE_EQUIP_SKILL, [&] { EXPECT_EQ(Answer(c.box, 1), 1); }),
                  "02 01 02 ff 00 00 00 00 05 01 ff 0" + std::to_string(c.target) + " 01");
    }
}

TEST_F(EquipTools, UnderAttackNeitherApplyingNorConfirmingGoesThrough) {
    Give(2, SCISSORS, 1);
    Give(7, BLADE, 1, {Skill(3610001)});
    ASSERT_EQ(Pick(2), 1);
    ASSERT_EQ(Apply(2, 7), 1);
    MessageIds();
    host.actors().underAttack = true;
    EXPECT_EQ(Answer(TEXT_SCISSORS_CONFIRM, 1), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_SKILL_TOOL_UNDER_ATTACK}));
    EXPECT_TRUE(Sent("guarded").empty());

    ASSERT_EQ(Pick(2), 1);
    EXPECT_EQ(Apply(2, 7), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_SKILL_TOOL_UNDER_ATTACK}));
    host.actors().underAttack = false;
    EXPECT_EQ(Answer(TEXT_SCISSORS_CONFIRM, 1), 1);  // nothing waits
    EXPECT_TRUE(Sent("guarded").empty());
}

TEST_F(EquipTools, WhatDisarmsTheSkillCursor) {
    Give(2, SCISSORS_OTHER, 1);
    Give(3, HERB, 1);
    struct Case {
        const char* what;
        std::function<int()> disarm;
        int answer;
    } cases[] = {
        {"a right click", [&] { return host.Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_BAG, 9)).result; }, 1},
        {"the end of the use on a target", [&] { return host.Event(EVT_ITEM, ITEM_PICK_CANCEL); }, 0},
        {"a second pick of something else", [&] { return Pick(3); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Pick(2), 1);
        EXPECT_EQ(host.ui().Cursor(), "ArmSkillScissors");
        EXPECT_EQ(MouseMove(), 1);
        EXPECT_EQ(c.disarm(), c.answer);
        EXPECT_FALSE(Tools()->IsSkillArmed());
        EXPECT_EQ(QueryCursor().result, 0);
        EXPECT_EQ(MouseMove(), 0);
    }
    EXPECT_EQ(host.Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_BAG, 9)).result, 0);

    // Scissors need something in the bag: picked elsewhere with the bag
    // empty, they do not arm.
    host.items().Container(CONTAINER_BAG)->Clear();
    ASSERT_NE(host.Give(CONTAINER_PET_ITEMS, 1, SCISSORS, 1), nullptr);
    MessageIds();
    EXPECT_EQ(Pick(1, CONTAINER_PET_ITEMS), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_SCISSORS_EMPTY_BAG}));
    EXPECT_FALSE(Tools()->IsSkillArmed());
}

TEST_F(EquipTools, TheBindingQuestionAsksOnlyOfAPieceThePlacingWouldBind) {
    const auto pending = DataU8(equip_data::PENDING_BIND, 1);
    struct Case {
        const char* what;
        int cell;
        std::map<size_t, std::string> data;
        bool asks;
    } cases[] = {
        {"unbound, binds when placed", 2, {pending, BoundByte(false)}, true},
        {"bound already", 3, {pending, BoundByte(true)}, false},
        {"binds on nothing", 4, {BoundByte(false)}, false},
        {"an empty cell", 5, {}, false},
    };
    Give(2, PIECE, 1, cases[0].data);
    Give(3, PIECE, 1, cases[1].data);
    Give(4, PIECE, 1, cases[2].data);
    Give(6, HERB, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tools()->CheckItemBound(0, CONTAINER_BAG, c.cell), c.asks);
        auto texts = Texts();
        ASSERT_EQ(texts.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(texts[0].id, TEXT_TOOLS_WOULD_BIND);
            EXPECT_EQ(texts[0].text, std::to_string(PIECE));
        }
    }
    EXPECT_FALSE(Tools()->CheckItemBound(0, CONTAINER_BAG, 6));  // not equipment

    // The outfits ask it before a piece goes into the preview: the piece waits.
    EXPECT_EQ(Drop(CONTAINER_BAG, 2, CONTAINER_SUIT_PREVIEW, 4).result, 1);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].id, TEXT_TOOLS_WOULD_BIND);
    EXPECT_TRUE(host.Cells(CONTAINER_SUIT_PREVIEW).empty());
    EXPECT_EQ(Drop(CONTAINER_BAG, 3, CONTAINER_SUIT_PREVIEW, 4).result, 1);
    EXPECT_EQ(CellIds(CONTAINER_SUIT_PREVIEW), (std::map<int, int>{{4, PIECE}}));
}

TEST_F(EquipTools, SiblingDialogsOpenByTheirNumbers) {
    host.MainPlayer();  // the dialogs enter the main player's states
    // What opening a sibling shows: the behaviour state its dialog enters
    // and the script event it raises (the lock and the gem removal open from
    // their tools, so nothing; the inlay raises none).
    auto opened = [&](const std::function<void()>& open) {
        hostsim::StandIn::Mark mark = host.Now();
        host.facts().TakeScripts();
        open();
        std::vector<std::string> seen;
        for (const auto& call : host.CallsSince(mark, "IBehaviorState::Enter"))
            seen.push_back("state " + std::to_string(call.values[0].Int()));
        for (const auto& script : host.facts().TakeScripts())
            if (script.args == "1") seen.push_back("event " + std::to_string(script.id));
        // Closed again, so that the next one may open.
        host.Event(EVT_LOCK, LOCK_QUERY, 6, 2);
        host.MainPlayer().state().current.clear();
        return seen;
    };
    using Seen = std::vector<std::string>;
    const Seen refine{"state 3", "event 62"}, inlay{"state 5"}, decompose{"state 48", "event 532"},
        compose{"state 5", "event 68"}, upgrade{"state 60", "event 653"}, none{}, wash{"state 59", "event 649"},
        stack{"state 59", "event 651"};
    const std::vector<std::pair<int, Seen>> byLua = {{1, decompose}, {2, upgrade}, {3, compose}, {4, none},
                                                     {5, none},      {6, inlay},   {7, refine},  {8, wash},
                                                     {9, stack},     {10, none},   {0, none}};
    for (const auto& [n, expected] : byLua) {
        SCOPED_TRACE(n);
        EXPECT_EQ(opened([&] { Lua("lua_EquipOther_OpenSubDialog(" + std::to_string(n) + ")"); }), expected);
    }
    const std::vector<std::pair<int, Seen>> byService = {{0, refine}, {1, inlay}, {2, decompose}, {3, compose},
                                                         {4, upgrade}, {5, none}, {6, none},      {7, refine},
                                                         {8, compose}, {9, none}};
    for (const auto& [index, expected] : byService) {
        SCOPED_TRACE(index);
        int answer = 0;
        EXPECT_EQ(opened([&] { answer = host.Event(EVT_SERVICE, SERVICE_OPEN_SUB, SERVICE_TAG_WORKSHOP, index); }), expected);
        EXPECT_EQ(answer, 1);
    }
    // Another service tag is not the workshop's.
    EXPECT_EQ(opened([&] { EXPECT_EQ(host.Event(EVT_SERVICE, SERVICE_OPEN_SUB, 3, 0), 0); }), none);
}

TEST_F(EquipTools, TooltipLinesGoNoFurtherThanTheListHasRoomFor) {
    // Room for two lines, and a mark after them that must stay.
    const int capacity = 2;
    std::vector<unsigned char> record(tooltip_lines::ENTRIES + capacity * tooltip_line::SIZE + 16, 0xEE);
    auto count = [&] { return bytes::View(record.data(), record.size()).I32(tooltip_lines::COUNT); };
    auto line = [&](int i) { return bytes::View(record.data() + tooltip_lines::ENTRIES + i * tooltip_line::SIZE, tooltip_line::SIZE); };
    auto reset = [&] { std::fill(record.begin(), record.end(), 0xEE); bytes::Writer(record.data(), 4).I32(0, 0); };
    TooltipLineList list{record.data(), capacity};

    host.itemAttrs().attrs = {{LISTED_ITEM, 50}, {LISTED_ITEM, 11}, {LISTED_ITEM, 14}};
    struct Case {
        int item;
        bool flag;
        int kind;
        std::vector<int> texts;  // the text index of each line appended
    } cases[] = {
        {LISTED_ITEM, true, 5, {7, 3}},        // the peer's attributes, in their order, cut to the room
        {LISTED_ITEM, false, 5, {0, 7}},       // the kind asked for comes first
        {LISTED_ITEM, false, 51, {7, 8}},
        {LISTED_ITEM + 1, false, 5, {}},       // an id the table does not list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        reset();
        Tools()->AddTooltipLines(&list, c.item, c.flag, c.kind);
        ASSERT_EQ(count(), static_cast<int>(c.texts.size()));
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(line(i).I32(tooltip_line::LINE_ID), TOOLTIP_LINE_FIRST_ID + static_cast<int>(i));
            EXPECT_EQ(line(i).I32(tooltip_line::TEXT_INDEX), c.texts[i]);
            EXPECT_EQ(line(i).I32(tooltip_line::COLOUR), 7);
            EXPECT_EQ(line(i).I32(tooltip_line::STYLE), 3);
            EXPECT_EQ(line(i).U8(tooltip_line::TEXT_END), 0);
            EXPECT_GT(std::strlen(reinterpret_cast<const char*>(line(i).Data() + tooltip_line::TEXT)), 0u);
        }
        for (size_t at = record.size() - 16; at < record.size(); ++at) EXPECT_EQ(record[at], 0xEE);
    }
    // A list already full, or one whose count is out of range, takes nothing.
    for (int filled : {capacity, -1}) {
        reset();
        bytes::Writer(record.data(), 4).I32(0, filled);
        Tools()->AddTooltipLines(&list, LISTED_ITEM, false, 5);
        EXPECT_EQ(count(), filled);
    }
    // The last rule: attribute 11 with text 4.
    reset();
    host.itemAttrs().attrs = {{LISTED_ITEM, 11}};
    Tools()->AddTooltipLines(&list, LISTED_ITEM, true, 0);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).I32(tooltip_line::TEXT_INDEX), 4);
}

}  // namespace
