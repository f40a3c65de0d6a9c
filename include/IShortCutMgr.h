// Temporary shortcut-bar presets.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

struct ShortcutPreset;

class IShortCutMgr : public IModule, public IEventListener {
public:
    virtual int AddPreset(int presetId) = 0;  // 17
    virtual ShortcutPreset* GetPreset(int index) = 0;  // 18
    virtual void RestoreBar() = 0;  // 19
    virtual int ApplyPreset(int index) = 0;  // 20
    virtual bool IsPresetApplied() = 0;  // 21
};
