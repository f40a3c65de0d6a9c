// The outfit module's cell hooks: drops into and out of the preview, the
// suit list's cells (query, click, right click, tooltip, drawing) and the
// shortcut cells bound to outfits. Every read and write of a hook's record
// goes through the record's bounded view and writer.
#include "EquipSuitSystem.h"

#include <cstring>

#include "IEquipItem.h"
#include "IItem.h"
#include "ItemObjectOf.h"
#include "ItemRecords.h"
#include "Saturating.h"
#include "Platform.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"
#include "host/IRenderer.h"
#include "host/IScreenOrigin.h"
#include "host/ISprite.h"
#include "host/IVistapane.h"
#include "host/UiHooks.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFFu;
// The switches a suit-list cell answers to a cell query.
constexpr size_t QUERY_SWITCHES_ON[] = {1, 2, 4};
// The name under an outfit's cell: a text box of 24 x 12 at font size 12,
// centred on at most four characters' width of 6 pixels.
constexpr int NAME_BOX_W = 24;
constexpr int NAME_BOX_H = 12;
constexpr int NAME_FONT = 12;
constexpr int NAME_ALIGN = 4;
constexpr int NAME_CHAR_W = 6;
constexpr int NAME_CHARS_CENTRED = 4;
constexpr int NAME_ABOVE_BOTTOM = 17;
constexpr int NUMBER_SHIFT = 3;  // a number alone is drawn this much further left
constexpr int CELL_SHIFT = 2;    // the image and the name sit this much left of the centre

bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

}  // namespace

int CEquipSuitSystem::OnCellDrop(HookRecord record) {
    if (!record.Data()) return 0;
    const bytes::View drop = Read(record);
    const int from = drop.I32(hook_drop::SRC_CONTAINER);
    const int fromIndex = drop.I32(hook_drop::SRC_INDEX);
    const int to = drop.I32(hook_drop::DST_CONTAINER);
    const int toIndex = drop.I32(hook_drop::DST_INDEX);
    if (from == CONTAINER_SUIT_PREVIEW && to == CONTAINER_SUIT_PREVIEW) return 1;
    if (from == CONTAINER_BAG && to == CONTAINER_SUIT_PREVIEW) {
        PutIntoPreview(fromIndex, CONTAINER_BAG, CONTAINER_SUIT_PREVIEW, toIndex);
        return 1;
    }
    if (from == CONTAINER_SUIT_PREVIEW && (to == CONTAINER_BAG || to == CONTAINER_OUTSIDE)) {
        EmptyPreviewCell(fromIndex);
        return 1;
    }
    if (to == CONTAINER_SHORTCUT_BAR) {
        // Whatever lands on a shortcut cell unbinds the outfit bound to it;
        // the item module carries the drop out.
        if (from != CONTAINER_SHORTCUT_BAR && GetSuitOfShortcut(toIndex) != NO_SUIT) SetSuitShortcut(toIndex, NO_SUIT);
        return 0;
    }
    // The preview's and the list's cells show copies: nothing of them moves
    // anywhere else.
    if (from == CONTAINER_SUIT_LIST || from == CONTAINER_SUIT_PREVIEW) return 1;
    return 0;
}

int CEquipSuitSystem::OnCellQuery(HookRecord record) {
    if (!record.Data() || Read(record).I32(hook_query_cell::CONTAINER) != CONTAINER_SUIT_LIST) return 0;
    for (size_t which : QUERY_SWITCHES_ON) record.U8(hook_query_cell::SWITCHES + which, 1);
    return 1;
}

int CEquipSuitSystem::OnCellRightClick(HookRecord record) {
    if (!record.Data()) return 0;
    const bytes::View cell = Read(record);
    const int container = cell.I32(hook_cell::CONTAINER);
    const int index = cell.I32(hook_cell::INDEX);
    switch (container) {
    case CONTAINER_SHORTCUT_BAR: EquipSuitOfShortcut(index); return 0;
    case CONTAINER_SUIT_PREVIEW: EmptyPreviewCell(index); return 1;
    case CONTAINER_SUIT_LIST:
        if (IsSuit(index)) {
            ShowSuit(index);
            StoreFromPreview(index);
            SendSave();
            SendEquip(index);
        }
        return 1;
    case CONTAINER_BAG: {
        if (!m_optionFlag) return 0;
        IGoodsbase* goods = Goods();
        IHostItem* item = goods ? goods->GetHostItemAt(CONTAINER_BAG, 0, index) : nullptr;
        if (!item || item->GetCategory() != ITEM_CATEGORY_EQUIP) return 0;
        IEquipItem* equip = ItemObjectOf<IEquipItem>(item);
        if (!equip) return 1;
        PutIntoPreview(index, CONTAINER_BAG, CONTAINER_SUIT_PREVIEW, equip->GetPosition());
        return 1;
    }
    default: return 0;
    }
}

int CEquipSuitSystem::OnCellClick(HookRecord record) {
    if (!record.Data()) return 0;
    const bytes::View cell = Read(record);
    if (cell.I32(hook_cell::CONTAINER) != CONTAINER_SUIT_LIST) return 0;
    const int index = cell.I32(hook_cell::INDEX);
    if (IsSuit(index)) {
        ShowSuit(index);
        if (m_ui) m_ui->ResetCursor();
    }
    return 1;
}

int CEquipSuitSystem::OnCellTooltip(HookRecord record) {
    if (!record.Data()) return 1;
    const bytes::View cell = Read(record);
    const int container = cell.I32(hook_tooltip::CONTAINER);
    const int index = cell.I32(hook_tooltip::INDEX);
    char text[hook_tooltip::TEXT_SIZE] = {};
    int suit = NO_SUIT;
    if (container == CONTAINER_SUIT_LIST)
        suit = index;
    else if (container == CONTAINER_SHORTCUT_BAR)
        suit = GetSuitOfShortcut(index);

    if ((container == CONTAINER_SUIT_LIST || container == CONTAINER_SHORTCUT_BAR) && IsSuit(suit)) {
        const char* name = m_suits[suit].name;
        const size_t length = strnlen(name, SUIT_NAME_SIZE);
        if (length > 0 && length <= SUIT_RENAME_MAX)
            wnsprintfA(text, sizeof text, STORED("套装%d：%s\n单击预览，右键穿上套装%d"), suit + 1, name, suit + 1);
        else
            wnsprintfA(text, sizeof text, STORED("套装%d\n单击预览，右键穿上套装%d"), suit + 1, suit + 1);
        record.Text(hook_tooltip::TEXT, text);
        return 1;
    }
    IItemContainer* preview = container == CONTAINER_SUIT_PREVIEW ? Preview() : nullptr;
    IHostItem* piece = preview && index >= 0 && index < preview->GetCapacity() ? preview->GetItem(index) : nullptr;
    IItem* object = piece ? piece->GetItem() : nullptr;
    if (!object) return 0;
    // The piece as the player carries it now.
    if (IHostItem* carried = FindCarriedItem(piece->GetGuid()))
        if (const unsigned char* instance = carried->GetInstance())
            piece->SetInstance(instance, static_cast<int>(item_instance::SIZE));
    const char* tooltip = object->GetTooltip(record.Data(), false, 0);
    wnsprintfA(text, sizeof text, STORED("%s"), tooltip ? tooltip : "");
    record.Text(hook_tooltip::TEXT, text);
    return 1;
}

// A cell that shows an outfit (a suit-list cell, a shortcut cell bound to
// one): the outfit's image, its name (or number) under it, and over the
// current outfit's list cell the selection sprite.
int CEquipSuitSystem::OnCellDraw(HookRecord record) {
    if (!record.Data()) return 0;
    const bytes::View cell = Read(record);
    const int container = cell.I32(hook_draw::CONTAINER);
    const int index = cell.I32(hook_draw::INDEX);
    int suit = NO_SUIT;
    if (container == CONTAINER_SHORTCUT_BAR)
        suit = GetSuitOfShortcut(index);
    else if (container == CONTAINER_SUIT_LIST)
        suit = index;
    if (!IsSuit(suit)) return 0;

    const int x = cell.I32(hook_draw::X);
    const int y = cell.I32(hook_draw::Y);
    const int w = cell.I32(hook_draw::W);
    const int h = cell.I32(hook_draw::H);
    if (IImage* image = ImageAt(0))
        image->DrawWithColour(sat::Sum(sat::Centred(x, w, image->GetWidth()), -CELL_SHIFT),
                              sat::Centred(y, h, image->GetHeight()), WHITE, 0);
    const char* name = m_suits[suit].name;
    const size_t length = strnlen(name, SUIT_NAME_SIZE);
    if (length < SUIT_DRAWN_NAME_MAX && m_renderer) {
        const int chars = length < static_cast<size_t>(NAME_CHARS_CENTRED) ? static_cast<int>(length) : NAME_CHARS_CENTRED;
        const int tx = sat::Sum(sat::Centred(x, w, NAME_CHAR_W * chars), -CELL_SHIFT);
        const int ty = sat::Sum(y, h, -NAME_ABOVE_BOTTOM);
        if (length == 0) {
            char number[12] = {};
            wnsprintfA(number, sizeof number, STORED("%d"), suit + 1);
            m_renderer->DrawText(sat::Sum(tx, -NUMBER_SHIFT), ty, NAME_BOX_W, NAME_BOX_H, number, NAME_FONT, 0, WHITE, NAME_ALIGN);
        } else {
            m_renderer->DrawText(tx, ty, NAME_BOX_W, NAME_BOX_H, name, NAME_FONT, 0, WHITE, NAME_ALIGN);
        }
    }
    if (container == CONTAINER_SUIT_LIST && suit == m_currentSuit && m_selection && m_origin) {
        const ScreenPoint origin = m_origin->GetOrigin();
        m_selection->SetPosition(sat::Sum(x, -1, origin.x), sat::Sum(y, origin.y));
        m_selection->Draw();
    }
    return 0;
}
