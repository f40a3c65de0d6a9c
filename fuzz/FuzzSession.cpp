// The stand-in of the inputs and the tables an input picks from.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "Events.h"
#include "Fuzz.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "PluginLoader.h"
#include "RoleData.h"
#include "host/UiHooks.h"

namespace fuzz {

namespace {

constexpr Param I = Param::Int, R = Param::Record, H = Param::Item, O = Param::Object, C = Param::Cell;

// Events whose parameters are not all integers: what each points at. The
// host's events carry integers unless a row here says otherwise; the item
// events are the modules' own and carry their objects, so an item event a
// module listens to is raised only when it has a row here. A module that
// listens to a new event with pointers adds its row. ITEM_ATTR_CHANGED has
// none: its second parameter is the definition record of the item in the
// cell its first names, which the item module raises it with from
// MSG_ITEM_ATTR (the server messages reach it there).
const EventRow kPointerEvents[] = {
    {EVT_CLIENT, CLIENT_SKILL_USED, {R, I, I, I}, {16}},
    {EVT_CLIENT, CLIENT_USE_AT_TARGET, {R, I, I, I}, {95}},
    {EVT_CLIENT, CLIENT_ATTACK_FAIL, {R, I, I, I}, {7}},
    {EVT_ITEM, ITEM_TIME_UP, {O, I, I, I}, {}},
    {EVT_ITEM, ITEM_USE_AS_SKILL, {I, I, I, I}, {}},
    {EVT_ITEM, ITEM_STOP_TICK, {O, I, I, I}, {}},
    {EVT_ITEM, ITEM_BAG_CHANGED, {I, I, I, I}, {}},
    {EVT_ITEM, ITEM_DRAG_END, {I, I, I, I}, {}},
    {EVT_ITEM, ITEM_PETS_FILLED, {I, I, I, I}, {}},
    {EVT_ITEM, ITEM_TELEPORT_TARGET, {I, I, I, I}, {}},
    {EVT_ITEM, ITEM_PICKED, {H, C, I, I}, {}},
    {EVT_ITEM, ITEM_APPLY, {H, C, H, C}, {}},
    {EVT_ITEM, ITEM_PICK_CANCEL, {H, C, R, I}, {0, 0, 2048}},
    {EVT_ITEM, ITEM_BEFORE_DROP, {I, I, I, I}, {}},
    {EVT_ITEM, ITEM_OBTAINED, {I, I, I, I}, {}},
    {EVT_ITEM, ITEM_COOLDOWN_END, {I, I, I, I}, {}},
    {EVT_ITEM, ITEM_RECALCULATE, {I, I, I, I}, {}},
};

const EventRow* PointerEvent(int type, int code) {
    for (const EventRow& row : kPointerEvents)
        if (row.type == type && row.code == code) return &row;
    return nullptr;
}

// The tables whose rows are item records (their id first).
const char* const kItemTables[] = {TABLE_GENERAL_ITEMS, TABLE_EQUIPMENT, TABLE_CARDS, TABLE_PETS, TABLE_SKILLS};

}  // namespace

Surface Surface::Read(hostsim::StandIn& host) {
    Surface surface;
    std::set<int> messages;
    std::set<std::pair<int, int>> events;
    for (const hostsim::ListenerRow& row : host.registry().Listeners()) {
        if (row.type == EVT_SERVER)
            messages.insert(row.code);
        else if (row.type != EVT_MODULE)
            events.insert({row.type, row.code});
    }
    surface.messages.assign(messages.begin(), messages.end());
    for (const auto& [type, code] : events) {
        if (const EventRow* row = PointerEvent(type, code))
            surface.events.push_back(*row);
        else if (type != EVT_ITEM)
            surface.events.push_back(EventRow{type, code});
    }

    std::map<int, std::set<int>> hooks;
    std::set<int> unfiltered, every;
    for (const hostsim::HookEntry& hook : host.ui().Hooks()) {
        std::set<int>& filters = hooks[hook.kind];
        if (hook.filter) {
            filters.insert(hook.filter);
            every.insert(hook.filter);
        } else {
            unfiltered.insert(hook.kind);
        }
    }
    for (const auto& [kind, filters] : hooks) {
        surface.hooks[kind].assign(filters.begin(), filters.end());
        const std::set<int>& named = unfiltered.count(kind) ? every : filters;
        surface.controls[kind].assign(named.begin(), named.end());
    }

    for (const auto& entry : host.ui().LuaFunctions()) surface.functions.push_back(entry.first);
    for (const hostsim::ModuleEntry& module : host.host().Modules())
        if (!module.key.empty()) surface.modules.push_back(module.key);

    std::set<int> items;
    for (const char* name : kItemTables) {
        hostsim::DataTable* table = host.tables().FindNamed(name);
        for (int i = 0; table && i < table->GetRowCount(); ++i) {
            int32_t id;
            std::memcpy(&id, table->GetRow(i), sizeof id);
            items.insert(id);
        }
    }
    surface.items.assign(items.begin(), items.end());
    return surface;
}

const std::vector<int>& Surface::Paints() const {
    static const std::vector<int> none;
    auto found = hooks.find(UIHOOK_CONTROL_DRAW);
    return found == hooks.end() ? none : found->second;
}

Session::Session() = default;

Session::~Session() {
    // The stand-in goes before the libraries it loaded its modules from.
    m_host.reset();
}

bool Session::Open(std::string* error) {
    if (!m_world.Load(hostsim::StandIn::DefaultWorldDir(), error)) return false;
    // Held open here, the libraries stay mapped while stand-ins come and go.
    for (const char* name : {"Wareloft", "Forgehall"}) {
        auto library = std::make_unique<hostsim::PluginLibrary>();
        if (!library->Load(hostsim::loader::LibraryPath(hostsim::StandIn::DefaultLibDir(), name), error)) return false;
        m_libraries.push_back(std::move(library));
    }
    m_roleRecord = hostsim::BuildRoleRecord(m_world.Character());
    if (!Boot(error)) return false;
    m_surface = Surface::Read(*m_host);
    return true;
}

// What a boot and a login ask of the host is the same every time and is not
// recorded; what the input asks is.
bool Session::Boot(std::string* error) {
    const bool paused = hostsim::RecordingPaused();
    hostsim::PauseRecording(true);
    hostsim::StandInOptions options;
    options.world = &m_world;
    m_host = std::make_unique<hostsim::StandIn>(options);
    bool booted = m_host->Boot(error);
    if (booted) m_host->Login();
    hostsim::PauseRecording(paused);
    return booted;
}

void Session::Renew() {
    const bool paused = hostsim::RecordingPaused();
    hostsim::PauseRecording(true);
    m_host.reset();
    std::string error;
    if (!Boot(&error)) {
        std::fprintf(stderr, "fuzz: the stand-in does not boot again: %s\n", error.c_str());
        std::abort();
    }
    hostsim::PauseRecording(paused);
}

}  // namespace fuzz
