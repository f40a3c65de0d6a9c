/*
 * Answers what the item-use code asks the cast control, the value store and the dialog modules,
 * from maps and flags a test fills in. Calls are logged before the answer is looked up, so a
 * question without a prepared answer shows in the log too. The setters for a pending use only
 * store their value for the test to read back.
 */
#include "UsePeers.h"

#include "Bytes.h"
#include "host/HostKeys.h"

namespace hostsim {

// The pointer leads into the string held by `entries`, so it goes stale when that entry is changed
// or erased.
const unsigned char* CastControl::FindSkillEntry(int skillId) {
    m_calls.Add("ICastControl::FindSkillEntry", Args(skillId));
    auto it = entries.find(skillId);
    return it == entries.end() ? nullptr : reinterpret_cast<const unsigned char*>(it->second.data());
}

// A null record is logged and looked up as skill 0.
int CastControl::GetUseMode(const unsigned char* skillRecord) {
    const int skill = skillRecord ? bytes::I32(skillRecord, 4, 0) : 0;
    m_calls.Add("ICastControl::GetUseMode", Args(skill));
    auto it = useModes.find(skill);
    return it == useModes.end() ? 1 : it->second;
}

// Each of these setters changes one field of `pending` and leaves the others, so values of an
// earlier use stay until they are overwritten.
void CastControl::SetPendingSkill(int skillId) {
    m_calls.Add("ICastControl::SetPendingSkill", Args(skillId));
    pending.skillId = skillId;
}
void CastControl::SetPendingContainer(int container) {
    m_calls.Add("ICastControl::SetPendingContainer", Args(container));
    pending.container = container;
}
void CastControl::SetPendingIndex(int index) {
    m_calls.Add("ICastControl::SetPendingIndex", Args(index));
    pending.index = index;
}
void CastControl::SetPendingPage(int page) {
    m_calls.Add("ICastControl::SetPendingPage", Args(page));
    pending.page = page;
}
void CastControl::SetPendingValue(int value) {
    m_calls.Add("ICastControl::SetPendingValue", Args(value));
    pending.value = value;
}

int ValueStore::GetValue(const char* key) {
    m_calls.Add("IValueStore::GetValue", Args(key ? key : ""));
    auto it = values.find(key ? key : "");
    return it == values.end() ? 0 : it->second;
}

BusyDialogs::BusyDialogs(CallLog& calls)
    : first{{calls, HOSTKEY_DIALOG_FORGE},    {calls, HOSTKEY_DIALOG_TAILOR},    {calls, HOSTKEY_DIALOG_JEWELLER},
            {calls, HOSTKEY_DIALOG_ALCHEMY},  {calls, HOSTKEY_DIALOG_CARVER},    {calls, HOSTKEY_DIALOG_SCRIBE},
            {calls, HOSTKEY_DIALOG_APPRAISER}, {calls, HOSTKEY_DIALOG_EXCHANGE}},
      ninth(calls, HOSTKEY_DIALOG_POSTAL),
      spiritwell(calls, "ISpiritwell::IsBusy"),
      vip(calls, "IDelvehallVip::IsBusy") {}

// The dialogs keep their state in `open`, the last two modules in `busy`.
void BusyDialogs::SetAllOpen(bool open) {
    for (auto& dialog : first) dialog.open = open;
    ninth.open = open;
    spiritwell.busy = open;
    vip.busy = open;
}

}  // namespace hostsim
