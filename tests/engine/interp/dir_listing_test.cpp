/*
 * Runs the directory listing against real files in a scratch folder and compares the captured text
 * line by line. The fixture makes that folder the current directory and records its name in the
 * interpreter's form, so a listing can be asked for by folder or with an empty one. Drive totals
 * depend on the machine, so only their wording is checked.
 */
#include "engine/interp/dir_listing.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/interp/startup.h"
#include "platform/path_names.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class DirListing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("vorn_dir_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    RegisterOutputDevices(&output_);
    saved_ = fs::current_path();
    fs::current_path(folder_);
    here_ = GetCurrentDirectoryName();
  }
  void TearDown() override {
    RegisterOutputDevices(nullptr);
    // The process leaves the folder before it is deleted, so the current directory stays valid.
    fs::current_path(saved_);
    fs::remove_all(folder_);
  }
  // A DBF header of the kind with the record count at offset 4.
  void Table(const char* name, uint8_t kind, uint32_t count) {
    // Each table is just these 64 bytes, which gives the size column its 64 and three tables their
    // 192.
    std::string bytes(64, '\0');
    bytes[0] = static_cast<char>(kind);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::vector<std::u16string> Lines() {
    std::vector<std::u16string> lines;
    const std::u16string text = output_.Take();
    size_t start = 0;
    for (size_t at; (at = text.find(u'\n', start)) != std::u16string::npos; start = at + 1)
      lines.push_back(text.substr(start, at - start));
    // The text after the last line break counts as a line too, so four breaks give five lines.
    lines.push_back(text.substr(start));
    return lines;
  }
  fs::path folder_, saved_;
  std::u16string here_;
  testing::CaptureOutput output_;
};

TEST_F(DirListing, FilesOfAPatternAndTheSummary) {
  // The comma expression creates the empty file and yields its path, since resize_file needs an
  // existing file.
  fs::resize_file((std::ofstream(folder_ / "big.txt"), folder_ / "big.txt"), 1234567);
  std::ofstream(folder_ / "other.dat") << "x";
  const std::u16string pattern = u"*.txt";
  ListDirectory(&pattern, here_, false);
  const std::vector<std::u16string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], u"");
  EXPECT_EQ(lines[1].substr(0, 36), u"big.txt                     1234567 ");
  EXPECT_EQ(lines[2], u"1,234,567 bytes in 1 file");
  EXPECT_NE(lines[3].find(u"bytes remaining on drive"), std::u16string::npos);
  EXPECT_NE(lines[4].find(u"bytes total on drive"), std::u16string::npos);
}

TEST_F(DirListing, TablesWithTheirRecordCounts) {
  Table("three.dbf", 3, 3);
  Table("level7.dbf", 2, 9);
  Table("broken.dbf", 5, 4);
  ListDirectory(nullptr, here_, false);
  std::vector<std::u16string> lines = Lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_NE(lines[1].find(u"# Records"), std::u16string::npos);
  std::vector<std::u16string> tables(lines.begin() + 2, lines.begin() + 5);
  // Sorted because the order in which a directory yields its files is not fixed.
  std::sort(tables.begin(), tables.end());
  // The counts 4 and 9 were stored in the headers, but kinds 5 and 2 show a word instead; only
  // kind 3 shows its number.
  EXPECT_EQ(tables[0], u"broken.dbf               unknown            64");
  EXPECT_EQ(tables[1], u"level7.dbf                   n/a            64");
  EXPECT_EQ(tables[2].substr(0, 33), u"three.dbf                      3 ");
  EXPECT_EQ(lines[5], u"192 bytes in 3 files");
  const std::u16string none = u"nothing";
  ListDirectory(&none, u"", false);
  lines = Lines();
  ASSERT_EQ(lines.size(), 5u) << "without a folder: the current one, on its drive";
  EXPECT_EQ(lines[2], u"0 bytes in 0 files");
  EXPECT_NE(lines[3].find(u"bytes remaining on drive"), std::u16string::npos);
  EXPECT_NE(lines[4].find(u"bytes total on drive"), std::u16string::npos);
  // Years since 1980 sit above bit 9, the month above bit 5 and the day below, so 26, 3 and 9 mean
  // 9 March 2006.
  EXPECT_EQ(PackedDateText((26 << 9) | (3 << 5) | 9).size(), 8u) << "03/09/06 in the default form";
}

}  // namespace
}  // namespace vorn
