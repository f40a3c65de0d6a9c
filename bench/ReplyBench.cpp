// What the server's two largest messages cost the modules: the login's role
// data and the largest package reply.
#include <vector>

#include "BenchWorld.h"
#include "Events.h"
#include "PackageProtocol.h"
#include "ServerRecords.h"

namespace {

using bench::BenchWorld;

// A login with a full role record: the bag's items (the argument), worn
// equipment and shortcuts in proportion (19 and 32 for a bag of 120).
void BM_Login(benchmark::State& state) {
    const int bag = static_cast<int>(state.range(0));
    BenchWorld::Options options;
    options.bagItems = bag;
    options.wornItems = bag * bench::WORN_ROOM / bench::MIXED_ITEMS;
    options.shortcuts = bag * bench::SHORTCUT_ROOM / bench::MIXED_ITEMS;
    BenchWorld world(options);
    if (!world.Error().empty()) return state.SkipWithError(world.Error().c_str());
    const intptr_t body = world.Body(world.RoleRecord());
    bench::Run(state, bag + options.wornItems + options.shortcuts,
               [&] { world.host.Event(EVT_SERVER, MSG_ROLE_DATA, world.RoleKey(), body); });
}
BENCHMARK(BM_Login)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

// The largest package reply: four bag records (the most a reply holds) of
// `items` instances each, distinct items, into a full bag of `cells` cells;
// item j goes into cell j, or j modulo the cells of a smaller bag, so every
// item is made and put whatever the bag's size. The records say what the
// bag holds after them, so from the second pass on no total grows: what a
// reply costs the item module itself, without announcements of items
// obtained.
std::string LargestReply(int items, int cells) {
    std::vector<Record> instances;
    for (int j = 0; j < items; ++j) instances.push_back(bench::ItemInstanceOf(j, j % cells, bench::LoginCount(j)));
    const std::string record = ContainerRecord(SERVER_CONTAINER_BAG, InstancesBody(items, bag_record::INSTANCES, instances));
    return ContainersReply({record, record, record, record});
}

void BM_PackageReply(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    BenchWorld::Options options;
    options.bagCells = static_cast<int>(state.range(1));
    options.bagItems = options.bagCells;
    BenchWorld world(options);
    if (!world.Error().empty()) return state.SkipWithError(world.Error().c_str());
    const intptr_t body = world.Body(LargestReply(items, options.bagCells));
    auto reply = [&] { world.host.Event(EVT_SERVER, MSG_PACKAGE, 0, body); };
    reply();
    const size_t before = world.host.calls().Counted();
    reply();
    const size_t hostCalls = world.host.calls().Counted() - before;
    bench::Run(state, 4 * items, reply);
    state.counters["host_calls"] = static_cast<double>(hostCalls);
}
BENCHMARK(BM_PackageReply)
    ->ArgNames({"items", "bag"})
    ->ArgsProduct({{1, 30, 60, 120}, {24, 120}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
