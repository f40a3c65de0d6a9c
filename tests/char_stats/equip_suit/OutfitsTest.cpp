// The outfit module's start and stop, its place in the table of operations,
// the cells that show outfits (drawing and tooltips), and the avatar it makes
// and draws.
#include "OutfitsFixture.h"
#include "ExtremeBoxes.h"

#include <algorithm>
#include <iterator>

#include "EquipSuitSystem.h"
#include "SlotOf.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IActorModel.h"
#include "host/IEntityMgr.h"
#include "host/IItemContainer.h"
#include "host/IScreenOrigin.h"

namespace {

constexpr char kSlotImage[] = "Res\\UIRes\\EquipSuit\\suitslot.gsa";
constexpr char kSelection[] = "Res\\UIRes\\EquipSuit\\suitselect.spr";
constexpr int FIRST_AVATAR = 90001;

TEST(OutfitSlots, InterfaceClassAndHostOperations) {
    EXPECT_SLOT(IEquipSuitSystem, IsItemCarried, 17);
    EXPECT_SLOT(IEquipSuitSystem, FindItemByGuid, 18);
    EXPECT_SLOT(IEquipSuitSystem, GetSuitOfShortcut, 19);
    EXPECT_SLOT(IEquipSuitSystem, SetSuitShortcut, 20);
    EXPECT_SLOT(IEquipSuitSystem, GetOptionFlag, 21);
    EXPECT_SLOT(IEquipSuitSystem, GetPendingState, 22);
    EXPECT_SLOT(IEquipSuitSystem, EquipSuitOfShortcut, 23);
    EXPECT_SLOT(IEquipSuitSystem, SendEquipRequest, 24);
    EXPECT_SLOT(IEquipSuitSystem, SetAvatarStyle, 25);
    // The destructor follows at 26 (two entries under this ABI), then the class's own operation.
    EXPECT_SLOT(CEquipSuitSystem, AdvanceSelectionSprite, 26 + 2);
    EXPECT_SLOT(CEquipSuitSystem, SetAvatarStyle, 25);

    EXPECT_SLOT(IActorMgr, NewActorId, 40);
    EXPECT_SLOT(IActorMgr, CreateActor, 41);
    EXPECT_SLOT(IActorModel, ClearPart, 1);
    EXPECT_SLOT(IActorModel, SetBody, 10);
    EXPECT_SLOT(IActorModel, SetPart, 11);
    EXPECT_SLOT(IActorModel, GetPosition, 12);
    EXPECT_SLOT(IActorModel, SetPosition, 13);
    EXPECT_SLOT(IActorModel, GetAngle, 14);
    EXPECT_SLOT(IActorModel, SetAngle, 15);
    EXPECT_SLOT(IActorModel, SetAutoDraw, 16);
    EXPECT_SLOT(IActorModel, Render, 17);
    EXPECT_SLOT(IItemContainer, RemoveItem, 22);
    EXPECT_SLOT(IItemContainer, EmptyCell, 23);
    EXPECT_SLOT(IItemContainer, Clear, 24);
    EXPECT_SLOT(IScreenOrigin, GetOrigin, 0);
    EXPECT_SLOT(IEntityMgr, GetAvatarView, 5);
    EXPECT_SLOT(IUiControl, GetRect, 16);
}

TEST_F(Outfits, StartRegistersTheTablesAndStopReleasesWhatStartMade) {
    int id = ModuleId();
    std::vector<std::pair<int, int>> hooks;
    for (const auto& h : host.ui().Hooks())
        if (h.moduleId == id) hooks.push_back({h.kind, h.filter});
    EXPECT_EQ(hooks, (std::vector<std::pair<int, int>>{{UIHOOK_CELL_DROP, 0},
                                                       {UIHOOK_CELL_DRAW, CONTAINER_SHORTCUT_BAR},
                                                       {UIHOOK_CELL_DRAW, CONTAINER_SUIT_LIST},
                                                       {UIHOOK_QUERY_CELL, 0},
                                                       {UIHOOK_CELL_RCLICK, 0},
                                                       {UIHOOK_CELL_CLICK, 0},
                                                       {UIHOOK_CELL_TOOLTIP, 0},
                                                       {UIHOOK_CONTROL_DRAW, SUIT_AVATAR_CONTROL}}));
    std::vector<std::string> functions;
    for (const auto& [name, module] : host.ui().LuaFunctions())
        if (module == id) functions.push_back(name);
    EXPECT_EQ(functions, (std::vector<std::string>{"lua_EquipSuit_ClearPreview", "lua_EquipSuit_CopyWorn",
                                                   "lua_EquipSuit_Rename", "lua_EquipSuit_Rotate", "lua_EquipSuit_Save",
                                                   "lua_EquipSuit_SaveAndEquip", "lua_EquipSuit_Select",
                                                   "lua_EquipSuit_SelectAndEquip", "lua_EquipSuit_SetOption"}));
    // The start's steps in order: the peers, the sprite, the Lua functions,
    // the hooks, the image.
    std::vector<std::string> steps;
    for (const auto& call : host.calls().Since(0)) {
        const bool mine = (call.op == "IGlintry::CreateSprite" && call.values[0].Text() == kSelection) ||
                          (call.op == "CreateIImageByPath" && call.values[0].Text() == kSlotImage) ||
                          (call.op == "IVistapane::RegisterLuaFunction" && call.values[1].Int() == id) ||
                          (call.op == "IVistapane::RegisterHook" && call.values[1].Int() == id);
        if (mine && (steps.empty() || steps.back() != call.op)) steps.push_back(call.op);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"IGlintry::CreateSprite", "IVistapane::RegisterLuaFunction",
                                               "IVistapane::RegisterHook", "CreateIImageByPath"}));
    // Every peer is found: nothing is reported.
    std::vector<hostsim::Values> asserts;
    for (const auto& line : host.host().Logs())
        if (!line.values.empty() && line.values[0].Text() == ".\\EquipSuitSystem.cpp") asserts.push_back(line.values);
    EXPECT_TRUE(asserts.empty());

    auto released = [&](const char* op, const char* path) {
        size_t count = 0;
        for (const auto& call : host.calls().Of(op)) count += call.values[0].Text() == path;
        return count;
    };
    // A start without a stop between releases what the first one made.
    host.Event(EVT_MODULE, MODULE_START);
    EXPECT_EQ(released("IImage::Release", kSlotImage), 1u);
    EXPECT_EQ(released("ISprite::Release", kSelection), 1u);
    host.Stop();
    size_t unregistered = 0;
    for (const auto& call : host.calls().Of("IVistapane::UnregisterModule")) unregistered += call.values[0].Int() == id;
    EXPECT_EQ(unregistered, 1u);
    EXPECT_EQ(released("IImage::Release", kSlotImage), 2u);
    EXPECT_EQ(released("ISprite::Release", kSelection), 2u);
    EXPECT_EQ(host.effects().LiveSprites(), 0);
}

class OutfitsWithoutPeers : public Outfits {
    void BeforeStart() override {
        Outfits::BeforeStart();
        for (const char* key : {HOSTKEY_SCREEN_ORIGIN, HOSTKEY_GLINTRY, HOSTKEY_ENTITY_MGR, HOSTKEY_SERVER_CLOCK})
            host.RemovePeer(key);
    }
    // The equipment tools are a module: their key is there once the modules are made.
    void AfterCreate() override { host.RemovePeer(KEY_EQUIP_OTHER); }
};

TEST_F(OutfitsWithoutPeers, FourPeersReportTheirAbsenceEachOnItsOwn) {
    std::vector<int> lines;
    for (const auto& line : host.host().Logs())
        if (line.values.size() == 2 && line.values[0].Text() == ".\\EquipSuitSystem.cpp")
            lines.push_back(static_cast<int>(line.values[1].Int()));
    ASSERT_EQ(lines.size(), 4u);  // the screen origin, the effects, the tools, the entity manager
    EXPECT_TRUE(lines[0] < lines[1] && lines[1] < lines[2] && lines[2] < lines[3]);
    EXPECT_EQ(host.calls().Count("IGlintry::CreateSprite"), 0u);
    // The list still draws, without the sprite; requests go out stamped 0.
    EXPECT_FALSE(DrawCell(CONTAINER_SUIT_LIST, 0).empty());
    Lua("lua_EquipSuit_Save()");
    EXPECT_EQ(host.calls().Of("IWirecore::SendMessage").back().values, (hostsim::Values{0, MSG_PACKAGE, 10000, 0, 0}));
}

// Cell boxes at the ends of the int range: the outfit's image, its name or
// number and the selection sprite stay with their box, clamped where it lies
// at the range's end, never wrapped around.
TEST_F(Outfits, CellBoxesAtTheEndsOfTheIntRangeDrawWithTheirBox) {
    host.screenOrigin().origin = ScreenPoint{5, 7};
    Lists({SuitRecordBytes(2, "abc", {})});
    Module()->SetSuitShortcut(11, 2);
    const struct {
        int container, index;
    } cells[] = {{CONTAINER_SUIT_LIST, 0}, {CONTAINER_SUIT_LIST, 1}, {CONTAINER_SUIT_LIST, 2}, {CONTAINER_SHORTCUT_BAR, 11}};
    for (const ExtremeBox& box : kExtremeBoxes) {
        for (const auto& cell : cells) {
            SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h << " cell "
                                              << cell.container << ":" << cell.index);
            hostsim::StandIn::Mark mark = host.Now();
            host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, cell.container, cell.index));
            EXPECT_FALSE(host.DrawsSince(mark).empty());
            ExpectDrawnWithTheBox(box, host.DrawsSince(mark));
            ExpectDrawnWithTheBox(box, host.CallsSince(mark, "ISprite::SetPosition"));
        }
    }
}

TEST_F(Outfits, CellsThatShowAnOutfit) {
    host.screenOrigin().origin = ScreenPoint{5, 7};
    const std::string seventeen = "seventeen bytes!!";
    Lists({SuitRecordBytes(2, "abc", {}), SuitRecordBytes(3, seventeen, {}), SuitRecordBytes(4, seventeen + "x", {})});
    Module()->SetSuitShortcut(11, 2);
    // IImage::DrawWithColour(path, x, y, colour, flag), IRenderer::DrawText(x, y, w, h, text, size, style, colour, align)
    auto image = [](int x, int y) { return hostsim::Values{kSlotImage, x, y, 0xFFFFFFFFu, 0}; };
    auto text = [](int x, const std::string& t) { return hostsim::Values{x, 69, 24, 12, t, 12, 0, 0xFFFFFFFFu, 4}; };
    struct Case {
        int container, index;
        std::vector<hostsim::Values> draws;  // in order
    } cases[] = {
        {CONTAINER_SUIT_LIST, 2, {image(100, 52), text(107, "abc")}},
        {CONTAINER_SHORTCUT_BAR, 11, {image(100, 52), text(107, "abc")}},  // bound to outfit 2
        {CONTAINER_SUIT_LIST, 1, {image(100, 52), text(113, "2")}},        // no name: the number
        {CONTAINER_SUIT_LIST, 3, {image(100, 52), text(104, seventeen)}},
        {CONTAINER_SUIT_LIST, 4, {image(100, 52)}},                        // 18 bytes: too long to draw
        {CONTAINER_SUIT_LIST, 0, {image(100, 52), text(113, "1"), {kSelection}}},  // the current outfit
        {CONTAINER_SUIT_LIST, 5, {}},
        {CONTAINER_SHORTCUT_BAR, 12, {}},
        {CONTAINER_SHORTCUT_BAR, 40, {}},
    };
    for (const Case& c : cases) {
        // What the outfits draw (the item module may draw into its own cells too).
        std::vector<hostsim::Values> draws;
        for (const auto& draw : DrawCell(c.container, c.index))
            if ((draw.op == "IImage::DrawWithColour" && draw.values[0].Text() == kSlotImage) ||
                draw.op == "IRenderer::DrawText" || draw.op == "ISprite::Draw")
                draws.push_back(draw.values);
        EXPECT_EQ(draws, c.draws) << c.container << ":" << c.index;
    }
    EXPECT_EQ(host.calls().Of("ISprite::SetPosition").back().values, (hostsim::Values{kSelection, 104, 57}));

    // The tooltips: a name of up to 16 bytes is shown, a longer one is not.
    EXPECT_EQ(Tooltip(CONTAINER_SUIT_LIST, 2), "套装3：abc\n单击预览，右键穿上套装3");
    EXPECT_EQ(Tooltip(CONTAINER_SHORTCUT_BAR, 11), "套装3：abc\n单击预览，右键穿上套装3");
    EXPECT_EQ(Tooltip(CONTAINER_SUIT_LIST, 3), "套装4\n单击预览，右键穿上套装4");
    Lists({SuitRecordBytes(3, "sixteen bytes!!!", {}), SuitRecordBytes(0, "", {})});
    EXPECT_EQ(Tooltip(CONTAINER_SUIT_LIST, 3), "套装4：sixteen bytes!!!\n单击预览，右键穿上套装4");
    EXPECT_EQ(Tooltip(CONTAINER_SUIT_LIST, 0), "套装1\n单击预览，右键穿上套装1");
    for (int container : {CONTAINER_SUIT_LIST, CONTAINER_SUIT_PREVIEW}) EXPECT_EQ(Tooltip(container, 12), "") << container;
    EXPECT_EQ(host.HookWithoutRecord(UIHOOK_CELL_TOOLTIP).result, 1);

    // The list's cells answer the cell query.
    std::string query(hook_query_cell::SIZE, '\0');
    bytes::Writer(query.data(), query.size()).I32(hook_query_cell::CONTAINER, CONTAINER_SUIT_LIST);
    hostsim::HookResult answer = host.Hook(UIHOOK_QUERY_CELL, query);
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(hostsim::Hex(answer.record.substr(hook_query_cell::SWITCHES, 5)), "00 01 01 00 01");
}

TEST_F(Outfits, APreviewPieceShowsItsOwnTooltip) {
    Give(CONTAINER_BAG, 4, HELM);
    ASSERT_EQ(Drop(CONTAINER_BAG, 4, CONTAINER_SUIT_PREVIEW, 1), 1);
    Record r(hook_tooltip::SIZE);
    r.I32(hook_tooltip::CONTAINER, CONTAINER_SUIT_PREVIEW).I32(hook_tooltip::INDEX, 1);
    EXPECT_EQ(host.Hook(UIHOOK_CELL_TOOLTIP, r.Bytes()).result, 1);
}

class Avatar : public Outfits {
protected:
    void AfterCreate() override { host.registry().SetStateName(HOST_STATE_IN_GAME); }

    hostsim::Actor* AvatarActor(int id = FIRST_AVATAR) { return static_cast<hostsim::Actor*>(host.actors().GetActor(id)); }
    hostsim::ActorModel* Model(int id = FIRST_AVATAR) {
        hostsim::Actor* actor = AvatarActor(id);
        return actor ? static_cast<hostsim::ActorModel*>(actor->GetModel()) : nullptr;
    }
    // Paints the avatar control: the calls of the model, the view and the control, each "op values".
    std::vector<std::string> Paint() {
        hostsim::StandIn::Mark mark = host.Now();
        host.Paint(SUIT_AVATAR_CONTROL);
        std::vector<std::string> out;
        for (const auto& call : host.CallsSince(mark))
            if (call.op.rfind("IActorModel::", 0) == 0 || call.op == "IImage::Draw" || call.op == "IUiControl::SetValue")
                out.push_back(call.op + " " + call.args);
        return out;
    }
    // The pieces the avatar wears, by item id.
    std::vector<int> Worn(int id = FIRST_AVATAR) { return Model(id) ? Model(id)->parts : std::vector<int>{}; }
};

TEST_F(Avatar, ItIsMadeInThePlayersLikenessAndWearsThePreview) {
    const std::string quality(1, '\2');
    Give(CONTAINER_BAG, 4, HELM, {{item_instance::EQUIP_DATA + equip_data::QUALITY, quality},
                                  {item_instance::EQUIP_DATA + equip_data::STRENGTHEN_LEVEL, "\7"}});
    Give(CONTAINER_BAG, 5, SWORD);  // no quality: not shown
    Give(CONTAINER_BAG, 6, RING, {{item_instance::EQUIP_DATA + equip_data::QUALITY, quality},
                                  {item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND, "\2"}});  // ran out
    Lua("lua_EquipSuit_Select(0)");
    EXPECT_EQ(host.calls().Of("IActorMgr::CreateActor").back().values,
              (hostsim::Values{FIRST_AVATAR, 2, 1001, PLAYER_KIND, PLAYER_PROFESSION, 0}));
    ASSERT_NE(AvatarActor(), nullptr);
    EXPECT_EQ(AvatarActor()->kindCode, PLAYER_KIND);
    EXPECT_EQ(AvatarActor()->profession, PLAYER_PROFESSION);
    for (int cell : {4, 5, 6}) Drop(CONTAINER_BAG, cell, CONTAINER_SUIT_PREVIEW, cell == 4 ? 1 : cell == 5 ? 3 : 6);
    EXPECT_EQ(Preview().size(), 3u);
    EXPECT_EQ(Worn(), (std::vector<int>{HELM}));
    // IActorModel::SetPart(actor, item id, profession, kind, strengthen level)
    EXPECT_EQ(host.calls().Of("IActorModel::SetPart").back().values,
              (hostsim::Values{FIRST_AVATAR, HELM, PLAYER_PROFESSION, PLAYER_KIND, 7}));
    size_t clears = host.calls().Count("IActorModel::ClearPart");
    Lua("lua_EquipSuit_ClearPreview()");
    EXPECT_EQ(host.calls().Count("IActorModel::ClearPart") - clears, static_cast<size_t>(SUIT_POSITIONS));
    EXPECT_TRUE(Worn().empty());
    EXPECT_EQ(host.calls().Count("IActorMgr::CreateActor"), 1u);  // made once

    // A new scene forgets the avatar; the next refresh makes another.
    for (int code : {0, 1}) {
        if (code == 0)
            host.Server(MSG_ROLE_DATA, std::string());
        else
            host.Event(EVT_AVATAR, AVATAR_DROP);
        EXPECT_TRUE(Paint().empty());
        Lua("lua_EquipSuit_Select(0)");
        EXPECT_NE(AvatarActor(FIRST_AVATAR + 1 + code), nullptr);
    }

    // The style the server pushes changes the avatar's kind.
    Module()->SetAvatarStyle(0xFE);
    EXPECT_EQ(AvatarActor(FIRST_AVATAR + 2)->kindCode, -2);
}

TEST_F(Avatar, ItIsDrawnIntoItsControlAndGivesTheModelBack) {
    Lua("lua_EquipSuit_Select(0)");
    hostsim::ActorModel* model = Model();
    ASSERT_NE(model, nullptr);
    model->x = 11;
    model->y = 22;
    model->angle = 33;
    // The control's rectangle is {300, 200, 240, 160}: the feet at (420, 360).
    const std::string id = std::to_string(FIRST_AVATAR);
    EXPECT_EQ(Paint(), (std::vector<std::string>{
                           "IUiControl::SetValue #39, 53, 0, 0, ", "IUiControl::SetValue #39, 302, 0, 0, ",
                           "IActorModel::SetAutoDraw " + id + ", 0", "IActorModel::SetPosition " + id + ", 420, 360",
                           "IActorModel::SetAngle " + id + ", 90", "IImage::Draw avatar view, 393, 333, 0",
                           "IActorModel::Render " + id + ", 0, -1, 1, 0, 90, 420, 360",
                           "IActorModel::SetPosition " + id + ", 11, 22", "IActorModel::SetAngle " + id + ", 33",
                           "IActorModel::SetAutoDraw " + id + ", 1"}));
    EXPECT_EQ(model->angle, 33);

    // The avatar turns by or to an angle, always within 0..359.
    struct Turn {
        int relative, value, angle;
    } turns[] = {{0, 10, 10}, {1, -30, 340}, {0, 45, 45}, {1, -1000, 125}, {0, 725, 5}, {0, -90, 270}, {1, 360, 270}};
    for (const Turn& t : turns) {
        Lua("lua_EquipSuit_Rotate(" + std::to_string(t.relative) + ", " + std::to_string(t.value) + ")");
        host.Paint(SUIT_AVATAR_CONTROL);
        EXPECT_EQ(host.calls().Of("IActorModel::Render").back().values[5].Int(), t.angle) << t.relative << " " << t.value;
    }

    // Outside the game only the control's values are set; without the view
    // the avatar is drawn on nothing.
    host.registry().SetStateName("Login");
    EXPECT_EQ(Paint().size(), 2u);
    host.registry().SetStateName(HOST_STATE_IN_GAME);
    host.entities().hasAvatarView = false;
    std::vector<std::string> calls = Paint();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("IImage::Draw", 0) == 0; }), 0);
    EXPECT_EQ(host.calls().Count("IActorModel::Render"), 1u + std::size(turns) + 1u);
}

TEST_F(Avatar, WithoutAnActorIdNothingIsMadeOrDrawn) {
    host.actors().nextActorId = 0;
    Lua("lua_EquipSuit_Select(0)");
    EXPECT_EQ(host.calls().Count("IActorMgr::CreateActor"), 0u);
    EXPECT_TRUE(Paint().empty());
    Module()->SetAvatarStyle(3);  // no avatar: nothing
    EXPECT_EQ(host.calls().Count("IActorModel::SetBody"), 0u);

    // An actor that comes without a model is reported, and not dressed.
    host.actors().nextActorId = 500;
    host.actors().Add(500, 0).hasModel = false;
    host.actors().createsActors = false;
    Lua("lua_EquipSuit_Select(0)");
    Lua("lua_EquipSuit_Select(0)");
    size_t asserts = 0;
    for (const auto& line : host.host().Logs())
        asserts += !line.values.empty() && line.values[0].Text() == ".\\EquipSuitSystem.cpp";
    EXPECT_EQ(asserts, 1u);  // the model, once the actor is known
    EXPECT_EQ(host.calls().Count("IActorModel::SetBody"), 0u);
}

// The class's own operation, called through its table as the library's
// other modules would. The class's type information stays inside the
// library, so the sanitizer's dynamic-type check cannot run on this call.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((no_sanitize("vptr")))
#endif
int AdvanceSelectionSprite(IModule* module, int elapsedMs) {
    return static_cast<CEquipSuitSystem*>(module)->AdvanceSelectionSprite(elapsedMs);
}

TEST_F(Outfits, TheSelectionSpriteAdvancesThroughTheClass) {
    IModule* module = host.registry().FindModule(KEY_EQUIP_SUIT_SYSTEM);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(AdvanceSelectionSprite(module, 16), 1);
    EXPECT_EQ(host.calls().Of("ISprite::Advance").back().values, (hostsim::Values{kSelection, 16}));
}

}  // namespace
