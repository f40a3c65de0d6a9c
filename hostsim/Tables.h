// Record tables as the host offers them: IDataTable (rows by key or index),
// ILedgerin (tables and data files by name) and IAssetry (numbered tables).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CallLog.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/ILedgerin.h"

namespace hostsim {

class DataTable : public IDataTable {
public:
    DataTable(std::string name, size_t rowSize, size_t keyOffset = 0)
        : m_name(std::move(name)), m_rowSize(rowSize), m_keyOffset(keyOffset) {}

    // Rows are compared little-endian at the key offset with the low keySize
    // bytes of the key; the first match is the answer.
    const unsigned char* FindRow(int key, int keySize) override;
    unsigned char* GetRow(int index) override;
    int GetRowCount() override { return static_cast<int>(m_rows.size()); }
    int GetRowSize() override { return static_cast<int>(m_rowSize); }
    // The rows copied one after another into a block of exactly their size,
    // made again at every call (rows a test added or patched since count);
    // the block stays where it is until the table gains or loses rows.
    const unsigned char* GetRows() override;

    const std::string& Name() const { return m_name; }
    size_t RowSize() const { return m_rowSize; }
    // Appends a row of RowSize bytes (shorter data is zero-padded, longer cut).
    unsigned char* AddRow(const std::string& bytes);
    // Writes the row over the one with the same 4-byte key, or appends it
    // when there is none (a test's row then stands in for the demo world's).
    unsigned char* PutRow(const std::string& bytes);
    // The row whose key is `key` (4-byte key), or null.
    unsigned char* Row(int key) { return const_cast<unsigned char*>(FindRow(key, 4)); }
    // The bytes from `p` to the end of the row it lies in, or 0 when it lies in none.
    size_t RoomAt(const void* p) const;
    // Writes bytes into the row whose 4-byte key is `key`, at `offset`;
    // false when there is no such row or the bytes would leave it.
    bool Patch(int key, size_t offset, const std::string& bytes);

    // Indexed, FindRow looks keys up in an index made at its first use after
    // every change of rows, instead of comparing row by row (a benchmark's
    // choice: a key written through a row's pointer is not seen by the index).
    void SetIndexed(bool indexed);

private:
    // The first row of each key of a key size (1, 2 or 4 bytes), made on
    // demand: open addressing over a power of two of slots, a free slot's
    // row null.
    struct KeyIndex {
        std::vector<std::pair<uint32_t, const unsigned char*>> slots;
        const unsigned char* Find(uint32_t key) const;
        void Add(uint32_t key, const unsigned char* row);  // keeps the first row of a key
    };
    const KeyIndex& IndexOf(size_t width);
    void RowsChanged();

    std::string m_name;
    size_t m_rowSize;
    size_t m_keyOffset;
    std::vector<std::unique_ptr<unsigned char[]>> m_rows;
    std::vector<unsigned char> m_flat;
    bool m_indexed = false;
    std::array<std::unique_ptr<KeyIndex>, 3> m_indexes;  // by key size 1, 2, 4
};

// Table and data-file names compare without regard to the case of their
// letters, with '/' and '\' as the same separator.
std::string NormalizeTableName(std::string_view name);

class TableStore {
public:
    // Makes (or replaces) a named table or data file.
    DataTable& Named(const std::string& name, size_t rowSize, size_t keyOffset = 0);
    DataTable& Numbered(int id, size_t rowSize, size_t keyOffset = 0);
    DataTable* FindNamed(std::string_view name);
    DataTable* FindNumbered(int id);
    void RemoveNamed(const std::string& name);
    void RemoveNumbered(int id);
    // The bytes from `p` to the end of the table row it lies in, or 0.
    size_t RoomAt(const void* p) const;
    // Every table, and those made from now on, indexed by key or not
    // (DataTable::SetIndexed).
    void SetIndexed(bool indexed);
    // Grows whenever a table is made, replaced or removed.
    size_t Version() const { return m_version; }

private:
    std::map<std::string, std::unique_ptr<DataTable>, std::less<>> m_named;
    std::map<int, std::unique_ptr<DataTable>> m_numbered;
    bool m_indexed = false;
    size_t m_version = 0;
};

// A named table that a host service reads all the time (the skill levels,
// the icon tables): looked up again only after the store's tables changed.
class NamedTableRef {
public:
    NamedTableRef(TableStore& store, std::string name) : m_store(store), m_name(std::move(name)) {}
    DataTable* Get() {
        if (m_version != m_store.Version() || !m_looked) {
            m_table = m_store.FindNamed(m_name);
            m_version = m_store.Version();
            m_looked = true;
        }
        return m_table;
    }

private:
    TableStore& m_store;
    std::string m_name;
    size_t m_version = 0;
    bool m_looked = false;
    DataTable* m_table = nullptr;
};

class Ledgerin : public ILedgerin {
public:
    Ledgerin(TableStore& store, CallLog& calls) : m_store(store), m_calls(calls) {}
    IDataTable* OpenTable(const char* nameOrPath) override;
    void CloseTable(const char* nameOrPath) override;
    // Tables opened and not closed, by normalized name.
    const std::map<std::string, int>& OpenCounts() const { return m_open; }

private:
    TableStore& m_store;
    CallLog& m_calls;
    std::map<std::string, int> m_open;
};

// Names of the named tables that back IAssetry's icon and skill-level look-ups.
inline constexpr char ICON_INDEX_TABLE[] = "icon_index";
inline constexpr char ICON_ENTRY_TABLE[] = "icon_entry";
inline constexpr char SKILL_LEVEL_TABLE[] = "skill_levels";

class Assetry : public IAssetry {
public:
    Assetry(TableStore& store, CallLog& calls) : m_store(store), m_calls(calls) {}
    const unsigned char* FindRecord(int tableId, int key, int keySize) override;
    IDataTable* GetTable(int tableId) override;
    const unsigned char* GetTableIndex(int id) override;
    const unsigned char* GetTableEntry(int id) override;
    const unsigned char* GetSkillRecord(int id) override;

private:
    const unsigned char* FindInNamed(NamedTableRef& table, int id);

    TableStore& m_store;
    CallLog& m_calls;
    NamedTableRef m_iconIndex{m_store, ICON_INDEX_TABLE};
    NamedTableRef m_iconEntry{m_store, ICON_ENTRY_TABLE};
    NamedTableRef m_skillLevels{m_store, SKILL_LEVEL_TABLE};
};

}  // namespace hostsim
