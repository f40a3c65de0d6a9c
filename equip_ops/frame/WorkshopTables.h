// The host's numbered record tables as the workshop modules read them.
#pragma once

#include "Bytes.h"

class IAssetry;
class IDataTable;

// The record of `key` in numbered table `tableId` (IAssetry::FindRecord with
// a 4-byte key), bounded by the table's row size: a read past the row reads
// 0. Empty when the table or the record is missing.
bytes::View FindTableRecord(IAssetry* tables, int tableId, int key);

// The row of `key` in a table (its first keySize bytes compared: 4, 2 or 1),
// bounded by the table's row size; empty without the table or the row.
bytes::View FindTableRow(IDataTable* table, int key, int keySize);
// Row `index` of a table, bounded the same way; empty outside the table.
bytes::View TableRowAt(IDataTable* table, int index);
// The number of rows of a table, 0 without it.
int TableRowCount(IDataTable* table);
// Calls `visit` with each row of a table in order until it answers true;
// true when one did.
template <class Visit>
bool AnyTableRow(IDataTable* table, Visit visit) {
    for (int i = 0, rows = TableRowCount(table); i < rows; ++i) {
        bytes::View row = TableRowAt(table, i);
        if (row.Data() && visit(row)) return true;
    }
    return false;
}
