// The records that parameters of the modules' events point at: which
// parameter of which event is a record, and how many bytes it has, so the
// stand-in can keep a raised event's records as bytes (RaisedEvent::records).
#pragma once

#include <cstddef>

namespace hostsim {

// A record of `size` bytes; 0 means "up to the end of the host buffer or
// table row it lies in" (a record the host gave the module).
struct EventRecord {
    int type;
    int code;
    int param;  // 1 to 5
    size_t size;
};

// The row for an event's parameter, or null when it is no record.
const EventRecord* FindEventRecord(int type, int code, int param);

}  // namespace hostsim
