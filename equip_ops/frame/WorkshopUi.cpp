#include "WorkshopUi.h"

#include "Events.h"
#include "IModule.h"
#include "UIValue.h"
#include "host/IUiControl.h"
#include "host/IVistapane.h"

void ShowWorkshopBox(IVistapane* ui, const char* text, int style, int boxId) {
    if (ui) ui->ShowMessageBox(text, "Message", style, 0, boxId, 0, 0, 0, "Check Message");
}

bool ReadBoxAnswer(const HookRecord& record, BoxAnswer* out) {
    if (!record.Data() || !out) return false;
    bytes::View view(record.Data(), record.Size());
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
