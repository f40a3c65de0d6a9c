// Lua functions of money texts, storage, requests, names and fashion
// attributes, and the use of a skill on a given target.
#include "Wareloft.h"

#include <string>

#include "Events.h"
#include "ItemData.h"
#include "PackageProtocol.h"
#include "Trampolines.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/INudgery.h"
#include "host/ISkillData.h"
#include "host/IStoragePanel.h"
#include "host/IVistapane.h"

namespace {

constexpr int SKILL_VALUE_ATTR = 105;     // the player's value a skill's requirement is compared with
constexpr int OPEN_CELLS_DIRECT_SUB = 2;  // the open-cells request the scripts send without the lock
constexpr int OPEN_CELLS_DIRECT_COUNT = 6;
constexpr int OPEN_CELLS_PRICE = 500;     // shown in the question of message 20827
constexpr int CHANNEL_QUESTION = 7;
constexpr size_t NAME_ARGUMENT_LIMIT = 64;  // bytes of a name the scripts hand over

}  // namespace

const char* CWareloft::LuaFormatMoney(unsigned amount) {
    FormatMoneyText(amount, m_moneyText, sizeof m_moneyText);
    return m_moneyText;
}

// The skill is used on the given target, which is the player's target only
// for the time of the use.
void CWareloft::LuaUseSkillOnTarget(int targetId, int skillId) {
    const WareloftPeers& peers = g_wareloftPeers;
    const bytes::View record(peers.skillData ? peers.skillData->GetSkillRecord(skillId) : nullptr, skill_record::SIZE);
    IActor* player = peers.MainPlayer();
    if (record.Data() && player && player->GetAttr(SKILL_VALUE_ATTR, 0) < record.I16(skill_record::REQUIRED_VALUE)) {
        if (peers.nudgery)
            peers.nudgery->ShowMessageText(CHANNEL_STATE, MESSAGE_GATHER_VALUE, STORED("%s"),
                                           item_data::FieldText(record, skill_record::NAME, skill_record::NAME_SIZE));
        return;
    }
    if (!peers.actors) return;
    const int previous = peers.actors->GetTargetId();
    peers.actors->SetTargetId(targetId);
    UseItemAsSkill(skillId, 0, 0, 0, 0, 0, 0);
    peers.actors->SetTargetId(previous);
}

// Anything but a number comes back as it was (nil when nothing came).
int CWareloft::LuaMakeValueTable(lua_State* L) {
    if (!lua_isnumber(L, 1)) {
        if (lua_gettop(L) < 1)
            lua_pushnil(L);
        else
            lua_pushvalue(L, 1);
        return 1;
    }
    const int value = trampoline::ReadInt(L, 1);
    lua_newtable(L);
    lua_pushinteger(L, value);
    lua_setfield(L, -2, STORED("value"));
    lua_pushinteger(L, 0);
    lua_setfield(L, -2, STORED("change"));
    return 1;
}

// The rental must end strictly later than now.
void CWareloft::LuaOpenRentedStorage() {
    const WareloftPeers& peers = g_wareloftPeers;
    const uint32_t now = static_cast<uint32_t>(peers.ServerSeconds());
    IActor* player = peers.MainPlayer();
    const bool open = static_cast<uint32_t>(m_storageRentValue) > now || m_resetSeen ||
                      (player ? player->GetStorageAccess() : 0) > 0;
    if (open) {
        if (peers.storage) peers.storage->ApplyRentValue(m_storageRentValue);
    } else if (peers.ui) {
        peers.ui->FireScriptEvent(SCRIPT_BUY_STORAGE, STORED("%d,%d"), 0, 1);
    }
}

void CWareloft::LuaOpenCellsDirect() { SendOpenCellsRequest(OPEN_CELLS_DIRECT_SUB, OPEN_CELLS_DIRECT_COUNT, true); }

void CWareloft::LuaAskOpenCells() {
    if (g_wareloftPeers.nudgery)
        g_wareloftPeers.nudgery->ShowMessageText(CHANNEL_QUESTION, MESSAGE_OPEN_CELLS, STORED("是否花费%d金币开启新的格子？"),
                                                 OPEN_CELLS_PRICE);
}

void CWareloft::LuaBuyStorage(int amount) {
    if (amount > 0) {
        OutgoingRequest request(pkg_buy_storage::SIZE, PKG_OP_BUY_STORAGE);
        request.Fields().I32(pkg_buy_storage::AMOUNT, amount);
        SendGuarded(LOCK_TYPE_STORAGE, MSG_PACKAGE, request, LOCK_FIFTH_BUY_STORAGE);
    } else if (g_wareloftPeers.ui) {
        g_wareloftPeers.ui->FireScriptEvent(SCRIPT_BUY_STORAGE, STORED("%d,%d"), 0, 0);
    }
}

// Mode 0 asks the server about a name, mode 1 renames with the name asked
// about last.
int CWareloft::LuaCheckName(lua_State* L) {
    const int mode = trampoline::ReadInt(L, 1);
    if (mode == 0)
        SendNameCheck(std::string(trampoline::ReadText(L, 2, NAME_ARGUMENT_LIMIT)).c_str());
    else if (mode == 1)
        SendRenameRequest();
    return 0;
}

int CWareloft::LuaFashionAttrColor(lua_State* L) {
    if (lua_gettop(L) != 2) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushstring(L, GetFashionAttrColor(trampoline::ReadInt(L, 1), trampoline::ReadInt(L, 2)));
    return 1;
}

int CWareloft::LuaFashionAttrMax(lua_State* L) {
    if (lua_gettop(L) != 1) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushinteger(L, GetFashionAttrMax(trampoline::ReadInt(L, 1)));
    return 1;
}
