/*
 * Builds the byte layouts in which workshop operations leave the module and hands them to the
 * host. One path fills an EquipOpRequest and raises it as an event, another writes straight into
 * the host's send buffer, and the lock call only asks for permission. The location helpers give
 * the four-byte item reference either in place or as one integer. No state is kept between calls.
 */
#include "WorkshopRequests.h"

#include "Events.h"
#include "IModule.h"
#include "IRefItem.h"
#include "ItemRecords.h"
#include "PackageProtocol.h"
#include "WorkshopDialog.h"
#include "host/HostLimits.h"
#include "host/IHostItem.h"
#include "host/INetSender.h"
#include "host/IVaultkey.h"

EquipOpRequest::EquipOpRequest(uint8_t opcode) {
    bytes::Writer out = Writer();
    // The array has no initialiser, so this clears it; the opcode must come after, or it would be
    // wiped.
    out.Zero(0, sizeof m_bytes);
    out.U8(equip_request::OPCODE, opcode);
}

void SendFunctionRequest(IModule* sender, int functionId, const EquipOpRequest& request) {
    if (!sender) return;
    // The event carries the address of the bytes, so the request must outlive this call.
    sender->SendEvent4(EVT_REQUEST, REQUEST_SEND, functionId, reinterpret_cast<intptr_t>(request.Data()), 0, 0);
}

void AskLockPermission(IVaultkey* lock, int lockType) {
    if (lock) lock->SendGuarded(lockType, 0, nullptr, 0, 0, -1);
}

int UseOnTargetContainer(int container) {
    switch (container) {
    case CONTAINER_EQUIPPED: return SERVER_CONTAINER_EQUIPPED;
    case CONTAINER_PET_ITEMS: return SERVER_CONTAINER_PET_ITEMS;
    case CONTAINER_PETS: return SERVER_CONTAINER_PETS;
    default: return container;
    }
}

bool WriteUseOnTarget(INetSender* net, const UseOnTargetPair& pair, int16_t value) {
    bytes::Writer out = SendBufferWriter(net);
    if (!out.Data()) return false;
    // The buffer may still hold an earlier request, so every byte is cleared before the named ones
    // are set.
    out.Zero(0, pkg_use::SIZE);
    out.U8(0, PKG_OP_USE_ITEM);
    out.U8(pkg_use::CONTAINER, static_cast<uint8_t>(UseOnTargetContainer(pair.toolContainer)));
    out.U8(pkg_use::INDEX, static_cast<uint8_t>(pair.toolIndex));
    // An unset page (-1) goes out as 255, since the cast keeps the low byte.
    out.U8(pkg_use::PAGE, static_cast<uint8_t>(pair.toolPage));
    out.I16(pkg_use::SHORT_VALUE, value);
    out.U8(pkg_use::MODE, pkg_use::MODE_ON_TARGET);
    out.U8(pkg_use::TARGET_CONTAINER, static_cast<uint8_t>(UseOnTargetContainer(pair.targetContainer)));
    out.U8(pkg_use::TARGET_PAGE, static_cast<uint8_t>(pair.targetPage));
    out.U8(pkg_use::TARGET_INDEX, static_cast<uint8_t>(pair.targetIndex));
    out.U8(pkg_use::TARGET_COUNT, 1);
    return true;
}

bool WriteItemLocation(const bytes::Writer& out, size_t offset, int container, int index, int count) {
    // Checked for all four bytes first, so a location is never written in part.
    if (!out.Data() || !bytes::Fits(out.Size(), offset, item_location::SIZE)) return false;
    out.U8(offset + item_location::CONTAINER, static_cast<uint8_t>(container));
    out.U8(offset + item_location::PAGE, item_location::NO_PAGE);
    out.U8(offset + item_location::CELL, static_cast<uint8_t>(index));
    out.U8(offset + item_location::COUNT, static_cast<uint8_t>(count));
    return true;
}

uint32_t PackLocation(int container, int index, int count) {
    // Each value is cut to a byte before shifting, so a large or negative one cannot spill into
    // its neighbours. Container 1, index 5, count 2 give 0x0205FF01.
    return static_cast<uint32_t>(static_cast<uint8_t>(container)) | uint32_t(item_location::NO_PAGE) << 8 |
           uint32_t(static_cast<uint8_t>(index)) << 16 | uint32_t(static_cast<uint8_t>(count)) << 24;
}

uint32_t PackItemLocation(IHostItem* cellItem) {
    IRefItem* ref = RefItemOf(cellItem);
    if (!ref) return 0;
    // Place and count have different sources: the reference names where the item lies, the cell
    // item says how many units.
    return PackLocation(ref->GetRefContainer(), ref->GetRefIndex(), cellItem->GetAttr(ITEM_ATTR_COUNT));
}
