#include "app/settings.h"

#include <fstream>
#include <string>
#include <system_error>

namespace ionvestra::app {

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
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << (language == Language::Italian ? "ita" : "eng") << "\r\n";
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace ionvestra::app
