// The refine workshop through the real libraries in the stand-in host: its
// start and stop, the dialog's behaviour state, the account lock, the
// animation painted into controls 57 and 58, results and the automatic mode.
#include "RefineFixture.h"
#include "host/HostKeys.h"

namespace {

TEST_F(Refine, RegistersItsHooksAndLuaFunctionsAndLeavesAtStop) {
    int id = ModuleId();
    std::vector<std::pair<int, int>> hooks;
    for (const auto& h : host.ui().Hooks())
        if (h.moduleId == id) hooks.push_back({h.kind, h.filter});
    EXPECT_EQ(hooks, (std::vector<std::pair<int, int>>{{UIHOOK_QUERY_CELL, 7},
                                                       {UIHOOK_CELL_TOOLTIP, 7},
                                                       {UIHOOK_CELL_DRAW, 7},
                                                       {UIHOOK_CELL_DROP, 0},
                                                       {UIHOOK_DRAG_BEGIN, 0},
                                                       {UIHOOK_DRAG_END, 0},
                                                       {UIHOOK_CELL_RCLICK, 0},
                                                       {UIHOOK_CONTROL_DRAW, 57},
                                                       {UIHOOK_CONTROL_DRAW, 58},
                                                       {UIHOOK_DIALOG_ANSWER, 0}}));
    // The UI keeps the Lua functions of every module; these are the refine's.
    size_t functions = 0;
    for (const auto& [name, module] : host.ui().LuaFunctions()) {
        const bool refines = name.rfind("lua_Refine_", 0) == 0 || name.rfind("lua_AutoRefine_", 0) == 0;
        EXPECT_EQ(module == id, refines) << name;
        functions += module == id;
    }
    EXPECT_EQ(functions, 18u);
    for (const char* name : {"lua_Refine_Start", "lua_Refine_GetSkillDiscountInfo", "lua_AutoRefine_CanDo"})
        EXPECT_EQ(host.ui().LuaFunctions().at(name), id) << name;

    auto refineImagesReleased = [&]() {
        size_t count = 0;
        for (const auto& call : host.calls().Of("IImage::Release"))
            for (const char* name : {"effectrefine", "effectbless", "cellhighlight"})
                count += call.values[0].Text().find(name) != std::string::npos;
        return count;
    };
    EXPECT_EQ(refineImagesReleased(), 0u);
    // A start without a stop between releases what the first one made.
    host.Event(EVT_MODULE, MODULE_START);
    EXPECT_EQ(refineImagesReleased(), 12u);  // the highlight and the 11 animation images
    host.Stop();
    size_t unregistered = 0;
    for (const auto& call : host.calls().Of("IVistapane::UnregisterModule")) unregistered += call.values[0].Int() == id;
    EXPECT_EQ(unregistered, 1u);
    EXPECT_EQ(refineImagesReleased(), 24u);
    for (const auto& h : host.ui().Hooks()) EXPECT_NE(h.moduleId, id);
}

class RefineWithoutPeers : public Refine {
    void BeforeStart() override {
        Refine::BeforeStart();
        host.RemovePeer(HOSTKEY_NUDGERY);
        host.RemovePeer(HOSTKEY_VAULTKEY);
        host.RemovePeer(HOSTKEY_FAMILY_RESOURCE);
    }
};

TEST_F(RefineWithoutPeers, OneSoftAssertForTheGroupAndOneForEachOther) {
    size_t asserts = 0;
    for (const std::string& line : host.facts().Logs()) asserts += line.find("EquipRefine") != std::string::npos;
    EXPECT_EQ(asserts, 3u);
    StartRefine();  // without the lock nothing is asked
    EXPECT_EQ(host.calls().Count("IVaultkey::SendGuarded"), 0u);
}

TEST_F(Refine, OpenDialogNeedsTheBehaviourState) {
    // No main player: the dialog opens.
    Module()->OpenDialog(0);
    EXPECT_TRUE(Module()->IsDialogOpen());
    auto scripts = host.facts().TakeScripts();
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].id, 62);
    EXPECT_EQ(scripts[0].args, "1");
    Lua("lua_Refine_SetOpen(0)");
    EXPECT_FALSE(Module()->IsDialogOpen());

    hostsim::Actor& player = host.actors().Add(1, 77, true);
    player.state().blocked[3] = 12;
    host.facts().TakeMessages();
    Module()->OpenDialog(0);
    EXPECT_FALSE(Module()->IsDialogOpen());
    auto notices = host.facts().TakeMessages();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, "notice");
    EXPECT_TRUE(ScriptIds().empty());

    player.state().blocked.clear();
    Module()->OpenDialog(1);
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_TRUE(player.state().IsIn(3));
    EXPECT_EQ(Lua1("return lua_Refine_GetIsFamilyRefine()"), "1");
    Lua("lua_Refine_SetOpen(0)");
    EXPECT_FALSE(player.state().IsIn(3));
}

TEST_F(Refine, TheLockStartsOnlyWhatTheModuleAskedForFromIdle) {
    Module()->OpenDialog(0);
    // Grants nobody asked for, or for another lock type, start nothing.
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_GRANTED, LOCK_TYPE_REFINE), 0);
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_GRANTED, LOCK_TYPE_STONE_SPLIT), 0);
    EXPECT_EQ(Lua1("return lua_Refine_IsIdle()"), "1");
    EXPECT_TRUE(host.facts().Sounds().empty());

    host.lock().SetMode(hostsim::LockMode::Hold);
    StartRefine();
    EXPECT_EQ(host.calls().Of("IVaultkey::SendGuarded").back().values, (hostsim::Values{LOCK_TYPE_REFINE, 0, 0, 0, -1}));
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_QUERY, LOCK_TYPE_REFINE), 1);
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_QUERY, LOCK_TYPE_STONE_SPLIT), 0);
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_GRANTED, LOCK_TYPE_STONE_SPLIT), 0);
    EXPECT_EQ(host.lock().GrantPending(), 1);
    EXPECT_EQ(Lua1("return lua_Refine_IsIdle()"), "0");
    EXPECT_EQ(Busy(), 1);
    ASSERT_EQ(host.facts().Sounds().size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(host.facts().Sounds()[0].p1), SOUND_WORKSHOP_START);

    // A second grant while the animation runs starts nothing again.
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_GRANTED, LOCK_TYPE_REFINE), 0);
    size_t asks = host.calls().Count("IVaultkey::SendGuarded");
    StartRefine();  // not idle: no new ask
    EXPECT_EQ(host.calls().Count("IVaultkey::SendGuarded"), asks);
}

TEST_F(Refine, AnimationFramesFollowThePaints) {
    Module()->OpenDialog(0);
    Lua("lua_AutoRefine_SetSwitch(1)");
    StartRefine();
    host.facts().TakeScripts();

    // Start: ten frames, each shown for four paints, the last one once.
    auto start = Paint(57, 37);
    for (int paint = 0; paint < 37; ++paint) {
        ASSERT_EQ(start[paint].size(), 1u) << paint;
        EXPECT_EQ(start[paint][0].image, "effectrefinestart.gsa");
        EXPECT_EQ(start[paint][0].frame, paint / 4) << paint;
    }
    // Centred in the control {300, 200, 240, 160}: (360, 220), moved by (-1, -43).
    EXPECT_EQ(start[0][0].x, 359);
    EXPECT_EQ(start[0][0].y, 177);

    // Build-up: the forge's eight frames; control 58 shows the spark from
    // the forge's fourth frame on.
    std::vector<int> forgeFrames, sparkFrames;
    for (int paint = 0; paint < 29; ++paint) {
        auto main = Paint(57, 1)[0];
        ASSERT_EQ(main.size(), 1u);
        EXPECT_EQ(main[0].image, "effectrefineforge.gsa");
        forgeFrames.push_back(main[0].frame);
        auto spark = Paint(58, 1)[0];
        sparkFrames.push_back(spark.empty() ? -1 : spark[0].frame);
    }
    EXPECT_EQ(forgeFrames.front(), 0);
    EXPECT_EQ(forgeFrames[27], 6);
    EXPECT_EQ(forgeFrames.back(), 7);
    EXPECT_EQ(sparkFrames[10], -1);   // the forge's counter at 5: frame 2
    EXPECT_EQ(sparkFrames[11], 0);    // at 6: frame 3
    EXPECT_EQ(sparkFrames[27], 4);
    EXPECT_EQ(sparkFrames[28], -1);   // after the build-up's last paint the phase has moved on

    // Send: nothing can be sent without equipment and stones; the dialog is
    // no longer busy, and the automatic mode is told to go on.
    auto send = Paint(57, 1)[0];
    ASSERT_EQ(send.size(), 1u);
    EXPECT_EQ(send[0].frame, 7);
    EXPECT_EQ(send[0].x, 358);
    EXPECT_EQ(Lua1("return lua_Refine_IsIdle()"), "1");
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(ScriptIds(), (std::vector<int>{292}));
    EXPECT_TRUE(host.facts().TakeRequests().empty());
    EXPECT_TRUE(Paint(57, 1)[0].empty());
}

TEST_F(Refine, ResultPhaseShowsTheForgeForTwentyEightPaintsThenTheResultPicture) {
    struct Case {
        int result;
        int message;
        uint32_t sound;
        const char* picture;
    } cases[] = {
        {0, 20022, SOUND_WORKSHOP_SUCCESS, "effectrefinesuccess.gsa"},
        {20001, 20001, SOUND_WORKSHOP_FAIL, "effectrefinefail.gsa"},  // a failure shows its number
    };
    for (const Case& c : cases) {
        RefineUpToTheRequest();
        MessageIds();
        EXPECT_EQ(Result(RefineResult(c.result, 4)), 1);
        EXPECT_EQ(MessageIds(), (std::vector<int>{c.message})) << c.result;
        EXPECT_EQ(static_cast<uint32_t>(host.facts().Sounds().back().p1), c.sound);
        EXPECT_EQ(Busy(), 0);

        auto paints = Paint(REFINE_CONTROL, 29);
        for (int paint = 0; paint < 28; ++paint) {
            ASSERT_EQ(paints[paint].size(), 2u) << paint;
            EXPECT_EQ(paints[paint][0].image, "effectrefineforge.gsa");
            EXPECT_EQ(paints[paint][0].frame, 7);
            EXPECT_EQ(paints[paint][1].image, c.picture);
        }
        ASSERT_EQ(paints[28].size(), 2u);
        EXPECT_EQ(paints[28][0].image, "effectrefineresult.gsa");
        EXPECT_EQ(paints[28][0].frame, 0);
        for (int more = 0; more < 200 && !Idle(); ++more) Paint(REFINE_CONTROL, 1);  // to its end
        Lua("lua_Refine_SetOpen(0)");
        host.items().Container(CONTAINER_BAG)->RemoveItem(4);
    }
}

TEST_F(Refine, ResultsOfOtherOpcodesChangeNothing) {
    Module()->OpenDialog(0);
    StartRefine();
    host.facts().TakeMessages();
    size_t sounds = host.facts().Sounds().size();
    // Opcodes 2 and 3 belong to no module.
    EXPECT_EQ(Result(ResultBody(0, 2, {5})), 0);
    EXPECT_EQ(Result(ResultBody(20001, 3, {5})), 0);
    EXPECT_TRUE(host.facts().TakeMessages().empty());
    EXPECT_EQ(host.facts().Sounds().size(), sounds);
    EXPECT_EQ(Busy(), 1);
    EXPECT_EQ(Paint(57, 1)[0][0].image, "effectrefinestart.gsa");  // still starting
}

TEST_F(Refine, SwitchingTheAutomaticModeOffWaitsForTheRunningRefine) {
    Give(8, STONE, 10);
    OpenWith(SWORD);
    host.facts().TakeScripts();
    Lua("lua_AutoRefine_SetParam(1, 30) lua_AutoRefine_SetParam(2, 5000) lua_AutoRefine_SetSwitch(0)");
    auto report = host.facts().TakeScripts();  // idle: reported at once
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].id, 294);
    EXPECT_EQ(report[0].args, "30, 5000, 0");

    struct Case {
        const char* during;  // what the script does while the refine waits for its result
        bool reported;       // the budgets are reported when the result has played
    } cases[] = {
        {"lua_AutoRefine_SetSwitch(0)", true},
        {"lua_AutoRefine_SetSwitch(0) lua_AutoRefine_SetSwitch(1)", false},
    };
    for (const Case& c : cases) {
        Lua("lua_AutoRefine_SetSwitch(1)");
        StartRefine();
        PaintToTheSend();
        PaintSend();
        ASSERT_EQ(WorkshopRequests().size(), 1u) << c.during;
        host.facts().TakeScripts();
        Lua(c.during);
        EXPECT_TRUE(ScriptIds().empty()) << c.during;
        Result(RefineResult(0, 4));
        host.facts().TakeScripts();
        Paint(REFINE_CONTROL, 1);
        std::vector<int> ids = ScriptIds();
        EXPECT_EQ(ids == std::vector<int>{294}, c.reported) << c.during;
        Lua("lua_Refine_ResetAnimation()");
    }
}

TEST_F(Refine, SkillDiscountInfoInFamilyMode) {
    Module()->OpenDialog(0);
    EXPECT_EQ(Lua1("return lua_Refine_GetSkillDiscountInfo()"), "nil");

    host.familyResource().amount = 120;
    Module()->OpenDialog(1);
    size_t mark = host.calls().Count("ILuaTableHelper::SetNumberField");
    EXPECT_EQ(Lua("local t = lua_Refine_GetSkillDiscountInfo() return t.FamilyResource, t.SkillTier, t.FamilyValue2"),
              (std::vector<std::string>{"120", "0", "0"}));
    auto fields = host.calls().Of("ILuaTableHelper::SetNumberField");
    std::vector<std::string> keys;
    for (size_t i = mark; i < fields.size(); ++i) keys.push_back(fields[i].values[0].Text());  // (key, value, index)
    // Eleven keys; without equipment neither skill's record is found.
    EXPECT_EQ(keys, (std::vector<std::string>{"FamilyResource", "SkillTier", "FirstResourceCost", "FirstFlatBonus",
                                              "FirstPermilleBonus", "FirstSkillValue", "SecondResourceCost",
                                              "SecondFlatBonus", "SecondPermilleBonus", "FamilyValue1",
                                              "FamilyValue2"}));
}

}  // namespace
