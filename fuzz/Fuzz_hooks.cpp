// UI hook records: the first byte picks a hook kind (and for the list kinds
// of the combat-power panel, which list control asks), the rest is the
// record (zero-padded to the kind's size by the host). Once, before the
// first input, the host asks for the combat-power score, so the panel's
// lists have their trees.
#include "Events.h"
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
    static const struct {
        int kind;
        const char* control;
    } kKinds[] = {
        {UIHOOK_QUERY_CURSOR, "fuzz.control"}, {UIHOOK_QUERY_CELL, "fuzz.control"},
        {UIHOOK_CELL_CLICK, "fuzz.control"},   {UIHOOK_CELL_PRESS, "fuzz.control"},
        {UIHOOK_CELL_RCLICK, "fuzz.control"},  {UIHOOK_CELL_DROP, "fuzz.control"},
        {UIHOOK_CELL_DRAW, "fuzz.control"},    {UIHOOK_DRAG_BEGIN, "fuzz.control"},
        {UIHOOK_DRAG_END, "fuzz.control"},     {UIHOOK_CONTROL_DRAW, "fuzz.control"},
        {UIHOOK_LIST_ITEM, "fuzz.control"},    {UIHOOK_LIST_COUNT, "fuzz.control"},
        {UIHOOK_CELL_TOOLTIP, "fuzz.control"}, {UIHOOK_DIALOG_ANSWER, "fuzz.control"},
        {UIHOOK_PLACE_REQUEST, "fuzz.control"}, {UIHOOK_35, "fuzz.control"},
        {UIHOOK_CANCEL, "fuzz.control"},       {UIHOOK_KEY_DOWN, "fuzz.control"},
        {UIHOOK_KEY_UP, "fuzz.control"},       {UIHOOK_41, "fuzz.control"},
        {UIHOOK_LIST_ITEM, "#1031"},           {UIHOOK_LIST_COUNT, "#1031"},
        {UIHOOK_LIST_ITEM, "#1054"},           {UIHOOK_LIST_COUNT, "#1054"},
    };
    if (input.empty()) return;
    static bool scored = false;
    if (!scored) {
        host.Event(EVT_CLIENT, CLIENT_CAPABILITY_CHANGED);
        scored = true;
    }
    const auto& pick = kKinds[static_cast<unsigned char>(input[0]) % (sizeof kKinds / sizeof kKinds[0])];
    host.Hook(pick.kind, input.substr(1), pick.control);
}

}  // namespace fuzz
