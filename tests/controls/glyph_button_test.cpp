// The glyph button is a window of the bitmap push-button class that the
// loaded resource library registers, and keeps the settings it is sent.
#include <gtest/gtest.h>

#include "controls/classes/glyph_button.h"
#include "host/os/gdi.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

TEST(GlyphButton, CreatesTheBitmapButtonClassAndKeepsItsSettings) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 80}, nullptr, 0));
  {
    CGlyphButton missing;  // no library has registered the class yet
    EXPECT_FALSE(missing.Create(u"OK", WS_CHILD, RECT{0, 0, 60, 24}, &parent, 10390));
  }
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());
  ASSERT_NE(library, nullptr);
  CGlyphButton button;
  ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE, RECT{10, 10, 70, 34}, &parent, 10391));
  char16_t name[32] = {};
  GetClassNameW(button.hwnd, name, 32);
  EXPECT_EQ(std::u16string(name), u"BQenBtnIIa");
  EXPECT_EQ(button.GetDlgCtrlID(), 10391);
  HDC screen = GetDC(nullptr);
  HBITMAP glyph = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(nullptr, screen);
  struct Row {
    WPARAM index;
    LPARAM value;
  } rows[] = {{0, 1}, {1, 1}, {3, 1}, {7, reinterpret_cast<LPARAM>(glyph)}, {15, static_cast<LPARAM>(RGB(128, 0, 128))}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    button.SetAttribute(row.index, row.value);
    EXPECT_EQ(button.GetAttribute(row.index), row.value);
  }
  button.DestroyWindow();
  EXPECT_NE(GetObjectType(glyph), 0u);  // the bitmap stays the caller's
  DeleteObject(glyph);
  parent.DestroyWindow();
  FreeLibrary(library);
}

}  // namespace
}  // namespace vorn
