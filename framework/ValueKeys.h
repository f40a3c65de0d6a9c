// Keys of the host's per-role value store (IValueStore) that the item
// library reads.
#pragma once

#include <cstddef>

class IActor;

// The key of the player's saved default skill, formatted from the player's
// role key into `key` (size bytes, always terminated, never overrun). False,
// with an empty key, without a player or room.
bool FormatDefaultSkillKey(IActor* player, char* key, size_t size);
