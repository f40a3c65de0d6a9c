// The item module's Lua functions, registered at start in this order. The
// rows are those of the item cells (the lock modes, use on a target, the
// small panel and the staging slots); the module's other functions join the
// table at their places.
#include "Wareloft.h"

#include "Trampolines.h"

std::span<const LuaRow> CWareloft::LuaRows() {
    static const LuaRow kRows[] = {
        {STORED_NAME("lua_Item_ToggleLockMode"), LuaTo<&CWareloft::ToggleLockMode>},
        {STORED_NAME("lua_Item_ToggleUnlockMode"), LuaTo<&CWareloft::ToggleUnlockMode>},
        {STORED_NAME("lua_Item_CancelTargetUse"), LuaTo<&CWareloft::LuaCancelTargetUse>},
        {STORED_NAME("cpp_UseTimeLock"), LuaTo<&CWareloft::LeaveLockMode>},
        {STORED_NAME("cpp_CancelTimeLock"), LuaTo<&CWareloft::LeaveLockMode>},
        {STORED_NAME("lua_ClearRClickItemID"), LuaTo<&CWareloft::ClearTargetUseQuietly>},
        {PLAIN_NAME("SmallUI_Lua_SetDoing"), LuaTo<&CWareloft::SmallPanelSetDoing>},
        {PLAIN_NAME("SmallUI_Lua_Show"), LuaTo<&CWareloft::SmallPanelShow>},
        {PLAIN_NAME("SmallUI_Lua_ClearUI"), LuaTo<&CWareloft::ClearSmallPanel>},
        {PLAIN_NAME("SmallUI_Lua_UnLockItem"), LuaTo<&CWareloft::UnlockSmallPanelItem>},
        {PLAIN_NAME("SmallUI_Lua_Exec"), LuaTo<&CWareloft::RunSmallPanel>},
        {STORED_NAME("lua_PutClearResult"), LuaTo<&CWareloft::ClearPutResult>},
        {STORED_NAME("lua_PutClearEquipPack"), LuaTo<&CWareloft::ClearPanelCell>},
        {STORED_NAME("lua_PutUnlockEuip"), LuaTo<&CWareloft::UnstageSlot>},
        {STORED_NAME("lua_PutGetPutItemCommIdx"), LuaTo<&CWareloft::GetPutItem>},
    };
    return kRows;
}
