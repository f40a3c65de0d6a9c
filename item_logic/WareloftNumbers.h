// Numbers the item module's sources share: messages shown by number and the
// behaviour states their checks name.
#pragma once

// Messages.
inline constexpr int MESSAGE_BIND_QUESTION = 20150;  // putting on binds the item
inline constexpr int MESSAGE_DESTROY_PLAIN = 55446;  // destroy an item of a low quality
inline constexpr int MESSAGE_DESTROY_NAMED = 55447;  // destroy an item, named
inline constexpr int MESSAGE_STATE_BLOCKS = 53001;   // the behaviour state refuses, its name given
inline constexpr int MESSAGE_GATHERING = 20319;      // not while gathering
inline constexpr int MESSAGE_GATHER_VALUE = 20311;   // the gathering value is too low
inline constexpr int MESSAGE_BAG_CELLS = 51030;      // the offer of closed bag cells
inline constexpr int MESSAGE_LOCK_CONFIRM = 54155;   // lock the item?
inline constexpr int MESSAGE_OPEN_CELLS = 20827;     // open storage cells for gold? (its answer sends the request)
inline constexpr int CHANNEL_STATE = 3;              // the message channel of state refusals

// Message boxes the item module opens and answers through the dialog-answer hook.
inline constexpr int BOX_STYLE_EXPIRED = 19;  // its OK discards the expired item
inline constexpr int BOX_LEVEL_ITEM = 29;     // a level item of high value
inline constexpr int BOX_PURCHASE = 30;       // one more of something bought by level
inline constexpr int BOX_PET_CELL = 31;       // a pet cell bought with an item
inline constexpr int BOX_RESERVOIR = 44;      // the HP/MP reservoir item put into its panel

// Item classes and subclasses more than one source tests.
inline constexpr char CLASS_LEVEL = '8';
inline constexpr char CLASS_SKILL_BOOK = '=';
inline constexpr int SUBCLASS_TELEPORT = 9;
inline constexpr int SUBCLASS_BAG_EXPANSION = 237;
inline constexpr int FASHION_CLASS = 6;  // the equipment class of fashion items

// The skill kind (record int16 +214) usable in the gathering state.
inline constexpr int SKILL_KIND_STATE_34 = 1024;

// Drawing.
inline constexpr int NARROW_CELL = 30;    // cells up to this width get the narrow mark
inline constexpr int EFFECT_LAYER = 80;   // the layer item effects are drawn in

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
