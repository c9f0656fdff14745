// The output window's cell grid on a headless window with a buffer: writing
// across row ends and past the last row, tabs and bells, the grid's sizes,
// clearing, hit tests in a proportional font, the mouse selection and its
// copy, and the key wait; a picture of coloured runs against its golden.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/builtins/key_labels.h"
#include "engine/interp/exceptions.h"
#include "engine/services/app.h"
#include "engine/services/frame_window.h"
#include "engine/services/output.h"
#include "host/os/clipboard.h"
#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "report/output_window/display_window.h"
#include "resources/strings.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

class DisplayWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
    InitColorTable();
  }
  void SetUp() override {
    parent_ = std::make_unique<CWnd>();
    ASSERT_TRUE(parent_->CreateEx(0, nullptr, u"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 320, 120},
                                  nullptr, 0));
  }
  void TearDown() override {
    window_.reset();
    parent_->DestroyWindow();
  }
  // A grid of `columns` x `rows`, `shownRows` of them in the window (all: -1).
  CDisplayWindow& Make(int columns, int rows, HFONT font = nullptr, int shownRows = -1, DWORD style = kChildStyle) {
    window_ = std::make_unique<CDisplayWindow>(0, style, parent_.get(), u"Output", false, 0, 0,
                                               shownRows < 0 ? rows : shownRows, columns,
                                               rows, columns, u' ', DefaultColorRecord, nullptr, true, nullptr,
                                               nullptr);
    if (font) window_->SetFont(font);
    return *window_;
  }
  void Write(const std::u16string& text, uint32_t flags = 0) {
    window_->WriteText(text.c_str(), flags, static_cast<int>(text.size()), kCurrentColours);
  }

  std::unique_ptr<CWnd> parent_;
  std::unique_ptr<CDisplayWindow> window_;
};

TEST_F(DisplayWindowTest, WritingRunsAcrossRowEndsAndWrapsPastTheLastColumn) {
  CDisplayWindow& w = Make(80, 25);
  Write(std::u16string(100, u'a'));
  EXPECT_EQ(w.RowText(0), std::u16string(80, u'a'));
  EXPECT_EQ(w.RowText(1).substr(0, 21), std::u16string(20, u'a') + u" ");
  EXPECT_EQ(w.CursorRow(), 1);
  EXPECT_EQ(w.CursorColumn(), 20);

  w.Clear();
  Write(std::u16string(80, u'b'));
  EXPECT_EQ(w.CursorRow(), 0);
  EXPECT_EQ(w.CursorColumn(), 80);
  Write(u"c");
  EXPECT_EQ(w.CellText(1, 0), u'c');
  EXPECT_EQ(w.CursorRow(), 1);
  EXPECT_EQ(w.CursorColumn(), 1);
}

TEST_F(DisplayWindowTest, TextPastTheLastCellScrollsAndTheNewRowKeepsTheOldColours) {
  CDisplayWindow& w = Make(80, 25);
  // The bottom row in a colour of its own, then text that runs past it.
  const ColorPair marked{4, 14};
  for (int column = 0; column < 80; ++column) w.StoreCells(24, column, u"x", marked, 0, 1);
  w.StoreCells(23, 0, u"above", kRecordPair, 0, 5);
  w.MoveCursor(24, 75, -1);
  w.WriteText(u"0123456789", 0, 10, 0x0201);
  EXPECT_EQ(w.RowText(22).substr(0, 5), u"above");
  EXPECT_EQ(w.RowText(23).substr(75), u"01234");
  EXPECT_EQ(w.CellColours(23, 75), (ColorPair{1, 2}));
  EXPECT_EQ(w.RowText(24).substr(0, 6), u"56789 ");
  EXPECT_EQ(w.CellColours(24, 0), DefaultColorRecord[0]);
  // Beyond the text: characters cleared, colours as the old bottom row had them.
  EXPECT_EQ(w.CellText(24, 10), u' ');
  EXPECT_EQ(w.CellColours(24, 10), marked);
  EXPECT_EQ(w.CursorRow(), 24);
  EXPECT_EQ(w.CursorColumn(), 5);
}

TEST_F(DisplayWindowTest, TabsMoveToTheNextStopAndBellsRingWithoutACell) {
  CDisplayWindow& w = Make(80, 25);
  const UINT beeps = MessageBeepCount();
  Write(u"ab\tc\adef", 0x40);
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_EQ(w.RowText(0).substr(0, 13), u"ab      cdef ");
  EXPECT_EQ(w.CursorColumn(), 12);
  // Without the flag both are characters of the text.
  w.Clear();
  Write(u"a\tb");
  EXPECT_EQ(w.CellText(0, 1), u'\t');
  EXPECT_EQ(w.CursorColumn(), 3);
}

TEST_F(DisplayWindowTest, NewLinesLineFeedsAndCursorMovesBelowTheGrid) {
  CDisplayWindow& w = Make(80, 25);
  Write(u"one");
  w.WriteText(u"", 3, 0, kCurrentColours);
  EXPECT_EQ(w.CursorRow(), 1);
  EXPECT_EQ(w.CursorColumn(), 0);
  Write(u"two");
  w.WriteText(u"", 2, 0, kCurrentColours);
  EXPECT_EQ(w.CursorRow(), 2);
  EXPECT_EQ(w.CursorColumn(), 3);
  // Moving below the grid scrolls it up by the excess.
  w.MoveCursor(26, 4, -1);
  EXPECT_EQ(w.CursorRow(), 24);
  EXPECT_EQ(w.RowText(0).substr(0, 3), u"   ");
  EXPECT_EQ(w.RowText(0).substr(0, 3), w.RowText(1).substr(0, 3));
}

// Line ends in a text act as on a terminal and take no cell: a carriage
// return goes back to the row's start, a line feed to the next row; a text
// that ended its line is not moved on again by the new-line flags, and a
// line feed on the last row scrolls the grid.
TEST_F(DisplayWindowTest, LineEndsInTheTextEndTheLineWithoutACell) {
  CDisplayWindow& w = Make(10, 3);
  Write(u"ab\r\ncd\rX");
  EXPECT_EQ(w.RowText(0), u"ab        ");
  EXPECT_EQ(w.RowText(1), u"Xd        ");
  EXPECT_EQ(w.CursorColumn(), 1);
  Write(u"\nline\n", 3);
  EXPECT_EQ(w.CursorRow(), 2) << "below the last row: scrolled";
  EXPECT_EQ(w.CursorColumn(), 0);
  EXPECT_EQ(w.RowText(0), u"Xd        ");
  EXPECT_EQ(w.RowText(1), u"line      ");
  EXPECT_EQ(w.RowText(2), u"          ") << "one new line, not two";
}

TEST_F(DisplayWindowTest, TheViewFollowsTheCursorAndTheBarsScrollWithinTheGrid) {
  CDisplayWindow& w = Make(80, 25, nullptr, 10);
  ASSERT_EQ(w.VisibleRows(), 10);
  for (int line = 0; line < 14; ++line) w.WriteText(u"x", 3, 1, kCurrentColours);
  EXPECT_EQ(w.CursorRow(), 14);
  EXPECT_EQ(w.ScrollOffsetY(), (14 - 10 + 1) * w.LineHeight());
  // Bars: a page up, past the top, stops at 0; thumb tracking past the last
  // page stops where the last row shows.
  w.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  w.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(w.ScrollOffsetY(), 0);
  w.SendMessage(WM_VSCROLL, static_cast<WPARAM>(MAKELPARAM(SB_THUMBTRACK, 200)), 0);
  EXPECT_EQ(w.ScrollOffsetY(), (25 - 10) * w.LineHeight());
  // Writing again brings the cursor's row back into view, at the top when
  // it lay above the view.
  w.WriteText(u"y", 0, 1, kCurrentColours);
  EXPECT_EQ(w.ScrollOffsetY(), 14 * w.LineHeight());
}

// Made with both bars, as the frame makes its output window: only a bar
// the grid needs is shown, and a resize shows or hides it again.
TEST_F(DisplayWindowTest, OnlyTheBarsTheGridNeedsAreShown) {
  CDisplayWindow& w = Make(10, 25, nullptr, 10, kChildStyle | WS_VSCROLL | WS_HSCROLL);
  auto bars = [&] {
    const DWORD style = static_cast<DWORD>(w.GetStyle());
    return std::string(style & WS_HSCROLL ? "h" : "-") + (style & WS_VSCROLL ? "v" : "-");
  };
  const int lh = w.LineHeight(), cw = w.CharWidth(), bar = GetSystemMetrics(SM_CXVSCROLL);
  // (The grid grows with the window, so the sizes only grow.)
  const struct {
    int width, height;
    const char* bars;
  } sizes[] = {
      {5 * cw, 10 * lh, "hv"},                // neither the columns nor the rows fit
      {10 * cw - 5, 25 * lh + 2, "hv"},       // the rows fit only without the columns' bar
      {10 * cw + bar + 2, 10 * lh, "-v"},     // the columns fit beside the rows' bar
      {12 * cw + bar + 2, 30 * lh, "--"},     // all fits
  };
  for (const auto& size : sizes) {
    w.MoveWindow(0, 0, size.width, size.height);
    EXPECT_EQ(bars(), size.bars) << size.width << " x " << size.height;
  }
  RECT client{};
  w.GetClientRect(&client);
  EXPECT_EQ(client.right, 12 * cw + bar + 2) << "no room is kept for a hidden bar";
}

TEST_F(DisplayWindowTest, ScrollingDownBlanksTheTopRowsInTheFirstPair) {
  CDisplayWindow& w = Make(10, 4);
  w.StoreCells(0, 0, u"first", ColorPair{3, 4}, 0, 5);
  w.ScrollUp(-2);
  EXPECT_EQ(w.RowText(2).substr(0, 5), u"first");
  EXPECT_EQ(w.CellColours(2, 0), (ColorPair{3, 4}));
  EXPECT_EQ(w.CellColours(0, 0), DefaultColorRecord[0]);
  EXPECT_EQ(w.RowText(0), std::u16string(10, u' '));
  // More than the grid holds: every row.
  w.ScrollUp(100);
  EXPECT_EQ(w.RowText(3), std::u16string(10, u' '));
}

TEST_F(DisplayWindowTest, StoringRunsAcrossRowsAndStopsAtTheEndOfTheGrid) {
  CDisplayWindow& w = Make(10, 3);
  EXPECT_EQ(w.StoreCells(2, 8, u"abcdef", kRecordPair, 0, 6), 2);
  EXPECT_EQ(w.RowText(2).substr(8), u"ab");
  EXPECT_EQ(w.StoreCells(0, 8, u"abcd", kRecordPair, 0x100, 4), 4);  // measured only
  EXPECT_EQ(w.CellText(0, 8), u' ');
  EXPECT_EQ(w.StoreCells(0, 8, u"abcd", kRecordPair, 0, 4), 4);
  EXPECT_EQ(w.RowText(1).substr(0, 2), u"cd");
  EXPECT_EQ(w.StoreCells(3, 0, u"z", kRecordPair, 0, 1), 0);
}

TEST_F(DisplayWindowTest, TheGridNeverHoldsMoreThan32767Cells) {
  CDisplayWindow& w = Make(80, 25);
  Write(u"kept");
  struct Case {
    int columns, rows, wantColumns, wantRows;
  };
  for (const Case& c : {Case{200, 200, 200, 163}, Case{-1, 2, 32767, 1}, Case{100, -1, 100, 327}, Case{80, 25, 80, 25}}) {
    w.ResizeBuffer(c.columns, c.rows);
    EXPECT_EQ(w.Columns(), c.wantColumns) << c.columns << " x " << c.rows;
    EXPECT_EQ(w.Rows(), c.wantRows) << c.columns << " x " << c.rows;
    EXPECT_LE(w.Columns() * w.Rows(), 32767);
    EXPECT_EQ(w.RowText(0).substr(0, 4), u"kept");
  }
}

TEST_F(DisplayWindowTest, ClearKeepsOrReplacesTheFillAndPair) {
  CDisplayWindow& w = Make(10, 3);
  Write(u"text");
  w.Clear(u'.', ColorPair{2, 3});
  EXPECT_EQ(w.RowText(2), std::u16string(10, u'.'));
  EXPECT_EQ(w.CellColours(1, 1), (ColorPair{2, 3}));
  w.Clear(0xFFFF, kRecordPair);
  EXPECT_EQ(w.FillCharacter(), u'.');
  EXPECT_EQ(w.CellColours(1, 1), DefaultColorRecord[0]);
  // Writing leaves the cells it does not reach to the fill character.
  w.Clear();
  EXPECT_EQ(w.CursorRow(), 0);
  EXPECT_EQ(w.CursorColumn(), 0);
  // A grid whose first cell holds the fill already is emptied all the same.
  w.MoveCursor(1, 2);
  Write(u"late");
  w.Clear();
  EXPECT_EQ(w.RowText(1), std::u16string(10, u'.'));
}

TEST_F(DisplayWindowTest, AWindowWithoutAGridStoresNothing) {
  CDisplayWindow w;
  EXPECT_FALSE(w.HasGrid());
  EXPECT_EQ(w.StoreCells(0, 0, u"abc", kRecordPair, 0, 3), 0);
  w.WriteText(u"abc", 0, 3, kCurrentColours);
  w.ScrollUp(1);
  w.Clear(u'x', kRecordPair);
  w.ResizeBuffer(10, 10);
  EXPECT_EQ(w.Columns(), 0);
  EXPECT_EQ(w.Colours(), DefaultColorRecord);
}

TEST_F(DisplayWindowTest, HitTestsInAProportionalFontFindColumnBoundaries) {
  HFONT font = CreateFontW(-16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"DejaVu Sans");
  CDisplayWindow& w = Make(40, 5, font);
  ASSERT_TRUE(w.Proportional());
  HDC dc = GetDC(w.hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  const std::u16string text = u"iWiW";
  const int i = w.TextWidthOfCells(dc, text.c_str(), 1), iW = w.TextWidthOfCells(dc, text.c_str(), 2);
  ASSERT_LT(i, iW - i);  // "i" is narrower than "W"
  struct Case {
    int x, mode, want;
  };
  for (const Case& c : {Case{i + 1, 2, 1}, Case{iW - 1, 2, 2}, Case{i + 1, 0, 2}, Case{i + 1, 1, 1}, Case{i, 0, 1},
                        Case{i, 1, 1}, Case{0, 2, 0}, Case{100000, 2, 4}}) {
    EXPECT_EQ(w.HitTestColumn(text.c_str(), 4, c.x, c.mode, dc), c.want) << "x " << c.x << " mode " << c.mode;
  }
  // A tab moves the width to the next stop in character widths.
  EXPECT_EQ(w.TextWidthOfCells(dc, u"\tx", 1), 8 * w.CharWidth());
  SelectObject(dc, old);
  ReleaseDC(w.hwnd, dc);
  window_.reset();
  DeleteObject(font);
}

TEST_F(DisplayWindowTest, ADragSelectsARectangleAndCopyPutsItsRowsOnTheClipboard) {
  CDisplayWindow& w = Make(20, 8);
  for (int row = 0; row < 8; ++row) w.StoreCells(row, 0, u"0123456789ABCDEFGHIJ", kRecordPair, 0, 20);
  w.StoreCells(4, 5, u"     ", kRecordPair, 0, 5);  // trailing blanks of a copied row go
  const int lh = w.LineHeight(), cw = w.CharWidth();
  auto cellPoint = [&](int row, int column) { return MAKELPARAM(column * cw, row * lh + lh / 2); };
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(2, 3));
  w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, cellPoint(4, 10));
  w.SendMessage(WM_LBUTTONUP, 0, cellPoint(4, 10));
  ASSERT_TRUE(w.HasSelection());
  EXPECT_EQ(w.CellColours(2, 3), DefaultColorRecord[1]);
  EXPECT_EQ(w.CellColours(4, 9), DefaultColorRecord[1]);
  EXPECT_EQ(w.CellColours(4, 10), DefaultColorRecord[0]);
  EXPECT_EQ(w.CellColours(1, 3), DefaultColorRecord[0]);
  w.CopySelection();
  EXPECT_FALSE(w.HasSelection());
  EXPECT_EQ(w.CellColours(2, 3), DefaultColorRecord[0]);
  ASSERT_TRUE(OpenClipboard(w.hwnd));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "3456789\r\n3456789\r\n34");
  GlobalUnlock(data);
  CloseClipboard();

  // A release at the press point leaves no selection.
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(1, 1));
  w.SendMessage(WM_LBUTTONUP, 0, cellPoint(1, 1));
  EXPECT_FALSE(w.HasSelection());
}

TEST_F(DisplayWindowTest, DraggingBelowTheViewScrollsItALineATickAndExtendsTheSelection) {
  CDisplayWindow& w = Make(20, 25, nullptr, 10);
  const int lh = w.LineHeight();
  w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, lh / 2));
  w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5 * w.CharWidth(), 12 * lh));
  w.SendMessage(WM_TIMER, 1, 0);
  w.SendMessage(WM_TIMER, 1, 0);
  EXPECT_EQ(w.ScrollOffsetY(), 2 * lh);
  // The end row is the bottom visible row: rows 0 to 11 are selected.
  EXPECT_EQ(w.CellColours(11, 0), DefaultColorRecord[1]);
  EXPECT_EQ(w.CellColours(12, 0), DefaultColorRecord[0]);
  w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5 * w.CharWidth(), 12 * lh));
  EXPECT_TRUE(w.HasSelection());
  // Released, the timer stops, and a tick still queued does nothing.
  w.SendMessage(WM_TIMER, 1, 0);
  EXPECT_EQ(w.ScrollOffsetY(), 2 * lh);
}

TEST_F(DisplayWindowTest, ASelectionTooLargeToCopyShowsTheMessageAndCopiesNothing) {
  // One column of 32,767 rows: with the line ends, far more than 65,535 characters.
  CDisplayWindow& w = Make(1, 32767, nullptr, 5);
  ASSERT_EQ(w.Rows(), 32767);
  w.Clear(u'x', kRecordPair);
  ASSERT_TRUE(OpenClipboard(w.hwnd));
  EmptyClipboard();
  CloseClipboard();
  w.ExtendSelection(0, 0);
  w.ExtendSelection(2 * w.CharWidth(), 32766 * w.LineHeight());
  ASSERT_TRUE(w.HasSelection());
  testing::internal::CaptureStderr();
  w.CopySelection();
  const std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(w.HasSelection());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_NE(shown.find(ToUtf8(ResourceString(20513))), std::string::npos) << shown;
}

TEST_F(DisplayWindowTest, ResizingAwayTheSelectionKeepsOnlyTheCellsStillInTheGrid) {
  CDisplayWindow& w = Make(20, 8);
  w.ExtendSelection(0, 0);
  w.ExtendSelection(15 * w.CharWidth(), 7 * w.LineHeight());
  w.ResizeBuffer(10, 4);
  w.ClearSelection();
  EXPECT_EQ(w.CellColours(3, 9), DefaultColorRecord[0]);
}

TEST_F(DisplayWindowTest, WaitKeyEndsOnAKeyAClickOrTheTime) {
  CDisplayWindow& w = Make(20, 5);
  UseTestClock(1000, 0);
  // No key: the time runs out after the wait on the test clock.
  const DWORD start = GetTickCount();
  EXPECT_EQ(w.WaitKey(5000, 0), 0u);
  EXPECT_GE(TicksSince(start), 5000u);
  // A click with flag 1 is the stroke 1, key code -100.
  RECT at{};
  GetWindowRect(w.hwnd, &at);
  InjectMouseButton(0, true, at.left + 5, at.top + 5);
  InjectMouseButton(0, false, at.left + 5, at.top + 5);
  const uint32_t click = w.WaitKey(5000, 1);
  EXPECT_EQ(click, 1u);
  EXPECT_EQ(KeyStrokeToKeyCode(click), -100);
  // A key, and its character does not stay behind for the program (keys
  // typed while the window waits reach it: it has the focus).
  w.SetFocus();
  InjectKey('A', true);
  InjectKey('A', false);
  const uint32_t key = w.WaitKey(0, 0);
  EXPECT_EQ(key & 0xFF, static_cast<uint32_t>('A'));
  MSG left{};
  EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE));
  // Insert toggles the insert mode; with Alt held a key is not accepted.
  const bool insert = ApplicationInsertMode();
  w.SetFocus();
  InjectKey(VK_INSERT, true);
  InjectKey(VK_INSERT, false);
  EXPECT_EQ(w.WaitKey(0, 0) & 0xFF, static_cast<uint32_t>(VK_INSERT));
  EXPECT_NE(ApplicationInsertMode(), insert);
  w.SetFocus();
  InjectKey(VK_MENU, true);
  InjectKey('B', true);
  InjectKey('B', false);
  InjectKey(VK_MENU, false);
  EXPECT_EQ(w.WaitKey(100, 0), 0u);
  UseRealClock();
}

// Sees the grid's bottom row while the window waits for its key.
struct PauseWatcher final : DisplayWindowServices {
  CDisplayWindow* window = nullptr;
  std::u16string shown;
  bool GetMessage(MSG* msg) override {
    shown = window->RowText(window->CursorRow());
    return DisplayWindowServices::GetMessage(msg);
  }
  bool PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) override {
    shown = window->RowText(window->CursorRow());
    return DisplayWindowServices::PeekMessage(msg, hwnd, first, last, flags);
  }
};

TEST_F(DisplayWindowTest, AListingThatFillsTheWindowPausesForAKeyAndEscEndsIt) {
  CDisplayWindow& w = Make(30, 3);
  IOutputWindow* const saved = CurrentOutputWindow();
  CurrentOutputWindow() = &w;
  PauseWatcher watcher;
  watcher.window = &w;
  RegisterDisplayWindowServices(&watcher);
  ResetConsoleLineCount();
  constexpr uint32_t kCountLines = 0x04;
  const std::u16string line(30, u'x');
  // Each run of a full row after the first passes a row end (or scrolls
  // the grid): one screen line; one fewer than the visible rows go by
  // without a pause.
  const int rows = w.VisibleRows();
  for (int i = 0; i < rows; ++i) Write(line, kCountLines);
  EXPECT_EQ(watcher.shown, u"");
  w.SetFocus();
  InjectKey(VK_SPACE, true);
  InjectKey(VK_SPACE, false);
  Write(line, kCountLines);
  const std::u16string prompt(ResourceString(20515));
  EXPECT_EQ(watcher.shown.substr(0, prompt.size()), prompt);
  EXPECT_EQ(w.RowText(w.CursorRow()), line);  // the row is back
  // A scroll of other output is no screen line of the listing; Esc at the
  // pause ends the listing.
  Write(line, 0);
  for (int i = 0; i < rows - 1; ++i) Write(line, kCountLines);
  w.SetFocus();
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  EXPECT_THROW(Write(line, kCountLines), CEndIntExecException);
  // While the main frame is minimised no pause shows and nothing waits.
  struct MinimisedFrame final : IFrameWindowServices {
    intptr_t FrameHandle() override { return 0; }
    std::u16string FrameText() override { return {}; }
    void SetFrameText(const std::u16string&) override {}
    bool FrameVisible() override { return true; }
    void ShowFrame(bool) override {}
    int32_t FrameWindowState() override { return 1; }
    void SetFrameWindowState(int32_t) override {}
  } minimised;
  IFrameWindowServices* const savedFrame = RegisteredFrameWindow();
  RegisterFrameWindowServices(&minimised);
  watcher.shown.clear();
  for (int i = 0; i < 3 * rows; ++i) Write(line, kCountLines);
  EXPECT_EQ(watcher.shown, u"");
  RegisterFrameWindowServices(savedFrame);
  RegisterDisplayWindowServices(nullptr);
  CurrentOutputWindow() = saved;
}

TEST_F(DisplayWindowTest, TheEditorsModalLoopPumpsUntilTheEditorIsDoneOrTheApplicationEnds) {
  CDisplayWindow& w = Make(20, 5);
  struct Finisher : CWnd {
    ModalEditor* editor = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_USER + 5) editor->waiting = false;
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } finisher;
  ASSERT_TRUE(finisher.CreateEx(0, nullptr, u"f", WS_OVERLAPPED, RECT{0, 0, 10, 10}, nullptr, 0));
  ModalEditor editor;
  finisher.editor = &editor;
  finisher.PostMessage(WM_USER + 1);
  finisher.PostMessage(WM_USER + 5);
  w.RunEditorModalLoop(editor);
  EXPECT_FALSE(editor.waiting);
  // The end of the application ends the pumping (after what waits before it).
  PostQuitMessage(0);
  int pumped = 0;
  while (w.PumpOneMessage() && pumped < 100) ++pumped;
  EXPECT_LT(pumped, 100);
  finisher.DestroyWindow();
}

TEST_F(DisplayWindowTest, ColouredRunsPaintAsThePicture) {
  CDisplayWindow& w = Make(30, 4);
  w.Clear();
  w.WriteText(u"plain text", 3, 10, kCurrentColours);
  w.WriteText(u"white on blue", 0, 13, 0x010F);
  w.WriteText(u" red on yellow", 3, 14, 0x0E04);
  w.StoreCells(3, 2, u"selected", DefaultColorRecord[1], 0, 8);
  w.UpdateWindow();
  testing_pictures::ExpectMatchesGolden(parent_->hwnd, OUTPUT_WINDOW_GOLDEN, "coloured_runs");
}

}  // namespace
}  // namespace vorn
