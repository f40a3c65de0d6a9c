#include "ScenarioApi.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "Gbk.h"
#include "IWareloft.h"
#include "ModuleKeys.h"
#include "StandIn.h"

namespace hostsim {

namespace {

// Lua reports errors with a long jump, which must not cross C++ objects: the
// functions below do their C++ work in inner scopes or helpers and raise an
// error only from a frame that holds none.
StandIn* Host(lua_State* L) { return static_cast<StandIn*>(lua_touserdata(L, lua_upvalueindex(1))); }

intptr_t OptInteger(lua_State* L, int index) {
    return lua_isnumber(L, index) ? static_cast<intptr_t>(static_cast<long long>(lua_tonumber(L, index))) : 0;
}

void PushBytes(lua_State* L, const std::string& bytes) { lua_pushlstring(L, bytes.data(), bytes.size()); }

void SetField(lua_State* L, const char* key, lua_Number value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}
void SetField(lua_State* L, const char* key, const std::string& value) {
    PushBytes(L, value);
    lua_setfield(L, -2, key);
}

int Event(lua_State* L) {
    int result = Host(L)->Event(static_cast<int>(OptInteger(L, 1)), static_cast<int>(OptInteger(L, 2)), OptInteger(L, 3),
                                OptInteger(L, 4), OptInteger(L, 5), OptInteger(L, 6));
    lua_pushinteger(L, result);
    return 1;
}

int ServerMessage(lua_State* L) {
    size_t length = 0;
    const char* body = lua_tolstring(L, 2, &length);
    if (!lua_isnumber(L, 1) || !body) return luaL_error(L, "host.server(msgId, body)");
    int result = Host(L)->Server(static_cast<int>(lua_tointeger(L, 1)), std::string(body, length));
    lua_pushinteger(L, result);
    return 1;
}

int Tick(lua_State* L) {
    if (!lua_isnumber(L, 1)) return luaL_error(L, "host.tick(ms)");
    Host(L)->Tick(static_cast<int>(lua_tointeger(L, 1)));
    return 0;
}

int Hook(lua_State* L) {
    size_t length = 0;
    const char* record = lua_tolstring(L, 2, &length);
    if (!lua_isnumber(L, 1) || !record) return luaL_error(L, "host.hook(kind, record [, controlPath])");
    const char* control = lua_tostring(L, 3);
    int result = 0;
    {
        HookResult r = Host(L)->Hook(static_cast<int>(lua_tointeger(L, 1)), std::string(record, length),
                                     control ? control : "");
        result = r.result;
        PushBytes(L, r.record);
    }
    lua_pushinteger(L, result);
    lua_insert(L, -2);
    return 2;
}

// host.open(key [, mode]): the UI opens a workshop dialog.
int Open(lua_State* L) {
    const char* key = lua_tostring(L, 1);
    if (!key) return luaL_error(L, "host.open(moduleKey [, mode])");
    bool opened = false;
    {
        std::string name(key);
        opened = Host(L)->OpenDialog(name, static_cast<int>(OptInteger(L, 2)));
    }
    lua_pushboolean(L, opened);
    return 1;
}

// host.give(container, cell, id, count [, patches]): patches maps instance
// offsets to byte strings. True when the item was put.
int Give(lua_State* L) {
    if (!lua_isnumber(L, 1) || !lua_isnumber(L, 2) || !lua_isnumber(L, 3) || !lua_isnumber(L, 4))
        return luaL_error(L, "host.give(container, cell, id, count [, patches])");
    bool given = false;
    {
        std::map<size_t, std::string> patches;
        if (lua_istable(L, 5)) {
            lua_pushnil(L);
            while (lua_next(L, 5)) {
                size_t length = 0;
                const char* bytes = lua_isnumber(L, -2) && lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &length) : nullptr;
                if (bytes && lua_tonumber(L, -2) >= 0) patches[static_cast<size_t>(lua_tonumber(L, -2))] = std::string(bytes, length);
                lua_pop(L, 1);
            }
        }
        given = Host(L)->Give(static_cast<int>(lua_tointeger(L, 1)), static_cast<int>(lua_tointeger(L, 2)),
                              static_cast<int>(lua_tointeger(L, 3)), static_cast<int>(lua_tointeger(L, 4)), patches) != nullptr;
    }
    lua_pushboolean(L, given);
    return 1;
}

// Paints a dialog control `times` times (default once); the images drawn, in
// order, as {image, x, y, frame}.
int Paint(lua_State* L) {
    if (!lua_isnumber(L, 1)) return luaL_error(L, "host.paint(control [, times])");
    int control = static_cast<int>(lua_tointeger(L, 1));
    int times = lua_isnumber(L, 2) ? static_cast<int>(lua_tointeger(L, 2)) : 1;
    lua_newtable(L);
    int drawn = 0;
    for (int i = 0; i < times; ++i) {
        size_t mark = Host(L)->calls().All().size();
        Host(L)->Paint(control);
        const std::vector<CallRecord>& records = Host(L)->calls().All();
        for (size_t r = mark; r < records.size(); ++r) {
            if (records[r].op != "IImage::DrawPart") continue;
            PushBytes(L, records[r].args);
            lua_rawseti(L, -2, ++drawn);
        }
    }
    return 1;
}

// pack and unpack: a small subset of Lua 5.3's string.pack, always little-endian.
struct Item {
    char letter = 0;
    size_t size = 0;  // integer width, padding count or fixed string length
};

// Reads the next format item; false at the end. `error` is set for a bad one.
bool NextItem(const char*& f, Item* item, const char** error) {
    while (*f == ' ' || *f == '<') ++f;
    if (!*f) return false;
    item->letter = *f++;
    size_t n = 0;
    bool hasNumber = false;
    while (*f >= '0' && *f <= '9') {
        n = n * 10 + static_cast<size_t>(*f++ - '0');
        hasNumber = true;
    }
    switch (item->letter) {
    case 'b': case 'B': item->size = 1; break;
    case 'h': case 'H': item->size = 2; break;
    case 'i': case 'I':
        item->size = hasNumber ? n : 4;
        if (item->size != 1 && item->size != 2 && item->size != 4) *error = "integer widths are 1, 2 or 4";
        break;
    case 'z': break;
    case 's':
        item->size = hasNumber ? n : 1;
        if (item->size != 1) *error = "only s1 is known";
        break;
    case 'x': item->size = hasNumber ? n : 1; break;
    case 'c':
        if (!hasNumber) *error = "c needs a length";
        item->size = n;
        break;
    default: *error = "unknown format letter";
    }
    return true;
}

void AppendInteger(std::string& out, long long value, size_t width) {
    for (size_t i = 0; i < width; ++i) out += static_cast<char>((static_cast<unsigned long long>(value) >> (8 * i)) & 0xFF);
}

// Packs into `out`; the error text, or null.
const char* DoPack(lua_State* L, std::string& out) {
    const char* f = lua_tostring(L, 1);
    if (!f) return "host.pack(fmt, ...)";
    int arg = 2;
    Item item;
    const char* error = nullptr;
    while (NextItem(f, &item, &error)) {
        if (error) return error;
        switch (item.letter) {
        case 'x': out.append(item.size, '\0'); break;
        case 'z':
        case 's':
        case 'c': {
            size_t length = 0;
            const char* text = lua_tolstring(L, arg++, &length);
            if (!text) return "a string argument is missing";
            if (item.letter == 'z') {
                out.append(text, length);
                out += '\0';
            } else if (item.letter == 's') {
                if (length > 255) return "s1 takes at most 255 bytes";
                out += static_cast<char>(length);
                out.append(text, length);
            } else {
                std::string fixed(text, std::min(length, item.size));
                fixed.resize(item.size, '\0');
                out += fixed;
            }
            break;
        }
        default:
            if (!lua_isnumber(L, arg)) return "a number argument is missing";
            AppendInteger(out, static_cast<long long>(lua_tonumber(L, arg++)), item.size);
        }
    }
    return nullptr;
}

int Pack(lua_State* L) {
    const char* error = nullptr;
    {
        std::string out;
        error = DoPack(L, out);
        if (!error) PushBytes(L, out);
    }
    if (error) return luaL_error(L, "host.pack: %s", error);
    return 1;
}

int Unpack(lua_State* L) {
    const char* f = lua_tostring(L, 1);
    size_t length = 0;
    const char* s = lua_tolstring(L, 2, &length);
    if (!f || !s) return luaL_error(L, "host.unpack(fmt, s [, pos])");
    size_t pos = lua_isnumber(L, 3) ? static_cast<size_t>(lua_tointeger(L, 3) - 1) : 0;
    int pushed = 0;
    Item item;
    const char* error = nullptr;
    while (!error && NextItem(f, &item, &error)) {
        if (error) break;
        if (item.letter == 'z') {
            size_t end = pos;
            while (end < length && s[end] != '\0') ++end;
            if (end >= length) { error = "z runs past the data"; break; }
            lua_pushlstring(L, s + pos, end - pos);
            pos = end + 1;
        } else if (item.letter == 's') {
            if (pos >= length || pos + 1 + static_cast<unsigned char>(s[pos]) > length) { error = "data too short"; break; }
            size_t n = static_cast<unsigned char>(s[pos]);
            lua_pushlstring(L, s + pos + 1, n);
            pos += 1 + n;
        } else if (item.letter == 'x') {
            if (pos + item.size > length) { error = "data too short"; break; }
            pos += item.size;
            continue;
        } else if (item.letter == 'c') {
            if (pos + item.size > length) { error = "data too short"; break; }
            lua_pushlstring(L, s + pos, item.size);
            pos += item.size;
        } else {
            if (pos + item.size > length) { error = "data too short"; break; }
            unsigned long long value = 0;
            for (size_t i = 0; i < item.size; ++i) value |= static_cast<unsigned long long>(static_cast<unsigned char>(s[pos + i])) << (8 * i);
            bool isSigned = item.letter == 'b' || item.letter == 'h' || item.letter == 'i';
            long long number = static_cast<long long>(value);
            if (isSigned && item.size < 8 && (value >> (8 * item.size - 1)) & 1) number -= 1LL << (8 * item.size);
            lua_pushnumber(L, static_cast<lua_Number>(number));
            pos += item.size;
        }
        ++pushed;
    }
    if (error) return luaL_error(L, "host.unpack: %s", error);
    lua_pushinteger(L, static_cast<lua_Integer>(pos + 1));
    return pushed + 1;
}

int Sent(lua_State* L) {
    std::vector<Request> requests = Host(L)->facts().TakeRequests();
    lua_createtable(L, static_cast<int>(requests.size()), 0);
    for (size_t i = 0; i < requests.size(); ++i) {
        lua_createtable(L, 0, 5);
        SetField(L, "path", requests[i].path);
        SetField(L, "msg", requests[i].msg);
        if (requests[i].func >= 0) SetField(L, "func", requests[i].func);
        if (requests[i].lock >= 0) SetField(L, "lock", requests[i].lock);
        SetField(L, "bytes", requests[i].bytes);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int Fired(lua_State* L) {
    std::vector<ScriptEvent> events = Host(L)->facts().TakeScripts();
    lua_createtable(L, static_cast<int>(events.size()), 0);
    for (size_t i = 0; i < events.size(); ++i) {
        lua_createtable(L, 0, 3);
        SetField(L, "id", events[i].id);
        SetField(L, "name", events[i].name);
        SetField(L, "args", ToUtf8(events[i].args));
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int Shown(lua_State* L) {
    std::vector<Message> messages = Host(L)->facts().TakeMessages();
    lua_createtable(L, static_cast<int>(messages.size()), 0);
    for (size_t i = 0; i < messages.size(); ++i) {
        lua_createtable(L, 0, 3);
        SetField(L, "kind", messages[i].kind);
        SetField(L, "id", messages[i].id);
        SetField(L, "text", ToUtf8(messages[i].text));
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int Lock(lua_State* L) {
    const char* mode = lua_isstring(L, 1) ? lua_tostring(L, 1) : "grant";
    LockMode m;
    if (std::strcmp(mode, "grant") == 0)
        m = LockMode::Grant;
    else if (std::strcmp(mode, "refuse") == 0)
        m = LockMode::Refuse;
    else if (std::strcmp(mode, "hold") == 0)
        m = LockMode::Hold;
    else
        return luaL_error(L, "host.lock: grant, refuse or hold");
    Host(L)->lock().SetMode(m);
    return 0;
}

int Grant(lua_State* L) {
    lua_pushinteger(L, Host(L)->lock().GrantPending());
    return 1;
}

int Answer(lua_State* L) {
    StandIn* host = Host(L);
    size_t boxes = host->ui().Boxes().size();
    if (boxes == 0) return luaL_error(L, "host.answer: no message box was shown");
    int answer = static_cast<int>(OptInteger(L, 1));
    size_t index = lua_isnumber(L, 2) ? static_cast<size_t>(lua_tointeger(L, 2) - 1) : boxes - 1;
    if (index >= boxes) return luaL_error(L, "host.answer: no such box");
    int result = host->AnswerBox(index, answer).result;
    lua_pushinteger(L, result);
    return 1;
}

int Cells(lua_State* L) {
    if (!lua_isnumber(L, 1)) return luaL_error(L, "host.cells(container)");
    std::vector<CellInfo> cells = Host(L)->Cells(static_cast<int>(lua_tointeger(L, 1)));
    lua_createtable(L, static_cast<int>(cells.size()), 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        lua_createtable(L, 0, 3);
        SetField(L, "index", cells[i].index);
        SetField(L, "id", cells[i].id);
        SetField(L, "count", cells[i].count);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int Login(lua_State* L) {
    lua_pushinteger(L, Host(L)->Login());
    return 1;
}

int Money(lua_State* L) {
    IWareloft* items = static_cast<IWareloft*>(Host(L)->registry().Lookup(KEY_WARELOFT));
    if (!items) return 0;
    lua_createtable(L, 0, 4);
    SetField(L, "money1", items->GetMoney1());
    SetField(L, "gold", items->GetGold());
    SetField(L, "silver1", items->GetSilver1());
    SetField(L, "silver2", items->GetSilver2());
    return 1;
}

// Packs into `out`; the error text ("" when none).
std::string DoRow(lua_State* L, StandIn* host, std::string* out) {
    const char* name = lua_tostring(L, 1);
    const LayoutSpec* layout = name ? host->world().Layout(name) : nullptr;
    if (!layout) return "host.row(layout, fields): no such layout";
    return host->world().PackRow(L, 2, *layout, std::string("host.row ") + name, out);
}

int Row(lua_State* L) {
    char error[512] = "";
    {
        std::string row;
        std::string why = DoRow(L, Host(L), &row);
        if (why.empty())
            PushBytes(L, row);
        else
            std::snprintf(error, sizeof error, "%s", why.c_str());
    }
    if (error[0]) return luaL_error(L, "%s", error);
    return 1;
}

int Convert(lua_State* L, bool toGbk) {
    size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    if (!text) return luaL_error(L, "a text is needed");
    PushBytes(L, toGbk ? ToGbk(std::string(text, length)) : ToUtf8(std::string(text, length)));
    return 1;
}
int Gbk(lua_State* L) { return Convert(L, true); }
int Utf8(lua_State* L) { return Convert(L, false); }

int Traceback(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_pushstring(L, message ? message : "(error without a message)");
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

}  // namespace

void InstallScenarioApi(lua_State* L, StandIn* host) {
    const struct {
        const char* name;
        lua_CFunction fn;
    } functions[] = {
        {"event", Event}, {"server", ServerMessage}, {"tick", Tick},   {"hook", Hook},   {"pack", Pack},
        {"unpack", Unpack}, {"sent", Sent},          {"fired", Fired}, {"shown", Shown}, {"lock", Lock},
        {"grant", Grant}, {"answer", Answer},        {"cells", Cells}, {"gbk", Gbk},     {"utf8", Utf8},
        {"login", Login}, {"money", Money},          {"row", Row},
        {"paint", Paint}, {"give", Give},    {"open", Open},
    };
    lua_createtable(L, 0, static_cast<int>(sizeof functions / sizeof functions[0]));
    for (const auto& f : functions) {
        lua_pushlightuserdata(L, host);
        lua_pushcclosure(L, f.fn, 1);
        lua_setfield(L, -2, f.name);
    }
    lua_setglobal(L, "host");
}

bool RunScenario(StandIn& host, const char* path, std::string* error) {
    lua_State* L = host.ui().Lua();
    InstallScenarioApi(L, &host);
    lua_pushcfunction(L, Traceback);
    int handler = lua_gettop(L);
    bool ok = luaL_loadfile(L, path) == 0 && lua_pcall(L, 0, 0, handler) == 0;
    if (!ok && error) *error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "unknown error";
    lua_settop(L, handler - 1);
    return ok;
}

}  // namespace hostsim
