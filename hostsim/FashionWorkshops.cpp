#include "FashionWorkshops.h"

#include "EquipOps.h"
#include "Events.h"

namespace hostsim {

namespace {
// Opcode, fashion, hole and tool: the clear, cut and rubbing-tool requests.
constexpr size_t EMBROIDERY_TOOL_REQUEST_SIZE = 10;
}  // namespace

void KnowEmbroideryRequests(PayloadSizes& sizes) {
    for (uint8_t opcode : {EQUIP_OP_EMBROID_CLEAR, EQUIP_OP_EMBROID_CUT, EQUIP_OP_EMBROID_TOOL})
        sizes.SetForOperation(MSG_EQUIP, opcode, EMBROIDERY_TOOL_REQUEST_SIZE);
}

}  // namespace hostsim
