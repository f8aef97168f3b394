#pragma once
// The program's main sequence: module set-up, the application's life, the exit code.

namespace atrel {

int RunProgram(int argc, char** argv);

}  // namespace atrel
