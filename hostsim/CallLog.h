// What the modules asked of the stand-in host, in order: one record per host
// operation with its arguments, for tests and the runner's transcript.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hostsim {

struct CallRecord {
    std::string op;    // "Interface::Operation"
    std::string args;  // the arguments, formatted and separated by ", "
};

class CallLog {
public:
    void Add(std::string op, std::string args = std::string());
    const std::vector<CallRecord>& All() const { return m_records; }
    // The records of one operation, in order.
    std::vector<CallRecord> Of(const std::string& op) const;
    size_t Count(const std::string& op) const;
    // The index of the first record of `op` at or after `from`, or -1.
    long Find(const std::string& op, size_t from = 0) const;
    void Clear() { m_records.clear(); }

private:
    std::vector<CallRecord> m_records;
};

// Formats arguments for a record: Args(1, "a", 2.5) gives "1, a, 2.5".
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

inline std::string Args() { return std::string(); }
template <class T, class... Rest>
std::string Args(const T& first, const Rest&... rest) {
    std::string text = FormatArg(first);
    if constexpr (sizeof...(rest) > 0) text += ", " + Args(rest...);
    return text;
}

}  // namespace hostsim
