// Numbers the item module's sources share: messages shown by number and the
// behaviour states their checks name.
#pragma once

// Messages.
inline constexpr int MESSAGE_BIND_QUESTION = 20150;  // putting on binds the item
inline constexpr int MESSAGE_DESTROY_PLAIN = 55446;  // destroy an item of a low quality
inline constexpr int MESSAGE_DESTROY_NAMED = 55447;  // destroy an item, named

// Lock states of an item (IWareloft::GetLockState).
inline constexpr int LOCK_STATE_NONE = 0;
inline constexpr int LOCK_STATE_LOCKED = 1;   // locked without end
inline constexpr int LOCK_STATE_PENDING = 2;  // unlocked, waiting for the unlock to take effect

// Behaviour states.
inline constexpr int STATE_USING_ITEM = 6;  // an item may be used while it may be entered

// Behaviour states the cell code and the use paths test; what each stands
// for is the host's.
inline constexpr int STATE_BUSY_A = 1;          // the player is not free
inline constexpr int STATE_BUSY_B = 2;          // the player is not free
inline constexpr int STATE_NO_ITEMS = 7;        // no item may be used (message 20737)
inline constexpr int STATE_TELEPORT_HOLD_A = 9;   // teleport items stop silently
inline constexpr int STATE_RESTRICTED = 10;     // only items flagged for it may be used
inline constexpr int STATE_GROUND_USE = 14;     // a use waits for a spot on the ground
inline constexpr int STATE_READY = 18;          // what the ground-use state changes to
inline constexpr int STATE_TELEPORT = 22;       // teleport items must be able to enter it
inline constexpr int STATE_CAST_HOLD = 24;
inline constexpr int STATE_PLACING_ON_GROUND = 29;  // also a state of the casts
inline constexpr int STATE_TELEPORT_HOLD_B = 30;  // teleport items stop silently
inline constexpr int STATE_CASTING = 33;
inline constexpr int STATE_GATHERING = 34;      // only some items and skills may be used
inline constexpr int STATE_NO_CELL_USE = 47;    // nothing may be used from a cell
