// The reservoir's heals shown on the player and the pet, the panel's bars,
// drain arc, cell queries and tooltips, and what the module makes and gives
// back at start and stop.
#include <cmath>
#include <numbers>

#include "ExtremeBoxes.h"
#include "HpMpContainer.h"
#include "ReservoirFixture.h"

namespace {

constexpr int PANEL_X = 200;
constexpr int PANEL_Y = 100;
constexpr int PANEL_W = 36;

std::string DrawRecord(int container, int index) {
    std::string record(hook_draw::SIZE, '\0');
    bytes::Writer out(record.data(), record.size());
    out.I32(hook_draw::X, PANEL_X);
    out.I32(hook_draw::Y, PANEL_Y);
    out.I32(hook_draw::W, PANEL_W);
    out.I32(hook_draw::H, 36);
    out.I32(hook_draw::CONTAINER, container);
    out.I32(hook_draw::INDEX, index);
    return record;
}

std::string CellRecord(int container, int index) {
    std::string record(16, '\0');
    bytes::Writer out(record.data(), record.size());
    out.I32(0, container);
    out.I32(4, index);
    return record;
}

class ReservoirPanel : public Reservoir {
protected:
    // The calls one draw of a panel cell made.
    std::vector<hostsim::CallRecord> Draw(int index, int container = CONTAINER_HPMP_PANEL) {
        hostsim::StandIn::Mark mark = host.Now();
        EXPECT_EQ(host.Hook(UIHOOK_CELL_DRAW, DrawRecord(container, index)).result, 0);
        std::vector<hostsim::CallRecord> calls;
        for (const hostsim::CallRecord& call : host.CallsSince(mark))
            if (call.op.rfind("IRenderer::", 0) == 0 || call.op == "IImage::Draw" || call.op == "IGlintry::MoveEffect")
                calls.push_back(call);
        return calls;
    }
    // Where the arc was moved to by a draw of a cell, or none.
    hostsim::Values Arc(int index) {
        for (const hostsim::CallRecord& call : Draw(index))
            if (call.op == "IGlintry::MoveEffect") return hostsim::Values(call.values.begin() + 1, call.values.end());
        return hostsim::Values();
    }
    std::string Tooltip(int container, int index, int* result) {
        hostsim::HookResult answer = host.Hook(UIHOOK_CELL_TOOLTIP, CellRecord(container, index));
        *result = answer.result;
        return std::string(answer.record.c_str() + hook_tooltip::TEXT);
    }
};

TEST_F(ReservoirPanel, TheBarsShowTheShareOfThePlayersPools) {
    const struct {
        const char* name;
        int current, total;
        int height;
    } cases[] = {
        {"full", 1000, 1000, 63},        {"over-full", 5000, 1000, 63}, {"half", 500, 1000, 31},
        {"empty", 0, 1000, 0},           {"below zero", -300, 1000, 0}, {"no total", 50, 0, 0},
        {"a negative total", 50, -10, 0}, {"the extremes", INT32_MIN, 1, 0},
    };
    for (const auto& c : cases) {
        Pools pools;
        pools.current[0] = c.current;
        pools.total[0] = c.total;
        pools.current[1] = c.current;
        pools.total[1] = c.total;
        PutIn(pools);
        for (int cell : {0, 1}) {
            std::vector<hostsim::CallRecord> calls = Draw(cell);
            ASSERT_EQ(calls.size(), 3u) << c.name;
            EXPECT_EQ(calls[0].op, "IRenderer::SetClip");
            EXPECT_EQ(calls[0].values, (hostsim::Values{PANEL_X, PANEL_Y + 70 - c.height, 53, c.height})) << c.name;
            EXPECT_EQ(calls[1].values, (hostsim::Values{cell == 0 ? "res/uires/hpmpcontainer/HpBk.gsa" : "res/uires/hpmpcontainer/MpBk.gsa",
                                                        cell == 0 ? PANEL_X : PANEL_X - 53, PANEL_Y, 0}))
                << c.name;
            EXPECT_EQ(calls[2].op, "IRenderer::ResetClip");
        }
        Module()->SetContainer(-1, false);
    }
    EXPECT_TRUE(Draw(0).empty());  // no reservoir, no bar
}

// The bars of a panel cell whose box lies at the ends of the int range stay
// with the box, clamped, never wrapped around.
TEST_F(ReservoirPanel, BarsOfBoxesAtTheEndsOfTheIntRangeStayWithTheirBox) {
    Pools pools;
    pools.current[0] = pools.current[1] = 500;
    pools.total[0] = pools.total[1] = 1000;
    PutIn(pools);
    for (const ExtremeBox& box : kExtremeBoxes) {
        for (int cell : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h << " cell "
                                              << cell);
            hostsim::StandIn::Mark mark = host.Now();
            host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, CONTAINER_HPMP_PANEL, cell));
            ASSERT_EQ(host.CallsSince(mark, "IImage::Draw").size(), 1u);
            ExpectDrawnWithTheBox(box, host.CallsSince(mark, "IImage::Draw"));
            ExpectDrawnWithTheBox(box, host.CallsSince(mark, "IRenderer::SetClip"));
        }
    }
}

TEST_F(ReservoirPanel, AHealShowsTheNumberTheNoticeAndTheEffectOnThePlayer) {
    hostsim::Actor& player = host.MainPlayer();
    player.screenX = 400;
    player.screenY = 300;
    // Put in when the role data says so: the drain plays from the start.
    Give(CELL, RESERVOIR);
    ASSERT_TRUE(Module()->SetContainer(CELL, false));
    host.Tick(DRAIN_MS);
    EXPECT_TRUE(Arc(3).empty());
    InfoArgs();
    host.facts().TakeMessages();

    hostsim::StandIn::Mark mark = host.Now();
    PoolTo(CELL, RESERVOIR_PLAYER_HP, 900);  // down by its heal step of 100
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, "float");
    EXPECT_EQ(shown[0].id, 100);
    EXPECT_EQ(shown[0].values, (hostsim::Values{13, 400, 300 - 96}));  // over the player's head
    EXPECT_EQ(shown[1].kind, "info");
    std::vector<hostsim::CallRecord> attached = host.CallsSince(mark, "IEntityMgr::AttachEffect");
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0].values[0].Text(), "VZ40_30000.eff");
    EXPECT_EQ(InfoArgs(), (std::vector<std::string>{"0", ""}));
    EXPECT_EQ(Module()->GetReservoir(RESERVOIR_PLAYER_HP), 900);

    // The drain arc plays over cell 3, from its start at 0.54 pi + 0.68 pi.
    const float angle = static_cast<float>(0.68 * std::numbers::pi) + static_cast<float>(0.54 * std::numbers::pi);
    EXPECT_EQ(Arc(3), (hostsim::Values{static_cast<int>(static_cast<float>(PANEL_X + PANEL_W) + 40.0f * std::cos(angle)),
                                       static_cast<int>(static_cast<float>(PANEL_Y + 46) - 40.0f * std::sin(angle))}));
    EXPECT_TRUE(Arc(4).empty());  // the MP arc does not play
    host.Tick(DRAIN_MS);
    EXPECT_TRUE(Arc(3).empty());

    // MP: the other floating type, effect and arc.
    PoolTo(CELL, RESERVOIR_PLAYER_MP, 950);
    shown = host.facts().TakeMessages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].values[0], hostsim::Value(14));
    EXPECT_EQ(host.calls().Of("IEntityMgr::AttachEffect").back().values[0].Text(), "VZ40_30004.eff");
    EXPECT_EQ(InfoArgs(), (std::vector<std::string>{"1", ""}));
    EXPECT_FALSE(Arc(4).empty());
}

TEST_F(ReservoirPanel, APetHealAndALargerFall) {
    hostsim::Actor& pet = host.actors().Add(77, 0x77, false, true);
    pet.screenX = 250;
    pet.screenY = 260;
    PutIn();
    InfoArgs();
    PoolTo(CELL, RESERVOIR_PET_MP, 950);
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].values, (hostsim::Values{14, 250, 260}));  // at the pet's feet
    EXPECT_EQ(host.calls().Of("IEntityMgr::AttachEffect").back().values[0].Text(), "VZ40_30000.eff");
    EXPECT_EQ(InfoArgs(), std::vector<std::string>{""});

    // A fall larger than the heal step is no heal: nothing is shown, the UI still hears of it.
    const size_t effects = host.calls().Count("IGlintry::CreateEffect");
    PoolTo(CELL, RESERVOIR_PLAYER_HP, 500);
    EXPECT_TRUE(host.facts().TakeMessages().empty());
    EXPECT_EQ(host.calls().Count("IGlintry::CreateEffect"), effects);
    EXPECT_EQ(InfoArgs(), std::vector<std::string>{""});
    // A rise, a pool of another item, and a fall of another of the item's
    // values (its bound byte) are no heals either.
    Give(9, RESERVOIR);
    PoolTo(CELL, RESERVOIR_PLAYER_HP, 600);
    PoolTo(9, RESERVOIR_PLAYER_HP, 990);
    Items()->GetItem(CONTAINER_BAG, CELL)->GetInstance()[item_instance::BOUND] = 1;
    PoolTo(CELL, ITEM_ATTR_KIND_BOUND, 0);
    EXPECT_TRUE(host.facts().TakeMessages().empty());
    EXPECT_TRUE(InfoArgs().empty());
}

TEST_F(ReservoirPanel, AHealWithoutAnActorIsOnlyANotice) {
    PutIn();
    host.facts().TakeMessages();
    PoolTo(CELL, RESERVOIR_PLAYER_HP, 950);
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "info");
}

TEST_F(ReservoirPanel, QueriesAndTooltipsOfThePanelsCells) {
    int result = 0;
    EXPECT_EQ(Tooltip(CONTAINER_HPMP_PANEL, 2, &result).substr(0, 20), "/F01/T01/C01天仙续命");
    EXPECT_EQ(result, 1);
    Pools pools;
    pools.current[0] = 750;
    pools.current[1] = 20;
    PutIn(pools);
    for (int cell = 0; cell < 5; ++cell) {
        EXPECT_EQ(Tooltip(CONTAINER_HPMP_PANEL, cell, &result), "生命储量：750/1000\n法力储量：20/1000\n      点击打开面板");
        EXPECT_EQ(result, 1);
    }
    for (auto [container, cell] : {std::pair{CONTAINER_HPMP_PANEL, 5}, std::pair{CONTAINER_HPMP_PANEL, -1}}) {
        EXPECT_EQ(Tooltip(container, cell, &result), "");
        EXPECT_EQ(result, 0) << cell;
    }

    const struct {
        int container, index, result;
    } queries[] = {{CONTAINER_HPMP_PANEL, 0, 1}, {CONTAINER_HPMP, 4, 1}, {CONTAINER_HPMP_PANEL, 5, 0}, {CONTAINER_HPMP, -1, 0}};
    for (const auto& q : queries) {
        std::string record(hook_query_cell::SIZE, '\x7f');
        bytes::Writer(record.data(), record.size()).I32(0, q.container);
        bytes::Writer(record.data(), record.size()).I32(4, q.index);
        hostsim::HookResult answer = host.Hook(UIHOOK_QUERY_CELL, record);
        EXPECT_EQ(answer.result, q.result) << q.container << " " << q.index;
        if (q.result) {
            EXPECT_EQ(answer.record.substr(24, 5), std::string("\0\1\0\x7f\0", 5));
        }
    }
}

TEST_F(ReservoirPanel, StartMakesAndStopGivesBack) {
    const int id = ModuleId();
    std::vector<std::pair<int, int>> hooks;
    for (const auto& h : host.ui().Hooks())
        if (h.moduleId == id) hooks.push_back({h.kind, h.filter});
    EXPECT_EQ(hooks, (std::vector<std::pair<int, int>>{{UIHOOK_CELL_DRAW, CONTAINER_HPMP_PANEL},
                                                       {UIHOOK_QUERY_CELL, CONTAINER_HPMP},
                                                       {UIHOOK_QUERY_CELL, CONTAINER_HPMP_PANEL},
                                                       {UIHOOK_CELL_TOOLTIP, CONTAINER_HPMP_PANEL}}));
    ASSERT_EQ(host.ui().LuaFunctions().count("lua_UpdateHpMpContainerInfo"), 1u);
    EXPECT_EQ(host.ui().LuaFunctions().at("lua_UpdateHpMpContainerInfo"), id);
    EXPECT_EQ(host.effects().HandlesOf("VZ60_31157.eff").size(), 1u);

    // A start again releases what the first made; the looping arc is stopped
    // before it is given back, at the restart and at the stop.
    const int effects = host.effects().LiveEffects();
    const int releasedPlaying = host.effects().ReleasedWhilePlaying();
    host.Event(EVT_MODULE, MODULE_START);
    EXPECT_EQ(host.effects().LiveEffects(), effects);
    host.Stop();
    EXPECT_EQ(host.effects().ReleasedWhilePlaying(), releasedPlaying);
    EXPECT_EQ(host.effects().Playing(), 0u);
    EXPECT_EQ(hostsim::Image::Alive(), 0);
    for (const auto& h : host.ui().Hooks()) EXPECT_NE(h.moduleId, id);
    EXPECT_EQ(host.ui().LuaFunctions().count("lua_UpdateHpMpContainerInfo"), 0u);
}

}  // namespace
