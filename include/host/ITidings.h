// Notices, info lines, choice dialogs and the character records the tooltips read.
#pragma once

#include "HostSlots.h"
#include <cstdint>

class ITidings {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    virtual int ShowNotice(const char* text) = 0;  // 17
    HOST_GAP(18)
    virtual int AddInfoLine(int kind, const char* text, int value) = 0;  // 19
    virtual int IsTyping() = 0;  // 20: above 0 while text input has the keyboard
    // 21: the ItemInstance of an item the host was handed (TakeItemInstance), by GUID; null when unknown
    virtual const unsigned char* FindItemInstance(uint32_t guidLo, uint32_t guidHi) = 0;
    HOST_GAP(22)
    HOST_GAP(23)
    HOST_GAP(24)
    HOST_GAP(25)
    virtual void TakeItemInstance(const unsigned char* instance) = 0;  // 26: an item arrived in the bag (its ItemInstance)
    HOST_GAP(27)
    HOST_GAP(28)
    virtual const unsigned char* GetViewedPlayer() = 0;  // 29: the record of the player being viewed
    virtual int ShowChoiceDialog(const char* text, const char* option1, const char* option2, int tag) = 0;  // 30: answered as EVT_SERVICE events carrying the tag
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
    virtual int QueryFamilyTerritory(const char* familyName, int kind, int* flag) = 0;  // 42: asked with kinds 0, 5 and 6; writes a flag back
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
    virtual const unsigned char* SelectCharacter(int own) = 0;  // 58: own 1, viewed 0
    virtual int SetRoleData(const void* data, int flag) = 0;  // 59

protected:
    ~ITidings() = default;
};
