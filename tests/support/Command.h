// Runs a command line through the shell and keeps what it printed and how it
// exited, for the tests that drive the runner as a program.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandResult {
    int status = -1;  // the exit status, -1 when the command did not exit normally
    std::string out;
};

// stdout is captured; stderr goes along with it when `withStderr`, else it is dropped.
inline CommandResult RunCommand(const std::string& command, bool withStderr = false) {
    CommandResult run;
    FILE* pipe = popen((command + (withStderr ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
