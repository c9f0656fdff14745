/*
 * Runs the text layer on a host whose ANSI code page is switched between 1252, with one byte per
 * character, and 932, with one or two. The counters and conversions depend on the flags that are
 * set up after each switch, so a test picks its page before it calls them. The later tests go
 * through the wrappers for files, profiles, registry, locale and drawing, and compare their
 * answers with fixed values or with the host's direct call. The code page is state of the whole
 * process, and the fixture puts 1252 back after each test.
 */
#include "platform/text_api.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "platform/uni_locale_shell.h"
#include "platform/uni_system.h"
#include "resources/strings.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Runs the application constructor's steps on a host of the given code page.
class TextApiTest : public ::testing::Test {
 protected:
  // The page is set before the flags are initialised, because the flags follow the page:
  // DbcsEnabled goes from 0 to 1 with 932.
  void UsePage(UINT page) {
    ASSERT_TRUE(SetHostCodePage(page));
    InitTextApiFlags();
  }
  // Tests that never choose a page rely on this; LocaleAndStandIns expects the locale to answer
  // 1252.
  void TearDown() override { UsePage(1252); }
};

TEST_F(TextApiTest, FlagsAfterTheConstructor) {
  UsePage(1252);
  EXPECT_EQ(WideApiAvailable, 1);
  EXPECT_EQ(DbcsEnabled, 0);
  EXPECT_EQ(LeadByteTable[0x82], 0);
  UsePage(932);
  EXPECT_EQ(DbcsEnabled, 1);
  EXPECT_NE(LeadByteTable[0x82], 0);
  // In page 932 the lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC, so 0xA0 lies just past the first
  // range.
  EXPECT_EQ(LeadByteTable[0xA0], 0);
}

TEST_F(TextApiTest, DoubleByteCountersSplitATrailingLeadByte) {
  const char text[] = "ab\x82";
  int split = -1;
  UsePage(1252);
  EXPECT_EQ(DbcsCharCount(text, 3, &split), 3);
  EXPECT_EQ(split, 0);
  UsePage(932);
  // The bytes a and b are two characters. The lead byte at the end has no trail byte, so it is
  // left out of the count and reported through split.
  EXPECT_EQ(DbcsCharCount(text, 3, &split), 2);
  EXPECT_EQ(split, 1);
  EXPECT_EQ(DbcsCharCount("\x82\xa0x", 3, &split), 2);
  EXPECT_EQ(split, 0);
  EXPECT_EQ(DbcsCharCount("a\0bc", 4, &split), 4);  // after the terminator a byte is a character
  // Two characters here are the double-byte one and x, so 2 + 1 = 3 bytes.
  EXPECT_EQ(DbcsCharsToBytes("\x82\xa0xy", 2, 10), 3);
  EXPECT_EQ(WideToNarrowN(u""), 0);
  // U+3042 takes two bytes in page 932 and x takes one; with a limit of one character the next
  // line gets 2.
  EXPECT_EQ(WideToNarrowN(u"\u3042x"), 3);
  EXPECT_EQ(WideToNarrow(u"\u3042x", 1), 2);
  EXPECT_EQ(DbcsStrCompareNoCase("abc", "ABC"), 0);
  EXPECT_EQ(DbcsStrCompareNoCase("\x82\x61", "\x82\x41"), 1);  // the trail byte keeps its case
  // A memo whose double-byte character spans two read blocks counts it once.
  std::string memo(1023, 'a');
  // The lead byte lands at offset 1023 and its trail byte at 1024. All 1025 bytes therefore hold
  // 1023 + 1 = 1024 characters, while the first 1024 bytes hold 1023 and a split one.
  memo += "\x82\xa0";
  const auto read = [&](char* buffer, uint32_t offset, int count) {
    // Near the end of the memo the reader answers fewer bytes than were asked for.
    const int n = std::min<int>(count, static_cast<int>(memo.size() - offset));
    memo.copy(buffer, static_cast<size_t>(n), offset);
    return n;
  };
  EXPECT_EQ(MemoCharCount(1025, 1025, &split, read), 1024);
  EXPECT_EQ(split, 0);
  EXPECT_EQ(MemoCharCount(1025, 1024, &split, read), 1023);
  EXPECT_EQ(split, 1);
  // Asking for 20 bytes of a memo of 10 is refused with -1.
  EXPECT_EQ(MemoCharCount(10, 20, &split, read), -1);
  UsePage(1252);
  EXPECT_EQ(WideToNarrowN(u""), 0);
  EXPECT_EQ(WideToNarrow(u"abc", 2), 2);
}

TEST_F(TextApiTest, ConversionPrimitives) {
  UsePage(1252);
  char narrow[16];
  char16_t wide[16];
  // The count leaves out the terminator: four characters, with U+00E9 as the single byte 0xE9.
  EXPECT_EQ(ToNarrowString(u"Caf\u00e9", narrow), 4);
  EXPECT_STREQ(narrow, "Caf\xe9");
  EXPECT_EQ(ToWideString("Caf\xe9", wide), 4);
  EXPECT_EQ(std::u16string(wide), u"Caf\u00e9");
  EXPECT_EQ(ToWideStringN("abcdef", wide, 3), 3);  // fails: n is answered
  EXPECT_EQ(ToWideStringN("ab", wide, 3), 3);      // two characters and the terminator
  EXPECT_EQ(ToNarrowCount(u"abc", narrow, 2), 2);
  EXPECT_EQ(ToWideCount("xyz", wide, 3), 3);
  // In place: the narrow text is read before the wide one is written over it.
  char16_t shared[8];
  // Four bytes, so that the terminator is copied along with the text.
  std::memcpy(shared, "abc", 4);
  EXPECT_EQ(ToWideString(reinterpret_cast<char*>(shared), shared), 3);
  EXPECT_EQ(std::u16string(shared), u"abc");
  // The literal's own terminator is the empty string that closes the list: a, 0, b, 0, 0 makes 5.
  // The narrow list below makes 6 in the same way.
  EXPECT_EQ(MultiStringLength(u"a\0b\0"), 5);
  EXPECT_EQ(MultiStringLengthNarrow("a\0bc\0"), 6);
}

TEST_F(TextApiTest, SprintfAndFormatMessage) {
  char16_t out[64];
  EXPECT_EQ(UniSprintf(out, u"%s=%d", u"w", 12), 4);
  EXPECT_EQ(std::u16string(out), u"w=12");
  UniSprintf(out, u"[%s]", static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(std::u16string(out), u"[(null)]");
  const FormatArg args[] = {u"X.DBF"};
  // The answer is the length without the terminator; "File X.DBF not found" has 20 characters.
  EXPECT_EQ(UniFormatMessage(FORMAT_MESSAGE_FROM_STRING, u"File %1 not found", 0, 0, out, 64, args), 20u);
  EXPECT_EQ(std::u16string(out), u"File X.DBF not found");
}

TEST_F(TextApiTest, StringResourcesByNumber) {
  // The table has to be registered before UniLoadString can find a string by its number.
  RegisterStringTable(nullptr, [](UINT id) { return ResourceString(id); });
  char16_t text[128];
  const int n = UniLoadString(nullptr, 10001, text, 128);
  EXPECT_EQ(std::u16string(text, static_cast<size_t>(n)), ResourceString(10001));
  EXPECT_GT(n, 0);
  // A number without a string answers 0 and still leaves an empty, terminated buffer.
  EXPECT_EQ(UniLoadString(nullptr, 9, text, 128), 0);
  EXPECT_EQ(text[0], 0);
}

TEST_F(TextApiTest, FilesProfileAndRegistryThroughTheWrappers) {
  const fs::path root = fs::temp_directory_path() / ("vorn-uni-" + std::to_string(::getpid()));
  fs::create_directories(root / "dir");
  std::ofstream(root / "dir" / "x.txt") << "hello";
  ASSERT_TRUE(SetDriveFolder(u'C', root.string()));
  HANDLE h = UniCreateFile(u"C:\\DIR\\X.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  // The first handle was opened with share mode 0, so a second open fails for as long as it is
  // held. The different case of the path still leads to the same file.
  EXPECT_EQ(UniCreateFile(u"C:\\Dir\\x.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(h);
  EXPECT_TRUE(UniWritePrivateProfileString(u"S", u"k", u"v", u"C:\\dir\\VORN.INI"));
  char16_t buffer[16];
  // A null key asks for the names of the section's keys, each ended by a zero, with one more zero
  // at the end. "k" and its zero make 2; the closing zero is not counted.
  EXPECT_EQ(UniGetPrivateProfileString(u"s", nullptr, u"", buffer, 16, u"c:\\DIR\\vorn.ini"), 2u);
  EXPECT_EQ(std::u16string(buffer, 3), std::u16string(u"k\0\0", 3));
  SetDriveFolder(u'C', "/");
  fs::remove_all(root);

  setenv("VORN_REGISTRY_DIR", (root / "reg").c_str(), 1);
  ResetRegistryForTests();
  HKEY key = nullptr;
  ASSERT_EQ(UniRegCreateKey(HKEY_CURRENT_USER, u"Software\\Tazra\\VORN\\Series1", &key), ERROR_SUCCESS);
  const char16_t abc[] = u"abc";
  EXPECT_EQ(UniRegSetValueEx(key, u"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(abc), sizeof abc), ERROR_SUCCESS);
  DWORD size = 0;
  // With no data buffer the call only reports the size: four char16_t units with the terminator, 8
  // bytes.
  EXPECT_EQ(UniRegQueryValueEx(key, u"v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 8u);
  RegCloseKey(key);
  ResetRegistryForTests();
  unsetenv("VORN_REGISTRY_DIR");
  fs::remove_all(root);
}

TEST_F(TextApiTest, LocaleAndStandIns) {
  char16_t buffer[32];
  // This count includes the terminator: four digits and one zero make 5.
  EXPECT_EQ(UniGetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, buffer, 32), 5);
  EXPECT_EQ(std::u16string(buffer), u"1252");
  // Only three characters of each string take part, so the differing X and Y are not reached.
  EXPECT_EQ(UniCompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"abcX", 3, u"ABCY", 3), CSTR_EQUAL);
  EXPECT_EQ(UniCompareString(LOCALE_USER_DEFAULT, 0, u"a", -1, u"b", -1), CSTR_LESS_THAN);
  EXPECT_EQ(UniWNetAddConnection(u"\\\\server\\share", nullptr, u"F:"), ERROR_NO_NETWORK);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(UniShellExecute(nullptr, u"open", u"C:\\nothing.here", nullptr, nullptr, 1)),
            SE_ERR_FNF);
  // The third field is the day of the week and the fourth the day of the month, hence "07" in the
  // result.
  SYSTEMTIME date{2024, 3, 5, 7, 0, 0, 0, 0};
  EXPECT_GT(UniGetDateFormat(LOCALE_USER_DEFAULT, 0, &date, u"dd MMM yyyy", buffer, 32), 0);
  EXPECT_EQ(std::u16string(buffer), u"07 Mar 2024");
}

// The text-metrics call goes through "GetTextMetricsW" of the GDI32 module.
TEST_F(TextApiTest, TextMetricsComeThroughTheDrawingModule) {
  HDC hdc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"MS Sans Serif");
  HGDIOBJ old = SelectObject(hdc, font);
  unsigned char record[60] = {};
  EXPECT_EQ(CallGetTextMetricsW(hdc, record), 1);
  TEXTMETRICW tm{};
  GetTextMetricsW(hdc, &tm);
  // The record's fields end at byte 57: eleven LONGs, four wide characters and five single bytes.
  // The rest of the 60 bytes is padding and is not compared.
  EXPECT_EQ(std::memcmp(record, &tm, 57), 0);
  char narrow[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(UniToNarrowForDC(hdc, u"abcd", narrow, 4), 4) << "an ANSI font takes the ANSI page";
  // The font is taken out of the device context before it is deleted, since a selected object must
  // not be deleted.
  SelectObject(hdc, old);
  DeleteObject(font);
  DeleteDC(hdc);
}

}  // namespace
}  // namespace vorn
