// The item module's services by id through the real library: the icon
// images it keeps, the suits with their worn members and bonus tiers, the
// first cell of an id and the sources of reference items.
#include "WareloftFixture.h"

#include <vector>

#include "IItem.h"
#include "IRefItem.h"
#include "TooltipRecords.h"

namespace {

constexpr int SWORD = 10600101;  // the suit of three (data/tooltips.lua): sword, armour, boots
constexpr int ARMOUR = 10600102;
constexpr int BOOTS = 10600103;
constexpr int SUIT = 501;
constexpr int FOX = 40300001;    // a pet with a picture value of 0
constexpr int PILL = 20100001;

class LookupsTest : public WareloftTest {
protected:
    // The images made by path since the log was cleared.
    size_t ImagesMade() { return host.calls().Count("CreateIImageByPath"); }
};

// An icon asked twice is one image; another flag makes a second; kinds
// without a path keep a null image (and make none).
TEST_F(LookupsTest, IconImagesAreKeptByKindIdAndFlag) {
    host.calls().Clear();
    IImage* first = wareloft()->GetIconImage(7, 1234, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(wareloft()->GetIconImage(7, 1234, 1), first);
    EXPECT_EQ(wareloft()->GetIconImage(7, 1234, 0x101), first);  // the flag counts as a byte
    IImage* other = wareloft()->GetIconImage(7, 1234, 2);
    EXPECT_NE(other, first);
    EXPECT_EQ(ImagesMade(), 2u);

    EXPECT_EQ(wareloft()->GetIconImage(14, 1, 0), nullptr);
    EXPECT_EQ(wareloft()->GetIconImage(2, 40999999, 0), nullptr);  // no pet record
    EXPECT_EQ(wareloft()->GetIconImage(0, 1, 0), nullptr);
    EXPECT_EQ(wareloft()->GetIconImage(15, 1, 0), nullptr);
    EXPECT_EQ(ImagesMade(), 2u);

    // Kinds that read a row: the number in it forms the path.
    host.calls().Clear();
    ASSERT_NE(wareloft()->GetIconImage(1, 1, 0), nullptr);
    ASSERT_NE(wareloft()->GetIconImage(6, 1, 0), nullptr);
    ASSERT_NE(wareloft()->GetIconImage(3, FOX, 0), nullptr);
    const auto made = host.calls().Of("CreateIImageByPath");
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NE(made[0].args.find("item\\1101.gsa"), std::string::npos) << made[0].args;
    EXPECT_NE(made[1].args.find("item\\2201.gsa"), std::string::npos) << made[1].args;
    EXPECT_NE(made[2].args.find("head\\0.gsa"), std::string::npos) << made[2].args;

    // The direct form matches on the direct id; only kind 6 has a path.
    host.calls().Clear();
    IImage* direct = wareloft()->GetIconImageDirect(6, 55, 0);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(wareloft()->GetIconImageDirect(6, 55, 0), direct);
    EXPECT_EQ(wareloft()->GetIconImageDirect(7, 55, 0), nullptr);
    EXPECT_EQ(ImagesMade(), 1u);

    // The stop gives every kept image back.
    host.calls().Clear();
    host.Stop();
    EXPECT_GE(host.calls().Count("IImage::Release"), 6u);
}

// A suit of three with two members worn and the third under the mouse in the
// bag: three worn members, tiers 0 to 2 active.
TEST_F(LookupsTest, TheSuitOfAnItemUnderTheMouse) {
    Put(CONTAINER_EQUIPPED, 0, ITEM_CATEGORY_EQUIP, SWORD, 1);
    Put(CONTAINER_EQUIPPED, 2, ITEM_CATEGORY_EQUIP, ARMOUR, 1);
    Put(CONTAINER_BAG, 5, ITEM_CATEGORY_EQUIP, BOOTS, 1);
    host.ui().SetCellUnderMouse(true, CONTAINER_BAG, 5);
    std::vector<int> members, worn, bonuses, activeBonuses, skills, activeSkills;
    ASSERT_TRUE(wareloft()->GetSuitInfo(SUIT, &members, &worn, &bonuses, &activeBonuses, &skills, &activeSkills, 0));
    EXPECT_EQ(members, (std::vector<int>{SWORD, ARMOUR, BOOTS}));
    EXPECT_EQ(worn, (std::vector<int>{SWORD, ARMOUR, BOOTS}));
    ASSERT_EQ(bonuses.size(), suit_record::TIERS);
    EXPECT_EQ(activeBonuses, (std::vector<int>(bonuses.begin(), bonuses.begin() + 3)));
    EXPECT_EQ(activeSkills.size(), 6u);
    EXPECT_EQ(skills[2], 31109901);

    // The brief form gives the same members; without the mouse, two are worn.
    host.ui().SetCellUnderMouse(false);
    members.clear();
    worn.clear();
    activeBonuses.clear();
    ASSERT_TRUE(wareloft()->GetSuitInfoBrief(SUIT, &members, &worn, &bonuses, &activeBonuses, 0));
    EXPECT_EQ(worn, (std::vector<int>{SWORD, ARMOUR}));
    EXPECT_EQ(activeBonuses.size(), 2u);
    EXPECT_FALSE(wareloft()->GetSuitInfo(999, &members, &worn, nullptr, nullptr, nullptr, nullptr, 0));
}

// Flag 1 counts worn members only with durability left; flag 2 reads the
// members another player wears, and needs that player's record.
TEST_F(LookupsTest, SuitFlags) {
    Record durable = Record(item_instance::SIZE).I32(item_instance::EQUIP_DATA + equip_data::DURABILITY, 100);
    Put(CONTAINER_EQUIPPED, 0, ITEM_CATEGORY_EQUIP, SWORD, 1, static_cast<StandInItem*>(nullptr), &durable);
    const Record worn = Record(item_instance::SIZE);
    Put(CONTAINER_EQUIPPED, 2, ITEM_CATEGORY_EQUIP, ARMOUR, 1, static_cast<StandInItem*>(nullptr), &worn);
    std::vector<int> members, wornIds;
    ASSERT_TRUE(wareloft()->GetSuitInfo(SUIT, &members, &wornIds, nullptr, nullptr, nullptr, nullptr, 1));
    EXPECT_EQ(wornIds, (std::vector<int>{SWORD}));

    members.clear();
    wornIds.clear();
    EXPECT_FALSE(wareloft()->GetSuitInfo(SUIT, &members, &wornIds, nullptr, nullptr, nullptr, nullptr, 2));
    std::string viewed(viewed_player::SIZE, '\0');
    bytes::Writer(viewed.data(), viewed.size()).I32(viewed_player::WORN + 4 * viewed_player::WORN_SIZE, BOOTS);
    host.tidings().viewedPlayer = reinterpret_cast<const unsigned char*>(viewed.data());
    members.clear();
    ASSERT_TRUE(wareloft()->GetSuitInfo(SUIT, &members, &wornIds, nullptr, nullptr, nullptr, nullptr, 3));
    EXPECT_EQ(wornIds, (std::vector<int>{BOOTS}));
}

// The first cell holding an id, in container order; id 0 none at all.
TEST_F(LookupsTest, TheFirstCellOfAnId) {
    Put(CONTAINER_BAG, 3, ITEM_CATEGORY_GENERAL, PILL, 1);
    Put(0, 0, ITEM_CATEGORY_GENERAL, PILL, 1);
    int container = 7, index = 7, extra = 7;
    wareloft()->FindItemLocation(PILL, &container, &index, &extra);
    EXPECT_EQ((std::vector<int>{container, index, extra}), (std::vector<int>{0, 0, -1}));
    wareloft()->FindItemLocation(0, &container, &index, &extra);
    EXPECT_EQ((std::vector<int>{container, index, extra}), (std::vector<int>{-1, -1, -1}));
}

// The source of a reference item: its cell index and the object there; a
// cell without a reference gives -1 and nothing.
TEST_F(LookupsTest, ReferenceSources) {
    IHostItem* pill = wareloft()->CreateItem(ITEM_CATEGORY_GENERAL, PILL);
    host.items().Container(CONTAINER_BAG, 0)->Place(4, pill, 3);
    IHostItem* reference = wareloft()->CreateItem(ITEM_CATEGORY_REFERENCE, PILL);
    ASSERT_NE(reference, nullptr);
    dynamic_cast<IRefItem*>(reference->GetItem())->SetRef(CONTAINER_BAG, 4);
    host.items().Container(CONTAINER_OPERATION, 0)->Place(0, reference, 1);

    IItem* referenced = nullptr;
    EXPECT_EQ(wareloft()->GetReferenceSource(CONTAINER_OPERATION, 0, &referenced), 4);
    EXPECT_EQ(referenced, pill->GetItem());
    IHostItem* source = nullptr;
    EXPECT_EQ(wareloft()->GetReferenceSourceHost(CONTAINER_OPERATION, 0, &source), 4);
    EXPECT_EQ(source, pill);
    EXPECT_EQ(wareloft()->GetReferenceSourceHost(CONTAINER_BAG, 4, &source), -1);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(wareloft()->GetReferenceSource(CONTAINER_BAG, 9, &referenced), -1);
    EXPECT_EQ(referenced, nullptr);
}

}  // namespace

namespace {

// A title: the prefix row of table 39, the name prefix of kind 1 or 2, the
// name and the suit mark; from an instance, its step, equipment skill and
// suit. The same buffer is written every time.
TEST_F(LookupsTest, ItemTitles) {
    struct Case {
        int kind;
        int prefixRecord;
        bool suffix;
        const char* title;
    } cases[] = {
        {1, 31100101, true, "疾风·精致青龙剑（套装）"},
        {2, 0, false, "完美青龙剑"},
        {0, 31100101, false, "疾风·青龙剑"},
        {3, 99, false, "青龙剑"},  // no such kind, no such row
    };
    for (const Case& c : cases)
        EXPECT_STREQ(wareloft()->BuildItemTitle(SWORD, c.kind, c.prefixRecord, c.suffix), c.title) << c.title;

    Record instance(item_instance::SIZE);
    instance.I8(item_instance::LAYOUT, item_instance::LAYOUT_EQUIP).I32(item_instance::ITEM_ID, SWORD);
    instance.I8(item_instance::EQUIP_DATA + equip_data::STEP, 2);
    instance.I32(item_instance::EQUIP_DATA + equip_data::SKILL_ID, 31100101);
    instance.I32(item_instance::EQUIP_DATA + equip_data::SUIT_ID, SUIT);
    const char* title = wareloft()->BuildItemTitleFromData(instance.Data());
    EXPECT_STREQ(title, "疾风·完美青龙剑（套装）");
    EXPECT_EQ(wareloft()->BuildItemTitle(PILL, 0, 0, false), title);  // one buffer
    instance.I8(item_instance::LAYOUT, item_instance::LAYOUT_GENERAL);
    EXPECT_EQ(wareloft()->BuildItemTitleFromData(instance.Data()), nullptr);
    EXPECT_EQ(wareloft()->BuildItemTitleFromData(nullptr), nullptr);
}

}  // namespace
