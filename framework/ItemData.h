// Reading item definitions and instances the same way everywhere in the item
// library: the record size of each category's table, bounded views of a host
// item's record, instance and EquipData, the counts of EquipData's blocks cut
// to their room, the live, bound and time-limit tests, and text fields read
// no further than their width. The item objects and every later reader of
// these blocks go through here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Bytes.h"
#include "ItemRecords.h"
#include "Saturating.h"

class IDataTable;
class IHostItem;

namespace item_data {

// The row of a key in a table (null for a missing table or row).
const unsigned char* FindRow(IDataTable* table, int key, int keySize = 4);
// The same row as a view bounded by the table's row size (empty without it).
bytes::View Row(IDataTable* table, int key, int keySize = 4);

// The size of the records in a category's table: how much of a record of that
// category may be read (0 for categories whose table this library does not
// know the layout of).
size_t RecordSize(int category);

// Categories whose records are GeneralItemRecords with a name: 1, 5, 6, 8, 14, 17, 20.
bool IsGeneralCategory(int category);

// Where the name and the quality lie in the records of a category that has
// them (general records, equipment, pets with their colour byte, cards); null
// for the other categories.
struct NamedRecord {
    size_t name;
    size_t nameSize;
    size_t quality;
};
const NamedRecord* NamedRecordOf(int category);

// A host item's definition record, bounded by `size`, the size of the
// records of the table it comes from; empty without an item or record.
bytes::View Record(IHostItem* item, size_t size);
// A host item's record read as an equipment record: empty unless the item is
// of the equipment category, as the records of the other categories are
// shorter. For an item found again in its cell (a staged piece's source),
// which may since hold another kind of item.
bytes::View EquipRecord(IHostItem* item);

// The 299-byte instance block of a host item; empty without an item or instance.
bytes::View Instance(IHostItem* item);
// The same block for writing; empty without an item or instance.
bytes::Writer InstanceWriter(IHostItem* item);

// A live instance: its count, layout byte and item id are all non-zero.
bool IsLive(const bytes::View& instance);
// The instance of a real item: one with a GUID that is not 0.
bool HasGuid(const bytes::View& instance);

// The EquipData block of an equipment item's instance (equip_data offsets);
// empty without an instance.
bytes::View EquipData(IHostItem* item);

// A count read from a record or instance, clamped to the `room` entries its
// block has: a negative or larger count never reaches past the block.
size_t ClampCount(long long count, size_t room);

// The counts of the EquipData blocks, each clamped to its room.
namespace equip {
size_t ExtraAttrCount(const bytes::View& data);
size_t RefineAttrCount(const bytes::View& data);
size_t HoleCount(const bytes::View& data);
size_t FilledHoleCount(const bytes::View& data);
// The attribute entries of filled hole `hole` (below FilledHoleCount).
size_t HoleAttrCount(const bytes::View& data, size_t hole);
// The entries of hole block `block` (0 to 2, at HOLE_BLOCKS, a count byte and
// its entries), cut to the HOLE_BLOCK_ATTR_ROOM whole entries before the next
// block, whether or not the hole is filled.
inline constexpr size_t HOLE_BLOCK_ATTR_ROOM = (equip_data::HOLE_BLOCK_SIZE - 1) / attr_entry::SIZE;
size_t HoleBlockAttrCount(const bytes::View& data, size_t block);
size_t RefineProgressCount(const bytes::View& data);
size_t FashionCount(const bytes::View& data);
size_t SpecialAttrCount(const bytes::View& data);
// The same list read as xianli attributes: its count is unsigned.
size_t XianliCount(const bytes::View& data);
}  // namespace equip

// The stack count the host keeps for the item (ITEM_ATTR_COUNT).
int Count(IHostItem* item);

// The item has an instance whose bound byte is not 0.
bool IsBound(IHostItem* item);

// The item's time limit has not run out: no instance, no limit kind, or
// seconds left above 0. Equipment keeps its limit in its EquipData.
bool IsNotExpired(IHostItem* item, int category);

// The text of a field of `width` bytes at `offset` of a record. A field that
// ends within its width is answered in place (valid while the record is); a
// field without an end within its width, or cut by the record's end, is
// copied, and the copy is kept until the library is unloaded.
const char* FieldText(const bytes::View& record, size_t offset, size_t width);

// How many of the first `length` bytes of a GBK text fit into `room` bytes
// without cutting a character in two (a lead byte 0x81 to 0xFE and the byte
// after it are one character; a lead byte at the text's end stands alone).
size_t GbkFit(const char* text, size_t length, size_t room);

// Copies a GBK text into a field of `size` bytes: at most size - 1 bytes,
// never half a character, and zeros after it. Returns the bytes copied.
size_t CopyGbkText(char* field, size_t size, const char* text);

}  // namespace item_data
