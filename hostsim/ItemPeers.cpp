/*
 * Gives the item module's smaller host peers their behaviour: most methods record the call with
 * its arguments, and those that answer read a field or map the test has filled. Missing entries
 * fall back to a fixed answer, so a test sets only what it cares about.
 */
#include "ItemPeers.h"

#include "host/IHostItem.h"

namespace hostsim {

bool StoragePanel::IsBusy() {
    m_calls.Add("IStoragePanel::IsBusy");
    return busy;
}

// Keeps the value for the test to read, whereas ApplyRentValue only records it.
void StoragePanel::SetRentValue(int value) {
    m_calls.Add("IStoragePanel::SetRentValue", Args(value));
    rentValue = value;
}

void StoragePanel::ApplyRentValue(int value) { m_calls.Add("IStoragePanel::ApplyRentValue", Args(value)); }

// Only `which` chooses the answer; the player and the equipment data are recorded as addresses and
// not read.
int GroundClick::GetEquipValue(IActor* player, const unsigned char* equipData, int which) {
    m_calls.Add("IGroundClick::GetEquipValue",
                Args(static_cast<const void*>(player), static_cast<const void*>(equipData), which));
    auto it = equipValues.find(which);
    return it != equipValues.end() ? it->second : 0;
}

// The radius is recorded but plays no part: with (10, 20) listed, (10, 21) is not free at any
// radius unless allFree is set.
bool GroundMap::IsSpotFree(int x, int y, int radius) {
    m_calls.Add("IGroundMap::IsSpotFree", Args(x, y, radius));
    return allFree || freeSpots.count({x, y}) != 0;
}

void BattleMounts::SetRoleBlock(const unsigned char* block) {
    m_calls.Add("IWarmountry::SetRoleBlock", Args(static_cast<const void*>(block)));
}

void SkillEngine::GetSkill(int skillId) { m_calls.Add("ICraftcore::GetSkill", Args(skillId)); }

// Reads the first two bytes, so a block that is not null must hold at least two. A null block is
// recorded as -1, -1, which no byte can produce.
void Menagerie::SetRolePets(const unsigned char* block) {
    m_calls.Add("IMenagerie::SetRolePets", Args(block ? static_cast<int>(block[0]) : -1, block ? static_cast<int>(block[1]) : -1));
}

void EquipPanel::Refresh() { m_calls.Add("IEquipPanel::Refresh"); }

void EquipPanel::SetDirty(int dirty) { m_calls.Add("IEquipPanel::SetDirty", Args(dirty)); }

int EquipPanel::GetRequirementLevel() {
    m_calls.Add("IEquipPanel::GetRequirementLevel");
    return requirementLevel;
}

// The answer depends on the item id alone, with 0 standing for a null item.
int EquipPanel::GetItemValue(IHostItem* item, int reserved, bool own) {
    const int id = item ? item->GetId() : 0;
    m_calls.Add("IEquipPanel::GetItemValue", Args(id, reserved, own));
    auto it = itemValues.find(id);
    return it == itemValues.end() ? 0 : it->second;
}

void PanelPeer::Confirm() { m_calls.Add("IPanelPeer::Confirm"); }

// The pointer leads into the stored string, so it holds only until that entry is changed or
// removed. No call is recorded here.
const char* Lexicon::GetText(int id) {
    auto it = texts.find(id);
    return it == texts.end() ? nullptr : it->second.c_str();
}

// The set lists exceptions, so an empty one means every map is ready; HasResource works the same
// way.
bool Trickleget::IsMapReady(int mapId) {
    m_calls.Add("ITrickleget::IsMapReady", Args(mapId));
    return waiting.count(mapId) == 0;
}

bool Trickleget::HasResource(int resourceId) {
    m_calls.Add("ITrickleget::HasResource", Args(resourceId));
    return missingResources.count(resourceId) == 0;
}

}  // namespace hostsim
