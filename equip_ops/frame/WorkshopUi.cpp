/*
 * Wraps the host UI calls that workshop dialogs share: boxes, control properties, sounds, and the
 * answers to cell hooks. The hook helpers read the container and index from the record and write
 * the reply into that same record, so each first checks that the record has data or belongs to the
 * caller's container. Tooltips pass from PutDialogCellTooltip through PutItemTooltip to
 * PutTooltip, which does the bounding. BoundedText is separate and assembles longer texts piece by
 * piece in a caller's buffer.
 */
#include "WorkshopUi.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "Events.h"
#include "IItem.h"
#include "IModule.h"
#include "ItemData.h"
#include "UIValue.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IUiControl.h"
#include "host/IVistapane.h"

void ShowWorkshopBox(IVistapane* ui, const char* text, int style, int boxId) {
    if (ui) ui->ShowMessageBox(text, "Message", style, 0, boxId, 0, 0, 0, "Check Message");
}

bool ReadBoxAnswer(const HookRecord& record, BoxAnswer* out) {
    if (!record.Data() || !out) return false;
    bytes::View view(record.Data(), record.Size());
    out->boxId = view.I32(hook_answer::BOX_ID);
    out->answer = view.I32(hook_answer::ANSWER);
    return true;
}

void SetControlProperty(IVistapane* ui, const char* controlName, int kind, double number) {
    // A null module or name ends up as a null control, so one test covers every miss.
    IUiControl* control = ui && controlName ? ui->FindControl(controlName) : nullptr;
    if (!control) return;
    UIValue value;
    value.kind = kind;
    value.sub = 0;
    value.number = number;
    control->SetProperty(&value);
}

void PlaySoundCue(IModule* module, uint32_t hash) {
    if (module) module->SendEvent(EVT_SOUND, SOUND_NAMED, static_cast<intptr_t>(hash), 0, 0, 0, 0);
}

void SetQuerySwitches(const HookRecord& record, bool at25, bool at26, bool at28) {
    // The offsets count from SWITCHES: byte 25 is SWITCHES + 1. Byte 27, between the second and
    // third switch, is left as the host set it.
    record.U8(hook_query_cell::SWITCHES + 1, at25 ? 1 : 0);
    record.U8(hook_query_cell::SWITCHES + 2, at26 ? 1 : 0);
    record.U8(hook_query_cell::SWITCHES + 4, at28 ? 1 : 0);
}

bool SetQuerySwitchesFor(const HookRecord& record, int container, bool at25, bool at26, bool at28) {
    if (!record.Data() || bytes::View(record.Data(), record.Size()).I32(hook_query_cell::CONTAINER) != container)
        return false;
    SetQuerySwitches(record, at25, at26, at28);
    return true;
}

void PutTooltip(const HookRecord& record, const char* text, size_t maxChars) {
    // The size test also keeps the unsigned subtraction below from wrapping round.
    if (!text || !record.Data() || record.Size() <= hook_tooltip::TEXT) return;
    // One more than maxChars leaves space for the zero end: 4095 characters need 4096 bytes. The
    // record's own room wins when it is smaller.
    const size_t room = std::min(record.Size() - hook_tooltip::TEXT, maxChars + 1);
    item_data::CopyGbkText(reinterpret_cast<char*>(record.Data() + hook_tooltip::TEXT), room, text);
}

bool DrawCellItem(const HookRecord& record, IHostItem* item) {
    IItem* object = item ? item->GetItem() : nullptr;
    if (!object || !record.Data()) return false;
    object->Draw(reinterpret_cast<const ItemCellArgs*>(record.Data()), 0, 0, 0, 0, 0, 0, 0);
    return true;
}

bool PutItemTooltip(const HookRecord& record, IHostItem* item, size_t maxChars) {
    IItem* object = item ? item->GetItem() : nullptr;
    if (!object) return false;
    PutTooltip(record, object->GetTooltip(nullptr, false, 0), maxChars);
    return true;
}

bool PutDialogCellTooltip(const HookRecord& record, IItemContainer* cells, int container, const char* emptyFirst,
                          size_t maxChars) {
    const bytes::View cell(record.Data(), record.Size());
    if (!cell.Data() || cell.I32(hook_tooltip::CONTAINER) != container) return false;
    const int index = cell.I32(hook_tooltip::INDEX);
    // An index outside the container is treated like an empty cell.
    IHostItem* item = cells && index >= 0 && index < cells->GetCapacity() ? cells->GetItem(index) : nullptr;
    // Only cell 0 falls back to emptyFirst; other empty cells leave the text alone, yet the answer
    // is still true because the container matched.
    if (!PutItemTooltip(record, item, maxChars) && index == 0) PutTooltip(record, emptyFirst, maxChars);
    return true;
}

// A null buffer gets size 0, which makes each later Add do nothing.
BoundedText::BoundedText(char* buffer, size_t size) : m_buffer(buffer), m_size(buffer ? size : 0) {
    if (m_size) m_buffer[0] = '\0';
}

BoundedText& BoundedText::Add(const char* text) {
    // At least one byte besides the zero end must be free: with size 10 and length 9 nothing is
    // added.
    if (!text || m_length + 1 >= m_size) return *this;
    // The copy starts on the old zero end, so the parts join into one text.
    m_length += item_data::CopyGbkText(m_buffer + m_length, m_size - m_length, text);
    return *this;
}

BoundedText& BoundedText::Format(const char* format, ...) {
    // Formatting into a separate array lets an argument point into the text being built; a part is
    // cut at 511 bytes.
    char part[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(part, sizeof part, format, args);
    va_end(args);
    return Add(part);
}
