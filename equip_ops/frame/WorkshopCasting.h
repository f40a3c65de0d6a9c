// What the blessing cast and the attribute merge share: the question whether
// bound material may be used, and the effect played over the dialog's cells
// after a success. The effect follows the cell it is drawn over; the first
// draw more than a second after it started is when the dialog shows what
// the success changed.
#pragma once

#include <cstdint>

#include "Trampolines.h"

class IEffect;
class IGlintry;
class ITidings;

// The success effect and the time it plays before the result shows.
inline constexpr char CAST_EFFECT_FILE[] = "VZ60_31103.eff";
inline constexpr uint32_t CAST_EFFECT_MS = 1000;

// Asks the player whether bound pieces of `material` may be used: a
// two-choice dialog with the module's tag, whose first option takes bound
// pieces first and whose second takes unbound ones only. Nothing without the
// notices peer.
void AskBoundMaterial(ITidings* tidings, const char* question, const char* material, int tag);

class CastEffect {
public:
    // Plays the effect of a new success: the effect made for it is activated
    // and played in place of the previous one (stopped, then released), and
    // the time starts. False without the effect service, and false with no
    // effect playing at all when no effect is made or it cannot be
    // activated; an earlier success then shows nothing more.
    bool Play(IGlintry* effects);
    // A draw of a dialog cell (a UIHOOK_CELL_DRAW record): the playing effect
    // moves to the cell's centre. True once, at the first such draw more
    // than CAST_EFFECT_MS after the start.
    bool Step(IGlintry* effects, const HookRecord& draw);
    // The module stops: the playing effect stops and the effect is released.
    void Stop(IGlintry* effects);

    bool Pending() const { return m_pending; }
    bool Playing() const { return m_handle != kNoHandle; }

private:
    static constexpr intptr_t kNoHandle = -1;

    IEffect* m_effect = nullptr;
    intptr_t m_handle = kNoHandle;
    uint32_t m_start = 0;
    bool m_pending = false;
};
