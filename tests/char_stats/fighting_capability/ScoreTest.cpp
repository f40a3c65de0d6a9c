// The combat-power score through the real libraries: the total of the five
// parts, attribute 147 and script event 170, and the rules of each part.
#include "CombatPowerFixture.h"

#include "host/IItemContainer.h"

namespace {

using namespace combat;

class Score : public CombatPower {
protected:
    // The fox in pet cell `cell`, held by the pet data in slot `slot` unless
    // `held` is false: rank 45, one skill of level 3, aptitude sum 1200.
    IHostItem* GiveFox(int cell, int slot, bool held = true, std::map<size_t, std::string> more = {}) {
        std::map<size_t, std::string> patches = {
            {item_instance::CELL, I8(slot)},
            {item_instance::pet::RANK, I16(45)},
            {item_instance::pet::SKILLS, I8(1) + I32(30020103)},
            {item_instance::pet::APTITUDE_BASE, I32(1200)},
        };
        for (auto& [offset, bytes] : more) patches[offset] = bytes;
        IHostItem* fox = Give(CONTAINER_PETS, cell, FOX, patches);
        if (fox && held) host.scoreSources().pets.Put(slot, fox->GetGuid(), "fox");
        return fox;
    }
    std::vector<int> ScriptIds(const hostsim::StandIn::Mark& mark) {
        std::vector<int> ids;
        for (const hostsim::ScriptEvent& script : host.ScriptsSince(mark)) ids.push_back(script.id);
        return ids;
    }
};

// The fox: skill count r = 1 (5), one low skill (its innate skill of rank
// 45 has level 1), band 30, kind 25, rank 45.
constexpr int FOX_SCORE = 5 + 1 + 30 + 25 + 45;
// The sword: its base, its gem (6) and its card of level 1 (25).
constexpr int SWORD_SCORE = SWORD_BASE + 6 + 25;

TEST_F(Score, TheTotalGoesToAttribute147AndIsAnnouncedOnceWhenItChanges) {
    host.scoreSources().source1.value = 200;  // counts a twentieth
    host.scoreSources().source2.value = 7;
    host.scoreSources().source3.value = 3;
    host.scoreSources().delvehall.score = 11;
    WearSword();
    GiveFox(0, 0);
    const int total = (40 + 10 + 7 + 11 + 3) + SWORD_SCORE + FOX_SCORE;

    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(Recalculate(), total);
    EXPECT_EQ(ScriptIds(mark), std::vector<int>{SCRIPT_CAPABILITY});
    mark = host.Now();
    EXPECT_EQ(Recalculate(), total);
    EXPECT_TRUE(ScriptIds(mark).empty()) << "nothing changed";
    EXPECT_EQ(Lua("return lua_FightingCapability_GetValue()"), std::to_string(total));
    EXPECT_EQ(Module()->GetBasePart(), 71);
    EXPECT_EQ(Module()->GetEquipPart(), SWORD_SCORE);
    EXPECT_EQ(Module()->GetPetPart(), FOX_SCORE);

    // Every trigger recalculates, and the handlers leave the event to others.
    host.scoreSources().source2.value = 8;
    for (auto [type, code] : {std::pair{EVT_SKILL_NOTICE, CAPABILITY_RECALC}, std::pair{EVT_ITEM, ITEM_DRAG_END},
                              std::pair{EVT_CHARACTER_ATTRS, 28}, std::pair{EVT_CHARACTER_NOTICE, 2},
                              std::pair{EVT_CHARACTER_STATE, 5}}) {
        host.scoreSources().source2.value += 1;
        const int answer = host.Event(type, code);
        if (type != EVT_ITEM) {
            EXPECT_EQ(answer, 0) << type << " " << code;
        }
        EXPECT_EQ(host.MainPlayer().GetAttr(ATTR_COMBAT_POWER, 0), total - 7 + host.scoreSources().source2.value)
            << type << " " << code;
    }
}

TEST_F(Score, RecalculatingWithoutNotifyScoresTheTargetAndAnnouncesNothing) {
    hostsim::Actor& target = host.actors().Add(77, 0x77);
    host.actors().targetId = 77;
    host.scoreSources().source2.value = 1000;
    const hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(Module()->Recalculate(0), 1040);
    EXPECT_EQ(target.GetAttr(ATTR_COMBAT_POWER, 0), 1040);
    EXPECT_TRUE(ScriptIds(mark).empty());
    host.actors().targetId = 0;
    host.scoreSources().source2.value = 2000;
    EXPECT_EQ(Module()->Recalculate(0), 2040);
    EXPECT_EQ(target.GetAttr(ATTR_COMBAT_POWER, 0), 1040) << "no target: no actor is written";
    EXPECT_EQ(host.CallsSince(mark, "IActor::SetAttr").size(), 1u);
}

// One piece of equipment under the rules of its score.
TEST_F(Score, EquipmentScoresByItsRules) {
    host.tidings().ownCharacter = reinterpret_cast<const unsigned char*>("\xfa\x00");     // 250: 25
    host.tidings().viewedCharacter = reinterpret_cast<const unsigned char*>("\x46\x00");  // 70: 7
    const auto xianli = [](int count, int level) {
        return std::vector<std::pair<size_t, std::string>>{{equip_data::SPECIAL_ATTR_COUNT, I16(count)}, {245, I16(level)}};
    };
    struct Case {
        const char* name;
        std::vector<std::pair<size_t, std::string>> patches;  // over the sword's
        int own = 1;
        int flag = 1;
        int expected;
    } cases[] = {
        {"the sword", {}, 1, 1, SWORD_SCORE},
        {"worn out: its gem stays", {{equip_data::DURABILITY, I32(0)}}, 1, 1, 6},
        {"worn out, with the full xianli list and its skill's row",
         {{equip_data::DURABILITY, I32(0)}, {equip_data::SKILL_ID, I32(37100501)}, xianli(6, 20)[0], xianli(6, 20)[1]},
         1, 1, 6 + 60 + 30},
        {"the xianli bonus needs own exactly 1", xianli(6, 20), 2, 1, SWORD_SCORE},
        {"five xianli entries at level 20", xianli(5, 20), 1, 1, SWORD_SCORE},
        {"six xianli entries at level 19", xianli(6, 19), 1, 1, SWORD_SCORE},
        {"run out: nothing counts, its card neither",
         {{equip_data::TIME_LIMIT_KIND, I8(1)}, {equip_data::SECONDS_LEFT, I32(0)}}, 1, 1, 0},
        {"a time limit with seconds left", {{equip_data::TIME_LIMIT_KIND, I8(1)}, {equip_data::SECONDS_LEFT, I32(9)}},
         1, 1, SWORD_SCORE},
        {"only two gems score",
         {{equip_data::REFINE_ATTR_COUNT, I8(3)}, {equip_data::REFINE_ATTRS + 4, I8(3)}, {equip_data::REFINE_ATTRS + 6, I16(200)}},
         1, 1, SWORD_SCORE + 12},
        {"no quality, a negative strengthen level",
         {{equip_data::QUALITY, I8(0)}, {equip_data::STRENGTHEN_LEVEL, I8(-1)}}, 1, 1, 9 + 6 + 25},
        {"a fashion attribute of a key outside the table is measured against 120: (50 - 1) / 120 x 10 + 1",
         {{equip_data::FASHION_COUNT, I8(1)}, {equip_data::FASHIONS + 1, I8(2)}, {equip_data::FASHIONS + 4, I16(50)}},
         1, 1, SWORD_SCORE + 5},
        {"three cards of five filled holes",
         {{equip_data::HOLES_FILLED, I8(5)},
          {equip_data::INLAYS + inlay_entry::SIZE + inlay_entry::CARD_ID, I32(BEAR_CARD)},
          {equip_data::INLAYS + 2 * inlay_entry::SIZE + inlay_entry::CARD_ID, I32(WOLF_CARD)}},
         1, 1, SWORD_BASE + 6 + 25 + 35 + 25},
    };
    for (const Case& c : cases) {
        IHostItem* sword = WearSword(c.patches);
        ASSERT_NE(sword, nullptr) << c.name;
        EXPECT_EQ(Module()->GetEquipScore(sword, c.own, -1, c.flag), c.expected) << c.name;
        host.items().Container(CONTAINER_EQUIPPED, 0)->RemoveItem(3);
    }

    // Without durability an item is always wearable; position 18 starts
    // from the selected character's value, the own one's for flag 1.
    IHostItem* crown = Wear(18, CROWN, EquipPatches({{equip_data::QUALITY, I8(1)}, {equip_data::DURABILITY, I32(0)}}));
    EXPECT_EQ(Module()->GetEquipScore(crown, 1, -1, 1), 25 + 10 + 7);
    EXPECT_EQ(Module()->GetEquipScore(crown, 1, -1, 0), 7 + 10 + 7);
    EXPECT_EQ(Module()->GetEquipScore(crown, 1, 0, 1), 0) << "the indexed rows end at position 13";

    // A position above 18 keeps no row and scores nothing but its cards.
    IHostItem* charm = Wear(5, CHARM, EquipPatches({{equip_data::QUALITY, I8(4)}, {equip_data::DURABILITY, I32(1000)},
                                                    {equip_data::HOLES_FILLED, I8(1)},
                                                    {equip_data::INLAYS + inlay_entry::CARD_ID, I32(WOLF_CARD)}}));
    EXPECT_EQ(Module()->GetEquipScore(charm, 1, -1, 1), 25);
    EXPECT_EQ(Module()->GetEquipScore(charm, 1, 7, 1), 25) << "an index above 4 has no row either";
    EXPECT_EQ(Module()->GetEquipScore(nullptr, 1, -1, 1), 0);
}

// Items taken off leave their position's score at 0; the panel's equipment
// row shows each position, position 11 with 14 to 18 added.
TEST_F(Score, PositionScoresFollowWhatIsWorn) {
    WearSword();
    Wear(18, CROWN, EquipPatches({{equip_data::QUALITY, I8(2)}}));  // 20 + 7
    Wear(11, CROWN, EquipPatches({{equip_data::QUALITY, I8(1)}}));  // 10 + 7
    Recalculate();
    // Position 3 is display cell 2, position 11 cell 12.
    auto numberAt = [&](int dx, int dy) {
        for (const hostsim::CallRecord& draw : DrawRow(LIST_OWN, 110, 100, 200))
            if (draw.op == "IRenderer::DrawText" && draw.values[0].Int() == 100 + dx && draw.values[1].Int() == 200 + dy)
                return draw.values[4].Text();
        return std::string("(none)");
    };
    EXPECT_EQ(numberAt(80, 4 + 20), std::to_string(SWORD_SCORE));
    EXPECT_EQ(numberAt(80, 4 + 120), std::to_string(17 + 27));
    host.items().Container(CONTAINER_EQUIPPED, 0)->RemoveItem(3);
    host.items().Container(CONTAINER_EQUIPPED, 0)->RemoveItem(18);
    Recalculate();
    EXPECT_EQ(numberAt(80, 4 + 20), "0");
    EXPECT_EQ(numberAt(80, 4 + 120), "17");
}

TEST_F(Score, PetsScoreTheirTermsAndOwnPetsTheirEquipment) {
    IHostItem* gear = Give(CONTAINER_SUIT_PREVIEW, 3, SWORD,
                           EquipPatches({{equip_data::DURABILITY, I32(4000)}, {equip_data::QUALITY, I8(1)}}));
    host.scoreSources().pets.equipment[{0, 2}] = gear;  // 10 + 9
    IHostItem* fox = GiveFox(0, 0);
    int out[3] = {-5, -5, -5};
    EXPECT_EQ(Module()->GetPetScore(fox, &out[0], &out[1], &out[2], 0), FOX_SCORE + 19);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 5 + 1);       // skill count, low skills, evolved skills
    EXPECT_EQ(out[2], 45 + 19);     // rank, stage, training, equipment
    EXPECT_EQ(host.calls().Count("IPetData::GetPetEquip"), 6u);

    // The other terms: growth 3 (6), grade 2 (6), stage 2 (20), training 50
    // (10), evolved skills 30010105 and 30010207 (5 + 7), two weighted bytes
    // (5 x 0 + 4 x 2), a second skill of level 1 and an aptitude sum in no
    // band (the last band's 30).
    namespace pet = item_instance::pet;
    IHostItem* other = GiveFox(1, 1, true, {
        {pet::PERSONALITY, I8(3)}, {pet::GRADE, I8(2)}, {pet::STAGE, I8(2) + I16(50)},
        {pet::EVOLUTION_COUNT, I8(9) + I32(30010105) + I8(0) + I32(30010207)},
        {pet::EXTRA_COUNT, I8(2) + I8(5) + I8(4)},
        {pet::SKILLS + pet::SKILL_SIZE, I8(1) + I32(30020201)},
        {pet::APTITUDE_BASE + pet::APTITUDE_STRIDE, I32(90000)},
    });
    EXPECT_EQ(Module()->GetPetScore(other, nullptr, nullptr, nullptr, 0),
              5 + 2 + 30 + 25 + 45 + 20 + 10 + 12 + 6 + 6 + 8);

    // A pet the pet data does not hold in its slot, or of a slot of 5 or
    // more, is scored without its equipment (and the pet data is not asked
    // for a slot it cannot have).
    host.calls().Clear();
    IHostItem* stranger = GiveFox(2, 2, false);
    host.scoreSources().pets.Put(2, 0x1234, "another");
    EXPECT_EQ(Module()->GetPetScore(stranger, nullptr, nullptr, nullptr, 0), FOX_SCORE);
    IHostItem* outside = GiveFox(3, 7, false);
    EXPECT_EQ(Module()->GetPetScore(outside, nullptr, nullptr, nullptr, 0), FOX_SCORE);
    for (const hostsim::CallRecord& call : host.calls().Of("IPetData::GetPet")) EXPECT_LT(call.values[0].Int(), 5);
    EXPECT_EQ(host.calls().Count("IPetData::GetPetEquip"), 0u);
    EXPECT_EQ(Module()->GetPetScoreAt(4, nullptr, nullptr, nullptr), 0) << "an empty cell";
    EXPECT_EQ(Module()->GetPetScoreAt(-1, nullptr, nullptr, nullptr), 0);
}

TEST_F(Score, Container30ItemsAndItemsByCategory) {
    // Quality 4 (6), bonus byte 3, a level id of the series 349 (12) and
    // graded ids of grades 2 and 4 (3 + 7); the count byte may say more ids
    // than the instance holds.
    const std::map<size_t, std::string> treasure = {
        {44, I8(3)}, {45, I8(2)}, {46, I32(70000200) + I32(70000400)}, {75, I32(34900012)},
    };
    Give(CONTAINER_TREASURE_ITEMS, 0, TREASURE, treasure);
    std::map<size_t, std::string> counted255 = treasure;
    counted255[45] = I8(255);
    Give(CONTAINER_TREASURE_ITEMS, 4, TREASURE, counted255);
    Give(CONTAINER_TREASURE_ITEMS, 2, ODD_TREASURE, {{44, I8(2)}});  // no weight for its quality
    EXPECT_EQ(Recalculate(), 40 + 31 + 31 + 2);

    // By category: a card by its level, equipment as worn, nothing for
    // categories 8 and 13.
    IHostItem* card = Give(CONTAINER_BAG, 0, BEAR_CARD);
    EXPECT_EQ(Module()->GetItemScore(card, 1, 1), 35);
    IHostItem* sword = Give(CONTAINER_BAG, 1, SWORD, EquipPatches({{equip_data::DURABILITY, I32(4000)}}));
    EXPECT_EQ(Module()->GetItemScore(sword, 1, 1), 9);
    EXPECT_EQ(Module()->GetItemScore(nullptr, 1, 1), 0);
}

TEST_F(Score, SkillCategoriesOfThePlayer) {
    auto& values = host.skills().categoryValues;
    values[0] = std::vector<int>(30, 1);  // more than the 18 records there is room for
    values[1] = {50, 60};                 // counts nothing
    values[2] = {101, 102, 999};          // by the category-two table: 7 + 12 + none
    values[3] = {1, 1};                   // by the category-three table
    values[6] = {4, 5};
    values[10] = {100};
    values[11] = {200};
    values[12] = {300};
    values[4] = {1000};                   // not a category of the score
    EXPECT_EQ(Module()->GetCategoryValue(0, 1), 18);
    EXPECT_EQ(Module()->GetCategoryValue(1, 1), 0);
    EXPECT_EQ(Module()->GetCategoryValue(2, 0x101), 19) << "the own flag's low byte";
    EXPECT_EQ(Module()->GetCategoryValue(3, 1), 18);
    EXPECT_EQ(Module()->GetCategoryValue(4, 1), 0);
    EXPECT_EQ(Module()->GetCategoryPart(), 300 + 200 + 100 + 9 + 18 + 19 + 18);
    EXPECT_EQ(Recalculate(), 40 + 664);
}

// The player being viewed: categories from the record's map and summary,
// equipment from its worn items into rows of its own.
TEST_F(Score, TheViewedPlayerIsScoredFromItsRecord) {
    EXPECT_EQ(Module()->GetCategoryValue(0, 0), 0) << "no record";
    ViewedPlayerRecord record;
    host.tidings().viewedPlayer = reinterpret_cast<const unsigned char*>(&record);
    EXPECT_EQ(Module()->GetCategoryValue(6, 0), 0) << "an empty map";
    bytes::Write(record.head.packed, sizeof record.head.packed, viewed_player::SUMMARY + viewed_summary::CATEGORY_6, int32_t{44});
    record.categories[0] = {{1, 10, 0}, {2, 20, 0}};
    record.categories[2] = {{0, 101, 0}, {0, 102, 0}};
    record.categories[9] = {{0, 5, 0}};
    EXPECT_EQ(Module()->GetCategoryValue(0, 0), 2 + 30);
    EXPECT_EQ(Module()->GetCategoryValue(2, 0), 19);
    EXPECT_EQ(Module()->GetCategoryValue(6, 0), 44) << "from the summary, though its list is empty";
    EXPECT_EQ(Module()->GetCategoryValue(9, 0), 5);
    EXPECT_EQ(Module()->GetCategoryValue(7, 0), 0);
    EXPECT_EQ(Module()->GetCategoryValue(17, 0), 0);
    EXPECT_EQ(Module()->GetCategoryValue(-1, 0), 0);
    EXPECT_EQ(record.categories.count(7), 0u) << "the host's map is only read";
}

TEST_F(Score, TheDigitsOfTheTotal) {
    host.MainPlayer().attrs[ACTOR_ATTR_LEVEL] = 0;
    struct Case {
        int total;
        std::vector<int> drawn;
    } cases[] = {
        {0, {0}},
        {1234, {1, 2, 3, 4}},
        {1000000000, {}},  // ten digits do not fit the row
        {-25, {}},         // nor does a negative total
    };
    for (const Case& c : cases) {
        host.scoreSources().source2.value = c.total;
        ASSERT_EQ(Recalculate(), c.total);
        std::vector<int> frames;
        std::vector<int> xs;
        for (const hostsim::CallRecord& draw : DrawRow(LIST_OWN, 10000, 100, 50, 243)) {
            ASSERT_EQ(draw.op, "IImage::Draw");
            xs.push_back(static_cast<int>(draw.values[1].Int()));
            frames.push_back(static_cast<int>(draw.values[3].Int()));
        }
        EXPECT_EQ(frames, c.drawn) << c.total;
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_EQ(xs[i], 100 + (243 - 15 * static_cast<int>(c.drawn.size())) / 2 - 3 + 15 * static_cast<int>(i));
    }
}

}  // namespace
