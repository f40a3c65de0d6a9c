// The containers filled with real item objects: from the role data of the
// demo character at login, and from the container records of package
// replies (bag totals and ITEM_OBTAINED, worn equipment with its durability
// and appearance, shortcut-bar entries).
#include "ProbeFixture.h"
#include "QuietModules.h"
#include "host/HostKeys.h"

namespace {

constexpr int LISTENER_ID = 997;
constexpr uint32_t GUID_HIGH = 0x100;

class FillersTest : public ProbeWithOutfitsTest {
protected:
    void Listen(std::initializer_list<int> codes) {
        for (int code : codes) host.registry().AddListener(EVT_ITEM, code, LISTENER_ID, &events);
    }
    IHostItem* Cell(int container, int index) { return host.items().Container(container)->GetItem(index); }
    std::string InstanceOf(int container, int index) {
        IHostItem* item = Cell(container, index);
        return item && item->GetInstance() ? std::string(reinterpret_cast<const char*>(item->GetInstance()), item_instance::SIZE)
                                           : std::string();
    }

    EventRecorder events;
};

TEST_F(FillersTest, LoginFillsTheBagTheWornEquipmentAndTheShortcutBar) {
    host.Login();
    const hostsim::CharacterSpec& character = host.world().Character();
    struct Expected {
        int container;
        int index;
        int id;
        int count;
        uint32_t guid;
        const std::string* instance;
    } expected[] = {
        {CONTAINER_BAG, 0, 20100001, 5, 0x1001, &character.bag[0]},
        {CONTAINER_BAG, 1, 20100002, 2, 0x1002, &character.bag[1]},
        {CONTAINER_BAG, 4, 20346030, 3, 0x1003, &character.bag[2]},
        {CONTAINER_BAG, 7, 10300001, 1, 0x1004, &character.bag[3]},
        {CONTAINER_BAG, 9, 20500001, 1, 0x1005, &character.bag[4]},
        {CONTAINER_EQUIPPED, 0, 10100001, 1, 0x2001, &character.worn[0]},
        {CONTAINER_EQUIPPED, 2, 10200001, 1, 0x2002, &character.worn[1]},
    };
    for (const Expected& c : expected) {
        IHostItem* item = Cell(c.container, c.index);
        ASSERT_NE(item, nullptr) << c.container << ":" << c.index;
        EXPECT_EQ(item->GetId(), c.id);
        EXPECT_NE(item->GetItem(), nullptr) << c.id;  // with its item object
        EXPECT_EQ(item->GetAttr(ITEM_ATTR_COUNT), c.count) << c.id;
        EXPECT_EQ(item->GetGuid(), (static_cast<uint64_t>(GUID_HIGH) << 32) | c.guid) << c.id;
        EXPECT_EQ(InstanceOf(c.container, c.index), *c.instance) << c.id;
    }
    EXPECT_EQ(host.Cells(CONTAINER_BAG).size(), 5u);
    EXPECT_EQ(host.Cells(CONTAINER_EQUIPPED).size(), 2u);

    // The shortcut bar: the bag item with the bag's total, the skill, and the
    // outfit handed to the outfit module.
    IHostItem* potion = Cell(CONTAINER_SHORTCUT_BAR, 0);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->GetId(), 20100001);
    EXPECT_EQ(potion->GetAttr(ITEM_ATTR_COUNT), 5);
    EXPECT_EQ(potion->GetAttr(ITEM_ATTR_SHORTCUT_EXTRA), CONTAINER_BAG);
    IHostItem* skill = Cell(CONTAINER_SHORTCUT_BAR, 1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->GetId(), 30010101);
    EXPECT_EQ(skill->GetCategory(), ITEM_CATEGORY_SKILL);
    EXPECT_EQ(outfits.shortcuts, (std::vector<std::pair<int, int>>{{5, 2}}));
    EXPECT_EQ(host.Cells(CONTAINER_SHORTCUT_BAR).size(), 2u);

    // The stack waiting to be unlocked is shown in container 58.
    std::vector<hostsim::CellInfo> locked = host.Cells(58);
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_EQ(locked[0].id, 20346030);
    EXPECT_EQ(locked[0].count, 3);
}

TEST_F(FillersTest, TheUnlockButtonIsAnnouncedOncePerLibraryLife) {
    auto announced = [&] {
        size_t n = 0;
        for (const hostsim::ScriptEvent& e : host.facts().Scripts()) n += e.id == 460;
        return n;
    };
    host.Login();
    EXPECT_EQ(announced(), 1u);
    host.Login();
    host.Stop();
    host.Start();
    host.Login();
    EXPECT_EQ(announced(), 1u);
    EXPECT_EQ(host.Cells(58).size(), 1u);
}

// Container 58 takes as many as its cells hold, whatever the record lists.
TEST_F(FillersTest, TheItemsWaitingToBeUnlockedFillAtMostTheirContainer) {
    hostsim::CharacterSpec& character = host.world().Character();
    character.bag.clear();
    character.worn.clear();
    for (int cell = 0; cell < 120; ++cell) {
        Record item = ItemInstance(20346030, cell, 1, 0x9000 + static_cast<uint64_t>(cell));
        item.I32(item_instance::general::LOCK_TIME, static_cast<int32_t>(host.ServerSeconds()) + 100);
        character.bag.push_back(item.Bytes());
    }
    character.bagSize = 120;
    host.Login();
    EXPECT_EQ(host.Cells(CONTAINER_BAG).size(), 120u);
    EXPECT_EQ(host.Cells(58).size(), 100u);
    EXPECT_EQ(host.items().RefusedCells(), 0);
}

TEST_F(FillersTest, ABagReplyRaisesWhatWasObtainedByItsGain) {
    host.Login();
    Listen({ITEM_OBTAINED, ITEM_CELLS_UPDATED});
    Cell(CONTAINER_BAG, 4)->SetAttr(ITEM_ATTR_LOCKED, 2);  // held by a dialog
    const std::vector<Record> entries = {
        ItemInstance(20346030, 4, 5, 0x1003 | static_cast<uint64_t>(GUID_HIGH) << 32),  // 3 -> 5
        ItemInstance(20346040, 10, 4, 0x1010 | static_cast<uint64_t>(GUID_HIGH) << 32),  // new
        ItemInstance(20100001, 0, 2, 0x1001 | static_cast<uint64_t>(GUID_HIGH) << 32),  // 5 -> 2
        ItemInstance(0, 9, 0, 0),                                                        // removed
        ItemInstance(20100002, 1, 2, 0x1002 | static_cast<uint64_t>(GUID_HIGH) << 32),  // unchanged
        ItemInstance(20100001, 200, 1, 0x1020),                                         // no such cell
    };
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_BAG, InstancesBody(6, bag_record::INSTANCES, entries))}));
    EXPECT_EQ(events.Of(ITEM_OBTAINED), (std::vector<std::vector<intptr_t>>{{20346030, GUID_HIGH, 0x1003, 2},
                                                                           {20346040, GUID_HIGH, 0x1010, 4}}));
    ASSERT_EQ(events.Of(ITEM_CELLS_UPDATED).size(), 1u);
    EXPECT_EQ(Cell(CONTAINER_BAG, 4)->GetAttr(ITEM_ATTR_COUNT), 5);
    EXPECT_EQ(Cell(CONTAINER_BAG, 4)->GetAttr(ITEM_ATTR_LOCKED), 2);  // kept for the same item
    EXPECT_EQ(Cell(CONTAINER_BAG, 10)->GetId(), 20346040);
    EXPECT_EQ(Cell(CONTAINER_BAG, 9), nullptr);
    EXPECT_EQ(host.items().RefusedCells(), 0);
    EXPECT_EQ(host.calls().Count("IItemContainer::NoteItem"), 4u);
    EXPECT_EQ(host.calls().Count("ITidings::TakeItemInstance"), 4u);

    // An id in two entries is one gain, with its first entry's GUID; the
    // totals count the cells the record leaves alone (cells 10 and 0).
    const std::vector<Record> more = {
        ItemInstance(20346040, 11, 3, 0x1011 | static_cast<uint64_t>(GUID_HIGH) << 32),  // 4 -> 8
        ItemInstance(20100001, 2, 1, 0x1012 | static_cast<uint64_t>(GUID_HIGH) << 32),   // 2 -> 3
        ItemInstance(20346040, 12, 1, 0x1013 | static_cast<uint64_t>(GUID_HIGH) << 32),
    };
    events.seen.clear();
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_BAG, InstancesBody(3, bag_record::INSTANCES, more))}));
    EXPECT_EQ(events.Of(ITEM_OBTAINED), (std::vector<std::vector<intptr_t>>{{20346040, GUID_HIGH, 0x1011, 4},
                                                                           {20100001, GUID_HIGH, 0x1012, 1}}));
}

TEST_F(FillersTest, WornRepliesUpdateDurabilityAndAppearance) {
    host.Login();
    Listen({ITEM_EQUIP_CHECK, ITEM_WORN_OUT, ITEM_WORN_CHANGED});
    const uint64_t armourGuid = 0x2002 | static_cast<uint64_t>(GUID_HIGH) << 32;
    auto worn = [&](std::vector<Record> entries) {
        host.facts().TakeMessages();
        host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(
                                     SERVER_CONTAINER_EQUIPPED,
                                     InstancesBody(static_cast<int>(entries.size()), worn_record::INSTANCES, entries))}));
        std::vector<int> shown;
        for (const hostsim::Message& m : host.facts().TakeMessages()) shown.push_back(m.id);
        return shown;
    };
    // The armour's durability: 11 % of its 100 points, then 10 %, then 9 %, then none.
    EXPECT_EQ(worn({EquipInstance(10200001, 2, armourGuid, 1000, 10000)}), std::vector<int>{20009});
    EXPECT_EQ(worn({EquipInstance(10200001, 2, armourGuid, 900, 10000)}), std::vector<int>{});
    EXPECT_EQ(worn({EquipInstance(10200001, 2, armourGuid, 0, 10000)}), std::vector<int>{20010});
    ASSERT_EQ(events.Of(ITEM_WORN_OUT).size(), 1u);
    EXPECT_EQ(events.Of(ITEM_WORN_OUT)[0][0], reinterpret_cast<intptr_t>(Cell(CONTAINER_EQUIPPED, 2)));
    EXPECT_EQ(bytes::View(Cell(CONTAINER_EQUIPPED, 2)->GetInstance(), item_instance::SIZE).I32(item_instance::EQUIP_DATA), 0);

    // Another sword in cell 0 is put on; cell 2 is emptied.
    host.calls().Clear();
    events.seen.clear();
    worn({EquipInstance(10100001, 0, 0x7777, 5000, 5000), ItemInstance(0, 2, 0, 0)});
    EXPECT_EQ(Cell(CONTAINER_EQUIPPED, 0)->GetGuid(), 0x7777u);
    EXPECT_EQ(Cell(CONTAINER_EQUIPPED, 2), nullptr);
    EXPECT_EQ(host.calls().Of("IAppearance::PutOn").size(), 1u);
    EXPECT_EQ(host.calls().Of("IAppearance::DropPart").back().args, "10001, 2, 1");
    std::vector<std::vector<intptr_t>> checks = events.Of(ITEM_EQUIP_CHECK);
    ASSERT_EQ(checks.size(), 3u);  // the old sword off, the new one on, the armour off
    EXPECT_EQ(checks[0][1], 0);
    EXPECT_EQ(checks[1][1], 1);
    EXPECT_EQ(checks[2][1], 0);
    EXPECT_EQ(events.Of(ITEM_WORN_CHANGED).size(), 1u);
}

TEST_F(FillersTest, ShortcutRepliesFillAndEmptyTheBar) {
    host.Login();
    host.skillItems().Learn(300101, 3, wareloft()->GetItemRecord(30010101), 0);
    auto entry = [](int cell, int kind, int value) {
        Record r(shortcut_entry::SIZE);
        r.I8(shortcut_entry::CELL, cell).I8(shortcut_entry::KIND, kind).I32(shortcut_entry::VALUE, value);
        return r.Bytes();
    };
    const std::string body = Bytes({5}) + entry(3, shortcut_entry::KIND_BAG, 20346030) + entry(0, 0, 0) +
                             entry(4, shortcut_entry::KIND_OUTFIT, 1) + entry(6, shortcut_entry::KIND_SKILL, 300101) +
                             entry(40, shortcut_entry::KIND_BAG, 20346030);
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_SHORTCUT_BAR, body)}));
    EXPECT_EQ(Cell(CONTAINER_SHORTCUT_BAR, 0), nullptr);
    ASSERT_NE(Cell(CONTAINER_SHORTCUT_BAR, 3), nullptr);
    EXPECT_EQ(Cell(CONTAINER_SHORTCUT_BAR, 3)->GetAttr(ITEM_ATTR_COUNT), 3);
    EXPECT_EQ(outfits.shortcuts.back(), (std::pair<int, int>{4, 1}));
    // The skill at its learned level.
    ASSERT_NE(Cell(CONTAINER_SHORTCUT_BAR, 6), nullptr);
    EXPECT_EQ(Cell(CONTAINER_SHORTCUT_BAR, 6)->GetCategory(), ITEM_CATEGORY_SKILL);
    EXPECT_EQ(host.calls().Of("ICraftcore::GetSkill").back().args, "30010103");
    EXPECT_EQ(host.items().RefusedCells(), 0);
}

// Counts name no more entries than their block has room for: a bag count of
// 255 in the role record, a reply's count of 127 or a negative one read no
// further than the block's last entry.
TEST_F(FillersTest, CountsReadNoFurtherThanTheirBlocks) {
    hostsim::CharacterSpec& character = host.world().Character();
    character.bag.clear();
    for (int cell = 0; cell < 120; ++cell)
        character.bag.push_back(ItemInstance(20100001, cell, 1, 0x9000 + static_cast<uint64_t>(cell)).Bytes());
    character.bagSize = 120;
    std::string record = hostsim::BuildRoleRecord(character);
    record[role_record::ROLE_PART + role_part::BAG_COUNT] = static_cast<char>(255);
    host.Login();
    host.DeliverRoleData(record, character.id);
    std::vector<hostsim::CellInfo> bag = host.Cells(CONTAINER_BAG);
    EXPECT_EQ(bag.size(), 120u);
    for (const hostsim::CellInfo& cell : bag) EXPECT_EQ(cell.id, 20100001) << cell.index;
    EXPECT_EQ(host.Cells(CONTAINER_EQUIPPED).size(), 2u);

    // A reply of 127 bag entries followed by a record whose first bytes would
    // read as a 121st entry of cell 0.
    std::vector<Record> entries;
    for (int cell = 0; cell < 120; ++cell) entries.push_back(ItemInstance(20346030, cell, 2, 0x9100 + static_cast<uint64_t>(cell)));
    std::string next = ContainerRecord(SERVER_CONTAINER_PETS, std::string(40, '\0'));
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_BAG, InstancesBody(127, bag_record::INSTANCES, entries)), next}));
    bag = host.Cells(CONTAINER_BAG);
    ASSERT_EQ(bag.size(), 120u);
    EXPECT_EQ(bag[0].id, 20346030);
    EXPECT_EQ(bag[0].count, 2);
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_BAG, InstancesBody(-3, bag_record::INSTANCES, {ItemInstance(0, 0, 0, 0)}))}));
    EXPECT_EQ(host.Cells(CONTAINER_BAG).size(), 120u);
    EXPECT_EQ(host.items().RefusedCells(), 0);
}

// An entry whose item cannot be made, or whose worn item has no instance to
// compare with, is passed over; the others are filled.
TEST_F(FillersTest, EntriesWhoseItemsCannotBeMadeArePassedOver) {
    host.Login();
    host.skillItems().refuse = true;  // skill items cannot be made
    const std::vector<Record> entries = {ItemInstance(30010101, 3, 1, 0x31), ItemInstance(20346040, 5, 1, 0x32)};
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_BAG, InstancesBody(2, bag_record::INSTANCES, entries))}));
    EXPECT_EQ(Cell(CONTAINER_BAG, 3), nullptr);
    ASSERT_NE(Cell(CONTAINER_BAG, 5), nullptr);

    Record shortcut(1 + 2 * shortcut_entry::SIZE);
    shortcut.I8(0, 2).I8(1, 7).I8(2, shortcut_entry::KIND_BAG).I32(3, 30010101);
    shortcut.I8(7, 8).I8(8, shortcut_entry::KIND_BAG).I32(9, 20346040);
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_SHORTCUT_BAR, shortcut.Bytes())}));
    EXPECT_EQ(Cell(CONTAINER_SHORTCUT_BAR, 7), nullptr);
    ASSERT_NE(Cell(CONTAINER_SHORTCUT_BAR, 8), nullptr);

    // The worn armour without an instance: its update in place is passed over.
    IHostItem* armour = Cell(CONTAINER_EQUIPPED, 2);
    ASSERT_NE(armour, nullptr);
    hostsim::HostItem* bare = host.items().MakeItem(ITEM_CATEGORY_EQUIP, 10200001);
    bare->SetGuid(static_cast<uint32_t>(armour->GetGuid()), static_cast<uint32_t>(armour->GetGuid() >> 32));
    host.items().Container(CONTAINER_EQUIPPED)->Place(2, bare, 1);
    const uint64_t guid = bare->GetGuid();
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_EQUIPPED,
        InstancesBody(1, worn_record::INSTANCES, {EquipInstance(10200001, 2, guid, 0, 10000)}))}));
    EXPECT_EQ(Cell(CONTAINER_EQUIPPED, 2)->GetInstance(), nullptr);
    EXPECT_EQ(host.calls().Count("INudgery::ShowMessage"), 0u);
}

}  // namespace
