// The embroidery's requests through the real libraries in the stand-in
// host: the material search, each request's checks and bytes and its send
// path, the confirmation of bound shuttles, and what the results change.
#include "EmbroiderFixture.h"

namespace {

class EmbroiderRequests : public EmbroiderTest {
protected:
    // The embroider tab with the fashion of bag cell 4 placed.
    void PlaceOn(int service, bool bound = false) {
        OpenService(service);
        GiveEmbroideredFashion(4, bound);
        ASSERT_EQ(RightClick(CONTAINER_BAG, 4).result, 1);
        ASSERT_EQ(FashionSource(), 4);
        Sent();
        MessageIds();
    }
    // A request's bytes: the opcode, the fashion in bag cell 4, the hole, then `rest`.
    static std::string Bytes(uint8_t opcode, int hole, std::initializer_list<int> rest, size_t size = equip_request::SIZE) {
        std::string bytes(size, '\0');
        bytes[0] = static_cast<char>(opcode);
        bytes[1] = 1;
        bytes[2] = static_cast<char>(0xFF);
        bytes[3] = 4;
        bytes[4] = 1;
        bytes[5] = static_cast<char>(hole);
        size_t at = 6;
        for (int value : rest) bytes[at++] = static_cast<char>(value);
        return bytes;
    }
    std::string Hex(const std::string& bytes) { return hostsim::Hex(bytes); }
    // The numbered messages since the last call (boxes left out).
    std::vector<int> Numbered() {
        std::vector<int> ids;
        for (const auto& m : host.facts().TakeMessages())
            if (m.kind == "message") ids.push_back(m.id);
        return ids;
    }
};

TEST_F(EmbroiderRequests, OpeningAHoleOfAnUnboundFashionWithBoundShuttlesAsksFirst) {
    PlaceOn(FUNC_EMBROID_OPEN);
    // 5 unbound and 3 bound shuttles: 6 unbound ones are not there.
    Give(10, SHUTTLE, 3);
    Give(11, SHUTTLE, 3, Bound(true));
    Give(12, SHUTTLE, 2);
    Lua("lua_Embroid_OpenHole(2)");
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(host.ui().Boxes().size(), 1u);
    EXPECT_EQ(host.ui().Boxes()[0].boxId, EMBROID_BOX_BOUND_SHUTTLES);
    EXPECT_EQ(host.ui().Boxes()[0].caption, "提示");
    EXPECT_EQ(host.ui().Boxes()[0].checkName, "Check Message");
    EXPECT_EQ(host.AnswerBox(0, 1).result, 1);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "request");
    EXPECT_EQ(sent[0].func, FUNC_EMBROID_OPEN);
    // The bound stack first, then an unbound one as the picker takes them: 3 + 3.
    EXPECT_EQ(Hex(sent[0].bytes), Hex(Bytes(EQUIP_OP_EMBROID_OPEN, 2, {2, 0, 1, 0xFF, 11, 3, 1, 0xFF, 10, 3})));
    int total = 0;
    const bytes::View request(sent[0].bytes.data(), sent[0].bytes.size());
    for (size_t i = 0; i < request.U16(embroid_request::SHUTTLE_COUNT); ++i)
        total += request.U8(embroid_request::SHUTTLES + i * 4 + item_location::COUNT);
    EXPECT_EQ(total, 6);
    EXPECT_EQ(host.AnswerBox(0, 1).result, 1);  // answered once: nothing waits any more
    EXPECT_TRUE(Sent().empty());

    // The answer counts only while the same fashion is placed.
    struct Case {
        const char* between;
        int answer;
        size_t sent;
    } cases[] = {
        {"", 0, 0},                              // cancelled
        {"lua_Embroid_ReleaseFashion()", 1, 0},  // taken out
        {"", 1, 1},
    };
    for (const Case& c : cases) {
        if (FashionSource() == -1 || Locked(4) == 0) RightClick(CONTAINER_BAG, 4);
        Lua("lua_Embroid_OpenHole(2)");
        Lua(c.between);
        AnswerLastBox(c.answer);
        EXPECT_EQ(Sent().size(), c.sent) << c.between << " " << c.answer;
    }
    // Another fashion in the same bag cell is not the one asked about.
    Lua("lua_Embroid_OpenHole(2)");
    Lua("lua_Embroid_ReleaseFashion()");
    host.items().Container(CONTAINER_BAG)->RemoveItem(4);
    GiveEmbroideredFashion(4);
    RightClick(CONTAINER_BAG, 4);
    AnswerLastBox(1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EmbroiderRequests, ShuttlesByTheFashionsBinding) {
    struct Case {
        bool fashionBound;
        int unbound, bound;  // shuttles in bag cells 10 and 11
        int hole;
        std::vector<int> messages;
        size_t sent;
        bool asks;
    } cases[] = {
        {false, 2, 0, 1, {}, 1, false},
        {false, 1, 0, 1, {55179}, 0, false},
        {false, 0, 1, 0, {}, 0, true},      // bound ones only with the player's yes
        {true, 0, 6, 2, {}, 1, false},      // a bound fashion takes them at once
        {true, 2, 3, 2, {55179}, 0, false},
    };
    for (const Case& c : cases) {
        host.items().Container(CONTAINER_BAG)->Clear();
        const size_t boxes = host.ui().Boxes().size();
        PlaceOn(FUNC_EMBROID_OPEN, c.fashionBound);
        if (c.unbound) Give(10, SHUTTLE, c.unbound);
        if (c.bound) Give(11, SHUTTLE, c.bound, Bound(true));
        Lua("lua_Embroid_OpenHole(" + std::to_string(c.hole) + ")");
        EXPECT_EQ(Numbered(), c.messages) << c.fashionBound << c.unbound << c.bound;
        EXPECT_EQ(Sent().size(), c.sent) << c.fashionBound << c.unbound << c.bound;
        EXPECT_EQ(host.ui().Boxes().size() - boxes, c.asks ? 1u : 0u) << c.fashionBound << c.unbound << c.bound;
    }
    // Without a hole or a fashion nothing goes.
    Lua("lua_Embroid_OpenHole(3) lua_Embroid_OpenHole() lua_Embroid_ReleaseFashion() lua_Embroid_OpenHole(0)");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(MessageIds().empty());
}

TEST_F(EmbroiderRequests, EmbroiderAndReRollTakeBoundMaterialFirst) {
    PlaceOn(FUNC_EMBROID);
    Lua("lua_Embroid_Embroider(1)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{55182}));
    Give(10, MATERIAL, 2);
    Give(11, MATERIAL, 1, Bound(true));
    Lua("lua_Embroid_Embroider(1)");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EMBROID);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(Bytes(EQUIP_OP_EMBROID, 1, {1, 0xFF, 11, 1})));

    Lua("lua_Embroid_Rub(1)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{55183}));
    Give(12, CLEAR_TOOL, 1);
    Lua("lua_Embroid_Rub(1)");
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EMBROID);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(Bytes(EQUIP_OP_EMBROID_RUB, 1, {1, 0xFF, 11, 1, 1, 0xFF, 12, 1})));
    EXPECT_EQ(Lua1("return lua_Embroid_GetRubResult()"), "nil");  // nothing rolled yet

    // The roll comes back: attribute 6 with 300; kept, or after clearing not sent.
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_EMBROID_RUB, {6, 0, 0x2C, 0x01})), 0);
    EXPECT_EQ(Lua1("local t = lua_Embroid_GetRubResult() return t.nHoleIndex .. ' ' .. t.nAttr .. ' ' .. t.nValue"),
              "1 6 300");
    Lua("lua_Embroid_ApplyRub(1)");
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(Bytes(EQUIP_OP_EMBROID_RUB_APPLY, 1, {2})));
    Lua("lua_Embroid_ApplyRub(0)");
    EXPECT_EQ(Hex(Sent().at(0).bytes), Hex(Bytes(EQUIP_OP_EMBROID_RUB_APPLY, 1, {1})));
    host.facts().TakeScripts();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_EMBROID_RUB_APPLY)), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{55168}));
    EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_EMBROID}), (std::vector<std::string>{"539 1"}));
    Lua("lua_Embroid_ApplyRub(1)");  // the rolled hole is forgotten
    EXPECT_TRUE(Sent().empty());
    Lua("lua_Embroid_Rub(2) lua_Embroid_ClearRubResult() lua_Embroid_ApplyRub(1)");
    EXPECT_EQ(Sent().size(), 1u);  // the re-roll only
}

// The clear and the cut go through the account lock, with the tool placed
// by the cursor or the first found (bound ones first); the rubbing tool
// goes directly.
TEST_F(EmbroiderRequests, ToolRequestsAndTheirPaths) {
    PlaceOn(FUNC_EMBROID);
    Lua("lua_Embroid_ClearHole(0) lua_Embroid_CutHole(0)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{55183, 55184}));
    Give(10, CLEAR_TOOL, 1);
    Give(11, CLEAR_TOOL, 1, Bound(true));
    Give(12, CUT_TOOL, 1);
    Lua("lua_Embroid_ClearHole(0) lua_Embroid_CutHole(2)");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "guarded");
    EXPECT_EQ(sent[0].lock, LOCK_TYPE_EMBROID_CLEAR);
    EXPECT_EQ(sent[0].msg, MSG_EQUIP);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(Bytes(EQUIP_OP_EMBROID_CLEAR, 0, {1, 0xFF, 11, 1}, 10)));
    EXPECT_EQ(sent[1].lock, LOCK_TYPE_EMBROID_CUT);
    EXPECT_EQ(Hex(sent[1].bytes), Hex(Bytes(EQUIP_OP_EMBROID_CUT, 2, {1, 0xFF, 12, 1}, 10)));
    Lua("lua_Embroid_ApplyTool(0)");  // no tool placed
    EXPECT_TRUE(Sent().empty());

    // With a tool placed by the cursor (the unbound clear tool), that one goes.
    Lua("lua_Embroid_SetTab(-1)");
    ASSERT_EQ(Pick(10), 1);
    ASSERT_EQ(Apply(10, 4), 1);
    Lua("lua_Embroid_ClearHole(1) lua_Embroid_ApplyTool(1)");
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(Bytes(EQUIP_OP_EMBROID_CLEAR, 1, {1, 0xFF, 10, 1}, 10)));
    EXPECT_EQ(sent[1].path, "net");
    EXPECT_EQ(Hex(sent[1].bytes), Hex(Bytes(EQUIP_OP_EMBROID_TOOL, 1, {1, 0xFF, 10, 1}, 10)));

    // The lock holds the request and reads its buffer when it grants.
    host.lock().SetMode(hostsim::LockMode::Hold);
    Lua("lua_Embroid_CutHole(2)");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.lock().GrantPending(), 1);
    EXPECT_EQ(Hex(Sent().at(0).bytes), Hex(Bytes(EQUIP_OP_EMBROID_CUT, 2, {1, 0xFF, 10, 1}, 10)));
}

TEST_F(EmbroiderRequests, TheSplit) {
    OpenService(FUNC_EMBROID_SPLIT);
    Lua("lua_Embroid_Split()");
    EXPECT_EQ(MessageIds(), (std::vector<int>{55185}));
    GiveEmbroideredFashion(4);
    RightClick(CONTAINER_BAG, 4);
    Lua("lua_Embroid_Split()");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EMBROID_SPLIT);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({EQUIP_OP_EMBROID_SPLIT, 1, 0xFF, 4, 1})));
    host.facts().TakeScripts();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_EMBROID_SPLIT)), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{55162}));
    EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_EMBROID_SPLIT}), (std::vector<std::string>{"537 -1,-1,''"}));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Locked(4), 0);
    // Only on the split tab.
    RightClick(CONTAINER_BAG, 4);
    Lua("lua_Embroid_SetTab(1) lua_Embroid_Split()");
    EXPECT_TRUE(Sent().empty());
}

// What each result does to the dialog, and which failures it shows.
TEST_F(EmbroiderRequests, Results) {
    PlaceOn(FUNC_EMBROID);
    Give(10, CLEAR_TOOL, 1);
    // The hole the server opened and embroidered: the fashion's new instance.
    auto embroider = [&]() {
        const bytes::Writer instance(host.items().Container(CONTAINER_BAG)->GetItem(4)->GetInstance(), item_instance::SIZE);
        const size_t hole1 = item_instance::EQUIP_DATA + equip_data::FASHIONS + fashion_entry::SIZE;
        instance.I8(hole1 + fashion_entry::STATE, 2);
        instance.I8(hole1 + fashion_entry::ATTR_ID, 62);
    };
    struct Case {
        uint8_t opcode;
        std::vector<int> messages;
        std::vector<std::string> scripts;
    } cases[] = {
        {EQUIP_OP_EMBROID_OPEN, {55163}, {"538 1"}},
        {EQUIP_OP_EMBROID, {55164}, {"539 1"}},
        {EQUIP_OP_EMBROID_CLEAR, {55165, 22817}, {"540 "}},
        {EQUIP_OP_EMBROID_CUT, {55166}, {"541 "}},
        {EQUIP_OP_EMBROID_TOOL, {55167}, {"535 5,0"}},
    };
    embroider();
    for (const Case& c : cases) {
        host.facts().TakeScripts();
        EXPECT_EQ(Result(ResultBody(0, c.opcode)), 0) << int(c.opcode);
        EXPECT_EQ(MessageIds(), c.messages) << int(c.opcode);
        EXPECT_EQ(ScriptEvents({535, 537, 538, 539, 540, 541, 542}), c.scripts) << int(c.opcode);
        EXPECT_EQ(Shown().at(2), (std::pair<int, int>{20721017, 1})) << int(c.opcode);
        EXPECT_EQ(FashionSource(), 4) << int(c.opcode);
        EXPECT_EQ(Referenced(4), 1) << int(c.opcode);
    }
    // Failures: shown for all but the rubbing tool and the transfer.
    for (uint8_t opcode : {17, 18, 19, 20, 21, 23, 24}) {
        Result(ResultBody(20001, opcode));
        EXPECT_EQ(MessageIds(), (std::vector<int>{20001})) << int(opcode);
    }
    for (uint8_t opcode : {22, 32}) {
        Result(ResultBody(20001, opcode));
        EXPECT_TRUE(MessageIds().empty()) << int(opcode);
    }
    // Another module's opcode changes nothing.
    host.facts().TakeScripts();
    Result(ResultBody(0, EQUIP_OP_EXCHANGE_PREVIEW));
    EXPECT_TRUE(ScriptEvents({535, 537, 538, 539, 540, 541, 542}).empty());
    EXPECT_EQ(FashionSource(), 4);
}

}  // namespace
