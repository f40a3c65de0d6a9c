// Seconds of a clock that only moves forward, for limits of real time (a
// scenario's time limit); the stand-in's own clocks are set by tests.
#pragma once

namespace hostsim {

double MonotonicSeconds();

}  // namespace hostsim
