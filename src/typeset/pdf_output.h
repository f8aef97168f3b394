#pragma once
// Every page of a layout as one PDF, in memory. Cairo embeds the fonts as subsets.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "typeset/page_layout.h"

namespace atrel::typeset {

struct PdfResult {
    std::vector<uint8_t> bytes;
    std::string error;  // Cairo's text when the PDF could not be made; bytes is then empty

    bool Ok() const { return error.empty(); }
};

// `progress`, when given, is told after each page how many are done, and the page count.
PdfResult RenderPdf(const PageLayout& layout, Ink ink,
                    const std::function<void(int done, int pages)>& progress = {});

}  // namespace atrel::typeset
