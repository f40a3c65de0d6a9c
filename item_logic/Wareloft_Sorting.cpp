// Container sorting: the stacks of one id are merged, then the cells are
// ordered by item kind. Both steps are package move requests, all sent in one
// go and computed ahead of the replies: the count table holds what the cells
// will hold once the server has carried out the earlier requests, and the
// cells themselves change only when the package replies arrive.
#include "Wareloft.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ItemData.h"
#include "WareloftNumbers.h"
#include "host/HostKeys.h"
#include "host/IBusyDialogs.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IModuleRegistry.h"
#include "host/ITidings.h"

namespace {

// The count table covers cells 0 to 119: a sort never reaches beyond them.
constexpr int SORT_CELLS = 120;
constexpr int EXCLUDED = -1;  // a cell that keeps its item

// The dialog modules whose open dialogs take items from the bag: while one
// is open the bag is not sorted.
const char* const kSortBlockingDialogs[] = {  // encoded
    STORED_RAW(HOSTKEY_DIALOG_FORGE), STORED_RAW(HOSTKEY_DIALOG_TAILOR), STORED_RAW(HOSTKEY_DIALOG_JEWELLER)};

struct SortElement {
    int id = 0;
    int cell = 0;
    int target = -1;
    int count = 0;
    int classChar = 0;
    int subclass = 0;
};

// The group of an item kind: equipment first among the non-consumables,
// class '4' last of all.
int SortGroup(int category, int classChar) {
    if (category == ITEM_CATEGORY_EQUIP) return 4;
    switch (classChar) {
    case '3': return 1;
    case '6': return 2;
    case '9': return 3;
    case '4': return 15;
    default: return 14;
    }
}

// The key is 15 bits of subclass under the group and class character (the
// subclass's top bit shares its place with the class character's lowest).
int32_t SortKey(int group, int classChar, int subclass) {
    const uint32_t high = (static_cast<uint32_t>(group) & 0xFu) << 12 | (static_cast<uint32_t>(classChar) & 0xFFFu);
    return static_cast<int32_t>(high << 15 | (static_cast<uint32_t>(subclass) & 0xFFFFu));
}

// An item whose time limit has run out stays where it is.
bool HasRunOut(IHostItem* item) {
    const bytes::View instance = item_data::Instance(item);
    if (!instance.Data()) return false;
    const uint8_t layout = instance.U8(item_instance::LAYOUT);
    if (layout == item_instance::LAYOUT_GENERAL)
        return instance.U8(item_instance::general::TIME_LIMIT_KIND) != 0 &&
               instance.I32(item_instance::general::SECONDS_LEFT) <= 0;
    if (layout == item_instance::LAYOUT_EQUIP)
        return instance.U8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND) != 0 &&
               instance.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT) <= 0;
    return false;
}

}  // namespace

// A dialog that takes items from the bag refuses the sort.
bool CWareloft::IsSortBlocked() {
    IModuleRegistry* registry = GetRegistry();
    IModuleRegistry* dialogs = registry ? registry->FindSubRegistry(STORED(HOSTKEY_DIALOG_REGISTRY)) : nullptr;
    if (!dialogs) return false;
    for (const char* key : kSortBlockingDialogs) {
        IModule* module = dialogs->FindModule(DecodeString(key));
        if (module && static_cast<IDialogHost18*>(module)->IsDialogOpen()) return true;
    }
    return false;
}

int CWareloft::StackLimitOf(int id) {
    const Definition definition = Define(id);
    if (!definition.record.Data()) return 0;
    switch (definition.category) {
    case ITEM_CATEGORY_GENERAL:
    case ITEM_CATEGORY_GROWTH:
    case ITEM_CATEGORY_CLASS_7:
    case ITEM_CATEGORY_SKILL_ITEM:
    case ITEM_CATEGORY_MOUNT:
    case ITEM_CATEGORY_CLASS_F: return definition.record.I8(general_record::MAX_STACK);
    case ITEM_CATEGORY_CARD: return definition.record.I8(card_record::MAX_STACK);
    default: return 0;
    }
}

void CWareloft::SortContainer(int container, int first, int last) {
    if (IsSortBlocked()) {
        if (g_wareloftPeers.tidings) g_wareloftPeers.tidings->ShowNotice(STORED("当前状态下不能整理背包"));
        return;
    }
    IItemContainer* cells = GetContainer(container);
    if (!cells) return;
    const int capacity = cells->GetCapacity();
    if (first >= capacity) return;
    if (first == -1) first = 0;
    if (last == -1 || last >= capacity) last = capacity - 1;
    last = std::min(last, SORT_CELLS - 1);
    if (!(first < last && first >= 0 && last > 0)) return;

    // What each cell holds, or EXCLUDED for an item that keeps its cell.
    int entries[SORT_CELLS] = {};
    IHostItem* items[SORT_CELLS] = {};
    const uint64_t held = HeldItemGuid();
    for (int i = first; i <= last; ++i) {
        IHostItem* item = cells->GetItem(i);
        items[i] = item;
        if (!item) continue;
        const bool keep = (held != 0 && item->GetGuid() == held) || HasRunOut(item) ||
                          item->GetAttr(ITEM_ATTR_LOCKED) != 0 || item->GetAttr(ITEM_ATTR_REFERENCED) != 0;
        entries[i] = keep ? EXCLUDED : item->GetAttr(ITEM_ATTR_COUNT);
    }
    auto idAt = [&](int i) { return items[i] ? items[i]->GetId() : 0; };
    auto unlocked = [&](int i) { return GetLockState(items[i]) == LOCK_STATE_NONE; };

    // Merging: the smallest partial stack of the anchor's id fills the other
    // partial stacks, pass after pass, until at most one is left partial.
    for (int a = first; a <= last; ++a) {
        if (entries[a] <= 0) continue;
        const int id = idAt(a);
        const int most = StackLimitOf(id);
        if (most < 2 || !unlocked(a)) continue;
        for (int pass = 0; pass < last - first + 2; ++pass) {
            int partial = 0;
            int source = -1;
            for (int i = first; i <= last; ++i) {
                if (entries[i] <= 0 || idAt(i) != id || !unlocked(i) || entries[i] >= most) continue;
                ++partial;
                if (source == -1 || entries[i] < entries[source]) source = i;
            }
            if (partial < 2) break;
            int left = entries[source];
            for (int j = first; j <= last && left > 0; ++j) {
                if (j == source || entries[j] <= 0 || entries[j] >= most || idAt(j) != id || !unlocked(j)) continue;
                const int moved = std::min(most - entries[j], left);
                SendMoveRequest(container, container, j, source, moved);
                entries[j] += moved;
                entries[source] -= moved;
                left -= moved;
            }
        }
    }

    // Ordering: elements grouped by key, by subclass and id within a key, cell
    // order among equals.
    std::unordered_map<int32_t, std::vector<SortElement>> groups;
    std::vector<int32_t> keys;
    for (int i = first; i <= last; ++i) {
        if (entries[i] <= 0 || !items[i]) continue;
        SortElement element;
        element.id = idAt(i);
        element.cell = i;
        element.count = entries[i];
        GetItemClass(element.id, &element.classChar, &element.subclass);
        const int32_t key = SortKey(SortGroup(GetItemCategory(element.id), element.classChar), element.classChar,
                                    element.subclass);
        auto found = groups.find(key);
        if (found == groups.end()) {
            keys.push_back(key);
            found = groups.emplace(key, std::vector<SortElement>()).first;
        }
        std::vector<SortElement>& list = found->second;
        auto before = std::find_if(list.begin(), list.end(), [&](const SortElement& other) {
            return other.subclass > element.subclass || (other.subclass == element.subclass && other.id > element.id);
        });
        list.insert(before, element);
    }
    std::sort(keys.begin(), keys.end());

    // Placing: each element takes the next cell that is not excluded; the
    // server exchanges the two items of a move.
    int cursor = first;
    for (int32_t key : keys) {
        for (SortElement& element : groups[key]) {
            while (cursor < SORT_CELLS && entries[cursor] == EXCLUDED) ++cursor;
            element.target = cursor++;
            if (cursor > SORT_CELLS) return;
            if (element.target == element.cell) continue;
            SendMoveRequest(container, container, element.target, element.cell, element.count);
            bool swapped = false;
            for (int32_t otherKey : keys) {
                for (SortElement& other : groups[otherKey])
                    if (&other != &element && other.cell == element.target) {
                        other.cell = element.cell;
                        swapped = true;
                        break;
                    }
                if (swapped) break;
            }
            element.cell = element.target;
        }
    }
}
