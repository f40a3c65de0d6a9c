/*
 * Looks up, in a fixed table, whether an event's parameter points at a record and how long that
 * record is. Type, code and parameter number must all match; a miss returns null.
 */
#include "EventRecords.h"

#include "Events.h"
#include "ItemEvents.h"
#include "ItemMessages.h"
#include "ItemRecords.h"
#include "PackageProtocol.h"
#include "host/HostLimits.h"

namespace hostsim {

namespace {

// Each row covers one parameter, so an event carrying two records needs two rows: ITEM_APPLY has
// one for parameter 2 and one for parameter 4.
const EventRecord kRecords[] = {
    {EVT_REQUEST, REQUEST_SEND, 2, EQUIP_REQUEST_SIZE},
    // The blocks the item module re-raises from package replies.
    {EVT_SERVER, PACKAGE_BLOCK_A, 2, RECEIVE_BUFFER_SIZE},
    {EVT_SERVER, PACKAGE_BLOCK_B, 2, RECEIVE_BUFFER_SIZE},
    {EVT_SERVER, PACKAGE_BLOCK_C, 2, RECEIVE_BUFFER_SIZE},
    {EVT_ITEM_NOTICE, ROLE_BLOCK_NOTICE, 1, 0},
    {EVT_ITEM, ITEM_CELLS_UPDATED, 1, container_record::SIZE},
    {EVT_ITEM, ITEM_AVATAR_STYLE, 1, 1},
    {EVT_ITEM, ITEM_ATTR_CHANGED, 1, item_attr_msg::RECORD_SIZE},
    {EVT_ITEM, ITEM_ATTR_CHANGED, 2, 0},
    {EVT_ITEM, ITEM_PICK_CANCEL, 2, cell_ref::SIZE},
    {EVT_ITEM, ITEM_PICKED, 2, cell_ref::SIZE},
    {EVT_ITEM, ITEM_APPLY, 2, cell_ref::SIZE},
    {EVT_ITEM, ITEM_APPLY, 4, cell_ref::SIZE},
    {EVT_CLIENT, CLIENT_USE_AT_TARGET, 1, pending_cast::SIZE},
};

}  // namespace

const EventRecord* FindEventRecord(int type, int code, int param) {
    // The returned row lies in the static table, so callers may keep the pointer.
    for (const EventRecord& row : kRecords)
        if (row.type == type && row.code == code && row.param == param) return &row;
    return nullptr;
}

}  // namespace hostsim
