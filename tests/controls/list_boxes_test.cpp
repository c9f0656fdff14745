// The glyph and tabbed list boxes: columns at tab stops, glyphs with their
// transparent colour and indent, the item height, the empty list's item,
// and drawing through the parent's reflected WM_DRAWITEM.
#include <gtest/gtest.h>

#include <vector>

#include "controls/classes/owner_drawn_lists.h"
#include "host/framework/wnd.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr int kWidth = 200, kHeight = 16;

// A glyph list whose glyphs are made here: id 1 an 8 x 8 bitmap in the
// transparent colour with a black 2 x 2 block at (3, 3); others do not load.
class TestGlyphList : public CGlyphListBox {
 public:
  std::vector<HBITMAP> made;

 protected:
  HBITMAP LoadGlyph(UINT id) override {
    if (id != 1) return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH key = CreateSolidBrush(kGlyphTransparentColor);
    const RECT all{0, 0, 8, 8}, block{3, 3, 5, 5};
    FillRect(dc, &all, key);
    FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(key);
    SelectObject(dc, old);
    DeleteDC(dc);
    made.push_back(bitmap);
    return bitmap;
  }
};

class ListBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 240, 120}, nullptr, 0));
    surface_ = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(surface_, bitmap_);
    SelectObject(surface_, GetStockObject(DEFAULT_GUI_FONT));
  }
  void TearDown() override {
    SelectObject(surface_, old_);
    DeleteObject(bitmap_);
    DeleteDC(surface_);
    parent_.DestroyWindow();
  }
  template <class Box>
  void Make(Box& box) {
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, RECT{0, 0, 220, 100},
                           &parent_, 3));
  }
  DRAWITEMSTRUCT Item(CListBox& box, int index, UINT state = 0) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.itemID = static_cast<UINT>(index);
    item.itemState = state;
    item.hwndItem = box.hwnd;
    item.hDC = surface_;
    item.rcItem = RECT{0, 0, kWidth, kHeight};
    item.itemData = index >= 0 ? static_cast<ULONG_PTR>(box.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))) : 0;
    return item;
  }
  bool Ink(int x) const {
    for (int y = 0; y < kHeight; ++y)
      if (GetPixel(surface_, x, y) != GetSysColor(COLOR_WINDOW)) return true;
    return false;
  }
  // Where runs of drawn columns start, left to right.
  std::vector<int> InkStarts(int from = 0) const {
    std::vector<int> starts;
    for (int x = from; x < kWidth; ++x)
      if (Ink(x) && (x == from || !Ink(x - 1))) starts.push_back(x);
    return starts;
  }
  CWnd parent_;
  HDC surface_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(ListBoxes, TabbedColumns) {
  CTabbedListBox box;
  Make(box);
  struct Row {
    std::u16string text;
    int stop0, stop1, stop2;
    std::vector<int> columns;  // where each column's text starts, at most 3 pixels late
  } rows[] = {
      {u"a\tb\tc", 40, 90, 0, {0, 40, 90}},
      {u"a\tb\t", 40, 90, 150, {0, 40}},        // a trailing TAB: no empty column
      {u"a\t\tc", 40, 90, 150, {0, 90}},        // an empty column uses a stop
      {u"a\tb\tc", 0, 0, 0, {0}},              // every column at the item's left
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text.begin(), row.text.end()));
    box.ResetContent();
    box.AddString(row.text);
    box.SetTabStop(0, row.stop0);
    box.SetTabStop(1, row.stop1);
    box.SetTabStop(2, row.stop2);
    EXPECT_EQ(box.GetTabStop(1), row.stop1);
    DRAWITEMSTRUCT item = Item(box, 0);
    box.DrawItem(&item);
    const std::vector<int> starts = InkStarts();
    ASSERT_EQ(starts.size(), row.columns.size());
    for (size_t k = 0; k < starts.size(); ++k) {
      EXPECT_GE(starts[k], row.columns[k]);
      EXPECT_LE(starts[k], row.columns[k] + 3);
    }
  }
  EXPECT_EQ(box.GetTabStop(10), 0);
}

TEST_F(ListBoxes, GlyphsAndIndent) {
  TestGlyphList box;
  Make(box);
  box.AddString(u"With");
  box.SetItemDataPtr(0, reinterpret_cast<void*>(1));
  box.AddString(u"Missing");
  box.SetItemDataPtr(1, reinterpret_cast<void*>(999));
  DRAWITEMSTRUCT item = Item(box, 0);
  box.DrawItem(&item);
  // The glyph at left + 2, centred: (16 - 8) / 2 = 4; its transparent colour shows the background.
  EXPECT_EQ(GetPixel(surface_, 2, 4), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetPixel(surface_, 5, 7), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(surface_, 6, 8), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(surface_, 7, 9), GetSysColor(COLOR_WINDOW));
  EXPECT_GE(InkStarts(10).front(), 18);  // the text after the indent
  ASSERT_EQ(box.made.size(), 1u);
  EXPECT_EQ(GetObjectType(box.made[0]), 0u);  // freed after the draw

  // An id that does not load: indented, no glyph (nothing of the earlier one).
  item = Item(box, 1, ODS_SELECTED);
  box.DrawItem(&item);
  EXPECT_EQ(GetPixel(surface_, 5, 7), GetSysColor(COLOR_HIGHLIGHT));
  bool textAfterIndent = false, inkBefore = false;
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y)
      if (GetPixel(surface_, x, y) != GetSysColor(COLOR_HIGHLIGHT)) (x < 18 ? inkBefore : textAfterIndent) = true;
  EXPECT_FALSE(inkBefore);
  EXPECT_TRUE(textAfterIndent);
}

TEST_F(ListBoxes, ItemHeightFromTheFont) {
  CGlyphListBox box;
  Make(box);
  HFONT font = CreateFontW(16, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"DejaVu Sans");
  box.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font));
  box.SetItemHeight(10);
  EXPECT_EQ(box.SendMessage(LB_GETITEMHEIGHT), 16);
  box.SetItemHeight(21);
  EXPECT_EQ(box.SendMessage(LB_GETITEMHEIGHT), 21);
  box.SendMessage(WM_SETFONT, 0);
  DeleteObject(font);
}

TEST_F(ListBoxes, SelectedItemOfAnEmptyList) {
  CTabbedListBox box;
  Make(box);
  DRAWITEMSTRUCT item = Item(box, -1, ODS_SELECTED | ODS_FOCUS);
  box.DrawItem(&item);
  EXPECT_EQ(GetPixel(surface_, kWidth / 2, kHeight / 2), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(GetPixel(surface_, 0, 0), GetSysColor(COLOR_WINDOW));  // the focus rectangle
}

TEST_F(ListBoxes, DrawnThroughTheParentsReflection) {
  CTabbedListBox box;
  Make(box);
  box.SetTabStop(0, 100);
  box.AddString(u"left\tright");
  parent_.UpdateWindow();
  box.UpdateWindow();
  RECT item{};
  box.SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  bool right = false, gap = false;
  for (int y = item.top; y < item.bottom; ++y) {
    right = right || WindowPixel(parent_.hwnd, 102, y) != GetSysColor(COLOR_WINDOW) ||
            WindowPixel(parent_.hwnd, 103, y) != GetSysColor(COLOR_WINDOW);
    gap = gap || WindowPixel(parent_.hwnd, 80, y) != GetSysColor(COLOR_WINDOW);
  }
  EXPECT_TRUE(right);
  EXPECT_FALSE(gap);
}

}  // namespace
}  // namespace vorn
