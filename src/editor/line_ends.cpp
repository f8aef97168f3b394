// The line-end conventions of the files the editor loads and saves.
// Invariants: for every file F, FileBytesOf(HeldText(F, DetectLineEnds(F))) is F again, so a
// file that is loaded and saved unedited keeps every byte; and the bytes written for a
// bare-LF file never hold a CR LF pair, so whatever was typed, it reads back as bare LF.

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
        if (held[i] == '\n') {
            // Lone CRs that an edit left directly before a line break (Enter typed right
            // after one) would pair with its LF and turn the file into a CR LF file. The
            // editor shows each of them as a line break, so each is written as one.
            for (size_t j = file.size(); j > 0 && file[j - 1] == '\r'; --j) file[j - 1] = '\n';
        }
        file.push_back(held[i]);
    }
    return file;
}

}  // namespace atrel
