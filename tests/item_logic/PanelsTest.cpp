// The small operation panel and the staging slots through the real library:
// opening the panel from the NPC, its layout, putting an item in (a copy,
// the bag stack locked), running it, its Lua functions; staging bag items in
// numbered slots, the result item and the slot functions of the UI scripts.
#include "CellsFixture.h"
#include "UIValue.h"
#include "host/IItemContainer.h"

namespace {

using namespace cells;

constexpr int FUNC_SMALLUI = 104;
constexpr int PANEL_CONTAINER = 48;

class PanelsTest : public CellsTest {
protected:
    void SetUp() override {
        CellsTest::SetUp();
        Player();
        host.peers().npcs.npcId = 0x01020304;
    }
    void OpenPanel() { host.Event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_SMALLUI); }
    void RightClick(int index) { Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_BAG, index)); }
    int Locked(int index) { return host.items().Container(CONTAINER_BAG)->GetItem(index)->GetAttr(ITEM_ATTR_LOCKED); }
    IHostItem* PanelCell(int container, int cell) { return host.items().Container(container)->GetItem(cell); }
    // The layout the control was given: x, y, width, height.
    std::vector<double> Layout(const char* control) {
        std::vector<double> out;
        for (const auto& [sub, value] : host.ui().Control(control)->Layout()) out.push_back(value.number);
        return out;
    }
};

// A control whose parent sits at (100, 40) is placed relative to it.
TEST_F(PanelsTest, TheNpcOpensThePanelLaidOutInItsParent) {
    hostsim::UiControl* root = host.ui().Control("UI.Root");
    root->answers = {{{UIVALUE_LAYOUT, 0}, 100.0}, {{UIVALUE_LAYOUT, 1}, 40.0}};
    host.ui().Control("UI.SmallPanel")->parent = root;
    host.Event(EVT_SERVICE, SERVICE_OPEN, 0, 105);  // another function: nothing
    EXPECT_TRUE(host.ui().Control("UI.SmallPanel")->Properties().empty());
    OpenPanel();
    EXPECT_EQ(Layout("UI.SmallPanel"), (std::vector<double>{150, 290, 188, 180}));
    EXPECT_EQ(Layout("UI.SmallPanel.Cell"), (std::vector<double>{78, 99, 32, 32}));
    EXPECT_EQ(Layout("UI.SmallPanel.Button"), (std::vector<double>{61, 141, 72, 26}));
    const auto& panel = host.ui().Control("UI.SmallPanel")->Properties();
    ASSERT_EQ(panel.count(UIVALUE_PLAY_EFFECT), 1u);
    EXPECT_EQ(panel.at(UIVALUE_PLAY_EFFECT).number, 1.0);
    EXPECT_FALSE(panel.at(UIVALUE_TITLE).text.empty());
    CallLua("SmallUI_Lua_Show", {0});
    EXPECT_EQ(host.ui().Control("UI.SmallPanel")->Properties().at(UIVALUE_PLAY_EFFECT).number, 0.0);
}

// While the panel is open, a used bag item goes into it: a copy in its cell,
// the whole stack locked; a second item moves the lock.
TEST_F(PanelsTest, AnItemOfTheServiceIsCopiedIntoThePanelAndItsStackLocked) {
    Give(CONTAINER_BAG, 2, SERVICE, 3);
    Give(CONTAINER_BAG, 4, SERVICE, 1);
    Give(CONTAINER_BAG, 5, POTION);
    OpenPanel();
    Forget();
    RightClick(5);
    EXPECT_EQ(Shown(), std::vector<int>{55156});
    EXPECT_EQ(PanelCell(CONTAINER_SMALL_PANEL, 0), nullptr);
    RightClick(2);
    ASSERT_NE(PanelCell(CONTAINER_SMALL_PANEL, 0), nullptr);
    EXPECT_EQ(PanelCell(CONTAINER_SMALL_PANEL, 0)->GetCategory(), ITEM_CATEGORY_REFERENCE);
    EXPECT_EQ(PanelCell(CONTAINER_SMALL_PANEL, 0)->GetId(), SERVICE);
    EXPECT_EQ(Locked(2), 3);
    EXPECT_TRUE(Sent().empty());
    RightClick(4);
    EXPECT_EQ(Locked(2), 0);
    EXPECT_EQ(Locked(4), 1);
    // A drop onto the panel's cell does the same.
    Hook(UIHOOK_PLACE_REQUEST, Record(hook_place::SIZE)
                                   .I32(hook_place::COUNT, 1).I32(hook_place::SRC_CONTAINER, CONTAINER_BAG)
                                   .I32(hook_place::SRC_INDEX, 2).I32(hook_place::DST_CONTAINER, CONTAINER_SMALL_PANEL)
                                   .Bytes());
    EXPECT_EQ(Locked(2), 3);
    EXPECT_EQ(Locked(4), 0);
}

TEST_F(PanelsTest, RunningThePanelSendsItsRequestThroughTheNpc) {
    Give(CONTAINER_BAG, 7, SERVICE);
    CallLua("SmallUI_Lua_Exec");  // the panel is not open
    OpenPanel();
    CallLua("SmallUI_Lua_Exec");  // nothing in it
    EXPECT_TRUE(Sent().empty());
    RightClick(7);
    CallLua("SmallUI_Lua_SetDoing", {0, 1});  // two arguments change nothing
    CallLua("SmallUI_Lua_Exec");
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MSG_NPC_SERVICE);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(Bytes({100, 4, 3, 2, 1, 123, 9, 1, 0xFF, 7, 1})));
    CallLua("SmallUI_Lua_SetDoing", {0});
    CallLua("SmallUI_Lua_Exec");
    EXPECT_TRUE(Sent().empty());
    // The reply of a success is shown; the clearing frees the stack.
    Forget();
    host.Server(MSG_SMALLUI, Bytes({0, 0, 9}));
    EXPECT_EQ(Shown(), std::vector<int>{55157});
    CallLua("SmallUI_Lua_ClearUI");
    EXPECT_EQ(Locked(7), 0);
    EXPECT_EQ(PanelCell(CONTAINER_SMALL_PANEL, 0), nullptr);
}

TEST_F(PanelsTest, BagItemsAreStagedInSlotsWithTheirStacksLocked) {
    for (int cell = 0; cell < 6; ++cell) Give(CONTAINER_BAG, cell, POTION, cell + 1);
    wareloft()->InitPutSlots(3, PANEL_CONTAINER);
    EXPECT_EQ(host.Capacity(PANEL_CONTAINER), 10);
    EXPECT_EQ(wareloft()->PutItem(0, 0), 0);
    EXPECT_EQ(wareloft()->PutItem(5, -1), 1);
    EXPECT_EQ(Locked(5), 6);
    ASSERT_NE(PanelCell(PANEL_CONTAINER, 1), nullptr);
    EXPECT_EQ(PanelCell(PANEL_CONTAINER, 1)->GetCategory(), ITEM_CATEGORY_REFERENCE);
    EXPECT_EQ(wareloft()->GetPutItem(1), 5);
    EXPECT_EQ(wareloft()->PutItem(3, -1), 2);
    EXPECT_EQ(wareloft()->PutItem(4, -1), -1);  // every slot taken
    EXPECT_EQ(wareloft()->GetPutItem(3), -1);
    // A locked stack and an empty cell are refused.
    host.items().Container(CONTAINER_BAG)->GetItem(4)->SetAttr(ITEM_ATTR_LOCKED, 2);
    EXPECT_EQ(wareloft()->PutItem(4, 0), -1);
    EXPECT_EQ(wareloft()->PutItem(9, 0), -1);
    EXPECT_EQ(wareloft()->GetPutItem(0), 0);
    // Another item in a taken slot gives the earlier stack back.
    EXPECT_EQ(wareloft()->PutItem(2, 0), 0);
    EXPECT_EQ(Locked(0), 0);
    EXPECT_EQ(Locked(2), 3);

    // The slot functions of the UI scripts, with numbers outside the slots.
    EXPECT_EQ(CallLua("lua_PutGetPutItemCommIdx", {2}), 3);
    EXPECT_EQ(CallLua("lua_PutGetPutItemCommIdx", {1e12}), -1);
    CallLua("lua_PutUnlockEuip", {-5});
    CallLua("lua_PutClearEquipPack", {4e9});
    CallLua("lua_PutUnlockEuip", {2});
    EXPECT_EQ(Locked(3), 0);
    EXPECT_NE(PanelCell(PANEL_CONTAINER, 2), nullptr);  // the copy stays until the panel clears it
    CallLua("lua_PutClearEquipPack", {2});
    EXPECT_EQ(PanelCell(PANEL_CONTAINER, 2), nullptr);

    wareloft()->ClearPutSlots();
    EXPECT_EQ(Locked(2), 0);
    EXPECT_EQ(Locked(5), 0);
    EXPECT_TRUE(host.Cells(PANEL_CONTAINER).empty());
}

TEST_F(PanelsTest, TheSlotCountStaysWithinItsRoom) {
    for (int cell = 0; cell < 12; ++cell) Give(CONTAINER_BAG, cell, POTION);
    wareloft()->InitPutSlots(12, PANEL_CONTAINER);
    EXPECT_EQ(wareloft()->PutItem(9, 9), 9);
    EXPECT_EQ(wareloft()->PutItem(10, 10), -1);
    wareloft()->ClearPutSlots();
    wareloft()->InitPutSlots(-3, PANEL_CONTAINER);
    EXPECT_EQ(wareloft()->PutItem(0, -1), -1);
    EXPECT_EQ(wareloft()->GetPutItem(0), -1);
}

// The result item is the module's: replacing it or clearing it releases it,
// once.
TEST_F(PanelsTest, TheResultItemIsReleasedWhenReplacedOrCleared) {
    const int alive = hostsim::HostItem::Alive();
    IHostItem* first = host.items().MakeItem(ITEM_CATEGORY_GENERAL, POTION);
    IHostItem* second = host.items().MakeItem(ITEM_CATEGORY_GENERAL, POTION);
    wareloft()->SetPutResultItem(first);
    wareloft()->SetPutResultItem(second);
    EXPECT_EQ(hostsim::HostItem::Alive(), alive + 1);
    EXPECT_EQ(wareloft()->GetPutResultItem(), second);
    wareloft()->SetPutResultItem(nullptr);
    wareloft()->SetPutResultItem(nullptr);
    EXPECT_EQ(hostsim::HostItem::Alive(), alive);
    wareloft()->SetPutResultItem(host.items().MakeItem(ITEM_CATEGORY_GENERAL, POTION));
    CallLua("lua_PutClearResult");
    EXPECT_EQ(hostsim::HostItem::Alive(), alive);
    EXPECT_EQ(wareloft()->GetPutResultItem(), nullptr);
}

}  // namespace
