// The HP/MP reservoir: the item that, while the player has chosen it as the
// active reservoir, stores life and mana for the player and the main pet.
// The module remembers which bag cell holds the active reservoir and mirrors
// it as a reference into the one-cell reservoir container (109), draws the
// fill bars and the drain arc in the reservoir panel (container 1810, cells 0
// to 4), shows floating numbers and effects when a pool heals, prices the
// refill, sends the put, take-out and refill requests, refills by itself
// every 4000 ms while the server allows it, and answers the UI script.
//
// Sources by concern: HpMpContainer.cpp (factory, event rows, peers, start
// and stop), HpMpContainer_Reservoir.cpp (the active reservoir, its pools,
// the price, the tick and the automatic refill), HpMpContainer_Requests.cpp
// (requests, the server's replies and options, the UI script's info),
// HpMpContainer_Heals.cpp (a pool healing the player or the pet) and
// HpMpContainer_Panel.cpp (the panel's cells: bars, arc, queries, tooltips).
#pragma once

#include <cstdint>
#include <span>

#include "Bytes.h"
#include "IHpMpContainer.h"
#include "Trampolines.h"
#include "UiRegistration.h"
#include "kernel.h"

struct lua_State;
class IActor;
class IActorMgr;
class IAssetry;
class IEffect;
class IEntityMgr;
class IGlintry;
class IGoodsbase;
class IHostItem;
class IImage;
class ILuaTableHelper;
class INetSender;
class INudgery;
class IRenderer;
class ITidings;
class ITownfolk;
class IVaultkey;
class IVistapane;
class IWareloft;

// Messages the module shows by number.
inline constexpr int MSG_RESERVOIR_AUTO_REFILLED = 55395;  // with the price in gold
inline constexpr int MSG_RESERVOIR_REFILLED = 55396;       // with the price in silver
inline constexpr int MSG_RESERVOIR_TAKEN_OUT = 55394;
inline constexpr int MSG_RESERVOIR_NONE_TO_TAKE_OUT = 55397;
inline constexpr int MSG_RESERVOIR_NONE_TO_REFILL = 55398;

// Script event 605: the UI script reads the reservoir's info again.
inline constexpr int SCRIPT_RESERVOIR_INFO = 605;

// The images and effects of the panel.
inline constexpr char RESERVOIR_HP_BAR[] = "res/uires/hpmpcontainer/HpBk.gsa";
inline constexpr char RESERVOIR_MP_BAR[] = "res/uires/hpmpcontainer/MpBk.gsa";
inline constexpr char RESERVOIR_ARC_EFFECT[] = "VZ60_31157.eff";
inline constexpr char RESERVOIR_HEAL_EFFECT[] = "VZ40_30000.eff";
inline constexpr char RESERVOIR_MANA_EFFECT[] = "VZ40_30004.eff";

class CHpMpContainer : public TModuleHelper<IHpMpContainer>, public CSingleton<CHpMpContainer> {
    DECLARE_EVENT_MAP()

public:
    CHpMpContainer() = default;
    ~CHpMpContainer() override;

    // IHpMpContainer
    bool SetContainer(int bagPos, bool silent) override;
    bool HasContainer() override;
    void RequestPutOrTakeOut(int bagPos) override;
    void RequestRefill() override;
    int GetRefillCost(int currency) override;
    int GetReservoir(int kind) override;
    int GetContainerPos() override;

    // IUpdateAble
    int Update(int elapsedMs) override;

    // The pools in the order of the instance's blocks and of the drain timers.
    enum Pool { POOL_PLAYER_HP, POOL_PLAYER_MP, POOL_PET_HP, POOL_PET_MP, POOL_COUNT };
    // Refill prices: silver (at the NPC) or gold (the automatic refill).
    enum Currency { CURRENCY_SILVER = 0, CURRENCY_GOLD = 1 };

private:
    // One pool of the reservoir's instance.
    struct PoolValues {
        int32_t current = 0;
        int32_t total = 0;
        uint16_t healStep = 0;
    };

    static constexpr uint32_t REFILL_PERIOD_MS = 4000;
    // A check runs only when this much of the period is left.
    static constexpr uint32_t REFILL_CHECK_BELOW_MS = 3000;

    // Event rows (HpMpContainer.cpp and the sources of their concerns).
    int OnModuleStart(const Event* e);
    int OnModuleStop(const Event* e);
    int OnHpMpMsg(const Event* e);
    int OnCommonMsg(const Event* e);
    int OnItemAttrChanged(const Event* e);

    // UI tables and hooks.
    static std::span<const HookRow> HookRows();
    static std::span<const LuaRow> LuaRows();
    int OnPanelDraw(HookRecord record);
    int OnCellQuery(HookRecord record);
    int OnPanelTooltip(HookRecord record);
    int UpdateInfo(lua_State* L);

    // What a start made, released at the stop and before a start again.
    void ReleaseStartObjects();

    // The active reservoir (HpMpContainer_Reservoir.cpp).
    static bool IsReservoirRecord(const bytes::View& record, int category);
    void ClearContainer();
    // The reference of container 109 gives its unit back and leaves the cell.
    void DropReference();
    bool IsBagCell(int cell);
    // The item at a cell the container has, through the item module; null
    // for a cell outside the container.
    IHostItem* ItemAt(int container, int index);
    // The host item in the reservoir's bag cell, with or without an instance.
    IHostItem* ReservoirItem();
    // The reservoir's instance; empty without an active reservoir, its item
    // or its instance.
    bytes::View ReservoirInstance();
    static PoolValues PoolOf(const bytes::View& instance, int pool);
    void FillPools();
    void CheckRefill();
    // Script event 605, with an empty text, or naming the player's pool that healed.
    void Announce();
    void AnnouncePool(int pool);

    // A pool healed (HpMpContainer_Heals.cpp): the floating number, the
    // notice, the effect and the drain arc.
    void ShowHeal(int pool, int amount, IActor* actor);

    // Requests (HpMpContainer_Requests.cpp).
    void SendAutoRefill();
    bool SendThroughNpc(int innerOp, bool guarded);
    // The server refilled every pool; 0 when the reservoir has no instance.
    int OnRefilled(int op);
    void ShowMessage(int number);

    // The panel (HpMpContainer_Panel.cpp).
    void DrawBar(const bytes::View& cell, int pool, IImage* bar, int dx);
    void MoveArc(const bytes::View& cell, int pool);

    // Peers, found at module start.
    IVistapane* m_ui = nullptr;
    INetSender* m_net = nullptr;
    IWareloft* m_items = nullptr;
    INudgery* m_messages = nullptr;
    IActorMgr* m_actors = nullptr;
    IRenderer* m_renderer = nullptr;
    IGlintry* m_effects = nullptr;
    ILuaTableHelper* m_luaHelper = nullptr;
    IModule* m_panelPeer = nullptr;  // looked up for the start's report only
    ITidings* m_notices = nullptr;
    IGoodsbase* m_goods = nullptr;
    ITownfolk* m_npcs = nullptr;
    IEntityMgr* m_entities = nullptr;
    IAssetry* m_tables = nullptr;
    IVaultkey* m_lock = nullptr;

    // The active reservoir's bag cell (-1 none), the server's refill option,
    // the refill countdown, the drain animation's length and what is left of
    // it per pool.
    int m_reservoirPos = -1;
    bool m_autoRecover = false;
    uint32_t m_refillTimer = REFILL_PERIOD_MS;
    uint32_t m_animDuration = 0;
    uint32_t m_animTimers[POOL_COUNT] = {};

    IImage* m_hpBar = nullptr;
    IImage* m_mpBar = nullptr;
    IEffect* m_arcEffect = nullptr;
    intptr_t m_arcHandle = 0;
};
