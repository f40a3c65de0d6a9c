// The card compose requests (the composition, sent from the animation's
// send phase, and the check the UI script asks for), the server's results,
// and the family skill's values.
#include <lua.hpp>

#include "EquipCardCompose.h"
#include "FamilySkills.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "WorkshopRequests.h"
#include "host/IFamilyResource.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ILuaTableHelper.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

namespace {

// One bag cell the composition takes cards from, and how many.
struct Location {
    int container = 0;  // the server's container, to tell cells apart
    int index = 0;
    int count = 0;
};

}  // namespace

// Builds the request from the operation cells and hands it over. False means nothing was sent:
// either FourCardsLevel gave no level or the cells were not there. True says only that the request
// went out; the server's answer is handled in OnComposeResult.
bool CEquipCardCompose::SendCompose() {
    const int level = FourCardsLevel();
    IItemContainer* cells = CellsNoted();
    if (level < 0 || !cells) return false;
    EquipOpRequest request(EQUIP_OP_CARD_COMPOSE);
    bytes::Writer out = request.Writer();
    out.U8(card_compose_request::VERSION, card_compose_request::VERSION_VALUE);
    out.U8(card_compose_request::FAMILY, m_familyMode ? card_compose_request::FAMILY_COMPOSE : 0);

    // One location per bag cell: a stack that gives two cards gives one
    // location of two.
    Location locations[card_compose_request::ROOM];
    int count = 0;
    // Stacks are merged by a linear search over the locations found so far. With cards that refer
    // to bag cells 7, 7, 9 and 12, the list becomes 7 with count 2, 9 with count 1 and 12 with
    // count 1, so three entries for four cards.
    for (int cell = 0; cell < CARD_COMPOSE_CARD_CELLS; ++cell) {
        IRefItem* reference = RefItemOf(cells->GetItem(cell));
        if (!reference) {
            NoteNoReference(Host());
            continue;
        }
        const int container = m_items->ToServerBag(reference->GetRefContainer());
        const int index = reference->GetRefIndex();
        int at = 0;
        while (at < count && (locations[at].container != container || locations[at].index != index)) ++at;
        // A new entry starts at count 0 because the next line adds the card for new and known
        // locations alike. Each card cell adds one entry at most and the charm one more, so the
        // array needs a place more than there are card cells.
        if (at == count) locations[count++] = Location{container, index, 0};
        ++locations[at].count;
    }
    // The charm is optional: a negative index means none was found and the request goes out with
    // the cards alone. It is added after the merge loop, so it is the last entry and is not merged
    // with a card.
    const int charm = FindCharm(m_items, COMPOSE_CHARM_SUBCLASS, level);
    if (charm >= 0) locations[count++] = Location{SERVER_CONTAINER_BAG, charm, 1};
    for (int i = 0; i < count; ++i)
        WriteItemLocation(out, card_compose_request::LOCATIONS + item_location::SIZE * static_cast<size_t>(i),
                          SERVER_CONTAINER_BAG, locations[i].index, locations[i].count);
    // Written last because the charm can still raise the number. It counts locations, not cards:
    // the example above with a charm sends 4.
    out.I16(card_compose_request::COUNT, static_cast<int16_t>(count));
    SendFunctionRequest(this, FUNC_CARD_COMPOSE, request);
    return true;
}

// Sent even when the four cards do not make a level; NO_LEVEL then stands in the request and the
// answer is left to the server. Unlike the composition it travels under FUNC_EQUIP.
void CEquipCardCompose::SendCheck() {
    const int level = FourCardsLevel();
    EquipOpRequest request(EQUIP_OP_CARD_COMPOSE_CHECK);
    request.Writer().U8(card_compose_check::LEVEL, level < 0 ? card_compose_check::NO_LEVEL : static_cast<uint8_t>(level));
    SendFunctionRequest(this, FUNC_EQUIP, request);
}

// Answers 1 on every path. With the dialog closed the result is dropped without a message or
// sound. Otherwise success and failure both end in the Result phase, and m_success is what tells
// them apart.
int CEquipCardCompose::OnComposeResult(const EquipResult& result) {
    if (!m_dialogOpen) return 1;
    if (Cells()) Refresh(true);
    m_state = ComposeState::NotEvaluated;
    if (result.result != 0) {
        ShowMessage(result.result);
        m_success = false;
        PlaySoundCue(this, SOUND_WORKSHOP_FAIL);
    } else {
        ShowMessage(TEXT_CARD_DONE);
        m_success = true;
        PlaySoundCue(this, SOUND_WORKSHOP_SUCCESS);
    }
    m_phase = ComposePhase::Result;
    return 1;
}

// A passed check composes nothing by itself: it fires an event, and the UI script takes the next
// step.
int CEquipCardCompose::OnCheckResult(const EquipResult& result) {
    if (result.result != 0)
        ShowMessage(result.result);
    else if (m_ui)
        m_ui->FireScriptEvent(UI_EVENT_DO_CARD_COMPOSE, "");
    return 1;
}

// Leaves exactly one value on the Lua stack: nil outside family mode or without the table helper,
// else a table.
int CEquipCardCompose::PushSkillInfo(lua_State* L) {
    if (!m_familyMode || !m_luaHelper) {
        lua_pushnil(L);
        return 1;
    }
    const FamilySkill skill = ReadFamilySkill(m_family, m_skillRecords, FAMILY_COMPOSE_SKILL);
    // Without a skill record the default bonus is used and the cost below becomes 0, so the script
    // still gets every field.
    const SkillBonus bonus = skill.record ? SkillBonusFor(skill.record, FAMILY_COMPOSE_ATTR) : SkillBonus{};
    ILuaTableHelper* table = m_luaHelper;
    lua_createtable(L, 0, 0);
    table->SetNumberField(L, STORED("FamilyResource"), m_resource ? m_resource->GetAmount() : 0, -1);
    table->SetNumberField(L, STORED("SkillCost"), skill.record ? SkillFamilyCost(skill.record) : 0, -1);
    table->SetNumberField(L, STORED("FlatBonus"), bonus.flat, -1);
    table->SetNumberField(L, STORED("PermilleBonus"), bonus.permille, -1);
    table->SetNumberField(L, STORED("FamilyValue1"), skill.first, -1);
    table->SetNumberField(L, STORED("FamilyValue2"), skill.second, -1);
    return 1;
}
