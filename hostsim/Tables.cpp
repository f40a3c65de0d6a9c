/*
 * Keeps tables of fixed-size binary rows and finds rows by an integer key stored in them, by a
 * linear walk or through hash indexes built at first use. The store finds tables by folded name or
 * by number, and Ledgerin and Assetry answer the modules from it, logging each call. An index
 * holds copies of the keys, so AddRow, PutRow and Patch drop the indexes; a key changed straight
 * through a row pointer needs RowsChanged. Each row is its own allocation, so its address lasts
 * while others are added.
 */
#include "Tables.h"

#include <algorithm>
#include <cstring>

namespace hostsim {

namespace {
// Key widths 1, 2 and 4 take index slots 0, 1 and 2.
size_t IndexSlot(size_t width) { return width == 4 ? 2 : width - 1; }
uint32_t KeyAt(const unsigned char* row, size_t offset, size_t width) {
    // Starting from zero keeps the upper bytes of a narrow key clear: the two bytes 34 12 read as
    // 0x1234.
    uint32_t value = 0;
    std::memcpy(&value, row + offset, width);  // little-endian, as the records are
    return value;
}
}  // namespace

void DataTable::SetIndexed(bool indexed) {
    m_indexed = indexed;
    RowsChanged();
}

void DataTable::RowsChanged() {
    // Nothing is rebuilt here: the next indexed lookup of a width does that, so adding many rows
    // in turn costs one build.
    for (auto& index : m_indexes) index.reset();
}

namespace {
// The mask works as a remainder only because the slot count is a power of two. With 8 slots, keys
// 3 and 11 both start at slot 3, and the later one moves on to slot 4.
size_t SlotOf(uint32_t key, size_t slots) { return (key * 2654435761u) & (slots - 1); }
}  // namespace

const unsigned char* DataTable::KeyIndex::Find(uint32_t key) const {
    if (slots.empty()) return nullptr;
    for (size_t at = SlotOf(key, slots.size());; at = (at + 1) & (slots.size() - 1)) {
        const auto& slot = slots[at];
        // A null row marks an empty slot, which leaves 0 usable as a key. An empty slot ends the
        // search, as a present key would have been placed there at the latest.
        if (!slot.second) return nullptr;
        if (slot.first == key) return slot.second;
    }
}

// Rows come in table order, so keeping the first of a duplicate key gives the same row as the
// linear walk in FindRow.
void DataTable::KeyIndex::Add(uint32_t key, const unsigned char* row) {
    for (size_t at = SlotOf(key, slots.size());; at = (at + 1) & (slots.size() - 1)) {
        auto& slot = slots[at];
        if (!slot.second) {
            slot = {key, row};
            return;
        }
        if (slot.first == key) return;  // the first row of the key stays
    }
}

const DataTable::KeyIndex& DataTable::IndexOf(size_t width) {
    std::unique_ptr<KeyIndex>& index = m_indexes[IndexSlot(width)];
    if (!index) {
        index = std::make_unique<KeyIndex>();
        // At least twice as many slots as rows, so probing always meets an empty one: 4 rows get 8
        // slots, 5 rows get 16.
        size_t slots = 8;
        while (slots < 2 * m_rows.size()) slots *= 2;
        index->slots.assign(slots, {0, nullptr});
        for (const auto& row : m_rows) index->Add(KeyAt(row.get(), m_keyOffset, width), row.get());
    }
    return *index;
}

const unsigned char* DataTable::FindRow(int key, int keySize) {
    if (keySize != 1 && keySize != 2 && keySize != 4) return nullptr;
    size_t width = static_cast<size_t>(keySize);
    if (m_keyOffset + width > m_rowSize) return nullptr;
    uint32_t wanted = static_cast<uint32_t>(key);
    // A negative key is cut to the stored width: -1 with two bytes becomes 0xFFFF and matches FF
    // FF. Width 4 is left out because shifting by 32 bits is undefined.
    if (width < 4) wanted &= (1u << (8 * width)) - 1u;
    if (m_indexed) return IndexOf(width).Find(wanted);
    for (const auto& row : m_rows)
        if (KeyAt(row.get(), m_keyOffset, width) == wanted) return row.get();
    return nullptr;
}

unsigned char* DataTable::GetRow(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_rows.size()) return nullptr;
    return m_rows[static_cast<size_t>(index)].get();
}

unsigned char* DataTable::AddRow(const std::string& bytes) {
    auto row = std::make_unique<unsigned char[]>(m_rowSize ? m_rowSize : 1);
    // Short input is padded with zeros and long input cut: with rows of 8 bytes, 5 bytes gain
    // three zeros and 12 lose the last four.
    std::memset(row.get(), 0, m_rowSize ? m_rowSize : 1);
    std::memcpy(row.get(), bytes.data(), std::min(bytes.size(), m_rowSize));
    m_rows.push_back(std::move(row));
    RowsChanged();
    return m_rows.back().get();
}

unsigned char* DataTable::PutRow(const std::string& bytes) {
    // Input too short to hold the four-byte key counts as key 0.
    int32_t key = 0;
    if (m_keyOffset + sizeof key <= bytes.size()) std::memcpy(&key, bytes.data() + m_keyOffset, sizeof key);
    unsigned char* existing = Row(key);
    if (!existing) return AddRow(bytes);
    // The row is overwritten in place, so pointers to it stay good and see the new bytes; clearing
    // it first leaves no old bytes behind a shorter input.
    std::memset(existing, 0, m_rowSize);
    std::memcpy(existing, bytes.data(), std::min(bytes.size(), m_rowSize));
    RowsChanged();
    return existing;
}

const unsigned char* DataTable::GetRows() {
    if (m_rows.empty() || m_rowSize == 0) return nullptr;
    // The rows are copied into one block on each call. Later row changes show there only after
    // another call, which may move the block when rows were added.
    m_flat.resize(m_rows.size() * m_rowSize);
    for (size_t i = 0; i < m_rows.size(); ++i) std::memcpy(m_flat.data() + i * m_rowSize, m_rows[i].get(), m_rowSize);
    return m_flat.data();
}

size_t DataTable::RoomAt(const void* p) const {
    // Addresses are compared as integers, since ordering pointers into different allocations is
    // not defined by the language.
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    for (const auto& row : m_rows) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(row.get());
        if (at >= start && at - start < m_rowSize) return m_rowSize - (at - start);
    }
    const uintptr_t flat = reinterpret_cast<uintptr_t>(m_flat.data());
    // The room ends at the row, not at the block: with rows of 16 bytes, a pointer 20 bytes in has
    // 12 left.
    if (!m_flat.empty() && at >= flat && at - flat < m_flat.size()) return m_rowSize - (at - flat) % m_rowSize;
    return 0;
}

bool DataTable::Patch(int key, size_t offset, const std::string& bytes) {
    unsigned char* row = Row(key);
    // A patch fits whole or is refused. Subtracting after the offset check avoids a sum that could
    // overflow.
    if (!row || offset > m_rowSize || bytes.size() > m_rowSize - offset) return false;
    std::memcpy(row + offset, bytes.data(), bytes.size());
    RowsChanged();
    return true;
}

namespace {
// A name's character as names compare: ASCII letters in lower case, '/' as '\\'.
char Folded(char c) {
    if (c == '/') return '\\';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string NormalizeTableName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = Folded(c);
    return out;
}

DataTable& TableStore::Named(const std::string& name, size_t rowSize, size_t keyOffset) {
    // A table already under this name is destroyed below together with its rows, so pointers found
    // earlier may be out of date once the version has moved.
    ++m_version;
    auto& slot = m_named[NormalizeTableName(name)];
    slot = std::make_unique<DataTable>(name, rowSize, keyOffset);
    slot->SetIndexed(m_indexed);
    return *slot;
}

DataTable& TableStore::Numbered(int id, size_t rowSize, size_t keyOffset) {
    ++m_version;
    auto& slot = m_numbered[id];
    slot = std::make_unique<DataTable>("table " + std::to_string(id), rowSize, keyOffset);
    slot->SetIndexed(m_indexed);
    return *slot;
}

void TableStore::SetIndexed(bool indexed) {
    // Remembered as well, so that tables made later start with the same setting.
    m_indexed = indexed;
    for (auto& [name, table] : m_named) table->SetIndexed(indexed);
    for (auto& [id, table] : m_numbered) table->SetIndexed(indexed);
}

DataTable* TableStore::FindNamed(std::string_view name) {
    // Names are short: folded on the stack, as modules look tables up all the time.
    char folded[256];
    if (name.size() > sizeof folded) {
        auto it = m_named.find(NormalizeTableName(name));
        return it == m_named.end() ? nullptr : it->second.get();
    }
    for (size_t i = 0; i < name.size(); ++i) folded[i] = Folded(name[i]);
    // Searching by string_view without building a string needs a map whose comparison accepts both
    // types.
    auto it = m_named.find(std::string_view(folded, name.size()));
    return it == m_named.end() ? nullptr : it->second.get();
}

DataTable* TableStore::FindNumbered(int id) {
    auto it = m_numbered.find(id);
    return it == m_numbered.end() ? nullptr : it->second.get();
}

size_t TableStore::RoomAt(const void* p) const {
    for (const auto& [name, table] : m_named)
        if (size_t room = table->RoomAt(p)) return room;
    for (const auto& [id, table] : m_numbered)
        if (size_t room = table->RoomAt(p)) return room;
    return 0;
}

void TableStore::RemoveNamed(const std::string& name) {
    ++m_version;
    m_named.erase(NormalizeTableName(name));
}
void TableStore::RemoveNumbered(int id) {
    ++m_version;
    m_numbered.erase(id);
}

IDataTable* Ledgerin::OpenTable(const char* nameOrPath) {
    m_calls.Add("ILedgerin::OpenTable", Args(nameOrPath));
    if (!nameOrPath) return nullptr;
    DataTable* table = m_store.FindNamed(nameOrPath);
    // Opens are counted under the folded name, so a close with other case or slashes still
    // matches. A table that was not found is not counted.
    if (table) ++m_open[NormalizeTableName(nameOrPath)];
    return table;
}

void Ledgerin::CloseTable(const char* nameOrPath) {
    m_calls.Add("ILedgerin::CloseTable", Args(nameOrPath));
    if (!nameOrPath) return;
    auto it = m_open.find(NormalizeTableName(nameOrPath));
    // Two opens need two closes, and a close without an open changes nothing. The table itself
    // stays in the store.
    if (it != m_open.end() && --it->second <= 0) m_open.erase(it);
}

const unsigned char* Assetry::FindRecord(int tableId, int key, int keySize) {
    m_calls.Add("IAssetry::FindRecord", Args(tableId, key, keySize));
    DataTable* table = m_store.FindNumbered(tableId);
    return table ? table->FindRow(key, keySize) : nullptr;
}

IDataTable* Assetry::GetTable(int tableId) {
    m_calls.Add("IAssetry::GetTable", Args(tableId));
    return m_store.FindNumbered(tableId);
}

const unsigned char* Assetry::FindInNamed(NamedTableRef& ref, int id) {
    DataTable* table = ref.Get();
    // The key is compared as four bytes, so these named tables need a key field of that width.
    return table ? table->FindRow(id, 4) : nullptr;
}

const unsigned char* Assetry::GetTableIndex(int id) {
    m_calls.Add("IAssetry::GetTableIndex", Args(id));
    return FindInNamed(m_iconIndex, id);
}

const unsigned char* Assetry::GetTableEntry(int id) {
    m_calls.Add("IAssetry::GetTableEntry", Args(id));
    return FindInNamed(m_iconEntry, id);
}

const unsigned char* Assetry::GetSkillRecord(int id) {
    m_calls.Add("IAssetry::GetSkillRecord", Args(id));
    return FindInNamed(m_skillLevels, id);
}

}  // namespace hostsim
