// The text a tooltip builder returns. Every builder owns one static buffer
// of 1280 bytes: the finished text is copied into it (at most 1279
// characters and a zero) and stays valid until the same builder runs again.
// In one-line mode every line feed of the finished text becomes ';'.
#pragma once

#include <cstddef>
#include <string_view>

class TooltipBuffer {
public:
    static constexpr size_t SIZE = 1280;

    // Copies the text in (cut to the buffer) and answers the buffer.
    const char* Keep(std::string_view text, bool singleLine);
    const char* Text() const { return m_text; }

private:
    char m_text[SIZE] = {};
};
