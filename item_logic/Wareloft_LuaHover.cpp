// Lua functions about the item under the mouse and item links: the tooltip
// of the worn piece an equipment item would replace, sums and values of the
// equipment under the mouse, and the tooltip of a chat link.
#include "Wareloft.h"

#include <cstring>
#include <string>

#include "IEquipItem.h"
#include "IItem.h"
#include "ItemData.h"
#include "ItemObjectOf.h"
#include "QuotedArg.h"
#include "Saturating.h"
#include "WareloftCells.h"
#include "host/IActorMgr.h"
#include "host/IGoodsbase.h"
#include "host/IGroundClick.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IVistapane.h"

namespace {

constexpr int TOOLTIP_VIEW_COMPARE = 3;  // the equipment tooltip's view of a worn piece
// The attribute summed for each k of lua_Item_SumHoverAttr.
constexpr int kHoverAttrs[] = {2, 2, 3, 4};
constexpr size_t BASE_ATTR_ENTRIES = 8;  // from equip_data::BASE_ATTRS, both blocks
constexpr int LINK_TOOLTIP_LIMIT = 1279;

// The sum of the entries of one attribute, percentages left out.
int SumEntries(const bytes::View& data, size_t from, size_t count, int attr) {
    int sum = 0;
    for (size_t e = 0; e < count; ++e) {
        const size_t at = from + e * attr_entry::SIZE;
        if (data.I8(at + attr_entry::ID) == attr && data.U8(at + attr_entry::KIND) != attr_entry::KIND_PERCENT)
            sum += data.U16(at + attr_entry::VALUE);
    }
    return sum;
}

}  // namespace

IHostItem* CWareloft::HostItemOnPage(int container, int page, int index) {
    IGoodsbase* goods = GetGoodsbase();
    IItemContainer* cells = goods ? goods->GetContainer(container, page) : nullptr;
    if (!cells || index < 0 || index >= cells->GetCapacity()) return nullptr;
    return goods->GetHostItemAt(container, page, index);
}

IItem* CWareloft::ItemObjectOnPage(int container, int page, int index) {
    IGoodsbase* goods = GetGoodsbase();
    IItemContainer* cells = goods ? goods->GetContainer(container, page) : nullptr;
    if (!cells || index < 0 || index >= cells->GetCapacity()) return nullptr;
    return goods->GetItemAt(container, page, index);
}

const char* CWareloft::LuaWornCompareTip(int container, int index) {
    if (container == CONTAINER_EQUIPPED) return "";
    IItem* object = ItemObjectOnPage(container, 0, index);
    IHostItem* item = object ? object->GetHost() : nullptr;
    IEquipItem* equipment = item && item->GetCategory() == ITEM_CATEGORY_EQUIP ? ItemObjectOf<IEquipItem>(item) : nullptr;
    if (!equipment) return "";
    IItem* worn = ItemObjectOnPage(CONTAINER_EQUIPPED, 0, equipment->GetPosition());
    if (!worn) return "";
    IEquipItem* wornEquipment = ItemObjectOf<IEquipItem>(worn->GetHost());
    const char* tooltip = worn->GetTooltip(nullptr, false, TOOLTIP_VIEW_COMPARE);
    m_compareTip = QualityTag(wornEquipment ? wornEquipment->GetQuality() : 0);
    m_compareTip += STORED("【已装备】/C00");
    m_compareTip += tooltip ? tooltip : "";
    return m_compareTip.c_str();
}

int CWareloft::LuaSumHoverAttr(int k) {
    if (k < 0 || k >= static_cast<int>(sizeof kHoverAttrs / sizeof kHoverAttrs[0])) return 0;
    const int attr = kHoverAttrs[k];
    IVistapane* ui = g_wareloftPeers.ui;
    int container = -1;
    int index = -1;
    if (!ui || !ui->GetCellUnderMouse(&container, &index) || !IsBagLike(container)) return 0;
    IHostItem* item = GetItem(container, index);
    const bytes::View data = item_data::EquipData(item);
    if (!item || item->GetCategory() != ITEM_CATEGORY_EQUIP || !data.Data()) return 0;
    int sum = SumEntries(data, equip_data::BASE_ATTRS, BASE_ATTR_ENTRIES, attr);
    sum += SumEntries(data, equip_data::EXTRA_ATTRS, item_data::equip::ExtraAttrCount(data), attr);
    for (size_t block = 0; block < equip_data::INLAY_ROOM; ++block)
        sum += SumEntries(data, equip_data::HOLE_BLOCKS + block * equip_data::HOLE_BLOCK_SIZE + 1,
                          item_data::equip::HoleBlockAttrCount(data, block), attr);
    return sum;
}

int CWareloft::LuaHoverEquipValue(int which) {
    const WareloftPeers& peers = g_wareloftPeers;
    IActor* player = peers.MainPlayer();
    int container = -1;
    int index = -1;
    if (!player || !peers.ui || !peers.ui->GetCellUnderMouse(&container, &index)) return 0;
    IHostItem* item = GetItem(container, index);
    const bytes::View data = item_data::EquipData(item);
    int value = 0;
    if (item && item->GetCategory() == ITEM_CATEGORY_EQUIP && data.Data() && data.I32(equip_data::DURABILITY) != 0 &&
        peers.groundClick)
        value = peers.groundClick->GetEquipValue(player, data.Data(), which);
    // Worn equipment counts against the piece that would replace it.
    return container == CONTAINER_EQUIPPED ? sat::Sum(-int64_t{value}) : value;
}

// The tooltip goes to the script between quotes: its line feeds become ';'
// and its quotes cannot end the argument.
void CWareloft::LuaShowLinkTooltip(int id) {
    IHostItem* item = CreateItemById(id);
    if (!item) return;
    IItem* object = item->GetItem();
    const char* tooltip = object ? object->GetTooltip(nullptr, false, 0) : nullptr;
    if (tooltip && *tooltip && g_wareloftPeers.ui) {
        std::string text(tooltip);
        for (char& c : text)
            if (c == '\n') c = ';';
        static char quoted[2 * LINK_TOOLTIP_LIMIT + 1];
        QuotedArg(text.c_str(), LINK_TOOLTIP_LIMIT, quoted, sizeof quoted);
        g_wareloftPeers.ui->FireScriptEvent(SCRIPT_LINK_TOOLTIP, "'%s', '%s'", "", quoted);
    }
    item->Release();
}
