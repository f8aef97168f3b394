#pragma once
// The options record the program carries from one run to the next, its defaults, and the
// configuration file Atrel.CFG that holds it: fourteen strings with one length byte each,
// the numbers as decimal text, in the order of the record's fields.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_file_writer.h"

namespace atrel {

inline constexpr size_t ExtensionCapacity = 3;

// The configuration file's name, beside the executable or in the XDG configuration folder.
inline constexpr char OptionsFileName[] = "Atrel.CFG";

// Choices of the small-number fields, counted from 0 in the order the dialogs list them.
inline constexpr uint16_t BackupYes = 0;
inline constexpr uint16_t BackupNo = 1;
inline constexpr uint16_t LanguageRoman = 0;
inline constexpr uint16_t LanguageTamil = 1;
inline constexpr uint16_t PhoneticCheckYes = 0;
inline constexpr uint16_t PhoneticCheckNo = 1;
inline constexpr uint16_t SchemeNew = 0;
inline constexpr uint16_t SchemeOld = 1;
inline constexpr uint16_t FileModePermanent = 0;
inline constexpr uint16_t FileModeTemporary = 1;
inline constexpr uint16_t DisplayVga = 0;
inline constexpr uint16_t DisplayEga = 1;
inline constexpr uint16_t DisplayHga = 2;
inline constexpr uint16_t DisplayCga = 3;
inline constexpr uint16_t DisplayLcd = 4;
inline constexpr uint16_t DisplayAuto = 5;
inline constexpr uint16_t PrinterHpLaser = 0;
inline constexpr uint16_t PrinterDotMatrix = 1;
inline constexpr uint16_t PrinterColor = 2;
inline constexpr uint16_t PortLpt1 = 0;
inline constexpr uint16_t PortLpt2 = 1;
inline constexpr uint16_t PortDiskFile = 2;
inline constexpr uint16_t PortCom1 = 3;
inline constexpr uint16_t PortCom2 = 4;

struct ShellOptions {
    std::string DefaultExtension;          // at most 3 bytes, no dot
    std::string TransliterationExtension;  // at most 3 bytes
    std::string BackupExtension;           // at most 3 bytes
    uint16_t BackupFiles = 0;              // BackupYes / BackupNo
    std::string ProgramDirectory;          // paths: at most 255 bytes, '/' at the end
    std::string WorkingDirectory;
    std::string StartupDirectory;
    // The start-up values ("initial codes"); only TransliteratedFileMode acts on anything.
    uint16_t LanguageMode = 0;
    uint16_t PhoneticCheck = 0;
    uint16_t Scheme = 0;
    uint16_t TransliteratedFileMode = 0;
    // The output values for the viewer and printer.
    uint16_t Display = 0;
    uint16_t Printer = 0;
    uint16_t OutputPort = 0;

    friend bool operator==(const ShellOptions&, const ShellOptions&) = default;
};

// The program's one options record.
ShellOptions& ShellOptionsRecord();

// The default working directory, where the tools' output goes: the program directory's
// "temp/" when it exists, else the user's XDG cache folder (~/.cache/atrel/, made when
// missing), else "temp/" after all.
std::string DefaultWorkingDirectory(std::string_view exeDirectory);

// The defaults: "txt", "tam", "bak", backups on, the program directory, the default working
// directory and the program directory's "text/", start-up values 1 0 0 1, output values
// 5 0 0.
ShellOptions DefaultOptions(std::string_view exeDirectory);
// Fills the record with DefaultOptions.
void SetDefaultOptions(std::string_view exeDirectory);

// A number outside its field's choices (only a damaged file holds one) becomes the field's
// default, so no table is ever indexed out of range.
void ReplaceOutOfRangeValues(ShellOptions& options);

// `directory` made absolute against `currentDirectory` (lexically, as FullPath does), its
// final '/' kept as it stands; nullopt when the result would not fit in PathCapacity. An
// empty directory stays empty, and against an unknown (empty) current directory a relative
// one stays as it is.
std::optional<std::string> AbsoluteDirectory(std::string_view directory,
                                             std::string_view currentDirectory);

// The three directories made absolute against the current directory, so that a tool that
// runs elsewhere finds the same places; one that would no longer fit is kept as it is.
void MakeDirectoriesAbsolute(ShellOptions& options);

// Reads the file into the record. True only when it could be opened and all fourteen items
// were read without a stream error; otherwise the record is left as it was. Extensions are
// cut to 3 bytes; a number that is not a number reads as 0. Relative directories are made
// absolute against the current directory at the time of reading.
bool ReadOptions(std::string_view path);

// Writes the record to the file (safely: the old file stays whole when the write fails).
// Reports nothing; the caller says when it failed.
SaveResult WriteOptions(std::string_view path);

// The file's bytes for a record.
std::vector<uint8_t> EncodeOptions(const ShellOptions& options);

// Whether saving a file makes a backup copy: BackupFiles is BackupYes. Derived, not saved.
bool MakeBackups();
// Sets MakeBackups from the record's BackupFiles (after loading and after the Editor
// Options dialog).
void SetMakeBackups();

}  // namespace atrel
