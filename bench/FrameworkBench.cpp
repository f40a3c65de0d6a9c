// The framework's two paths that every module runs through all the time:
// an event through a module's event map, and DecodeString of a text already
// decoded.
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "Events.h"
#include "ModuleKeys.h"
#include "Registry.h"
#include "StoredText.h"

namespace {

using bench::BenchWorld;

// An event of a type the module listens to and a code none of its rows has:
// OnEvent walks the whole map. Argument 0: the cooldown module's map, 1: the
// item module's (the largest of the library).
void BM_EventMap(benchmark::State& state) {
    BenchWorld world(BenchWorld::Options{});
    if (!world.Error().empty()) return state.SkipWithError(world.Error().c_str());
    const std::string name = state.range(0) == 0 ? KEY_COOLDOWN_MGR : KEY_WARELOFT;
    const hostsim::ModuleEntry* entry = nullptr;
    for (const hostsim::ModuleEntry& e : world.host.host().Modules())
        if (e.key == name) entry = &e;
    if (!entry || !entry->listener) return state.SkipWithError("the module has no event map");
    int rows = 0;
    for (const hostsim::ListenerRow& row : world.host.registry().Listeners()) rows += row.moduleId == entry->id;
    const Event e = hostsim::MakeEvent(0, 1, EVT_SERVER, 0x7FFF0000, 0, 0, 0, 0, 0);
    IEventListener* listener = entry->listener;
    bench::Run(state, rows, [&] { benchmark::DoNotOptimize(listener->OnEvent(&e)); });
    state.counters["rows"] = rows;
}
BENCHMARK(BM_EventMap)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// The encoded form of a text, as the libraries hold their stored texts.
std::string Encode(const std::string& plain) {
    std::string out;
    for (size_t i = 0; i < plain.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(plain[i]) ^ stored::KeyByte(i);
        out += stored::kSymbols[b >> 4];
        out += stored::kSymbols[b & 15];
    }
    return out;
}

// A text of `length` plain bytes, one of a family that shares its beginning,
// as image paths and peer keys do.
std::string PlainText(int family, int n, int length) {
    std::string text = "res\\uires\\family" + std::to_string(family) + "\\" + std::to_string(n) + "\\";
    while (static_cast<int>(text.size()) < length) text += static_cast<char>('a' + text.size() % 26);
    return text.substr(0, static_cast<size_t>(length));
}

// DecodeString of a text it decoded before, among 600 cached texts (what the
// two libraries decode in a session); the argument is the text's length.
void BM_DecodeCached(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    static std::vector<std::string> cached;
    if (cached.empty()) {
        for (int i = 0; i < 600; ++i) cached.push_back(Encode(PlainText(i % 12, i, 12 + (i * 37) % 120)));
        for (const std::string& text : cached) DecodeString(text.c_str());
    }
    const std::string wanted = Encode(PlainText(3, 1000 + length, length));
    DecodeString(wanted.c_str());
    bench::Run(state, 1, [&] { benchmark::DoNotOptimize(DecodeString(wanted.c_str())); });
}
BENCHMARK(BM_DecodeCached)->Arg(8)->Arg(40)->Arg(200)->Unit(benchmark::kNanosecond);

}  // namespace
