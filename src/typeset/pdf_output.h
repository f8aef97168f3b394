#pragma once
// Every page of a layout as one PDF, in memory. Cairo embeds the fonts as subsets.

#include <cstdint>
#include <string>
#include <vector>

#include "typeset/page_layout.h"

namespace atrel::typeset {

struct PdfResult {
    std::vector<uint8_t> bytes;
    std::string error;  // Cairo's text when the PDF could not be made; bytes is then empty

    bool Ok() const { return error.empty(); }
};

PdfResult RenderPdf(const PageLayout& layout, Ink ink);

}  // namespace atrel::typeset
