/*
 * Gives access to the network sender's buffer and passes its content on, directly or through the
 * lock. The caller writes the request first, then calls a send function.
 */
#include "SendPaths.h"

#include "host/HostLimits.h"
#include "host/INetSender.h"
#include "host/IVaultkey.h"

namespace {
constexpr int SEND_LIMIT = 10000;
constexpr int GUARDED_FLAG = 1;
constexpr int GUARDED_LAST = -1;
}  // namespace

bytes::Writer SendBufferWriter(INetSender* net) {
    return bytes::Writer(net ? net->GetSendBuffer() : nullptr, SEND_BUFFER_SIZE);
}

void SendDirect(INetSender* net, int messageId) {
    if (net) net->Send(messageId, SEND_LIMIT, 0, 0);
}

void SendGuarded(IVaultkey* lock, INetSender* net, int lockType, int messageId, int fifth) {
    // A null sender becomes a null buffer, so one test covers both.
    unsigned char* buffer = net ? net->GetSendBuffer() : nullptr;
    if (lock && buffer) lock->SendGuarded(lockType, messageId, buffer, GUARDED_FLAG, fifth, GUARDED_LAST);
}
