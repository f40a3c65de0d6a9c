// What drawing costs the modules each frame: the cooldown overlay over cells
// whose cooldowns run, and one frame of a full UI drawn through the
// cell-draw hooks. Each reports its ratio to the bare draw calls: the same
// calls issued to the stand-in's renderer and images without the modules
// (hostsim::DrawTape).
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "DrawTape.h"
#include "ICoolDownMgr2.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "ModuleKeys.h"
#include "ServerRecords.h"
#include "host/UiHooks.h"

namespace {

using bench::BenchWorld;

constexpr int CELL_SIZE = 36;

// A cell-draw record of a cell of a container, laid out in rows of ten.
Record CellRecord(int container, int index, int originY) {
    Record r(hook_draw::SIZE);
    r.I32(hook_draw::X, 20 + (index % 10) * CELL_SIZE).I32(hook_draw::Y, originY + (index / 10) * CELL_SIZE);
    r.I32(hook_draw::W, CELL_SIZE).I32(hook_draw::H, CELL_SIZE);
    r.I32(hook_draw::CONTAINER, container).I32(hook_draw::INDEX, index);
    return r;
}

// Times `frame` in the benchmark's loop, then the draw calls of one frame
// issued bare, and reports both and their ratio.
void RunDrawing(benchmark::State& state, BenchWorld& world, int64_t cells, const std::function<void()>& frame) {
    hostsim::DrawTape tape;
    world.host.calls().SetTape(&tape);
    const size_t before = world.host.calls().Counted();
    frame();
    const size_t hostCalls = world.host.calls().Counted() - before;
    world.host.calls().SetTape(nullptr);
    const double ns = bench::Run(state, cells, frame);
    const double bare = bench::MedianNanoseconds([&] { tape.Replay(); });
    state.counters["draw_calls"] = static_cast<double>(tape.Size());
    state.counters["host_calls"] = static_cast<double>(hostCalls);
    state.counters["bare_us"] = bare / 1000.0;
    state.counters["x_bare"] = bare > 0 ? ns / bare : 0.0;
}

// The cooldown overlay of `cells` cells, each with a skill whose cooldown
// runs (every third in a chained group, every twelfth a daily one).
void BM_CoolDownOverlay(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    BenchWorld::Options options;
    options.coolingSkills = cells;
    BenchWorld world(options);
    if (!world.Error().empty()) return state.SkipWithError(world.Error().c_str());
    ICoolDownMgr2* cooldowns = world.CoolDowns();
    if (!cooldowns) return state.SkipWithError("no cooldown module");
    const uint64_t owner = world.PlayerGuid();
    std::vector<Record> records;
    for (int i = 0; i < cells; ++i) records.push_back(CellRecord(CONTAINER_SHORTCUT_BAR, i, 100));
    RunDrawing(state, world, cells, [&] {
        for (int i = 0; i < cells; ++i)
            cooldowns->DrawOverlay(reinterpret_cast<const ItemCellArgs*>(records[static_cast<size_t>(i)].Data()),
                                   bench::SkillId(i), static_cast<int>(static_cast<uint32_t>(owner)),
                                   static_cast<int>(owner >> 32), 0);
    });
}
BENCHMARK(BM_CoolDownOverlay)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

// One frame of a full UI: every cell of the bag (the argument: how many of
// its 120 cells hold items), the worn equipment, the shortcut bar and the
// open refine dialog drawn through the cell-draw hooks, a third of the bag's
// items and the bar's skills cooling, then one tick of every module (the
// clocks stay, so every frame draws the same).
void BM_FullUiFrame(benchmark::State& state) {
    const int bagItems = static_cast<int>(state.range(0));
    BenchWorld::Options options;
    options.bagItems = bagItems;
    options.coolingSkills = bench::MIXED_ITEMS;
    BenchWorld world(options);
    if (!world.Error().empty()) return state.SkipWithError(world.Error().c_str());
    hostsim::StandIn& host = world.host;
    if (!host.OpenDialog(KEY_EQUIP_REFINE, 0)) return state.SkipWithError("the refine dialog does not open");
    Record drop(hook_drop::SIZE);
    drop.I32(hook_drop::SRC_CONTAINER, CONTAINER_BAG).I32(hook_drop::SRC_INDEX, 5);
    drop.I32(hook_drop::DST_CONTAINER, CONTAINER_OPERATION).I32(hook_drop::DST_INDEX, 0);
    host.Hook(UIHOOK_CELL_DROP, drop.Bytes());

    struct Area {
        int container;
        int cells;
    };
    const Area areas[] = {{CONTAINER_BAG, bench::MIXED_ITEMS},
                          {CONTAINER_EQUIPPED, bench::WORN_ROOM},
                          {CONTAINER_SHORTCUT_BAR, bench::SHORTCUT_ROOM},
                          {CONTAINER_OPERATION, 8}};
    std::vector<Record> records;
    int originY = 40;
    for (const Area& area : areas) {
        for (int i = 0; i < area.cells; ++i) records.push_back(CellRecord(area.container, i, originY));
        originY += (area.cells + 9) / 10 * CELL_SIZE + 20;
    }
    // Each cell's record afresh, as the host hands it over (a hook may write it).
    unsigned char buffer[hook_draw::SIZE];
    RunDrawing(state, world, static_cast<int64_t>(records.size()), [&] {
        for (const Record& record : records) {
            std::memcpy(buffer, record.Data(), sizeof buffer);
            host.ui().CallHooks(UIHOOK_CELL_DRAW, buffer, sizeof buffer, nullptr);
        }
        host.host().Tick(16);
    });
}
BENCHMARK(BM_FullUiFrame)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
