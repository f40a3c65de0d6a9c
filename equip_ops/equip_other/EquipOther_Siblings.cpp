// The sibling workshop dialogs the equipment tools open by number: from the
// host's service (SERVICE_OPEN_SUB with the workshop's tag and an index)
// and from the UI scripts (lua_EquipOther_OpenSubDialog). The table is
// data: each row names the sibling by its key and the call that opens its
// dialog, and the numbers that lead to it.
#include "EquipOther.h"
#include "Events.h"
#include "IEquipBeset.h"
#include "IEquipCardCompose.h"
#include "IEquipCardDecompose.h"
#include "IEquipLock.h"
#include "IEquipRefine.h"
#include "IEquipUpdateSkill.h"
#include "IEquipXianli.h"
#include "IStoneSplit.h"
#include "ModuleKeys.h"
#include "host/IModuleRegistry.h"

namespace {

constexpr int NONE = -1;

struct SiblingDialog {
    int serviceIndex;  // the SERVICE_OPEN_SUB index that opens it, NONE
    int luaNumber;     // the number lua_EquipOther_OpenSubDialog opens it by, NONE
    RowName key;
    void (*open)(IModule* sibling);
};

// The refine and the card compose open in one of two modes. The lock and
// the gem removal open from their tools: their first operation opens
// nothing (the gem removal's answers whether its dialog is open).
constexpr SiblingDialog kSiblings[] = {
    {0, 7, STORED_NAME(KEY_EQUIP_REFINE), [](IModule* m) { static_cast<IEquipRefine*>(m)->OpenDialog(0); }},
    {7, NONE, STORED_NAME(KEY_EQUIP_REFINE), [](IModule* m) { static_cast<IEquipRefine*>(m)->OpenDialog(1); }},
    {1, 6, STORED_NAME(KEY_EQUIP_BESET), [](IModule* m) { static_cast<IEquipBeset*>(m)->OpenDialog(); }},
    {2, 1, STORED_NAME(KEY_EQUIP_CARD_DECOMPOSE), [](IModule* m) { static_cast<IEquipCardDecompose*>(m)->OpenDialog(); }},
    {3, 3, STORED_NAME(KEY_EQUIP_CARD_COMPOSE), [](IModule* m) { static_cast<IEquipCardCompose*>(m)->OpenDialog(0); }},
    {8, NONE, STORED_NAME(KEY_EQUIP_CARD_COMPOSE), [](IModule* m) { static_cast<IEquipCardCompose*>(m)->OpenDialog(1); }},
    {4, 2, STORED_NAME(KEY_EQUIP_UPDATE_SKILL), [](IModule* m) { static_cast<IEquipUpdateSkill*>(m)->OpenDialog(); }},
    {5, 5, STORED_NAME(KEY_EQUIP_LOCK), [](IModule* m) { static_cast<IEquipLock*>(m)->OpenDialog(); }},
    {6, 4, STORED_NAME(KEY_STONE_SPLIT), [](IModule* m) { static_cast<IStoneSplit*>(m)->IsDialogOpen(); }},
    {NONE, 8, STORED_NAME(KEY_EQUIP_XIANLI), [](IModule* m) { static_cast<IEquipXianli*>(m)->OpenWashDialog(); }},
    {NONE, 9, STORED_NAME(KEY_EQUIP_XIANLI), [](IModule* m) { static_cast<IEquipXianli*>(m)->OpenStackDialog(); }},
};

// Opens the siblings of the rows `chosen` picks; a sibling that is not
// loaded is skipped.
template <class Chosen>
void OpenSiblings(IModuleRegistry* registry, Chosen chosen) {
    for (const SiblingDialog& row : kSiblings) {
        if (!registry || !chosen(row)) continue;
        if (IModule* sibling = registry->FindModule(row.key.Plain())) row.open(sibling);
    }
}

}  // namespace

int CEquipOther::OnServiceOpenSub(const Event* e) {
    if (!e || e->param1 != SERVICE_TAG_WORKSHOP) return 0;
    const intptr_t index = e->param2;
    OpenSiblings(GetRegistry(), [index](const SiblingDialog& row) { return row.serviceIndex != NONE && row.serviceIndex == index; });
    return 1;
}

void CEquipOther::OpenSubDialog(int n) {
    OpenSiblings(GetRegistry(), [n](const SiblingDialog& row) { return row.luaNumber != NONE && row.luaNumber == n; });
}
