// The record of what each transliterated file was made from. Invariant: an entry is
// current only while the source and the output both have exactly the identity they had
// around the run that made it; any doubt (a file gone, unreadable, replaced) answers "not
// current", which costs one more run of t.exe and never shows a stale text.

#include "tools/transliteration_record.h"

#include <sys/stat.h>

#include "platform/paths.h"

namespace atrel {

std::optional<FileIdentity> IdentifyFile(std::string_view path) {
    const std::string name(path);
    struct stat info {};
    if (!FitsPathCapacity(name) || stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    auto nanoseconds = [](const timespec& t) {
        return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    FileIdentity identity;
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    identity.size = static_cast<int64_t>(info.st_size);
    identity.modifiedNs = nanoseconds(info.st_mtim);
    identity.changedNs = nanoseconds(info.st_ctim);
    return identity;
}

void TransliterationRecord::Remember(const std::string& output, const std::string& source,
                                     const FileIdentity& sourceAsRead) {
    std::optional<FileIdentity> made = IdentifyFile(output);
    if (!made) {
        Forget(output);
        return;
    }
    entries_[output] = Entry{source, sourceAsRead, *made};
}

void TransliterationRecord::Forget(const std::string& output) {
    entries_.erase(output);
}

bool TransliterationRecord::IsCurrent(const std::string& output, const std::string& source) const {
    auto found = entries_.find(output);
    if (found == entries_.end() || found->second.source != source) return false;
    std::optional<FileIdentity> sourceNow = IdentifyFile(source);
    std::optional<FileIdentity> outputNow = IdentifyFile(output);
    return sourceNow && outputNow && *sourceNow == found->second.sourceIdentity &&
           *outputNow == found->second.outputIdentity;
}

TransliterationRecord& Transliterations() {
    static TransliterationRecord record;
    return record;
}

}  // namespace atrel
