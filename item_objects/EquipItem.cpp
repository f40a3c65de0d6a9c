/*
 * Draws equipment, runs its time limit, names it and decides whether the player may wear it. Fixed
 * properties come from the record, while those of a single piece come from the equipment data in
 * the host item's instance; several queries prefer the instance and fall back on the record.
 * Drawing relies on the wearing test to choose the tint, and that test relies on the durability
 * queries. The countdown keeps its elapsed time in the object between updates and sends events
 * when the time is up.
 */
#include "EquipItem.h"

#include <cstdio>

#include "Events.h"
#include "ItemEvents.h"
#include "ItemObject.h"
#include "kernel.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/ICharacterPanel.h"
#include "host/ICharacterStats.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"

namespace {

// Messages of the refusals, in the order of the tests.
constexpr int MSG_UNIQUE_WORN = 20006;
constexpr int MSG_WRONG_ACTOR_KIND = 20001;
constexpr int MSG_WRONG_PROFESSION = 20002;
constexpr int MSG_LEVEL_OUTSIDE = 20003;
constexpr int MSG_WORN_OUT = 20115;

constexpr int NO_LEVEL_BOUND = -1;
constexpr int NO_DURABILITY = -1;
constexpr int HIGHEST_QUALITY = 4;
constexpr int ID_SERIES_DIVISOR = 100000;
constexpr int FIND_BY_ID = 2;  // the search kind of CountById and FindIndex
// A main hand of the caller's choice for the two hand positions.
constexpr int HAND_OTHER_SIDE = 3;

const char* PrefixedNameFormat() { return STORED("%s%s"); }

// Rounds up, so any positive rest counts as at least one point: 1 and 100 give 1, 101 gives 2. The
// sum is made in 64 bits because adding 99 could overflow near the top of the int range.
int WholePoints(int32_t hundredths) { return static_cast<int>((static_cast<long long>(hundredths) + 99) / 100); }

}  // namespace

namespace item_object {

// Decoded when the library loads.
const char* const kNamePrefixes[] = {"", STORED("精致"), STORED("完美")};

// Index 0 is an empty prefix and an index outside the table gives null, so a caller must check the
// range before formatting the result.
const char* NamePrefix(int index) {
    return index >= 0 && index < static_cast<int>(sizeof kNamePrefixes / sizeof kNamePrefixes[0]) ? kNamePrefixes[index]
                                                                                                   : nullptr;
}

}  // namespace item_object

CEquipItem::CEquipItem(int id) : TItemObject(item_object::EquipLayout()) { MakeAndBind(ITEM_CATEGORY_EQUIP, id); }

bytes::View CEquipItem::Data() { return item_data::EquipData(m_host); }

// ---------------------------------------------------------------------------
// Drawing, time limit, names

void CEquipItem::Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
                      int, int) {
    IItemHome* home = item_object::Home();
    if (!m_host || !cell || !home) return;
    const CellBox box = ReadCellBox(cell);
    IImage* icon = item_object::IconFor(this, m_host, item_object::IconSizeFor(box, flags));
    const bool grey = (flags & item_object::DRAW_FLAG_GREY) != 0;
    // This is a separate test from IsNotExpired below: that one turns the icon red in any cell,
    // while this one counts only after the plain cases have been ruled out.
    const bool timedOut = item_object::TimeRanOut(m_host, item_object::EQUIP_TIME_LIMIT);
    const int count = m_host->GetAttr(ITEM_ATTR_COUNT);

    enum class Look { Red, Plain, Untinted };
    // The first match wins, so the order matters. Expiry beats everything; a negative cell state
    // is drawn plainly without asking whether the item can be worn; a count of 0 comes before the
    // usability test. Last, the item needs units that are not referenced and must pass the wearing
    // test, in full for container 0 and in the basic form for others.
    Look look;
    if (!IsNotExpired())
        look = Look::Red;
    else if (cellState < 0)
        look = Look::Plain;
    else if (count == 0)
        look = Look::Untinted;
    else if (box.state >= 0 && plain != 0)
        look = Look::Plain;
    else if (timedOut)
        look = Look::Red;
    else if (count > m_host->GetAttr(ITEM_ATTR_REFERENCED) && CanEquipNow(containerId == 0 ? EquipCheck::Full : EquipCheck::Basic, false))
        look = Look::Plain;
    else
        look = Look::Red;

    switch (look) {
    case Look::Red:
        home->DrawCellFrame(cell);
        home->DrawIconInCell(icon, cell, grey, static_cast<int>(item_object::RED_TINT));
        home->DrawCellMarkA(cell);
        break;
    case Look::Plain:
        home->DrawIconInCell(icon, cell, grey, static_cast<int>(item_object::TintOrNone(tint)));
        break;
    case Look::Untinted:
        home->DrawIconInCell(icon, cell, grey, static_cast<int>(item_object::NO_TINT));
        if (!box.StateBit0()) home->DrawCellGreyMask(cell);
        break;
    }
    // The mask goes over whichever look was drawn, so a red icon can be masked as well.
    if (item_object::AllReferenced(m_host) && !box.StateBit0()) home->DrawCellGreyMask(cell);
}

bool CEquipItem::IsWorn() {
    IItemHome* home = item_object::Home();
    IGoodsbase* goods = home ? home->Goods() : nullptr;
    // Compares object identity and not ids, so another piece with the same id in that cell doesn't
    // make this one worn.
    return goods && goods->GetItemAt(CONTAINER_EQUIPPED, 0, GetPosition()) == static_cast<IItem*>(this);
}

void CEquipItem::Update(int elapsedMs) {
    using item_object::Countdown;
    const item_object::TimeLimitField& field = item_object::EQUIP_TIME_LIMIT;
    const bytes::View instance = item_data::Instance(m_host);
    const bool wornLimit = instance.U8(field.kind) == item_object::TIME_LIMIT_WHILE_WORN &&
                           instance.I32(field.seconds) > 0;
    // The equipped container is searched only when the limit is of the worn-only kind and has time
    // left; for other kinds the flag is simply false.
    const bool kindOneCounts = wornLimit && IsWorn();
    switch (item_object::StepCountdown(m_host, field, m_elapsedMs, elapsedMs, kindOneCounts)) {
    case Countdown::Stop: item_object::SendStopTick(this); break;
    case Countdown::RanOut: {
        // The time-up message goes out first, then the events for the worn state, and the tick is
        // stopped last. The equip check is sent only when an item of this id is equipped, and it
        // carries the host item as a plain integer, so it holds no reference.
        item_object::SendTimeUp(this);
        IItemHome* home = item_object::Home();
        if (IModule* module = home ? home->Module() : nullptr) {
            module->SendEvent(EVT_ITEM, ITEM_WORN_CHANGED, 0, 0, 0, 0, 0);
            if (home->IsItemEquipped(m_host->GetId()))
                module->SendEvent4(EVT_ITEM, ITEM_EQUIP_CHECK, reinterpret_cast<intptr_t>(m_host), 0, 0, 1);
        }
        item_object::SendStopTick(this);
        break;
    }
    case Countdown::Wait:
    case Countdown::Counting: break;
    }
}

void CEquipItem::GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) {
    const bytes::View record = Record();
    // Without a record both output buffers are left as the caller passed them.
    if (!record.Data()) return;
    const bytes::View data = Data();
    // The piece's own quality wins when it isn't 0. A live piece with 0 is shown as quality 0, and
    // only one that isn't live takes the record's. GetQuality differs: it falls back on the record
    // in both cases.
    int quality = record.I8(equip_record::QUALITY);
    if (data.Data()) {
        const int own = data.I8(equip_data::QUALITY);
        if (own != 0)
            quality = own;
        else if (item_data::IsLive(item_data::Instance(m_host)))
            quality = 0;
    }
    const char* recordName = item_data::FieldText(record, equip_record::NAME, equip_record::NAME_SIZE);
    const uint8_t step = data.U8(equip_data::STEP);
    // Declared outside the branch because recordName may point into it until the name is written
    // below. A longer result is cut to 127 bytes.
    char prefixed[128];
    if (step == 1 || step == 2) {
        std::snprintf(prefixed, sizeof prefixed, PrefixedNameFormat(), item_object::NamePrefix(step), recordName);
        recordName = prefixed;
    }
    item_object::WriteNameAndColour(recordName, ::QualityTag(quality), name, nameSize, colour,
                                    colourSize);
}

// ---------------------------------------------------------------------------
// The equipment queries

int CEquipItem::GetEquipClass() {
    const bytes::View record = Record();
    return record.Data() ? record.I8(equip_record::CLASS) : -1;
}

int CEquipItem::GetEquipType() {
    const bytes::View record = Record();
    return record.Data() ? record.I16(equip_record::SUBCLASS) : -1;
}

int CEquipItem::GetQuality() {
    const bytes::View data = Data();
    const int own = data.I8(equip_data::QUALITY);
    // The piece's own quality is capped at 4, while the record's value below is returned as it
    // stands.
    if (data.Data() && own != 0) return own > HIGHEST_QUALITY ? HIGHEST_QUALITY : own;
    const bytes::View record = Record();
    return record.Data() ? record.I8(equip_record::QUALITY) : 0;
}

int CEquipItem::MapPosition(int hand) {
    const bytes::View record = Record();
    if (!record.Data()) return -1;
    // Positions 0 and 1 are the two hands: they map to 6 and 5, and a hand argument of 3 swaps
    // them. The argument has no effect on the rest. Positions 3 and 11 share 0, so the mapping
    // can't be reversed, and an unlisted position gives -1.
    switch (record.I8(equip_record::POSITION)) {
    case 0: return hand == HAND_OTHER_SIDE ? 5 : 6;
    case 1: return hand == HAND_OTHER_SIDE ? 6 : 5;
    case 2: return 1;
    case 3: return 0;
    case 6: return 4;
    case 7: return 2;
    case 11: return 0;
    default: return -1;
    }
}

int CEquipItem::GetPosition() {
    const bytes::View record = Record();
    return record.Data() ? record.I8(equip_record::POSITION) : -1;
}

bool CEquipItem::CanEquip(EquipCheck check, bool showMessage) {
    // The tests run in a fixed order and the first failure decides the message: unique, actor
    // kind, profession, level, durability. The basic check skips actor kind and profession and
    // takes the level from another source.
    const bool full = check != EquipCheck::Basic;
    const bytes::View record = Record();
    if (!record.Data()) return false;
    IItemHome* home = item_object::Home();
    INudgery* messages = home ? home->Messages() : nullptr;
    // Gives false whether or not a message is shown, so each refusal can return its result
    // directly.
    auto refuse = [&](int message) {
        if (showMessage && messages) messages->ShowMessage(message, 0);
        return false;
    };

    if (record.U8(equip_record::UNIQUE) != 0) {
        IGoodsbase* goods = home ? home->Goods() : nullptr;
        IItemContainer* worn = goods ? goods->GetContainer(CONTAINER_EQUIPPED, 0) : nullptr;
        const int id = m_host->GetId();
        if (worn && worn->CountById(FIND_BY_ID, id) != 0) {
            const int cell = worn->FindIndex(FIND_BY_ID, id, 0);
            IHostItem* there = cell != -1 ? worn->GetItem(cell) : nullptr;
            // A worn unique item must not be refused because of itself, so the refusal needs a
            // cell that holds a different object or no host item. If no cell is found, the test
            // passes.
            if (cell != -1 && (!there || there->GetItem() != static_cast<IItem*>(this))) return refuse(MSG_UNIQUE_WORN);
        }
    }

    // A missing actor or stats object reads as 0 in the tests below.
    IActorMgr* actors = home ? home->Actors() : nullptr;
    IActor* player = actors ? actors->GetMainPlayer() : nullptr;
    if (full) {
        const int kind = record.I8(equip_record::ACTOR_KIND);
        // Kind 0 in the record admits everyone. Without a player the kind reads as 0, so an item
        // that demands a kind is refused.
        if (kind != 0 && kind != (player ? player->GetKindCode() : 0)) return refuse(MSG_WRONG_ACTOR_KIND);
        if (!home || !home->IsProfessionAllowed(record.U8(equip_record::PROFESSION)))
            return refuse(MSG_WRONG_PROFESSION);
    }

    // The full check reads the main player's level and the basic one the character panel's own
    // stats. If the source is missing the level stays 0, which fails any lower bound of 1 or more.
    int level = 0;
    if (full) {
        level = player ? player->GetAttr(ACTOR_ATTR_LEVEL, 0) : 0;
    } else if (ICharacterPanel* panel = home ? home->CharacterPanel() : nullptr) {
        ICharacterStats* stats = panel->GetOwnStats();
        level = stats ? stats->GetAttr(ACTOR_ATTR_LEVEL) : 0;
    }
    const int lowest = record.I16(equip_record::MIN_LEVEL);
    const int highest = record.I16(equip_record::MAX_LEVEL);
    // Only -1 means no bound. An upper bound of 0 is a real one and refuses a player of level 1.
    if ((lowest != NO_LEVEL_BOUND && level < lowest) || (highest != NO_LEVEL_BOUND && level > highest))
        return refuse(MSG_LEVEL_OUTSIDE);

    // HasDurability has to be asked first: an item whose record says -1 can read as durability 0
    // through the record and would otherwise count as worn out.
    if (HasDurability() && GetDurability() == 0) return refuse(MSG_WORN_OUT);
    return true;
}

bool CEquipItem::CanEquipNow(EquipCheck check, bool showMessage) {
    IItemHome* home = item_object::Home();
    IActorMgr* actors = home ? home->Actors() : nullptr;
    // CanEquip tolerates a missing player and reads the level as 0, but here the answer is no at
    // once and without a message, even for the basic check.
    if (!actors || !actors->GetMainPlayer()) return false;
    return CanEquip(check, showMessage) && Record().Data();
}

bool CEquipItem::HasFreeHole() {
    const bytes::View data = Data();
    // The record must allow gems and the piece must have data; after that a hole is free when
    // fewer are filled than exist.
    if (Record().U8(equip_record::TAKES_GEMS) == 0 || !data.Data()) return false;
    return item_data::equip::HoleCount(data) > item_data::equip::FilledHoleCount(data);
}

bool CEquipItem::IsSpecialTarget() {
    // Quality 1 is excluded even when the record allows dismantling. The quality is the piece's
    // own, or the record's when its own is 0.
    return Record().U8(equip_record::DISMANTLABLE) != 0 && GetQuality() != 1;
}

bool CEquipItem::IsBound() { return item_data::IsBound(m_host); }

bool CEquipItem::HasNoPendingBind() {
    const bytes::View data = Data();
    if (!data.Data()) return false;
    // Once the item is bound a pending mark no longer matters. Without equipment data the answer
    // is false, not "nothing pending".
    return IsBound() || data.U8(equip_data::PENDING_BIND) == 0;
}

int CEquipItem::GetRecordShort46() {
    const bytes::View record = Record();
    return record.Data() ? record.I16(equip_record::LEVEL_KEY) : 1;
}

int CEquipItem::GetStrengthenLevel() { return Data().I8(equip_data::STRENGTHEN_LEVEL); }

int CEquipItem::GetRefineLevel() {
    const bytes::View data = Data();
    if (!data.Data()) return 0;
    int8_t level = data.I8(equip_data::REFINE_LEVEL);
    if (level == 0) {
        // A refine level of 0 takes the strengthen level, once and for all.
        level = data.I8(equip_data::STRENGTHEN_LEVEL);
        // This query can change the item: with refine level 0 and strengthen level 5 it stores 5
        // and returns 5, and later calls find 5 and write nothing. While both are 0 the same 0 is
        // written on each call.
        item_data::InstanceWriter(m_host).I8(item_instance::EQUIP_DATA + equip_data::REFINE_LEVEL, level);
    }
    return level;
}

int CEquipItem::GetPromotionProgress() { return Data().U8(equip_data::PROMOTION); }

int CEquipItem::GetIdSeries() {
    // Dividing by 100000 leaves the leading digits: 11312345 gives 113 and so series 2, 12500000
    // gives 125 and so series 3. Without a host item the result is 1.
    const int series = m_host ? m_host->GetId() / ID_SERIES_DIVISOR : 0;
    if (series >= 113 && series <= 124) return 2;
    if (series >= 125 && series <= 136) return 3;
    return 1;  // 101 to 112 and every other series
}

bool CEquipItem::HasDurability() {
    const bytes::View record = Record();
    // A stored 0 still counts as having durability; only -1 or a missing record means none.
    return record.Data() && record.I32(equip_record::DURABILITY) != NO_DURABILITY;
}

int CEquipItem::RecordDurability() {
    const int32_t durability = Record().I32(equip_record::DURABILITY);
    return durability > 0 ? WholePoints(durability) : 0;
}

int CEquipItem::GetDurability() {
    // A live piece answers with its own remaining durability, and one that isn't live is shown
    // with the record's value.
    if (item_data::IsLive(item_data::Instance(m_host))) return WholePoints(Data().I32(equip_data::DURABILITY));
    return RecordDurability();
}

int CEquipItem::GetMaxDurability() {
    const bytes::View data = Data();
    // The choice here depends on the equipment data being present, not on the piece being live as
    // in GetDurability, so the two can draw on different sources for the same item.
    if (data.Data()) return WholePoints(data.I32(equip_data::MAX_DURABILITY));
    return RecordDurability();
}

bool CEquipItem::IsFlag75Clear() { return Data().U8(equip_data::FLAG_75) == 0; }

int CEquipItem::GetActorTypeRequirement() { return Record().I8(equip_record::ACTOR_KIND); }

const unsigned char* CEquipItem::GetEquipRecord() {
    return m_host ? static_cast<const unsigned char*>(m_host->GetRecord()) : nullptr;
}

unsigned char* CEquipItem::GetEquipData() {
    unsigned char* instance = m_host ? m_host->GetInstance() : nullptr;
    // The pointer leads into the host item's instance, so writes change the piece directly and the
    // pointer is good only as long as the host item is.
    return instance ? instance + item_instance::EQUIP_DATA : nullptr;
}

bool CEquipItem::IsNotExpired() { return item_data::IsNotExpired(m_host, ITEM_CATEGORY_EQUIP); }
