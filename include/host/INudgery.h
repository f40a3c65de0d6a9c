// Numbered messages, floating texts and confirmations.
#pragma once

#include "HostSlots.h"
#include <cstdint>

class IActor;

// The message number whose text ShowMessageText shows alone (53000).
inline constexpr int MESSAGE_FREE_TEXT = 53000;

// The answer of a confirmation: the answer (1 = OK) and the four user values.
typedef void (*ConfirmCallback)(int answer, intptr_t user1, intptr_t user2, intptr_t user3, intptr_t user4);

class INudgery {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    virtual int ShowFloatingText(int type, int reserved, int value, const char* text, IActor* actor, int reserved2) = 0;  // 17
    HOST_GAP(18)
    HOST_GAP(19)
    virtual int ShowMessage(int messageId, intptr_t arg) = 0;  // 20: the host's text number messageId
    virtual int ShowMessageText(int channel, int messageId, const char* format, ...) = 0;  // 21: message 53000 shows the text alone
    virtual int ShowConfirm(int channel, int messageId, int reserved, ConfirmCallback callback, intptr_t user1, intptr_t user2, intptr_t user3, intptr_t user4, const char* format, ...) = 0;  // 22
    virtual int ShowConfirmText(int channel, int messageId, int reserved, ConfirmCallback callback, intptr_t user1, intptr_t user2, intptr_t user3, intptr_t user4, const char* format, ...) = 0;  // 23

protected:
    ~INudgery() = default;
};
