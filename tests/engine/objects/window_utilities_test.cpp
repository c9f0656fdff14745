// The shared window utilities and the highlight frame: drawing on small
// memory contexts, the wait-cursor guard, directory lists, and the frame's
// phases, timer and repaint.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/objects/highlight_frame.h"
#include "engine/objects/window_utilities.h"
#include "engine/interp/exceptions.h"
#include "engine/services/app.h"
#include "host/os/clock.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128), kSilver = RGB(192, 192, 192);
constexpr COLORREF kMagenta = RGB(255, 0, 255), kRed = RGB(255, 0, 0);

// A white 32 x 32 drawing surface in memory, with 32 bits per pixel so that colours read back
// exactly.
struct Canvas {
  CDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  Canvas() {
    dc.CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
    old = dc.SelectObject(bitmap);
    dc.PatBlt(0, 0, 32, 32, WHITENESS);
  }
  ~Canvas() {
    // The bitmap has to be deselected first, since GDI does not delete one that is still selected
    // into a device context.
    dc.SelectObject(old);
    DeleteObject(bitmap);
  }
  std::vector<BYTE> Bytes() const {
    // Four bytes per pixel, 4096 in all. Comparing two such copies shows any change on the canvas.
    std::vector<BYTE> bytes(32 * 32 * 4);
    GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
    return bytes;
  }
};

TEST(WindowUtilities, LinesPatternsAndDeviceFacts) {
  Canvas c;
  RECT all{0, 0, 32, 32};
  DrawDitherPattern(c.dc, all);
  EXPECT_EQ(c.dc.GetPixel(0, 0), kSilver);
  EXPECT_EQ(c.dc.GetPixel(1, 0), kGrey);
  EXPECT_EQ(c.dc.GetPixel(0, 1), kGrey);
  // The pattern alternates pixel by pixel. Carried on, it has grey at (5, 4) and silver at (12,
  // 20), so the white and the grey read there come from the two lines.
  DrawHighlightHLine(&c.dc, 2, 4, 20, 9);
  EXPECT_EQ(c.dc.GetPixel(5, 4), kWhite);
  DrawShadowVLine(&c.dc, 2, 10, 12, 30);
  EXPECT_EQ(c.dc.GetPixel(12, 20), kGrey);
  double x = 0, y = 0;
  DeviceScale(&c.dc, &x, &y);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 1.0);
  CDC screen;
  screen.Attach(GetDC(nullptr));
  EXPECT_EQ(DeviceColorCount(&screen), 16777216L);
  // The context is borrowed from the screen. Detaching it first keeps the `CDC` destructor from
  // deleting what `ReleaseDC` gives back.
  ReleaseDC(nullptr, screen.Detach());
  EXPECT_EQ(DesignFeatureLevel(), 100);
  EXPECT_EQ(PlatformId(), 2u);
  EXPECT_TRUE(IsShell4());
}

TEST(WindowUtilities, TransparentBitmaps) {
  Canvas c;
  const std::vector<BYTE> before = c.Bytes();
  CBitmap none;
  // A bitmap object without a handle draws nothing; not one byte of the canvas changes.
  DrawTransparentBitmap(&c.dc, &none, kSilver, kMagenta, 0, 0, 4, 4, 0, 0, false);
  EXPECT_EQ(c.Bytes(), before);

  // A 4 x 4 picture: magenta on the diagonal, red elsewhere.
  CBitmap picture;
  picture.CreateBitmap(4, 4, 1, 32, nullptr);
  {
    CDC drawing;
    drawing.CreateCompatibleDC(&c.dc);
    HGDIOBJ old = drawing.SelectObject(picture);
    for (int py = 0; py < 4; ++py)
      for (int px = 0; px < 4; ++px) SetPixel(drawing, px, py, px == py ? kMagenta : kRed);
    // A bitmap can be selected into only one memory context at a time, so it is freed here for
    // `DrawTransparentBitmap` to use.
    drawing.SelectObject(old);
  }
  // Two unusual colours, so that the checks at the end can tell restored text and background
  // colours from defaults.
  c.dc.SetTextColor(RGB(1, 2, 3));
  c.dc.SetBkColor(RGB(4, 5, 6));
  // Pixels in the transparent colour come out silver and the others are copied. Picture pixel (1,
  // 1) is magenta, so (9, 9) is silver, while (9, 8) is red.
  DrawTransparentBitmap(&c.dc, &picture, kSilver, kMagenta, 8, 8, 4, 4, 0, 0, false);
  for (int py = 0; py < 4; ++py)
    for (int px = 0; px < 4; ++px)
      EXPECT_EQ(c.dc.GetPixel(8 + px, 8 + py), px == py ? kSilver : kRed) << px << "," << py;
  EXPECT_EQ(c.dc.GetPixel(7, 7), kWhite);
  EXPECT_EQ(c.dc.GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(c.dc.GetBkColor(), RGB(4, 5, 6));
}

TEST(WindowUtilities, HourGlassesRestoreTheCursor) {
  HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  HCURSOR wait = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT));
  SetCursor(arrow);
  // The display count belongs to more than this test, so it is only compared with its starting
  // value.
  const int count = CursorDisplayCount();
  try {
    CHourGlass outer;
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(CursorDisplayCount(), count + 1);
    CHourGlass inner;
    EXPECT_EQ(CursorDisplayCount(), count + 2);
    // Unwinding destroys `inner` before `outer`. The last one restored is therefore the arrow, and
    // the count drops by two.
    throw CUserException();
  } catch (const CUserException&) {
  }
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(CursorDisplayCount(), count);
}

// Gives each test a folder with one subfolder and two files, and a list box to fill from it.
struct DirectoryLists : testing::Test {
  std::filesystem::path folder;
  CWnd parent;
  CListBox box;
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("vorn_dirlist_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "Sub");
    for (const char* name : {"B.PRG", "Backup of x.prg"}) std::ofstream(folder / name) << "x";
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"p", WS_OVERLAPPED, {0, 0, 200, 200}, nullptr, 0));
    ASSERT_TRUE(box.Create(WS_VISIBLE, {0, 0, 150, 150}, &parent, 5));
  }
  void TearDown() override {
    // Destroying the parent also destroys the list box, its child window.
    parent.DestroyWindow();
    std::filesystem::remove_all(folder);
  }
  std::u16string Pattern(const char* mask) { return Utf8ToUtf16((folder / mask).string()); }
  std::vector<std::u16string> Items() {
    std::vector<std::u16string> items;
    for (int i = 0; i < box.GetCount(); ++i) items.push_back(box.GetText(i));
    return items;
  }
};

TEST_F(DirectoryLists, FilesFoldersAndTheCurrentDirectory) {
  char16_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);
  // Normal files, lower-cased; the backup copy left out.
  EXPECT_EQ(FillDirectoryList(&box, 0, Pattern("*.*")), 0);
  // Only "B.PRG" is listed, in lower case. "Sub" is missing because folders have to be asked for.
  EXPECT_EQ(Items(), (std::vector<std::u16string>{u"b.prg"}));
  box.ResetContent();
  // With these flags folders appear in brackets and keep their case, and ordinary files are left
  // out.
  FillDirectoryList(&box, 0x8010, Pattern("*.*"));
  const auto folders = Items();
  EXPECT_NE(std::find(folders.begin(), folders.end(), u"[Sub]"), folders.end());
  EXPECT_EQ(std::find(folders.begin(), folders.end(), u"b.prg"), folders.end());
  char16_t after[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, after);
  // Filling the list must leave the process's current directory as it was, because relative paths
  // elsewhere depend on it.
  EXPECT_EQ(std::u16string(after), std::u16string(before));
  EXPECT_EQ(FillDirectoryList(&box, 0, Pattern("nowhere/*.*")), 0);

  box.ResetContent();
  box.AddString(u"short");
  box.AddString(u"a much longer item");
  UpdateHorizontalExtent(&box);
  HDC hdc = GetDC(box.hwnd);
  // The text must be measured in the box's own font to match the extent it computed. A null answer
  // means no font was set, and the context keeps its default.
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(box.SendMessage(WM_GETFONT));
  HGDIOBJ old = font ? SelectObject(hdc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32W(hdc, u"a much longer item", 18, &size);
  if (old) SelectObject(hdc, old);
  ReleaseDC(box.hwnd, hdc);
  // The widest item decides, plus 5 pixels; the short one has no influence.
  EXPECT_EQ(box.GetHorizontalExtent(), size.cx + 5);
}

TEST(FrameworkExceptions, OneHandlerForTheFrameworkAndTheEngine) {
  int caught = 0;
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one list.
  for (auto thrower : {+[] { throw CUserException(); }, +[] { throw CEndPromptException(1); }}) {
    try {
      thrower();
    } catch (const CException& e) {
      e.Delete();
      ++caught;
    }
  }
  EXPECT_EQ(caught, 2);
}

TEST(WindowUtilities, TheFocusedDialogAndTextLengths) {
  struct Plain : CWnd {} outside;
  ASSERT_TRUE(outside.CreateEx(0, nullptr, u"plain", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 50, 50}, nullptr, 0));
  outside.SetFocus();
  // The focus is in a plain window, so there is no dialog to find.
  EXPECT_EQ(FocusedDialog(), nullptr);
  // A framework dialog made over a window of its own: its child has the focus.
  struct Owned : CDialog {} dialog;
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, u"d\u00e9j\u00e0", WS_POPUP | WS_VISIBLE, {0, 0, 80, 80}, nullptr, 0));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, {0, 0, 10, 10}, &dialog, 4));
  child.SetFocus();
  // The focus is on the child, so the dialog has to be found through its parent.
  EXPECT_EQ(FocusedDialog(), &dialog);
  EXPECT_EQ(GetWindowTextLengthNarrow(&dialog), 4);
  dialog.DestroyWindow();
  outside.DestroyWindow();
}

// An application whose frame pieces record what the dialog rows ask of them.
struct FrameApp : IApplicationServices {
  // The calls in the order they came, which lets a test check the sequence and not only that each
  // was made.
  std::vector<std::string> calls;
  FileDialogRequest asked;
  bool Ready() override { return true; }
  bool StartupFinished() override { return true; }
  int ErrorAction() override { return 4; }
  std::u16string ExeName() override { return u"vorn"; }
  std::u16string ErrorLogFile() override { return u"VornErr.log"; }
  uint32_t ErrorLogMaxSizeKb() override { return 100; }
  ErrorChoice ErrorDialog(const ErrorReport&) override { return ErrorChoice::Cancel; }
  int MessageBox(std::u16string_view, std::u16string_view, unsigned) override { return 1; }
  void InterruptCheck() override {}
  [[noreturn]] void Shutdown() override { throw CEndApplicationException(0); }
  bool StatusBarInUse() override { return true; }
  void ResetStatusText() override { calls.push_back("reset status"); }
  void ApplyActiveTemplateStatusPanes() override { calls.push_back("panes"); }
  void DispatchQueuedKeys() override { calls.push_back("keys"); }
  void BringMainFrameToFrontIfAsked() override { calls.push_back("front"); }
  bool GetFileDialogFull(const FileDialogRequest& request, FileDialogAnswer& answer) override {
    // Keeps a copy of the request, so the test can inspect it after the dialog call has returned.
    asked = request;
    answer.names = {u"orders.dbf"};
    answer.databaseAlias = u"mydb";
    return true;
  }
};

TEST(WindowUtilities, ModalDialogStateAndTheTableDialog) {
  FrameApp app;
  RegisterApplicationServices(&app);
  CDialog dialog;
  BeginModalDialogState(&dialog);
  EndModalDialogState(&dialog);
  // Checked once after the pair, so the list fixes the order across both calls.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"reset status", "keys", "front", "panes"}));
  std::u16string name = u"start.dbf";
  EXPECT_TRUE(ChooseTableFile(nullptr, name));
  // `name` works both ways: "start.dbf" goes in as the pattern, and the answer's alias and file
  // come back joined as ":mydb:orders.dbf".
  EXPECT_EQ(name, u":mydb:orders.dbf");
  EXPECT_EQ(app.asked.pattern, u"start.dbf");
  EXPECT_NE(app.asked.fileTypes.find(u"*.dbf"), std::u16string::npos);
  // `app` is a local object, so it must be unregistered before the test ends. Without services the
  // call returns false and leaves `name` alone.
  RegisterApplicationServices(nullptr);
  name = u"start.dbf";
  EXPECT_FALSE(ChooseTableFile(nullptr, name));  // no frame: cancelled
  EXPECT_EQ(name, u"start.dbf");
}

// A parent that paints what it is asked to in red.
class RedParent : public CWnd {
  VORN_MESSAGE_MAP()
 public:
  int paints = 0;

 private:
  LRESULT OnPaint(WPARAM, LPARAM) {
    ++paints;
    // Constructing the paint context validates the window. Without it WM_PAINT would keep coming
    // and `Pump` would never finish.
    CPaintDC dc(this);
    CBrush red;
    red.CreateSolidBrush(kRed);
    // Only the invalid rectangle is filled, so pixels outside it keep their old colour and reveal
    // how much was repainted.
    FillRect(dc, &dc.paint.rcPaint, static_cast<HBRUSH>(red.handle));
    return 0;
  }
};
const MessageMapEntry RedParent::messageEntries[] = {VORN_MESSAGE(WM_PAINT, RedParent::OnPaint)};
// Messages without an entry here go on to the map of `CWnd`.
const MessageMap RedParent::messageMap{"RedParent", &CWnd::messageMap, RedParent::messageEntries};

// Handles what is waiting and returns without blocking. Timer messages become due only when the
// test clock has been advanced.
void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// The rows of the frame's left strip that are grey.
std::vector<int> GreyRows(HWND frame) {
  std::vector<int> rows;
  HDC dc = GetDC(frame);
  // The 24 rows are the height of the frame shown below, from 10 to 34.
  for (int y = 0; y < 24; ++y)
    if (GetPixel(dc, 0, y) == kGrey) rows.push_back(y);
  ReleaseDC(frame, dc);
  return rows;
}

TEST(HighlightFrame, PhasesTimerAndRepaint) {
  UseTestClock(1000, 0);
  RedParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"p", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 64, 48}, nullptr, 0));
  Pump();
  CHighLights frame;
  ASSERT_TRUE(frame.Show(10, 10, 50, 34, &parent));
  EXPECT_EQ(frame.timerId, 1u);
  EXPECT_EQ(frame.leftPhase + frame.topPhase + frame.bottomPhase + frame.rightPhase, 0);
  // `Show` starts the timer but leaves the frame hidden; the first tick makes it visible.
  EXPECT_FALSE(frame.IsWindowVisible());
  AdvanceTestClock(300);
  Pump();
  // Left and bottom step forward by 2 while right and top step back by 2 in a cycle of 8, so 0
  // becomes 6.
  EXPECT_EQ(frame.leftPhase, 2);
  EXPECT_EQ(frame.bottomPhase, 2);
  EXPECT_EQ(frame.rightPhase, 6);
  EXPECT_EQ(frame.topPhase, 6);
  EXPECT_TRUE(frame.IsWindowVisible());
  // The frame appears without becoming the active window.
  EXPECT_NE(GetActiveWindow(), frame.hwnd);
  // The grey rows of the left strip are 8 apart and move 2 rows a tick.
  const std::vector<int> first = GreyRows(frame.hwnd);
  ASSERT_GE(first.size(), 2u);
  for (size_t i = 1; i < first.size(); ++i) EXPECT_EQ(first[i] - first[i - 1], 8);
  AdvanceTestClock(300);
  Pump();
  const std::vector<int> second = GreyRows(frame.hwnd);
  ASSERT_FALSE(second.empty());
  // The first grey row may wrap round, so 8 is added before the remainder. From row 6 to row 0
  // this gives (0 - 6 + 8) % 8 = 2.
  EXPECT_EQ((second[0] - first[0] + 8) % 8, 2);

  // Hiding repaints only the 2-pixel frame area of the parent.
  HDC dc = GetDC(parent.hwnd);
  // Two white marks on the red parent: (11, 11) lies within the 2-pixel strip that starts at 10,
  // and (30, 20) lies well inside the frame.
  SetPixel(dc, 11, 11, kWhite);
  SetPixel(dc, 30, 20, kWhite);
  ReleaseDC(parent.hwnd, dc);
  const int paints = parent.paints;
  frame.Hide(true);
  EXPECT_EQ(frame.timerId, 0u);
  EXPECT_FALSE(frame.IsWindowVisible());
  // There was no `Pump` since the count was taken, so the repaint must have happened within
  // `Hide`.
  EXPECT_EQ(parent.paints, paints + 1);  // at once, without pumping
  dc = GetDC(parent.hwnd);
  EXPECT_EQ(GetPixel(dc, 11, 11), kRed);    // in the frame area
  EXPECT_EQ(GetPixel(dc, 30, 20), kWhite);  // inside: left alone
  ReleaseDC(parent.hwnd, dc);
  parent.DestroyWindow();
}

}  // namespace
}  // namespace vorn
