// The gem removal dialog.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

class IStoneSplit : public IModule, public IEventListener {
public:
    virtual bool IsDialogOpen() = 0;  // 17
};
