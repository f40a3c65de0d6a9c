#include "WorkshopTables.h"

#include <algorithm>

#include "host/IAssetry.h"
#include "host/IDataTable.h"

namespace {
constexpr int KEY_SIZE = 4;
size_t RowSizeOf(IDataTable* table) { return table ? static_cast<size_t>(std::max(table->GetRowSize(), 0)) : 0; }
}  // namespace

bytes::View FindTableRow(IDataTable* table, int key, int keySize) {
    return table ? bytes::View(table->FindRow(key, keySize), RowSizeOf(table)) : bytes::View();
}

bytes::View TableRowAt(IDataTable* table, int index) {
    return table ? bytes::View(table->GetRow(index), RowSizeOf(table)) : bytes::View();
}

int TableRowCount(IDataTable* table) { return table ? table->GetRowCount() : 0; }

bytes::View FindTableRecord(IAssetry* tables, int tableId, int key) {
    if (!tables) return bytes::View();
    const unsigned char* record = tables->FindRecord(tableId, key, KEY_SIZE);
    if (!record) return bytes::View();
    return bytes::View(record, RowSizeOf(tables->GetTable(tableId)));
}
