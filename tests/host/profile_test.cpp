#include "host/os/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/os/paths.h"
#include "host/os/text.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vorn-ini-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    file_ = folder_ / "vorn.ini";
    name_ = Utf8ToUtf16(file_.string());
  }
  void TearDown() override { fs::remove_all(folder_); }
  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::u16string Get(const char16_t* section, const char16_t* key, const char16_t* def = u"?", DWORD size = 64) {
    char16_t buffer[256];
    const DWORD n = GetPrivateProfileStringW(section, key, def, buffer, size, name_.c_str());
    return std::u16string(buffer, n);
  }
  fs::path folder_, file_;
  std::u16string name_;
};

TEST_F(ProfileTest, ReadsWithWindowsSemantics) {
  Write(
      "; settings\r\n"
      "[Desktop]\r\n"
      "  Width = 640  \r\n"
      "Title=\"  quoted  \"\r\n"
      "Single='x'\r\n"
      "width=second\r\n"
      ";Height=1\r\n"
      "Bare\r\n"
      "[desktop]\r\n"
      "Depth=8\r\n");
  struct Case {
    const char16_t* section;
    const char16_t* key;
    std::u16string value;
  };
  // section, key, value                          // row
  const Case cases[] = {
      {u"DESKTOP", u"WIDTH", u"640"},                // 1: case ignored, blanks trimmed, first wins
      {u"Desktop", u"Title", u"  quoted  "},         // 2: one pair of quotes removed
      {u"Desktop", u"Single", u"x"},                 // 3
      {u"Desktop", u"Height", u"?"},                 // 4: a comment is no key
      {u"Desktop", u"Depth", u"?"},                  // 5: the second section of a name is not read
      {u"Desktop", u"Bare", u""},                    // 6
      {u"Other", u"Width", u"?"},                    // 7
  };
  for (const Case& c : cases) EXPECT_EQ(Get(c.section, c.key), c.value) << Utf16ToUtf8(c.key);
  EXPECT_EQ(Get(u"Desktop", u"Width", u"?", 3), u"64");  // cut to size - 1
  EXPECT_EQ(Get(u"Desktop", u"None", u"dflt   "), u"dflt");  // trailing blanks of the default go
  EXPECT_EQ(GetPrivateProfileIntW(u"Desktop", u"Width", 7, name_.c_str()), 640u);
  EXPECT_EQ(GetPrivateProfileIntW(u"Desktop", u"None", 7, name_.c_str()), 7u);
}

TEST_F(ProfileTest, NullKeyListsEndInTwoTerminators) {
  Write("[A]\r\nk1=1\r\nK2=2\r\n[B]\r\n");
  char16_t buffer[32];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  const DWORD n = GetPrivateProfileStringW(u"a", nullptr, u"", buffer, 32, name_.c_str());
  EXPECT_EQ(n, 6u);
  EXPECT_EQ(std::u16string(buffer, 8), std::u16string(u"k1\0K2\0\0#", 8));
  const DWORD sections = GetPrivateProfileStringW(nullptr, nullptr, u"", buffer, 32, name_.c_str());
  EXPECT_EQ(std::u16string(buffer, sections + 1), std::u16string(u"A\0B\0\0", 5));
  // A list that does not fit is cut and still ends in two terminators.
  const DWORD cut = GetPrivateProfileStringW(u"A", nullptr, u"", buffer, 4, name_.c_str());
  EXPECT_EQ(cut, 2u);
  EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"k1\0\0", 4));
  // An empty list is two terminators.
  EXPECT_EQ(GetPrivateProfileStringW(u"B", nullptr, u"", buffer, 32, name_.c_str()), 0u);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 0);
}

TEST_F(ProfileTest, WritesKeepTheRestOfTheFile) {
  Write("; top\r\n[A]\r\nkeep=1\r\nOld=x\r\n\r\n[B]\r\nz=9\r\n");
  EXPECT_TRUE(WritePrivateProfileStringW(u"a", u"old", u"y", name_.c_str()));   // replaced, spelling kept
  EXPECT_TRUE(WritePrivateProfileStringW(u"A", u"New", u"n", name_.c_str()));   // appended to the section
  EXPECT_TRUE(WritePrivateProfileStringW(u"C", u"c", u"3", name_.c_str()));     // a new section at the end
  EXPECT_TRUE(WritePrivateProfileStringW(u"A", u"keep", nullptr, name_.c_str()));  // null value: key goes
  EXPECT_TRUE(WritePrivateProfileStringW(u"B", nullptr, nullptr, name_.c_str()));  // null key: section goes
  EXPECT_EQ(Read(), "; top\r\n[A]\r\nOld=y\r\nNew=n\r\n\r\n[C]\r\nc=3\r\n");
  // Nothing is left behind by the atomic replacement.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST_F(ProfileTest, NewFileReadsBackThroughConfigparser) {
  EXPECT_TRUE(WritePrivateProfileStringW(u"CommandSettings", u"LDriver", u"ANSI", name_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(u"CommandSettings", u"Language", u"EN", name_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(u"Desktop", u"Caption", u"Caf\u00e9", name_.c_str()));
  EXPECT_EQ(Read(), "[CommandSettings]\r\nLDriver=ANSI\r\nLanguage=EN\r\n[Desktop]\r\nCaption=Caf\xe9\r\n");
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser()\n"
      "c.read(sys.argv[1], encoding='cp1252')\n"
      "print(c['CommandSettings']['ldriver'], c['CommandSettings']['language'], c['Desktop']['caption'].encode('utf-8').hex())\n";
  const fs::path py = folder_ / "read.py";
  std::ofstream(py) << script;
  const std::string command = "/usr/bin/python3 " + py.string() + " " + file_.string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  const bool got = fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  ASSERT_TRUE(got);
  EXPECT_EQ(std::string(line), "ANSI EN 436166c3a9\n");
}

TEST_F(ProfileTest, SectionsAsLists) {
  EXPECT_TRUE(WritePrivateProfileSectionW(u"S", u"a=1\0b=2\0", name_.c_str()));
  char16_t buffer[32];
  const DWORD n = GetPrivateProfileSectionW(u"s", buffer, 32, name_.c_str());
  EXPECT_EQ(std::u16string(buffer, n + 1), std::u16string(u"a=1\0b=2\0\0", 9));
  EXPECT_TRUE(WritePrivateProfileSectionW(u"S", u"c=3\0", name_.c_str()));
  EXPECT_EQ(Read(), "[S]\r\nc=3\r\n");
}

// Reads come from the file's parse while the file is unchanged: a change made
// in place by another writer, with the same size, is seen by the next read,
// whether it comes at once after the parse or once the parse is old enough
// to be kept.
TEST_F(ProfileTest, AChangeInPlaceIsSeenByTheNextRead) {
  for (const int settle : {0, 60}) {
    Write("[A]\r\nk=1\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(settle));
    EXPECT_EQ(Get(u"A", u"k"), u"1");
    {
      std::fstream in_place(file_, std::ios::in | std::ios::out | std::ios::binary);
      in_place.seekp(7);
      in_place.put('2');
    }
    EXPECT_EQ(Get(u"a", u"K"), u"2") << "after " << settle << " ms";
    // A replacement (a new file under the name) is seen the same way.
    std::ofstream(folder_ / "next.ini", std::ios::binary) << "[A]\r\nk=3\r\n";
    fs::rename(folder_ / "next.ini", file_);
    EXPECT_EQ(Get(u"A", u"k"), u"3");
  }
}

}  // namespace
}  // namespace vorn
