// The clipboard exchange: the three registered formats, text put as ANSI
// bytes only once its copy is built, copies read back within their block,
// and blocks labelled or taken as they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/clipboard_exchange.h"
#include "host/os/clipboard.h"
#include "host/os/global_memory.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

std::string ClipboardBytes(UINT format) {
  size_t length = 0;
  char* copy = GetClipboardText(format, true, &length);
  if (copy == nullptr) return "<none>";
  std::string bytes(copy, length);
  FreeClipboardTextCopy(copy);
  return bytes;
}

TEST(ClipboardExchange, ThreeFormatsRegisteredOnceInIndexOrder) {
  RegisterClipboardFormats();
  const char16_t* names[] = {u"Tazra", u"Data Records", u"Forms Object"};
  for (int i = 0; i < CClipboard::kFormatCount; ++i) {
    UINT format = CClipboard::GetFormat(i);
    EXPECT_GE(format, 0xC000u);
    if (i > 0) EXPECT_GT(format, CClipboard::GetFormat(i - 1));
    char16_t name[32] = {};
    GetClipboardFormatNameW(format, name, 32);
    EXPECT_EQ(std::u16string(name), names[i]);
  }
  UINT again = CClipboard::GetFormat(2);
  RegisterClipboardFormats();
  EXPECT_EQ(CClipboard::GetFormat(2), again);
  EXPECT_EQ(CClipboard::GetFormat(3), 0u);
}

TEST(ClipboardExchange, TextGoesAsAnsiBytesOnlyOnceItsCopyIsBuilt) {
  ASSERT_TRUE(PutClipboardString(u"caf\u00e9", 0));
  EXPECT_TRUE(CClipboard::IsFormatAvailable(0));
  EXPECT_EQ(ClipboardBytes(0), std::string("caf\xe9\0", 5));
  // An empty text is one zero byte.
  ASSERT_TRUE(PutClipboardText(u"", 0, 0));
  EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string(1, '\0'));
  // No memory for the copy: false, and the clipboard keeps its text.
  ASSERT_TRUE(PutClipboardString(u"kept", 0));
  SetGlobalMemoryLimit(GlobalMemoryInUse());
  EXPECT_FALSE(PutClipboardString(u"lost", 0));
  SetGlobalMemoryLimit(SIZE_MAX);
  EXPECT_EQ(ClipboardBytes(0), std::string("kept\0", 5));
  // Another window holds the clipboard open: false, nothing changes.
  HWND other = CreateWindowExW(0, u"Static", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenClipboard(other));
  EXPECT_FALSE(PutClipboardString(u"refused", 0));
  CloseClipboard();
  EXPECT_EQ(ClipboardBytes(0), std::string("kept\0", 5));
  DestroyWindow(other);
}

TEST(ClipboardExchange, ACopyNeverReadsPastItsBlock) {
  // A block without a zero byte: the whole block, its last byte made 0.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(block), "abc", 3);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_TEXT, block), nullptr);
  CloseClipboard();
  EXPECT_EQ(ClipboardBytes(0), std::string("ab\0", 3));
  // Without the copy flag: the clipboard's own block, locked.
  size_t length = 0;
  char* locked = GetClipboardText(0, false, &length);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(std::string(locked, length), "abc");
  EXPECT_TRUE(UnlockClipboardData(locked));
  EXPECT_FALSE(UnlockClipboardData(nullptr));
  // A format that is not there: none.
  EXPECT_EQ(GetClipboardText(CClipboard::GetFormat(CClipboard::kTazra), true), nullptr);
}

TEST(ClipboardExchange, BlocksLabelledOrTakenAsTheyAre) {
  // Wide text converted in place with the ANSI code page, labelled OEM.
  const char16_t wide[] = u"\u00e9t\u00e9";
  void* memory = AllocDdeShareMemory(sizeof wide);
  ASSERT_NE(memory, nullptr);
  std::memcpy(memory, wide, sizeof wide);
  ASSERT_TRUE(PutClipboardData(memory, CF_OEMTEXT));
  size_t length = 0;
  char* oem = GetClipboardText(CF_OEMTEXT, false, &length);
  ASSERT_NE(oem, nullptr);
  EXPECT_EQ(std::string(oem, length), std::string("\xe9t\xe9\0", 4));
  UnlockClipboardData(oem);
  // With 0x8000 the bytes go unchanged.
  memory = AllocDdeShareMemory(4);
  std::memcpy(memory, "\x01\x02\x03\x00", 4);
  ASSERT_TRUE(PutClipboardData(memory, CF_TEXT | kClipboardRawBytes));
  EXPECT_EQ(ClipboardBytes(0), std::string("\x01\x02\x03\0", 4));
  // A block never handed over is freed by its owner.
  memory = AllocDdeShareMemory(16);
  ASSERT_NE(memory, nullptr);
  FreeDdeShareMemory(memory);
  EXPECT_FALSE(PutClipboardData(nullptr, 0));
}

}  // namespace
}  // namespace vorn
