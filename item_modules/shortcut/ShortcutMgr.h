// The shortcut-preset module: the UI scripts replace the player's shortcut
// bar for a while with a preset of the preset table, and put the player's
// own bar back afterwards. While a preset is applied other modules refuse to
// change the bar (IShortCutMgr::IsPresetApplied).
//
// Sources by concern: ShortcutMgr.cpp (factory, event row, peers, Lua
// functions) and ShortcutMgr_Presets.cpp (presets, the remembered bar, skill
// levels, the selected and the default skill).
#pragma once

#include <cstddef>
#include <vector>

#include "IShortCutMgr.h"
#include "kernel.h"

class IActorMgr;
class IAssetry;
class IItemContainer;
class ISkillData;
class IValueStore;
class IVistapane;
class IWareloft;

// The preset table: numbered table 35, rows found by a 2-byte key, ten int32
// ids from +2 (skills become skill entries, items item entries, other ids
// empty cells).
namespace shortcut_preset_row {
inline constexpr int TABLE = 35;
inline constexpr int KEY_SIZE = 2;
inline constexpr size_t IDS = 2;
inline constexpr size_t ID_COUNT = 10;
inline constexpr size_t SIZE = IDS + 4 * ID_COUNT;
}  // namespace shortcut_preset_row

class CShortcutMgr : public CSingleton<CShortcutMgr>, public TModuleHelper<IShortCutMgr> {
    DECLARE_EVENT_MAP()

public:
    CShortcutMgr();
    ~CShortcutMgr() override;

    // IShortCutMgr
    int AddPreset(int presetId) override;
    ShortcutPreset* GetPreset(int index) override;
    void RestoreBar() override;
    int ApplyPreset(int index) override;
    bool IsPresetApplied() override { return m_applied; }

    // Lua functions (ShortcutMgr.cpp).
    int LuaAdd(int presetId) { return AddPreset(presetId); }
    void LuaApply(int index);

private:
    int OnModuleStart(const Event* e);

    // The item module, reached through the library's links.
    static IWareloft* Items();
    // The shortcut bar, asked for at every use: the item system may make
    // its containers anew when the item module starts again.
    IItemContainer* Bar();
    ShortcutPreset PresetFromTable(int presetId);
    void Snapshot(IItemContainer* bar);
    void Fill(IItemContainer* bar, const ShortcutPreset& preset);
    void SetSkillLevels(const ShortcutPreset& preset);
    // The first skill entry whose record marks it selectable, 0 when none.
    int SelectableSkill(const ShortcutPreset& preset);
    int Select(int skillId);
    void RestoreDefaultSkill();

    IVistapane* m_ui = nullptr;
    IAssetry* m_tables = nullptr;
    ISkillData* m_skills = nullptr;
    IValueStore* m_store = nullptr;
    IActorMgr* m_actors = nullptr;

    std::vector<ShortcutPreset> m_presets;
    ShortcutPreset m_saved;  // the player's bar from before the first preset
    bool m_applied = false;
};
