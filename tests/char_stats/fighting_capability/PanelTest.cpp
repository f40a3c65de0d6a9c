// The breakdown panel through the real libraries: the module's start and
// stop, the trees behind lists 1031 and 1054, the list hooks, the rows
// drawn and the tooltips.
#include "CombatPowerFixture.h"
#include "ExtremeBoxes.h"

#include <algorithm>

#include "host/IItemContainer.h"

namespace {

using namespace combat;

class Panel : public CombatPower {
protected:
    // The fox in pet cell `slot`, held by the pet data in that slot.
    IHostItem* GiveFox(int slot) {
        IHostItem* fox = Give(CONTAINER_PETS, slot, FOX, {{item_instance::pet::RANK, I16(45)}});
        if (fox) host.scoreSources().pets.Put(slot, fox->GetGuid(), "fox");
        return fox;
    }
    // The draw calls of an operation among a row's draws, as (x, y) pairs.
    static std::vector<std::pair<int, int>> Where(const std::vector<hostsim::CallRecord>& draws, const std::string& op,
                                                  size_t xAt) {
        std::vector<std::pair<int, int>> at;
        for (const hostsim::CallRecord& draw : draws)
            if (draw.op == op) at.emplace_back(draw.values[xAt].Int(), draw.values[xAt + 1].Int());
        return at;
    }
    // The panel's list control answers the row origin of `node`.
    void Origin(int list, int node, int x, int y) {
        hostsim::UiControl* control = host.ui().Control(list == LIST_OWN ? "CapabilityDlg.CapabilityList"
                                                                         : "ViewCapabilityDlg.CapabilityList");
        control->answers[{224, node}] = x;
        control->answers[{225, node}] = y;
    }
    // A tooltip of a list's node with the cursor at (x, y): its text and the record.
    hostsim::HookResult Tooltip(int list, int node, int x, int y) {
        host.peers().input.cursorX = x;
        host.peers().input.cursorY = y;
        return Hook(UIHOOK_CELL_TOOLTIP, {list, node});
    }
    static std::string TextOf(const hostsim::HookResult& answer) {
        return std::string(answer.record.c_str() + hook_tooltip::TEXT);
    }
};

TEST_F(Panel, StartRegistersTheListsAndMakesImagesAndTheEffectOnce) {
    const int id = ModuleId();
    std::vector<std::pair<int, int>> hooks;
    for (const auto& h : host.ui().Hooks())
        if (h.moduleId == id) hooks.emplace_back(h.kind, h.filter);
    EXPECT_EQ(hooks, (std::vector<std::pair<int, int>>{{UIHOOK_LIST_COUNT, 0}, {UIHOOK_LIST_ITEM, 0},
                                                       {UIHOOK_CELL_DRAW, 1031}, {UIHOOK_CELL_DRAW, 1054},
                                                       {UIHOOK_CELL_DRAW, 1230}, {UIHOOK_CELL_TOOLTIP, 0},
                                                       {UIHOOK_QUERY_CELL, 0}}));
    for (const char* name : {"lua_FightingCapability_GetValue", "lua_FightingCapability_Refresh"}) {
        ASSERT_EQ(host.ui().LuaFunctions().count(name), 1u) << name;
        EXPECT_EQ(host.ui().LuaFunctions().at(name), id);
    }
    auto panelImages = [&](const char* op) {
        size_t count = 0;
        for (const auto& call : host.calls().Of(op)) count += call.values[0].Text().find("Capability") != std::string::npos;
        return count;
    };
    EXPECT_EQ(panelImages("CreateIImageByPath"), 14u);
    auto effectCalls = [&](const char* op) {
        std::vector<std::string> calls;
        for (const auto& call : host.calls().Of(op))
            if (call.args.rfind("VZ60_31168.eff", 0) == 0) calls.push_back(call.args);
        return calls;
    };
    EXPECT_EQ(effectCalls("IGlintry::CreateEffect"), std::vector<std::string>{"VZ60_31168.eff, 0, 1, 0, 0, 100"});
    EXPECT_EQ(effectCalls("IGlintry::PlayEffect"), std::vector<std::string>{"VZ60_31168.eff, 0, 0, 0"});

    // A start without a stop between gives back the images; the effect stays.
    host.Event(EVT_MODULE, MODULE_START);
    EXPECT_EQ(panelImages("IImage::Release"), 14u);
    EXPECT_EQ(panelImages("CreateIImageByPath"), 28u);
    EXPECT_EQ(effectCalls("IGlintry::CreateEffect").size(), 1u);
    host.Stop();
    EXPECT_EQ(panelImages("IImage::Release"), 28u);
    size_t unregistered = 0;
    for (const auto& call : host.calls().Of("IVistapane::UnregisterModule")) unregistered += call.values[0].Int() == id;
    EXPECT_EQ(unregistered, 1u);
    const std::vector<intptr_t> played = host.effects().HandlesOf("VZ60_31168.eff");
    ASSERT_EQ(played.size(), 1u);
    for (const auto& stop : host.calls().Of("IGlintry::StopEffect")) EXPECT_NE(stop.values[0].Int(), played[0]);
}

TEST_F(Panel, TheListsAnswerAncestryChildrenAndLayout) {
    GiveFox(0);
    GiveFox(2);
    Recalculate();
    EXPECT_EQ(Ancestry(LIST_OWN, 321), (std::vector<int>{4, 321, 320, 300, -1}));
    EXPECT_EQ(Ancestry(LIST_OWN, 311), (std::vector<int>{4, 311, 310, 300, -1}));
    EXPECT_EQ(Ancestry(LIST_OWN, 1), (std::vector<int>{2, 1, -1}));
    EXPECT_EQ(Ancestry(LIST_OWN, 999), (std::vector<int>{1, -1})) << "a node the tree lacks";
    EXPECT_EQ(Children(LIST_OWN, 300), (std::vector<int>{310, 320}));
    EXPECT_EQ(Children(LIST_OWN, -1), (std::vector<int>{1, 100, 200, 300, 400}));
    EXPECT_EQ(Children(LIST_OWN, 400), std::vector<int>{});

    // Another control (or none) is not one of the panel's lists.
    hostsim::HookResult other = Hook(UIHOOK_LIST_COUNT, {321, 99}, "fuzz.control");
    EXPECT_EQ(other.result, 0);
    EXPECT_EQ(At(other.record, hook_list_count::COUNT), 0);
    EXPECT_EQ(Hook(UIHOOK_LIST_COUNT, {321, 99}).result, 0);
    EXPECT_EQ(Hook(UIHOOK_LIST_ITEM, {300}).result, 0);

    struct Case {
        int node, x, w, h;
    } layouts[] = {{1, 0, 243, 101}, {100, 0, 243, 138}, {200, 0, 243, 55}, {300, 28, 212, 33},
                   {320, 0, 212, 66}, {410, 0, 212, 77}, {321, 0, 243, 33}, {10, 0, 243, 33}};
    for (const Case& c : layouts) {
        hostsim::HookResult answer = Hook(UIHOOK_LIST_ITEM, {c.node}, ListPath(LIST_OWN));
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(At(answer.record, hook_list_item::X), c.x) << c.node;
        EXPECT_EQ(At(answer.record, hook_list_item::Y), 0) << c.node;
        EXPECT_EQ(At(answer.record, hook_list_item::W), c.w) << c.node;
        EXPECT_EQ(At(answer.record, hook_list_item::H), c.h) << c.node;
    }

    // Every row but the total's is one of the panel's.
    hostsim::HookResult row = Hook(UIHOOK_QUERY_CELL, {LIST_OWN, 100});
    EXPECT_EQ(row.result, 1);
    EXPECT_EQ(row.record[hook_query_cell::SWITCHES + 1], 1);
    EXPECT_EQ(Hook(UIHOOK_QUERY_CELL, {LIST_VIEWED, 10000}).result, 0);
    EXPECT_EQ(Hook(UIHOOK_QUERY_CELL, {CONTAINER_BAG, 100}).result, 0);
}

TEST_F(Panel, RowsDrawTheirIconsValuesAndMarkers) {
    WearSword();
    GiveFox(0);
    Recalculate();
    const auto header = DrawRow(LIST_OWN, 100, 100, 200);
    EXPECT_EQ(Where(header, "IImage::Draw", 1),
              (std::vector<std::pair<int, int>>{{100 + 30, 200 + 6}, {100 + 5, 200 + 6}}));
    EXPECT_NE(header[0].values[0].Text().find("header_equipment"), std::string::npos);
    EXPECT_NE(header[2].values[0].Text().find("collapsed"), std::string::npos);
    EXPECT_EQ(Where(header, "IRenderer::DrawText", 0), (std::vector<std::pair<int, int>>{{100 + 107, 200 + 9}}));
    EXPECT_EQ(DrawnTexts(header), std::vector<std::string>{std::to_string(SWORD_BASE + 6 + 25)});
    const hostsim::CallRecord& text = header[1];
    EXPECT_EQ(text.values[2].Int(), 120);
    EXPECT_EQ(text.values[3].Int(), 12);
    EXPECT_EQ(text.values[7].Int(), static_cast<long long>(0xFF000000u));
    EXPECT_EQ(text.values[8].Int(), 6);
    const auto expanded = DrawRow(LIST_OWN, 1, 0, 0, 243, 101, 0x10);
    EXPECT_NE(expanded.back().values[0].Text().find("expanded"), std::string::npos);

    // The base terms: level, source 1 / 20, source 2, the instanced world, source 3.
    const auto base = DrawRow(LIST_OWN, 10, 10, 20);
    EXPECT_EQ(DrawnTexts(base), (std::vector<std::string>{"40", "0", "0", "0", "0"}));
    EXPECT_EQ(Where(base, "IRenderer::DrawText", 0),
              (std::vector<std::pair<int, int>>{{167, 24}, {167, 45}, {167, 66}, {167, 87}, {167, 108}}));

    // A pet's header: its name and value in the row's box; its detail the three groups.
    const auto pet = DrawRow(LIST_OWN, 310, 0, 0, 212, 66);
    EXPECT_EQ(DrawnTexts(pet), (std::vector<std::string>{"fox", std::to_string(Module()->GetPetScoreAt(0, nullptr, nullptr, nullptr))}));
    EXPECT_EQ(Where(pet, "IRenderer::DrawText", 0), (std::vector<std::pair<int, int>>{{35, 0}, {148, 0}}));
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_OWN, 311)).size(), 3u);

    // The effect row moves the effect to the row's centre; a missing node
    // and the quiet control draw nothing.
    const hostsim::StandIn::Mark mark = host.Now();
    DrawRow(LIST_OWN, 10001, 100, 200, 240, 30);
    ASSERT_EQ(host.CallsSince(mark, "IGlintry::MoveEffect").size(), 1u);
    const std::string moved = host.CallsSince(mark, "IGlintry::MoveEffect")[0].args;
    EXPECT_EQ(moved.substr(moved.find(',')), ", 220, 215");
    EXPECT_TRUE(DrawRow(LIST_OWN, 420).empty());
    EXPECT_TRUE(DrawRow(1230, 100).empty());
}

// The viewed player's tree comes from its record; its scores go to rows of
// its own, and an item's score asked for a tooltip changes no row either.
TEST_F(Panel, TheViewedPlayersTreeAndTheOwnRowsStayApart) {
    WearSword();
    Recalculate();
    ViewedPlayerRecord record;
    namespace s = viewed_summary;
    auto put = [&](size_t at, int32_t value) {
        bytes::Write(record.head.packed, sizeof record.head.packed, viewed_player::SUMMARY + at, value);
    };
    put(s::BASE_LEVEL, 50);
    put(s::BASE_TERM4, 6);
    record.head.packed[viewed_player::SUMMARY + s::BASE_TERM5] = 4;
    put(s::PET_COUNT, 9);  // more than the five the summary holds
    for (int i = 0; i < 5; ++i) put(s::PETS + s::PET_SIZE * i + s::PET_A, 10 * (i + 1));
    std::memcpy(record.head.packed + viewed_player::SUMMARY + s::PETS + s::PET_NAME, "cub", 3);
    put(s::ITEM_COUNT, 1);
    put(s::ITEMS, 6);
    put(s::ITEMS + 12, 7);
    std::strcpy(record.itemNames[0], "seal");
    bytes::Write(record.head.packed, sizeof record.head.packed, viewed_player::TOTAL, int32_t{305});
    record.head.worn[3] = Give(CONTAINER_SUIT_PREVIEW, 3, SWORD,
                               EquipPatches({{equip_data::DURABILITY, I32(4000)}, {equip_data::QUALITY, I8(1)}}));
    host.tidings().viewedPlayer = reinterpret_cast<const unsigned char*>(&record);

    EXPECT_EQ(Lua("lua_FightingCapability_Refresh(200)"), "");
    EXPECT_EQ(Children(LIST_VIEWED, 300), (std::vector<int>{310, 320, 330, 340, 350}));
    EXPECT_EQ(Children(LIST_VIEWED, 400), std::vector<int>{410});
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_VIEWED, 1)), std::vector<std::string>{"60"});
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_VIEWED, 100)), std::vector<std::string>{"19"});
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_VIEWED, 300)), std::vector<std::string>{"150"});
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_VIEWED, 310)), (std::vector<std::string>{"cub", "10"}));
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_VIEWED, 410)), (std::vector<std::string>{"seal", "13"}));
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_VIEWED, 411)), (std::vector<std::string>{"6", "0", "0", "7"}));
    // The viewed total from its units digit leftwards.
    std::vector<std::pair<int, int>> digits;
    for (const hostsim::CallRecord& draw : DrawRow(LIST_VIEWED, 10000, 0, 0, 243))
        digits.emplace_back(draw.values[1].Int(), draw.values[3].Int());
    const int start = (243 + 15 * 3) / 2 - 18;
    EXPECT_EQ(digits, (std::vector<std::pair<int, int>>{{start, 5}, {start - 15, 0}, {start - 30, 3}}));

    // The own sword's detail is still the own one's.
    IHostItem* bagSword = Give(CONTAINER_BAG, 0, SWORD, EquipPatches({{equip_data::DURABILITY, I32(4000)}}));
    EXPECT_EQ(Module()->GetItemScore(bagSword, 1, 1), 9);
    Origin(LIST_OWN, 110, 300, 400);
    const std::string own = TextOf(Tooltip(LIST_OWN, 110, 300 + 50, 400 + 20));  // column 1, row 2: position 3
    EXPECT_NE(own.find("品质：40"), std::string::npos) << own;
    Origin(LIST_VIEWED, 110, 300, 400);
    const std::string viewed = TextOf(Tooltip(LIST_VIEWED, 110, 300 + 50, 400 + 20));
    EXPECT_NE(viewed.find("品质：10"), std::string::npos) << viewed;
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_OWN, 100)), std::vector<std::string>{std::to_string(SWORD_BASE + 6 + 25)});
}

// Row boxes at the ends of the int range: icons, numbers, markers, the
// total's digits and the effect stay with their box, clamped where it lies at
// the range's end, never wrapped around; a row origin at the far end of the
// range from the cursor picks no zone and raises no sanitizer report.
TEST_F(Panel, RowBoxesAtTheEndsOfTheIntRangeDrawWithTheirBox) {
    WearSword();
    GiveFox(0);
    Recalculate();
    for (const ExtremeBox& box : kExtremeBoxes) {
        for (int node : {1, 10, 100, 110, 200, 210, 300, 310, 311, 10000, 10001}) {
            SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h << " node "
                                              << node);
            const hostsim::StandIn::Mark mark = host.Now();
            ExpectDrawnWithTheBox(box, DrawRow(LIST_OWN, node, box.x, box.y, box.w, box.h, 0x10));
            for (const hostsim::CallRecord& moved : host.CallsSince(mark, "IGlintry::MoveEffect")) {
                hostsim::CallRecord point = moved;
                point.values.erase(point.values.begin());  // the effect's id
                ExpectDrawnWithTheBox(box, {point});
            }
        }
    }
    EXPECT_FALSE(DrawRow(LIST_OWN, 10000, INT_MAX, INT_MAX, INT_MAX, INT_MAX).empty());
    for (const auto& [origin, cursor] : {std::pair{INT_MIN, INT_MAX}, std::pair{INT_MAX, INT_MIN}}) {
        Origin(LIST_OWN, 110, origin, origin);
        EXPECT_EQ(TextOf(Tooltip(LIST_OWN, 110, cursor, cursor)), "");
    }
}

TEST_F(Panel, TooltipsByZoneKeepTheirTextWhileTheCursorStays) {
    host.skills().categoryValues[0] = {3, 4};
    Recalculate();
    Origin(LIST_OWN, 10, 100, 100);
    Origin(LIST_OWN, 210, 100, 300);

    // The base detail's zones by height; the cursor position goes back.
    hostsim::HookResult base = Tooltip(LIST_OWN, 10, 140, 110);
    EXPECT_EQ(base.result, 1);
    EXPECT_EQ(TextOf(base), "角色等级：等级越高，战斗力越高");
    EXPECT_EQ(At(base.record, hook_tooltip::CURSOR_X), 140);
    EXPECT_EQ(At(base.record, hook_tooltip::CURSOR_Y), 110);
    EXPECT_EQ(TextOf(Tooltip(LIST_OWN, 10, 140, 120)), "") << "between two zones";
    EXPECT_NE(TextOf(Tooltip(LIST_OWN, 10, 140, 190)), "");

    // The category detail's text is made on entering its zone and kept.
    auto collected = [&]() { return host.calls().Count("ISkillData::CollectRecords"); };
    size_t before = collected();
    EXPECT_EQ(TextOf(Tooltip(LIST_OWN, 210, 150, 310)), "技能：7");
    EXPECT_EQ(collected(), before + 1);
    host.skills().categoryValues[0] = {9};
    EXPECT_EQ(TextOf(Tooltip(LIST_OWN, 210, 160, 312)), "技能：7") << "the same zone";
    EXPECT_EQ(collected(), before + 1);
    EXPECT_EQ(TextOf(Tooltip(LIST_OWN, 210, 150, 323)), "");  // out of every zone
    EXPECT_EQ(TextOf(Tooltip(LIST_OWN, 210, 150, 310)), "技能：9");
    EXPECT_EQ(TextOf(Tooltip(LIST_OWN, 210, 250, 330)), "经脉：0") << "column 2, row 2";
    EXPECT_EQ(TextOf(Tooltip(LIST_OWN, 210, 250, 350)), "") << "column 2 has no third row";

    // Another control's tooltip is left alone.
    std::string record(HookRecordSize(UIHOOK_CELL_TOOLTIP), '\0');
    bytes::Write(record.data(), record.size(), hook_tooltip::CONTAINER, int32_t{4242});
    record.replace(hook_tooltip::TEXT, 4, "kept");
    hostsim::HookResult other = host.Hook(UIHOOK_CELL_TOOLTIP, record);
    EXPECT_EQ(other.result, 0);
    EXPECT_EQ(TextOf(other), "kept");
}

TEST_F(Panel, TheRefreshFunctionBuildsWhatItNames) {
    hostsim::Actor& target = host.actors().Add(77, 0x77);
    host.actors().targetId = 77;
    auto written = [&]() { return host.calls().Count("IActor::SetAttr"); };
    size_t before = written();
    Lua("lua_FightingCapability_Refresh(200)");
    EXPECT_EQ(written(), before) << "only the viewed tree";
    EXPECT_EQ(Children(LIST_VIEWED, -1), (std::vector<int>{1, 100, 200, 300, 400}));
    Lua("lua_FightingCapability_Refresh(7)");
    EXPECT_EQ(written(), before);
    Lua("lua_FightingCapability_Refresh(2)");
    EXPECT_EQ(target.GetAttr(ATTR_COMBAT_POWER, 0), 40);
    host.scoreSources().source2.value = 5;
    Lua("lua_FightingCapability_Refresh(1)");
    EXPECT_EQ(host.MainPlayer().GetAttr(ATTR_COMBAT_POWER, 0), 45);
    EXPECT_EQ(DrawnTexts(DrawRow(LIST_OWN, 1)), std::vector<std::string>{"45"});
    EXPECT_EQ(Lua("return lua_FightingCapability_Refresh()"), "") << "no number: nothing, no result";
}

}  // namespace
