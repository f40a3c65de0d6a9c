// Cards (gems) in the workshop dialogs: a card's record and instance read
// bounded, its level and attribute entries; the charms the card workshops
// take from the bag; and the holes of equipment with the cards inlaid in
// them. Every count read from an instance is cut to the entries its block
// has room for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "ItemRecords.h"

class IHostItem;
class IItemContainer;
class IWareloft;

// What the card workshops (compose, decompose, inlay) share.
inline constexpr int CARD_LEVEL_TABLE = 22;  // numbered table: a row of values per card level
inline constexpr int TEXT_CARD_DONE = 20109; // a composition or decomposition succeeded
// The account lock's question that closes the card dialogs (LOCK_QUERY
// with this lock type and value).
inline constexpr int CARD_LOCK_TYPE = 6;
inline constexpr int CARD_LOCK_CLOSE = 2;

// The attribute entries a card's instance data has room for: the category
// part of the instance after the count byte.
inline constexpr size_t CARD_ATTR_ROOM = (item_instance::CATEGORY_PART_SIZE - card_data::ATTRS) / attr_entry::SIZE;

// A card: a host item of the card category and its record.
struct Card {
    IHostItem* item = nullptr;
    bytes::View record;    // CardRecord
    bytes::View instance;  // the ItemInstance block, empty without one
    bytes::View data;      // the card data (from instance offset 16), empty without an instance

    explicit operator bool() const { return item != nullptr; }
    int Id() const { return record.I32(card_record::ITEM_ID); }
    int Level() const { return record.I16(card_record::LEVEL); }
    bool Bound() const { return instance.U8(item_instance::BOUND) != 0; }
};

// The card a host item is: empty unless the item is of the card category
// and has its record.
Card CardOf(IHostItem* item);
// The card a dialog cell shows: the card its reference points at, or a
// plain card item put there; empty for anything else.
Card CardInCell(IWareloft* items, IItemContainer* cells, int cell);

// One attribute entry of a card's data {uint8 type, uint8 flag, uint16 value}.
struct CardAttr {
    uint8_t type = 0;
    uint8_t flag = 0;
    uint16_t value = 0;
};
// The number of attribute entries of a card's data, cut to CARD_ATTR_ROOM.
size_t CardAttrCount(const bytes::View& data);
// Entry i (below CardAttrCount).
CardAttr CardAttrAt(const bytes::View& data, size_t i);

// The bag cell of a charm of class 0, `subclass` and `grade`: a bound one
// first, then an unbound one; -1 when there is none. Charms are graded from
// 1: a grade below 1 finds none (the item module's search would read it as
// any grade).
int FindCharm(IWareloft* items, int subclass, int grade);

// The inlay entries of an equipment item's EquipData, cut to its holes and
// to the entries the block has room for.
size_t InlayCount(const bytes::View& equipData);
// The inlay entries as the data counts them (its count of filled holes),
// cut only to the entries the block has room for: what is inlaid, for the
// workshops that take cards out or count them.
size_t CardEntryCount(const bytes::View& equipData);
int InlayHole(const bytes::View& equipData, size_t i);    // the hole entry i fills
int InlayCardId(const bytes::View& equipData, size_t i);  // the card in it, 0 for none
// The first free hole: -1 without EquipData, 0 without inlay entries,
// otherwise the first hole from 0 on that has no entry or whose entry holds
// no card; -1 when every hole is used.
int FirstFreeHole(const bytes::View& equipData);
