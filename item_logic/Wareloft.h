// CWareloft, the item-logic module behind IWareloft, and the library-wide
// peer table that the item objects and the other modules of the library read.
//
// The module's sources are split by concern: Wareloft_Lifecycle.cpp (start,
// stop, peers, tick), Wareloft_EventMap.cpp (the event rows),
// Wareloft_Definitions.cpp (categories, records, wire form),
// Wareloft_Names.cpp (names, qualities, colours), Wareloft_Containers.cpp
// (cells, putting items, reservations), Wareloft_Searches.cpp (searches and
// stacks), Wareloft_Interface.cpp (money, flags and other accessors),
// Wareloft_Package.cpp (requests, send paths, the package reply),
// Wareloft_Fillers.cpp (containers from role data and package replies),
// Wareloft_Placing.cpp (placing, equipping, discarding),
// Wareloft_ActionResults.cpp (item-action results and effects),
// Wareloft_ServerMessages.cpp and Wareloft_ClientEvents.cpp (the other
// server messages and events), and one source for each group of operations
// still to come.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <span>
#include <vector>

#include "Bytes.h"
#include "UiRegistration.h"
#include "IWareloft.h"
#include "ItemEffects.h"
#include "IdPositions.h"
#include "ItemHome.h"
#include "ItemRecords.h"
#include "TickList.h"
#include "UiRegistration.h"
#include "kernel.h"

class IActor;
class IActorMgr;
class IAssetry;
class IBarterhall;
class IBehaviorStateMgr;
class ICastControl;
class ICharacterPanel;
class ICraftcore;
class IDataTable;
class IEffect;
class IEquipOther;
class IEquipSuitSystem;
class IFetchwright;
class IFightingCapabilitySystem;
class IGlintry;
class IGroundClick;
class IGroundMap;
class IHpMpContainer;
class IInputState;
class ILaurelry;
class ILedgerin;
class ILuaTableHelper;
class IMentorUi;
class IMountry;
class INetSender;
class INudgery;
class IPanelGate;
class IPetEquipLogic;
class IPetRebirth;
class IPkLogic;
class IRelicry;
class IRenderer;
class ISkillHolder;
class IResourceCatalog;
class IServerClock;
class ISkillData;
class ISprite;
class IStoragePanel;
class ISwapline;
class ITerritoryAnimal;
class ITidings;
class ITooltipSource;
class ITownfolk;
class IValueStore;
class IVaultkey;
class IVistapane;
class IWarmountry;
class IWirecore;

// The host modules the item library works with, found at module start; an
// entry is null when its peer was not found, and every use tests it.
struct WareloftPeers {
    IVistapane* ui = nullptr;
    IGoodsbase* goods = nullptr;
    INetSender* net = nullptr;
    ITidings* tidings = nullptr;
    IRenderer* renderer = nullptr;
    IEquipOther* equipTools = nullptr;  // the use peer of the other library
    ILuaTableHelper* luaHelper = nullptr;
    ICharacterPanel* characterPanel = nullptr;
    ISkillData* skillData = nullptr;
    INudgery* nudgery = nullptr;
    IPanelGate* gate = nullptr;
    IInputState* input = nullptr;
    IActorMgr* actors = nullptr;
    IAssetry* assetry = nullptr;
    IStoragePanel* storage = nullptr;
    IGroundMap* groundMap = nullptr;
    ITooltipSource* tooltipSource = nullptr;
    IGroundClick* groundClick = nullptr;
    IServerClock* serverClock = nullptr;
    IValueStore* valueStore = nullptr;
    IEquipSuitSystem* outfits = nullptr;
    IFightingCapabilitySystem* combatPower = nullptr;
    ICraftcore* skillEngine = nullptr;
    IGlintry* effects = nullptr;
    IVaultkey* lock = nullptr;
    IMountry* mounts = nullptr;
    ILaurelry* achievements = nullptr;
    IPetEquipLogic* petEquip = nullptr;
    IHpMpContainer* hpmp = nullptr;
    ITerritoryAnimal* territory = nullptr;
    IPetRebirth* petRebirth = nullptr;
    IWarmountry* battleMounts = nullptr;
    IBarterhall* npcTrade = nullptr;
    ISwapline* playerTrade = nullptr;
    IPkLogic* pk = nullptr;
    IBehaviorStateMgr* behaviorStates = nullptr;
    IMentorUi* mentor = nullptr;
    IRelicry* treasures = nullptr;
    IWirecore* wirecore = nullptr;
    ITownfolk* npcs = nullptr;

    // Besides the peers.
    IEffect* effect = nullptr;             // the effect object made at start
    IHostItem* placeholderItem = nullptr;  // item 20200380, shown in empty cells of container 86
    ItemEffectIndex itemEffects;
    int bagPage = 0;                       // set by the bag window's Lua functions
    bool bagWindowOpen = false;
    bool groundUsePending = false;         // a use waiting for a ground target
    int groundUseSkillId = 0;
    // The selectable skills seen, and those whose selection glow was played
    // (skill id -> the handle of its play); the glow playing now, -1 none.
    std::map<int, int> seenSkills;
    std::map<int, intptr_t> glowSkills;
    intptr_t currentGlow = -1;

    // The main player, null without the actor manager or a player.
    IActor* MainPlayer() const;
    // The server's time in seconds, 0 without the server clock.
    int ServerSeconds() const;
};

extern WareloftPeers g_wareloftPeers;

inline constexpr int PLACEHOLDER_ITEM_ID = 20200380;

// A spot on the ground, in scene coordinates.
struct GroundPoint {
    int x = 0;
    int y = 0;
};

class CWareloft;
class DescriptionWriter;

// The item objects' view of the module (Wareloft_ItemHome.cpp).
class WareloftItemHome final : public IItemHome {
public:
    explicit WareloftItemHome(CWareloft& module) : m_module(module) {}
    IModule* Module() override;
    IGoodsbase* Goods() override;
    IResourceCatalog* ResourceCatalog() override;
    INudgery* Messages() override;
    IActorMgr* Actors() override;
    ICharacterPanel* CharacterPanel() override;
    IAssetry* Assetry() override;
    ISkillData* SkillData() override;
    ILedgerin* Ledgerin() override;
    ITidings* Tidings() override;
    IBarterhall* Trade() override;
    INetSender* NetSender() override;
    IPetRebirth* PetRebirth() override;
    IBehaviorStateMgr* BehaviorStates() override;
    IWarmountry* BattleMounts() override;
    IEquipPanel* EquipPanel() override;
    IWareloft* Items() override;
    int ItemCategory(int id) override;
    IDataTable* CategoryTable(int category) override;
    const unsigned char* FindRecord(IDataTable* table, int id) override;
    int RecordSize(int category) override;
    bool IsProfessionAllowed(int profession) override;
    bool IsItemEquipped(int id) override;
    void AddTickItem(IItem* object) override;
    void RemoveTickItem(IItem* object) override;
    void DrawIconInCell(IImage* icon, const ItemCellArgs* cell, bool grey, int alpha) override;
    void DrawCellGreyMask(const ItemCellArgs* cell) override;
    void DrawCellMarkA(const ItemCellArgs* cell) override;
    void DrawCellFrame(const ItemCellArgs* cell) override;
    void DrawStackCount(const ItemCellArgs* cell, int count, uint32_t argb, bool capAbove99) override;
    void WriteGeneralDescription(IHostItem* item, TooltipText& out) override;
    void WriteGrowthDescription(IHostItem* item, TooltipText& out) override;
    bool WriteSpiritDescription(IHostItem* item, TooltipText& out) override;
    void WriteLockLines(IHostItem* item, TooltipText& out) override;
    void WriteCountdownLine(IHostItem* item, TooltipText& out, int flag) override;
    const char* FashionAttrColour(int attr, int value) override;
    bool IsPlayerLevelInRange(int max, int min) override;

private:
    CWareloft& m_module;
};

class CWareloft : public TModuleHelper<IWareloft>, public CSingleton<CWareloft>, public CUtility, public CLogHelper {
public:
    // The class's own operations, right after the destructor in the table of
    // operations; the modules of this library call them through the
    // singleton. They are declared first: the overriders of IUpdateAble's
    // and IEventListener's operations below take further positions in the
    // table, after these.
    virtual void SetUsedItem(int a, int b);
    virtual void PlayItemActionEffect(const void* oldInstance, const void* newInstance);
    virtual bool IsItemEquipped(int id);
    virtual void SetCoolDownEnabled(bool enabled);

    DECLARE_EVENT_MAP()

public:
    CWareloft();
    ~CWareloft() override;

    // IUpdateAble
    int Update(int elapsedMs) override;

    // IWareloft, in slot order.
    IGoodsbase* GetGoodsbase() override;
    ICoolDownMgr2* GetCoolDownMgr() override;
    IShortCutMgr* GetShortcutMgr() override;
    IHostItem* CreateItem(int category, int id) override;
    IHostItem* CreateItemById(int id) override;
    bool PutNewItem(int id, int count, int container, int index) override;
    bool PutReferenceItem(int srcContainer, int srcPage, int srcIndex, int dstContainer, int dstPage,
                          int dstIndex) override;
    int GetItemCategory(int id) override;
    void GetItemIconInfo(int id, int* icon, int* value) override;
    void GetItemValuePair(int id, int* low, int* high) override;
    IHostItem* GetItem(int container, int index) override;
    const unsigned char* GetItemRecord(int id) override;
    const unsigned char* GetAuxRecord(int id) override;
    const char* GetSubclassName(int subclass) override;
    const char* GetAttrName(int attrId) override;
    const char* GetAuxText(int id) override;
    IItemContainer* GetContainer(int container) override;
    int GetItemSubclass(int id) override;
    const char* ReplaceAll(const char* text, const char* find, const char* replacement) override;
    int ToServerContainer(int container) override;
    bool ReserveItemCount(int container, int index, int count) override;
    void ReleaseReservation() override;
    bool ClearReferenceCells(int container, int index) override;
    int GetBagPage() override;
    bool IsBagWindowOpen() override;
    int GetItemProperty(IHostItem* item, int which) override;
    const char* GetQualityColor(int quality) override;
    const char* GetItemColor(int id) override;
    const char* GetItemName(int id) override;
    const char* GetColoredItemName(int id) override;
    int GetItemQuality(int id) override;
    const char* GetItemQualityName(int id) override;
    const char* GetQualityName(int quality) override;
    int GetHostItemQuality(IHostItem* item) override;
    const char* FormatItemName(int id, char* buffer, unsigned* size) override;
    const char* GetBracketedItemName(int id) override;
    void ToServerLocation(int* container, int* unused, int* extra) override;
    unsigned char* InstanceFromWire(unsigned char* instance, const unsigned char* wire) override;
    unsigned char* InstanceToWire(unsigned char* wire, const unsigned char* instance) override;
    int ToServerBag(int container) override;
    int UseItemAsSkill(int skillId, int itemId, int container, int index, int page, int value, int targetId) override;
    void UseItem(int container, int index, int page) override;
    int SendPackageNotify(int value) override;
    bool UseFirstOfGroup(int groupId) override;
    const void* ReportItemActionResult(const void* oldInstance, const void* newInstance) override;
    bool GetDragSource(int* container, int* index) override;
    void GetItemClass(int id, int* classChar, int* subclass) override;
    bool CanGather(int skillId, bool showMessages, int* outMessage, int toolItemId) override;
    bool CanUseItem(IItem* item, bool showMessages) override;
    bool PassesStateBlock(IItem* item) override;
    void SetUseBlocked(bool blocked) override;
    void SetSkillItemRestricted(bool restricted) override;
    int FindFirstInBag(int id, IHostItem** first, int* index) override;
    int FindInBag(int id, int mode, std::vector<intptr_t>* indexes, std::vector<int>* counts, int* total) override;
    int FindFirstInContainer(int id, int container, IHostItem** first, int* index) override;
    bool FindItems(ItemPredicate predicate, int key1, int key2, int container, int mode, std::vector<intptr_t>* indexes,
                   std::vector<int>* counts, int* total) override;
    bool FindItemsBySubclass(int unused, int subclass, int container, int mode, std::vector<intptr_t>* indexes,
                             std::vector<int>* counts, int* total) override;
    bool FindInContainer(int id, int container, int mode, std::vector<intptr_t>* indexes, std::vector<int>* counts,
                         int* total) override;
    bool FindItemsByGuid(uint32_t guidLo, uint32_t guidHi, int container, int mode, std::vector<intptr_t>* indexes,
                         std::vector<int>* counts, int* total) override;
    int PickStacksForCount(int classChar, int subclass, std::vector<int>* indexes, std::vector<int>* counts, int need,
                           BindMode bindMode, bool exact) override;
    void CollectStacks(int classChar, int subclass, std::vector<IHostItem*>* bound, std::vector<IHostItem*>* unbound,
                       int* boundCount, int* unboundCount) override;
    bool CollectUsableByKey(unsigned char* locations, int* count, int need, int subclass, bool includeBound) override;
    int FindUsableByKey(int container, UsableKey mode, int key, bool includeBound) override;
    void SendUseItem(int container, int index, int page, int mode) override;
    void InitPutSlots(int count, int panelContainer) override;
    void ClearPutSlots() override;
    int PutItem(int bagIndex, int slot) override;
    int GetPutItem(int slot) override;
    void SetPutResultItem(IHostItem* item) override;
    IHostItem* GetPutResultItem() override;
    int FindItemIndex(int container, int classChar, int subclass, BindMode bindMode, int grade) override;
    int FindUsableItemIndex(int container, int classChar, int subclass, BindMode bindMode, int grade) override;
    int CountItems(int container, int classChar, int subclass, BindMode bindMode, int grade) override;
    int FindItemIndexById(int container, int id, BindMode bindMode, int grade) override;
    int CountItemsByKey(int container, int key) override;
    bool HasItemAnywhere(int id) override;
    void FindItemLocation(int id, int* container, int* index, int* extra) override;
    int CountInBag(int id) override;
    int FindItemByName(int container, int id, const char* name, int subclass) override;
    void DrawStackCount(const ItemCellArgs* cell, int count, uint32_t argb, bool capAbove99) override;
    void DrawCellMarkB(const int* pos) override;
    void DrawCellMarkC(const int* pos, int unused) override;
    void DrawCellFrame(const ItemCellArgs* cell) override;
    void DrawBagBarFrame(const ItemCellArgs* cell) override;
    int GetRecordSize(int category) override;
    bool IsNotTrading() override;
    bool IsMainBag(int container) override;
    int GetLinkedSkillId(int id) override;
    int GetGroupItems(int groupId, std::vector<int>* ids) override;
    bool GetSuitInfo(int suitId, std::vector<int>* members, std::vector<int>* worn, std::vector<int>* bonusEntries,
                     std::vector<int>* activeBonusEntries, std::vector<int>* bonusSkills, std::vector<int>* activeSkills,
                     int flags) override;
    bool GetSuitInfoBrief(int suitId, std::vector<int>* members, std::vector<int>* worn, std::vector<int>* bonusEntries,
                          std::vector<int>* activeBonusEntries, int flags) override;
    IImage* GetIconImage(int kind, int id, int flag) override;
    IImage* GetIconImageDirect(int kind, int id, int flag) override;
    bool IsProfessionAllowed(int profession) override;
    int GetMoney1() override;
    int GetGold() override;
    int GetSilver1() override;
    int GetSilver2() override;
    int GetSilverTotal() override;
    void SetGold(int value) override;
    void SetSilver1(int value) override;
    void SetSilver2(int value) override;
    void SetMoney1(int value) override;
    bool IsItemExpired(IHostItem* item, bool showMessage) override;
    bool SelectExpiredItem(int container, int index, bool showMessage) override;
    void CancelTargetUse() override;
    int GetTargetUseItemId() override;
    CellRef* GetTargetUseSource() override;
    void SortContainer(int container, int first, int last) override;
    const char* BuildItemTitle(int id, int prefixKind, int prefixRecordId, bool suffix) override;
    const char* BuildItemTitleFromData(const unsigned char* instance) override;
    const char* GetRecordText(char* buffer, int size, int id) override;
    void SetUsedItemQuiet(int a, int b) override;
    void GetUsedItem(int* a, int* b) override;
    int GetLockState(IHostItem* item) override;
    int GetReferenceSource(int container, int index, IItem** referenced) override;
    int GetReferenceSourceHost(int container, int index, IHostItem** referenced) override;
    bool HasFashionAttrKind2(IHostItem* item) override;
    int GetFashionAttrMax(int key) override;
    IImage* GetOverlayImage(int index) override;
    void PrefetchIcon(int iconId) override;


    // The request of the small panel's operation (MSG_NPC_SERVICE with
    // MSG_SMALLUI) for a bag cell; its operation table calls it.
    bool SendSmallUiRequest(int bagIndex);

    // For the item objects and the other modules of the library.
    void AddTickItem(IItem* item) { m_tickItems.Add(item); }
    void RemoveTickItem(IItem* item) { m_tickItems.Remove(item); }
    // The record table of a category (null for categories without one).
    IDataTable* GetCategoryTable(int category);
    // The main player's (or main pet's) level (actor attribute 103) lies in
    // [min, max]; a bound of 0 or less is not tested. False without the actor.
    bool IsPlayerLevelInRange(int max, int min);
    bool IsPetLevelInRange(int max, int min);
    IResourceCatalog* GetResourceCatalog() { return m_resourceCatalog; }
    IFetchwright* GetFetchwright() { return m_fetchwright; }

    // Drawing routines of the item objects (and the cooldown overlay), over
    // the module's images; they draw nothing while the module or the
    // renderer is missing. In Wareloft_Drawing.cpp.
    // The icon's current frame centred in the cell: mode 2 when grey, else 0.
    static void DrawIconInCell(IImage* icon, const ItemCellArgs* cell, bool grey, int alpha);
    // The whole cell covered in translucent grey.
    static void DrawCellGreyMask(const ItemCellArgs* cell);
    // The unusable mark centred on the cell: the wide one for cells wider than 30.
    static void DrawCellMarkA(const ItemCellArgs* cell);

    // The definition of an item id: its category and its record, bounded by
    // the record size of the category's table (empty without a record).
    struct Definition {
        int category = ITEM_CATEGORY_GENERAL;
        bytes::View record;
    };
    Definition Define(int id);
    // The subclass of an id by its category (GetItemSubclass); with
    // anyGeneralRecord also for the categories outside the general ones whose
    // records are general records.
    int SubclassOf(int id, bool anyGeneralRecord);
    // The stack total of an id in a container.
    int CountInContainer(int id, int container);
    // The stack totals of several ids in a container, asked of the host in
    // one search: totals[i] is the total of ids.Ids()[i] (ids sealed).
    std::vector<int> CountEachInContainer(const IdPositions& ids, int container);
    // The cell that holds this very host item (containers 0 to 122, page 0);
    // false, with -1 in both, when none does.
    bool CellOfItem(IHostItem* item, int* container, int* index);

    // A request being built in the host's send buffer (INetSender::
    // GetSendBuffer): its layout's bytes zeroed, the operation byte first.
    // Fields are written no further than the layout. Without the network
    // sender, or for a layout the buffer cannot hold, there is nothing to
    // write into and the request goes nowhere. The buffer is the host's: the
    // account lock may keep it until the player's lock allows the request.
    class OutgoingRequest {
    public:
        OutgoingRequest(size_t size, uint8_t first);
        bytes::Writer Fields() const { return m_fields; }
        bool Ready() const { return m_fields.Data() != nullptr; }
        const unsigned char* Data() const { return m_fields.Data(); }

    private:
        bytes::Writer m_fields;
    };

    // Requests of the package protocol (Wareloft_Package.cpp). Containers are
    // the UI's ids; each builder applies the storage-page rule. True when the
    // request went to the host.
    // The split of a stack names the item by its GUID; the same request drops
    // the stack to a spot on the ground.
    bool SendSplitRequest(int container, int page, int index, int count, uint64_t guid);
    bool SendDropRequest(int container, int page, int index, int count, GroundPoint spot);
    bool SendUseItemRequest(int container, int index, int page, int mode);
    bool SendUseItemWithValueRequest(int container, int index, int page, int value);
    bool SendUseOnTargetRequest(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int dstPage);
    bool SendUseOnMountRequest(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int dstPage);
    // The cast forms of the use request: the cell, the value and the cast
    // record (cast_request, ItemMessages.h); no gate of its own.
    bool SendCastUseRequest(int container, int index, int page, int value, uint8_t mode, bytes::View cast);
    bool SendPutOnRequest(int container, int index, int position);
    bool SendTakeOffRequest(int container, int index, int position);
    bool SendSetShortcutRequest(int page, int container, int cell, int id);
    bool SendClearShortcutRequest(int cell);
    bool SendMoveRequest(int srcContainer, int dstContainer, int dstIndex, int srcIndex, int count);
    bool SendItemExpiredRequest(int container, int index, int page);
    bool SendMoveShortcutRequest(int srcCell, int dstCell);
    bool SendLockItemRequest(int container, int index);
    bool SendUnlockItemRequest(int container, int index);
    // Guarded by the account lock unless `direct`.
    bool SendOpenCellsRequest(int subOperation, int value, bool direct = false);
    // The name check and the rename request (Wareloft_ServerMessages.cpp).
    bool SendNameCheck(const char* name);
    bool SendRenameRequest();

    // Placing, equipping and discarding (Wareloft_Placing.cpp). PlaceItem
    // answers 1 when the drop was handled (also when refused with a message).
    int PlaceItem(int srcContainer, int srcIndex, int dstIndex, const int* extras, int count, int dstContainer);
    void EquipFromBag(int srcIndex, int position, int srcContainer);
    // The next free ground spot near the main player; false without one.
    bool GroundSpot(int* x, int* y);
    // The GUID of the item the player holds, 0 when none.
    uint64_t HeldItemGuid();

    // The records of item actions (Wareloft_ActionResults.cpp): the texts of a
    // use on a target and its target's GUID, and the report of an
    // item-action row; each arms the item system's callback.
    void SetPendingItemAction(const unsigned char* block, uint64_t targetGuid);
    bool ArmItemActionReport(IHostItem* item);
    static const void* ReportCallback(const void* oldInstance, const void* newInstance);
    static const void* EffectCallback(const void* oldInstance, const void* newInstance);

    // InstanceFromWire over bounded buffers: the instance cleared, then filled
    // from as much of the wire record as the view holds.
    void WireToInstance(const bytes::Writer& instance, const bytes::View& wire);
    // The lock state of an instance: 0 not locked, 1 locked, 2 unlock pending.
    int LockStateOfInstance(bytes::View instance);
    // The money text of an amount (at most size - 1 characters).
    void FormatMoneyText(uint32_t amount, char* out, size_t size);

    // Tooltips and item descriptions (Wareloft_Tooltip*.cpp): the tooltip
    // hook, the lock end of an item (-1 locked without end, -2 a second kind
    // of lock, else server seconds), and the colour of a fashion attribute's
    // value (Wareloft_Sorting.cpp).
    int OnCellTooltip(bytes::Writer record);
    int GetLockTime(IHostItem* item);
    const char* GetFashionAttrColor(int key, int value);
    // The equipment and suit skills of an item announced by kind; `flag` 0
    // announces a learned skill without handing it to the new-arrival bar
    // (Wareloft_EquipSkills.cpp).
    static constexpr int EQUIP_SKILLS_OFF = 0;
    static constexpr int EQUIP_SKILLS_ON = 1;
    static constexpr int EQUIP_SKILLS_BROKEN = 2;
    static constexpr int EQUIP_SKILLS_REPAIRED = 3;
    void UpdateEquipSkills(IHostItem* item, int kind, bool quiet, int flag);
    // A skill gained or lost (EVT_SKILL_NOTICE); a skill learned that lasts
    // and is not on the shortcut bar goes to the new-arrival bar.
    void NotifySkillLearned(int skillId, bool learned, bool quiet, int flag);

    // Sorting (Wareloft_Sorting.cpp): a dialog that takes items from the bag
    // refuses it; the stack limit of an id (0 where its items do not stack).
    bool IsSortBlocked();
    int StackLimitOf(int id);

private:
    friend class DescriptionWriter;
    friend class WareloftItemHome;

    // Record tables opened at start.
    enum TableSlot {
        TABLE_SLOT_GENERAL,
        TABLE_SLOT_EQUIPMENT,
        TABLE_SLOT_CARDS,
        TABLE_SLOT_PETS,
        TABLE_SLOT_SKILLS,
        TABLE_SLOT_AUXILIARY,
        TABLE_SLOT_CATEGORY_19,
        TABLE_SLOT_BATTLE_MOUNTS,
        TABLE_SLOT_TEXTS,
        TABLE_SLOT_RESERVOIR,
        TABLE_SLOT_ENERGY_ATTRS,
        TABLE_SLOT_ENERGY_SOURCES,
        TABLE_SLOT_PET_GROWTH,
        TABLE_SLOT_COUNT
    };
    // Images made at start for the cell drawing; the two overlay images of
    // GetOverlayImage lead the set.
    enum ImageSlot {
        IMAGE_OVERLAY_SMALL,
        IMAGE_OVERLAY_LARGE,
        IMAGE_COUNT_PLATE_1,  // stack counts of one, two and three digits
        IMAGE_COUNT_PLATE_2,
        IMAGE_COUNT_PLATE_3,
        IMAGE_MARK_NARROW,    // DrawCellMarkA, cells up to 30 wide
        IMAGE_MARK_WIDE,
        IMAGE_MARK_EQUIPMENT, // unusable items in the equipment containers
        IMAGE_CELL_BACKGROUND,
        IMAGE_CLOSED_CELL,    // bag cells not yet bought
        IMAGE_DRAG_HIGHLIGHT, // animated, on the position of the equipment dragged
        IMAGE_CURRENT_SKILL,
        IMAGE_BAG_BAR_FRAME,
        IMAGE_STATE_FIRST,    // four further state images of the set
        IMAGE_SINGLE_FIRST = IMAGE_STATE_FIRST + 4,  // six single images
        IMAGE_SET_SIZE = IMAGE_SINGLE_FIRST + 6
    };
    static_assert(IMAGE_SET_SIZE == 23);
    enum FrameSlot { FRAME_CELL, FRAME_MARK_C, FRAME_IMAGE_COUNT };
    // The unusable mark of a cell: the equipment containers have their own.
    void DrawUnusableMark(const ItemCellArgs* cell, bool equipmentContainer);
    // Steps of the cell drawing (Wareloft_DrawingCells.cpp).
    int DrawClosedBagCell(const ItemCellArgs* cell, int index, int capacity);
    bool DrawBagBarCell(const ItemCellArgs* cell);
    void DrawItemOfCell(const ItemCellArgs* cell, IHostItem* item, bool mouseOverThis, int* result);
    // GetItem of a container already looked up (`cells`, null without one).
    IHostItem* ItemOfCell(IItemContainer* cells, int container, int index);
    void DrawItemEffect(IHostItem* item, const ItemCellArgs* cell);
    // `record`: the item's definition record, as the cell read it.
    bool DrawCellCoolDown(const ItemCellArgs* cell, IHostItem* item, const bytes::View& record);
    void DrawShortcutExtras(const ItemCellArgs* cell, IHostItem* item);
    static constexpr int QUALITY_COUNT = 5;

    struct Reservation {
        int container = -1;
        int index = -1;
        int count = -1;
        int fourth = -1;
    };

    int OnModuleStart(const Event* e);
    int OnModuleStop(const Event* e);
    int OnStopTick(const Event* e);
    int OnIgnoredNotice(const Event* e);
    // Server messages, in Wareloft_Package.cpp and Wareloft_ServerMessages.cpp.
    int OnPackageMsg(const Event* e);
    int OnRoleData(const Event* e);
    int OnResetMsg(const Event* e);
    int OnMoneyMsg(const Event* e);
    int OnItemAttrMsg(const Event* e);
    int OnCommonMsg(const Event* e);
    int OnNameCheckMsg(const Event* e);
    int OnSmallUiMsg(const Event* e);
    // Client, input, item, dialog and lock events, in Wareloft_ClientEvents.cpp.
    int OnDialogButton(const Event* e);
    int OnUsedItemCleared(const Event* e);
    int OnControlEffect(const Event* e);
    int OnSceneClick(const Event* e);
    int OnKeyDown(const Event* e);
    int OnItemTimeUp(const Event* e);
    int OnUseAsSkill(const Event* e);
    int OnDragEndNotice(const Event* e);
    int OnTeleportTarget(const Event* e);
    int OnMessageBoxAnswer(const Event* e);
    int OnItemConfirmAnswer(const Event* e);
    int OnResendPutOn(const Event* e);
    int OnServiceOpen(const Event* e);
    int OnLockDialog(const Event* e);

    // The three send paths: the network sender's buffer, the account lock,
    // and the network engine with the server time. True when sent.
    bool SendDirect(int messageId, const OutgoingRequest& request);
    bool SendGuarded(int lockType, int messageId, const OutgoingRequest& request, int fifth);
    bool SendTimed(int messageId, const OutgoingRequest& request);
    // The gate of the plain and value forms of the use request, and the two forms.
    bool PassesUseRequestGate(int container, int index);
    bool SendCellUse(int container, int index, int page, int mode, int value);

    // Fillers of the containers, in Wareloft_Fillers.cpp: from the role part
    // of the role data, and from the container records of package replies.
    void FillBagFromRole(bytes::View rolePart);
    void FillWornFromRole(bytes::View rolePart);
    void RefreshLockedFromRole(bytes::View rolePart);
    void FillPetsFromRole(bytes::View rolePart);
    void FillTreasuresFromRole(bytes::View rolePart);
    void FillBattleMountsFromRole(bytes::View rolePart);
    void FillShortcutsFromRole(bytes::View rolePart);
    void SetUpSkillShortcuts();
    bool UpdateBagFromPackage(bytes::View record);
    bool UpdateWornFromPackage(bytes::View record);
    bool UpdateShortcutsFromPackage(bytes::View record);
    void UpdateWornInPlace(IHostItem* item, bytes::View entry);
    void DropSelectionOfCell(IItemContainer* bar, int cell);
    // A new item of an instance's id with the instance and its GUID; null
    // when none could be made.
    IHostItem* MakeItemOfInstance(bytes::View instance);
    // The bag's cells set from a size the server gave (a size above the top
    // is logged at logLine and replaced), and the UI told the size set.
    void SetBagCells(int cells, int cellsAboveTop, int logLine);
    void UpdateContainersFromPackage(bytes::View body);
    // EVT_HOST_MODULE_NOTICE to the host module of the pets window.
    void NotifyPetWindow(int which);

    // Steps of the server messages, in Wareloft_ServerMessages.cpp.
    void OnRenamed(bytes::View body);
    void OnAvatarStyle(bytes::View body);
    int OnPurchaseOffer(bytes::View body);
    int OnPetActive(bytes::View body);
    void OnActorValue(bytes::View body);
    void PlayActorEffect(IActor* actor, const char* file);
    // Script event "OnUpdateValue" with the value.
    void FireUpdateValue(int which);
    // A property of the UI control under a path.
    void SetControlProperty(const char* path, int kind, double number, const char* text);
    // Text input has the keyboard, so digit keys are not shortcuts.
    bool IsTypingKeys();
    void LeaveRentState();
    bool RefirePackageResult(bytes::View body, int result);

    // -----------------------------------------------------------------
    // The item cells: their hooks, drawing, the use gate, use on a target,
    // use as a skill, the small panel and the staging slots.

    // The module's UI tables, registered at start in this order
    // (Wareloft_Hooks.cpp, Wareloft_LuaTable.cpp).
    static std::span<const HookRow> HookRows();
    static std::span<const LuaRow> LuaRows();

    // The hooks (Wareloft_Hooks*.cpp); records are the host's, bounded by
    // their kind's size.
    int OnQueryCursor(bytes::Writer record);
    int OnCellDraw(bytes::Writer record);
    int OnCellQuery(bytes::Writer record);
    int OnCellClick(bytes::Writer record);
    int OnCellRightClick(bytes::Writer record);
    int OnCancel(bytes::Writer record);
    int OnCellDrop(bytes::Writer record);
    int OnDragBegin(bytes::Writer record);
    int OnDragEnd(bytes::Writer record);
    int OnPlaceRequest(bytes::Writer record);
    int OnDialogAnswer(bytes::Writer record);
    int OnFloatingIconDraw(bytes::Writer record);

    // Lock modes (Wareloft_HooksCells.cpp): the toggles of the UI scripts,
    // leaving the mode, and locking or unlocking the item of a cell.
    void ToggleLockMode();
    void ToggleUnlockMode();
    void LeaveLockMode();
    void LockOrUnlockAtCell(bool lock, int container, int index);
    int CheckLockChange(bool lock, IHostItem* item);
    void InsertItemLink(int container, int index);
    void OfferClosedBagCells(int index, int capacity);
    void UseShortcutCell(int container, int index);
    // A right click on a cell, as a shortcut key makes one.
    void UseCellAsRightClick(int container, int index);
    int RightClickCell(const CellRef& cell);
    // Drops (Wareloft_HooksDrop.cpp).
    int DropBetweenCells(bytes::View record);
    int DropFromEmptySource(int dstIndex, int srcContainer, int srcIndex, int dstContainer);
    void MoveShortcutCell(int srcIndex, int dstIndex);
    int DropOntoShortcutBar(int srcContainer, int srcIndex, int dstIndex, IHostItem* source);
    // The floating icon of a pending ground use.
    void PlaceFloatingSprite();

    // The use gate and its checks (Wareloft_Use.cpp, Wareloft_UseChecks.cpp,
    // Wareloft_UseBag.cpp).
    void UseItemAtCell(const CellRef& cell);
    bool AnyDialogBusy();
    void UseByKind(const CellRef& cell, IItem* object, IHostItem* item, bytes::View record);
    // The plain use request of the gate; the item-action report is armed
    // only when the request went out.
    bool SendGateUse(IHostItem* item, int container, int index, int mode, int value);
    bool IsPlayerFree();
    bool CanUseCategory(IItem* item);
    bool FindUseMessage(int itemId, int* message);
    void UseLevelItem(int container, bytes::View record, int index);
    void UseBagExpansionItem(int container, int index);
    void BuyBagCells();
    void LoadStateBlockTable();
    bool CheckGatherTarget(IActor* target, bool showMessages, IActor* player);
    bool SendCastNotice();
    // A row of a numbered table by its 4-byte key, bounded by the table's rows.
    bytes::View NumberedRow(int table, int key);
    // The subclass of an item (GetItemProperty 0) and its record's class
    // character, 0 where its record is not a general record.
    void ShowFashionExpiryBox(IHostItem* item);

    // Use on a target item (Wareloft_Targeting.cpp).
    // What a rule compares of a source item: its class character and
    // subclass (of a general record; 0 otherwise) and its id.
    struct TargetUseSource {
        int classChar = 0;
        int subclass = 0;
        int id = 0;
    };
    TargetUseSource TargetUseSourceOf(IHostItem* item);
    int ArmTargetUse(const CellRef* cell, IHostItem* item);
    // The first rule for the source (and, with a target, for the target, its
    // conditions met); without one, the text of the last rule that failed is
    // copied into failText.
    bytes::View FindTargetUseRule(IHostItem* target, const TargetUseSource& source, int targetContainer,
                                  char* failText, size_t failSize);
    // The first condition of the rule the target fails, -1 when all pass.
    int CheckTargetUseConditions(bytes::View rule, IHostItem* target, int targetContainer);
    int ApplyTargetUse(const CellRef& targetCell);
    void SendTargetUse(int srcContainer, int srcIndex, int dstContainer, int dstIndex);
    static void OnTargetUseConfirmed(int answer, intptr_t user1, intptr_t user2, intptr_t user3, intptr_t user4);
    int LuaCancelTargetUse();
    void ClearTargetUseQuietly();
    int OnNpcServiceMsg(const Event* e);

    // Use as a skill (Wareloft_Skill.cpp, Wareloft_SkillCasts.cpp).
    int UseSkillItem(IHostItem* item, int index, int container);
    void UseShortcutSkillEntry(IHostItem* entry);
    void RefreshSkillHolder();
    void ShowSelectionGlow(int skillId);
    void SendCastAtTarget(int skillId, int container, int index, int page, int value);
    void SendCastAtGround(int skillId, int container, int index, int page, int value);
    void SendCastAt(int skillId);
    void SendCast(int skillId);
    int OnSkillHolderReady(const Event* e);
    int OnEvent4100Code3(const Event* e);
    int OnSkillDeselected(const Event* e);

    // The small operation panel (Wareloft_SmallPanel.cpp).
    bool IsSmallPanelOpen() const { return m_smallPanelOpen; }
    void OpenSmallPanel(int functionId);
    void ShowSmallPanel(bool show);
    void PutIntoSmallPanel(const CellRef& cell);
    void PutBagIndexIntoSmallPanel(int bagIndex);
    void RunSmallPanel();
    void UnlockSmallPanelItem();
    void ClearSmallPanel();
    int SmallPanelSetDoing(lua_State* L);
    int SmallPanelShow(lua_State* L);

    // The module's other Lua functions (Wareloft_Lua*.cpp); each answers
    // whatever its arguments are, never raising a Lua error.
    // Money (Wareloft_LuaMoney.cpp): the text and the unsigned value of an
    // amount of the module.
    template <int (CWareloft::*Amount)()>
    const char* LuaMoneyText() {
        FormatMoneyText(static_cast<uint32_t>((this->*Amount)()), m_moneyText, sizeof m_moneyText);
        return m_moneyText;
    }
    template <int (CWareloft::*Amount)()>
    unsigned LuaMoneyAmount() {
        return static_cast<unsigned>((this->*Amount)());
    }
    const char* LuaFormatMoney(unsigned amount);
    // The cell under the mouse and link tooltips (Wareloft_LuaHover.cpp).
    const char* LuaWornCompareTip(int container, int index);
    int LuaSumHoverAttr(int k);
    int LuaHoverEquipValue(int which);
    void LuaShowLinkTooltip(int id);
    // Bag and container queries and cells (Wareloft_LuaBag.cpp).
    int LuaFirstPetInBag();
    int LuaFirstPetCell();
    int LuaFirstEquipInBag();
    int LuaFindInBag(int id);
    int LuaFreeCells58();
    void LuaDropItem(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int count);
    void LuaRightClickCell(int container, int index);
    int LuaSortBag(lua_State* L);
    void LuaSetBagWindowOpen(int flag);
    int LuaCellsOfId(lua_State* L);
    void LuaClearTeleportMark();
    int LuaItemData(lua_State* L);
    int LuaPutNewItem(lua_State* L);
    int LuaPutReferenceItem(lua_State* L);
    int LuaSetContainerValue(lua_State* L);
    void LuaSetBagPage(int page);
    // Storage, requests, names and fashion attributes (Wareloft_LuaServices.cpp).
    void LuaUseSkillOnTarget(int targetId, int skillId);
    int LuaMakeValueTable(lua_State* L);
    void LuaOpenRentedStorage();
    void LuaOpenCellsDirect();
    void LuaAskOpenCells();
    void LuaBuyStorage(int amount);
    int LuaCheckName(lua_State* L);
    int LuaFashionAttrColor(lua_State* L);
    int LuaFashionAttrMax(lua_State* L);
    // The host item (or item object) of a cell of a container's page; null
    // for a cell the page does not have.
    IHostItem* HostItemOnPage(int container, int page, int index);
    IItem* ItemObjectOnPage(int container, int page, int index);

    // The staging slots (Wareloft_Staging.cpp).
    void StageItemCopy(int bagIndex, int slot);
    void UnstageSlot(int slot);
    void ClearPutResult();
    void ClearPanelCell(int slot);

    // Start and stop, in Wareloft_Lifecycle.cpp.
    void BindPeers();
    void ReleaseStartObjects();
    void OpenTables();
    void SetUpContainers();
    void LoadItemEffects();
    void ReleaseSkillObjects(IGoodsbase* goods);
    // A skill entry of the host's skill data (category 16), in Wareloft_Factory.cpp.
    IHostItem* CreateSkillEntry(int id);
    // The row a definition was found in: the table, the id and the row.
    struct FoundRow {
        IDataTable* table = nullptr;
        int id = 0;
        const unsigned char* row = nullptr;
    };
    // GetItemCategory, with the row that decided the category (none for the
    // default category).
    int CategoryOf(int id, FoundRow* found);
    // CreateItem of the id's own category. While the item is made the row
    // its category was found in stays known (m_making), so its object reads
    // its record without looking the id up again (WareloftItemHome::FindRecord).
    IHostItem* MakeItemOf(int id);
    // The images of the cell drawing, in Wareloft_Drawing.cpp.
    void CreateCellImages();
    // Definitions, in Wareloft_Definitions.cpp.
    void FillDerivedEquipment();
    void BuildLinkedSkillIndexes();
    bool IsActorLevelInRange(IActor* actor, int max, int min);
    // Searches, in Wareloft_Searches.cpp: a general item (category 1 or 17)
    // of the class and subclass (0 any), bind mode and grade (0 any).
    bool MatchesKind(IHostItem* item, int classChar, int subclass, BindMode bindMode, int grade);
    // The cell walk of FindItemLocation and CellOfItem, in Wareloft_Lookups.cpp.
    template <class Matches>
    bool FirstCellWhere(int* container, int* index, Matches matches);
    // The suit index and the icon cache, in Wareloft_Lookups.cpp.
    void BuildSuitIndex();
    void ReleaseIconCache();
    IImage* CachedIcon(int kind, int id, int directId, int flag, const char* path);
    // Names, in Wareloft_Names.cpp.
    const char* ColouredName(int id, bool bracketed, char* out, size_t outSize);

    // What the item objects see of the module, offered from construction
    // to destruction.
    WareloftItemHome m_itemHome{*this};

    // Peers kept in the module.
    IResourceCatalog* m_resourceCatalog = nullptr;
    IFetchwright* m_fetchwright = nullptr;
    ICastControl* m_castControl = nullptr;  // the sort peer
    ILedgerin* m_ledgerin = nullptr;

    int m_bagSizeValue = 0;
    int m_targetUseItemId = 0;
    CellRef m_targetUseSource{};
    IImage* m_frameImages[FRAME_IMAGE_COUNT] = {};
    IDataTable* m_tables[TABLE_SLOT_COUNT] = {};
    FoundRow m_making;  // the definition of the item being made (MakeItemOf)
    IDataTable* m_itemActions = nullptr;  // numbered table 85
    int m_gold = 0;
    int m_silver1 = 0;
    int m_money1 = 0;
    int m_silver2 = 0;
    IImage* m_imageSet[IMAGE_SET_SIZE] = {};
    ISprite* m_sprite = nullptr;  // the floating-icon sprite
    // Linked skill id -> general item ids, and linked skill id / 100 -> general
    // item ids, in table order.
    std::unordered_map<int, std::vector<int>> m_linkedSkillItems;
    std::unordered_map<int, std::vector<int>> m_linkedSkillGroups;
    TickList m_tickItems;
    bool m_tickStarted = false;     // the first tick after a start has stored the server time
    uint32_t m_lastServerTime = 0;  // microseconds of the server clock, in 32 bits
    int m_groundSpotIndex = -1;
    int m_storageRentValue = 0;  // the storage rental's end, in server seconds
    int m_storageTimeValue = 0;  // kept beside it
    uint8_t m_useBlocked = 0;
    uint8_t m_skillItemsRestricted = 0;
    char m_qualityColours[QUALITY_COUNT][5] = {};
    int m_lockMode = 0;
    int m_usedItem[2] = {-1, -1};
    Reservation m_reservation;

    // A cell a dialog asks about: {container, page, index, count, worn
    // position} for the split, discard and equip questions; the put-on
    // request of the last drop on the worn equipment; the cell the expiry and
    // purchase boxes remember.
    struct PendingCell {
        int container = -1;
        int page = -1;
        int index = -1;
        int count = 0;
        int position = -1;
    };
    struct PutOnRequest {
        int container = -1;
        int index = -1;
        int position = -1;
    };
    struct DialogCell {
        int container = -1;
        int page = -1;
        int index = -1;
    };
    PendingCell m_pendingCell;
    PutOnRequest m_putOnRequest;
    DialogCell m_dialogCell;
    CellRef m_lastRightClicked{};
    int m_dragSource[2] = {-1, -1};  // the equipment being dragged
    int m_replacedShortcutId = 0;
    bool m_smallPanelOpen = false;
    ISkillHolder* m_skillHolder = nullptr;  // fetched by the use-as-skill path
    // The confirmation a use waits for: the bag cell greyed for it and the message.
    int m_pendingConfirmIndex = -1;
    int m_pendingConfirmId = 0;
    // A teleport use waiting for its target map.
    struct TeleportUse {
        int flag = 0;  // the item id; above 0 while a use waits
        int skillId = 0;
        int value = 0;
        int container = 0;
        int index = -1;
        int fifth = 0;
    };
    TeleportUse m_teleportUse;

    // Records of item actions: three entries of {kind, text} with the target's
    // GUID, and the report of an item-action row {a, b, GUID}.
    static constexpr size_t ACTION_ENTRY_COUNT = 3;
    static constexpr size_t ACTION_TEXT_SIZE = 128;
    static constexpr size_t ACTION_ENTRY_SIZE = 1 + ACTION_TEXT_SIZE;
    static constexpr size_t ACTION_BLOCK_SIZE = ACTION_ENTRY_COUNT * ACTION_ENTRY_SIZE;
    unsigned char m_pendingAction[ACTION_BLOCK_SIZE] = {};
    uint64_t m_pendingActionGuid = 0;
    struct ActionReport {
        int a = 0;
        int b = 0;
        uint64_t guid = 0;
    };
    ActionReport m_actionReport;

    // Server-message state.
    bool m_resetSeen = false;          // MSG_RESET arrived
    bool m_packageReplySeen = false;   // a package reply arrived
    char m_renameText[12] = {};        // the name of the last name check, at most 11 characters
    int m_renameBagIndex = -1;         // the bag cell of the rename item, -1 none
    // The role part of the latest login's role record, which the main player
    // was handed (its pet cells follow the server); null before a login.
    unsigned char* m_rolePart = nullptr;

    // The item cells' state.
    int m_dragPosition = -1;          // the position of the equipment being dragged
    int m_dragWords[2] = {-1, -1};    // cleared at a drag's end
    bool m_bagBarFlags[2] = {false, false};
    int m_bagPurchaseCount = 0;       // the bag cells the last click offered
    uint64_t m_expiredGuid = 0;       // the item the expired-item box asks about
    int m_rememberedUseIndex = -1;    // the bag cell of an item that opened a dialog
    // A use on a target waiting for its confirmation: the armed item, the
    // target's GUID and the texts the result will report.
    struct TargetUseConfirm {
        bool waiting = false;
        int sourceId = 0;
        uint64_t targetGuid = 0;
        unsigned char texts[ACTION_BLOCK_SIZE] = {};
    };
    TargetUseConfirm m_targetUseConfirm;
    // Rows of the state-block table by item subclass: {state, message}.
    std::unordered_map<int, std::vector<std::pair<int, int>>> m_stateBlocks;
    // The small panel: the current operation (-1 none) and the locked bag cell.
    int m_smallPanelOperation = -1;
    int m_smallPanelBagIndex = -1;
    // The staging slots of operation panels.
    static constexpr int STAGING_SLOT_ROOM = 10;
    int m_stagingContainer = 0;
    int m_stagingCount = -1;
    int m_stagingLast = -1;
    int m_stagedBagIndex[STAGING_SLOT_ROOM] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    IHostItem* m_putResult = nullptr;
    // Results that stay valid until the next call of the same operation.
    std::string m_replaced;
    char m_colouredName[256] = {};
    char m_bracketedName[256] = {};
    char m_title[100] = {};            // the last item title built
    char m_moneyText[32] = {};         // the last money text of the Lua functions
    std::string m_compareTip;          // the last worn-comparison tooltip
    std::string m_fashionColour;       // the last fashion colour given
    std::unordered_map<int, int> m_linkedSkillIds;  // item id -> linked skill, cached and never emptied

    // Icon images by kind and id (or direct id) and flag, kept until the stop;
    // a missing image is kept as well.
    struct IconEntry {
        int kind = 0;
        int id = 0;
        int directId = 0;
        IImage* image = nullptr;
        uint8_t flag = 0;
    };
    std::vector<IconEntry> m_iconCache;
    // Suit id -> its member item ids, in table order; built at every start.
    std::unordered_map<int, std::vector<int>> m_suitIndex;
};
