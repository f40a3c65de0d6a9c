// The host's cast control (inside the game sub-registry, back 4): skill entries, their use
// modes and the pending item use; also asked by container sorting.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

// What ICastControl::GetUseMode answers.
inline constexpr int USE_MODE_GROUND = 0;         // a spot on the ground is the target
inline constexpr int USE_MODE_WITHOUT_ACTOR = 2;  // an actor use that needs no actor
inline constexpr int USE_MODE_LAST = 3;           // 1 to 3 are actor uses

class ICastControl {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    virtual const unsigned char* FindSkillEntry(int skillId) = 0;  // 5: the gathering entry of a skill (a skill record), or null
    HOST_GAP(6)
    virtual int GetUseMode(const unsigned char* skillRecord) = 0;  // 7: 0 ground target, 1 to 3 actor uses (2 without an actor)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    HOST_GAP(17)
    virtual void SetPendingSkill(int skillId) = 0;  // 18: the item use the next cast takes
    virtual void SetPendingContainer(int container) = 0;  // 19
    virtual void SetPendingIndex(int index) = 0;  // 20
    virtual void SetPendingPage(int page) = 0;  // 21
    virtual void SetPendingValue(int value) = 0;  // 22

protected:
    ~ICastControl() = default;
};
