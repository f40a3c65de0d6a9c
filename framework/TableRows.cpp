/*
 * Turns raw row pointers from the host's tables into views bounded by the row size. Lookups by
 * index, key or table id pass through Bounded, and a missing table or row comes back as an empty
 * view. The two FirstKeyed scans are linear and differ in how they reach each row.
 */
#include "TableRows.h"

#include "host/IAssetry.h"
#include "host/IDataTable.h"

namespace table_rows {

namespace {
constexpr size_t KEY_SIZE = 4;
// A null table or negative size counts as 0, so the cast cannot turn -1 into a huge length.
size_t RowSize(IDataTable* table) {
    const int size = table ? table->GetRowSize() : 0;
    return size > 0 ? static_cast<size_t>(size) : 0;
}
bytes::View Bounded(IDataTable* table, const unsigned char* row) {
    if (!row || !table) return bytes::View();
    return bytes::View(row, RowSize(table));
}
}  // namespace

bytes::View At(IDataTable* table, int index) {
    if (!table || index < 0 || index >= table->GetRowCount()) return bytes::View();
    return Bounded(table, table->GetRow(index));
}

bytes::View Find(IDataTable* table, int key, int keySize) {
    if (!table) return bytes::View();
    return Bounded(table, table->FindRow(key, keySize));
}

int Count(IDataTable* table) {
    if (!table) return 0;
    const int count = table->GetRowCount();
    return count > 0 ? count : 0;
}

bytes::View Record(IAssetry* tables, int tableId, int key, int keySize) {
    if (!tables) return bytes::View();
    const unsigned char* record = tables->FindRecord(tableId, key, keySize);
    return record ? Bounded(tables->GetTable(tableId), record) : bytes::View();
}

bytes::View FirstKeyed(IDataTable* table, int32_t key) {
    if (RowSize(table) < KEY_SIZE) return bytes::View();
    for (int i = 0, n = Count(table); i < n; ++i) {
        const bytes::View row = At(table, i);
        if (row.Data() && row.I32(0) == key) return row;
    }
    return bytes::View();
}

bytes::View FirstKeyedInBlock(IDataTable* table, int32_t key) {
    const size_t size = RowSize(table);
    // A size of at least KEY_SIZE also proves the table is not null, since RowSize gives 0 for
    // null.
    const unsigned char* rows = size >= KEY_SIZE ? table->GetRows() : nullptr;
    if (!rows) return bytes::View();
    for (size_t i = 0, n = static_cast<size_t>(Count(table)); i < n; ++i) {
        // Rows lie back to back: with a size of 12, row 2 starts at byte 24.
        const bytes::View row(rows + i * size, size);
        if (row.I32(0) == key) return row;
    }
    return bytes::View();
}

}  // namespace table_rows
