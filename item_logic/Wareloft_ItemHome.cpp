// The item objects' view of the module (item_objects/ItemHome.h): each
// operation forwards to the module, its peer table or its drawing.
#include "Wareloft.h"

#include "DescriptionWriter.h"
#include "ItemData.h"
#include "host/HostKeys.h"
#include "host/IEquipPanel.h"

// Gives the item objects a way into the module without their knowing its class. The CWareloft
// constructor installs this object as their home and the destructor takes it away. Most getters
// read the shared peer table at the moment of the call, so they show whatever BindPeers last
// stored there, which can be null. Drawing, tick and state calls go straight on to the module,
// while the description calls each build a short-lived DescriptionWriter around the caller's text.
// FindRecord adds a step of its own before the table search.
IModule* WareloftItemHome::Module() { return &m_module; }
IGoodsbase* WareloftItemHome::Goods() { return m_module.GetGoodsbase(); }
IResourceCatalog* WareloftItemHome::ResourceCatalog() { return m_module.GetResourceCatalog(); }
INudgery* WareloftItemHome::Messages() { return g_wareloftPeers.nudgery; }
IActorMgr* WareloftItemHome::Actors() { return g_wareloftPeers.actors; }
ICharacterPanel* WareloftItemHome::CharacterPanel() { return g_wareloftPeers.characterPanel; }
IAssetry* WareloftItemHome::Assetry() { return g_wareloftPeers.assetry; }
ISkillData* WareloftItemHome::SkillData() { return g_wareloftPeers.skillData; }
// Read from the module because BindPeers keeps this peer as a member of the module, not in the
// shared table.
ILedgerin* WareloftItemHome::Ledgerin() { return m_module.m_ledgerin; }
ITidings* WareloftItemHome::Tidings() { return g_wareloftPeers.tidings; }
IBarterhall* WareloftItemHome::Trade() { return g_wareloftPeers.npcTrade; }
INetSender* WareloftItemHome::NetSender() { return g_wareloftPeers.net; }
IPetRebirth* WareloftItemHome::PetRebirth() { return g_wareloftPeers.petRebirth; }
IBehaviorStateMgr* WareloftItemHome::BehaviorStates() { return g_wareloftPeers.behaviorStates; }
IWarmountry* WareloftItemHome::BattleMounts() { return g_wareloftPeers.battleMounts; }
IEquipPanel* WareloftItemHome::EquipPanel() {
    // Looked up in the host on each call: BindPeers has no row for the equip panel, so there is no
    // stored pointer to return.
    return FindHostPeer<IEquipPanel>(m_module.Host(), STORED(HOSTKEY_EQUIP_PANEL));
}
IWareloft* WareloftItemHome::Items() { return &m_module; }
int WareloftItemHome::ItemCategory(int id) { return m_module.GetItemCategory(id); }
IDataTable* WareloftItemHome::CategoryTable(int category) { return m_module.GetCategoryTable(category); }
const unsigned char* WareloftItemHome::FindRecord(IDataTable* table, int id) {
    // An item object can ask for its record while the module is still making it. If table and id
    // both match the row in m_making, that row is returned and the search is skipped; a null table
    // or any mismatch falls through to the normal lookup.
    const CWareloft::FoundRow& making = m_module.m_making;
    if (table && making.row && making.table == table && making.id == id) return making.row;
    return item_data::FindRow(table, id);
}
int WareloftItemHome::RecordSize(int category) { return m_module.GetRecordSize(category); }
bool WareloftItemHome::IsProfessionAllowed(int profession) { return m_module.IsProfessionAllowed(profession); }
bool WareloftItemHome::IsItemEquipped(int id) { return m_module.IsItemEquipped(id); }
// The pointer joins the list that CWareloft::Update walks on its ticks, so an object has to be
// taken off again with RemoveTickItem before it goes away.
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
void WareloftItemHome::WriteGeneralDescription(IHostItem* item, TooltipText& out) {
    DescriptionWriter(m_module, out).General(item);
}
void WareloftItemHome::WriteGrowthDescription(IHostItem* item, TooltipText& out) {
    DescriptionWriter(m_module, out).Growth(item);
}
bool WareloftItemHome::WriteSpiritDescription(IHostItem* item, TooltipText& out) {
    // Unlike the general and growth texts, this one passes the writer's bool back to the caller.
    return DescriptionWriter(m_module, out).Spirit(item);
}
void WareloftItemHome::WriteLockLines(IHostItem* item, TooltipText& out) { DescriptionWriter(m_module, out).LockLines(item); }
void WareloftItemHome::WriteCountdownLine(IHostItem* item, TooltipText& out, int flag) {
    DescriptionWriter(m_module, out).CountdownLine(item, flag);
}
const char* WareloftItemHome::FashionAttrColour(int attr, int value) { return m_module.GetFashionAttrColor(attr, value); }
// The upper limit comes first here, and the module's own method takes the same order.
bool WareloftItemHome::IsPlayerLevelInRange(int max, int min) { return m_module.IsPlayerLevelInRange(max, min); }
