/*
 * Implements the shared work of item objects as free functions around one pointer to the item
 * module, which is looked up anew on each call. CreateHost and BindHost set an object up; IconFor,
 * MakeIcon and DrawCommon turn its record into pictures in a cell. StepCountdown moves the time
 * limit kept in the instance, and CountDownGeneral turns the outcome into events. The layout
 * functions at the end say where a kind of record keeps its fields.
 */
#include "ItemObject.h"

#include "TItemObject.h"

#include <cstdio>

#include "Events.h"
#include "IItem.h"
#include "ItemEvents.h"
#include "kernel.h"
#include "host/HostKeys.h"
#include "host/IDataTable.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IResourceCatalog.h"

namespace item_object {

namespace {

constexpr int WIDE_CELL = 40;  // cells wider than this show the large icon
constexpr int MS_PER_SECOND = 1000;

// Not owned: SetHome just stores the pointer, so the module must withdraw with null before it goes
// away.
IItemHome* g_home = nullptr;

IModuleRegistry* ModuleRegistry() {
    IItemHome* home = Home();
    IModule* module = home ? home->Module() : nullptr;
    return module ? module->GetRegistry() : nullptr;
}

const char* IconClass() { return STORED(HOSTCLASS_ITEM_ICON); }

// Time-limit kinds that always count down.
bool CountsAlways(uint8_t kind) { return kind == 2 || kind == 3 || (kind >= 5 && kind <= 8); }

// snprintf ends the text within outSize, so a buffer of 8 takes at most 7 bytes of text; a null
// text leaves an empty string.
void CopyCut(char* out, int outSize, const char* text) {
    if (out && outSize > 0) std::snprintf(out, static_cast<size_t>(outSize), "%s", text ? text : "");
}

}  // namespace

IItemHome* Home() { return g_home; }
void SetHome(IItemHome* home) { g_home = home; }

NewHost CreateHost(int category, int id, int tableCategory, bool needsTable) {
    IItemHome* home = Home();
    IGoodsbase* goods = home ? home->Goods() : nullptr;
    NewHost made;
    made.host = goods ? goods->CreateHostItem(category, id) : nullptr;
    if (!made.host) return made;
    made.table = home->CategoryTable(tableCategory);
    // The null host tells the caller that nothing was made, and keeps it from binding an item
    // already released. With needsTable false the host comes back beside a null table.
    if (!made.table && needsTable) {
        made.host->Release();
        made.host = nullptr;
    }
    return made;
}

void JoinTickList(IItem* object) {
    if (IItemHome* home = Home()) home->AddTickItem(object);
}

void LeaveTickList(IItem* object) {
    if (IItemHome* home = Home()) home->RemoveTickItem(object);
}

void BindHost(IItem* object, IHostItem* host, const void* record, int recordSize, int count) {
    if (!host) return;
    host->SetRecord(record, recordSize);
    host->SetAttr(ITEM_ATTR_COUNT, count);
    // Attached last, when the host item already has its record and count.
    host->AttachItem(object);
}

// The icon number is read as 16 bits and joined by OR to the bits of the picture kind. The large
// icon uses the same number as the normal one and is not looked up in the catalogue.
int PictureOf(const bytes::View& record, const IconFields& fields, int size) {
    const int number = record.Data() ? record.U16(fields.icon) : ICON_WITHOUT_RECORD;
    if (size == ICON_LARGE) return ICON_PICTURE_LARGE | number;
    if (size == ICON_ALTERNATIVE && fields.hasAlt && record.Data()) {
        const int alternative = ICON_PICTURE_NORMAL | record.U16(fields.altIcon);
        IItemHome* home = Home();
        IResourceCatalog* catalogue = home ? home->ResourceCatalog() : nullptr;
        if (catalogue && catalogue->HasResource(alternative)) return alternative;
    }
    return ICON_PICTURE_NORMAL | number;
}

IImage* MakeIcon(IHostItem* host, int size, int picture) {
    IItemHome* home = Home();
    IModuleRegistry* registry = ModuleRegistry();
    if (!host || !home || !home->Goods() || !registry) return nullptr;
    IImage* icon = FromBack4View<IImage>(registry->CreateObject(IconClass()));
    if (!icon) return nullptr;
    if (picture != NO_PICTURE) icon->SetPictureId(picture);
    // Kept on the host so that IconFor finds it at the next drawing instead of making another.
    host->SetIcon(size, icon);
    return icon;
}

void ReleaseIcons(IHostItem* host) {
    IModuleRegistry* registry = ModuleRegistry();
    if (!host || !registry) return;
    for (int size = 0; size < ICON_SIZES; ++size) {
        IImage* icon = host->GetIcon(size);
        // The registry destroys by class and id, so the class must be the one MakeIcon created the
        // icon with.
        if (icon) registry->DestroyObject(IconClass(), Back4ViewOf(icon)->GetId());
    }
}

int IconSizeFor(const CellBox& box, int flags) {
    // Width is tested first: a cell 41 wide shows the large icon even with the alternative flag,
    // one 40 wide does not.
    if (box.w > WIDE_CELL) return ICON_LARGE;
    return (flags & DRAW_FLAG_ALTERNATIVE) ? ICON_ALTERNATIVE : ICON_NORMAL;
}

IImage* IconFor(IItem* object, IHostItem* host, int size) {
    if (!host) return nullptr;
    IImage* icon = host->GetIcon(size);
    return icon ? icon : object->CreateIcon(size);
}

// Equal counts suffice: 5 of 5 is true, 3 of 5 is not, and an empty stack with 0 of 0 is true.
bool AllReferenced(IHostItem* host) {
    if (!host) return false;
    return static_cast<unsigned>(host->GetAttr(ITEM_ATTR_REFERENCED)) >=
           static_cast<unsigned>(host->GetAttr(ITEM_ATTR_COUNT));
}

void DrawCommon(IItem* object, IHostItem* host, const ItemCellArgs* cell, int flags, const CommonDraw& rules) {
    IItemHome* home = Home();
    if (!host || !cell || !home) return;
    const CellBox box = ReadCellBox(cell);
    IImage* icon = IconFor(object, host, IconSizeFor(box, flags));
    home->DrawIconInCell(icon, cell, (flags & DRAW_FLAG_GREY) != 0, static_cast<int>(NO_TINT));
    const int count = host->GetAttr(ITEM_ATTR_COUNT);
    if (icon && rules.count && count > 1) home->DrawStackCount(cell, count, NO_TINT, false);
    const bool cover = (rules.coverUsedUp && AllReferenced(host)) || rules.coverAlso;
    // Drawn last so that the cover lies over both icon and count.
    if (cover && !box.StateBit0()) home->DrawCellGreyMask(cell);
}

Countdown StepCountdown(IHostItem* host, const TimeLimitField& field, int& counterMs, int elapsedMs,
                        bool kindOneCounts) {
    counterMs = sat::Sum(counterMs, elapsedMs);
    const bytes::View instance = item_data::Instance(host);
    if (!instance.Data()) return Countdown::Stop;
    const uint8_t kind = instance.U8(field.kind);
    int32_t seconds = instance.I32(field.seconds);
    if (kind == 0 || seconds <= 0) return Countdown::Stop;
    // Kinds 2, 3 and 5 to 8 pass, and kind 1 passes when kindOneCounts is set; others, such as 4,
    // wait and keep their seconds.
    if (!CountsAlways(kind) && !(kind == TIME_LIMIT_WHILE_WORN && kindOneCounts)) return Countdown::Wait;
    // With 700 ms counted, 1600 more and 10 seconds left, the counter reaches 2300: 8 seconds are
    // stored and 300 ms stay for the next step.
    if (counterMs >= MS_PER_SECOND) {
        seconds -= counterMs / MS_PER_SECOND;
        counterMs %= MS_PER_SECOND;
    }
    if (seconds > 0) {
        item_data::InstanceWriter(host).I32(field.seconds, seconds);
        return Countdown::Counting;
    }
    // A long step can overshoot: 2 seconds less 3 gives -1, stored as 0. The next step then finds
    // no seconds left and answers Stop, so RanOut is not reported again unless new seconds are
    // set.
    item_data::InstanceWriter(host).I32(field.seconds, 0);
    return Countdown::RanOut;
}

bool TimeRanOut(IHostItem* host, const TimeLimitField& field) {
    const bytes::View instance = item_data::Instance(host);
    // Kind 0 means no limit, so the seconds beside it do not matter.
    return instance.U8(field.kind) != 0 && instance.I32(field.seconds) <= 0;
}

void SendStopTick(IItem* object) {
    if (IModule* module = Home() ? Home()->Module() : nullptr)
        module->SendRegistryEvent(EVT_ITEM, ITEM_STOP_TICK, reinterpret_cast<intptr_t>(object), 0, 0, 0, 0);
}

void SendTimeUp(IItem* object) {
    if (IModule* module = Home() ? Home()->Module() : nullptr)
        module->SendRegistryEvent4(EVT_ITEM, ITEM_TIME_UP, reinterpret_cast<intptr_t>(object), 0, 0, 0);
}

void CountDownGeneral(IItem* object, IHostItem* host, int& counterMs, int elapsedMs) {
    // The false makes a limit of kind 1 wait, and the object stays listed. When the time has run
    // out, the time-up event goes first and the request to leave the list follows.
    switch (StepCountdown(host, GENERAL_TIME_LIMIT, counterMs, elapsedMs, false)) {
    case Countdown::Stop: SendStopTick(object); break;
    case Countdown::RanOut:
        SendTimeUp(object);
        SendStopTick(object);
        break;
    case Countdown::Wait:
    case Countdown::Counting: break;
    }
}

const char* ColourTag(int colour) { return g_colourTags[colour >= 1 && colour <= 8 ? colour - 1 : 0]; }

void WriteNameAndColour(const char* text, const char* tag, char* name, int nameSize, char* colour, int colourSize) {
    if (!name || !colour || nameSize <= 0 || colourSize <= 0) return;
    CopyCut(colour, colourSize, tag);
    CopyCut(name, nameSize, text);
}

bool NeedsBindWarning(IHostItem* host, const bytes::View& record, size_t bindTypeOffset) {
    const bytes::View instance = item_data::Instance(host);
    return record.U8(bindTypeOffset) == 1 && instance.Data() && instance.U8(item_instance::BOUND) != 1;
}

}  // namespace item_object

namespace item_object {

// readSize is the size item_data knows, recordSize the one the module gives its host items, 0
// without the module. Designated initialisers must keep the order of ItemLayout's members; members
// left out take their defaults.
ItemLayout GeneralLayout(int category) {
    IItemHome* home = Home();
    return ItemLayout{.tableCategory = category,
                      .readSize = item_data::RecordSize(category),
                      .recordSize = home ? home->RecordSize(category) : 0,
                      .icons = {general_record::ICON, general_record::ALT_ICON, true},
                      .bindType = general_record::BIND_TYPE,
                      .name = general_record::NAME,
                      .nameSize = general_record::NAME_SIZE,
                      .tag = general_record::QUALITY,
                      .defaultRecord = DEFAULT_GENERAL_ITEM,
                      .bindDefaults = true,
                      .timeLimitByte = general_record::TIME_LIMIT_KIND,
                      .countsDown = true};
}

ItemLayout TickingGeneralLayout(int category) {
    ItemLayout layout = GeneralLayout(category);
    layout.ticks = true;
    return layout;
}

// Both sizes are fixed, so this needs no module. Unlike GeneralLayout it leaves bindDefaults and
// countsDown at their defaults.
ItemLayout EquipLayout() {
    return ItemLayout{.tableCategory = ITEM_CATEGORY_EQUIP,
                      .readSize = equip_record::SIZE,
                      .recordSize = static_cast<int>(equip_record::SIZE),
                      .icons = {equip_record::ICON, equip_record::ALT_ICON, true},
                      .bindType = equip_record::BIND_TYPE,
                      .name = equip_record::NAME,
                      .nameSize = equip_record::NAME_SIZE,
                      .tag = equip_record::QUALITY,
                      .defaultRecord = DEFAULT_EQUIPMENT,
                      .ticks = true,
                      .timeLimitByte = equip_record::TIME_LIMIT_KIND};
}

}  // namespace item_object
