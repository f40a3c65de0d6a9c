// Icon images, suits and cell lookups by id, the server's container ids and the
// money text.
// Icons, suits and reference sources answer nothing until they are built
// here.
#include "Wareloft.h"

#include <cstdio>
#include <cstring>

#include "host/IGoodsbase.h"
#include "host/IItemContainer.h"

namespace {
constexpr int EXTRA_MOUNT_ITEMS = 2;  // the extra value of a mount item's server location
}

void CWareloft::ToServerLocation(int* container, int*, int* extra) {
    if (!container) return;
    switch (*container) {
    case CONTAINER_SHORTCUT_BAR: *container = SERVER_CONTAINER_SHORTCUT_BAR; break;
    case CONTAINER_EQUIPPED: *container = SERVER_CONTAINER_EQUIPPED; break;
    case CONTAINER_PETS: *container = SERVER_CONTAINER_PETS; break;
    case CONTAINER_PET_ITEMS: *container = SERVER_CONTAINER_PET_ITEMS; break;
    case CONTAINER_MOUNT_ITEMS:
        *container = SERVER_CONTAINER_PAGED_STORE;
        if (extra) *extra = EXTRA_MOUNT_ITEMS;
        break;
    default: break;
    }
}

int CWareloft::ToServerBag(int container) {
    if (container == CONTAINER_BAG) return SERVER_CONTAINER_BAG;
    if (container == CONTAINER_EQUIPPED) return SERVER_CONTAINER_EQUIPPED;
    return container;
}

bool CWareloft::GetSuitInfo(int, std::vector<int>*, std::vector<int>*, std::vector<int>*, std::vector<int>*,
                            std::vector<int>*, std::vector<int>*, int) {
    return false;
}

bool CWareloft::GetSuitInfoBrief(int, std::vector<int>*, std::vector<int>*, std::vector<int>*, std::vector<int>*, int) {
    return false;
}

IImage* CWareloft::GetIconImage(int, int, int) { return nullptr; }
IImage* CWareloft::GetIconImageDirect(int, int, int) { return nullptr; }

// The first cell of containers 0 to 122 (page 0), in order, for which
// `matches`(cell list, index) holds; false when none does.
template <class Matches>
bool CWareloft::FirstCellWhere(int* container, int* index, Matches matches) {
    IGoodsbase* goods = GetGoodsbase();
    if (!goods) return false;
    for (int c = 0; c < CONTAINER_ID_COUNT; ++c) {
        IItemContainer* cells = goods->GetContainer(c, 0);
        if (!cells) continue;
        for (int i = 0, n = cells->GetCapacity(); i < n; ++i) {
            if (!matches(cells, i)) continue;
            *container = c;
            *index = i;
            return true;
        }
    }
    return false;
}

void CWareloft::FindItemLocation(int id, int* container, int* index, int* extra) {
    for (int* out : {container, index, extra})
        if (out) *out = -1;
    if (id == 0) return;
    int c = -1;
    int i = -1;
    if (!FirstCellWhere(&c, &i, [id](IItemContainer* cells, int cell) { return cells->GetIdAt(cell) == id; })) return;
    if (container) *container = c;
    if (index) *index = i;
}

bool CWareloft::CellOfItem(IHostItem* item, int* container, int* index) {
    *container = -1;
    *index = -1;
    return item && FirstCellWhere(container, index,
                                  [item](IItemContainer* cells, int cell) { return cells->GetItem(cell) == item; });
}

// Amounts are grouped in units of 10^8 and 10^4.
void CWareloft::FormatMoneyText(uint32_t amount, char* out, size_t size) {
    if (!out || size == 0) return;
    std::memset(out, 0, size);
    if (amount >= 100000000u)
        std::snprintf(out, size, STORED("%u亿%u万%u"), amount / 100000000u, amount / 10000u % 10000u, amount % 10000u);
    else if (amount < 10000u)
        std::snprintf(out, size, STORED("%u"), amount);
    else
        std::snprintf(out, size, STORED("%u万%u"), amount / 10000u, amount % 10000u);
}

int CWareloft::GetReferenceSource(int, int, IItem** referenced) {
    if (referenced) *referenced = nullptr;
    return -1;
}

int CWareloft::GetReferenceSourceHost(int, int, IHostItem** referenced) {
    if (referenced) *referenced = nullptr;
    return -1;
}
