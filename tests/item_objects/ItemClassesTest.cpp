// The item classes beside equipment through the real library: cards, pets,
// battle mounts, consumables, skill items, mounts, and the tooltips of the
// base item's skill kinds.
#include "TooltipFixture.h"

#include <algorithm>

#include "Gbk.h"
#include "ItemObject.h"
#include "SkillItems.h"
#include "TooltipRecords.h"
#include "host/HostKeys.h"
#include "host/IActor.h"

namespace {

constexpr int CARD = 30100101;         // four positions, attributes {15, 1, 10} and {5, 1, 100}
constexpr int FOX = 40300001;          // a pet with a kind row and a talent row
constexpr int WAR_HORSE = 50100001;    // a battle mount
constexpr int WHITE_HORSE = 20500001;  // a mount item
constexpr int CHARGED = 71300001;      // subclass 230: used up without uses
constexpr int LEVEL_BOUND = 71300002;  // subclass 73, levels 10 to 20
constexpr int UNBOUNDED = 71300003;    // subclass 73, lowest level 10, no highest
constexpr int WIND_CHARM = 20800001;   // a skill item linked to skill 31100101

class ItemClassesTest : public TooltipTest {
protected:
    void BeforeStart() override {
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(CHARGED, '1', 230));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(LEVEL_BOUND, '1', 73).I16(general_record::MIN_LEVEL, 10).I16(general_record::MAX_LEVEL, 20));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(UNBOUNDED, '1', 73).I16(general_record::MIN_LEVEL, 10).I16(general_record::MAX_LEVEL, 0));
    }

    hostsim::Actor& Player(int level) {
        hostsim::Actor& player = host.MainPlayer();
        player.attrs[ACTOR_ATTR_LEVEL] = level;
        return player;
    }

    // A pet instance that is a real pet (with a GUID).
    static Record PetInstance(int rank) {
        Record r = RealInstance(FOX, 1, item_instance::LAYOUT_PET);
        r.I16(item_instance::pet::RANK, rank);
        return r;
    }
};

// The card's text: title, kind and bind line, the attributes (15 shown as
// 14 with 44), the description, three positions on the first line and the
// fourth on the next, indented by 12 spaces, the price and the note.
TEST_F(ItemClassesTest, TheCardsText) {
    MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_CARD, CARD);
    const std::string expected =
        "/F16/C12玄武卡/C00\n"
        "/F12宝石卡片   /F12未绑定\n"
        "拆除后消失\n"
        "\n"
        "/C02韧性          ＋44/C00\n"
        "/C02生命上限      ＋100/C00\n"
        "\n"
        "说明：镶嵌后增加韧性与生命\n"
        "可镶嵌部位：武器、副手、衣服\n"
        "            头盔\n"
        "/C00出售价格：200银两\n"
        "/C06可镶嵌于装备的孔中";
    for (int time = 0; time < 2; ++time) EXPECT_EQ(Hover(CONTAINER_BAG, 0).text, expected) << time;
    // The record still holds its own attribute.
    const bytes::View record(wareloft()->GetItemRecord(CARD), card_record::SIZE);
    EXPECT_EQ(record.I8(card_record::ATTRS), 15);
    EXPECT_EQ(record.U16(card_record::ATTRS + 2), 10);
}

TEST_F(ItemClassesTest, CardQueries) {
    for (const auto& [id, cardClass] : {std::pair{30120001, 2}, std::pair{30110001, 1}, std::pair{30130001, 1}}) {
        AddRow(TABLE_CARDS, card_record::SIZE, Record(card_record::SIZE).I32(card_record::ITEM_ID, id));
        IHostItem* card = wareloft()->CreateItem(ITEM_CATEGORY_CARD, id);
        ASSERT_NE(card, nullptr) << id;
        ICardItem* object = dynamic_cast<ICardItem*>(card->GetItem());
        EXPECT_EQ(object->GetCardClass(), cardClass) << id;
        EXPECT_EQ(object->GetCardRecord(), wareloft()->GetItemRecord(id));
        EXPECT_EQ(object->GetCardData(), nullptr);
        card->Release();
    }
}

// A real pet's whole text, its aptitudes "%d(满)" at the maximum and the room
// left otherwise; its innate skill by its rank.
TEST_F(ItemClassesTest, APetsAptitudesAndInnateSkill) {
    host.peers().characterPanel.petMaxima[0] = 1200;
    host.peers().characterPanel.petMaxima[2] = 1000;
    Record instance = PetInstance(45);
    instance.I32(98, 1200).I32(102, 1100);    // at its maximum
    instance.I32(122, 940).I32(126, 900);     // 60 below
    IHostItem* pet = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_PET, FOX, 1, &instance);
    const std::string text = Hover(CONTAINER_BAG, 0).text;
    EXPECT_EQ(text,
              "/F16/C05赤焰狐/C00\n"
              "未绑定\n"
              "资质评分   45\n"
              "培养等级   0\n"
              "携带等级   20/C00\n"
              "寿命       5000\n"
              "成长       1200\n"
              "培养方式   普通培养\n"
              "等级       1\n"
              "\n"
              "气血    0      力量    0      \n"
              "精神    0      智慧    0      \n"
              "忠诚       0\n"
              "\n"
              "/C06资质      初始        当前\n"
              "攻击资质  1100        1200(满)\n"
              "防御资质  900         940(/C2760/C16)\n"
              "体力资质  0           0(满)\n"
              "法力资质  0           0(满)\n"
              "\n"
              "\n"
              "/C06天赋技能\n"
              "/C16天罡阵\n"
              "/C06技能\n"
              "\n"
              "/C06进化技能/C10\n"
              "\n"
              "/C00成长点     无上限\n"
              "\n"
              "/C16生于火山之中/C00/C00");
    const std::vector<std::string> lines = Lines(text);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "攻击资质  1100        1200(满)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "防御资质  900         940(/C2760/C16)"), lines.end());

    // The innate skill: below 40 the first, below 70 the second, else the third.
    for (const auto& [rank, name] : {std::pair{39, "连环箭"}, std::pair{40, "天罡阵"}, std::pair{70, "狂怒"}}) {
        bytes::Writer(pet->GetInstance(), item_instance::SIZE).I16(item_instance::pet::RANK, rank);
        EXPECT_TRUE(Has(Hover(CONTAINER_BAG, 0).text, std::string("/C06天赋技能\n/C16") + name)) << rank;
    }
}

TEST_F(ItemClassesTest, PetRules) {
    // Without a real instance: the record's level, no bind line.
    IHostItem* unreal = MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_PET, FOX);
    IPetItem* pet = dynamic_cast<IPetItem*>(unreal->GetItem());
    EXPECT_EQ(pet->GetLevel(), 1);
    const std::string text = Hover(CONTAINER_BAG, 1).text;
    EXPECT_FALSE(Has(text, "绑定"));
    EXPECT_TRUE(Has(text, "资质      上限\n"));

    // Modes 0 to 2 and states 0 to 3 are taken, others ignored.
    pet->SetMode(3);
    EXPECT_EQ(pet->GetMode(), 1);
    pet->SetMode(2);
    EXPECT_EQ(pet->GetMode(), 2);
    pet->SetState(3);
    EXPECT_EQ(pet->GetState(), 3);
    pet->SetState(4);
    EXPECT_EQ(pet->GetState(), 3);

    // Cell 1 of container 1691 asks for the next stage, never above 5.
    Record instance = PetInstance(45);
    instance.I8(item_instance::pet::STAGE, 5);
    IHostItem* staged = MakeIn(CONTAINER_BAG, 2, ITEM_CATEGORY_PET, FOX, 1, &instance);
    Record cell(hook_tooltip::SIZE);
    cell.I32(hook_tooltip::CONTAINER, 1691).I32(hook_tooltip::INDEX, 1);
    staged->GetItem()->GetTooltip(const_cast<unsigned char*>(cell.Data()), false, 0);
    EXPECT_EQ(host.peers().characterPanel.lastStage, 5);

    // Evolution skills: at most the five the block holds.
    Record evolving = PetInstance(45);
    evolving.I8(item_instance::pet::EVOLUTION_COUNT, 200);
    for (size_t i = 0; i < 8; ++i) evolving.I32(item_instance::pet::EVOLUTIONS + 5 * i, 31100101);
    IHostItem* evolved = MakeIn(CONTAINER_BAG, 3, ITEM_CATEGORY_PET, FOX, 1, &evolving);
    const std::string evolvedText = evolved->GetItem()->GetTooltip(nullptr, false, 0);
    size_t names = 0;
    for (size_t at = evolvedText.find("疾风剑(1)"); at != std::string::npos; at = evolvedText.find("疾风剑(1)", at + 1)) ++names;
    EXPECT_EQ(names, 5u) << hostsim::ToUtf8(evolvedText);

    // Without table 48 there is no text; without the character panel a fixed one.
    host.tables().RemoveNumbered(TABLE_SPIRIT_KINDS);
    EXPECT_EQ(unreal->GetItem()->GetTooltip(nullptr, false, 0), nullptr);
}

TEST_F(ItemClassesTest, WithoutTheirHostModulesPetsAndBattleMountsShowAFixedText) {
    host.RemovePeer(HOSTKEY_CHARACTER_PANEL);
    host.RemovePeer(HOSTKEY_WARMOUNTRY);
    host.Stop();
    host.Start();
    IHostItem* pet = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_PET, FOX);
    IHostItem* mount = MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_BATTLE_MOUNT, WAR_HORSE);
    EXPECT_STREQ(pet->GetItem()->GetTooltip(nullptr, false, 0), "Menagerie2.PetSystemLogic");
    EXPECT_STREQ(mount->GetItem()->GetTooltip(nullptr, false, 0), "Warmountry");
    // The missing panel is said before the talent table is looked for.
    host.tables().RemoveNumbered(TABLE_SPIRIT_KINDS);
    EXPECT_STREQ(pet->GetItem()->GetTooltip(nullptr, false, 0), "Menagerie2.PetSystemLogic");
}

TEST_F(ItemClassesTest, TheBattleMountsText) {
    Record instance = RealInstance(WAR_HORSE, 1, item_instance::LAYOUT_BATTLE_MOUNT);
    instance.I16(item_instance::battle_mount::LEVEL, 12);
    IHostItem* mount = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_BATTLE_MOUNT, WAR_HORSE, 1, &instance);
    EXPECT_EQ(Hover(CONTAINER_BAG, 0).text,
              "/F16/C00战马/C00\n不可交易  不可摆摊  不可出售  不可丢弃\n未绑定\n不可放生\n战骑等级   12");
    EXPECT_EQ(Hover(CONTAINER_SHORTCUT_BAR, 0).answer, 0);
    MakeIn(CONTAINER_SHORTCUT_BAR, 0, ITEM_CATEGORY_BATTLE_MOUNT, WAR_HORSE, 1, &instance);
    EXPECT_EQ(Hover(CONTAINER_SHORTCUT_BAR, 0).text,
              "/F16/C00战马/C00;不可交易  不可摆摊  不可出售  不可丢弃;未绑定;不可放生;战骑等级   12");
    host.tables().RemoveNumbered(TABLE_BATTLE_MOUNTS);
    EXPECT_EQ(mount->GetItem()->GetTooltip(nullptr, false, 0), nullptr);
}

// A consumable that cannot be used now is framed, red and marked: a charged
// item without uses (but in container 99), one whose level bounds the
// player is outside (a highest level of 0 bounds nothing).
TEST_F(ItemClassesTest, ConsumablesShowWhetherTheyCanBeUsed) {
    Player(25);
    const Record cell = CellRecord(0, 0, 36, 36);
    struct Case {
        int id;
        int uses;
        int container;
        bool marked;
    } cases[] = {
        {CHARGED, 0, CONTAINER_BAG, true}, {CHARGED, 0, 99, false}, {CHARGED, 2, CONTAINER_BAG, false},
        {LEVEL_BOUND, 0, CONTAINER_BAG, true}, {UNBOUNDED, 0, CONTAINER_BAG, false},
    };
    for (const Case& c : cases) {
        Record instance = InstanceOf(c.id, 1);
        instance.I32(item_instance::general::USES, c.uses);
        IHostItem* item = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_GENERAL, c.id, 1, &instance);
        const hostsim::StandIn::Mark mark = host.Now();
        item->GetItem()->Draw(CellArgs(cell), 0, 0, c.container, 1, 0, 0, 0);
        bool red = false;
        for (const hostsim::CallRecord& call : host.CallsSince(mark, "IRenderer::DrawEffectFrame"))
            red = red || static_cast<uint32_t>(call.values.back().Int()) == item_object::RED_TINT;
        EXPECT_EQ(red, c.marked) << c.id << " in " << c.container;
    }
}

// Skill tooltips: the level is the id's last two digits, three for the
// series 349; a skill lasting 70 seconds says so briefly, 71 in minutes.
TEST_F(ItemClassesTest, SkillTooltips) {
    struct Case {
        int id;
        int duration;
        const char* shown;
    } cases[] = {
        {34900107, 0, "等级107"}, {31100105, 0, "等级5"}, {31100206, 70, "持续片刻"}, {31100207, 71, "持续2分钟"},
    };
    for (const Case& c : cases) {
        Record record(skill_record::SIZE);
        record.I32(skill_record::SKILL_ID, c.id).Text(skill_record::NAME, "剑诀").I8(skill_record::MAX_LEVEL, 200);
        record.I16(skill_record::FLAGS, c.duration ? 1 : 0).I16(skill_record::DURATION, c.duration);
        AddRow(TABLE_SKILLS, skill_record::SIZE, record);
        IHostItem* skill = wareloft()->CreateItem(ITEM_CATEGORY_SKILL_9, c.id);
        ASSERT_NE(skill, nullptr) << c.id;
        const char* text = skill->GetItem()->GetTooltip(nullptr, false, 0);
        EXPECT_TRUE(Has(text, c.shown)) << c.id << "\n" << hostsim::ToUtf8(text);
        skill->Release();
    }
}

// A skill item keeps its linked skill and that skill's cooldown value; its
// tooltip, as a consumable's, is the module's description, which a
// consumable also writes into the hook's record.
TEST_F(ItemClassesTest, SkillItemsAndConsumablesDescribeThemselves) {
    IHostItem* charm = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_SKILL_ITEM, WIND_CHARM);
    ISkillItem* skillItem = dynamic_cast<ISkillItem*>(charm->GetItem());
    ASSERT_NE(skillItem, nullptr);
    EXPECT_EQ(skillItem->GetSkillId(), 31100101);
    EXPECT_TRUE(Has(Hover(CONTAINER_BAG, 0).text, "疾风符"));

    IHostItem* pill = MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_GENERAL, SMALL_PILL);
    Record cell(hook_tooltip::SIZE);
    const char* text = pill->GetItem()->GetTooltip(const_cast<unsigned char*>(cell.Data()), false, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(cell.Data()) + hook_tooltip::TEXT, text);
}

// A mount item tells the item module it leaves the tick list as it goes.
TEST_F(ItemClassesTest, AMountLeavesTheTickListWhenReleased) {
    IHostItem* horse = wareloft()->CreateItem(ITEM_CATEGORY_MOUNT, WHITE_HORSE);
    ASSERT_NE(horse, nullptr);
    IItem* object = horse->GetItem();
    const hostsim::StandIn::Mark mark = host.Now();
    horse->Release();
    const std::vector<RaisedItemEvent> events = ItemEventsSince(mark);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (RaisedItemEvent{ITEM_STOP_TICK, Param(object)}));
}

}  // namespace
