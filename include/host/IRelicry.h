// The host's magic-treasure module (key "Relicry").
#pragma once

#include "HostSlots.h"

class IHostItem;

class IRelicry {
public:
    virtual int GetValue() = 0;  // 0: the page shown of the magic-treasure container (31)
    virtual int GetLevel() = 0;  // 1: the player's magic-treasure level
    virtual bool IsBusy() = 0;  // 2: a magic-treasure dialog is open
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
    virtual void SetRoleBlock(const unsigned char* block) = 0;  // 17: the magic-treasure part of the role record
    // The lines a magic treasure's tooltip shows: written into `out` (at most
    // size - 1 characters and a zero); the characters written are answered.
    virtual int FormatLine(char* out, int size, IHostItem* item) = 0;  // 18
    virtual int FormatLine2(char* out, int size, IHostItem* item) = 0;  // 19

protected:
    ~IRelicry() = default;
};
