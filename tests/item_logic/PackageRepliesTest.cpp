// The package reply: bag size, storage rent, the re-fired results of uses and
// casts, the rent-storage exit, failed replies, the role block, the records
// of pets and worn equipment, and the order of what a reply raises.
#include "ProbeFixture.h"
#include "host/HostLimits.h"

namespace {

// Keeps the events it sees, the first bytes of the block in param1 and its
// last byte: a listener may read a server body as far as the receive buffer
// goes.
class Listener : public IEventListener {
public:
    int RegisterEvents(IModuleRegistry*) override { return 0; }
    int UnregisterEvents(IModuleRegistry*) override { return 0; }
    // A null param1 still adds an empty string to blocks, so codes and blocks stay in step index
    // by index. lastBytes gets no entry for it and can be shorter than the other two.
    int OnEvent(const Event* e) override {
        codes.push_back(e->code);
        const char* block = reinterpret_cast<const char*>(e->param1);
        // The explicit length keeps zero bytes inside the block; a plain C-string copy would stop
        // at the first of them.
        blocks.push_back(block ? std::string(block, 32) : std::string());
        // This read means that an event fired at the listener needs a block of at least
        // RECEIVE_BUFFER_SIZE bytes, however short the message in it is.
        if (block) lastBytes.push_back(block[RECEIVE_BUFFER_SIZE - 1]);
        return 0;
    }
    std::vector<int> codes;
    std::vector<std::string> blocks;
    std::string lastBytes;
};

constexpr int LISTENER_ID = 999;

class PackageRepliesTest : public ProbeTest {
protected:
    // The index of the first call of `op` with `args` at or after `from`, or -1.
    long CallAt(const std::string& op, const std::string& args, size_t from = 0) {
        const auto& all = host.calls().All();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].op == op && all[i].args == args) return static_cast<long>(i);
        // -1 counts as earlier than any real index, so a missing first call would pass an
        // EXPECT_LT against a later one. Order checks therefore have to test their earliest index
        // against 0.
        return -1;
    }
    // Turns each script event into "id args", for example "192 24,7,120". The events are taken out
    // of the host, so a call reports what was raised since the one before.
    std::vector<std::string> Scripts() {
        std::vector<std::string> out;
        for (const hostsim::ScriptEvent& e : host.facts().TakeScripts()) out.push_back(std::to_string(e.id) + " " + e.args);
        return out;
    }
    StandInItem object;  // outlives the stop, which releases the containers
};

TEST_F(PackageRepliesTest, BagSizeRepliesSetTheCellsWithinTheirRange) {
    struct Case {
        int cells;
        int capacity;
        std::vector<std::string> scripts;
        size_t logs;
    } cases[] = {
        {23, 24, {}, 0},
        {24, 24, {"192 24,7,120"}, 0},
        {60, 60, {"192 60,7,120"}, 0},
        {120, 120, {"192 120,7,120"}, 0},
        {121, 120, {"192 120,7,120"}, 1},
        {-5, 120, {}, 1},
    };
    // The rows share one host and run in order. The row for -5 expects the 120 cells and the
    // single log line that the row for 121 left behind, so moving or dropping a row changes what
    // the later ones should expect.
    for (const Case& c : cases) {
        Record data(8);
        // The cell count sits at offset 0 and a second value at offset 4. That 7 comes back as the
        // middle script argument, while the first argument is the count after limiting: 121 is
        // reported as 120.
        data.I32(0, c.cells).I32(4, 7);
        host.Server(MSG_PACKAGE, PackageReply(0, PKG_REPLY_BAG_SIZE, data.Bytes()));
        EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetCapacity(), c.capacity) << c.cells;
        EXPECT_EQ(Scripts(), c.scripts) << c.cells;
        EXPECT_EQ(host.host().sourceLog().lines.size(), c.logs) << c.cells;
    }
}

TEST_F(PackageRepliesTest, UseResultsAreRefiredAsABlockOfTheirOwn) {
    Listener listener;
    for (int code : {PACKAGE_BLOCK_A, PACKAGE_BLOCK_B, PACKAGE_BLOCK_C})
        host.registry().AddListener(EVT_SERVER, code, LISTENER_ID, &listener);
    // The body after the subtype: +10 sub-operation, +11 inner result or the
    // acknowledged values, then bytes 13 .. 40 counting up.
    auto body = [](int sub, int inner) {
        Record r(400);
        // From 13 on, every byte holds the low byte of its own offset, so a byte found in a
        // re-fired block tells where in the reply it was read.
        for (size_t i = 13; i < 400; ++i) r.I8(i, static_cast<int>(i));
        r.I16(package_reply::RESULT, 5).I8(package_reply::SUBTYPE, PKG_REPLY_USE_RESULT).I8(pkg_use_result::SUB_OPERATION, sub);
        // An even sub-operation carries a 16-bit inner result in bytes 11 and 12. An odd one
        // carries three 32-bit values whose bytes again repeat their offset: 0x0B is 11, 0x0F is
        // 15 and 0x13 is 19, which fills bytes 11 to 22.
        if (sub % 2 == 0) r.I16(pkg_use_result::INNER_RESULT, inner);
        else r.I32(11, 0x0B0B0B0B).I32(15, 0x0F0F0F0F).I32(19, 0x13131313);
        return r.Bytes();
    };
    // Builds the first 32 bytes expected in a re-fired block: the result at 0, a single byte at 2
    // and the data from `at`, cut at the end. Whatever is not set stays zero, so leftovers in the
    // real block show up as a difference.
    auto block = [](int result, int byte, size_t at, const std::string& data) {
        std::string b(32, '\0');
        b[0] = static_cast<char>(result);
        b[2] = static_cast<char>(byte);
        b.replace(at, std::min(data.size(), 32 - at), data.substr(0, 32 - at));
        return b;
    };
    std::string counting;
    // Matches the reply's bytes from offset 14 on, so substr(4) starts at byte 18 and substr(0,
    // 20) covers bytes 14 to 33, five 32-bit values.
    for (int i = 14; i < 60; ++i) counting += static_cast<char>(i);
    // With inner result 0 the data runs on to the end of the compared head: placed at 3, it shows
    // bytes 14 to 42. With a failed inner result it stops after the five values, and sub-operation
    // 8 adds byte 34. The odd rows take the reply's own result 5 and byte 24 instead.
    struct Case {
        const char* name;
        int sub;
        int inner;
        int code;  // 0: not re-fired
        std::string head;
        bool shown;  // the reply's result 5 is shown
    } cases[] = {
        {"2, inner 0: the data", 2, 0, PACKAGE_BLOCK_A, block(0, 13, 3, counting), true},
        {"2, inner 9: five values", 2, 9, PACKAGE_BLOCK_A, block(9, 13, 3, counting.substr(0, 20)), false},
        {"4, inner 0: the data from 18", 4, 0, PACKAGE_BLOCK_B, block(0, 13, 7, counting.substr(4)), true},
        {"8, inner 3: five values and a byte", 8, 3, PACKAGE_BLOCK_C,
         block(3, 13, 3, counting.substr(0, 20) + std::string(1, 34)), false},
        {"1: the acknowledged values", 1, 0, PACKAGE_BLOCK_A,
         block(5, 24, 3, std::string(4, 11) + std::string(4, 15) + std::string(4, 19)), false},
        {"3: the values from 7", 3, 0, PACKAGE_BLOCK_B,
         block(5, 24, 7, std::string(4, 11) + std::string(4, 15) + std::string(4, 19)), false},
        {"5 is not re-fired", 5, 0, 0, "", true},
        {"9 is not re-fired", 9, 0, 0, "", true},
    };
    for (const Case& c : cases) {
        // The listener stays registered for the whole table, so events of an earlier row have to
        // go before blocks[0] can mean this row's block.
        listener.codes.clear();
        listener.blocks.clear();
        listener.lastBytes.clear();
        host.facts().TakeMessages();
        host.Server(MSG_PACKAGE, body(c.sub, c.inner));
        if (c.code) {
            ASSERT_EQ(listener.codes, std::vector<int>{c.code}) << c.name;
            EXPECT_EQ(hostsim::Hex(listener.blocks[0]), hostsim::Hex(c.head)) << c.name;
            // One zero here shows that the block was handed over once and is cleared as far as the
            // end of the receive buffer, not just behind the data.
            EXPECT_EQ(listener.lastBytes, std::string(1, '\0')) << c.name;
        } else {
            EXPECT_TRUE(listener.codes.empty()) << c.name;
        }
        std::vector<hostsim::Message> shown = host.facts().TakeMessages();
        // Result 5 is expected when the inner result is 0 or nothing is re-fired. A failed inner
        // result and the acknowledgements 1 and 3 leave it unshown.
        EXPECT_EQ(!shown.empty() && shown[0].id == 5, c.shown) << c.name;
    }
}

TEST_F(PackageRepliesTest, ARefiredResultComesBeforeTheMessageAndTheBagChange) {
    Record r(40);
    r.I16(package_reply::RESULT, 5).I8(package_reply::SUBTYPE, PKG_REPLY_USE_RESULT).I8(pkg_use_result::SUB_OPERATION, 2);
    host.calls().Clear();
    host.Server(MSG_PACKAGE, r.Bytes());
    const long refired = host.calls().Find("IModuleRegistry::DispatchEvent4");
    // An assertion and not an expectation, because the index is used to read the call list in the
    // next step.
    ASSERT_GE(refired, 0);
    // Compares the leading three arguments and leaves the rest of the call open.
    EXPECT_EQ(host.calls().All()[static_cast<size_t>(refired)].args.substr(0, 11), "1, 2700, 26");
    const long shown = CallAt("INudgery::ShowMessage", "5, 0");
    const long changed = CallAt("IModuleRegistry::DispatchEvent", "1, 3300, 12, 0, 0, 0, 0, 0");
    EXPECT_LT(refired, shown);
    EXPECT_LT(shown, changed);
}

TEST_F(PackageRepliesTest, AnAcknowledgedTeleportUnderAttackIsRefused) {
    Record r(40);
    r.I8(package_reply::SUBTYPE, PKG_REPLY_USE_RESULT).I8(pkg_use_result::SUB_OPERATION, 1).I32(pkg_use_result::SKILL_ID, 37100303);
    host.Server(MSG_PACKAGE, r.Bytes());
    // The same reply is sent before and after this switch. A single refusal text at the end
    // therefore also proves that the first reply gave none.
    host.actors().underAttack = true;
    host.Server(MSG_PACKAGE, r.Bytes());
    std::vector<hostsim::CallRecord> texts = host.calls().Of("INudgery::ShowMessageText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args, "0, 53000, 正在被攻击，无法传送");
}

TEST_F(PackageRepliesTest, LeavingTheRentStorageState) {
    hostsim::Actor& player = Player();
    hostsim::StateObject object(host.calls());
    // This 9 is expected again as the fourth value of the 2600 notice.
    object.values[1] = 9;
    player.state().objects[27] = &object;
    // Two replies end the state: result 20703 on a containers reply, and a leave reply with a
    // result other than 0. The other two rows show that success leaves it alone, and that 20703
    // does nothing for a player who is not in state 27.
    struct Case {
        int result;
        int subtype;
        bool inState;
        bool leaves;
    } cases[] = {
        {20703, PKG_REPLY_CONTAINERS, true, true},
        {4, PKG_REPLY_LEAVE_RENT, true, true},
        {0, PKG_REPLY_LEAVE_RENT, true, false},
        {20703, PKG_REPLY_CONTAINERS, false, false},
    };
    for (const Case& c : cases) {
        player.state().current = c.inState ? std::set<int>{27} : std::set<int>{};
        host.calls().Clear();
        host.Server(MSG_PACKAGE, PackageReply(c.result, c.subtype, std::string(1, '\0')));
        EXPECT_EQ(host.calls().Count("IBehaviorState::Leave"), c.leaves ? 1u : 0u) << c.result;
        if (!c.leaves) continue;
        const long notice = CallAt("IModuleRegistry::DispatchEvent4", "1, 2600, 1806, 9, 1, 0, 0");
        const long left = CallAt("IBehaviorState::Leave", "27");
        const long changed = CallAt("IBehaviorState::ChangeState", "18, 0, 0, 0, 0");
        const long shown = CallAt("INudgery::ShowMessage", std::to_string(c.result) + ", 0");
        // With the first index known to be real, each strict comparison also proves that the next
        // call was made, since a missing one would give -1.
        EXPECT_GE(notice, 0);
        EXPECT_LT(notice, left);
        EXPECT_LT(left, changed);
        EXPECT_LT(changed, shown);
    }
}

TEST_F(PackageRepliesTest, FailedRentAndBagRepliesOnlyGiveANotice) {
    for (int subtype : {PKG_REPLY_STORAGE_RENT, PKG_REPLY_BAG_SIZE, PKG_REPLY_RENT_REFUSED}) {
        host.calls().Clear();
        host.facts().TakeMessages();
        host.Server(MSG_PACKAGE, PackageReply(7, subtype));
        std::vector<hostsim::Message> shown = host.facts().TakeMessages();
        ASSERT_EQ(shown.size(), 1u) << subtype;
        EXPECT_EQ(shown[0].kind, "notice");
        EXPECT_EQ(host.calls().Count("IModuleRegistry::DispatchEvent"), 0u) << subtype;  // no bag change
    }
    // The loop checks the kind of each notice; the wording is checked just for the last subtype,
    // PKG_REPLY_RENT_REFUSED, so that one has to stay at the end of the list.
    EXPECT_EQ(host.facts().Messages().back().text, "金钱不足，无法租赁该仓库！");
}

TEST_F(PackageRepliesTest, StorageRentAndTheRoleBlockArePassedOn) {
    Listener listener;
    host.registry().AddListener(EVT_ITEM_NOTICE, ROLE_BLOCK_NOTICE, LISTENER_ID, &listener);
    Record rent(8);
    // The rent is read at offset 4, behind four bytes left at zero, and has to reach both the set
    // and the apply call of the panel.
    rent.I32(4, 1234);
    host.Server(MSG_PACKAGE, PackageReply(0, PKG_REPLY_STORAGE_RENT, rent.Bytes()));
    EXPECT_EQ(host.calls().Of("IStoragePanel::SetRentValue").back().args, "1234");
    EXPECT_EQ(host.calls().Of("IStoragePanel::ApplyRentValue").back().args, "1234");
    // A role block is handed on whatever the result.
    host.Server(MSG_PACKAGE, PackageReply(3, PKG_REPLY_ROLE_BLOCK));
    ASSERT_EQ(listener.codes.size(), 1u);
    // The listener gets the reply from its very first byte: the 16-bit result 3, low byte first,
    // and then the subtype.
    EXPECT_EQ(listener.blocks[0].substr(0, 3), Bytes({3, 0, PKG_REPLY_ROLE_BLOCK}));
}

TEST_F(PackageRepliesTest, PetRecordsNotifyThePetsWindow) {
    // Builds a record with its count in byte 0 and the tested value at the offset that belongs to
    // the record kind.
    auto record = [](int kind, size_t testedAt, int count, int tested) {
        Record body(32);
        body.I8(0, count).I32(testedAt, tested);
        return ContainerRecord(kind, body.Bytes());
    };
    // The first two records have both a count and a tested value and raise one notice each. The
    // third has count 0 and the fourth a tested value of 0, and either is enough to keep the
    // window quiet.
    host.Server(MSG_PACKAGE, ContainersReply({record(SERVER_CONTAINER_PETS, pets_record::TESTED, 1, 1),
                                              record(SERVER_CONTAINER_PET_ITEMS, pet_items_record::TESTED, 2, 5),
                                              record(SERVER_CONTAINER_PETS, pets_record::TESTED, 0, 1),
                                              record(SERVER_CONTAINER_PET_ITEMS, pet_items_record::TESTED, 1, 0)}));
    std::vector<hostsim::CallRecord> notices = host.calls().Of("IModuleHost::DispatchEventTo4");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].args, "1, 901, 2900, 9, 3, 0, 0, 0");
    EXPECT_EQ(notices[1].args, "1, 901, 2900, 9, 5, 0, 0, 0");
    EXPECT_EQ(host.calls().Count("IEquipPanel::SetDirty"), 1u);

    // A negative count reads no record; the worn equipment's record refreshes the panel.
    host.calls().Clear();
    // 0xFF is -1 as a signed byte. The record behind it would raise a notice if the count were
    // taken as 255.
    host.Server(MSG_PACKAGE, ContainersReply({record(SERVER_CONTAINER_PETS, pets_record::TESTED, 1, 1)}, 0xFF));
    EXPECT_EQ(host.calls().Count("IModuleHost::DispatchEventTo4"), 0u);
    host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(SERVER_CONTAINER_EQUIPPED, std::string(1, '\0'))}));
    EXPECT_EQ(host.calls().Count("IEquipPanel::Refresh"), 1u);
}

TEST_F(PackageRepliesTest, TheHeadDecorationsValueIsHandedOnBetweenTwoChecks) {
    Player();
    hostsim::HostItem* worn = Put(CONTAINER_EQUIPPED, 18, ITEM_CATEGORY_EQUIP, 10300001, 1, &object);
    Record value(2);
    value.I16(0, 600);
    host.calls().Clear();
    host.Server(MSG_PACKAGE, PackageReply(0, PKG_REPLY_HEAD_DECORATION, value.Bytes()));
    // The call list holds pointers as decimal numbers, so the item's address has to be written the
    // same way to match.
    const std::string item = std::to_string(reinterpret_cast<intptr_t>(worn));
    const long before = CallAt("IModuleRegistry::DispatchEvent4", "1, 3300, 8, " + item + ", 0, 0, 1");
    const long handed = host.calls().Find("ITidings::SetRoleData");
    const long after = CallAt("IModuleRegistry::DispatchEvent4", "1, 3300, 8, " + item + ", 1, 0, 1");
    EXPECT_GE(before, 0);
    // The two checks differ in their fifth argument, 0 before the value is handed on and 1 after
    // it.
    EXPECT_LT(before, handed);
    EXPECT_LT(handed, after);
    EXPECT_EQ(host.calls().Of("IActor::SetItemLook").back().args, "77, 10300001, 0");
}

}  // namespace
