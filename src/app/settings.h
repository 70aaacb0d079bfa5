#pragma once
// The settings file Ionvestra.ini: one line, "eng" or "ita".

#include <filesystem>
#include <optional>

namespace ionvestra::app {

enum class Language { English, Italian };

inline constexpr const char* settingsFileName = "Ionvestra.ini";

// What the first line of an existing settings file selects: "ita" or
// "eng" exactly (case-sensitive, no blanks; a trailing "\r" of a CRLF
// line is not part of the word). Anything else, an empty or unreadable
// file, selects nothing. Reads the first few bytes only, however large
// the file.
[[nodiscard]] std::optional<Language> readSettings(const std::filesystem::path& file);

// Creates the file holding "eng" when it does not exist; an existing
// file is never rewritten at start-up. Failure is silent.
void createDefaultSettings(const std::filesystem::path& file);

// Writes the single line "eng\r\n" or "ita\r\n". A kill at any moment
// leaves every name of the file reading the old language or the new one,
// and leaves no file of the write's own behind:
// - an existing file is written where it is (its owner, permissions and
//   hard links kept, also where its folder would not let it be replaced):
//   the new line over the start of the old text, then the rest cut off;
// - a new file is made unnamed in its folder and given its name only once
//   it holds the line.
// A link is written through to its target. A file that cannot be
// written, or that the user made read-only, is left as it was; no other
// file is ever opened, replaced or removed.
// Returns false when it does not write.
bool writeSettings(const std::filesystem::path& file, Language language);

// The steps of a write, for tests that stop a write between any two of
// them. Production code leaves the seam as it is.
enum class SaveStep { Open, Write, Sync, Truncate, Link, Close };
struct SaveSeam {
  void (*beforeStep)(SaveStep) = nullptr;
  // False: behave as on a file system that cannot make unnamed files.
  bool unnamedFiles = true;
};
SaveSeam& saveSeam();

}  // namespace ionvestra::app
