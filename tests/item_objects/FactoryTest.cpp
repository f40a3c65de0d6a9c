// The item factory through the real library: the object of each category,
// the records the host items keep, the skill entries of the host's skill
// data, and the icon prefetch.
#include "ItemObjectsFixture.h"

#include <functional>

#include "IEquipItem.h"
#include "ItemObject.h"
#include "IRefItem.h"
#include "ItemObjectOf.h"
#include "SkillItems.h"
#include "host/ISkillObject.h"

namespace {

constexpr int SWORD_SKILL = 30010101;  // the skill table's skill (category 16), base 300101
constexpr int TREASURE_SKILL = 31200101;

enum class Kind { Base, Expend, Equip, Pet, Card, SkillItem, Ride, BattleMount, Ref, Skill };

bool IsKind(IItem* object, Kind kind) {
    switch (kind) {
    case Kind::Base: return dynamic_cast<IBaseItem*>(object) != nullptr;
    case Kind::Expend: return dynamic_cast<IExpendItem*>(object) != nullptr;
    case Kind::Equip: return dynamic_cast<IEquipItem*>(object) != nullptr;
    case Kind::Pet: return dynamic_cast<IPetItem*>(object) != nullptr;
    case Kind::Card: return dynamic_cast<ICardItem*>(object) != nullptr;
    case Kind::SkillItem: return dynamic_cast<ISkillItem*>(object) != nullptr;
    case Kind::Ride: return dynamic_cast<IRideItem*>(object) != nullptr;
    case Kind::BattleMount: return dynamic_cast<IBatRide*>(object) != nullptr;
    case Kind::Ref: return dynamic_cast<IRefItem*>(object) != nullptr;
    case Kind::Skill: return dynamic_cast<ISkillObject*>(object) != nullptr;
    }
    return false;
}

// The object's own interface reached by the host item's category alone.
bool ReachesItsInterface(IHostItem* item, Kind kind) {
    switch (kind) {
    case Kind::Expend: return ItemObjectOf<IExpendItem>(item) == dynamic_cast<IExpendItem*>(item->GetItem());
    case Kind::Equip: return ItemObjectOf<IEquipItem>(item) == dynamic_cast<IEquipItem*>(item->GetItem());
    case Kind::Pet: return ItemObjectOf<IPetItem>(item) == dynamic_cast<IPetItem*>(item->GetItem());
    case Kind::Card: return ItemObjectOf<ICardItem>(item) == dynamic_cast<ICardItem*>(item->GetItem());
    case Kind::SkillItem: return ItemObjectOf<ISkillItem>(item) == dynamic_cast<ISkillItem*>(item->GetItem());
    case Kind::Ride: return ItemObjectOf<IRideItem>(item) == dynamic_cast<IRideItem*>(item->GetItem());
    case Kind::BattleMount: return ItemObjectOf<IBatRide>(item) == dynamic_cast<IBatRide*>(item->GetItem());
    default: return ItemObjectOf<IEquipItem>(item) == nullptr && ItemObjectOf<IExpendItem>(item) == nullptr;
    }
}

class FactoryTest : public ItemObjectsTest {
protected:
    // The sizes of the records the host item of `id` was given, in order.
    std::vector<std::string> RecordSizesOf(int id) {
        std::vector<std::string> sizes;
        const std::string prefix = std::to_string(id) + ", ";
        for (const auto& call : host.calls().Of("IHostItem::SetRecord"))
            if (call.args.rfind(prefix, 0) == 0) sizes.push_back(call.args.substr(prefix.size()));
        return sizes;
    }
};

// Every category the tables derive gets its class (a CBaseItem where the
// category has no class of its own); some records are set again afterwards.
TEST_F(FactoryTest, EveryCategoryGetsTheObjectOfItsClass) {
    const struct {
        int id;
        int category;
        Kind kind;
        std::vector<std::string> recordSizes;
    } cases[] = {
        {SMALL_PILL, ITEM_CATEGORY_GENERAL, Kind::Expend, {"706"}},
        {DRAGON_RING, ITEM_CATEGORY_EQUIP, Kind::Equip, {"1938"}},
        {WHITE_RABBIT, ITEM_CATEGORY_PET, Kind::Pet, {"637"}},
        {GROWTH_FRUIT, ITEM_CATEGORY_GROWTH, Kind::Base, {"706", "706"}},
        {20700001, ITEM_CATEGORY_CLASS_7, Kind::Base, {"706"}},
        {30100001, ITEM_CATEGORY_CARD, Kind::Card, {"625"}},
        {20800001, ITEM_CATEGORY_SKILL_ITEM, Kind::SkillItem, {"706"}},
        {20500001, ITEM_CATEGORY_MOUNT, Kind::Ride, {"706", "0"}},
        {SWORD_SKILL, ITEM_CATEGORY_SKILL, Kind::Skill, {"0"}},
        {21700001, ITEM_CATEGORY_CLASS_F, Kind::Base, {"706"}},
        {TREASURE_SKILL, ITEM_CATEGORY_TREASURE_SKILL, Kind::Base, {"951"}},
        {22100001, ITEM_CATEGORY_SPIRIT, Kind::Base, {"706"}},
        {21200001, ITEM_CATEGORY_CLASS_J, Kind::Base, {"706"}},
        {50100001, ITEM_CATEGORY_BATTLE_MOUNT, Kind::BattleMount, {"651", "0"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(wareloft()->GetItemCategory(c.id), c.category) << c.id;
        host.calls().Clear();
        IHostItem* item = wareloft()->CreateItemById(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->GetCategory(), c.category) << c.id;
        EXPECT_EQ(item->GetId(), c.id);
        EXPECT_TRUE(IsKind(item->GetItem(), c.kind)) << c.id;
        // The category alone leads to the object's own interface.
        EXPECT_TRUE(ReachesItsInterface(item, c.kind)) << c.id;
        EXPECT_EQ(ItemObjectOf<IRefItem>(item), nullptr) << c.id;
        EXPECT_EQ(RecordSizesOf(c.id), c.recordSizes) << c.id;
        EXPECT_EQ(item->GetItem()->GetHost(), item);
        if (c.kind != Kind::Skill) {
            EXPECT_EQ(item->GetAttr(ITEM_ATTR_COUNT), 1) << c.id;
        }
        item->Release();
    }

    // A reference takes the record of its item's own category and size.
    host.calls().Clear();
    IHostItem* reference = wareloft()->CreateItem(ITEM_CATEGORY_REFERENCE, DRAGON_RING);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetCategory(), ITEM_CATEGORY_REFERENCE);
    EXPECT_TRUE(IsKind(reference->GetItem(), Kind::Ref));
    EXPECT_EQ(ItemObjectOf<IRefItem>(reference), dynamic_cast<IRefItem*>(reference->GetItem()));
    EXPECT_EQ(RecordSizesOf(DRAGON_RING), (std::vector<std::string>{"1938"}));
    EXPECT_EQ(reference->GetRecord(), wareloft()->GetItemRecord(DRAGON_RING));
    reference->Release();
}

// Categories 4 and 12 have no table by their definition, not for a missing
// one: they make a CBaseItem of their category without a record, whose icon
// is the one of an item without a record.
TEST_F(FactoryTest, CategoriesWithoutATableMakeABaseItemWithoutARecord) {
    for (int category : {ITEM_CATEGORY_NO_TABLE, ITEM_CATEGORY_NO_TABLE_OTHER}) {
        host.calls().Clear();
        IHostItem* item = wareloft()->CreateItem(category, SMALL_PILL);
        ASSERT_NE(item, nullptr) << category;
        EXPECT_EQ(item->GetCategory(), category);
        EXPECT_TRUE(IsKind(item->GetItem(), Kind::Base));
        EXPECT_EQ(item->GetRecord(), nullptr);
        EXPECT_EQ(RecordSizesOf(SMALL_PILL), (std::vector<std::string>{"0"}));
        item->GetItem()->CreateIcon(0);
        EXPECT_EQ(PictureOf(item, 0), ICON_PICTURE_NORMAL | item_object::ICON_WITHOUT_RECORD);
        item->Release();
    }
}

// A base item of the treasure-skill category takes the skill record's icon,
// whatever category the tables give its id.
TEST_F(FactoryTest, TheIconFieldFollowsTheObjectsOwnCategory) {
    constexpr int PLAIN_SKILL = 30020101;  // a skill of group 1: the tables give category 16
    AddRow(TABLE_SKILLS, skill_record::SIZE,
           Record(skill_record::SIZE).I32(skill_record::SKILL_ID, PLAIN_SKILL).I32(skill_record::ICON, 3210));
    ASSERT_EQ(wareloft()->GetItemCategory(PLAIN_SKILL), ITEM_CATEGORY_SKILL);
    for (const auto& [id, icon] : {std::pair{TREASURE_SKILL, 3201}, std::pair{PLAIN_SKILL, 3210}}) {
        IHostItem* item = wareloft()->CreateItem(ITEM_CATEGORY_TREASURE_SKILL, id);
        ASSERT_NE(item, nullptr) << id;
        item->GetItem()->CreateIcon(0);
        EXPECT_EQ(PictureOf(item, 0), ICON_PICTURE_NORMAL | icon) << id;
        item->Release();
    }
}

// What the factory cannot complete gives nothing and leaves nothing behind.
TEST_F(FactoryTest, MissingPiecesGiveNoItem) {
    const int alive = hostsim::HostItem::Alive();
    // A skill item needs its record; a category outside the tables' has no table.
    host.calls().Clear();
    EXPECT_EQ(wareloft()->CreateItem(ITEM_CATEGORY_SKILL_ITEM, 71999999), nullptr);
    EXPECT_EQ(host.calls().Count("IGoodsbase::CreateHostItem"), 0u);
    host.calls().Clear();
    EXPECT_EQ(wareloft()->CreateItem(ITEM_CATEGORY_LAST + 1, SMALL_PILL), nullptr);
    ASSERT_EQ(host.calls().Count("IGoodsbase::CreateHostItem"), 1u);
    EXPECT_EQ(hostsim::HostItem::Alive(), alive);
    // A card without a record binds nothing, and its host item goes back.
    host.calls().Clear();
    EXPECT_EQ(wareloft()->CreateItem(ITEM_CATEGORY_CARD, 30199999), nullptr);
    ASSERT_EQ(host.calls().Count("IGoodsbase::CreateHostItem"), 1u);
    EXPECT_EQ(hostsim::HostItem::Alive(), alive);

    // An id without a record binds the default record of its table.
    IHostItem* general = wareloft()->CreateItem(ITEM_CATEGORY_GENERAL, 71999999);
    IHostItem* equipment = wareloft()->CreateItem(ITEM_CATEGORY_EQUIP, 10999999);
    ASSERT_NE(general, nullptr);
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(general->GetRecord(), wareloft()->GetItemRecord(SMALL_PILL));
    EXPECT_EQ(equipment->GetRecord(), wareloft()->GetItemRecord(DEFAULT_EQUIPMENT));
    general->Release();
    equipment->Release();
}

// The skill base: the last three digits go for the series 349, 388 and 389,
// two for other skill ids; ids of five or six digits above 10000 are their
// own base; anything else has base 0.
TEST_F(FactoryTest, SkillEntriesAskForTheSkillBase) {
    const struct {
        int id;
        int base;
    } cases[] = {
        {34912345, 34912}, {38800102, 38800}, {38900299, 38900}, {31100101, 311001}, {30010101, 300101},
        {12345, 12345},    {999999, 999999},  {10000, 0},        {1234567, 0},       {41100101, 0},
    };
    for (const auto& c : cases) {
        host.calls().Clear();
        IHostItem* entry = wareloft()->CreateItem(ITEM_CATEGORY_SKILL, c.id);
        ASSERT_GE(host.calls().Count("ISkillData::GetSkill"), 1u) << c.id;
        EXPECT_EQ(host.calls().Of("ISkillData::GetSkill")[0].args, std::to_string(c.base) + ", 1, 0") << c.id;
        if (entry) entry->Release();
    }
    EXPECT_EQ(hostsim::HostSkill::AliveItems(), 0);
}

// A skill the player has gives the entry its level, record and state; without
// it the entry takes the id's level and record. Missing pieces release what
// was made.
TEST_F(FactoryTest, SkillEntriesOfTheSkillData) {
    const unsigned char* swordRecord = wareloft()->GetItemRecord(SWORD_SKILL);
    ASSERT_NE(swordRecord, nullptr);

    host.calls().Clear();
    IHostItem* entry = wareloft()->CreateItem(ITEM_CATEGORY_SKILL, SWORD_SKILL);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetCategory(), ITEM_CATEGORY_SKILL);
    EXPECT_EQ(entry->GetRecord(), swordRecord);
    EXPECT_EQ(host.calls().Of("ISkillObject::SetLevelRecord")[0].args, "300101, 1");
    EXPECT_EQ(host.calls().Of("ISkillObject::SetLevel")[0].args, "300101, 1");
    EXPECT_EQ(host.calls().Of("ISkillObject::SetState")[0].args, "300101, 2");
    entry->Release();

    Record learnedRecord(skill_record::SIZE);
    learnedRecord.I32(skill_record::SKILL_ID, 30010105);
    host.skillItems().Learn(300101, 5, learnedRecord.Data(), 3);
    host.calls().Clear();
    entry = wareloft()->CreateItem(ITEM_CATEGORY_SKILL, SWORD_SKILL);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetId(), 30010105);
    EXPECT_EQ(entry->GetRecord(), learnedRecord.Data());
    EXPECT_EQ(host.calls().Of("ISkillObject::SetLevelRecord")[0].args, "300101, 5");
    EXPECT_EQ(host.calls().Of("ISkillObject::SetState")[0].args, "300101, 3");
    EXPECT_EQ(host.calls().Of("IHostItem::SetRecord").back().args, "30010105, 0");
    entry->Release();

    const struct {
        const char* what;
        std::function<void()> arrange;
        int id;
        size_t released;
    } failures[] = {
        {"a learned skill without record", [&] { host.skillItems().Learn(300101, 5, nullptr, 3); }, SWORD_SKILL, 0},
        {"no record at all", [] {}, 30099901, 1},
        {"no skill item", [&] { host.skillItems().refuse = true; }, 30099901, 0},
        {"no host item", [&] {
             host.skillItems().refuse = false;
             host.skillItems().hostless = true;
             host.skillItems().Learn(300101, 5, learnedRecord.Data(), 3);
         }, SWORD_SKILL, 1},
    };
    for (const auto& f : failures) {
        f.arrange();
        host.calls().Clear();
        EXPECT_EQ(wareloft()->CreateItem(ITEM_CATEGORY_SKILL, f.id), nullptr) << f.what;
        EXPECT_EQ(host.calls().Count("ISkillObject::Release"), f.released) << f.what;
    }
    EXPECT_EQ(hostsim::HostSkill::AliveItems(), 0);
}

// While the download peer runs, every new item asks for its icon ahead: the
// number at the offset of its category, or none (0xFFFF) without a record.
TEST_F(FactoryTest, IconsArePrefetchedWhileTheDownloadPeerRuns) {
    const struct {
        int category;
        int id;
        int icon;
    } cases[] = {
        {ITEM_CATEGORY_EQUIP, DRAGON_RING, 2401},
        {ITEM_CATEGORY_PET, WHITE_RABBIT, 3301},
        {ITEM_CATEGORY_GENERAL, SMALL_PILL, 1002},
        {ITEM_CATEGORY_SKILL, SWORD_SKILL, 0},
        {ITEM_CATEGORY_REFERENCE, 71999999, 0xFFFF},
    };
    for (bool active : {false, true}) {
        host.peers().fetchwright.active = active;
        for (const auto& c : cases) {
            host.calls().Clear();
            IHostItem* item = wareloft()->CreateItem(c.category, c.id);
            ASSERT_NE(item, nullptr) << c.id;
            const auto requests = host.calls().Of("IFetchwright::RequestResource");
            if (!active) {
                EXPECT_TRUE(requests.empty()) << c.id;
            } else {
                ASSERT_EQ(requests.size(), 1u) << c.id;
                EXPECT_EQ(requests[0].args, std::to_string(ICON_PICTURE_NORMAL | c.icon) + ", 25") << c.id;
            }
            item->Release();
        }
    }
    // The prefetch of the interface keeps the icon to 16 bits.
    host.calls().Clear();
    wareloft()->PrefetchIcon(0x12345);
    EXPECT_EQ(host.calls().Of("IFetchwright::RequestResource")[0].args, std::to_string(ICON_PICTURE_NORMAL | 0x2345) + ", 25");
}

}  // namespace
