// The detail rows the combat-power score keeps for the breakdown panel: one
// row per piece of equipment, per pet and per container-30 item, and the
// nodes of the panel's two trees. They are the module's own records, laid out
// in the order the panel reads their fields.
#pragma once

#include <cstddef>
#include <cstdint>

// The score is signed 32-bit arithmetic that wraps as the host's does; sums
// of values read from tables and records go through here, so a hostile
// value wraps instead of overflowing.
inline int Add32(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
template <class... T>
inline int Sum32(int first, T... rest) {
    int sum = first;
    ((sum = Add32(sum, rest)), ...);
    return sum;
}

inline constexpr int EQUIP_NAME_SIZE = 32;
inline constexpr int EQUIP_ROW_CARDS = 3;  // cards recorded in a row

// The detail of one piece of equipment. A reset row has every int at -1 and
// both name areas zeroed; a filled row has `used` 1.
struct EquipScoreRow {
    int used;
    int reserved1;
    char name[EQUIP_NAME_SIZE];
    int reserved2;
    int quality;
    int qualityScore;
    int levelKey;
    int levelScore;
    int extraByte;
    int reserved3;
    int gemCount;
    int gemScore;
    int fashionCount;
    int fashionScore;
    int strengthenLevel;
    int strengthenScore;
    int cardCount;
    int cardIndex[EQUIP_ROW_CARDS];
    int cardScore[EQUIP_ROW_CARDS];
    char cardName[EQUIP_ROW_CARDS][EQUIP_NAME_SIZE];

    void Reset();
};

// The detail of one pet's score.
struct PetScoreRow {
    int reserved[6];
    int countedSkills;     // r: the skills that count for the skill-count score
    int rank;              // the rank value
    int rankAgain;
    int attributeSum;
    int stageTerm;         // ten times the stage byte
    // The fields above are cleared by every recalculation; those below stay
    // until the pet is scored again.
    int growthKey;
    int gradeKey;
    int growthScore;
    int gradeScore;
    int bandScore;
    int skillCountScore;
    int lowSkills;
    int lowSkillsAgain;
    int kindScore;
    int weightedBytes;
    int trainingTerm;
    int skillLevelSum;
    int equipmentScore;

    void ClearLeading();
    // The three groups the panel shows: the rank; the pet's own terms; its skills.
    int RankGroup() const { return rank; }
    int OwnTermsGroup() const;
    int SkillGroup() const;
};

// The detail of one container-30 item: its four terms.
struct Container30Row {
    int qualityWeight;
    int bonus;
    int levelDigits;
    int gradeSum;

    int Sum() const;
};

inline constexpr int NODE_NAME_SIZE = 16;

// One row of a breakdown tree.
struct CapabilityNode {
    int parent;  // -1 for a top-level node
    int id;
    int type;    // NODE_HEADER or NODE_DETAIL
    char name[NODE_NAME_SIZE];
    int value;
    int index;   // the pet slot or container-30 cell the node belongs to, else 0
};

inline constexpr int NODE_HEADER = 1;
inline constexpr int NODE_DETAIL = 2;

// The fixed node ids of the trees. A pet's header is 310 + 10n and its
// detail one more (n the pets listed before it); the container-30 items'
// are 410 + 10n and one more.
inline constexpr int NODE_BASE = 1;
inline constexpr int NODE_BASE_DETAIL = 10;
inline constexpr int NODE_EQUIPMENT = 100;
inline constexpr int NODE_EQUIPMENT_DETAIL = 110;
inline constexpr int NODE_CATEGORIES = 200;
inline constexpr int NODE_CATEGORY_DETAIL = 210;
inline constexpr int NODE_PETS = 300;
inline constexpr int NODE_FIRST_PET = 310;
inline constexpr int NODE_CONTAINER30 = 400;
inline constexpr int NODE_FIRST_TREASURE = 410;
inline constexpr int NODE_STEP = 10;
inline constexpr int NODE_TOTAL = 10000;   // the total's row, drawn as digits
inline constexpr int NODE_EFFECT = 10001;  // the row the effect is moved to
// The ranges the rows of pets and of container-30 items are drawn by.
inline constexpr int NODE_PET_ROWS_FIRST = NODE_FIRST_PET;
inline constexpr int NODE_PET_ROWS_LAST = 399;
inline constexpr int NODE_TREASURE_ROWS_FIRST = 401;
inline constexpr int NODE_TREASURE_ROWS_LAST = 499;
