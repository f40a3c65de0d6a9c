// Stored texts: most literals of the libraries (peer keys, paths, table names,
// formats, labels) are held in the binary in an encoded form and turned back
// into plain text by DecodeString on first use.
//
// In the source a stored text is written plainly, STORED("text"); the encoder
// below runs at compile time, so only the encoded form reaches the binary.
// Each plain byte becomes two symbol characters: the byte XOR the low byte of
// key entry (position mod 26), high nibble first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stored {

// The sixteen symbol characters, by value 0..15.
inline constexpr char kSymbols[17] = "QfZxMwRkTbPjLvNs";

// Key entries; only their low bytes are used.
inline constexpr uint16_t kKeys[26] = {
    0x3A5C, 0x1197, 0x62E3, 0x0B41, 0x7F28, 0x2C6D, 0x55B0, 0x4E19, 0x0DF4, 0x6A8E, 0x13C2, 0x3857, 0x71A9,
    0x2F36, 0x4CE5, 0x0874, 0x5D1B, 0x66C8, 0x1A2F, 0x7493, 0x3BD6, 0x0E6A, 0x48F1, 0x2307, 0x5F8C, 0x1B3D,
};

inline constexpr size_t kMaxPlainLength = 2047;

constexpr unsigned char KeyByte(size_t position) { return static_cast<unsigned char>(kKeys[position % 26] & 0xFF); }

// The value of a symbol character; any other character counts as 0.
constexpr unsigned SymbolValue(char c) {
    for (unsigned v = 0; v < 16; ++v)
        if (kSymbols[v] == c) return v;
    return 0;
}

template <size_t N>
struct Plain {
    char text[N]{};
    consteval Plain(const char (&literal)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = literal[i];
    }
};

template <size_t N>
struct Encoded {
    char text[2 * (N - 1) + 1]{};
};

template <size_t N>
consteval Encoded<N> Encode(const Plain<N>& plain) {
    static_assert(N - 1 <= kMaxPlainLength, "a stored text holds at most 2047 bytes");
    Encoded<N> out{};
    for (size_t i = 0; i + 1 < N; ++i) {
        unsigned char b = static_cast<unsigned char>(plain.text[i]) ^ KeyByte(i);
        out.text[2 * i] = kSymbols[b >> 4];
        out.text[2 * i + 1] = kSymbols[b & 15];
    }
    out.text[2 * (N - 1)] = '\0';
    return out;
}

template <Plain P>
inline constexpr auto kEncoded = Encode(P);

}  // namespace stored

// The encoded form of a literal (a char array in the binary).
#define STORED_RAW(literal) (::stored::kEncoded<::stored::Plain(literal)>.text)
// The plain text of a stored literal, decoded (and cached) on first use.
#define STORED(literal) ::DecodeString(STORED_RAW(literal))

// The plain form of an encoded text: null for null, the empty text when the
// decoder's guard stays busy. The result lives until the library is unloaded.
const char* DecodeString(const char* encoded);

// A name that a static table holds (a peer key, a Lua function's name, an
// image path): stored encoded, or plain where the host fixes it. Tables of
// such names are constant; the text is decoded when it is used.
struct RowName {
    const char* text = nullptr;  // encoded when stored; null: no name
    bool stored = false;

    const char* Plain() const { return stored ? DecodeString(text) : text; }
    constexpr bool Empty() const { return text == nullptr; }
};

#define STORED_NAME(literal) (::RowName{STORED_RAW(literal), true})
#define PLAIN_NAME(literal) (::RowName{(literal), false})
