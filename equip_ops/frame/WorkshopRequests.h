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

// The package protocol's use of one item on another (PKG_OP_USE_ITEM in its
// use-on-a-target form), which the tool modules without an equipment
// opcode send through the account lock: the tool's and the target's
// container, index and page as the module keeps them, -1 when unset.
struct UseOnTargetPair {
    int toolContainer = -1;
    int toolIndex = -1;
    int toolPage = -1;
    int targetContainer = -1;
    int targetIndex = -1;
    int targetPage = -1;

    // Both items are named (the pages may stay unset).
    bool Has() const { return toolContainer != -1 && toolIndex != -1 && targetContainer != -1 && targetIndex != -1; }
    void Clear() { *this = UseOnTargetPair(); }
};
// The container byte of those requests: worn equipment (3) goes as 30, the
// pets' items (9) as 36, the pets (8) as 33, the others as they are.
int UseOnTargetContainer(int container);
// Writes the request into the host's send buffer, all of its bytes (those it
// does not name are 0): the tool's location, `value` as its int16, the mode
// of use on a target and the target's location. False without the buffer.
bool WriteUseOnTarget(INetSender* net, const UseOnTargetPair& pair, int16_t value);

// ItemLocation {container, 0xFF, index, count}: written at `offset` when its
// four bytes fit the writer; each value keeps its low byte.
bool WriteItemLocation(const bytes::Writer& out, size_t offset, int container, int index, int count);
// The packed form: container | 0xFF << 8 | index << 16 | count << 24.
uint32_t PackLocation(int container, int index, int count);
// The packed location of a dialog cell's reference: the reference's source
// container and index as stored, the cell item's count; 0 when the cell item
// has no reference object attached.
uint32_t PackItemLocation(IHostItem* cellItem);
