// Sorting a full mixed bag: the merging and ordering of its cells and the
// move requests that carry it out (the bag itself changes only with the
// server's replies, so every pass sorts the same bag).
#include "BenchWorld.h"
#include "IWareloft.h"
#include "ItemRecords.h"

namespace {

using bench::BenchWorld;

// The argument: how many of the bag's 120 cells hold items.
void BM_SortBag(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    BenchWorld::Options options;
    options.bagItems = items;
    BenchWorld world(options);
    if (!world.Error().empty()) return state.SkipWithError(world.Error().c_str());
    IWareloft* wareloft = world.Wareloft();
    // One sort with the requests kept, to see that it has something to move.
    world.host.SetLean(false);
    const hostsim::StandIn::Mark mark = world.host.Now();
    wareloft->SortContainer(CONTAINER_BAG, -1, -1);
    const size_t requests = world.host.SentSince(mark).size();
    world.host.SetLean(true);
    if (requests == 0) return state.SkipWithError("the bag is in order already: the sort sends no requests");
    bench::Run(state, items, [&] { wareloft->SortContainer(CONTAINER_BAG, -1, -1); });
    state.counters["requests"] = static_cast<double>(requests);
}
BENCHMARK(BM_SortBag)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
