/*
 * Runs a folder's world.lua in a Lua state of its own and turns what it declares into layouts,
 * tables of packed rows, image sizes, numbered texts and a character. Load registers the builtins
 * of WorldLoader as closures holding the World, and closes the state at the end, so what is kept
 * must be copied out of Lua. Rows are packed into bytes by PackRow as soon as they are declared; a
 * layout must therefore come before the tables and character lists that use it. Whatever was
 * stored before a mistake stays in the World when Load fails.
 */
#include "World.h"

#include <lua.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Gbk.h"
#include "LuaSupport.h"

namespace hostsim {

namespace {

// 0 stands for an unknown type and also for "text", whose width comes from the field entry
// instead.
size_t TypeWidth(const std::string& type) {
    if (type == "i8" || type == "u8" || type == "char") return 1;
    if (type == "i16" || type == "u16") return 2;
    if (type == "i32" || type == "u32" || type == "f32") return 4;
    return 0;
}

// Works only inside the closures Load makes, whose first upvalue is the World.
World* ThisWorld(lua_State* L) { return static_cast<World*>(lua_touserdata(L, lua_upvalueindex(1))); }

// What a whole number of a field of the type may be: its signed and its
// unsigned range together (a u8 field takes -1 as 255).
void IntegerRange(const std::string& type, long long* min, long long* max) {
    // One byte gives -128 to 255, four bytes -2147483648 to 4294967295. The type must have a
    // width, as 0 would shift by a negative count; DoLayout lets no field of unknown type through.
    const size_t width = TypeWidth(type);
    *min = -(1LL << (8 * width - 1));
    *max = (1LL << (8 * width)) - 1;
}

// An optional integer: nothing there leaves *out as it is; a value that is
// no whole number from min to max is false.
bool OptionalInteger(lua_State* L, int index, long long min, long long max, long long* out) {
    return lua_isnoneornil(L, index) || LuaInteger(L, index, min, max, out);
}

}  // namespace

// The builtins of the data files. Each does its work guarded (LuaSupport.h):
// a mistake in a data file becomes a Lua error with the file and line, and
// the loader reports it.
struct WorldLoader {
    using Error = std::string;

    // Runs a builtin's work; a non-empty error is raised.
    template <Error (*Do)(lua_State*, World*)>
    static int Builtin(lua_State* L) {
        // `Do` is a template argument, so the lambda captures nothing and each builtin becomes a
        // plain function that Lua can register.
        return GuardedCall(L, [](lua_State* state) -> int {
            Error error = Do(state, ThisWorld(state));
            // Thrown as a C++ exception, so that strings and other locals are destroyed on the way
            // out; a direct lua_error could jump past their destructors.
            if (!error.empty()) throw LuaMistake(error);
            return 0;
        });
    }

    static Error DoLayout(lua_State* L, World* world) {
        const char* name = lua_tostring(L, 1);
        long long size = 0;
        if (!name || !lua_istable(L, 3)) return "layout(name, size, fields)";
        if (!LuaInteger(L, 2, 1, static_cast<long long>(MAX_LAYOUT_SIZE), &size))
            return std::string("layout ") + name + ": the size is a whole number from 1 to " +
                   std::to_string(MAX_LAYOUT_SIZE);
        LayoutSpec layoutSpec;
        layoutSpec.size = static_cast<size_t>(size);
        // lua_next expects the previous key on top of the stack, nil to begin with. In the loop
        // the key is at -2 and the field's entry at -1.
        lua_pushnil(L);
        while (lua_next(L, 3)) {
            // The key's type is checked first because lua_tostring changes a number in place, and
            // a changed key would confuse lua_next.
            const char* field = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : nullptr;
            if (!field || !lua_istable(L, -1)) return std::string("layout ") + name + ": field entries are {offset, type}";
            FieldSpec f;
            // Every number is at most the record's size, so the bound below cannot wrap.
            long long offset = -1, width = 0, count = 1, stride = 0;
            lua_rawgeti(L, -1, 1);
            // An offset equal to the size passes here, but the check of the field's end refuses
            // it, since an element has at least one byte.
            bool hasOffset = LuaInteger(L, -1, 0, size, &offset);
            lua_pop(L, 1);
            lua_rawgeti(L, -1, 2);
            const char* type = lua_tostring(L, -1);
            f.type = type ? type : "";
            lua_pop(L, 1);
            lua_rawgeti(L, -1, 3);
            bool numbersFit = OptionalInteger(L, -1, 0, size, &width);
            lua_pop(L, 1);
            lua_getfield(L, -1, "count");
            // The call stands before `&& numbersFit` so that it runs even after an earlier
            // failure. The failure is reported only once offset and type are known to be good.
            numbersFit = OptionalInteger(L, -1, 1, size, &count) && numbersFit;
            lua_pop(L, 1);
            lua_getfield(L, -1, "stride");
            numbersFit = OptionalInteger(L, -1, 0, size, &stride) && numbersFit;
            lua_pop(L, 1);
            f.width = static_cast<size_t>(width);
            // Only a text takes its width from the entry. A text without one gets 0 and is refused
            // below like an unknown type.
            size_t elementWidth = f.type == "text" ? f.width : TypeWidth(f.type);
            if (!hasOffset || elementWidth == 0)
                return std::string("layout ") + name + ": field " + field + " needs an offset and a known type";
            if (!numbersFit)
                return std::string("layout ") + name + ": field " + field +
                       ": width, count and stride are whole numbers up to the record's size";
            f.offset = static_cast<size_t>(offset);
            f.count = static_cast<size_t>(count);
            // Without a stride, or with 0, the elements lie next to each other.
            f.stride = stride > 0 ? static_cast<size_t>(stride) : elementWidth;
            // The end of the last element: offset 4, count 3, stride 8 and type u16 give 4 + 2 * 8
            // + 2 = 22, so the record needs at least 22 bytes. PackRow writes without a check of
            // its own and relies on this one.
            const unsigned long long end = static_cast<unsigned long long>(f.offset) +
                                           static_cast<unsigned long long>(f.count - 1) * f.stride + elementWidth;
            if (end > layoutSpec.size)
                return std::string("layout ") + name + ": field " + field + " lies outside the record";
            layoutSpec.fields[field] = f;
            // Drops the entry but leaves the key for the next lua_next.
            lua_pop(L, 1);
        }
        // Stored only after every field has passed. A second layout of the same name replaces the
        // first.
        world->m_layouts[name] = std::move(layoutSpec);
        return Error();
    }

    // A table of rows: made afresh, or (append) the rows added to the table
    // of that name or number, which is made when missing.
    static Error DoTable(lua_State* L, World* world, bool numbered, bool append = false) {
        // `numbered` decides whether the first argument is read as a number or as a name; the
        // name, or the number as text, also goes into the error messages.
        long long id = 0;
        const char* given = numbered ? nullptr : lua_tostring(L, 1);
        if (numbered ? !LuaInteger(L, 1, INT_MIN, INT_MAX, &id) : !given) return "a table needs a name or a number";
        std::string name = numbered ? std::to_string(id) : std::string(given);
        const char* layoutName = lua_tostring(L, 2);
        const LayoutSpec* layout = layoutName ? world->Layout(layoutName) : nullptr;
        if (!layout) return "table " + name + ": no layout " + (layoutName ? layoutName : "(none)");
        if (!lua_istable(L, 3)) return "table " + name + ": rows are a list";
        long long keyOffset = 0;
        if (!OptionalInteger(L, 4, 0, static_cast<long long>(layout->size), &keyOffset))
            return "table " + name + ": the key offset lies outside the row";
        // Looked up only when appending. For a table that exists already, the key offset given
        // with the new rows has no effect.
        DataTable* existing = !append ? nullptr
                              : numbered ? world->m_tables.FindNumbered(static_cast<int>(id))
                                         : world->m_tables.FindNamed(name);
        // Only the row sizes are compared, so rows of another layout with the same size may be
        // appended.
        if (existing && existing->RowSize() != layout->size)
            return "table " + name + ": rows of " + layoutName + " do not fit its rows";
        DataTable& table = existing ? *existing
                           : numbered ? world->m_tables.Numbered(static_cast<int>(id), layout->size, static_cast<size_t>(keyOffset))
                                      : world->m_tables.Named(name, layout->size, static_cast<size_t>(keyOffset));
        size_t n = lua_objlen(L, 3);
        for (size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L, 3, static_cast<int>(i));
            std::string row;
            // Rows are added one by one: when row 3 is wrong, rows 1 and 2 are already in the
            // table.
            Error error = world->PackRow(L, lua_gettop(L), *layout, "table " + name + " row " + std::to_string(i), &row);
            lua_pop(L, 1);
            if (!error.empty()) return error;
            table.AddRow(row);
        }
        return Error();
    }

    // Only loads the file as a chunk and leaves it on the stack, or the loader's message when
    // `loaded` is false. Include runs the chunk afterwards, outside the guard.
    static Error DoInclude(lua_State* L, World* world, bool* loaded) {
        const char* file = lua_tostring(L, 1);
        if (!file) return "include(file)";
        std::string name(file);
        // Any ".." in the name is refused, even inside a file name such as "a..b.lua".
        if (name.find("..") != std::string::npos || name.empty() || name[0] == '/')
            return "include: " + name + " is not a file of the world folder";
        std::string path = world->m_folder + "/" + name;
        *loaded = luaL_loadfile(L, path.c_str()) == 0;
        return Error();
    }

    static Error DoNamedTable(lua_State* L, World* world) { return DoTable(L, world, false); }
    static Error DoNumberedTable(lua_State* L, World* world) { return DoTable(L, world, true); }
    // The Lua type of the first argument picks the kind of table: 5 means the numbered table 5,
    // "5" the table named 5.
    static Error DoMoreRows(lua_State* L, World* world) { return DoTable(L, world, lua_type(L, 1) == LUA_TNUMBER, true); }

    static int Include(lua_State* L) {
        bool loaded = false;
        GuardedCall(L, [&loaded](lua_State* state) -> int {
            Error error = DoInclude(state, ThisWorld(state), &loaded);
            if (!error.empty()) throw LuaMistake(error);
            return 0;
        });
        if (!loaded) return lua_error(L);  // the loader's message is on the stack
        // Called without protection of its own, so an error in the included file travels up to the
        // lua_pcall in Load. The included file runs in the same state and sees the same builtins
        // and globals.
        lua_call(L, 0, 0);
        return 0;
    }

    static Error DoCharacter(lua_State* L, World* world) {
        CharacterSpec character;
        // Starts from a default character, so a second character() replaces the first as a whole
        // instead of adding to it. After a mistake the earlier character stays.
        Error error = world->ReadCharacter(L, 1, CharacterSpec(), "character", &character);
        if (error.empty()) world->m_character = std::move(character);
        return error;
    }

    static Error DoImage(lua_State* L, World* world) {
        long long w = 0, h = 0, frames = 1;
        const char* path = lua_tostring(L, 1);
        // Without a fourth argument the image has 1 frame.
        if (!path || !LuaInteger(L, 2, 0, INT_MAX, &w) || !LuaInteger(L, 3, 0, INT_MAX, &h) ||
            !OptionalInteger(L, 4, 0, INT_MAX, &frames))
            return "image(path, width, height [, frames]): sizes and frames are whole numbers from 0";
        world->SetImage(path, ImageInfo{static_cast<int>(w), static_cast<int>(h), static_cast<int>(frames)});
        return Error();
    }

    // message(id, text) and profession(id, name): a GBK text by number.
    static Error DoNumberedText(lua_State* L, std::map<int, std::string>* texts, const char* usage) {
        long long id = 0;
        const char* text = lua_tostring(L, 2);
        // The text is stored as GBK, and a later text for the same number replaces the earlier
        // one.
        if (!LuaInteger(L, 1, INT_MIN, INT_MAX, &id) || !text) return usage;
        (*texts)[static_cast<int>(id)] = ToGbk(text);
        return Error();
    }
    static Error DoMessage(lua_State* L, World* world) {
        return DoNumberedText(L, &world->m_messages, "message(id, text)");
    }
    static Error DoProfession(lua_State* L, World* world) {
        return DoNumberedText(L, &world->m_professions, "profession(id, name)");
    }
};

// The list `key` of the character table at `index`, packed into rows of
// `layoutName` (an entry's `_layout` names another layout); a list that is
// not there leaves `rows` as they are.
static std::string ReadCharacterList(lua_State* L, const World& world, int index, const char* key,
                                     const char* layoutName, const std::string& where, std::vector<std::string>* rows) {
    lua_getfield(L, index, key);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return std::string();
    }
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return where + ": " + key + " is a list";
    }
    // A list that is given replaces the one from the base character, so an empty list leaves no
    // rows.
    rows->clear();
    // An absolute index, because a negative one would point elsewhere once entries are pushed.
    const int list = lua_gettop(L);
    std::string error;
    for (size_t i = 1, n = lua_objlen(L, list); i <= n && error.empty(); ++i) {
        lua_rawgeti(L, list, static_cast<int>(i));
        const int entry = lua_gettop(L);
        std::string layout = layoutName;
        // lua_getfield on a value that is no table could raise a Lua error here. Such an entry
        // keeps the default layout and is reported by PackRow.
        if (lua_istable(L, entry)) {
            lua_getfield(L, entry, "_layout");
            if (lua_isstring(L, -1)) layout = lua_tostring(L, -1);
            lua_pop(L, 1);
        }
        const LayoutSpec* layoutSpec = world.Layout(layout);
        std::string row;
        if (!layoutSpec)
            error = where + ": no layout " + layout;
        else
            error = world.PackRow(L, entry, *layoutSpec, where + " " + key + " " + std::to_string(i), &row);
        if (error.empty()) rows->push_back(row);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return error;
}

// Works on a copy of `base` and hands it to `out` only when everything has been read, so `out` is
// untouched after an error. Fields the table does not name keep the values of `base`.
std::string World::ReadCharacter(lua_State* L, int index, const CharacterSpec& base, const std::string& where,
                                 CharacterSpec* out) const {
    if (!lua_istable(L, index)) return where + "{ ... }";
    CharacterSpec character = base;
    character.present = true;
    // The pointers lead into the local `character`, which therefore must not be replaced or moved
    // from before the loops are done.
    const struct {
        const char* key;
        int* field;
        long long min, max;
    } numbers[] = {
        {"id", &character.id, INT_MIN, INT_MAX},
        {"level", &character.level, INT_MIN, INT_MAX},
        {"profession", &character.profession, INT_MIN, INT_MAX},
        {"school", &character.school, INT_MIN, INT_MAX},
        {"bag_size", &character.bagSize, INT_MIN, INT_MAX},
        {"bag_size_value", &character.bagSizeValue, INT_MIN, INT_MAX},
        {"pet_cells", &character.petCells, 0, 255},
        {"money1", &character.money1, INT_MIN, INT_MAX},
        {"gold", &character.gold, INT_MIN, INT_MAX},
        {"silver1", &character.silver1, INT_MIN, INT_MAX},
        {"silver2", &character.silver2, INT_MIN, INT_MAX},
        // The count bytes of the lists, when they are to say something else
        // than the number of entries (at most a block's room are written).
        {"bag_count", &character.bagCount, 0, 255},
        {"worn_count", &character.wornCount, 0, 255},
        {"shortcut_count", &character.shortcutCount, 0, 255},
        {"pet_count", &character.petCount, 0, 255},
    };
    for (const auto& number : numbers) {
        lua_getfield(L, index, number.key);
        // Starts with the present value, since OptionalInteger leaves it alone when the key is
        // missing.
        long long v = *number.field;
        const bool fits = OptionalInteger(L, -1, number.min, number.max, &v);
        lua_pop(L, 1);
        if (!fits)
            return where + ": " + number.key + " is a whole number from " + std::to_string(number.min) + " to " +
                   std::to_string(number.max);
        *number.field = static_cast<int>(v);
    }
    // The 64-bit guid is given in two halves, as a Lua number, a double, holds whole numbers
    // exactly only up to 2^53. guid_low 5 and guid_high 2 give 0x0000000200000005.
    for (const char* half : {"guid_low", "guid_high"}) {
        lua_getfield(L, index, half);
        long long v = 0;
        const bool given = !lua_isnil(L, -1);
        const bool fits = OptionalInteger(L, -1, INT32_MIN, UINT32_MAX, &v);
        lua_pop(L, 1);
        if (!fits) return where + ": " + half + " is a 32-bit whole number";
        if (!given) continue;
        // The cast to 32 bits comes first so that a negative half does not spread its sign: -1
        // becomes 0xFFFFFFFF and leaves the other half alone.
        const uint64_t bits = static_cast<uint32_t>(v);
        character.guid = std::strcmp(half, "guid_low") == 0 ? (character.guid & ~0xFFFFFFFFull) | bits
                                                           : (character.guid & 0xFFFFFFFFull) | (bits << 32);
    }
    lua_getfield(L, index, "first_login");
    // Lua counts everything except false and nil as true, so first_login = 0 sets the flag.
    if (!lua_isnil(L, -1)) character.firstLogin = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    // The default layout names are looked up only for entries without a `_layout` of their own, so
    // a world with no shortcuts need not declare "shortcut".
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
        std::string error = ReadCharacterList(L, *this, index, list.key, list.layout, where, list.rows);
        if (!error.empty()) return error;
    }
    *out = std::move(character);
    return std::string();
}

// Packs the Lua table at `index` into the bytes of one record. `index` must be absolute, as the
// keys and values pushed here would shift a negative one. After an error `out` may hold a partly
// filled row, which callers must drop.
std::string World::PackRow(lua_State* L, int index, const LayoutSpec& layout, const std::string& where,
                           std::string* out) const {
    std::string& row = *out;
    // Fields the table does not name stay zero.
    row.assign(layout.size, '\0');
    if (!lua_istable(L, index)) return where + ": a row is a table";
    // Writes one element at `offset` and returns an error text, empty when it went well. The
    // element lies inside the row because DoLayout has checked the field's end.
    auto put = [&](const FieldSpec& f, size_t offset, int valueIndex, const char* field) -> std::string {
        if (f.type == "text") {
            if (!lua_isstring(L, valueIndex)) return where + ": " + field + " is a text";
            std::string gbk = ToGbk(lua_tostring(L, valueIndex));
            // The width counts GBK bytes, not characters. A longer text is cut, and one that fills
            // the field has no closing zero; a shorter one is followed by the zeros already there.
            std::memcpy(&row[offset], gbk.data(), std::min(gbk.size(), f.width));
            return std::string();
        }
        // Takes the first byte of the text as it is, without the change to GBK. A number given for
        // a char field goes on to the integer branch below.
        if (f.type == "char" && lua_type(L, valueIndex) == LUA_TSTRING) {
            size_t len = 0;
            const char* c = lua_tolstring(L, valueIndex, &len);
            row[offset] = len ? c[0] : '\0';
            return std::string();
        }
        // Asks for the exact Lua type, so a text such as "5" is refused although Lua could convert
        // it.
        if (lua_type(L, valueIndex) != LUA_TNUMBER) return where + ": " + field + " is a number";
        if (f.type == "f32") {
            const double number = lua_tonumber(L, valueIndex);
            // Checked before the cast, since a double outside the range of float has no defined
            // result.
            if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return where + ": " + field + " is no 32-bit real number";
            float v = static_cast<float>(number);
            std::memcpy(&row[offset], &v, 4);
            return std::string();
        }
        long long min = 0, max = 0, value = 0;
        IntegerRange(f.type, &min, &max);
        if (!LuaInteger(L, valueIndex, min, max, &value))
            return where + ": " + field + " is a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        // Negative values keep their low bytes: -1 in a u16 field becomes 0xFFFFFFFF, of which the
        // first two bytes, FF FF, are written.
        uint32_t bits = static_cast<uint32_t>(value);
        std::memcpy(&row[offset], &bits, TypeWidth(f.type));  // little-endian, as the records are
        return std::string();
    };

    std::string error;
    lua_pushnil(L);
    // The error is tested first because after a mistake the key is popped, and lua_next must not
    // be called without it. Lua gives the fields in no fixed order, so the result is unsettled
    // when `_bytes` and a named field cover the same bytes.
    while (error.empty() && lua_next(L, index)) {
        const char* field = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : nullptr;
        if (!field) {
            error = where + ": fields are named";
        } else if (std::strcmp(field, "_layout") == 0) {
            // the layout of a character list's entry, read by ReadCharacter
        } else if (std::strcmp(field, "_bytes") == 0) {
            if (!lua_istable(L, -1)) error = where + ": _bytes is a table";
            // Pushed even when `_bytes` is no table: the loop is then skipped, and the pop after
            // it removes this nil.
            lua_pushnil(L);
            while (error.empty() && lua_next(L, -2)) {
                size_t len = 0;
                const char* bytes = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &len) : nullptr;
                long long offset = -1;
                // The offset is checked before the subtraction, so it cannot wrap. In a record of
                // 16 bytes, offset 14 leaves room for 2.
                if (!bytes || !LuaInteger(L, -2, 0, static_cast<long long>(row.size()), &offset) ||
                    len > row.size() - static_cast<size_t>(offset))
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
                    // Surplus list entries are ignored, and missing ones leave their elements
                    // zero.
                    size_t n = std::min(static_cast<size_t>(lua_objlen(L, -1)), f.count);
                    for (size_t i = 0; i < n && error.empty(); ++i) {
                        lua_rawgeti(L, -1, static_cast<int>(i + 1));
                        // With offset 4 and stride 8 the third element, i = 2, goes to 20.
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

// Returns false with the message in `error`, which may be null. Nothing from an earlier load is
// cleared here.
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
        {"layout", &WorldLoader::Builtin<&WorldLoader::DoLayout>},
        {"named_table", &WorldLoader::Builtin<&WorldLoader::DoNamedTable>},
        {"numbered_table", &WorldLoader::Builtin<&WorldLoader::DoNumberedTable>},
        {"more_rows", &WorldLoader::Builtin<&WorldLoader::DoMoreRows>},
        {"image", &WorldLoader::Builtin<&WorldLoader::DoImage>},
        {"message", &WorldLoader::Builtin<&WorldLoader::DoMessage>},
        {"profession", &WorldLoader::Builtin<&WorldLoader::DoProfession>},
        {"character", &WorldLoader::Builtin<&WorldLoader::DoCharacter>},
        {"include", &WorldLoader::Include},
    };
    for (const auto& b : builtins) {
        // The closure takes this pointer as its upvalue 1, where ThisWorld finds it.
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, b.fn, 1);
        lua_setglobal(L, b.name);
    }
    std::string entry = folder + "/world.lua";
    // Loading and running both leave their message on top of the stack when they fail, so one
    // branch can report either.
    bool ok = luaL_loadfile(L, entry.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0;
    // An error value that is neither text nor number has no string form and gets the general
    // message. The text is copied here because lua_close frees Lua's own.
    if (!ok && error) *error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "world: unknown error";
    lua_close(L);
    return ok;
}

// Both this lookup and SetImage pass the path through NormalizeTableName; using it in only one of
// them would make stored images impossible to find.
const ImageInfo* World::Image(const std::string& path) const {
    auto it = m_images.find(NormalizeTableName(path));
    return it == m_images.end() ? nullptr : &it->second;
}

void World::SetImage(const std::string& path, ImageInfo info) { m_images[NormalizeTableName(path)] = info; }

std::string World::MessageText(int id) const {
    auto it = m_messages.find(id);
    return it == m_messages.end() ? std::string() : it->second;
}

// The pointer belongs to the stored text and lasts until the name for that number is changed. An
// unknown profession gives an empty text, not null.
const char* World::ProfessionName(int profession) const {
    auto it = m_professions.find(profession);
    return it == m_professions.end() ? "" : it->second.c_str();
}

// Null when there is no such layout, which callers must check. The pointer leads into the map, so
// declaring the name again changes the layout it points to.
const LayoutSpec* World::Layout(const std::string& name) const {
    auto it = m_layouts.find(name);
    return it == m_layouts.end() ? nullptr : &it->second;
}

}  // namespace hostsim
