// Kinds of UI hooks (IVistapane::RegisterHook) and the layouts of the records
// their callbacks receive. Records are the host's byte records, valid during
// the call; fields are 32-bit little-endian at the offsets below.
#pragma once

#include <cstddef>

class IUiControl;

// A hook callback: the record, and for the list kinds (26, 27) the list control.
typedef int (*UiHookCallback)(unsigned char* record, IUiControl* control);

inline constexpr int UIHOOK_QUERY_CURSOR = 1;
inline constexpr int UIHOOK_QUERY_CELL = 10;
inline constexpr int UIHOOK_CELL_CLICK = 13;
inline constexpr int UIHOOK_CELL_PRESS = 14;
inline constexpr int UIHOOK_CELL_RCLICK = 15;
inline constexpr int UIHOOK_CELL_DROP = 16;
inline constexpr int UIHOOK_CELL_DRAW = 17;
inline constexpr int UIHOOK_DRAG_BEGIN = 18;
inline constexpr int UIHOOK_DRAG_END = 19;
inline constexpr int UIHOOK_CONTROL_DRAW = 22;
inline constexpr int UIHOOK_LIST_ITEM = 26;
inline constexpr int UIHOOK_LIST_COUNT = 27;
inline constexpr int UIHOOK_CELL_TOOLTIP = 31;
inline constexpr int UIHOOK_DIALOG_ANSWER = 33;
inline constexpr int UIHOOK_PLACE_REQUEST = 34;
inline constexpr int UIHOOK_35 = 35;
inline constexpr int UIHOOK_CANCEL = 36;
inline constexpr int UIHOOK_KEY_DOWN = 38;
inline constexpr int UIHOOK_KEY_UP = 39;
inline constexpr int UIHOOK_41 = 41;

// Record layouts. Each namespace names the offsets of one kind and the size of
// its record, which is how much a callback may read or write.
namespace hook_cursor {      // UIHOOK_QUERY_CURSOR
inline constexpr size_t ANSWERED = 0;  // byte, set to 1 by the callback that answers
inline constexpr size_t SIZE = 16;
}
namespace hook_cell {        // click, press, right click, drag begin and end
inline constexpr size_t CONTAINER = 0;
inline constexpr size_t INDEX = 4;
inline constexpr size_t VALUE1 = 8;
inline constexpr size_t VALUE2 = 12;
inline constexpr size_t SIZE = 16;
}
namespace hook_query_cell {  // UIHOOK_QUERY_CELL
inline constexpr size_t CONTAINER = 0;
inline constexpr size_t INDEX = 4;
inline constexpr size_t COUNT = 16;      // out: count shown
inline constexpr size_t CATEGORY = 20;   // out: item category or -1
inline constexpr size_t SWITCHES = 24;   // out: bytes +24 to +28
inline constexpr size_t SWITCH_COUNT = 5;
inline constexpr size_t SIZE = 32;
}
namespace hook_drop {        // UIHOOK_CELL_DROP
inline constexpr size_t SRC_CONTAINER = 0;
inline constexpr size_t SRC_INDEX = 4;
inline constexpr size_t DST_CONTAINER = 16;
inline constexpr size_t DST_INDEX = 20;
inline constexpr size_t COUNT = 32;      // -1: not chosen
inline constexpr size_t EXTRA = 36;      // four ints handed on unchanged
inline constexpr size_t SIZE = 52;
}
namespace hook_draw {        // UIHOOK_CELL_DRAW: the ItemCellArgs record
inline constexpr size_t X = 0;
inline constexpr size_t Y = 4;
inline constexpr size_t W = 8;
inline constexpr size_t H = 12;
inline constexpr size_t CONTAINER = 16;
inline constexpr size_t INDEX = 20;
inline constexpr size_t FLAGS = 36;
inline constexpr size_t SIZE = 40;
}
namespace hook_control_draw {  // UIHOOK_CONTROL_DRAW
inline constexpr size_t WHAT = 0;
inline constexpr size_t SIZE = 16;
}
namespace hook_list_item {   // UIHOOK_LIST_ITEM
inline constexpr size_t NODE = 0;
inline constexpr size_t X = 4;
inline constexpr size_t Y = 8;
inline constexpr size_t W = 12;
inline constexpr size_t H = 16;
inline constexpr size_t CHILD_COUNT = 36;
inline constexpr size_t CHILDREN = 40;
inline constexpr size_t MAX_CHILDREN = 8;
inline constexpr size_t SIZE = 72;
}
namespace hook_list_count {  // UIHOOK_LIST_COUNT
inline constexpr size_t NODE = 0;
inline constexpr size_t COUNT = 4;
inline constexpr size_t IDS = 8;
inline constexpr size_t MAX_IDS = 63;
inline constexpr size_t SIZE = 8 + 4 * 63;
}
namespace hook_tooltip {     // UIHOOK_CELL_TOOLTIP
inline constexpr size_t CONTAINER = 0;
inline constexpr size_t INDEX = 4;
inline constexpr size_t CURSOR_X = 16;   // where the tooltip shows
inline constexpr size_t CURSOR_Y = 20;
inline constexpr size_t TEXT = 28;
inline constexpr size_t TEXT_SIZE = 4096;
inline constexpr size_t SIZE = 28 + 4096;
}
namespace hook_answer {      // UIHOOK_DIALOG_ANSWER
inline constexpr size_t STYLE = 0;
inline constexpr size_t ANSWER = 4;      // 1 = OK
inline constexpr size_t BOX_ID = 8;
inline constexpr size_t USER1 = 12;
inline constexpr size_t USER2 = 16;
inline constexpr size_t USER3 = 20;
inline constexpr size_t SIZE = 24;
}
namespace hook_place {       // UIHOOK_PLACE_REQUEST
inline constexpr size_t COUNT = 0;
inline constexpr size_t SRC_CONTAINER = 4;
inline constexpr size_t SRC_INDEX = 8;
inline constexpr size_t DST_CONTAINER = 12;
inline constexpr size_t DST_INDEX = 16;
inline constexpr size_t EXTRA1 = 20;
inline constexpr size_t EXTRA2 = 24;
inline constexpr size_t SIZE = 28;
}
namespace hook_pair {        // UIHOOK_35: two ints
inline constexpr size_t FIRST = 0;
inline constexpr size_t SECOND = 4;
inline constexpr size_t SIZE = 8;
}
namespace hook_cancel {      // UIHOOK_CANCEL
inline constexpr size_t ANSWER = 0;
inline constexpr size_t SIZE = 4;
}
namespace hook_key {         // UIHOOK_KEY_DOWN, UIHOOK_KEY_UP
inline constexpr size_t KEY = 4;         // byte: the key's character
inline constexpr size_t SIZE = 16;
}

// The record of UIHOOK_CELL_DRAW as the item objects and the cooldown overlay
// receive it; read through the hook_draw offsets.
struct ItemCellArgs;

// How many bytes a record of the kind holds.
inline constexpr size_t HookRecordSize(int kind) {
    switch (kind) {
    case UIHOOK_QUERY_CURSOR: return hook_cursor::SIZE;
    case UIHOOK_QUERY_CELL: return hook_query_cell::SIZE;
    case UIHOOK_CELL_DROP: return hook_drop::SIZE;
    case UIHOOK_CELL_DRAW: return hook_draw::SIZE;
    case UIHOOK_CONTROL_DRAW: return hook_control_draw::SIZE;
    case UIHOOK_LIST_ITEM: return hook_list_item::SIZE;
    case UIHOOK_LIST_COUNT: return hook_list_count::SIZE;
    case UIHOOK_CELL_TOOLTIP: return hook_tooltip::SIZE;
    case UIHOOK_DIALOG_ANSWER: return hook_answer::SIZE;
    case UIHOOK_PLACE_REQUEST: return hook_place::SIZE;
    case UIHOOK_35: return hook_pair::SIZE;
    case UIHOOK_CANCEL: return hook_cancel::SIZE;
    case UIHOOK_KEY_DOWN:
    case UIHOOK_KEY_UP: return hook_key::SIZE;
    default: return hook_cell::SIZE;
    }
}
