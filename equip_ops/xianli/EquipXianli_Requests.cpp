// The xianli dialogs' Lua functions: the wash and stacking requests with
// their material checks, the material count, the attribute list and the
// embryo's progress.
#include "EquipXianli.h"
#include "IWareloft.h"
#include "WorkshopRequests.h"
#include "host/INudgery.h"

namespace {

// The material each request takes, by the Lua request's number (0 the wash,
// 1 to 3 the stacking operations), in the description table's row; 2 takes none.
size_t MaterialField(int n) {
    switch (n) {
    case 0: return xianli_desc_row::WASH_MATERIAL;
    case 1: return xianli_desc_row::STACK_1_MATERIAL;
    case 3: return xianli_desc_row::STACK_3_MATERIAL;
    default: return 0;
    }
}

// The message a missing material shows, by the request and the material's
// id; 0 for none.
int MissingMaterialText(int n, int material) {
    const int offset = material - XIANLI_MATERIAL_FIRST;
    switch (n) {
    case 0: {
        constexpr int wash[] = {0, 0, 0, 25094, 25095, 25096};  // 20747821 to 20747823
        return offset >= 0 && offset < 6 ? wash[offset] : 0;
    }
    case 1: {
        constexpr int stack[] = {25093, 25092, 25093};  // 20747818 to 20747820
        return offset >= 0 && offset < 3 ? stack[offset] : 0;
    }
    case 3: return TEXT_XIANLI_NO_MATERIAL_STACK_3;
    default: return 0;
    }
}

// The message of a request refused at the top stacking level (0: none).
int TopLevelText(int n) { return n == 3 ? TEXT_XIANLI_TOP_STACK_3 : n == 1 ? TEXT_XIANLI_TOP_STACK_1 : 0; }

}  // namespace

bool CEquipXianli::HasMaterial(int n) const {
    if (n == 2) return true;
    const int material = m_recipe.I32(MaterialField(n));
    if (BagTotal(m_items, material) > 0) return true;
    if (const int text = MissingMaterialText(n, material)) ShowMessage(text);
    return false;
}

void CEquipXianli::Request(int n) {
    if (n < 0 || n > 3) return;
    if (!m_items || !m_items->GetGoodsbase() || !m_items->GetItem(m_cellContainer, m_cellIndex) || !m_recipe.Data())
        return;
    if (!HasMaterial(n) || !IsDialogOpen()) return;
    if (m_level >= XIANLI_TOP_LEVEL) {
        if (const int text = TopLevelText(n)) ShowMessage(text);
        return;
    }
    Send(XIANLI_SUB_WASH + n, m_cellContainer, m_cellIndex);
}

void CEquipXianli::Send(int sub, int container, int index, const ApplyTarget* target) {
    // The containers go as the module holds them (bag 1, worn equipment 3).
    EquipOpRequest request(EQUIP_OP_XIANLI);
    bytes::Writer out = request.Writer();
    out.U8(xianli_request::SUB, static_cast<uint8_t>(sub));
    out.U8(xianli_request::FIRST, 1);
    out.U8(xianli_request::CONTAINER, static_cast<uint8_t>(container));
    out.U8(xianli_request::INDEX, static_cast<uint8_t>(index));
    out.U8(xianli_request::UNITS, 1);
    if (target) {
        out.U8(xianli_request::SECOND, 1);
        out.U8(xianli_request::TARGET_CONTAINER, static_cast<uint8_t>(target->container));
        out.U8(xianli_request::TARGET_INDEX, static_cast<uint8_t>(target->index));
        out.U8(xianli_request::TARGET_UNITS, 1);
    }
    SendFunctionRequest(this, sub == XIANLI_SUB_WASH ? FUNC_XIANLI_WASH : FUNC_XIANLI_STACK, request);
}

int CEquipXianli::MaterialCost() {
    if (!m_recipe.Data()) return 0;
    return BagTotal(m_items, m_recipe.I32(m_mode == 1 ? xianli_desc_row::STACK_1_MATERIAL : xianli_desc_row::WASH_MATERIAL));
}

int CEquipXianli::PushProperty(lua_State* L) {
    const int i = trampoline::ReadInt(L, 1);
    if (i < 0 || i >= XIANLI_LIST_ROOM) {
        lua_pushstring(L, "");
        lua_pushinteger(L, 0);
        lua_pushinteger(L, 0);
        return 3;
    }
    const XianliAttr& entry = m_list[i];
    const char* name = m_items ? m_items->GetAttrName(entry.kind) : nullptr;
    lua_pushstring(L, name ? name : "");
    lua_pushinteger(L, entry.value1);
    lua_pushinteger(L, entry.value2);
    return 3;
}

int CEquipXianli::PushProgress(lua_State* L) {
    lua_pushinteger(L, m_progress);
    lua_pushinteger(L, m_level);
    return 2;
}
