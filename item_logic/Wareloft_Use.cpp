// Using items: the use gate and its checks, use on a target item and use as
// a skill. The expiry checks work; the rest answer nothing and do nothing
// until they are built here.
#include "Wareloft.h"

#include "ItemData.h"
#include "host/IHostItem.h"
#include "host/IVistapane.h"

namespace {
constexpr int BOX_STYLE_EXPIRED = 19;  // its OK discards the item
}

void CWareloft::SendUseItem(int container, int index, int page, int mode) {
    SendUseItemRequest(container, index, page, mode);
}

// Only general items, equipment, growth items, skill items and mounts expire.
bool CWareloft::IsItemExpired(IHostItem* item, bool showMessage) {
    if (!item) return false;
    const int category = item->GetCategory();
    switch (category) {
    case ITEM_CATEGORY_GENERAL:
    case ITEM_CATEGORY_EQUIP:
    case ITEM_CATEGORY_GROWTH:
    case ITEM_CATEGORY_SKILL_ITEM:
    case ITEM_CATEGORY_MOUNT: break;
    default: return false;
    }
    if (!item_data::Instance(item).Data() || item_data::IsNotExpired(item, category)) return false;
    IVistapane* ui = g_wareloftPeers.ui;
    if (showMessage && ui) {
        if (category == ITEM_CATEGORY_EQUIP && HasFashionAttrKind2(item))
            ShowFashionExpiryBox(item);
        else
            ui->ShowMessageBox(STORED("物品已过期，是否丢弃？"), STORED("Message"), BOX_STYLE_EXPIRED, 0, 0, 0, 0, 0,
                               STORED("Check Message"));
    }
    return true;
}

bool CWareloft::SelectExpiredItem(int container, int index, bool showMessage) {
    if (!IsItemExpired(GetItem(container, index), showMessage)) return false;
    m_dialogCell = DialogCell{container, -1, index};
    return true;
}

bool CWareloft::CanGather(int, bool, int*, int) { return false; }
bool CWareloft::CanUseItem(IItem*, bool) { return false; }
bool CWareloft::PassesStateBlock(IItem*) { return false; }
void CWareloft::UseCellAsRightClick(int, int) {}
void CWareloft::BuyBagCells() {}

void CWareloft::CancelTargetUse() {}

int CWareloft::UseItemAsSkill(int, int, int, int, int, int, int) { return 0; }

const char* CWareloft::GetRecordText(char* buffer, int size, int) {
    if (buffer && size > 0) buffer[0] = '\0';
    return buffer;
}
