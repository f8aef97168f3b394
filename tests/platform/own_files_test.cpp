// The program's own files beside the executable or in the XDG folders: which folders the
// variables name, which file is read, where a save goes and how it falls back, and the
// owner-only folders made for it.

#include "platform/own_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/scoped_variable.h"
#include "platform/scratch_directory.h"

namespace atrel::testing {
namespace {

// Masks the file type off and keeps the permission bits, so an owner-only folder compares as plain
// 0700. The structure is zeroed first, so a path that cannot be examined gives 0, which matches
// none of the modes expected here.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(OwnFiles, TheXdgFoldersFromTheVariablesOrHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string config;
    } cases[] = {
        {"/x/conf", "/home/u", "/x/conf/atrel/"},
        {"/x/conf/", "/home/u", "/x/conf/atrel/"},
        {std::nullopt, "/home/u", "/home/u/.config/atrel/"},
        {"", "/home/u/", "/home/u/.config/atrel/"},
        {"relative/conf", "/home/u", "/home/u/.config/atrel/"},  // a relative value is ignored
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "not/absolute", ""},
    };
    // Both XDG variables take the row's same value, so one table serves both functions. The
    // variable objects live for one row only and are made anew for the next.
    for (const Case& c : cases) {
        ScopedVariable xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedVariable cache("XDG_CACHE_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(XdgConfigDirectory(), c.config) << c.xdg.value_or("(unset)");
        // The cache folder is derived from the config one: /home/u/.config/atrel/ becomes
        // /home/u/.cache/atrel/. A folder taken from the XDG value, such as /x/conf/atrel/, holds
        // no ".config" and is compared unchanged, and so is the empty result.
        std::string expectedCache = c.config;
        if (auto at = expectedCache.find(".config"); at != std::string::npos)
            expectedCache.replace(at, 7, ".cache");
        EXPECT_EQ(XdgCacheDirectory(), expectedCache) << c.xdg.value_or("(unset)");
    }
}

TEST(OwnFiles, MissingFoldersAreMadeOwnerOnly) {
    ScratchDirectory scratch;
    // Set to something other than 0700, so that the later check can tell an untouched folder from
    // one the call has tightened.
    ASSERT_EQ(chmod(scratch.Path().c_str(), 0755), 0);
    const std::string deep = scratch / "a/b/atrel/";
    EXPECT_TRUE(EnsurePrivateDirectory(deep));
    EXPECT_EQ(ModeOf(scratch / "a"), 0700u);
    EXPECT_EQ(ModeOf(deep), 0700u);
    EXPECT_EQ(ModeOf(scratch.Path()), 0755u) << "a folder that was there is left alone";
    EXPECT_TRUE(EnsurePrivateDirectory(deep)) << "again: it is there";
    // A regular file now stands where a parent folder would be needed, so no folder can be made
    // below it.
    std::ofstream(scratch / "file") << "x";
    EXPECT_FALSE(EnsurePrivateDirectory(scratch / "file/atrel/"));
    EXPECT_FALSE(EnsurePrivateDirectory("relative/atrel/"));
}

// Members are initialized in the order they are declared, and the three after scratch use it, so
// scratch must stay first. The variable names the folder above config, because the functions add
// atrel/ themselves.
class OwnFilePlaces : public ::testing::Test {
  protected:
    ScratchDirectory scratch;
    std::string exe = scratch.MakeDirectory("bin") + "/";
    std::string config = scratch / "config/atrel/";
    ScopedVariable xdg{"XDG_CONFIG_HOME", scratch / "config"};

    // Makes the folder first, since an ofstream creates none. The cut keeps the last '/', which
    // marks the path as a directory.
    void Put(const std::string& path) {
        EnsurePrivateDirectory(path.substr(0, path.rfind('/') + 1));
        std::ofstream(path) << "x";
    }
};

TEST_F(OwnFilePlaces, ReadBesideTheExecutableFirstThenTheXdgFolder) {
    EXPECT_EQ(OwnFileToRead(exe, "Atrel.CFG"), exe + "Atrel.CFG") << "neither: beside";
    EXPECT_EQ(OwnFileWritePlaces(exe, "Atrel.CFG"),
              (std::vector<std::string>{exe + "Atrel.CFG", config + "Atrel.CFG"}));
    Put(config + "Atrel.CFG");
    EXPECT_EQ(OwnFileToRead(exe, "Atrel.CFG"), config + "Atrel.CFG");
    EXPECT_EQ(OwnFileWritePlaces(exe, "Atrel.CFG"), (std::vector<std::string>{config + "Atrel.CFG"}));
    Put(exe + "Atrel.CFG");
    EXPECT_EQ(OwnFileToRead(exe, "Atrel.CFG"), exe + "Atrel.CFG") << "both: beside wins";
    EXPECT_EQ(OwnFileWritePlaces(exe, "Atrel.CFG"), (std::vector<std::string>{exe + "Atrel.CFG"}));
}

TEST_F(OwnFilePlaces, AnInstallationsFolderIsNeverWrittenEvenWhenItCouldBe) {
    // The folder share/atrel beside bin is what makes exe count as an installation.
    scratch.MakeDirectory("share/atrel");
    EXPECT_TRUE(IsInstallation(exe));
    EXPECT_EQ(OwnFileWritePlaces(exe, "Atrel.DSK"), (std::vector<std::string>{config + "Atrel.DSK"}));
    // One put there by hand is still read, and saved back there.
    Put(exe + "Atrel.DSK");
    EXPECT_EQ(OwnFileToRead(exe, "Atrel.DSK"), exe + "Atrel.DSK");
    EXPECT_EQ(OwnFileWritePlaces(exe, "Atrel.DSK"), (std::vector<std::string>{exe + "Atrel.DSK"}));
}

TEST_F(OwnFilePlaces, ASaveRefusedBesideTheExecutableGoesToTheXdgFolder) {
    std::vector<std::string> tried;
    // Refuses by path prefix, with the Create kind that sends SaveOwnFile on to the next place.
    // For another path it opens a plain ofstream, so SaveOwnFile must have made the config folder
    // before calling it.
    auto writeRefusingExe = [&](const std::string& path) {
        tried.push_back(path);
        if (path.starts_with(exe)) return SaveResult{SaveError::Create, Status::FromErrno(EACCES)};
        std::ofstream(path) << "saved";
        return SaveResult{};
    };
    std::string path;
    EXPECT_TRUE(SaveOwnFile(exe, "Atrel.DSK", writeRefusingExe, path).Ok());
    EXPECT_EQ(path, config + "Atrel.DSK");
    EXPECT_EQ(tried, (std::vector<std::string>{exe + "Atrel.DSK", config + "Atrel.DSK"}));
    EXPECT_EQ(ModeOf(config), 0700u);

    // A write that fails after the file was made is the outcome: no second place.
    tried.clear();
    auto failWrite = [&](const std::string& p) {
        tried.push_back(p);
        return SaveResult{SaveError::Write, Status::FromErrno(ENOSPC)};
    };
    // A different name from the one above: Atrel.DSK now exists in the XDG folder and would have
    // only that place, while Atrel.CFG exists in neither and still has both.
    EXPECT_EQ(SaveOwnFile(exe, "Atrel.CFG", failWrite, path).kind, SaveError::Write);
    EXPECT_EQ(tried, (std::vector<std::string>{exe + "Atrel.CFG"}));

    // Refused everywhere: the last place tried is the one named.
    auto refuse = [](const std::string&) {
        return SaveResult{SaveError::Create, Status::FromErrno(EACCES)};
    };
    EXPECT_EQ(SaveOwnFile(exe, "Atrel.CFG", refuse, path).kind, SaveError::Create);
    EXPECT_EQ(path, config + "Atrel.CFG");
}

}  // namespace
}  // namespace atrel::testing
