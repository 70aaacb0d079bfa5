#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

namespace ionvestra::app {

namespace {

namespace fs = std::filesystem;

void step(SaveStep s) {
  if (saveSeam().beforeStep != nullptr) saveSeam().beforeStep(s);
}

// The file a write lands in. A symbolic link, or a chain of them, is
// followed to its last target (relative targets from the link's own
// directory), so the link itself is never replaced by a plain file.
// Nothing for a loop or an unreadable link.
std::optional<fs::path> finalTarget(const fs::path& file) {
  fs::path p = file;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    const auto status = fs::symlink_status(p, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return std::nullopt;
    if (!fs::is_symlink(status)) return p;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) return std::nullopt;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return std::nullopt;
}

// Whether an existing file may be written. The platform's own check with
// our effective ids decides, and a file the user has made read-only (no
// write bit at all) counts as such even for root, whom the mode does not
// stop.
bool writable(const fs::path& target, const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

bool writeAllAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

// The line at the file's start, then on disk.
bool writeAndSync(int fd, std::string_view line) {
  step(SaveStep::Write);
  if (!writeAllAt(fd, line, 0)) return false;
  step(SaveStep::Sync);
  return ::fsync(fd) == 0;
}

bool closeFile(int fd) {
  step(SaveStep::Close);
  return ::close(fd) == 0;
}

// An existing file keeps its identity: its owner, its permissions, every
// hard link to it, and its place in a folder that lets it be written but
// not replaced. The line goes over the start of the old text in one write
// of a few bytes, which a kill cannot split; the first line then already
// reads the new language, and only after it is on disk is the old text's
// tail cut off. No moment leaves the file empty.
bool writeInPlace(const fs::path& target, const struct stat& examined, std::string_view line) {
  step(SaveStep::Open);
  // Non-blocking and checked after opening: what was examined as a plain
  // file may have been swapped for a FIFO or another file meanwhile.
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == examined.st_dev &&
            st.st_ino == examined.st_ino;
  if (ok) ok = writeAndSync(fd, line);
  if (ok && st.st_size > static_cast<off_t>(line.size())) {
    step(SaveStep::Truncate);
    ok = ::ftruncate(fd, static_cast<off_t>(line.size())) == 0 && ::fsync(fd) == 0;
  }
  return closeFile(fd) && ok;
}

// Gives an unnamed file its name; never replaces a file that has one.
bool linkInto(int fd, const fs::path& target) {
  step(SaveStep::Link);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return true;
  if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return false;
  // Without /proc: the descriptor itself, which needs the privilege to
  // search any folder.
  return ::linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0;
}

enum class Created { Written, Exists, Failed };

// A new file: made unnamed in the target's folder, so that a kill before
// it is complete leaves nothing there, and named only once it holds the
// line. Mode: what an ordinary create gives under the process's umask.
Created createNew(const fs::path& target, std::string_view line) {
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  step(SaveStep::Open);
  int fd = saveSeam().unnamedFiles ? ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                                   : (errno = EOPNOTSUPP, -1);
  if (fd >= 0) {
    bool ok = writeAndSync(fd, line);
    bool linked = ok && linkInto(fd, target);
    const int linkError = errno;
    ok = closeFile(fd) && ok;
    if (linked) return ok ? Created::Written : Created::Failed;
    return ok && linkError == EEXIST ? Created::Exists : Created::Failed;
  }
  // A file system that makes no unnamed files (a kernel that reads the
  // flag as a directory open says EISDIR): the file is made under its own
  // name and written at once, in one write. A kill between the two leaves
  // an empty new file, which reads as a missing one.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Created::Failed;
  fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Created::Exists : Created::Failed;
  const bool ok = writeAndSync(fd, line);
  return closeFile(fd) && ok ? Created::Written : Created::Failed;
}

}  // namespace

SaveSeam& saveSeam() {
  static SaveSeam seam;
  return seam;
}

std::optional<Language> readSettings(const std::filesystem::path& file) {
  // "ita\r\n" is the longest first line that selects anything: nothing
  // past it is read, so a huge file costs no more than a short one.
  constexpr std::size_t enough = 5;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  char buffer[enough] = {};
  std::size_t got = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    while (got < enough) {
      const ssize_t n = ::read(fd, buffer + got, enough - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  const std::string_view head(buffer, got);
  if (head.size() < 3) return std::nullopt;
  const std::string_view word = head.substr(0, 3), rest = head.substr(3);
  const bool wholeLine = rest.empty() || rest.front() == '\n' ||
                         (rest.front() == '\r' && (rest.size() == 1 || rest[1] == '\n'));
  if (!wholeLine) return std::nullopt;
  if (word == "ita") return Language::Italian;
  if (word == "eng") return Language::English;
  return std::nullopt;
}

void createDefaultSettings(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec) || ec) return;
  writeSettings(file, Language::English);
}

bool writeSettings(const std::filesystem::path& file, Language language) {
  const auto target = finalTarget(file);
  if (!target) return false;
  const std::string_view line = language == Language::Italian ? "ita\r\n" : "eng\r\n";
  // Twice at most: a file that appears while a new one is being made is
  // then written in place.
  for (int attempt = 0; attempt < 2; ++attempt) {
    struct stat st {};
    if (::stat(target->c_str(), &st) == 0)
      return writable(*target, st) && writeInPlace(*target, st, line);
    if (errno != ENOENT) return false;
    const Created created = createNew(*target, line);
    if (created != Created::Exists) return created == Created::Written;
  }
  return false;
}

}  // namespace ionvestra::app
