// The host's actor manager (found inside a sub-registry, back 4): the main player and pet, targets and casts.
#pragma once

#include "HostSlots.h"
#include <cstdint>

class IActor;

class IActorMgr {
public:
    virtual IActor* GetMainPlayer() = 0;  // 0
    virtual IActor* GetMainPet() = 0;  // 1
    virtual IActor* GetActor(int id) = 0;  // 2
    virtual int GetTargetId() = 0;  // 3
    virtual void SetTargetId(int id) = 0;  // 4
    HOST_GAP(5)
    virtual IActor* FindActorByGuid(uint32_t low, uint32_t high) = 0;  // 6
    virtual void GetPlayerCastInfo(int actionKey, void* record16, bool* ok) = 0;  // 7: a 16-byte record; its fourth int32 is the start tick (-1: now)
    virtual void GetPetCastInfo(int actionKey, void* record16, bool* ok) = 0;  // 8
    virtual int CheckMode(int which) = 0;  // 9
    virtual bool IsPlayerUnderAttack() = 0;  // 10
    virtual int GetActionKey() = 0;  // 11: the serial number of the last cast request
    virtual void SetActionKey(int key) = 0;  // 12
    virtual int GetCastSeq() = 0;  // 13: the serial number of the last cast toward a target
    virtual void SetCastSeq(int seq) = 0;  // 14
    virtual void RegisterCast(int actionKey, int castSeq, int flag) = 0;  // 15: called with 1
    virtual bool CanAct() = 0;  // 16: the player may act on its own (the use gate's free-state test)
    HOST_GAP(17)
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    HOST_GAP(24)
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    HOST_GAP(28)
    HOST_GAP(29)
    HOST_GAP(30)
    HOST_GAP(31)
    HOST_GAP(32)
    HOST_GAP(33)
    HOST_GAP(34)
    HOST_GAP(35)
    HOST_GAP(36)
    HOST_GAP(37)
    HOST_GAP(38)
    HOST_GAP(39)
    virtual int NewActorId() = 0;  // 40: an unused actor id; 0 or less when there is none
    virtual IActor* CreateActor(int id, int actorType, int modelKind, int kindCode, int profession, int reserved) = 0;  // 41: a new actor of that id, or null
    HOST_GAP(42)
    HOST_GAP(43)
    HOST_GAP(44)
    HOST_GAP(45)
    HOST_GAP(46)
    HOST_GAP(47)
    HOST_GAP(48)
    HOST_GAP(49)
    HOST_GAP(50)
    HOST_GAP(51)
    HOST_GAP(52)
    HOST_GAP(53)
    HOST_GAP(54)
    HOST_GAP(55)
    HOST_GAP(56)
    HOST_GAP(57)
    HOST_GAP(58)
    HOST_GAP(59)
    virtual int QueryCounter(int which) = 0;  // 60
    HOST_GAP(61)
    HOST_GAP(62)
    HOST_GAP(63)
    HOST_GAP(64)
    HOST_GAP(65)
    HOST_GAP(66)
    HOST_GAP(67)
    HOST_GAP(68)
    HOST_GAP(69)
    HOST_GAP(70)
    HOST_GAP(71)
    HOST_GAP(72)
    virtual int GetCurrentMapId() = 0;  // 73

protected:
    ~IActorMgr() = default;
};
