// The description writers of each kind of general item: which shared
// sections each writes in which order, and the lines that belong to one kind
// (skill scrolls and books, recipes, charges, ranks, achievements, books of
// experience, treasures, growth items' suit lists, territory animals).
#include "DescriptionWriter.h"

#include <cstring>

#include "ItemData.h"
#include "SkillIds.h"
#include "TooltipLines.h"
#include "TooltipRecords.h"
#include "Wareloft.h"
#include "host/IAssetry.h"
#include "host/IBarterhall.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"
#include "host/ILaurelry.h"
#include "host/IMentorUi.h"
#include "host/INetSender.h"
#include "host/IRelicry.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"
#include "host/ITerritoryAnimal.h"
#include "host/ITooltipSource.h"

namespace {

using namespace tooltip;

constexpr int SUBCLASS_NAMED_BY_INSTANCE = 128;  // names itself by its instance's text
// MentorLine writes its line for this subclass alone.
constexpr int SUBCLASS_MENTOR = 144;
constexpr int SUBCLASS_EMPTY_BOOK = 208;
constexpr int SUBCLASS_BOOK_WITH_EXP = 209;
constexpr int SUBCLASS_SKILL_SCROLL = 48;
constexpr int SKILL_STATE_LEARNED_ABOVE = 1;  // states above it are learned, but for SKILL_STATE_FORGOTTEN
constexpr int SKILL_STATE_FORGOTTEN = 6;
// The width of the label passed beside it, counting two columns for each wide character: five wide
// characters and three spaces give 10 + 3 = 13. Change the two together.
constexpr size_t SKILL_POSITION_INDENT = 13;
// Both the size of the id array in SuitList and the limit its count is clamped to, so the loop
// there can't run past the array.
constexpr int SUIT_LIST_ROOM = 32;
constexpr int PATTERN_COLUMNS = 8;
constexpr int PATTERN_ROWS = 8;
// Added to each cell of the grid to get the number of the picture shown, so a cell of 0 becomes
// /P062.
constexpr int PATTERN_PICTURE_BASE = 62;
// The 32 bytes from offset 51. Misc puts this text before the item's own name and TerritoryLine
// shows it as the owner.
constexpr size_t INSTANCE_NAME = 51;  // a text some instances carry
constexpr size_t INSTANCE_NAME_SIZE = 32;
// Two 32-bit values at 43 and 47, just before the text at 51. Misc uses the text only if at least
// one of them isn't zero.
constexpr size_t INSTANCE_NAMED_A = 43;
constexpr size_t INSTANCE_NAMED_B = 47;

// The placeholder inside a scroll's description. SkillScroll puts the framed skill name in its
// place, or nothing when the skill has no record.
const char* SkillMarker() { return STORED("<技能>"); }

}  // namespace

// The order of the list is the order of the lines in the tooltip. The record isn't checked here,
// so the writers test it before they call. The Title section takes the name from the record; a
// writer that needs another name, or a line straight after the title, calls Title itself and
// leaves that section out of its list.
void DescriptionWriter::Write(IHostItem* item, const bytes::View& record, std::initializer_list<Section> sections) {
    for (Section section : sections) {
        switch (section) {
        case Section::Title: Title(nullptr, record); break;
        case Section::SubclassName: SubclassName(record); break;
        case Section::Bind: BindLine(item, record); break;
        case Section::Uses: UsesLine(record, item); break;
        case Section::ItemText: ItemText(record, item); break;
        // The flag changes the label only; both sections run the same range check.
        case Section::LevelRange: LevelRange(record, true); break;
        case Section::LevelRangeOther: LevelRange(record, false); break;
        case Section::Price: PriceLine(item, record); break;
        case Section::Countdown: CountdownLine(item, 1); break;
        case Section::TimeLimit: TimeLimitLine(item, record); break;
        case Section::LimitKind: LimitKindLine(item, record); break;
        }
    }
}

// Lends a zeroed buffer to a service and appends what it wrote. The size passed counts the
// terminator, the callback's result is ignored, and no line break is added, so any break has to
// come within the service's text. The template is defined in this source file, so only code here
// can instantiate it with a new callback.
template <class LineWriter>
void DescriptionWriter::HostLine(LineWriter write) {
    char text[TooltipText::FORMAT_LINE + 1] = {};
    write(text, static_cast<int>(sizeof text));
    // Ends the text even if the callback filled the whole buffer.
    text[sizeof text - 1] = '\0';
    m_out.Add(text);
}

// The fallback of General for class characters without a writer of their own. An empty record
// writes nothing, here and in the other writers.
void DescriptionWriter::Default(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    using enum Section;
    Write(item, record, {Title, SubclassName, Bind, ItemText, LevelRangeOther, Price, Countdown, TimeLimit, LimitKind});
}

// Title is called apart from the list because a fixed line stands between it and the subclass
// name.
void DescriptionWriter::ClassC(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    Title(nullptr, record);
    m_out.Add(STORED("/C05强化道具")).Add(Colour(TAG_NORMAL)).Line();
    Write(item, record,
          {Section::SubclassName, Section::Bind, Section::ItemText, Section::LevelRange, Section::Price,
           Section::TimeLimit, Section::LimitKind});
}

// The sections of Default with the uses line added before the item text.
void DescriptionWriter::Class3(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    using enum Section;
    Write(item, record,
          {Title, SubclassName, Bind, Uses, ItemText, LevelRangeOther, Price, Countdown, TimeLimit, LimitKind});
}

void DescriptionWriter::Recipe(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    Title(nullptr, record);
    m_out.Add(STORED("配方")).Line();
    // The subclass decides who teaches the recipe: 40 and 42 the smith, 41 and 43 the apothecary,
    // 45 and 46 the cook. Another subclass keeps the plain heading alone.
    switch (record.I16(general_record::SUBCLASS)) {
    case 40:
    case 42: m_out.Add(STORED("锻造配方，可在铁匠处学习")).Line(); break;
    case 41:
    case 43: m_out.Add(STORED("炼药配方，可在药师处学习")).Line(); break;
    case 45:
    case 46: m_out.Add(STORED("烹饪配方，可在厨师处学习")).Line(); break;
    default: break;
    }
    Write(item, record, {Section::Bind, Section::ItemText, Section::LevelRange, Section::Price});
}

void DescriptionWriter::Misc(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    const bytes::View instance = item_data::Instance(item);
    // Such an item takes its title from its instance: the instance's text, 的, then the record's
    // name. With both values zero, or without an instance, it is titled like the rest.
    if (record.I16(general_record::SUBCLASS) == SUBCLASS_NAMED_BY_INSTANCE && instance.Data() &&
        (instance.I32(INSTANCE_NAMED_A) != 0 || instance.I32(INSTANCE_NAMED_B) != 0)) {
        TooltipText name;
        name.Add(item_data::FieldText(instance, INSTANCE_NAME, INSTANCE_NAME_SIZE)).Add(STORED("的"));
        name.Add(item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE));
        Title(name.Str().c_str(), record);
    } else {
        Title(nullptr, record);
    }
    using enum Section;
    Write(item, record, {Bind, Uses, ItemText, LevelRangeOther, Price, Countdown, TimeLimit, LimitKind});
}

// General calls this after Misc, so the owner stands below all the shared sections, set off by an
// empty line.
void DescriptionWriter::TerritoryLine(IHostItem* item) {
    const bytes::View instance = item_data::Instance(item);
    m_out.EmptyLine().Add("/C30").Add(item_data::FieldText(instance, INSTANCE_NAME, INSTANCE_NAME_SIZE)).Add("领地所属").Line();
}

void DescriptionWriter::Charge(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    Title(nullptr, record);
    BindLine(item, record);
    const bytes::View instance = item_data::Instance(item);
    // The current charge is kept in the instance, so all three lines are left out without one,
    // though the cap and the cost come from the record.
    if (instance.Data()) {
        m_out.Add(STORED("当前充能     ")).Int(instance.I32(item_instance::general::USES)).Line();
        // The record holds a third of the cap. The product is taken in 64 bits: 1,000,000,000
        // gives 3,000,000,000, which an int can't hold.
        m_out.Add(STORED("充能上限     ")).Int(3ll * record.I32(general_record::VALUE_LOW)).Line();
        m_out.Add(STORED("每次消耗     ")).Int(record.I32(general_record::VALUE_HIGH)).Add(STORED("点")).Line();
    }
    ItemText(record, item);
}

void DescriptionWriter::Rank(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    Title(nullptr, record);
    BindLine(item, record);
    const bytes::View instance = item_data::Instance(item);
    if (instance.Data() && item) {
        // For this subclass the uses field holds the rank stored with the item, which is compared
        // below with the rank the trade service reports.
        const int own = instance.I32(item_instance::general::USES);
        // -1 stands for no rank, whether the service is absent or returns it; the current-rank
        // line is then left out.
        const int rank = m_peers.npcTrade ? m_peers.npcTrade->GetItemRank(item->GetId()) : -1;
        if (rank != -1) {
            // A smaller number is a better rank: with 10 stored and 7 reported the line says risen
            // to 7, with 5 stored and 9 reported it says fallen to 9.
            m_out.Add(rank == own ? STORED("当前排名     ") : rank < own ? STORED("排名上升至   ") : STORED("排名下降至   "));
            m_out.Int(rank).Line();
        }
        if (own != 0) m_out.Add(STORED("原排名       ")).Int(own).Line();
    }
    ItemText(record, item);
}

void DescriptionWriter::Achievement(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    using enum Section;
    Write(item, record, {Title, Bind, Uses, ItemText, LevelRangeOther, Price, TimeLimit, LimitKind});
    // The record's low value is the achievement's number here, whereas UsesLine compares the same
    // field with the high value and Charge takes a cap from it.
    if (m_peers.achievements && m_peers.achievements->IsAchieved(record.I32(general_record::VALUE_LOW)))
        m_out.Add(STORED("/C04已达成此成就")).Add(Colour(TAG_NORMAL)).Line();
}

// The list is split in two so that ReservoirLines falls between the bind line and the level line.
// There is no ItemText section.
void DescriptionWriter::Reservoir(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    using enum Section;
    Write(item, record, {Title, SubclassName, Bind});
    ReservoirLines(item, record);
    Write(item, record, {LevelRangeOther, Price, TimeLimit, LimitKind});
}

void DescriptionWriter::Treasure(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    Write(item, record, {Section::Title, Section::SubclassName, Section::Bind});
    // The service supplies two texts, one on each side of the level line. Without it the shared
    // sections still appear in the same order.
    if (IRelicry* treasures = m_peers.treasures)
        HostLine([&](char* text, int size) { return treasures->FormatLine2(text, size, item); });
    LevelRange(record, false);
    if (IRelicry* treasures = m_peers.treasures)
        HostLine([&](char* text, int size) { return treasures->FormatLine(text, size, item); });
    Write(item, record, {Section::ItemText, Section::Price, Section::Countdown, Section::TimeLimit, Section::LimitKind});
}

void DescriptionWriter::Book(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    using enum Section;
    Write(item, record, {Title, SubclassName, Bind});
    BookText(item, record);
    BookExpLine(record);
    // LevelRequirement is used in place of LevelRange because the upper bound of a book with
    // experience is kept in the instance, not in the record.
    LevelRequirement(record, item);
    Write(item, record, {Price, TimeLimit, LimitKind});
}

void DescriptionWriter::BookText(IHostItem* item, const bytes::View& record) {
    const char* text = item_data::FieldText(record, general_record::DESCRIPTION, general_record::DESCRIPTION_SIZE);
    const bytes::View instance = item_data::Instance(item);
    // This subclass has a sentence of its own built round a number of the instance, so it needs an
    // item with a GUID and a text that isn't empty. Otherwise the line is dropped whole.
    if (record.I16(general_record::SUBCLASS) == SUBCLASS_BOOK_WITH_EXP) {
        if (!item_data::HasGuid(instance) || text[0] == '\0') return;
        // The number is an exclusive bound, as the sentence says "less than". LevelRequirement
        // subtracts one from the same field, so 60 here goes with a highest level of 59 there;
        // keep the two in step.
        m_out.Add("/C01已注入经验的有字天书，小于/C00/C16").Int(instance.I32(item_instance::general::USES));
        m_out.Add("/C00/C01").Add(text).Add(STORED("/C00")).Line();
        return;
    }
    m_out.Add(STORED("/C01")).Add(text).Add(STORED("/C00")).Line();
}

void DescriptionWriter::BookExpLine(const bytes::View& record) {
    m_out.Add("/C16本书经验     ");
    if (record.I16(general_record::SUBCLASS) == SUBCLASS_EMPTY_BOOK)
        m_out.Add("空");
    else
        m_out.Format(29, STORED("%d/%d"), 200, 0);
    m_out.Add(STORED("/C00")).Line();
}

void DescriptionWriter::SkillBook(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    Title(nullptr, record);
    m_out.Add(STORED("技能书，使用后可学会技能")).Line();
    const int skillId = record.I32(general_record::LINKED_SKILL);
    if (ISkillData* skills = m_peers.skillData) {
        // A skill the service doesn't return counts as state 0, which shows no learned line.
        ISkillObject* skill = skills->GetSkill(SkillFamily(skillId), 1, 0);
        const int state = skill ? skill->GetState() : 0;
        if (skill && state > SKILL_STATE_LEARNED_ABOVE && state != SKILL_STATE_FORGOTTEN)
            m_out.Add(STORED("/C04已学会")).Add(Colour(TAG_NORMAL)).Line();
    }
    BindLine(item, record);
    ItemText(record, item);
    ProfessionLine(record);
    LevelRange(record, false);
    PriceLine(item, record);
}

// Writes nothing for profession 0, which means no requirement. The colour opens before the label
// and closes after the name, so an unmet requirement marks the whole line. Without the net service
// the label stands without a name.
void DescriptionWriter::ProfessionLine(const bytes::View& record) {
    IAssetry* assetry = m_peers.assetry;
    if (!assetry) return;
    const bytes::View skill(assetry->FindRecord(TABLE_SKILL_RECORDS, record.I32(general_record::LINKED_SKILL), 4),
                            skill_record::SIZE);
    const uint8_t profession = skill.U8(skill_record::PROFESSION);
    if (profession == 0) return;
    m_out.Add(Colour(m_module.IsProfessionAllowed(profession) ? TAG_NORMAL : TAG_UNMET)).Add(STORED("职业需求     "));
    if (m_peers.net) m_out.Add(m_peers.net->GetProfessionName(profession));
    m_out.Add(Colour(TAG_NORMAL)).Line();
}

void DescriptionWriter::SkillScroll(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    const bytes::View instance = item_data::Instance(item);
    ISkillData* skills = m_peers.skillData;
    // The instance's skill comes first. The record's linked skill is taken when the instance holds
    // no positive id or there is no skill service.
    int skillId = instance.I32(item_instance::general::SKILL_ID);
    if (skillId <= 0 || !skills) skillId = record.I32(general_record::LINKED_SKILL);
    // Without the service this view is empty, and the code below then treats the scroll like one
    // whose skill is unknown: plain title and no skill lines.
    const bytes::View skill(skills ? skills->GetSkillRecord(skillId) : nullptr, skill_record::SIZE);
    const char* itemName = item_data::FieldText(record, general_record::NAME, general_record::NAME_SIZE);
    const char* skillName = item_data::FieldText(skill, skill_record::NAME, skill_record::NAME_SIZE);
    if (skill.Data()) {
        TooltipText name;
        name.Format(TooltipText::NAME_BYTES, STORED("%s·%s"), itemName, skillName);
        Title(name.Str().c_str(), record);
    } else {
        Title(nullptr, record);
    }
    BindLine(item, record);
    TooltipText text;
    text.Cut(item_data::FieldText(record, general_record::DESCRIPTION, general_record::DESCRIPTION_SIZE), 511);
    if (skill.Data()) {
        m_out.Add(STORED("技能：")).Add(skillName).Add(STORED("  "));
        // The description is read from its offset to the end of the record, so its room is the
        // record size less that offset.
        m_out.Add(item_data::FieldText(skill, skill_record::DESCRIPTION, skill_record::SIZE - skill_record::DESCRIPTION));
        m_out.Line();
        TooltipText framed;
        // The frame is built first and then put in place of the marker: with a skill named X, each
        // marker that ReplaceAll finds becomes 【X】.
        framed.Add(STORED("【")).Add(skillName).Add(STORED("】"));
        m_out.Add(m_module.ReplaceAll(text.Str().c_str(), SkillMarker(), framed.Str().c_str())).Line();
        IDataTable* positions = m_peers.assetry ? m_peers.assetry->GetTable(TABLE_SKILL_POSITIONS) : nullptr;
        PositionList(m_out, item_data::Row(positions, skillId), skill_positions_row::POSITIONS,
                     skill_positions_row::COUNT, STORED("作用部位：   "), SKILL_POSITION_INDENT);
    } else {
        // Taking the marker out keeps the raw placeholder from being shown.
        m_out.Add(m_module.ReplaceAll(text.Str().c_str(), SkillMarker(), "")).Line();
    }
    LevelRange(record, true);
    PriceLine(item, record);
}

// Fetches its own record, unlike most writers here, so a null item or a category with another
// record layout ends in the empty check below.
void DescriptionWriter::Growth(IHostItem* item) {
    const bytes::View record = RecordOf(item);
    if (!record.Data()) return;
    Title(nullptr, record);
    ClassName(record);
    BindLine(item, record);
    // PriceLine is silent when this flag is 0, so this line tells the player why no price follows.
    if (record.U8(general_record::HAS_PRICE) == 0) m_out.Add(STORED("此物品无法出售")).Line();
    ItemText(record, item);
    MentorLine(record);
    SuitList(record);
    Write(item, record, {Section::Price, Section::TimeLimit, Section::LimitKind});
}

void DescriptionWriter::MentorLine(const bytes::View& record) {
    if (record.I16(general_record::SUBCLASS) != SUBCLASS_MENTOR || !m_peers.mentor) return;
    // Both start at 0, so a service that sets neither gives 0/0.
    int first = 0;
    int second = 0;
    m_peers.mentor->FormatTooltip(&first, &second, record.I32(general_record::ITEM_ID));
    m_out.Add(STORED("师徒值       ")).Int(first).Add(STORED("/")).Int(second).Line();
}

void DescriptionWriter::SuitList(const bytes::View& record) {
    ITooltipSource* source = m_peers.tooltipSource;
    if (!source) return;
    int ids[SUIT_LIST_ROOM] = {};
    const int listed = source->ListIds(record.I32(general_record::ITEM_ID), ids, SUIT_LIST_ROOM);
    // The reported count isn't taken as it stands: -1 becomes 0 and 40 becomes 32, which keeps the
    // loop within the ids array.
    const int count = listed < 0 ? 0 : listed > SUIT_LIST_ROOM ? SUIT_LIST_ROOM : listed;
    if (count == 0) return;
    m_out.Add(STORED("/C07套装物品：")).Add(Colour(TAG_NORMAL)).Line();
    for (int i = 0; i < count; ++i) {
        // The break goes before each entry but the first, and the one after the loop ends the
        // last, so no empty line appears between or after the entries.
        if (i > 0) m_out.Line();
        int pieces = 0;
        m_out.Cut(source->GetListEntry(ids[i], &pieces), TooltipText::FORMAT_SHORT);
        // A piece count of 0 leaves the brackets out.
        if (pieces != 0) m_out.Add(STORED("（")).Int(pieces).Add(STORED("）"));
    }
    m_out.Line();
}

// Calls LockLines itself because General returns straight after this writer and never reaches its
// own call. Title isn't called; the first line comes from the territory service, so without the
// service there is none.
void DescriptionWriter::TerritoryAnimal(IHostItem* item, const bytes::View& record) {
    if (!record.Data()) return;
    ITerritoryAnimal* territory = m_peers.territory;
    if (territory)
        HostLine([&](char* text, int size) { return territory->FormatLine2(text, size, record.Data(), item); });
    SubclassName(record);
    BindLine(item, record);
    PatternLines(item);
    ItemText(record, item);
    if (territory) HostLine([&](char* text, int size) { return territory->FormatLine(text, size, item); });
    LockLines(item);
}

void DescriptionWriter::PatternLines(IHostItem* item) {
    ITerritoryAnimal* territory = m_peers.territory;
    if (!territory) return;
    int grid[PATTERN_COLUMNS * PATTERN_ROWS] = {};
    int rows = PATTERN_ROWS;
    territory->GetPattern(item, grid, PATTERN_COLUMNS, &rows);
    // The service may change rows, so it is brought back into 0 to 8. The largest index used below
    // is then 7 * 8 + 7 = 63, the last cell of the grid.
    if (rows < 0) rows = 0;
    if (rows > PATTERN_ROWS) rows = PATTERN_ROWS;
    m_out.EmptyLine();
    for (int row = 0; row < rows; ++row) {
        // Each cell becomes a picture tag padded to three digits: a cell of 5 gives 5 + 62 = 67
        // and the tag /P067.
        for (int column = 0; column < PATTERN_COLUMNS; ++column)
            m_out.Format(6, "/P%.3d", grid[row * PATTERN_COLUMNS + column] + PATTERN_PICTURE_BASE);
        m_out.Line();
    }
}
