// Server messages: the first byte picks a message id the modules listen to,
// the rest is the body, delivered through the host's receive buffer. The
// world's character is logged in first, so the messages meet a player and
// filled containers; a role-data body is the role record its peer gives.
// After each message the host asks for the combat-power score, which reads
// the items the message put into the containers.
#include "Events.h"
#include "Fuzz.h"

namespace fuzz {

void RunOne(hostsim::StandIn& host, const std::string& input) {
    static const int kMessages[] = {MSG_ROLE_DATA,  MSG_PACKAGE,     MSG_COMMON, MSG_EQUIP,     MSG_MONEY,
                                    MSG_SKILL_LIST, MSG_NPC_SERVICE, MSG_NAME_CHECK, MSG_ITEM_ATTR,
                                    MSG_COOLDOWN_CLEAR, MSG_RESET,   MSG_HPMP,   MSG_SMALLUI};
    if (input.empty()) return;
    static bool loggedIn = false;
    if (!loggedIn) {
        host.Login();
        loggedIn = true;
    }
    int message = kMessages[static_cast<unsigned char>(input[0]) % (sizeof kMessages / sizeof kMessages[0])];
    if (message == MSG_ROLE_DATA)
        host.DeliverRoleData(input.substr(1), host.world().Character().id);
    else
        host.Server(message, input.substr(1));
    host.Event(EVT_CLIENT, CLIENT_CAPABILITY_CHANGED);
    host.Tick(100);
}

}  // namespace fuzz
