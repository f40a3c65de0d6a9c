// The Windows flavour under Wine: hostrun.exe loads the DLLs with the
// system's loader and gives the Linux runner's transcripts; the DLLs cap the
// log file, read WIN.INI through the system's profile API and load the mail
// library from the system folder only.
//
// Each run is a process of its own in the prefix that tools/wine keeps in the
// Windows build folder (made anew by the wine_prefix fixture), so every load
// of a library is a first one. The cases change the prefix's WIN.INI and
// system folder and put them back when they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/Command.h"
#include "GbkTable.h"
#include "Refusals.h"

namespace fs = std::filesystem;

namespace {

const std::string kWindowsBin = std::string(WINDOWS_BUILD) + "/bin";
const std::string kPrefixWindows = std::string(WINDOWS_BUILD) + "/wine-prefix/drive_c/windows";

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// A program of the Windows build under Wine; `overrides` adds to Wine's DLL
// load order.
std::string UnderWine(const std::string& program, const std::string& overrides = std::string()) {
    std::string command = overrides.empty() ? std::string() : "WINEDLLOVERRIDES=" + Quote(overrides) + " ";
    return command + Quote(WINE_RUN) + " " + Quote(kWindowsBin + "/" + program);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The lines that name no path (of a library, a folder or a drive): what
// must agree between the platforms.
std::vector<std::string> PathlessLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        bool namesPath = line.find(".so") != std::string::npos || line.find(".dll") != std::string::npos ||
                         line.find('\\') != std::string::npos;
        if (!namesPath) lines.push_back(line);
    }
    return lines;
}

// A fresh working folder, left when the case ends.
class WorkingFolder {
public:
    WorkingFolder() {
        char name[] = "/tmp/wine_testsXXXXXX";
        if (mkdtemp(name)) m_path = name;
    }
    ~WorkingFolder() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }
    // The command run from inside the folder.
    std::string In(const std::string& command) const { return "cd " + Quote(m_path.string()) + " && " + command; }

private:
    fs::path m_path;
};

// A file of the prefix, put back as it was (or removed) when the case ends.
class PrefixFile {
public:
    explicit PrefixFile(fs::path path) : m_path(std::move(path)) {
        if (fs::exists(m_path)) m_saved = ReadFile(m_path);
    }
    ~PrefixFile() {
        std::error_code ignored;
        if (m_saved)
            WriteFile(m_path, *m_saved);
        else
            fs::remove(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
    std::optional<std::string> m_saved;
};

class Wine : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"hostrun.exe", "windows_probe.exe", "Wareloft.dll", "Forgehall.dll", "lua5.1.dll"})
            ASSERT_TRUE(fs::exists(kWindowsBin + "/" + file))
                << kWindowsBin << "/" << file << " is missing: tools/test windows builds it";
        ASSERT_TRUE(fs::exists(kPrefixWindows)) << "no Wine prefix: the wine_prefix test makes it";
    }
};

TEST_F(Wine, EveryScenarioGivesTheTranscriptOfLinux) {
    std::vector<fs::path> scenarios;
    for (const fs::directory_entry& entry : fs::directory_iterator(SCENARIO_DIR))
        if (entry.path().extension() == ".lua") scenarios.push_back(entry.path());
    std::sort(scenarios.begin(), scenarios.end());
    ASSERT_FALSE(scenarios.empty());
    for (const fs::path& scenario : scenarios) {
        CommandResult onLinux = RunCommandApart(Quote(HOSTRUN) + " " + Quote(scenario.string()));
        CommandResult onWine = RunCommandApart(UnderWine("hostrun.exe") + " " + Quote(scenario.string()));
        ASSERT_FALSE(onLinux.out.empty()) << scenario;
        EXPECT_EQ(onWine.status, onLinux.status) << scenario << ":\n" << onWine.err;
        EXPECT_EQ(PathlessLines(onWine.out), PathlessLines(onLinux.out)) << scenario;
        EXPECT_EQ(PathlessLines(onWine.err), PathlessLines(onLinux.err)) << scenario;
    }
}

TEST_F(Wine, TheRunnerRefusesLibrariesWithoutTheirFactories) {
    ExpectRefusals(UnderWine("hostrun.exe"), WINDOWS_BUILD, std::string(SCENARIO_DIR) + "/smoke.lua");
}

TEST_F(Wine, TheLoaderBindsTheLibrariesTickCountToTheStandInsClock) {
    CommandResult run = RunCommand(UnderWine("windows_probe.exe") + " tick " +
                                   Quote(std::string(WINDOWS_BUILD) + "/no-factories/Wareloft.dll"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "bound 4242\nsystem yes\n");
}

// The transcripts' texts: both forms of the conversion give the same bytes.
TEST_F(Wine, GbkConvertsAsOnLinux) {
    CommandResult run = RunCommand(UnderWine("windows_probe.exe") + " gbk");
    EXPECT_EQ(run.status, 0);
    std::istringstream onWine(run.out), onLinux(GbkTable());
    int mismatches = 0;
    for (std::string linuxLine, wineLine; std::getline(onLinux, linuxLine);) {
        if (!std::getline(onWine, wineLine)) wineLine = "(missing)";
        if (wineLine != linuxLine && ++mismatches <= 20)
            ADD_FAILURE() << "Linux " << linuxLine << ", Windows " << wineLine;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(Wine, TheLogFileIsCappedInTheWorkingFolder) {
    WorkingFolder folder;
    fs::path log = folder.Path() / "client.log";
    std::string smoke = " " + Quote(std::string(SCENARIO_DIR) + "/smoke.lua");
    std::string runner = folder.In(UnderWine("hostrun.exe") + " --quiet" + smoke);
    WriteFile(log, std::string(0x100001, 'x'));
    EXPECT_EQ(RunCommand(folder.In(UnderWine("hostrun.exe") + " --lib /nonexistent" + smoke)).status, 2);
    ASSERT_TRUE(fs::exists(log)) << "the runner itself caps nothing; only the libraries do as they load";
    fs::resize_file(log, 0x100000);
    EXPECT_EQ(RunCommand(runner).status, 0);
    ASSERT_TRUE(fs::exists(log)) << "a log of exactly 1 MiB stays";
    EXPECT_EQ(fs::file_size(log), 0x100000u);
    std::ofstream(log, std::ios::binary | std::ios::app) << 'y';
    EXPECT_EQ(RunCommand(runner).status, 0);
    EXPECT_FALSE(fs::exists(log)) << "one byte more and it is deleted";
}

// The mail library: WIN.INI of the prefix's Windows folder says whether it is
// wanted; it comes from the system folder only. A mail library lies in the
// working folder in every case and must never be the one loaded.
TEST_F(Wine, TheMailLibraryComesFromTheSystemFolderOnly) {
    enum class SystemMail { Wines, None, Planted };
    struct Case {
        const char* what;
        std::optional<std::string> winIni;  // nullopt: no WIN.INI at all
        SystemMail system;
        const char* loaded;  // the file loaded, or "none"
    };
    const std::string systemMail = "C:\\windows\\system32\\MAPI32.dll";
    const Case cases[] = {
        {"asked for", "[mail]\r\nmapi=1\r\n", SystemMail::Wines, systemMail.c_str()},
        {"asked for in other letters, a mail library of its own in the system folder", "[MAIL]\nMAPI=1\n",
         SystemMail::Planted, systemMail.c_str()},
        {"not asked for", "[MAIL]\nMAPI=0\n", SystemMail::Wines, "none"},
        {"no MAPI key: the default 0", "[MAIL]\nOther=1\n", SystemMail::Wines, "none"},
        {"no WIN.INI: the default 0", std::nullopt, SystemMail::Wines, "none"},
        // The system folder has none: a search would find the working folder's.
        {"asked for, none in the system folder", "[MAIL]\nMAPI=1\n", SystemMail::None, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingFolder folder;
        fs::copy_file(std::string(WINDOWS_BUILD) + "/planted/MAPI32.dll", folder.Path() / "MAPI32.dll");
        PrefixFile winIni(kPrefixWindows + "/win.ini");
        PrefixFile mail(kPrefixWindows + "/system32/mapi32.dll");
        if (c.winIni)
            WriteFile(winIni.Path(), *c.winIni);
        else
            fs::remove(winIni.Path());
        // Wine's own mail library is built in; "n" makes Wine load only the
        // file it finds, so a missing or planted one in the system folder counts.
        std::string overrides;
        if (c.system != SystemMail::Wines) {
            overrides = "mapi32=n";
            fs::remove(mail.Path());
            if (c.system == SystemMail::Planted)
                fs::copy_file(std::string(WINDOWS_BUILD) + "/planted/MAPI32.dll", mail.Path());
        }
        for (const char* library : {"Wareloft.dll", "Forgehall.dll"}) {
            std::string probe = UnderWine("windows_probe.exe", overrides);
            CommandResult run = RunCommand(folder.In(probe + " mapi " + Quote(kWindowsBin + "/" + library)));
            EXPECT_EQ(run.status, 0) << library << ": " << run.out;
            // Windows names files without regard to case.
            EXPECT_EQ(Lower(run.out), Lower(std::string("MAPI32 ") + c.loaded + "\n")) << library;
        }
    }
}

}  // namespace
