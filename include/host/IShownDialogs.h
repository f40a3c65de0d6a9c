// Which of the host's own dialogs are shown, by the dialog's number. The
// equipment exchange acts only while the exchange dialog at an NPC
// (SHOWN_DIALOG_EXCHANGE) is shown.
#pragma once

#include "HostSlots.h"

inline constexpr int SHOWN_DIALOG_EXCHANGE = 4;

class IShownDialogs {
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
    HOST_GAP(17)
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    virtual bool IsShown(int dialog) = 0;  // 24

protected:
    ~IShownDialogs() = default;
};
