// The progress file. Invariant: a file is taken only when every line of it reads; anything
// else (another program's file, a cut write, numbers out of range) gives a fresh start, and
// the file is only ever replaced whole, so a crash leaves the old one or the new one.

#include "programs/learn/progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <vector>

namespace atrel::learn {

namespace {

constexpr std::string_view kSignature = "Atrel Learn progress 1";
constexpr long kMaxCount = 1000000000;
constexpr size_t kMaxFileBytes = 4096;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t j = line.find(' ', i);
        if (j == line.npos) j = line.size();
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool Number(std::string_view word, long& out) {
    long v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < 0 || v > kMaxCount)
        return false;
    out = v;
    return true;
}

// mkdir -p for the directories above the file, new ones for the owner only.
Status MakeParents(const std::string& path) {
    for (size_t at = path.find('/', 1); at != path.npos; at = path.find('/', at + 1)) {
        std::string dir = path.substr(0, at);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return Status::LastError();
    }
    return {};
}

}  // namespace

std::string FormatProgress(const Progress& p) {
    std::string s(kSignature);
    s += "\nlessons";
    for (int n = 1; n <= 32; ++n)
        if (p.LessonDone(n)) s += " " + std::to_string(n);
    s += "\npractice " + std::to_string(p.practiceRight) + " " + std::to_string(p.practiceTried);
    s += "\nnext " + std::to_string(p.nextWord) + "\n";
    return s;
}

bool ParseProgress(std::string_view text, int lessonCount, Progress& out) {
    Progress p;
    bool signature = false, lessons = false, practice = false, next = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == text.npos) return false;  // a cut write: the last line has no end
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!signature) {
            if (line != kSignature) return false;
            signature = true;
            continue;
        }
        std::vector<std::string_view> w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "lessons" && !lessons) {
            for (size_t i = 1; i < w.size(); ++i) {
                long n = 0;
                if (!Number(w[i], n) || n < 1 || n > lessonCount) return false;
                p.MarkDone(static_cast<int>(n));
            }
            lessons = true;
        } else if (w[0] == "practice" && !practice && w.size() == 3) {
            if (!Number(w[1], p.practiceRight) || !Number(w[2], p.practiceTried) ||
                p.practiceRight > p.practiceTried)
                return false;
            practice = true;
        } else if (w[0] == "next" && !next && w.size() == 2) {
            if (!Number(w[1], p.nextWord)) return false;
            next = true;
        } else {
            return false;
        }
    }
    if (!signature || !lessons || !practice || !next) return false;
    out = p;
    return true;
}

std::string ProgressPath(const std::function<std::string(const char*)>& get) {
    std::string base = get("XDG_STATE_HOME");
    if (base.empty() || base[0] != '/') {
        std::string home = get("HOME");
        if (home.empty() || home[0] != '/') return {};
        base = home + "/.local/state";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/atrel/learn";
}

Progress LoadProgress(const std::string& path, int lessonCount) {
    Progress p;
    if (path.empty()) return p;
    // Only a regular file is read: opening a FIFO would wait for a writer for ever, and a
    // device is no progress file. Opened without waiting, then checked.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return p;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return p;
    }
    // Ours is a few dozen bytes; anything much larger is not ours, so stop reading early.
    std::string text(kMaxFileBytes + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    text.resize(got);
    if (text.size() <= kMaxFileBytes) ParseProgress(text, lessonCount, p);
    return p;
}

SaveResult SaveProgress(const std::string& path, const Progress& p) {
    if (path.empty()) return {SaveError::Create, Status::FromErrno(ENOENT)};
    if (Status made = MakeParents(path); !made) return {SaveError::Create, made};
    std::string text = FormatProgress(p);
    return WriteFileSafely(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, {},
                           PathLimit::Host);
}

}  // namespace atrel::learn
