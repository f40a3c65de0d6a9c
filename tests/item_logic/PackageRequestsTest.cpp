// The requests of the package protocol byte for byte: every builder with the
// storage-page rule and the server's container ids, the path each travels,
// and the gate of the use request.
#include <functional>

#include "ItemMessages.h"
#include "ProbeFixture.h"
#include "host/HostKeys.h"

namespace {

class PackageRequestsTest : public ProbeTest {};

TEST_F(PackageRequestsTest, EveryBuilderWritesItsLayout) {
    // Eight different bytes, so the split row shows the byte order: the lowest, 0x88, goes out
    // first.
    const uint64_t guid = 0x1122334455667788ull;
    // The server knows a paged storage by one id plus a page. Containers 24, 25 and 26 go out as
    // 42 with pages 0, 1 and 2, and 39 to 42 go out as 39 with pages 0 to 3. Target 1907 becomes
    // container 43, page 2, and the worn item's target 3 becomes container 30 with page 0xFF.
    struct Case {
        const char* name;
        // SendMove takes the target cell before the source cell, but the request has the source
        // first: SendMove(26, 1, 5, 3, 2) writes page 2, cell 3, then page 0, cell 5, then the
        // count 2 in four bytes.
        std::function<bool(IWareloftProbe*)> send;
        const char* path;
        // -1 stands for a request that goes straight to the net; the rows with the path "guarded"
        // name the lock type that has to let them through.
        int lock;
        // The whole request, starting with the operation byte. Numbers of several bytes go low
        // byte first: the shortcut's item 20100001 is 0x0132B3A1 and is written as A1 B3 32 01.
        std::string bytes;
    } cases[] = {
        {"move from storage page 2 to the bag", [](IWareloftProbe* p) { return p->SendMove(26, 1, 5, 3, 2); }, "net", -1,
         Bytes({7, 42, 1, 2, 3, 0, 5, 2, 0, 0, 0})},
        {"move between two pages of the other storage", [](IWareloftProbe* p) { return p->SendMove(40, 42, 0, 9, 1); },
         "net", -1, Bytes({7, 39, 39, 1, 9, 3, 0, 1, 0, 0, 0})},
        {"split on a storage page", [&](IWareloftProbe* p) { return p->SendSplit(26, -1, 4, 2, guid); }, "guarded",
         LOCK_TYPE_SPLIT, Bytes({1, 42, 2, 4, 2, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11})},
        {"split keeps the caller's page elsewhere", [&](IWareloftProbe* p) { return p->SendSplit(43, 2, 1, 1, 0); },
         "guarded", LOCK_TYPE_SPLIT, Bytes({1, 43, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"plain use", [](IWareloftProbe* p) { return p->SendUse(1, 3, -1, 0); }, "net", -1,
         Bytes({2, 1, 3, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"use with a value", [](IWareloftProbe* p) { return p->SendUseWithValue(24, 2, -1, 77); }, "net", -1,
         Bytes({2, 42, 2, 0, 0, 0, 0, 0, 6, 77, 0, 0, 0})},
        {"use on a mount item", [](IWareloftProbe* p) { return p->SendUseOnTarget(1, 3, 1907, 2, -1); }, "net", -1,
         Bytes({2, 1, 3, 0xFF, 0, 0, 0, 0, 5, 43, 2, 2, 1})},
        {"use on a worn item", [](IWareloftProbe* p) { return p->SendUseOnTarget(1, 3, 3, 4, -1); }, "net", -1,
         Bytes({2, 1, 3, 0xFF, 0, 0, 0, 0, 5, 30, 0xFF, 4, 1})},
        {"use on a mount", [](IWareloftProbe* p) { return p->SendUseOnMount(1, 4, 1907, 6, -1); }, "net", -1,
         Bytes({58, 43, 2, 6, 1, 1, 0xFF, 4, 1})},
        {"put on", [](IWareloftProbe* p) { return p->SendPutOn(1, 10, 3); }, "net", -1, Bytes({3, 1, 10, 0xFF, 3, 0})},
        {"take off into a storage page", [](IWareloftProbe* p) { return p->SendTakeOff(40, 2, 5); }, "net", -1,
         Bytes({4, 39, 2, 1, 5, 0})},
        {"shortcut from a storage page", [](IWareloftProbe* p) { return p->SendSetShortcut(0, 26, 4, 20100001); }, "net",
         -1, Bytes({5, 4, 42, 0xA1, 0xB3, 0x32, 0x01})},
        {"shortcut without the page mapping",
         [](IWareloftProbe* p) { return p->SendSetShortcut(pkg_shortcut::PAGE_UNMAPPED, 26, 4, 20100001); }, "net", -1,
         Bytes({5, 4, 26, 0xA1, 0xB3, 0x32, 0x01})},
        {"shortcut from container 43 on page 2", [](IWareloftProbe* p) { return p->SendSetShortcut(2, 43, 1, 7); }, "net",
         -1, Bytes({5, 1, 45, 7, 0, 0, 0})},
        {"empty a shortcut cell", [](IWareloftProbe* p) { return p->SendClearShortcut(7); }, "net", -1, Bytes({6, 7})},
        {"move a shortcut", [](IWareloftProbe* p) { return p->SendMoveShortcut(2, 9); }, "net", -1, Bytes({32, 2, 9})},
        {"time limit ran out", [](IWareloftProbe* p) { return p->SendItemExpired(39, 5, -1); }, "net", -1,
         Bytes({25, 39, 0, 5, 1})},
        {"time limit ran out with the caller's page", [](IWareloftProbe* p) { return p->SendItemExpired(43, 1, 2); },
         "net", -1, Bytes({25, 43, 2, 1, 1})},
        {"lock in the bag goes with page 0", [](IWareloftProbe* p) { return p->SendLock(1, 6); }, "guarded",
         LOCK_TYPE_ITEM_LOCK, Bytes({41, 1, 0, 6, 1})},
        {"unlock on a storage page", [](IWareloftProbe* p) { return p->SendUnlock(25, 3); }, "guarded",
         LOCK_TYPE_ITEM_LOCK, Bytes({43, 42, 1, 3, 1})},
        {"open cells", [](IWareloftProbe* p) { return p->SendOpenCells(1, 6); }, "guarded", LOCK_TYPE_STORAGE,
         Bytes({39, 1, 6})},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send(probe)) << c.name;
        std::vector<hostsim::Request> sent = Sent();
        // Exactly one request per row: Sent() hands over what has gathered since its last call, so
        // a builder that sent twice or not at all fails under its own name.
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].msg, MSG_PACKAGE) << c.name;
        EXPECT_EQ(sent[0].path, c.path) << c.name;
        EXPECT_EQ(sent[0].lock, c.lock) << c.name;
        EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(c.bytes)) << c.name;
    }
    // The guarded requests' fifth values.
    EXPECT_EQ(host.calls().Count("IVaultkey::SendGuarded"), 5u);
    // The five are the two splits, the lock, the unlock and the opening of cells. back() looks at
    // the last of them, so a guarded row added to the table changes the count, and one added at
    // the end changes these arguments too.
    EXPECT_EQ(host.calls().Of("IVaultkey::SendGuarded").back().args, "6, 8, 1, 4, -1");
}

// A held lock keeps the buffer of a guarded request and reads it only when
// it grants, as the host's lock does: every guarded request must still be
// there then.
TEST_F(PackageRequestsTest, AHeldGuardedRequestGoesOutWhenTheLockGrants) {
    CheckName(0, "abc");  // the rename sends the name of the last check
    // Throws away the name check's own request, which would otherwise be counted in the first row.
    Sent();
    host.lock().SetMode(hostsim::LockMode::Hold);
    std::string rename = Bytes({COMMON_KIND_RENAME, 1, 0, 0xFF, 0, 'a', 'b', 'c'});
    // The rename has a fixed size, and the room behind the name is expected to be zero.
    rename.resize(common_rename_request::SIZE, '\0');
    struct Case {
        const char* name;
        std::function<bool(IWareloftProbe*)> send;
        int msg;
        int lock;
        std::string bytes;
    } cases[] = {
        {"split", [](IWareloftProbe* p) { return p->SendSplit(1, -1, 4, 2, 0x0102030405060708ull); }, MSG_PACKAGE,
         LOCK_TYPE_SPLIT, Bytes({PKG_OP_SPLIT, 1, 0xFF, 4, 2, 8, 7, 6, 5, 4, 3, 2, 1})},
        {"lock", [](IWareloftProbe* p) { return p->SendLock(1, 6); }, MSG_PACKAGE, LOCK_TYPE_ITEM_LOCK,
         Bytes({PKG_OP_LOCK_ITEM, 1, 0, 6, 1})},
        {"unlock", [](IWareloftProbe* p) { return p->SendUnlock(25, 3); }, MSG_PACKAGE, LOCK_TYPE_ITEM_LOCK,
         Bytes({PKG_OP_UNLOCK_ITEM, 42, 1, 3, 1})},
        {"open cells", [](IWareloftProbe* p) { return p->SendOpenCells(2, 9); }, MSG_PACKAGE, LOCK_TYPE_STORAGE,
         Bytes({PKG_OP_OPEN_CELLS, 2, 9})},
        {"rename", [this](IWareloftProbe*) { CheckName(1); return true; }, MSG_COMMON, LOCK_TYPE_RENAME, rename},
    };
    // Each row goes through the lock alone: nothing is sent at first, then one grant releases one
    // request. The rename row returns true by itself, so for that row the grant count is the real
    // proof that a request was made.
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send(probe)) << c.name;
        EXPECT_TRUE(Sent().empty()) << c.name;
        // The builder has returned by now, so bytes kept in its local variables would be gone when
        // the lock reads them.
        ASSERT_EQ(host.lock().GrantPending(), 1) << c.name;
        std::vector<hostsim::Request> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].msg, c.msg) << c.name;
        EXPECT_EQ(sent[0].lock, c.lock) << c.name;
        EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(c.bytes)) << c.name;
    }
}

// The test for "same cell" has to include the page. Containers 41 and 42 both go out as server
// container 39, with pages 2 and 3, so comparing the server's id and the cell alone would swallow
// the third move, which is a real one.
TEST_F(PackageRequestsTest, AMoveOntoItsOwnCellSendsNothing) {
    EXPECT_FALSE(probe->SendMove(1, 1, 4, 4, 1));
    EXPECT_FALSE(probe->SendMove(41, 41, 7, 7, 3));
    EXPECT_TRUE(probe->SendMove(41, 42, 7, 7, 3));  // another page of the same storage
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(PackageRequestsTest, NotifyAnswersWhetherItWasSent) {
    EXPECT_EQ(wareloft()->SendPackageNotify(0x01020304), 1);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Operation 0, followed by the 32-bit value with its low byte first.
    EXPECT_EQ(sent[0].bytes, Bytes({0, 4, 3, 2, 1}));
}

class PackageRequestsWithoutSenderTest : public PackageRequestsTest {
    // The sender is taken away before the fixture starts, so the request has no way out during the
    // whole test.
    void BeforeStart() override { host.RemovePeer(HOSTKEY_NET_SENDER); }
};

TEST_F(PackageRequestsWithoutSenderTest, NotifyAnswers0WhenNothingWasSent) {
    EXPECT_EQ(wareloft()->SendPackageNotify(5), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PackageRequestsTest, TheUseGateStopsAPlayerWhoCannotUseItems) {
    hostsim::Actor& player = Player();
    // One blocked entry has to stop both forms of the use request, each with its own notice and a
    // false answer.
    player.state().blocked[6] = 1;
    EXPECT_FALSE(probe->SendUse(1, 0, -1, 0));
    EXPECT_FALSE(probe->SendUseWithValue(1, 0, -1, 5));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.calls().Count("ITidings::ShowNotice"), 2u);

    // Two items ask the actor manager for its mode first.
    player.state().blocked.clear();
    Put(CONTAINER_BAG, 2, ITEM_CATEGORY_GENERAL, 20504500, 1);
    // Sets an answer for mode 2. The test fixes the order of the questions, mode 2 and then mode
    // 0, and that the use still goes out after them.
    host.actors().modes[2] = 9000;
    EXPECT_TRUE(probe->SendUse(1, 2, -1, 0));
    std::vector<hostsim::CallRecord> modes = host.calls().Of("IActorMgr::CheckMode");
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].args, "2");
    EXPECT_EQ(modes[1].args, "0");
}

// The name check takes 31 bytes of the name; the rename request the 11 bytes
// of the stored text, cut before a character that would not fit whole.
TEST_F(PackageRequestsTest, NamesAreCutOnWholeCharacters) {
    // A Chinese character counts two bytes here. "ab" with five of them is 12 bytes, and byte 11
    // would split the last, so the rename keeps 10. "a" with the same five is exactly 11 and stays
    // whole. The name check has room for all of these and cuts just the 40 letters, to 31.
    struct Case {
        std::string name;
        std::string checked;
        std::string renamed;
    } cases[] = {
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", "abcdefghijk"},
        {"ab剑客侠士女", "ab剑客侠士女", "ab剑客侠士"},
        {"a剑客侠士女", "a剑客侠士女", "a剑客侠士女"},
        {std::string(40, 'x'), std::string(31, 'x'), std::string(11, 'x')},
    };
    for (const Case& c : cases) {
        CheckName(0, c.name);
        // No name is passed here; the text comes from the check just before, so the two calls have
        // to stay in this order.
        CheckName(1);
        std::vector<hostsim::Request> sent = Sent();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].msg, MSG_NAME_CHECK);
        std::string checked = c.checked;
        // The name check request is nothing but the name field, filled up with zeros and without
        // an operation byte in front.
        checked.resize(name_check::NAME_SIZE, '\0');
        EXPECT_EQ(sent[0].bytes, checked) << c.name;
        EXPECT_EQ(sent[1].msg, MSG_COMMON);
        EXPECT_EQ(sent[1].lock, LOCK_TYPE_RENAME);
        // Five bytes come before the name, so the stored text starts at offset 5 of the rename
        // request.
        std::string renamed = Bytes({COMMON_KIND_RENAME, 1, 0, 0xFF, 0}) + c.renamed;
        renamed.resize(common_rename_request::SIZE, '\0');
        EXPECT_EQ(hostsim::Hex(sent[1].bytes), hostsim::Hex(renamed)) << c.name;
    }
}

}  // namespace
