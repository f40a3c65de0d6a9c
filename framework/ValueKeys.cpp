/*
 * Formats a role's key into the caller's buffer; a key cut short still returns true.
 */
#include "ValueKeys.h"

#include <climits>

#include "Platform.h"
#include "StoredText.h"
#include "host/IActor.h"

bool FormatDefaultSkillKey(IActor* player, char* key, size_t size) {
    if (!key || size == 0) return false;
    key[0] = '\0';
    if (!player) return false;
    const char* role = player->GetRoleKey();
    // The formatter takes an int, so a huge size must not turn negative.
    const int room = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    wnsprintfA(key, room, STORED("DefaultSkill_%s"), role ? role : "");
    return true;
}
