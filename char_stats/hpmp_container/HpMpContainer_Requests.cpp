// The reservoir's requests (put in, take out, refill, the automatic refill),
// the server's replies and refill option, and the UI script's info function.
#include <lua.hpp>

#include "Events.h"
#include "HpMpContainer.h"
#include "HpMpReservoir.h"
#include "ItemMessages.h"
#include "NpcService.h"
#include "SendPaths.h"
#include "host/HostLimits.h"
#include "host/ILuaTableHelper.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/ITownfolk.h"

namespace {
constexpr int INFO_LINE_KIND = 2;
// How the network sender changes the refill option: on, off.
constexpr int OPTION_AUTO_REFILL_ON = 6;
constexpr int OPTION_AUTO_REFILL_OFF = 1;
constexpr int LOCK_FIFTH_VALUE = -1;
}  // namespace

void CHpMpContainer::ShowMessage(int number) {
    if (m_messages) m_messages->ShowMessage(number, 0);
}

// ---------------------------------------------------------------------------
// Requests

void CHpMpContainer::RequestPutOrTakeOut(int bagPos) {
    if (!m_net || !m_npcs) return;
    if (bagPos == -1) {
        if (!HasContainer()) {
            ShowMessage(MSG_RESERVOIR_NONE_TO_TAKE_OUT);
            return;
        }
        SendThroughNpc(HPMP_OP_TAKE_OUT, false);
        return;
    }
    // The request names the cell in one byte: only a cell the bag has goes out.
    if (HasContainer() || !IsBagCell(bagPos) || bagPos > UINT8_MAX) return;
    const bytes::Writer out = SendBufferWriter(m_net);
    if (!out.Data()) return;
    out.Zero(0, hpmp_request::PUT_SIZE);
    out.U8(hpmp_request::OP, HPMP_OP_PUT);
    out.U8(hpmp_request::BAG_CELL, static_cast<uint8_t>(bagPos));
    SendDirect(m_net, MSG_HPMP);
}

void CHpMpContainer::RequestRefill() {
    if (!m_net || !m_npcs) return;
    if (!HasContainer()) {
        ShowMessage(MSG_RESERVOIR_NONE_TO_REFILL);
        return;
    }
    SendThroughNpc(HPMP_OP_REFILL, true);
}

void CHpMpContainer::SendAutoRefill() {
    if (!HasContainer() || !m_autoRecover) return;
    const bytes::Writer out = SendBufferWriter(m_net);
    if (!out.Data()) return;
    out.Zero(0, hpmp_request::AUTO_REFILL_SIZE);
    out.U8(hpmp_request::OP, HPMP_OP_AUTO_REFILL);
    SendDirect(m_net, MSG_HPMP);
}

// The take-out and the refill go to the server through the NPC in talk; the
// refill is paid, so the account lock must allow it.
bool CHpMpContainer::SendThroughNpc(int innerOp, bool guarded) {
    const bytes::Writer out = SendBufferWriter(m_net);
    if (!out.Data() || !m_npcs) return false;
    out.Zero(0, npc_service_request::INNER_DATA);
    out.U8(npc_service_request::OP, NPC_OP_RELAY);
    out.I32(npc_service_request::NPC_ID, m_npcs->GetCurrentNpcId());
    out.U8(npc_service_request::INNER_MESSAGE, static_cast<uint8_t>(MSG_HPMP));
    out.U8(npc_service_request::INNER_OP, static_cast<uint8_t>(innerOp));
    if (guarded)
        SendGuarded(m_lock, m_net, LOCK_TYPE_HPMP_REFILL, MSG_NPC_SERVICE, LOCK_FIFTH_VALUE);
    else
        SendDirect(m_net, MSG_NPC_SERVICE);
    return true;
}

// ---------------------------------------------------------------------------
// The server's word

int CHpMpContainer::OnHpMpMsg(const Event* e) {
    const bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    if (!body.Data()) return 0;
    // A refusal is shown by number and changes nothing. Message numbers go
    // beyond the signed 16-bit range (553xx), so the field is read unsigned.
    const int result = body.U16(hpmp_result::RESULT);
    if (result != 0) {
        ShowMessage(result);
        return 1;
    }
    switch (body.U8(hpmp_result::OP)) {
    case HPMP_OP_AUTO_REFILL:
    case HPMP_OP_REFILL: return OnRefilled(body.U8(hpmp_result::OP));
    case HPMP_OP_PUT:
        // Put in by the player's request: no drain animation.
        SetContainer(body.U8(hpmp_result::BAG_CELL), true);
        CheckRefill();
        if (m_net) m_net->Notify(0);
        return 1;
    case HPMP_OP_TAKE_OUT:
        ShowMessage(MSG_RESERVOIR_TAKEN_OUT);
        SetContainer(-1, false);
        return 1;
    default: return 1;
    }
}

// The automatic refill is paid in gold, the one at the NPC in silver; the
// price is what the pools lacked before the server filled them.
int CHpMpContainer::OnRefilled(int op) {
    const bool automatic = op == HPMP_OP_AUTO_REFILL;
    const int cost = GetRefillCost(automatic ? CURRENCY_GOLD : CURRENCY_SILVER);
    if (cost && m_notices)
        m_notices->AddInfoLine(INFO_LINE_KIND, automatic ? STORED("续命珠自动补充，消耗金子%d") : STORED("续命珠补充完毕，消耗银两%d"),
                               cost);
    if (cost && m_messages)
        m_messages->ShowMessageText(0, automatic ? MSG_RESERVOIR_AUTO_REFILLED : MSG_RESERVOIR_REFILLED, "%d", cost);
    if (!ReservoirInstance().Data()) return 0;
    FillPools();
    Announce();
    return 1;
}

int CHpMpContainer::OnCommonMsg(const Event* e) {
    const bytes::View body(reinterpret_cast<const void*>(e->param2), RECEIVE_BUFFER_SIZE);
    const int subKind = body.U8(common_hpmp_option::SUB_KIND);
    if (!HasContainer() || body.U8(common_hpmp_option::KIND) != COMMON_KIND_HPMP_OPTION || (subKind != 1 && subKind != 2) ||
        body.U8(common_hpmp_option::ZERO) != 0)
        return 0;
    const int option = body.U8(common_hpmp_option::AUTO_RECOVER);
    if (option == 0 || option == 1) {
        m_autoRecover = option == 1;
        Announce();
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The UI script's info: with no argument the reservoir's pools, price and
// option as one table; with one argument the option the player wants, which
// changes only when the server answers.

int CHpMpContainer::UpdateInfo(lua_State* L) {
    if (!HasContainer()) return 0;
    const int arguments = lua_gettop(L);
    if (arguments == 1) {
        const bool wanted = lua_isboolean(L, 1) ? lua_toboolean(L, 1) != 0 : trampoline::ReadNumber(L, 1) != 0;
        if (wanted != m_autoRecover && m_net)
            m_net->SetOption(0, wanted ? 1 : 0, wanted ? OPTION_AUTO_REFILL_ON : OPTION_AUTO_REFILL_OFF);
        return 0;
    }
    if (arguments != 0) return 0;
    const bytes::View instance = ReservoirInstance();
    if (!instance.Data() || !m_luaHelper) return 0;
    const char* const keys[POOL_COUNT][3] = {
        {STORED("nActHpTotal"), STORED("nActHpCur"), STORED("nActHpRecov")},
        {STORED("nActMpTotal"), STORED("nActMpCur"), STORED("nActMpRecov")},
        {STORED("nPetHpTotal"), STORED("nPetHpCur"), STORED("nPetHpRecov")},
        {STORED("nPetMpTotal"), STORED("nPetMpCur"), STORED("nPetMpRecov")},
    };
    lua_createtable(L, 0, POOL_COUNT * 3 + 2);
    for (int pool = 0; pool < POOL_COUNT; ++pool) {
        const PoolValues values = PoolOf(instance, pool);
        m_luaHelper->SetNumberField(L, keys[pool][0], values.total, -1);
        m_luaHelper->SetNumberField(L, keys[pool][1], values.current, -1);
        m_luaHelper->SetNumberField(L, keys[pool][2], values.healStep, -1);
    }
    m_luaHelper->SetNumberField(L, STORED("nGlodNeed"), GetRefillCost(CURRENCY_GOLD), -1);
    m_luaHelper->SetNumberField(L, STORED("nAutoRecover"), m_autoRecover ? 1 : 0, -1);
    return 1;
}
