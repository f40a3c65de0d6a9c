// The equipment-skill upgrade through the real libraries in the stand-in
// host: opening the dialog, placing equipment that carries a skill, the
// material cells and the bag cells they grey, the checks and the request.
#include "EquipToolsFixture.h"
#include "EquipUpdateSkill.h"
#include "IEquipUpdateSkill.h"
#include "host/IItemContainer.h"

namespace {

constexpr int SKILL = 3610001;       // upgrades to NEXT_SKILL
constexpr int NEXT_SKILL = 3610002;  // upgrades to a skill without a row
constexpr int LOST_SKILL = 3619999;  // no row
constexpr int ORE = 20990030;        // materials
constexpr int DUST = 20990031;
constexpr int MONEY = 5000;
constexpr char kSkillTable[] = "resbin\\mfx\\core_godskilldesc.bin";

class SkillUpgrade : public EquipToolsFixture {
protected:
    void BeforeStart() override {
        EquipToolsFixture::BeforeStart();
        PutGeneral(ORE, '1', 11, "ore");
        PutGeneral(DUST, '1', 11, "dust");
        hostsim::DataTable& table = host.tables().Named(kSkillTable, 236);
        // The skill: ore 3 times, dust once, then ore again (5 times).
        PutRow(table, SKILL, NEXT_SKILL, 3, MONEY, {{ORE, 3}, {DUST, 1}, {ORE, 5}});
        PutRow(table, NEXT_SKILL, NEXT_SKILL + 1, 4, 0, {});
    }
    static void PutRow(hostsim::DataTable& table, int skill, int next, int shown, int money,
                       std::vector<std::pair<int, int>> materials) {
        bytes::Writer row(table.AddRow(std::string()), table.RowSize());
        row.I32(skill_upgrade_row::SKILL_ID, skill);
        row.I32(skill_upgrade_row::NEXT_SKILL_ID, next);
        row.I16(skill_upgrade_row::SHOWN, static_cast<int16_t>(shown));
        row.I32(skill_upgrade_row::MONEY, money);
        for (size_t k = 0; k < materials.size(); ++k) {
            row.I32(skill_upgrade_row::MATERIAL_ID + k * skill_upgrade_row::MATERIAL_STRIDE, materials[k].first);
            row.I16(skill_upgrade_row::MATERIAL_NEED + k * skill_upgrade_row::MATERIAL_STRIDE,
                    static_cast<int16_t>(materials[k].second));
        }
    }
    IEquipUpdateSkill* Module() {
        return static_cast<IEquipUpdateSkill*>(host.registry().FindModule(KEY_EQUIP_UPDATE_SKILL));
    }
    static std::map<size_t, std::string> WithSkill(int skill) { return {DataI32(equip_data::SKILL_ID, skill)}; }
    void Open() {
        host.OpenDialog(KEY_EQUIP_UPDATE_SKILL, 0);
        ASSERT_TRUE(Module()->IsDialogOpen());
    }
    std::optional<CountDrawn> CountShown(int cell) {
        hostsim::StandIn::Mark mark = host.Now();
        EXPECT_EQ(DrawCell(CONTAINER_SKILL_UPGRADE, cell).result, 1);
        return CountIn(host.DrawsSince(mark));
    }
    int Locked(int cell) {
        IHostItem* item = host.items().Container(CONTAINER_BAG)->GetItem(cell);
        return item ? item->GetAttr(ITEM_ATTR_LOCKED) : -1;
    }
};

TEST_F(SkillUpgrade, OpeningTheDialog) {
    // A player who may not enter state 38 gets a notice and no dialog.
    host.MainPlayer().state().blocked[UPDATE_SKILL_ASK_STATE] = 1;
    host.OpenDialog(KEY_EQUIP_UPDATE_SKILL, 0);
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(Notices().size(), 1u);
    host.MainPlayer().state().blocked.clear();

    host.items().Container(CONTAINER_SKILL_UPGRADE)->PutItem(4, host.items().MakeItem(ITEM_CATEGORY_GENERAL, ORE), 1);
    host.facts().TakeScripts();
    hostsim::StandIn::Mark mark = host.Now();
    Open();
    auto asked = host.CallsSince(mark, "IBehaviorState::CanEnter");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].values[0].Int(), UPDATE_SKILL_ASK_STATE);
    EXPECT_TRUE(host.MainPlayer().state().IsIn(UPDATE_SKILL_DIALOG_STATE));
    EXPECT_TRUE(CellIds(CONTAINER_SKILL_UPGRADE).empty());
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_UPDATE_SKILL}), (std::vector<std::string>{"653 1"}));
    Lua("UpdateSkillClearUI()");
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_FALSE(host.MainPlayer().state().IsIn(UPDATE_SKILL_DIALOG_STATE));

    // The service opens it without the state; another function id does not.
    host.Event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_XIANLI_WASH);
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(host.Event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_UPDATE_SKILL), 1);
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_UPDATE_SKILL}), (std::vector<std::string>{"653 1"}));
}

TEST_F(SkillUpgrade, FromTheEquipmentToTheRequest) {
    Give(4, BLADE, 1, WithSkill(SKILL));
    Give(10, ORE, 2);
    Give(11, DUST, 1);
    Give(12, HERB, 1);
    Items()->SetSilver1(MONEY);
    Items()->SetSilver2(0);
    Open();
    host.facts().TakeScripts();
    EXPECT_EQ(Drop(CONTAINER_BAG, 4, CONTAINER_SKILL_UPGRADE, 0).result, 1);
    EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_UPDATE_SKILL}), (std::vector<std::string>{"654 3, 5000"}));
    EXPECT_EQ(CellIds(CONTAINER_SKILL_UPGRADE), (std::map<int, int>{{0, BLADE}, {1, ORE}, {2, DUST}, {3, ORE}}));
    // Too little ore: its cells are drawn red, each with the count of the first ore material.
    EXPECT_EQ(CountShown(1), (CountDrawn{"3", MATERIAL_SHORT_COLOUR}));
    EXPECT_EQ(CountShown(2), (CountDrawn{"1", MATERIAL_COUNT_COLOUR}));
    EXPECT_EQ(CountShown(3), (CountDrawn{"3", MATERIAL_SHORT_COLOUR}));
    EXPECT_EQ(CountShown(0), std::nullopt);
    // The bag cells of the materials are greyed whole.
    EXPECT_EQ(Locked(10), 2);
    EXPECT_EQ(Locked(11), 1);
    EXPECT_EQ(Locked(12), 0);
    MessageIds();
    Lua("UpdateSkillEquipRequest(0)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_UPDATE_SKILL_MATERIALS}));
    EXPECT_TRUE(WorkshopRequests().empty());

    // More ore arrives with the package reply: ready, but the money is one short.
    Give(13, ORE, 6);
    host.Server(MSG_PACKAGE, std::string(8, '\0'));
    EXPECT_EQ(CountShown(1), (CountDrawn{"3", MATERIAL_COUNT_COLOUR}));
    EXPECT_EQ(Locked(13), 6);
    Items()->SetSilver1(MONEY - 1);
    MessageIds();
    Lua("UpdateSkillEquipRequest(0)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_UPDATE_SKILL_MONEY}));
    Items()->SetSilver2(1);  // both purses count
    Lua("UpdateSkillEquipRequest(1)");  // checks only
    EXPECT_TRUE(MessageIds().empty());
    EXPECT_TRUE(WorkshopRequests().empty());
    Lua("UpdateSkillEquipRequest(0)");
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_UPDATE_SKILL);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({0x1f, 1, 1, 1, 4, 1})));

    // The answer of the upgrade refreshes; one of another opcode or a failure does not.
    host.facts().TakeScripts();
    std::string failed = ResultBody(0, EQUIP_OP_UPDATE_SKILL, {1, 1, 0, 0, 0});
    EXPECT_EQ(Result(failed), 0);
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_XIANLI, {1, 0, 0, 0, 0})), 0);
    EXPECT_TRUE(ScriptEvents({UI_EVENT_UPDATE_UPDATE_SKILL}).empty());
    EXPECT_EQ(Result(ResultBody(20001, EQUIP_OP_UPDATE_SKILL, {1, 0, 0, 0, 0})), 0);
    EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_UPDATE_SKILL}), (std::vector<std::string>{"654 3, 5000"}));

    // A piece that needs nothing takes the cell: what the first greyed comes back.
    Give(5, BLADE, 1, WithSkill(LOST_SKILL));
    ASSERT_EQ(RightClick(CONTAINER_BAG, 5).result, 1);
    EXPECT_EQ(Locked(10), 0);
    EXPECT_EQ(Locked(13), 0);
    ASSERT_EQ(RightClick(CONTAINER_BAG, 4).result, 1);
    EXPECT_EQ(Locked(13), 6);

    // Emptying gives the bag cells back and leaves nothing to send.
    Lua("UpdateSkillClearEquip(0)");
    EXPECT_TRUE(CellIds(CONTAINER_SKILL_UPGRADE).empty());
    EXPECT_EQ(Locked(10), 0);
    EXPECT_EQ(Locked(13), 0);
    Lua("UpdateSkillEquipRequest(0)");
    EXPECT_TRUE(WorkshopRequests().empty());
}

TEST_F(SkillUpgrade, WhatThePlacingRefuses) {
    Give(2, BLADE, 1);                         // no skill
    Give(3, BLADE, 1, WithSkill(-5));          // none either
    Give(4, HERB, 1);
    Give(5, BLADE, 1, WithSkill(LOST_SKILL));  // a skill without a row
    Open();
    MessageIds();
    for (int cell : {2, 3}) {
        EXPECT_EQ(Drop(CONTAINER_BAG, cell, CONTAINER_SKILL_UPGRADE, 0).result, 1);
        EXPECT_EQ(RightClick(CONTAINER_BAG, cell).result, 1);
    }
    EXPECT_EQ(MessageIds(), std::vector<int>(4, TEXT_UPDATE_SKILL_NO_SKILL));
    EXPECT_TRUE(CellIds(CONTAINER_SKILL_UPGRADE).empty());
    // Not equipment: a right click is left to the item module; other cells are not this dialog's.
    EXPECT_EQ(RightClick(CONTAINER_BAG, 4).result, 0);
    EXPECT_EQ(Drop(CONTAINER_BAG, 5, CONTAINER_SKILL_UPGRADE, 1).result, 0);
    EXPECT_EQ(Drop(CONTAINER_OPERATION, 5, CONTAINER_SKILL_UPGRADE, 0).result, 0);

    // A skill without a row: 7 and 0, and no material cells.
    host.facts().TakeScripts();
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5).result, 1);
    EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_UPDATE_SKILL}), (std::vector<std::string>{"654 7, 0"}));
    EXPECT_EQ(CellIds(CONTAINER_SKILL_UPGRADE), (std::map<int, int>{{0, BLADE}}));
    Lua("UpdateSkillEquipRequest(0)");
    EXPECT_TRUE(WorkshopRequests().empty());

    // Closed, a right click is not the dialog's.
    Lua("UpdateSkillClearUI()");
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5).result, 0);
}

TEST_F(SkillUpgrade, TheTopSkillIsNotUpgraded) {
    Give(4, BLADE, 1, WithSkill(NEXT_SKILL));  // its next skill has no row
    Open();
    ASSERT_EQ(RightClick(CONTAINER_BAG, 4).result, 1);
    MessageIds();
    Lua("UpdateSkillEquipRequest(0)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_UPDATE_SKILL_TOP}));
    EXPECT_TRUE(WorkshopRequests().empty());
}

TEST_F(SkillUpgrade, TheCellsAsTheUiSeesThem) {
    Give(4, BLADE, 1, WithSkill(SKILL));
    hostsim::HookResult query = QueryCell(CONTAINER_SKILL_UPGRADE, 3);
    EXPECT_EQ(query.result, 1);
    EXPECT_EQ(hostsim::Hex(query.record.substr(hook_query_cell::SWITCHES, 5)), "00 01 01 00 01");
    // Closed, the tooltip hook leaves the cells to others; open, it answers for them.
    EXPECT_EQ(Tooltip(CONTAINER_SKILL_UPGRADE, 0).result, 0);
    Open();
    hostsim::HookResult empty = Tooltip(CONTAINER_SKILL_UPGRADE, 0);
    EXPECT_EQ(empty.result, 1);
    EXPECT_EQ(TooltipText(empty), "请将需要洗胚的胚子拖动到这里");
    EXPECT_EQ(Tooltip(CONTAINER_OPERATION, 0).result, 0);
    ASSERT_EQ(RightClick(CONTAINER_BAG, 4).result, 1);
    hostsim::HookResult tip = Tooltip(CONTAINER_SKILL_UPGRADE, 0);
    EXPECT_EQ(tip.result, 1);
    EXPECT_NE(TooltipText(tip), "请将需要洗胚的胚子拖动到这里");
}

}  // namespace
