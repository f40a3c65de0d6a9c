// Server messages: the first byte picks a message id the modules listen to,
// the rest is the body, delivered through the host's receive buffer.
#include "Events.h"
#include "Fuzz.h"

namespace fuzz {

void RunOne(hostsim::StandIn& host, const std::string& input) {
    static const int kMessages[] = {MSG_ROLE_DATA,  MSG_PACKAGE,     MSG_COMMON, MSG_EQUIP,     MSG_MONEY,
                                    MSG_SKILL_LIST, MSG_NPC_SERVICE, MSG_NAME_CHECK, MSG_ITEM_ATTR,
                                    MSG_COOLDOWN_CLEAR, MSG_RESET,   MSG_HPMP,   MSG_SMALLUI};
    if (input.empty()) return;
    int message = kMessages[static_cast<unsigned char>(input[0]) % (sizeof kMessages / sizeof kMessages[0])];
    host.Server(message, input.substr(1));
    host.Tick(100);
}

}  // namespace fuzz
