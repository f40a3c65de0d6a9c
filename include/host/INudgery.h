// Numbered messages, floating texts and confirmations.
#pragma once

#include "HostSlots.h"
#include "IModule.h"
#include "ScreenPoint.h"
#include <cstdint>

class IActor;

// The message number whose text ShowMessageText shows alone (53000).
inline constexpr int MESSAGE_FREE_TEXT = 53000;

// The answer of a confirmation: the answer (1 = OK) and the four user values.
typedef void (*ConfirmCallback)(int answer, intptr_t user1, intptr_t user2, intptr_t user3, intptr_t user4);

// The messages module is a host module: IModule's operations come first, so
// an event can be raised through it (IModule::SendEvent).
class INudgery : public IModule {
public:
    virtual int ShowFloatingText(int type, int reserved, int value, const ScreenPoint* point, IActor* actor, int reserved2) = 0;  // 17: a number over the actor, rising from the point
    HOST_GAP(18)
    HOST_GAP(19)
    virtual int ShowMessage(int messageId, intptr_t arg) = 0;  // 20: the host's text number messageId
    virtual int ShowMessageText(int channel, int messageId, const char* format, ...) = 0;  // 21: message 53000 shows the text alone
    virtual int ShowConfirm(int channel, int messageId, int reserved, ConfirmCallback callback, intptr_t user1, intptr_t user2, intptr_t user3, intptr_t user4, const char* format, ...) = 0;  // 22
    virtual int ShowConfirmText(int channel, int messageId, int reserved, ConfirmCallback callback, intptr_t user1, intptr_t user2, intptr_t user3, intptr_t user4, const char* format, ...) = 0;  // 23

protected:
    ~INudgery() = default;
};
