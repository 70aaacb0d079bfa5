#include "app/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ionvestra::app::Language;

class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ionvestra-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "Ionvestra.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string contents() {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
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

}  // namespace
