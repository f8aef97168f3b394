#pragma once
// Starting a program and waiting for it, the way the DOS execution request did: the child
// gets the terminal (its own process group in the foreground), default signals, an empty
// signal mask and none of our descriptors; we take the terminal back when it ends. Start
// failures come back as DOS error numbers, ends as DOS exit words.

#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

namespace atrel {

struct ChildResult {
    bool started = false;
    uint16_t dosError = 0;  // when not started: 2, 3, 5, 8, 11 or 31
    uint16_t exitWord = 0;  // when started: the exit code, or 0x0100 | signal
    // The program is ending (a termination signal came): the child's group was hung up and
    // the wait given up, or nothing was started.
    bool interrupted = false;
};

// The terminal a child is given, as the terminal's owner describes it. Keyboard signals
// stay off while our own group is in front: the owner sets `held` (its settings for the
// child with ISIG off) before the run; the child's group is put in front, then gets
// `child`; when it ends `held` is set again, from the background, before we take the
// terminal back.
struct ChildTerminal {
    int fd = -1;  // -1: no terminal to hand over
    int outputFd = -1;  // where the owner writes to the terminal (-1: as `fd`)
    termios child{};
    termios held{};
    // Readable when a signal came: a non-blocking self-pipe whose bytes may be drained (a
    // SIGCHLD must write to it too); -1: none.
    int wakeFd = -1;
    // True once the program is to end; the run then hangs the child's group up.
    bool (*endRequested)() = nullptr;
};

// Runs `path` (never searched in PATH, never through a shell; a relative path is taken from
// `workingDirectory`) with `argv` and `envp` ("NAME=value" strings) in `workingDirectory`
// (empty: ours). When the terminal is one whose foreground group we are, the child's group
// is made the foreground group for the run. A child that stops is continued.
ChildResult RunChildProcess(const std::string& path, const std::vector<std::string>& argv,
                            const std::vector<std::string>& envp,
                            const std::string& workingDirectory,
                            const ChildTerminal& terminal = {});
// The same with argv[0] as the path.
ChildResult RunChildProcess(const std::vector<std::string>& argv,
                            const std::vector<std::string>& envp,
                            const std::string& workingDirectory,
                            const ChildTerminal& terminal = {});

// errno of a failed start to the DOS error: ENOENT 2, ENOTDIR 3, EACCES/EPERM 5,
// ENOMEM/E2BIG/EAGAIN 8, ENOEXEC 11, anything else 31.
uint16_t DosErrorOfErrno(int error);
// A wait status to the exit word: exit code c gives c, death by signal s gives 0x0100 | s.
uint16_t ExitWordOfStatus(int status);

}  // namespace atrel
