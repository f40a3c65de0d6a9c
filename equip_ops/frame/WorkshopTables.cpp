/*
 * Looks up host table records by a four-byte key.
 */
#include "WorkshopTables.h"

#include "TableRows.h"

namespace {
constexpr int KEY_SIZE = 4;
}

bytes::View FindTableRecord(IAssetry* tables, int tableId, int key) {
    return table_rows::Record(tables, tableId, key, KEY_SIZE);
}
