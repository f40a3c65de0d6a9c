// The fuzz harnesses: one input is a sequence of actions (server messages,
// role data, UI hook records, Lua calls, dialogs opened, items given, paints,
// answers, ticks, host events) played against both real libraries in the
// stand-in host. See fuzz/README for the input format and the figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StandIn.h"

namespace fuzz {

// What an event parameter carries when an action raises a host event.
enum class Param : uint8_t {
    Int,     // an integer from the input
    Record,  // a record of the row's size, its bytes from the input
    Item,    // the host item in a cell the input names (or null)
    Object,  // the item object of that host item (or null)
    Cell,    // a 16-byte cell record {container, index, 0, 0}
};

struct EventRow {
    int type = 0;
    int code = 0;
    Param params[4] = {Param::Int, Param::Int, Param::Int, Param::Int};
    size_t sizes[4] = {0, 0, 0, 0};  // the records' sizes
};

// What the running stand-in offers an input, read from what the modules
// registered at their start (their event maps, hooks and Lua functions) and
// from the world, so a new module joins the harnesses without an edit here.
struct Surface {
    std::vector<int> messages;               // EVT_SERVER codes the modules listen to
    std::map<int, std::vector<int>> hooks;   // hook kind -> the filters other than 0
    // Hook kind -> the controls an input may name for it: its own filters,
    // and every kind's when one of its hooks has none (it sees every
    // control, and tells them apart by the control's id).
    std::map<int, std::vector<int>> controls;
    std::vector<std::string> functions;      // the Lua functions, by name
    std::vector<EventRow> events;            // other events the modules listen to
    std::vector<std::string> modules;        // the modules' registry keys
    std::vector<int> items;                  // item ids of the world's item tables

    static Surface Read(hostsim::StandIn& host);
    // The control ids that UIHOOK_CONTROL_DRAW hooks filter on (the paints).
    const std::vector<int>& Paints() const;
};

// The stand-in of the inputs: the world is loaded and the libraries mapped
// once; each input meets a stand-in booted and logged in, and Renew gives a
// fresh one after an input that reached it. Library statics (the text
// cache, file-scope peers, once-set origins) live on, as in the host.
class Session {
public:
    Session();
    ~Session();
    bool Open(std::string* error);
    hostsim::StandIn& Host() { return *m_host; }
    const Surface& surface() const { return m_surface; }
    // The role record of the world's character, as the login delivers it.
    const std::string& RoleRecord() const { return m_roleRecord; }
    void Renew();

private:
    bool Boot(std::string* error);

    hostsim::World m_world;
    std::vector<std::unique_ptr<hostsim::PluginLibrary>> m_libraries;
    std::unique_ptr<hostsim::StandIn> m_host;
    Surface m_surface;
    std::string m_roleRecord;
};

// Plays one input; true when at least one action reached the stand-in.
bool Run(Session& session, const unsigned char* data, size_t size);

// The input format's writer, for the seeds (FuzzSeeds.cpp) and the tests.
class Writer {
public:
    Writer& Login();
    Writer& Role(const std::map<uint32_t, std::string>& patches);
    Writer& Message(int id, const std::string& body);
    Writer& Sparse(int id, const std::map<uint32_t, std::string>& patches);
    Writer& Hook(int kind, int control, const std::string& record);
    Writer& Paint(int control, int times);
    // A Lua call; each argument is a type byte and its value (see LuaNumber...).
    Writer& Lua(const std::string& name, const std::vector<std::string>& args = {});
    Writer& Open(int module, int mode);
    Writer& Give(int container, int cell, uint32_t id, int count,
                 const std::map<uint16_t, std::string>& patches = {});
    Writer& Answer(int box, int answer);
    Writer& Choose(int choice, int option);
    Writer& Tick(int ms);
    // A host event: the row's selector, then each parameter as its kind
    // reads it (Int: 4 bytes; Record: a length byte and the bytes; Item,
    // Object and Cell: container and cell bytes).
    Writer& Event(int row, const std::string& params);
    Writer& Lock(int mode);
    Writer& Mouse(bool over, int container, int index);
    // One of the host's own dialogs (by its number) shown or hidden.
    Writer& Shown(int dialog, bool shown);
    const std::string& Bytes() const { return m_bytes; }

    static std::string LuaNumber(double value);
    static std::string LuaInt(int32_t value);
    static std::string LuaString(const std::string& text);
    static std::string LuaBool(bool value);
    static std::string I32(int32_t value);

private:
    void Patches32(const std::map<uint32_t, std::string>& patches);
    std::string m_bytes;
};

// The action tags.
namespace tag {
inline constexpr char LOGIN = 'L';
inline constexpr char ROLE = 'R';
inline constexpr char MESSAGE = 'M';
inline constexpr char SPARSE = 'S';
inline constexpr char HOOK = 'H';
inline constexpr char PAINT = 'P';
inline constexpr char LUA = 'F';
inline constexpr char OPEN = 'O';
inline constexpr char GIVE = 'G';
inline constexpr char ANSWER = 'A';
inline constexpr char CHOOSE = 'C';
inline constexpr char TICK = 'T';
inline constexpr char EVENT = 'E';
inline constexpr char LOCK = 'K';
inline constexpr char MOUSE = 'X';
inline constexpr char SHOWN = 'W';
}  // namespace tag

// The harness's dictionary for afl-fuzz: the tags and the live tables'
// names and numbers, in AFL++'s dictionary format.
std::string Dictionary(const Surface& surface);

// The seeds of a harness ("server", "hooks" or "lua"): name -> input.
std::map<std::string, std::string> Seeds(const std::string& harness, Session& session);
// The first part of each road of the seeds that opens a dialog or a panel:
// its items placed and shown, before anything is started or answered. Name
// (the seed's) -> input.
std::map<std::string, std::string> SetUps(Session& session);

}  // namespace fuzz
