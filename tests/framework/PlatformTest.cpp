#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "PlatformHost.h"

namespace {

DWORD g_tick = 0;
DWORD FixedTick() { return g_tick; }

TEST(Platform, TickSourceIsTheHosts) {
    PlatformSetTickSource(&FixedTick);
    g_tick = 0xFFFFFFF0u;
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    g_tick += 0x20;  // wraps as the system tick does
    EXPECT_EQ(GetTickCount(), 0x10u);
    PlatformSetTickSource(nullptr);
    DWORD a = GetTickCount();
    DWORD b = GetTickCount();
    EXPECT_LE(b - a, 1000u);
}

struct tm* NoDates(time_t) { return nullptr; }

// Moments become local time in the system's zone, or in the host's when it
// sets a converter; a converter may answer null, as the C library does.
TEST(Platform, LocalTimeOfAMoment) {
    const struct tm* local = LocalTimeOf(86400 * 365);
    ASSERT_NE(local, nullptr);
    EXPECT_GE(local->tm_year, 70);
    PlatformSetLocalTimeConverter(&NoDates);
    EXPECT_EQ(LocalTimeOf(0), nullptr);
    PlatformSetLocalTimeConverter(nullptr);
    EXPECT_NE(LocalTimeOf(0), nullptr);
}

TEST(Platform, ProfileStrings) {
    char folder[] = "/tmp/profileXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    {
        std::ofstream ini(std::string(folder) + "/WIN.INI");
        ini << "; comment\n[fonts]\nMAPI=9\n[ Mail ]\n  mapi = 1  \nLong=abcdefghij\n";
    }
    PlatformSetProfileFolder(folder);
    char value[8];
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"MAIL", "MAPI", "1"},          // names compare without case, blanks trimmed
        {"MAIL", "missing", "0"},       // the default
        {"nosuch", "MAPI", "0"},
        {"MAIL", "Long", "abcdefg"},    // cut to the buffer
    };
    for (const Case& c : cases) {
        DWORD n = GetPrivateProfileStringA(c.section, c.key, "0", value, sizeof value, "WIN.INI");
        EXPECT_STREQ(value, c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(n, std::string(c.expected).size());
    }
    PlatformSetProfileFolder(nullptr);
    std::remove((std::string(folder) + "/WIN.INI").c_str());
    std::remove(folder);
}

TEST(Platform, BoundedFormatting) {
    char out[6];
    EXPECT_EQ(wnsprintfA(out, sizeof out, "%d-%s", 42, "abcdef"), 5);
    EXPECT_STREQ(out, "42-ab");
    EXPECT_EQ(wnsprintfA(out, 0, "%d", 1), 0);
}

TEST(Platform, SystemFolder) {
    char out[64];
    PlatformSetSystemFolder(nullptr);
    EXPECT_EQ(GetSystemDirectoryA(out, sizeof out), 0u);
    PlatformSetSystemFolder("/opt/system");
    EXPECT_EQ(GetSystemDirectoryA(out, sizeof out), 11u);
    EXPECT_STREQ(out, "/opt/system");
    EXPECT_EQ(GetSystemDirectoryA(out, 4), 12u);  // too small: the size needed
    PlatformSetSystemFolder(nullptr);
}

}  // namespace
