// What a workshop module does with the host's UI module besides registering
// its hooks and Lua functions (UiRegistration.h): message boxes and their
// answers, control properties, and the workshop's sound cues.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Trampolines.h"

class IModule;
class IVistapane;

// A UI message box of the workshop ("Message", "Check Message"); its answer
// comes back through the module's UIHOOK_DIALOG_ANSWER callback.
void ShowWorkshopBox(IVistapane* ui, const char* text, int style, int boxId);

// The answer of a message box as the dialog-answer hook's record gives it.
struct BoxAnswer {
    int boxId = 0;
    int answer = 0;  // 1 = OK
};
// False for a record without data.
bool ReadBoxAnswer(const HookRecord& record, BoxAnswer* out);

// Sets property `kind` of the named control to `number` (UIValue {kind, 0,
// number, ""}); nothing when the control is not found.
void SetControlProperty(IVistapane* ui, const char* controlName, int kind, double number);

// Raises EVT_SOUND SOUND_NAMED with the cue's hash (SOUND_WORKSHOP_*).
void PlaySoundCue(IModule* module, uint32_t hash);

// UIHOOK_QUERY_CELL: the switches a dialog cell answers with, record bytes
// 25, 26 and 28 (1 or 0).
void SetQuerySwitches(const HookRecord& record, bool at25, bool at26, bool at28);

// Writes a tooltip into a UIHOOK_CELL_TOOLTIP record: at most `maxChars`
// characters of the text (never half a character), inside the record's
// text buffer. Nothing for a null text.
void PutTooltip(const HookRecord& record, const char* text, size_t maxChars);

// A text for a quoted argument of a script event ('%s' in its format): at
// most `maxChars` characters of `text` (never half a character), with every
// quote, backslash and line end escaped as a Lua string needs, so the text
// can never end the quotes early. Both bytes of a double-byte GBK character
// are copied as they are. Written into `out` (cut to `outSize`); returns out.
const char* QuotedArg(const char* text, size_t maxChars, char* out, size_t outSize);

// A text built in a buffer of fixed size: every part added is cut so that
// the text and its zero end stay inside, never splitting a character.
class BoundedText {
public:
    BoundedText(char* buffer, size_t size);
    BoundedText& Add(const char* text);
    BoundedText& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const char* Text() const { return m_buffer; }
    size_t Length() const { return m_length; }

private:
    char* m_buffer;
    size_t m_size;
    size_t m_length = 0;
};
