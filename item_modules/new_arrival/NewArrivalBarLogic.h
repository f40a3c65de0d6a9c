// The new-arrival bar: five cells (container 68) showing copies of items the
// player has just obtained and skills just learned that are worth putting on
// the shortcut bar. A new entry is highlighted for ten seconds; dragging it
// onto the shortcut bar binds it there, anywhere else dismisses it. Entries
// that do not fit wait in a queue and move up as cells become free. Every
// obtained item is also announced with two numbered messages.
//
// Sources by concern: NewArrivalBarLogic.cpp (factory, event rows, peers,
// hooks, start and stop, the tick), NewArrivalBarLogic_Entries.cpp (the bar
// and its queue, what qualifies, the announcement, the skill list, the UI
// commands) and NewArrivalBarLogic_Cells.cpp (the cell hooks: drawing,
// dropping, dragging and the shortcut requests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "INewArrivalBarLogic.h"
#include "Trampolines.h"
#include "kernel.h"

class IGlintry;
class IHostItem;
class IItemContainer;
class INudgery;
class IScreenOrigin;
class ISkillData;
class ISprite;
class ITickClock;
class ITidings;
class IVistapane;
class IWareloft;

// MSG_SKILL_LIST: the skills the player has, with a flag per skill.
namespace skill_list_msg {
inline constexpr size_t RESULT = 0;   // int16, 0
inline constexpr size_t SUBTYPE = 2;  // uint8
inline constexpr size_t COUNT = 3;    // int8
inline constexpr size_t ENTRIES = 4;  // ENTRY_SIZE each
inline constexpr size_t ENTRY_SIZE = 9;
inline constexpr size_t ENTRY_SKILL = 0;  // int32
inline constexpr size_t ENTRY_FLAG = 4;   // uint8: 1 newly learned
inline constexpr int SUBTYPE_LEARNED = 2;
inline constexpr int MOST_ENTRIES = 80;
}  // namespace skill_list_msg

class CNewArrivalBarLogic : public TModuleHelper<INewArrivalBarLogic>,
                            public CSingleton<CNewArrivalBarLogic>,
                            public CUtility,
                            public CLogHelper {
    DECLARE_EVENT_MAP()

public:
    CNewArrivalBarLogic();
    ~CNewArrivalBarLogic() override;

    // IUpdateAble
    int Update(int elapsedMs) override;

    // A copy of the item onto the bar, or into the queue when the bar is
    // full; the item stays the caller's. The item module hands newly learned
    // skills over here (through the library's links).
    void AddToBar(IHostItem* item);

    static constexpr int CELLS = 5;

    // Hooks (NewArrivalBarLogic_Cells.cpp).
    int OnCellDraw(HookRecord record);
    int OnCellQuery(HookRecord record);
    int OnCellDrop(HookRecord record);
    int OnDragBegin(HookRecord record);
    int OnDragEnd(HookRecord record);

private:
    struct CellState {
        int seen = 0;          // 1 once the player began dragging the entry
        uint32_t addedMs = 0;  // the clock when the entry was put in
    };
    // Shortcut kinds a bar entry is bound with.
    enum ShortcutKind { SHORTCUT_SKILL = 44, SHORTCUT_ITEM = 1 };

    static void AddToBarOfLibrary(IHostItem* item);

    int OnModuleStart(const Event* e);
    int OnModuleStop(const Event* e);
    int OnItemObtained(const Event* e);
    int OnSkillListMsg(const Event* e);
    int OnDialogButton(const Event* e);

    // The bar and its queue (NewArrivalBarLogic_Entries.cpp).
    int FindFreeCell();
    void ShowWindow(int shown);
    void RemoveFromBar(int cell);
    void ClearQueue();
    void ShowQueue();
    bool OnBarOrQueued(int id);
    bool OnShortcutBar(int id);
    static bool Qualifies(IHostItem* item);
    void AnnounceAndAdd(IHostItem* obtained, int gained);
    void Announce(IHostItem* temp, int id, uint32_t guidLo, uint32_t guidHi, int gained);

    // Shortcut requests for a dropped entry (NewArrivalBarLogic_Cells.cpp).
    void SetShortcut(IHostItem* entry, ShortcutKind kind, int cell);
    void DropOnShortcutBar(IHostItem* entry, int cell);

    IVistapane* m_ui = nullptr;
    IWareloft* m_items = nullptr;
    ISkillData* m_skills = nullptr;
    IItemContainer* m_bar = nullptr;
    IGlintry* m_effects = nullptr;
    ISprite* m_highlight = nullptr;
    IScreenOrigin* m_origin = nullptr;
    ITickClock* m_clock = nullptr;
    INudgery* m_messages = nullptr;
    ITidings* m_notices = nullptr;
    // Copies the module owns, oldest first.
    std::deque<IHostItem*> m_queue;
    CellState m_cells[CELLS];
};
