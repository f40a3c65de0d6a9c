// A value as a module handed it to the host: an integer, a real number, a
// text or a pointer. The stand-in keeps the arguments of host calls, script
// events, messages and log lines as values, so tests compare values instead
// of taking formatted texts apart:
//
//   EXPECT_EQ(host.calls().Of("IImage::DrawPart")[0].values, (Values{"a.gsa", 10, 20, 0, 0, 0xFFFFFFFFu}));
#pragma once

#include <cstdarg>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace hostsim {

class Value {
public:
    enum class Kind { Integer, Real, Text, Pointer };

    Value() = default;
    Value(bool v) : m_integer(v ? 1 : 0) {}
    Value(int v) : m_integer(v) {}
    Value(long v) : m_integer(v) {}
    Value(long long v) : m_integer(v) {}
    Value(unsigned v) : m_integer(static_cast<long long>(v)) {}
    Value(unsigned long v) : m_integer(static_cast<long long>(v)) {}
    // Values above the signed range keep their bits.
    Value(unsigned long long v) : m_integer(static_cast<long long>(v)) {}
    Value(double v) : m_kind(Kind::Real), m_real(v) {}
    Value(float v) : m_kind(Kind::Real), m_real(v) {}
    // A null text is a null pointer.
    Value(const char* v);
    Value(std::string v) : m_kind(Kind::Text), m_text(std::move(v)) {}
    Value(const void* v) : m_kind(Kind::Pointer), m_pointer(reinterpret_cast<uintptr_t>(v)) {}
    static Value Null() { return Value(static_cast<const void*>(nullptr)); }

    Kind kind() const { return m_kind; }
    bool IsInteger() const { return m_kind == Kind::Integer; }
    bool IsText() const { return m_kind == Kind::Text; }
    bool IsNull() const { return m_kind == Kind::Pointer && m_pointer == 0; }
    // The integer (a real number truncated, a pointer's address, 0 for a text
    // and for a real number no integer holds).
    long long Int() const;
    // The number (an integer as a real number, 0 for a text or pointer).
    double Real() const;
    // The text ("" for the other kinds).
    const std::string& Text() const { return m_text; }
    uintptr_t Address() const { return m_kind == Kind::Pointer ? m_pointer : 0; }

    // Equal kind and equal value.
    bool operator==(const Value& other) const;

private:
    Kind m_kind = Kind::Integer;
    long long m_integer = 0;
    double m_real = 0;
    std::string m_text;
    uintptr_t m_pointer = 0;
};

using Values = std::vector<Value>;

// Integers and texts as themselves, reals with %g, pointers as null or an address.
std::ostream& operator<<(std::ostream& out, const Value& value);
std::ostream& operator<<(std::ostream& out, const Values& values);

// The arguments a printf-style format takes from `args`, as values, in order
// (%d and the other integer conversions, %c, %s, %f and the other real
// conversions, %p; a '*' width or precision is read past, not kept). The
// list is read from a copy, so `args` can still be handed to the formatter.
Values FormatValues(const char* format, va_list args);

}  // namespace hostsim
