/*
 * Passes a workshop module's requests on to the UI module, its controls and the event system; a
 * null target makes each call do nothing. Hooks and Lua functions are registered under the
 * module's id. A message box carries a box id, and ReadBoxAnswer later takes that id and the
 * answer from the hook's record.
 */
#include "WorkshopUi.h"

#include "Bytes.h"
#include "Events.h"
#include "IModule.h"
#include "UIValue.h"
#include "host/IUiControl.h"
#include "host/UiHooks.h"
#include "kernel.h"

void RegisterHooks(IVistapane* ui, int moduleId, const HookRow* rows, size_t count) {
    if (!ui || !rows) return;
    for (size_t i = 0; i < count; ++i)
        ui->RegisterHook(rows[i].kind, rows[i].callback, moduleId, rows[i].filter, 0, 0, rows[i].flag);
}

void RegisterLuaFunctions(IVistapane* ui, int moduleId, const LuaRow* rows, size_t count) {
    if (!ui || !rows) return;
    for (size_t i = 0; i < count; ++i) ui->RegisterLuaFunction(rows[i].name, rows[i].function, moduleId);
}

void ShowWorkshopBox(IVistapane* ui, const char* text, int style, int boxId) {
    if (ui) ui->ShowMessageBox(text, "Message", style, 0, boxId, 0, 0, 0, "Check Message");
}

// The record comes without a length, so the caller must pass at least hook_answer::SIZE bytes. On
// false, out keeps its former values.
bool ReadBoxAnswer(const unsigned char* record, BoxAnswer* out) {
    if (!record || !out) return false;
    bytes::View view(record, hook_answer::SIZE);
    out->boxId = view.I32(hook_answer::BOX_ID);
    out->answer = view.I32(hook_answer::ANSWER);
    return true;
}

void SetControlProperty(IVistapane* ui, const char* controlName, int kind, double number) {
    IUiControl* control = ui && controlName ? ui->FindControl(controlName) : nullptr;
    if (!control) return;
    UIValue value;
    value.kind = kind;
    value.sub = 0;
    value.number = number;
    control->SetProperty(&value);
}

void PlaySoundCue(IModule* module, uint32_t hash) {
    if (module) module->SendEvent(EVT_SOUND, SOUND_NAMED, static_cast<intptr_t>(hash), 0, 0, 0, 0);
}
