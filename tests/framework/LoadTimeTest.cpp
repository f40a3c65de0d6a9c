// What the real libraries do as they load: the log-file size cap, the mail
// object, and stored texts that stay encoded in the binary. Each case loads
// the libraries in a child process of its own, so every load is a first one.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PlatformHost.h"
#include "StoredText.h"

namespace fs = std::filesystem;

namespace {

std::string Library(const char* name) { return std::string(PLUGIN_DIR) + "/" + name; }

// A fresh working folder for one child.
std::string EnterTempFolder() {
    char folder[] = "/tmp/loadtimeXXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) std::exit(3);
    return folder;
}

void WriteBytes(const std::string& path, size_t count) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string block(count, 'x');
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

bool Load(const char* name) { return dlopen(Library(name).c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr; }

bool MailLibraryLoaded(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr; }

TEST(LoadTime, LogFileSizeCap) {
    EXPECT_EXIT(
        {
            EnterTempFolder();
            WriteBytes("client.log", 0x100000);
            if (!Load("Wareloft.so")) std::exit(4);
            if (!fs::exists("client.log") || fs::file_size("client.log") != 0x100000) std::exit(5);
            std::ofstream("client.log", std::ios::binary | std::ios::app) << 'y';
            if (!Load("Forgehall.so")) std::exit(6);
            std::exit(fs::exists("client.log") ? 7 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(LoadTime, MissingLogIsLeftAlone) {
    EXPECT_EXIT(
        {
            EnterTempFolder();
            if (!Load("Forgehall.so")) std::exit(4);
            std::exit(fs::exists("client.log") ? 5 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Runs one mail-object case in a child: the WIN.INI text ("" for no file),
// whether the system folder is known, and whether the mail library should be
// found loaded afterwards. A copy of the library also lies in the working
// folder, where it must never be picked up.
void MailCase(const char* ini, bool systemFolderKnown, bool expectLoaded) {
    EXPECT_EXIT(
        {
            std::string folder = EnterTempFolder();
            if (*ini) std::ofstream("WIN.INI") << ini;
            fs::copy_file(std::string(FAKE_SYSTEM_DIR) + "/MAPI32.dll", "MAPI32.dll");
            PlatformSetProfileFolder(folder.c_str());
            PlatformSetSystemFolder(systemFolderKnown ? FAKE_SYSTEM_DIR : nullptr);
            if (!Load("Wareloft.so")) std::exit(4);
            bool fromSystem = MailLibraryLoaded(std::string(FAKE_SYSTEM_DIR) + "/MAPI32.dll");
            bool planted = MailLibraryLoaded(folder + "/MAPI32.dll");
            if (planted) std::exit(5);
            std::exit(fromSystem == expectLoaded ? 0 : 6);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(LoadTime, MailObject) {
    MailCase("", true, false);                        // no WIN.INI: the default "0"
    MailCase("[MAIL]\nOther=1\n", true, false);       // no MAPI key
    MailCase("[MAIL]\nMAPI=0\n", true, false);
    MailCase("[MAIL]\nMAPI=1\n", true, true);         // loaded from the system folder
    MailCase("[MAIL]\nMAPI=1\n", false, false);       // no system folder: nothing is loaded
}

TEST(LoadTime, StoredTextsStayEncodedInTheBinary) {
    for (const char* name : {"Wareloft.so", "Forgehall.so"}) {
        std::ifstream in(Library(name), std::ios::binary);
        std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(image.empty()) << name;
        EXPECT_EQ(image.find("Assert File:"), std::string::npos) << name;
        EXPECT_NE(image.find(STORED_RAW("Assert File:%s Line:%d")), std::string::npos) << name;
    }
}

}  // namespace
