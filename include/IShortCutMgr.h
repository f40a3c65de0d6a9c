// Temporary shortcut-bar presets.
#pragma once

#include <cstdint>
#include <vector>

#include "IEventListener.h"
#include "IModule.h"

// One cell of the shortcut bar as a preset or the remembered bar holds it.
struct ShortcutEntry {
    int kind = 0;   // SHORTCUT_ENTRY_*
    int id = 0;     // the skill id or the item id
    int extra = 0;  // items: ITEM_ATTR_SHORTCUT_EXTRA (43 for an item of container 43, else 1)
};

inline constexpr int SHORTCUT_ENTRY_EMPTY = 0;
inline constexpr int SHORTCUT_ENTRY_SKILL = 1;
inline constexpr int SHORTCUT_ENTRY_ITEM = 2;

// A whole bar, one entry per cell from cell 0.
struct ShortcutPreset {
    std::vector<ShortcutEntry> entries;
};

class IShortCutMgr : public IModule, public IEventListener {
public:
    virtual int AddPreset(int presetId) = 0;  // 17
    virtual ShortcutPreset* GetPreset(int index) = 0;  // 18
    virtual void RestoreBar() = 0;  // 19
    virtual int ApplyPreset(int index) = 0;  // 20
    virtual bool IsPresetApplied() = 0;  // 21
};
