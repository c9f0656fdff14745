// The look-in controls tell their host about focus changes, bracketing their
// own focus handling, and offer it Alt+character before the default
// mnemonic handling; string lists sort by collation with and without case.
#include <gtest/gtest.h>

#include <vector>

#include "controls/lookin/lookin_support.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/text_api.h"
#include "test_parent.h"

namespace vorn {
namespace {

struct Heard {
  UINT message;
  WPARAM wParam;
  HWND focus;
};
std::vector<Heard> heard;
LRESULT sysCharAnswer = 0;

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kChildSetFocusBegin || message == kChildSetFocusEnd || message == kChildSysChar ||
      (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU)) {
    heard.push_back({message, message == WM_SYSCOMMAND ? static_cast<WPARAM>(lParam) : wParam, GetFocus()});
    return message == kChildSysChar ? sysCharAnswer : 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(LookInSupport, FocusIsBracketedForTheHostAndAltKeysAreOfferedToItFirst) {
  HWND host = testing_windows::MakeTestParent(u"LookInHost", HostProc, 300, 120);
  ASSERT_NE(host, nullptr);
  CWnd parent;
  ASSERT_TRUE(parent.Attach(host));
  CDirectoryAndDatabaseComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, RECT{5, 5, 200, 100}, &parent,
                           kLookInComboId));
  heard.clear();
  combo.SetFocus();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].message, kChildSetFocusBegin);
  EXPECT_EQ(heard[0].wParam, kLookInComboId);
  EXPECT_EQ(heard[1].message, kChildSetFocusEnd);
  EXPECT_EQ(heard[1].wParam, kLookInComboId);
  EXPECT_EQ(heard[1].focus, combo.GetSafeHwnd());  // the combo has the focus when the end notice arrives

  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());
  ASSERT_NE(library, nullptr);
  {
    CDirectoryGlyphButton browse;
    ASSERT_TRUE(browse.Create(u"...", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{205, 5, 230, 25}, &parent,
                              kLookInBrowseId));
    heard.clear();
    browse.SetFocus();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].wParam, kLookInBrowseId);
    EXPECT_EQ(heard[1].wParam, kLookInBrowseId);
    // A host that leaves Alt+letter alone: the key gets the default mnemonic handling.
    const LPARAM altDown = 1 << 29;
    for (LRESULT answer : {0, 1}) {
      SCOPED_TRACE(answer);
      sysCharAnswer = answer;
      heard.clear();
      browse.SendMessage(WM_SYSCHAR, u'x', altDown);
      ASSERT_GE(heard.size(), 1u);
      EXPECT_EQ(heard[0].message, kChildSysChar);
      EXPECT_EQ(heard[0].wParam, static_cast<WPARAM>(u'x'));
      const bool keyMenu = heard.size() > 1 && heard[1].message == WM_SYSCOMMAND;
      EXPECT_EQ(keyMenu, answer == 0);
    }
    browse.DestroyWindow();
  }
  // A typed letter chooses the entry it begins, through the wide layer or,
  // without it, through the combo box's own procedure.
  combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"alpha"));
  combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"beta"));
  const int32_t wide = WideApiAvailable;
  for (int32_t flag : {1, 0}) {
    SCOPED_TRACE(flag);
    WideApiAvailable = flag;
    combo.SendMessage(CB_SETCURSEL, 0, 0);
    combo.SendMessage(WM_CHAR, u'b', 1);
    EXPECT_EQ(combo.SendMessage(CB_GETCURSEL, 0, 0), 1);
  }
  WideApiAvailable = wide;
  combo.DestroyWindow();
  parent.Detach();
  DestroyWindow(host);
  FreeLibrary(library);
}

TEST(LookInSupport, StringListsSortByCollationAndIgnoringCase) {
  CStringArraySortable names{u"b", u"A", u"c"};
  names.SortNoCase();
  EXPECT_EQ(names, (CStringArraySortable{u"A", u"b", u"c"}));
  // Collation order, not the order of the character codes.
  CStringArraySortable folders{u"zeta", u"Banana", u"apple"};
  folders.Sort();
  EXPECT_EQ(folders, (CStringArraySortable{u"apple", u"Banana", u"zeta"}));
  EXPECT_LT(CStringArraySortable::CompareCollate(&folders[0], &folders[1]), 0);
  const std::u16string upper = u"ABC", lower = u"abc";
  EXPECT_EQ(CStringArraySortable::CompareNoCase(&upper, &lower), 0);
  EXPECT_NE(CStringArraySortable::CompareCollate(&upper, &lower), 0);
  CStringArraySortable one{u"x"};
  one.Sort();
  EXPECT_EQ(one.size(), 1u);
}

}  // namespace
}  // namespace vorn
