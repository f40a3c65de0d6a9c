// The item state other modules ask the item module about, through the real
// library: an item's lock state by its category, and the expiry boxes (the
// fashion box naming the attributes that ran out).
#include "CellsFixture.h"

namespace {

using namespace cells;

constexpr int FASHION = 71310101;
constexpr int ATTR_NAME_ITEM = 20721010;  // names fashion attribute 21

class ItemStateTest : public CellsTest {
protected:
    void BeforeStart() override {
        CellsTest::BeforeStart();
        Record fashion(equip_record::SIZE);
        fashion.I32(equip_record::ITEM_ID, FASHION).Text(equip_record::NAME, "霓裳").I8(equip_record::CLASS, 6);
        fashion.I32(equip_record::DURABILITY, -1).I16(equip_record::MIN_LEVEL, -1).I16(equip_record::MAX_LEVEL, -1);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, fashion);
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(ATTR_NAME_ITEM, '1', 1).Text(general_record::NAME, "百花之力").I8(general_record::QUALITY, 2));
    }
    static void LockTime(IHostItem* item, size_t at, int value) {
        bytes::Writer(item->GetInstance(), item_instance::SIZE).I32(at, value);
    }
};

// -1 is locked without end; a later server time an unlock that waits.
TEST_F(ItemStateTest, TheLockStateOfAnItemByItsCategory) {
    const int now = static_cast<int>(host.ServerSeconds());
    IHostItem* potion = Give(CONTAINER_BAG, 0, POTION);
    IHostItem* sword = Give(CONTAINER_BAG, 1, SWORD);
    struct Case {
        IHostItem* item;
        size_t at;
        int lockTime;
        int state;
    } cases[] = {
        {potion, item_instance::general::LOCK_TIME, -1, 1},
        {potion, item_instance::general::LOCK_TIME, now + 60, 2},
        {potion, item_instance::general::LOCK_TIME, now, 0},
        {sword, item_instance::EQUIP_DATA + equip_data::LOCK_TIME, -1, 1},
        {sword, item_instance::EQUIP_DATA + equip_data::LOCK_TIME, now + 1, 2},
        {sword, item_instance::EQUIP_DATA + equip_data::LOCK_TIME, 0, 0},
    };
    for (const Case& c : cases) {
        LockTime(c.item, c.at, c.lockTime);
        EXPECT_EQ(wareloft()->GetLockState(c.item), c.state) << c.item->GetId() << " " << c.lockTime;
    }
    EXPECT_EQ(wareloft()->GetLockState(nullptr), 0);
}

TEST_F(ItemStateTest, AnExpiredFashionNamesTheAttributesThatRanOut) {
    Player();
    IHostItem* fashion = Give(CONTAINER_BAG, 3, FASHION);
    bytes::Writer instance(fashion->GetInstance(), item_instance::SIZE);
    instance.U8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND, 1);
    instance.I8(item_instance::EQUIP_DATA + equip_data::FASHION_COUNT, 2);
    const size_t first = item_instance::EQUIP_DATA + equip_data::FASHIONS;
    instance.U8(first + fashion_entry::STATE, 2);
    instance.I8(first + fashion_entry::ATTR_ID, 21);
    instance.U8(first + fashion_entry::SIZE + fashion_entry::STATE, 1);  // still in time: not named
    EXPECT_TRUE(wareloft()->HasFashionAttrKind2(fashion));
    EXPECT_TRUE(wareloft()->IsItemExpired(fashion, true));
    ASSERT_EQ(host.ui().Boxes().size(), 1u);
    EXPECT_EQ(host.ui().Boxes()[0].style, 19);
    const std::string& text = host.ui().Boxes()[0].text;
    EXPECT_NE(text.find("/C02【百花之力】/C00"), std::string::npos) << text;
    // Without an attribute of the second kind it is the plain expiry box.
    instance.U8(first + fashion_entry::STATE, 1);
    EXPECT_FALSE(wareloft()->HasFashionAttrKind2(fashion));
    EXPECT_TRUE(wareloft()->IsItemExpired(fashion, true));
    EXPECT_EQ(host.ui().Boxes().back().text.find("百花之力"), std::string::npos);
}

}  // namespace
