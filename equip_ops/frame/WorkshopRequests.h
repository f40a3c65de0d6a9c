// How workshop requests leave: the function request (EVT_REQUEST REQUEST_SEND
// with a 138-byte EquipOpRequest, relayed by the host as MSG_EQUIP), the
// direct send through the host's send buffer, and the guarded send through
// the account lock; and the item locations the requests carry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "EquipOps.h"
#include "SendPaths.h"

class IHostItem;
class IModule;
class INetSender;
class IVaultkey;

// A request built afresh: 138 bytes, the opcode first, all zero after it.
class EquipOpRequest {
public:
    explicit EquipOpRequest(uint8_t opcode);
    bytes::Writer Writer() { return bytes::Writer(m_bytes, sizeof m_bytes); }
    const unsigned char* Data() const { return m_bytes; }
    static constexpr size_t Size() { return equip_request::SIZE; }

private:
    unsigned char m_bytes[equip_request::SIZE];
};

// IModule::SendEvent4(EVT_REQUEST, REQUEST_SEND, function id, request, 0, 0).
// The answer arrives later as MSG_EQUIP; the event's own result means nothing.
void SendFunctionRequest(IModule* sender, int functionId, const EquipOpRequest& request);

// IVaultkey::SendGuarded(lock type, 0, null, 0, 0, -1): only asks whether the
// operation may go ahead; the lock answers with EVT_LOCK events.
void AskLockPermission(IVaultkey* lock, int lockType);

// ItemLocation {container, 0xFF, index, count}: written at `offset` when its
// four bytes fit the writer; each value keeps its low byte.
bool WriteItemLocation(const bytes::Writer& out, size_t offset, int container, int index, int count);
// The packed form: container | 0xFF << 8 | index << 16 | count << 24.
uint32_t PackLocation(int container, int index, int count);
// The packed location of a dialog cell's reference: the reference's source
// container and index as stored, the cell item's count; 0 when the cell item
// has no reference object attached.
uint32_t PackItemLocation(IHostItem* cellItem);
