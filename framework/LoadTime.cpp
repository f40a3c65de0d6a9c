// What runs when a library is loaded, in this order (the order of the
// definitions in this file): the log file's size cap, the mail object, then the
// script-event table and the colour tags.
#include "kernel.h"

#include "Platform.h"

#include <cstdio>
#include <cstring>

namespace {

inline constexpr long kLogSizeCap = 0x100000;  // 1 MiB

// Holds the log file's name; at load it deletes a log grown past the cap.
class CLogFile {
public:
    CLogFile() : m_fileName("client.log") {
        FILE* file = std::fopen(m_fileName.c_str(), "rb");
        if (!file) return;
        long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : 0;
        std::fclose(file);
        if (size > kLogSizeCap) DeleteFileA(m_fileName.c_str());
    }

private:
    std::string m_fileName;
};

// The mail object: when "WIN.INI" asks for MAPI, it loads "MAPI32.dll" from
// the system folder and resolves its entry points. Nothing calls them.
//
// The library is looked up in the system folder only, never in the working
// folder or along the search path, so a planted "MAPI32.dll" cannot run.
class CMailObject {
public:
    static constexpr int kFunctionCount = 11;

    CMailObject() {
        char value[16] = {};
        GetPrivateProfileStringA("MAIL", "MAPI", "0", value, sizeof value, "WIN.INI");
        if (std::strcmp(value, "0") == 0) return;
        m_library = LoadFromSystemFolder("MAPI32.dll");
        static const char* const kNames[kFunctionCount] = {
            "MAPILogon",   "MAPISendMail",  "MAPISendDocuments", "MAPIFindNext", "MAPIReadMail", "MAPIResolveName",
            "MAPIAddress", "MAPILogoff",    "MAPIFreeBuffer",    "MAPIDetails",  "MAPISaveMail",
        };
        for (int i = 0; i < kFunctionCount; ++i) m_functions[i] = m_library ? GetProcAddress(m_library, kNames[i]) : nullptr;
        m_ready = true;
        m_clientName = "outlook";
    }

private:
    static HMODULE LoadFromSystemFolder(const char* fileName) {
        char folder[1024] = {};
        UINT length = GetSystemDirectoryA(folder, sizeof folder);
        if (length == 0 || length >= sizeof folder) return nullptr;
        std::string path(folder, length);
#ifdef _WIN32
        path += '\\';
#else
        path += '/';
#endif
        path += fileName;
        return LoadLibraryA(path.c_str());
    }

    bool m_ready = false;
    HMODULE m_library = nullptr;
    FARPROC m_functions[kFunctionCount] = {};
    std::string m_clientName;
};

CLogFile g_logFile;
CMailObject g_mailObject;

}  // namespace

const UIEventName g_uiEventNames[UI_EVENT_NAME_COUNT] = {
#include "ScriptEventNames.inc"
};

const char* g_colourTags[COLOUR_TAG_COUNT] = {
    STORED("/C00"), STORED("/C02"), STORED("/C03"), STORED("/C05"),
    "/C42",         STORED("/C06"), STORED("/C04"), STORED("/C07"),
};

const char* QualityTag(int quality) {
    constexpr int kHighest = 4;
    return g_colourTags[quality >= 2 && quality <= kHighest ? quality - 1 : 0];
}

const char* UIEventNameOf(int id) {
    for (const UIEventName& row : g_uiEventNames)
        if (row.id == id) return row.name.c_str();
    return nullptr;
}
