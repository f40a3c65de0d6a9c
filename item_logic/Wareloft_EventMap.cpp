// The item-logic module's event map: the rows are matched in this order.
#include "Wareloft.h"

#include "Events.h"
#include "ItemEvents.h"

BEGIN_EVENT_MAP(CWareloft)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_ITEM, ITEM_STOP_TICK, OnStopTick)
EVENT_ROW(EVT_4700, NOTICE_4700, OnIgnoredNotice)
END_EVENT_MAP()
