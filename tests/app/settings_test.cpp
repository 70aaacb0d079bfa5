#include "app/settings.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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
           ("ionvestra-settings-" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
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
    {"no_line_break", "eng", Language::English},
    {"carriage_return_at_end", "ita\r", Language::Italian},
    {"carriage_return_then_more", "ita\rx\n", std::nullopt},
    {"longer_word_no_break", "itaitaita", std::nullopt},
    {"short", "it", std::nullopt},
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

uid_t nobodyUid() {
  const passwd* nobody = getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_uid : 65534;
}

// A second user of a folder: the settings file (root's, when there is
// one) is written in place wherever the platform lets that user write it,
// keeping its owner and mode, also where the folder refuses new files or
// the replacing of others' files (sticky); a file the user may not write
// is left as it was.
struct SharedFolderCase {
  const char* name;
  unsigned folderMode;
  int fileMode;  // -1: no settings file yet
  bool written;
};
const SharedFolderCase kSharedFolders[] = {
    {"sticky_writable_file", 01777, 0666, true}, {"sticky_read_only_file", 01777, 0644, false},
    {"sticky_no_file", 01777, -1, true},         {"open_writable_file", 0777, 0666, true},
    {"open_read_only_file", 0777, 0644, false},  {"closed_writable_file", 0755, 0666, true},
    {"closed_no_file", 0755, -1, false},
};
class SharedFolder : public SettingsFile, public testing::WithParamInterface<SharedFolderCase> {};
TEST_P(SharedFolder, WritesInPlaceWhatThePlatformLetsAndKeepsTheOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make another user's file and become nobody";
  const auto& c = GetParam();
  if (c.fileMode >= 0) {
    write("ita\r\nmore\r\n");
    ASSERT_EQ(::chmod(file_.c_str(), static_cast<mode_t>(c.fileMode)), 0);
  }
  ASSERT_EQ(::chmod(dir_.c_str(), c.folderMode), 0);
  EXPECT_EQ(writeAsNobody(file_), c.written ? 1 : 0);
  ::chmod(dir_.c_str(), 0755);
  if (c.fileMode < 0) {
    EXPECT_EQ(fs::exists(file_), c.written);
    if (c.written) {
      struct stat st {};
      ASSERT_EQ(::stat(file_.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, nobodyUid());
      EXPECT_EQ(contents(), "eng\r\n");
    }
  } else {
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.fileMode));
    EXPECT_EQ(contents(), c.written ? "eng\r\n" : "ita\r\nmore\r\n");
  }
  EXPECT_TRUE(leftovers(c.fileMode < 0 && !c.written
                            ? std::initializer_list<const char*>{}
                            : std::initializer_list<const char*>{"Ionvestra.ini"})
                  .empty());
}
INSTANTIATE_TEST_SUITE_P(Table, SharedFolder, testing::ValuesIn(kSharedFolders),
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

// Something else under the settings' name, a FIFO or a directory, is
// neither read (a FIFO with no writer would hang a read) nor written.
TEST_F(SettingsFile, FifoOrDirectoryNamedLikeItIsLeftAlone) {
  for (const bool fifo : {true, false}) {
    fs::remove_all(file_);
    if (fifo)
      ASSERT_EQ(::mkfifo(file_.c_str(), 0666), 0);
    else
      fs::create_directory(file_);
    EXPECT_EQ(ionvestra::app::readSettings(file_), std::nullopt);
    EXPECT_FALSE(ionvestra::app::writeSettings(file_, Language::Italian));
    ionvestra::app::createDefaultSettings(file_);
    EXPECT_EQ(fs::is_fifo(file_), fifo);
    EXPECT_EQ(fs::is_directory(file_), !fifo);
    EXPECT_TRUE(leftovers({"Ionvestra.ini"}).empty());
  }
}

// Bytes this process has read through the platform so far.
std::uint64_t bytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// Start-up reads the first bytes only: a settings file of a gigabyte (a
// sparse one, so that the test costs no disk), with a line break or
// without, costs what a short one does. Read whole it took seconds and
// twice its size in memory.
TEST_F(SettingsFile, HugeFileIsReadOnlyAtItsStart) {
  if (!fs::exists("/proc/self/io")) GTEST_SKIP() << "no count of bytes read on this system";
  struct HugeCase {
    const char* start;
    std::optional<Language> language;
  };
  const HugeCase cases[] = {{"ita\r\n", Language::Italian},
                            {"eng\n", Language::English},
                            {"ita", std::nullopt},  // then NULs, no line break at all
                            {"", std::nullopt}};
  for (const auto& c : cases) {
    write(c.start);
    fs::resize_file(file_, std::uintmax_t{1} << 30);
    const std::uint64_t before = bytesRead();
    EXPECT_EQ(ionvestra::app::readSettings(file_), c.language) << c.start;
    // The count itself reads a few hundred bytes of /proc.
    EXPECT_LT(bytesRead() - before, 4096u) << c.start;
  }
}

TEST_F(SettingsFile, WithoutUnnamedFilesANewFileIsStillMade) {
  ionvestra::app::saveSeam().unnamedFiles = false;
  const bool written = ionvestra::app::writeSettings(file_, Language::Italian);
  ionvestra::app::saveSeam().unnamedFiles = true;
  EXPECT_TRUE(written);
  EXPECT_EQ(contents(), "ita\r\n");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(permsOf(file_)), 0666 & ~mask);
  EXPECT_TRUE(leftovers({"Ionvestra.ini"}).empty());
}

TEST_F(SettingsFile, NewFileTakesTheUsualPermissions) {
  EXPECT_TRUE(ionvestra::app::writeSettings(file_, Language::Italian));
  EXPECT_EQ(contents(), "ita\r\n");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(permsOf(file_)), 0666 & ~mask);
  EXPECT_TRUE(leftovers({"Ionvestra.ini"}).empty());
}

// A save killed before any of its steps (a crash, a logout that kills, a
// power cut) leaves no file of its own, and every name of the settings
// reads the old language or the new one, never an empty file. The child
// saves English over Italian and dies before its k-th step, for every k
// until a save runs through.
struct KillCase {
  const char* name;
  const char* old;  // nullptr: no settings file yet
  bool hardLink;    // a second name, other.ini
  bool link;        // Ionvestra.ini a symbolic link to real.ini
  bool unnamedFiles;
};
const KillCase kKills[] = {
    {"new_file", nullptr, false, false, true},
    {"new_file_without_unnamed_files", nullptr, false, false, false},
    {"same_length", "ita\r\n", false, false, true},
    {"shorter", "ita\n", false, false, true},
    {"longer", "ita\r\nmore lines\r\n", false, false, true},
    {"hard_link", "ita\r\nmore\r\n", true, false, true},
    {"link", "ita\r\nmore\r\n", false, true, true},
    {"dangling_link", nullptr, false, true, true},
};

int g_stepsLeft = 0;
void dieAtStep(ionvestra::app::SaveStep) {
  if (--g_stepsLeft == 0) ::raise(SIGKILL);
}

class KilledSave : public SettingsFile, public testing::WithParamInterface<KillCase> {
 protected:
  void prepare() {
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    const auto& c = GetParam();
    const fs::path real = c.link ? dir_ / "real.ini" : file_;
    if (c.link) fs::create_symlink("real.ini", file_);
    if (c.old != nullptr) std::ofstream(real, std::ios::binary) << c.old;
    if (c.hardLink) fs::create_hard_link(real, dir_ / "other.ini");
  }
  std::vector<fs::path> names() {
    const auto& c = GetParam();
    std::vector<fs::path> n{file_};
    if (c.hardLink) n.push_back(dir_ / "other.ini");
    return n;
  }
};
TEST_P(KilledSave, LeavesOldOrNewAndNothingElse) {
  const auto& c = GetParam();
  const std::string next = "eng\r\n";
  const std::string old = c.old != nullptr ? c.old : "";
  int killed = 0;
  for (int k = 1; k < 20; ++k) {
    prepare();
    const pid_t child = fork();
    if (child == 0) {
      ionvestra::app::saveSeam().unnamedFiles = c.unnamedFiles;
      g_stepsLeft = k;
      ionvestra::app::saveSeam().beforeStep = dieAtStep;
      _exit(ionvestra::app::writeSettings(file_, Language::English) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::vector<const char*> expected{"Ionvestra.ini"};
    if (c.hardLink) expected.push_back("other.ini");
    if (c.link) expected.push_back("real.ini");
    std::vector<std::string> extra;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const auto name = e.path().filename().string();
      if (std::find_if(expected.begin(), expected.end(),
                       [&](const char* x) { return name == x; }) == expected.end())
        extra.push_back(name);
    }
    EXPECT_TRUE(extra.empty()) << "killed before step " << k << ": " << extra.front();
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      for (const auto& n : names()) EXPECT_EQ(contentsOf(n), next) << n;
      EXPECT_GE(killed, 3);
      return;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++killed;
    for (const auto& n : names()) {
      const std::string now = contentsOf(n);
      if (c.old == nullptr && !fs::exists(n)) continue;  // still no file
      // Without unnamed files a new file is made under its name and then
      // written: killed between the two it is empty and reads as missing.
      if (c.old == nullptr && now.empty() && !c.unnamedFiles) continue;
      // The new line over the old text's start, its tail not yet cut off,
      // already reads the new language.
      const bool mixed = old.size() > next.size() && now == next + old.substr(next.size());
      EXPECT_TRUE(now == old || now == next || mixed)
          << "killed before step " << k << ", " << n << " holds \"" << now << "\"";
      EXPECT_NE(ionvestra::app::readSettings(n), std::nullopt)
          << "killed before step " << k << ", " << n;
    }
  }
  ADD_FAILURE() << "the save never ran through";
}
INSTANTIATE_TEST_SUITE_P(Table, KilledSave, testing::ValuesIn(kKills),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
