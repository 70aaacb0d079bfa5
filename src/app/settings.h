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
// file, selects nothing.
[[nodiscard]] std::optional<Language> readSettings(const std::filesystem::path& file);

// Creates the file holding "eng" when it does not exist; an existing
// file is never rewritten at start-up. Failure is silent.
void createDefaultSettings(const std::filesystem::path& file);

// Writes the single line "eng\r\n" or "ita\r\n" through a temporary file
// of its own (made exclusively beside the target, removed only by this
// write) renamed into place, so an interrupted write never leaves a
// half-written settings file. A link is written through to its target;
// the file keeps its permissions. A hard link, or a file whose folder
// refuses new files, is emptied and written in place instead, so every
// name of it keeps reading the same. A file that cannot be written, or
// that the user made read-only, is left as it was.
// Returns false (and leaves the old file) when it does not write.
bool writeSettings(const std::filesystem::path& file, Language language);

}  // namespace ionvestra::app
