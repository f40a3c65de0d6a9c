// GBK and UTF-8 on Windows, through the system's code page 936. As with
// iconv on Linux (Gbk.cpp), a byte or sequence that does not convert is kept
// as it stands and the conversion goes on after it, so both give the same
// bytes for every text.
#include "Gbk.h"

#include "Platform.h"

namespace hostsim {

namespace {

constexpr UINT kGbk = 936;

// One character through UTF-16: `from` decodes it, `to` encodes it; false
// when either refuses it.
bool Recode(UINT from, UINT to, const char* text, int length, std::string* out) {
    wchar_t wide[4];
    int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text, length, wide, 4);
    if (units <= 0) return false;
    // The code page gives GBK's user-defined areas private-use characters;
    // GBK itself has none there, so they do not convert (as with iconv).
    for (int i = 0; i < units; ++i)
        if (wide[i] >= 0xE000 && wide[i] <= 0xF8FF) return false;
    char bytes[8];
    BOOL lossy = FALSE;
    // No look-alike stands in for a character the code page lacks.
    DWORD exact = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    int n = WideCharToMultiByte(to, exact, wide, units, bytes, sizeof bytes, nullptr,
                                to == CP_UTF8 ? nullptr : &lossy);
    if (n <= 0 || lossy) return false;
    out->append(bytes, static_cast<size_t>(n));
    return true;
}

// The length of the character that starts at `text[i]` in GBK or UTF-8.
size_t GbkLength(const std::string& text, size_t i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    return lead >= 0x81 && lead <= 0xFE && i + 1 < text.size() ? 2 : 1;
}

size_t Utf8Length(const std::string& text, size_t i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return i + n <= text.size() ? n : 1;
}

std::string Convert(UINT from, UINT to, size_t (*length)(const std::string&, size_t), const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            result += text[i++];
            continue;
        }
        size_t n = length(text, i);
        if (Recode(from, to, text.data() + i, static_cast<int>(n), &result)) {
            i += n;
        } else {
            result += text[i++];  // kept as it stands
        }
    }
    return result;
}

}  // namespace

std::string ToGbk(const std::string& utf8) { return Convert(CP_UTF8, kGbk, &Utf8Length, utf8); }
std::string ToUtf8(const std::string& gbk) { return Convert(kGbk, CP_UTF8, &GbkLength, gbk); }

}  // namespace hostsim
