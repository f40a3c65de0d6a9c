// The skills that equipment brings, through the real library: worn-equipment
// replies put pieces of a suit on, take them off, break and repair them, and
// the module announces the equipment skills and the skills of the suit's
// levels, handing newly learned skills to the new-arrival bar; and the use
// of the first bag item of an item group.
#include <set>
#include <utility>
#include <vector>

#include "Events.h"
#include "ServerRecords.h"
#include "TooltipRecords.h"
#include "WareloftFixture.h"
#include "host/IHostItem.h"

namespace {

constexpr int SUIT = 901;
constexpr int FIRST_PIECE = 71500001;  // the suit's pieces 71500001 to 71500007, worn in cells 10 to 16
constexpr int PIECES = 7;
constexpr int FIRST_CELL = 10;
constexpr int THREE_DIGIT_SKILL = 34900105;  // its family is 34900: the level takes three digits
constexpr int TWO_DIGIT_SKILL = 31300101;    // family 313001
// The suit's levels: the first skill of each, and the second of each.
constexpr int LEVEL_SKILLS[6] = {31200101, 31200201, 31200301, 0, 0, 0};
constexpr int SECOND_SKILLS[6] = {31210101, 31210201, 0, 0, 0, 31210601};
constexpr int SKILL_NOTICE_LEARNED = 8;

using Notice = std::pair<int, int>;  // {skill, learned}

class EquipSkillsTest : public WareloftTest {
protected:
    void BeforeStart() override {
        for (int p = 0; p < PIECES; ++p) {
            Record piece(equip_record::SIZE);
            piece.I32(equip_record::ITEM_ID, FIRST_PIECE + p).Text(equip_record::NAME, "件");
            piece.I8(equip_record::POSITION, FIRST_CELL + p).I32(equip_record::DURABILITY, 100);
            piece.I16(equip_record::MIN_LEVEL, -1).I16(equip_record::MAX_LEVEL, -1).I32(equip_record::SUIT_ID, SUIT);
            AddRow(TABLE_EQUIPMENT, equip_record::SIZE, piece);
            host.tables().FindNumbered(TABLE_ITEM_NAMES)->AddRow(piece.Bytes());
        }
        Record suit(suit_record::SIZE);
        suit.I32(suit_record::SUIT_ID, SUIT);
        for (size_t u = 0; u < suit_record::TIERS; ++u)
            suit.I32(suit_record::SKILLS + 4 * u, LEVEL_SKILLS[u]).I32(suit_record::SECOND_SKILLS + 4 * u, SECOND_SKILLS[u]);
        host.tables().FindNumbered(TABLE_SUITS)->AddRow(suit.Bytes());
        // The two equipment skills last and may go on the bar; the player has learned them.
        for (int skill : {THREE_DIGIT_SKILL, TWO_DIGIT_SKILL}) {
            Record record(skill_record::SIZE);
            record.I32(skill_record::SKILL_ID, skill).Text(skill_record::NAME, "技").I16(skill_record::FLAGS, 1);
            host.tables().FindNamed(hostsim::SKILL_LEVEL_TABLE)->AddRow(record.Bytes());
        }
    }
    void SetUp() override {
        WareloftTest::SetUp();
        host.Login();
        host.LearnSkill(34900, 5, 0, SkillRecord(THREE_DIGIT_SKILL));
        host.LearnSkill(313001, 1, 0, SkillRecord(TWO_DIGIT_SKILL));
        host.facts().TakeRaised();
    }
    static std::string SkillRecord(int skill) {
        Record record(skill_record::SIZE);
        record.I32(skill_record::SKILL_ID, skill);
        return record.Bytes();
    }

    // Piece p (0 to 6) as the server sends it, with its durability and equipment skill.
    static Record Piece(int p, int durability = 100, int skill = 0) {
        Record r = EquipInstance(FIRST_PIECE + p, FIRST_CELL + p, 0x9000 + p, durability, 100);
        r.I32(item_instance::EQUIP_DATA + equip_data::SUIT_ID, SUIT);
        r.I32(item_instance::EQUIP_DATA + equip_data::SKILL_ID, skill);
        return r;
    }
    static Record Empty(int p) { return ItemInstance(0, FIRST_CELL + p, 0, 0); }
    // A worn-equipment reply; the skills announced since the last call.
    std::vector<Notice> Worn(const std::vector<Record>& entries) {
        host.Server(MSG_PACKAGE, ContainersReply({ContainerRecord(
                                     SERVER_CONTAINER_EQUIPPED,
                                     InstancesBody(static_cast<int>(entries.size()), worn_record::INSTANCES, entries))}));
        std::vector<Notice> notices;
        for (const hostsim::RaisedEvent& e : host.facts().TakeRaised())
            if (e.type == EVT_SKILL_NOTICE && e.code == SKILL_NOTICE_LEARNED) {
                EXPECT_EQ(e.params[0], 1);
                notices.emplace_back(static_cast<int>(e.params[1]), static_cast<int>(e.params[2]));
            }
        return notices;
    }
    std::vector<int> OnNewArrivalBar() {
        std::vector<int> ids;
        for (const hostsim::CellInfo& cell : host.Cells(CONTAINER_NEW_ARRIVAL)) ids.push_back(cell.id);
        return ids;
    }
};

TEST_F(EquipSkillsTest, PiecesPutOnAndTakenOffAnnounceTheirSkillsAndTheSuitsLevel) {
    host.calls().Clear();
    EXPECT_EQ(Worn({Piece(0, 100, THREE_DIGIT_SKILL)}),
              (std::vector<Notice>{{THREE_DIGIT_SKILL, 1}, {31200101, 1}, {31210101, 1}}));
    EXPECT_EQ(Worn({Piece(1, 100, TWO_DIGIT_SKILL)}),
              (std::vector<Notice>{{TWO_DIGIT_SKILL, 1}, {31200201, 1}, {31210201, 1}}));
    // The third piece: level 3 has one skill; the other, 0, is not announced.
    EXPECT_EQ(Worn({Piece(2, 100, TWO_DIGIT_SKILL)}), (std::vector<Notice>{{TWO_DIGIT_SKILL, 1}, {31200301, 1}}));
    // A skill another worn piece brings stays.
    EXPECT_EQ(Worn({Empty(2)}), (std::vector<Notice>{{31200301, 0}}));
    EXPECT_EQ(Worn({Empty(0)}), (std::vector<Notice>{{THREE_DIGIT_SKILL, 0}, {31200201, 0}, {31210201, 0}}));

    // The learned equipment skills went to the new-arrival bar once each,
    // looked up by family: three level digits for series 349, two otherwise.
    EXPECT_EQ(OnNewArrivalBar(), (std::vector<int>{THREE_DIGIT_SKILL, TWO_DIGIT_SKILL}));
    std::set<long long> families;
    for (const hostsim::CallRecord& call : host.calls().Of("ISkillData::GetSkill")) families.insert(call.values[0].Int());
    EXPECT_EQ(families, (std::set<long long>{34900, 313001}));
}

// A broken piece takes its skills; repaired, it gives them back, and counts
// as not worn for its suit until its new instance is in.
TEST_F(EquipSkillsTest, BrokenAndRepairedPieces) {
    Worn({Piece(0), Piece(1, 100, TWO_DIGIT_SKILL)});
    EXPECT_EQ(Worn({Piece(1, 0, TWO_DIGIT_SKILL)}),
              (std::vector<Notice>{{TWO_DIGIT_SKILL, 0}, {31200201, 0}, {31210201, 0}}));
    EXPECT_EQ(Worn({Piece(1, 100, TWO_DIGIT_SKILL)}), (std::vector<Notice>{{TWO_DIGIT_SKILL, 1}, {31200201, 1}}));
}

// Seven worn pieces reach beyond the suit's six levels: nothing is read
// beyond the levels the suit has.
TEST_F(EquipSkillsTest, MorePiecesThanLevels) {
    std::vector<Record> six;
    for (int p = 0; p < 6; ++p) six.push_back(Piece(p));
    Worn(six);
    EXPECT_EQ(Worn({Piece(6)}), std::vector<Notice>{});
    EXPECT_EQ(Worn({Empty(6)}), std::vector<Notice>{});
    EXPECT_EQ(Worn({Empty(5)}), (std::vector<Notice>{{31210601, 0}}));
}

}  // namespace
