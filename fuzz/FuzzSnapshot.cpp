#include "FuzzSnapshot.h"

#include <fcntl.h>
#include <linux/userfaultfd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz {

namespace {

// The kernel's interfaces newer than the system's headers (Linux 6.7):
// asynchronous write protection, and the pagemap scan that reads it back.
constexpr uint64_t UFFD_FEATURE_WP_UNPOPULATED_ = 1u << 13;
constexpr uint64_t UFFD_FEATURE_WP_ASYNC_ = 1u << 15;
struct PmScanArg {
    uint64_t size, flags, start, end, walkEnd, vec, vecLen, maxPages;
    uint64_t categoryInverted, categoryMask, categoryAnyofMask, returnMask;
};
struct PageRegion {
    uint64_t start, end, categories;
};
constexpr unsigned long PAGEMAP_SCAN_ = _IOWR('f', 16, PmScanArg);
constexpr uint64_t PM_SCAN_CHECK_WPASYNC = 1u << 1;
constexpr uint64_t PAGE_IS_WRITTEN = 1u << 1;

// Beyond this the process is not what the harness expects (a sanitizer's
// shadow memory, say) and a copy of it is no snapshot worth taking.
constexpr size_t kMaxSnapshotBytes = size_t(1) << 30;
// Written ranges read back per scan (the kernel allocates room for them on
// each call, so a scan asks for a few hundred and goes on where it stopped).
constexpr size_t kWrittenRoom = 256;
constexpr size_t kHeapRoom = size_t(16) << 20;
constexpr size_t kPage = 4096;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

struct Mapping {
    uintptr_t start;
    uintptr_t end;
};

// The private writable mappings but the stack and the kernel's own.
bool ReadMappings(std::vector<Mapping>* out, std::string* why) {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) {
        *why = "no /proc/self/maps";
        return false;
    }
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0;
        char perms[8] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3) continue;
        if (std::strcmp(perms, "rw-p") != 0) continue;
        const char* path = line + pathAt;
        if (std::strncmp(path, "[stack", 6) == 0 || std::strncmp(path, "[vvar", 5) == 0 ||
            std::strncmp(path, "[vdso", 5) == 0 || std::strncmp(path, "[vsyscall", 9) == 0)
            continue;
        out->push_back({start, end});
    }
    std::fclose(maps);
    return true;
}

int OpenUserfaultfd() {
    int fd = static_cast<int>(syscall(SYS_userfaultfd, O_CLOEXEC | O_NONBLOCK));
    if (fd >= 0) return fd;
    // Where the system call is closed to processes without the right, the
    // device gives one.
    int device = open("/dev/userfaultfd", O_RDWR | O_CLOEXEC);
    if (device < 0) return -1;
    fd = ioctl(device, _IO(0xAA, 0x00), O_CLOEXEC | O_NONBLOCK);
    close(device);
    return fd;
}

}  // namespace

Snapshot::~Snapshot() {
    if (m_uffd >= 0) close(m_uffd);
    if (m_pagemap >= 0) close(m_pagemap);
    if (m_arena) munmap(m_arena, m_arenaSize);
}

bool Snapshot::Take(std::string* why) {
    if (kAddressSanitizer) {
        *why = "the sanitizers' shadow memory is not tracked";
        return false;
    }
    m_uffd = OpenUserfaultfd();
    if (m_uffd < 0) {
        *why = "no userfaultfd";
        return false;
    }
    uffdio_api api{};
    api.api = UFFD_API;
    api.features = UFFD_FEATURE_WP_ASYNC_ | UFFD_FEATURE_WP_UNPOPULATED_;
    if (ioctl(m_uffd, UFFDIO_API, &api) != 0) {
        *why = "no asynchronous write protection";
        return false;
    }
    m_pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (m_pagemap < 0) {
        *why = "no /proc/self/pagemap";
        return false;
    }

    // Room in the heap for what an input allocates, so inputs do not move
    // the heap's end (each page the system hands out anew is a fault).
    std::free(std::malloc(kHeapRoom));

    size_t total = 0, count = 0;
    {
        std::vector<Mapping> mappings;
        if (!ReadMappings(&mappings, why)) return false;
        for (const Mapping& m : mappings) total += m.end - m.start;
        count = mappings.size();
        if (total > kMaxSnapshotBytes) {
            *why = "too much memory to copy";
            return false;
        }
        m_arenaSize = count * sizeof(Region) + kWrittenRoom * sizeof(Written) + total;
        m_arena = mmap(nullptr, m_arenaSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m_arena == MAP_FAILED) {
            m_arena = nullptr;
            *why = "no memory for the snapshot";
            return false;
        }
        m_regions = static_cast<Region*>(m_arena);
        m_written = reinterpret_cast<Written*>(m_regions + count);
        m_writtenRoom = kWrittenRoom;
        unsigned char* copies = reinterpret_cast<unsigned char*>(m_written + kWrittenRoom);
        for (const Mapping& m : mappings) {
            m_regions[m_regionCount++] = Region{m.start, m.end, copies};
            copies += m.end - m.start;
        }
    }  // the heap is as it stays from here on

    for (size_t i = 0; i < m_regionCount; ++i) {
        Region& r = m_regions[i];
        uffdio_register reg{};
        reg.range = {r.start, r.end - r.start};
        reg.mode = UFFDIO_REGISTER_MODE_WP;
        uffdio_writeprotect wp{};
        wp.range = reg.range;
        wp.mode = UFFDIO_WRITEPROTECT_MODE_WP;
        if (ioctl(m_uffd, UFFDIO_REGISTER, &reg) != 0 || ioctl(m_uffd, UFFDIO_WRITEPROTECT, &wp) != 0) {
            *why = "a mapping cannot be write-protected";
            return false;
        }
    }
    for (size_t i = 0; i < m_regionCount; ++i)
        std::memcpy(m_regions[i].copy, reinterpret_cast<const void*>(m_regions[i].start), m_regions[i].end - m_regions[i].start);
    m_break = static_cast<uintptr_t>(syscall(SYS_brk, 0));
    // What the copies themselves wrote is not the input's.
    Restore();
    return true;
}

void Snapshot::Restore() {
    m_lastPages = 0;
    // The heap ends where it ended: what an input added goes back to the
    // system (the allocator's own idea of the end is in memory put back below).
    if (static_cast<uintptr_t>(syscall(SYS_brk, 0)) != m_break) {
        if (static_cast<uintptr_t>(syscall(SYS_brk, m_break)) != m_break) {
            std::fprintf(stderr, "fuzz: the heap's end cannot be put back\n");
            std::abort();
        }
    }
    for (size_t i = 0; i < m_regionCount; ++i) {
        const Region& region = m_regions[i];
        uintptr_t from = region.start;
        while (from < region.end) {
            PmScanArg arg{};
            arg.size = sizeof arg;
            arg.flags = PM_SCAN_CHECK_WPASYNC;
            arg.start = from;
            arg.end = region.end;
            arg.vec = reinterpret_cast<uintptr_t>(m_written);
            arg.vecLen = m_writtenRoom;
            arg.categoryMask = PAGE_IS_WRITTEN;
            arg.returnMask = PAGE_IS_WRITTEN;
            long found = ioctl(m_pagemap, PAGEMAP_SCAN_, &arg);
            if (found < 0) {
                std::perror("fuzz: pagemap scan");
                std::abort();
            }
            for (long w = 0; w < found; ++w) {
                const uintptr_t start = static_cast<uintptr_t>(m_written[w].start);
                const uintptr_t end = static_cast<uintptr_t>(m_written[w].end);
                std::memcpy(reinterpret_cast<void*>(start), region.copy + (start - region.start), end - start);
                uffdio_writeprotect wp{};
                wp.range = {start, end - start};
                wp.mode = UFFDIO_WRITEPROTECT_MODE_WP;
                if (ioctl(m_uffd, UFFDIO_WRITEPROTECT, &wp) != 0) {
                    std::perror("fuzz: write protection");
                    std::abort();
                }
                m_lastPages += (end - start) / kPage;
            }
            if (static_cast<size_t>(found) < m_writtenRoom || arg.walkEnd <= from) break;
            from = static_cast<uintptr_t>(arg.walkEnd);
        }
    }
}

}  // namespace fuzz
