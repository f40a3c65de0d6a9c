// Texts handed to the UI scripts between quotes of a script event's format.
#pragma once

#include <cstddef>

// A text for a quoted argument of a script event ('%s' in its format): at
// most `maxChars` characters of `text` (never half a character), with every
// quote, backslash and line end escaped as a Lua string needs, so the text
// can never end the quotes early. Both bytes of a double-byte GBK character
// are copied as they are. Written into `out` (cut to `outSize`); returns out.
const char* QuotedArg(const char* text, size_t maxChars, char* out, size_t outSize);
