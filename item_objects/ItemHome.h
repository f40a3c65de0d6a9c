// What the item objects need of the item module that makes them: its host
// peers, its record tables, its tick list, its cell drawing and its events.
// The item module implements it and offers it for as long as it exists
// (item_object::SetHome); while none is offered the objects make nothing,
// draw nothing and raise nothing.
#pragma once

#include <cstdint>

#include "host/UiHooks.h"

class IActorMgr;
class ICharacterPanel;
class IDataTable;
class IGoodsbase;
class IImage;
class IItem;
class IModule;
class INudgery;
class IResourceCatalog;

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

    // Definitions: an id's category, the record table of a category and the
    // record size a category's host items are given.
    virtual int ItemCategory(int id) = 0;
    virtual IDataTable* CategoryTable(int category) = 0;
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

protected:
    ~IItemHome() = default;
};

namespace item_object {

// The item module the objects work with, or null.
IItemHome* Home();
// The item module offers itself (and withdraws with null).
void SetHome(IItemHome* home);

}  // namespace item_object
