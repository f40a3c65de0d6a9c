// Runs a command line through the shell and keeps what it printed and how it
// exited, for the tests that drive the runner as a program.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

struct CommandResult {
    int status = -1;  // the exit status, -1 when the command did not exit normally
    std::string out;
    std::string err;  // RunCommandApart only
};

// Runs the whole command line, stdout captured.
inline CommandResult CaptureStdout(const std::string& commandLine) {
    CommandResult run;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// stdout is captured; stderr goes along with it when `withStderr`, else it is dropped.
inline CommandResult RunCommand(const std::string& command, bool withStderr = false) {
    return CaptureStdout(command + (withStderr ? " 2>&1" : " 2>/dev/null"));
}

// stdout and stderr captured each on its own.
inline CommandResult RunCommandApart(const std::string& command) {
    char errFile[] = "/tmp/command_errXXXXXX";
    int fd = mkstemp(errFile);
    if (fd < 0) return CommandResult{};
    close(fd);
    CommandResult run = CaptureStdout("{ " + command + " ; } 2>'" + errFile + "'");
    std::ifstream in(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(errFile);
    return run;
}
