// A character, pet or other actor of the scene.
#pragma once

#include "HostSlots.h"
#include <cstdint>

class IActorModel;
class IAppearance;
class IBehaviorState;

class IActor {
public:
    virtual int GetId() = 0;  // 0
    virtual uint64_t GetGuid() = 0;  // 1
    virtual int GetAttr(int attr, int sub) = 0;  // 2: 103 level, 104..106 current and 5..7 maximum values, 11 ...
    virtual void SetAttr(int attr, int value) = 0;  // 3
    virtual int GetProfession() = 0;  // 4
    virtual void SetProfession(int profession) = 0;  // 5
    virtual int GetKindCode() = 0;  // 6
    virtual void SetKindCode(int code) = 0;  // 7
    virtual int GetKind() = 0;  // 8
    virtual bool IsPlayer() = 0;  // 9
    virtual bool IsPet() = 0;  // 10
    virtual IBehaviorState* GetBehaviorState() = 0;  // 11: null when the actor has none
    virtual void GetScreenPos(int* x, int* y) = 0;  // 12
    virtual int GetContainerPage(int container) = 0;  // 13: the page shown of a paged container
    virtual void SetRoleRecord(unsigned char* rolePart) = 0;  // 14: the role part of the role record (RoleRecord.h), kept by the host
    virtual unsigned char* GetRoleRecord() = 0;  // 15: the role part given to SetRoleRecord, or null
    virtual void SetName(const char* name) = 0;  // 16
    virtual void SetStyle(uint8_t style) = 0;  // 17: the avatar style
    virtual void SetValue(int value) = 0;  // 18
    virtual int GetStyleValue() = 0;  // 19
    virtual void SetItemLook(int itemId, int reserved) = 0;  // 20: the look of the item worn at position 18
    virtual IActorModel* GetModel() = 0;  // 21: null when the actor has none
    virtual const char* GetRoleKey() = 0;  // 22: the text naming the player's role in per-role stores, or null
    HOST_GAP(23)
    HOST_GAP(24)
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    virtual IAppearance* GetAppearance() = 0;  // 28: null when the actor has none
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
    HOST_GAP(40)
    HOST_GAP(41)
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
    HOST_GAP(60)
    virtual int GetMode() = 0;  // 61: a gathering target's mode (6: gathered by skill)
    HOST_GAP(62)
    HOST_GAP(63)
    virtual int GetTypeValue() = 0;  // 64: the value a target is compared with by skill requirements
    HOST_GAP(65)
    HOST_GAP(66)
    HOST_GAP(67)
    HOST_GAP(68)
    virtual int GetCurrentPetCell() = 0;  // 69: the pet cell (container 8) of the pet out now, -1 none
    virtual int GetStorageAccess() = 0;  // 70: above 0 while the player may open the portable storage without renting it
    HOST_GAP(71)
    HOST_GAP(72)
    HOST_GAP(73)
    HOST_GAP(74)
    HOST_GAP(75)
    HOST_GAP(76)
    HOST_GAP(77)
    HOST_GAP(78)
    HOST_GAP(79)
    HOST_GAP(80)
    HOST_GAP(81)
    HOST_GAP(82)
    HOST_GAP(83)
    HOST_GAP(84)
    HOST_GAP(85)
    HOST_GAP(86)
    HOST_GAP(87)
    HOST_GAP(88)
    HOST_GAP(89)
    HOST_GAP(90)
    HOST_GAP(91)
    HOST_GAP(92)
    HOST_GAP(93)
    HOST_GAP(94)
    HOST_GAP(95)
    HOST_GAP(96)
    HOST_GAP(97)
    HOST_GAP(98)
    HOST_GAP(99)
    HOST_GAP(100)
    HOST_GAP(101)
    HOST_GAP(102)
    HOST_GAP(103)
    HOST_GAP(104)
    HOST_GAP(105)
    virtual bool HasFamilyFlag() = 0;  // 106: asked before the family gathering skills
    HOST_GAP(107)
    HOST_GAP(108)
    HOST_GAP(109)
    HOST_GAP(110)
    virtual const char* GetFamilyName() = 0;  // 111: empty without a family
    HOST_GAP(112)
    HOST_GAP(113)
    HOST_GAP(114)
    HOST_GAP(115)
    HOST_GAP(116)
    HOST_GAP(117)
    HOST_GAP(118)
    HOST_GAP(119)
    HOST_GAP(120)
    HOST_GAP(121)
    HOST_GAP(122)
    HOST_GAP(123)
    HOST_GAP(124)
    HOST_GAP(125)
    HOST_GAP(126)
    HOST_GAP(127)
    HOST_GAP(128)
    HOST_GAP(129)
    HOST_GAP(130)
    HOST_GAP(131)
    HOST_GAP(132)
    virtual int64_t GetLevelItemValue() = 0;  // 133: the value a level item asks about
    HOST_GAP(134)
    HOST_GAP(135)
    HOST_GAP(136)
    HOST_GAP(137)
    HOST_GAP(138)
    HOST_GAP(139)
    HOST_GAP(140)
    HOST_GAP(141)
    HOST_GAP(142)
    HOST_GAP(143)
    HOST_GAP(144)
    HOST_GAP(145)
    HOST_GAP(146)
    HOST_GAP(147)
    HOST_GAP(148)
    HOST_GAP(149)
    HOST_GAP(150)
    HOST_GAP(151)
    HOST_GAP(152)
    HOST_GAP(153)
    virtual int CanUseKindSixteen() = 0;  // 154: skills of kind 16 need it non-zero

protected:
    ~IActor() = default;
};

// Attributes of IActor::GetAttr.
inline constexpr int ACTOR_ATTR_LEVEL = 103;
inline constexpr int ACTOR_ATTR_SCHOOL = 108;  // which first skills the player starts with (1 to 3)
