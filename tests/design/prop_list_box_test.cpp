// The property list over a fake inspector: the row height and split, the
// current row and top index under the keys and the mouse, the split dragged
// out of the list, and what a row draws.
#include "design/inspector/prop_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/inspector/property_inspector.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Rows "row 0" ... with values; every fifth a collapsed category header.
struct FakeInspector final : IPropertyInspector {
  std::vector<std::u16string> values;
  // Both vectors keep the keys in the order they arrive, so a test can compare which handler got
  // which key and in what sequence.
  std::vector<UINT> listKeys, frameKeys;
  std::vector<int> toggled;
  int saved = 0;
  HFONT font = nullptr;
  int IsListActive() override { return 1; }
  int IsRowDisplayOnly(int index) override { return index % 2; }
  int IsMainInspector() override { return 1; }
  int IsRowValueDefault(int index) override { return index % 3 ? 1 : 0; }
  int GetRowName(int index, std::u16string& name) override {
    // The digit is the last one of the index, so rows 2 and 12 are both named "row 2" and a name
    // does not identify a row.
    name = u"row " + std::u16string(1, static_cast<char16_t>(u'0' + index % 10));
    return index % 5 == 0 ? kShapeCollapsed : kShapeInCategory;
  }
  HFONT GetInspectorFont() override { return font; }
  uint16_t GetRowEditFlags(int) override { return 3; }
  int CommitRowText(int) override { return 0; }
  int CommitRowTextLive() override { return 1; }
  int ChangeRowValueType(std::u16string_view, std::u16string_view) override { return 0; }
  int CommitReferenceChoice(HWND) override { return 0; }
  void GetRowValueText(int index, std::u16string& text) override {
    // A negative index, or one past the end, gives an empty text instead of reading outside the
    // vector.
    text = index >= 0 && size_t(index) < values.size() ? values[size_t(index)] : std::u16string();
  }
  int GetRowDrawMode() override { return 2; }
  int IsRowDateTime(int) override { return 0; }
  int RememberRowText(int, std::u16string_view) override { return 0; }
  int HandleListKey(UINT key) override {
    listKeys.push_back(key);
    return 1;
  }
  int RunRowBuilder(uint16_t) override { return 0; }
  void FillReferenceDropDown(HWND, uint16_t, std::u16string_view, const RECT*, int*) override {}
  void PassToList(int) override {}
  void ToggleCategory(int index) override { toggled.push_back(index); }
  // The condition must stay the same as in GetRowName, or a row would draw as a header and not
  // toggle as one.
  int IsCategoryRow(int index) override { return index % 5 == 0; }
  void SaveInspectorState() override { ++saved; }
  int IsInspectorActive() override { return 1; }
  int HandleFrameKey(UINT key) override {
    frameKeys.push_back(key);
    return 1;
  }
};

class PropertyList : public ::testing::Test {
 protected:
  void SetUp() override {
    inspector.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    list = CreateWindowExW(0, u"LISTBOX", u"", WS_POPUP | LBS_HASSTRINGS, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                           nullptr);
    ASSERT_NE(list, nullptr);
    Fill(40);
  }
  void TearDown() override { DestroyWindow(list); }
  // The list's strings and the fake's values are cleared and filled together, so row i always has
  // values[i]. Fill(0) leaves both empty.
  void Fill(int count) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    inspector.values.clear();
    for (int i = 0; i < count; ++i) {
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
      inspector.values.push_back(u"value");
    }
  }
  FakeInspector inspector;
  HWND list = nullptr;
};

TEST_F(PropertyList, RowHeightAndSplit) {
  CPropListBox box(&inspector, list);
  HDC dc = GetDC(list);
  // A device context starts with the system font, so the inspector's font is selected before
  // measuring. The old object goes back before the context is released.
  HGDIOBJ old = SelectObject(dc, inspector.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  EXPECT_EQ(box.RowHeight(), metrics.tmHeight + 3);
  EXPECT_EQ(box.Split(), 120);
  box.SetDefaultSplit(RECT{0, 0, 300, 100});
  EXPECT_EQ(box.Split(), static_cast<int>(0.4 * (300 - 2 * GetSystemMetrics(SM_CYFRAME))));
  // Four tenths of 30 is at most 12, yet the split is 20: a narrow rectangle gets a lower bound.
  box.SetDefaultSplit(RECT{0, 0, 30, 100});
  EXPECT_EQ(box.Split(), 20);
}

TEST_F(PropertyList, KeysMoveTheCurrentRow) {
  CPropListBox box(&inspector, list);
  const int perPage = box.RowsPerPage();
  // The page must hold row 2, which the paging below starts from, and must be shorter than the 40
  // rows, so that there is something to scroll.
  ASSERT_GT(perPage, 2);
  ASSERT_LT(perPage, 40);
  box.SetCurrentRow(0, false, false);
  box.KeyDown(VK_UP, false);
  EXPECT_EQ(box.CurrentRow(), 0);
  box.KeyDown(VK_DOWN, false);
  EXPECT_EQ(box.CurrentRow(), 1);
  EXPECT_EQ(inspector.saved, 1);
  // Without the second argument, End and Home leave the row alone; with it they go to the last and
  // the first row.
  box.KeyDown(VK_END, false);
  box.KeyDown(VK_HOME, false);
  EXPECT_EQ(box.CurrentRow(), 1);
  box.KeyDown(VK_END, true);
  EXPECT_EQ(box.CurrentRow(), 39);
  // The last page is full: with 10 rows a page the top is 30, and rows 30 to 39 show.
  EXPECT_EQ(box.TopIndex(), 40 - perPage);
  box.KeyDown(VK_HOME, true);
  EXPECT_EQ(box.CurrentRow(), 0);
  EXPECT_EQ(box.TopIndex(), 0);
  // Paging keeps the row's place on the screen until the last page.
  box.SetCurrentRow(2, false, false);
  // With 10 rows a page, row 2 under top 0 becomes row 12 under top 10, still the third row on the
  // screen.
  box.KeyDown(VK_NEXT, false);
  EXPECT_EQ(box.CurrentRow(), 2 + perPage);
  EXPECT_EQ(box.TopIndex(), perPage);
  for (int i = 0; i < 10; ++i) box.KeyDown(VK_NEXT, false);
  EXPECT_EQ(box.CurrentRow(), 39);
  EXPECT_EQ(box.TopIndex(), 40 - perPage);
  // Expanding and collapsing keys and the frame's keys go to the inspector.
  EXPECT_TRUE(box.Char(u'*'));
  EXPECT_TRUE(box.Char(u'-'));
  // A character that is not handled returns false and does not reach the inspector, so it is
  // missing from listKeys below.
  EXPECT_FALSE(box.Char(u'a'));
  box.KeyDown(VK_F1, false);
  box.KeyDown(VK_F12, false);
  EXPECT_EQ(inspector.listKeys, (std::vector<UINT>{u'*', u'-', VK_F1}));
  EXPECT_EQ(inspector.frameKeys, (std::vector<UINT>{VK_F12}));
}

TEST_F(PropertyList, AnEmptyListHasNoCurrentRow) {
  Fill(0);
  CPropListBox box(&inspector, list);
  // Asking for row 3 of an empty list gives -1, not the nearest valid row, and the Up key must
  // leave it so.
  box.SetCurrentRow(3, false, true);
  EXPECT_EQ(box.CurrentRow(), -1);
  box.KeyDown(VK_UP, false);
  EXPECT_EQ(box.CurrentRow(), -1);
}

TEST_F(PropertyList, MouseSelectsTogglesAndDragsTheSplit) {
  CPropListBox box(&inspector, list);
  const int height = box.RowHeight();
  // The point lies one pixel below the top edge of row 3 and left of the split, so the press
  // tracks rows instead of dragging.
  box.LeftButtonDown(POINT{40, 3 * height + 1});
  EXPECT_TRUE(box.TrackingRows());
  // The row under the release counts, not the pressed one. Row 5 is a category because 5 % 5 is 0,
  // so it toggles once, and row 3 not at all.
  box.LeftButtonUp(POINT{40, 5 * height + 1});
  EXPECT_EQ(box.CurrentRow(), 5);
  EXPECT_EQ(inspector.toggled, (std::vector<int>{5}));
  // One pixel beside the split is still close enough to take hold of it.
  box.LeftButtonDown(POINT{box.Split() + 1, 2});
  EXPECT_TRUE(box.DraggingSplit());
  // Dragging to -30, left of the list, ends with a split of -1 instead of the raw coordinate.
  box.MouseMove(POINT{-30, 2});
  box.LeftButtonUp(POINT{-30, 2});
  EXPECT_EQ(box.Split(), -1);
  EXPECT_FALSE(box.DraggingSplit());
}

TEST_F(PropertyList, LongValuesDrawTheirFirst1024Characters) {
  inspector.values[1] = std::u16string(5000, u'v');
  CPropListBox box(&inspector, list);
  EXPECT_EQ(box.DrawnValueText(1).size(), 1024u);
  // A row drawn into a picture: the dotted split column and the name's ink.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made from the screen's context: a new memory context holds a monochrome bitmap,
  // and one compatible with it would have no colours to compare.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, box.RowHeight());
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  box.DrawItem(dc, RECT{0, 0, 200, box.RowHeight()}, 1);
  int shadow = 0;
  // The split column is walked from top to bottom. Dots leave gaps between them, so the check asks
  // for some shadow pixels, not for the full height.
  for (int y = 0; y < box.RowHeight(); ++y)
    if (GetPixel(dc, box.Split(), y) == GetSysColor(COLOR_BTNSHADOW)) ++shadow;
  EXPECT_GT(shadow, 0);
  EXPECT_GT(CPropListBox::MarkWidth(), 0);
  // A bitmap cannot be deleted properly while it is selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace vorn
