// Links between the modules of the item library, whose folders do not include
// each other's classes: each link is offered by one module for as long as it
// can serve it and read by the others through an interface of include/ or a
// plain function; null while nobody offers it. Every library holds its own
// copy (the symbols stay inside the library).
#pragma once

#include "ICoolDownMgr2.h"
#include "host/UiHooks.h"

class IHostItem;
class IShortCutMgr;
class IWareloft;

struct ItemLibraryLinks {
    // The item module, from its construction to its destruction: the
    // companion modules reach it here (its class's one instance), not
    // through the registry.
    IWareloft* itemModule = nullptr;
    // The item module's shortcut request (page, container or kind, shortcut
    // cell, id), from its construction to its destruction; false when
    // nothing was sent.
    bool (*sendSetShortcut)(int page, int container, int cell, int id) = nullptr;
    // The cooldown module, from its construction to its destruction
    // (IWareloft::GetCoolDownMgr).
    ICoolDownMgr2* coolDowns = nullptr;
    // The shortcut-preset module, from its construction to its destruction
    // (IWareloft::GetShortcutMgr).
    IShortCutMgr* shortcuts = nullptr;
    // The new-arrival bar's entry for a host item the player has just got
    // (a newly learned skill's item), from the bar module's construction to
    // its destruction. The bar keeps a copy; the item stays the caller's.
    void (*addToNewArrivalBar)(IHostItem* item) = nullptr;
    // The item module's unusable mark over a cell, from its start to its
    // stop; the cooldown overlay draws it over a cell cooling down until
    // midnight.
    void (*drawCellMarkA)(const ItemCellArgs* cell) = nullptr;
};

inline ItemLibraryLinks g_itemLinks;
