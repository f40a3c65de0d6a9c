// How requests in the host's send buffer leave: directly through the network
// sender, or through the account lock once the player's lock allows them.
// Modules of both libraries write their requests into the buffer (operation
// byte first) and hand it to one of these.
#pragma once

#include "Bytes.h"

class INetSender;
class IVaultkey;

// The host's send buffer as a bounded writer (null data without a sender).
bytes::Writer SendBufferWriter(INetSender* net);
// INetSender::Send(message id, 10000, 0, 0) of what the send buffer holds.
void SendDirect(INetSender* net, int messageId);
// IVaultkey::SendGuarded(lock type, message id, send buffer, 1, fifth, -1):
// the lock sends the buffer once the player's lock allows the operation.
void SendGuarded(IVaultkey* lock, INetSender* net, int lockType, int messageId, int fifth);
