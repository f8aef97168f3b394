// Fuzz target for the help file reader and the help compiler: any bytes read as a help file
// give topics or "no topic" without a fault, every topic read lays out at any width, and
// any bytes as a help source compile or are refused with errors.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/help/help_compiler.h"
#include "framework/help/help_file.h"
#include "framework/help/help_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto file = atrel::HelpFile::FromBytes(bytes);
    for (uint16_t t = 0; t < file->TopicCount() && t < 64; ++t) {
        auto topic = file->ReadTopic(t);
        if (!topic) continue;
        for (int width : {1, 7, 62}) (void)atrel::LayOutHelpTopic(*topic, width);
    }
    (void)file->TopicFor(0);
    (void)file->IndexTopic();

    std::vector<std::string> errors;
    const std::string built = atrel::BuildHelpFile(bytes, errors);
    if (errors.empty() && !atrel::HelpFile::FromBytes(built)->Valid()) __builtin_trap();
    return 0;
}
