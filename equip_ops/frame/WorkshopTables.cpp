#include "WorkshopTables.h"

#include <algorithm>

#include "host/IAssetry.h"
#include "host/IDataTable.h"

namespace {
constexpr int KEY_SIZE = 4;
}

bytes::View FindTableRecord(IAssetry* tables, int tableId, int key) {
    if (!tables) return bytes::View();
    const unsigned char* record = tables->FindRecord(tableId, key, KEY_SIZE);
    if (!record) return bytes::View();
    IDataTable* table = tables->GetTable(tableId);
    const size_t size = table ? static_cast<size_t>(std::max(table->GetRowSize(), 0)) : 0;
    return bytes::View(record, size);
}
