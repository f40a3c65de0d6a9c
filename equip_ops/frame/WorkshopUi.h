// What a workshop module does with the host's UI module besides registering
// its hooks and Lua functions (UiRegistration.h): message boxes and their
// answers, control properties, and the workshop's sound cues.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QuotedArg.h"
#include "Trampolines.h"

class IHostItem;
class IItemContainer;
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
// The same for a record of the dialog's container only; false (nothing
// written) for another container.
bool SetQuerySwitchesFor(const HookRecord& record, int container, bool at25, bool at26, bool at28);

// The longest tooltip a dialog cell hands the host.
inline constexpr size_t CELL_TOOLTIP_CHARS = 4095;

// Writes a tooltip into a UIHOOK_CELL_TOOLTIP record: at most `maxChars`
// characters of the text (never half a character), inside the record's
// text buffer. Nothing for a null text.
void PutTooltip(const HookRecord& record, const char* text, size_t maxChars);

// Draws a cell's item into the cell of a UIHOOK_CELL_DRAW record as the
// dialogs draw what they hold (IItem::Draw with the record and zeros);
// false when the item is missing or has no object.
bool DrawCellItem(const HookRecord& record, IHostItem* item);
// Writes the tooltip of a cell's item (IItem::GetTooltip(null, false, 0)),
// at most `maxChars` characters, into a UIHOOK_CELL_TOOLTIP record; false
// when the item is missing or has no object.
bool PutItemTooltip(const HookRecord& record, IHostItem* item, size_t maxChars);
// The tooltip of a dialog whose cells are `cells`, container `container`:
// the item's of the record's cell, or `emptyFirst` for an empty cell 0, at
// most `maxChars` characters; false (nothing written) for another container.
bool PutDialogCellTooltip(const HookRecord& record, IItemContainer* cells, int container, const char* emptyFirst,
                          size_t maxChars);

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
