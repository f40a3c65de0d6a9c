// The item objects' view of the module (item_objects/ItemHome.h): each
// operation forwards to the module, its peer table or its drawing.
#include "Wareloft.h"

IModule* WareloftItemHome::Module() { return &m_module; }
IGoodsbase* WareloftItemHome::Goods() { return m_module.GetGoodsbase(); }
IResourceCatalog* WareloftItemHome::ResourceCatalog() { return m_module.GetResourceCatalog(); }
INudgery* WareloftItemHome::Messages() { return g_wareloftPeers.nudgery; }
IActorMgr* WareloftItemHome::Actors() { return g_wareloftPeers.actors; }
ICharacterPanel* WareloftItemHome::CharacterPanel() { return g_wareloftPeers.characterPanel; }
int WareloftItemHome::ItemCategory(int id) { return m_module.GetItemCategory(id); }
IDataTable* WareloftItemHome::CategoryTable(int category) { return m_module.GetCategoryTable(category); }
int WareloftItemHome::RecordSize(int category) { return m_module.GetRecordSize(category); }
bool WareloftItemHome::IsProfessionAllowed(int profession) { return m_module.IsProfessionAllowed(profession); }
bool WareloftItemHome::IsItemEquipped(int id) { return m_module.IsItemEquipped(id); }
void WareloftItemHome::AddTickItem(IItem* object) { m_module.AddTickItem(object); }
void WareloftItemHome::RemoveTickItem(IItem* object) { m_module.RemoveTickItem(object); }
void WareloftItemHome::DrawIconInCell(IImage* icon, const ItemCellArgs* cell, bool grey, int alpha) {
    CWareloft::DrawIconInCell(icon, cell, grey, alpha);
}
void WareloftItemHome::DrawCellGreyMask(const ItemCellArgs* cell) { CWareloft::DrawCellGreyMask(cell); }
void WareloftItemHome::DrawCellMarkA(const ItemCellArgs* cell) { CWareloft::DrawCellMarkA(cell); }
void WareloftItemHome::DrawCellFrame(const ItemCellArgs* cell) { m_module.DrawCellFrame(cell); }
void WareloftItemHome::DrawStackCount(const ItemCellArgs* cell, int count, uint32_t argb, bool capAbove99) {
    m_module.DrawStackCount(cell, count, argb, capAbove99);
}
