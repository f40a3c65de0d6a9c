// Pieces the tooltips of the item objects and the module's item descriptions
// share: the colour tags by their use, the title colours of qualities,
// attribute entries and their lines, the value texts of attributes, the
// position names, and the time text of a number of seconds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "TooltipText.h"

namespace tooltip {

// Colour tags (framework/LoadTime.cpp) by what they colour.
inline constexpr int TAG_NORMAL = 0;  // closes every coloured part
inline constexpr int TAG_ATTR = 1;    // attribute lines
inline constexpr int TAG_HOLE = 4;    // holes and set members not worn
inline constexpr int TAG_REFINE = 5;  // refine lines and notes
inline constexpr int TAG_UNMET = 6;   // a requirement that is not met
inline constexpr int TAG_SET = 7;     // sets and skills

// The text of a colour tag ("" for a number outside the array).
const char* Colour(int tag);
// The colour of a title for a quality: quality 0 and 1 the normal colour, 2
// to 4 colours of their own; null for any other quality.
const char* TitleColour(int quality);

// An attribute entry {int8 id, uint8 kind, uint16 value}.
struct Attr {
    int id = -1;
    int kind = 0;
    int value = 0;
};
Attr ReadAttr(const bytes::View& view, size_t offset);
// The entry as it is shown: id 15 as id 14 with the value times 4.4 (cut
// toward zero); every other entry as it is.
Attr AsShown(Attr entry);
// Entries with a negative id or a value of 0 are not shown.
inline bool IsShown(const Attr& entry) { return entry.id >= 0 && entry.value != 0; }

// The name of an attribute (the module's names; "" without the module).
const char* AttrName(int id);
// The value of an attribute as its text: ids 71 and 72 in hundredths and 12
// and 13 as decimals ("%.2f"), every other id a whole number.
void AttrValue(TooltipText& out, int id, int value);
// An attribute line's part: the name padded with spaces to nameWidth bytes,
// the separator, the value (as a number or as AttrValue gives it) and the
// percent sign for kind 2. The entry is shown as AsShown gives it.
void AttrLine(TooltipText& out, Attr entry, size_t nameWidth, bool valueText);
const char* ValueSeparator();
const char* PercentSign();

// The names of the 19 positions of equipment (cards fit some, skills act on
// some); "" outside 0 to 18.
inline constexpr int POSITION_COUNT = 19;
const char* PositionName(int position);
// The positions named by the `count` bytes of a record from `offset`
// (values of 19 and above name none): `header` before the first, three names
// a line with a separator between them, each further line indented by
// `indent` spaces; a line feed ends the list when it named any.
void PositionList(TooltipText& out, const bytes::View& record, size_t offset, size_t count, const char* header,
                  size_t indent);

// The time text of a number of seconds: days rounded up from a day on, hours
// rounded up from an hour on, minutes rounded up above 100 seconds, else
// seconds.
void TimeText(TooltipText& out, int seconds);

}  // namespace tooltip

class IHostItem;

namespace tooltip {

// The opening tags of a tooltip: of its title, and of the lines after it.
const char* TitleTag();
const char* BodyTag();

// The tooltip of the items whose text is the module's description of general
// items (consumables, skill items, mounts): null without a record, else the
// description in the class's buffer.
const char* DescriptionTooltip(IHostItem* host, bool hasRecord, TooltipBuffer& buffer);

// What the tooltips of pets and battle mounts share: the line of their
// restrictions (a text for each of the four flags from `flags` that is 0,
// taken in the order +0, +2, +3, +1, after `lead` when given; no line without
// any), the bind line of a real one, and the release notes (noteA 0: it
// cannot be released; else noteB 1: it vanishes when released).
void RestrictionLine(TooltipText& out, const bytes::View& record, size_t flags, const char* lead);
void BindLine(TooltipText& out, bool bound);
void ReleaseNotes(TooltipText& out, const bytes::View& record, size_t noteA, size_t noteB);

}  // namespace tooltip
