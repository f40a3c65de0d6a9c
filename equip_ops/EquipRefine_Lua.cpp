// The refine module's Lua functions. They read their arguments with the Lua
// API and never raise a Lua error; without the module they push neutral
// values.
#include <lua.hpp>

#include "EquipRefine.h"
#include "WorkshopUi.h"

namespace {

CEquipRefine* Module() { return CSingleton<CEquipRefine>::m_pSingleton; }

// An argument that is missing or cannot be converted to a number becomes 0, so the callers need no
// check of their own.
int Number(lua_State* L, int index) { return static_cast<int>(lua_tointeger(L, index)); }

// The return value of these functions tells Lua how many results were pushed; it is not a success
// code.
int Start(lua_State*) {
    if (CEquipRefine* m = Module()) m->StartRefine();
    return 0;
}
int SetOpen(lua_State* L) {
    // Expects a number: lua_tonumber turns the Lua boolean true into 0, which would close the
    // dialog instead of opening it.
    if (CEquipRefine* m = Module()) m->SetOpen(lua_tonumber(L, 1) != 0);
    return 0;
}
int ClearIfIdle(lua_State*) {
    if (CEquipRefine* m = Module()) m->ClearIfIdle();
    return 0;
}
int IsIdle(lua_State* L) {
    CEquipRefine* m = Module();
    // Pushes 1 or 0, not a boolean. Lua treats 0 as true, so a script must compare the result with
    // a number.
    lua_pushinteger(L, m && m->IsIdle() ? 1 : 0);
    return 1;
}
// Two results, the money cost and then the low-grade flag; the returned count must match the
// pushes.
int GetCost(lua_State* L) {
    CEquipRefine* m = Module();
    lua_pushinteger(L, m ? m->BaseMoneyCost() : 0);
    lua_pushinteger(L, m && m->LowGrade() ? 1 : 0);
    return 2;
}
int GetNextLevelValue(lua_State* L) {
    CEquipRefine* m = Module();
    lua_pushinteger(L, m ? m->NextLevelValue() : 0);
    return 1;
}
int GetBaseLevel(lua_State* L) {
    CEquipRefine* m = Module();
    lua_pushinteger(L, m ? m->BaseLevel() : 0);
    return 1;
}
int GetLevelValue(lua_State* L) {
    CEquipRefine* m = Module();
    lua_pushinteger(L, m ? m->LevelValue(Number(L, 1)) : 0);
    return 1;
}
int ReleaseStones(lua_State*) {
    if (CEquipRefine* m = Module()) m->ReleaseGreyedCells();
    return 0;
}
int ResetAnimation(lua_State*) {
    // Sets just the phase to idle. Unlike EndAnimation it does not fire the start of the next
    // automatic refine, and the frame counters keep their values.
    if (CEquipRefine* m = Module()) m->ResetAnimation();
    return 0;
}
int GetSkillDiscountInfo(lua_State* L) {
    // Both branches leave exactly one value on the stack, a table or nil, which the fixed return
    // of 1 relies on.
    if (CEquipRefine* m = Module())
        m->PushSkillDiscountInfo(L);
    else
        lua_pushnil(L);
    return 1;
}
int GetIsFamilyRefine(lua_State* L) {
    CEquipRefine* m = Module();
    // Passes the stored mode number itself, not reduced to 0 or 1.
    lua_pushinteger(L, m ? m->FamilyModeValue() : 0);
    return 1;
}
int UpdateUIStatus(lua_State*) {
    // Refreshes with bound stones allowed, whatever the player's current setting is.
    if (CEquipRefine* m = Module()) m->UpdateUiStatus();
    return 0;
}
int AutoSetParam(lua_State* L) {
    if (CEquipRefine* m = Module()) m->SetAutoParam(Number(L, 1), Number(L, 2));
    return 0;
}
int AutoClearParam(lua_State*) {
    if (CEquipRefine* m = Module()) m->ClearAutoParams();
    return 0;
}
int AutoSetSwitch(lua_State* L) {
    // Only exactly 1 switches on; a 2 switches off here, whereas SetOpen takes any nonzero number
    // as open.
    if (CEquipRefine* m = Module()) m->SetAutoSwitch(lua_tonumber(L, 1) == 1);
    return 0;
}
int AutoOpenOneCycle(lua_State*) {
    if (CEquipRefine* m = Module()) m->OpenOneCycle();
    return 0;
}
int AutoCanDo(lua_State* L) {
    CEquipRefine* m = Module();
    lua_pushinteger(L, m && m->CanDoCycle() ? 1 : 0);
    return 1;
}

}  // namespace

void RegisterRefineLuaFunctions(IVistapane* ui, int moduleId) {
    // The names on the left are what scripts call, so changing one breaks its callers; the C++
    // functions can be renamed freely.
    const LuaRow rows[] = {
        {STORED("lua_Refine_Start"), Start},
        {STORED("lua_Refine_SetOpen"), SetOpen},
        {STORED("lua_Refine_ClearIfIdle"), ClearIfIdle},
        {STORED("lua_Refine_IsIdle"), IsIdle},
        {STORED("lua_Refine_GetCost"), GetCost},
        {STORED("lua_Refine_GetNextLevelValue"), GetNextLevelValue},
        {STORED("lua_Refine_GetBaseLevel"), GetBaseLevel},
        {STORED("lua_Refine_GetLevelValue"), GetLevelValue},
        {STORED("lua_Refine_ReleaseStones"), ReleaseStones},
        {STORED("lua_Refine_ResetAnimation"), ResetAnimation},
        {"lua_Refine_GetSkillDiscountInfo", GetSkillDiscountInfo},
        {"lua_Refine_GetIsFamilyRefine", GetIsFamilyRefine},
        {"lua_Refine_UpdateUIStatus", UpdateUIStatus},
        {"lua_AutoRefine_SetParam", AutoSetParam},
        {"lua_AutoRefine_ClearParam", AutoClearParam},
        {"lua_AutoRefine_SetSwitch", AutoSetSwitch},
        {"lua_AutoRefine_OpenOneCycle", AutoOpenOneCycle},
        {"lua_AutoRefine_CanDo", AutoCanDo},
    };
    RegisterLuaFunctions(ui, moduleId, rows);
}
