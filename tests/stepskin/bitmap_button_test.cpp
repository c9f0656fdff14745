// The bitmap push-button class of the debugger's resource library, loaded
// as programs load it: its registration by the first library and the
// leaning of a second one on it, the attribute table, creation data of
// dialog items, mouse and keyboard clicks, and its pictures (frame lines at
// the coordinates the drawing rules give, and golden PNGs with a tolerance).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/atoms.h"
#include "host/os/clock.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/process.h"
#include "host/os/resource_library.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "stepskin/bitmap_button.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

using namespace stepskin;

// Every press in these tests that should reach the parent comes back as WM_COMMAND with wParam
// equal to this id, because the notification code in the high word is 0 for a click.
constexpr int kId = 7;
// The picture table's 'P' is compared with this colour, so corner pixels that show it were filled
// with the brush the parent hands out and not with a button colour.
const COLORREF kParentBrushColor = RGB(0, 128, 128);

// Filled by ParentProc and emptied in SetUp, because a global outlives the fixture object and
// would carry clicks into the next test.
std::vector<MSG> commands;
bool destroyOnCommand = false;

// Stands in for an application window: it records each WM_COMMAND and supplies the button brush.
// The brush is a static, created on the first call and kept for the rest of the process.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static HBRUSH brush = CreateSolidBrush(kParentBrushColor);
  if (message == WM_COMMAND) {
    commands.push_back({hwnd, message, wParam, lParam});
    // For a control's command lParam is the control's window handle. The button therefore
    // disappears while its own procedure is still waiting for this message to return.
    if (destroyOnCommand) DestroyWindow(reinterpret_cast<HWND>(lParam));
    return 0;
  }
  // The brush returned here is what the button's erased corners show in the pictures.
  if (message == WM_CTLCOLORBTN) return reinterpret_cast<LRESULT>(brush);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Runs the thread's queue until it is empty. Injected input and pending paints take effect only
// here, so tests call it before they read states or pixels.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A 24-bit packed DIB of `width` x `height`, as a bitmap resource holds it:
// `images` side by side, each white with a square inset by 2 pixels, red in
// the first image and blue in the second.
std::string PackedDib(int width, int height, int images = 1) {
  BITMAPINFOHEADER h{sizeof h, width, height, 1, 24, BI_RGB};
  // Rows of a DIB are padded to four bytes: a width of 30 needs 90 bytes, and (90 + 3) & ~3 gives
  // 92.
  const int stride = (width * 3 + 3) & ~3;
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  // A positive height means a bottom-up DIB, so the last row is written first. With y counted from
  // the top, the picture reads the right way up.
  for (int y = height - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(stride), '\0');
    const int imageWidth = width / images;
    for (int x = 0; x < width; ++x) {
      const int ix = x % imageWidth;
      // For a 16 by 12 image the square covers columns 2 to 13 and rows 2 to 9, leaving a white
      // margin of 2 pixels on each side.
      const bool inset = ix >= 2 && ix < imageWidth - 2 && y >= 2 && y < height - 2;
      const bool blue = x >= imageWidth;
      // The bytes of a 24-bit pixel go blue, green, red. A red pixel is thus 0, 0, FF, a blue one
      // FF, 0, 0, and the white margin FF in all three.
      row[x * 3] = inset && !blue ? 0 : '\xFF';
      row[x * 3 + 1] = inset ? 0 : '\xFF';
      row[x * 3 + 2] = inset && blue ? 0 : '\xFF';
    }
    bytes += row;
  }
  return bytes;
}

// Each test runs with the library freshly loaded in module_ and at most one parent window in
// parent_. A test that destroys or frees either of them itself sets the member to null, so that
// TearDown does not do it again.
class BitmapButtonTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. The parent class belongs to the test program and not to the
  // library, so it stays registered while the library is loaded and freed around it.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = u"StepskinParent";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    commands.clear();
    destroyOnCommand = false;
    module_ = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());
    ASSERT_NE(module_, nullptr);
  }
  // Windows go first, since their procedure lives in the library. The queue is drained while that
  // code is still loaded, and only then is the library released.
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
    Pump();
    if (module_) FreeLibrary(module_);
  }
  // A popup parent at the screen's origin holding one button at (x, y).
  HWND Button(const char16_t* text, DWORD style, int width, int height, int x = 0, int y = 0, void* data = nullptr) {
    // The parent extends as far beyond the button on the right and below as (x, y) does on the
    // left and above: a 60 by 24 button at (10, 10) gets an 80 by 44 parent. parent_ is
    // overwritten, so a test that calls this again destroys the earlier parent first.
    parent_ = CreateWindowExW(0, u"StepskinParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, x * 2 + width, y * 2 + height,
                              nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(parent_);
    HWND button = CreateWindowExW(0, kBitmapButtonClass, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                  parent_, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kId)), nullptr, data);
    // The pictures and TextWidth depend on this same font. Creation may fail, in which case the
    // null handle is passed on for the test to check.
    if (button) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    Pump();
    return button;
  }
  // The attribute code travels in wParam. A window of the class that has lost its record answers
  // 0, so a 0 alone does not prove that the attribute was read.
  static LRESULT Get(HWND b, WPARAM code) { return SendMessageW(b, BBM_GETATTR, code, 0); }
  static void Set(HWND b, WPARAM code, LPARAM value) { SendMessageW(b, BBM_SETATTR, code, value); }
  // The bitmap is added to the library's own module, because that is where the button looks up the
  // ids in its creation data.
  void AddBitmap(WORD id, int width, int height) {
    RegisterResource(module_, MAKEINTRESOURCEW(RT_BITMAP), MAKEINTRESOURCEW(id), PackedDib(width, height));
  }
  HMODULE module_ = nullptr;
  HWND parent_ = nullptr;
};

// ---- the class and its libraries

TEST_F(BitmapButtonTest, LoadingTheLibraryRegistersTheClass) {
  WNDCLASSEXW wc{sizeof wc};
  // No instance is given, so the lookup succeeds only because the class is registered as a global
  // one.
  ASSERT_TRUE(GetClassInfoExW(nullptr, kBitmapButtonClass, &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_GLOBALCLASS | CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(wc.hCursor, LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(wc.hIcon, nullptr);
  EXPECT_EQ(wc.hInstance, module_);
  EXPECT_EQ(reinterpret_cast<FARPROC>(wc.lpfnWndProc), GetProcAddress(module_, "BtnWndProc"));
  WNDCLASSEXW button{sizeof button};
  ASSERT_TRUE(GetClassInfoExW(nullptr, u"BUTTON", &button));
  // The button takes the same extra window bytes as the system's BUTTON class, whatever their
  // number is.
  EXPECT_EQ(wc.cbWndExtra, button.cbWndExtra);
  // The two property names are global atoms that exist while the library is loaded. Later tests
  // use their absence as the sign of a complete unload.
  EXPECT_NE(GlobalFindAtomW(kRecordHighProperty), 0);
  EXPECT_NE(GlobalFindAtomW(kRecordLowProperty), 0);
  auto resources = reinterpret_cast<WORD (*)(WORD)>(GetProcAddress(module_, "GetFreeSystemResources"));
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources(0), 100);
  EXPECT_EQ(resources(2), 100);
}

TEST_F(BitmapButtonTest, ASecondLibraryLeansOnTheFirstUntilBothAreGone) {
  // Loading the same path twice would only raise a reference count. A copy under another name
  // gives a second module with its own code and data, and the process id keeps parallel runs from
  // sharing the file.
  const std::string copy = testing::TempDir() + std::to_string(getpid()) + "-stepskin_copy.so";
  std::filesystem::copy_file(VORN_STEPSKIN, copy, std::filesystem::copy_options::overwrite_existing);
  const WNDPROC first = reinterpret_cast<WNDPROC>(GetProcAddress(module_, "BtnWndProc"));
  // Both orders of release are tried. A round ends with module_ null, so the second round begins
  // by loading the library again.
  for (bool firstGoesFirst : {true, false}) {
    if (!module_) module_ = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());
    ASSERT_NE(module_, nullptr);
    HMODULE second = LoadLibraryW(Utf8ToUtf16(copy).c_str());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, module_);
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetProcAddress(second, "BtnWndProc")), first);
    WNDCLASSEXW wc{sizeof wc};
    ASSERT_TRUE(GetClassInfoExW(nullptr, kBitmapButtonClass, &wc));
    EXPECT_EQ(wc.lpfnWndProc, first) << "one registration, the first module's procedure";
    EXPECT_EQ(wc.hInstance, module_);
    if (firstGoesFirst) {
      FreeLibrary(module_);  // pinned by the second: the class stays and works
      ASSERT_TRUE(GetClassInfoExW(nullptr, kBitmapButtonClass, &wc));
      HWND b = CreateWindowExW(0, kBitmapButtonClass, u"", 0, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(b, nullptr);
      // The default width of 3 shows that the new button has a record and that the first module's
      // procedure still runs, although the test has given up its own reference.
      EXPECT_EQ(Get(b, kAttrBorderWidth), 3);
      DestroyWindow(b);
      FreeLibrary(second);
    } else {
      FreeLibrary(second);
      EXPECT_TRUE(GetClassInfoExW(nullptr, kBitmapButtonClass, &wc)) << "the first still holds it";
      EXPECT_NE(GlobalFindAtomW(kRecordHighProperty), 0);
      FreeLibrary(module_);
    }
    // Both references are gone in either order. The null keeps TearDown from freeing the module
    // again and makes the next round load it.
    module_ = nullptr;
    EXPECT_FALSE(GetClassInfoExW(nullptr, kBitmapButtonClass, &wc));
    EXPECT_EQ(GlobalFindAtomW(kRecordHighProperty), 0);
    EXPECT_EQ(GlobalFindAtomW(kRecordLowProperty), 0);
  }
  std::filesystem::remove(copy);
}

// This test does without the fixture, since the foreign class has to be registered before the
// library is loaded for the first time.
TEST(BitmapButtonLibraryTest, AClassWhoseOwnerCannotBeLoadedFailsTheLoad) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  // The library finds its class name taken and tries to hold on to the module that owns it. A
  // handle that belongs to no module makes that step fail.
  wc.hInstance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7FF000));  // no module at all
  wc.lpszClassName = kBitmapButtonClass;
  ASSERT_TRUE(RegisterClassExW(&wc));
  // The failure is reported on stderr as well as by the null handle. The capture covers the load
  // alone.
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str()), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Assertion failed: class owner loaded again, file BTNCCC2, "
                                                        "line 2154"),
            std::string::npos);
  EXPECT_EQ(GlobalFindAtomW(kRecordHighProperty), 0) << "a failed load leaves no atoms";
  WNDCLASSEXW still{};
  still.cbSize = sizeof still;
  // The failed load must leave the earlier registration as it was, still with DefWindowProcW as
  // its procedure.
  ASSERT_TRUE(GetClassInfoExW(nullptr, kBitmapButtonClass, &still));
  EXPECT_EQ(still.lpfnWndProc, DefWindowProcW);
  // Without this the name would remain taken, and the fixture's next load would fail in the same
  // way.
  UnregisterClassW(kBitmapButtonClass, wc.hInstance);
}

TEST_F(BitmapButtonTest, ButtonsLeftWhenTheLibraryGoesAreDestroyedAndALaterLoadRegistersAgain) {
  HWND b = Button(u"OK", 0, 60, 24);
  // One button is a child and the other a top-level window without an owner, so the clean-up
  // cannot rely on walking the children of a single parent.
  HWND top = CreateWindowExW(0, kBitmapButtonClass, u"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(FreeLibrary(module_));
  // Set before anything else can end the test, so that TearDown does not free a module that is
  // already gone.
  module_ = nullptr;
  EXPECT_FALSE(IsWindow(b));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_TRUE(IsWindow(parent_)) << "only the buttons go";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  EXPECT_FALSE(GetClassInfoExW(nullptr, kBitmapButtonClass, &wc));
  module_ = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());
  ASSERT_NE(module_, nullptr);
  ASSERT_TRUE(GetClassInfoExW(nullptr, kBitmapButtonClass, &wc));
  EXPECT_EQ(wc.hInstance, module_);
}

// ---- attributes and states

TEST_F(BitmapButtonTest, AFreshButtonHasTheDefaultsAndTheTableSetsWhatItSays) {
  // The table is read from a button created without creation data, so each value is the class's
  // own default.
  HWND b = Button(u"OK", 0, 60, 24);
  ASSERT_NE(b, nullptr);
  struct Fresh {
    WPARAM code;
    LRESULT value;
  } fresh[] = {{kAttrShowBitmap, 0},   {kAttrShowText, 1},         {kAttrLayout, 1},        {kAttrTransparent, 0},
               {kAttrSizeToBitmap, 0}, {kAttrEmbossedDisabledText, 1}, {kAttrNoFocusOnClick, 0},
               {kAttrNormalBitmap, 0}, {kAttrTransparentColor, 0xFFFFFF}, {kAttrBorderWidth, 3}, {17, 0},
               {kAttrFaceColor, -1},   {kAttrTextColor, -1},       {kAttrFocusRectangle, 1}, {kAttrFlatFrame, 0},
               {kAttrImageCount, 0},   {kAttrToggle, 0},           {kAttrTextFormat, DT_WORDBREAK}};
  for (const Fresh& f : fresh) EXPECT_EQ(Get(b, f.code), f.value) << "code " << f.code;
  // `reads` is what the attribute answers after `set` was stored, which is often a different
  // value. The rows run in order on one button, so a later row starts from what the earlier ones
  // left.
  struct Change {
    WPARAM code;
    LPARAM set;
    LRESULT reads;
  } changes[] = {
      {kAttrBorderWidth, 7, 3},  {kAttrBorderWidth, -2, 0}, {kAttrBorderWidth, 2, 2},
      {kAttrLayout, 0x10003, 3}, {kAttrTextX, 0xFFFE, -2},  {kAttrImageCount, 2, 0},
      {kAttrToggle, 1, 0},       {17, 5, 0},                {kAttrFaceColor, RGB(1, 2, 3), RGB(1, 2, 3)},
      {kAttrFlatFrame, 1, 1},    {kAttrTextFormat, DT_SINGLELINE, DT_SINGLELINE},
  };
  for (const Change& c : changes) {
    Set(b, c.code, c.set);
    EXPECT_EQ(Get(b, c.code), c.reads) << "code " << c.code << " set to " << c.set;
  }
  // Collected from code 0 upward, so the index in the vector is the code itself.
  std::vector<LRESULT> before;
  for (WPARAM code = 0; code <= 30; ++code) before.push_back(Get(b, code));
  // An unknown code must change nothing. 0x10000 would turn into code 0 if the code were cut to 16
  // bits.
  for (WPARAM unknown : {WPARAM{25}, WPARAM{99}, WPARAM{0x10000}}) Set(b, unknown, 1);
  for (WPARAM code = 0; code <= 30; ++code) EXPECT_EQ(Get(b, code), before[code]) << "code " << code;
}

TEST_F(BitmapButtonTest, TheStyleGivesTheDialogCodeAndTheStateMessagesAnswer) {
  // Style 0x20 answers the same dialog code as a normal button but starts with layout 4, so the
  // style also picks the initial layout.
  struct Case {
    DWORD style;
    LRESULT code, layout;
  } cases[] = {{BS_PUSHBUTTON, 0x2020, 1}, {BS_DEFPUSHBUTTON, 0x2010, 1}, {0x20, 0x2020, 4}};
  for (const Case& c : cases) {
    HWND b = Button(u"OK", c.style, 60, 24);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
    EXPECT_EQ(Get(b, kAttrLayout), c.layout) << c.style;
    DestroyWindow(parent_);
    parent_ = nullptr;
  }
  HWND b = Button(u"OK", 0, 60, 24);
  // While a click takes no focus, the answer to the dialog is 0x100 in place of the push-button
  // code. Clearing the attribute brings the usual code back for the checks below.
  Set(b, kAttrNoFocusOnClick, 1);
  EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), 0x100);
  Set(b, kAttrNoFocusOnClick, 0);
  // BM_SETSTYLE and its own number: 1 makes a default button, 1 again and 0
  // on a normal button change nothing.
  for (UINT message : {static_cast<UINT>(BM_SETSTYLE), BBM_SETSTYLE}) {
    SendMessageW(b, message, 1, 0);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), 0x2010);
    EXPECT_EQ(GetWindowLongW(b, GWL_STYLE) & 0xFFFF, 1);
    SendMessageW(b, message, 1, 0);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), 0x2010);
    SendMessageW(b, message, 0, 0);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), 0x2020);
    SendMessageW(b, message, 0, 0);
    // A style other than 0 and 1 is refused: the low word of the window style, where the button
    // type is kept, stays 0.
    SendMessageW(b, message, 5, 0);
    EXPECT_EQ(GetWindowLongW(b, GWL_STYLE) & 0xFFFF, 0);
  }
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0), 0);
  // In the answer 4 stands for pressed and 8 for focused. Pressing gives 4, taking the focus as
  // well gives 4 + 8 = 12, and releasing leaves 8. The state message itself does not move the
  // focus.
  SendMessageW(b, BM_SETSTATE, 1, 0);
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0), 4);
  SetFocus(b);
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0), 12);
  SendMessageW(b, BM_SETSTATE, 0, 0);
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0), 8);
  EnableWindow(b, 0);
  SendMessageW(b, BM_SETSTATE, 1, 0);
  // Only the pressed bit is compared, so this check does not depend on what disabling does to the
  // focus bit.
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & 4, 0) << "a disabled button is not pressed";
  HFONT font = GetStockObject(ANSI_VAR_FONT);
  SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
  EXPECT_EQ(SendMessageW(b, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
}

// ---- creation data and bitmaps

std::vector<BYTE> CreationData(std::vector<WORD> words) {
  std::vector<BYTE> out;
  const WORD count = static_cast<WORD>(words.size() * 2);
  for (WORD w : std::vector<WORD>{count}) out.insert(out.end(), {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)});
  for (WORD w : words) out.insert(out.end(), {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)});
  return out;
}

TEST_F(BitmapButtonTest, CreationDataLoadsBitmapsFromTheRegisteringModule) {
  // The resources must be in the module before the window is created, because the bitmaps are
  // loaded during creation.
  AddBitmap(301, 20, 14);
  AddBitmap(303, 20, 14);
  // Show bitmap and text, transparent, size to bitmap; normal 301, disabled
  // 999 (not in the module), pressed 303; border width 5; colour 1, 2, 3;
  // text at (4, 5), bitmap at (6, 7); layout 3.
  std::vector<BYTE> data = CreationData({0x2B, 301, 999, 303, 0, 5, 1, 2, 3, 4, 5, 6, 7, 3});
  HWND b = Button(u"Go", kCreationDataStyle, 60, 24, 0, 0, data.data());
  ASSERT_NE(b, nullptr);
  EXPECT_NE(Get(b, kAttrNormalBitmap), 0);
  EXPECT_EQ(Get(b, kAttrDisabledBitmap), 0) << "a missing resource leaves the bitmap unset";
  EXPECT_NE(Get(b, kAttrPressedBitmap), 0);
  EXPECT_EQ(Get(b, kAttrFocusBitmap), 0);
  // The border width of 5 in the data reads 3, the same upper limit as for a width set by message.
  // The three colour words come back combined in one colour value.
  struct Expect {
    WPARAM code;
    LRESULT value;
  } expected[] = {{kAttrShowBitmap, 1}, {kAttrShowText, 1},  {kAttrTransparent, 1},  {kAttrSizeToBitmap, 1},
                  {kAttrEmbossedDisabledText, 0}, {kAttrNoFocusOnClick, 0}, {kAttrBorderWidth, 3},
                  {kAttrTransparentColor, RGB(1, 2, 3)}, {kAttrTextX, 4}, {kAttrTextY, 5}, {kAttrBitmapX, 6},
                  {kAttrBitmapY, 7}, {kAttrLayout, 3}, {kAttrFocusRectangle, 1}};
  for (const Expect& e : expected) EXPECT_EQ(Get(b, e.code), e.value) << "code " << e.code;
  RECT r{};
  GetWindowRect(b, &r);
  EXPECT_EQ(r.right - r.left, 20) << "sized to the normal bitmap";
  EXPECT_EQ(r.bottom - r.top, 14);
  // The button remembers the size it was created with, although it has been shrunk to 20 by 14
  // from the start.
  Set(b, kAttrSizeToBitmap, 0);
  GetWindowRect(b, &r);
  EXPECT_EQ(r.right - r.left, 60) << "back to the creation size";
  EXPECT_EQ(r.bottom - r.top, 24);
  // A bitmap of the application replaces the loaded one and resizes the
  // window when it is sized to its bitmap.
  Set(b, kAttrSizeToBitmap, 1);
  // Both temporaries hold equal bytes and live until the call has returned, so the pointer of one
  // and the size of the other belong together.
  HBITMAP own = CreateBitmapFromPackedDib(PackedDib(30, 10).data(), PackedDib(30, 10).size());
  Set(b, kAttrNormalBitmap, reinterpret_cast<LPARAM>(own));
  GetWindowRect(b, &r);
  EXPECT_EQ(r.right - r.left, 30);
  // The count is set before the bitmap is given again, so that the new width takes it into
  // account: 30 pixels over 2 images make 15.
  Set(b, kAttrImageCount, 2);
  Set(b, kAttrNormalBitmap, reinterpret_cast<LPARAM>(own));
  GetWindowRect(b, &r);
  EXPECT_EQ(r.right - r.left, 15) << "one image of two";
  Set(b, kAttrPressedBitmap, 0);
  EXPECT_EQ(Get(b, kAttrPressedBitmap), 0);
  // The button must be gone before the check below, which shows that it does not delete a bitmap
  // it was given by message. The test still owns it and deletes it at the end.
  DestroyWindow(parent_);
  parent_ = nullptr;
  BITMAP info{};
  // GetObjectW returns the number of bytes written for a live bitmap, so the size of the structure
  // means that the handle is still good.
  EXPECT_EQ(GetObjectW(own, sizeof info, &info), static_cast<int>(sizeof info)) << "the application's bitmap stays";
  DeleteObject(own);
}

TEST_F(BitmapButtonTest, ADialogItemWithShortCreationDataFailsTheDialog) {
  AddBitmap(301, 20, 14);
  HWND owner = CreateWindowExW(0, u"StepskinParent", u"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  // Builds a dialog with one button and returns its window, or null when the dialog could not be
  // created. Without DS_NOFAILCREATE in the style, one control that fails to be created fails the
  // whole dialog.
  auto dialogWith = [&](std::vector<BYTE> creation) {
    DialogTemplate t;
    t.style = WS_POPUP | DS_SETFONT;
    t.cx = 100, t.cy = 50;
    t.face = u"MS Sans Serif", t.pointSize = 8;
    ItemTemplate item;
    item.style = WS_VISIBLE | kCreationDataStyle;
    item.cx = 40, item.cy = 14, item.id = kId;
    item.className = kBitmapButtonClass;
    item.title = u"Go";
    item.creation = std::move(creation);
    t.items.push_back(item);
    const std::string bytes = BuildDialogTemplate(t);
    DLGPROC proc = [](HWND, UINT, WPARAM, LPARAM) -> intptr_t { return 0; };
    return CreateDialogIndirectParamW(nullptr, bytes.data(), owner, proc, 0);
  };
  // The border width of 2 differs from the default of 3, so reading it back proves that the data
  // reached the button.
  std::vector<BYTE> whole = CreationData({0x03, 301, 0, 0, 0, 2, 255, 255, 255, 0, 0, 0, 0, 1});
  // The item takes only the words themselves, so the two bytes of the leading count are skipped.
  HWND dialog = dialogWith(std::vector<BYTE>(whole.begin() + 2, whole.end()));
  ASSERT_NE(dialog, nullptr);
  HWND b = GetDlgItem(dialog, kId);
  EXPECT_NE(Get(b, kAttrNormalBitmap), 0);
  EXPECT_EQ(Get(b, kAttrBorderWidth), 2);
  DestroyWindow(dialog);
  // Taking two bytes off the end leaves 13 of the 14 words. The button refuses such data instead
  // of filling in the missing word.
  EXPECT_EQ(dialogWith(std::vector<BYTE>(whole.begin() + 2, whole.end() - 2)), nullptr) << "thirteen words";
  EXPECT_EQ(dialogWith({1, 0}), nullptr) << "one word";
  DestroyWindow(owner);
}

// ---- clicks

struct Point {
  int x, y;
};

TEST_F(BitmapButtonTest, TheMouseClicksOnlyWhenReleasedInside) {
  // The test clock moves only when told to, so the time between two presses does not depend on how
  // fast the machine runs.
  UseTestClock(1000, 0);
  HWND b = Button(u"OK", 0, 60, 24, 10, 10);
  // The button covers x 10 to 69 and y 10 to 33. The outside point is beyond both ranges but still
  // over the 80 by 44 parent, so the button learns of it only through the mouse capture.
  const Point inside{30, 20}, outside{75, 40};
  struct Step {
    char what;  // d down, m move, u up
    Point at;
    LRESULT state;  // BM_GETSTATE & 4 afterwards
  };
  // The cases share one button and run in order. The first toggle click leaves it down, the next
  // case starts from there and leaves it down, and the last click brings it up again.
  struct Case {
    const char* name;
    bool toggle;
    std::vector<Step> steps;
    size_t commands;
    LRESULT finalState;
  } cases[] = {
      {"down, out, in, up", false, {{'d', inside, 4}, {'m', outside, 0}, {'m', inside, 4}, {'u', inside, 0}}, 1, 0},
      {"down, out, up outside", false, {{'d', inside, 4}, {'m', outside, 0}, {'u', outside, 0}}, 0, 0},
      {"toggle: first click", true, {{'d', inside, 4}, {'u', inside, 4}}, 1, 4},
      {"toggle: release outside keeps it down", true, {{'d', inside, 4}, {'m', outside, 0}, {'u', outside, 4}}, 0, 4},
      {"toggle: second click", true, {{'d', inside, 4}, {'u', inside, 0}}, 1, 0},
  };
  for (const Case& c : cases) {
    commands.clear();
    Set(b, kAttrToggle, c.toggle);
    for (const Step& s : c.steps) {
      // The state is checked after each step, since the pressed look follows the pointer while the
      // mouse button is held.
      if (s.what == 'm') InjectMouseMove(s.at.x, s.at.y);
      else InjectMouseButton(0, s.what == 'd', s.at.x, s.at.y);
      Pump();
      EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & 4, s.state) << c.name << " after " << s.what;
    }
    // A fatal check, because the lines below read the first command.
    ASSERT_EQ(commands.size(), c.commands) << c.name;
    if (!commands.empty()) {
      EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(kId)) << c.name;
      EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(b)) << c.name;
    }
    EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & 4, c.finalState) << c.name;
    // A capture left behind would send later mouse input to this button.
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
    AdvanceTestClock(2 * GetDoubleClickTime());  // the next press is no double click
  }
  UseRealClock();
  EXPECT_EQ(GetFocus(), b) << "a click takes the focus";
}

TEST_F(BitmapButtonTest, SpaceClicksOnceAndADoubleClickIsIgnored) {
  HWND b = Button(u"OK", 0, 60, 24, 10, 10);
  SetFocus(b);
  InjectKey(VK_SPACE, true);
  Pump();
  // Pressed (4) and focused (8) together. The command waits for the key to be released.
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0), 12);
  InjectKey(VK_SPACE, true);  // the key repeats
  Pump();
  InjectKey(VK_SPACE, false);
  Pump();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(kId));
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0), 8);
  InjectKey(VK_SPACE, false);  // a key up without the press sends nothing
  Pump();
  EXPECT_EQ(commands.size(), 1u);
  // The class asks for double-click messages, so the second press of a fast pair arrives as this
  // message and not as a plain press. It is answered with 0 and neither presses the button nor
  // sends a command.
  EXPECT_EQ(SendMessageW(b, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5)), 0);
  EXPECT_EQ(commands.size(), 1u);
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & 4, 0);
}

// After sending WM_COMMAND the button's procedure may find its window destroyed, so it must not
// use the window or its record any more. The mouse and the space bar are each tried.
TEST_F(BitmapButtonTest, AButtonDestroyedByItsCommandIsLeftAlone) {
  destroyOnCommand = true;
  HWND b = Button(u"OK", 0, 60, 24, 10, 10);
  InjectMouseButton(0, true, 30, 20);
  InjectMouseButton(0, false, 30, 20);
  Pump();
  EXPECT_EQ(commands.size(), 1u);
  EXPECT_FALSE(IsWindow(b));
  // Only the button was destroyed. The new one goes into the same parent, which TearDown still
  // cleans up.
  b = CreateWindowExW(0, kBitmapButtonClass, u"OK", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24, parent_,
                      reinterpret_cast<HMENU>(static_cast<uintptr_t>(kId)), nullptr, nullptr);
  SetFocus(b);
  InjectKey(VK_SPACE, true);
  InjectKey(VK_SPACE, false);
  Pump();
  EXPECT_EQ(commands.size(), 2u);
  EXPECT_FALSE(IsWindow(b));
}

TEST_F(BitmapButtonTest, AClickSendsItsMessagesInOrder) {
  // The hook is a lambda without captures, as a plain function pointer requires, so it can reach
  // only a static. Being static, the list has to be emptied by hand.
  static std::vector<std::pair<UINT, WPARAM>> sent;
  sent.clear();
  Button(u"OK", 0, 60, 24, 10, 10);
  // This kind of hook sees messages that are sent, not posted, just before they reach the window
  // procedure, so the list shows the order of the button's own calls.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, [](int, WPARAM, LPARAM lp) -> LRESULT {
    // WM_SETFOCUS carries the handle of the window that loses the focus. It is recorded as 0
    // below, because handles have no fixed value to compare with.
    const auto* c = reinterpret_cast<CWPSTRUCT*>(lp);
    if (c->message == BM_SETSTATE || c->message == WM_SETFOCUS || c->message == WM_COMMAND)
      sent.emplace_back(c->message, c->message == WM_SETFOCUS ? 0 : c->wParam);
    return 0;
  }, nullptr, GetCurrentThreadId());
  InjectMouseButton(0, true, 30, 20);
  InjectMouseButton(0, false, 30, 20);
  Pump();
  // The button shows itself pressed before it takes the focus, and is up again before the parent
  // hears of the click. A parent that destroys the button in its command handler thus comes last.
  const std::vector<std::pair<UINT, WPARAM>> click = {
      {BM_SETSTATE, 1}, {WM_SETFOCUS, 0}, {BM_SETSTATE, 0}, {WM_COMMAND, kId}};
  EXPECT_EQ(sent, click);
  sent.clear();
  InjectKey(VK_SPACE, true);
  InjectKey(VK_SPACE, false);
  Pump();
  // No WM_SETFOCUS this time, since the click above has already given the button the focus.
  const std::vector<std::pair<UINT, WPARAM>> space = {{BM_SETSTATE, 1}, {BM_SETSTATE, 0}, {WM_COMMAND, kId}};
  EXPECT_EQ(sent, space);
  UnhookWindowsHookEx(hook);
}

TEST_F(BitmapButtonTest, TheRecordIsAnIndexInTwoPropertiesAndWithoutThemTheWindowIsPlain) {
  HWND first = Button(u"OK", 0, 60, 24);
  HWND second = CreateWindowExW(0, kBitmapButtonClass, u"Two", WS_CHILD, 0, 0, 60, 24, parent_, nullptr, nullptr,
                                nullptr);
  const ATOM high = GlobalFindAtomW(kRecordHighProperty), low = GlobalFindAtomW(kRecordLowProperty);
  // The properties are looked up by atom and their handle values read as plain numbers. A missing
  // property reads 0.
  auto prop = [](HWND h, ATOM atom) { return reinterpret_cast<uintptr_t>(GetPropW(h, MAKEINTRESOURCEW(atom))); };
  // The record number is split into a high and a low half. The first button has number 1 and the
  // second 2, so their high halves are both 0.
  EXPECT_EQ(prop(first, high), 0u);
  EXPECT_EQ(prop(first, low), 1u);
  EXPECT_EQ(prop(second, low), 2u);
  // A width other than 0 makes sure that the 0 read below comes from the missing record and not
  // from this attribute's value.
  Set(second, kAttrBorderWidth, 1);
  RemovePropW(second, MAKEINTRESOURCEW(high));
  RemovePropW(second, MAKEINTRESOURCEW(low));
  EXPECT_EQ(Get(second, kAttrBorderWidth), 0) << "a plain window answers 0";
  EXPECT_EQ(SendMessageW(second, BM_GETSTATE, 0, 0), 0);
  // Destroying a window that has no properties left must not release or alter the record of
  // another button.
  DestroyWindow(second);
  EXPECT_EQ(Get(first, kAttrBorderWidth), 3) << "the other button keeps its own record";
}

// ---- pictures

// Colours by letter: F window frame, H highlight, S shadow, B button face,
// P the parent's button brush (the erased corners), R, U and W the bitmaps'
// red, blue and white, I a dot of the focus rectangle on the face.
COLORREF ColorOf(char letter) {
  switch (letter) {
    case 'F': return GetSysColor(COLOR_WINDOWFRAME);
    case 'H': return GetSysColor(COLOR_BTNHIGHLIGHT);
    case 'S': return GetSysColor(COLOR_BTNSHADOW);
    case 'B': return GetSysColor(COLOR_BTNFACE);
    case 'P': return kParentBrushColor;
    case 'R': return RGB(255, 0, 0);
    case 'W': return RGB(255, 255, 255);
    case 'U': return RGB(0, 0, 255);
    // The focus rectangle is drawn by inverting, so its dots on the face are the face colour with
    // every colour bit flipped.
    case 'I': return GetSysColor(COLOR_BTNFACE) ^ 0xFFFFFF;  // a dot of the focus rectangle
  }
  return CLR_INVALID;
}

struct Pixel {
  int x, y;
  char color;
};

// How many pixels of a colour lie in a rectangle of a top-level window.
int CountColor(HWND top, RECT r, COLORREF color) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += WindowPixel(top, x, y) == color;
  return n;
}

// The width of "Go" as the button measures it beside a 16-pixel bitmap.
int TextWidth(HWND b, const char16_t* text, int contentWidth) {
  HDC dc = GetDC(b);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, contentWidth - 16, 0};
  DrawTextW(dc, text, -1, &r, DT_WORDBREAK | DT_CALCRECT);
  // The old font goes back before the device context is released, so that the context does not
  // keep the test's selection.
  SelectObject(dc, old);
  ReleaseDC(b, dc);
  return r.right - r.left;
}

// Where the bitmap's left edge goes in a button `width` wide with border
// width 3, for the text width `tw`, by the spreading rules.
int BitmapLeft(int layout, int width, int tw) {
  // m is the space left after the bitmap, the text and two borders. For a width of 100 and a text
  // of 20, m = 100 - 16 - 20 - 6 = 58, h = 29 and t = 19. Layout 2 then gives 29 + 3 + 20 + 29 =
  // 81, flush with the right border, layout 3 gives 22, layout 4 gives 61 and layout 1 gives 3.
  const int m = width - 16 - tw - 6, h = m / 2, t = m / 3;
  switch (layout) {
    case 2: return h + 3 + tw + (m < 0 ? 0 : h);
    case 3: return m < 0 ? h + 3 : t + 3;
    case 4: return m < 0 ? h + tw + 3 : tw + 2 * t + 3;
    default: return m < 0 ? h + 3 : 3;
  }
}

TEST_F(BitmapButtonTest, PicturesFollowTheDrawingRules) {
  // The bitmaps are shared by all the pictures and handed over by message, so the test keeps them
  // until the last window is gone.
  HBITMAP picture = CreateBitmapFromPackedDib(PackedDib(16, 12).data(), PackedDib(16, 12).size());
  HBITMAP twoImages = CreateBitmapFromPackedDib(PackedDib(32, 12, 2).data(), PackedDib(32, 12, 2).size());
  auto withBitmap = [&](int layout) {
    // The inner function copies the layout and the bitmap handle, since it is stored in the table
    // and runs long after this call has returned.
    return [=](HWND b) {
      Set(b, kAttrNormalBitmap, reinterpret_cast<LPARAM>(picture));
      Set(b, kAttrShowBitmap, 1);
      Set(b, kAttrLayout, layout);
    };
  };
  auto attribute = [](WPARAM code, LPARAM value) { return [=](HWND b) { Set(b, code, value); }; };
  // Runs a before b, and the order counts: the toggle attribute, for example, is in force before
  // the button is pressed.
  auto both = [](std::function<void(HWND)> a, std::function<void(HWND)> b) {
    return [=](HWND h) {
      a(h);
      b(h);
    };
  };
  // Gives the pressed look directly, without mouse, capture or command.
  auto press = [](HWND b) { SendMessageW(b, BM_SETSTATE, 1, 0); };
  auto focus = [](HWND b) { SetFocus(b); };
  auto nothing = [](HWND) {};
  // `setup` runs on the finished button before it is checked, and `pixels` lists points in the
  // parent, which equal points in the button because it sits at the origin.
  struct Picture {
    const char* name;
    DWORD style;
    int width, height;
    const char16_t* text;
    std::function<void(HWND)> setup;
    std::vector<Pixel> pixels;
  };
  // In a 60 by 24 button the last column is 59 and the last row 23. Most points lie at corners,
  // where they show which of two meeting lines was drawn over the other. In "normal" the highlight
  // reaches (0, 22) but (0, 23) is already frame.
  const std::vector<Picture> pictures = {
      {"normal", 0, 60, 24, u"OK", nothing,
       {{0, 0, 'H'}, {0, 22, 'H'}, {30, 0, 'H'}, {0, 23, 'F'}, {59, 0, 'F'}, {59, 23, 'F'}, {30, 23, 'F'},
        {58, 1, 'S'}, {58, 22, 'S'}, {1, 22, 'S'}, {30, 22, 'S'}, {1, 1, 'B'}, {57, 21, 'B'}}},
      {"pressed", 0, 60, 24, u"OK", press,
       {{0, 0, 'F'}, {59, 0, 'P'}, {0, 23, 'F'}, {30, 23, 'F'}, {59, 12, 'F'}, {59, 23, 'F'}, {1, 1, 'S'},
        {58, 22, 'S'}, {1, 22, 'S'}, {2, 2, 'B'}, {57, 21, 'B'}}},
      {"pressed_toggle", 0, 60, 24, u"OK", both(attribute(kAttrToggle, 1), press),
       {{0, 0, 'F'}, {59, 0, 'P'}, {0, 23, 'H'}, {30, 23, 'H'}, {59, 12, 'H'}, {1, 1, 'S'}, {2, 2, 'B'}}},
      {"focused", 0, 60, 24, u"OK", focus,
       {{0, 0, 'F'}, {59, 23, 'F'}, {58, 1, 'F'}, {58, 22, 'F'}, {1, 22, 'F'}, {57, 2, 'S'}, {57, 21, 'S'},
        {2, 21, 'S'}, {1, 21, 'H'}, {1, 1, 'H'}, {57, 1, 'H'}, {2, 2, 'B'}, {56, 20, 'B'}}},
      // Without a text the focus rectangle is the client less 5 pixels,
      // moved by (1, 1) when pressed; a focus bitmap shown has none.
      {"focused_no_text", 0, 60, 24, u"", focus, {{5, 5, 'I'}, {6, 5, 'B'}, {54, 18, 'I'}, {30, 12, 'B'}}},
      {"focused_pressed_no_text", 0, 60, 24, u"", both(focus, press), {{5, 5, 'B'}, {6, 6, 'I'}, {55, 19, 'I'}}},
      {"focused_focus_bitmap", 0, 60, 24, u"",
       both(focus,
            [&](HWND b) {
              withBitmap(1)(b);
              Set(b, kAttrFocusBitmap, reinterpret_cast<LPARAM>(picture));
            }),
       {{5, 5, 'B'}, {54, 18, 'B'}}},
      {"default", BS_DEFPUSHBUTTON, 60, 24, u"OK", nothing,
       {{0, 0, 'F'}, {59, 23, 'F'}, {58, 22, 'F'}, {57, 21, 'S'}, {1, 1, 'H'}, {2, 2, 'B'}}},
      {"disabled_embossed", WS_DISABLED, 60, 24, u"OK", nothing, {{0, 0, 'H'}, {59, 23, 'F'}}},
      // Two images in one bitmap: the second is the disabled look.
      {"disabled_two_images", WS_DISABLED, 60, 24, u"",
       [&](HWND b) {
         // Each image is 16 by 12 and is centred in the 60 by 24 button, so it starts at (22, 6).
         // That point and (23, 7) are in its white margin, (21, 7) is still face, and (30, 12)
         // falls in the blue square that only the second image has.
         Set(b, kAttrImageCount, 2);
         Set(b, kAttrNormalBitmap, reinterpret_cast<LPARAM>(twoImages));
         Set(b, kAttrShowBitmap, 1);
       },
       {{30, 12, 'U'}, {23, 7, 'W'}, {22, 6, 'W'}, {21, 7, 'B'}}},
      {"disabled_gray", WS_DISABLED, 60, 24, u"OK", attribute(kAttrEmbossedDisabledText, 0), {{0, 0, 'H'}}},
      {"flat", 0, 60, 24, u"OK", attribute(kAttrFlatFrame, 1),
       {{0, 0, 'P'}, {59, 0, 'P'}, {0, 23, 'P'}, {59, 23, 'P'}, {1, 0, 'F'}, {59, 1, 'F'}, {58, 23, 'F'},
        {0, 22, 'F'}, {1, 1, 'H'}, {2, 2, 'H'}, {57, 1, 'H'}, {1, 21, 'H'}, {58, 1, 'S'}, {57, 2, 'S'},
        {1, 22, 'S'}, {57, 22, 'S'}, {2, 21, 'S'}, {3, 3, 'B'}, {56, 20, 'B'}}},
      {"flat_pressed", 0, 60, 24, u"OK", both(attribute(kAttrFlatFrame, 1), press),
       {{0, 0, 'P'}, {1, 0, 'F'}, {1, 1, 'S'}, {58, 1, 'S'}, {1, 22, 'S'}, {2, 2, 'B'}, {58, 22, 'B'}}},
      {"flat_default", BS_DEFPUSHBUTTON, 60, 24, u"OK", attribute(kAttrFlatFrame, 1),
       {{0, 0, 'P'}, {1, 0, 'F'}, {1, 1, 'F'}, {58, 22, 'F'}, {2, 2, 'H'}, {56, 20, 'S'}, {4, 4, 'B'}}},
      {"border0", 0, 60, 24, u"OK", attribute(kAttrBorderWidth, 0), {{0, 0, 'B'}, {59, 23, 'B'}, {30, 0, 'B'}}},
      {"border1", 0, 60, 24, u"OK", attribute(kAttrBorderWidth, 1),
       {{0, 0, 'P'}, {59, 23, 'P'}, {1, 0, 'F'}, {0, 12, 'F'}, {59, 12, 'F'}, {30, 23, 'F'}, {1, 1, 'B'}}},
      {"border2", 0, 60, 24, u"OK", attribute(kAttrBorderWidth, 2),
       {{0, 0, 'H'}, {58, 22, 'S'}, {59, 23, 'F'}, {1, 1, 'B'}}},
      {"border2_flat", 0, 60, 24, u"OK", both(attribute(kAttrBorderWidth, 2), attribute(kAttrFlatFrame, 1)),
       {{0, 0, 'P'}, {1, 1, 'H'}, {1, 21, 'H'}, {58, 1, 'S'}, {1, 22, 'S'}, {2, 2, 'B'}, {57, 21, 'B'}}},
      {"layout0", 0, 100, 28, u"Go",
       both(withBitmap(0),
            [](HWND b) {
              // Layout 0 places the bitmap and the text at given coordinates. The bitmap at (10,
              // 8) has its red from (12, 10) on, after the 2 pixels of white margin.
              const std::pair<WPARAM, LPARAM> at[] = {{kAttrBitmapX, 10}, {kAttrBitmapY, 8}, {kAttrTextX, 40},
                                                      {kAttrTextY, 8}};
              for (auto [code, value] : at) Set(b, code, value);
            }),
       {{12, 10, 'R'}, {11, 10, 'W'}, {10, 8, 'W'}, {9, 8, 'B'}}},
      {"layout1", 0, 100, 28, u"Go", withBitmap(1), {}},
      {"layout2", 0, 100, 28, u"Go", withBitmap(2), {}},
      {"layout3", 0, 100, 28, u"Go", withBitmap(3), {}},
      {"layout4", 0, 100, 28, u"Go", withBitmap(4), {}},
      // The text does not fit beside the bitmap: with the tests' font
      // m = 58 - 16 - 39 - 6 = -3 and h = -1 (toward zero), so the bitmap
      // starts at 2, not 1.
      {"layout1_narrow", 0, 58, 28, u"Longer", withBitmap(1), {}},
      {"transparent", 0, 100, 28, u"Go", both(withBitmap(1), attribute(kAttrTransparent, 1)),
       {{3, 12, 'B'}, {4, 12, 'B'}, {5, 12, 'R'}}},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    HWND b = Button(p.text, p.style, p.width, p.height);
    ASSERT_NE(b, nullptr);
    p.setup(b);
    // The paint caused by the setup has to be carried out before any pixel is read.
    Pump();
    for (const Pixel& px : p.pixels)
      EXPECT_EQ(WindowPixel(parent_, px.x, px.y), ColorOf(px.color)) << "(" << px.x << ", " << px.y << ") " << px.color;
    const std::string name(p.name);
    // Layout 0 is left out because its position is given and not worked out by the spreading
    // rules. The digit after "layout" selects the rule, so "layout1_narrow" is checked as layout
    // 1.
    if (name.rfind("layout", 0) == 0 && name != "layout0") {
      const int layout = name[6] - '0';
      const int tw = TextWidth(b, p.text, p.width - 8);
      // The red begins 2 pixels into the bitmap: at 3 + 2 = 5 for layout 1 with room to spare, and
      // at 2 + 2 = 4 in the narrow case.
      const int expected = std::max(1, BitmapLeft(layout, p.width, tw) + 2);
      // The scan takes the first red pixel on row 12, which crosses the square: a 12-pixel bitmap
      // centred in 28 rows starts at row 8 and is red from 10 to 17. If none is found, -1 remains
      // and cannot equal an expected value of at least 1.
      int red = -1;
      for (int x = 0; x < p.width && red < 0; ++x)
        if (WindowPixel(parent_, x, 12) == ColorOf('R')) red = x;
      EXPECT_EQ(red, expected) << "the bitmap's red starts 2 pixels into it";
    }
    // Leaves out 4 pixels on each side, so that the highlight and shadow lines of the frame are
    // not counted as part of the text.
    const RECT content{4, 4, p.width - 4, p.height - 4};
    if (name == "disabled_embossed") {
      EXPECT_GT(CountColor(parent_, content, ColorOf('H')), 0) << "the embossed highlight";
      EXPECT_GT(CountColor(parent_, content, ColorOf('S')), 0) << "the shadow over it";
      // Embossed text is made of highlight and shadow alone, so not one pixel may have the
      // ordinary text colour.
      EXPECT_EQ(CountColor(parent_, content, GetSysColor(COLOR_BTNTEXT)), 0);
    }
    if (name == "disabled_gray") {
      const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
      int inked = 0, sideBySide = 0;
      for (int y = content.top; y < content.bottom; ++y)
        for (int x = content.left; x < content.right; ++x)
          if (WindowPixel(parent_, x, y) == ink) {
            ++inked;
            // Looks at the right-hand neighbour as well. At the last column this reads one pixel
            // beyond the content, which is still inside the window because of the margin.
            sideBySide += WindowPixel(parent_, x + 1, y) == ink;
          }
      EXPECT_GT(inked, 0) << "grayed text in the text colour";
      EXPECT_EQ(sideBySide, 0) << "every other pixel only";
    }
    // Done while the window still exists, and for each picture, so those without listed pixels are
    // checked as a whole too.
    testing_pictures::ExpectMatchesGolden(parent_, STEPSKIN_GOLDEN, name);
    // The parent takes the button with it. The next turn of the loop creates a new pair, so no
    // attribute or pressed state carries over.
    DestroyWindow(parent_);
    parent_ = nullptr;
  }
  DeleteObject(picture);
  DeleteObject(twoImages);
}

}  // namespace
}  // namespace vorn
