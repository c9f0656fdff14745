// The common controls: image lists cut from bitmap resources and drawn
// with their mask, the tool bar (buttons, clicks, disabled and flat looks),
// the status bar (parts, texts, owner-drawn parts), the progress bar, tool
// tips on the test clock, the up-down control, the tab control, the
// "COMCTL32" pseudo-module and
// the bad input each control refuses without losing its state.
#include "host/os/common_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "tests/packed_dib.h"

namespace vorn {
namespace {

// One message that reached the parent window. The last two fields stay 0 for messages they do not
// apply to.
struct Seen {
  UINT message;
  WPARAM wParam;
  UINT code;       // WM_NOTIFY's code
  ULONG_PTR data;  // WM_DRAWITEM's item data
};
std::vector<Seen> seen;
bool refuseTabChange = false;
bool refuseUpDownStep = false;
// The tip control reads the text after the parent has answered, so the string must outlive the
// notification. File scope ensures that.
std::u16string tipAnswer;  // answered through the record's pointer

// Stands in for the application that owns the controls: it logs what they report and answers their
// questions. A nonzero return to TCN_SELCHANGING or UDN_DELTAPOS forbids the change, so the two
// flags can be returned directly. Other messages, and notifications without an answer here, go on
// to the default procedure.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_VSCROLL) seen.push_back({message, wParam, 0, 0});
  if (message == WM_DRAWITEM) seen.push_back({message, wParam, 0, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemData});
  if (message == WM_NOTIFY) {
    auto* h = reinterpret_cast<NMHDR*>(lParam);
    seen.push_back({message, wParam, h->code, 0});
    if (h->code == TTN_GETDISPINFOW) reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = tipAnswer.data();
    if (h->code == TCN_SELCHANGING) return refuseTabChange;
    if (h->code == static_cast<UINT>(UDN_DELTAPOS)) return refuseUpDownStep;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The code is compared for WM_NOTIFY alone; for other messages the count covers all of them,
// whatever their code.
int Count(UINT message, UINT code = 0) {
  int n = 0;
  for (const Seen& s : seen) n += s.message == message && (message != WM_NOTIFY || s.code == code);
  return n;
}


constexpr COLORREF kMagenta = RGB(128, 0, 128), kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);

// The test bitmaps: 1000 holds four 16 x 15 tool bar images (a dark square
// on the light grey face), 1001 four 14 x 12 images framed in the mask
// colour, 1002 the same 2 pixels wider, 1003 a header the reader refuses.
HMODULE Resources() {
  // A static local, so the module and its bitmaps are registered once, on the first call, and
  // later tests share them.
  static HMODULE module = [] {
    HMODULE m = RegisterPseudoModule(u"VORNCCTEST");
    RegisterResource(m, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(1000), PackedDib(64, 15, [](int x, int y) {
                       // The square covers columns 4 to 11 and rows 4 to 10 of each image, so its
                       // dark blue shows up in a button only when the image is really drawn in
                       // colour.
                       return (x % 16 >= 4 && x % 16 < 12 && y >= 4 && y < 11) ? RGB(0, 0, 128) : RGB(192, 192, 192);
                     }));
    // Column 0 of each image and row 0 of the bitmap carry the mask colour. In the 58-pixel
    // bitmap, columns 56 and 57 begin a fifth image that is never completed.
    auto framed = [](int x, int y) { return (x % 14 == 0 || y == 0) ? kMagenta : kRed; };
    RegisterResource(m, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(1001), PackedDib(56, 12, framed));
    RegisterResource(m, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(1002), PackedDib(58, 12, framed));
    std::string bad = PackedDib(56, 12, framed);
    // Byte 14 is the low byte of the header's bit count, after the 4-byte size, width and height
    // and the 2-byte plane count.
    bad[14] = 3;  // 3 bits a pixel
    RegisterResource(m, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(1003), bad);
    return m;
  }();
  return module;
}

class CommonControlTest : public ::testing::Test {
 protected:
  // The tool bar fixture inherits this, so it runs once for each suite. The result of the class
  // registration is not checked, so finding the class already registered does not stop the second
  // suite.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = u"VornCommonParent";
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClassExW(&wc);
    const INITCOMMONCONTROLSEX init{sizeof init, 0x7FF};
    InitCommonControlsEx(&init);
  }
  // The answers go back to consent before the window exists, so a refusal set by an earlier test
  // cannot leak in. Pumping at the end handles the messages of creation and activation before the
  // test acts.
  void SetUp() override {
    seen.clear();
    refuseTabChange = false;
    refuseUpDownStep = false;
    parent_ = CreateWindowExW(0, u"VornCommonParent", u"Common", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 500, 300,
                              nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(parent_);
    Pump();
  }
  void TearDown() override {
    // Destroying the parent takes its child controls along, which is why most tests do not destroy
    // theirs. The real clock returns even if the test never switched to the test clock.
    DestroyWindow(parent_);
    Pump();
    UseRealClock();
  }
  // For a child window the menu argument carries the control's id, which comes back in its
  // notifications. The id is widened to pointer size before the cast.
  HWND Make(const char16_t* cls, DWORD style, int id, int x = 0, int y = 0, int w = 300, int h = 40) {
    return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  }
  // Handles messages until the queue is empty and returns without waiting. Injected input and
  // elapsed timers take effect here, so a check on their result has to come after a pump.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  static POINT OnScreen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
  }
  static void MoveTo(HWND hwnd, int x, int y) {
    const POINT p = OnScreen(hwnd, x, y);
    InjectMouseMove(p.x, p.y);
    Pump();
  }
  // Queues the move, the press and the release at one point and then pumps once, so the whole
  // click has been handled on return. Injected input uses screen coordinates, while callers pass
  // the control's own.
  static void ClickAt(HWND hwnd, int x, int y) {
    const POINT p = OnScreen(hwnd, x, y);
    InjectMouseMove(p.x, p.y);
    InjectMouseButton(0, true, p.x, p.y);
    InjectMouseButton(0, false, p.x, p.y);
    Pump();
  }
  static COLORREF Pixel(HWND hwnd, int x, int y) {
    // A pending repaint would otherwise leave the old picture on the surface, and the test would
    // read a stale colour.
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
  }
  // Whether any pixel of `r` has colour `c`.
  static bool Shows(HWND hwnd, RECT r, COLORREF c) {
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    bool found = false;
    // Right and bottom are outside the rectangle, as usual for a RECT. The search ends at the
    // first match.
    for (int y = r.top; y < r.bottom && !found; ++y)
      for (int x = r.left; x < r.right && !found; ++x) found = GetPixel(dc, x, y) == c;
    ReleaseDC(hwnd, dc);
    return found;
  }
  HWND parent_ = nullptr;
};

TEST_F(CommonControlTest, ImageListsKeepWholeImagesAndDrawThroughTheirMask) {
  HIMAGELIST list = ImageList_LoadImageW(Resources(), MAKEINTRESOURCEW(1001), 14, 0, kMagenta, IMAGE_BITMAP, 0);
  ASSERT_TRUE(list);
  EXPECT_EQ(ImageList_GetImageCount(list), 4);
  int w = 0, h = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &w, &h));
  EXPECT_EQ(w, 14);
  EXPECT_EQ(h, 12);

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP target = CreateCompatibleBitmap(screen, 20, 20);
  ReleaseDC(nullptr, screen);
  // The previous bitmap is kept because the target cannot be deleted while it is selected into the
  // device context.
  HGDIOBJ old = SelectObject(dc, target);
  const RECT all{0, 0, 20, 20};
  HBRUSH white = CreateSolidBrush(kWhite);
  FillRect(dc, &all, white);
  // Image 1 lands at 2,2. The points 2,2 and 5,2 fall on its masked top row, 5,5 is its pixel 3,3
  // inside the red area, and x = 16 is column 14, just past its width.
  EXPECT_TRUE(ImageList_Draw(list, 1, dc, 2, 2, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(dc, 2, 2), kWhite) << "the mask colour leaves the destination";
  EXPECT_EQ(GetPixel(dc, 5, 2), kWhite);
  EXPECT_EQ(GetPixel(dc, 5, 5), kRed);
  EXPECT_EQ(GetPixel(dc, 16, 5), kWhite) << "nothing drawn past the image";
  // With a background colour and ILD_NORMAL the transparent pixels take it.
  ImageList_SetBkColor(list, RGB(0, 255, 0));
  EXPECT_TRUE(ImageList_Draw(list, 0, dc, 2, 2, ILD_NORMAL));
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 255, 0));
  // Four images have the indexes 0 to 3, so 4 is the first one that is refused.
  EXPECT_FALSE(ImageList_Draw(list, 4, dc, 0, 0, ILD_NORMAL)) << "an index past the count draws nothing";
  EXPECT_FALSE(ImageList_Draw(list, -1, dc, 0, 0, ILD_NORMAL));
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteObject(white);
  DeleteDC(dc);
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0) << "a destroyed list is none";

  HIMAGELIST wider = ImageList_LoadImageW(Resources(), MAKEINTRESOURCEW(1002), 14, 0, kMagenta, IMAGE_BITMAP, 0);
  EXPECT_EQ(ImageList_GetImageCount(wider), 4) << "the part image at the end is left out";
  ImageList_Destroy(wider);
  // A bitmap with an invalid header and a resource that does not exist both give no list, not an
  // empty one.
  EXPECT_EQ(ImageList_LoadImageW(Resources(), MAKEINTRESOURCEW(1003), 14, 0, kMagenta, IMAGE_BITMAP, 0), nullptr);
  EXPECT_EQ(ImageList_LoadImageW(Resources(), MAKEINTRESOURCEW(1999), 14, 0, kMagenta, IMAGE_BITMAP, 0), nullptr);
}

class ToolBarTest : public CommonControlTest {
 protected:
  // Builds a bar with two buttons, a separator and a third button. The structure size goes first,
  // because the bar needs it to step through the TBBUTTON array it is given later. The bitmap's
  // answer of 0 is the index of its first image in the bar's list, which is what the image numbers
  // in the array count from.
  HWND MakeBar(DWORD style) {
    HWND bar = Make(TOOLBARCLASSNAMEW, style, 0xE800);
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBADDBITMAP add{Resources(), 1000};
    EXPECT_EQ(SendMessageW(bar, TB_ADDBITMAP, 4, reinterpret_cast<LPARAM>(&add)), 0);
    TBBUTTON buttons[4] = {{0, 2016, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                           {1, 2015, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                           {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP},
                           {2, 2301, TBSTATE_ENABLED, TBSTYLE_BUTTON}};
    SendMessageW(bar, TB_ADDBUTTONSW, 4, reinterpret_cast<LPARAM>(buttons));
    SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(23, 21));
    return bar;
  }
  static RECT Item(HWND bar, int index) {
    RECT r{};
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // The low word of a WM_COMMAND's wParam is the command, the high word the notification code, so
  // the two have to be separated before comparing.
  static int Commands(WORD id) {
    int n = 0;
    for (const Seen& s : seen) n += s.message == WM_COMMAND && LOWORD(s.wParam) == id;
    return n;
  }
};

TEST_F(ToolBarTest, ButtonsClickAndDisabledOnesAreEmbossedAndSilent) {
  HWND bar = MakeBar(CCS_TOP);
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 4);
  const RECT second = Item(bar, 1);
  EXPECT_EQ(second.bottom - second.top, 21);
  EXPECT_EQ(second.right - second.left, 23);
  // The separator takes index 2, so the third real button is at 3.
  EXPECT_EQ(SendMessageW(bar, TB_COMMANDTOINDEX, 2301, 0), 3);
  RECT bar_rect;
  GetClientRect(bar, &bar_rect);
  RECT parent_rect;
  GetClientRect(parent_, &parent_rect);
  EXPECT_EQ(bar_rect.right, parent_rect.right) << "the bar spans its parent's top";

  ClickAt(bar, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
  EXPECT_EQ(Commands(2015), 1);
  EXPECT_EQ(HIWORD(seen.back().wParam), 0) << "BN_CLICKED";
  EXPECT_TRUE(Shows(bar, second, RGB(0, 0, 128))) << "the enabled image";

  EXPECT_TRUE(SendMessageW(bar, TB_ENABLEBUTTON, 2015, MAKELPARAM(0, 0)));
  EXPECT_FALSE(SendMessageW(bar, TB_ISBUTTONENABLED, 2015, 0));
  EXPECT_FALSE(Shows(bar, second, RGB(0, 0, 128))) << "a disabled image loses its colours";
  EXPECT_TRUE(Shows(bar, second, GetSysColor(COLOR_3DSHADOW))) << "and is drawn embossed";
  // Forgets the command from the first click, so that the count of 0 below speaks for the disabled
  // button alone.
  seen.clear();
  ClickAt(bar, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
  EXPECT_EQ(Commands(2015), 0);

  // A check button stays down after its click; state bits of a missing
  // command answer FALSE.
  EXPECT_TRUE(SendMessageW(bar, TB_CHECKBUTTON, 2301, MAKELPARAM(1, 0)));
  EXPECT_NE(SendMessageW(bar, TB_ISBUTTONCHECKED, 2301, 0), 0);
  EXPECT_FALSE(SendMessageW(bar, TB_CHECKBUTTON, 4444, MAKELPARAM(1, 0)));
  // -1 tells a missing command from a button whose state bits are all clear.
  EXPECT_EQ(SendMessageW(bar, TB_GETSTATE, 4444, 0), -1);
}

TEST_F(ToolBarTest, FlatButtonsShowTheirEdgeOnlyUnderThePointer) {
  HWND bar = MakeBar(CCS_TOP | TBSTYLE_FLAT);
  const RECT first = Item(bar, 0);
  const COLORREF edge = GetSysColor(COLOR_BTNHIGHLIGHT);
  // The point lies in the button's leftmost column, where a raised edge would be drawn, and far
  // enough down to miss the corner.
  EXPECT_EQ(Pixel(bar, first.left, first.top + 5), GetSysColor(COLOR_BTNFACE));
  MoveTo(bar, first.left + 5, first.top + 5);
  EXPECT_EQ(Pixel(bar, first.left, first.top + 5), edge) << "hot";
  EXPECT_EQ(GetCapture(), nullptr) << "a hot button tracks the pointer's leaving, never holding the capture";
  const RECT last = Item(bar, 3);
  MoveTo(bar, last.left + 5, last.top + 5);
  EXPECT_EQ(Pixel(bar, first.left, first.top + 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(bar, last.left, last.top + 5), edge);
  // A point in the parent well below the bar. No further mouse message reaches the bar there, so
  // it has to notice the leaving by itself to take the edge away.
  MoveTo(parent_, 250, 200);
  EXPECT_EQ(Pixel(bar, last.left, last.top + 5), GetSysColor(COLOR_BTNFACE)) << "the pointer left the bar";
  EXPECT_NE(GetCapture(), bar);
}

TEST_F(ToolBarTest, ButtonsWrapIntoRows) {
  // TBSTATE_WRAP ends a row; TBSTYLE_WRAPABLE wraps where the width runs out.
  HWND bar = MakeBar(CCS_NORESIZE);
  // The wrap bit sits on the last button of a row, so setting it on the first button moves the
  // second one down.
  SendMessageW(bar, TB_SETSTATE, 2016, MAKELPARAM(TBSTATE_ENABLED | TBSTATE_WRAP, 0));
  EXPECT_EQ(Item(bar, 1).left, 0);
  EXPECT_EQ(Item(bar, 1).top, Item(bar, 0).bottom) << "after a wrapped button, the next row";
  SendMessageW(bar, TB_SETSTATE, 2016, MAKELPARAM(TBSTATE_ENABLED, 0));
  EXPECT_EQ(Item(bar, 1).top, Item(bar, 0).top);
  // Two buttons of 23 pixels need 46 and fit into 50, while three need 69. Widening the bar to 100
  // further down makes room for all three, and the rows must be worked out again.
  HWND narrow = Make(TOOLBARCLASSNAMEW, CCS_NORESIZE | TBSTYLE_WRAPABLE, 0xE801, 0, 60, 50, 60);
  TBBUTTON buttons[3] = {{0, 1, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                         {1, 2, TBSTATE_ENABLED, TBSTYLE_BUTTON},
                         {2, 3, TBSTATE_ENABLED, TBSTYLE_BUTTON}};
  SendMessageW(narrow, TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons));
  SendMessageW(narrow, TB_SETBUTTONSIZE, 0, MAKELPARAM(23, 21));
  EXPECT_EQ(Item(narrow, 1).top, Item(narrow, 0).top) << "two fit in 50 pixels";
  EXPECT_EQ(Item(narrow, 2).left, 0);
  EXPECT_EQ(Item(narrow, 2).top, Item(narrow, 0).bottom);
  SetWindowPos(narrow, nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(Item(narrow, 2).top, Item(narrow, 0).top) << "wider: one row";
}

TEST_F(ToolBarTest, BadImagesAndBitmapsAreRefusedQuietly) {
  HWND bar = MakeBar(CCS_TOP);
  TBADDBITMAP missing{Resources(), 1999};
  EXPECT_EQ(SendMessageW(bar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&missing)), -1);
  // The failed addition must leave the four images from MakeBar usable.
  EXPECT_EQ(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0))), 4);
  // An image index past the count: the face only.
  EXPECT_TRUE(SendMessageW(bar, TB_CHANGEBITMAP, 2016, 40));
  const RECT first = Item(bar, 0);
  // The bar accepts the index 40, but its list has four images, so there is nothing to draw over
  // the button's face.
  EXPECT_FALSE(Shows(bar, first, RGB(0, 0, 128)));
  EXPECT_TRUE(Shows(bar, first, GetSysColor(COLOR_BTNFACE)));
}

TEST_F(ToolBarTest, TipsOfButtonsAskTheOwnerForTheirText) {
  // Switched on before the bar exists, so that the tip's delay runs on the test clock and the test
  // need not wait.
  UseTestClock(5000, 0);
  HWND bar = MakeBar(CCS_TOP | TBSTYLE_TOOLTIPS);
  HWND tips = reinterpret_cast<HWND>(SendMessageW(bar, TB_GETTOOLTIPS, 0, 0));
  ASSERT_TRUE(tips);
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 3) << "one tool per button, none for the separator";
  tipAnswer = u"Open";
  const RECT second = Item(bar, 1);
  MoveTo(bar, second.left + 5, second.top + 5);
  // Moving the clock makes the timer due; the pump that follows delivers it, and only then does
  // the tip ask for its text.
  AdvanceTestClock(kTipInitialDelay);
  Pump();
  ASSERT_EQ(Count(WM_NOTIFY, TTN_GETDISPINFOW), 1);
  for (const Seen& s : seen) {
    if (s.message == WM_NOTIFY && s.code == TTN_GETDISPINFOW) {
      EXPECT_EQ(s.wParam, 2015u) << "asked by command";
    }
  }
  EXPECT_TRUE(IsWindowVisible(tips));
  ClickAt(bar, second.left + 5, second.top + 5);
  EXPECT_FALSE(IsWindowVisible(tips)) << "a click hides the tip";
}

TEST_F(CommonControlTest, StatusBarPartsTextsAndOwnerDrawnParts) {
  HWND bar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, u"Start", parent_, 0xE801);
  ASSERT_TRUE(bar);
  RECT own, client;
  GetWindowRect(bar, &own);
  GetClientRect(parent_, &client);
  // The bar's rectangle is in screen coordinates, so the parent's bottom edge has to be converted
  // before the two can be compared.
  POINT bottom{0, client.bottom};
  ClientToScreen(parent_, &bottom);
  EXPECT_EQ(own.bottom, bottom.y) << "along the parent's bottom";
  // The answer packs the length into the low word and the drawing style into the high word, which
  // is why the checks take it apart.
  EXPECT_EQ(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0)), 5) << "the window's text is part 0";

  // These are the right edges of the parts in the bar's own coordinates, not their widths.
  const int edges[5] = {100, 160, 220, 280, -1};
  EXPECT_TRUE(SendMessageW(bar, SB_SETPARTS, 5, reinterpret_cast<LPARAM>(edges)));
  EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"Ready")));
  char16_t text[16] = {};
  const LRESULT answer = SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(LOWORD(answer), 5);
  EXPECT_EQ(HIWORD(answer), 0);
  EXPECT_EQ(std::u16string(text), u"Ready");
  // The wParam combines the part number with the drawing style, here part 2 and SBT_POPOUT. The
  // style must be kept even with an empty text.
  EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, 2 | SBT_POPOUT, reinterpret_cast<LPARAM>(u"")));
  EXPECT_EQ(HIWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 2, 0)), SBT_POPOUT);
  RECT last{};
  EXPECT_TRUE(SendMessageW(bar, SB_GETRECT, 4, reinterpret_cast<LPARAM>(&last)));
  RECT barClient;
  GetClientRect(bar, &barClient);
  EXPECT_EQ(last.right, barClient.right) << "-1 extends the part to the bar's end";

  // Paints what is still pending before the log is cleared, so that exactly one WM_DRAWITEM can
  // follow from the new owner-drawn part.
  UpdateWindow(bar);
  seen.clear();
  // With SBT_OWNERDRAW the last argument is a value for the owner and not a text, so 0x77 must be
  // stored as it is and never read as a pointer.
  EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, 1 | SBT_OWNERDRAW, 0x77));
  UpdateWindow(bar);
  ASSERT_EQ(Count(WM_DRAWITEM), 1);
  EXPECT_EQ(seen.back().data, 0x77u);
  EXPECT_EQ(SendMessageW(bar, SB_GETTEXTW, 1, 0), 0x77) << "an owner-drawn part answers its data";

  // Unchanged text paints nothing again.
  UpdateWindow(bar);
  // The bar was painted just before, so an update region after this call could only come from
  // setting the same text again.
  EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u"Ready")));
  RECT dirty{};
  EXPECT_FALSE(GetUpdateRect(bar, &dirty, kFalse));

  // Simple mode shows its own text and keeps the parts'.
  SendMessageW(bar, SB_SIMPLE, 1, 0);
  // SB_SIMPLEID addresses the text of simple mode instead of a part. After leaving the mode, part
  // 0 still answers 5, the length of "Ready".
  EXPECT_TRUE(SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(u"Menu help")));
  EXPECT_TRUE(SendMessageW(bar, SB_ISSIMPLE, 0, 0));
  SendMessageW(bar, SB_SIMPLE, 0, 0);
  EXPECT_EQ(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0)), 5);
}

TEST(StatusText, TabsCentreAndRightAlignTheirPieces) {
  // Where the ink of "X" falls in a 300-pixel part, by the text's tabs.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const struct {
    const char16_t* text;
    int from, to;  // the ink lies within
  } rows[] = {
      {u"X", 0, 20}, {u"\tX", 130, 170}, {u"\t\tX", 280, 300}, {u"\t\tX\tY", 250, 300}, {u"A\tB\tX", 0, 300},
  };
  for (const auto& row : rows) {
    const RECT r{0, 0, 300, 20};
    // The rows share one bitmap, so the call has to clear the part first. Ink left at the far left
    // by the first row would break the range 130 to 170 of the second.
    DrawStatusTextW(dc, &r, row.text, SBT_NOBORDERS);
    // The start values are turned round: without any ink, last stays at -1 and first at 300, and
    // the check that last is not below first fails.
    int first = 300, last = -1;
    for (int x = 0; x < 300; ++x)
      for (int y = 0; y < 20; ++y)
        if (GetPixel(dc, x, y) == GetSysColor(COLOR_BTNTEXT)) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    EXPECT_GE(first, row.from) << Utf16ToUtf8(row.text);
    EXPECT_LE(last, row.to) << Utf16ToUtf8(row.text);
    EXPECT_GE(last, first) << "something drawn";
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(CommonControlTest, BadInputIsRefusedAndTheStateKept) {
  HWND status = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, u"", parent_, 0xE801);
  const int edges[3] = {50, 100, -1};
  SendMessageW(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  // A status bar takes at most 256 parts, so 257 is the first count too many.
  std::vector<int> many(257, 10);
  HWND progress = Make(PROGRESS_CLASSW, 0, 5, 10, 100, 200, 20);
  HWND tab = Make(WC_TABCONTROLW, 0, 6, 10, 150, 300, 100);
  TCITEMW item{TCIF_TEXT};
  item.pszText = const_cast<LPWSTR>(u"One");
  SendMessageW(tab, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  SendMessageW(tab, TCM_INSERTITEMW, 1, reinterpret_cast<LPARAM>(&item));
  // Selects the second tab, so that a selection reset to the default 0 would be noticed at the
  // end.
  SendMessageW(tab, TCM_SETCURSEL, 1, 0);
  // One refused message: the control it goes to, its arguments and the answer that means refusal,
  // which is 0 for the status bar and -1 for the tab control.
  struct Row {
    const char* what;
    HWND to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
  } rows[] = {
      {"257 parts", status, SB_SETPARTS, 257, reinterpret_cast<LPARAM>(many.data()), 0},
      {"no parts", status, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(edges), 0},
      {"a negative count", status, SB_SETPARTS, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>(edges), 0},
      {"a text past the parts", status, SB_SETTEXTW, 3, reinterpret_cast<LPARAM>(u"x"), 0},
      {"a tab not there", tab, TCM_SETCURSEL, 7, 0, -1},
      {"a negative tab", tab, TCM_SETCURSEL, static_cast<WPARAM>(-1), 0, -1},
  };
  for (const Row& r : rows) EXPECT_EQ(SendMessageW(r.to, r.message, r.wParam, r.lParam), r.answer) << r.what;
  EXPECT_EQ(SendMessageW(status, SB_GETPARTS, 0, 0), 3) << "the parts stay";
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1) << "the selection stays";

  // A range upside down is kept as given and shows empty; a step of 0
  // leaves the bar where it is.
  SendMessageW(progress, PBM_SETRANGE32, 1000, 10);
  SendMessageW(progress, PBM_SETPOS, 500, 0);
  // A wParam of 1 asks for the low end and 0 for the high end, so the limits come back as 1000 and
  // 10 without being swapped.
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, 1, 0), 1000);
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, 0, 0), 10);
  EXPECT_NE(Pixel(progress, 90, 10), GetSysColor(COLOR_HIGHLIGHT));
  SendMessageW(progress, PBM_SETRANGE32, 0, 1000);
  SendMessageW(progress, PBM_SETSTEP, 0, 0);
  // A step answers the position before it. Both this and the query below give 500, so the position
  // also survived the change from the reversed range.
  EXPECT_EQ(SendMessageW(progress, PBM_STEPIT, 0, 0), 500);
  EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0), 500);

  // The size says 4 bytes where the structure has two 4-byte fields.
  const INITCOMMONCONTROLSEX wrong{4, 0x7FF};
  EXPECT_FALSE(InitCommonControlsEx(&wrong));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

TEST_F(CommonControlTest, ProgressFillsItsShareOfTheBar) {
  HWND bar = Make(PROGRESS_CLASSW, 0, 7, 10, 100, 200, 20);
  SendMessageW(bar, PBM_SETRANGE32, 0, 1000);
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 500, 0), 0) << "the previous position";
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 500, 0), 500);
  // 500 of 1000 fills half of the 200 pixels, so the colour changes near x = 100. The samples at
  // 90 and 110 keep clear of the border and of the exact end.
  EXPECT_EQ(Pixel(bar, 90, 10), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_NE(Pixel(bar, 110, 10), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 5000, 0), 500);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 1000) << "clamped to the range";
  EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100)), MAKELPARAM(0, 1000));
  SendMessageW(bar, PBM_SETSTEP, 30, 0);
  // 90 + 30 = 120 runs past 100. The range 0 to 100 has 101 positions, so the bar goes on at 120 -
  // 101 = 19 rather than at 0.
  SendMessageW(bar, PBM_SETPOS, 90, 0);
  SendMessageW(bar, PBM_STEPIT, 0, 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 19) << "a step past the end starts again from the low end";
}

// The up-down control: each half steps the position by one within the
// range and tells the parent the new position; a half held down repeats on
// the test clock; the parent may refuse a step; the arrow keys step too.
TEST_F(CommonControlTest, UpDownStepsWithinItsRangeAndTellsTheParent) {
  UseTestClock(1000, 0);
  HWND spin = Make(UPDOWN_CLASSW, UDS_ARROWKEYS, 8, 10, 10, 16, 24);
  ASSERT_TRUE(spin);
  // The upper limit is in the low word and the lower in the high word, so this is the range 40 to
  // 60.
  SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(60, 40));
  EXPECT_EQ(SendMessageW(spin, UDM_GETRANGE, 0, 0), MAKELPARAM(60, 40));
  SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(50, 0));
  // Collects the positions reported to the parent, in order. SB_ENDSCROLL arrives as WM_VSCROLL
  // too but reports no step, so it is left out.
  auto positions = [] {
    std::vector<int> out;
    for (const Seen& s : seen)
      if (s.message == WM_VSCROLL && LOWORD(s.wParam) == SB_THUMBPOSITION) out.push_back(HIWORD(s.wParam));
    return out;
  };
  // The control is 24 pixels high, so y = 4 hits the upper half and y = 20 the lower one: from 50
  // the clicks lead to 51, 50 and 49.
  ClickAt(spin, 8, 4);
  ClickAt(spin, 8, 20);
  ClickAt(spin, 8, 20);
  EXPECT_EQ(positions(), (std::vector<int>{51, 50, 49}));
  EXPECT_EQ(Count(WM_NOTIFY, static_cast<UINT>(UDN_DELTAPOS)), 3);
  EXPECT_EQ(Count(WM_VSCROLL), 6) << "each click ends with SB_ENDSCROLL";
  EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 49);

  // Held down: a first delay, then a steady rate.
  seen.clear();
  const POINT at = OnScreen(spin, 8, 4);
  InjectMouseMove(at.x, at.y);
  InjectMouseButton(0, true, at.x, at.y);
  Pump();
  // The press itself has already stepped from 49 to 50. The longer first delay gives 51 and the
  // shorter repeat 52; the release must not add a step.
  AdvanceTestClock(kUpDownFirstRepeat);
  Pump();
  AdvanceTestClock(kUpDownRepeat);
  Pump();
  InjectMouseButton(0, false, at.x, at.y);
  Pump();
  EXPECT_EQ(positions(), (std::vector<int>{50, 51, 52}));

  // At the end of the range nothing moves; with UDS_WRAP it starts again.
  SendMessageW(spin, UDM_SETPOS32, 0, 60);
  seen.clear();
  ClickAt(spin, 8, 4);
  EXPECT_TRUE(positions().empty());
  EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 60);
  // UDS_WRAP is added to the existing control, so the style has to be read at the time of the
  // step. From 60 the next step up then leads to 40.
  SetWindowLongW(spin, GWL_STYLE, GetWindowLongW(spin, GWL_STYLE) | UDS_WRAP);
  ClickAt(spin, 8, 4);
  EXPECT_EQ(positions(), (std::vector<int>{40}));

  // A refused step keeps the position; keys step while the control has the focus.
  refuseUpDownStep = true;
  seen.clear();
  ClickAt(spin, 8, 20);
  EXPECT_TRUE(positions().empty());
  EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 40);
  refuseUpDownStep = false;
  // Sent straight to the control's procedure, so the result does not depend on which window has
  // the focus.
  SendMessageW(spin, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(spin, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(positions(), (std::vector<int>{41, 40}));
  // A range running downwards steps the other way.
  SendMessageW(spin, UDM_SETRANGE32, 10, 0);
  // The message takes the lower limit first, so the range above runs from 10 to 0. Up still means
  // towards the upper limit, which takes 5 to 4.
  SendMessageW(spin, UDM_SETPOS32, 0, 5);
  seen.clear();
  ClickAt(spin, 8, 4);
  EXPECT_EQ(positions(), (std::vector<int>{4}));
  DestroyWindow(spin);
}

TEST_F(CommonControlTest, TipsAskForTheirTextAfterTheInitialDelay) {
  UseTestClock(1000, 0);
  // For a pop-up, parent_ is the owner and not the parent, so the tip can reach beyond the
  // parent's area.
  HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, u"", WS_POPUP, 0, 0, 0, 0, parent_, nullptr, nullptr, nullptr);
  ASSERT_TRUE(tip);
  TOOLINFOW tool{sizeof tool};
  // TTF_SUBCLASS lets the tip watch the parent's mouse messages by itself; without it the test
  // would have to relay them.
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = parent_;
  tool.uId = 9;
  tool.rect = RECT{20, 20, 120, 60};
  // The tip stores no text for this tool and has to ask the parent with TTN_GETDISPINFOW when it
  // is about to show.
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  // Longer than the record's own 80 characters: read through the pointer.
  tipAnswer = std::u16string(100, u'w') + u"!";

  MoveTo(parent_, 50, 40);
  // After 400 the tip must still be hidden and after 500 it must be up, so the initial delay has
  // to lie between the two.
  AdvanceTestClock(400);
  Pump();
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(Count(WM_NOTIFY, TTN_GETDISPINFOW), 0);
  AdvanceTestClock(100);
  Pump();
  EXPECT_EQ(Count(WM_NOTIFY, TTN_GETDISPINFOW), 1);
  EXPECT_TRUE(IsWindowVisible(tip));
  EXPECT_FALSE(GetWindowLongW(tip, GWL_STYLE) & WS_CHILD) << "a top-level pop-up";
  EXPECT_NE(GetActiveWindow(), tip);
  std::vector<char16_t> buffer(200);
  TOOLINFOW ask{sizeof ask};
  ask.hwnd = parent_;
  ask.uId = 9;
  ask.lpszText = buffer.data();
  // 100 letters and the exclamation mark make 101 characters, so a copy cut at 80 would fail here.
  EXPECT_EQ(SendMessageW(tip, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&ask)), 101);
  EXPECT_EQ(std::u16string(buffer.data()), tipAnswer);

  // This point is outside the tool's rectangle but still inside the parent, so the tip has to
  // compare positions and cannot rely on the mouse leaving the window.
  MoveTo(parent_, 300, 200);
  AdvanceTestClock(100);
  Pump();
  EXPECT_FALSE(IsWindowVisible(tip)) << "hidden once the pointer left the tool";
  EXPECT_EQ(Count(WM_NOTIFY, TTN_POP), 1);
  DestroyWindow(tip);
}

TEST_F(CommonControlTest, TabsAskBeforeTheyChange) {
  HWND tab = Make(WC_TABCONTROLW, WS_TABSTOP, 8, 10, 50, 300, 150);
  for (const char16_t* t : {u"General", u"Fonts", u"Colours"}) {
    TCITEMW item{TCIF_TEXT};
    item.pszText = const_cast<LPWSTR>(t);
    // The index 9 is past the end, so each tab is appended and the order of the list is kept.
    SendMessageW(tab, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 3);
  // No tab was chosen, so the first one inserted must have become the selected one.
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 0);
  RECT second{};
  ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
  ClickAt(tab, second.left + 4, second.top + 4);
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
  ASSERT_EQ(Count(WM_NOTIFY, TCN_SELCHANGING), 1);
  EXPECT_EQ(Count(WM_NOTIFY, TCN_SELCHANGE), 1);
  EXPECT_EQ(seen.front().code, TCN_SELCHANGING) << "asked first";

  refuseTabChange = true;
  RECT third{};
  SendMessageW(tab, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  ClickAt(tab, third.left + 4, third.top + 4);
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1) << "a refusal keeps the selection";
  // The count is still 1 from the first click: after a refusal the parent must not be told of a
  // change.
  EXPECT_EQ(Count(WM_NOTIFY, TCN_SELCHANGE), 1);

  RECT area{0, 0, 300, 150};
  SendMessageW(tab, TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&area));
  EXPECT_GT(area.top, second.bottom) << "the display area lies below the tabs";
  // With 1 the message goes the other way, from display area to window rectangle, so the round
  // trip has to restore the original edges.
  SendMessageW(tab, TCM_ADJUSTRECT, 1, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 300);
  char16_t text[4] = {};
  TCITEMW back{TCIF_TEXT};
  back.pszText = text;
  // The size includes the terminator, so three characters of "Colours" fit.
  back.cchTextMax = 4;
  EXPECT_TRUE(SendMessageW(tab, TCM_GETITEMW, 2, reinterpret_cast<LPARAM>(&back)));
  EXPECT_EQ(std::u16string(text), u"Col") << "cut to the buffer";
}

// The styles that lay the tabs out: one row, or rows that fill the width
// (unless ragged), the selected tab's row next to the display area (buttons
// keep their rows), items of one width, and the keys that choose a tab.
TEST_F(CommonControlTest, TabStylesLayTheItemsOut) {
  const char16_t* texts[] = {u"January", u"February", u"March", u"April", u"May", u"June"};
  struct Layout {
    int rows;
    RECT first, last;
  };
  auto make = [&](DWORD style) {
    HWND tab = Make(WC_TABCONTROLW, style, 11, 0, 0, 200, 150);
    for (const char16_t* t : texts) {
      TCITEMW item{TCIF_TEXT};
      item.pszText = const_cast<LPWSTR>(t);
      SendMessageW(tab, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
    }
    return tab;
  };
  // The first and the last tab are enough to tell the cases apart: in one row they share a top, in
  // several rows they do not.
  auto layout = [](HWND tab) {
    Layout l{static_cast<int>(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0)), {}, {}};
    SendMessageW(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&l.first));
    SendMessageW(tab, TCM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&l.last));
    return l;
  };
  HWND single = make(0);
  const Layout one = layout(single);
  EXPECT_EQ(one.rows, 1);
  EXPECT_EQ(one.first.top, one.last.top);
  EXPECT_GT(one.last.right, 200) << "one row runs past the window";

  HWND multi = make(TCS_MULTILINE);
  const Layout rows = layout(multi);
  ASSERT_GT(rows.rows, 1);
  EXPECT_LE(rows.last.right, 200);
  const int height = rows.first.bottom - rows.first.top;
  // The rows start 2 pixels below the top. With three rows, for example, the lowest begins at 2 +
  // 2 * height, and tab 0 has to be there because it is selected.
  EXPECT_EQ(rows.first.top, 2 + (rows.rows - 1) * height) << "the selected tab's row lies lowest";
  RECT area{0, 0, 200, 150};
  SendMessageW(multi, TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&area));
  EXPECT_GT(area.top, 2 + rows.rows * height - 1) << "the display area starts below every row";
  // The last tab was in another row, so selecting it has to move whole rows and not just the
  // highlight.
  SendMessageW(multi, TCM_SETCURSEL, 5, 0);
  RECT moved{};
  SendMessageW(multi, TCM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&moved));
  EXPECT_EQ(moved.top, 2 + (rows.rows - 1) * height) << "a new selection brings its row down";

  // Stretched rows end at the right edge; ragged ones where their tabs end.
  auto rowEnd = [](HWND tab, int row0Last) {
    RECT r{};
    SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(row0Last), reinterpret_cast<LPARAM>(&r));
    return r.right;
  };
  HWND ragged = make(TCS_MULTILINE | TCS_RAGGEDRIGHT);
  // Tab 0 is measured because stretching shares a row's spare width among its tabs, so it already
  // ends further right than its ragged twin.
  EXPECT_LT(rowEnd(ragged, 0), rowEnd(multi, 0));

  HWND fixed = make(TCS_FIXEDWIDTH);
  RECT a{}, b{};
  SendMessageW(fixed, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&a));
  SendMessageW(fixed, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a.right - a.left, b.right - b.left) << "March as wide as February";

  HWND buttons = make(TCS_BUTTONS | TCS_MULTILINE);
  // The same selection that moved a row in the plain multi-line control must leave the first
  // button at the top here.
  SendMessageW(buttons, TCM_SETCURSEL, 5, 0);
  const Layout pressed = layout(buttons);
  EXPECT_EQ(pressed.first.top, 2) << "buttons keep their rows";
  EXPECT_GT(pressed.last.top, pressed.first.bottom);

  // Home and End choose the ends, asking first as a click does.
  SetFocus(single);
  SendMessageW(single, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(SendMessageW(single, TCM_GETCURSEL, 0, 0), 5);
  SendMessageW(single, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(SendMessageW(single, TCM_GETCURSEL, 0, 0), 0);
  // One question for End and one for Home. The TCM_SETCURSEL calls earlier in the test ask
  // nothing, so the log needs no clearing.
  EXPECT_EQ(Count(WM_NOTIFY, TCN_SELCHANGING), 2);

  // TCS_FOCUSNEVER: a click chooses the tab and leaves the focus.
  for (HWND other : {multi, ragged, fixed, buttons}) DestroyWindow(other);
  HWND never = make(WS_TABSTOP | TCS_FOCUSNEVER);
  // The first control covers the top 150 pixels, so this one moves below it. The others were
  // destroyed for the same reason: a click goes to whatever window lies on top at that point.
  SetWindowPos(never, nullptr, 0, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetFocus(single);
  RECT second{};
  SendMessageW(never, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  ClickAt(never, second.left + 4, second.top + 4);
  EXPECT_EQ(SendMessageW(never, TCM_GETCURSEL, 0, 0), 1);
  // The focus was given to the first control before the click, so finding it there shows that the
  // click did not take it.
  EXPECT_EQ(GetFocus(), single);
}

TEST(CommonControlModule, TheLibraryExportsItsFunctionsByName) {
  // Covers both ways to reach the library: asking for a module that is already present and loading
  // it by name. Each must give a handle that can look up functions.
  for (HMODULE module : {GetModuleHandleW(u"COMCTL32.DLL"), LoadLibraryW(u"comctl32.dll")}) {
    ASSERT_TRUE(module);
    using Init = BOOL (*)(const INITCOMMONCONTROLSEX*);
    // The lookup returns an untyped function pointer, so the alias above has to match the real
    // signature; the compiler cannot check it.
    auto init = reinterpret_cast<Init>(GetProcAddress(module, "InitCommonControlsEx"));
    ASSERT_TRUE(init);
    const INITCOMMONCONTROLSEX all{8, 0x7FF};
    EXPECT_TRUE(init(&all));
    EXPECT_TRUE(GetProcAddress(module, "ImageList_LoadImageW"));
    EXPECT_TRUE(GetProcAddress(module, "CreateStatusWindowW"));
  }
  // The handle must be the same whatever the case of the name and with or without its extension.
  EXPECT_EQ(GetModuleHandleW(u"COMCTL32"), LoadLibraryW(u"COMCTL32.DLL"));
}

}  // namespace
}  // namespace vorn
