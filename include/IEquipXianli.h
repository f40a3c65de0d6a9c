// The xianli attribute dialogs.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Opens the wash or the stack dialog; the open-state query takes no argument naming which.
class IEquipXianli : public IModule, public IEventListener {
public:
    virtual void OpenWashDialog() = 0;  // 17
    virtual void OpenStackDialog() = 0;  // 18
    virtual bool IsDialogOpen() = 0;  // 19
};
