// The assert reporter, the soft asserts on the host's channel log, and small
// text and peer helpers.
#include "kernel.h"

#include <fstream>

namespace {
// The assert stream: never opened, so what is written to it goes nowhere.
std::ofstream g_assertStream;
}  // namespace

void ReportAssert(const char* expression, const char* file, int line) {
    g_assertStream << "ASSERT Detected:\n  expression is: " << (expression ? expression : "") << "\n  file = "
                   << (file ? file : "") << "\n  line=" << line << "\n\n";
}

char* ReplaceChar(char* text, char from, char to) {
    if (!text) return nullptr;
    for (char* c = text; *c; ++c)
        if (*c == from) *c = to;
    return text;
}

const char* StarfenChannel() { return STORED("StarfenLog"); }

void SoftAssert(IModuleHost* host, const char* file, int line) {
    IChannelLogger* logger = host ? host->GetChannelLogger() : nullptr;
    if (logger) logger->Log(StarfenChannel(), STORED("Assert File:%s Line:%d"), file ? file : "", line);
}

void ChannelNote(IModuleHost* host, const char* text) {
    IChannelLogger* logger = host ? host->GetChannelLogger() : nullptr;
    if (logger && text) logger->Log(StarfenChannel(), "%s", text);
}

IModule* FindHostModule(IModuleHost* host, const char* key) {
    IModuleRegistry* registry = host ? host->GetRegistry() : nullptr;
    return registry && key ? registry->FindModule(key) : nullptr;
}

IModule* FindHostSubModule(IModuleHost* host, const char* subKey, const char* key) {
    IModuleRegistry* registry = host ? host->GetRegistry() : nullptr;
    IModuleRegistry* sub = registry && subKey ? registry->FindSubRegistry(subKey) : nullptr;
    return sub && key ? sub->FindModule(key) : nullptr;
}
