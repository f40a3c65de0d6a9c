/*
 * Collects a tooltip's text in one growing string and hands the finished text to a fixed buffer.
 * Appends go through Add or Spaces, which measure the room left under MAX_SIZE, so the string
 * stays within it and that subtraction cannot wrap. Cuts by byte count go through GbkFit, first
 * for a piece's own limit and then for the room left.
 */
#include "TooltipText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ItemData.h"

const char* TooltipBuffer::Keep(std::string_view text, bool singleLine) {
    const size_t length = item_data::GbkFit(text.data(), text.size(), SIZE - 1);
    // Zeroing the whole buffer also supplies the terminator. It happens before the copy, so text
    // must not point into m_text.
    std::memset(m_text, 0, SIZE);
    std::memcpy(m_text, text.data(), length);
    // A GBK trail byte starts at 0x40, so a byte equal to '\n' is a real line feed.
    if (singleLine)
        for (size_t i = 0; i < length; ++i)
            if (m_text[i] == '\n') m_text[i] = ';';
    return m_text;
}

TooltipText& TooltipText::Add(std::string_view text) {
    const size_t room = MAX_SIZE - m_text.size();
    m_text.append(text.data(), item_data::GbkFit(text.data(), text.size(), room));
    return *this;
}

TooltipText& TooltipText::Int(long long value) {
    char digits[24];
    size_t at = sizeof digits;
    // Negating as unsigned keeps the lowest long long valid, whose magnitude has no signed form.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    do {
        digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[--at] = '-';
    return Add(std::string_view(digits + at, sizeof digits - at));
}

TooltipText& TooltipText::Format(size_t limit, const char* format, ...) {
    if (!format) return *this;
    char piece[1024];
    if (limit >= sizeof piece) limit = sizeof piece - 1;
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    if (written <= 0) return *this;
    // vsnprintf reports the untruncated length: 1500 means 1023 bytes are in piece.
    size_t length = static_cast<size_t>(written) < sizeof piece ? static_cast<size_t>(written) : sizeof piece - 1;
    return Add(std::string_view(piece, item_data::GbkFit(piece, length, limit)));
}

TooltipText& TooltipText::Cut(const char* text, size_t maxBytes) {
    if (!text) return *this;
    const size_t length = std::strlen(text);
    return Add(std::string_view(text, item_data::GbkFit(text, length, maxBytes)));
}

TooltipText& TooltipText::Spaces(size_t count) {
    const size_t room = MAX_SIZE - m_text.size();
    m_text.append(count < room ? count : room, ' ');
    return *this;
}

TooltipText& TooltipText::PadTo(size_t from, size_t width) {
    const size_t written = m_text.size() > from ? m_text.size() - from : 0;
    return written < width ? Spaces(width - written) : *this;
}
