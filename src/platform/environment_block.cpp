// The environment block and its in-place editing. The block always ends its variables with
// an empty string inside its size, and every edit keeps that: an edit that would not fit is
// refused before a single byte changes, and all sizes are computed without 16-bit wrap.

#include "platform/environment_block.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/paths.h"

// Packs the process environment and the executable's path into one flat byte buffer, edits
// variables inside it, and unpacks them as strings for child processes.
// InitialiseEnvironmentModule has to run first: it fills the shared buffer and copies the path out
// to ProgramPath(), because a successful SetEnvironmentVariable wipes everything behind the
// variables. MarkPrompt then points ShellEnvironment() at that buffer and edits PROMPT. An
// EnvironmentRef borrows the buffer's memory, so building the block again can leave earlier
// references dangling.
extern char** environ;

namespace atrel {

namespace {

std::vector<uint8_t>& Storage() {
    static std::vector<uint8_t> storage;
    return storage;
}

// "path" and "PATH=" both become "PATH=". The '=' is part of the comparison, so a search for PATH
// cannot stop at "PATHEXT=...".
std::string NormalisedName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!upper.ends_with('=')) upper += '=';
    return upper;
}

size_t StringLength(const uint8_t* at) {
    return std::strlen(reinterpret_cast<const char*>(at));
}

size_t RoundUpTo16(size_t n) {
    return (n + 15) / 16 * 16;
}

std::string ReadProgramPath() {
    char* resolved = realpath("/proc/self/exe", nullptr);
    if (resolved == nullptr) return {};
    std::string path = resolved;
    std::free(resolved);
    return path;
}

}  // namespace

void BuildEnvironmentBlock(const char* const* envp, std::string_view programPath) {
    std::vector<std::string_view> variables;
    for (const char* const* entry = envp; entry != nullptr && *entry != nullptr; ++entry) {
        std::string_view text = *entry;
        size_t equals = text.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        variables.push_back(text);
    }

    // Behind the variables: the empty string, the 16-bit count and the path with its NUL.
    size_t tail = 1 + 2 + programPath.size() + 1;
    // A path that cannot fit even without variables is dropped whole, which leaves 4 bytes of
    // tail. The loop below therefore ends with a block that fits, at worst with no variables.
    if (tail > MaxEnvironmentBlockSize) {
        programPath = {};
        tail = 1 + 2 + 1;
    }
    size_t content = tail;
    for (std::string_view v : variables) content += v.size() + 1;
    // The rounded size is tested because that is what gets allocated: 33 bytes of content take 48.
    while (RoundUpTo16(content) > MaxEnvironmentBlockSize && !variables.empty()) {
        content -= variables.back().size() + 1;
        variables.pop_back();
    }

    std::vector<uint8_t>& block = Storage();
    // The zero fill supplies each terminating NUL and the empty string; the copies below only step
    // over them. With "A=1" and path "/x", content is 10 and the block 16 bytes: variable at 0,
    // empty string at 4, count at 5, path at 7.
    block.assign(RoundUpTo16(content), 0);
    size_t at = 0;
    for (std::string_view v : variables) {
        std::copy(v.begin(), v.end(), block.begin() + static_cast<ptrdiff_t>(at));
        at += v.size() + 1;
    }
    at += 1;        // the empty string
    block[at] = 1;  // count of strings behind the variables, little-endian
    block[at + 1] = 0;
    at += 2;
    std::copy(programPath.begin(), programPath.end(), block.begin() + static_cast<ptrdiff_t>(at));
}

void InitialiseEnvironmentModule() {
    BuildEnvironmentBlock(environ, ReadProgramPath());
    ProgramPath() = ProgramPathFromEnvironment();
}

void GetOwnEnvironment(EnvironmentRef& ref) {
    ref = {};
    std::vector<uint8_t>& block = Storage();
    if (block.empty()) return;
    ref.block = block.data();
    // The cast loses nothing, as the builder caps the block at 65520 bytes.
    ref.size = static_cast<uint16_t>(block.size());
}

uint16_t EnvironmentUsedLength(const uint8_t* block) {
    if (block == nullptr) return 0;
    size_t offset = 0;
    while (block[offset] != 0) offset += StringLength(block + offset) + 1;
    return static_cast<uint16_t>(offset);
}

int32_t FindEnvironmentVariable(const uint8_t* block, std::string_view name) {
    if (block == nullptr) return -1;
    std::string wanted = NormalisedName(name);
    size_t offset = 0;
    while (block[offset] != 0) {
        size_t length = StringLength(block + offset);
        // The length test keeps memcmp within this string. Stored names are not upper-cased, so an
        // entry "Path=x" is not found under any spelling of the name.
        if (length >= wanted.size() &&
            std::memcmp(block + offset, wanted.data(), wanted.size()) == 0) {
            return static_cast<int32_t>(offset);
        }
        offset += length + 1;
    }
    return -1;
}

std::optional<std::string> EnvironmentValue(const uint8_t* block, std::string_view name) {
    int32_t pos = FindEnvironmentVariable(block, name);
    if (pos < 0) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(block + pos);
    std::string_view entry(text);
    // Cuts at the first '=', so "A=b=c" yields "b=c".
    return std::string(entry.substr(entry.find('=') + 1));
}

bool SetEnvironmentVariable(const EnvironmentRef& ref, std::string_view name,
                            std::string_view value) {
    if (ref.block == nullptr || name.empty()) return false;
    // A NUL inside would split the string in two and break the layout.
    if (name.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos) {
        return false;
    }
    uint8_t* block = ref.block;
    std::string entryName = NormalisedName(name);
    int32_t pos = FindEnvironmentVariable(block, entryName);
    size_t used = EnvironmentUsedLength(block);
    size_t need = value.size() + entryName.size();
    size_t old = 0;
    size_t extra = 1;
    if (pos >= 0) {
        old = StringLength(block + pos);
        extra = 0;
    }
    // Room is needed for the string, its NUL and the final empty string. With size 32 and used 20,
    // a new entry may take 10 bytes: its NUL lands at 30, the empty string at 31. Replacing gives
    // back the old string, and `old` is added on the right so that nothing is subtracted from an
    // unsigned size. An empty value only shrinks the list and skips the test.
    if (!value.empty() && used + need + extra >= ref.size + old) return false;

    // Closes the gap, so a replaced variable moves to the end: setting B in A, B, C leaves A, C,
    // B. `value` must not view the block, since this move comes before it is copied.
    if (old != 0) {
        size_t behind = static_cast<size_t>(pos) + old + 1;
        std::memmove(block + pos, block + behind, used - behind);
        used -= old + 1;
    }
    if (!value.empty()) {
        std::memcpy(block + used, entryName.data(), entryName.size());
        std::memcpy(block + used + entryName.size(), value.data(), value.size());
        used += need;
    }
    // Writes the new string's NUL and the closing empty string, and clears the count and path.
    // This also happens when an absent variable is removed.
    std::memset(block + used, 0, ref.size - used);
    return true;
}

std::string ProgramPathFromEnvironment() {
    if (DosVersion() < 0x0300) return {};
    EnvironmentRef ref;
    GetOwnEnvironment(ref);
    if (ref.block == nullptr) return {};
    // Skips the empty string's byte and the two count bytes. After an edit this lands on zeros or
    // beyond the block, and the result is empty.
    size_t start = EnvironmentUsedLength(ref.block) + 3u;
    if (start >= ref.size) return {};
    std::string path;
    for (size_t at = start; at < ref.size && ref.block[at] != 0; ++at) {
        path += static_cast<char>(ref.block[at]);
    }
    if (!FitsPathCapacity(path)) return {};
    return path;
}

std::string& ProgramPath() {
    static std::string path;
    return path;
}

EnvironmentRef& ShellEnvironment() {
    static EnvironmentRef ref;
    return ref;
}

void MarkPrompt() {
    EnvironmentRef& ref = ShellEnvironment();
    GetOwnEnvironment(ref);
    if (ref.block == nullptr) return;
    // Works on a copy of the value, as the edit shifts the bytes it came from. Without a PROMPT
    // the mark alone becomes its value; each further call would append another mark.
    std::string value = EnvironmentValue(ref.block, "PROMPT").value_or("");
    value += PromptMark;
    (void)SetEnvironmentVariable(ref, "PROMPT", value);
}

std::vector<std::string> EnvironmentVariables(const uint8_t* block) {
    std::vector<std::string> variables;
    if (block == nullptr) return variables;
    size_t offset = 0;
    while (block[offset] != 0) {
        size_t length = StringLength(block + offset);
        variables.emplace_back(reinterpret_cast<const char*>(block + offset), length);
        offset += length + 1;
    }
    return variables;
}

namespace {
std::vector<std::string> OwnVariables() {
    EnvironmentRef ref;
    GetOwnEnvironment(ref);
    return EnvironmentVariables(ref.block);
}
}  // namespace

ChildEnvironment::ChildEnvironment() : ChildEnvironment(OwnVariables()) {}

ChildEnvironment::ChildEnvironment(std::vector<std::string> variables)
    : variables_(std::move(variables)) {
    // The pointers lead into the strings of `variables_`, which must not change or move
    // afterwards; short strings may keep their bytes inside the string object itself. With no
    // variables the vector holds just the closing null.
    pointers_.reserve(variables_.size() + 1);
    for (std::string& v : variables_) pointers_.push_back(v.data());
    pointers_.push_back(nullptr);
}

}  // namespace atrel
