#include "WorkshopRequests.h"

#include "Events.h"
#include "IModule.h"
#include "IRefItem.h"
#include "ItemRecords.h"
#include "WorkshopDialog.h"
#include "host/HostLimits.h"
#include "host/IHostItem.h"
#include "host/INetSender.h"
#include "host/IVaultkey.h"

EquipOpRequest::EquipOpRequest(uint8_t opcode) {
    bytes::Writer out = Writer();
    out.Zero(0, sizeof m_bytes);
    out.U8(equip_request::OPCODE, opcode);
}

void SendFunctionRequest(IModule* sender, int functionId, const EquipOpRequest& request) {
    if (!sender) return;
    sender->SendEvent4(EVT_REQUEST, REQUEST_SEND, functionId, reinterpret_cast<intptr_t>(request.Data()), 0, 0);
}

void AskLockPermission(IVaultkey* lock, int lockType) {
    if (lock) lock->SendGuarded(lockType, 0, nullptr, 0, 0, -1);
}

bool WriteItemLocation(const bytes::Writer& out, size_t offset, int container, int index, int count) {
    if (!out.Data() || !bytes::Fits(out.Size(), offset, item_location::SIZE)) return false;
    out.U8(offset + item_location::CONTAINER, static_cast<uint8_t>(container));
    out.U8(offset + item_location::PAGE, item_location::NO_PAGE);
    out.U8(offset + item_location::CELL, static_cast<uint8_t>(index));
    out.U8(offset + item_location::COUNT, static_cast<uint8_t>(count));
    return true;
}

uint32_t PackLocation(int container, int index, int count) {
    return static_cast<uint32_t>(static_cast<uint8_t>(container)) | uint32_t(item_location::NO_PAGE) << 8 |
           uint32_t(static_cast<uint8_t>(index)) << 16 | uint32_t(static_cast<uint8_t>(count)) << 24;
}

uint32_t PackItemLocation(IHostItem* cellItem) {
    IRefItem* ref = RefItemOf(cellItem);
    if (!ref) return 0;
    return PackLocation(ref->GetRefContainer(), ref->GetRefIndex(), cellItem->GetAttr(ITEM_ATTR_COUNT));
}
