// The item-logic module's event map: the rows are matched in this order, and
// the first handler that answers 1 or 2 ends the walk.
#include "Wareloft.h"

#include "Events.h"
#include "ItemEvents.h"

BEGIN_EVENT_MAP(CWareloft)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_ITEM, ITEM_STOP_TICK, OnStopTick)
EVENT_ROW(EVT_4700, NOTICE_4700, OnIgnoredNotice)
// Server messages.
EVENT_ROW(EVT_SERVER, MSG_PACKAGE, OnPackageMsg)
EVENT_ROW(EVT_SERVER, MSG_ROLE_DATA, OnRoleData)
EVENT_ROW(EVT_SERVER, MSG_RESET, OnResetMsg)
EVENT_ROW(EVT_SERVER, MSG_MONEY, OnMoneyMsg)
EVENT_ROW(EVT_SERVER, MSG_ITEM_ATTR, OnItemAttrMsg)
EVENT_ROW(EVT_SERVER, MSG_COMMON, OnCommonMsg)
EVENT_ROW(EVT_SERVER, MSG_NAME_CHECK, OnNameCheckMsg)
EVENT_ROW(EVT_SERVER, MSG_SMALLUI, OnSmallUiMsg)
// Client and input events.
EVENT_ROW(EVT_CLIENT, CLIENT_DIALOG_BUTTON, OnDialogButton)
EVENT_ROW(EVT_CLIENT, CLIENT_USED_ITEM_CLEARED, OnUsedItemCleared)
EVENT_ROW(EVT_CLIENT, CLIENT_CONTROL_EFFECT, OnControlEffect)
EVENT_ROW(EVT_INPUT, INPUT_SCENE_CLICK, OnSceneClick)
EVENT_ROW(EVT_INPUT, INPUT_KEY, OnKeyDown)
// Item events.
EVENT_ROW(EVT_ITEM, ITEM_TIME_UP, OnItemTimeUp)
EVENT_ROW(EVT_ITEM, ITEM_USE_AS_SKILL, OnUseAsSkill)
EVENT_ROW(EVT_ITEM, ITEM_DRAG_END, OnDragEndNotice)
EVENT_ROW(EVT_ITEM, ITEM_15, OnTeleportTarget)
// Answers of message boxes and confirmations, resends, dialogs and the lock.
EVENT_ROW(EVT_MSGBOX, MSGBOX_ANSWER, OnMessageBoxAnswer)
EVENT_ROW(EVT_MSGBOX, MSGBOX_ANSWER, OnItemConfirmAnswer)
EVENT_ROW(EVT_3000, RESEND_PUT_ON, OnResendPutOn)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_LOCK, LOCK_TIME_DIALOG, OnLockDialog)
END_EVENT_MAP()
