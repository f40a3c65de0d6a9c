// Record tables as the host offers them: IDataTable (rows by key or index),
// ILedgerin (tables and data files by name) and IAssetry (numbered tables).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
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

private:
    std::string m_name;
    size_t m_rowSize;
    size_t m_keyOffset;
    std::vector<std::unique_ptr<unsigned char[]>> m_rows;
    std::vector<unsigned char> m_flat;
};

// Table and data-file names compare without regard to case, with '/' and '\'
// as the same separator.
std::string NormalizeTableName(const std::string& name);

class TableStore {
public:
    // Makes (or replaces) a named table or data file.
    DataTable& Named(const std::string& name, size_t rowSize, size_t keyOffset = 0);
    DataTable& Numbered(int id, size_t rowSize, size_t keyOffset = 0);
    DataTable* FindNamed(const std::string& name);
    DataTable* FindNumbered(int id);
    void RemoveNamed(const std::string& name);
    void RemoveNumbered(int id);
    // The bytes from `p` to the end of the table row it lies in, or 0.
    size_t RoomAt(const void* p) const;

private:
    std::map<std::string, std::unique_ptr<DataTable>> m_named;
    std::map<int, std::unique_ptr<DataTable>> m_numbered;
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
    const unsigned char* FindInNamed(const char* table, int id);

    TableStore& m_store;
    CallLog& m_calls;
};

}  // namespace hostsim
