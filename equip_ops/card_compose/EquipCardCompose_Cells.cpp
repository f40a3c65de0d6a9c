// The card compose dialog's cells: placing cards by drag and right click,
// what the four cards compose into, the compose charm, and refreshing the
// dialog.
#include <map>
#include <utility>

#include "EquipCardCompose.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "WorkshopTables.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IVistapane.h"

namespace {

// A composition of bound cards gives a bound card: its id ends in 1.
constexpr int64_t NEXT_CARD_ID_FACTOR = 10;
// The coloured names the dialog shows are cut to this many characters.
constexpr size_t NAME_LIMIT = 50;

bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }


// A card's attribute entries by type, the first entry of a type counting.
using AttrMap = std::map<uint8_t, std::pair<uint8_t, uint16_t>>;
AttrMap AttrsOf(const Card& card) {
    AttrMap attrs;
    for (size_t i = 0, n = CardAttrCount(card.data); i < n; ++i) {
        CardAttr attr = CardAttrAt(card.data, i);
        attrs.emplace(attr.type, std::make_pair(attr.flag, attr.value));
    }
    return attrs;
}

}  // namespace

int CEquipCardCompose::FourCardsLevel() const {
    int level = -1;
    for (int cell = 0; cell < CARD_COMPOSE_CARD_CELLS; ++cell) {
        Card card = CardAt(cell);
        if (!card || (cell > 0 && card.Level() != level)) return -1;
        level = card.Level();
    }
    return level;
}

int CEquipCardCompose::RefusalOf(const Card& card) const {
    if (!card) return TEXT_NOT_A_CARD;
    if (card.record.I16(card_record::SUBCLASS) == CARD_KIND_NO_COMPOSE) return TEXT_CARD_NO_COMPOSE_KIND;
    if (card.Level() >= CARD_COMPOSE_TOP_LEVEL) return TEXT_CARD_LEVEL_TOP;
    if (card.record.U8(card_record::VANISHES_ON_REMOVAL) != 0) return TEXT_CARD_NOT_COMPOSABLE;
    return 0;
}

void CEquipCardCompose::PlaceCard(int cell, int bagIndex) {
    IItemContainer* cells = CellsNoted();
    if (!cells) return;
    // The card takes the cell's place: an earlier reference there gives its unit back.
    Reference(cells, cell, CONTAINER_BAG, bagIndex);
    Refresh(false);
}

int CEquipCardCompose::OnCellDrop(HookRecord record) {
    if (!record.Data()) return 1;
    if (!m_dialogOpen || !m_items) return 0;
    bytes::View drop = Read(record);
    const int source = drop.I32(hook_drop::SRC_CONTAINER);
    const int index = drop.I32(hook_drop::SRC_INDEX);
    const int target = drop.I32(hook_drop::DST_INDEX);
    IHostItem* item = m_items->GetItem(source, index);
    // Only the four card cells take cards.
    if (!item || source != CONTAINER_BAG || drop.I32(hook_drop::DST_CONTAINER) != CONTAINER_OPERATION || target < 0 ||
        target >= CARD_COMPOSE_CARD_CELLS)
        return 0;
    // A drop is checked as a right click is: a stack whose units all lie in
    // dialog cells already has none left to give.
    if (!HasFreeUnits(item)) return 1;
    if (int refusal = RefusalOf(CardOf(item))) {
        ShowMessage(refusal);
        return 1;
    }
    PlaceCard(target, index);
    return 1;
}

int CEquipCardCompose::OnCellRightClick(HookRecord record) {
    if (!record.Data() || !m_dialogOpen || !m_items) return 0;
    bytes::View click = Read(record);
    const int container = click.I32(hook_cell::CONTAINER);
    const int index = click.I32(hook_cell::INDEX);
    IHostItem* item = container == CONTAINER_BAG ? m_items->GetItem(container, index) : nullptr;
    if (!item || !HasFreeUnits(item)) return 0;
    IItemContainer* cells = CellsNoted();
    int target = 0;
    while (cells && target < CARD_COMPOSE_CARD_CELLS && cells->GetItem(target)) ++target;
    if (!cells || target == CARD_COMPOSE_CARD_CELLS) return 0;
    if (int refusal = RefusalOf(CardOf(item))) {
        ShowMessage(refusal);
        return 1;
    }
    PlaceCard(target, index);
    return 1;
}

void CEquipCardCompose::SetPreview(IHostItem* preview) {
    if (m_preview && m_preview != preview) m_preview->Release();
    m_preview = preview;
}

ComposeState CEquipCardCompose::Evaluate() {
    if (!Cells()) return m_state = ComposeState::NotEvaluated;
    Card cards[CARD_COMPOSE_CARD_CELLS];
    for (int k = 0; k < CARD_COMPOSE_CARD_CELLS; ++k) {
        cards[k] = CardAt(k);
        if (!cards[k] || !cards[k].instance.Data()) return m_state = ComposeState::Incomplete;
    }
    const int level = FourCardsLevel();
    if (level < 0) return m_state = ComposeState::Incomplete;

    // Cards with as many attribute entries each compose into a fixed card
    // only when their entries agree.
    bool sameCounts = true;
    for (const Card& card : cards) sameCounts = sameCounts && CardAttrCount(card.data) == CardAttrCount(cards[0].data);
    if (sameCounts) {
        const AttrMap first = AttrsOf(cards[0]);
        for (int k = 1; k < CARD_COMPOSE_CARD_CELLS; ++k)
            if (AttrsOf(cards[k]) != first) return m_state = ComposeState::NotFixed;
    }

    // The preview follows the last bound card (the first card when none is).
    const Card* reference = &cards[0];
    bool anyBound = false;
    for (const Card& card : cards)
        if (card.Bound()) {
            reference = &card;
            anyBound = true;
        }
    const int previewId = sat::Clamp(int64_t(reference->record.I32(card_record::NEXT_CARD_BASE)) * NEXT_CARD_ID_FACTOR +
                                     (anyBound ? 1 : 0));
    SetPreview(nullptr);
    if (level < CARD_COMPOSE_TOP_LEVEL && FindTableRecord(m_tables, PREVIEW_TABLE, previewId).Data() && m_items) {
        IHostItem* preview = m_items->CreateItemById(previewId);
        if (preview) preview->SetInstance(reference->instance.Data(), static_cast<int>(item_instance::SIZE));
        SetPreview(preview);
    }
    return m_state = ComposeState::Preview;
}

void CEquipCardCompose::Refresh(bool reset) {
    IItemContainer* cells = CellsNoted();
    if (!cells || !m_ui || !m_items) return;
    const ComposeState state = Evaluate();
    const int level = FourCardsLevel();
    if ((state != ComposeState::Preview && state != ComposeState::NotFixed) || m_phase == ComposePhase::Result ||
        level < 0) {
        if (cells->GetItem(CARD_COMPOSE_CHARM_CELL)) cells->RemoveItem(CARD_COMPOSE_CHARM_CELL);
        m_ui->FireScriptEvent(UI_EVENT_UPDATE_EQUIP_COMPOSE, STORED("%d, %d, %d, ''"), 0, 0, 0);
        return;
    }
    int boundCards = 0;
    for (int k = 0; k < CARD_COMPOSE_CARD_CELLS && !reset; ++k) boundCards += CardAt(k).Bound() ? 1 : 0;

    char name[2 * NAME_LIMIT + 1];
    int charmCount = 0;
    const int charm = FindCharm(m_items, COMPOSE_CHARM_SUBCLASS, level);
    if (charm < 0) {
        // No charm in the bag: the charm cell shows the one needed.
        const int charmId = COMPOSE_CHARM_BASE + level * 10;
        QuotedArg(m_items->GetColoredItemName(charmId), NAME_LIMIT, name, sizeof name);
        PutNewItem(cells, CARD_COMPOSE_CHARM_CELL, m_items->CreateItemById(charmId));
    } else {
        IHostItem* found = m_items->GetItem(CONTAINER_BAG, charm);
        QuotedArg(m_items->GetColoredItemName(found ? found->GetId() : 0), NAME_LIMIT, name, sizeof name);
        Reference(cells, CARD_COMPOSE_CHARM_CELL, CONTAINER_BAG, charm);
        charmCount = m_items->CountItems(CONTAINER_BAG, 0, COMPOSE_CHARM_SUBCLASS, BindMode::Both, level);
    }
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EQUIP_COMPOSE, STORED("%d, %d, %d, '%s'"), charm >= 0 ? 1 : 0, charmCount,
                          boundCards, name);
}
