/*
 * Builds the pieces of text that item tooltips share. Most helpers append to a TooltipText the
 * caller owns, so the order of calls is the order on screen; the small lookups return fixed texts
 * for colours, names and positions. Attribute lines go from record bytes through ReadAttr to
 * AttrLine, which converts the entry before it writes name and value.
 */
#include "TooltipLines.h"

#include "IWareloft.h"
#include "ItemHome.h"
#include "ItemRecords.h"
#include "kernel.h"

namespace tooltip {

namespace {

constexpr int ATTR_SHOWN_AS_OTHER = 15;  // shown as ATTR_SHOWN_FOR with its value x 4.4
constexpr int ATTR_SHOWN_FOR = 14;

// Indexed by the position byte of a record, so the order of the entries must not change.
const char* const kPositionNames[POSITION_COUNT] = {
    STORED("武器"), STORED("副手"), STORED("衣服"), STORED("头盔"), STORED("护腕"),
    STORED("腰带"), STORED("鞋子"), STORED("项链"), STORED("戒指"), STORED("护符"),
    STORED("披风"), STORED("面具"), STORED("肩甲"), STORED("手套"), STORED("裤子"),
    STORED("坠饰"), STORED("时装"), STORED("翅膀"), STORED("头饰"),
};

}  // namespace

const char* Colour(int tag) { return tag >= 0 && tag < static_cast<int>(COLOUR_TAG_COUNT) ? g_colourTags[tag] : ""; }

// Qualities 2, 3 and 4 pick entries 0, 1 and 2. Any other value outside 0 to 4 gives null, not the
// empty text that Colour returns for an unknown tag.
const char* TitleColour(int quality) {
    static const char* const kTitles[] = {STORED("/C12"), STORED("/C13"), STORED("/C15")};
    if (quality == 0 || quality == 1) return Colour(TAG_NORMAL);
    if (quality >= 2 && quality <= 4) return kTitles[quality - 2];
    return nullptr;
}

Attr ReadAttr(const bytes::View& view, size_t offset) {
    Attr entry;
    // An entry that does not fit whole inside the view is not read at all and comes back as a
    // default Attr.
    if (!view.Has(offset, attr_entry::SIZE)) return entry;
    entry.id = view.I8(offset + attr_entry::ID);
    entry.kind = view.U8(offset + attr_entry::KIND);
    entry.value = view.U16(offset + attr_entry::VALUE);
    return entry;
}

Attr AsShown(Attr entry) {
    if (entry.id == ATTR_SHOWN_AS_OTHER) {
        entry.id = ATTR_SHOWN_FOR;
        // The cast drops the fraction: a value of 3 gives 13.2 and is shown as 13.
        entry.value = static_cast<int>(entry.value * 4.4);
    }
    return entry;
}

const char* AttrName(int id) {
    IItemHome* home = item_object::Home();
    IWareloft* items = home ? home->Items() : nullptr;
    const char* name = items ? items->GetAttrName(id) : nullptr;
    return name ? name : "";
}

void AttrValue(TooltipText& out, int id, int value) {
    // Ids 71 and 72 hold hundredths, so 250 reads 2.50; ids 12 and 13 hold whole numbers, so 250
    // reads 250.00.
    if (id == 71 || id == 72)
        out.Format(TooltipText::FORMAT_SHORT, "%.2f", value / 100.0);
    else if (id == 12 || id == 13)
        out.Format(TooltipText::FORMAT_SHORT, "%.2f", static_cast<double>(value));
    else
        out.Int(value);
}

const char* ValueSeparator() { return STORED("  ＋"); }
const char* PercentSign() { return STORED("%"); }

// The entry is converted first, so that name, value and format all follow the id shown. With
// valueText false the value is a plain integer even for the ids that AttrValue gives decimals.
void AttrLine(TooltipText& out, Attr entry, size_t nameWidth, bool valueText) {
    entry = AsShown(entry);
    const size_t from = out.Size();
    out.Add(AttrName(entry.id)).PadTo(from, nameWidth).Add(ValueSeparator());
    if (valueText)
        AttrValue(out, entry.id, entry.value);
    else
        out.Int(entry.value);
    if (entry.kind == attr_entry::KIND_PERCENT) out.Add(PercentSign());
}

const char* PositionName(int position) {
    return position >= 0 && position < POSITION_COUNT ? kPositionNames[position] : "";
}

void PositionList(TooltipText& out, const bytes::View& record, size_t offset, size_t count, const char* header,
                  size_t indent) {
    constexpr int PER_LINE = 3;
    int written = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t position = record.U8(offset + i);
        // Bytes beyond the record and unknown positions are skipped without counting, so they
        // leave no stray separator. Positions 0, 1, 2, 3 give the header and three names, then a
        // new indented line with the fourth.
        if (!record.Has(offset + i, 1) || position >= POSITION_COUNT) continue;
        if (written == 0)
            out.Add(header);
        else if (written % PER_LINE == 0)
            out.Line().Spaces(indent);
        else
            out.Add(STORED("、"));
        out.Add(PositionName(position));
        ++written;
    }
    if (written > 0) out.Line();
}

void TimeText(TooltipText& out, int seconds) {
    // Widened so that adding the rounding term cannot overflow for a very large int. Days, hours
    // and minutes round up: 86401 seconds show as 2 days and 101 seconds as 2 minutes, while 100
    // or less stays in seconds.
    const long long s = seconds;
    if (s >= 86400)
        out.Format(TooltipText::FORMAT_SHORT, STORED("%d天"), static_cast<int>((s + 86399) / 86400));
    else if (s >= 3600)
        out.Format(TooltipText::FORMAT_SHORT, STORED("%d小时"), static_cast<int>((s + 3599) / 3600));
    else if (s > 100)
        out.Format(TooltipText::FORMAT_SHORT, STORED("%d分钟"), static_cast<int>((s + 59) / 60));
    else
        out.Format(TooltipText::FORMAT_SHORT, STORED("%d秒"), seconds);
}

}  // namespace tooltip

namespace tooltip {

const char* TitleTag() { return STORED("/F16"); }
const char* BodyTag() { return STORED("/F12"); }

const char* DescriptionTooltip(IHostItem* host, bool hasRecord, TooltipBuffer& buffer) {
    if (!hasRecord) return nullptr;
    TooltipText out;
    if (IItemHome* home = item_object::Home()) home->WriteGeneralDescription(host, out);
    return out.Keep(buffer, false);
}

void RestrictionLine(TooltipText& out, const bytes::View& record, size_t flags, const char* lead) {
    // Marks where this line starts. A lead counts as written text, so it is followed by the gap
    // and the line is ended even when no restriction applies; without a lead and restrictions
    // nothing is added.
    const size_t from = out.Size();
    if (lead) out.Add(lead);
    const struct {
        size_t offset;
        const char* text;
    } restrictions[] = {{flags, STORED("不可交易")},
                        {flags + 2, STORED("不可摆摊")},
                        {flags + 3, STORED("不可出售")},
                        {flags + 1, STORED("不可丢弃")}};
    for (const auto& r : restrictions) {
        // A zero byte means the action is forbidden; a nonzero byte adds no text.
        if (record.U8(r.offset) != 0) continue;
        if (out.Size() > from) out.Add(STORED("  "));
        out.Add(r.text);
    }
    if (out.Size() > from) out.Line();
}

void BindLine(TooltipText& out, bool bound) { out.Add(bound ? STORED("已绑定") : STORED("未绑定")).Line(); }

void ReleaseNotes(TooltipText& out, const bytes::View& record, size_t noteA, size_t noteB) {
    // The second byte matters only when the first is nonzero, so at most one note appears.
    if (record.U8(noteA) == 0)
        out.Add(STORED("不可放生")).Line();
    else if (record.U8(noteB) == 1)
        out.Add(STORED("放生后消失")).Line();
}

}  // namespace tooltip
