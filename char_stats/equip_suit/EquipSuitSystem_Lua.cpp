// The Lua functions the UI scripts drive the outfits with: the option flag,
// choosing, saving, equipping and renaming the current outfit, filling and
// clearing the preview, and turning the avatar. None pushes a result.
#include "EquipSuitSystem.h"

#include <cstring>
#include <string>

#include "ItemRecords.h"
#include "Platform.h"
#include "host/IGoodsbase.h"
#include "host/IItemContainer.h"

namespace {

constexpr int FULL_TURN = 360;

// An angle in 0..359 degrees.
int Normalised(long long degrees) { return static_cast<int>((degrees % FULL_TURN + FULL_TURN) % FULL_TURN); }

}  // namespace

void CEquipSuitSystem::LuaSetOption(int flag) { m_optionFlag = flag == 1 ? 1 : 0; }

void CEquipSuitSystem::LuaSelect(int suit) {
    if (IsSuit(suit)) ShowSuit(suit);
}

void CEquipSuitSystem::LuaSaveAndEquip() {
    StoreFromPreview(m_currentSuit);
    SendSave();
    SendEquip(m_currentSuit);
}

void CEquipSuitSystem::LuaSave() {
    StoreFromPreview(m_currentSuit);
    SendSave();
}

// The preview shows what the player wears, cell for cell.
void CEquipSuitSystem::LuaCopyWorn() {
    IItemContainer* preview = Preview();
    IGoodsbase* goods = Goods();
    if (!preview || !goods) return;
    preview->Clear();
    if (IItemContainer* worn = goods->GetContainer(CONTAINER_EQUIPPED, 0)) {
        for (int cell = 0; cell < worn->GetCapacity() && cell < preview->GetCapacity(); ++cell)
            if (IHostItem* item = worn->GetItem(cell)) CopyIntoPreview(preview, cell, item);
    }
    RefreshAvatar();
}

void CEquipSuitSystem::LuaClearPreview() {
    if (IItemContainer* preview = Preview()) preview->Clear();
    RefreshAvatar();
}

// A name of at most 16 bytes becomes the current outfit's rename text; an
// outfit the server does not know yet is saved first, then renamed. A name
// that is missing or too long is refused, and nothing is sent for it.
void CEquipSuitSystem::LuaRename(std::optional<LuaText<SUIT_RENAME_MAX + 1>> text) {
    if (!text || text->size > SUIT_RENAME_MAX) return;
    const std::string name(text->View());
    std::memset(m_renameText, 0, sizeof m_renameText);
    wnsprintfA(m_renameText, static_cast<int>(sizeof m_renameText), STORED("%s"), name.c_str());
    if (!m_suits[m_currentSuit].loaded) SendSave();
    SendRename();
}

// Turns the avatar by `value` degrees, or to it; the angle stays in 0..359.
void CEquipSuitSystem::LuaRotate(int relative, int value) {
    if (relative != 0)
        m_avatarAngle = Normalised(static_cast<long long>(m_avatarAngle) + value);
    else
        m_avatarAngle = Normalised(value);
}

void CEquipSuitSystem::LuaSelectAndEquip(int suit) {
    if (!IsSuit(suit)) return;
    ShowSuit(suit);
    SendEquip(suit);
}
