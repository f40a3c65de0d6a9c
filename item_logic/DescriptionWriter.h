// The item module's descriptions of general items, written into a tooltip's
// text: the dispatcher that picks a writer by category, class character and
// subclass, the writers of each kind of item, and the sections they share.
//
//   TooltipText out;
//   DescriptionWriter(module, out).General(item);
//
// Sources: Wareloft_TooltipSections.cpp (the dispatcher and the shared
// sections), Wareloft_TooltipKinds.cpp (the writers by kind),
// Wareloft_TooltipComputed.cpp (the sections computed from an item's data:
// energy, growth, spirits, reservoirs). Every writer writes nothing without
// the item's definition record; missing peers, rows and instances drop the
// lines that need them.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "Bytes.h"
#include "TooltipText.h"

class CWareloft;
class IHostItem;
struct WareloftPeers;

class DescriptionWriter {
public:
    DescriptionWriter(CWareloft& module, TooltipText& out);

    // The description of a general item by its kind, followed by its lock
    // lines; nothing for equipment and battle mounts.
    void General(IHostItem* item);
    // The writers the item objects ask for themselves.
    void Growth(IHostItem* item);
    bool Spirit(IHostItem* item);
    void LockLines(IHostItem* item);
    void CountdownLine(IHostItem* item, int flag);

    // The time text of a duration (days, hours, minutes rounded up; seconds
    // up to 100).
    static void Duration(TooltipText& out, int seconds);
    // The name of the currency an item's price is in.
    static const char* PriceUnitName(const bytes::View& record);
    // The lock time line of a lock end (-1, -2 or server seconds); flag: an
    // item that can be locked says so.
    void LockTimeLine(int lockTime, bool flag);

private:
    // The shared sections a writer names in its order.
    enum class Section {
        Title,
        SubclassName,
        Bind,
        Uses,
        ItemText,
        LevelRange,       // with its first label
        LevelRangeOther,  // with its other label
        Price,
        Countdown,        // of flag 1
        TimeLimit,
        LimitKind,
    };
    void Write(IHostItem* item, const bytes::View& record, std::initializer_list<Section> sections);

    // The item's general record (empty for items of other records).
    bytes::View RecordOf(IHostItem* item);

    // Shared sections.
    void Title(const char* name, const bytes::View& record);
    void BindLine(IHostItem* item, const bytes::View& record);
    void ItemText(const bytes::View& record, IHostItem* item);
    void SubclassName(const bytes::View& record);
    void ClassName(const bytes::View& record);
    void LevelRequirement(const bytes::View& record, IHostItem* item);
    void LevelRange(const bytes::View& record, bool firstLabel);
    void UsesLine(const bytes::View& record, IHostItem* item);
    void PriceLine(IHostItem* item, const bytes::View& record);
    void TimeLimitLine(IHostItem* item, const bytes::View& record);
    void LimitKindLine(IHostItem* item, const bytes::View& record);
    void ExpiryDateLine(IHostItem* item);
    // The level bounds as "min-max" by the rules of the level lines; false
    // when neither bound is shown.
    bool Bounds(int lowest, int highest, bool openBelowTwo);
    void Counter(IHostItem* item, const bytes::View& record);

    // Writers by kind (Wareloft_TooltipKinds.cpp).
    void Default(IHostItem* item, const bytes::View& record);
    void ClassC(IHostItem* item, const bytes::View& record);
    void Class3(IHostItem* item, const bytes::View& record);
    void Recipe(IHostItem* item, const bytes::View& record);
    void Misc(IHostItem* item, const bytes::View& record);
    void TerritoryLine(IHostItem* item);
    void Charge(IHostItem* item, const bytes::View& record);
    void Rank(IHostItem* item, const bytes::View& record);
    void Achievement(IHostItem* item, const bytes::View& record);
    void Reservoir(IHostItem* item, const bytes::View& record);
    void Treasure(IHostItem* item, const bytes::View& record);
    void Book(IHostItem* item, const bytes::View& record);
    void SkillBook(IHostItem* item, const bytes::View& record);
    void SkillScroll(IHostItem* item, const bytes::View& record);
    void TerritoryAnimal(IHostItem* item, const bytes::View& record);
    void ProfessionLine(const bytes::View& record);
    void BookText(IHostItem* item, const bytes::View& record);
    void BookExpLine(const bytes::View& record);
    void MentorLine(const bytes::View& record);
    void SuitList(const bytes::View& record);
    void PatternLines(IHostItem* item);
    // A host line writer's text appended (at most a formatted line of it).
    template <class LineWriter>
    void HostLine(LineWriter write);

    // Computed sections (Wareloft_TooltipComputed.cpp).
    void Energy(IHostItem* item, const bytes::View& record);
    void MountBonusLines(const bytes::View& record);
    void GrowthItem(IHostItem* item, const bytes::View& record);
    void ReservoirLines(IHostItem* item, const bytes::View& record);

    CWareloft& m_module;
    WareloftPeers& m_peers;
    TooltipText& m_out;
};
