// The card inlay dialog.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Lets a caller open the dialog and query whether it is open.
class IEquipBeset : public IModule, public IEventListener {
public:
    virtual void OpenDialog() = 0;  // 17
    virtual bool IsDialogOpen() = 0;  // 18
};
