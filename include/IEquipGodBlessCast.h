// The blessing cast dialog.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Reports whether the dialog is open; position 17 follows IModule's last, 16.
class IEquipGodBlessCast : public IModule, public IEventListener {
public:
    virtual bool IsDialogOpen() = 0;  // 17
};
