// The item factory: host items with their item objects attached, by category.
// The item objects are not part of the library yet, so nothing is made.
#include "Wareloft.h"

IHostItem* CWareloft::CreateItem(int, int) { return nullptr; }

IHostItem* CWareloft::CreateItemById(int id) { return CreateItem(GetItemCategory(id), id); }

void CWareloft::PrefetchIcon(int) {}
