/*
 * Keeps host call arguments as typed values, compares and prints them, and reads them out of a
 * printf-style argument list. FormatValues walks the format: for a conversion it skips flags,
 * width and precision, reads the length modifier and then takes one argument of the matching C
 * type. The helpers that take arguments advance the same va_list, so a read of the wrong size
 * would spoil the values after it.
 */
#include "Value.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <ostream>
#include <type_traits>

namespace hostsim {

// m_pointer keeps its 0 for a null text, so the value equals Value::Null() and differs from an
// empty text.
Value::Value(const char* v) {
    if (v) {
        m_kind = Kind::Text;
        m_text = v;
    } else {
        m_kind = Kind::Pointer;
    }
}

// The bound for reals lies a little below 2^63 (about 9.223e18), since casting a real number
// outside the integer's range is undefined. 2.9 gives 2 and -2.9 gives -2.
long long Value::Int() const {
    switch (m_kind) {
    case Kind::Integer: return m_integer;
    case Kind::Real:  // truncated; NaN and what does not fit read as 0
        return std::isfinite(m_real) && std::fabs(m_real) < 9.2e18 ? static_cast<long long>(m_real) : 0;
    case Kind::Pointer: return static_cast<long long>(m_pointer);
    case Kind::Text: return 0;
    }
    return 0;
}

double Value::Real() const {
    switch (m_kind) {
    case Kind::Integer: return static_cast<double>(m_integer);
    case Kind::Real: return m_real;
    default: return 0;
    }
}

bool Value::operator==(const Value& other) const {
    // No conversion between kinds: 1 and 1.0 differ, while true equals 1 because both are
    // integers. An int -1 and 0xFFFFFFFFu differ too, as the latter is kept as 4294967295.
    if (m_kind != other.m_kind) return false;
    switch (m_kind) {
    case Kind::Integer: return m_integer == other.m_integer;
    case Kind::Real: return m_real == other.m_real;
    case Kind::Text: return m_text == other.m_text;
    case Kind::Pointer: return m_pointer == other.m_pointer;
    }
    return false;
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Integer: return out << value.Int();
    case Value::Kind::Real: return out << value.Real();
    case Value::Kind::Text: return out << '"' << value.Text() << '"';
    case Value::Kind::Pointer:
        if (value.IsNull()) return out << "null";
        // The stream is put back to decimal, or integers printed after a pointer would come out in
        // hex.
        return out << "0x" << std::hex << value.Address() << std::dec;
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const Values& values) {
    out << '{';
    for (size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
    return out << '}';
}

namespace {

enum class Length { None, Char, Short, Long, LongLong, LongDouble, Max, Size, Diff };

// Skips the flags, width and precision of a conversion; '*' takes an int.
const char* SkipWidthAndPrecision(const char* f, va_list& args) {
    while (*f && std::strchr("-+ #0'", *f)) ++f;
    // The int has to be taken although it is not kept: for "%*d" with 5 and 42, the conversion
    // would otherwise read 5 instead of 42.
    if (*f == '*') {
        (void)va_arg(args, int);
        ++f;
    }
    while (*f >= '0' && *f <= '9') ++f;
    if (*f == '.') {
        ++f;
        if (*f == '*') {
            (void)va_arg(args, int);
            ++f;
        }
        while (*f >= '0' && *f <= '9') ++f;
    }
    return f;
}

// Returns the position of the conversion letter. A single h or l is assumed first and widened to
// hh or ll when the letter is doubled.
const char* ReadLength(const char* f, Length* length) {
    *length = Length::None;
    switch (*f) {
    case 'h':
        ++f;
        *length = Length::Short;
        if (*f == 'h') {
            ++f;
            *length = Length::Char;
        }
        break;
    case 'l':
        ++f;
        *length = Length::Long;
        if (*f == 'l') {
            ++f;
            *length = Length::LongLong;
        }
        break;
    case 'q': ++f; *length = Length::LongLong; break;
    case 'L': ++f; *length = Length::LongDouble; break;
    case 'j': ++f; *length = Length::Max; break;
    case 'z': ++f; *length = Length::Size; break;
    case 't': ++f; *length = Length::Diff; break;
    default: break;
    }
    return f;
}

// A %lc argument: a wint_t, which arrives as an int where it is narrower
// (Windows has 16 bits).
Value WideCharArg(va_list& args) {
    using Passed = std::conditional_t<(sizeof(wint_t) < sizeof(int)), int, wint_t>;
    return static_cast<int>(static_cast<wint_t>(va_arg(args, Passed)));
}

// A char or short passed through "..." arrives as an int, so it is read as int and then cut to its
// own width, as printf does: %hhd with 300 gives 44.
Value SignedArg(Length length, va_list& args) {
    switch (length) {
    case Length::Char: return static_cast<signed char>(va_arg(args, int));
    case Length::Short: return static_cast<short>(va_arg(args, int));
    case Length::Long: return va_arg(args, long);
    case Length::LongLong: return va_arg(args, long long);
    case Length::Max: return static_cast<long long>(va_arg(args, intmax_t));
    case Length::Size: return static_cast<long long>(va_arg(args, ptrdiff_t));
    case Length::Diff: return static_cast<long long>(va_arg(args, ptrdiff_t));
    default: return va_arg(args, int);
    }
}

// Cut to width without a sign: %hhu with -1 gives 255, and %hx with 0x12345 gives 0x2345.
Value UnsignedArg(Length length, va_list& args) {
    switch (length) {
    case Length::Char: return static_cast<unsigned>(static_cast<unsigned char>(va_arg(args, unsigned)));
    case Length::Short: return static_cast<unsigned>(static_cast<unsigned short>(va_arg(args, unsigned)));
    case Length::Long: return va_arg(args, unsigned long);
    case Length::LongLong: return va_arg(args, unsigned long long);
    case Length::Max: return static_cast<unsigned long long>(va_arg(args, uintmax_t));
    case Length::Size: return static_cast<unsigned long long>(va_arg(args, size_t));
    case Length::Diff: return static_cast<unsigned long long>(va_arg(args, ptrdiff_t));
    default: return va_arg(args, unsigned);
    }
}

}  // namespace

Values FormatValues(const char* format, va_list args) {
    Values values;
    // No format means no way to know the arguments, so the list is left unread.
    if (!format) return values;
    va_list copy;
    va_copy(copy, args);
    for (const char* f = format; *f;) {
        if (*f++ != '%') continue;
        // "%%" prints a percent sign and takes no argument.
        if (*f == '%') {
            ++f;
            continue;
        }
        f = SkipWidthAndPrecision(f, copy);
        Length length;
        f = ReadLength(f, &length);
        const char conversion = *f;
        // The format ends inside a conversion, as in "50%". The values read so far are kept, and
        // the break still reaches va_end.
        if (!conversion) break;
        ++f;
        switch (conversion) {
        case 'd': case 'i': values.push_back(SignedArg(length, copy)); break;
        case 'u': case 'o': case 'x': case 'X': values.push_back(UnsignedArg(length, copy)); break;
        case 'c': values.push_back(length == Length::Long ? WideCharArg(copy) : va_arg(copy, int)); break;
        case 's':
            // A wide text is kept as its address, not as a text, so tests can compare only the
            // pointer.
            if (length == Length::Long)
                values.push_back(static_cast<const void*>(va_arg(copy, const wchar_t*)));
            else
                values.push_back(va_arg(copy, const char*));
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            if (length == Length::LongDouble)
                values.push_back(static_cast<double>(va_arg(copy, long double)));
            else
                values.push_back(va_arg(copy, double));
            break;
        case 'p': values.push_back(va_arg(copy, const void*)); break;
        // The pointer is taken to stay in step with the list, but nothing is written through it
        // and no value is kept.
        case 'n': (void)va_arg(copy, void*); break;
        default: f = "";  // a conversion the formatter does not know either: stop here
        }
    }
    va_end(copy);
    return values;
}

}  // namespace hostsim
