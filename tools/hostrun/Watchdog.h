// The runner's last resort for a scenario stuck inside a module (where the
// scenario's own time limit, watched in Lua, cannot reach it): after the
// given seconds it says so on stderr and ends the process with status 1.
#pragma once

void StartWatchdog(unsigned seconds);
void StopWatchdog();
