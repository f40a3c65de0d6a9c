#include "CallLog.h"

#include <cstdio>

namespace hostsim {

void CallLog::Add(std::string op, std::string args) { m_records.push_back({std::move(op), std::move(args)}); }

std::vector<CallRecord> CallLog::Of(const std::string& op) const {
    std::vector<CallRecord> out;
    for (const CallRecord& r : m_records)
        if (r.op == op) out.push_back(r);
    return out;
}

size_t CallLog::Count(const std::string& op) const {
    size_t n = 0;
    for (const CallRecord& r : m_records) n += r.op == op;
    return n;
}

long CallLog::Find(const std::string& op, size_t from) const {
    for (size_t i = from; i < m_records.size(); ++i)
        if (m_records[i].op == op) return static_cast<long>(i);
    return -1;
}

std::string FormatArg(long long v) { return std::to_string(v); }
std::string FormatArg(unsigned long long v) { return std::to_string(v); }
std::string FormatArg(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
std::string FormatArg(const char* v) { return v ? std::string(v) : std::string("(null)"); }
std::string FormatArg(const std::string& v) { return v; }
std::string FormatArg(const void* v) {
    if (!v) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%p", v);
    return text;
}

}  // namespace hostsim
