// Links between the modules of the item library, whose folders do not include
// each other's classes: each link is offered by one module for as long as it
// can serve it and read by the others through an interface of include/ or a
// plain function; null while nobody offers it. Every library holds its own
// copy (the symbols stay inside the library).
#pragma once

#include "ICoolDownMgr2.h"
#include "host/UiHooks.h"

struct ItemLibraryLinks {
    // The cooldown module, from its construction to its destruction
    // (IWareloft::GetCoolDownMgr).
    ICoolDownMgr2* coolDowns = nullptr;
    // The item module's unusable mark over a cell, from its start to its
    // stop; the cooldown overlay draws it over a cell cooling down until
    // midnight.
    void (*drawCellMarkA)(const ItemCellArgs* cell) = nullptr;
};

inline ItemLibraryLinks g_itemLinks;
