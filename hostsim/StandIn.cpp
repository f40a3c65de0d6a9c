/*
 * Assembles a simulated host, loads the plug-in libraries into it and drives them on a test's
 * behalf. The constructor wires the services together and RegisterServices puts them under their
 * host keys, so they are in place before Boot loads the libraries, makes the modules and raises
 * the start event. A test then feeds input through methods such as Server, Hook and Tick, and
 * reads what happened from the call log and m_facts, usually from a Mark taken beforehand.
 * Shutdown raises the stop event before it unloads the modules, and the destructor begins with it.
 */
#include "StandIn.h"

#include <cstring>
#include <ctime>

#include "AttrWorkshops.h"
#include "Bytes.h"
#include "Catalogue.h"
#include "EventRecords.h"
#include "Events.h"
#include "ItemRequests.h"
#include "PluginLoader.h"
#include "ReservoirRequests.h"
#include "host/HostKeys.h"
#include "host/IActor.h"
#include "host/UiHooks.h"

namespace hostsim {

namespace {
// The stand-in whose clock the plug-ins' GetTickCount reads.
StandIn* g_clockOwner = nullptr;
// The loader takes a plain function, which cannot carry an object, so the StandIn is reached
// through the global; without an owner the tick reads 0.
uint32_t ClockTick() { return g_clockOwner ? g_clockOwner->TickCount() : 0; }

// The host's zone is fixed, so dates read the same on every machine: eight
// hours east of UTC. Like the host's C library it converts no moment before
// 1970 (null).
struct tm* FixedZoneTime(time_t seconds) {
    if (seconds < 0) return nullptr;
    // One static struct holds the result, as with the C library's localtime, so the next call
    // overwrites it.
    static struct tm local;
    // The offset is added first and the sum is then read as UTC: second 0 comes out as 08:00 on 1
    // January 1970.
    const time_t shifted = seconds + StandIn::LOCAL_ZONE_SECONDS;
    const struct tm* utc = std::gmtime(&shifted);
    if (!utc) return nullptr;
    local = *utc;
    return &local;
}
}  // namespace

std::string StandIn::DefaultWorldDir() { return STANDIN_DATA_DIR; }
std::string StandIn::DefaultLibDir() { return loader::DefaultLibraryFolder(); }

// A world given in the options is borrowed and must outlive this object; otherwise m_ownWorld
// holds one. The members built from m_world, m_host, m_facts or m_server need those to be declared
// before them in the class, because C++ initialises members in declaration order, whatever the
// order of this list.
StandIn::StandIn(StandInOptions options)
    : m_options(std::move(options)),
      m_ownWorld(m_options.world ? nullptr : std::make_unique<World>()),
      m_world(m_options.world ? *m_options.world : *m_ownWorld),
      m_ledgerin(m_world.tables(), m_host.calls()),
      m_assetry(m_world.tables(), m_host.calls()),
      m_items(m_host.calls()),
      m_ui(m_host.calls(), m_facts),
      m_renderer(m_host.calls()),
      m_effects(m_host.calls()),
      m_server(m_host.calls(), m_facts),
      m_net(m_host.calls(), m_server),
      m_wirecore(m_host.calls(), m_server),
      m_lock(m_host.calls(), m_server,
             [this](int code, intptr_t p1, intptr_t p2) {
                 // The lock's question goes to the modules as an EVT_LOCK event, and their answer
                 // is both noted and handed back to the lock.
                 int answer = Event(EVT_LOCK, code, p1, p2);
                 m_facts.Note(std::string(code == LOCK_GRANTED ? "lock granted " : "lock asks ") +
                              std::to_string(p1) + ", answered " + std::to_string(answer));
                 return answer;
             }),
      m_nudgery(m_host.calls(), m_facts),
      m_tidings(m_host.calls(), m_facts),
      m_gameRegistry(m_host.calls()),
      m_actors(m_host.calls()),
      m_serverClock([this](int* seconds, int* micros) {
          *seconds = static_cast<int>(ServerSeconds());
          *micros = ServerMicros();
      }),
      m_skills(m_host.calls(), m_world.tables()),
      m_roles(m_host.calls()),
      m_rolePeer(m_host.calls()),
      m_tickClock([this]() { return TickCount(); }),
      m_skillRecords(m_host.calls(), m_world.tables()),
      m_peers(m_host.calls()),
      m_icons(m_host.calls()),
      m_skillItems(m_host.calls(), m_items),
      m_familySkills(m_host.calls(), m_world.tables(), m_skillItems),
      m_screenOrigin(m_host.calls()),
      m_entities(m_host.calls()),
      m_skillUse(m_host.calls()),
      m_itemAttrs(m_host.calls()),
      m_cellHighlight(m_host.calls()),
      m_shownDialogs(m_host.calls()),
      m_scoreSources(m_host.calls()) {
    // The defaults are filled in here because Load uses both folders as they stand in m_options.
    if (m_options.worldDir.empty()) m_options.worldDir = DefaultWorldDir();
    if (m_options.libDir.empty()) m_options.libDir = DefaultLibDir();
    // The loader's clock hooks are shared by the whole process, so the StandIn built last is the
    // one whose time the plug-ins read.
    g_clockOwner = this;
    loader::SetTickSource(&ClockTick);
    loader::SetLocalTimeConverter(&FixedZoneTime);
    InstallImageFactory(&m_host.calls(), &m_world);
    m_nudgery.messageText = [this](int id) { return m_world.MessageText(id); };
    m_net.professionName = [this](int profession) { return m_world.ProfessionName(profession); };
    m_host.channelLog().onLine = [this](const LogLine& line) { m_facts.AddLog(line.channel + " " + line.text); };
    // The tap sees the registry's events, from which OnEvent keeps the workshop requests and
    // sounds. The raise observer is set on both the registry and the host, so that events raised
    // from either side reach Raised and Answered.
    m_host.registry().SetEventTap([this](const ::Event& e) { OnEvent(e); });
    m_host.registry().SetRaiseObserver(this);
    m_host.SetRaiseObserver(this);
    RegisterServices();
}

StandIn::~StandIn() {
    // The modules are stopped and unloaded while the services, items and observers still stand,
    // since their stop handling may call into them and should still be recorded.
    Shutdown();
    m_host.registry().SetRaiseObserver(nullptr);
    m_host.SetRaiseObserver(nullptr);
    m_items.ClearAll();
    InstallImageFactory(nullptr, nullptr);
    // Another StandIn built since then has taken over the clock; clearing the hooks in that case
    // would cut off its time, so only the current owner does it.
    if (g_clockOwner == this) {
        g_clockOwner = nullptr;
        loader::SetTickSource(nullptr);
        loader::SetLocalTimeConverter(nullptr);
    }
}

// Runs at the end of the constructor, before a library can be loaded, so that modules find their
// peers from the moment they are made. The views and callbacks refer to members of this object and
// are valid only while it lives.
void StandIn::RegisterServices() {
    PutPeer<IVistapane>(HOSTKEY_VISTAPANE, &m_ui);
    PutPeer<IGoodsbase>(HOSTKEY_GOODSBASE, &m_items);
    PutPeer<INetSender>(HOSTKEY_NET_SENDER, &m_net);
    PutPeer<ITidings>(HOSTKEY_TIDINGS, &m_tidings);
    PutPeer<IRenderer>(HOSTKEY_RENDERER, &m_renderer);
    PutPeer<ILuaTableHelper>(HOSTKEY_LUA_HELPER, &m_ui.luaHelper());
    PutPeer<INudgery>(HOSTKEY_NUDGERY, &m_nudgery);
    m_nudgery.SetBus(&registry());
    PutPeer<IAssetry>(HOSTKEY_ASSETRY, &m_assetry);
    PutPeer<IVaultkey>(HOSTKEY_VAULTKEY, &m_lock);
    PutPeer<ILedgerin>(HOSTKEY_LEDGERIN, &m_ledgerin);
    PutPeer<IWirecore>(HOSTKEY_WIRECORE, &m_wirecore);
    registry().Put(HOSTKEY_GLINTRY, m_effects.AnsweredView());
    registry().PutSubRegistry(HOSTKEY_GAME_REGISTRY, &m_gameRegistry);
    // The actor manager goes into the game registry, which itself sits in the main registry under
    // HOSTKEY_GAME_REGISTRY, so it is reached in two steps.
    m_gameRegistry.Put(HOSTKEY_ACTOR_MGR, m_actors.AnsweredView());
    registry().Put(HOSTKEY_BEHAVIOR_STATE_MGR, m_behaviorStates.AnsweredView());
    registry().Put(HOSTKEY_SERVER_CLOCK, m_serverClock.AnsweredView());
    PutPeer<ISkillData>(HOSTKEY_SKILL_DATA, &m_skills);
    PutPeer<ISkillState>(HOSTKEY_SKILL_STATE, &m_skillState);
    m_peers.Register(registry(), m_gameRegistry);
    PutPeer<IRoleRecords>(HOSTKEY_ROLE_RECORDS, &m_roles);
    PutPeer<IRolePeer>(HOSTKEY_ROLE_PEER, &m_rolePeer);
    KnowItemRequests(m_server.sizes());
    KnowReservoirRequests(m_server.sizes());
    // The main player is looked up at each call, because it does not exist yet when this is set;
    // until it does, the owner is 0.
    m_skills.defaultOwner = [this]() { return m_actors.mainPlayer ? m_actors.mainPlayer->GetGuid() : 0; };
    // The player's skills: those of the family table, then those a test taught.
    m_skills.findSkill = [this](int skillId) -> ISkillObject* {
        // A family skill wins over a taught one with the same id, so teaching such an id does not
        // change what this lookup returns.
        if (ISkillObject* family = m_familySkills.PlayerSkill(skillId)) return family;
        return m_skillItems.Learned(skillId);
    };
    m_skills.makeSkillItem = [this](int baseId) { return m_skillItems.CreateSkillItem(baseId); };
    registry().SetObjectFactory([this](const char* className) { return m_icons.Create(className); });
    registry().SetObjectDestroyer([this](const char* name, int id) { return m_icons.Destroy(name, id); });
    registry().Put(HOSTKEY_TICK_CLOCK, m_tickClock.AnsweredView());
    registry().Put(HOSTKEY_SKILL_RECORDS, m_skillRecords.AnsweredView());
    PutPeer<IFamilySkill>(HOSTKEY_FAMILY_SKILL, &m_familySkills);
    PutPeer<IFamilyResource>(HOSTKEY_FAMILY_RESOURCE, &m_familyResource);
    registry().Put(HOSTKEY_SCREEN_ORIGIN, m_screenOrigin.AnsweredView());
    registry().Put(HOSTKEY_ENTITY_MGR, m_entities.AnsweredView());
    KnowOutfitRequests(m_server.sizes());
    PutPeer<ISkillUse>(HOSTKEY_SKILL_USE, &m_skillUse);
    PutPeer<IItemAttrPeer>(HOSTKEY_ITEM_ATTRS, &m_itemAttrs);
    PutPeer<ICellHighlight>(HOSTKEY_CELL_HIGHLIGHT, &m_cellHighlight);
    // The same m_skills object also answers under HOSTKEY_SKILL_DATA above, so both keys share its
    // state.
    PutPeer<ISkillData>(HOSTKEY_CRAFTMIND, &m_skills);
    KnowEquipToolRequests(m_server.sizes());
    KnowAttrWorkshopRequests(m_server.sizes());
    PutPeer<IShownDialogs>(HOSTKEY_SHOWN_DIALOGS, &m_shownDialogs);
    KnowEmbroideryRequests(m_server.sizes());
    m_scoreSources.Register(registry());
}

void StandIn::OnEvent(const ::Event& e) {
    if (e.type == EVT_REQUEST && e.code == REQUEST_SEND) {
        // The host relays a workshop request to the server as MSG_EQUIP.
        Request request;
        request.path = "request";
        request.msg = MSG_EQUIP;
        request.func = static_cast<int>(e.param1);
        // The event carries no length, so a non-null param2 must point to at least
        // EQUIP_REQUEST_SIZE readable bytes. They are copied now, as the sender's buffer need not
        // last beyond the event; a null param2 leaves the request's bytes empty.
        if (e.param2)
            request.bytes.assign(reinterpret_cast<const char*>(e.param2), EQUIP_REQUEST_SIZE);
        m_server.Keep(std::move(request));
    } else if (e.type == EVT_SOUND) {
        m_facts.Add(Sound{e.code, e.param1, e.param2});
    }
}

namespace {

// A library the host loads as `library` must export at least one of that
// library's factories; without any, none of its modules could be made (a
// wrong or broken build, or the two libraries swapped).
bool ExportsItsFactories(const PluginLibrary& plugin, const char* library, std::string* error) {
    // The first list collects the factories wanted from this library, the second those the plug-in
    // exports for the other one. They serve only the error message, since one factory of its own
    // is enough to return true.
    std::string own, other;
    for (size_t i = 0; i < kFactoryCount; ++i) {
        const FactoryInfo& info = kFactories[i];
        bool mine = std::strcmp(info.library, library) == 0;
        if (mine && plugin.Factory(info.factory)) return true;
        std::string& list = mine ? own : other;
        if (mine || plugin.Factory(info.factory)) list += std::string(list.empty() ? "" : ", ") + info.factory;
    }
    *error = plugin.Path() + " exports none of the factories of " + library + " (" + own + ")";
    if (!other.empty()) *error += "; it exports " + other + " of the other library: are the two libraries swapped?";
    return false;
}

}  // namespace

// Records an event as it is raised, before its result is known. The returned token is the record's
// handle in m_facts, and Answered uses it to fill in the result afterwards.
size_t StandIn::Raised(const ::Event& e, int target, int count) {
    RaisedEvent raised;
    raised.sender = static_cast<int>(e.hostWords[0]);
    raised.target = target;
    raised.type = e.type;
    raised.code = e.code;
    raised.count = count;
    const intptr_t params[5] = {e.param1, e.param2, e.param3, e.param4, e.param5};
    for (int i = 0; i < 5; ++i) {
        // Parameters beyond the count are stored as 0, whatever the event holds: with a count of
        // 2, param1 and param2 are kept and the other three become 0.
        raised.params[i] = i < count ? params[i] : 0;
        // Event records are numbered from 1 like the parameters, so the record behind param1 lands
        // in records[1], while its raw value is in params[0].
        const EventRecord* record = i < count ? FindEventRecord(e.type, e.code, i + 1) : nullptr;
        std::string bytes;
        if (record && RecordAt(params[i], record->size, &bytes)) raised.records[i + 1] = std::move(bytes);
    }
    return m_facts.AddRaised(std::move(raised));
}

void StandIn::Answered(size_t token, int result) { m_facts.SetRaisedResult(token, result); }

// Copies the bytes a parameter points to, because the buffer may be reused before a test looks at
// them. Returns false for a null pointer, or when neither the caller nor a known buffer gives a
// size.
bool StandIn::RecordAt(intptr_t param, size_t size, std::string* bytes) const {
    if (!param) return false;
    const void* at = reinterpret_cast<const void*>(param);
    size_t room = m_server.RoomAt(at);
    // A room of 0 means that the address is not known there, so the server's buffers are asked
    // first and then the world's tables.
    if (!room) room = m_world.tables().RoomAt(at);
    // Known room caps the size, and replaces a size of 0: with 40 bytes of room, a size of 64
    // becomes 40, and so does a size of 0. Without known room the given size is trusted, so that
    // many bytes must be readable.
    if (room) size = size ? std::min(size, room) : room;
    if (!size) return false;
    bytes->assign(static_cast<const char*>(at), size);
    return true;
}

namespace {
template <class T>
std::vector<T> After(const std::vector<T>& all, size_t from) {
    // The clamp keeps the start inside the list: a mark of 8 on a list that now has 5 entries
    // gives an empty result instead of an iterator past the end.
    return std::vector<T>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
}
}  // namespace

// A mark holds positions and no copies, so the Since methods return what was added after it,
// provided the lists were not cleared in between.
StandIn::Mark StandIn::Now() const {
    Mark mark;
    mark.calls = m_host.calls().Position();
    mark.raised = m_facts.Raised().size();
    mark.scripts = m_facts.Scripts().size();
    mark.requests = m_facts.Requests().size();
    return mark;
}

std::vector<CallRecord> StandIn::CallsSince(const Mark& mark, const std::string& op) const {
    return m_host.calls().Since(mark.calls, op);
}
std::vector<CallRecord> StandIn::DrawsSince(const Mark& mark) const { return m_host.calls().Drawing(mark.calls); }
std::vector<RaisedEvent> StandIn::RaisedSince(const Mark& mark, int type, int code) const {
    return m_facts.RaisedSince(mark.raised, type, code);
}
std::vector<ScriptEvent> StandIn::ScriptsSince(const Mark& mark) const { return After(m_facts.Scripts(), mark.scripts); }
std::vector<Request> StandIn::SentSince(const Mark& mark) const { return After(m_facts.Requests(), mark.requests); }

// A second call after success does nothing. After a failure m_loaded stays false, so the next call
// starts again from the world's data. The caller may pass a null error to go without the library
// messages.
bool StandIn::Load(std::string* error) {
    if (m_loaded) return true;
    // A world passed in the options is taken as its owner filled it and is not loaded again.
    if (m_options.loadWorld && !m_options.world && !m_world.Load(m_options.worldDir, error)) return false;
    for (const char* library : {"Wareloft", "Forgehall"}) {
        std::string why;
        PluginLibrary* plugin = m_host.LoadPlugin(loader::LibraryPath(m_options.libDir, library), &why);
        if (!plugin) {
            if (error) *error = std::string("cannot load ") + library + ": " + why;
            return false;
        }
        // The check comes right after loading, so a wrong library is reported here by name;
        // otherwise CreateModules would skip its missing factories without a word.
        if (!ExportsItsFactories(*plugin, library, &why)) {
            if (error) *error = why;
            return false;
        }
        // The key must equal the library name in kFactories, by which CreateModules finds the
        // plug-in.
        m_plugins[library] = plugin;
    }
    m_loaded = true;
    return true;
}

// Makes the modules in the order of kFactories and returns how many were new. A factory the
// library does not export is passed over.
int StandIn::CreateModules() {
    int made = 0;
    for (size_t i = 0; i < kFactoryCount; ++i) {
        const FactoryInfo& info = kFactories[i];
        auto plugin = m_plugins.find(info.library);
        // A module the host already has under this name is left alone, so calling this again adds
        // just the missing ones.
        if (plugin == m_plugins.end() || m_host.FindEntry(std::string(info.name))) continue;
        ModuleFactory factory = plugin->second->Factory(info.factory);
        if (factory && m_host.CreateModule(factory, info.name, info.key)) ++made;
    }
    return made;
}

void StandIn::Start() {
    if (m_started) return;
    // The flag is set before the event, so a handler that leads back to Start does not raise it a
    // second time.
    m_started = true;
    Event(EVT_MODULE, MODULE_START);
}

void StandIn::Stop() {
    if (!m_started) return;
    m_started = false;
    Event(EVT_MODULE, MODULE_STOP);
}

// Stop comes first because the modules can receive MODULE_STOP only while they are loaded. It does
// nothing if they were not started, so a repeated Shutdown raises no second stop.
void StandIn::Shutdown() {
    Stop();
    m_host.UnloadAll();
}

// True means that the libraries loaded; the number of modules made is not looked at, so a test
// that depends on a particular module has to check for it.
bool StandIn::Boot(std::string* error) {
    if (!Load(error)) return false;
    CreateModules();
    Start();
    return true;
}

int StandIn::Event(int type, int code, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
    return m_host.Raise(type, code, p1, p2, p3, p4);
}

// The body is first put in the server's receive buffer and the event carries that buffer's address
// as its second parameter. The length is not passed on, and the result is the modules' answer.
int StandIn::Server(int messageId, const std::string& body) {
    const unsigned char* buffer = m_server.Receive(body);
    return Event(EVT_SERVER, messageId, 0, reinterpret_cast<intptr_t>(buffer));
}

int StandIn::Login() { return Login(m_world.Character()); }

int StandIn::Login(const CharacterSpec& character) {
    // The state changes before the role data goes out, so that modules handling MSG_ROLE_DATA
    // already see the host in the game.
    registry().SetStateName(HOST_STATE_IN_GAME);
    // An existing main player is kept with its values, even when this character differs from it;
    // the role record is still built from the character given.
    if (!m_actors.mainPlayer) MakeMainPlayer(character);
    return DeliverRoleData(BuildRoleRecord(character), character.id);
}

Actor& StandIn::MakeMainPlayer(const CharacterSpec& character) {
    Actor& player = m_actors.Add(character.id, character.guid, true);
    player.profession = character.profession;
    player.attrs[ACTOR_ATTR_LEVEL] = character.level;
    player.attrs[ACTOR_ATTR_SCHOOL] = character.school;
    return player;
}

// Makes the player from the world's character on first use, so a test can set up an actor before
// Login, which then keeps it.
Actor& StandIn::MainPlayer() {
    return m_actors.mainPlayer ? *m_actors.mainPlayer : MakeMainPlayer(m_world.Character());
}

HostSkill& StandIn::LearnSkill(int baseId, int level, int state, const std::string& record) {
    return m_skillItems.Learn(baseId, level, record, state);
}

int StandIn::DeliverRoleData(const std::string& record, intptr_t key) {
    // The role records are updated before the event, so a module that asks for them while handling
    // the message gets the new ones.
    m_roles.Set(key, record);
    // The body is the record as the server sent it (the peer's copy is
    // padded or cut to its size); the receive buffer is zero past it.
    const unsigned char* buffer = m_server.Receive(record);
    return Event(EVT_SERVER, MSG_ROLE_DATA, key, reinterpret_cast<intptr_t>(buffer));
}

HookResult StandIn::Hook(int kind, const std::string& record, const std::string& controlPath) {
    // The larger size wins: a 10-byte record for a kind of 24 bytes is followed by 14 zero bytes,
    // while a record longer than its kind's size is passed whole.
    size_t size = std::max(HookRecordSize(kind), record.size());
    // Exactly the record's size on the heap, so a read past it is caught.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]());
    std::memcpy(buffer.get(), record.data(), record.size());
    UiControl* control = controlPath.empty() ? nullptr : m_ui.Control(controlPath);
    HookResult result;
    result.result = m_ui.CallHooks(kind, buffer.get(), size, control);
    // Copied back after the hooks have run, so the caller sees what they wrote into the record.
    result.record.assign(reinterpret_cast<const char*>(buffer.get()), size);
    return result;
}

// Calls the hooks with a null record and size 0, to see how they cope without one; the returned
// record stays empty.
HookResult StandIn::HookWithoutRecord(int kind, const std::string& controlPath) {
    UiControl* control = controlPath.empty() ? nullptr : m_ui.Control(controlPath);
    HookResult result;
    result.result = m_ui.CallHooks(kind, nullptr, 0, control);
    return result;
}

// Moves both clocks by the same step without updating the modules: 16 ms adds 16 to m_tick and
// 16000 to m_serverMicros. The tick is 32 bits wide and wraps to 0 after about 49.7 days, while
// the server's time is kept in 64 bits.
void StandIn::AdvanceClock(int elapsedMs) {
    m_tick += static_cast<uint32_t>(elapsedMs);
    m_serverMicros += static_cast<int64_t>(elapsedMs) * 1000;
}

void StandIn::Tick(int elapsedMs) {
    // The clocks move first, so the modules read the new time during their update.
    AdvanceClock(elapsedMs);
    m_host.Tick(elapsedMs);
}

HookResult StandIn::Paint(int controlId) {
    std::string record(hook_control_draw::SIZE, '\0');
    bytes::Writer(record.data(), record.size()).I32(hook_control_draw::WHAT, controlId);
    // The control is asked for by id before Hook looks it up by path; for id 7 that path is "#7".
    m_ui.DialogControl(controlId);
    return Hook(UIHOOK_CONTROL_DRAW, record, "#" + std::to_string(controlId));
}

HookResult StandIn::AnswerBox(size_t index, int answer) {
    // An index past the last box calls no hook and gives a default HookResult.
    if (index >= m_ui.Boxes().size()) return HookResult{};
    MessageBoxRecord box = m_ui.Boxes()[index];
    std::string record(hook_answer::SIZE, '\0');
    bytes::Writer w(record.data(), record.size());
    w.I32(hook_answer::STYLE, box.style);
    w.I32(hook_answer::ANSWER, answer);
    w.I32(hook_answer::BOX_ID, box.boxId);
    // The record's user fields are 32 bits wide, so a wider value keeps only its low 32 bits.
    w.I32(hook_answer::USER1, static_cast<int32_t>(box.user1));
    w.I32(hook_answer::USER2, static_cast<int32_t>(box.user2));
    w.I32(hook_answer::USER3, static_cast<int32_t>(box.user3));
    return Hook(UIHOOK_DIALOG_ANSWER, record);
}

int StandIn::AnswerChoice(size_t index, int option) {
    // The 0 for a missing choice looks the same as a module's answer of 0, so a test should check
    // the list of choices first.
    if (index >= m_tidings.Choices().size()) return 0;
    return Event(EVT_SERVICE, SERVICE_CHOICE_SELECT, m_tidings.Choices()[index].tag, option);
}

// Takes a snapshot of the filled cells of a container page; a page that does not exist gives an
// empty list, as an empty one does, and Capacity tells the two apart.
std::vector<CellInfo> StandIn::Cells(int container, int page) {
    std::vector<CellInfo> cells;
    ItemContainer* c = m_items.Container(container, page);
    if (!c) return cells;
    for (int i = 0; i < c->GetCapacity(); ++i) {
        IHostItem* item = c->GetItem(i);
        // Empty cells are skipped, so a cell's place is in its index and not in its position in
        // the list: items in cells 0 and 3 give two entries, with indexes 0 and 3.
        if (!item) continue;
        CellInfo cell;
        cell.index = i;
        cell.id = item->GetId();
        cell.count = item->GetAttr(ITEM_ATTR_COUNT);
        cell.category = item->GetCategory();
        cell.guid = item->GetGuid();
        if (const unsigned char* instance = item->GetInstance()) {
            cell.hasInstance = true;
            // The instance bytes are copied, so the snapshot keeps its values when a module
            // changes the item later.
            cell.instance.assign(reinterpret_cast<const char*>(instance), ITEM_INSTANCE_SIZE);
        }
        // The attribute list is read from HostItem itself; an item of another class leaves attrs
        // as it was default-made.
        if (auto* own = dynamic_cast<HostItem*>(item)) cell.attrs = own->Attrs();
        cells.push_back(std::move(cell));
    }
    return cells;
}

int StandIn::Capacity(int container, int page) {
    ItemContainer* c = m_items.Container(container, page);
    // A missing container gives -1, which cannot be confused with a capacity of 0.
    return c ? c->GetCapacity() : -1;
}

}  // namespace hostsim
