// The shared main of the harnesses. Everything that does not change between
// inputs happens once, before the fork server starts: the world is loaded,
// both libraries are mapped, the modules are made, started and logged in.
// Under afl-fuzz the harness then runs in persistent mode: each input is read
// from AFL++'s shared memory and played, and a stand-in that the input
// reached is renewed (the modules made, started and logged in again over
// the same world and libraries) before the next.
//
//   fuzz_<harness>                      under afl-fuzz; built without AFL++, one input from stdin
//   fuzz_<harness> FILE|FOLDER...       plays each file from a fresh stand-in (the seed replay;
//                                       a missing path or no file at all fails)
//   fuzz_<harness> --dictionary         the live tables as an AFL++ dictionary
//   fuzz_<harness> --write-seeds DIR    writes the harness's seeds
//   fuzz_<harness> --restores FILE...   plays each file twice from a snapshot; 1 when they differ
#include <dirent.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "Fuzz.h"
#include "FuzzSnapshot.h"

#ifndef FUZZ_HARNESS
#define FUZZ_HARNESS "server"
#endif

#ifdef __AFL_FUZZ_TESTCASE_LEN
__AFL_FUZZ_INIT();
#endif

namespace {

// Inputs per process: the fork server makes a fresh one from the started
// state after so many.
constexpr int kInputsPerProcess = 10000;

std::string ReadAll(std::istream& in) {
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files named, folders by their files in name order; false when a path is missing.
bool InputFiles(int argc, char** argv, std::vector<std::string>* files) {
    for (int i = 1; i < argc; ++i) {
        struct stat info {};
        if (stat(argv[i], &info) != 0) {
            std::fprintf(stderr, "fuzz: no such input: %s\n", argv[i]);
            return false;
        }
        if (!S_ISDIR(info.st_mode)) {
            files->push_back(argv[i]);
            continue;
        }
        std::vector<std::string> inFolder;
        if (DIR* dir = opendir(argv[i])) {
            while (dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.') inFolder.push_back(std::string(argv[i]) + "/" + entry->d_name);
            closedir(dir);
        }
        std::sort(inFolder.begin(), inFolder.end());
        files->insert(files->end(), inFolder.begin(), inFolder.end());
    }
    return true;
}

// The inputs of a replay: a path that is missing, or paths that hold no
// file, fail, so a seed folder that went away cannot pass for a clean run.
bool ReplayFiles(int argc, char** argv, std::vector<std::string>* files) {
    if (!InputFiles(argc, argv, files)) return false;
    if (files->empty()) {
        std::fprintf(stderr, "fuzz: the inputs named hold no file\n");
        return false;
    }
    return true;
}

bool Play(fuzz::Session& session, const std::string& input) {
    return fuzz::Run(session, reinterpret_cast<const unsigned char*>(input.data()), input.size());
}

// A digest of what the modules asked of the host during a play: every host
// call with its arguments, and the facts in order.
uint64_t Digest(hostsim::StandIn& host) {
    uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xFF) * 1099511628211ull;
    };
    for (const hostsim::CallRecord& call : host.calls().All()) add(call.op + "(" + call.args + ")");
    for (const hostsim::Facts::Entry& entry : host.facts().Order()) add(host.facts().Line(entry));
    return hash;
}

// Plays each file twice from the snapshot and compares what the two plays
// asked: a restore that left anything of the first behind shows here.
int CheckRestores(fuzz::Session& session, const std::vector<std::string>& files) {
    fuzz::Snapshot snapshot;
    std::string why;
    if (!snapshot.Take(&why)) {
        std::printf("fuzz: no snapshot here (%s); nothing checked\n", why.c_str());
        return 0;
    }
    size_t pages = 0;
    for (const std::string& file : files) {
        uint64_t digests[2] = {0, 0};
        for (uint64_t& digest : digests) {
            {
                std::ifstream in(file, std::ios::binary);
                Play(session, ReadAll(in));
                digest = Digest(session.Host());
            }
            snapshot.Restore();
            pages += snapshot.LastPages();
        }
        if (digests[0] != digests[1]) {
            std::fprintf(stderr, "fuzz: %s plays differently after a restore\n", file.c_str());
            return 1;
        }
    }
    std::printf("fuzz: %zu inputs ran twice from the snapshot, %zu pages put back\n", files.size(), pages);
    return 0;
}

int WriteSeeds(fuzz::Session& session, const std::string& folder) {
    mkdir(folder.c_str(), 0755);
    for (const auto& [name, bytes] : fuzz::Seeds(FUZZ_HARNESS, session)) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out << bytes;
        if (!out) {
            std::fprintf(stderr, "fuzz: cannot write %s/%s\n", folder.c_str(), name.c_str());
            return 1;
        }
        // The seed's own road leaves the stand-in as it found it.
        if (Play(session, bytes)) session.Renew();
    }
    return 0;
}

}  // namespace

// Outside the anonymous namespace: AFL++'s macros declare its entry points
// where they are used, and those must keep external linkage.
int Fuzz(fuzz::Session& session) {
#ifdef __AFL_FUZZ_TESTCASE_LEN
    __AFL_INIT();
    // Under afl-fuzz nothing reads what the modules asked of the host, so it
    // is not recorded (a quarter of an input's time); what the modules do is
    // the same either way.
    hostsim::PauseRecording(true);
    const unsigned char* buffer = __AFL_FUZZ_TESTCASE_BUF;
    // On the stack, which the snapshot leaves alone, as are these flags.
    fuzz::Snapshot snapshot;
    bool taken = false, restores = false;
    while (__AFL_LOOP(kInputsPerProcess)) {
        if (!taken) {
            taken = true;
            std::string why;
            restores = snapshot.Take(&why);
            if (!restores) std::fprintf(stderr, "fuzz: no snapshot (%s): the stand-in restarts after each input\n", why.c_str());
        }
        size_t size = __AFL_FUZZ_TESTCASE_LEN;
        if (!fuzz::Run(session, buffer, size)) continue;
        if (restores)
            snapshot.Restore();
        else
            session.Renew();
    }
#else
    Play(session, ReadAll(std::cin));
#endif
    return 0;
}

int main(int argc, char** argv) {
    // The large buffers a stand-in allocates (the receive buffer, role
    // records) stay in the heap between stand-ins instead of going back to
    // the system and faulting in again for each input.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the allocator's largest
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // On the heap, with everything it holds: a snapshot covers the heap, not the stack.
    auto owned = std::make_unique<fuzz::Session>();
    fuzz::Session& session = *owned;
    std::string error;
    if (!session.Open(&error)) {
        std::fprintf(stderr, "fuzz: %s\n", error.c_str());
        return 2;
    }
    if (argc == 2 && std::strcmp(argv[1], "--dictionary") == 0) {
        std::fputs(fuzz::Dictionary(session.surface()).c_str(), stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) return WriteSeeds(session, argv[2]);
    if (argc < 2) return Fuzz(session);
    std::vector<std::string> files;
    if (std::strcmp(argv[1], "--restores") == 0)
        return ReplayFiles(argc - 1, argv + 1, &files) ? CheckRestores(session, files) : 1;
    if (!ReplayFiles(argc, argv, &files)) return 1;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (Play(session, ReadAll(in))) session.Renew();
    }
    std::printf("fuzz: %zu inputs ran\n", files.size());
    return 0;
}
