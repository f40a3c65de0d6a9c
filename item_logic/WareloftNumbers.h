// Numbers the item module's sources share: messages shown by number and the
// behaviour states their checks name.
#pragma once

// Messages.
inline constexpr int MESSAGE_BIND_QUESTION = 20150;  // putting on binds the item
inline constexpr int MESSAGE_DESTROY_PLAIN = 55446;  // destroy an item of a low quality
inline constexpr int MESSAGE_DESTROY_NAMED = 55447;  // destroy an item, named

// Behaviour states.
inline constexpr int STATE_USING_ITEM = 6;  // an item may be used while it may be entered
