/*
 * Teaches the simulated server how many bytes each item request carries. Sizes are given by
 * message alone, by message and operation, or by message, operation and the value of a further
 * field, as finely as the layouts differ.
 */
#include "ItemRequests.h"

#include "Events.h"
#include "ItemMessages.h"
#include "PackageProtocol.h"

namespace hostsim {

void KnowItemRequests(PayloadSizes& sizes) {
    // Operations with the same layout share a size constant, as putting on and taking off do, so
    // changing pkg_wear affects both.
    const struct {
        uint8_t op;
        size_t size;
    } package[] = {
        {PKG_OP_NOTIFY, pkg_notify::SIZE},
        {PKG_OP_SPLIT, pkg_split::SIZE},
        {PKG_OP_USE_ITEM, pkg_use::SIZE},
        {PKG_OP_PUT_ON, pkg_wear::SIZE},
        {PKG_OP_TAKE_OFF, pkg_wear::SIZE},
        {PKG_OP_SET_SHORTCUT, pkg_shortcut::SIZE},
        {PKG_OP_CLEAR_SHORTCUT, pkg_clear_shortcut::SIZE},
        {PKG_OP_MOVE, pkg_move::SIZE},
        {PKG_OP_ITEM_EXPIRED, pkg_cell::SIZE},
        {PKG_OP_MOVE_SHORTCUT, pkg_move_shortcut::SIZE},
        {PKG_OP_BUY_STORAGE, pkg_buy_storage::SIZE},
        {PKG_OP_OPEN_CELLS, pkg_open_cells::SIZE},
        {PKG_OP_LOCK_ITEM, pkg_cell::SIZE},
        {PKG_OP_UNLOCK_ITEM, pkg_cell::SIZE},
        {PKG_OP_USE_ON_MOUNT, pkg_use_on_mount::SIZE},
    };
    for (const auto& layout : package) sizes.SetForOperation(MSG_PACKAGE, layout.op, layout.size);
    // Using an item has a size of its own for the two cast modes; other modes keep the one from
    // the table.
    sizes.SetForForm(MSG_PACKAGE, PKG_OP_USE_ITEM, pkg_use::MODE, pkg_use::MODE_CAST_AT_GROUND, pkg_use::CAST_SIZE);
    sizes.SetForForm(MSG_PACKAGE, PKG_OP_USE_ITEM, pkg_use::MODE, pkg_use::MODE_CAST_AT_TARGET, pkg_use::CAST_SIZE);
    sizes.Set(MSG_CAST_AT, cast_request::SIZE);
    sizes.Set(MSG_CAST, cast_request::SIZE);
    // A relayed request is told apart by the message number it carries inside, so this size holds
    // only when that is MSG_SMALLUI.
    sizes.SetForForm(MSG_NPC_SERVICE, NPC_OP_RELAY, npc_service_request::INNER_MESSAGE, MSG_SMALLUI,
                     small_ui_request::SIZE);
    sizes.SetForOperation(MSG_COMMON, COMMON_KIND_CAST_NOTICE, common_cast_notice::SIZE);
    // The payload is the name field alone, hence a field size and not a record size.
    sizes.Set(MSG_NAME_CHECK, name_check::NAME_SIZE);
    sizes.SetForOperation(MSG_COMMON, COMMON_KIND_RENAME, common_rename_request::SIZE);
    sizes.SetForOperation(MSG_COMMON, COMMON_KIND_PURCHASE_OFFER, common_purchase_offer::REQUEST_SIZE);
}

}  // namespace hostsim
