// The reference item through the real library: the unit it holds of its
// source, the copy of the source's instance and GUID, the release rule, and
// the tooltip, name and icons it takes from what it refers to.
#include "ItemObjectsFixture.h"

#include <cstring>

#include "IRefItem.h"
#include "StandInItem.h"

namespace {

constexpr int SOURCE_CELL = 5;

// An item object that answers a tooltip and records how it was asked.
struct TellingItem : StandInItem {
    const char* GetTooltip(unsigned char* record, bool singleLine, int viewMode) override {
        asked = record == nullptr && !singleLine && viewMode == 0;
        return "source tooltip";
    }
    bool asked = false;
};

class RefItemTest : public ItemObjectsTest {
protected:
    // A stack of `count` in bag cell 5 with an instance and a GUID.
    IHostItem* Source(int count, int referenced = 0) {
        instance = InstanceOf(SMALL_PILL, count);
        instance.I32(item_instance::general::USES, 77);
        IHostItem* source = MakeIn(CONTAINER_BAG, SOURCE_CELL, ITEM_CATEGORY_GENERAL, SMALL_PILL, count, &instance);
        source->SetGuid(0x11223344u, 0x55667788u);
        source->SetAttr(ITEM_ATTR_REFERENCED, referenced);
        return source;
    }
    // A reference in cell `cell` of the operation container, pointed at the source.
    IRefItem* Reference(int cell, int id = SMALL_PILL) {
        IHostItem* item = MakeIn(CONTAINER_OPERATION, cell, ITEM_CATEGORY_REFERENCE, id);
        IRefItem* reference = item ? dynamic_cast<IRefItem*>(item->GetItem()) : nullptr;
        EXPECT_NE(reference, nullptr);
        return reference;
    }
    void ReleaseCell(int container, int cell) { host.items().Container(container, 0)->RemoveItem(cell); }

    Record instance{item_instance::SIZE};
};

TEST_F(RefItemTest, AReferenceHoldsOneUnitAndCopiesInstanceAndGuid) {
    IHostItem* source = Source(3);
    IRefItem* reference = Reference(0);
    reference->SetRef(CONTAINER_BAG, SOURCE_CELL);
    EXPECT_EQ(source->GetAttr(ITEM_ATTR_REFERENCED), 1);
    IHostItem* own = reference->GetHost();
    ASSERT_NE(own->GetInstance(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(own->GetInstance()), item_instance::SIZE), instance.Bytes());
    EXPECT_EQ(own->GetGuid(), 0x5566778811223344ull);
    EXPECT_TRUE(reference->IsRefTo(CONTAINER_BAG, SOURCE_CELL));
    EXPECT_FALSE(reference->IsRefTo(CONTAINER_BAG, 4));
    EXPECT_EQ(reference->GetRefContainer(), CONTAINER_BAG);
    EXPECT_EQ(reference->GetRefIndex(), SOURCE_CELL);
    EXPECT_EQ(reference->GetRefItem(), source->GetItem());
    EXPECT_FALSE(reference->GetHost()->GetItem()->NeedsBindWarning());

    // Releasing the reference gives the unit back.
    ReleaseCell(CONTAINER_OPERATION, 0);
    EXPECT_EQ(source->GetAttr(ITEM_ATTR_REFERENCED), 0);
}

// On release, r referenced units of a stack of c become c - 1 when c > 0 and
// r > c, else r - 1; a count of 0 or below stays.
TEST_F(RefItemTest, TheReleaseRule) {
    const struct {
        int count;
        int referencedAtRelease;
        int after;
    } cases[] = {{3, 5, 2}, {3, 2, 1}, {3, 3, 2}, {0, 4, 3}, {3, 0, 0}, {3, -2, -2}};
    for (const auto& c : cases) {
        IHostItem* source = Source(c.count);
        IRefItem* reference = Reference(0);
        reference->SetRef(CONTAINER_BAG, SOURCE_CELL);
        source->SetAttr(ITEM_ATTR_COUNT, c.count);
        source->SetAttr(ITEM_ATTR_REFERENCED, c.referencedAtRelease);
        ReleaseCell(CONTAINER_OPERATION, 0);
        EXPECT_EQ(source->GetAttr(ITEM_ATTR_REFERENCED), c.after) << c.count << "/" << c.referencedAtRelease;
    }
    // A reference to an empty cell changes nothing anywhere.
    IRefItem* loose = Reference(0);
    loose->SetRef(CONTAINER_BAG, 9);
    EXPECT_EQ(loose->GetRefItem(), nullptr);
    ReleaseCell(CONTAINER_OPERATION, 0);
}

// A reference pointed at another cell first gives back the unit it holds,
// so the first source is not left with a unit nobody holds.
TEST_F(RefItemTest, RepointingGivesTheOldUnitBack) {
    IHostItem* first = Source(3);
    IHostItem* second = MakeIn(CONTAINER_BAG, 7, ITEM_CATEGORY_GENERAL, SMALL_PILL, 4);
    IRefItem* reference = Reference(0);
    reference->SetRef(CONTAINER_BAG, SOURCE_CELL);
    reference->SetRef(CONTAINER_BAG, 7);
    EXPECT_EQ(first->GetAttr(ITEM_ATTR_REFERENCED), 0);
    EXPECT_EQ(second->GetAttr(ITEM_ATTR_REFERENCED), 1);
    // Pointing at an empty cell holds nothing; a later pointing takes nothing back.
    reference->SetRef(CONTAINER_BAG, 9);
    EXPECT_EQ(second->GetAttr(ITEM_ATTR_REFERENCED), 0);
    first->SetAttr(ITEM_ATTR_REFERENCED, 2);
    reference->SetRef(CONTAINER_BAG, SOURCE_CELL);
    EXPECT_EQ(first->GetAttr(ITEM_ATTR_REFERENCED), 3);
}

// The category is the one the reference stored: its item's at making, or the
// one SetRefCache gives, also with no item cached.
TEST_F(RefItemTest, TheCategoryIsTheStoredOne) {
    IRefItem* ring = Reference(0, DRAGON_RING);
    EXPECT_EQ(ring->GetRefCategory(), ITEM_CATEGORY_EQUIP);
    ring->SetRefCache(ITEM_CATEGORY_PET, nullptr);
    EXPECT_EQ(ring->GetRefCategory(), ITEM_CATEGORY_PET);
    IHostItem* source = Source(1);
    ring->SetRefCache(ITEM_CATEGORY_GENERAL, source);
    EXPECT_EQ(ring->GetRefCategory(), ITEM_CATEGORY_GENERAL);
}

// Tooltip and name are the source object's; a reference whose cell is empty
// or holds the reference itself has none: an empty tooltip, the name untouched.
TEST_F(RefItemTest, TooltipAndNameComeFromTheSource) {
    Source(2);
    IRefItem* reference = Reference(0);
    reference->SetRef(CONTAINER_BAG, SOURCE_CELL);
    char name[32] = {};
    char colour[8] = {};
    reference->GetNameAndColour(name, sizeof name, colour, sizeof colour);
    EXPECT_STREQ(name, "小还丹");
    EXPECT_STREQ(colour, "/C00");

    TellingItem telling;
    Put(CONTAINER_BAG, 6, ITEM_CATEGORY_GENERAL, SMALL_PILL, 1, &telling);
    reference->SetRef(CONTAINER_BAG, 6);
    unsigned char record[hook_tooltip::SIZE] = {};
    EXPECT_STREQ(reference->GetTooltip(record, true, 2), "source tooltip");
    EXPECT_TRUE(telling.asked);

    // Pointing at its own cell.
    reference->SetRef(CONTAINER_OPERATION, 0);
    EXPECT_EQ(reference->GetRefItem(), nullptr);
    EXPECT_STREQ(reference->GetTooltip(nullptr, false, 0), "");
    std::strcpy(name, "kept");
    reference->GetNameAndColour(name, sizeof name, colour, sizeof colour);
    EXPECT_STREQ(name, "kept");
    reference->SetRef(CONTAINER_BAG, SOURCE_CELL);
    ReleaseCell(CONTAINER_BAG, 6);  // the stand-in object lives only in this test
    ReleaseCell(CONTAINER_OPERATION, 0);
}

// The reference draws its own icons (pictures for the normal and large icons
// by its item's category, none for the alternative one) and its count, never
// the grey cover.
TEST_F(RefItemTest, ItDrawsItsOwnIconAndCount) {
    IRefItem* ring = Reference(0, DRAGON_RING);
    IHostItem* own = ring->GetHost();
    own->SetAttr(ITEM_ATTR_COUNT, 2);
    own->SetAttr(ITEM_ATTR_REFERENCED, 2);
    const Record large = CellRecord(0, 0, 48, 48, CONTAINER_OPERATION);
    host.calls().Clear();
    own->GetItem()->Draw(CellArgs(large), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PictureOf(own, 1), ICON_PICTURE_LARGE | 2401);
    EXPECT_EQ(host.calls().Count("IRenderer::DrawText"), 1u);
    EXPECT_EQ(GreyCovers(), 0u);
    EXPECT_NE(own->GetItem()->CreateIcon(0), nullptr);
    EXPECT_EQ(PictureOf(own, 0), ICON_PICTURE_NORMAL | 2401);
    EXPECT_NE(own->GetItem()->CreateIcon(2), nullptr);
    EXPECT_EQ(PictureOf(own, 2), 0);

    // A pet's icon number is at its own offset.
    IRefItem* rabbit = Reference(1, WHITE_RABBIT);
    EXPECT_NE(rabbit->GetHost()->GetItem()->CreateIcon(0), nullptr);
    EXPECT_EQ(PictureOf(rabbit->GetHost(), 0), ICON_PICTURE_NORMAL | 3301);
}

}  // namespace
