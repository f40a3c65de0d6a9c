// The card compose workshop through the real libraries in the stand-in
// host: placing cards, what they compose into, the charm, the animation and
// its request, the results, the check request and the family mode.
#include "CardFixture.h"
#include "ExtremeBoxes.h"
#include "EquipCardCompose.h"
#include "host/IItemContainer.h"

namespace {

class CardCompose : public CardFixture {
protected:
    void Open(int mode = 0) {
        host.MainPlayer();
        Compose()->OpenDialog(mode);
        ASSERT_TRUE(Compose()->IsDialogOpen());
    }
    // Four level-3 cards in bag cells 1 to 4, dropped into cells 0 to 3.
    void FourCards(const std::vector<std::map<size_t, std::string>>& patches = {}) {
        for (int k = 0; k < 4; ++k) {
            Give(1 + k, CardId(3), 1, k < static_cast<int>(patches.size()) ? patches[k] : std::map<size_t, std::string>{});
            ASSERT_EQ(Drop(CONTAINER_BAG, 1 + k, CONTAINER_OPERATION, k).result, 1);
        }
    }
    std::vector<hostsim::ScriptEvent> Updates() {
        std::vector<hostsim::ScriptEvent> out;
        for (const auto& s : host.facts().TakeScripts())
            if (s.id == 69) out.push_back(s);
        return out;
    }
    // Paints control 57 until the animation sends (or goes idle); the requests.
    std::vector<hostsim::Request> PaintToTheRequest() {
        for (int i = 0; i < 200; ++i) {
            Paint(COMPOSE_CONTROL, 1);
            std::vector<hostsim::Request> sent = WorkshopRequests();
            if (!sent.empty() || Lua1("return lua_EquipCardCompose_IsIdle()") == "1") return sent;
        }
        return {};
    }
    void PaintToTheEnd() {
        for (int i = 0; i < 300 && Lua1("return lua_EquipCardCompose_IsIdle()") == "0"; ++i) Paint(COMPOSE_CONTROL, 1);
    }
    // What the empty result cell shows: the image drawn in it, "" for none.
    std::string ResultCellMark() {
        std::string record(hook_draw::SIZE, '\0');
        bytes::Writer out(record.data(), record.size());
        out.I32(hook_draw::W, 36);
        out.I32(hook_draw::H, 36);
        out.I32(hook_draw::CONTAINER, CONTAINER_OPERATION);
        out.I32(hook_draw::INDEX, 4);
        hostsim::StandIn::Mark mark = host.Now();
        EXPECT_EQ(host.Hook(UIHOOK_CELL_DRAW, record).result, 1);
        for (const auto& call : host.CallsSince(mark, "IImage::Draw"))
            if (FileName(call.values[0].Text()).rfind("compose", 0) == 0) return FileName(call.values[0].Text());
        return "";
    }
    // The ids of the host items made since the mark (IGoodsbase::CreateHostItem).
    std::vector<int> MadeSince(const hostsim::StandIn::Mark& mark) {
        std::vector<int> ids;
        for (const auto& call : host.CallsSince(mark, "IGoodsbase::CreateHostItem")) ids.push_back(static_cast<int>(call.values[1].Int()));
        return ids;
    }
};

TEST_F(CardCompose, FourCardsFromTheDropsToTheClearedCells) {
    Give(2, CardId(3), 2);  // a stack of two: cell a
    Give(5, CardId(3), 1);  // b
    Give(7, CardId(3), 1);  // c
    Give(9, COMPOSE_CHARM_3, 1);
    Open();
    EXPECT_EQ(ScriptEvents({68}), (std::vector<std::string>{"68 1"}));
    EXPECT_TRUE(host.MainPlayer().state().IsIn(CARD_COMPOSE_DIALOG_STATE));

    const std::pair<int, int> drops[] = {{2, 0}, {2, 1}, {5, 2}, {7, 3}};
    for (auto [from, to] : drops) EXPECT_EQ(Drop(CONTAINER_BAG, from, CONTAINER_OPERATION, to).result, 1);
    auto updates = Updates();
    ASSERT_FALSE(updates.empty());
    // Complete, one charm, no bound card, the charm's name.
    const hostsim::Values& last = updates.back().values;
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(hostsim::Values(last.begin(), last.begin() + 3), (hostsim::Values{1, 1, 0}));
    EXPECT_NE(last[3].Text().find("test charm"), std::string::npos);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, CardId(3)}, {1, CardId(3)}, {2, CardId(3)}, {3, CardId(3)}, {5, COMPOSE_CHARM_3}}));
    EXPECT_EQ(Lua1("return lua_EquipCardCompose_GetLevelValue()"), std::to_string(ComposeValue(3)));

    Lua("lua_EquipCardCompose_Start(true, 0)");
    EXPECT_EQ(static_cast<uint32_t>(host.facts().Sounds().back().p1), SOUND_WORKSHOP_START);
    auto sent = PaintToTheRequest();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_CARD_COMPOSE);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes),
              hostsim::Hex(RequestBytes({5, 1, 4, 0, 1, 0xFF, 2, 2, 1, 0xFF, 5, 1, 1, 0xFF, 7, 1, 1, 0xFF, 9, 1})));
    EXPECT_EQ(sent[0].bytes[card_compose_request::FAMILY], 0);
    EXPECT_EQ(Lua1("return lua_EquipCardCompose_IsIdle()"), "0");  // waiting for the result

    MessageIds();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_CARD_COMPOSE)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20109}));
    EXPECT_EQ(static_cast<uint32_t>(host.facts().Sounds().back().p1), SOUND_WORKSHOP_SUCCESS);
    EXPECT_FALSE(DialogCells().empty());
    PaintToTheEnd();
    EXPECT_TRUE(DialogCells().empty());
    EXPECT_EQ(Lua1("return lua_EquipCardCompose_IsIdle()"), "1");
    for (int cell : {2, 5, 7, 9}) EXPECT_EQ(Referenced(cell), 0) << cell;
}

// Cell boxes at the ends of the int range: the cards and the empty result
// cell's mark are drawn with their box, never wrapped around.
TEST_F(CardCompose, CellBoxesAtTheEndsOfTheIntRangeDrawWithTheirBox) {
    Give(2, CardId(3), 2);
    Give(9, COMPOSE_CHARM_3, 1);
    Open();
    ASSERT_EQ(Drop(CONTAINER_BAG, 2, CONTAINER_OPERATION, 0).result, 1);
    for (const ExtremeBox& box : kExtremeBoxes) {
        for (int index : {0, 1, 4}) {
            SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h << " cell " << index);
            hostsim::StandIn::Mark mark = host.Now();
            host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, CONTAINER_OPERATION, index));
            ExpectDrawnWithTheBox(box, host.DrawsSince(mark));
        }
    }
}

TEST_F(CardCompose, DropsAndRightClicksAreCheckedAlike) {
    Give(1, POTION, 1);
    Give(2, CARD_KIND_51, 1);
    Give(3, CardId(9), 1);
    Give(4, CARD_FRAGILE, 1);
    Give(5, CardId(3), 1);
    Open();
    struct Case {
        int cell;
        std::vector<int> messages;
    } cases[] = {{1, {20116}}, {2, {20036}}, {3, {20157}}, {4, {20118}}};
    for (const Case& c : cases) {
        MessageIds();
        EXPECT_EQ(Drop(CONTAINER_BAG, c.cell, CONTAINER_OPERATION, 0).result, 1) << c.cell;
        EXPECT_EQ(MessageIds(), c.messages) << "drop " << c.cell;
        EXPECT_EQ(RightClick(CONTAINER_BAG, c.cell).result, 1) << c.cell;
        EXPECT_EQ(MessageIds(), c.messages) << "right click " << c.cell;
    }
    EXPECT_TRUE(DialogCells().empty());

    // The result cell takes nothing; a drop there is the item module's.
    EXPECT_EQ(Drop(CONTAINER_BAG, 5, CONTAINER_OPERATION, CARD_COMPOSE_RESULT_CELL).result, 0);
    // A right click puts the card into the first empty card cell; a single
    // card gives one cell, then neither a drop nor a right click takes it again.
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5).result, 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, CardId(3)}}));
    EXPECT_EQ(Drop(CONTAINER_BAG, 5, CONTAINER_OPERATION, 1).result, 1);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5).result, 0);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, CardId(3)}}));
    EXPECT_EQ(Referenced(5), 1);
    // The right click the dialog leaves goes on to the item module, which
    // will not use a card.
    EXPECT_EQ(MessageIds(), (std::vector<int>{20701}));
}

TEST_F(CardCompose, ADropOntoAnOccupiedCellGivesTheEarlierCardBack) {
    Give(1, CardId(3), 1);
    Give(2, CardId(4), 1);
    Open();
    Drop(CONTAINER_BAG, 1, CONTAINER_OPERATION, 0);
    EXPECT_EQ(Referenced(1), 1);
    hostsim::StandIn::Mark mark = host.Now();
    Drop(CONTAINER_BAG, 2, CONTAINER_OPERATION, 0);
    EXPECT_EQ(Referenced(1), 0);
    EXPECT_EQ(Referenced(2), 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, CardId(4)}}));
    // The cell is emptied before the new card goes in.
    std::vector<std::string> cellZero;
    for (const auto& call : host.CallsSince(mark, "IItemContainer"))
        if (call.values.size() > 1 && call.values[0] == hostsim::Value(CONTAINER_OPERATION) && call.values[1] == hostsim::Value(0))
            cellZero.push_back(call.op);
    ASSERT_GE(cellZero.size(), 2u);
    EXPECT_EQ(cellZero[0], "IItemContainer::RemoveItem");
    EXPECT_EQ(cellZero[1], "IItemContainer::PutItem");
}

TEST_F(CardCompose, WhatTheResultCellShows) {
    using Attrs = std::vector<CardAttrEntry>;
    const Attrs two = {{1, 0, 30}, {5, 2, 3}};
    struct Case {
        const char* what;
        std::vector<Attrs> cards;
        std::vector<int> counts;  // the count bytes, -1 for the entries' number
        std::string mark;         // "" for the preview
    } cases[] = {
        {"equal entries", {two, two, two, two}, {-1, -1, -1, -1}, ""},
        {"one value differs", {two, two, two, {{1, 0, 30}, {5, 2, 4}}}, {-1, -1, -1, -1}, "composeunknown.gsa"},
        {"entry counts 2, 2, 2, 3", {two, two, two, {{1, 0, 30}, {5, 2, 3}, {9, 0, 1}}}, {-1, -1, -1, -1}, ""},
        {"a type twice: only the first counts",
         {{{1, 0, 30}, {1, 0, 5}}, {{1, 0, 30}, {1, 0, 99}}, {{1, 0, 30}, {1, 0, 7}}, {{1, 0, 30}, {1, 0, 8}}},
         {-1, -1, -1, -1}, ""},
        // Counts beyond the block are its room: the entries are compared.
        {"counts past the block", {two, two, two, {{1, 0, 31}}}, {100, 200, 200, 200}, "composeunknown.gsa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        std::vector<std::map<size_t, std::string>> patches;
        for (size_t k = 0; k < 4; ++k) patches.push_back(CardAttrs(c.cards[k], c.counts[k]));
        hostsim::StandIn::Mark mark = host.Now();
        FourCards(patches);
        EXPECT_EQ(ResultCellMark(), c.mark);
        // A fixed result is shown by the next card: its host item is made.
        std::vector<int> made = MadeSince(mark);
        EXPECT_EQ(std::count(made.begin(), made.end(), CardId(4)) > 0, c.mark.empty());
        Lua("lua_EquipCardCompose_SetOpen(0)");
        for (int k = 0; k < 4; ++k) host.items().Container(CONTAINER_BAG)->RemoveItem(1 + k);
    }
    // Cards of two levels compose into nothing.
    Open();
    Give(1, CardId(3), 3);
    Give(2, CardId(4), 1);
    for (int k = 0; k < 3; ++k) Drop(CONTAINER_BAG, 1, CONTAINER_OPERATION, k);
    Drop(CONTAINER_BAG, 2, CONTAINER_OPERATION, 3);
    EXPECT_EQ(ResultCellMark(), "composeempty.gsa");
    EXPECT_EQ(Updates().back().args, "0, 0, 0, ''");
    EXPECT_EQ(DialogCells().count(CARD_COMPOSE_CHARM_CELL), 0u);
}

TEST_F(CardCompose, ABoundCardMakesTheBoundPreview) {
    Open();
    hostsim::StandIn::Mark mark = host.Now();
    FourCards({{}, Bound(), {}, {}});
    std::vector<int> made = MadeSince(mark);
    EXPECT_NE(std::find(made.begin(), made.end(), CardId(4, 1)), made.end());
    EXPECT_EQ(Updates().back().values[2], hostsim::Value(1));  // one bound card
}

TEST_F(CardCompose, WithoutACharmTheCellShowsTheOneNeeded) {
    Open();
    FourCards();
    EXPECT_EQ(DialogCells()[CARD_COMPOSE_CHARM_CELL], SHOWN_COMPOSE_CHARM_3);
    const hostsim::ScriptEvent update = Updates().back();
    EXPECT_EQ(hostsim::Values(update.values.begin(), update.values.begin() + 3), (hostsim::Values{0, 0, 0}));
    EXPECT_NE(update.values[3].Text().find("test charm"), std::string::npos);
}

TEST_F(CardCompose, NamesInTheUpdateAreQuoted) {
    // A charm whose name holds a quote and a backslash cannot end the
    // script's quoted text early.
    host.tables().FindNamed(TABLE_GENERAL_ITEMS)->Patch(COMPOSE_CHARM_3, general_record::NAME, std::string("it's\\", 6));
    Give(9, COMPOSE_CHARM_3, 1);
    Open();
    FourCards();
    const std::string args = Updates().back().args;
    EXPECT_NE(args.find("it\\'s\\\\"), std::string::npos) << args;
}

TEST_F(CardCompose, NothingSentEndsTheAnimation) {
    Open();
    FourCards();
    Lua("lua_EquipCardCompose_Start(true, 0)");
    Paint(COMPOSE_CONTROL, 5);
    Lua("lua_EquipCardCompose_RemoveCard(2)");  // no longer four cards
    EXPECT_TRUE(PaintToTheRequest().empty());
    EXPECT_EQ(Lua1("return lua_EquipCardCompose_IsIdle()"), "1");
    // Not four cards: starting does nothing.
    Lua("lua_EquipCardCompose_Start(true, 0)");
    EXPECT_EQ(Lua1("return lua_EquipCardCompose_IsIdle()"), "1");
}

TEST_F(CardCompose, TheAnimationIsDrawnCentredWithoutOffsets) {
    Give(9, COMPOSE_CHARM_3, 1);
    Open();
    FourCards();
    Lua("lua_EquipCardCompose_Start(true, 0)");
    // The control is {300, 200, 240, 160}; the start image (120 x 120, 8 frames)
    // stands one pixel left of the centre, each frame for four paints.
    auto paints = Paint(COMPOSE_CONTROL, 32);
    ASSERT_EQ(paints[0].size(), 1u);
    EXPECT_EQ(paints[0][0].image, "effectcomposestart.gsa");
    EXPECT_EQ(paints[0][0].x, 300 + 60 - 1);
    EXPECT_EQ(paints[0][0].y, 200 + 20);
    EXPECT_EQ(paints[4][0].frame, 1);
    EXPECT_EQ(paints[28][0].frame, 7);
    auto spark = Paint(58, 1);  // the build-up's spark begins three frames in
    EXPECT_TRUE(spark[0].empty());
    PaintToTheRequest();
    Result(ResultBody(20001, EQUIP_OP_CARD_COMPOSE));
    EXPECT_EQ(MessageIds(), (std::vector<int>{20001}));
    EXPECT_EQ(static_cast<uint32_t>(host.facts().Sounds().back().p1), SOUND_WORKSHOP_FAIL);
    // The failure plays over the forge's last frame until, seven frames in,
    // the result picture takes its place.
    paints = Paint(COMPOSE_CONTROL, 30);
    ASSERT_EQ(paints[0].size(), 2u);
    EXPECT_EQ(paints[0][0].image, "effectcomposeforge.gsa");
    EXPECT_EQ(paints[0][0].frame, 7);
    EXPECT_EQ(paints[0][1].image, "effectcomposefail.gsa");
    EXPECT_EQ(paints[0][1].x, 300 + 60 - 2);
    size_t first = 0;
    while (first < paints.size() && paints[first][0].image != "effectcomposeresult.gsa") ++first;
    EXPECT_GE(first, 27u);
    EXPECT_LE(first, 29u);
    if (first < paints.size()) {
        EXPECT_EQ(paints[first][0].frame, 0);
    }
    PaintToTheEnd();
    EXPECT_TRUE(DialogCells().empty());
}

TEST_F(CardCompose, TheCheckRequestAndItsAnswers) {
    Open();
    Lua("lua_EquipCardCompose_Check()");
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EQUIP);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({7, 0xFF})));
    FourCards();
    Lua("lua_EquipCardCompose_Check()");
    EXPECT_EQ(hostsim::Hex(WorkshopRequests().at(0).bytes), hostsim::Hex(RequestBytes({7, 3})));

    host.facts().TakeScripts();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_CARD_COMPOSE_CHECK)), 1);
    EXPECT_EQ(ScriptEvents({265}), (std::vector<std::string>{"265 "}));
    EXPECT_EQ(Result(ResultBody(20044, EQUIP_OP_CARD_COMPOSE_CHECK)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20044}));
    EXPECT_EQ(Result(ResultBody(0, 2)), 0);  // another module's opcode
}

TEST_F(CardCompose, TheLockClosesTheDialog) {
    // A closed dialog leaves the question to the other card dialogs.
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_QUERY, 6, 2), 0);
    Open();
    host.facts().TakeScripts();
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_QUERY, 6, 1), 0);
    EXPECT_TRUE(Compose()->IsDialogOpen());
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_QUERY, 6, 2), 1);
    EXPECT_FALSE(Compose()->IsDialogOpen());
    EXPECT_EQ(ScriptEvents({68}), (std::vector<std::string>{"68 0"}));
    // A result while closed is answered and changes nothing.
    MessageIds();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_CARD_COMPOSE)), 1);
    EXPECT_TRUE(MessageIds().empty());
}

TEST_F(CardCompose, OpeningIsRefusedWhileAnotherCardDialogIsOpenOrTheStateIsBlocked) {
    host.MainPlayer();
    Decompose()->OpenDialog();
    ASSERT_TRUE(Decompose()->IsDialogOpen());
    Notices();
    Compose()->OpenDialog(0);
    EXPECT_FALSE(Compose()->IsDialogOpen());
    EXPECT_EQ(Notices().size(), 1u);
    Lua("DecomposeToggleStatus(0)");

    host.MainPlayer().state().blocked[CARD_COMPOSE_DIALOG_STATE] = 47;
    Compose()->OpenDialog(0);
    EXPECT_FALSE(Compose()->IsDialogOpen());
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(CardCompose, FamilyModeSendsItsByteAndShowsTheFamilySkill) {
    EXPECT_EQ(Lua1("return lua_EquipCardCompose_GetSkillInfo()"), "nil");
    hostsim::DataTable& skills = host.tables().Named(hostsim::FAMILY_SKILL_TABLE, 20);
    PutInts(skills, {FAMILY_COMPOSE_SKILL, 1, 0, 4, 2});
    hostsim::DataTable& records = host.tables().Named(hostsim::FAMILY_SKILL_RECORD_TABLE, skill_record::SIZE);
    bytes::Writer record(records.AddRow(std::string()), records.RowSize());
    record.I32(skill_record::SKILL_ID, FAMILY_COMPOSE_SKILL * 1000 + 2);
    record.I32(skill_record::FAMILY_COST, 40);
    record.I16(skill_record::EFFECT_KINDS + skill_effect::ATTR, FAMILY_COMPOSE_ATTR);
    record.U8(skill_record::EFFECT_KINDS + skill_effect::KIND, skill_effect::KIND_PERMILLE);
    record.I32(skill_record::EFFECT_KINDS + skill_effect::VALUE, -50);
    host.familyResource().amount = 700;

    Give(9, COMPOSE_CHARM_3, 1);
    Open(1);
    EXPECT_EQ(Lua("local t = lua_EquipCardCompose_GetSkillInfo() return t.FamilyResource, t.SkillCost, t.FlatBonus, "
                  "t.PermilleBonus, t.FamilyValue1, t.FamilyValue2"),
              (std::vector<std::string>{"700", "40", "0", "-50", "4", "2"}));
    FourCards();
    Lua("lua_EquipCardCompose_Start(true, 0)");
    auto sent = PaintToTheRequest();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes[card_compose_request::FAMILY], 2);
}

}  // namespace
