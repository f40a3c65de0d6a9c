// Item definitions through the real library: categories, record sizes,
// classes, names, derived equipment rows, the profession test and the wire
// form of instances.
#include "WareloftFixture.h"

#include <climits>

namespace {

constexpr int LINKED_SKILL = 30010101;
constexpr int PARENT_EQUIPMENT = 10100002;
constexpr int DERIVED_EQUIPMENT = 101000021;      // PARENT_EQUIPMENT with one more digit
// Also a child of PARENT_EQUIPMENT: 10100002 * 10 + 2.
constexpr int DERIVED_WITH_OWN_BLOCK = 101000022;
constexpr int LONG_NAMED_PET = 40100002;
constexpr int LONG_NAMED_ITEM = 70000099;

class DefinitionsTest : public WareloftTest {
protected:
    // Each row is there for one branch of the rules. The rows must be in the tables before the
    // library starts, since the tests expect the derived equipment to be filled in by then.
    void BeforeStart() override {
        // The first four rows share the same linked skill and differ in class or subclass, so a
        // different category can come only from those two.
        struct General {
            int id;
            char classChar;
            int subclass;
            int linkedSkill;
        } general[] = {
            {70000001, '1', 1, LINKED_SKILL}, {70000002, '=', 1, LINKED_SKILL}, {70000003, '>', 1, LINKED_SKILL},
            {70000004, '1', 223, LINKED_SKILL}, {70000005, 'G', 221, 0},       {70000006, 'G', 5, 0},
            {70000007, '7', 1, 0},            {70000008, '4', 1, 0},          {70000009, '6', 1, 0},
            {70000010, 'F', 1, 0},            {70000011, 'J', 1, 0},
        };
        for (const General& g : general)
            AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
                   GeneralRecord(g.id, g.classChar, g.subclass).I32(general_record::LINKED_SKILL, g.linkedSkill));
        // A name that fills its field, with the description right after it.
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(LONG_NAMED_ITEM, '1', 1)
                   .Text(general_record::NAME, std::string(general_record::NAME_SIZE, 'n'))
                   .Text(general_record::DESCRIPTION, "description"));
        // The group 27 is what makes this a treasure skill; the skill 30010101, by contrast, is
        // expected in the plain skill category.
        AddRow(TABLE_SKILLS, skill_record::SIZE,
               Record(skill_record::SIZE).I32(skill_record::SKILL_ID, 30020101).I8(skill_record::GROUP, 27));
        AddRow(TABLE_PETS, pet_record::SIZE,
               Record(pet_record::SIZE).I32(0, LONG_NAMED_PET).Text(pet_record::NAME, "ABCDEFGHIJKLM").I8(pet_record::COLOUR, 2));

        // A parent, a derived row that inherits, and one whose block at 818 is its own.
        Record parent(equip_record::SIZE);
        // Each value set here except the id, the name and the maximum level is one the derived row
        // below leaves at zero, so a match in the child can only have come from this row.
        parent.I32(equip_record::ITEM_ID, PARENT_EQUIPMENT)
            .Text(equip_record::NAME, "父装")
            .I8(equip_record::CLASS, 3)
            .I16(equip_record::SUBCLASS, 5)
            .I16(equip_record::MAX_LEVEL, 90)
            .Text(55, "纹样")
            .I32(equip_record::ICON, 4321)
            .I8(equip_record::QUALITY, 3)
            .I16(802, 11)
            .I32(818, 77)
            .I8(822, 5);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, parent);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE,
               Record(equip_record::SIZE)
                   .I32(equip_record::ITEM_ID, DERIVED_EQUIPMENT)
                   .Text(equip_record::NAME, "子装")
                   .I16(equip_record::MAX_LEVEL, 50));
        // Sets a single byte inside the block that starts at 818, at 822, and leaves the rest of
        // the block zero. That one byte must be enough to keep the parent's 77 out.
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE,
               Record(equip_record::SIZE).I32(equip_record::ITEM_ID, DERIVED_WITH_OWN_BLOCK).I8(822, 9));
    }

    // Reads the row in the host's table and not through the library, so the tests see what was
    // written into the table itself. The row must exist, as the lookup is not checked for null.
    bytes::View EquipmentRow(int id) {
        return bytes::View(host.tables().FindNamed(TABLE_EQUIPMENT)->Row(id), equip_record::SIZE);
    }
};

// A linked skill is tested before the class, except for class '=', class '>' and subclass 223,
// which skip that rule. Class 'G' needs subclass 221 as well to count as a spirit. An id that is
// in no table falls back to the general category.
TEST_F(DefinitionsTest, CategoriesFollowTheTablesAndTheGeneralRules) {
    struct Case {
        int id;
        int category;
    } cases[] = {
        {70000001, ITEM_CATEGORY_SKILL_ITEM},  // a linked skill
        {70000002, ITEM_CATEGORY_GENERAL},     // ... but class '=' goes on to the class test
        {70000003, ITEM_CATEGORY_GENERAL},     // ... or class '>'
        {70000004, ITEM_CATEGORY_GENERAL},     // ... or subclass 223
        {70000005, ITEM_CATEGORY_SPIRIT},
        {70000006, ITEM_CATEGORY_GENERAL},     // class 'G' with another subclass
        {70000007, ITEM_CATEGORY_CLASS_7},
        {70000008, ITEM_CATEGORY_GROWTH},
        {70000009, ITEM_CATEGORY_MOUNT},
        {70000010, ITEM_CATEGORY_CLASS_F},
        {70000011, ITEM_CATEGORY_CLASS_J},
        {10100001, ITEM_CATEGORY_EQUIP},
        {30100001, ITEM_CATEGORY_CARD},
        {40100001, ITEM_CATEGORY_PET},
        {30010101, ITEM_CATEGORY_SKILL},
        {30020101, ITEM_CATEGORY_TREASURE_SKILL},  // skill group 27
        {50100001, ITEM_CATEGORY_BATTLE_MOUNT},
        {12345, ITEM_CATEGORY_GENERAL},            // in no table
    };
    IWareloft* w = wareloft();
    for (const Case& c : cases) EXPECT_EQ(w->GetItemCategory(c.id), c.category) << c.id;

    EXPECT_EQ(w->GetItemRecord(12345), nullptr);
    EXPECT_STREQ(w->GetItemName(12345), "未知物品");
    ASSERT_NE(w->GetItemRecord(50100001), nullptr);
    EXPECT_EQ(bytes::I32(w->GetItemRecord(50100001), battle_mount_record::SIZE, 0), 50100001);

    // A size of 0 is the answer for categories without a record size, and for a category out of
    // range such as -1.
    struct Size {
        int category;
        int size;
    } sizes[] = {{0, 0},   {1, 706}, {2, 1938}, {3, 637}, {7, 625}, {15, 0}, {16, 951},
                 {19, 0},  {21, 706}, {22, 0},  {23, 0},  {-1, 0}};
    for (const Size& s : sizes) EXPECT_EQ(w->GetRecordSize(s.category), s.size) << s.category;

    struct Class {
        int id;
        int classChar;
        int subclass;
    } classes[] = {{20100001, '1', 11}, {10100001, '1', 1}, {40100001, '9', 0}, {30100001, '<', 1}, {70000005, 0, 0}};
    for (const Class& c : classes) {
        // Starting at -1 shows that both outputs are written for each id, also for 70000005, where
        // they become 0 although its row has class 'G' and subclass 221.
        int classChar = -1, subclass = -1;
        w->GetItemClass(c.id, &classChar, &subclass);
        EXPECT_EQ(classChar, c.classChar) << c.id;
        EXPECT_EQ(subclass, c.subclass) << c.id;
    }
}

TEST_F(DefinitionsTest, DerivedEquipmentInheritsWhatItLacks) {
    const bytes::View child = EquipmentRow(DERIVED_EQUIPMENT);
    EXPECT_EQ(child.I8(equip_record::CLASS), 3);
    EXPECT_EQ(child.I16(equip_record::SUBCLASS), 5);
    EXPECT_EQ(child.I32(equip_record::ICON), 4321);
    EXPECT_EQ(child.I8(equip_record::QUALITY), 3);
    EXPECT_EQ(child.I16(802), 11);
    EXPECT_EQ(child.I32(818), 77);
    // One byte more than the field of 32, for the terminator.
    char text[33];
    child.Text(55, 32, text, sizeof text);
    EXPECT_STREQ(text, "纹样");
    // Its own values stay.
    EXPECT_EQ(child.I16(equip_record::MAX_LEVEL), 50);
    EXPECT_STREQ(wareloft()->GetItemName(DERIVED_EQUIPMENT), "子装");
    // A block at 818 with anything of its own is kept whole.
    const bytes::View ownBlock = EquipmentRow(DERIVED_WITH_OWN_BLOCK);
    // The parent has 77 here, but the child's byte at 822 makes the block its own, so the zero
    // stays. The block is judged as a whole, while the class outside it is still inherited.
    EXPECT_EQ(ownBlock.I32(818), 0);
    EXPECT_EQ(ownBlock.I8(822), 9);
    EXPECT_EQ(ownBlock.I8(equip_record::CLASS), 3);
}

TEST_F(DefinitionsTest, NamesAreReadWithinTheirFields) {
    IWareloft* w = wareloft();
    EXPECT_STREQ(w->GetItemName(20100001), "小还丹");
    EXPECT_STREQ(w->GetItemName(LONG_NAMED_PET), "ABCDEFGHIJKLM");  // the colour byte follows the field
    // The name has no terminator inside its field, so reading on to the next zero would append the
    // description to it.
    EXPECT_EQ(std::string(w->GetItemName(LONG_NAMED_ITEM)), std::string(general_record::NAME_SIZE, 'n'));
    EXPECT_STREQ(w->GetItemName(70000011), "未知物品");  // class 'J' is not named here

    EXPECT_STREQ(w->GetColoredItemName(20100002), "/C02大还丹/C00");
    EXPECT_STREQ(w->GetBracketedItemName(20100002), "/C02【大还丹】/C00");
    EXPECT_STREQ(w->GetColoredItemName(10300001), "/C03玉指环/C00");
    // The pet's name comes back without brackets or colour marks, unlike the general item above.
    EXPECT_STREQ(w->GetBracketedItemName(40100001), "小狐狸");
    EXPECT_STREQ(w->GetColoredItemName(12345), "/C00未知物品/C00");
    EXPECT_STREQ(w->GetItemColor(20346040), "/C03");
    EXPECT_STREQ(w->GetItemColor(12345), "/C00");
    EXPECT_EQ(w->GetItemQuality(12345), -1);
    // A quality of 7 has no name of its own and gets that of quality 0.
    EXPECT_STREQ(w->GetQualityName(7), w->GetQualityName(0));

    char buffer[300];
    // One byte below the 256 that the call demands. It returns null and reports the needed size
    // through the same variable, which is why the real size is set again before the next call.
    unsigned size = 255;
    EXPECT_EQ(w->FormatItemName(20100002, buffer, &size), nullptr);
    EXPECT_EQ(size, 256u);
    size = sizeof buffer;
    EXPECT_STREQ(w->FormatItemName(20100002, buffer, &size), "/C02大还丹/C00");
    EXPECT_STREQ(w->FormatItemName(20200380, buffer, &size), "/C00占位物品/C00");  // quality 0
    // An unknown id gives null here, while GetColoredItemName still returns the placeholder name
    // in colour 0.
    EXPECT_EQ(w->FormatItemName(12345, buffer, &size), nullptr);

    EXPECT_STREQ(w->GetSubclassName(11), "药品");
    EXPECT_STREQ(w->GetSubclassName(189), "大力丸");  // the first of its two pairs
    EXPECT_STREQ(w->GetSubclassName(4), "无");
    EXPECT_STREQ(w->GetAttrName(1), "力量");
    EXPECT_STREQ(w->GetAttrName(0), "无");  // its pair has no text
    EXPECT_STREQ(w->GetAuxText(1), "此物品绑定后不可交易");
    // 257 is 0x101, whose low byte is 1, so it finds the same text as key 1.
    EXPECT_STREQ(w->GetAuxText(257), "此物品绑定后不可交易");  // the texts are keyed by one byte
    EXPECT_STREQ(w->GetAuxText(9), "无");
    EXPECT_NE(w->GetAuxRecord(20100001), nullptr);

    // Values no record is expected to hold, so an output left alone can be told from one that was
    // written.
    int icon = -5, value = -5;
    w->GetItemIconInfo(10100001, &icon, &value);  // no general record: untouched
    EXPECT_EQ(icon, -5);
    w->GetItemIconInfo(20100001, &icon, &value);
    EXPECT_EQ(icon, 1002);
}

TEST_F(DefinitionsTest, ProfessionTestsTheLowByte) {
    IWareloft* w = wareloft();
    EXPECT_TRUE(w->IsProfessionAllowed(0));
    // Without a main player 0 still passes, but a real profession has nothing to match and is
    // refused.
    EXPECT_FALSE(w->IsProfessionAllowed(3));  // no main player yet
    host.actors().Add(1, 0x100000001ull, true).profession = 3;
    // With a player of profession 3, both 0x103 and -253 pass, since -253 is 0xFFFFFF03 and its
    // low byte is 3 as well. The values 0, 9, 91 and 92 pass although they differ from 3; 4 does
    // not.
    struct Case {
        int profession;
        bool allowed;
    } cases[] = {{0, true}, {9, true}, {91, true}, {92, true}, {3, true}, {0x103, true}, {-253, true}, {4, false}};
    for (const Case& c : cases) EXPECT_EQ(w->IsProfessionAllowed(c.profession), c.allowed) << c.profession;
}

TEST_F(DefinitionsTest, TheWireFormKeepsAllButTheGuid) {
    Record instance(item_instance::SIZE);
    instance.U32(item_instance::GUID, 0x89ABCDEF).U32(item_instance::GUID + 4, 0x01234567);
    instance.I8(item_instance::CELL, 7).I8(item_instance::LAYOUT, 1).I32(item_instance::ITEM_ID, 10100001);
    instance.I8(item_instance::COUNT, 3).I8(item_instance::BOUND, 1);
    // Neighbouring bytes get different values, 1, 8, 15 and so on, so a copy that is shifted or
    // cut short shows up in the comparison at the end.
    for (size_t i = 0; i < item_instance::CATEGORY_PART_SIZE; ++i)
        instance.I8(item_instance::CATEGORY_PART + i, static_cast<int>(i * 7 + 1));

    unsigned char wire[item_wire::SIZE];
    // A filler other than zero, so that bytes the conversion forgets to clear fail the zero checks
    // below. The buffer for the way back is prepared in the same manner.
    std::memset(wire, 0xEE, sizeof wire);
    EXPECT_EQ(wareloft()->InstanceToWire(wire, instance.Data()), wire);
    bytes::View w(wire, sizeof wire);
    EXPECT_EQ(w.I32(item_wire::ITEM_ID), 10100001);
    EXPECT_EQ(w.U8(item_wire::LAYOUT), 1);
    EXPECT_EQ(w.U8(item_wire::COUNT), 3);
    EXPECT_EQ(w.U8(item_wire::CELL), 7);
    EXPECT_EQ(w.U8(item_wire::BOUND), 1);
    // Joined with OR, the three fields give 0 only if each of them is 0.
    EXPECT_EQ(w.U32(item_wire::GUID) | w.U32(item_wire::GUID + 4) | w.U32(item_wire::RESERVED), 0u);
    for (size_t i = item_wire::TRAILER; i < item_wire::SIZE; ++i) EXPECT_EQ(wire[i], 0) << i;

    unsigned char back[item_instance::SIZE];
    std::memset(back, 0xEE, sizeof back);
    wareloft()->InstanceFromWire(back, wire);
    // Compares the whole record byte by byte, with just the first 8 bytes cleared, so a field lost
    // on either way is noticed even if it has no check of its own.
    std::string expected = instance.Bytes();
    std::memset(expected.data(), 0, 8);  // the GUID does not travel
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), sizeof back), expected);

    // An empty record keeps only its cell.
    Record empty(item_wire::SIZE);
    // The item id 0 marks the record as empty. The count of 5 is there to prove that it is dropped
    // and not carried into the instance.
    empty.I8(item_wire::CELL, 9).I32(item_wire::ITEM_ID, 0).I8(item_wire::COUNT, 5);
    wareloft()->InstanceFromWire(back, empty.Data());
    std::string onlyCell(item_instance::SIZE, '\0');
    onlyCell[item_instance::CELL] = 9;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), sizeof back), onlyCell);
}

}  // namespace
