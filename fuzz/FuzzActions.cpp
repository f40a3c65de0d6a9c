// Reading one input as a sequence of actions and playing them. Every read is
// bounded by the input: a field past its end reads as zero or empty, so any
// input is a valid sequence. A number that names something (a message id, a
// hook kind, a control, a Lua function, an item id) is used as it stands
// when the running stand-in has it, and otherwise picks one of the
// stand-in's by its value, so random bytes still reach the modules and the
// dictionary's exact values reach them directly.
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Bytes.h"
#include "Fuzz.h"
#include "host/HostLimits.h"
#include "host/IHostItem.h"
#include "host/UiHooks.h"
#include "ItemRecords.h"

namespace fuzz {

namespace {

// Bounds that keep one input short: the number of actions, the paints and
// the milliseconds of clock an input may spend, and the Lua arguments of a call.
constexpr int kMaxActions = 256;
constexpr int kMaxPaints = 600;
constexpr int kMaxTickMs = 600000;
constexpr int kMaxLuaArgs = 8;
constexpr size_t kMaxNameLength = 64;

// The input read from its start: each field through the bounded reads of
// Bytes.h, so one that runs past the end reads as zero.
class Reader {
public:
    Reader(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    uint8_t U8() { return Next<uint8_t>(); }
    uint16_t U16() { return Next<uint16_t>(); }
    uint32_t U32() { return Next<uint32_t>(); }
    int32_t I32() { return Next<int32_t>(); }
    double F64() { return Next<double>(); }
    // Up to `n` bytes, fewer where the input ends.
    std::string Bytes(size_t n) {
        n = std::min(n, m_pos < m_size ? m_size - m_pos : 0);
        std::string out = n ? std::string(reinterpret_cast<const char*>(m_data + m_pos), n) : std::string();
        m_pos += n;
        return out;
    }
    // A text up to its NUL (or the input's end), at most `limit` bytes kept.
    std::string Text(size_t limit) {
        std::string out;
        while (!AtEnd()) {
            char c = static_cast<char>(U8());
            if (c == '\0') break;
            if (out.size() < limit) out += c;
        }
        return out;
    }

private:
    template <class T>
    T Next() {
        T value = bytes::Read<T>(m_data, m_size, m_pos);
        m_pos += sizeof(T);
        return value;
    }

    const unsigned char* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The table's entry equal to the value when it has one, else the entry the
// selector picks; null for an empty table.
template <class T>
const T* Pick(const std::vector<T>& table, const T& value, uint32_t selector) {
    if (table.empty()) return nullptr;
    auto found = std::find(table.begin(), table.end(), value);
    return found != table.end() ? &*found : &table[selector % table.size()];
}

// Patches {offset, length, bytes}: a count, then each patch. Offsets at or
// past `limit` are dropped and bytes are cut at it.
std::map<size_t, std::string> ReadPatches(Reader& in, bool wideOffsets, size_t limit) {
    std::map<size_t, std::string> patches;
    int count = in.U8();
    for (int i = 0; i < count && !in.AtEnd(); ++i) {
        size_t offset = wideOffsets ? in.U32() : in.U16();
        std::string bytes = in.Bytes(in.U8());
        if (offset >= limit) continue;
        bytes.resize(std::min(bytes.size(), limit - offset));
        patches[offset] = std::move(bytes);
    }
    return patches;
}

// The patches written over `base`, which grows to hold them.
void Overlay(const std::map<size_t, std::string>& patches, std::string* base) {
    for (const auto& [offset, bytes] : patches) {
        if (base->size() < offset + bytes.size()) base->resize(offset + bytes.size(), '\0');
        base->replace(offset, bytes.size(), bytes);
    }
}

class Player {
public:
    Player(Session& session, Reader& in) : m_session(session), m_host(session.Host()), m_in(in) {}

    // Plays one action; false when the tag names none (the byte is skipped).
    bool Play(char action);

private:
    const Surface& surface() const { return m_session.surface(); }
    void Role();
    void Message(bool sparse);
    void Hook();
    void Paint();
    void Lua();
    void Open();
    void Give();
    void RaiseEvent();
    void Lock();
    IHostItem* ItemAt();
    // A control of a hook kind by its id (0: none), as the UI would pass it.
    std::string ControlPath(int kind, uint32_t id);

    Session& m_session;
    hostsim::StandIn& m_host;
    Reader& m_in;
    int m_paints = 0;
    int m_tickMs = 0;
    // The records an event's parameters point at live until the action ends.
    std::vector<std::unique_ptr<unsigned char[]>> m_records;
};

bool Player::Play(char action) {
    switch (action) {
    case tag::LOGIN: m_host.Login(); return true;
    case tag::ROLE: Role(); return true;
    case tag::MESSAGE: Message(false); return true;
    case tag::SPARSE: Message(true); return true;
    case tag::HOOK: Hook(); return true;
    case tag::PAINT: Paint(); return true;
    case tag::LUA: Lua(); return true;
    case tag::OPEN: Open(); return true;
    case tag::GIVE: Give(); return true;
    case tag::ANSWER: {
        size_t box = m_in.U8();
        int answer = m_in.I32();
        if (!m_host.ui().Boxes().empty()) m_host.AnswerBox(box % m_host.ui().Boxes().size(), answer);
        return true;
    }
    case tag::CHOOSE: {
        size_t choice = m_in.U8();
        int option = m_in.U8();
        if (!m_host.tidings().Choices().empty()) m_host.AnswerChoice(choice % m_host.tidings().Choices().size(), option);
        return true;
    }
    case tag::TICK: {
        int ms = std::min<int>(m_in.U16(), kMaxTickMs - m_tickMs);
        m_tickMs += ms;
        m_host.Tick(ms);
        return true;
    }
    case tag::EVENT: RaiseEvent(); return true;
    case tag::LOCK: Lock(); return true;
    case tag::MOUSE: {
        bool over = m_in.U8() & 1;
        int container = m_in.U8();
        int index = m_in.U8();
        m_host.ui().SetCellUnderMouse(over, container, index);
        return true;
    }
    case tag::SHOWN: {
        int dialog = m_in.U8();
        if (m_in.U8() & 1)
            m_host.shownDialogs().shown.insert(dialog);
        else
            m_host.shownDialogs().shown.erase(dialog);
        return true;
    }
    default: return false;
    }
}

// Role data: the world's role record with patches, for the character's key.
// The body may run past the record into the receive buffer (the cooldown
// blocks end there).
void Player::Role() {
    std::string record = m_session.RoleRecord();
    Overlay(ReadPatches(m_in, true, RECEIVE_BUFFER_SIZE), &record);
    m_host.DeliverRoleData(record, m_host.world().Character().id);
}

// A server message: its id and body (a length and the bytes), or a sparse
// body of patches over zeros that reaches anywhere in the receive buffer.
void Player::Message(bool sparse) {
    int wanted = m_in.U16();
    const int* id = Pick(surface().messages, wanted, static_cast<uint32_t>(wanted));
    std::string body;
    if (sparse)
        Overlay(ReadPatches(m_in, true, RECEIVE_BUFFER_SIZE), &body);
    else
        body = m_in.Bytes(m_in.U16());
    if (id) m_host.Server(*id, body);
}

std::string Player::ControlPath(int kind, uint32_t id) {
    auto filters = surface().controls.find(kind);
    if (id == 0 || filters == surface().controls.end()) return std::string();
    int wanted = static_cast<int>(id);
    const int* control = Pick(filters->second, wanted, id);
    if (!control) return std::string();
    m_host.ui().DialogControl(*control);
    return "#" + std::to_string(*control);
}

// A UI hook: the kind, the control it is about (0 none) and the record
// (a length and the bytes, zero-padded by the host to the kind's size).
void Player::Hook() {
    std::vector<int> kinds;
    for (const auto& entry : surface().hooks) kinds.push_back(entry.first);
    int wanted = m_in.U8();
    uint32_t control = m_in.U32();
    std::string record = m_in.Bytes(m_in.U8());
    const int* kind = Pick(kinds, wanted, static_cast<uint32_t>(wanted));
    if (kind) m_host.Hook(*kind, record, ControlPath(*kind, control));
}

// Paints of a dialog control (the animations advance on them).
void Player::Paint() {
    uint32_t wanted = m_in.U32();
    int times = m_in.U8();
    const std::vector<int>& paints = surface().Paints();
    const int* control = Pick(paints, static_cast<int>(wanted), wanted);
    if (!control) return;
    for (int i = 0; i < times && m_paints < kMaxPaints; ++i, ++m_paints) m_host.Paint(*control);
}

// A Lua call: the function's name up to a NUL (a name the modules did not
// register picks one by its bytes), the argument count, then each argument
// as a type byte and its value: 'n' a double, 'i' an int32, 's' a length
// and the bytes, 'b' a byte, 't' an empty table, anything else nil.
void Player::Lua() {
    std::string name = m_in.Text(kMaxNameLength);
    int count = m_in.U8() % (kMaxLuaArgs + 1);
    uint32_t sum = 0;
    for (unsigned char c : name) sum = sum * 31 + c;
    const std::string* function = Pick(surface().functions, name, sum);
    if (!function) return;

    lua_State* L = m_host.ui().Lua();
    int top = lua_gettop(L);
    lua_getglobal(L, function->c_str());
    for (int i = 0; i < count; ++i) {
        switch (m_in.U8()) {
        case 'n': lua_pushnumber(L, m_in.F64()); break;
        case 'i': lua_pushinteger(L, m_in.I32()); break;
        case 's': {
            std::string text = m_in.Bytes(m_in.U8());
            lua_pushlstring(L, text.data(), text.size());
            break;
        }
        case 'b': lua_pushboolean(L, m_in.U8() != 0); break;
        case 't': lua_newtable(L); break;
        default: lua_pushnil(L); break;
        }
    }
    // A module's Lua function never raises an error; one that does is a
    // fault the fuzzer must see.
    if (lua_pcall(L, count, LUA_MULTRET, 0) != 0) {
        std::fprintf(stderr, "fuzz: %s raised: %s\n", function->c_str(), lua_tostring(L, -1));
        std::abort();
    }
    lua_settop(L, top);
}

// The UI opens a module's dialog (modules without one ignore it).
void Player::Open() {
    size_t module = m_in.U8();
    int mode = m_in.I32();
    if (!surface().modules.empty()) m_host.OpenDialog(surface().modules[module % surface().modules.size()], mode);
}

// An item of the world put into a cell: container, cell, item id, count and
// patches of its instance {offset, length, bytes}.
void Player::Give() {
    int container = m_in.U8();
    int cell = m_in.U8();
    uint32_t wanted = m_in.U32();
    int count = m_in.U8();
    std::map<size_t, std::string> instance = ReadPatches(m_in, false, item_instance::SIZE);
    const int* id = Pick(surface().items, static_cast<int>(wanted), wanted);
    if (id) m_host.Give(container, cell, *id, count, instance);
}

IHostItem* Player::ItemAt() {
    int container = m_in.U8();
    int cell = m_in.U8();
    return m_host.items().GetHostItemAt(container, 0, cell);
}

// A host event the modules listen to, each parameter read as its row says.
void Player::RaiseEvent() {
    size_t row = m_in.U8();
    if (surface().events.empty()) return;
    const EventRow& event = surface().events[row % surface().events.size()];
    intptr_t values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        switch (event.params[i]) {
        case Param::Int: values[i] = m_in.I32(); break;
        case Param::Record: {
            std::string bytes = m_in.Bytes(m_in.U8());
            // Exactly the record's size, so a read past it is caught.
            m_records.emplace_back(new unsigned char[event.sizes[i]]());
            std::memcpy(m_records.back().get(), bytes.data(), std::min(bytes.size(), event.sizes[i]));
            values[i] = reinterpret_cast<intptr_t>(m_records.back().get());
            break;
        }
        case Param::Item: values[i] = reinterpret_cast<intptr_t>(ItemAt()); break;
        case Param::Object: {
            IHostItem* item = ItemAt();
            values[i] = reinterpret_cast<intptr_t>(item ? item->GetItem() : nullptr);
            break;
        }
        case Param::Cell: {
            m_records.emplace_back(new unsigned char[16]());
            int32_t cell[2] = {m_in.U8(), m_in.U8()};
            std::memcpy(m_records.back().get(), cell, sizeof cell);
            values[i] = reinterpret_cast<intptr_t>(m_records.back().get());
            break;
        }
        }
    }
    m_host.Event(event.type, event.code, values[0], values[1], values[2], values[3]);
    m_records.clear();
}

// The account lock: 0 grants at once, 1 refuses, 2 holds, 3 grants what it holds.
void Player::Lock() {
    switch (m_in.U8() % 4) {
    case 0: m_host.lock().SetMode(hostsim::LockMode::Grant); break;
    case 1: m_host.lock().SetMode(hostsim::LockMode::Refuse); break;
    case 2: m_host.lock().SetMode(hostsim::LockMode::Hold); break;
    default: m_host.lock().GrantPending(); break;
    }
}

}  // namespace

bool Run(Session& session, const unsigned char* data, size_t size) {
    Reader in(data, size);
    Player player(session, in);
    bool reached = false;
    for (int actions = 0; actions < kMaxActions && !in.AtEnd();) {
        if (player.Play(static_cast<char>(in.U8()))) {
            reached = true;
            ++actions;
        }
    }
    return reached;
}

}  // namespace fuzz
