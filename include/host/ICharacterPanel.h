// The host's character panel: the stats and pet values that tooltips show.
// The item-logic module keeps it in its peer table.
#pragma once

#include <cstddef>

#include "HostSlots.h"

class ICharacterStats;

// The levels item uses are compared with (ICharacterPanel::GetItemLevels).
class IItemLevels {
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
    virtual int GetPetLevel() = 0;  // 52: the level of the current pet

protected:
    ~IItemLevels() = default;
};

class ICharacterPanel {
public:
    virtual ICharacterStats* GetOwnStats() = 0;  // 0: the stats of the own character, or null
    virtual IItemLevels* GetItemLevels() = 0;  // 1: the levels item uses compare with, or null
    HOST_GAP(2)
    HOST_GAP(3)
    virtual ICharacterStats* GetOtherStats() = 0;  // 4: the stats of the character being viewed, or null
    // The four aptitude maxima of a pet kind (a row of table 8) at a stage.
    virtual void FormatPetValue(int* maxima, const unsigned char* kindRow, int stage) = 0;  // 5: maxima[0..3]
    // Four attributes of a pet instance, as int32 at offsets 10, 16, 22 and 28
    // of a buffer of PET_DATA_SIZE bytes.
    virtual void FormatPetData(unsigned char* buffer, const unsigned char* instance) = 0;  // 6

protected:
    ~ICharacterPanel() = default;
};

namespace pet_data {  // the buffer of ICharacterPanel::FormatPetData
inline constexpr size_t HEALTH = 10;
inline constexpr size_t SPIRIT = 16;
inline constexpr size_t STRENGTH = 22;
inline constexpr size_t WISDOM = 28;
inline constexpr size_t SIZE = 32;
}
