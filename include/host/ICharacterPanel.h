// The host's character panel: the stats and pet values that tooltips show.
// The item-logic module keeps it in its peer table.
#pragma once

#include <cstddef>

#include "HostSlots.h"

class ICharacterStats;

class ICharacterPanel {
public:
    virtual ICharacterStats* GetOwnStats() = 0;  // 0: the stats of the own character, or null
    HOST_GAP(1)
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
