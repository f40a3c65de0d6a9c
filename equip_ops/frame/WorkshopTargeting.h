// The tool cursor of the targeting modules: the player picks the module's
// tool item in the bag (ITEM_PICKED), the cursor shows the tool until the
// player applies it to a target item (ITEM_APPLY) or cancels.
//
// One controller per module, kept at file scope of the module's source: it
// lives until the library is unloaded, and so does its mouse origin, which is
// the first mouse position the module ever saw (not where the tool was
// picked) and is never reset.
#pragma once

#include <cstdint>

#include "Trampolines.h"

struct Event;
class IHostItem;
class IVistapane;
class IWareloft;

// The cell {int container; int index} that a parameter of an item event
// (ITEM_PICKED, ITEM_APPLY) points at; false when it points at none.
bool ReadEventCell(intptr_t pointer, int* container, int* index);

// The target of an ITEM_APPLY.
struct ApplyTarget {
    IHostItem* item = nullptr;
    int container = -1;
    int index = -1;
};

// Whether applying the tool brings the normal cursor back at once, or the
// tool cursor stays until the module hears the outcome.
enum class ApplyCursor : uint8_t { Reset, Keep };

// How a module's tool cursor takes a pick, where it differs from the
// common one (the defaults).
struct PickRules {
    // A pick while armed: disarms and is not taken (Disarms), or disarms and
    // is then taken as any pick is, so picking another tool arms with it at
    // once (StartsOver).
    enum class Repick : uint8_t { Disarms, StartsOver };
    Repick repick = Repick::Disarms;
    // A pick needs a unit of the stack that no dialog cell holds.
    bool needsFreeUnit = true;
};

class ToolTargeting {
public:
    // `cursorName` gives the tool cursor's name (a stored text).
    explicit ToolTargeting(const char* (*cursorName)(), PickRules rules = PickRules())
        : m_cursorName(cursorName), m_rules(rules) {}
    // A module with several tools: `cursorOfKind` gives the cursor of the
    // kind of tool armed (OnPicked's `kind`).
    explicit ToolTargeting(const char* (*cursorOfKind)(int kind), PickRules rules)
        : m_cursorOfKind(cursorOfKind), m_rules(rules) {}

    // ITEM_PICKED (param1 the picked host item, param2 its cell {container,
    // index}). Picking while armed disarms (answer 0; with Repick::StartsOver
    // the pick is then taken as below). Otherwise the tool is armed when
    // `allowed` (the module's dialogs are closed and the item is its tool),
    // the cell holds an item and (unless the rules say otherwise) not all its
    // units are referenced by dialog cells: the cursor shows the tool of
    // `kind` and the answer is 1.
    int OnPicked(IVistapane* ui, const Event* e, bool allowed, int kind = 0);
    // UIHOOK_QUERY_CURSOR: while armed, the record's first byte = 1 and the
    // tool cursor is the answer (1).
    int OnQueryCursor(IVistapane* ui, const HookRecord& record) const;
    // UIHOOK_CELL_PRESS and UIHOOK_DRAG_BEGIN: while armed and the cell holds
    // an item, the normal cursor comes back; a drag is then swallowed (1).
    int OnPress(IVistapane* ui, IWareloft* items, const HookRecord& record) const;
    int OnDragBegin(IVistapane* ui, IWareloft* items, const HookRecord& record) const;
    // INPUT_MOUSE_MOVE (param2: x low, y high 16 bits): while armed, a position
    // farther than 5 pixels from the origin shows the tool cursor again (1).
    int OnMouseMove(IVistapane* ui, const Event* e);
    // ITEM_APPLY (param3 the target host item, param4 its cell): true when the
    // cursor item is the tool (`cursorIsTool`), the target is present and the
    // tool is armed; the normal cursor comes back (unless `cursor` keeps the
    // tool's) and the module checks the target. It disarms on success only.
    bool BeginApply(IVistapane* ui, const Event* e, bool cursorIsTool, ApplyTarget* target,
                    ApplyCursor cursor = ApplyCursor::Reset);
    // A successful application, ITEM_PICK_CANCEL or the module's own cancel.
    void Disarm() { m_armed = false; }

    bool Armed() const { return m_armed; }
    // The kind of tool armed (OnPicked's `kind`); meaningful while armed.
    int Kind() const { return m_kind; }
    int SourceContainer() const { return m_sourceContainer; }
    int SourceIndex() const { return m_sourceIndex; }

private:
    int Reset(IVistapane* ui, IWareloft* items, const HookRecord& record) const;
    const char* CursorName() const;

    const char* (*m_cursorName)() = nullptr;
    const char* (*m_cursorOfKind)(int kind) = nullptr;
    PickRules m_rules;
    bool m_armed = false;
    int m_kind = 0;
    int m_sourceContainer = -1;
    int m_sourceIndex = -1;
    bool m_hasOrigin = false;
    int m_originX = 0;
    int m_originY = 0;
};
