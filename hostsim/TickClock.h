// The host's millisecond clock, answered "back 4" as the host's is; it reads
// the stand-in's tick count.
#pragma once

#include <cstdint>
#include <functional>

#include "HostModuleView.h"
#include "host/ITickClock.h"

namespace hostsim {

class TickClock : public Back4Object<ITickClock> {
public:
    explicit TickClock(std::function<uint32_t()> now) : Back4Object<ITickClock>("TickClock"), m_now(std::move(now)) {}
    uint32_t GetTimeMs() override { return m_now ? m_now() : 0; }

private:
    std::function<uint32_t()> m_now;
};

}  // namespace hostsim
