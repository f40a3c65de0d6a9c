// The quoted arguments of script events.
#include "QuotedArg.h"

namespace {
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
}  // namespace

const char* QuotedArg(const char* text, size_t maxChars, char* out, size_t outSize) {
    if (!out || outSize == 0) return out;
    size_t written = 0;
    // A null text skips the loop and leaves an empty string.
    for (size_t read = 0; text && read < maxChars && text[read] != '\0';) {
        const unsigned char c = static_cast<unsigned char>(text[read]);
        char part[2] = {text[read], 0};
        size_t width = 1;     // bytes written
        size_t consumed = 1;  // bytes read
        // Tested before the escapes because the second byte of a GBK pair can be 0x5C, a
        // backslash, and escaping it would split the character.
        if (IsLeadByte(c) && text[read + 1] != '\0') {
            if (read + 2 > maxChars) break;  // half a character is left out
            part[1] = text[read + 1];
            width = consumed = 2;
        } else if (c == '\'' || c == '\\' || c == '\n' || c == '\r') {
            part[0] = '\\';
            part[1] = c == '\n' ? 'n' : c == '\r' ? 'r' : static_cast<char>(c);
            width = 2;
        }
        // Keeps one byte for the terminator: with outSize 4 and 2 bytes written, an escape needs
        // 5, so it is left out whole.
        if (written + width + 1 > outSize) break;
        for (size_t k = 0; k < width; ++k) out[written++] = part[k];
        read += consumed;
    }
    out[written] = '\0';
    return out;
}
