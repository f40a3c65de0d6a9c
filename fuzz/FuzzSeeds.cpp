// The writer of the input format, the harnesses' dictionary from the live
// tables, and the seeds: roads through the modules that a fuzzer would take
// long to find (a dialog opened with its items placed and its animation
// painted, role data filling the cooldown blocks), written with the ids of
// the demo world (data/).
#include <algorithm>
#include <cstring>
#include <set>

#include "Events.h"
#include "Fuzz.h"
#include "Bytes.h"
#include "EquipOps.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "OutfitProtocol.h"
#include "PackageProtocol.h"
#include "host/UiHooks.h"

namespace fuzz {

namespace {

std::string Le(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

}  // namespace

std::string Writer::I32(int32_t value) { return Le(static_cast<uint32_t>(value), 4); }
std::string Writer::LuaNumber(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return "n" + Le(bits, 8);
}
std::string Writer::LuaInt(int32_t value) { return "i" + I32(value); }
std::string Writer::LuaString(const std::string& text) {
    return "s" + Le(std::min<size_t>(text.size(), 255), 1) + text.substr(0, 255);
}
std::string Writer::LuaBool(bool value) { return std::string("b") + (value ? '\1' : '\0'); }

// Patches longer than a length byte are written as several.
void Writer::Patches32(const std::map<uint32_t, std::string>& patches) {
    std::string body;
    int count = 0;
    for (const auto& [offset, bytes] : patches)
        for (size_t at = 0; at < bytes.size() && count < 255; at += 255, ++count) {
            std::string piece = bytes.substr(at, 255);
            body += Le(offset + at, 4) + Le(piece.size(), 1) + piece;
        }
    m_bytes += Le(count, 1) + body;
}

Writer& Writer::Login() {
    m_bytes += tag::LOGIN;
    return *this;
}
Writer& Writer::Role(const std::map<uint32_t, std::string>& patches) {
    m_bytes += tag::ROLE;
    Patches32(patches);
    return *this;
}
Writer& Writer::Message(int id, const std::string& body) {
    m_bytes += tag::MESSAGE + Le(id, 2) + Le(std::min<size_t>(body.size(), 0xFFFF), 2) + body.substr(0, 0xFFFF);
    return *this;
}
Writer& Writer::Sparse(int id, const std::map<uint32_t, std::string>& patches) {
    m_bytes += tag::SPARSE + Le(id, 2);
    Patches32(patches);
    return *this;
}
Writer& Writer::Hook(int kind, int control, const std::string& record) {
    m_bytes += tag::HOOK + Le(kind, 1) + Le(static_cast<uint32_t>(control), 4) +
               Le(std::min<size_t>(record.size(), 255), 1) + record.substr(0, 255);
    return *this;
}
Writer& Writer::Paint(int control, int times) {
    m_bytes += tag::PAINT + Le(static_cast<uint32_t>(control), 4) + Le(times, 1);
    return *this;
}
Writer& Writer::Lua(const std::string& name, const std::vector<std::string>& args) {
    m_bytes += tag::LUA + name + '\0' + Le(args.size(), 1);
    for (const std::string& arg : args) m_bytes += arg;
    return *this;
}
Writer& Writer::Open(int module, int mode) {
    m_bytes += tag::OPEN + Le(module, 1) + I32(mode);
    return *this;
}
Writer& Writer::Give(int container, int cell, uint32_t id, int count, const std::map<uint16_t, std::string>& patches) {
    m_bytes += tag::GIVE + Le(container, 1) + Le(cell, 1) + Le(id, 4) + Le(count, 1) + Le(patches.size(), 1);
    for (const auto& [offset, bytes] : patches)
        m_bytes += Le(offset, 2) + Le(std::min<size_t>(bytes.size(), 255), 1) + bytes.substr(0, 255);
    return *this;
}
Writer& Writer::Answer(int box, int answer) {
    m_bytes += tag::ANSWER + Le(box, 1) + I32(answer);
    return *this;
}
Writer& Writer::Choose(int choice, int option) {
    m_bytes += tag::CHOOSE + Le(choice, 1) + Le(option, 1);
    return *this;
}
Writer& Writer::Tick(int ms) {
    m_bytes += tag::TICK + Le(ms, 2);
    return *this;
}
Writer& Writer::Event(int row, const std::string& params) {
    m_bytes += tag::EVENT + Le(row, 1) + params;
    return *this;
}
Writer& Writer::Lock(int mode) {
    m_bytes += tag::LOCK + Le(mode, 1);
    return *this;
}
Writer& Writer::Mouse(bool over, int container, int index) {
    m_bytes += tag::MOUSE + Le(over ? 1 : 0, 1) + Le(container, 1) + Le(index, 1);
    return *this;
}
Writer& Writer::Shown(int dialog, bool shown) {
    m_bytes += tag::SHOWN + Le(dialog, 1) + Le(shown ? 1 : 0, 1);
    return *this;
}

namespace {

// An AFL++ dictionary line: name="bytes", every byte outside plain
// letters and digits escaped.
std::string Entry(const std::string& name, const std::string& bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string line = name + "=\"";
    for (unsigned char c : bytes) {
        if (std::isalnum(c) || c == '_' || c == '.') {
            line += static_cast<char>(c);
        } else {
            line += "\\x";
            line += hex[c >> 4];
            line += hex[c & 15];
        }
    }
    return line + "\"\n";
}

}  // namespace

std::string Dictionary(const Surface& surface) {
    std::string out = "# The live tables of the stand-in: tags with the ids the modules listen to,\n"
                      "# the hook kinds and controls they registered, their Lua functions and the\n"
                      "# world's item ids.\n";
    for (int id : surface.messages) {
        out += Entry("message_" + std::to_string(id), std::string(1, tag::MESSAGE) + Le(id, 2));
        out += Entry("sparse_" + std::to_string(id), std::string(1, tag::SPARSE) + Le(id, 2));
    }
    for (const auto& [kind, filters] : surface.hooks) {
        out += Entry("hook_" + std::to_string(kind), std::string(1, tag::HOOK) + Le(kind, 1));
        for (int filter : filters) out += Entry("hook_" + std::to_string(kind) + "_" + std::to_string(filter),
                                                std::string(1, tag::HOOK) + Le(kind, 1) + Le(filter, 4));
    }
    for (int control : surface.Paints())
        out += Entry("paint_" + std::to_string(control), std::string(1, tag::PAINT) + Le(control, 4));
    for (const std::string& name : surface.functions) out += Entry("call_" + name, std::string(1, tag::LUA) + name + '\0');
    for (int id : surface.items) out += Entry("item_" + std::to_string(id), Le(static_cast<uint32_t>(id), 4));
    return out;
}

namespace {

// The demo world's items and ids the roads use (data/).
constexpr int BAG = 1;
constexpr int OPERATION = 7;
constexpr int SWORD_CELL = 20;              // a free bag cell of the demo character
constexpr uint32_t SWORD = 10100012;        // a grade-12 sword
constexpr uint32_t BOUND_STONE = 20346031;  // refine stones
constexpr uint32_t STONE = 20346030;
constexpr int SKILL = 31100201;             // a skill with cooldown group 5
constexpr int GROUP = 5;
constexpr int DAILY_GROUP = 9;

// Where the cooldown module reads the role data's two blocks: block 1 the
// remaining times {id, tenths}, block 2 the pets {owner, slots {id, end
// seconds, end microseconds}}.
constexpr uint32_t COOLDOWN_TIMES_COUNT = 99237;
constexpr uint32_t COOLDOWN_TIMES = 99238;
constexpr uint32_t COOLDOWN_PETS_COUNT = 42611;
constexpr uint32_t COOLDOWN_PETS = 42612;
constexpr uint32_t COOLDOWN_PET_SLOTS = 1626;

std::string CellRecord(int container, int index) { return Writer::I32(container) + Writer::I32(index); }

std::string DrawRecord(int x, int y, int w, int h, int container, int index, int flags) {
    return Writer::I32(x) + Writer::I32(y) + Writer::I32(w) + Writer::I32(h) + Writer::I32(container) +
           Writer::I32(index) + std::string(12, '\0') + Writer::I32(flags);
}

std::string DropRecord(int fromContainer, int fromIndex, int toContainer, int toIndex, int count) {
    return CellRecord(fromContainer, fromIndex) + std::string(8, '\0') + CellRecord(toContainer, toIndex) +
           std::string(8, '\0') + Writer::I32(count);
}

// The bag filled for a workshop: a sword and two stacks of stones.
Writer& Stocked(Writer& w) {
    return w.Give(BAG, SWORD_CELL, SWORD, 1).Give(BAG, SWORD_CELL + 1, BOUND_STONE, 2).Give(BAG, SWORD_CELL + 2, STONE, 5);
}

// A road's set-up is kept beside the seeds under this prefix (SetUps).
const std::string kSetUp = "set-up/";

int Index(const std::vector<std::string>& table, const std::string& value) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == value) return static_cast<int>(i);
    return 0;
}

// The row of the E action that raises an event (-1 without one).
int EventRowOf(Session& session, int type, int code) {
    const std::vector<EventRow>& rows = session.surface().events;
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].type == type && rows[row].code == code) return static_cast<int>(row);
    return -1;
}
int ClientEventRow(Session& session, int code) { return std::max(EventRowOf(session, EVT_CLIENT, code), 0); }

// An event of integer parameters, when a module listens to it.
Writer& IntEvent(Writer& w, Session& session, int type, int code, std::initializer_list<int32_t> params) {
    const int row = EventRowOf(session, type, code);
    if (row < 0) return w;
    std::string bytes;
    for (int32_t p : params) bytes += Writer::I32(p);
    bytes.resize(16, '\0');
    return w.Event(row, bytes);
}

// The Lua functions one module registered.
std::vector<std::string> FunctionsOf(hostsim::StandIn& host, const std::string& key) {
    std::vector<std::string> names;
    int id = -1;
    for (const hostsim::ModuleEntry& module : host.host().Modules())
        if (module.key == key) id = module.id;
    for (const auto& [name, module] : host.ui().LuaFunctions())
        if (module == id) names.push_back(name);
    return names;
}

// For each module: its dialog opened, the bag's items dropped on its first
// cells, every Lua function of the module called with a first argument of
// 1, its cells drawn and its controls painted, the lock's grant and a
// success result for each opcode byte that a short run of paints reaches.
void DialogRoads(Session& session, std::map<std::string, std::string>* seeds) {
    const Surface& surface = session.surface();
    for (size_t m = 0; m < surface.modules.size(); ++m) {
        const std::string& key = surface.modules[m];
        // Only the modules with a dialog the UI opens.
        bool opens = session.Host().OpenDialog(key, 0);
        session.Renew();
        if (!opens) continue;
        Writer w;
        Stocked(w).Open(static_cast<int>(m), 0);
        std::vector<std::string> functions = FunctionsOf(session.Host(), key);
        for (const std::string& name : functions)
            if (name.find("SetOpen") != std::string::npos) w.Lua(name, {Writer::LuaInt(1)});
        w.Hook(UIHOOK_CELL_DROP, 0, DropRecord(BAG, SWORD_CELL, OPERATION, 0, 1));
        w.Hook(UIHOOK_CELL_DROP, 0, DropRecord(BAG, SWORD_CELL + 2, OPERATION, 1, 1));
        (*seeds)[kSetUp + "dialog-" + key] = w.Bytes();
        for (int cell = 0; cell < 3; ++cell) w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(100, 100, 36, 36, OPERATION, cell, 0));
        for (const std::string& name : functions) w.Lua(name);
        for (int control : surface.Paints()) w.Paint(control, 200);
        w.Message(MSG_EQUIP, Writer::I32(0).substr(0, 2) + '\1' + static_cast<char>(SWORD_CELL));
        for (int control : surface.Paints()) w.Paint(control, 200);
        w.Message(MSG_PACKAGE, std::string("\0\0", 2));
        (*seeds)["dialog-" + key] = w.Bytes();
    }
}

// The workshops with cells of their own, opened from their scripts or an
// NPC's service: for each module with such an opening function, the bag's
// pieces dropped into the cells its hooks draw, the cells drawn and asked,
// its buttons pressed, the bound-material choice answered, a confirm box
// answered and a success result of each opcode of these workshops.
void OwnCellRoads(Session& session, std::map<std::string, std::string>* seeds) {
    // The NPC functions, dialog buttons and choice tags of these workshops,
    // and the opcodes of their results.
    const int services[] = {60, 61, 83, 90, 121, 151, 152};
    const int buttons[] = {66201, 66202, 66300, 66301, 66302, 66303, 66304};
    const int tags[] = {-1, -2};
    const int opcodes[] = {9, 10, 14, 15, 25, 26, 27, 28, 29};
    const Surface& surface = session.surface();
    for (const std::string& key : surface.modules) {
        std::vector<std::string> opens;
        for (const std::string& name : FunctionsOf(session.Host(), key))
            if (name.find("OpenUI") != std::string::npos || name.find("_SetOpen") != std::string::npos ||
                (name.rfind("lua_Open", 0) == 0 && name.find("UI") != std::string::npos))
                opens.push_back(name);
        if (opens.empty()) continue;
        int id = -1;
        for (const hostsim::ModuleEntry& module : session.Host().host().Modules())
            if (module.key == key) id = module.id;
        std::set<int> containers;
        for (const hostsim::HookEntry& hook : session.Host().ui().Hooks())
            if (hook.moduleId == id && hook.kind == UIHOOK_CELL_DRAW && hook.filter) containers.insert(hook.filter);

        Writer w;
        Stocked(w);
        for (int service : services) IntEvent(w, session, EVT_SERVICE, SERVICE_OPEN, {0, service});
        for (const std::string& name : opens) w.Lua(name, {Writer::LuaInt(1)});
        for (int container : containers)
            for (int cell = 0; cell < 3; ++cell)
                IntEvent(w, session, EVT_ITEM, ITEM_BEFORE_DROP, {BAG, SWORD_CELL + cell, container, cell});
        (*seeds)[kSetUp + "workshop-" + key] = w.Bytes();
        for (int container : containers) {
            for (int cell = 0; cell < 4; ++cell) {
                w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(100, 100, 36, 36, container, cell, 0));
                w.Hook(UIHOOK_QUERY_CELL, 0, CellRecord(container, cell));
                w.Hook(UIHOOK_CELL_TOOLTIP, 0, CellRecord(container, cell));
            }
        }
        for (int button : buttons) IntEvent(w, session, EVT_CLIENT, CLIENT_DIALOG_BUTTON, {button});
        for (int tag : tags) {
            IntEvent(w, session, EVT_SERVICE, SERVICE_CHOICE_SELECT, {tag, 1});
            IntEvent(w, session, EVT_SERVICE, SERVICE_CHOICE_CONFIRM, {tag, 1});
        }
        w.Lock(3);
        for (int opcode : opcodes) {
            w.Message(MSG_EQUIP, std::string("\0\0", 2) + static_cast<char>(opcode));
            for (int container : containers) w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(100, 100, 36, 36, container, 0, 0));
            w.Tick(1100);
        }
        for (int container : containers) w.Hook(UIHOOK_CELL_RCLICK, 0, CellRecord(container, 0));
        (*seeds)["workshop-" + key] = w.Bytes();
    }
}

// The HP/MP reservoir: a reservoir of the demo world with its pools given
// to a bag cell and put in by the server's answer; the panel's cells drawn
// and asked, the pools lowered by the server (the heals and their arc),
// refills asked and answered, the refill option set and the reservoir
// taken out again.
void ReservoirRoad(Session&, std::map<std::string, std::string>* seeds) {
    constexpr uint32_t RESERVOIR = 25800001;
    constexpr int CELL = 25;
    constexpr int PANEL = CONTAINER_HPMP_PANEL, PANEL_CELLS = 5;
    constexpr uint16_t POOLS = 43, POOL_SIZE = 10;  // the reservoir's pools in its instance
    std::map<uint16_t, std::string> pools;
    for (int pool = 0; pool < 4; ++pool)
        pools[static_cast<uint16_t>(POOLS + POOL_SIZE * pool)] = Writer::I32(5000) + Writer::I32(20000) + Le(500, 2);
    auto reply = [](int result, int op, int cell) { return Le(result, 2) + Le(op, 1) + Le(cell, 1); };
    auto lowered = [](int kind, int value) {
        return std::string(1, 1) + Le(BAG, 1) + '\0' + Le(CELL, 1) + '\0' + '\1' + Le(kind, 1) + Writer::I32(value) +
               std::string(20, '\0');
    };
    Writer w;
    w.Give(BAG, CELL, RESERVOIR, 1, pools).Message(MSG_HPMP, reply(0, 2, CELL));
    (*seeds)[kSetUp + "reservoir"] = w.Bytes();
    for (int cell = 0; cell < PANEL_CELLS; ++cell) {
        w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(200, 100, 36, 36, PANEL, cell, 0));
        w.Hook(UIHOOK_QUERY_CELL, 0, CellRecord(PANEL, cell)).Hook(UIHOOK_CELL_TOOLTIP, 0, CellRecord(PANEL, cell));
    }
    for (int kind = 101; kind <= 104; ++kind) {
        w.Message(MSG_ITEM_ATTR, lowered(kind, 4000)).Tick(1000);
        for (int cell = 0; cell < PANEL_CELLS; ++cell) w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(200, 100, 36, 36, PANEL, cell, 0));
    }
    w.Lua("lua_UpdateHpMpContainerInfo").Message(MSG_COMMON, std::string("\x37\x01\x00\x01", 4)).Tick(4100);
    w.Message(MSG_HPMP, reply(0, 4, CELL)).Message(MSG_HPMP, reply(55381, 4, CELL)).Message(MSG_HPMP, reply(0, 1, CELL));
    w.Tick(4100).Message(MSG_HPMP, reply(0, 3, CELL)).Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(200, 100, 36, 36, PANEL, 0, 0));
    (*seeds)["reservoir"] = w.Bytes();
}

// An item of every class of the demo world in the bag from cell 10 on, each
// cell drawn, asked, its tooltip shown, clicked and right-clicked: the item
// objects of each kind and their tooltips.
void ItemClassRoad(Session&, std::map<std::string, std::string>* seeds) {
    const uint32_t items[] = {10600101, 30100101, 40300001, 21300002, 21300001, 20800001,
                              20500001, 50100001, 21300008, 20400001, 21300006, 21300005};
    Writer w;
    int cell = 10;
    for (uint32_t id : items) w.Give(BAG, cell++, id, 1);
    (*seeds)[kSetUp + "item-classes"] = w.Bytes();
    for (int at = 10; at < cell; ++at) {
        w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(10, 10, 36, 36, BAG, at, 0))
            .Hook(UIHOOK_QUERY_CELL, 0, CellRecord(BAG, at))
            .Hook(UIHOOK_CELL_TOOLTIP, 0, CellRecord(BAG, at))
            .Hook(UIHOOK_CELL_CLICK, 0, CellRecord(BAG, at))
            .Hook(UIHOOK_CELL_RCLICK, 0, CellRecord(BAG, at));
    }
    (*seeds)["item-classes"] = w.Bytes();
}

// The embroidery: a fashion with two holes embroidered and one open, its
// materials and tools in the bag; for each of the NPC's services the
// fashion dropped into the dialog, its cells drawn, every function of the
// module called, the lock granted, the bound-shuttle question answered and
// a result of each of its opcodes, with ticks for the animation.
void EmbroideryRoad(Session& session, std::map<std::string, std::string>* seeds) {
    constexpr uint32_t FASHION = 10900101, SHUTTLE = 20718010, MATERIAL = 20720010, CLEAR_TOOL = 20722010;
    constexpr int FASHION_CELL = 4, TRANSFER = 48;
    const int services[] = {107, 106, 105, 157};
    const int opcodes[] = {17, 18, 19, 20, 21, 22, 23, 24, 32};
    const size_t data = item_instance::EQUIP_DATA;
    std::map<uint16_t, std::string> holes;
    holes[static_cast<uint16_t>(data + equip_data::FASHION_COUNT)] = std::string(1, 3);
    const int entries[3][4] = {{0, 2, 21, 30}, {1, 1, 0, 0}, {2, 2, 5, 12}};
    for (size_t i = 0; i < 3; ++i) {
        std::string entry(fashion_entry::SIZE, '\0');
        bytes::Writer out(entry.data(), entry.size());
        out.I8(fashion_entry::SLOT, static_cast<int8_t>(entries[i][0]));
        out.I8(fashion_entry::STATE, static_cast<int8_t>(entries[i][1]));
        out.I8(fashion_entry::ATTR_ID, static_cast<int8_t>(entries[i][2]));
        out.U16(fashion_entry::VALUE, static_cast<uint16_t>(entries[i][3]));
        holes[static_cast<uint16_t>(data + equip_data::FASHIONS + i * fashion_entry::SIZE)] = entry;
    }
    const std::vector<std::string> functions = FunctionsOf(session.Host(), "Forgehall.EquipEmbroider");
    Writer w;
    w.Give(BAG, FASHION_CELL, FASHION, 1, holes)
        .Give(BAG, 7, MATERIAL, 3)
        .Give(BAG, 8, SHUTTLE, 5)
        .Give(BAG, 9, CLEAR_TOOL, 1);
    for (int service : services) {
        IntEvent(w, session, EVT_SERVICE, SERVICE_OPEN, {0, service});
        w.Hook(UIHOOK_CELL_DROP, 0, DropRecord(BAG, FASHION_CELL, OPERATION, 0, 1));
        if (service == services[0]) (*seeds)[kSetUp + "embroidery"] = w.Bytes();
        for (int cell = 0; cell < 7; ++cell) w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(100, 100, 36, 36, OPERATION, cell, 0));
        w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(100, 100, 36, 36, TRANSFER, 0, 0));
        for (const std::string& name : functions) w.Lua(name, {Writer::LuaInt(1)});
        w.Lock(3).Answer(0, 1);
        for (int opcode : opcodes) {
            w.Message(MSG_EQUIP, std::string("\0\0", 2) + static_cast<char>(opcode) + std::string(8, '\1'));
            w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(100, 100, 36, 36, OPERATION, 4, 0)).Tick(200);
        }
        w.Lua("lua_Embroid_ReleaseFashion");
    }
    (*seeds)["embroidery"] = w.Bytes();
}

// The equipment exchange: the host's exchange dialog shown, a target chosen
// from the NPC's list, the recipe's source placed by a right click, the
// preview answered, its cells drawn, the exchange sent and answered, the
// source taken out again.
void ExchangeRoad(Session&, std::map<std::string, std::string>* seeds) {
    constexpr uint32_t SOURCE = 10910101, TARGET = 10910201, IRON = 20800011, CRYSTAL = 20800012;
    constexpr int EXCHANGE = 95, LIST = 19, SHOWN_EXCHANGE = 4, SOURCE_CELL = 3;
    constexpr int EXCHANGE_PREVIEW = 12, EXCHANGE_DONE = 11;
    std::string preview = std::string("\0\0", 2) + static_cast<char>(EXCHANGE_PREVIEW);
    std::string instance(item_instance::SIZE, '\0');
    bytes::Writer(instance.data(), instance.size()).I32(item_instance::ITEM_ID, static_cast<int32_t>(TARGET));
    preview += std::string(equip_result::DATA - preview.size(), '\0') + instance;
    Writer w;
    w.Shown(SHOWN_EXCHANGE, true)
        .Give(LIST, 5, TARGET, 1)
        .Lua("MarkItemChosen", {Writer::LuaInt(5)})
        .Give(EXCHANGE, 1, TARGET, 1)
        .Give(BAG, SOURCE_CELL, SOURCE, 1)
        .Give(BAG, 5, IRON, 2)
        .Give(BAG, 6, CRYSTAL, 1)
        .Hook(UIHOOK_CELL_RCLICK, 0, CellRecord(BAG, SOURCE_CELL))
        .Message(MSG_EQUIP, preview);
    (*seeds)[kSetUp + "exchange"] = w.Bytes();
    for (int cell = 0; cell < 12; ++cell) {
        w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(100, 100, 36, 36, EXCHANGE, cell, 0));
        w.Hook(UIHOOK_CELL_TOOLTIP, 0, CellRecord(EXCHANGE, cell));
    }
    w.Lua("DoEquipUpdate")
        .Message(MSG_EQUIP, std::string("\0\0", 2) + static_cast<char>(EXCHANGE_DONE))
        .Lua("OnEndUpgrade")
        .Hook(UIHOOK_CELL_RCLICK, 0, CellRecord(BAG, SOURCE_CELL))
        .Hook(UIHOOK_CELL_DROP, 0, DropRecord(EXCHANGE, 2, BAG, SOURCE_CELL, 1))
        .Shown(SHOWN_EXCHANGE, false)
        .Hook(UIHOOK_CELL_RCLICK, 0, CellRecord(BAG, SOURCE_CELL));
    (*seeds)["exchange"] = w.Bytes();
}

void ServerSeeds(Session& session, std::map<std::string, std::string>* seeds) {
    const uint64_t guid = session.Host().world().Character().guid;
    // Block 1: a skill's and two groups' remaining times; block 2: a pet of
    // the player's with a skill and a group ending later.
    std::map<uint32_t, std::string> role;
    role[COOLDOWN_TIMES_COUNT] = std::string(1, 3);
    role[COOLDOWN_TIMES] = Writer::I32(SKILL) + Writer::I32(80) + Writer::I32(GROUP) + Writer::I32(40) +
                           Writer::I32(DAILY_GROUP) + Writer::I32(600);
    role[COOLDOWN_PETS_COUNT] = std::string(1, 1);
    role[COOLDOWN_PETS] = Le(guid, 8);
    const int64_t now = session.Host().ServerSeconds();
    role[COOLDOWN_PETS + COOLDOWN_PET_SLOTS] = Writer::I32(SKILL) + Writer::I32(static_cast<int32_t>(now + 20)) +
                                               Writer::I32(500000) + Writer::I32(GROUP) +
                                               Writer::I32(static_cast<int32_t>(now + 5)) + Writer::I32(0);
    Writer cooldowns;
    cooldowns.Role(role).Tick(100).Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(10, 10, 36, 36, 2, 0, 0)).Tick(5000).Tick(30000);
    (*seeds)["role-cooldowns"] = cooldowns.Bytes();
    // The same blocks as a reset, then the cooldowns cleared.
    Writer reset;
    reset.Role(role).Sparse(MSG_RESET, role).Message(MSG_COOLDOWN_CLEAR, Writer::I32(SKILL)).Tick(1000);
    (*seeds)["reset-cooldowns"] = reset.Bytes();
    // Counts at their limits: the pets' and the times' counts at 127.
    std::map<uint32_t, std::string> full = role;
    full[COOLDOWN_TIMES_COUNT] = std::string(1, 127);
    full[COOLDOWN_PETS_COUNT] = std::string(1, 127);
    (*seeds)["role-full-counts"] = Writer().Role(full).Tick(100).Bytes();
    // Every host event the modules listen to, its integers 0 and 1, its
    // records empty, its items those of the sword's cell.
    Writer events;
    Stocked(events);
    const std::vector<EventRow>& rows = session.surface().events;
    for (size_t row = 0; row < rows.size(); ++row) {
        std::string params;
        for (Param param : rows[row].params) {
            switch (param) {
            case Param::Int: params += Writer::I32(1); break;
            case Param::Record: params += std::string(1, '\0'); break;
            default: params += std::string(1, static_cast<char>(BAG)) + static_cast<char>(SWORD_CELL); break;
            }
        }
        events.Event(static_cast<int>(row), params);
    }
    (*seeds)["every-event"] = events.Bytes();
    // A refine's reply of each outcome, and the refine's state from the server.
    for (int result : {0, 20001}) {
        Writer w;
        Stocked(w).Open(Index(session.surface().modules, "Forgehall.EquipRefine"), 0);
        w.Hook(UIHOOK_CELL_DROP, 0, DropRecord(BAG, SWORD_CELL, OPERATION, 0, 1));
        w.Message(MSG_EQUIP, Writer::I32(result).substr(0, 2) + '\1' + static_cast<char>(SWORD_CELL));
        w.Message(MSG_EQUIP, std::string("\0\0\x0d\x02\x01\x00", 6));
        for (int control : session.surface().Paints()) w.Paint(control, 100);
        (*seeds)["equip-result-" + std::to_string(result)] = w.Bytes();
    }
}

// The saved outfits: the server's list of two outfits (one holding the
// worn sword of the demo character), the list's cells drawn and clicked, one
// selected, previewed, saved and equipped, a piece dropped into the preview.
void OutfitRoad(Session& session, std::map<std::string, std::string>* seeds) {
    std::string list(outfit_reply::RECORDS, '\0');
    bytes::Writer head(list.data(), list.size());
    head.I16(package_reply::RESULT, 0);
    head.U8(package_reply::SUBTYPE, PKG_REPLY_OUTFITS);
    head.I32(outfit_reply::KIND, outfit_reply::KIND_LIST);
    head.I8(outfit_reply::RECORD_COUNT, 2);
    for (int index : {0, 3}) {
        std::string record(suit_record::SIZE, '\0');
        bytes::Writer w(record.data(), record.size());
        w.I8(suit_record::INDEX, static_cast<int8_t>(index));
        w.Text(suit_record::NAME, "fuzz");
        w.I8(suit_record::COUNT, 1);
        w.I8(suit_record::ENTRIES + suit_item::POSITION, 3);
        w.I32(suit_record::ENTRIES + suit_item::ITEM_ID, static_cast<int32_t>(SWORD));
        list += record;
    }
    Writer w;
    Stocked(w).Message(MSG_PACKAGE, list);
    for (int index = 0; index < 5; ++index) {
        w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(10, 10, 36, 36, CONTAINER_SUIT_LIST, index, 0));
        w.Hook(UIHOOK_CELL_CLICK, 0, CellRecord(CONTAINER_SUIT_LIST, index));
    }
    w.Lua("lua_EquipSuit_Select", {Writer::LuaInt(3)})
        .Hook(UIHOOK_CELL_DROP, 0, DropRecord(BAG, SWORD_CELL, CONTAINER_SUIT_PREVIEW, 3, 1));
    (*seeds)[kSetUp + "outfits"] = w.Bytes();
    w.Lua("lua_EquipSuit_Rename", {Writer::LuaString("new name")})
        .Lua("lua_EquipSuit_Save")
        .Lua("lua_EquipSuit_SelectAndEquip", {Writer::LuaInt(0)})
        .Hook(UIHOOK_CELL_RCLICK, 0, CellRecord(CONTAINER_SUIT_LIST, 0))
        .Message(MSG_EQUIP, std::string("\0\0\x08", 3));
    for (int control : session.surface().Paints()) w.Paint(control, 3);
    (*seeds)["outfits"] = w.Bytes();
}

// The combat-power panel: the score asked for, both trees built (the
// viewed player's too), each list's rows counted, laid out, drawn (at the
// ends of the int range too) and their tooltips asked.
void CapabilityRoad(Session& session, std::map<std::string, std::string>* seeds) {
    constexpr int LIST_OWN = 1031, LIST_VIEWED = 1054;
    constexpr int EXPANDED = 0x10;
    // The headers and details of the trees, a pet's and a container-30
    // item's rows, the total and the effect's row.
    const int nodes[] = {1, 10, 100, 110, 200, 210, 300, 310, 311, 400, 410, 411, 10000, 10001};
    Writer w;
    Stocked(w).Event(ClientEventRow(session, CLIENT_CAPABILITY_CHANGED), std::string(16, '\0'));
    w.Lua("lua_FightingCapability_Refresh", {Writer::LuaNumber(200)}).Lua("lua_FightingCapability_Refresh", {Writer::LuaInt(2)});
    (*seeds)[kSetUp + "capability"] = w.Bytes();
    for (int list : {LIST_OWN, LIST_VIEWED})
        for (int node : nodes) {
            w.Hook(UIHOOK_LIST_COUNT, list, Writer::I32(node)).Hook(UIHOOK_LIST_ITEM, list, Writer::I32(node));
            w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(100, 200, 243, 33, list, node, EXPANDED));
            w.Hook(UIHOOK_CELL_TOOLTIP, 0, CellRecord(list, node));
            w.Hook(UIHOOK_QUERY_CELL, 0, CellRecord(list, node));
        }
    for (int32_t x : {INT32_MIN, INT32_MAX})
        for (int node : {1, 110, 10000, 10001}) w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(x, x, x, x, LIST_OWN, node, 0));
    (*seeds)["capability"] = w.Bytes();
}

// The companion modules: items arriving in the bag fill the new-arrival bar
// and queue, a learned skill is offered on it; its cells drawn, dragged and
// dropped, its buttons pressed; the overlays drawn last over the bag (the
// counter, the new-item marker, the page tabs) and a shortcut key held; the
// shortcut presets added and applied.
void CompanionRoad(Session& session, std::map<std::string, std::string>* seeds) {
    constexpr uint32_t FIRST_CHARM = 20900001;   // skill items the bar takes, six of them
    constexpr uint32_t COUNTER_TOKEN = 20233001;  // an item with a counter
    constexpr int BAG_TABS = 101;
    constexpr size_t REPLY_COUNT = 3, RECORD = 4, INSTANCES = RECORD + container_record::BODY + 9;
    // A package reply of the bag's record with seven new stacks.
    std::map<uint32_t, std::string> arrivals;
    arrivals[REPLY_COUNT] = std::string(1, 1);
    arrivals[RECORD + container_record::KIND] = std::string(1, SERVER_CONTAINER_BAG);
    arrivals[RECORD + container_record::BODY] = std::string(1, 7);
    for (int i = 0; i < 7; ++i) {
        std::string instance(item_instance::COUNT + 1, '\0');
        bytes::Writer w(instance.data(), instance.size());
        w.U32(item_instance::GUID, 0x7000 + i);
        w.U32(item_instance::GUID + 4, 0x77);
        w.I8(item_instance::CELL, static_cast<int8_t>(30 + i));
        w.I32(item_instance::ITEM_ID, static_cast<int32_t>(i < 6 ? FIRST_CHARM + i : COUNTER_TOKEN));
        w.I8(item_instance::COUNT, 2);
        arrivals[static_cast<uint32_t>(INSTANCES + item_instance::SIZE * i)] = instance;
    }
    const int buttons = ClientEventRow(session, CLIENT_DIALOG_BUTTON);
    std::string key(hook_key::SIZE, '\0');
    key[hook_key::KEY] = '1';

    Writer w;
    w.Message(MSG_SKILL_LIST, std::string("\0\0\2\2\xe5\x8f\xda\1\1\xc9\x8c\xda\1\1", 14)).Sparse(MSG_PACKAGE, arrivals);
    (*seeds)[kSetUp + "companions"] = w.Bytes();
    for (int cell = 0; cell < 6; ++cell) w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(10, 20, 36, 36, CONTAINER_NEW_ARRIVAL, cell, 0));
    for (int cell = 30; cell < 37; ++cell) w.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(10, 20, 36, 36, BAG, cell, 0));
    w.Paint(BAG_TABS, 1)
        .Hook(UIHOOK_QUERY_CELL, 0, CellRecord(CONTAINER_NEW_ARRIVAL, 0))
        .Hook(UIHOOK_DRAG_BEGIN, 0, CellRecord(CONTAINER_NEW_ARRIVAL, 1))
        .Hook(UIHOOK_CELL_DROP, 0, DropRecord(CONTAINER_NEW_ARRIVAL, 1, 2, 3, 1))
        .Hook(UIHOOK_DRAG_END, 0, CellRecord(CONTAINER_NEW_ARRIVAL, 1))
        .Hook(UIHOOK_CELL_DROP, 0, DropRecord(CONTAINER_NEW_ARRIVAL, 0, BAG, 20, 1))
        .Event(buttons, Writer::I32(NEW_ARRIVAL_SHOW_QUEUE) + std::string(12, '\0'))
        .Hook(UIHOOK_KEY_DOWN, 0, key)
        .Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(10, 20, 36, 36, 2, 0, 0))
        .Hook(UIHOOK_KEY_UP, 0, key)
        .Lua("lua_ItemDrawLast_RebuildKnown")
        .Lua("lua_ShortcutPreset_Add", {Writer::LuaInt(1)})
        .Lua("lua_ShortcutPreset_Apply", {Writer::LuaInt(0)})
        .Event(buttons, Writer::I32(NEW_ARRIVAL_CLEAR) + std::string(12, '\0'))
        .Tick(11000);
    (*seeds)["companions"] = w.Bytes();
}

void HookSeeds(Session& session, std::map<std::string, std::string>* seeds) {
    // Cell drawing with boxes at the ends of the int32 range.
    const int32_t lo = INT32_MIN, hi = INT32_MAX;
    Writer boxes;
    Stocked(boxes).Open(Index(session.surface().modules, "Forgehall.EquipRefine"), 0);
    boxes.Hook(UIHOOK_CELL_DROP, 0, DropRecord(BAG, SWORD_CELL, OPERATION, 0, 1));
    for (int32_t x : {lo, hi, 0}) {
        // y at the other end of the range from x (hi - x, wrapped).
        const int32_t y = static_cast<int32_t>(static_cast<uint32_t>(hi) - static_cast<uint32_t>(x));
        for (int32_t w : {lo, hi, 36}) boxes.Hook(UIHOOK_CELL_DRAW, 0, DrawRecord(x, y, w, w, OPERATION, 0, 0));
    }
    (*seeds)["draw-extreme-boxes"] = boxes.Bytes();
    // Every registered kind once with a record naming the operation cell 0
    // and the bag's sword.
    Writer each;
    Stocked(each);
    for (const auto& [kind, filters] : session.surface().hooks)
        each.Hook(kind, filters.empty() ? 0 : filters.front(), DropRecord(BAG, SWORD_CELL, OPERATION, 0, 1));
    (*seeds)["every-kind"] = each.Bytes();
    // A drag from the bag to the dialog and back, with the cursor asked.
    Writer drag;
    Stocked(drag).Open(Index(session.surface().modules, "Forgehall.EquipRefine"), 0);
    drag.Hook(UIHOOK_DRAG_BEGIN, 0, CellRecord(BAG, SWORD_CELL))
        .Hook(UIHOOK_CELL_DROP, 0, DropRecord(BAG, SWORD_CELL, OPERATION, 0, -1))
        .Hook(UIHOOK_DRAG_END, 0, CellRecord(BAG, SWORD_CELL))
        .Hook(UIHOOK_QUERY_CELL, 0, CellRecord(OPERATION, 0))
        .Hook(UIHOOK_CELL_TOOLTIP, 0, CellRecord(OPERATION, 0))
        .Hook(UIHOOK_CELL_RCLICK, 0, CellRecord(OPERATION, 0))
        .Hook(UIHOOK_DRAG_BEGIN, 0, CellRecord(OPERATION, 0))
        .Hook(UIHOOK_CELL_DROP, 0, DropRecord(OPERATION, 0, BAG, SWORD_CELL, 1))
        .Answer(0, 1);
    (*seeds)["drag-and-back"] = drag.Bytes();
}

void LuaSeeds(Session& session, std::map<std::string, std::string>* seeds) {
    // Every function with no argument, with integers and with texts.
    const std::vector<std::string> argumentSets[] = {
        {},
        {Writer::LuaInt(1), Writer::LuaInt(0), Writer::LuaInt(-1)},
        {Writer::LuaString("abc"), Writer::LuaNumber(1e300), Writer::LuaBool(true), "t", "x"},
    };
    int set = 0;
    for (const std::vector<std::string>& args : argumentSets) {
        Writer w;
        Stocked(w).Open(Index(session.surface().modules, "Forgehall.EquipRefine"), 0);
        for (const std::string& name : session.surface().functions) w.Lua(name, args);
        (*seeds)["every-function-" + std::to_string(set++)] = w.Bytes();
    }
    // The refine driven from its script: opened, a sword placed, started with
    // the lock holding, granted, painted to its end, reset and closed.
    Writer refine;
    Stocked(refine).Open(Index(session.surface().modules, "Forgehall.EquipRefine"), 0);
    refine.Lua("lua_Refine_SetOpen", {Writer::LuaInt(1)})
        .Hook(UIHOOK_CELL_DROP, 0, DropRecord(BAG, SWORD_CELL, OPERATION, 0, 1))
        .Lua("lua_Refine_GetCost")
        .Lua("lua_AutoRefine_SetParam", {Writer::LuaInt(13), Writer::LuaInt(1)})
        .Lua("lua_AutoRefine_SetSwitch", {Writer::LuaInt(1)})
        .Lock(2)
        .Lua("lua_Refine_Start")
        .Lock(3);
    for (int control : session.surface().Paints()) refine.Paint(control, 250);
    refine.Message(MSG_EQUIP, std::string("\0\0\1", 3) + static_cast<char>(SWORD_CELL));
    for (int control : session.surface().Paints()) refine.Paint(control, 250);
    refine.Lua("lua_Refine_ResetAnimation").Lua("lua_Refine_ClearIfIdle").Lua("lua_Refine_SetOpen", {Writer::LuaInt(0)});
    (*seeds)["refine-script"] = refine.Bytes();
    // The item module's scripts: stacks of one id spread over the bag and
    // sorted (the page shown, then the whole bag), the sword under the mouse
    // summed, valued and compared, cells of an id listed, a cell's data, the
    // fashion attributes' colours, a link's tooltip, a name checked, storage
    // bought with the lock granting, a skill used on a target.
    Writer items;
    Stocked(items).Give(BAG, 30, STONE, 2).Give(BAG, 33, STONE, 3).Give(BAG, 35, BOUND_STONE, 1).Give(BAG, 36, SWORD, 1);
    items.Mouse(true, BAG, SWORD_CELL);
    for (int k = 0; k < 4; ++k) items.Lua("lua_Item_SumHoverAttr", {Writer::LuaInt(k)});
    items.Lua("lua_Item_GetHoverEquipValue", {Writer::LuaInt(1)})
        .Lua("lua_Item_GetWornCompareTip", {Writer::LuaInt(BAG), Writer::LuaInt(SWORD_CELL)})
        .Lua("cpp_GetAllItemsIndexInCommonPack", {Writer::LuaInt(static_cast<int32_t>(STONE)), Writer::LuaInt(0)})
        .Lua("GetItemData", {Writer::LuaInt(BAG), Writer::LuaInt(0), Writer::LuaInt(SWORD_CELL)})
        .Lua("lua_Item_SetBagPage", {Writer::LuaInt(0)})
        .Lua("lua_Item_SortBag")
        .Lua("lua_Item_SortBag", {Writer::LuaInt(1)})
        .Message(MSG_PACKAGE, std::string("\0\0", 2));
    for (int key : {5, 21, 63, 7})
        items.Lua("Fashion_Lua_GetFashionAttrColor", {Writer::LuaInt(key), Writer::LuaInt(100)})
            .Lua("Fashion_Lua_GetFashinAttrMaxValue", {Writer::LuaInt(key)});
    items.Lua("lua_Item_ShowLinkTooltip", {Writer::LuaInt(static_cast<int32_t>(SWORD))})
        .Lua("lua_Item_CheckName", {Writer::LuaInt(0), Writer::LuaString("name")})
        .Lua("lua_Item_CheckName", {Writer::LuaInt(1)})
        .Lock(2)
        .Lua("lua_Item_BuyStorage", {Writer::LuaInt(5)})
        .Lock(3)
        .Lua("lua_Item_UseSkillOnTarget", {Writer::LuaInt(1), Writer::LuaInt(SKILL)})
        .Mouse(true, CONTAINER_EQUIPPED, 3)
        .Lua("lua_Item_GetHoverEquipValue", {Writer::LuaInt(2)});
    (*seeds)["item-scripts"] = items.Bytes();
}

}  // namespace

namespace {

// The seeds of a harness with the roads' set-ups among them.
std::map<std::string, std::string> Roads(const std::string& harness, Session& session) {
    std::map<std::string, std::string> seeds;
    DialogRoads(session, &seeds);
    OutfitRoad(session, &seeds);
    CapabilityRoad(session, &seeds);
    CompanionRoad(session, &seeds);
    OwnCellRoads(session, &seeds);
    ReservoirRoad(session, &seeds);
    ItemClassRoad(session, &seeds);
    EmbroideryRoad(session, &seeds);
    ExchangeRoad(session, &seeds);
    if (harness == "server") ServerSeeds(session, &seeds);
    if (harness == "hooks") HookSeeds(session, &seeds);
    if (harness == "lua") LuaSeeds(session, &seeds);
    return seeds;
}

}  // namespace

std::map<std::string, std::string> Seeds(const std::string& harness, Session& session) {
    std::map<std::string, std::string> seeds = Roads(harness, session);
    for (auto at = seeds.begin(); at != seeds.end();)
        at = at->first.rfind(kSetUp, 0) == 0 ? seeds.erase(at) : std::next(at);
    return seeds;
}

std::map<std::string, std::string> SetUps(Session& session) {
    std::map<std::string, std::string> setUps;
    for (const auto& [name, road] : Roads("", session))
        if (name.rfind(kSetUp, 0) == 0) setUps[name.substr(kSetUp.size())] = road;
    return setUps;
}

}  // namespace fuzz
