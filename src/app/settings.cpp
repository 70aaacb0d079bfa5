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

  // Beside the target, so that the rename stays within one file system.
  fs::path temp = *target;
  temp += ".tmp";
  ::unlink(temp.c_str());  // a stale one, or a link someone left there: never written through
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, language == Language::Italian ? "ita\r\n" : "eng\r\n");
  if (ok && existing.present) {
    // The file keeps its permissions, and its owner where we may give it.
    ok = ::fchmod(fd, existing.st.st_mode & 07777) == 0;
    if (ok && geteuid() == 0) (void)!::fchown(fd, existing.st.st_uid, existing.st.st_gid);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), target->c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace ionvestra::app
