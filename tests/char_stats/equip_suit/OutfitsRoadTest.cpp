// The outfits' road through both libraries: pieces into the preview, the
// save, the equip requests, the outfit lists and renames from the server,
// and the placement that waits for a piece to be bound.
#include "OutfitsFixture.h"

#include <cstring>

#include "IEquipOther.h"
#include "QuietModules.h"

namespace {

TEST_F(Outfits, SavingAPieceDroppedIntoThePreview) {
    uint64_t guid = Give(CONTAINER_BAG, 5, SWORD);
    Lua("lua_EquipSuit_Select(1)");
    host.facts().TakeRequests();
    // The outfits take the drop before the item module: nothing else is done with it.
    EXPECT_EQ(Drop(CONTAINER_BAG, 5, CONTAINER_SUIT_PREVIEW, 3), 1);
    EXPECT_TRUE(host.facts().TakeRequests().empty());
    // The preview holds a copy of the piece: its GUID and instance.
    hostsim::CellInfo copy = PreviewCell(3);
    EXPECT_EQ(copy.id, SWORD);
    EXPECT_EQ(copy.guid, guid);
    EXPECT_EQ(copy.instance, host.Cells(CONTAINER_BAG)[0].instance);
    EXPECT_EQ(host.Cells(CONTAINER_BAG).size(), 1u);  // the piece itself stays

    host.SetServerTime(1800000123, 456);
    Timed();
    Lua("lua_EquipSuit_Save()");
    EXPECT_EQ(Timed(), (std::vector<std::string>{SaveBytes(1, "", {{3, SWORD, guid}})}));
    // IWirecore::SendMessage(0, 8, limit, seconds, microseconds): the server's time.
    EXPECT_EQ(host.calls().Of("IWirecore::SendMessage").back().values,
              (hostsim::Values{0, MSG_PACKAGE, 10000, 1800000123, 456}));
}

TEST_F(Outfits, WhatADropDoes) {
    Give(CONTAINER_BAG, 5, SWORD);
    Give(CONTAINER_BAG, 6, CROWN);  // needs level 60
    Give(CONTAINER_BAG, 7, POTION);
    Lua("lua_EquipSuit_Select(0)");
    ASSERT_EQ(Drop(CONTAINER_BAG, 5, CONTAINER_SUIT_PREVIEW, 3), 1);
    struct Case {
        int from, fromIndex, to, toIndex;
        int answer;
        std::map<int, int> preview;
    } cases[] = {
        {CONTAINER_BAG, 5, CONTAINER_SUIT_PREVIEW, 2, 1, {{3, SWORD}}},         // not the piece's position
        {CONTAINER_BAG, 6, CONTAINER_SUIT_PREVIEW, 1, 1, {{3, SWORD}}},         // may not be worn yet
        {CONTAINER_BAG, 7, CONTAINER_SUIT_PREVIEW, 0, 1, {{3, SWORD}}},         // no equipment
        {CONTAINER_SUIT_PREVIEW, 3, CONTAINER_SUIT_PREVIEW, 4, 1, {{3, SWORD}}},  // nothing moves inside
        {CONTAINER_BAG, 5, CONTAINER_BAG, 9, 1, {{3, SWORD}}},                  // not the outfits': the item module moves it
        {CONTAINER_SUIT_LIST, 1, CONTAINER_BAG, 9, 1, {{3, SWORD}}},
        {CONTAINER_SUIT_PREVIEW, 3, CONTAINER_OUTSIDE, 0, 1, {}},               // out of the preview
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Drop(c.from, c.fromIndex, c.to, c.toIndex), c.answer) << c.from << ":" << c.fromIndex;
        EXPECT_EQ(Preview(), c.preview) << c.from << ":" << c.fromIndex;
    }
    // The piece that may not be worn yet says why.
    bool told = false;
    for (const auto& m : host.facts().Messages()) told = told || m.id == 20003;
    EXPECT_TRUE(told);
    EXPECT_EQ(host.items().RefusedCells(), 0);
}

TEST_F(Outfits, EquippingSendsOnePieceFromTheBagEach) {
    uint64_t helm = Give(CONTAINER_BAG, 4, HELM);
    uint64_t armour = Give(CONTAINER_EQUIPPED, 2, ARMOUR);                                  // worn already
    uint64_t crown = Give(CONTAINER_BAG, 8, CROWN);                                         // may not be worn yet
    uint64_t sword = Give(CONTAINER_BAG, 9, SWORD, {{item_instance::EQUIP_DATA + equip_data::PENDING_BIND, "\1"}});
    uint64_t ring = Give(CONTAINER_BAG, 10, RING);
    host.items().Container(CONTAINER_BAG)->GetItem(10)->SetAttr(ITEM_ATTR_REFERENCED, 1);  // in a dialog
    Lists({SuitRecordBytes(1, "", {{1, HELM, helm}, {2, ARMOUR, armour}, {1, CROWN, crown}, {3, SWORD, sword},
                                  {6, RING, ring}, {5, SWORD, 0x99}}),
           SuitRecordBytes(3, "", {})});
    Timed();
    Lua("lua_EquipSuit_SelectAndEquip(1)");
    EXPECT_EQ(Timed(), (std::vector<std::string>{EquipBytes(4, 1, 1)}));
    // Nothing of the walk refuses out loud.
    for (const auto& m : host.facts().Messages()) EXPECT_NE(m.id, 20003);

    // All worn already: nothing goes out.
    Lists({SuitRecordBytes(2, "", {{2, ARMOUR, armour}}), SuitRecordBytes(4, "", {})});
    Lua("lua_EquipSuit_SelectAndEquip(2)");
    EXPECT_TRUE(Timed().empty());
}

TEST_F(Outfits, OutfitListsReplaceWhatTheyName) {
    uint64_t helm = Give(CONTAINER_BAG, 4, HELM);
    uint64_t sword = Give(CONTAINER_BAG, 5, SWORD);
    Lists({SuitRecordBytes(0, "first", {{1, HELM, helm}, {3, SWORD, sword}}), SuitRecordBytes(3, "third", {{3, SWORD, sword}})});
    Lua("lua_EquipSuit_Select(0)");
    EXPECT_EQ(Preview(), (std::map<int, int>{{1, HELM}, {3, SWORD}}));

    // A list of one record changes that outfit only, and its pieces are the
    // record's: none of the earlier ones stay.
    Lists({SuitRecordBytes(0, "again", {{3, SWORD, sword}})});
    Lua("lua_EquipSuit_Select(0)");
    EXPECT_EQ(Preview(), (std::map<int, int>{{3, SWORD}}));
    Lua("lua_EquipSuit_Select(3)");
    EXPECT_EQ(Preview(), (std::map<int, int>{{3, SWORD}}));
    EXPECT_EQ(Tooltip(CONTAINER_SUIT_LIST, 3).find("third") != std::string::npos, true);

    // A count beyond a record's 19 pieces reads the 19: the next record is
    // not taken for more pieces (its index byte and name would read as a
    // helm at position 7). A piece of a position beyond the preview's is
    // left out.
    std::vector<WirePiece> many;
    for (int i = 0; i < SUIT_POSITIONS; ++i) many.push_back({3, SWORD, 0x500 + static_cast<uint64_t>(i)});
    many[1] = {40, HELM, 0x501};
    std::string helmBytes(4, '\0');
    std::memcpy(helmBytes.data(), &HELM, 4);
    Lists({SuitRecordBytes(2, "many", many, 100), SuitRecordBytes(7, helmBytes, {{1, HELM, helm}})});
    Lua("lua_EquipSuit_Select(2)");
    EXPECT_EQ(Preview(), (std::map<int, int>{{3, SWORD}}));
    EXPECT_EQ(host.items().RefusedCells(), 0);

    // A record of no pieces still makes the outfit known, with its name.
    Lists({SuitRecordBytes(4, "empty", {}), SuitRecordBytes(1, "x", {})});
    Lua("lua_EquipSuit_Select(4)");
    EXPECT_TRUE(Preview().empty());
    EXPECT_NE(Tooltip(CONTAINER_SUIT_LIST, 4).find("empty"), std::string::npos);
    Timed();
    Lua("lua_EquipSuit_Rename('e2')");
    EXPECT_EQ(TimedOps(), (std::vector<int>{PKG_OP_SUIT_RENAME}));  // known: no save first

    // A count of 0 or less reads nothing; a reply of another result or kind is not the outfits'.
    for (const std::string& body : {OutfitReply(outfit_reply::KIND_LIST, {SuitRecordBytes(4, "zz", {})}, 0),
                                    OutfitReply(outfit_reply::KIND_LIST, {SuitRecordBytes(4, "zz", {})}, -3),
                                    OutfitReply(outfit_reply::KIND_LIST, {SuitRecordBytes(4, "zz", {})}, kRecordsGiven, 20001),
                                    OutfitReply(35, {SuitRecordBytes(4, "zz", {})})})
        host.Server(MSG_PACKAGE, body);
    EXPECT_NE(Tooltip(CONTAINER_SUIT_LIST, 4).find("empty"), std::string::npos);
}

TEST_F(Outfits, ThePreviewShowsPiecesNotCarriedFromTheirDefinition) {
    uint64_t helm = Give(CONTAINER_BAG, 4, HELM);
    Lists({SuitRecordBytes(1, "", {{1, HELM, helm}, {2, ARMOUR, 0x123456789ull}, {0, POTION, 0x42}}), SuitRecordBytes(2, "", {})});
    Lua("lua_EquipSuit_Select(1)");
    EXPECT_EQ(Preview(), (std::map<int, int>{{1, HELM}, {2, ARMOUR}}));  // no potion: not equipment
    EXPECT_EQ(PreviewCell(1).instance, host.Cells(CONTAINER_BAG)[0].instance);
    // The armour is a bound single piece of its id at its position, of no GUID.
    hostsim::CellInfo alone = PreviewCell(2);
    EXPECT_EQ(alone.guid, 0x123456789ull);
    std::string expected(item_instance::SIZE, '\0');
    bytes::Writer out(expected.data(), expected.size());
    out.I8(item_instance::CELL, 2);
    out.I32(item_instance::ITEM_ID, ARMOUR);
    out.I8(item_instance::COUNT, 1);
    out.U8(item_instance::BOUND, 1);
    EXPECT_EQ(hostsim::Hex(alone.instance), hostsim::Hex(expected));

    // A carried piece without an instance has nothing to be shown by: its
    // cell stays empty, in the filled preview and in a copy of the worn pieces.
    hostsim::HostItem* bare = host.items().MakeItem(ITEM_CATEGORY_EQUIP, SWORD);
    bare->SetGuid(0x777, 0);
    ASSERT_TRUE(host.items().Container(CONTAINER_EQUIPPED)->Place(3, bare, 1));
    Give(CONTAINER_EQUIPPED, 6, RING);
    Lists({SuitRecordBytes(1, "", {{3, SWORD, 0x777}, {1, HELM, helm}}), SuitRecordBytes(2, "", {})});
    Lua("lua_EquipSuit_Select(1)");
    EXPECT_EQ(Preview(), (std::map<int, int>{{1, HELM}}));
    Lua("lua_EquipSuit_CopyWorn()");
    EXPECT_EQ(Preview(), (std::map<int, int>{{6, RING}}));
    Lua("lua_EquipSuit_ClearPreview()");
    EXPECT_TRUE(Preview().empty());
}

TEST_F(Outfits, ThePreviewFollowsTheCarriedPieces) {
    Give(CONTAINER_BAG, 4, HELM);
    Lua("lua_EquipSuit_Select(0)");
    ASSERT_EQ(Drop(CONTAINER_BAG, 4, CONTAINER_SUIT_PREVIEW, 1), 1);
    IHostItem* carried = host.items().Container(CONTAINER_BAG)->GetItem(4);
    bytes::Writer(carried->GetInstance(), item_instance::SIZE).I8(item_instance::EQUIP_DATA + equip_data::STRENGTHEN_LEVEL, 5);
    // The bag changed: the copy takes the instance again.
    host.Event(EVT_ITEM, ITEM_BAG_CHANGED);
    EXPECT_EQ(PreviewCell(1).instance, host.Cells(CONTAINER_BAG)[0].instance);

    // A time-up of the piece does the same for its copy.
    bytes::Writer(carried->GetInstance(), item_instance::SIZE).I8(item_instance::EQUIP_DATA + equip_data::STRENGTHEN_LEVEL, 6);
    host.Event(EVT_ITEM, ITEM_TIME_UP, reinterpret_cast<intptr_t>(carried->GetItem()));
    EXPECT_EQ(PreviewCell(1).instance, host.Cells(CONTAINER_BAG)[0].instance);
    host.Event(EVT_ITEM, ITEM_TIME_UP, 0);  // no item: nothing
}

TEST_F(Outfits, Renames) {
    Lua("lua_EquipSuit_Select(2)");
    Timed();
    // An outfit the server does not know is saved first, then renamed.
    Lua(std::string("lua_EquipSuit_Rename('") + "甲胄" + "')");
    std::vector<std::string> sent = Timed();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], SaveBytes(2, "", {}));
    EXPECT_EQ(hostsim::Hex(sent[1]), hostsim::Hex(std::string("\x24\x02") + "甲胄" + std::string(SUIT_NAME_SIZE - 4, '\0')));
    Lua("lua_EquipSuit_Rename('plain')");
    EXPECT_EQ(TimedOps(), (std::vector<int>{PKG_OP_SUIT_RENAME}));

    // A name that is missing or longer than 16 bytes is refused: nothing goes out.
    for (const char* call : {"lua_EquipSuit_Rename()", "lua_EquipSuit_Rename(nil)",
                             "lua_EquipSuit_Rename('seventeen bytes!!')", "lua_EquipSuit_Rename(string.rep('x', 300))"}) {
        Lua(call);
        EXPECT_TRUE(Timed().empty()) << call;
    }
    Lua("lua_EquipSuit_Rename('sixteen bytes!!!')");
    EXPECT_EQ(TimedOps(), (std::vector<int>{PKG_OP_SUIT_RENAME}));

    // Each acknowledgement names the outfit its rename was sent for, in the
    // order sent, whatever outfit is current by then.
    Lua("lua_EquipSuit_Select(4)");
    for (int i = 0; i < 3; ++i) host.Server(MSG_PACKAGE, OutfitReply(outfit_reply::KIND_RENAMED));
    EXPECT_NE(Tooltip(CONTAINER_SUIT_LIST, 2).find("sixteen bytes!!!"), std::string::npos);
    EXPECT_EQ(Tooltip(CONTAINER_SUIT_LIST, 4).find("sixteen"), std::string::npos);
    // An acknowledgement of nothing sent changes nothing.
    host.Server(MSG_PACKAGE, OutfitReply(outfit_reply::KIND_RENAMED));
    EXPECT_NE(Tooltip(CONTAINER_SUIT_LIST, 2).find("sixteen bytes!!!"), std::string::npos);
}

TEST_F(Outfits, RightClicksAndClicks) {
    uint64_t helm = Give(CONTAINER_BAG, 4, HELM);
    Give(CONTAINER_BAG, 5, SWORD);
    Lists({SuitRecordBytes(3, "", {{1, HELM, helm}}), SuitRecordBytes(0, "", {})});
    // A click shows the outfit; a right click also saves and equips it.
    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(Click(CONTAINER_SUIT_LIST, 3), 1);
    EXPECT_EQ(Preview(), (std::map<int, int>{{1, HELM}}));
    EXPECT_EQ(host.CallsSince(mark, "IVistapane::ResetCursor").size(), 1u);
    EXPECT_EQ(Click(CONTAINER_SUIT_LIST, 9), 1);  // no outfit there, still the list's
    EXPECT_EQ(Click(CONTAINER_BAG, 4), 0);
    Timed();
    EXPECT_EQ(RightClick(CONTAINER_SUIT_LIST, 3), 1);
    EXPECT_EQ(Timed(), (std::vector<std::string>{SaveBytes(3, "", {{1, HELM, helm}}), EquipBytes(4, 1, 3)}));

    // A right click in the bag puts a piece into the preview only with the option set.
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5), 0);
    EXPECT_EQ(Module()->GetOptionFlag(), 0);
    Lua("lua_EquipSuit_SetOption(1)");
    EXPECT_EQ(Module()->GetOptionFlag(), 1);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5), 1);
    EXPECT_EQ(Preview(), (std::map<int, int>{{1, HELM}, {3, SWORD}}));
    EXPECT_EQ(RightClick(CONTAINER_BAG, 12), 0);  // an empty cell
    // A right click in the preview takes the piece out.
    EXPECT_EQ(RightClick(CONTAINER_SUIT_PREVIEW, 1), 1);
    EXPECT_EQ(Preview(), (std::map<int, int>{{3, SWORD}}));
    Lua("lua_EquipSuit_SetOption(2)");
    EXPECT_EQ(Module()->GetOptionFlag(), 0);

    // A right click on a shortcut bound to an outfit shows and equips it.
    Module()->SetSuitShortcut(7, 3);
    EXPECT_EQ(RightClick(CONTAINER_SHORTCUT_BAR, 7), 0);
    EXPECT_EQ(Preview(), (std::map<int, int>{{1, HELM}}));
    EXPECT_EQ(Timed(), (std::vector<std::string>{EquipBytes(4, 1, 3)}));
    EXPECT_EQ(Module()->EquipSuitOfShortcut(8), 1);  // bound to none
    EXPECT_TRUE(Timed().empty());
}

TEST_F(Outfits, ShortcutBindings) {
    IEquipSuitSystem* suits = Module();
    ASSERT_NE(suits, nullptr);
    suits->SetSuitShortcut(5, 2);
    suits->SetSuitShortcut(5, 4);   // two outfits on one cell: the first is the cell's
    suits->SetSuitShortcut(32, 1);  // no such cell
    suits->SetSuitShortcut(6, 5);   // no such outfit
    suits->SetSuitShortcut(-1, 0);
    EXPECT_EQ(suits->GetSuitOfShortcut(5), 2);
    EXPECT_EQ(suits->GetSuitOfShortcut(6), -1);
    EXPECT_EQ(suits->GetSuitOfShortcut(32), -1);
    EXPECT_EQ(suits->GetSuitOfShortcut(-1), -1);
    suits->SetSuitShortcut(5, -1);  // every outfit on the cell lets go
    EXPECT_EQ(suits->GetSuitOfShortcut(5), -1);

    // Whatever is dropped on a bound shortcut cell unbinds it; the item
    // module carries the drop out.
    suits->SetSuitShortcut(9, 1);
    Give(CONTAINER_BAG, 3, POTION);
    EXPECT_EQ(Drop(CONTAINER_SHORTCUT_BAR, 9, CONTAINER_SHORTCUT_BAR, 9), 1);  // within the bar it stays
    EXPECT_EQ(suits->GetSuitOfShortcut(9), 1);
    EXPECT_EQ(Drop(CONTAINER_BAG, 3, CONTAINER_SHORTCUT_BAR, 9), 1);
    EXPECT_EQ(suits->GetSuitOfShortcut(9), -1);
}

TEST_F(Outfits, TheCarriedPiecesByGuid) {
    uint64_t worn = Give(CONTAINER_EQUIPPED, 2, ARMOUR);
    uint64_t bag = Give(CONTAINER_BAG, 11, HELM);
    IEquipSuitSystem* suits = Module();
    auto find = [&](uint64_t guid, bool includeWorn) {
        int container = -1, page = -1, index = -1;
        bool found = suits->FindItemByGuid(static_cast<uint32_t>(guid), static_cast<uint32_t>(guid >> 32), &container,
                                           &page, &index, includeWorn);
        return std::vector<int>{found, container, page, index};
    };
    EXPECT_EQ(find(worn, true), (std::vector<int>{1, CONTAINER_EQUIPPED, 0, 2}));
    EXPECT_EQ(find(worn, false), (std::vector<int>{0, -1, -1, -1}));
    EXPECT_EQ(find(bag, false), (std::vector<int>{1, CONTAINER_BAG, 0, 11}));
    EXPECT_EQ(find(0x55, true), (std::vector<int>{0, -1, -1, -1}));
    EXPECT_TRUE(suits->FindItemByGuid(static_cast<uint32_t>(bag), static_cast<uint32_t>(bag >> 32), nullptr, nullptr, nullptr, true));
    EXPECT_TRUE(suits->IsItemCarried(static_cast<uint32_t>(worn), static_cast<uint32_t>(worn >> 32)));
    EXPECT_FALSE(suits->IsItemCarried(static_cast<uint32_t>(worn), 0));
}

// The equipment tools' answer to the binding question, as a test sets it.
class BindingTools : public QuietEquipOther {
public:
    bool CheckItemBound(int, int container, int index) override {
        asked.push_back({container, index});
        return wouldBind;
    }
    bool wouldBind = true;
    std::vector<std::pair<int, int>> asked;
};

class OutfitsWithTools : public Outfits {
protected:
    void AfterCreate() override { host.registry().Put(KEY_EQUIP_OTHER, &tools); }
    void TearDown() override {
        Outfits::TearDown();
        host.registry().Remove(KEY_EQUIP_OTHER);
    }
    BindingTools tools;
};

TEST_F(OutfitsWithTools, APieceThatWouldBeBoundWaitsForItsBinding) {
    Give(CONTAINER_BAG, 6, SWORD);
    EXPECT_EQ(Drop(CONTAINER_BAG, 6, CONTAINER_SUIT_PREVIEW, 3), 1);
    EXPECT_EQ(tools.asked, (std::vector<std::pair<int, int>>{{CONTAINER_BAG, 6}}));
    EXPECT_EQ(Module()->GetPendingState(), 1);
    EXPECT_TRUE(Preview().empty());

    Module()->SendEquipRequest();
    std::vector<hostsim::Request> sent = host.facts().TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "request");
    EXPECT_EQ(sent[0].func, FUNC_SUIT);
    std::string expected(equip_request::SIZE, '\0');
    expected.replace(0, 5, std::string{static_cast<char>(EQUIP_OP_SUIT_EQUIP), 1, static_cast<char>(0xFF), 6, 1});
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(expected));

    // Results of another opcode, or that are not a success, change nothing.
    host.Server(MSG_EQUIP, std::string{0, 0, static_cast<char>(EQUIP_OP_REFINE)});
    host.Server(MSG_EQUIP, std::string{0x21, 0x4E, static_cast<char>(EQUIP_OP_SUIT_EQUIP)});
    EXPECT_TRUE(Preview().empty());
    // The piece is bound now: the placement runs again and goes through.
    tools.wouldBind = false;
    host.Server(MSG_EQUIP, std::string{0, 0, static_cast<char>(EQUIP_OP_SUIT_EQUIP)});
    EXPECT_EQ(Module()->GetPendingState(), 0);
    EXPECT_EQ(Preview(), (std::map<int, int>{{3, SWORD}}));
}

}  // namespace
