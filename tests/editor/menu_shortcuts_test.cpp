// The source editor's menu shortcut texts: modifiers in the order Shift,
// Ctrl, Alt, the named keys, function keys, character accelerators, and
// the text behind an item's first tab replaced.
#include <gtest/gtest.h>

#include "editor/menu_shortcuts.h"

namespace vorn::editor {
namespace {

TEST(MenuShortcuts, TextsOfAccelerators) {
  struct Case {
    ACCEL accel;
    std::u16string text;
  } cases[] = {
      {{FVIRTKEY | FCONTROL | FSHIFT, VK_F1 + 3, 1}, u"Shift+Ctrl+F4"},
      {{FVIRTKEY | FCONTROL, VK_RETURN, 1}, u"Ctrl+Enter"},
      {{FVIRTKEY | FALT, VK_F1 + 23, 1}, u"Alt+F24"},
      {{FVIRTKEY, 0x2E, 1}, u"Del"},
      {{FVIRTKEY | FCONTROL, 'S', 1}, u"Ctrl+S"},
      {{0, 19, 1}, u"Ctrl+S"},  // a character accelerator: Ctrl+S's character
  };
  for (const Case& c : cases) EXPECT_EQ(AcceleratorText(c.accel), c.text);
}

TEST(MenuShortcuts, ItemsGetTheirShortcutBehindTheTab) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 100, u"&Save\tOld");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, 101, u"&Close");
  AppendMenuW(file, MF_STRING, 102, u"&Other");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  WriteMenuShortcuts(bar, {{FVIRTKEY | FCONTROL | FSHIFT, VK_F1 + 3, 100}, {FVIRTKEY | FCONTROL, 'W', 101}});
  char16_t text[64] = {};
  GetMenuStringW(file, 0, text, 64, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(text), u"&Save\tShift+Ctrl+F4");
  GetMenuStringW(file, 2, text, 64, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(text), u"&Close\tCtrl+W");
  GetMenuStringW(file, 3, text, 64, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(text), u"&Other");
  DestroyMenu(bar);
}

}  // namespace
}  // namespace vorn::editor
