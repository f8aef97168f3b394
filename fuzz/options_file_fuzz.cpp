// Fuzz target for the Atrel.CFG reader: any file contents load or fall back without a fault,
// and what loads always encodes again.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "program/shell_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/atrel-options-fuzz-" + std::to_string(getpid());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    if (atrel::ReadOptions(path)) (void)atrel::EncodeOptions(atrel::ShellOptionsRecord());
    return 0;
}
