// What the modules asked of the stand-in host, in order: one record per host
// operation with its arguments, both as a formatted text and as values, for
// tests and the runner.
//
//   size_t mark = host.calls().Position();
//   ... the modules draw ...
//   for (const CallRecord& draw : host.calls().Drawing(mark)) ... draw.values ...
//   host.calls().Since(mark, "IItemContainer")  // every operation of one interface
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Value.h"

namespace hostsim {

struct CallRecord {
    std::string op;    // "Interface::Operation"
    std::string args;  // the arguments, formatted and separated by ", "
    Values values;     // the same arguments as values
    bool draws = false;  // the operation puts pixels on the screen (an image, a line, a text, a sprite)
};

// A record's arguments: Args(1, "a", 2.5) gives the text "1, a, 2.5" and the
// values {1, "a", 2.5}.
struct CallArgs {
    std::string text;
    Values values;
};

class CallLog {
public:
    void Add(std::string op, CallArgs args = CallArgs());
    // A drawing operation (Drawing lists these).
    void AddDrawing(std::string op, CallArgs args = CallArgs());
    const std::vector<CallRecord>& All() const { return m_records; }
    // The records of one operation, in order.
    std::vector<CallRecord> Of(const std::string& op) const;
    size_t Count(const std::string& op) const;
    // The index of the first record of `op` at or after `from`, or -1.
    long Find(const std::string& op, size_t from = 0) const;
    void Clear();

    // How many records were ever added: a mark for Since, Drawing and Take
    // that stays right across Clear.
    size_t Position() const { return m_dropped + m_records.size(); }
    // The records added since `position` that match `op`: "" every one,
    // "IImage" every operation of an interface, "IImage::DrawPart" one.
    std::vector<CallRecord> Since(size_t position, const std::string& op = std::string()) const;
    // The drawing operations since `position`, in order.
    std::vector<CallRecord> Drawing(size_t position = 0) const;
    // The records since the last Take that match `op`.
    std::vector<CallRecord> Take(const std::string& op = std::string());

private:
    size_t IndexOf(size_t position) const { return position > m_dropped ? position - m_dropped : 0; }

    std::vector<CallRecord> m_records;
    size_t m_dropped = 0;  // records removed by Clear
    size_t m_taken = 0;    // the position of the last Take
};

// True when the operation name matches a filter of CallLog::Since.
bool OperationMatches(const std::string& op, const std::string& filter);

// Formats arguments for a record's text.
std::string FormatArg(long long v);
std::string FormatArg(unsigned long long v);
std::string FormatArg(double v);
std::string FormatArg(const char* v);
std::string FormatArg(const std::string& v);
std::string FormatArg(const void* v);
inline std::string FormatArg(int v) { return FormatArg(static_cast<long long>(v)); }
inline std::string FormatArg(long v) { return FormatArg(static_cast<long long>(v)); }
inline std::string FormatArg(unsigned v) { return FormatArg(static_cast<unsigned long long>(v)); }
inline std::string FormatArg(unsigned long v) { return FormatArg(static_cast<unsigned long long>(v)); }
inline std::string FormatArg(float v) { return FormatArg(static_cast<double>(v)); }
inline std::string FormatArg(bool v) { return v ? "1" : "0"; }

// Whether host calls are being recorded (process-wide, on unless paused).
// The fuzz harnesses pause it while they restart the modules between inputs
// (a restart asks the same each time, and what it asks is of no interest),
// and under afl-fuzz, where no one reads it.
void PauseRecording(bool paused);
bool RecordingPaused();

inline CallArgs Args() { return CallArgs(); }
template <class... T>
CallArgs Args(const T&... args) {
    CallArgs out;
    if (RecordingPaused()) return out;
    out.values = Values{Value(args)...};
    bool first = true;
    ((out.text += (first ? "" : ", ") + FormatArg(args), first = false), ...);
    return out;
}

}  // namespace hostsim
