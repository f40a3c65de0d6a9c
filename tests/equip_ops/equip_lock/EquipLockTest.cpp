// The equipment lock through the real libraries in the stand-in host: the
// lock item armed and applied, the confirmation's guarded request and what
// it leaves behind.

#include "EquipLock.h"
#include "EquipToolsFixture.h"
#include "IEquipLock.h"

namespace {

class EquipLock : public EquipToolsFixture {
protected:
    IEquipLock* Lock() { return static_cast<IEquipLock*>(host.registry().FindModule(KEY_EQUIP_LOCK)); }
};

TEST_F(EquipLock, TheLockItemAppliedToBagEquipmentAndConfirmed) {
    Give(4, LOCK_ITEM, 3);
    Give(9, BLADE, 1);
    EXPECT_EQ(Pick(4), 1);
    EXPECT_EQ(host.ui().Cursor(), "EquipLockTool");
    EXPECT_TRUE(Armed());
    host.facts().TakeScripts();
    EXPECT_EQ(Apply(4, 9), 1);
    EXPECT_EQ(ScriptEvents({389}), (std::vector<std::string>{"389 1"}));
    EXPECT_TRUE(Lock()->IsDialogOpen());
    EXPECT_FALSE(Armed());

    // Byte 5, which the request does not name, is 0 whatever the buffer held.
    EXPECT_EQ(GuardedPackage(LOCK_TYPE_EQUIP_LOCK, [&] { Lua("lua_EquipLock_Confirm(7)"); }),
              "02 01 04 ff 00 00 07 00 05 01 ff 09 01");
    EXPECT_FALSE(Lock()->IsDialogOpen());

    // The confirm reset everything: another confirm names no item and sends nothing.
    Lua("lua_EquipLock_Confirm(7)");
    EXPECT_TRUE(Sent("guarded").empty());
}

TEST_F(EquipLock, WhatTheLockItemRefusesAndWhatIsNeverSent) {
    Give(4, LOCK_ITEM, 1);
    Give(5, HERB, 1);
    Give(6, BLADE, 1);
    host.Give(CONTAINER_EQUIPPED, 3, BLADE, 1);
    EXPECT_EQ(Pick(5), 0);  // not the lock item
    // A confirm without an application only resets.
    Lua("lua_EquipLock_Confirm(1)");
    EXPECT_TRUE(Sent("guarded").empty());

    ASSERT_EQ(Pick(4), 1);
    MessageIds();
    EXPECT_EQ(Apply(4, 3, CONTAINER_EQUIPPED), 1);
    EXPECT_EQ(Apply(4, 5), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_LOCK_WORN, TEXT_LOCK_NOT_EQUIPMENT}));
    EXPECT_FALSE(Lock()->IsDialogOpen());
    EXPECT_TRUE(Armed());  // the tool stays after a refusal

    // Picking again disarms; a cancel does too.
    EXPECT_EQ(Pick(4), 0);
    EXPECT_FALSE(Armed());
    ASSERT_EQ(Pick(4), 1);
    host.Event(EVT_ITEM, ITEM_PICK_CANCEL);
    EXPECT_FALSE(Armed());

    // While the dialog is open the lock item does not arm; its cancel closes it.
    ASSERT_EQ(Pick(4), 1);
    ASSERT_EQ(Apply(4, 6), 1);
    ASSERT_TRUE(Lock()->IsDialogOpen());
    EXPECT_EQ(Pick(4), 0);
    Lua("lua_EquipLock_Cancel()");
    EXPECT_FALSE(Lock()->IsDialogOpen());
    Lua("lua_EquipLock_Confirm(1)");
    EXPECT_TRUE(Sent("guarded").empty());
}

TEST_F(EquipLock, ALockItemOfThePetsItemsGoesAsTheServersContainer) {
    ASSERT_NE(host.Give(CONTAINER_PET_ITEMS, 2, LOCK_ITEM, 1), nullptr);
    Give(9, BLADE, 1);
    ASSERT_EQ(Pick(2, CONTAINER_PET_ITEMS), 1);
    ASSERT_EQ(host.ApplyToTarget(CONTAINER_PET_ITEMS, 2, CONTAINER_BAG, 9), 1);
    Lua("lua_EquipLock_Confirm(-2)");
    auto sent = Sent("guarded");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), "02 24 02 ff 00 00 fe ff 05 01 ff 09 01");
}

}  // namespace
