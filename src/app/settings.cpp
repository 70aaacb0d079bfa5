#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

namespace ionvestra::app {

namespace {

namespace fs = std::filesystem;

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

// Whether an existing target may be replaced, and the mode and owner the
// new file takes over. A file that cannot be written is left as it was:
// the platform's own check with our effective ids decides, and a file
// the user has made read-only (no write bit at all) counts as such even
// for root, whom the mode does not stop. A rename only needs the
// directory, so without this a read-only file would be swapped out.
struct Existing {
  bool present = false;
  bool replaceable = true;
  struct stat st {};
};

Existing examine(const fs::path& target) {
  Existing e;
  if (::stat(target.c_str(), &e.st) != 0) {
    e.replaceable = errno == ENOENT;
    return e;
  }
  e.present = true;
  e.replaceable = S_ISREG(e.st.st_mode) && (e.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                  ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
  return e;
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}


// "Empty it and write": for a file that must keep its identity (a hard
// link) or that cannot be replaced (its folder refuses new files).
bool writeInPlace(const fs::path& target, const std::string& line) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, line);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

// mkstemp makes its file 0600; a settings file made from nothing gets
// what an ordinary create would give it under the process's umask.
mode_t defaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<Language> readSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line == "ita") return Language::Italian;
  if (line == "eng") return Language::English;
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
  const Existing existing = examine(*target);
  if (!existing.replaceable) return false;
  const std::string line = language == Language::Italian ? "ita\r\n" : "eng\r\n";

  // A hard link's other names would keep the old file after a rename:
  // such a file is emptied and written where it is.
  if (existing.present && existing.st.st_nlink > 1) return writeInPlace(*target, line);

  // Beside the target, so that the rename stays within one file system,
  // under a name made for this write alone: a file the user keeps there
  // under any name is never opened, replaced or removed.
  fs::path pattern = *target;
  pattern += ".XXXXXX";
  std::string temp = pattern.string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    // A folder that lets us write the file but not create one beside it.
    return existing.present && writeInPlace(*target, line);
  }
  bool ok = writeAll(fd, line);
  // The new file takes the old one's permissions, and its owner where we
  // may give it; a new settings file gets the usual ones.
  const mode_t mode = existing.present ? existing.st.st_mode & 07777 : defaultMode();
  ok = ok && ::fchmod(fd, mode) == 0;
  if (ok && existing.present && geteuid() == 0)
    (void)!::fchown(fd, existing.st.st_uid, existing.st.st_gid);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), target->c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace ionvestra::app
