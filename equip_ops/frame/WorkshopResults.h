// What comes back to a workshop module: EquipOpResult bodies of MSG_EQUIP,
// dispatched by opcode, the answers of two-choice dialogs and of host confirm
// boxes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "Bytes.h"

struct Event;
class IModule;

// An EquipOpResult in the host's receive buffer.
struct EquipResult {
    int result = 0;     // 0 success, otherwise a message number
    int opcode = 0;     // EQUIP_OP_*
    bytes::View body;   // the whole body, so opcode data is read at its offsets
};
// False without a body (param2 of the EVT_SERVER event).
bool ReadEquipResult(const Event* e, EquipResult* out);

// One opcode a module handles and its handler.
template <class C>
struct ResultRow {
    int opcode;
    int (C::*handler)(const EquipResult& result);
};

// Calls the handler of the result's opcode; 0 for opcodes that are not the
// module's (they belong to another module) and for a missing body.
template <class C>
int DispatchEquipResult(C* module, const Event* e, std::span<const ResultRow<std::type_identity_t<C>>> rows) {
    EquipResult result;
    if (!module || !ReadEquipResult(e, &result)) return 0;
    for (const ResultRow<C>& row : rows)
        if (row.opcode == result.opcode) return (module->*row.handler)(result);
    return 0;
}

// The option of a two-choice dialog's answer (EVT_SERVICE SELECT, CONFIRM or
// CANCEL) when it carries the module's tag; false for other tags.
bool ReadChoice(const Event* e, int tag, int* option);
// EVT_SERVICE SERVICE_CHOICE_REPLY: 1 accepts the selection, 0 refuses it.
void ReplyChoice(IModule* module, int accepted);

// The answer of a host confirm box (EVT_MSGBOX MSGBOX_ANSWER) with message
// number `box`; false for other boxes. *ok is true for OK.
bool ReadConfirmAnswer(const Event* e, int box, bool* ok);
