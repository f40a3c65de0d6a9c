// The equipment tooltip as the tooltip hook builds it when the mouse rests
// on a bag cell: a piece of the demo world's suit of three (another piece
// worn), with its instance bare or with every section filled in.
#include <map>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "ItemRecords.h"
#include "host/UiHooks.h"

namespace {

using bench::BenchWorld;

constexpr int SUIT_SWORD = 10600101;  // data/tooltips.lua
constexpr int SUIT_ARMOUR = 10600102;
constexpr int TOOLTIP_CELL = 119;

std::string Entry(int id, int kind, int value) {
    Record r(attr_entry::SIZE);
    r.I8(0, id).I8(1, kind).I16(2, value);
    return r.Bytes();
}

std::string Ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += Record(4).I32(0, v).Bytes();
    return out;
}

// Every section: durability, values, quality and strengthen level, an extra
// attribute, two filled holes and a time limit (as scenarios/tooltips.lua).
std::map<size_t, std::string> EverySection() {
    const size_t d = item_instance::EQUIP_DATA;
    return {
        {d + equip_data::DURABILITY, Ints({8000, 8000})},
        {27, Entry(30, 1, 120) + Entry(31, 1, 180) + Entry(32, 1, 0) + Entry(33, 1, 0)},
        {43, Entry(5, 1, 300)},
        {d + equip_data::QUALITY, std::string{3, 7}},
        {59, std::string(1, 1)},
        {60, Entry(15, 1, 10)},
        {96, std::string{2, 2}},
        {105, std::string(1, 1) + Entry(7, 1, 25)},
        {133, std::string(1, 2) + Entry(9, 1, 15) + Entry(12, 1, 3)},
        {182, std::string(1, 2) + Ints({101})},
    };
}

// Argument 0: the bare piece, 1: every section.
void BM_EquipTooltip(benchmark::State& state) {
    BenchWorld world(BenchWorld::Options{});
    if (!world.Error().empty()) return state.SkipWithError(world.Error().c_str());
    hostsim::StandIn& host = world.host;
    host.Give(CONTAINER_EQUIPPED, 2, SUIT_ARMOUR, 1, {{item_instance::EQUIP_DATA + equip_data::DURABILITY, Ints({8000, 8000})}});
    const std::map<size_t, std::string> patches = state.range(0) ? EverySection() : std::map<size_t, std::string>{};
    if (!host.Give(CONTAINER_BAG, TOOLTIP_CELL, SUIT_SWORD, 1, patches)) return state.SkipWithError("no sword");
    host.ui().SetCellUnderMouse(true, CONTAINER_BAG, TOOLTIP_CELL);
    std::vector<unsigned char> record(hook_tooltip::SIZE);
    bytes::Writer(record.data(), record.size()).I32(hook_tooltip::CONTAINER, CONTAINER_BAG);
    bytes::Writer(record.data(), record.size()).I32(hook_tooltip::INDEX, TOOLTIP_CELL);
    host.ui().CallHooks(UIHOOK_CELL_TOOLTIP, record.data(), record.size(), nullptr);
    const std::string text(reinterpret_cast<const char*>(record.data() + hook_tooltip::TEXT));
    if (text.empty()) return state.SkipWithError("the tooltip hook writes no text");
    bench::Run(state, 1, [&] { host.ui().CallHooks(UIHOOK_CELL_TOOLTIP, record.data(), record.size(), nullptr); });
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_EquipTooltip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
