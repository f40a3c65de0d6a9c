// The preview (container 67): its cells hold copies of the outfit's pieces,
// one per worn position, made by the item module's factory. A carried piece
// is copied with its GUID and instance; a piece the player no longer carries
// is shown from its definition alone. The pieces of an outfit are stored
// from the preview, and a piece from the bag goes into the preview cell of
// its position once the player may wear it.
#include "EquipSuitSystem.h"

#include "IEquipItem.h"
#include "IEquipOther.h"
#include "IWareloft.h"
#include "ItemObjectOf.h"
#include "ItemRecords.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"

namespace {

uint32_t Low(uint64_t guid) { return static_cast<uint32_t>(guid); }
uint32_t High(uint64_t guid) { return static_cast<uint32_t>(guid >> 32); }

// A cell of the preview that can hold a piece: one of the 19 positions that
// the container has.
bool IsPreviewCell(IItemContainer* preview, int cell) {
    return cell >= 0 && cell < SUIT_POSITIONS && cell < preview->GetCapacity();
}

}  // namespace

bool CEquipSuitSystem::FindIn(int container, uint64_t guid, int* index) const {
    IGoodsbase* goods = Goods();
    IItemContainer* cells = goods ? goods->GetContainer(container, 0) : nullptr;
    if (!cells) return false;
    const int capacity = cells->GetCapacity();
    for (int cell = 0; cell < capacity; ++cell) {
        IHostItem* item = goods->GetHostItemAt(container, 0, cell);
        if (!item || item->GetGuid() != guid) continue;
        *index = cell;
        return true;
    }
    return false;
}

IHostItem* CEquipSuitSystem::FindCarriedItem(uint64_t guid) {
    int container = 0, page = 0, index = 0;
    if (!FindItemByGuid(Low(guid), High(guid), &container, &page, &index, true)) return nullptr;
    IGoodsbase* goods = Goods();
    IItemContainer* cells = goods ? goods->GetContainer(container, 0) : nullptr;
    return cells ? cells->GetItem(index) : nullptr;
}

// The copy of a carried piece: a new item of its id with its GUID and
// instance. A source without an instance, or an item the factory does not
// make, leaves the cell as it is.
bool CEquipSuitSystem::CopyIntoPreview(IItemContainer* preview, int cell, IHostItem* source) {
    const unsigned char* instance = source ? source->GetInstance() : nullptr;
    if (!m_items || !instance) return false;
    IHostItem* copy = m_items->CreateItem(ITEM_CATEGORY_EQUIP, source->GetId());
    if (!copy) return false;
    const uint64_t guid = source->GetGuid();
    copy->SetGuid(Low(guid), High(guid));
    copy->SetInstance(instance, static_cast<int>(item_instance::SIZE));
    preview->PutItem(cell, copy, 1);
    return true;
}

void CEquipSuitSystem::FillPreview(int suit) {
    IItemContainer* preview = Preview();
    if (!IsSuit(suit) || !preview) return;
    preview->Clear();
    for (const auto& [guid, piece] : m_suits[suit].pieces) {
        if (!IsPreviewCell(preview, piece.position) || m_items->GetItemCategory(piece.itemId) != ITEM_CATEGORY_EQUIP)
            continue;
        IHostItem* carried = FindCarriedItem(guid);
        const unsigned char* carriedInstance = carried ? carried->GetInstance() : nullptr;
        if (carried && !carriedInstance) continue;  // nothing to show it by
        IHostItem* copy = m_items->CreateItem(ITEM_CATEGORY_EQUIP, piece.itemId);
        if (!copy) continue;
        copy->SetGuid(Low(guid), High(guid));
        if (carriedInstance) {
            copy->SetInstance(carriedInstance, static_cast<int>(item_instance::SIZE));
        } else {
            // A piece the player does not carry: a bound single piece of its
            // id at its position, of no GUID.
            unsigned char alone[item_instance::SIZE] = {};
            bytes::Writer out(alone, sizeof alone);
            out.I8(item_instance::CELL, static_cast<int8_t>(piece.position));
            out.I32(item_instance::ITEM_ID, piece.itemId);
            out.I8(item_instance::COUNT, 1);
            out.U8(item_instance::BOUND, 1);
            copy->SetInstance(alone, static_cast<int>(sizeof alone));
        }
        preview->PutItem(piece.position, copy, 1);
    }
}

void CEquipSuitSystem::StoreFromPreview(int suit) {
    IItemContainer* preview = Preview();
    if (!IsSuit(suit) || !preview) return;
    std::map<uint64_t, SuitPiece>& pieces = m_suits[suit].pieces;
    pieces.clear();
    for (int cell = 0; IsPreviewCell(preview, cell); ++cell) {
        IHostItem* item = preview->GetItem(cell);
        if (!item || !item->GetItem()) continue;
        const uint64_t guid = item->GetGuid();
        pieces[guid] = SuitPiece{cell, item->GetId(), guid};
    }
}

// A piece from bag cell `bagIndex` for preview cell `position`. The piece
// must be equipment the player may wear; when the equipment tools say it
// would be bound by wearing it, the placement waits (pendingState 1) until
// the binding request is answered, and runs again then.
void CEquipSuitSystem::PutIntoPreview(int bagIndex, int container, int target, int position) {
    IGoodsbase* goods = Goods();
    if (container != CONTAINER_BAG || !goods) return;
    IHostItem* item = goods->GetHostItemAt(CONTAINER_BAG, 0, bagIndex);
    IEquipItem* equip = ItemObjectOf<IEquipItem>(item);
    if (!equip || !equip->CanEquip(EquipCheck::Full, true)) return;

    m_pendingTarget = target;
    m_pendingPosition = position;
    m_pendingState = 0;
    m_pendingContainer = CONTAINER_BAG;
    m_pendingIndex = bagIndex;
    // Without the equipment tools nothing can ask for the binding: the piece
    // is placed as it is.
    if (m_tools) m_pendingState = m_tools->CheckItemBound(0, CONTAINER_BAG, bagIndex) ? 1 : 0;
    if (m_pendingState == 1) return;

    IItemContainer* preview = Preview();
    if (equip->GetPosition() != position || !preview || !IsPreviewCell(preview, position)) return;
    preview->RemoveItem(position);
    CopyIntoPreview(preview, position, item);
    RefreshAvatar();
}

// The preview's piece takes the instance of the carried item of its GUID
// (worn first, then the bag), and the item module looks at it again.
void CEquipSuitSystem::RefreshPreviewCell(int cell) {
    IGoodsbase* goods = Goods();
    IItemContainer* preview = Preview();
    IHostItem* piece = preview && cell >= 0 && cell < preview->GetCapacity() ? preview->GetItem(cell) : nullptr;
    if (!piece || !goods) return;
    const uint64_t guid = piece->GetGuid();
    for (int container : {CONTAINER_EQUIPPED, CONTAINER_BAG}) {
        IItemContainer* cells = goods->GetContainer(container, 0);
        const int capacity = cells ? cells->GetCapacity() : 0;
        for (int index = 0; index < capacity; ++index) {
            IHostItem* carried = goods->GetHostItemAt(container, 0, index);
            if (!carried || carried->GetGuid() != guid) continue;
            if (const unsigned char* instance = carried->GetInstance())
                piece->SetInstance(instance, static_cast<int>(item_instance::SIZE));
        }
    }
    if (IItem* object = piece->GetItem()) m_items->CanUseItem(object, false);
}

void CEquipSuitSystem::RefreshPreview() {
    IItemContainer* preview = Preview();
    if (!preview) return;
    for (int cell = 0; cell < preview->GetCapacity(); ++cell) RefreshPreviewCell(cell);
}

void CEquipSuitSystem::EmptyPreviewCell(int cell) {
    IItemContainer* preview = Preview();
    if (preview && cell >= 0 && cell < preview->GetCapacity()) preview->EmptyCell(cell);
    RefreshAvatar();
}
