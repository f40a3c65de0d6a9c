// Use as a skill through the real library: the skill engine's event, casts
// in the gathering state, the refusals, the ground use and its floating
// icon, the skills needing a pet, the shortcut bar's skill entries with the
// selection glow, the skill holder's start, teleport items and the texts of
// the skill table.
#include "CellsFixture.h"

namespace {

using namespace cells;

constexpr int SKILL_BASE = 315001;  // SKILL without its level
constexpr int GATHER_SCROLL = 71300601;  // a skill item usable while gathering
constexpr int TELEPORT = 71300602;
constexpr int PET_SKILL = 37101201;
constexpr int SOLO_SKILL = 31600101;  // no item is linked to it; it asks the player for a value of 50
constexpr int TARGET_ID = 88;

class SkillUseTest : public CellsTest {
protected:
    void BeforeStart() override {
        CellsTest::BeforeStart();
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(GATHER_SCROLL, 'S', 243).I32(general_record::LINKED_SKILL, SKILL));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(TELEPORT, 'S', 41).I32(general_record::LINKED_SKILL, SKILL).I8(general_record::KEY, 8));
        Record pet(skill_record::SIZE);
        pet.I32(skill_record::SKILL_ID, PET_SKILL);
        host.tables().FindNumbered(TABLE_SKILL_RECORDS)->AddRow(pet.Bytes());
        host.tables().FindNamed(hostsim::SKILL_LEVEL_TABLE)->AddRow(pet.Bytes());
        Record solo(skill_record::SIZE);
        solo.I32(skill_record::SKILL_ID, SOLO_SKILL).Text(skill_record::NAME, "独").I16(skill_record::REQUIRED_VALUE, 50);
        host.tables().FindNumbered(TABLE_SKILL_RECORDS)->AddRow(solo.Bytes());
        host.tables().FindNamed(hostsim::SKILL_LEVEL_TABLE)->AddRow(solo.Bytes());
    }
    void SetUp() override {
        CellsTest::SetUp();
        Player();
        host.skills().holder = &holder;
        host.actors().Add(TARGET_ID, 0x8800000001ull).kind = 5;
        host.actors().targetId = TARGET_ID;
        host.actors().actionKey = 40;
        host.actors().castSeq = 7;
        Forget();
    }
    void TearDown() override {
        host.skills().holder = nullptr;
        CellsTest::TearDown();
    }
    int UseSkill(int skill) { return wareloft()->UseItemAsSkill(skill, 0, 0, 0, 0, 0, 0); }
    std::vector<hostsim::RaisedEvent> Casts() { return Raised(EVT_CLIENT, CLIENT_CAST_SKILL); }

    hostsim::SkillHolder holder{host.calls()};
};

TEST_F(SkillUseTest, TheHostsSkillEventIsUsedAsASkillOnTheTarget) {
    host.Event(EVT_ITEM, ITEM_USE_AS_SKILL, SKILL);
    std::vector<hostsim::RaisedEvent> casts = Casts();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].params[0], SKILL);
    EXPECT_EQ(casts[0].params[1], reinterpret_cast<intptr_t>(host.actors().GetActor(TARGET_ID)));
    EXPECT_EQ(host.calls().Of("IPanelGate::NoteUse").back().args, "20377");
    // A use without an actor names none.
    host.peers().castControl.useModes[SKILL] = 2;
    EXPECT_EQ(UseSkill(SKILL), 1);
    EXPECT_EQ(Casts().at(0).params[1], 0);
    EXPECT_TRUE(Sent().empty());
}

// While gathering blocks the use, an item made for it casts twice: toward
// the target with the next key, then toward the ground with the key after.
TEST_F(SkillUseTest, AGatheringItemInTheGatheringStateCastsTwice) {
    Player().state().blocked[6] = 34;
    Player().model().angle = 101;
    Give(CONTAINER_BAG, 5, GATHER_SCROLL);
    Forget();
    Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_BAG, 5));
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    auto cast = [](int key, int mode) {
        std::string bytes = Bytes({2, 1, 5, 0, 0, 0, 0, 0, mode});
        Record record(cast_request::SIZE);
        record.I32(cast_request::ACTION_KEY, key).I32(cast_request::SKILL_ID, SKILL).I8(cast_request::ONE, 1);
        record.I8(cast_request::FACING, 50).I8(cast_request::ONE_AGAIN, 1);
        record.I32(cast_request::POS_X, 512).I32(cast_request::POS_Y, 384).I32(cast_request::PLAYER_ID, 77);
        return hostsim::Hex(bytes + record.Bytes());
    };
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), cast(41, 7));
    EXPECT_EQ(hostsim::Hex(sent[1].bytes), cast(42, 3));
    EXPECT_EQ(host.actors().casts, (std::vector<std::pair<int, int>>{{41, 8}}));
    // The cooldown module learns of the first before it goes out.
    std::vector<hostsim::RaisedEvent> pending = Raised(EVT_CLIENT, CLIENT_USE_AT_TARGET);
    ASSERT_EQ(pending.size(), 1u);
    const std::string& info = pending[0].records.at(1);
    ASSERT_EQ(info.size(), pending_cast::SIZE);
    EXPECT_EQ(bytes::View(info.data(), info.size()).I32(pending_cast::ACTION_KEY), 41);
    EXPECT_EQ(bytes::View(info.data(), info.size()).I32(pending_cast::SKILL_ID), SKILL);
}

TEST_F(SkillUseTest, ARefusalEndsWithNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<int> shown;
    } cases[] = {
        {"a restricted group", [&] {
             wareloft()->SetSkillItemRestricted(true);
             host.tables().FindNamed(hostsim::SKILL_LEVEL_TABLE)->Row(SKILL)[skill_record::GROUP] = 21;
         }, {51511}},
        {"no blocking state named", [&] { Player().state().blocked[14] = 0; }, {51511}},
        {"a named blocking state", [&] { Player().state().blocked[14] = 12; }, {53001}},
        {"a mode the engine does not know", [&] { host.peers().castControl.useModes[SKILL] = 9; }, {}},
        {"no skill holder", [&] { host.skills().holder = nullptr; }, {}},
    };
    for (const Case& c : cases) {
        c.arrange();
        Forget();
        EXPECT_EQ(UseSkill(SKILL), 0) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_TRUE(Casts().empty()) << c.name;
        wareloft()->SetSkillItemRestricted(false);
        host.tables().FindNamed(hostsim::SKILL_LEVEL_TABLE)->Row(SKILL)[skill_record::GROUP] = 0;
        Player().state().blocked.clear();
        host.peers().castControl.useModes.clear();
        host.skills().holder = &holder;
    }
}

// A skill of the ground waits for the player's click on the scene, its icon
// floating under the cursor meanwhile.
TEST_F(SkillUseTest, AGroundSkillWaitsForASpotOnTheScene) {
    host.peers().castControl.useModes[SKILL] = 0;
    EXPECT_EQ(UseSkill(SKILL), 1);
    EXPECT_TRUE(Casts().empty());
    host.peers().input.cursorX = 400;
    host.peers().input.cursorY = 300;
    host.screenOrigin().origin = {10, 0};
    host.Tick(10);  // the first tick after the start only takes the server time
    host.calls().Clear();
    host.Paint(8);
    EXPECT_EQ(host.calls().Count("ISprite::Draw"), 1u);
    // 32 x 32: scale 300 / 32, lifted by 32 x 0.9 x 9.375 x 0.5 = 135.
    EXPECT_EQ(host.calls().Of("ISprite::SetPosition")[0].args, "res\\uires\\common\\FloatIcon.spr, 260, 165");
    host.Tick(10);
    size_t advanced = 0;  // the floating icon's; other modules' sprites advance too
    for (const hostsim::CallRecord& call : host.calls().Of("ISprite::Advance"))
        advanced += call.args == "res\\uires\\common\\FloatIcon.spr, 10";
    EXPECT_EQ(advanced, 1u);
    host.Event(EVT_INPUT, INPUT_SCENE_CLICK, 0, (30 << 16) | 20);
    ASSERT_FALSE(host.calls().Of("IBehaviorState::ChangeState").empty());
    EXPECT_EQ(host.calls().Of("IBehaviorState::ChangeState").back().args, "14, 31500101, 0, 20, 30");
    host.calls().Clear();
    host.Paint(8);
    EXPECT_EQ(host.calls().Count("ISprite::Draw"), 0u);
}

// A floating icon of no width is not placed (its scale would divide by 0).
class FlatFloatingIconTest : public SkillUseTest {
protected:
    void BeforeStart() override {
        SkillUseTest::BeforeStart();
        host.world().SetImage("res\\uires\\common\\FloatIcon.spr", hostsim::ImageInfo{0, 32, 1, false});
    }
};

TEST_F(FlatFloatingIconTest, IsNotPlaced) {
    host.peers().castControl.useModes[SKILL] = 0;
    EXPECT_EQ(UseSkill(SKILL), 1);
    host.Tick(10);
    host.calls().Clear();
    host.Paint(8);
    EXPECT_EQ(host.calls().Count("ISprite::SetScale"), 0u);
    EXPECT_EQ(host.calls().Count("ISprite::Draw"), 0u);
}

TEST_F(SkillUseTest, ThePetsSkillNeedsAPetAndIsNoPlayerUse) {
    EXPECT_EQ(UseSkill(PET_SKILL), 0);
    EXPECT_TRUE(Casts().empty());
    hostsim::Actor& pet = host.actors().Add(99, 0x9900000001ull, false, true);
    EXPECT_EQ(UseSkill(PET_SKILL), 0);
    std::vector<hostsim::RaisedEvent> casts = Casts();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].params[1], reinterpret_cast<intptr_t>(&pet));
}

// A selectable skill of the shortcut bar plays the selection glow once, is
// selected and used; once deselected, the next use plays the glow again.
TEST_F(SkillUseTest, SelectableShortcutSkillsGlowOnceUntilDeselected) {
    Record record(skill_record::SIZE);
    record.I32(skill_record::SKILL_ID, SKILL).I8(skill_record::TYPE, 2);
    host.LearnSkill(SKILL_BASE, 1, 0, record.Bytes());
    IHostItem* entry = host.items().MakeItem(ITEM_CATEGORY_SKILL, SKILL_BASE);
    host.items().Container(CONTAINER_SHORTCUT_BAR)->Place(0, entry, 1);
    holder.current = 5;  // no saved skill, and not the current one: the school's first skill is selected
    Player().attrs[ACTOR_ATTR_SCHOOL] = 2;
    host.Event(EVT_SKILL_NOTICE, SKILL_HOLDER_FETCH);
    EXPECT_EQ(holder.selected, 32100000);
    host.calls().Clear();
    Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_SHORTCUT_BAR, 0));
    EXPECT_EQ(host.calls().Count("IGlintry::PlayEffect"), 1u);
    EXPECT_EQ(host.calls().Count("IGlintry::StopEffect"), 1u);  // the school skill's glow
    EXPECT_EQ(holder.selected, SKILL);
    EXPECT_EQ(Casts().size(), 1u);
    Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_SHORTCUT_BAR, 0));
    EXPECT_EQ(host.calls().Count("IGlintry::PlayEffect"), 1u);
    host.Event(EVT_SKILL_NOTICE, SKILL_DESELECTED, SKILL);
    Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_SHORTCUT_BAR, 0));
    EXPECT_EQ(host.calls().Count("IGlintry::PlayEffect"), 2u);
    // The glow follows the selected skill's cell.
    host.calls().Clear();
    Hook(UIHOOK_CELL_DRAW, DrawRecord(CONTAINER_SHORTCUT_BAR, 0));
    ASSERT_EQ(host.calls().Count("IGlintry::MoveEffect"), 1u);
    EXPECT_EQ(host.calls().Of("IGlintry::MoveEffect")[0].values[1].Int(), 118);
    // The holder known, its start changes nothing more.
    holder.selected = 5;
    host.Event(EVT_SKILL_NOTICE, SKILL_HOLDER_FETCH);
    EXPECT_EQ(holder.selected, 5);
}

// Without a saved skill, the default skill kept for the player's role is
// selected when the holder starts.
TEST_F(SkillUseTest, TheRolesKeptDefaultSkillIsSelectedAtTheHoldersStart) {
    holder.current = 5;
    Player().attrs[ACTOR_ATTR_SCHOOL] = 1;
    host.peers().valueStore.values["DefaultSkill_" + host.MainPlayer().roleKey] = SKILL;
    host.Event(EVT_SKILL_NOTICE, SKILL_HOLDER_FETCH);
    EXPECT_EQ(holder.selected, SKILL);
}

TEST_F(SkillUseTest, ATeleportItemMarksItsCellAndAsksForTheMap) {
    Give(CONTAINER_BAG, 2, TELEPORT);
    Give(CONTAINER_BAG, 4, TELEPORT);
    Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_BAG, 2));
    Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_BAG, 4));
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetItem(2)->GetAttr(ITEM_ATTR_REFERENCED), 0);
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetItem(4)->GetAttr(ITEM_ATTR_REFERENCED), 1);
    size_t asked = 0;
    for (const hostsim::ScriptEvent& e : host.facts().TakeScripts()) asked += e.id == 348;
    EXPECT_EQ(asked, 2u);
    EXPECT_TRUE(Casts().empty());
}

TEST_F(SkillUseTest, TheTextOfASkillRow) {
    char buffer[8] = "xxxxxxx";
    EXPECT_STREQ(wareloft()->GetRecordText(buffer, 0, SKILL), "xxxxxxx");
    EXPECT_STREQ(wareloft()->GetRecordText(buffer, sizeof buffer, SKILL), "技能");
    EXPECT_STREQ(wareloft()->GetRecordText(buffer, 4, SKILL), "");  // no room for the end
    EXPECT_STREQ(wareloft()->GetRecordText(buffer, sizeof buffer, 1), "");
}

// The scripts' use of a skill on another target: the target is the
// player's only for the use; a skill asking more of the player than it has
// shows message 20311 and is not used.
TEST_F(SkillUseTest, AScriptUsesASkillOnAGivenTarget) {
    host.actors().Add(99, 0x9900000001ull).kind = 5;
    CallLua("lua_Item_UseSkillOnTarget", {99, SKILL});
    std::vector<hostsim::RaisedEvent> casts = Casts();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].params[1], reinterpret_cast<intptr_t>(host.actors().GetActor(99)));
    EXPECT_EQ(host.actors().targetId, TARGET_ID);

    Player().attrs[105] = 10;
    CallLua("lua_Item_UseSkillOnTarget", {99, SOLO_SKILL});
    EXPECT_TRUE(Casts().empty());
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 20311);
    EXPECT_EQ(shown[0].text, "独");
}

// The first bag item of a group (the items linked to a skill) is used as
// that skill; a group without items is a skill of its own when its id is
// one, and nothing else.
TEST_F(SkillUseTest, TheFirstBagItemOfAGroupIsUsed) {
    EXPECT_FALSE(wareloft()->UseFirstOfGroup(SKILL));
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 53000);
    EXPECT_EQ(shown[0].text, "背包中缺少对应道具");
    Give(CONTAINER_BAG, 3, SCROLL);
    Forget();
    EXPECT_TRUE(wareloft()->UseFirstOfGroup(SKILL));
    std::vector<hostsim::RaisedEvent> casts = Casts();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].params[0], SKILL);

    EXPECT_TRUE(wareloft()->UseFirstOfGroup(SOLO_SKILL));
    EXPECT_EQ(Casts().size(), 1u);
    EXPECT_FALSE(wareloft()->UseFirstOfGroup(999));
    EXPECT_TRUE(Casts().empty());
}

// The scripts clear the mark of the teleport item waiting for its map.
TEST_F(SkillUseTest, TheTeleportMarkIsClearedByTheScripts) {
    Give(CONTAINER_BAG, 4, TELEPORT);
    Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_BAG, 4));
    IHostItem* item = host.items().Container(CONTAINER_BAG)->GetItem(4);
    ASSERT_EQ(item->GetAttr(ITEM_ATTR_REFERENCED), 1);
    CallLua("lua_Item_ClearTeleportMark");
    EXPECT_EQ(item->GetAttr(ITEM_ATTR_REFERENCED), 0);
}

}  // namespace
