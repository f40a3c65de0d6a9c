// Codes of the item events (EVT_ITEM, type 3300) that the modules raise and
// listen to. Parameters are param1..param4 of the event record.
#pragma once

// The bag's contents changed.
inline constexpr int ITEM_BAG_CHANGED = 12;

// A cooldown began or ended: param1 the list (0 a skill's own cooldown,
// 1 a cooldown group), param2 the skill or group id, param3 and param4 the
// owner's GUID, high then low 32 bits.
inline constexpr int ITEM_COOLDOWN_START = 23;
inline constexpr int ITEM_COOLDOWN_END = 24;
