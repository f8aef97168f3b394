#pragma once
// The program's own environment block in the DOS layout: NUL-terminated "NAME=value"
// strings, an empty string that ends them, a 16-bit count and the program's full path. It
// is built once at start-up from the process environment, edited in place (PROMPT gets its
// mark), and it is the source of every child's environment. Offsets are byte offsets from
// the start of the block.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atrel {

inline constexpr size_t MaxEnvironmentBlockSize = 65520;
inline constexpr std::string_view PromptMark = "[Atrel] ";

// Where the block is: no usable block while `block` is null.
struct EnvironmentRef {
    uint8_t* block = nullptr;
    uint16_t size = 0;  // bytes, a multiple of 16
};

// The DOS version the stand-in answers: major in the high byte, minor in the low (7.0).
inline constexpr uint16_t DosVersion() {
    return 0x0700;
}

// Builds the block from `envp` (a null-terminated vector of "NAME=value" strings; entries
// without a name and '=' are left out) and the program path. The block is sized to its
// content rounded up to 16 bytes; variables are dropped from the end until it fits in
// MaxEnvironmentBlockSize.
void BuildEnvironmentBlock(const char* const* envp, std::string_view programPath);

// Module start-up: builds the block from the process environment and the path of
// /proc/self/exe, then sets ProgramPath(). Runs before anything edits the block.
void InitialiseEnvironmentModule();

// Fills `ref` with the program's own block, or clears it when none was built.
void GetOwnEnvironment(EnvironmentRef& ref);

// Offset of the empty string that ends the variables; 0 for a null block.
uint16_t EnvironmentUsedLength(const uint8_t* block);

// Offset of the variable's string, -1 when absent. The name is upper-cased and gets a final
// '=' unless it has one; the comparison with the stored strings is case-sensitive. (The
// offset is wider than 16 bits because the block may exceed 32 KiB.)
int32_t FindEnvironmentVariable(const uint8_t* block, std::string_view name);

// The value of a variable found as FindEnvironmentVariable finds it.
std::optional<std::string> EnvironmentValue(const uint8_t* block, std::string_view name);

// Replaces, adds (at the end of the list) or, for an empty value, removes a variable in
// place. Everything behind the variables (count and program path) is cleared. False, with
// the block unchanged byte for byte, when there is no block, no name, or no room.
bool SetEnvironmentVariable(const EnvironmentRef& ref, std::string_view name,
                            std::string_view value);

// The program path stored behind the variables; empty when there is no block, the path was
// cleared by an edit, or it does not fit PathCapacity.
std::string ProgramPathFromEnvironment();

// The program's full path as captured at module start-up.
std::string& ProgramPath();

// The application's reference to its block, filled by MarkPrompt.
EnvironmentRef& ShellEnvironment();

// The start-up change: PROMPT := its current value followed by "[Atrel] ". When the block
// has no room, PROMPT stays as it was.
void MarkPrompt();

// The variables of a block, in order.
std::vector<std::string> EnvironmentVariables(const uint8_t* block);

// The block's variables as the environment vector of a child process. Keeps its own copy,
// so later edits of the block do not reach a child already being started.
class ChildEnvironment {
  public:
    ChildEnvironment();  // from the program's own block
    explicit ChildEnvironment(std::vector<std::string> variables);
    ChildEnvironment(const ChildEnvironment&) = delete;
    ChildEnvironment& operator=(const ChildEnvironment&) = delete;

    // Null-terminated, valid while this object lives.
    char* const* Envp() const { return pointers_.data(); }
    const std::vector<std::string>& Variables() const { return variables_; }

  private:
    std::vector<std::string> variables_;
    std::vector<char*> pointers_;
};

}  // namespace atrel
