// The role data at login: what the role record hands over (money, storage
// rent, the blocks of other modules, the bag's size), the shortcut bar's
// entries and their room, the first login's skill shortcuts, and the lock
// state of instances.
#include <cstring>
#include <memory>

#include "ItemMessages.h"
#include "ProbeFixture.h"
#include "QuietModules.h"
#include "host/HostKeys.h"
#include "host/HostLimits.h"
#include "host/IRoleRecords.h"

namespace {

class RoleDataTest : public ProbeWithOutfitsTest {
protected:
    hostsim::CharacterSpec& Character() { return host.world().Character(); }
    std::vector<std::string> Scripts(int id) {
        std::vector<std::string> out;
        for (const hostsim::ScriptEvent& e : host.facts().Scripts())
            if (e.id == id) out.push_back(e.args);
        return out;
    }
};

TEST_F(RoleDataTest, LoginHandsTheRoleRecordOver) {
    host.Login();
    IWareloft* w = wareloft();
    EXPECT_EQ(w->GetMoney1(), 12);
    EXPECT_EQ(w->GetGold(), 150);
    EXPECT_EQ(w->GetSilver1(), 35000);
    EXPECT_EQ(w->GetSilver2(), 8800);
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetCapacity(), 36);
    EXPECT_EQ(Scripts(192), std::vector<std::string>{"36,2,120"});
    EXPECT_EQ(Scripts(606), std::vector<std::string>{"35"});
    hostsim::Actor& player = *host.actors().mainPlayer;
    EXPECT_EQ(player.roleRecord, host.roles().Record().data() + role_record::ROLE_PART);
    EXPECT_EQ(player.GetAttr(118, 0), -100000);
    EXPECT_EQ(host.tidings().lastRoleData, host.roles().Record().data() + role_record::TIDINGS_BLOCK);
    EXPECT_EQ(host.calls().Count("IRolePeer::SetBlock"), 1u);
    EXPECT_EQ(host.calls().Of("IStoragePanel::SetRentValue").back().args, "0");
    // Pets: the cells, the block for the pets peer, and ITEM_PETS_FILLED.
    EXPECT_EQ(host.items().Container(CONTAINER_PETS)->GetCapacity(), 3);
    EXPECT_EQ(host.calls().Of("IMenagerie::SetRolePets").back().args, "3, 1");
    EXPECT_EQ(host.calls().Count("IRelicry::SetRoleBlock"), 1u);
    EXPECT_EQ(host.calls().Count("IWarmountry::SetRoleBlock"), 1u);
    // The shortcut block, and the outfit shortcut handed to the outfit module.
    EXPECT_EQ(host.calls().Of("ISkillData::SetShortcutBlock").back().args, "3");
    EXPECT_EQ(outfits.shortcuts, (std::vector<std::pair<int, int>>{{5, 2}}));
    // Last: the role is ready.
    const auto& all = host.calls().All();
    ASSERT_FALSE(all.empty());
    long ready = -1;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].op == "IModuleRegistry::DispatchEvent" && all[i].args == "1, 3300, 7, 0, 0, 0, 0, 0") ready = static_cast<long>(i);
    EXPECT_GT(ready, host.calls().Find("IActor::SetAttr"));
}

// A role-data peer that keeps the record of the latest login only, as the
// host may: an earlier login's record is gone once the next one arrives.
class LatestRoleRecords : public IRoleRecords {
public:
    unsigned char* GetRoleRecord(intptr_t) override { return record.get(); }
    void Keep(const std::string& bytes) {
        record.reset(new unsigned char[role_record::SIZE]());
        std::memcpy(record.get(), bytes.data(), std::min(bytes.size(), role_record::SIZE));
    }
    std::unique_ptr<unsigned char[]> record;
};

class LatestRoleRecordTest : public RoleDataTest {
protected:
    void BeforeStart() override {
        RoleDataTest::BeforeStart();
        host.PutPeer<IRoleRecords>(HOSTKEY_ROLE_RECORDS, &roles);
    }
    void Login() {
        roles.Keep(hostsim::BuildRoleRecord(Character()));
        host.Event(EVT_SERVER, MSG_ROLE_DATA, Character().id, reinterpret_cast<intptr_t>(body.data()));
    }
    void PetCells(int cells) {
        Record common(common_msg::RESULT + 2);
        common.I8(common_msg::KIND, COMMON_KIND_PET_ACTIVE).I8(common_pet_active::CELLS, cells);
        host.Server(MSG_COMMON, common.Bytes());
    }
    uint8_t RecordedPetCells() { return roles.record[role_record::ROLE_PART + role_part::PET_CELLS]; }

    LatestRoleRecords roles;
    std::vector<unsigned char> body = std::vector<unsigned char>(RECEIVE_BUFFER_SIZE);
};

// The pet cells the server sets go into the main player's role record only
// while it is the record of the latest login.
TEST_F(LatestRoleRecordTest, PetCellsGoOnlyIntoTheRecordOfTheLatestLogin) {
    host.registry().SetStateName(HOST_STATE_IN_GAME);
    hostsim::Actor& player = Player();
    Login();
    EXPECT_EQ(player.roleRecord, roles.record.get() + role_record::ROLE_PART);
    PetCells(5);
    EXPECT_EQ(RecordedPetCells(), 5);
    EXPECT_EQ(host.items().Container(CONTAINER_PETS)->GetCapacity(), 5);

    // A login without the main player: the player still holds the first
    // record, which the peer has given up.
    host.actors().mainPlayer = nullptr;
    Login();
    host.actors().mainPlayer = &player;
    PetCells(4);
    EXPECT_EQ(host.items().Container(CONTAINER_PETS)->GetCapacity(), 4);
    EXPECT_EQ(RecordedPetCells(), Character().petCells);  // the latest record is not the player's
}

TEST_F(RoleDataTest, RoleDataCountsOnlyInTheGameAndForItsRole) {
    const std::string record = hostsim::BuildRoleRecord(Character());
    host.DeliverRoleData(record, 5);  // the host is not in its game state
    host.registry().SetStateName(HOST_STATE_IN_GAME);
    host.Server(MSG_ROLE_DATA, record);  // no role key
    EXPECT_TRUE(Scripts(192).empty());
    host.DeliverRoleData(record, 5);
    EXPECT_EQ(Scripts(192).size(), 1u);
}

// Above the top the bag gets its first 24 cells, and the UI is told 24.
TEST_F(RoleDataTest, TheBagSizeOfTheRoleRecordIsKeptInItsRange) {
    struct Case {
        int size;
        int capacity;
        std::vector<std::string> told;
    } cases[] = {{23, 24, {}}, {60, 60, {"60,2,120"}}, {121, 24, {"24,2,120"}}};
    for (const Case& c : cases) {
        host.facts().Clear();
        Character().bagSize = c.size;
        host.Login();
        EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetCapacity(), c.capacity) << c.size;
        EXPECT_EQ(Scripts(192), c.told) << c.size;
    }
}

TEST_F(RoleDataTest, MoreShortcutsThanTheBarHoldsLeaveItEmpty) {
    Character().shortcuts.assign(32, Bytes({0, shortcut_entry::KIND_OUTFIT, 1, 0, 0, 0}));
    std::string record = hostsim::BuildRoleRecord(Character());
    record[role_record::ROLE_PART + role_part::SHORTCUT_COUNT] = 33;
    host.Login();
    outfits.shortcuts.clear();
    host.calls().Clear();
    host.DeliverRoleData(record, Character().id);
    EXPECT_TRUE(outfits.shortcuts.empty());
    EXPECT_EQ(host.calls().Count("ISkillData::SetShortcutBlock"), 0u);
    EXPECT_TRUE(host.Cells(CONTAINER_SHORTCUT_BAR).empty());

    // An entry whose cell the bar lacks is passed over.
    host.items().Container(CONTAINER_SHORTCUT_BAR)->SetCapacity(8);
    Character().shortcuts = {Bytes({9, shortcut_entry::KIND_OUTFIT, 1, 0, 0, 0}), Bytes({7, shortcut_entry::KIND_OUTFIT, 4, 0, 0, 0})};
    host.Login();
    EXPECT_EQ(outfits.shortcuts, (std::vector<std::pair<int, int>>{{7, 4}}));
}

TEST_F(RoleDataTest, AFirstLoginSetsUpTheFirstSkillShortcut) {
    hostsim::SkillHolder holder(host.calls());
    host.skills().holder = &holder;
    Character().firstLogin = true;
    Character().school = 2;
    host.Login();
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(Bytes({5, 0, 10, 0xE8, 0xE5, 0x04, 0})));  // 321000
    EXPECT_EQ(holder.selected, 32100000);
    host.skills().holder = nullptr;
}

TEST_F(RoleDataTest, TheLockStateOfAnInstanceByItsLayout) {
    const int now = static_cast<int>(host.ServerSeconds());
    struct Case {
        int layout;
        size_t at;
        int lockTime;
        int state;
    } cases[] = {
        {item_instance::LAYOUT_GENERAL, item_instance::general::LOCK_TIME, -1, 1},
        {item_instance::LAYOUT_GENERAL, item_instance::general::LOCK_TIME, now + 60, 2},
        {item_instance::LAYOUT_GENERAL, item_instance::general::LOCK_TIME, now, 0},
        {item_instance::LAYOUT_EQUIP, item_instance::EQUIP_DATA + equip_data::LOCK_TIME, now + 1, 2},
        {item_instance::LAYOUT_CARD, item_instance::card::LOCK_TIME, -1, 1},
        {item_instance::LAYOUT_PET, item_instance::pet::LOCK_TIME, now + 1, 2},
        {item_instance::LAYOUT_BATTLE_MOUNT, item_instance::battle_mount::LOCK_TIME, -1, 1},
        {5, item_instance::general::LOCK_TIME, -1, 0},
    };
    for (const Case& c : cases) {
        Record instance = ItemInstance(20100001, 0, 1, 1, c.layout);
        instance.I32(c.at, c.lockTime);
        EXPECT_EQ(probe->LockStateOfInstance(instance.Data()), c.state) << c.layout << " " << c.lockTime;
    }
}

}  // namespace
