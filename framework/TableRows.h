// Rows of the host's record tables as bounded views: a row is read no
// further than the table's row size, and an index or key the table does not
// have (a negative index among them) finds nothing.
#pragma once

#include <cstdint>

#include "Bytes.h"

class IAssetry;
class IDataTable;

namespace table_rows {

// The row at `index`; empty for a missing table or an index outside its rows.
bytes::View At(IDataTable* table, int index);
// The first row whose key is `key` (keySize bytes: 1, 2 or 4); empty when none.
bytes::View Find(IDataTable* table, int key, int keySize = 4);
// The number of rows; 0 for a missing table.
int Count(IDataTable* table);
// The first row, in row order, whose int32 at offset 0 is `key`, read row by
// row (GetRow); empty when none, and for rows too short to hold a key.
bytes::View FirstKeyed(IDataTable* table, int32_t key);
// The same, read from the block of every row (GetRows: Count rows of the
// row size, one after another).
bytes::View FirstKeyedInBlock(IDataTable* table, int32_t key);
// The record of `key` in numbered table `tableId` (IAssetry::FindRecord),
// bounded by that table's row size; empty when the table or the record is
// missing.
bytes::View Record(IAssetry* tables, int tableId, int key, int keySize);
// Calls `visit` with each row in order until it answers true; true when one did.
template <class Visit>
bool Any(IDataTable* table, Visit visit) {
    for (int i = 0, rows = Count(table); i < rows; ++i) {
        const bytes::View row = At(table, i);
        if (row.Data() && visit(row)) return true;
    }
    return false;
}

}  // namespace table_rows
