// The host services the equipment tools and the xianli and gem-removal
// dialogs reach beside the common ones: the use of a skill on a cell (which
// only records what it is handed; using the skill is the host's own
// business), the attributes of item ids that a test sets, the highlight of a
// dialog cell (a drawing), and the size of the gem removal's request, so the
// simulated server keeps it whole and no more.
#pragma once

#include <set>
#include <utility>

#include "CallLog.h"
#include "Network.h"
#include "host/ICellHighlight.h"
#include "host/IItemAttrPeer.h"
#include "host/ISkillUse.h"

namespace hostsim {

class SkillUse : public ISkillUse {
public:
    explicit SkillUse(CallLog& calls) : m_calls(calls) {}
    void SetSkill(int skillId) override;
    void SetContainer(int container) override;
    void SetIndex(int index) override;
    void SetPage(int page) override;

private:
    CallLog& m_calls;
};

class ItemAttrs : public IItemAttrPeer {
public:
    explicit ItemAttrs(CallLog& calls) : m_calls(calls) {}
    bool HasAttr(int itemId, int attribute) override;
    std::set<std::pair<int, int>> attrs;  // {item id, attribute} pairs that answer true

private:
    CallLog& m_calls;
};

class CellHighlight : public ICellHighlight {
public:
    explicit CellHighlight(CallLog& calls) : m_calls(calls) {}
    // A drawing: the cell's rectangle and its container and index.
    void Show(const ItemCellArgs* cell) override;

private:
    CallLog& m_calls;
};

// The size of the gem removal's guarded request (MSG_EQUIP, its opcode).
void KnowEquipToolRequests(PayloadSizes& sizes);

}  // namespace hostsim
