// What a workshop module does with the host's UI module: registering its UI
// hooks and Lua functions at start and dropping them at stop, message boxes
// and their answers, control properties, and the workshop's sound cues.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/IVistapane.h"

class IModule;

// One UI hook: its kind, the plain callback (which reaches the module through
// its singleton), the container or control it is for (0: any) and the flag.
struct HookRow {
    int kind;
    UiHookCallback callback;
    int filter;
    int flag;
};

// One Lua function under the name the UI scripts call.
struct LuaRow {
    const char* name;
    LuaFunction function;
};

// RegisterHook(kind, callback, module id, filter, 0, 0, flag) per row, in order.
void RegisterHooks(IVistapane* ui, int moduleId, const HookRow* rows, size_t count);
// RegisterLuaFunction(name, function, module id) per row, in order.
void RegisterLuaFunctions(IVistapane* ui, int moduleId, const LuaRow* rows, size_t count);
// At module stop: every hook and Lua function of the module goes.
void UnregisterFromUi(IVistapane* ui, int moduleId);

template <size_t N>
void RegisterHooks(IVistapane* ui, int moduleId, const HookRow (&rows)[N]) {
    RegisterHooks(ui, moduleId, rows, N);
}
template <size_t N>
void RegisterLuaFunctions(IVistapane* ui, int moduleId, const LuaRow (&rows)[N]) {
    RegisterLuaFunctions(ui, moduleId, rows, N);
}

// A UI message box of the workshop ("Message", "Check Message"); its answer
// comes back through the module's UIHOOK_DIALOG_ANSWER callback.
void ShowWorkshopBox(IVistapane* ui, const char* text, int style, int boxId);

// The answer of a message box as the dialog-answer hook's record gives it.
struct BoxAnswer {
    int boxId = 0;
    int answer = 0;  // 1 = OK
};
// False for a null record.
bool ReadBoxAnswer(const unsigned char* record, BoxAnswer* out);

// Sets property `kind` of the named control to `number` (UIValue {kind, 0,
// number, ""}); nothing when the control is not found.
void SetControlProperty(IVistapane* ui, const char* controlName, int kind, double number);

// Raises EVT_SOUND SOUND_NAMED with the cue's hash (SOUND_WORKSHOP_*).
void PlaySoundCue(IModule* module, uint32_t hash);
