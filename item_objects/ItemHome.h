// What the item objects need of the item module that makes them: its host
// peers, its record tables, its tick list, its cell drawing and its events.
// The item module implements it and offers it for as long as it exists
// (item_object::SetHome); while none is offered the objects make nothing,
// draw nothing and raise nothing.
#pragma once

#include <cstdint>

#include "host/UiHooks.h"

class IActorMgr;
class IAssetry;
class IBarterhall;
class IBehaviorStateMgr;
class ICharacterPanel;
class IDataTable;
class IEquipPanel;
class IGoodsbase;
class IHostItem;
class IImage;
class IItem;
class ILedgerin;
class IModule;
class INetSender;
class INudgery;
class IPetRebirth;
class IResourceCatalog;
class ISkillData;
class ITidings;
class IWareloft;
class IWarmountry;
class TooltipText;

class IItemHome {
public:
    // The module itself: its registry, and the events the objects raise
    // through it.
    virtual IModule* Module() = 0;
    // Host peers; each null while the module has not found it.
    virtual IGoodsbase* Goods() = 0;
    virtual IResourceCatalog* ResourceCatalog() = 0;
    virtual INudgery* Messages() = 0;
    virtual IActorMgr* Actors() = 0;
    virtual ICharacterPanel* CharacterPanel() = 0;
    // The peers the tooltips read.
    virtual IAssetry* Assetry() = 0;
    virtual ISkillData* SkillData() = 0;
    virtual ILedgerin* Ledgerin() = 0;
    virtual ITidings* Tidings() = 0;
    virtual IBarterhall* Trade() = 0;
    virtual INetSender* NetSender() = 0;
    virtual IPetRebirth* PetRebirth() = 0;
    virtual IBehaviorStateMgr* BehaviorStates() = 0;
    virtual IWarmountry* BattleMounts() = 0;
    // The host's equipment panel, looked up when asked (null without it).
    virtual IEquipPanel* EquipPanel() = 0;

    // The module's own interface (names, records, suits, professions, the
    // cooldown module ...).
    virtual IWareloft* Items() = 0;

    // Definitions: an id's category, the record table of a category and the
    // record size a category's host items are given.
    virtual int ItemCategory(int id) = 0;
    virtual IDataTable* CategoryTable(int category) = 0;
    // The row of an id in a record table: while the module makes an item,
    // the row it found the item's category in, without looking it up again.
    virtual const unsigned char* FindRecord(IDataTable* table, int id) = 0;
    virtual int RecordSize(int category) = 0;
    virtual bool IsProfessionAllowed(int profession) = 0;
    // An item of the id is worn.
    virtual bool IsItemEquipped(int id) = 0;

    // The tick list of the objects that count time.
    virtual void AddTickItem(IItem* object) = 0;
    virtual void RemoveTickItem(IItem* object) = 0;

    // Cell drawing over the module's images and the renderer.
    // The icon's current frame centred in the cell (grey or plain, with an alpha).
    virtual void DrawIconInCell(IImage* icon, const ItemCellArgs* cell, bool grey, int alpha) = 0;
    // The whole cell covered in translucent grey.
    virtual void DrawCellGreyMask(const ItemCellArgs* cell) = 0;
    // The unusable mark centred on the cell.
    virtual void DrawCellMarkA(const ItemCellArgs* cell) = 0;
    virtual void DrawCellFrame(const ItemCellArgs* cell) = 0;
    virtual void DrawStackCount(const ItemCellArgs* cell, int count, uint32_t argb, bool capAbove99) = 0;

    // Item descriptions the module writes into a tooltip's text.
    // The description of a general item by its kind, with its lock lines.
    virtual void WriteGeneralDescription(IHostItem* item, TooltipText& out) = 0;
    // The description of a growth item (category 5).
    virtual void WriteGrowthDescription(IHostItem* item, TooltipText& out) = 0;
    // The description of a spirit (category 20); false when the item lacks
    // what it needs (its record, instance or grade).
    virtual bool WriteSpiritDescription(IHostItem* item, TooltipText& out) = 0;
    // The lock time of the item and its expiry date.
    virtual void WriteLockLines(IHostItem* item, TooltipText& out) = 0;
    // The seconds until what the item waits for (the host's countdown).
    virtual void WriteCountdownLine(IHostItem* item, TooltipText& out, int flag) = 0;
    // The colour tag of a fashion attribute's value.
    virtual const char* FashionAttrColour(int attr, int value) = 0;
    // The main player's level lies within the bounds that are above 0.
    virtual bool IsPlayerLevelInRange(int max, int min) = 0;

protected:
    ~IItemHome() = default;
};

namespace item_object {

// The item module the objects work with, or null.
IItemHome* Home();
// The item module offers itself (and withdraws with null).
void SetHome(IItemHome* home);

// A peer of the item module, null without the module or the peer:
// Peer(&IItemHome::Assetry).
template <class P>
P* Peer(P* (IItemHome::*get)()) {
    IItemHome* home = Home();
    return home ? (home->*get)() : nullptr;
}

}  // namespace item_object
