// The whole stand-in host in one object: the module system with the two
// plug-in libraries, the host services registered under their keys, the demo
// world, the clocks and the simulated server. Tests and the runner use it:
//
//   hostsim::StandIn host;                  // world from data/, libraries from the build
//   host.Boot();                            // load, create, number, register, start
//   host.Server(MSG_PACKAGE, body);         // a server message
//   host.Hook(UIHOOK_CELL_DROP, record);    // a UI hook
//   host.Tick(100);                         // clocks and IUpdateAble::Update
//   host.facts().TakeRequests();            // what went to the server
//
// What the modules did is kept as typed facts beside the call log's texts
// and the transcript's lines; a Mark says where a test started looking:
//
//   hostsim::StandIn::Mark mark = host.Now();
//   host.Hook(UIHOOK_CELL_DRAW, cell);
//   host.DrawsSince(mark);                  // draw calls, their arguments as values
//   host.CallsSince(mark, "IItemContainer");  // host calls of one interface (or "I::Op")
//   host.RaisedSince(mark, EVT_ITEM);       // module events, records as bytes
//   host.ScriptsSince(mark);                // script events, arguments as values
//   host.SentSince(mark);                   // requests to the server
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Drawing.h"
#include "EquipTools.h"
#include "Facts.h"
#include "FamilySkills.h"
#include "FashionWorkshops.h"
#include "GameState.h"
#include "HostPeers.h"
#include "ItemIcons.h"
#include "Items.h"
#include "Messages.h"
#include "Network.h"
#include "Outfits.h"
#include "RoleData.h"
#include "ScoreSources.h"
#include "SkillItems.h"
#include "StandInHost.h"
#include "Tables.h"
#include "TickClock.h"
#include "Ui.h"
#include "World.h"

namespace hostsim {

struct StandInOptions {
    std::string worldDir;  // "" for the project's data/
    std::string libDir;    // "" for the folder the libraries were built in
    bool loadWorld = true;
    // A loaded world to serve instead of one of its own (the caller keeps it
    // and it outlives the stand-in): several stand-ins in turn, one load.
    World* world = nullptr;
};

struct HookResult {
    int result = 0;
    std::string record;  // the record's bytes after the call
};

struct CellInfo {
    int index = 0;
    int id = 0;
    int count = 0;
    int category = 0;
    uint64_t guid = 0;
    bool hasInstance = false;
    std::string instance;      // the instance's bytes, when the item has one
    std::map<int, int> attrs;  // the attributes set on the host item (ITEM_ATTR_*)
};

class StandIn : private RaiseObserver {
public:
    explicit StandIn(StandInOptions options = StandInOptions());
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // Loads the world (when asked) and both libraries; false with the reason.
    bool Load(std::string* error);
    // Creates every module the libraries export, in catalogue order, numbered from 1.
    int CreateModules();
    void Start();  // EVT_MODULE MODULE_START
    void Stop();   // EVT_MODULE MODULE_STOP
    // Stops (when started), unregisters and unloads every module.
    void Shutdown();
    // Load, CreateModules and Start; false with the reason.
    bool Boot(std::string* error = nullptr);

    // A host event through the registry (sender 0).
    int Event(int type, int code, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0);
    // A server message: the body is put into the receive buffer (zero past it).
    int Server(int messageId, const std::string& body);
    // Logs the world's character in: the host enters its in-game state, the
    // main player is made from the character (when there is none yet), and
    // the role record built from it arrives as MSG_ROLE_DATA.
    int Login();
    // The same with another character (the world's with overrides, say).
    int Login(const CharacterSpec& character);
    // The main player; made from the world's character when there is none.
    Actor& MainPlayer();
    // The learned skill of a base id, with a record the stand-in keeps (none when empty).
    HostSkill& LearnSkill(int baseId, int level, int state, const std::string& record);
    // MSG_ROLE_DATA for role `key` with a role record: the role-data peer
    // answers it (zero-padded or cut to its size), and the message's body is
    // the record as given, up to the receive buffer (a body may reach past
    // the record into the cooldown blocks).
    int DeliverRoleData(const std::string& record, intptr_t key);
    // The hooks of `kind` with the record (zero-padded to the kind's size);
    // the control path names the control the record is about, if any.
    HookResult Hook(int kind, const std::string& record, const std::string& controlPath = std::string());
    // The hooks of `kind` with a null record (the result only).
    HookResult HookWithoutRecord(int kind, const std::string& controlPath = std::string());
    // Advances both clocks and calls every IUpdateAble::Update(ms).
    void Tick(int elapsedMs);
    // Advances the clocks only.
    void AdvanceClock(int elapsedMs);
    // Paints the dialog control `controlId` (Vistapane::DialogControl) once:
    // its UIHOOK_CONTROL_DRAW hooks get a record whose first int is the id.
    HookResult Paint(int controlId);
    // Answers message box `index` (of ui().Boxes()) through UIHOOK_DIALOG_ANSWER.
    HookResult AnswerBox(size_t index, int answer);
    // Raises a choice dialog's answer: EVT_SERVICE SERVICE_CHOICE_SELECT with
    // the tag of choice `index` and the option.
    int AnswerChoice(size_t index, int option);
    // Opens the dialog of the workshop module under `key`, as the UI does
    // (its OpenDialog with the mode); false when the key names no module
    // with such a dialog.
    bool OpenDialog(const std::string& key, int mode);
    // The item module's use on a target as the workshop modules meet it:
    // the item of a cell picked for use on a target (ITEM_PICKED with the
    // host item, its cell, its class character and subclass), and applied
    // to the item of another cell (ITEM_APPLY with both items and cells).
    // The dispatch result; 0 without an item in the cell (or target cell).
    int PickForTarget(int container, int index);
    int ApplyToTarget(int container, int index, int targetContainer, int targetIndex);
    // An item of the item module's factory put into a cell (page 0) as the
    // item module puts an item a server message names: an instance of its id,
    // count, cell and layout with a new GUID, `patches` (instance offset ->
    // bytes) written over it. Null without the item module, the container or
    // the cell, or when the factory makes nothing.
    IHostItem* Give(int container, int cell, int id, int count, const std::map<size_t, std::string>& patches = {});
    // The filled cells of a host container's page.
    std::vector<CellInfo> Cells(int container, int page = 0);
    // The cells of a host container's page, -1 without it.
    int Capacity(int container, int page = 0);

    // How far each kind of typed fact has come; the Since queries answer
    // what came after. A mark stays right across CallLog::Clear.
    struct Mark {
        size_t calls = 0;
        size_t raised = 0;
        size_t scripts = 0;
        size_t requests = 0;
    };
    Mark Now() const;
    // The host calls since the mark that match `op` ("" all, "IImage" one
    // interface, "IImage::DrawPart" one operation).
    std::vector<CallRecord> CallsSince(const Mark& mark, const std::string& op = std::string()) const;
    // The calls that drew (images, lines, rectangles, texts, frames, sprites).
    std::vector<CallRecord> DrawsSince(const Mark& mark) const;
    // The events the modules raised, of a type and code (0 for any).
    std::vector<RaisedEvent> RaisedSince(const Mark& mark, int type = 0, int code = 0) const;
    std::vector<ScriptEvent> ScriptsSince(const Mark& mark) const;
    std::vector<Request> SentSince(const Mark& mark) const;

    // The offset of the host's local time from UTC (the plug-ins' LocalTimeOf).
    static constexpr int LOCAL_ZONE_SECONDS = 8 * 3600;

    uint32_t TickCount() const { return m_tick; }
    void SetTickCount(uint32_t tick) { m_tick = tick; }
    int64_t ServerSeconds() const { return m_serverMicros / 1000000; }
    int ServerMicros() const { return static_cast<int>(m_serverMicros % 1000000); }
    void SetServerTime(int64_t seconds, int micros) { m_serverMicros = seconds * 1000000 + micros; }

    StandInHost& host() { return m_host; }
    CallLog& calls() { return m_host.calls(); }
    Registry& registry() { return m_host.registry(); }
    Facts& facts() { return m_facts; }
    World& world() { return m_world; }
    TableStore& tables() { return m_world.tables(); }
    Vistapane& ui() { return m_ui; }
    Goodsbase& items() { return m_items; }
    Renderer& renderer() { return m_renderer; }
    Glintry& effects() { return m_effects; }
    hostsim::Server& server() { return m_server; }
    NetSender& net() { return m_net; }
    Vaultkey& lock() { return m_lock; }
    Nudgery& nudgery() { return m_nudgery; }
    Tidings& tidings() { return m_tidings; }
    ActorMgr& actors() { return m_actors; }
    BehaviorStateMgr& behaviorStates() { return m_behaviorStates; }
    ServerClock& serverClock() { return m_serverClock; }
    RoleRecords& roles() { return m_roles; }
    SkillData& skills() { return m_skills; }
    SkillState& skillState() { return m_skillState; }
    FamilySkills& familySkills() { return m_familySkills; }
    // The base-score sources, the instanced world's score and the pet data.
    ScoreSources& scoreSources() { return m_scoreSources; }
    FamilyResource& familyResource() { return m_familyResource; }
    // The sub-registry the actor manager lives in.
    Registry& gameRegistry() { return m_gameRegistry; }
    Ledgerin& ledgerin() { return m_ledgerin; }
    Assetry& assetry() { return m_assetry; }
    // The other host modules the item module binds (trades, storage, mounts, ...).
    HostPeers& peers() { return m_peers; }
    // The item icons made by class name, and the skill objects of the skill data.
    ItemIcons& icons() { return m_icons; }
    SkillItems& skillItems() { return m_skillItems; }
    // The UI's screen origin and the entity manager (the outfit preview's avatar).
    ScreenOrigin& screenOrigin() { return m_screenOrigin; }
    EntityMgr& entities() { return m_entities; }
    // The use of a skill on a cell, the attributes of item ids and the
    // highlight of a dialog cell (the equipment tools and xianli dialogs).
    SkillUse& skillUse() { return m_skillUse; }
    ItemAttrs& itemAttrs() { return m_itemAttrs; }
    CellHighlight& cellHighlight() { return m_cellHighlight; }
    // Which of the host's dialogs are shown (the equipment exchange's gate).
    ShownDialogs& shownDialogs() { return m_shownDialogs; }
    const StandInOptions& options() const { return m_options; }

    // Registers (or, with null, removes) a host peer under a key, answered
    // as the interface itself.
    template <class I>
    void PutPeer(const std::string& key, I* peer) {
        registry().Put(key, peer ? PlainView(peer) : nullptr);
    }
    // Removes the peer under a key (a test of a missing peer).
    void RemovePeer(const std::string& key) { registry().Remove(key); }

    // The project's data folder and the build's library folder.
    static std::string DefaultWorldDir();
    static std::string DefaultLibDir();

private:
    void RegisterServices();
    void OnEvent(const ::Event& e);
    Actor& MakeMainPlayer(const CharacterSpec& character);
    // RaiseObserver: the modules' events, with the bytes of their records.
    size_t Raised(const ::Event& e, int target, int count) override;
    void Answered(size_t token, int result) override;
    // The bytes of a record a parameter points at: `size` bytes, cut at the
    // end of the host buffer or table row it lies in (size 0: up to there).
    bool RecordAt(intptr_t param, size_t size, std::string* bytes) const;

    StandInOptions m_options;
    Facts m_facts;
    StandInHost m_host;
    std::unique_ptr<World> m_ownWorld;  // null when the options gave a world
    World& m_world;
    Ledgerin m_ledgerin;
    Assetry m_assetry;
    Goodsbase m_items;
    Vistapane m_ui;
    Renderer m_renderer;
    Glintry m_effects;
    hostsim::Server m_server;
    NetSender m_net;
    Wirecore m_wirecore;
    Vaultkey m_lock;
    Nudgery m_nudgery;
    Tidings m_tidings;
    Registry m_gameRegistry;
    ActorMgr m_actors;
    BehaviorStateMgr m_behaviorStates;
    ServerClock m_serverClock;
    SkillData m_skills;
    SkillState m_skillState;
    RoleRecords m_roles;
    RolePeer m_rolePeer;
    TickClock m_tickClock;
    SkillRecords m_skillRecords;
    FamilyResource m_familyResource;
    HostPeers m_peers;
    ItemIcons m_icons;
    SkillItems m_skillItems;
    FamilySkills m_familySkills;
    ScreenOrigin m_screenOrigin;
    EntityMgr m_entities;
    SkillUse m_skillUse;
    ItemAttrs m_itemAttrs;
    CellHighlight m_cellHighlight;
    ShownDialogs m_shownDialogs;
    ScoreSources m_scoreSources;
    uint64_t m_lastGuid = 0x7100000000000000ull;
    uint32_t m_tick = 100000;
    int64_t m_serverMicros = int64_t(1800000000) * 1000000;
    std::map<std::string, PluginLibrary*> m_plugins;  // by library name
    bool m_started = false;
    bool m_loaded = false;
};

}  // namespace hostsim
