// Values the tooltips read from records and instances, and the lock state of
// an item. They answer 0 until the tooltips are built here.
#include "Wareloft.h"

int CWareloft::GetItemProperty(IHostItem*, int) { return 0; }
int CWareloft::GetLockState(IHostItem*) { return 0; }
