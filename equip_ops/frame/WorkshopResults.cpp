/*
 * Decodes the answers a workshop module receives from event parameters. In choice and box answers
 * param1 tells whose question was answered and param2 holds the answer; for an equipment result
 * param2 is the body's address.
 */
#include "WorkshopResults.h"

#include "EquipOps.h"
#include "Events.h"
#include "IEventListener.h"
#include "IModule.h"
#include "host/HostLimits.h"

bool ReadEquipResult(const Event* e, EquipResult* out) {
    if (!e || !e->param2 || !out) return false;
    // The body lies in the host's receive buffer, which holds this much.
    out->body = bytes::View(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    out->result = out->body.I16(equip_result::RESULT);
    out->opcode = out->body.U8(equip_result::OPCODE);
    return true;
}

bool ReadChoice(const Event* e, int tag, int* option) {
    // Tested before *option is written, so another asker's answer leaves it untouched; a null
    // option just tests the tag.
    if (!e || e->param1 != tag) return false;
    if (option) *option = static_cast<int>(e->param2);
    return true;
}

void ReplyChoice(IModule* module, int accepted) {
    if (module) module->SendEvent(EVT_SERVICE, SERVICE_CHOICE_REPLY, accepted, 0, 0, 0, 0);
}

bool ReadConfirmAnswer(const Event* e, int box, bool* ok) {
    if (!e || e->param1 != box) return false;
    if (ok) *ok = e->param2 == 1;
    return true;
}
