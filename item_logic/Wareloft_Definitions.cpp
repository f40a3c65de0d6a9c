// Item definitions: the category of an item id, the table and record size of
// a category, records, names and classes by category, the profession and
// level tests, the equipment rows that inherit from a parent id, the
// linked-skill indexes, and the wire form of an item instance.
#include "Wareloft.h"

#include "ItemData.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IDataTable.h"

using item_data::FindRow;

namespace {

// General items of a class and subclass of their own.
constexpr int SUBCLASS_SPIRIT = 221;        // class 'G'
constexpr int SUBCLASS_NO_SKILL_ITEM = 223;  // a linked skill does not make it a skill item
// CategoryOf compares the GROUP byte of a skill row with this; a match gives
// ITEM_CATEGORY_TREASURE_SKILL, and other groups give ITEM_CATEGORY_SKILL.
constexpr int SKILL_GROUP_TREASURE = 27;
// The pet and card classes GetItemClass gives.
constexpr int CLASS_OF_PETS = '9';
constexpr int CLASS_OF_CARDS = '<';
// Equipment ids above this are derived from the id with the last digit cut.
constexpr int LAST_BASE_EQUIPMENT_ID = 99999999;
// Professions every character meets.
constexpr uint8_t PROFESSIONS_FOR_ALL[] = {0, 9, 91, 92};

// A field of an equipment row that a derived row takes from its parent when
// it is 0 (a text when its first byte is 0).
struct InheritedField {
    // Byte offset from the start of the equipment row. Entries of the table below that give a bare
    // number address the row directly.
    uint16_t offset;
    // Width in bytes. FieldIsZero compares widths 1, 2 and 4 as whole numbers and treats other
    // widths as a text.
    uint8_t width;
    // Selects CopyText instead of a raw copy of the bytes.
    bool text;
};
// The entries are tested one by one, so a derived row can keep its own level limits and still take
// the icon of its parent. A number set to 0 on purpose cannot be told from one left out: it takes
// the parent's value too.
constexpr InheritedField kInheritedFields[] = {
    {equip_record::CLASS, 1, false},    {equip_record::SUBCLASS, 2, false},   {equip_record::PROFESSION, 1, false},
    {equip_record::ACTOR_KIND, 1, false}, {41, 1, false},                       {equip_record::SECOND_REQUIREMENT, 1, false},
    {43, 2, false},                     {equip_record::UNIQUE, 1, false},     {equip_record::LEVEL_KEY, 2, false},
    {equip_record::POSITION, 1, false}, {equip_record::DURABILITY, 4, false}, {equip_record::HOLES, 1, false},
    {55, 32, true},                     {87, 32, true},                       {119, 32, true},
    {151, 32, true},                    {183, 32, true},                      {215, 32, true},
    {equip_record::ICON, 4, false},     {770, 1, false},                      {equip_record::TIME_LIMIT_KIND, 1, false},
    {776, 4, false},                    {780, 4, false},                      {784, 4, false},
    {equip_record::MAX_LEVEL, 2, false}, {equip_record::MIN_LEVEL, 2, false}, {equip_record::QUALITY, 1, false},
    {equip_record::STRENGTHEN_LEVEL, 1, false}, {802, 2, false},                  {804, 2, false},
    {806, 2, false},                    {808, 2, false},                      {810, 2, false},
    {812, 2, false},                    {814, 2, false},
};
// The block at 818: an int32 and the extra attribute entries, taken as a
// whole when its int32 and its first entry's id byte are both 0.
constexpr size_t INHERITED_BLOCK = 818;
// Covers bytes 818 to 833: four for the int32 and twelve for the entries behind it.
constexpr size_t INHERITED_BLOCK_SIZE = 16;

// A number counts as zero when its full width is zero, so 256 in a two-byte field counts as set
// although one of its bytes is 0. A new numeric width needs a case of its own, or it would be
// judged by its first byte alone.
bool FieldIsZero(const bytes::View& row, const InheritedField& field) {
    switch (field.width) {
    case 1: return row.U8(field.offset) == 0;
    case 2: return row.U16(field.offset) == 0;
    case 4: return row.U32(field.offset) == 0;
    default: return row.U8(field.offset) == 0;  // a text: empty
    }
}

// Copies a text field: the parent's text up to its end, at most the field's
// width, the rest of the field zeroed.
void CopyText(const bytes::Writer& to, const bytes::View& from, size_t offset, size_t width) {
    // The texts of the table are 32 bytes wide, so the buffer holds a full field with room to
    // spare. A wider text field would need a larger buffer.
    char text[64] = {};
    size_t length = from.Text(offset, width, text, sizeof text);
    // The field is cleared first because an empty child text is known by its first byte alone;
    // bytes behind it could otherwise remain after a shorter parent text.
    to.Zero(offset, width);
    to.Bytes(offset, text, length);
}

}  // namespace

// The table chosen here and item_data::RecordSize must agree for a category: Define lays a view of
// that size over a row found in this table.
IDataTable* CWareloft::GetCategoryTable(int category) {
    switch (category) {
    case ITEM_CATEGORY_EQUIP: return m_tables[TABLE_SLOT_EQUIPMENT];
    case ITEM_CATEGORY_PET: return m_tables[TABLE_SLOT_PETS];
    case ITEM_CATEGORY_CARD: return m_tables[TABLE_SLOT_CARDS];
    case ITEM_CATEGORY_SKILL_9:
    case ITEM_CATEGORY_SKILL_10:
    case ITEM_CATEGORY_SKILL_11:
    case ITEM_CATEGORY_SKILL_13:
    case ITEM_CATEGORY_SKILL:
    case ITEM_CATEGORY_TREASURE_SKILL: return m_tables[TABLE_SLOT_SKILLS];
    case ITEM_CATEGORY_NUMBERED_TABLE: return m_tables[TABLE_SLOT_CATEGORY_19];
    case ITEM_CATEGORY_BATTLE_MOUNT: return m_tables[TABLE_SLOT_BATTLE_MOUNTS];
    default:
        // The general table serves every category whose records are general records.
        return item_data::RecordSize(category) == general_record::SIZE ? m_tables[TABLE_SLOT_GENERAL] : nullptr;
    }
}

// Category 15 and battle mounts answer 0: the battle-mount object sets its
// record with its own size.
int CWareloft::GetRecordSize(int category) {
    // Define takes its size from item_data::RecordSize directly, so the 0 given here does not
    // shorten the views it returns.
    if (category == ITEM_CATEGORY_GENERAL_UNSIZED || category == ITEM_CATEGORY_BATTLE_MOUNT) return 0;
    return static_cast<int>(item_data::RecordSize(category));
}

// An id found in no table also answers ITEM_CATEGORY_GENERAL, so this result does not prove that
// the item exists. GetItemRecord tells the two apart.
int CWareloft::GetItemCategory(int id) { return CategoryOf(id, nullptr); }

// Asks the tables in a fixed order: general, equipment, cards, pets, skills, battle mounts. The
// first hit decides, so an id present in two tables belongs to the earlier one. `found` may be
// null, and it is written only on a hit.
int CWareloft::CategoryOf(int id, FoundRow* found) {
    // The row of a table that holds the id, noted for the caller.
    auto rowIn = [&](int slot) {
        IDataTable* table = m_tables[slot];
        const unsigned char* row = FindRow(table, id);
        // The table is noted with the row because the category is not settled yet. Define compares
        // it with the category's own table before it reuses the row.
        if (row && found) *found = {table, id, row};
        return row;
    };
    if (const unsigned char* row = rowIn(TABLE_SLOT_GENERAL)) {
        bytes::View record(row, general_record::SIZE);
        const char classChar = static_cast<char>(record.I8(general_record::CLASS));
        const int subclass = record.I16(general_record::SUBCLASS);
        // The linked skill is tested before the class: a row of class '7' with a linked skill
        // becomes a skill item, not ITEM_CATEGORY_CLASS_7. Rows of class '=' or '>' and those of
        // subclass 223 go on to the switch, where '=' and '>' end as general items.
        if (record.I32(general_record::LINKED_SKILL) > 0 && classChar != '=' && classChar != '>' &&
            subclass != SUBCLASS_NO_SKILL_ITEM)
            return ITEM_CATEGORY_SKILL_ITEM;
        switch (classChar) {
        case '7': return ITEM_CATEGORY_CLASS_7;
        case '4': return ITEM_CATEGORY_GROWTH;
        case '6': return ITEM_CATEGORY_MOUNT;
        case 'F': return ITEM_CATEGORY_CLASS_F;
        case 'J': return ITEM_CATEGORY_CLASS_J;
        // Class 'G' alone does not make a spirit; the subclass must be 221 as well.
        case 'G': return subclass == SUBCLASS_SPIRIT ? ITEM_CATEGORY_SPIRIT : ITEM_CATEGORY_GENERAL;
        default: return ITEM_CATEGORY_GENERAL;
        }
    }
    if (rowIn(TABLE_SLOT_EQUIPMENT)) return ITEM_CATEGORY_EQUIP;
    if (rowIn(TABLE_SLOT_CARDS)) return ITEM_CATEGORY_CARD;
    if (rowIn(TABLE_SLOT_PETS)) return ITEM_CATEGORY_PET;
    if (const unsigned char* row = rowIn(TABLE_SLOT_SKILLS)) {
        bytes::View record(row, skill_record::SIZE);
        return record.U8(skill_record::GROUP) == SKILL_GROUP_TREASURE ? ITEM_CATEGORY_TREASURE_SKILL
                                                                      : ITEM_CATEGORY_SKILL;
    }
    if (rowIn(TABLE_SLOT_BATTLE_MOUNTS)) return ITEM_CATEGORY_BATTLE_MOUNT;
    // Nothing matched and `found` is untouched, so Define looks in the general table once more and
    // ends with a record without data.
    return ITEM_CATEGORY_GENERAL;
}

// Gives category and record from one search, so the two cannot disagree. Callers that must know
// whether the item exists test record.Data().
CWareloft::Definition CWareloft::Define(int id) {
    Definition definition;
    FoundRow found;
    definition.category = CategoryOf(id, &found);
    // The row that decided the category is the record when it lies in the
    // category's own table: the table is not asked for it a second time.
    IDataTable* table = GetCategoryTable(definition.category);
    const unsigned char* row = found.row && found.table == table ? found.row : FindRow(table, id);
    definition.record = bytes::View(row, item_data::RecordSize(definition.category));
    return definition;
}

// The pointer leads into the row held by the table, so it is not the caller's to free. Its layout
// depends on the category of the id.
const unsigned char* CWareloft::GetItemRecord(int id) { return Define(id).record.Data(); }

const unsigned char* CWareloft::GetAuxRecord(int id) { return FindRow(m_tables[TABLE_SLOT_AUXILIARY], id); }

// Both outputs are written even when the id is unknown, then as 0, and either pointer may be null.
void CWareloft::GetItemClass(int id, int* classChar, int* subclass) {
    int outClass = 0;
    int outSubclass = 0;
    Definition definition = Define(id);
    const bytes::View& record = definition.record;
    // An unknown id has the general category, so the missing record is turned into -1 here.
    // Without this the general branch would be taken with no row behind it.
    const int category = record.Data() ? definition.category : -1;
    // Spirits are kept out and answer 0 and 0, although their rows carry class 'G' and subclass
    // 221.
    if (item_data::IsGeneralCategory(category) && category != ITEM_CATEGORY_SPIRIT) {
        outClass = record.I8(general_record::CLASS);
        outSubclass = record.I16(general_record::SUBCLASS);
    } else if (category == ITEM_CATEGORY_EQUIP) {
        outClass = record.I8(equip_record::CLASS);
        outSubclass = record.I16(equip_record::SUBCLASS);
    } else if (category == ITEM_CATEGORY_PET) {
        // The subclass stays 0 for pets here, while SubclassOf reads the one in the pet record.
        outClass = CLASS_OF_PETS;
    } else if (category == ITEM_CATEGORY_CARD) {
        outClass = CLASS_OF_CARDS;
        outSubclass = record.I16(card_record::SUBCLASS);
    }
    if (classChar) *classChar = outClass;
    if (subclass) *subclass = outSubclass;
}

// `anyGeneralRecord` widens the default case to categories that use the general record size
// without counting as general categories. With false, as GetItemSubclass passes it, those answer
// 0.
int CWareloft::SubclassOf(int id, bool anyGeneralRecord) {
    Definition definition = Define(id);
    const bytes::View& record = definition.record;
    switch (definition.category) {
    case ITEM_CATEGORY_EQUIP: return record.I16(equip_record::SUBCLASS);
    case ITEM_CATEGORY_PET: return record.I16(pet_record::SUBCLASS);
    case ITEM_CATEGORY_CARD: return record.I16(card_record::SUBCLASS);
    default:
        if (item_data::IsGeneralCategory(definition.category) ||
            (anyGeneralRecord && item_data::RecordSize(definition.category) == general_record::SIZE))
            return record.I16(general_record::SUBCLASS);
        return 0;
    }
}

int CWareloft::GetItemSubclass(int id) { return SubclassOf(id, false); }

// Looks in the general table alone. For an id that is not there, such as one found only among the
// equipment, the outputs keep what the caller put in them, so they need a start value. `value` is
// the same field GetItemValuePair returns as `high`.
void CWareloft::GetItemIconInfo(int id, int* icon, int* value) {
    const unsigned char* row = FindRow(m_tables[TABLE_SLOT_GENERAL], id);
    if (!row) return;
    bytes::View record(row, general_record::SIZE);
    if (icon) *icon = record.I32(general_record::ICON);
    if (value) *value = record.I32(general_record::VALUE_HIGH);
}

// As with the icon, a missing row leaves both outputs unchanged.
void CWareloft::GetItemValuePair(int id, int* low, int* high) {
    const unsigned char* row = FindRow(m_tables[TABLE_SLOT_GENERAL], id);
    if (!row) return;
    bytes::View record(row, general_record::SIZE);
    if (low) *low = record.I32(general_record::VALUE_LOW);
    if (high) *high = record.I32(general_record::VALUE_HIGH);
}

// Only the low byte of the profession counts, so 256 is read as 0 and passes. The professions for
// all pass even while there is no main player; others need one.
bool CWareloft::IsProfessionAllowed(int profession) {
    const uint8_t wanted = static_cast<uint8_t>(profession & 0xFF);
    for (uint8_t any : PROFESSIONS_FOR_ALL)
        if (wanted == any) return true;
    IActor* player = g_wareloftPeers.MainPlayer();
    // Both sides are cut to a signed byte so that the same stored byte matches whichever way it
    // was widened: 200 and -56 are equal here.
    return player && static_cast<int8_t>(wanted) == static_cast<int8_t>(player->GetProfession());
}

// The maximum comes before the minimum in the parameters. Both limits are inclusive, and 0 or less
// means no limit: with max 50 and min 0, level 50 passes and 51 fails. Without an actor the answer
// is false even when there are no limits.
bool CWareloft::IsActorLevelInRange(IActor* actor, int max, int min) {
    if (!actor) return false;
    const int level = actor->GetAttr(ACTOR_ATTR_LEVEL, 0);
    if (min > 0 && level < min) return false;
    if (max > 0 && level > max) return false;
    return true;
}

bool CWareloft::IsPlayerLevelInRange(int max, int min) {
    return IsActorLevelInRange(g_wareloftPeers.MainPlayer(), max, min);
}

// No actor manager and no main pet both end as a null actor, hence false.
bool CWareloft::IsPetLevelInRange(int max, int min) {
    IActorMgr* actors = g_wareloftPeers.actors;
    return IsActorLevelInRange(actors ? actors->GetMainPet() : nullptr, max, min);
}

// Completes derived rows in place, so it has to run before code that expects full equipment rows.
// The parent of 123456789 is 12345678. A ten-digit id has a nine-digit parent that is itself
// derived, and takes its filled values only if that parent stands earlier in the table, since
// there is one pass.
void CWareloft::FillDerivedEquipment() {
    IDataTable* table = m_tables[TABLE_SLOT_EQUIPMENT];
    if (!table) return;
    for (int i = 0, rows = table->GetRowCount(); i < rows; ++i) {
        unsigned char* row = table->GetRow(i);
        if (!row) continue;
        const bytes::View child(row, equip_record::SIZE);
        const int id = child.I32(equip_record::ITEM_ID);
        if (id <= LAST_BASE_EQUIPMENT_ID) continue;
        const unsigned char* parentRow = table->FindRow(id / 10, 4);
        // A derived row whose parent is not in the table keeps its zeros.
        if (!parentRow || parentRow == row) continue;
        const bytes::View parent(parentRow, equip_record::SIZE);
        // Writes to the same bytes that `child` reads, so each test sees the row as filled so far.
        const bytes::Writer out(row, equip_record::SIZE);
        for (const InheritedField& field : kInheritedFields) {
            if (!FieldIsZero(child, field)) continue;
            if (field.text)
                CopyText(out, parent, field.offset, field.width);
            else
                out.Bytes(field.offset, parent.Data() + field.offset, field.width);
        }
        // The block is not filled piece by piece: a child with either part set keeps all 16 bytes
        // of its own.
        if (child.U32(INHERITED_BLOCK) == 0 && child.U8(INHERITED_BLOCK + 4) == 0)
            out.Bytes(INHERITED_BLOCK, parent.Data() + INHERITED_BLOCK, INHERITED_BLOCK_SIZE);
    }
}

// Clearing first lets the indexes be built again without doubling ids, and leaves both empty when
// there is no table. The ids in a list keep the order of the table's rows.
void CWareloft::BuildLinkedSkillIndexes() {
    m_linkedSkillItems.clear();
    m_linkedSkillGroups.clear();
    IDataTable* table = m_tables[TABLE_SLOT_GENERAL];
    if (!table) return;
    for (int i = 0, rows = table->GetRowCount(); i < rows; ++i) {
        const bytes::View record(table->GetRow(i), general_record::SIZE);
        const int skill = record.I32(general_record::LINKED_SKILL);
        if (skill == 0) continue;
        const int id = record.I32(general_record::ITEM_ID);
        m_linkedSkillItems[skill].push_back(id);
        // The group is the skill id without its last two digits: skill 37101201 is listed under
        // 371012.
        m_linkedSkillGroups[skill / 100].push_back(id);
    }
}

// The operation's contract: an instance of item_instance::SIZE bytes and a
// wire record of item_wire::SIZE.
unsigned char* CWareloft::InstanceFromWire(unsigned char* instance, const unsigned char* wire) {
    if (instance && wire) WireToInstance(bytes::Writer(instance, item_instance::SIZE), bytes::View(wire, item_wire::SIZE));
    else bytes::Writer(instance, item_instance::SIZE).Zero(0, item_instance::SIZE);
    return instance;
}

// The instance is cleared first, so fields the wire record does not carry are 0 and nothing of an
// earlier item remains.
void CWareloft::WireToInstance(const bytes::Writer& out, const bytes::View& in) {
    out.Zero(0, item_instance::SIZE);
    if (!in.Data()) return;
    // The cell is copied before the id is tested, so an empty cell still says which cell it is.
    out.U8(item_instance::CELL, in.U8(item_wire::CELL));
    const int id = in.I32(item_wire::ITEM_ID);
    if (id <= 0) return;
    const bytes::View guid = in.Sub(item_wire::GUID, 8);
    // The category part has the same size in both forms and is copied as plain bytes, without
    // being interpreted.
    const bytes::View part = in.Sub(item_wire::CATEGORY_DATA, item_instance::CATEGORY_PART_SIZE);
    out.Bytes(item_instance::GUID, guid.Data(), guid.Size());
    out.I32(item_instance::ITEM_ID, id);
    out.U8(item_instance::LAYOUT, in.U8(item_wire::LAYOUT));
    out.U8(item_instance::COUNT, in.U8(item_wire::COUNT));
    out.U8(item_instance::BOUND, in.U8(item_wire::BOUND));
    out.Bytes(item_instance::CATEGORY_PART, part.Data(), part.Size());
}

// The wire form leaves the GUID 0.
unsigned char* CWareloft::InstanceToWire(unsigned char* wire, const unsigned char* instance) {
    const bytes::Writer out(wire, item_wire::SIZE);
    // Going to the wire and back through WireToInstance therefore loses the GUID, which comes out
    // as 0.
    out.Zero(0, item_wire::SIZE);
    if (!wire || !instance) return wire;
    const bytes::View in(instance, item_instance::SIZE);
    out.U8(item_wire::CELL, in.U8(item_instance::CELL));
    const int id = in.I32(item_instance::ITEM_ID);
    // For an id of 0 or less the record holds the cell number and zeros, the same form
    // WireToInstance accepts for an empty cell.
    if (id <= 0) return wire;
    out.U8(item_wire::COUNT, in.U8(item_instance::COUNT));
    out.U8(item_wire::LAYOUT, in.U8(item_instance::LAYOUT));
    out.I32(item_wire::ITEM_ID, id);
    const bytes::View part = in.Sub(item_instance::CATEGORY_PART, item_instance::CATEGORY_PART_SIZE);
    out.Bytes(item_wire::CATEGORY_DATA, part.Data(), part.Size());
    out.U8(item_wire::BOUND, in.U8(item_instance::BOUND));
    return wire;
}
