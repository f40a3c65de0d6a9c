// The host's pet data: the pet object of each of the player's pet slots and
// the equipment items each pet wears.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HostSlots.h"

class IHostItem;

// One of the player's pets as the pet data keeps it.
class IPetObject {
public:
    virtual uint64_t GetGuid() = 0;  // 0: the GUID of the pet's item
    virtual const unsigned char* GetInfo() = 0;  // 1: the pet's information record (pet_info), or null

protected:
    ~IPetObject() = default;
};

// The information record of a pet object.
namespace pet_info {
inline constexpr size_t NAME = 16;  // text: the name the player gave the pet
inline constexpr size_t NAME_SIZE = 16;
inline constexpr size_t SIZE = 32;
}

class IPetData {
public:
    virtual IPetObject* GetPet(int slot, int reserved) = 0;  // 0: the pet of slot 0 to 4, or null
    virtual IHostItem* GetPetEquip(int slot, int index) = 0;  // 1: item `index` (0 to 5) the pet of `slot` wears, or null

protected:
    ~IPetData() = default;
};
