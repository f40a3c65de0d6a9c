// Saved outfits: the player keeps five outfits, each a name and the pieces of
// equipment (by GUID) that make it up. The outfit is composed in the preview
// (container 67, 19 cells, one per worn position) and shown on an avatar
// that the module makes and draws into control 39; the suit list (container
// 69, cell k shows outfit k) selects, saves and equips them, and a shortcut
// cell can be bound to an outfit. The server keeps the outfits: every change
// goes out as a time-stamped package request, and the outfit list comes back
// in a package reply.
//
// The module has no dialog of its own; the UI scripts drive it through its
// Lua functions and the cell hooks. It shares the workshop frame's start and
// stop, request path and result dispatch (TWorkshopModule, with the shared
// member layout), and is split by concern: EquipSuitSystem.cpp (tables,
// events, the interface), EquipSuitSystem_Preview.cpp (the preview's cells),
// EquipSuitSystem_Avatar.cpp (the avatar and its drawing),
// EquipSuitSystem_Requests.cpp (requests and the outfit replies),
// EquipSuitSystem_Hooks.cpp (UI hooks) and EquipSuitSystem_Lua.cpp (the
// Lua functions).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>

#include "Bytes.h"
#include "IEquipSuitSystem.h"
#include "OutfitProtocol.h"
#include "WorkshopModule.h"
#include "WorkshopRequests.h"

class IActor;
class IActorModel;
class IEntityMgr;
class IEquipOther;
class IGlintry;
class IGoodsbase;
class IHostItem;
class IItemContainer;
class IScreenOrigin;
class IServerClock;
class ISprite;
class IWirecore;

// The avatar control the preview's avatar is drawn into.
inline constexpr int SUIT_AVATAR_CONTROL = 39;
// The shortcut bar's cells that can be bound to an outfit.
inline constexpr int SUIT_SHORTCUT_CELLS = 32;
// No outfit (a shortcut bound to none, a cell that shows none).
inline constexpr int NO_SUIT = -1;
// The angle the avatar faces at first, in degrees.
inline constexpr int SUIT_AVATAR_ANGLE = 90;
// The values the avatar control is handed before the avatar is drawn.
inline constexpr int UIVALUE_AVATAR_EXTRA = 302;
// The avatar actor the module makes: its type and model kind.
inline constexpr int SUIT_AVATAR_ACTOR_TYPE = 2;
inline constexpr int SUIT_AVATAR_MODEL_KIND = 1001;
// How many renames wait for the server's acknowledgement at most.
inline constexpr size_t SUIT_RENAMES_WAITING = 8;
// The longest name a rename takes, in bytes; a tooltip shows no longer one.
inline constexpr size_t SUIT_RENAME_MAX = 16;
// A name shorter than this is drawn under the outfit's cell.
inline constexpr size_t SUIT_DRAWN_NAME_MAX = 18;

// One piece of an outfit.
struct SuitPiece {
    int position = 0;  // the preview (and worn) cell, 0..18
    int itemId = 0;
    uint64_t guid = 0;
};

// One saved outfit.
struct SuitRecord {
    bool loaded = false;  // saved by this client or received from the server
    // The pieces by GUID, in GUID order, so a save always writes them in
    // the same order.
    std::map<uint64_t, SuitPiece> pieces;
    int number = 0;                      // the outfit's number as the server knows it
    char name[SUIT_NAME_SIZE] = {};      // GBK, zero-ended
    int shortcut = NO_SUIT;              // the shortcut cell bound to it (0..31), or none
};

class CEquipSuitSystem : public TWorkshopModule<CEquipSuitSystem, IEquipSuitSystem, TModuleHelper> {
public:
    // The class's own operation, right after the destructor in the table of
    // operations (the library's other modules call it through the
    // singleton). Declared first: the overriders of IEventListener's
    // operations below take further positions, after it.
    virtual int AdvanceSelectionSprite(int elapsedMs);

    DECLARE_EVENT_MAP()

public:
    CEquipSuitSystem();

    // The frame's tables.
    static constexpr const char* kSource = ".\\EquipSuitSystem.cpp";
    static constexpr UiOrder kUiOrder = UiOrder::LuaFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ImageRow> ImageRows();
    static std::span<const ResultRow<CEquipSuitSystem>> ResultRows();
    void OnPeersBound();
    void OnStarted();
    void OnStopped();

    // IEquipSuitSystem
    bool IsItemCarried(uint32_t guidLo, uint32_t guidHi) override;
    bool FindItemByGuid(uint32_t guidLo, uint32_t guidHi, int* container, int* page, int* index,
                        bool includeWorn) override;
    int GetSuitOfShortcut(int cell) override;
    void SetSuitShortcut(int cell, int suit) override;
    int GetOptionFlag() override { return m_optionFlag; }
    int GetPendingState() override { return m_pendingState; }
    int EquipSuitOfShortcut(int cell) override;
    void SendEquipRequest() override;
    void SetAvatarStyle(uint8_t style) override;

    // Events.
    int OnPackageMsg(const Event* e);
    int OnSceneChange(const Event* e);
    int IgnoreEvent(const Event*) { return 0; }
    int OnBagChanged(const Event* e);
    int OnItemTimeUp(const Event* e);
    int OnSuitEquipResult(const EquipResult& result);

    // UI hooks (EquipSuitSystem_Hooks.cpp, the avatar's in EquipSuitSystem_Avatar.cpp).
    int OnCellDrop(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellQuery(HookRecord record);
    int OnCellRightClick(HookRecord record);
    int OnCellClick(HookRecord record);
    int OnCellTooltip(HookRecord record);
    int OnAvatarDraw(HookRecord record, IUiControl* control);

    // Lua functions (EquipSuitSystem_Lua.cpp).
    void LuaSetOption(int flag);
    void LuaSelect(int suit);
    void LuaSaveAndEquip();
    void LuaSave();
    void LuaCopyWorn();
    void LuaClearPreview();
    void LuaRename(std::optional<LuaText<SUIT_RENAME_MAX + 1>> text);
    void LuaRotate(int relative, int value);
    void LuaSelectAndEquip(int suit);

private:
    static bool IsSuit(int suit) { return suit >= 0 && suit < SUIT_COUNT; }
    IGoodsbase* Goods() const;
    IItemContainer* Preview() const;
    // currentSuit = suit, the preview filled from it and refreshed, the avatar rebuilt.
    void ShowSuit(int suit);

    // The preview (EquipSuitSystem_Preview.cpp).
    bool FindIn(int container, uint64_t guid, int* index) const;
    IHostItem* FindCarriedItem(uint64_t guid);
    bool CopyIntoPreview(IItemContainer* preview, int cell, IHostItem* source);
    void FillPreview(int suit);
    void StoreFromPreview(int suit);
    void PutIntoPreview(int bagIndex, int container, int target, int position);
    void RefreshPreviewCell(int cell);
    void RefreshPreview();
    void EmptyPreviewCell(int cell);

    // The avatar (EquipSuitSystem_Avatar.cpp).
    IActor* AvatarActor() const;
    void RefreshAvatar();
    void EnsureAvatar();

    // Requests and replies (EquipSuitSystem_Requests.cpp).
    bytes::Writer NewRequest(uint8_t operation);
    void SendRequest();
    void SendSave();
    void SendEquip(int suit);
    void SendRename();
    void ReadSuitList(const bytes::View& body);
    void TakeSuitRecord(SuitRecord& suit, const bytes::View& record);
    void OnRenamed();

    // Peers besides the frame's (UI module, item module, renderer, actor manager).
    IWirecore* m_wirecore = nullptr;
    IGlintry* m_effects = nullptr;
    IScreenOrigin* m_origin = nullptr;
    IEquipOther* m_tools = nullptr;
    IServerClock* m_clock = nullptr;
    IEntityMgr* m_entities = nullptr;

    // The module's state, in the order the module keeps it.
    ISprite* m_selection = nullptr;  // drawn over the current outfit's cell
    int m_avatarAngle = SUIT_AVATAR_ANGLE;
    IActor* m_avatar = nullptr;           // looked up again before each use
    IActorModel* m_avatarModel = nullptr;
    int m_avatarId = 0;                   // 0: none
    int m_optionFlag = 0;
    int m_pendingState = 0;  // 1: the last placement waits for its piece to be bound
    int m_pendingContainer = 0;
    int m_pendingIndex = 0;
    int m_pendingTarget = 0;
    int m_pendingPosition = 0;
    char m_renameText[SUIT_NAME_SIZE] = {};
    SuitRecord m_suits[SUIT_COUNT];
    int m_currentSuit = 0;
    EquipOpRequest m_request{0};  // the binding request of the pending placement

    // The renames sent and not yet acknowledged, oldest first: the outfit and
    // the name each one asked for.
    struct SentRename {
        int suit = 0;
        char name[SUIT_NAME_SIZE] = {};
    };
    std::deque<SentRename> m_renamesSent;
    // The buffer of the time-stamped requests.
    unsigned char m_requestBuffer[SUIT_REQUEST_BUFFER] = {};
};
