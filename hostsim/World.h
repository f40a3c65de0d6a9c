// The demo world: record tables, data files, images and message texts that
// the stand-in host serves, written readably as Lua data files in data/ and
// packed here into the rows the modules read.
//
// A data file calls:
//   layout(name, size, { field = {offset, type [, width]} ... })
//     types: i8 u8 i16 u16 i32 u32 f32, char (a one-character string or a
//     number), text (a UTF-8 string stored as GBK in `width` bytes), and any
//     of these with a count: {offset, "i32", count = 4, stride = 4} takes a
//     Lua array.
//   named_table(name, layoutName, rows [, keyOffset])    tables and data files by name
//   numbered_table(id, layoutName, rows [, keyOffset])   numbered tables
//   more_rows(name or id, layoutName, rows)              rows added to a table of another file
//   image(path, width, height [, frames])
//   message(id, text)                                    the host's text of a message number
//   profession(id, name)
//   character{ ... }                                     the player's character (CharacterSpec)
//                                                        numbers: id, level, profession, school, bag_size,
//                                                        bag_size_value, pet_cells, money1, gold, silver1,
//                                                        silver2, guid_low, guid_high, first_login, and the
//                                                        count bytes bag_count, worn_count, shortcut_count,
//                                                        pet_count; lists: bag, worn, shortcuts, pets
//   include(file)                                        another data file of the folder
// A row may hold `_bytes = { [offset] = "raw bytes" }` for anything else.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tables.h"

struct lua_State;

namespace hostsim {

struct ImageInfo {
    int width = 32;
    int height = 32;
    int frames = 1;
    bool missing = false;  // the library has no such file: CreateIImageByPath answers null
};

struct FieldSpec {
    size_t offset = 0;
    std::string type;
    size_t width = 0;   // text width
    size_t count = 1;   // array elements
    size_t stride = 0;  // bytes between elements
};

// The largest record a layout may describe.
inline constexpr size_t MAX_LAYOUT_SIZE = 1 << 20;

struct LayoutSpec {
    size_t size = 0;
    std::map<std::string, FieldSpec> fields;
};

// The player's character of the demo world, from which the stand-in builds
// the role record of the login. Its bag, worn equipment, shortcuts and pets
// are rows packed with the world's layouts ("item_instance" unless an entry
// names another with `_layout`, "shortcut", "pet_entry").
struct CharacterSpec {
    bool present = false;
    int id = 1;
    uint64_t guid = 0;
    int level = 1;
    int profession = 0;
    int school = 0;  // which first skills a first login sets up (actor attribute 108)
    bool firstLogin = false;
    int bagSize = 24;
    // The count bytes of the lists in the role record; -1: the number of
    // entries. Only as many entries as a block has room for are written.
    int bagCount = -1;
    int wornCount = -1;
    int shortcutCount = -1;
    int petCount = -1;
    int bagSizeValue = 0;
    int petCells = 0;
    int money1 = 0;
    int gold = 0;
    int silver1 = 0;
    int silver2 = 0;
    std::vector<std::string> bag;
    std::vector<std::string> worn;
    std::vector<std::string> shortcuts;
    std::vector<std::string> pets;
};

class World {
public:
    // Runs `folder`/world.lua; false with the reason in `error`.
    bool Load(const std::string& folder, std::string* error);

    TableStore& tables() { return m_tables; }
    const TableStore& tables() const { return m_tables; }
    const ImageInfo* Image(const std::string& path) const;
    void SetImage(const std::string& path, ImageInfo info);
    // The host's text of a message number (GBK), "" when the world has none.
    std::string MessageText(int id) const;
    void SetMessageText(int id, std::string gbk) { m_messages[id] = std::move(gbk); }
    const char* ProfessionName(int profession) const;
    const LayoutSpec* Layout(const std::string& name) const;
    const CharacterSpec& Character() const { return m_character; }
    CharacterSpec& Character() { return m_character; }

    // Packs one row of a layout from the Lua table at `index` of `state` into
    // `row`; the error ("" when none) names an unknown field or a value of the
    // wrong kind. The stack is as it was.
    std::string PackRow(lua_State* state, int index, const LayoutSpec& layout, const std::string& where,
                        std::string* row) const;
    // Reads a character table (at the absolute `index`) over `base`: the
    // numbers and lists it names replace the base's. The error ("" when none)
    // begins with `where`.
    std::string ReadCharacter(lua_State* state, int index, const CharacterSpec& base, const std::string& where,
                              CharacterSpec* out) const;

private:
    friend struct WorldLoader;

    std::string m_folder;
    TableStore m_tables;
    std::map<std::string, ImageInfo> m_images;
    std::map<int, std::string> m_messages;
    std::map<int, std::string> m_professions;
    std::map<std::string, LayoutSpec> m_layouts;
    CharacterSpec m_character;
};

}  // namespace hostsim
