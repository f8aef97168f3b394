#pragma once
// Starting a program and waiting for it, the way the DOS execution request did: the child
// gets the terminal (its own process group in the foreground), default signals, an empty
// signal mask and none of our descriptors; we take the terminal back when it ends. Start
// failures come back as DOS error numbers, ends as DOS exit words.

#include <cstdint>
#include <string>
#include <vector>

namespace atrel {

struct ChildResult {
    bool started = false;
    uint16_t dosError = 0;  // when not started: 2, 3, 5, 8, 11 or 31
    uint16_t exitWord = 0;  // when started: the exit code, or 0x0100 | signal
};

// Runs `path` (never searched in PATH, never through a shell; a relative path is taken from
// `workingDirectory`) with `argv` and `envp` ("NAME=value" strings) in `workingDirectory`
// (empty: ours). When `terminalFd` is a terminal whose foreground group we are, the child's
// group is made the foreground group for the run. A child that stops is continued.
ChildResult RunChildProcess(const std::string& path, const std::vector<std::string>& argv,
                            const std::vector<std::string>& envp,
                            const std::string& workingDirectory, int terminalFd = -1);
// The same with argv[0] as the path.
ChildResult RunChildProcess(const std::vector<std::string>& argv,
                            const std::vector<std::string>& envp,
                            const std::string& workingDirectory, int terminalFd = -1);

// errno of a failed start to the DOS error: ENOENT 2, ENOTDIR 3, EACCES/EPERM 5,
// ENOMEM/E2BIG/EAGAIN 8, ENOEXEC 11, anything else 31.
uint16_t DosErrorOfErrno(int error);
// A wait status to the exit word: exit code c gives c, death by signal s gives 0x0100 | s.
uint16_t ExitWordOfStatus(int status);

}  // namespace atrel
