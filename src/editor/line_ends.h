#pragma once
// How a file's line breaks are kept. The editor holds CR LF line breaks; a file whose breaks
// are all bare LF (an ordinary Linux text file) is held with CR LF and written back with LF,
// while any other file (CR LF, mixed, or no LF at all) is held and written byte for byte, a
// lone LF there being an ordinary character.

#include <string>
#include <string_view>

namespace atrel {

enum class LineEnds {
    AsStored,  // the bytes are the file's, unchanged
    BareLf,    // the file breaks its lines with LF alone
};

// BareLf when `file` holds an LF and no CR LF pair.
LineEnds DetectLineEnds(std::string_view file);

// The file's bytes as the editor holds them: every LF of a BareLf file becomes CR LF.
std::string HeldText(std::string_view file, LineEnds ends);
// How long HeldText would be, without building it.
size_t HeldLength(std::string_view file, LineEnds ends);

// The held text as the file's bytes: every CR LF of a BareLf file becomes LF again, and so
// does a lone CR standing directly before one (the editor shows it as a line break, and
// kept as CR it would make a CR LF pair that reads the file back another way).
std::string FileBytesOf(std::string_view held, LineEnds ends);

}  // namespace atrel
