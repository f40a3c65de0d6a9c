// Record tables and the demo world's data files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "Bytes.h"
#include "Gbk.h"
#include "StandIn.h"

namespace {

// Builds a two-row table by hand and checks key lookup against index lookup. Each row starts with
// its key, low byte first, so 01 02 03 04 is found as 0x04030201.
TEST(Tables, RowsByKeyAndIndex) {
    hostsim::TableStore store;
    hostsim::DataTable& table = store.Named("ResBin\\Mfx\\Sample.bin", 8);
    // The explicit length of 8 keeps the zero bytes. Without it the string would end at the first
    // one, and the second row would be a single byte.
    table.AddRow(std::string("\x01\x02\x03\x04\xAA\0\0\0", 8));
    table.AddRow(std::string("\x05\x00\x00\x00\xBB\0\0\0", 8));
    struct Case {
        int key;
        int size;
        int expectedRow;  // -1: none
    } cases[] = {
        {0x04030201, 4, 0}, {0x0201, 2, 0}, {0x01, 1, 0}, {5, 4, 1}, {5, 1, 1},
        {0x7F030201, 4, -1}, {0x0201, 3, -1},  // only 1, 2 and 4 are key sizes
        {0x11000005, 1, 1},                     // a 1-byte key compares the low byte
    };
    for (const Case& c : cases) {
        const unsigned char* row = table.FindRow(c.key, c.size);
        const unsigned char* expected = c.expectedRow < 0 ? nullptr : table.GetRow(c.expectedRow);
        // Addresses are compared, not contents: a lookup by key has to return the very row that
        // GetRow gives, or null when no row is expected.
        EXPECT_EQ(row, expected) << std::hex << c.key << " " << c.size;
    }
    EXPECT_EQ(table.GetRowCount(), 2);
    // With two rows the valid indexes are 0 and 1, so both neighbours of that range give null.
    EXPECT_EQ(table.GetRow(-1), nullptr);
    EXPECT_EQ(table.GetRow(2), nullptr);
    // Rows are writable in place.
    table.GetRow(1)[4] = 0xCC;
    EXPECT_EQ(table.FindRow(5, 4)[4], 0xCC);
    // Names compare without case and with either slash.
    EXPECT_EQ(store.FindNamed("resbin/mfx/SAMPLE.BIN"), &table);
    EXPECT_EQ(store.FindNamed("resbin/mfx/other.bin"), nullptr);
}

TEST(World, TheDemoWorldLoads) {
    hostsim::StandIn host;
    std::string error;
    ASSERT_TRUE(host.world().Load(hostsim::StandIn::DefaultWorldDir(), &error)) << error;
    hostsim::DataTable* general = host.tables().FindNamed("item_general");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->RowSize(), 706u);
    const unsigned char* stone = general->FindRow(20346030, 4);
    ASSERT_NE(stone, nullptr);
    // The name field is 32 bytes wide, and the extra byte leaves room for the terminator.
    char name[33];
    bytes::Text(stone, 706, 28, 32, name, sizeof name);
    EXPECT_STREQ(name, "精炼石");  // texts of the world are GBK, as the literals here are
    // This field holds the character '1', not the number 1. The 16-bit value after it starts at
    // the odd offset 573.
    EXPECT_EQ(bytes::U8(stone, 706, 572), '1');
    EXPECT_EQ(bytes::I16(stone, 706, 573), 40);
    EXPECT_NE(host.tables().FindNumbered(129), nullptr);
    EXPECT_EQ(host.world().MessageText(20022), "精炼成功");
    // The table loader serves them by name and counts what is open.
    IDataTable* opened = host.ledgerin().OpenTable("ITEM_GENERAL");
    EXPECT_EQ(opened, general);
    EXPECT_EQ(host.ledgerin().OpenCounts().size(), 1u);
    // Opened in upper case and closed in lower case, the table is still the same one. Its entry is
    // gone after the close, not kept with a zero count.
    host.ledgerin().CloseTable("item_general");
    EXPECT_TRUE(host.ledgerin().OpenCounts().empty());
}

// Writes a one-file world and loads it; the loader's error, "" when it loaded.
std::string LoadWorld(const std::string& text) {
    // This has to be a writable array, because mkdtemp replaces the X's in place with the name it
    // made.
    char folder[] = "/tmp/worldXXXXXX";
    if (!mkdtemp(folder)) return "no folder";
    std::string path = std::string(folder) + "/world.lua";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << text;
    hostsim::World world;
    std::string error;
    bool ok = world.Load(folder, &error);
    // The file goes first, since rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(folder);
    return ok ? std::string() : error;
}

TEST(World, DataFileMistakesAreReported) {
    // Put before each case's body. It fills its 8 bytes exactly: id takes 0 to 3 and name 4 to 7,
    // so the three raw bytes at offset 6 would end at 9, one past the record.
    const char* layout = "layout('r', 8, { id = {0, 'i32'}, name = {4, 'text', 4} })\n";
    struct Case {
        const char* body;
        const char* expected;  // part of the error, "" for none
    } cases[] = {
        {"named_table('t', 'r', { { id = 1, name = 'ab' } })", ""},
        {"named_table('t', 'r', { { id = 1, colour = 2 } })", "no field colour"},
        {"named_table('t', 'r', { { id = 'one' } })", "id is a number"},
        {"named_table('t', 'nosuch', { })", "no layout nosuch"},
        {"layout('bad', 4, { id = {2, 'i32'} })", "outside the record"},
        {"named_table('t', 'r', { { _bytes = { [6] = 'abc' } } })", "raw bytes outside"},
        {"include('../etc/passwd')", "not a file of the world folder"},
        // Numbers that would wrap a bound or ask for more than any record has.
        {"layout('big', 1e12, {})", "the size is a whole number from 1 to 1048576"},
        {"layout('wrap', 8, { a = {0, 'u8', count = 4294967297, stride = 4294967296} })\n"
         "named_table('w', 'wrap', { { a = {1, 2, 3} } })",
         "width, count and stride are whole numbers up to the record's size"},
        {"layout('long', 8, { a = {0, 'i32', count = 2, stride = 5} })", "outside the record"},
        {"layout('nan', 8, { a = {0/0, 'i32'} })", "needs an offset"},
        {"named_table('t', 'r', { { id = 1e300 } })", "id is a whole number from -2147483648 to 4294967295"},
        {"named_table('t', 'r', { { id = 1.5 } })", "id is a whole number"},
        {"named_table('t', 'r', { { _bytes = { [1e300] = 'a' } } })", "raw bytes outside"},
        {"numbered_table(0/0, 'r', { })", "a table needs a name or a number"},
        {"image('a.gsa', 1/0, 2)", "sizes and frames are whole numbers"},
    };
    for (const Case& c : cases) {
        std::string error = LoadWorld(std::string(layout) + c.body);
        // An empty expectation needs its own check, as searching for an empty text succeeds in any
        // error.
        if (*c.expected == '\0')
            EXPECT_EQ(error, "") << c.body;
        else
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.body << " gave: " << error;
    }
}

}  // namespace
