// The staging slots of operation panels: an item placed in a slot stays in
// the bag, its stack locked, while a reference copy of it is shown in the
// panel's own container. The panel's result item (its preview) is kept here
// too and released when it is replaced or cleared.
#include "Wareloft.h"

#include "IRefItem.h"
#include "ItemObjectOf.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"

namespace {

constexpr int PANEL_CELLS = 10;

}  // namespace

void CWareloft::InitPutSlots(int count, int panelContainer) {
    if (count < 0) count = 0;
    if (count > STAGING_SLOT_ROOM) count = STAGING_SLOT_ROOM;
    m_stagingCount = count;
    m_stagingLast = -1;
    for (int slot = 0; slot < count; ++slot) m_stagedBagIndex[slot] = -1;
    m_stagingContainer = panelContainer;
    IGoodsbase* goods = GetGoodsbase();
    if (IItemContainer* panel = goods ? goods->GetContainer(panelContainer, 0) : nullptr) {
        panel->Clear();
        panel->SetCapacity(PANEL_CELLS);
    }
}

void CWareloft::ClearPutSlots() {
    IGoodsbase* goods = GetGoodsbase();
    IItemContainer* panel = goods ? goods->GetContainer(m_stagingContainer, 0) : nullptr;
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    for (int slot = 0; slot < m_stagingCount; ++slot) {
        if (panel) panel->RemoveItem(slot);
        if (m_stagedBagIndex[slot] == -1) continue;
        if (bag) bag->SetLock(m_stagedBagIndex[slot], 0);
        m_stagedBagIndex[slot] = -1;
    }
}

int CWareloft::PutItem(int bagIndex, int slot) {
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    IHostItem* item = bag ? GetItem(CONTAINER_BAG, bagIndex) : nullptr;
    // Nothing to stage, or a stack that is locked already.
    if (!item || item->GetAttr(ITEM_ATTR_LOCKED) != 0) return -1;
    m_stagingLast = -1;
    if (slot == -1) {
        for (int free = 0; free < m_stagingCount; ++free)
            if (m_stagedBagIndex[free] == -1) {
                slot = free;
                break;
            }
        if (slot == -1) return -1;
    } else if (slot < 0 || slot >= m_stagingCount) {
        return -1;
    }
    // The stack the slot held before is the bag's again.
    if (m_stagedBagIndex[slot] != -1) bag->SetLock(m_stagedBagIndex[slot], 0);
    m_stagedBagIndex[slot] = bagIndex;
    StageItemCopy(bagIndex, slot);
    bag->SetLock(bagIndex, item->GetAttr(ITEM_ATTR_COUNT));
    m_stagingLast = slot;
    return slot;
}

int CWareloft::GetPutItem(int slot) {
    if (slot < 0 || slot >= m_stagingCount) return -1;
    return m_stagedBagIndex[slot];
}

void CWareloft::SetPutResultItem(IHostItem* item) {
    if (item == m_putResult) return;
    if (m_putResult) m_putResult->Release();
    m_putResult = item;
}

IHostItem* CWareloft::GetPutResultItem() { return m_putResult; }

void CWareloft::StageItemCopy(int bagIndex, int slot) {
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    IGoodsbase* goods = GetGoodsbase();
    IItemContainer* panel = goods ? goods->GetContainer(m_stagingContainer, 0) : nullptr;
    IHostItem* item = bag ? GetItem(CONTAINER_BAG, bagIndex) : nullptr;
    if (!panel || !item) return;
    IHostItem* copy = CreateItem(ITEM_CATEGORY_REFERENCE, item->GetId());
    if (!copy) return;
    panel->RemoveItem(slot);
    panel->PutItem(slot, copy, 1);
    if (IRefItem* reference = ItemObjectOf<IRefItem>(copy)) reference->SetRef(CONTAINER_BAG, bagIndex);
}

void CWareloft::UnstageSlot(int slot) {
    if (slot < 0 || slot >= m_stagingCount || m_stagedBagIndex[slot] == -1) return;
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    if (bag && GetItem(CONTAINER_BAG, m_stagedBagIndex[slot])) bag->SetLock(m_stagedBagIndex[slot], 0);
    m_stagedBagIndex[slot] = -1;
}

void CWareloft::ClearPutResult() { SetPutResultItem(nullptr); }

// A cell of the panel's container; slots outside its cells are ignored.
void CWareloft::ClearPanelCell(int slot) {
    IGoodsbase* goods = GetGoodsbase();
    IItemContainer* panel = goods ? goods->GetContainer(m_stagingContainer, 0) : nullptr;
    if (panel && slot >= 0 && slot < panel->GetCapacity()) panel->RemoveItem(slot);
}
