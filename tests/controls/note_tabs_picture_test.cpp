// The look of the tab control a NoteBook is made of: two rows of tabs with
// the selected tab's row next to the page, and the same tabs as buttons.
#include <gtest/gtest.h>

#include "host/os/common_controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "tests/controls/test_parent.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

// Renders a tab control with five tabs inside a fresh parent window and compares the parent's
// picture with a stored golden image, once as tabs and once as buttons. SetUp makes the parent and
// font that MakeTabs needs, and each test passes only the styles that differ.
class NoteTabs : public ::testing::Test {
 protected:
  void SetUp() override {
    const INITCOMMONCONTROLSEX init{sizeof init, 0x7FF};
    InitCommonControlsEx(&init);
    parent_ = testing_windows::MakeTestParent(u"NoteTabsParent", &DefWindowProcW, 240, 110);
    font_ = CreateFontW(-13, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"DejaVu Sans");
  }
  void TearDown() override {
    // Destroying the parent also destroys its child tab control, so the font is deleted only once
    // no window uses it.
    DestroyWindow(parent_);
    DeleteObject(font_);
  }
  HWND MakeTabs(DWORD style) {
    HWND tab = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | style, 5, 5, 230, 100, parent_, nullptr,
                               nullptr, nullptr);
    SendMessageW(tab, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    for (const char16_t* t : {u"Orders", u"Customers", u"Parts", u"Suppliers", u"Notes"}) {
      TCITEMW item{TCIF_TEXT};
      item.pszText = const_cast<LPWSTR>(t);
      // Index 99 is past the end, so each tab is appended and the order of the list is kept.
      SendMessageW(tab, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
    }
    // The index counts from zero, so 1 selects Customers.
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    InvalidateRect(parent_, nullptr, kTrue);
    // UpdateWindow paints at once, without a message loop, so the picture is complete before it is
    // compared.
    UpdateWindow(parent_);
    UpdateWindow(tab);
    return tab;
  }
  HWND parent_ = nullptr;
  HFONT font_ = nullptr;
};

TEST_F(NoteTabs, PictureOfTwoRows) {
  HWND tab = MakeTabs(TCS_MULTILINE);
  // A wrong row count ends the test before any picture is compared.
  ASSERT_EQ(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0), 2);
  testing_pictures::ExpectMatchesGolden(parent_, CONTROLS_GOLDEN, "note_tabs_rows");
}

TEST_F(NoteTabs, PictureOfButtons) {
  MakeTabs(TCS_MULTILINE | TCS_BUTTONS);
  testing_pictures::ExpectMatchesGolden(parent_, CONTROLS_GOLDEN, "note_tabs_buttons");
}

}  // namespace
}  // namespace vorn
