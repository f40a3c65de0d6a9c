// The text of a tooltip or item description, and the buffer a builder returns
// it in. Every builder writes its text through one TooltipText:
//
//   TooltipText out;
//   out.Add(Colour(TAG_UNMET)).Add("等级需求   ").Int(level).Line();
//   out.Format(FORMAT_LINE, "%d/%d", current, maximum);   // at most 259 bytes of it
//   out.Cut(name, NAME_BYTES);                              // a name, cut on a character
//   size_t from = out.Size(); out.Add(name); out.PadTo(from, 12);  // spaces up to 12 bytes
//   return out.Keep(s_buffer, singleLine);
//
// Texts are GBK: cuts never split a character (a lead byte 0x81 to 0xFE and
// the byte after it), and columns and paddings count bytes, which is how
// wide the client draws them. Every append is bounded: a formatted piece by
// its limit, the whole text by MAX_SIZE.
//
// Every builder owns one static TooltipBuffer of 1280 bytes: the finished
// text is copied in (at most 1279 bytes and a zero), and stays valid until the
// same builder runs again. In one-line mode every line feed becomes ';'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TooltipBuffer {
public:
    static constexpr size_t SIZE = 1280;

    // Copies the text in (cut to the buffer, never inside a character) and
    // answers the buffer.
    const char* Keep(std::string_view text, bool singleLine);
    const char* Text() const { return m_text; }

private:
    char m_text[SIZE] = {};
};

class TooltipText {
public:
    // The most a text holds; appends beyond it are cut.
    static constexpr size_t MAX_SIZE = 16384;
    // The limits the builders format their lines and names with.
    static constexpr size_t FORMAT_LINE = 259;
    static constexpr size_t FORMAT_SHORT = 127;
    static constexpr size_t NAME_BYTES = 31;

    // A text; null adds nothing.
    TooltipText& Add(std::string_view text);
    TooltipText& Add(const char* text) { return text ? Add(std::string_view(text)) : *this; }
    // The end of a line.
    TooltipText& Line() { return Add("\n"); }
    // An empty line: the line written so far is ended first.
    TooltipText& EmptyLine() {
        if (!m_text.empty() && m_text.back() != '\n') Line();
        return Line();
    }
    TooltipText& Int(long long value);
    // At most `limit` bytes of the formatted text (cut on a character), as a
    // bounded formatter into a buffer of limit + 1 bytes would give.
    TooltipText& Format(size_t limit, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // At most `maxBytes` bytes of a text, cut on a character.
    TooltipText& Cut(const char* text, size_t maxBytes);
    TooltipText& Spaces(size_t count);
    // Spaces until the bytes written since `from` (a Size() taken before)
    // reach `width`; none when they already do.
    TooltipText& PadTo(size_t from, size_t width);

    size_t Size() const { return m_text.size(); }
    bool Empty() const { return m_text.empty(); }
    const std::string& Str() const { return m_text; }
    void Clear() { m_text.clear(); }
    // Drops what was written after `size` (a Size() taken before).
    void Truncate(size_t size) {
        if (size < m_text.size()) m_text.resize(size);
    }
    // The text into the builder's buffer.
    const char* Keep(TooltipBuffer& buffer, bool singleLine) const { return buffer.Keep(m_text, singleLine); }

private:
    std::string m_text;
};
