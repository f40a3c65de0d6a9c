// The equipment-skill cursor: scissors (which take a skill off equipment) or
// rubbings (which put one on) picked in the bag and applied to equipment,
// the host's confirm box, and the use of the tool on the equipment through
// the account lock.
#include "EquipOther.h"
#include "Events.h"
#include "IEquipItem.h"
#include "IItem.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "WorkshopTargeting.h"
#include "host/IHostItem.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

namespace {

constexpr int NAME_ROOM = 32;  // each text GetNameAndColour writes

bool IsScissors(int subclass) { return subclass == SUBCLASS_SCISSORS || subclass == SUBCLASS_SCISSORS_OTHER; }

// The equipment carries a skill.
bool CarriesSkill(const bytes::View& data) { return data.I32(equip_data::SKILL_ID) != 0; }

}  // namespace

const char* CEquipSkill::CursorName() const {
    switch (mode) {
    case Mode::Scissors: return "ArmSkillScissors";
    case Mode::Rubbings: return "ArmSkillRubbings";
    default: return "Normal";
    }
}

bool CEquipOther::IsSkillArmed() { return m_skill && m_skill->armed; }

int CEquipOther::OnItemPicked(const Event* e) {
    if (!e || !m_skill) return 0;
    // A second pick ends the cursor of the first; a tool picked arms anew.
    m_skill->Disarm();
    const int subclass = GeneralSubclass(reinterpret_cast<IHostItem*>(e->param1));
    int container = -1;
    int index = -1;
    ReadEventCell(e->param2, &container, &index);
    CEquipSkill::Mode mode;
    if (IsScissors(subclass)) {
        if (BagIsEmpty()) {
            ShowMessage(TEXT_SCISSORS_EMPTY_BAG);
            return 0;
        }
        mode = CEquipSkill::Mode::Scissors;
    } else if (subclass == SUBCLASS_RUBBINGS) {
        mode = CEquipSkill::Mode::Rubbings;
    } else {
        return 0;
    }
    // Both tools remember their cell: the request names it.
    m_skill->Arm(mode, container, index);
    if (m_ui) m_ui->SetCursor(m_skill->CursorName());
    return 1;
}

int CEquipOther::OnItemApply(const Event* e) {
    if (!e || !IsSkillArmed()) return 0;
    int container = -1;
    int index = -1;
    ReadEventCell(e->param4, &container, &index);
    if (m_ui) m_ui->ResetCursor();
    if (UnderAttack()) {
        ShowMessage(TEXT_SKILL_TOOL_UNDER_ATTACK);
        return 0;
    }
    IHostItem* target = m_items ? m_items->GetItem(container, index) : nullptr;
    bool waits = false;
    if (m_skill->mode == CEquipSkill::Mode::Scissors)
        waits = ApplyScissors(target, container, index);
    else if (m_skill->mode == CEquipSkill::Mode::Rubbings)
        waits = ApplyRubbings(target, container, index);
    if (!waits) return 0;
    // The tool is used: the cursor ends here, whether or not the item
    // module still has a use on a target to end.
    m_skill->Disarm();
    m_items->CancelTargetUse();
    return 1;
}

IEquipItem* CEquipOther::SkillToolTarget(IHostItem* target, int container, int notEquipmentText) const {
    if (container == CONTAINER_EQUIPPED) {
        ShowMessage(TEXT_SKILL_TOOL_WORN);
        return nullptr;
    }
    if (!target) return nullptr;
    IEquipItem* equip = EquipItemOf(target);
    if (!equip) ShowMessage(notEquipmentText);
    return equip;
}

bool CEquipOther::ApplyScissors(IHostItem* target, int container, int index) {
    IEquipItem* equip = SkillToolTarget(target, container, TEXT_SCISSORS_NOT_EQUIPMENT);
    if (!equip) return false;
    if (!CarriesSkill(bytes::View(equip->GetEquipData(), equip_data::SIZE))) {
        ShowMessage(TEXT_SCISSORS_NO_SKILL);
        return false;
    }
    ShowMessage(TEXT_SCISSORS_CONFIRM);
    m_scissors = UseOnTargetPair{m_skill->toolContainer, m_skill->toolIndex, m_skill->toolPage, container, index, -1};
    return true;
}

bool CEquipOther::ApplyRubbings(IHostItem* target, int container, int index) {
    IEquipItem* equip = SkillToolTarget(target, container, TEXT_RUBBINGS_NOT_EQUIPMENT);
    if (!equip) return false;
    // The box names the rubbings, which must still lie where they were picked.
    IHostItem* tool = m_items->GetItem(m_skill->toolContainer, m_skill->toolIndex);
    IItem* object = tool && tool->GetCategory() == ITEM_CATEGORY_GENERAL ? tool->GetItem() : nullptr;
    if (!object) return false;
    char name[NAME_ROOM] = {};
    char colour[NAME_ROOM] = {};
    object->GetNameAndColour(name, NAME_ROOM, colour, NAME_ROOM);
    name[NAME_ROOM - 1] = colour[NAME_ROOM - 1] = '\0';
    const bytes::View data(equip->GetEquipData(), equip_data::SIZE);
    const int box = !data.Data() || CarriesSkill(data) ? TEXT_RUBBINGS_REPLACE : TEXT_RUBBINGS_CONFIRM;
    if (m_messages) m_messages->ShowMessageText(CHANNEL_SKILL_TOOL, box, "%s%s/C00", colour, name);
    m_rubbings = UseOnTargetPair{m_skill->toolContainer, m_skill->toolIndex, m_skill->toolPage, container, index, -1};
    return true;
}

int CEquipOther::OnMessageBoxAnswer(const Event* e) {
    if (!e) return 0;
    UseOnTargetPair* pair = nullptr;
    if (e->param1 == TEXT_RUBBINGS_REPLACE || e->param1 == TEXT_RUBBINGS_CONFIRM)
        pair = &m_rubbings;
    else if (e->param1 == TEXT_SCISSORS_CONFIRM)
        pair = &m_scissors;
    if (!pair) return 0;
    if (e->param2 == 1 && m_skill && m_actors) SendPair(*pair);
    // The box is gone either way: what waited for it does not wait any more.
    pair->Clear();
    return 1;
}

void CEquipOther::SendPair(UseOnTargetPair& pair) {
    if (!pair.Has()) return;
    if (UnderAttack()) {
        ShowMessage(TEXT_SKILL_TOOL_UNDER_ATTACK);
        return;
    }
    if (WriteUseOnTarget(m_net, pair, 0)) SendGuarded(m_lock, m_net, LOCK_TYPE_EQUIP_SKILL, MSG_PACKAGE, -1);
}

int CEquipOther::OnItemPickCancel(const Event*) {
    if (m_skill) m_skill->Disarm();
    return 0;
}

int CEquipOther::OnCellRightClick(HookRecord) {
    if (!IsSkillArmed()) return 0;
    m_skill->Disarm();
    return 1;
}
