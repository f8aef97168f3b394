/*
 * Ties a directory's lifetime to an object, so that a test cleans up even when an assertion ends
 * it early. The constructor makes the directory and notes the current one; the helpers join names
 * to the stored path, which ends in '/'; the destructor goes back first and deletes afterwards.
 * Since the current directory belongs to the whole process, tests that enter a scratch directory
 * must not run side by side in one process.
 */
#pragma once
// A fresh directory under /tmp for one test, removed with everything in it afterwards. It
// can also make itself the current directory for the test's duration.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace atrel::testing {

class ScratchDirectory {
  public:
    ScratchDirectory() {
        // This must be a writable array, because mkdtemp puts the chosen letters over the six X's.
        char pattern[] = "/tmp/atrel-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? std::string(made) + "/" : std::string();
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) != nullptr) previous_ = buffer;
    }
    ~ScratchDirectory() {
        // Going back comes before the deletion, or the process would be left standing in a
        // directory that no longer exists.
        if (!previous_.empty()) (void)!chdir(previous_.c_str());
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the directory while the other object still uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory, ending with '/'.
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

    void Enter() const { (void)!chdir(path_.c_str()); }

    std::string MakeDirectory(const std::string& name) const {
        std::filesystem::create_directories(path_ + name);
        return path_ + name;
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ + name, std::ios::binary | std::ios::trunc);
        out << bytes;
        // The stream is closed as the function returns, so the caller finds the bytes in the file.
        return path_ + name;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(path_ + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the directory, sorted; hidden ones included.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path_;
    std::string previous_;
};

}  // namespace atrel::testing
