// The scenario functions for records and texts: pack and unpack (a small
// subset of Lua 5.3's string.pack, always little-endian), records packed
// with a layout of the world, and GBK.
#include "Gbk.h"
#include "ScenarioLua.h"
#include "StandIn.h"

namespace hostsim::scenario {

namespace {

// The largest width of one c or x item, and of a packed string: a record
// bigger than the host's receive buffer has no use.
constexpr size_t MAX_PACKED = 1 << 20;

// One Item is reused for a whole format. NextItem leaves the size alone for z, so it may still
// hold the previous item's width and must not be read there.
struct Item {
    char letter = 0;
    size_t size = 0;  // integer width, padding count or fixed string length
};

// Reads the next format item; false at the end. A bad item is a mistake.
bool NextItem(const char*& f, Item* item, const char* function) {
    while (*f == ' ' || *f == '<') ++f;
    // Spaces and '<' are skipped first, so trailing ones still end the format cleanly.
    if (!*f) return false;
    item->letter = *f++;
    size_t n = 0;
    bool hasNumber = false;
    while (*f >= '0' && *f <= '9') {
        n = n * 10 + static_cast<size_t>(*f++ - '0');
        // Tested after every digit, so a long run of digits is refused before the number can
        // overflow.
        if (n > MAX_PACKED) throw LuaMistake(std::string(function) + ": a width is at most " + std::to_string(MAX_PACKED));
        // Tells "c0", a valid empty field, from "c" without a length.
        hasNumber = true;
    }
    const std::string where(function);
    switch (item->letter) {
    case 'b': case 'B': item->size = 1; break;
    case 'h': case 'H': item->size = 2; break;
    case 'i': case 'I':
        item->size = hasNumber ? n : 4;
        // The limit of 4 bytes also keeps the shifts in Pack and Unpack valid: a width of 8 would
        // shift a 64-bit value by 64.
        if (item->size != 1 && item->size != 2 && item->size != 4) throw LuaMistake(where + ": integer widths are 1, 2 or 4");
        break;
    case 'z': break;
    case 's':
        item->size = hasNumber ? n : 1;
        if (item->size != 1) throw LuaMistake(where + ": only s1 is known");
        break;
    case 'x': item->size = hasNumber ? n : 1; break;
    case 'c':
        if (!hasNumber) throw LuaMistake(where + ": c needs a length");
        item->size = n;
        break;
    default: throw LuaMistake(where + ": unknown format letter '" + std::string(1, item->letter) + "'");
    }
    return true;
}

// Holds only for the integer letters; lower case is signed, upper case unsigned.
bool IsSigned(char letter) { return letter == 'b' || letter == 'h' || letter == 'i'; }

int Pack(lua_State* L) {
    const std::string format = Bytes(L, 1, "host.pack: the format");
    std::string out;
    // Lua argument 1 is the format, so values start at 2 and messages number them from 1. Padding
    // (x) uses up no argument.
    int arg = 2;
    Item item;
    const char* f = format.c_str();
    while (NextItem(f, &item, "host.pack")) {
        const std::string what = "host.pack: argument " + std::to_string(arg - 1);
        switch (item.letter) {
        case 'x': out.append(item.size, '\0'); break;
        case 'z': {
            const std::string text = Bytes(L, arg++, what);
            out += text;
            out += '\0';
            break;
        }
        case 's': {
            const std::string text = Bytes(L, arg++, what);
            // The length goes into a single byte, which cannot hold more than 255.
            if (text.size() > 255) throw LuaMistake("host.pack: s1 takes at most 255 bytes");
            out += static_cast<char>(text.size());
            out += text;
            break;
        }
        case 'c': {
            std::string fixed = Bytes(L, arg++, what);
            // Pads with zero bytes or cuts to the exact width: for c4, "ab" gains two zeros and
            // "abcdef" becomes "abcd".
            fixed.resize(item.size, '\0');
            out += fixed;
            break;
        }
        default: {
            const unsigned bits = static_cast<unsigned>(8 * item.size);
            // The range follows from the width: h takes -32768 to 32767, H takes 0 to 65535.
            const long long min = IsSigned(item.letter) ? -(1LL << (bits - 1)) : 0;
            const long long max = IsSigned(item.letter) ? (1LL << (bits - 1)) - 1 : (1LL << bits) - 1;
            const long long value = Integer(L, arg++, min, max, what);
            // Writes the lowest byte first. 258 as H gives the bytes 02 01, and -2 as h gives FE
            // FF, because the unsigned cast keeps two's complement.
            for (size_t i = 0; i < item.size; ++i)
                out += static_cast<char>((static_cast<unsigned long long>(value) >> (8 * i)) & 0xFF);
        }
        }
        // Tested after each item, so many items within their own limits cannot add up to a huge
        // record.
        if (out.size() > MAX_PACKED) throw LuaMistake("host.pack: the record is larger than " + std::to_string(MAX_PACKED) + " bytes");
    }
    PushBytes(L, out);
    return 1;
}

// host.unpack(fmt, s [, pos]): the values, then the position after them.
int Unpack(lua_State* L) {
    const std::string format = Bytes(L, 1, "host.unpack: the format");
    const std::string s = Bytes(L, 2, "host.unpack: the data");
    const size_t length = s.size();
    // Scenarios count positions from 1, the code from 0. One past the last byte is allowed, so
    // unpacking can resume at the very end of the data.
    size_t pos = static_cast<size_t>(
        OptInteger(L, 3, 1, 1, static_cast<long long>(length) + 1, "host.unpack: the start position") - 1);
    int pushed = 0;
    Item item;
    const char* f = format.c_str();
    // Compares with what is left instead of adding to pos, so nothing can overflow. This needs pos
    // never to pass length, which is why every read is checked before pos moves.
    const auto need = [&](size_t bytes) {
        if (bytes > length - pos) throw LuaMistake("host.unpack: data too short");
    };
    while (NextItem(f, &item, "host.unpack")) {
        // Two slots: one for this item's value and one for the position pushed after the loop.
        if (!lua_checkstack(L, 2)) throw LuaMistake("host.unpack: too many values");
        if (item.letter == 'z') {
            const size_t end = s.find('\0', pos);
            if (end == std::string::npos) throw LuaMistake("host.unpack: z runs past the data");
            lua_pushlstring(L, s.data() + pos, end - pos);
            pos = end + 1;
        } else if (item.letter == 's') {
            // The length byte must exist before it is read. The second check starts from the same
            // pos, so it counts that byte again.
            need(1);
            const size_t n = static_cast<unsigned char>(s[pos]);
            need(1 + n);
            lua_pushlstring(L, s.data() + pos + 1, n);
            pos += 1 + n;
        } else if (item.letter == 'x') {
            need(item.size);
            pos += item.size;
            // Padding yields no value, so it must skip the count below.
            continue;
        } else if (item.letter == 'c') {
            need(item.size);
            lua_pushlstring(L, s.data() + pos, item.size);
            pos += item.size;
        } else {
            need(item.size);
            unsigned long long value = 0;
            for (size_t i = 0; i < item.size; ++i)
                value |= static_cast<unsigned long long>(static_cast<unsigned char>(s[pos + i])) << (8 * i);
            long long number = static_cast<long long>(value);
            // When the top bit is set, subtracting 2 to the power of the width gives the negative
            // value: byte FF read as b is 255 - 256 = -1.
            if (IsSigned(item.letter) && (value >> (8 * item.size - 1)) & 1) number -= 1LL << (8 * item.size);
            lua_pushnumber(L, static_cast<lua_Number>(number));
            pos += item.size;
        }
        ++pushed;
    }
    // Turned back to counting from 1, so it can be passed as the start position of the next call.
    lua_pushinteger(L, static_cast<lua_Integer>(pos + 1));
    return pushed + 1;
}

// host.row(layout, fields): a record packed with a layout of the world.
int Row(lua_State* L) {
    StandIn& host = HostOf(L);
    const std::string name = Bytes(L, 1, "host.row: the layout");
    const LayoutSpec* layout = host.world().Layout(name);
    if (!layout) throw LuaMistake("host.row: no layout " + name);
    std::string row;
    // PackRow reports failure as a text, empty on success; it becomes a LuaMistake here so that a
    // half-built row is never returned.
    const std::string error = host.world().PackRow(L, 2, *layout, "host.row " + name, &row);
    if (!error.empty()) throw LuaMistake(error);
    PushBytes(L, row);
    return 1;
}

int Gbk(lua_State* L) {
    PushBytes(L, ToGbk(Bytes(L, 1, "host.gbk: the text")));
    return 1;
}

int Utf8(lua_State* L) {
    PushBytes(L, ToUtf8(Bytes(L, 1, "host.utf8: the text")));
    return 1;
}

}  // namespace

const Function kRecordFunctions[] = {
    {"pack", Guarded<Pack>}, {"unpack", Guarded<Unpack>}, {"row", Guarded<Row>},
    {"gbk", Guarded<Gbk>},   {"utf8", Guarded<Utf8>},     {nullptr, nullptr},
};

}  // namespace hostsim::scenario
