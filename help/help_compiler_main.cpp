// atrel_help_compiler SOURCE OUTPUT: compiles a help source text into a help file. The
// output is written only when the source compiles without an error, so a broken source never
// leaves a half-written help file behind for the build to pick up.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/help/help_compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: atrel_help_compiler SOURCE OUTPUT\n";
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string outputPath = argv[2];
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::cerr << sourcePath << ": cannot be read\n";
        return 1;
    }
    std::stringstream source;
    source << in.rdbuf();

    std::vector<std::string> errors;
    const std::string bytes = atrel::BuildHelpFile(source.str(), errors);
    if (!errors.empty()) {
        for (const std::string& e : errors) std::cerr << sourcePath << ": " << e << "\n";
        return 1;
    }

    const std::string temporary = outputPath + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << temporary << ": cannot be written\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), outputPath.c_str()) != 0) {
        std::cerr << outputPath << ": cannot be replaced\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
