// Icon images, suits and cell lookups by id, and the server's container ids.
// Icons, suits, item locations and reference sources answer nothing until
// they are built here.
#include "Wareloft.h"

namespace {
constexpr int EXTRA_MOUNT_ITEMS = 2;  // the extra value of a mount item's server location
}

void CWareloft::ToServerLocation(int* container, int*, int* extra) {
    if (!container) return;
    switch (*container) {
    case CONTAINER_SHORTCUT_BAR: *container = SERVER_CONTAINER_SHORTCUT_BAR; break;
    case CONTAINER_EQUIPPED: *container = SERVER_CONTAINER_EQUIPPED; break;
    case CONTAINER_PETS: *container = SERVER_CONTAINER_PETS; break;
    case CONTAINER_9: *container = SERVER_CONTAINER_36; break;
    case CONTAINER_MOUNT_ITEMS:
        *container = SERVER_CONTAINER_43;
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

void CWareloft::FindItemLocation(int, int* container, int* index, int* extra) {
    for (int* out : {container, index, extra})
        if (out) *out = -1;
}

int CWareloft::GetReferenceSource(int, int, IItem** referenced) {
    if (referenced) *referenced = nullptr;
    return -1;
}

int CWareloft::GetReferenceSourceHost(int, int, IHostItem** referenced) {
    if (referenced) *referenced = nullptr;
    return -1;
}
