// Cooldowns of skills and items: queries and the overlay drawn on icon cells.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"
#include "host/UiHooks.h"

// A predicate of ICoolDownMgr2::EraseIf over one entry of a cooldown list:
// the entry's id and owner halves, then the four values given to EraseIf.
typedef bool (*CoolDownPredicate)(int id, int ownerLo, int ownerHi, int a, int b, int c, int user);

class ICoolDownMgr2 : public IModule, public IUpdateAble, public IEventListener {
public:
    virtual bool QueryCoolDown(int id, int ownerLo, int ownerHi, float* fraction, float* rate) = 0;  // 17
    virtual bool QueryPlayerCoolDown(int id, float* fraction, float* rate) = 0;  // 18
    virtual bool QueryItemCoolDown(int itemId, int ownerLo, int ownerHi, float* fraction, float* rate) = 0;  // 19
    virtual bool QueryPlayerItemCoolDown(int itemId, float* fraction, float* rate) = 0;  // 20
    virtual bool IsPending(int ownerLo, int ownerHi) = 0;  // 21
    virtual int GetSkillDuration(int id, int ownerLo, int ownerHi) = 0;  // 22
    virtual void SetEnabled(bool enabled) = 0;  // 23
    virtual int GetCoolDownMs(int skillId, int ownerLo, int ownerHi, int castValue1, int castValue2) = 0;  // 24
    // list 0: the skills' own cooldowns, 1: the cooldown groups.
    virtual void EraseIf(CoolDownPredicate predicate, int a, int b, int c, int user, int list) = 0;  // 25
    virtual void DrawOverlay(const ItemCellArgs* cell, int id, int ownerLo, int ownerHi, int unused) = 0;  // 26
    virtual void DrawSweep(const ItemCellArgs* cell, float fraction, float rate) = 0;  // 27
    virtual void DrawRemainingTime(float seconds, const ItemCellArgs* cell) = 0;  // 28
};
