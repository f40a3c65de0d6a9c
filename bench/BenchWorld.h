// The stand-in with both real libraries, the demo world and the benchmarks'
// own items, logged in and switched to the stand-in's lean mode: host calls
// only counted, nothing recorded, tables indexed by key. What a benchmark
// then measures is the libraries' own work and the bare host calls.
//
//   BenchWorld world(BenchWorld::Options{.bagCells = 120, .bagItems = 120});
//   for (auto _ : state) world.host.Event(EVT_SERVER, MSG_PACKAGE, 0, world.Body(reply));
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Record.h"
#include "StandIn.h"
#include "WallClock.h"

class ICoolDownMgr2;
class IWareloft;

namespace bench {

// The benchmarks' items: MIXED_ITEMS distinct ids of general items,
// equipment, cards and pets, and as many skills whose cooldowns run.
inline constexpr int MIXED_ITEMS = 120;
inline constexpr int WORN_ROOM = 19;
inline constexpr int SHORTCUT_ROOM = 32;
int ItemId(int i);       // the i-th mixed item (i modulo MIXED_ITEMS)
int ItemCategory(int i); // its category as the item module makes it
int SkillId(int i);      // the i-th cooling skill
bool UsesSkill(int i);   // mixed item i uses skill i, and its cell shows that skill's cooldown
int WornId(int position);  // a piece of equipment worn at a position

// The instance of mixed item i in a cell (a stack of `count`, GUID from i).
Record ItemInstanceOf(int i, int cell, int count = 1);
// The stack the login puts into bag cell i (of mixed item i).
int LoginCount(int i);

class BenchWorld {
public:
    struct Options {
        int bagCells = 120;   // the bag's size in the role data
        int bagItems = 120;   // items in the bag at login, cells 0 up
        int wornItems = WORN_ROOM;
        int shortcuts = SHORTCUT_ROOM;
        int coolingSkills = 0;  // skills with a running cooldown from the login's role data
    };
    explicit BenchWorld(const Options& options);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // Empty when the world is ready, else why it is not.
    const std::string& Error() const { return m_error; }

    // The role record of the login (the character's bag, worn equipment,
    // shortcuts and cooling skills).
    const std::string& RoleRecord() const { return m_roleRecord; }
    intptr_t RoleKey() const { return m_roleKey; }
    // Puts a server body into the host's receive buffer once; the result is
    // the buffer, for events that deliver it again and again.
    intptr_t Body(const std::string& body);

    IWareloft* Wareloft();
    ICoolDownMgr2* CoolDowns();
    uint64_t PlayerGuid();

    hostsim::StandIn host;

private:
    std::string m_error;
    std::string m_roleRecord;
    intptr_t m_roleKey = 0;
};

// The time of one pass of `work`, the median of `rounds` rounds of `passes`
// passes each, in nanoseconds: how a benchmark times what it compares with.
template <class Work>
double MedianNanoseconds(Work work, int passes = 200, int rounds = 9) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const double start = hostsim::MonotonicSeconds();
        for (int i = 0; i < passes; ++i) work();
        times.push_back((hostsim::MonotonicSeconds() - start) * 1e9 / passes);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The counters every benchmark reports beside its time: items per second,
// and the share of a 60 Hz frame (16.67 ms) one operation takes.
void Report(benchmark::State& state, double nanosecondsPerOperation, int64_t itemsPerOperation);

// Runs the benchmark's loop over `work` and reports it (Report); the time
// of one pass in nanoseconds.
template <class Work>
double Run(benchmark::State& state, int64_t itemsPerOperation, Work work) {
    const double start = hostsim::MonotonicSeconds();
    for (auto _ : state) work();
    const double took = (hostsim::MonotonicSeconds() - start) * 1e9;
    const double passes = static_cast<double>(state.iterations());
    const double each = passes > 0 ? took / passes : 0.0;
    Report(state, each, itemsPerOperation);
    return each;
}

}  // namespace bench
