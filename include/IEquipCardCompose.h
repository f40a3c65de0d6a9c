// The card compose dialog.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Opens the dialog in a mode the caller chooses and reports whether it is open.
class IEquipCardCompose : public IModule, public IEventListener {
public:
    virtual void OpenDialog(int mode) = 0;  // 17
    virtual bool IsDialogOpen() = 0;  // 18
};
