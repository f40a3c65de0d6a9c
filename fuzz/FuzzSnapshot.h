// Puts the process's memory back to a snapshot, page by page: only the pages
// an input wrote are copied back. The kernel tracks the writes (userfaultfd's
// asynchronous write protection, read back with the pagemap scan), so an
// input pays for what it changed, not for a restart of the modules.
//
// The snapshot covers every private writable mapping of the process but the
// stack: the heap, the libraries' data (the plug-ins', Lua's, the C and C++
// runtimes', the loader's) and the program's own. What lies on the stack is
// not put back, so an object there that took memory after Take must be gone
// before Restore (the heap it took no longer exists then). Where the kernel offers no
// such tracking (or under the sanitizers, whose shadow memory is not
// tracked), Take answers false and the harness restarts the stand-in instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class Snapshot {
public:
    Snapshot() = default;
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Takes the snapshot; false (with the reason) when writes cannot be tracked.
    bool Take(std::string* why);
    // Copies back every page written since Take or the last Restore.
    void Restore();
    // Pages copied back by the last Restore.
    size_t LastPages() const { return m_lastPages; }

private:
    struct Region {
        uintptr_t start;
        uintptr_t end;
        unsigned char* copy;  // the region's bytes at Take
    };
    struct Written {
        uint64_t start;
        uint64_t end;
        uint64_t categories;
    };

    // All of the snapshot's own memory lies in one mapping made after the
    // regions were chosen, so it is never part of them.
    void* m_arena = nullptr;
    size_t m_arenaSize = 0;
    Region* m_regions = nullptr;
    size_t m_regionCount = 0;
    Written* m_written = nullptr;
    size_t m_writtenRoom = 0;
    uintptr_t m_break = 0;  // the heap's end at Take
    int m_uffd = -1;
    int m_pagemap = -1;
    size_t m_lastPages = 0;
};

}  // namespace fuzz
