// What the modules asked of the stand-in host, in order: one record per host
// operation with its arguments, both as a formatted text and as values, for
// tests and the runner.
//
//   size_t mark = host.calls().Position();
//   ... the modules draw ...
//   for (const CallRecord& draw : host.calls().Drawing(mark)) ... draw.values ...
//   host.calls().Since(mark, "IItemContainer")  // every operation of one interface
//
// A benchmark switches the log to counting only (SetMode(Mode::Count)): the
// calls are counted, drawing ones apart, and neither their names nor their
// arguments are formatted or kept, so the stand-in's own work stays out of
// what is measured. A draw tape (DrawTape.h) set on the log sees the drawing
// calls in either mode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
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

// The arguments of one call as the caller passed them, formatted only when
// the log keeps the record. It refers to the caller's arguments, so it lives
// only within the call expression that makes it (Add("op", Args(...))).
template <class... T>
struct LazyArgs {
    std::tuple<const T&...> refs;
    CallArgs Make() const;
};

class DrawTape;

// Whether host calls are being recorded (process-wide, on unless paused).
// The fuzz harnesses pause it while they restart the modules between inputs
// (a restart asks the same each time, and what it asks is of no interest),
// and under afl-fuzz, where no one reads it. A paused log only counts.
void PauseRecording(bool paused);
bool RecordingPaused();

class CallLog {
public:
    enum class Mode {
        Record,  // every call kept with its arguments (tests, scenarios)
        Count,   // calls only counted (benchmarks)
    };
    void SetMode(Mode mode) { m_mode = mode; }
    Mode GetMode() const { return m_mode; }
    bool Recording() const { return m_mode == Mode::Record; }
    // The calls added since the log was made, and the drawing ones among
    // them, in either mode.
    size_t Counted() const { return m_counted; }
    size_t CountedDrawing() const { return m_countedDrawing; }
    // The tape the drawing operations go to as well (null: none).
    void SetTape(DrawTape* tape) { m_tape = tape; }
    DrawTape* Tape() const { return m_tape; }

    void Add(std::string_view op) {
        if (!Counting(false)) Keep(op, CallArgs(), false);
    }
    template <class... T>
    void Add(std::string_view op, const LazyArgs<T...>& args) {
        if (!Counting(false)) Keep(op, args.Make(), false);
    }
    // A drawing operation (Drawing lists these).
    void AddDrawing(std::string_view op) {
        if (!Counting(true)) Keep(op, CallArgs(), true);
    }
    template <class... T>
    void AddDrawing(std::string_view op, const LazyArgs<T...>& args) {
        if (!Counting(true)) Keep(op, args.Make(), true);
    }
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
    // Counts the call; true when the log only counts.
    bool Counting(bool draws) {
        ++m_counted;
        m_countedDrawing += draws;
        return m_mode == Mode::Count || RecordingPaused();
    }
    void Keep(std::string_view op, CallArgs args, bool draws);

    Mode m_mode = Mode::Record;
    size_t m_counted = 0;
    size_t m_countedDrawing = 0;
    DrawTape* m_tape = nullptr;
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

inline LazyArgs<> Args() { return LazyArgs<>{}; }
template <class... T>
LazyArgs<T...> Args(const T&... args) {
    return LazyArgs<T...>{std::tuple<const T&...>(args...)};
}

template <class... T>
CallArgs LazyArgs<T...>::Make() const {
    CallArgs out;
    std::apply(
        [&out](const T&... args) {
            out.values = Values{Value(args)...};
            bool first = true;
            ((out.text += (first ? "" : ", ") + FormatArg(args), first = false), ...);
        },
        refs);
    return out;
}

}  // namespace hostsim
