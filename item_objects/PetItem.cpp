/*
 * Builds the tooltip of a pet and answers its level. GetTooltip first gathers its sources (record,
 * kind row, character panel, talent table) and leaves early when one is missing; it then writes
 * section after section into a local text and keeps the result in a shared buffer. Whether the
 * instance has a GUID decides between two forms: with one, the pet's own values, skills and points
 * are shown; without one, the tables' data, such as the aptitude ceilings. SkillNames holds the
 * skill-name table open during one build.
 */
#include "PetItem.h"

#include <algorithm>
#include <string>

#include "ItemObject.h"
#include "TooltipLines.h"
#include "TooltipRecords.h"
#include "kernel.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IBehaviorStateMgr.h"
#include "host/ICharacterPanel.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"
#include "host/ILedgerin.h"
#include "host/IPetRebirth.h"

namespace {

constexpr int TOOLTIP_CONTAINER_NEXT_STAGE = 1691;  // cell 1 shows the pet one stage on
constexpr int TOOLTIP_CELL_NEXT_STAGE = 1;
constexpr int HIGHEST_STAGE = 5;
constexpr int STAGE_PICTURE_BASE = 74;
// Covers ids 21300000 to 21399999, as the integer division drops the last five digits.
constexpr int SERIES_TIMED = 213;            // item id / 100000 of pets for a time
// These bounds choose the innate skill: rank 39 and below takes the low one, 40 to 69 the middle
// one, 70 and above the high one.
constexpr int RANK_MID = 40;
constexpr int RANK_HIGH = 70;
constexpr size_t SKILL_NAME_WIDTH = 16;
constexpr size_t APTITUDE_LABEL_WIDTH = 10;
constexpr size_t APTITUDE_BASE_WIDTH = 12;

// Both sizes are fixed by pet_record, so unlike GeneralLayout this works without the module. No
// default record and no ticking are set here; those members keep their defaults.
item_object::ItemLayout PetLayout() {
    return item_object::ItemLayout{.tableCategory = ITEM_CATEGORY_PET,
                                   .readSize = pet_record::SIZE,
                                   .recordSize = static_cast<int>(pet_record::SIZE),
                                   .icons = {pet_record::ICON, pet_record::ALT_ICON, true},
                                   .bindType = pet_record::BIND_TYPE,
                                   .name = pet_record::NAME,
                                   .nameSize = pet_record::NAME_SIZE,
                                   .tag = pet_record::COLOUR,
                                   .tagBy = item_object::TagBy::Colour};
}

TooltipBuffer s_tooltip;

// The skill-name table, open while one tooltip is built.
class SkillNames {
public:
    // One opening serves all the names of a tooltip. Without the loader the table stays null, and
    // the destructor then has nothing to close.
    SkillNames() : m_loader(item_object::Peer(&IItemHome::Ledgerin)), m_name(STORED(TABLE_SKILL_NAMES)) {
        if (m_loader) m_table = m_loader->OpenTable(m_name);
    }
    ~SkillNames() {
        if (m_table) m_loader->CloseTable(m_name);
    }
    // The name of a skill, empty when it has none or one too long to show.
    std::string Name(int id) const {
        const bytes::View row = item_data::Row(m_table, id);
        const char* name = item_data::FieldText(row, skill_name_row::NAME, skill_name_row::NAME_SIZE);
        const std::string text(name);
        return text.size() > skill_name_row::LONGEST_SHOWN ? std::string() : text;
    }

private:
    ILedgerin* m_loader;
    const char* m_name;
    IDataTable* m_table = nullptr;
};

const char* PersonalityName(int personality) {
    static const char* const kNames[] = {STORED("勇猛"), STORED("谨慎"), STORED("忠诚"), STORED("精明"),
                                         STORED("胆小")};
    // Personality 0, which a pet without a GUID gets, has no name, and GetTooltip then leaves the
    // line out.
    return personality >= 1 && personality <= 5 ? kNames[personality - 1] : nullptr;
}

// The four aptitude rows: base and current offsets, and the maximum's index.
struct AptitudeRow {
    size_t base;
    size_t current;
    int maximum;
};
// Rows stand in the order of AptitudeLabel, while the maxima are filled in another: row 1 reads
// its base at 126, its current value at 122 and its ceiling from maxima[2]. Moving a row means
// moving its label too.
constexpr AptitudeRow kAptitudes[] = {{102, 98, 0}, {126, 122, 2}, {114, 110, 1}, {138, 134, 3}};

const char* AptitudeLabel(size_t row) {
    static const char* const kLabels[] = {STORED("攻击资质"), STORED("防御资质"), STORED("体力资质"),
                                          STORED("法力资质")};
    return kLabels[row];
}

}  // namespace

CPetItem::CPetItem(int id) : TItemObject(PetLayout()) { MakeAndBind(ITEM_CATEGORY_PET, id); }

int CPetItem::GetLevel() {
    const bytes::View instance = item_data::Instance(m_host);
    const int level = instance.I16(item_instance::pet::LEVEL);
    // A stored level of 0 counts as not set, and without a GUID the instance's level is not used;
    // both cases show the record's level.
    if (item_data::HasGuid(instance) && level != 0)
        return level;
    return Record().I16(pet_record::LEVEL);
}

const char* CPetItem::GetTooltip(unsigned char* cellRecord, bool singleLine, int) {
    using namespace tooltip;
    namespace pet = item_instance::pet;
    const bytes::View record = Record();
    IItemHome* home = item_object::Home();
    IAssetry* assetry = home ? home->Assetry() : nullptr;
    if (!record.Data() || !assetry || !m_host) return nullptr;
    const bytes::View kind = item_data::Row(assetry->GetTable(TABLE_PET_KINDS), m_host->GetId());
    if (!kind.Data()) return nullptr;
    ICharacterPanel* panel = home->CharacterPanel();
    // The panel computes the ceilings and the values below, so without it this fixed text stands
    // for the whole tooltip.
    if (!panel) return s_tooltip.Keep(STORED("Menagerie2.PetSystemLogic"), false);
    // The talent table (48) is needed too, but a missing panel is said first.
    IDataTable* talents = assetry->GetTable(TABLE_SPIRIT_KINDS);
    if (!talents) return nullptr;

    const bytes::View instance = item_data::Instance(m_host);
    // Without a GUID, stage, grade and personality start as 0, and the sections on own values,
    // skills and points are skipped.
    const bool real = item_data::HasGuid(instance);
    const bytes::View cell(cellRecord, hook_tooltip::SIZE);
    int stage = real ? instance.I8(pet::STAGE) : 0;
    if (cell.Data() && cell.I32(hook_tooltip::CONTAINER) == TOOLTIP_CONTAINER_NEXT_STAGE &&
        cell.I32(hook_tooltip::INDEX) == TOOLTIP_CELL_NEXT_STAGE)
        ++stage;
    // Holds the raised stage to 5, so a pet at stage 5 still reads 5 in the next-stage cell, and
    // brings a negative stored byte up to 0.
    stage = std::clamp(stage, 0, HIGHEST_STAGE);
    int maxima[4] = {0, 0, 0, 0};
    // Takes the raised stage, so the next-stage cell shows the ceilings of that stage beside the
    // pet's present values.
    panel->FormatPetValue(maxima, kind.Data(), stage);
    const int grade = real ? instance.U8(pet::GRADE) : 0;
    const int series = m_host->GetId() / 100000;
    const int personality = real ? instance.U8(pet::PERSONALITY) : 0;
    const int rank = instance.I16(pet::RANK);
    // Opened after the early returns, so those do not touch the table; it closes when the function
    // ends.
    const SkillNames names;

    TooltipText out;
    // Title.
    out.Add(TitleTag()).Add(item_object::ColourTag(kind.I8(pet_kind_row::COLOUR)));
    if (record.U8(pet_record::DIVINE) != 0) out.Add(STORED("神·"));
    out.Add(item_data::FieldText(record, pet_record::NAME, pet_record::NAME_SIZE)).Add(Colour(TAG_NORMAL));
    if (grade > 0) out.Add(STORED("  品阶")).Int(grade);
    out.Line();
    // Restrictions.
    RestrictionLine(out, record, pet_record::RESTRICTIONS, series == SERIES_TIMED ? STORED("限时宠物") : nullptr);
    if (real) BindLine(out, IsBound());
    ReleaseNotes(out, record, pet_record::DROPPABLE, pet_record::DESTROY_ON_DISCARD);
    if (real) {
        if (rank > 0) out.Add(STORED("资质评分   ")).Int(rank);
        // Stage 3 writes picture number 77; stage 0 writes none.
        if (stage != 0) out.Add("       /P0").Int(STAGE_PICTURE_BASE + stage);
    }
    out.Line();
    if (IPetRebirth* rebirth = home->PetRebirth(); rebirth && real)
        out.Add("培养等级   ").Add(rebirth->FormatTraining(instance.I16(pet::TRAINING), 0, 0)).Line();
    // Levels and values.
    IActorMgr* actors = home->Actors();
    IActor* player = actors ? actors->GetMainPlayer() : nullptr;
    const int required = record.I16(pet_record::LEVEL_REQUIRED);
    // Without a player the requirement keeps the normal colour. The colour is set back after the
    // number so that the following lines do not take it over.
    if (player && player->GetAttr(ACTOR_ATTR_LEVEL, 0) < required) out.Add(Colour(TAG_UNMET));
    out.Add(STORED("携带等级   ")).Int(required).Add(Colour(TAG_NORMAL)).Line();
    out.Add(STORED("寿命       ")).Int(record.I32(pet_record::LABELLED_VALUE_A)).Line();
    out.Add(STORED("成长       ")).Int(record.I32(pet_record::LABELLED_VALUE_B)).Line();
    // The key decides whether the line appears; the item id decides which of the two texts it
    // shows.
    if (kind.I32(pet_kind_row::GROWTH_KEY) != 0) {
        const int id = m_host->GetId();
        out.Add(STORED("培养方式   "));
        out.Add(id == 34100000 || id == 34100001 ? STORED("特殊培养") : STORED("普通培养")).Add(STORED("")).Line();
    }
    out.Add(STORED("等级       ")).Int(GetLevel()).Line().Line();
    if (real) {
        // Cleared first, so a value the panel does not fill in shows as 0.
        unsigned char data[pet_data::SIZE] = {};
        panel->FormatPetData(data, instance.Data());
        const bytes::View values(data, sizeof data);
        out.Format(TooltipText::FORMAT_LINE, "气血    %-7d", values.I32(pet_data::HEALTH));
        out.Format(TooltipText::FORMAT_LINE, "力量    %-7d", values.I32(pet_data::STRENGTH)).Line();
        out.Format(TooltipText::FORMAT_LINE, "精神    %-7d", values.I32(pet_data::SPIRIT));
        out.Format(TooltipText::FORMAT_LINE, "智慧    %-7d", values.I32(pet_data::WISDOM)).Line();
        out.Add(STORED("忠诚       ")).Int(instance.I16(pet::LABELLED_VALUE)).Line().Line();
    }
    // Personality, extras, grade progress and aptitudes.
    out.Add(Colour(TAG_REFINE));
    if (const char* name = PersonalityName(personality)) out.Add(STORED("性格       ")).Add(name).Line();
    if (real) {
        static const char* const kExtraLabels[pet::EXTRA_ROOM] = {STORED("力量加成   "), STORED("体质加成   "),
                                                                  STORED("灵性加成   ")};
        // The count comes from a byte of the instance; it is held to EXTRA_ROOM, the number of
        // labels, so that the loop cannot read past them.
        const size_t extras = item_data::ClampCount(instance.U8(pet::EXTRA_COUNT), pet::EXTRA_ROOM);
        for (size_t i = 0; i < extras; ++i)
            if (const int value = instance.U8(pet::EXTRAS + i); value > 0) out.Add(kExtraLabels[i]).Int(value).Line();
        // Progress is shown at two grades: grade 7 heads for +8 out of 39, grade 8 for +9 out of
        // 199.
        if (grade == 7 || grade == 8) {
            out.Add(STORED("+")).Int(grade + 1).Add(STORED("阶")).Add(STORED("进度  "));
            out.Int(instance.I16(pet::GRADE_PROGRESS)).Add(STORED("/")).Int(grade == 7 ? 39 : 199).Line();
        }
        // This marks where a column begins, and PadTo fills up from there to the column's width,
        // so it must be taken again before each padded column.
        size_t from = out.Size();
        out.Add(STORED("资质")).PadTo(from, APTITUDE_LABEL_WIDTH);
        from = out.Size();
        out.Add(STORED("初始")).PadTo(from, APTITUDE_BASE_WIDTH).Add(STORED("当前")).Line();
        for (size_t row = 0; row < 4; ++row) {
            const AptitudeRow& a = kAptitudes[row];
            const int current = instance.I32(a.current);
            // Widened before the subtraction so that a negative current value cannot overflow it.
            // Ceiling 1500 and current 1320 leave 180, shown in brackets; 0 or less shows the full
            // mark instead.
            const long long room = static_cast<long long>(maxima[a.maximum]) - current;
            from = out.Size();
            out.Add(AptitudeLabel(row)).PadTo(from, APTITUDE_LABEL_WIDTH);
            from = out.Size();
            out.Int(instance.I32(a.base)).PadTo(from, APTITUDE_BASE_WIDTH);
            if (room > 0)
                out.Format(TooltipText::FORMAT_LINE, "%d(/C27%d/C16)", current, static_cast<int>(room));
            else
                out.Format(TooltipText::FORMAT_LINE, "%d(满)", current);
            out.Line();
        }
    } else {
        // With no own values to show, a single column of ceilings takes the place of base and
        // current.
        size_t from = out.Size();
        out.Add(STORED("资质")).PadTo(from, APTITUDE_LABEL_WIDTH).Add(STORED("上限")).Line();
        for (size_t row = 0; row < 4; ++row) {
            from = out.Size();
            out.Add(AptitudeLabel(row)).PadTo(from, APTITUDE_LABEL_WIDTH).Int(maxima[kAptitudes[row].maximum]).Line();
        }
    }
    out.Line().Line();
    // Innate skill and talent.
    const size_t innate = rank <= 0 || rank < RANK_MID ? pet_kind_row::INNATE_LOW
                          : rank < RANK_HIGH           ? pet_kind_row::INNATE_MID
                                                       : pet_kind_row::INNATE_HIGH;
    if (const int skill = kind.I32(innate); skill > 0) {
        out.Add(Colour(TAG_REFINE)).Add(STORED("天赋技能")).Line();
        out.Add(STORED("/C16")).Add(names.Name(skill));
    }
    const bytes::View talentRow = item_data::Row(talents, m_host->GetId());
    IBehaviorStateMgr* states = home->BehaviorStates();
    // The talent needs a row for this pet, the state manager and a key above 0; the key and the
    // row's value together select the talent record.
    if (talentRow.Data() && states && record.I16(pet_record::TALENT_KEY) > 0) {
        const bytes::View talent(states->Query(record.I16(pet_record::TALENT_KEY),
                                               talentRow.I16(pet_talent_row::TALENT_VALUE)),
                                 talent_record::SIZE);
        if (talent.Data()) {
            out.Line().Add(Colour(TAG_REFINE)).Add(STORED("天赋")).Line();
            out.Add(item_data::FieldText(talent, talent_record::TEXT, talent_record::TEXT_SIZE));
        }
    }
    // Skills, evolution skills and points.
    if (real) {
        out.Line().Add(Colour(TAG_REFINE)).Add(STORED("技能")).Line();
        for (size_t i = 0; i < pet::SKILL_COUNT; ++i) {
            // Entries lie SKILL_SIZE apart; one is shown when its flag byte is 1 and its id is not
            // 0.
            const size_t entry = pet::SKILLS + i * pet::SKILL_SIZE;
            const int id = instance.I32(entry + pet::SKILL_ID);
            if (instance.U8(entry + pet::SKILL_FLAG) != 1 || id == 0) continue;
            const size_t from = out.Size();
            out.Add(names.Name(id)).PadTo(from, SKILL_NAME_WIDTH);
        }
        out.Line().Add(Colour(TAG_REFINE)).Add("进化技能/C10");
        // The list ends where LOCK_TIME begins, so the room between the two offsets limits the
        // stored count and the lock time is not read as skills.
        const size_t evolutions = item_data::ClampCount(instance.U8(pet::EVOLUTION_COUNT),
                                                        (pet::LOCK_TIME - pet::EVOLUTIONS) / pet::EVOLUTION_SIZE);
        int shown = 0;
        for (size_t i = 0; i < evolutions; ++i) {
            const int id = instance.I32(pet::EVOLUTIONS + i * pet::EVOLUTION_SIZE);
            if (id == 0) continue;
            // Two to a line: a break goes before the first, third and fifth skill shown. Empty
            // entries are not counted and so leave no gap.
            if (shown % 2 == 0) out.Line();
            ++shown;
            // Name and number are joined first so that the padding to 16 applies to the pair. The
            // number is the last two digits of the id: 120305 gives 5.
            TooltipText entry;
            entry.Format(TooltipText::FORMAT_LINE, "%s(%d)", names.Name(id).c_str(), id % 100);
            out.Format(TooltipText::FORMAT_LINE, "%-16s", entry.Str().c_str());
        }
        out.Line().Line();
        const int points = instance.I32(pet::POINTS);
        const int limit = instance.I32(pet::POINTS_LIMIT);
        out.Add(Colour(points != 0 ? TAG_UNMET : TAG_NORMAL)).Add(STORED("成长点     "));
        if (limit < 1) {
            out.Add(STORED("无上限"));
        } else {
            // Points are shown in hundreds, rounded up when positive: 250 with a limit of 1000
            // reads 3/10, and a single point reads 1. A negative amount is cut towards 0. The
            // wider type keeps the added 99 from overflowing.
            const long long shownPoints = points > 0 ? (static_cast<long long>(points) + 99) / 100 : points / 100;
            out.Int(shownPoints).Add(STORED("/")).Int(limit / 100);
        }
    }
    // The description's room runs up to the restrictions field, so the difference of the two
    // offsets is its size.
    const char* description = item_data::FieldText(record, pet_record::DESCRIPTION,
                                                   pet_record::RESTRICTIONS - pet_record::DESCRIPTION);
    if (description[0] != '\0') out.Line().Line().Add(STORED("/C16")).Add(description).Add(STORED("/C00"));
    out.Add(Colour(TAG_NORMAL));
    home->WriteCountdownLine(m_host, out, 1);
    home->WriteLockLines(m_host, out);
    // The local text ends with this call; the shared buffer holds the result for the caller until
    // another pet tooltip is built.
    return out.Keep(s_tooltip, singleLine);
}
