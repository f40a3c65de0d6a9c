// The item events: codes of EVT_ITEM (3300) as the item-logic module, the item
// objects and the modules of both libraries raise and read them. Parameters
// are param1..param4 of the event record.
//
// For ITEM_PICKED, ITEM_APPLY and ITEM_BEFORE_DROP the sender reads the
// listeners' answer and compares it with exactly ITEM_ANSWER_TAKEN; any other
// answer lets the item module go on. All other codes ignore the answer.
#pragma once

#include "Events.h"

// A listener's answer to ITEM_PICKED (the item is its own), ITEM_APPLY (it
// consumed the application) and ITEM_BEFORE_DROP (it refuses the drop).
inline constexpr int ITEM_ANSWER_TAKEN = 1;

// param1 the item object whose time limit ran out. Raised by the item objects
// (SendRegistryEvent4) and by the package update for equipment whose limit is
// at most 1000 seconds; the item module and the outfit module listen.
inline constexpr int ITEM_TIME_UP = 3;
// The item data of the cell about to be used; raised by the use gate
// (SendEvent4) for the host, which may answer.
inline constexpr int ITEM_BEFORE_USE = 5;
// param1 a skill id; raised by the host, the item module uses the skill.
inline constexpr int ITEM_USE_AS_SKILL = 6;
// No parameters; the role data has been applied (SendEvent).
inline constexpr int ITEM_ROLE_READY = 7;
// param1 host item, param2 0 before and 1 after a change, param3 0, param4 1
// (the drag hooks pass other values in param2 to param4); for the host.
inline constexpr int ITEM_EQUIP_CHECK = 8;
// param1 the item object that leaves the item module's tick list. Raised by
// the item objects (SendRegistryEvent) and dialog answers.
inline constexpr int ITEM_STOP_TICK = 9;
// param1 host item: an equipment item's durability fell to 0.
inline constexpr int ITEM_WORN_OUT = 10;
// Source container, source index, target container, target index of a
// completed drop (SendEvent).
inline constexpr int ITEM_MOVED = 11;
// No parameters; raised after every package reply (SendEvent). The inlay,
// card compose and decompose, embroidery, lock, refine and outfit modules
// refresh on it.
inline constexpr int ITEM_BAG_CHANGED = 12;
// No parameters; a drag ended (SendEvent).
inline constexpr int ITEM_DRAG_END = 13;
// No parameters; pets and their items were filled from role data (the
// combat-power module recalculates).
inline constexpr int ITEM_PETS_FILLED = 14;
// Teleport-item data, raised by the host: param1 the target map.
inline constexpr int ITEM_TELEPORT_TARGET = 15;
// param1 host item, param2 its location, param3 class character, param4
// subclass: an item is being armed for use on a target (SendEvent4).
inline constexpr int ITEM_PICKED = 17;
// param1 cursor item, param2 its location, param3 target item, param4 target
// location: the armed item is applied to a target (SendEvent4).
inline constexpr int ITEM_APPLY = 18;
// param1 host item at the source cell or null, param2 the source CellRef,
// param3 its class character, param4 its subclass (0 and 0 without an item
// or record): targeting was cancelled (SendEvent4).
inline constexpr int ITEM_PICK_CANCEL = 19;
// Source container, source index, target container, target index, before a
// drop (SendEvent).
inline constexpr int ITEM_BEFORE_DROP = 20;
// param1 the package-reply record of the updated cells (SendEvent4).
inline constexpr int ITEM_CELLS_UPDATED = 21;
// param1 item id, param2 GUID high 32 bits, param3 GUID low 32 bits, param4
// the count gained (not the new count); raised by the container update of a
// package reply (SendEvent).
inline constexpr int ITEM_OBTAINED = 22;
// List (0 skills, 1 groups), id, owner high 32 bits, owner low 32 bits.
inline constexpr int ITEM_COOLDOWN_START = 23;
inline constexpr int ITEM_COOLDOWN_END = 24;
// No parameters; worn equipment changed (SendEvent).
inline constexpr int ITEM_WORN_CHANGED = 25;
// param2 the avatar style value (SendEvent4).
inline constexpr int ITEM_AVATAR_STYLE = 26;
// Item location, item data, attribute kind, delta (SendEvent4); the HP/MP
// reservoir reads kinds 101 to 104.
inline constexpr int ITEM_ATTR_CHANGED = 27;
// Raised by the host (code 3300); the combat-power module recalculates.
inline constexpr int ITEM_RECALCULATE = 3300;
