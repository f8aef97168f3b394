#pragma once
// Which romanised file each transliterated file was made from. The output's name does not
// tell: with Temporary every source writes the same Temp.tam, and with Permanent LETTER.TXT
// and LETTER.DOC share LETTER.tam. So each run of t.exe the program makes is remembered
// with the identity of the source as t.exe read it and of the output as t.exe left it.
// View and Print take an output as it is only while both are still exactly those files;
// no record, a source saved or changed since, an output written by anyone else or gone,
// all mean that t.exe runs first. The records last as long as the program: after a
// restart the first View or Print of a file transliterates it again.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace atrel {

// What tells one state of a file from another: the file itself (device and inode, which a
// file renamed into place changes), its size, and the times of its last change of data and
// of anything at all (the latter cannot be set back, so a restored old copy differs too).
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at `path` (a symbolic link followed); nothing when no
// regular file stands there.
std::optional<FileIdentity> IdentifyFile(std::string_view path);

// Output names are full paths, so one file is not remembered under two spellings.
class TransliterationRecord {
  public:
    // t.exe made `output` from `source`, which had `sourceAsRead` when the run began; the
    // output's identity is taken now. An output that is not there is forgotten instead.
    void Remember(const std::string& output, const std::string& source,
                  const FileIdentity& sourceAsRead);
    // The output is no longer known to hold anything in particular (a failed run).
    void Forget(const std::string& output);
    // True when `output` is, unchanged, what t.exe made from `source` as it still is.
    bool IsCurrent(const std::string& output, const std::string& source) const;
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        std::string source;
        FileIdentity sourceIdentity;
        FileIdentity outputIdentity;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

// The program's one record.
TransliterationRecord& Transliterations();

}  // namespace atrel
