// The command window's panes: the settings read as a share and a position,
// the panes laid out for each position, the separator dragged past the
// view's end, its five painted lines, and the results pane keeping every
// character up to its limit and dropping the oldest lines beyond it.
#include <gtest/gtest.h>

#include "app/command_window.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CommandWindow, SettingsGiveTheShareAndThePosition) {
  const struct {
    int percent;
    float ratio;
  } ratios[] = {{25, 0.25f}, {100, 1.0f}, {0, 0.5f}, {150, 0.5f}, {-5, 0.5f}};
  for (const auto& r : ratios) EXPECT_FLOAT_EQ(PaneRatioOfPercent(r.percent), r.ratio) << r.percent;
  for (const auto& [value, position] : {std::pair{3, 3}, {4, 4}, {7, 0}, {-1, 0}})
    EXPECT_EQ(PanePositionOf(value), position) << value;
}

TEST(CommandWindow, PanesLieAsThePositionSays) {
  const PaneRects upper = LayOutPanes(0, 0.25f, 300, 405);
  EXPECT_TRUE(SameRect(upper.input, RECT{0, 0, 300, 100}));
  EXPECT_TRUE(SameRect(upper.separator, RECT{0, 100, 300, 105}));
  EXPECT_TRUE(SameRect(upper.results, RECT{0, 105, 300, 405}));
  // Position 3: side by side with the results pane first.
  const PaneRects right = LayOutPanes(3, 0.25f, 405, 300);
  EXPECT_TRUE(SameRect(right.results, RECT{0, 0, 100, 300}));
  EXPECT_TRUE(SameRect(right.separator, RECT{100, 0, 105, 300}));
  EXPECT_TRUE(SameRect(right.input, RECT{105, 0, 405, 300}));
  // Dragged past the view's end the first pane takes the whole size.
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, 1000), 1.0f);
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, -1000), 0.0f);
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, 100), 0.5f);
}

TEST(CommandWindow, SeparatorPaintsItsFiveLines) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF lines[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(0, 0, 0)};
  PaintSeparator(dc, RECT{0, 2, 20, 7}, false);
  PaintSeparator(dc, RECT{10, 8, 15, 20}, true);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(GetPixel(dc, 4, 2 + k), lines[k]) << "across, line " << k;
    EXPECT_EQ(GetPixel(dc, 10 + k, 15), lines[k]) << "along, line " << k;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(CommandWindow, ResultsPaneKeepsItsOutputUpToTheLimit) {
  RegisterStandardControls();
  HWND edit = CreateWindowExW(0, u"Edit", u"", WS_POPUP | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL,
                              0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  const std::u16string line = std::u16string(38, u'x') + u"\r\n";
  for (int k = 0; k < 1000; ++k) AppendToResultsPane(edit, line);
  EXPECT_EQ(GetWindowTextLengthW(edit), 40000) << "past the edit's default limit, nothing is dropped";
  // A small limit: the oldest lines go, whole, and the newest text stays.
  SetWindowTextW(edit, u"");
  for (char16_t c = u'a'; c <= u'j'; ++c) AppendToResultsPane(edit, std::u16string(8, c) + u"\r\n", 50);
  std::u16string shown(64, u'\0');
  shown.resize(static_cast<size_t>(GetWindowTextW(edit, shown.data(), 64)));
  EXPECT_LE(shown.size(), 50u);
  EXPECT_EQ(shown.substr(shown.size() - 10), u"jjjjjjjj\r\n");
  EXPECT_EQ(shown.size() % 10, 0u) << "only whole lines are dropped";
  DestroyWindow(edit);
}

}  // namespace
}  // namespace vorn
