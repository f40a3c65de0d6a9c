// The UI opening a workshop dialog: it calls the module's OpenDialog through
// the module's interface, found under the module's key.
#include "IEquipBeset.h"
#include "IEquipCardCompose.h"
#include "IEquipCardDecompose.h"
#include "IEquipLock.h"
#include "IEquipRefine.h"
#include "IEquipUpdateSkill.h"
#include "IEquipXianli.h"
#include "ModuleKeys.h"
#include "StandIn.h"

namespace hostsim {

namespace {

// Pairs a module key with the function that opens that module's dialog. The lambdas below capture
// nothing, so they convert to this plain function pointer.
struct DialogOpener {
    const char* key;
    void (*open)(IModule* module, int mode);
};

// The cast in an entry must name the interface of the module registered under that entry's key,
// because static_cast checks nothing at run time. Entries whose OpenDialog takes no mode ignore
// it.
const DialogOpener kOpeners[] = {
    {KEY_EQUIP_REFINE, [](IModule* module, int mode) { static_cast<IEquipRefine*>(module)->OpenDialog(mode); }},
    {KEY_EQUIP_CARD_COMPOSE, [](IModule* module, int mode) { static_cast<IEquipCardCompose*>(module)->OpenDialog(mode); }},
    {KEY_EQUIP_CARD_DECOMPOSE, [](IModule* module, int) { static_cast<IEquipCardDecompose*>(module)->OpenDialog(); }},
    {KEY_EQUIP_BESET, [](IModule* module, int) { static_cast<IEquipBeset*>(module)->OpenDialog(); }},
    {KEY_EQUIP_LOCK, [](IModule* module, int) { static_cast<IEquipLock*>(module)->OpenDialog(); }},
    {KEY_EQUIP_UPDATE_SKILL, [](IModule* module, int) { static_cast<IEquipUpdateSkill*>(module)->OpenDialog(); }},
    // Mode 0 the wash dialog, any other the stacking dialog.
    {KEY_EQUIP_XIANLI,
     [](IModule* module, int mode) {
         IEquipXianli* xianli = static_cast<IEquipXianli*>(module);
         if (mode == 0)
             xianli->OpenWashDialog();
         else
             xianli->OpenStackDialog();
     }},
};

}  // namespace

// False means that no module is registered under the key or that the table has no opener for it.
// True means the opening function was called, not that a dialog appeared.
bool StandIn::OpenDialog(const std::string& key, int mode) {
    IModule* module = registry().Lookup(key);
    if (!module) return false;
    for (const DialogOpener& opener : kOpeners) {
        if (key != opener.key) continue;
        opener.open(module, mode);
        return true;
    }
    return false;
}

}  // namespace hostsim
