// The line-end conventions of the files the editor loads and saves.
// Invariant: for every file F, FileBytesOf(HeldText(F, DetectLineEnds(F))) is F again, so a
// file that is loaded and saved unedited keeps every byte.

#include "editor/line_ends.h"

#include <algorithm>

namespace atrel {

LineEnds DetectLineEnds(std::string_view file) {
    if (file.find('\n') == std::string_view::npos) return LineEnds::AsStored;
    return file.find("\r\n") == std::string_view::npos ? LineEnds::BareLf : LineEnds::AsStored;
}

size_t HeldLength(std::string_view file, LineEnds ends) {
    if (ends == LineEnds::AsStored) return file.size();
    return file.size() + static_cast<size_t>(std::count(file.begin(), file.end(), '\n'));
}

std::string HeldText(std::string_view file, LineEnds ends) {
    if (ends == LineEnds::AsStored) return std::string(file);
    std::string held;
    held.reserve(HeldLength(file, ends));
    for (char c : file) {
        if (c == '\n') held.push_back('\r');
        held.push_back(c);
    }
    return held;
}

std::string FileBytesOf(std::string_view held, LineEnds ends) {
    if (ends == LineEnds::AsStored) return std::string(held);
    std::string file;
    file.reserve(held.size());
    for (size_t i = 0; i < held.size(); ++i) {
        // A CR LF pair is one line break; a lone CR stays, as it was in the file.
        if (held[i] == '\r' && i + 1 < held.size() && held[i + 1] == '\n') continue;
        file.push_back(held[i]);
    }
    return file;
}

}  // namespace atrel
