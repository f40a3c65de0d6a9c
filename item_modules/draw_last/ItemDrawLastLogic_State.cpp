// The cell state table: the drag hooks mark the dragged cell, the key hooks
// the shortcut-bar cell of a key held down. The hooks answer 0, so the input
// goes on to the other modules.
#include "ItemDrawLastLogic.h"

#include "ItemRecords.h"
#include "host/ITidings.h"

int* CItemDrawLastLogic::StateOf(int container, int cell) {
    // Records come from the host: a cell outside the table is not written.
    if (container < 0 || container >= CONTAINERS || cell < 0 || cell >= CELLS) return nullptr;
    return &m_cellState[container][cell];
}

int CItemDrawLastLogic::Ignore(HookRecord) { return 0; }

int CItemDrawLastLogic::OnDragBegin(HookRecord record) {
    const bytes::View drag = ReadHook(record);
    if (int* state = record.Data() ? StateOf(drag.I32(hook_cell::CONTAINER), drag.I32(hook_cell::INDEX)) : nullptr)
        *state = STATE_DRAGGED;
    return 0;
}

int CItemDrawLastLogic::OnDragEnd(HookRecord record) {
    const bytes::View drag = ReadHook(record);
    if (int* state = record.Data() ? StateOf(drag.I32(hook_cell::CONTAINER), drag.I32(hook_cell::INDEX)) : nullptr)
        *state = STATE_NORMAL;
    return 0;
}

// 'p' to 'y' are the cells of the bar's second row; the digits are the first
// row's, but not while text input has the keyboard.
std::optional<int> CItemDrawLastLogic::KeyToCell(HookRecord record) {
    if (!m_notices || !record.Data()) return std::nullopt;
    const char key = static_cast<char>(ReadHook(record).U8(hook_key::KEY));
    if (key >= 'p' && key <= 'y') return 10 + (key - 'p');
    if (m_notices->IsTyping() > 0) return std::nullopt;
    if (key >= '1' && key <= '9') return key - '1';
    if (key == '0') return 9;
    return std::nullopt;
}

int CItemDrawLastLogic::OnKeyDown(HookRecord record) {
    if (std::optional<int> cell = KeyToCell(record)) *StateOf(CONTAINER_SHORTCUT_BAR, *cell) = STATE_KEY_HELD;
    return 0;
}

int CItemDrawLastLogic::OnKeyUp(HookRecord record) {
    if (std::optional<int> cell = KeyToCell(record)) *StateOf(CONTAINER_SHORTCUT_BAR, *cell) = STATE_NORMAL;
    return 0;
}
