// Guarantees of the host that the modules rely on.
#pragma once

#include <cstddef>

// A server message body (EVT_SERVER param2) lies in the host's receive buffer:
// this many bytes may be read from its start, and everything past the message
// itself is zero. The largest message a module reads, a package reply with
// four container records (143564 bytes), fits, and so does the role data.
inline constexpr size_t RECEIVE_BUFFER_SIZE = 0x24000;

// The one send buffer of INetSender::GetSendBuffer holds this many bytes.
inline constexpr size_t SEND_BUFFER_SIZE = 0x4000;

// A workshop request raised as EVT_REQUEST REQUEST_SEND carries a payload of
// this many bytes, which the host relays to the server as MSG_EQUIP.
inline constexpr size_t EQUIP_REQUEST_SIZE = 138;
