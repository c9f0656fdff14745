/*
 * Exercises the registry calls against a temporary store made afresh for each test. Keys and
 * values go in through the API and are read back through it, or compared with the text files that
 * hold them, user.reg and machine.reg. ResetRegistryForTests stands for a restart: what is read
 * after it must come from those files and the built-in defaults, so the tests close their keys
 * before it and open them again after. Some tests work the other way round, writing a file by hand
 * and resetting to see what is accepted.
 */
#include "host/os/registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/os/text.h"
#include "tests/temp_registry.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Owns the temporary registry for one test. folder_ is where its text files appear, and it is
// valid only while registry_ lives.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_ = std::make_unique<TempRegistry>("vorn-reg-");
    folder_ = registry_->folder;
  }
  void TearDown() override { registry_.reset(); }
  // A file that cannot be opened reads as an empty string, so the caller's comparison is what
  // fails.
  std::string FileText(const char* name) const {
    std::ifstream in(folder_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Stores text with its terminator, as REG_SZ data is expected to have. The size is in bytes:
  // "abc" gives (3 + 1) * 2 = 8. The copy is needed because a string_view need not end in a
  // terminator. A null name sets the key's default value.
  static LONG SetString(HKEY key, const char16_t* name, std::u16string_view text) {
    std::u16string data(text);
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * 2));
  }
  std::unique_ptr<TempRegistry> registry_;
  fs::path folder_;
};

TEST_F(RegistryTest, StringOfThreeCharactersReportsEightBytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Tazra\\VORN\\Series1\\Test", &key), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key, u"Name", u"abc"), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // Null data asks only for type and size. The name differs in case from the one stored and must
  // still match.
  EXPECT_EQ(RegQueryValueExW(key, u"NAME", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 8u);
  char16_t text[8];
  size = 4;  // too small
  EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_MORE_DATA);
  // A failed read still reports the size needed, so a caller can allocate 8 bytes and try again.
  EXPECT_EQ(size, 8u);
  // The size is both input and output, so it has to be set to the buffer's capacity before each
  // read.
  size = sizeof text;
  EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"abc");
  const DWORD number = 0x12345678;
  ASSERT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  DWORD back = 0;
  size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"count", nullptr, &type, reinterpret_cast<BYTE*>(&back), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(back, number);
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, MissingKeysEnumerationAndDeletion) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\T", &key), ERROR_SUCCESS);
  HKEY sub = nullptr;
  // Created out of order and in mixed case, so the sorted result below cannot come from creation
  // order or from plain code-unit order, which would also put "Alpha" first but says nothing of
  // case.
  for (const char16_t* name : {u"beta", u"Alpha", u"gamma"}) {
    ASSERT_EQ(RegCreateKeyW(key, name, &sub), ERROR_SUCCESS);
    RegCloseKey(sub);
  }
  SetString(key, u"z", u"1");
  SetString(key, u"a", u"2");
  std::u16string keys, values;
  char16_t name[32];
  DWORD index = 0;
  LONG rc;
  while ((rc = RegEnumKeyW(key, index++, name, 32)) == ERROR_SUCCESS) keys += std::u16string(name) + u",";
  EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(keys, u"Alpha,beta,gamma,");  // sorted regardless of case
  for (index = 0;; ++index) {
    // Counts characters, not bytes. The call overwrites it with the name's length without the
    // terminator, so it must be set again on each pass.
    DWORD n = 32;
    rc = RegEnumValueW(key, index, name, &n, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) break;
    values += std::u16string(name, n) + u",";
  }
  EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(values, u"z,a,");  // in the order they were made
  // "Alpha" needs six characters with its terminator, so three are too few.
  DWORD small = 3;
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &small, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\T"), ERROR_ACCESS_DENIED);  // it has subkeys
  EXPECT_EQ(RegDeleteKeyW(key, u"BETA"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(key, u"beta"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(key, u"Z"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"Z"), ERROR_FILE_NOT_FOUND);
  DWORD subKeys = 0, valueCount = 0;
  EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &valueCount, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  // Alpha and gamma remain after beta is deleted, and of the values only "a" is left.
  EXPECT_EQ(subKeys, 2u);
  EXPECT_EQ(valueCount, 1u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, SeededKeysAndTheMachineOverlay) {
  HKEY key = nullptr;
  // Nothing has been written yet, so this key can only come from the built-in defaults.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\CurrentControlSet\\Control\\Nls\\Codepage", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  char16_t text[16];
  DWORD size = sizeof text;
  EXPECT_EQ(RegQueryValueExW(key, u"ACP", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"1252");
  // Changing and removing defaults lands in the user's overlay, as differences.
  EXPECT_EQ(SetString(key, u"ACP", u"932"), ERROR_SUCCESS);
  // A default cannot simply be left out of the overlay, or it would return at the next start. Its
  // removal is recorded as a "=-" line.
  EXPECT_EQ(RegDeleteValueW(key, u"OEMCP"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Tazra\\VORN\\Series1", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // Only the two changes are in the file. The key opened just before, and defaults that were not
  // touched, must not appear.
  EXPECT_EQ(FileText("machine.reg"),
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Nls\\Codepage]\n"
            "\"ACP\"=\"932\"\n\"OEMCP\"=-\n");
  // A fresh start reads the overlay over the defaults.
  ResetRegistryForTests();
  // The path is spelled in another case than the one saved, so the lookup must ignore case in
  // every part of it.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\currentcontrolset\\Control\\Nls\\Codepage", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  size = sizeof text;
  EXPECT_EQ(RegQueryValueExW(key, u"ACP", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"932");
  EXPECT_EQ(RegQueryValueExW(key, u"OEMCP", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // HKEY_CLASSES_ROOT is the Classes key of the machine.
  ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, u".prg", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // The key made through one root is found through the other, again regardless of case.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Classes\\.PRG", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, TypedValuesSurviveTheTextFile) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Types", &key), ERROR_SUCCESS);
  const char16_t multi[] = u"a\0bc\0";  // the literal adds the closing empty string
  const BYTE binary[] = {0, 1, 0xFE, 0xFF};
  // Holds the characters that a quoted, line-based file must escape: a quote, a backslash and a
  // line break.
  const std::u16string tricky = u"quote \" and \\ and\nline";
  RegSetValueExW(key, u"multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
  RegSetValueExW(key, u"bin", 0, REG_BINARY, binary, sizeof binary);
  // Fourteen bytes are the six characters of %HOME% and a terminator, two bytes each.
  RegSetValueExW(key, u"expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(u"%HOME%"), 14);
  SetString(key, u"tricky", tricky);
  SetString(key, nullptr, u"default");
  RegCloseKey(key);
  // Drops what is in memory, so the reads below prove what the file kept.
  ResetRegistryForTests();
  ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, u"Software\\Types", &key), ERROR_SUCCESS);
  BYTE data[64];
  DWORD type = 0, size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"multi", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_MULTI_SZ);
  // Compared as counted bytes, because the data contains zeros that would end a plain string
  // comparison early. The list is six units, 12 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string(reinterpret_cast<const char*>(multi), sizeof multi));
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"bin", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string(reinterpret_cast<const char*>(binary), 4));
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"expand", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"tricky", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(data)), tricky);
  char16_t text[16];
  // This older call also counts in bytes. It takes a subkey path, not a value name, and reads that
  // key's default value.
  LONG length = sizeof text;
  EXPECT_EQ(RegQueryValueW(HKEY_CURRENT_USER, u"Software\\Types", text, &length), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"default");
  RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedFilesAreReadDefensively) {
  // The stream below does not create folders, so the folder has to exist first.
  fs::create_directories(folder_);
  // Only "ok" is well formed. The other lines have a bad number, a missing quote, a bad hex digit,
  // no syntax at all, an unknown root and an unclosed key header. The temporary stream closes at
  // the end of the statement, so the text is on disk before the reset.
  std::ofstream(folder_ / "user.reg") << "REGEDIT4\n"
                                         "[HKEY_CURRENT_USER\\Software\\Good]\n"
                                         "\"ok\"=dword:0000000c\n"
                                         "\"bad\"=dword:xyz\n"
                                         "\"unterminated=\"x\n"
                                         "\"hex\"=hex:01,0g\n"
                                         "garbage line\n"
                                         "[HKEY_NOWHERE\\X]\n"
                                         "\"lost\"=\"1\"\n"
                                         "[HKEY_CURRENT_USER\\Software\\Good\n";
  ResetRegistryForTests();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, u"Software\\Good", &key), ERROR_SUCCESS);
  DWORD values = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  // One value means that each bad line was dropped without losing the good one, and that "lost"
  // was not attached to the previous key.
  EXPECT_EQ(values, 1u);
  DWORD v = 0, size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"ok", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size), ERROR_SUCCESS);
  // The digits after dword: are hexadecimal, so 0000000c is 12.
  EXPECT_EQ(v, 12u);
  RegCloseKey(key);
  // A file that is not a registry file at all gives no keys.
  std::ofstream(folder_ / "user.reg") << "\x01\x02garbage\n[HKEY_CURRENT_USER\\Software\\Evil]\n";
  // The key line itself is well formed this time, but the file lacks the REGEDIT4 header, so none
  // of it is taken.
  ResetRegistryForTests();
  EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, u"Software\\Evil", &key), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace vorn
