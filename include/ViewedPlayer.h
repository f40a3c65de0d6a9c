// The record of the player being viewed, as the host keeps it
// (ITidings::GetViewedPlayer): a packed part read at fixed offsets, then the
// viewed player's worn items as host items, and a map of the skill-category
// lists behind the viewed combat-power score.
//
// The worn items and the map are the host's own objects, so where they lie
// follows the size of a pointer: on the 32-bit target the items begin at
// 13028 and the map at 13312; the item names follow the map. Readers reach
// them through the members, never by an offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class IHostItem;

namespace viewed_player {
inline constexpr size_t TOTAL = 6073;          // int32: the viewed player's combat-power total
inline constexpr size_t WORN_ENTRIES = 6346;   // 19 entries of 288 bytes, each an int32 item id first
inline constexpr size_t SUMMARY = 11822;       // the combat-power summary (viewed_summary)
inline constexpr size_t PACKED_SIZE = 13028;
inline constexpr size_t WORN_COUNT = 19;
inline constexpr size_t ITEM_NAME_COUNT = 5;   // names of the container-30 items
inline constexpr size_t ITEM_NAME_SIZE = 32;
}  // namespace viewed_player

// The combat-power summary inside the packed part, from viewed_player::SUMMARY.
namespace viewed_summary {
inline constexpr size_t BASE_LEVEL = 0;     // int32: base terms 1 to 3
inline constexpr size_t BASE_TERM2 = 4;     // int32
inline constexpr size_t BASE_TERM3 = 8;     // int32
inline constexpr size_t CATEGORY_6 = 24;    // int32: the value of skill category 6
inline constexpr size_t PET_COUNT = 108;    // int32
inline constexpr size_t PETS = 112;         // PET_ROOM entries of PET_SIZE bytes
inline constexpr size_t PET_SIZE = 25;
inline constexpr size_t PET_ROOM = 5;
inline constexpr size_t PET_A = 0;          // int32 each: the pet's three score groups
inline constexpr size_t PET_B = 4;
inline constexpr size_t PET_C = 8;
inline constexpr size_t PET_NAME = 12;      // text
inline constexpr size_t PET_NAME_SIZE = PET_SIZE - PET_NAME;
inline constexpr size_t ITEM_COUNT = 237;   // int32: container-30 items
inline constexpr size_t ITEMS = 241;        // ITEM_ROOM entries of ITEM_SIZE bytes
inline constexpr size_t ITEM_SIZE = 20;     // int32 quality weight, bonus, level digits, grade sum
inline constexpr size_t ITEM_TERMS = 4;
inline constexpr size_t ITEM_ROOM = 5;
inline constexpr size_t BASE_TERM4 = 341;   // int32
inline constexpr size_t BASE_TERM5 = 345;   // uint8
inline constexpr size_t SIZE = 346;
}  // namespace viewed_summary

static_assert(viewed_summary::PETS + viewed_summary::PET_ROOM * viewed_summary::PET_SIZE == viewed_summary::ITEM_COUNT);
static_assert(viewed_summary::ITEMS + viewed_summary::ITEM_ROOM * viewed_summary::ITEM_SIZE == viewed_summary::BASE_TERM4);
static_assert(viewed_player::SUMMARY + viewed_summary::SIZE <= viewed_player::PACKED_SIZE);

// One entry of a skill-category list: 12 bytes, the value in the middle.
struct ViewedCategoryEntry {
    int32_t id = 0;
    int32_t value = 0;
    int32_t extra = 0;
};
static_assert(sizeof(ViewedCategoryEntry) == 12);

using ViewedCategoryList = std::vector<ViewedCategoryEntry>;
using ViewedCategoryMap = std::map<int, ViewedCategoryList>;

// The part before the map: the packed fields and the worn items.
struct ViewedPlayerHead {
    unsigned char packed[viewed_player::PACKED_SIZE];
    IHostItem* worn[viewed_player::WORN_COUNT];
    unsigned char reserved[13312 - viewed_player::PACKED_SIZE - 4 * viewed_player::WORN_COUNT];  // further host fields
};

struct ViewedPlayerRecord {
    ViewedPlayerHead head = {};
    ViewedCategoryMap categories;  // skill category (0 to 16) -> its list
    char itemNames[viewed_player::ITEM_NAME_COUNT][viewed_player::ITEM_NAME_SIZE] = {};
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(ViewedPlayerHead, worn) == 13028);
static_assert(sizeof(ViewedPlayerHead) == 13312 && alignof(ViewedCategoryMap) <= 4, "the map begins at 13312");
#endif
