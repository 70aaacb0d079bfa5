#include "app/settings.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ionvestra::app::Language;

class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a "/": as a path it would make a
    // folder inside a folder, and only the inner one would be removed.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() /
           ("ionvestra-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "Ionvestra.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string contents() { return contentsOf(file_); }
  static std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every entry of the directory tree but the ones named: no temporary
  // file may be left behind.
  std::vector<std::string> leftovers(std::initializer_list<const char*> expected) {
    std::vector<std::string> extra;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      const auto rel = fs::relative(e.path(), dir_).generic_string();
      bool known = false;
      for (const char* x : expected) known = known || rel == x;
      if (!known) extra.push_back(rel);
    }
    return extra;
  }
  static fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions(); }
  fs::path dir_, file_;
};

struct FirstLineCase {
  const char* name;
  const char* bytes;
  std::optional<Language> language;
};
const FirstLineCase kFirstLines[] = {
    {"ita", "ita", Language::Italian},
    {"ita_crlf_and_more_lines", "ita\r\neng\r\n", Language::Italian},
    {"eng", "eng\n", Language::English},
    {"capitalised", "Ita\n", std::nullopt},
    {"trailing_blank", "ita \n", std::nullopt},
    {"word", "italiano\n", std::nullopt},
    {"empty", "", std::nullopt},
    {"blank_first_line", "\nita\n", std::nullopt},
};
class FirstLine : public SettingsFile, public testing::WithParamInterface<FirstLineCase> {};
TEST_P(FirstLine, OnlyExactWordsSelect) {
  write(GetParam().bytes);
  EXPECT_EQ(ionvestra::app::readSettings(file_), GetParam().language);
}
INSTANTIATE_TEST_SUITE_P(Table, FirstLine, testing::ValuesIn(kFirstLines),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(SettingsFile, MissingFileIsCreatedHoldingEng) {
  EXPECT_EQ(ionvestra::app::readSettings(file_), std::nullopt);
  ionvestra::app::createDefaultSettings(file_);
  EXPECT_EQ(contents(), "eng\r\n");
}

TEST_F(SettingsFile, ExistingFileIsNeverRewrittenAtStart) {
  write("Ita\nsomething\n");
  ionvestra::app::createDefaultSettings(file_);
  EXPECT_EQ(contents(), "Ita\nsomething\n");
}

TEST_F(SettingsFile, WriteReplacesWholeFileWithOneCrlfLine) {
  write("ita\nextra line\n");
  EXPECT_TRUE(ionvestra::app::writeSettings(file_, Language::English));
  EXPECT_EQ(contents(), "eng\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "Ionvestra.ini.tmp"));
}

TEST_F(SettingsFile, UnwritableDirectoryFailsQuietlyAndKeepsNothing) {
  const fs::path missing = dir_ / "no-such-dir" / "Ionvestra.ini";
  EXPECT_FALSE(ionvestra::app::writeSettings(missing, Language::Italian));
  ionvestra::app::createDefaultSettings(missing);
  EXPECT_FALSE(fs::exists(missing));
}

// A settings file the user made read-only is left as it was at exit.
// Regression: it was replaced through the temporary file's rename, then
// held the new language with new permissions. Checked as we run (the
// suite runs as root, whom the mode does not stop) and as a user whom the
// platform refuses.
TEST_F(SettingsFile, ReadOnlyFileIsLeftAsItWas) {
  write("ita\r\nmore\r\n");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(ionvestra::app::writeSettings(file_, Language::English));
  EXPECT_EQ(contents(), "ita\r\nmore\r\n");
  EXPECT_EQ(permsOf(file_), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(leftovers({"Ionvestra.ini"}).empty());
}

// Runs writeSettings in a child process under the unprivileged user
// "nobody"; the result is the child's exit code (1 written, 0 not).
int writeAsNobody(const fs::path& file) {
  const passwd* nobody = getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
    _exit(ionvestra::app::writeSettings(file, Language::English) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct OtherUserCase {
  const char* name;
  fs::perms mode;
  bool written;
};
const OtherUserCase kOtherUsers[] = {
    {"read_only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
    {"writable", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                     fs::perms::others_write,
     true},
};
class OtherUser : public SettingsFile, public testing::WithParamInterface<OtherUserCase> {};
TEST_P(OtherUser, WritesOnlyWhatThePlatformLets) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  // The directory lets anyone create the temporary file and rename it.
  fs::permissions(dir_, fs::perms::all);
  write("ita\r\n");
  fs::permissions(file_, GetParam().mode);
  EXPECT_EQ(writeAsNobody(file_), GetParam().written ? 1 : 0);
  EXPECT_EQ(contents(), GetParam().written ? "eng\r\n" : "ita\r\n");
  EXPECT_EQ(permsOf(file_), GetParam().mode);
  EXPECT_TRUE(leftovers({"Ionvestra.ini"}).empty());
}
INSTANTIATE_TEST_SUITE_P(Table, OtherUser, testing::ValuesIn(kOtherUsers),
                         [](const auto& i) { return std::string(i.param.name); });

// A link named Ionvestra.ini stays a link: its target takes the new line,
// written beside the target and renamed there, keeping its permissions.
// Regression: the link was replaced by a plain file.
TEST_F(SettingsFile, LinkIsWrittenThroughToItsTarget) {
  fs::create_directories(dir_ / "real");
  const fs::path target = dir_ / "real" / "lang.ini";
  std::ofstream(target, std::ios::binary) << "ita\r\n";
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/lang.ini", file_);
  EXPECT_TRUE(ionvestra::app::writeSettings(file_, Language::English));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
  EXPECT_EQ(fs::read_symlink(file_), "real/lang.ini");
  EXPECT_EQ(contentsOf(target), "eng\r\n");
  EXPECT_EQ(permsOf(target), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(leftovers({"Ionvestra.ini", "real", "real/lang.ini"}).empty());
}

TEST_F(SettingsFile, ChainOfLinksReachesTheLastTarget) {
  const fs::path target = dir_ / "lang.ini";
  std::ofstream(target, std::ios::binary) << "eng\r\n";
  fs::create_symlink(target, dir_ / "middle.ini");  // absolute
  fs::create_symlink("middle.ini", file_);          // relative
  EXPECT_TRUE(ionvestra::app::writeSettings(file_, Language::Italian));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "middle.ini")));
  EXPECT_EQ(contentsOf(target), "ita\r\n");
  EXPECT_TRUE(leftovers({"Ionvestra.ini", "middle.ini", "lang.ini"}).empty());
}

TEST_F(SettingsFile, LinkToAReadOnlyTargetLeavesBoth) {
  const fs::path target = dir_ / "lang.ini";
  std::ofstream(target, std::ios::binary) << "ita\r\n";
  fs::permissions(target, fs::perms::owner_read);
  fs::create_symlink("lang.ini", file_);
  EXPECT_FALSE(ionvestra::app::writeSettings(file_, Language::English));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
  EXPECT_EQ(contentsOf(target), "ita\r\n");
  EXPECT_TRUE(leftovers({"Ionvestra.ini", "lang.ini"}).empty());
}

TEST_F(SettingsFile, LoopOfLinksIsNotReplaced) {
  fs::create_symlink("other.ini", file_);
  fs::create_symlink("Ionvestra.ini", dir_ / "other.ini");
  EXPECT_FALSE(ionvestra::app::writeSettings(file_, Language::English));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "other.ini")));
}

// A file of the user's that happens to bear the name a temporary file
// might have is never touched. Regression: every exit deleted
// "Ionvestra.ini.tmp" beside the settings.
TEST_F(SettingsFile, UsersOwnFileBesideIsKept) {
  write("ita\r\n");
  std::ofstream(dir_ / "Ionvestra.ini.tmp", std::ios::binary) << "my notes";
  EXPECT_TRUE(ionvestra::app::writeSettings(file_, Language::English));
  EXPECT_EQ(contents(), "eng\r\n");
  EXPECT_EQ(contentsOf(dir_ / "Ionvestra.ini.tmp"), "my notes");
  EXPECT_TRUE(leftovers({"Ionvestra.ini", "Ionvestra.ini.tmp"}).empty());
}

// A hard link's other name must see the new language too: replacing the
// file by a renamed one would split the two names.
TEST_F(SettingsFile, HardLinkIsWrittenInPlace) {
  write("ita\r\nmore\r\n");
  fs::create_hard_link(file_, dir_ / "other.ini");
  EXPECT_TRUE(ionvestra::app::writeSettings(file_, Language::English));
  EXPECT_EQ(contents(), "eng\r\n");
  EXPECT_EQ(contentsOf(dir_ / "other.ini"), "eng\r\n");
  EXPECT_EQ(fs::hard_link_count(file_), 2u);
  EXPECT_TRUE(leftovers({"Ionvestra.ini", "other.ini"}).empty());
}

// A writable settings file in a folder the user may not write to: no
// temporary file can be made there, so the file itself is emptied and
// written. Checked as the user nobody, whom the folder refuses.
TEST_F(SettingsFile, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  write("ita\r\nmore\r\n");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                    fs::perms::others_write;
  fs::permissions(file_, mode);
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(writeAsNobody(file_), 1);
  EXPECT_EQ(contents(), "eng\r\n");
  EXPECT_EQ(permsOf(file_), mode);
  EXPECT_TRUE(leftovers({"Ionvestra.ini"}).empty());
}

}  // namespace
