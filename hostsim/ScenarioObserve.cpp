// The scenario functions that show what the modules did (requests, script
// events, messages, module events, host calls, log lines, sound cues, each
// since its last call) and what the host holds (cells, capacities).
#include "Gbk.h"
#include "ScenarioLua.h"
#include "StandIn.h"

namespace hostsim::scenario {

namespace {

// Pushes a list of rows, each made into a table by `fill`.
template <class T, class Fill>
void PushList(lua_State* L, const std::vector<T>& rows, Fill fill) {
    lua_createtable(L, static_cast<int>(rows.size()), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        lua_newtable(L);
        fill(rows[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

int Sent(lua_State* L) {
    PushList(L, HostOf(L).facts().TakeRequests(), [L](const Request& r) {
        SetField(L, "path", r.path);
        SetField(L, "msg", r.msg);
        if (r.func >= 0) SetField(L, "func", r.func);
        if (r.lock >= 0) {
            SetField(L, "lock", r.lock);
            SetField(L, "value", r.value);
        }
        SetField(L, "bytes", r.bytes);
    });
    return 1;
}

int Fired(lua_State* L) {
    PushList(L, HostOf(L).facts().TakeScripts(), [L](const ScriptEvent& e) {
        SetField(L, "id", e.id);
        SetField(L, "name", e.name);
        SetField(L, "args", ToUtf8(e.args));
        PushValues(L, e.values);
        lua_setfield(L, -2, "values");
    });
    return 1;
}

int Shown(lua_State* L) {
    PushList(L, HostOf(L).facts().TakeMessages(), [L](const Message& m) {
        SetField(L, "kind", m.kind);
        SetField(L, "id", m.id);
        SetField(L, "text", ToUtf8(m.text));
        PushValues(L, m.values);
        lua_setfield(L, -2, "values");
    });
    return 1;
}

// host.events(): the module events since the last call; a parameter that
// points at a record is the record's bytes.
int Events(lua_State* L) {
    PushList(L, HostOf(L).facts().TakeRaised(), [L](const RaisedEvent& e) {
        SetField(L, "sender", e.sender);
        if (e.target >= 0) SetField(L, "target", e.target);
        SetField(L, "type", e.type);
        SetField(L, "code", e.code);
        lua_createtable(L, e.count, 0);
        for (int i = 0; i < e.count; ++i) {
            auto record = e.records.find(i + 1);
            if (record != e.records.end())
                PushBytes(L, record->second);
            else
                lua_pushnumber(L, static_cast<lua_Number>(e.params[i]));
            lua_rawseti(L, -2, i + 1);
        }
        lua_setfield(L, -2, "params");
        SetField(L, "result", e.result);
    });
    return 1;
}

// host.calls([op]): the host operations called since the last call, of one
// operation ("IImage::DrawPart") or interface ("IImage"), or all.
int Calls(lua_State* L) {
    const std::string op = Given(L, 1) ? Bytes(L, 1, "host.calls: the operation") : std::string();
    PushList(L, HostOf(L).calls().Take(op), [L](const CallRecord& call) {
        SetField(L, "op", call.op);
        PushValues(L, call.values);
        lua_setfield(L, -2, "args");
    });
    return 1;
}

int Logs(lua_State* L) {
    PushList(L, HostOf(L).host().TakeLogs(), [L](const LogLine& line) {
        SetFlag(L, "source", line.source);
        if (line.source) {
            SetField(L, "level", line.level);
            SetField(L, "file", line.file);
            SetField(L, "line", line.line);
        } else {
            SetField(L, "channel", line.channel);
        }
        SetField(L, "text", ToUtf8(line.text));
        PushValues(L, line.values);
        lua_setfield(L, -2, "args");
    });
    return 1;
}

int Sounds(lua_State* L) {
    PushList(L, HostOf(L).facts().TakeSounds(), [L](const Sound& s) {
        SetField(L, "code", s.code);
        SetField(L, "p1", static_cast<lua_Number>(s.p1));
        SetField(L, "p2", static_cast<lua_Number>(s.p2));
    });
    return 1;
}

// host.cells(container [, page]): the filled cells with their items.
int Cells(lua_State* L) {
    const int container = Int(L, 1, "host.cells: the container");
    const int page = static_cast<int>(OptInteger(L, 2, 0, 0, INT_MAX, "host.cells: the page"));
    PushList(L, HostOf(L).Cells(container, page), [L](const CellInfo& c) {
        SetField(L, "index", c.index);
        SetField(L, "id", c.id);
        SetField(L, "count", c.count);
        SetField(L, "category", c.category);
        SetField(L, "guid_low", static_cast<lua_Number>(static_cast<uint32_t>(c.guid)));
        SetField(L, "guid_high", static_cast<lua_Number>(static_cast<uint32_t>(c.guid >> 32)));
        if (c.hasInstance) SetField(L, "instance", c.instance);
        lua_newtable(L);
        for (const auto& [attr, value] : c.attrs) {
            lua_pushnumber(L, value);
            lua_rawseti(L, -2, attr);
        }
        lua_setfield(L, -2, "attrs");
    });
    return 1;
}

// host.capacity(container [, page]): its cells, nil without the container.
int Capacity(lua_State* L) {
    const int container = Int(L, 1, "host.capacity: the container");
    const int page = static_cast<int>(OptInteger(L, 2, 0, 0, INT_MAX, "host.capacity: the page"));
    const int capacity = HostOf(L).Capacity(container, page);
    if (capacity < 0)
        lua_pushnil(L);
    else
        lua_pushinteger(L, capacity);
    return 1;
}

}  // namespace

const Function kObserveFunctions[] = {
    {"sent", Guarded<Sent>},     {"fired", Guarded<Fired>},   {"shown", Guarded<Shown>},
    {"events", Guarded<Events>}, {"calls", Guarded<Calls>},   {"logs", Guarded<Logs>},
    {"sounds", Guarded<Sounds>}, {"cells", Guarded<Cells>},   {"capacity", Guarded<Capacity>},
    {nullptr, nullptr},
};

}  // namespace hostsim::scenario
