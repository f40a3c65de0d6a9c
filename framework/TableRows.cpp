#include "TableRows.h"

#include "host/IAssetry.h"
#include "host/IDataTable.h"

namespace table_rows {

namespace {
bytes::View Bounded(IDataTable* table, const unsigned char* row) {
    if (!row || !table) return bytes::View();
    const int size = table->GetRowSize();
    return bytes::View(row, size > 0 ? static_cast<size_t>(size) : 0);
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

}  // namespace table_rows
