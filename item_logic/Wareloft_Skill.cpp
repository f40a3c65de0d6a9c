// Use as a skill: the one way in which skills, skill items and the skill
// entries of the shortcut bar are used. The skill is checked against the
// player's states, the gathering rules and the cooldowns, and then handed to
// the host's skill engine, armed as a ground use, or sent as a cast (the
// casts are in Wareloft_SkillCasts.cpp). Also the skill holder's start and
// the selection of skills.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <cstdio>
#include <cstring>

#include "Events.h"
#include "ICoolDownMgr2.h"
#include "IEquipItem.h"
#include "IEquipOther.h"
#include "IItem.h"
#include "ItemData.h"
#include "ItemObjectOf.h"
#include "ItemTables.h"
#include "TooltipRecords.h"
#include "ValueKeys.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IBehaviorState.h"
#include "host/IBehaviorStateMgr.h"
#include "host/ICastControl.h"
#include "host/ICharacterPanel.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IMentorUi.h"
#include "host/INudgery.h"
#include "host/IPanelGate.h"
#include "host/ISkillData.h"
#include "host/ISkillHolder.h"
#include "host/ISkillObject.h"
#include "host/IStateObject.h"
#include "host/IValueStore.h"
#include "host/IVistapane.h"

namespace {

// Turns a request to use a skill, from a bag item or a shortcut entry, into a refusal, an armed
// use or a cast. UseSkillItem and UseShortcutSkillEntry do their own checks and then call
// UseItemAsSkill, where an item id of 0 stands for a plain skill and leads to different state
// checks. The cell of an item travels beside the cast: it is left with the cast control, or with
// the holder while another cast runs. The event handlers choose the first selected skill, apply
// the skills of worn equipment and keep the glow tables in step with deselection.
constexpr int MESSAGE_SKILL_REFUSED = 51511;
constexpr int MESSAGE_SKILL_COOLING = 51517;
constexpr int MESSAGE_NOT_MENTOR_TARGET = 52204;
constexpr int MESSAGE_NOT_PLAYER_TARGET = 24241;
constexpr int MESSAGE_VALUE_FULL = 20763;
constexpr int GATE_NOTE_SKILL = 20377;
constexpr int RESTRICTED_GROUPS[] = {0, 1, 2, 7, 21, 26};
constexpr int COOLDOWN_MESSAGE_SHOWN = 9;
constexpr int SKILL_KEEPS_GROUND_STATE = 37100601;
constexpr int SKILL_TOOL_MODE = 37100501;
constexpr int SKILL_PET_CAST = 37101201;
constexpr int STATE_VALUE_SKILL = 1;
constexpr int STATE_VALUE_TARGET_MODE = 8;
constexpr int STATE_VALUE_TARGET = 6;
constexpr int TARGET_MODE_ACTOR = 3;
constexpr int SHORTCUT_CAST = 1;
constexpr int SHORTCUT_SELECTABLE = 2;
constexpr int SELECT_FLAG = 1;
constexpr int SUBCLASS_MENTOR_ITEM = 146;
constexpr int KEY_TELEPORT = 8;
constexpr int KEY_NOT_USED_HERE = 31;
constexpr int SUBCLASS_VALUE_ITEM = 24;
constexpr int ATTR_VALUE_HELD = 118;
// The limit itself may be reached: with 9900 held, an item adding 99 passes and one adding 100 is
// refused.
constexpr int VALUE_LIMIT = 9999;
constexpr size_t SKILL_VALUE_AT = 764;  // int32 of a skill record: the value its item adds
constexpr int ATTR_SCHOOL_SKILLS[3] = {31100000, 32100000, 33100000};
constexpr size_t ROLE_KEY_SIZE = 1280;
// Pet-level items of the general table by number: class '8', subclass 23.
constexpr int SUBCLASS_PET_LEVEL = 23;
constexpr int PET_LEVEL_MARGIN = 5;

bool IsRestrictedGroup(int group) {
    for (int g : RESTRICTED_GROUPS)
        if (g == group) return true;
    return false;
}

}  // namespace

// The checks run in a fixed order: group, gathering, running cast, cooldown, state entry, and only
// then the use mode. A result of 1 means the use was sent, armed or left to a running cast. A
// result of 0 covers the refusals, but also the switch into tool mode and the pet cast, so it does
// not prove that nothing happened. With itemId 0 the container, index, page and value are ignored;
// with targetId 0 the actor manager's current target is taken.
int CWareloft::UseItemAsSkill(int skillId, int itemId, int container, int index, int page, int value, int targetId) {
    const WareloftPeers& peers = g_wareloftPeers;
    IActor* player = peers.MainPlayer();
    ISkillData* skills = peers.skillData;
    ISkillHolder* holder = player && skills ? skills->GetSkillHolder(player->GetId()) : nullptr;
    if (!holder) return 0;
    const bytes::View record(skills->GetSkillRecord(skillId), skill_record::SIZE);
    if (!record.Data()) return 0;
    INudgery* nudgery = peers.nudgery;
    if (m_skillItemsRestricted && IsRestrictedGroup(record.U8(skill_record::GROUP))) {
        if (nudgery) nudgery->ShowMessage(MESSAGE_SKILL_REFUSED, 0);
        return 0;
    }
    // Only the number changes here. The record stays the row of the skill first asked for, so the
    // cooldown message, the kind and the use mode below are read from that row, while the cooldown
    // and the cast go by the new number.
    if (const int replacement = skills->GetReplacementSkill(skillId)) skillId = replacement;
    if (peers.gate) peers.gate->NoteUse(GATE_NOTE_SKILL);

    int message = 0;
    const bool gathers = CanGather(skillId, true, &message, itemId);
    bool petItem = false;
    if (gathers && itemId != 0) {
        const bytes::View row = NumberedRow(TABLE_GENERAL_BY_NUMBER, itemId);
        IItemLevels* levels = peers.characterPanel ? peers.characterPanel->GetItemLevels() : nullptr;
        if (row.Data() && levels && static_cast<char>(row.I8(general_record::CLASS)) == CLASS_LEVEL &&
            row.I16(general_record::SUBCLASS) == SUBCLASS_PET_LEVEL) {
            // The pet's level must lie between the row's minimum and maximum, where a negative
            // maximum means no upper end, and stay below the player's level plus the margin. For a
            // player of level 40 a pet of 44 fits and one of 45 does not.
            const int pet = levels->GetPetLevel();
            const int highest = row.I16(general_record::MAX_LEVEL);
            petItem = pet >= row.I16(general_record::MIN_LEVEL) && (highest < 0 || pet <= highest) &&
                      pet < player->GetAttr(ACTOR_ATTR_LEVEL, 0) + PET_LEVEL_MARGIN;
        }
    }
    if (!gathers || petItem) {
        // Too little of the gathering value: the current skill is used instead.
        if (message != MESSAGE_GATHER_VALUE) return 0;
        // From here on the cooldown, the state check and the cast concern the holder's current
        // skill, while itemId and the cell arguments keep the values of the call.
        skillId = holder->GetCurrentSkill();
    }

    IBehaviorState* state = player->GetBehaviorState();
    if (state && state->IsIn(STATE_CASTING)) {
        // Using the held skill again while it is being placed leaves the hold first and then the
        // cast. The held number starts at 0, so a missing state object does not match a real
        // skill.
        if (state->IsIn(STATE_PLACING_ON_GROUND) && state->IsIn(STATE_CAST_HOLD)) {
            int held = 0;
            if (auto* object = static_cast<IStateObject*>(state->GetStateObject(STATE_CAST_HOLD)))
                object->GetValue(STATE_VALUE_SKILL, &held, 0, 0, 0);
            if (held == skillId) {
                state->Leave(STATE_CAST_HOLD);
                state->Leave(STATE_CASTING);
            }
        } else {
            holder->PrepareSkill(skillId, 0, 0, 0, 0);
            const int target = peers.actors ? peers.actors->GetTargetId() : 0;
            // The casting state is asked for again because PrepareSkill has run since the first
            // test. When the target differs, the holder and the state object are both updated, so
            // that the two agree on whom the running cast is aimed at.
            if (state->IsIn(STATE_CASTING) && holder->GetTarget() != target) {
                holder->SetTarget(target);
                if (auto* object = static_cast<IStateObject*>(state->GetStateObject(STATE_CASTING))) {
                    object->SetValue(STATE_VALUE_TARGET_MODE, TARGET_MODE_ACTOR, 0, 0, 0);
                    object->SetValue(STATE_VALUE_TARGET, target, 0, 0, 0);
                }
            }
        }
    }
    if (ICoolDownMgr2* cooldowns = GetCoolDownMgr()) {
        const uint64_t owner = player->GetGuid();
        // The cooldown owner is the player's 64-bit guid, passed as its low half and then its high
        // half. A nonzero answer ends the use in any case; the record only decides whether the
        // player is told.
        if (cooldowns->QueryCoolDown(skillId, static_cast<int>(static_cast<uint32_t>(owner)),
                                     static_cast<int>(static_cast<uint32_t>(owner >> 32)), nullptr, nullptr)) {
            if (record.U8(skill_record::COOLDOWN_MESSAGE) == COOLDOWN_MESSAGE_SHOWN && nudgery)
                nudgery->ShowMessage(MESSAGE_SKILL_COOLING, 0);
            return 0;
        }
    }
    // An earlier ground use is ended before the entry check below, so that check sees the state
    // after the change. One skill is exempt and keeps the ground state.
    if (state && state->IsIn(STATE_GROUND_USE) && skillId != SKILL_KEEPS_GROUND_STATE) {
        state->ChangeState(STATE_READY, 0, 0, 0, 0);
        SendCastNotice();
    }
    if (!state || !m_castControl) return 0;

    // The state to enter depends on the source: an item asks for the item state, a plain skill for
    // the ground state together with its number. The same choice is used to ask for the reason of
    // a refusal.
    const int entered = itemId != 0 ? STATE_USING_ITEM : STATE_GROUND_USE;
    const bool canEnter = itemId != 0 ? state->CanEnter(STATE_USING_ITEM, 0, 0, 0, 0)
                                      : state->CanEnter(STATE_GROUND_USE, skillId, 0, 0, 0);
    if (!canEnter) {
        const int blocking = state->GetBlockReason(entered);
        // Gathering blocks the normal way, but items of this subclass are still used: one request
        // goes toward the target and a second one at the ground, each with its own action key and
        // the same bag cell.
        if (blocking == STATE_GATHERING && itemId != 0 && GetItemSubclass(itemId) == SUBCLASS_USABLE_IN_STATE_34 &&
            peers.actors) {
            SendCastAtTarget(skillId, container, index, page, value);
            SendCastAtGround(skillId, container, index, page, value);
            return 1;
        }
        // The counterpart for plain skills, chosen by the kind in the record instead of an item
        // subclass. These requests carry no bag cell.
        if (blocking == STATE_GATHERING && itemId == 0 && record.I16(skill_record::KIND) == SKILL_KIND_STATE_34) {
            SendCastAt(skillId);
            if (peers.actors) SendCast(skillId);
            return 1;
        }
        // A reason of 0 names no state, so the general refusal is shown instead of a text built
        // from a state name.
        if (blocking == 0) {
            if (nudgery) nudgery->ShowMessage(MESSAGE_SKILL_REFUSED, 0);
            return 0;
        }
        // A refusal is a refusal, whether or not the state has a name to show.
        const char* name = peers.behaviorStates ? peers.behaviorStates->GetStateName(blocking, 0) : nullptr;
        // The state's name fills the first part of the text; the second part says whether an item
        // or a skill cannot be used.
        if (name && nudgery)
            nudgery->ShowMessageText(0, MESSAGE_STATE_BLOCKS, STORED("%s%s"), name,
                                     itemId != 0 ? STORED("，无法使用该物品") : STORED("，无法使用该技能"));
        return 0;
    }

    const int mode = m_castControl->GetUseMode(record.Data());
    // No second cast is started while one is running. An item's skill and cell are left with the
    // holder as pending, and the use counts as accepted.
    if (state->IsIn(STATE_CASTING)) {
        if (itemId != 0) {
            holder->SetPendingSkill(skillId);
            holder->SetPendingContainer(container);
            holder->SetPendingIndex(index);
            holder->SetPendingPage(page);
            holder->SetPendingValue(value);
        }
        return 1;
    }
    if (skillId == SKILL_TOOL_MODE) {
        IEquipOther* tools = peers.equipTools;
        // The first use only switches the tool mode on and stops. Once the mode is on, the same
        // skill passes through to the cast below.
        if (tools && !tools->IsModeOn()) {
            tools->SetMode(true);
            return 0;
        }
    }
    if (mode == USE_MODE_GROUND) {
        // Nothing is cast yet: the flag and the skill number are left in the shared peers for the
        // ground use that follows.
        g_wareloftPeers.groundUsePending = true;
        g_wareloftPeers.groundUseSkillId = skillId;
        return 1;
    }
    // A mode the skill engine does not know is not a use.
    if (mode < 1 || mode > USE_MODE_LAST) return 0;
    // The cast event carries only the skill and the actor, so the item's cell has to be stored
    // with the cast control before the event goes out.
    if (itemId != 0) {
        m_castControl->SetPendingSkill(skillId);
        m_castControl->SetPendingContainer(container);
        m_castControl->SetPendingIndex(index);
        m_castControl->SetPendingPage(page);
        m_castControl->SetPendingValue(value);
    }
    if (skillId == SKILL_PET_CAST) {
        // The main pet takes the place of the target. The answer is 0 both without a pet and after
        // the event was sent.
        IActor* pet = peers.actors ? peers.actors->GetMainPet() : nullptr;
        if (!pet) return 0;
        SendEvent4(EVT_CLIENT, CLIENT_CAST_SKILL, skillId, reinterpret_cast<intptr_t>(pet), 0, 0);
        return 0;
    }
    // A target given by the caller wins over the current one. In the mode without an actor the
    // event carries null, whatever is targeted.
    const int target = targetId != 0 ? targetId : peers.actors ? peers.actors->GetTargetId() : 0;
    IActor* actor = mode == USE_MODE_WITHOUT_ACTOR || !peers.actors ? nullptr : peers.actors->GetActor(target);
    SendEvent4(EVT_CLIENT, CLIENT_CAST_SKILL, skillId, reinterpret_cast<intptr_t>(actor), 0, 0);
    return 1;
}

// A skill item of a bag cell. Teleport items wait for the map the player
// picks; the others are used as their linked skill.
int CWareloft::UseSkillItem(IHostItem* item, int index, int container) {
    const WareloftPeers& peers = g_wareloftPeers;
    const bytes::View record = item ? Define(item->GetId()).record : bytes::View();
    if (!record.Data()) return 0;
    // The sound comes before the target and value checks, so a use they refuse is heard as well.
    SendEvent(EVT_SOUND, SOUND_ITEM, record.I32(general_record::SOUND), SOUND_CUE_SKILL_ITEM, 0, 0, 0);
    const int subclass = record.I16(general_record::SUBCLASS);
    IActor* target = peers.actors ? peers.actors->GetActor(peers.actors->GetTargetId()) : nullptr;
    if (subclass == SUBCLASS_MENTOR_ITEM) {
        const uint64_t guid = target ? target->GetGuid() : 0;
        if (!target || target->GetKind() != ACTOR_KIND_PLAYER || !peers.mentor ||
            !peers.mentor->CheckTarget(static_cast<uint32_t>(guid), static_cast<uint32_t>(guid >> 32))) {
            if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_NOT_MENTOR_TARGET, 0);
            return 0;
        }
    }
    if (subclass == SUBCLASS_ON_PLAYER && (!target || target->GetKind() != ACTOR_KIND_PLAYER)) {
        if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_NOT_PLAYER_TARGET, 0);
        return 0;
    }
    const int key = record.U8(general_record::KEY);
    const int linked = record.I32(general_record::LINKED_SKILL);
    if (key == KEY_TELEPORT) {
        IGoodsbase* goods = GetGoodsbase();
        // The mark of the previous teleport item is taken off before the new one is set. If the
        // same cell is used twice, the reverse order would leave it unmarked. The cell is looked
        // up first because its item may be gone by now.
        if (IHostItem* previous = goods && GetItem(CONTAINER_BAG, m_teleportUse.index)
                                      ? goods->GetHostItemAt(CONTAINER_BAG, 0, m_teleportUse.index)
                                      : nullptr)
            previous->SetAttr(ITEM_ATTR_REFERENCED, 0);
        m_teleportUse = TeleportUse{record.I32(general_record::ITEM_ID), linked, record.I32(general_record::SOUND),
                                    container, index, 0};
        if (IHostItem* marked = goods && GetItem(CONTAINER_BAG, index) ? goods->GetHostItemAt(CONTAINER_BAG, 0, index) : nullptr)
            marked->SetAttr(ITEM_ATTR_REFERENCED, 1);
        if (peers.ui) peers.ui->FireScriptEvent(SCRIPT_TELEPORT_CHOICE, "");
        return 0;
    }
    if (key == KEY_NOT_USED_HERE) return 0;
    if (static_cast<char>(record.I8(general_record::CLASS)) == CLASS_SPECIAL && subclass == SUBCLASS_VALUE_ITEM) {
        IActor* player = peers.MainPlayer();
        const bytes::View skill(player && peers.skillData ? peers.skillData->GetSkillRecord(linked) : nullptr,
                                skill_record::SIZE);
        // The sum is taken in 64 bits, so a large record value cannot overflow and slip under the
        // limit.
        if (skill.Data() &&
            static_cast<long long>(skill.I32(SKILL_VALUE_AT)) + player->GetAttr(ATTR_VALUE_HELD, 0) > VALUE_LIMIT) {
            if (peers.nudgery) peers.nudgery->ShowMessage(MESSAGE_VALUE_FULL, 0);
            return 0;
        }
    }
    // The result is dropped: this method answers 0 on each path, so callers cannot learn from it
    // whether the skill was used.
    UseItemAsSkill(linked, record.I32(general_record::ITEM_ID), container, index, 0, 0, 0);
    return 0;
}

void CWareloft::RefreshSkillHolder() {
    IActor* player = g_wareloftPeers.MainPlayer();
    // Without skill data or a player the holder found earlier is kept.
    if (g_wareloftPeers.skillData && player) m_skillHolder = g_wareloftPeers.skillData->GetSkillHolder(player->GetId());
}

// A skill entry of the shortcut bar, once the skill holder is known.
void CWareloft::UseShortcutSkillEntry(IHostItem* entry) {
    RefreshSkillHolder();
    ISkillData* skills = g_wareloftPeers.skillData;
    ISkillObject* skill = skills ? skills->GetSkill(entry->GetId(), 1, 0) : nullptr;
    const bytes::View record(skill ? skill->GetRecord() : nullptr, skill_record::SIZE);
    if (!record.Data()) return;
    // The number of the skill at its present level is what gets selected and used, not the number
    // stored in the shortcut entry.
    const int levelSkill = skill->GetLevelSkillId(skill->GetLevel());
    switch (record.I8(skill_record::TYPE)) {
    case SHORTCUT_CAST: UseItemAsSkill(levelSkill, 0, 0, 0, 0, 0, 0); break;
    case SHORTCUT_SELECTABLE:
        ShowSelectionGlow(levelSkill);
        if (m_skillHolder) m_skillHolder->SelectSkill(levelSkill, SELECT_FLAG);
        UseItemAsSkill(levelSkill, 0, 0, 0, 0, 0, 0);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The skill holder's events.

int CWareloft::OnSkillHolderReady(const Event*) {
    const WareloftPeers& peers = g_wareloftPeers;
    IActor* player = peers.MainPlayer();
    // The selection is set up only while no holder is stored. RefreshSkillHolder stores one too,
    // and after that this part is skipped, while the equipment loop below still runs.
    if (!m_skillHolder && peers.skillData && player) {
        if (ISkillHolder* holder = peers.skillData->GetSkillHolder(player->GetId())) {
            m_skillHolder = holder;
            const int saved = holder->GetSavedSkill();
            // A saved skill that is also the current one is selected again. With nothing saved, a
            // school from 1 to 3 takes the value kept for this role, or else its built-in skill:
            // school 2 reads entry 1, which is 32100000. A saved skill that differs from the
            // current one selects nothing, and the glow follows the holder's own selection.
            if (saved == holder->GetCurrentSkill()) {
                ShowSelectionGlow(saved);
                holder->SelectSkill(saved, SELECT_FLAG);
            } else {
                const int school = player->GetAttr(ACTOR_ATTR_SCHOOL, 0);
                if (saved == 0 && school >= 1 && school <= 3) {
                    char key[ROLE_KEY_SIZE];
                    FormatDefaultSkillKey(player, key, sizeof key);
                    const int kept = peers.valueStore ? peers.valueStore->GetValue(key) : 0;
                    holder->SelectSkill(kept != 0 ? kept : ATTR_SCHOOL_SKILLS[school - 1], SELECT_FLAG);
                }
                ShowSelectionGlow(holder->GetSelectedSkill());
            }
        }
    }
    // Every start of the holder tells the worn equipment's skills.
    if (IItemContainer* worn = GetContainer(CONTAINER_EQUIPPED))
        for (int cell = 0, cells = worn->GetCapacity(); cell < cells; ++cell) {
            IHostItem* item = worn->GetItem(cell);
            if (!item || !item->GetItem()) continue;
            IEquipItem* equipment = ItemObjectOf<IEquipItem>(item);
            // A durability of -1 stands for an item that is no equipment or has no maximum, which
            // keeps 0 free for equipment whose durability has run out.
            const int durability = equipment && equipment->GetMaxDurability() > 0 ? equipment->GetDurability() : -1;
            UpdateEquipSkills(item, EQUIP_SKILLS_ON, true, durability);
        }
    return 0;
}

int CWareloft::OnEvent4100Code3(const Event*) { return 0; }

// The skill is no longer selectable; its glow plays on until the next one
// replaces it.
int CWareloft::OnSkillDeselected(const Event* e) {
    if (!e) return 0;
    const int skill = static_cast<int>(e->param1);
    // ShowSelectionGlow returns early for a skill found in this table, so removing it lets the
    // glow play again at the next selection. The current glow's handle stays untouched, which lets
    // that method stop it later.
    g_wareloftPeers.glowSkills.erase(skill);
    g_wareloftPeers.seenSkills.erase(skill);
    return 0;
}

// Hands back the caller's buffer in each case, holding an empty string when the id, the row or the
// text does not serve. A name that does not fit is left out, not cut: a size of 16 takes at most
// 15 bytes and the terminator.
const char* CWareloft::GetRecordText(char* buffer, int size, int id) {
    if (!buffer) return buffer;
    if (size > 0) buffer[0] = '\0';
    if (size <= 0 || id <= 0) return buffer;
    const bytes::View row = NumberedRow(TABLE_SKILL_RECORDS, id);
    if (!row.Has(skill_record::NAME, 1)) return buffer;
    const char* text = item_data::FieldText(row, skill_record::NAME, skill_record::NAME_SIZE);
    if (text && std::strlen(text) < static_cast<size_t>(size)) std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
    return buffer;
}
