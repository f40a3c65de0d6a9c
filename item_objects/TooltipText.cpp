#include "TooltipText.h"

#include <cstring>

const char* TooltipBuffer::Keep(std::string_view text, bool singleLine) {
    const size_t length = text.size() < SIZE - 1 ? text.size() : SIZE - 1;
    std::memset(m_text, 0, SIZE);
    std::memcpy(m_text, text.data(), length);
    if (singleLine)
        for (size_t i = 0; i < length; ++i)
            if (m_text[i] == '\n') m_text[i] = ';';
    return m_text;
}
