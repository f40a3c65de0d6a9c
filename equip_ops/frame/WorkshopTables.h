// The host's numbered record tables as the workshop modules read them.
#pragma once

#include "Bytes.h"

class IAssetry;

// The record of `key` in numbered table `tableId` (IAssetry::FindRecord with
// a 4-byte key), bounded by the table's row size: a read past the row reads
// 0. Empty when the table or the record is missing.
bytes::View FindTableRecord(IAssetry* tables, int tableId, int key);
