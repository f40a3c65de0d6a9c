#include "World.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Gbk.h"

namespace hostsim {

namespace {

size_t TypeWidth(const std::string& type) {
    if (type == "i8" || type == "u8" || type == "char") return 1;
    if (type == "i16" || type == "u16") return 2;
    if (type == "i32" || type == "u32" || type == "f32") return 4;
    return 0;
}

World* ThisWorld(lua_State* L) { return static_cast<World*>(lua_touserdata(L, lua_upvalueindex(1))); }

}  // namespace

// The builtins of the data files. Lua reports errors with a long jump, which
// must not cross C++ objects: each builtin does its work in an inner scope
// and raises the error, if any, only after that scope has ended.
struct WorldLoader {
    using Error = std::string;

    static bool Integer(lua_State* L, int index, long long* out) {
        if (!lua_isnumber(L, index)) return false;
        *out = static_cast<long long>(lua_tonumber(L, index));
        return true;
    }

    // Copies a non-empty error into `text`; the caller raises it once the
    // error object is gone.
    static bool Failed(const Error& error, char (&text)[512]) {
        if (error.empty()) return false;
        std::snprintf(text, sizeof text, "%s", error.c_str());
        return true;
    }

    static Error DoLayout(lua_State* L, World* world) {
        const char* name = lua_tostring(L, 1);
        long long size = 0;
        if (!name || !Integer(L, 2, &size) || size <= 0 || !lua_istable(L, 3)) return "layout(name, size, fields)";
        LayoutSpec layoutSpec;
        layoutSpec.size = static_cast<size_t>(size);
        lua_pushnil(L);
        while (lua_next(L, 3)) {
            const char* field = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : nullptr;
            if (!field || !lua_istable(L, -1)) return std::string("layout ") + name + ": field entries are {offset, type}";
            FieldSpec f;
            long long offset = -1, width = 0, count = 1, stride = 0;
            lua_rawgeti(L, -1, 1);
            bool hasOffset = Integer(L, -1, &offset);
            lua_pop(L, 1);
            lua_rawgeti(L, -1, 2);
            const char* type = lua_tostring(L, -1);
            f.type = type ? type : "";
            lua_pop(L, 1);
            lua_rawgeti(L, -1, 3);
            Integer(L, -1, &width);
            lua_pop(L, 1);
            lua_getfield(L, -1, "count");
            Integer(L, -1, &count);
            lua_pop(L, 1);
            lua_getfield(L, -1, "stride");
            Integer(L, -1, &stride);
            lua_pop(L, 1);
            f.width = width > 0 ? static_cast<size_t>(width) : 0;
            size_t elementWidth = f.type == "text" ? f.width : TypeWidth(f.type);
            if (!hasOffset || offset < 0 || elementWidth == 0 || count < 1)
                return std::string("layout ") + name + ": field " + field + " needs an offset and a known type";
            f.offset = static_cast<size_t>(offset);
            f.count = static_cast<size_t>(count);
            f.stride = stride > 0 ? static_cast<size_t>(stride) : elementWidth;
            if (f.offset + (f.count - 1) * f.stride + elementWidth > layoutSpec.size)
                return std::string("layout ") + name + ": field " + field + " lies outside the record";
            layoutSpec.fields[field] = f;
            lua_pop(L, 1);
        }
        world->m_layouts[name] = std::move(layoutSpec);
        return Error();
    }

    // A table of rows: made afresh, or (append) the rows added to the table
    // of that name or number, which is made when missing.
    static Error DoTable(lua_State* L, World* world, bool numbered, bool append = false) {
        long long id = 0;
        const char* given = numbered ? nullptr : lua_tostring(L, 1);
        if (numbered ? !Integer(L, 1, &id) : !given) return "a table needs a name or a number";
        std::string name = numbered ? std::to_string(id) : std::string(given);
        const char* layoutName = lua_tostring(L, 2);
        const LayoutSpec* layout = layoutName ? world->Layout(layoutName) : nullptr;
        if (!layout) return "table " + name + ": no layout " + (layoutName ? layoutName : "(none)");
        if (!lua_istable(L, 3)) return "table " + name + ": rows are a list";
        long long keyOffset = 0;
        Integer(L, 4, &keyOffset);
        DataTable* existing = !append ? nullptr
                              : numbered ? world->m_tables.FindNumbered(static_cast<int>(id))
                                         : world->m_tables.FindNamed(name);
        if (existing && existing->RowSize() != layout->size)
            return "table " + name + ": rows of " + layoutName + " do not fit its rows";
        DataTable& table = existing ? *existing
                           : numbered ? world->m_tables.Numbered(static_cast<int>(id), layout->size, static_cast<size_t>(keyOffset))
                                      : world->m_tables.Named(name, layout->size, static_cast<size_t>(keyOffset));
        size_t n = lua_objlen(L, 3);
        for (size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L, 3, static_cast<int>(i));
            std::string row;
            Error error = world->PackRow(L, lua_gettop(L), *layout, "table " + name + " row " + std::to_string(i), &row);
            lua_pop(L, 1);
            if (!error.empty()) return error;
            table.AddRow(row);
        }
        return Error();
    }

    static Error DoInclude(lua_State* L, World* world, bool* loaded) {
        const char* file = lua_tostring(L, 1);
        if (!file) return "include(file)";
        std::string name(file);
        if (name.find("..") != std::string::npos || name.empty() || name[0] == '/')
            return "include: " + name + " is not a file of the world folder";
        std::string path = world->m_folder + "/" + name;
        *loaded = luaL_loadfile(L, path.c_str()) == 0;
        return Error();
    }

    static int Layout(lua_State* L) {
        char text[512];
        if (Failed(DoLayout(L, ThisWorld(L)), text)) return luaL_error(L, "%s", text);
        return 0;
    }
    static int NamedTable(lua_State* L) {
        char text[512];
        if (Failed(DoTable(L, ThisWorld(L), false), text)) return luaL_error(L, "%s", text);
        return 0;
    }
    static int NumberedTable(lua_State* L) {
        char text[512];
        if (Failed(DoTable(L, ThisWorld(L), true), text)) return luaL_error(L, "%s", text);
        return 0;
    }
    static int MoreRows(lua_State* L) {
        char text[512];
        if (Failed(DoTable(L, ThisWorld(L), lua_type(L, 1) == LUA_TNUMBER, true), text)) return luaL_error(L, "%s", text);
        return 0;
    }
    static int Include(lua_State* L) {
        bool loaded = false;
        char text[512];
        if (Failed(DoInclude(L, ThisWorld(L), &loaded), text)) return luaL_error(L, "%s", text);
        if (!loaded) return lua_error(L);  // the loader's message is on the stack
        lua_call(L, 0, 0);
        return 0;
    }

    // The integer field `key` of the table at `index`, when it is one.
    static void IntField(lua_State* L, int index, const char* key, long long* out) {
        lua_getfield(L, index, key);
        Integer(L, -1, out);
        lua_pop(L, 1);
    }

    // Packs the list `key` of the character table at index 1 into rows of
    // `layoutName` (an entry's `_layout` names another layout).
    static Error DoCharacterList(lua_State* L, World* world, const char* key, const char* layoutName,
                                 std::vector<std::string>* rows) {
        lua_getfield(L, 1, key);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return Error();
        }
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return std::string("character: ") + key + " is a list";
        }
        const int list = lua_gettop(L);
        Error error;
        for (size_t i = 1, n = lua_objlen(L, list); i <= n && error.empty(); ++i) {
            lua_rawgeti(L, list, static_cast<int>(i));
            const int entry = lua_gettop(L);
            std::string layout = layoutName;
            if (lua_istable(L, entry)) {
                lua_getfield(L, entry, "_layout");
                if (lua_isstring(L, -1)) layout = lua_tostring(L, -1);
                lua_pop(L, 1);
                lua_pushnil(L);
                lua_setfield(L, entry, "_layout");
            }
            const LayoutSpec* layoutSpec = world->Layout(layout);
            std::string row;
            if (!layoutSpec)
                error = "character: no layout " + layout;
            else
                error = world->PackRow(L, entry, *layoutSpec, std::string("character ") + key + " " + std::to_string(i), &row);
            if (error.empty()) rows->push_back(row);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return error;
    }

    static Error DoCharacter(lua_State* L, World* world) {
        if (!lua_istable(L, 1)) return "character{ ... }";
        CharacterSpec character;
        character.present = true;
        long long v = 0;
        const struct {
            const char* key;
            int* field;
        } numbers[] = {
            {"id", &character.id},           {"level", &character.level},       {"profession", &character.profession},
            {"school", &character.school},   {"bag_size", &character.bagSize},  {"bag_size_value", &character.bagSizeValue},
            {"pet_cells", &character.petCells}, {"money1", &character.money1},  {"gold", &character.gold},
            {"silver1", &character.silver1}, {"silver2", &character.silver2},
        };
        for (const auto& number : numbers) {
            v = *number.field;
            IntField(L, 1, number.key, &v);
            *number.field = static_cast<int>(v);
        }
        long long low = 0, high = 0;
        IntField(L, 1, "guid_low", &low);
        IntField(L, 1, "guid_high", &high);
        character.guid = (static_cast<uint64_t>(high & 0xFFFFFFFF) << 32) | static_cast<uint64_t>(low & 0xFFFFFFFF);
        lua_getfield(L, 1, "first_login");
        character.firstLogin = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        const struct {
            const char* key;
            const char* layout;
            std::vector<std::string>* rows;
        } lists[] = {
            {"bag", "item_instance", &character.bag},
            {"worn", "item_instance", &character.worn},
            {"shortcuts", "shortcut", &character.shortcuts},
            {"pets", "pet_entry", &character.pets},
        };
        for (const auto& list : lists) {
            Error error = DoCharacterList(L, world, list.key, list.layout, list.rows);
            if (!error.empty()) return error;
        }
        world->m_character = std::move(character);
        return Error();
    }

    static int Character(lua_State* L) {
        char text[512];
        if (Failed(DoCharacter(L, ThisWorld(L)), text)) return luaL_error(L, "%s", text);
        return 0;
    }

    static int Image(lua_State* L) {
        long long w = 0, h = 0, frames = 1;
        const char* path = lua_tostring(L, 1);
        if (!path || !Integer(L, 2, &w) || !Integer(L, 3, &h)) return luaL_error(L, "image(path, width, height [, frames])");
        Integer(L, 4, &frames);
        ThisWorld(L)->SetImage(path, ImageInfo{static_cast<int>(w), static_cast<int>(h), static_cast<int>(frames)});
        return 0;
    }

    static int Message(lua_State* L) {
        long long id = 0;
        const char* text = lua_tostring(L, 2);
        if (!Integer(L, 1, &id) || !text) return luaL_error(L, "message(id, text)");
        ThisWorld(L)->m_messages[static_cast<int>(id)] = ToGbk(text);
        return 0;
    }

    static int Profession(lua_State* L) {
        long long id = 0;
        const char* text = lua_tostring(L, 2);
        if (!Integer(L, 1, &id) || !text) return luaL_error(L, "profession(id, name)");
        ThisWorld(L)->m_professions[static_cast<int>(id)] = ToGbk(text);
        return 0;
    }
};

std::string World::PackRow(lua_State* L, int index, const LayoutSpec& layout, const std::string& where,
                           std::string* out) const {
    std::string& row = *out;
    row.assign(layout.size, '\0');
    if (!lua_istable(L, index)) return where + ": a row is a table";
    auto put = [&](const FieldSpec& f, size_t offset, int valueIndex, const char* field) -> std::string {
        if (f.type == "text") {
            if (!lua_isstring(L, valueIndex)) return where + ": " + field + " is a text";
            std::string gbk = ToGbk(lua_tostring(L, valueIndex));
            std::memcpy(&row[offset], gbk.data(), std::min(gbk.size(), f.width));
            return std::string();
        }
        if (f.type == "char" && lua_type(L, valueIndex) == LUA_TSTRING) {
            size_t len = 0;
            const char* c = lua_tolstring(L, valueIndex, &len);
            row[offset] = len ? c[0] : '\0';
            return std::string();
        }
        if (!lua_isnumber(L, valueIndex)) return where + ": " + field + " is a number";
        double number = lua_tonumber(L, valueIndex);
        if (f.type == "f32") {
            float v = static_cast<float>(number);
            std::memcpy(&row[offset], &v, 4);
            return std::string();
        }
        uint32_t bits = static_cast<uint32_t>(static_cast<long long>(number));
        std::memcpy(&row[offset], &bits, TypeWidth(f.type));  // little-endian, as the records are
        return std::string();
    };

    std::string error;
    lua_pushnil(L);
    while (error.empty() && lua_next(L, index)) {
        const char* field = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : nullptr;
        if (!field) {
            error = where + ": fields are named";
        } else if (std::strcmp(field, "_bytes") == 0) {
            if (!lua_istable(L, -1)) error = where + ": _bytes is a table";
            lua_pushnil(L);
            while (error.empty() && lua_next(L, -2)) {
                size_t len = 0;
                const char* bytes = lua_tolstring(L, -1, &len);
                long long offset = lua_isnumber(L, -2) ? static_cast<long long>(lua_tonumber(L, -2)) : -1;
                if (!bytes || offset < 0 || static_cast<size_t>(offset) + len > row.size())
                    error = where + ": raw bytes outside the record";
                else
                    std::memcpy(&row[static_cast<size_t>(offset)], bytes, len);
                lua_pop(L, 1);
            }
            if (!error.empty()) lua_pop(L, 1);  // the key lua_next left
        } else {
            auto it = layout.fields.find(field);
            if (it == layout.fields.end()) {
                error = where + ": the layout has no field " + field;
            } else if (it->second.count > 1) {
                const FieldSpec& f = it->second;
                if (!lua_istable(L, -1)) {
                    error = where + ": " + field + " is a list";
                } else {
                    size_t n = std::min(static_cast<size_t>(lua_objlen(L, -1)), f.count);
                    for (size_t i = 0; i < n && error.empty(); ++i) {
                        lua_rawgeti(L, -1, static_cast<int>(i + 1));
                        error = put(f, f.offset + i * f.stride, lua_gettop(L), field);
                        lua_pop(L, 1);
                    }
                }
            } else {
                error = put(it->second, it->second.offset, lua_gettop(L), field);
            }
        }
        lua_pop(L, 1);
        if (!error.empty()) lua_pop(L, 1);  // the key lua_next left
    }
    return error;
}

bool World::Load(const std::string& folder, std::string* error) {
    m_folder = folder;
    lua_State* L = luaL_newstate();
    if (!L) {
        if (error) *error = "no memory for Lua";
        return false;
    }
    luaL_openlibs(L);
    const struct {
        const char* name;
        lua_CFunction fn;
    } builtins[] = {
        {"layout", &WorldLoader::Layout},     {"named_table", &WorldLoader::NamedTable},
        {"numbered_table", &WorldLoader::NumberedTable}, {"image", &WorldLoader::Image},
        {"message", &WorldLoader::Message},   {"profession", &WorldLoader::Profession},
        {"include", &WorldLoader::Include},   {"more_rows", &WorldLoader::MoreRows},
        {"character", &WorldLoader::Character},
    };
    for (const auto& b : builtins) {
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, b.fn, 1);
        lua_setglobal(L, b.name);
    }
    std::string entry = folder + "/world.lua";
    bool ok = luaL_loadfile(L, entry.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0;
    if (!ok && error) *error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "world: unknown error";
    lua_close(L);
    return ok;
}

const ImageInfo* World::Image(const std::string& path) const {
    auto it = m_images.find(NormalizeTableName(path));
    return it == m_images.end() ? nullptr : &it->second;
}

void World::SetImage(const std::string& path, ImageInfo info) { m_images[NormalizeTableName(path)] = info; }

std::string World::MessageText(int id) const {
    auto it = m_messages.find(id);
    return it == m_messages.end() ? std::string() : it->second;
}

const char* World::ProfessionName(int profession) const {
    auto it = m_professions.find(profession);
    return it == m_professions.end() ? "" : it->second.c_str();
}

const LayoutSpec* World::Layout(const std::string& name) const {
    auto it = m_layouts.find(name);
    return it == m_layouts.end() ? nullptr : &it->second;
}

}  // namespace hostsim
