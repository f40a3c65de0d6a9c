// Hook and Lua trampolines generated from member functions: the module they
// reach, the bounded hook record, the argument readers and the results, and
// the neutral answers once the module is gone.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Trampolines.h"

namespace {

// The module the trampolines reach. They are given no object, only the member as a template
// argument, and find this one through its CSingleton pointer. Each member notes what arrived, so a
// test can compare the converted arguments.
class CProbe : public CSingleton<CProbe> {
public:
    // The size comes from the hook kind, not from the caller, who passes a bare pointer. With a
    // null record both writes must be harmless too, as the member makes them without asking.
    int OnDrop(HookRecord record) {
        recordSize = record.Size();
        hadRecord = record.Data() != nullptr;
        record.U8(record.Size() - 1, 0x5A);  // the last byte the kind's record has
        record.U8(record.Size(), 0x5A);      // one past it: not written
        return 1;
    }
    int OnDraw(HookRecord, IUiControl* control) {
        seenControl = control;
        return 7;
    }

    void TakeInt(int value) { ints.push_back(value); }
    void TakeUnsigned(unsigned value) { unsigneds.push_back(value); }
    void TakeNumber(double value) { numbers.push_back(value); }
    void TakeBool(bool value) { bools.push_back(value); }
    // At most four characters arrive. The view is copied into a string, so the note does not
    // depend on Lua's memory after the call.
    void TakeText(LuaText<4> text) { texts.push_back(std::string(text.View())); }
    void TakeOptional(std::optional<int> value) { optionals.push_back(value); }
    void TakeTwo(int first, int second) {
        ints.push_back(first);
        ints.push_back(second);
    }
    int Count() const { return 41; }
    bool Flag() { return true; }
    const char* Name() { return "probe"; }
    double Ratio() { return 0.5; }
    // The value is above INT_MAX, 2147483647, so a result passed through a signed int would come
    // out wrong.
    unsigned Amount() { return 4000000000u; }
    // A member that takes the Lua state pushes its results itself and returns their number, unlike
    // Count, whose int is the result.
    int PushTwo(lua_State* L) {
        lua_pushinteger(L, 1);
        lua_pushinteger(L, 2);
        return 2;
    }

    size_t recordSize = 0;
    bool hadRecord = false;
    IUiControl* seenControl = nullptr;
    std::vector<int> ints;
    std::vector<unsigned> unsigneds;
    std::vector<double> numbers;
    std::vector<bool> bools;
    std::vector<std::string> texts;
    std::vector<std::optional<int>> optionals;
};

class Trampolines : public ::testing::Test {
protected:
    // The probe is made first, so the module exists before a script can run. The destructor's body
    // closes the state while the probe is still alive, since members go after it.
    Trampolines() : probe(std::make_unique<CProbe>()), L(luaL_newstate()) {
        const LuaRow rows[] = {
            {PLAIN_NAME("TakeInt"), LuaTo<&CProbe::TakeInt>},
            {PLAIN_NAME("TakeUnsigned"), LuaTo<&CProbe::TakeUnsigned>},
            {PLAIN_NAME("TakeNumber"), LuaTo<&CProbe::TakeNumber>},
            {PLAIN_NAME("TakeBool"), LuaTo<&CProbe::TakeBool>},
            {PLAIN_NAME("TakeText"), LuaTo<&CProbe::TakeText>},
            {PLAIN_NAME("TakeOptional"), LuaTo<&CProbe::TakeOptional>},
            {PLAIN_NAME("TakeTwo"), LuaTo<&CProbe::TakeTwo>},
            {PLAIN_NAME("Count"), LuaTo<&CProbe::Count>},
            {PLAIN_NAME("Flag"), LuaTo<&CProbe::Flag>},
            {PLAIN_NAME("Name"), LuaTo<&CProbe::Name>},
            {PLAIN_NAME("Ratio"), LuaTo<&CProbe::Ratio>},
            {PLAIN_NAME("Amount"), LuaTo<&CProbe::Amount>},
            {PLAIN_NAME("PushTwo"), LuaTo<&CProbe::PushTwo>},
            {PLAIN_NAME("ExactlyTwo"), LuaToExactly<&CProbe::TakeTwo>},
            {PLAIN_NAME("ExactlyNone"), LuaToExactly<&CProbe::Count>},
        };
        for (const LuaRow& row : rows) lua_register(L, row.name.Plain(), row.function);
    }
    ~Trampolines() override { lua_close(L); }

    // Runs a chunk; its results as texts ("nil", "true", numbers, strings).
    std::vector<std::string> Run(const std::string& chunk) {
        // Results are counted from the height the stack had before the chunk, so a chunk without
        // results gives an empty list. Restoring that height also removes an error message.
        int top = lua_gettop(L);
        std::vector<std::string> out;
        if (luaL_dostring(L, chunk.c_str()) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
        } else {
            for (int i = top + 1; i <= lua_gettop(L); ++i) {
                if (lua_isboolean(L, i))
                    out.push_back(lua_toboolean(L, i) ? "true" : "false");
                else
                    out.push_back(lua_isnil(L, i) ? "nil" : lua_tostring(L, i));
            }
        }
        lua_settop(L, top);
        return out;
    }

    std::unique_ptr<CProbe> probe;
    lua_State* L;
};

TEST_F(Trampolines, AHookGetsItsRecordBoundedByTheKindsSize) {
    // One byte more than the record's size, so that a write past its end would land in this buffer
    // and be seen.
    std::string record(hook_drop::SIZE + 1, '\0');
    UiHookCallback drop = HookTo<UIHOOK_CELL_DROP, &CProbe::OnDrop>;
    EXPECT_EQ(drop(reinterpret_cast<unsigned char*>(record.data()), nullptr), 1);
    EXPECT_EQ(probe->recordSize, hook_drop::SIZE);
    EXPECT_EQ(record[hook_drop::SIZE - 1], 0x5A);
    EXPECT_EQ(record[hook_drop::SIZE], 0);

    // A null record stays null: the member decides what that means.
    EXPECT_EQ(drop(nullptr, nullptr), 1);
    EXPECT_FALSE(probe->hadRecord);

    HookRow row = Hook<UIHOOK_CONTROL_DRAW, &CProbe::OnDraw>(57);
    EXPECT_EQ(row.kind, UIHOOK_CONTROL_DRAW);
    EXPECT_EQ(row.filter, 57);
    // Only the address matters here: OnDraw stores the pointer and does not use the object behind
    // it.
    IUiControl* control = reinterpret_cast<IUiControl*>(&record);
    EXPECT_EQ(row.callback(reinterpret_cast<unsigned char*>(record.data()), control), 7);
    EXPECT_EQ(probe->seenControl, control);
}

TEST_F(Trampolines, IntegersAreTruncatedAndClampedAndAnythingElseReadsZero) {
    // Fractions are cut towards zero, 2.9 to 2 and -2.9 to -2, and 1e12 stops at INT_MAX. 0/0 is
    // not a number and reads 0, while the text '12' converts to 12 by Lua's own rule.
    Run("TakeInt(7) TakeInt(2.9) TakeInt(-2.9) TakeInt(1e12) TakeInt(-1e12) TakeInt(0/0) TakeInt('12') "
        "TakeInt(nil) TakeInt({}) TakeInt(true) TakeInt()");
    EXPECT_EQ(probe->ints, (std::vector<int>{7, 2, -2, INT_MAX, INT_MIN, 0, 12, 0, 0, 0, 0}));
    Run("TakeTwo(3) TakeTwo(4, 5, 6)");  // missing arguments read 0, extra ones are left
    EXPECT_EQ(probe->ints, (std::vector<int>{7, 2, -2, INT_MAX, INT_MIN, 0, 12, 0, 0, 0, 0, 3, 0, 4, 5}));
    // The unsigned reader has its own ends: -3 becomes 0 instead of wrapping, and 1e12 stops at
    // UINT32_MAX.
    Run("TakeUnsigned(4000000000.7) TakeUnsigned(-3) TakeUnsigned(1e12) TakeUnsigned(0/0) TakeUnsigned('9')");
    EXPECT_EQ(probe->unsigneds, (std::vector<unsigned>{4000000000u, 0, UINT32_MAX, 0, 9}));
}

TEST_F(Trampolines, AnExactCallTakesOnlyItsNumberOfArguments) {
    // Calls with one, three or no arguments do not reach the member. Only the third passes, and
    // its nil then reads 0, which leaves {5, 0}.
    Run("ExactlyTwo(1) ExactlyTwo(2, 3, 4) ExactlyTwo(5, nil) ExactlyTwo()");
    EXPECT_EQ(probe->ints, (std::vector<int>{5, 0}));  // a nil counts as an argument
    EXPECT_EQ(Run("return ExactlyNone()"), (std::vector<std::string>{"41"}));
    EXPECT_EQ(Run("return ExactlyNone(1)"), (std::vector<std::string>{"0"}));
}

TEST_F(Trampolines, NumbersBooleansTextsAndOptionalArguments) {
    // Not a number is replaced by 0, but minus infinity is passed on, hence the comparison below
    // -1e308.
    Run("TakeNumber(2.5) TakeNumber(0/0) TakeNumber('x') TakeNumber(-1/0)");
    ASSERT_EQ(probe->numbers.size(), 4u);
    EXPECT_EQ(probe->numbers[0], 2.5);
    EXPECT_EQ(probe->numbers[1], 0.0);
    EXPECT_EQ(probe->numbers[2], 0.0);
    EXPECT_LT(probe->numbers[3], -1e308);

    // Lua's truth applies, so the number 0 is true; only false, nil and a missing argument read
    // false.
    Run("TakeBool(true) TakeBool(false) TakeBool(nil) TakeBool(0) TakeBool()");
    EXPECT_EQ(probe->bools, (std::vector<bool>{true, false, false, true, false}));

    // A number is turned into text before it is cut, so 123456 gives "1234". A table or a missing
    // argument gives an empty text.
    Run("TakeText('abcdef') TakeText('ab') TakeText(123456) TakeText({}) TakeText()");
    EXPECT_EQ(probe->texts, (std::vector<std::string>{"abcd", "ab", "1234", "", ""}));

    // Nil and a missing argument both mean no value. 'x' is present but not a number, so it reads
    // as a value of 0.
    Run("TakeOptional(5) TakeOptional(nil) TakeOptional() TakeOptional('x')");
    EXPECT_EQ(probe->optionals, (std::vector<std::optional<int>>{5, std::nullopt, std::nullopt, 0}));
}

TEST_F(Trampolines, ResultsAndTheNeutralAnswersOnceTheModuleIsGone) {
    EXPECT_EQ(Run("return Count()"), (std::vector<std::string>{"41"}));
    EXPECT_EQ(Run("return Flag()"), (std::vector<std::string>{"true"}));
    EXPECT_EQ(Run("return Name()"), (std::vector<std::string>{"probe"}));
    EXPECT_EQ(Run("return Ratio()"), (std::vector<std::string>{"0.5"}));
    EXPECT_EQ(Run("return Amount()"), (std::vector<std::string>{"4000000000"}));  // as unsigned
    EXPECT_EQ(Run("return PushTwo()"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Run("return TakeInt(1)"), (std::vector<std::string>{}));

    // Destroying the probe clears the singleton pointer, but the Lua functions stay registered and
    // can still be called. Each then answers by its member's return type: 0, false, an empty text,
    // or no result at all.
    probe.reset();
    ASSERT_EQ(CSingleton<CProbe>::m_pSingleton, nullptr);
    EXPECT_EQ(Run("return Count()"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(Run("return Flag()"), (std::vector<std::string>{"false"}));
    EXPECT_EQ(Run("return Name()"), (std::vector<std::string>{""}));
    EXPECT_EQ(Run("return PushTwo()"), (std::vector<std::string>{}));
    EXPECT_EQ(Run("return TakeInt(1)"), (std::vector<std::string>{}));
    std::string record(hook_drop::SIZE, '\0');
    // The hook answers 0 where OnDrop would have returned 1, which shows that the member was not
    // entered.
    EXPECT_EQ((HookTo<UIHOOK_CELL_DROP, &CProbe::OnDrop>(reinterpret_cast<unsigned char*>(record.data()), nullptr)), 0);
}

}  // namespace
