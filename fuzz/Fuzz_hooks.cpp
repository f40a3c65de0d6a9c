// UI hook records: the first byte picks a hook kind, the rest is the record
// (zero-padded to the kind's size by the host).
#include "Fuzz.h"
#include "ItemRecords.h"
#include "host/UiHooks.h"

namespace fuzz {

namespace {

// The character logs in and the bag gets an item of every class from cell
// 10 on, so the hooks meet item objects of each kind (their tooltips among
// them).
void FillBag(hostsim::StandIn& host) {
    host.Login();
    const int items[] = {10600101, 30100101, 40300001, 21300002, 21300001, 20800001,
                         20500001, 50100001, 21300008, 20400001, 21300006, 21300005};
    int cell = 10;
    for (int id : items) host.Give(CONTAINER_BAG, cell++, id, 1);
}

}  // namespace

void RunOne(hostsim::StandIn& host, const std::string& input) {
    static const bool filled = (FillBag(host), true);
    (void)filled;
    static const int kKinds[] = {UIHOOK_QUERY_CURSOR, UIHOOK_QUERY_CELL, UIHOOK_CELL_CLICK,  UIHOOK_CELL_PRESS,
                                 UIHOOK_CELL_RCLICK,  UIHOOK_CELL_DROP,  UIHOOK_CELL_DRAW,   UIHOOK_DRAG_BEGIN,
                                 UIHOOK_DRAG_END,     UIHOOK_CONTROL_DRAW, UIHOOK_LIST_ITEM, UIHOOK_LIST_COUNT,
                                 UIHOOK_CELL_TOOLTIP, UIHOOK_DIALOG_ANSWER, UIHOOK_PLACE_REQUEST, UIHOOK_35,
                                 UIHOOK_CANCEL,       UIHOOK_KEY_DOWN,   UIHOOK_KEY_UP,      UIHOOK_41};
    if (input.empty()) return;
    int kind = kKinds[static_cast<unsigned char>(input[0]) % (sizeof kKinds / sizeof kKinds[0])];
    host.Hook(kind, input.substr(1), "fuzz.control");
}

}  // namespace fuzz
