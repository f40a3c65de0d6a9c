// One fuzz harness: what it does with one input, given a started stand-in.
#pragma once

#include <cstddef>
#include <string>

#include "StandIn.h"

namespace fuzz {

// Runs one input against the booted host.
void RunOne(hostsim::StandIn& host, const std::string& input);

}  // namespace fuzz
