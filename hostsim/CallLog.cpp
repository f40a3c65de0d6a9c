/*
 * Keeps host calls in order and lets readers pick them out by operation or by mark. Args builds
 * the text and values, and Add or AddDrawing moves them into a record. Marks count records ever
 * added, while Find works with plain indexes into the current list. The pause flag is shared by
 * all logs in the process and is a plain bool without locking.
 */
#include "CallLog.h"

#include <cstdio>

namespace hostsim {

namespace {
bool g_recordingPaused = false;
}  // namespace

void PauseRecording(bool paused) { g_recordingPaused = paused; }
bool RecordingPaused() { return g_recordingPaused; }

void CallLog::Add(std::string op, CallArgs args) {
    // Args already returns empty arguments while paused; this check keeps the empty record itself
    // out, so positions do not advance either.
    if (g_recordingPaused) return;
    m_records.push_back({std::move(op), std::move(args.text), std::move(args.values), false});
}

void CallLog::AddDrawing(std::string op, CallArgs args) {
    if (g_recordingPaused) return;
    m_records.push_back({std::move(op), std::move(args.text), std::move(args.values), true});
}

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

void CallLog::Clear() {
    // Counting the removed records keeps old marks usable: after 5 records, Clear and 2 more,
    // Position is 7, mark 6 maps to index 1 and mark 3 to index 0.
    m_dropped += m_records.size();
    m_records.clear();
}

bool OperationMatches(const std::string& op, const std::string& filter) {
    if (filter.empty() || op == filter) return true;
    // An interface name matches each of its operations.
    return filter.find("::") == std::string::npos && op.size() > filter.size() + 2 && op.compare(0, filter.size(), filter) == 0 &&
           op.compare(filter.size(), 2, "::") == 0;
}

std::vector<CallRecord> CallLog::Since(size_t position, const std::string& op) const {
    std::vector<CallRecord> out;
    for (size_t i = IndexOf(position); i < m_records.size(); ++i)
        if (OperationMatches(m_records[i].op, op)) out.push_back(m_records[i]);
    return out;
}

std::vector<CallRecord> CallLog::Drawing(size_t position) const {
    std::vector<CallRecord> out;
    for (size_t i = IndexOf(position); i < m_records.size(); ++i)
        if (m_records[i].draws) out.push_back(m_records[i]);
    return out;
}

std::vector<CallRecord> CallLog::Take(const std::string& op) {
    std::vector<CallRecord> out = Since(m_taken, op);
    // The mark moves past every record, including those the filter left out, so a later Take will
    // not return them.
    m_taken = Position();
    return out;
}

std::string FormatArg(long long v) { return std::to_string(v); }
std::string FormatArg(unsigned long long v) { return std::to_string(v); }
std::string FormatArg(double v) {
    char text[64];
    // %g keeps six significant digits: 1234567.0 becomes "1.23457e+06".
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
