// The shared reads of item data on their own: counts of EquipData blocks cut
// to the room of their blocks, and live instances.
#include <gtest/gtest.h>

#include <string>

#include "ItemData.h"

namespace {

using namespace item_data;

// A count that a hostile or broken instance carries never reaches past the
// entries its block has room for; negative counts are none.
TEST(ItemData, EquipDataCountsStayInsideTheirBlocks) {
    unsigned char block[equip_data::SIZE] = {};
    const bytes::View data(block, sizeof block);
    bytes::Writer put(block, sizeof block);
    const struct {
        size_t offset;
        int width;
        int raw;
        size_t (*count)(const bytes::View&);
        size_t expected;
    } cases[] = {
        {equip_data::EXTRA_ATTR_COUNT, 1, 3, &equip::ExtraAttrCount, 3},
        {equip_data::EXTRA_ATTR_COUNT, 1, 127, &equip::ExtraAttrCount, equip_data::EXTRA_ATTR_ROOM},
        {equip_data::EXTRA_ATTR_COUNT, 1, -1, &equip::ExtraAttrCount, 0},
        {equip_data::REFINE_ATTR_COUNT, 1, 9, &equip::RefineAttrCount, equip_data::REFINE_ATTR_ROOM},
        {equip_data::HOLES, 1, 4, &equip::HoleCount, equip_data::INLAY_ROOM},
        {equip_data::HOLES_FILLED, 1, 2, &equip::FilledHoleCount, 2},
        {equip_data::HOLES_FILLED, 1, 100, &equip::FilledHoleCount, equip_data::INLAY_ROOM},
        {equip_data::REFINE_PROGRESS_COUNT, 1, 200, &equip::RefineProgressCount, equip_data::REFINE_PROGRESS_ROOM},
        {equip_data::FASHION_COUNT, 1, 4, &equip::FashionCount, equip_data::FASHION_ROOM},
        {equip_data::SPECIAL_ATTR_COUNT, 2, 30000, &equip::SpecialAttrCount, equip_data::SPECIAL_ATTR_ROOM},
        {equip_data::SPECIAL_ATTR_COUNT, 2, 4, &equip::SpecialAttrCount, 4},
    };
    for (const auto& c : cases) {
        if (c.width == 1)
            put.I8(c.offset, static_cast<int8_t>(c.raw));
        else
            put.I16(c.offset, static_cast<int16_t>(c.raw));
        EXPECT_EQ(c.count(data), c.expected) << "offset " << c.offset << " raw " << c.raw;
    }

    // The entries of a filled hole's block, and none for a hole that is not filled.
    put.I8(equip_data::HOLES_FILLED, 2);
    put.I8(equip_data::INLAYS + inlay_entry::SIZE + inlay_entry::ATTR_COUNT, 9);
    put.I8(equip_data::INLAYS + inlay_entry::ATTR_COUNT, 2);
    EXPECT_EQ(equip::HoleAttrCount(data, 0), 2u);
    EXPECT_EQ(equip::HoleAttrCount(data, 1), inlay_entry::ATTR_ROOM);
    put.I8(equip_data::INLAYS + 2 * inlay_entry::SIZE + inlay_entry::ATTR_COUNT, 3);
    EXPECT_EQ(equip::HoleAttrCount(data, 2), 0u);
    // Without a block every count is 0.
    EXPECT_EQ(equip::FashionCount(bytes::View()), 0u);
    EXPECT_EQ(equip::HoleAttrCount(bytes::View(), 0), 0u);
}

TEST(ItemData, LiveInstances) {
    unsigned char block[item_instance::SIZE] = {};
    bytes::Writer put(block, sizeof block);
    const bytes::View instance(block, sizeof block);
    EXPECT_FALSE(IsLive(instance));
    put.I32(item_instance::ITEM_ID, 10100001);
    put.I8(item_instance::COUNT, 1);
    EXPECT_FALSE(IsLive(instance));  // no layout byte
    put.U8(item_instance::LAYOUT, item_instance::LAYOUT_EQUIP);
    EXPECT_TRUE(IsLive(instance));
    EXPECT_FALSE(IsLive(bytes::View()));
}

}  // namespace
