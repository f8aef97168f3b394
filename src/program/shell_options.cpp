// The options record, its defaults and Atrel.CFG. Invariant: the record only ever changes
// whole (a failed read leaves it as it was), and every number it holds after a read is one
// of its field's choices.

#include "program/shell_options.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/streams/input_file_stream.h"
#include "framework/streams/output_file_stream.h"
#include "platform/directories.h"
#include "platform/own_files.h"
#include "platform/paths.h"

namespace atrel {

namespace {

bool makeBackups = false;

// Each number field: how many choices it has and its default.
struct NumberField {
    uint16_t ShellOptions::*field;
    uint16_t choices;
    uint16_t defaultValue;
};

constexpr NumberField NumberFields[] = {
    {&ShellOptions::BackupFiles, 2, BackupYes},
    {&ShellOptions::LanguageMode, 2, LanguageTamil},
    {&ShellOptions::PhoneticCheck, 2, PhoneticCheckYes},
    {&ShellOptions::Scheme, 2, SchemeNew},
    {&ShellOptions::TransliteratedFileMode, 2, FileModeTemporary},
    {&ShellOptions::Display, 6, DisplayAuto},
    {&ShellOptions::Printer, 3, PrinterHpLaser},
    {&ShellOptions::OutputPort, 5, PortLpt1},
};

// Leading blanks are skipped; anything but an optional sign and digits is not a number and
// reads as 0. A number beyond 16 bits is out of every field's range.
uint32_t ParseNumber(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size()) return 0;
    uint32_t value = 0;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (c < '0' || c > '9') return 0;
        if (value <= 0xFFFF) value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (negative && value != 0) return 0x10000;  // out of range, whatever the field
    return value;
}

uint16_t ReadNumber(InputFileStream& in) {
    uint32_t value = ParseNumber(in.ReadString());
    return value > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(value);
}

std::string ReadExtension(InputFileStream& in) {
    std::string text = in.ReadString();
    if (text.size() > ExtensionCapacity) text.resize(ExtensionCapacity);
    return text;
}

// A directory too long for the file's length byte is written as no directory at all:
// cutting it would store a different directory.
void WritePath(OutputFileStream& out, std::string_view path) {
    out.WriteString(FitsPathCapacity(path) ? path : std::string_view{});
}

void WriteExtension(OutputFileStream& out, std::string_view extension) {
    out.WriteString(extension.substr(0, std::min(extension.size(), ExtensionCapacity)));
}

void WriteNumber(OutputFileStream& out, uint16_t value) {
    out.WriteString(std::to_string(value));
}

void WriteItems(OutputFileStream& out, const ShellOptions& options) {
    WriteExtension(out, options.DefaultExtension);
    WriteExtension(out, options.TransliterationExtension);
    WriteExtension(out, options.BackupExtension);
    WriteNumber(out, options.BackupFiles);
    WritePath(out, options.ProgramDirectory);
    WritePath(out, options.WorkingDirectory);
    WritePath(out, options.StartupDirectory);
    WriteNumber(out, options.LanguageMode);
    WriteNumber(out, options.PhoneticCheck);
    WriteNumber(out, options.Scheme);
    WriteNumber(out, options.TransliteratedFileMode);
    WriteNumber(out, options.Display);
    WriteNumber(out, options.Printer);
    WriteNumber(out, options.OutputPort);
}

}  // namespace

ShellOptions& ShellOptionsRecord() {
    static ShellOptions record;
    return record;
}

std::string DefaultWorkingDirectory(std::string_view exeDirectory) {
    const std::string beside = std::string(exeDirectory) + "temp/";
    if (FileExists(beside + "nul")) return beside;
    // Never the program's folder itself: an installed one is not the user's to write.
    const std::string cache = XdgCacheDirectory();
    if (!cache.empty() && EnsurePrivateDirectory(cache)) return cache;
    return beside;
}

ShellOptions DefaultOptions(std::string_view exeDirectory) {
    ShellOptions options;
    options.DefaultExtension = "txt";
    options.TransliterationExtension = "tam";
    options.BackupExtension = "bak";
    options.ProgramDirectory = std::string(exeDirectory);
    options.WorkingDirectory = DefaultWorkingDirectory(exeDirectory);
    options.StartupDirectory = std::string(exeDirectory) + "text/";
    for (const NumberField& number : NumberFields) options.*number.field = number.defaultValue;
    return options;
}

void SetDefaultOptions(std::string_view exeDirectory) {
    ShellOptionsRecord() = DefaultOptions(exeDirectory);
}

void ReplaceOutOfRangeValues(ShellOptions& options) {
    for (const NumberField& number : NumberFields) {
        if (options.*number.field >= number.choices) options.*number.field = number.defaultValue;
    }
}

std::optional<std::string> AbsoluteDirectory(std::string_view directory,
                                             std::string_view currentDirectory) {
    if (directory.empty()) return std::string();
    const std::string full = FullPathFrom(directory, currentDirectory);
    if (!FitsPathCapacity(full)) return std::nullopt;
    return full;
}

void MakeDirectoriesAbsolute(ShellOptions& options) {
    const std::string current = CurrentDirectory();
    for (std::string* directory :
         {&options.ProgramDirectory, &options.WorkingDirectory, &options.StartupDirectory}) {
        if (auto absolute = AbsoluteDirectory(*directory, current)) *directory = *absolute;
    }
}

bool ReadOptions(std::string_view path) {
    InputFileStream in(path);
    if (!in.IsOpen()) return false;
    ShellOptions options;
    options.DefaultExtension = ReadExtension(in);
    options.TransliterationExtension = ReadExtension(in);
    options.BackupExtension = ReadExtension(in);
    options.BackupFiles = ReadNumber(in);
    options.ProgramDirectory = in.ReadString();
    options.WorkingDirectory = in.ReadString();
    options.StartupDirectory = in.ReadString();
    options.LanguageMode = ReadNumber(in);
    options.PhoneticCheck = ReadNumber(in);
    options.Scheme = ReadNumber(in);
    options.TransliteratedFileMode = ReadNumber(in);
    options.Display = ReadNumber(in);
    options.Printer = ReadNumber(in);
    options.OutputPort = ReadNumber(in);
    if (in.Failed()) return false;
    ReplaceOutOfRangeValues(options);
    MakeDirectoriesAbsolute(options);
    ShellOptionsRecord() = std::move(options);
    return true;
}

std::vector<uint8_t> EncodeOptions(const ShellOptions& options) {
    OutputFileStream out{std::string()};
    WriteItems(out, options);
    return out.Bytes();
}

SaveResult WriteOptions(std::string_view path) {
    OutputFileStream out{std::string(path)};
    WriteItems(out, ShellOptionsRecord());
    return out.Commit();  // a failed save leaves the old file whole
}

bool MakeBackups() {
    return makeBackups;
}

void SetMakeBackups() {
    makeBackups = ShellOptionsRecord().BackupFiles == BackupYes;
}

}  // namespace atrel
