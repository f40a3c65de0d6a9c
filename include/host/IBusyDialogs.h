// Host modules the item-use gate asks whether one of their dialogs is open
// before an item is used. They are modules (their IModule operations first);
// nine of them live in one sub-registry and answer at position 18 or 17, the
// others are found under the host's own keys.
#pragma once

#include "HostSlots.h"
#include "IModule.h"

// A dialog module that answers at position 17.
class IDialogHost17 : public IModule {
public:
    virtual bool IsDialogOpen() = 0;  // 17

protected:
    ~IDialogHost17() = default;
};

// A dialog module that answers at position 18.
class IDialogHost18 : public IModule {
public:
    HOST_GAP(17)
    virtual bool IsDialogOpen() = 0;  // 18

protected:
    ~IDialogHost18() = default;
};

// The spirit well (key "Spiritwell").
class ISpiritwell {
public:
    virtual bool IsBusy() = 0;  // 0

protected:
    ~ISpiritwell() = default;
};

// The VIP core of the dungeon hall (key "Delvehall.CoreVIP").
class IDelvehallVip {
public:
    virtual bool IsBusy() = 0;  // 0

protected:
    ~IDelvehallVip() = default;
};

// The host module that holds the player in an action of its own; while it
// does, the player is not free (a module, like the dialog modules).
class IActionLock : public IModule {
public:
    HOST_GAP(17)
    HOST_GAP(18)
    virtual int IsHolding() = 0;  // 19: non-zero while it holds the player

protected:
    ~IActionLock() = default;
};
