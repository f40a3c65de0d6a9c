// What every item object shares: the host item it makes and binds, its icons
// (host icon objects made through the item module's registry), the common
// cell drawing, the time-limit countdown with its events, the colour tags of
// names and the bind warning. The classes' base (TItemObject.h) implements
// the common operations of IItem with these functions; a class calls them
// itself where it changes an operation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "CellBox.h"
#include "ItemData.h"
#include "ItemHome.h"
#include "ItemRecords.h"
#include "kernel.h"

class IDataTable;
class IHostItem;
class IImage;
class IItem;

namespace item_object {

// ---------------------------------------------------------------------------
// Construction

// The record every general table has, used when an id has none.
inline constexpr int DEFAULT_GENERAL_ITEM = 20100001;
inline constexpr int DEFAULT_EQUIPMENT = 10101000;

// A new host item of the category and id, made by the module's item system,
// and the table its record comes from (that of tableCategory). Without the
// item system both are null; without the table the host item is given back
// at once, as the object keeps none, unless the object needs no table.
struct NewHost {
    IHostItem* host = nullptr;
    IDataTable* table = nullptr;
};
NewHost CreateHost(int category, int id, int tableCategory, bool needsTable = true);
// An object that counts time joins the item module's tick list, and leaves it.
void JoinTickList(IItem* object);
void LeaveTickList(IItem* object);
// Gives the host item the record (with its size) and the stack count and
// attaches the object. Nothing for a null host.
void BindHost(IItem* object, IHostItem* host, const void* record, int recordSize, int count);

// ---------------------------------------------------------------------------
// Icons

inline constexpr int ICON_NORMAL = 0;
inline constexpr int ICON_LARGE = 1;
inline constexpr int ICON_ALTERNATIVE = 2;
inline constexpr int ICON_SIZES = 3;
inline constexpr int NO_PICTURE = -1;          // an icon object without a picture number
inline constexpr int ICON_WITHOUT_RECORD = 1001;

// The icon fields of a record, each read as a 16-bit number.
struct IconFields {
    size_t icon;
    size_t altIcon;
    bool hasAlt;
};

// The picture of an icon size: ICON_PICTURE_NORMAL | n for the normal icon
// (n the record's icon number, 1001 without a record), ICON_PICTURE_LARGE | n
// for the large one, and for the alternative one the record's alternative
// number when the resource catalogue has it, else the normal picture.
int PictureOf(const bytes::View& record, const IconFields& fields, int size);
// Makes an icon object of the host through the module's registry, gives it
// the picture (none for NO_PICTURE) and keeps it on the host item; null
// without the item system or when the host makes none.
IImage* MakeIcon(IHostItem* host, int size, int picture);
// Gives every icon the host item holds back to the host.
void ReleaseIcons(IHostItem* host);

// The icon size a cell shows: the large icon in cells wider than 40, the
// alternative one for flags bit 1, else the normal one.
int IconSizeFor(const CellBox& box, int flags);
// The host item's icon of that size, made by the object on first use.
IImage* IconFor(IItem* object, IHostItem* host, int size);

// ---------------------------------------------------------------------------
// Drawing

inline constexpr uint32_t NO_TINT = 0xFFFFFFFFu;
inline constexpr uint32_t RED_TINT = 0xFFFF0000u;
inline constexpr int DRAW_FLAG_GREY = 1;
inline constexpr int DRAW_FLAG_ALTERNATIVE = 2;

// A tint argument of IItem::Draw: 0 means none.
inline uint32_t TintOrNone(uint32_t tint) { return tint == 0 ? NO_TINT : tint; }

// Every unit of the stack is referenced by items in other cells (unsigned
// comparison, as the host keeps both counts).
bool AllReferenced(IHostItem* host);

struct CommonDraw {
    bool count = true;       // the stack count, when above 1
    bool coverUsedUp = true;  // the grey cover when every unit is referenced
    bool coverAlso = false;   // a further reason for the grey cover
};
// The common cell drawing: the icon, the stack count and the grey cover
// (never over a cell whose state has bit 0 set).
void DrawCommon(IItem* object, IHostItem* host, const ItemCellArgs* cell, int flags, const CommonDraw& rules);

// ---------------------------------------------------------------------------
// Time limits

// Where an instance keeps its time limit: the kind byte and the seconds left.
struct TimeLimitField {
    size_t kind;
    size_t seconds;
};
inline constexpr TimeLimitField GENERAL_TIME_LIMIT = {item_instance::general::TIME_LIMIT_KIND,
                                                      item_instance::general::SECONDS_LEFT};
inline constexpr TimeLimitField EQUIP_TIME_LIMIT = {item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND,
                                                    item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT};
inline constexpr uint8_t TIME_LIMIT_WHILE_WORN = 1;  // counts only while worn (equipment)

enum class Countdown {
    Stop,      // nothing to count: the object leaves the tick list
    Wait,      // a kind that does not count now: the object stays listed
    Counting,  // seconds are left
    RanOut,    // the seconds reached 0 with this step
};

// One step of a countdown: the object's millisecond counter grows by
// elapsedMs and only whole seconds reach the instance. kindOneCounts tells
// whether a limit of TIME_LIMIT_WHILE_WORN counts now.
Countdown StepCountdown(IHostItem* host, const TimeLimitField& field, int& counterMs, int elapsedMs,
                        bool kindOneCounts);
// The limit of the instance has run out (kind set, no seconds left).
bool TimeRanOut(IHostItem* host, const TimeLimitField& field);

// Through the item module: the object leaves the tick list (ITEM_STOP_TICK),
// and its time limit ran out (ITEM_TIME_UP).
void SendStopTick(IItem* object);
void SendTimeUp(IItem* object);
// The common countdown of the general items: the events of a step.
void CountDownGeneral(IItem* object, IHostItem* host, int& counterMs, int elapsedMs);

// ---------------------------------------------------------------------------
// Names and colours

// The colour tag of a colour byte 1 to 8 (pets, battle mounts): tag colour - 1;
// any other colour counts as 1.
const char* ColourTag(int colour);
// The name prefixes of equipment by its step (0 none, 1 and 2 the two
// steps), which item titles put before a name too; null outside 0 to 2.
const char* NamePrefix(int index);
// Writes the tag and the name, each cut to its buffer; nothing when a buffer
// is null or has no room.
void WriteNameAndColour(const char* text, const char* tag, char* name, int nameSize, char* colour, int colourSize);

// The record asks for a bind warning (its bind-type byte is 1) and the item
// has an instance that is not bound.
bool NeedsBindWarning(IHostItem* host, const bytes::View& record, size_t bindTypeOffset);

}  // namespace item_object
