// The item-logic module's event map: the rows are matched in this order, and
// the first handler that answers 1 or 2 ends the walk.
#include "Wareloft.h"

#include "Events.h"
#include "ItemEvents.h"
#include "Trampolines.h"

// The UI hooks of the item cells, registered at start in this order (kinds
// 1, 17, 10, 31, 13, 15, 36, 16, 18, 19, 34, 33, 22 as they are built).
std::span<const HookRow> CWareloft::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_CELL_TOOLTIP, &CWareloft::OnCellTooltip>(0, 1),
    };
    return kRows;
}

BEGIN_EVENT_MAP(CWareloft)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_ITEM, ITEM_STOP_TICK, OnStopTick)
EVENT_ROW(EVT_IGNORED_NOTICE, IGNORED_NOTICE, OnIgnoredNotice)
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
EVENT_ROW(EVT_ITEM, ITEM_TELEPORT_TARGET, OnTeleportTarget)
// Answers of message boxes and confirmations, resends, dialogs and the lock.
EVENT_ROW(EVT_MSGBOX, MSGBOX_ANSWER, OnMessageBoxAnswer)
EVENT_ROW(EVT_MSGBOX, MSGBOX_ANSWER, OnItemConfirmAnswer)
EVENT_ROW(EVT_RESEND, RESEND_PUT_ON, OnResendPutOn)
EVENT_ROW(EVT_SERVICE, SERVICE_OPEN, OnServiceOpen)
EVENT_ROW(EVT_LOCK, LOCK_TIME_DIALOG, OnLockDialog)
END_EVENT_MAP()
