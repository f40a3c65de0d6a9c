// What a workshop module does with the host's UI module besides registering
// its hooks and Lua functions (UiRegistration.h): message boxes and their
// answers, control properties, and the workshop's sound cues.
#pragma once

#include <cstdint>

#include "Trampolines.h"

class IModule;
class IVistapane;

// A UI message box of the workshop ("Message", "Check Message"); its answer
// comes back through the module's UIHOOK_DIALOG_ANSWER callback.
void ShowWorkshopBox(IVistapane* ui, const char* text, int style, int boxId);

// The answer of a message box as the dialog-answer hook's record gives it.
struct BoxAnswer {
    int boxId = 0;
    int answer = 0;  // 1 = OK
};
// False for a record without data.
bool ReadBoxAnswer(const HookRecord& record, BoxAnswer* out);

// Sets property `kind` of the named control to `number` (UIValue {kind, 0,
// number, ""}); nothing when the control is not found.
void SetControlProperty(IVistapane* ui, const char* controlName, int kind, double number);

// Raises EVT_SOUND SOUND_NAMED with the cue's hash (SOUND_WORKSHOP_*).
void PlaySoundCue(IModule* module, uint32_t hash);
