// The event catalogue: types and codes of the host's event bus as both
// libraries use them. Parameters are param1..param4 of the Event record; the
// item events (EVT_ITEM codes) are declared with the item module.
#pragma once

// Event types.
inline constexpr int EVT_MODULE = 2;                // module lifecycle
inline constexpr int EVT_INPUT = 501;               // keyboard and mouse input
inline constexpr int EVT_GAME_STATE = 2200;         // game-state notices
inline constexpr int EVT_CLIENT = 2600;             // client-side game events
inline constexpr int EVT_SERVER = 2700;             // a server message: code = message id, param2 = body
inline constexpr int EVT_HOST_MODULE_NOTICE = 2900; // notices of the item module to host modules
inline constexpr int EVT_RESEND = 3000;             // the host asks for a request again
inline constexpr int EVT_SERVICE = 3100;            // NPC function dialogs and choice dialogs
inline constexpr int EVT_ITEM = 3300;               // item events
inline constexpr int EVT_AVATAR = 3500;             // avatar notice
inline constexpr int EVT_ITEM_NOTICE = 3700;        // notices of the item module to a host module
inline constexpr int EVT_REQUEST = 3800;            // requests to the server
inline constexpr int EVT_MSGBOX = 3900;             // answers of confirm boxes
inline constexpr int EVT_SKILL_NOTICE = 4100;       // skill holder, skill selection, combat-power notices
inline constexpr int EVT_SOUND = 4200;              // sound cues
inline constexpr int EVT_USE_GATE = 4300;           // notice of the use gate to a host module
inline constexpr int EVT_REPUTATION = 4600;         // reputation changes
inline constexpr int EVT_IGNORED_NOTICE = 4700;     // host notice nobody acts on
inline constexpr int EVT_CHARACTER_STATE = 5100;    // character-state notices
inline constexpr int EVT_CHARACTER_ATTRS = 5200;    // character-state notices of attributes
inline constexpr int EVT_LOCK = 5400;               // answers of the account safety lock
inline constexpr int EVT_CHARACTER_NOTICE = 5600;   // a further character-state notice

// EVT_MODULE
inline constexpr int MODULE_START = 1;
inline constexpr int MODULE_STOP = 4;

// EVT_INPUT
inline constexpr int INPUT_KEY = 501;           // param1 key code (F1..F10 112..121, digits 48..57)
inline constexpr int INPUT_MOUSE_MOVE = 505;    // param2 x low, y high 16 bits
inline constexpr int INPUT_SCENE_CLICK = 509;   // param2 x low, y high 16 bits

// EVT_GAME_STATE
inline constexpr int STATE_MODULES_STARTED = 9;  // raised by the item module at the end of its start (1, 1, 0, 0)
inline constexpr int STATE_COOLDOWN_RESET = 12;   // the cooldown module ends the skills of clear class 20

// EVT_CLIENT
inline constexpr int CLIENT_CAPABILITY_CHANGED = 1132;  // the combat-power module recalculates
inline constexpr int CLIENT_SKILL_USED = 1153;          // record: actor id at +4, skill id at +12
inline constexpr int CLIENT_TOOL_HOOK = 1205;           // raised from hook kind 35
inline constexpr int CLIENT_DIALOG_BUTTON = 1301;       // param1 command code
inline constexpr int NEW_ARRIVAL_CLEAR = 77000;         // CLIENT_DIALOG_BUTTON: the new-arrival bar and its queue empty
inline constexpr int NEW_ARRIVAL_SHOW_QUEUE = 77001;    // CLIENT_DIALOG_BUTTON: the queue moves up onto the emptied bar
inline constexpr int CLIENT_CAST_SKILL = 1501;          // param1 skill id, param2 target actor or null
inline constexpr int CLIENT_USED_ITEM_CLEARED = 1504;   // the pending used item is dropped
inline constexpr int CLIENT_DRAG_BEGIN = 1804;          // a drag began
inline constexpr int CLIENT_PACKAGE_APPLIED = 1806;     // after a package reply (0, 1)
inline constexpr int CLIENT_USE_AT_TARGET = 1814;       // param1 use record
inline constexpr int CLIENT_ATTACK_FAIL = 1815;         // param1 failure record
inline constexpr int CLIENT_CONTROL_EFFECT = 1816;      // param1 value (3189 plays a control effect)

// EVT_SERVER codes: message ids.
inline constexpr int MSG_ROLE_DATA = 3;
inline constexpr int MSG_PACKAGE = 8;
inline constexpr int PACKAGE_BLOCK_C = 13;
inline constexpr int PACKAGE_BLOCK_B = 14;
// Requests of the same numbers, client to server: a cast toward the target
// and a cast (CastRequest, ItemMessages.h).
inline constexpr int MSG_CAST_AT = 13;
inline constexpr int MSG_CAST = 14;
inline constexpr int MSG_COMMON = 15;
inline constexpr int MSG_EQUIP = 22;
inline constexpr int MSG_MONEY = 25;
inline constexpr int PACKAGE_BLOCK_A = 26;
inline constexpr int MSG_SKILL_LIST = 28;
inline constexpr int MSG_NPC_SERVICE = 31;
inline constexpr int MSG_NAME_CHECK = 38;
inline constexpr int MSG_ITEM_ATTR = 47;
inline constexpr int MSG_COOLDOWN_CLEAR = 49;
inline constexpr int MSG_RESET = 110;
inline constexpr int MSG_HPMP = 121;
inline constexpr int MSG_SMALLUI = 123;

// EVT_HOST_MODULE_NOTICE
inline constexpr int NOTICE_HOST_MODULES = 8;  // param1 3, 5, 11 or 16
inline constexpr int NOTICE_ONE_MODULE = 9;    // param1 3 or 5, to one host module by id

// EVT_RESEND
inline constexpr int RESEND_PUT_ON = 2;

// EVT_SERVICE
inline constexpr int SERVICE_OPEN_SUB = 2;        // param1 the service's tag (7: the workshop's), param2 its sub-dialog 0..8
inline constexpr int SERVICE_CHOICE_SELECT = 5;   // param1 tag, param2 option
inline constexpr int SERVICE_CHOICE_REPLY = 6;    // 1 ok, 0 refused
inline constexpr int SERVICE_CHOICE_CONFIRM = 7;  // param1 tag, param2 option
inline constexpr int SERVICE_CHOICE_CANCEL = 8;   // param1 tag
inline constexpr int SERVICE_OPEN = 9;            // param2 function id
inline constexpr int SERVICE_REFRESH = 21;

// EVT_AVATAR
inline constexpr int AVATAR_DROP = 103;

// EVT_ITEM_NOTICE
inline constexpr int ROLE_BLOCK_NOTICE = 2;   // with a role-data block, after package replies
inline constexpr int RIDE_TIME_UP = 4;        // a ride item's time ran out

// EVT_REQUEST
inline constexpr int REQUEST_SEND = 4;  // function id, request payload, 0, 0

// EVT_MSGBOX
inline constexpr int MSGBOX_ANSWER = 2;  // param1 message number of the box, param2 answer (1 = OK)

// EVT_SKILL_NOTICE
inline constexpr int SKILL_HOLDER_FETCH = 2;
inline constexpr int SKILL_GLOW = 3;
inline constexpr int SKILL_DESELECTED = 4;
inline constexpr int CAPABILITY_RECALC = 7;
inline constexpr int ITEM_MODULE_NOTICE = 8;

// EVT_SOUND
inline constexpr int SOUND_ITEM = 15;   // item sound id and cue kind 2, 3, 9 or 10
inline constexpr int SOUND_NAMED = 16;  // 32-bit hash of a sound name

// EVT_USE_GATE
inline constexpr int USE_GATE_NOTICE = 9;

// EVT_REPUTATION
inline constexpr int REPUTATION_LEVEL_UP = 2;  // index, new value (raised through the messages module)
inline constexpr int REPUTATION_CHANGED = 3;   // index, new value, old value

// EVT_IGNORED_NOTICE
inline constexpr int IGNORED_NOTICE = 2;  // the item module and the outfit module answer 0

// EVT_LOCK
inline constexpr int LOCK_QUERY = 2;        // param1 lock type of the pending operation, param2
inline constexpr int LOCK_TIME_DIALOG = 3;  // param1
inline constexpr int LOCK_GRANTED = 4;      // param1 lock type
