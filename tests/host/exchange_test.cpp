// Exchange between windows, threads and processes: clipboard formats and
// ownership, dropped files, the drag-and-drop loop, threads and waits,
// named semaphores and pipes across forked processes.
#include <signal.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/clipboard.h"
#include "host/os/drag_drop.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/pipes.h"
#include "host/os/process.h"
#include "host/os/sync.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Messages ExchangeProc has seen, in arrival order and for all windows of the class together. It
// outlives a test, so SetUp clears it, and a test that cares about what one step causes clears it
// again just before that step.
std::vector<std::pair<HWND, UINT>> received;
UINT renderWith = 0;  // the format a WM_RENDERFORMAT answer sets

// Records the message before acting on it, so Received also finds those that fall through to
// DefWindowProcW.
LRESULT ExchangeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  received.push_back({hwnd, message});
  // renderWith is only tested for being nonzero here; the format that gets set comes from wParam.
  // While it is zero, a render request goes to the default handling and the promise stays
  // unanswered.
  if (message == WM_RENDERFORMAT && renderWith) {
    // Four bytes hold "abc" and its terminator, which is why the reader later compares with a
    // string of length 4.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(h), "abc", 4);
    GlobalUnlock(h);
    // The clipboard is not opened first: the request arrives while the reading window has it open,
    // and an OpenClipboard from the owner would fail at that moment. The block goes over to the
    // clipboard, so it is not freed here.
    SetClipboardData(static_cast<UINT>(wParam), h);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Looks for the pair anywhere in the record; neither order nor number of arrivals matters.
bool Received(HWND hwnd, UINT message) {
  for (auto& [h, m] : received)
    if (h == hwnd && m == message) return true;
  return false;
}

class ExchangeTest : public ::testing::Test {
 protected:
  // The window class is registered once for the whole suite, while windows are made per test
  // through Make.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = ExchangeProc;
    wc.lpszClassName = u"VornExchangeWindow";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    received.clear();
    renderWith = 0;
    // mkdtemp writes the final name over the X's in place, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vorn-exchange-XXXXXX";
    runtime_ = mkdtemp(pattern);
    // A new runtime directory for each test keeps named objects of one test out of the next.
    // Forked children inherit the variable, so parent and child look for pipes and semaphores in
    // the same place.
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override {
    // What a test left on the clipboard goes, so that no block outlives it.
    if (OpenClipboard(nullptr)) {
      // Emptied before the windows go, so that an owner destroyed below has no promised format
      // left to render.
      EmptyClipboard();
      CloseClipboard();
    }
    // Holds top-level windows only; child windows go with their parents.
    for (HWND h : windows_) DestroyWindow(h);
    // The queue belongs to the thread and outlasts the test, so leftovers, a WM_QUIT among them,
    // are drained here rather than met by the next test.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    std::system(("rm -rf " + runtime_).c_str());
  }
  // Makes a visible window of the suite's class. Without a parent it is recorded for TearDown; a
  // test that destroys such a window itself has to take it out of windows_ as well.
  HWND Make(DWORD exStyle, DWORD style, int x, int y, int w, int h, HWND parent = nullptr) {
    HWND hwnd = CreateWindowExW(exStyle, u"VornExchangeWindow", u"", style | WS_VISIBLE, x, y, w, h, parent, nullptr,
                                nullptr, nullptr);
    if (!parent) windows_.push_back(hwnd);
    return hwnd;
  }
  std::string runtime_;
  std::vector<HWND> windows_;
};

// Copies the text together with its terminator, so a block holding "abc" gives four bytes and the
// tests can check that the NUL is there. The block must contain a NUL.
std::string NarrowBytes(HANDLE h) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string out(p, strnlen(p, GlobalSize(h)) + 1);
  GlobalUnlock(h);
  return out;
}

// Unlike NarrowBytes this stops at the terminator and leaves it out, so results compare directly
// with u"" literals. It reads until a NUL, which the block must therefore hold.
std::u16string WideText(HANDLE h) {
  const char16_t* p = static_cast<const char16_t*>(GlobalLock(h));
  std::u16string out(p);
  GlobalUnlock(h);
  return out;
}

// Copies the bytes into a new movable block. The caller owns it until it is handed on, to
// SetClipboardData for example, or freed with GlobalFree or DragFinish.
HGLOBAL Block(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

TEST_F(ExchangeTest, TextFormatsAreMadeFromOneAnother) {
  HWND w = Make(0, WS_OVERLAPPEDWINDOW, 10, 10, 100, 80);
  ASSERT_TRUE(OpenClipboard(w));
  ASSERT_TRUE(EmptyClipboard());
  const char16_t greeting[] = u"Grüße";
  // sizeof counts the terminator: five letters and a NUL are 6 units, so the block has 12 bytes.
  SetClipboardData(CF_UNICODETEXT, Block(greeting, sizeof greeting));
  // Formats that can be made from the stored one count as available before anyone reads them. No
  // picture can be made from text, so CF_DIB does not.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  // The same two letters differ by code page: ü is FC in 1252 and 81 in 437, ß is DF and E1. The
  // explicit length of 6 keeps the closing NUL, which a plain literal would lose.
  struct {
    UINT format;
    std::string bytes;
  } cases[] = {
      {CF_TEXT, std::string("\x47\x72\xFC\xDF\x65\x00", 6)},     // code page 1252
      {CF_OEMTEXT, std::string("\x47\x72\x81\xE1\x65\x00", 6)},  // code page 437
  };
  for (auto& c : cases) {
    HANDLE h = GetClipboardData(c.format);
    ASSERT_NE(h, nullptr) << c.format;
    EXPECT_EQ(NarrowBytes(h), c.bytes) << c.format;
  }
  // Listed: what was set first, then what can be made from it.
  std::vector<UINT> listed;
  // Zero asks for the first format, each answer is passed back to get the next, and a zero answer
  // ends the walk.
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) listed.push_back(f);
  EXPECT_EQ(listed.front(), CF_UNICODETEXT);
  // One format was stored and two are made from it, CF_TEXT and CF_OEMTEXT.
  EXPECT_EQ(listed.size(), 3u);

  EmptyClipboard();
  // Now the other direction, narrow to wide. The literal is split because e is a hex digit and
  // would otherwise be read as part of the escape \xDF. The 6 bytes include the terminator.
  SetClipboardData(CF_TEXT, Block("Gr\xFC\xDF" "e", 6));
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(WideText(wide), u"Grüße");
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // only while open
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);

  const UINT tazra = RegisterClipboardFormatW(u"Tazra");
  // Registered formats get numbers from 0xC000 up, clear of the predefined ones.
  EXPECT_GE(tazra, 0xC000u);
  // Names match without regard to case, so the second registration returns the first number, and
  // the name read back below keeps its first spelling.
  EXPECT_EQ(RegisterClipboardFormatW(u"TAZRA"), tazra);
  char16_t name[32];
  // The result counts characters without the terminator. A predefined format such as CF_TEXT has
  // no registered name and gives 0.
  EXPECT_EQ(GetClipboardFormatNameW(tazra, name, 32), 5);
  EXPECT_EQ(std::u16string(name), u"Tazra");
  EXPECT_EQ(GetClipboardFormatNameW(CF_TEXT, name, 32), 0);
}

TEST_F(ExchangeTest, OwnershipAndDelayedRendering) {
  HWND first = Make(0, WS_OVERLAPPEDWINDOW, 10, 10, 100, 80);
  HWND second = Make(0, WS_OVERLAPPEDWINDOW, 20, 20, 100, 80);
  ASSERT_TRUE(OpenClipboard(first));
  // Emptying is what makes the window that opened the clipboard its owner. The ownership lasts
  // after CloseClipboard.
  EmptyClipboard();
  // A null handle is a promise: the owner is asked for the data by WM_RENDERFORMAT when somebody
  // reads it.
  SetClipboardData(CF_TEXT, nullptr);  // rendered when read
  CloseClipboard();
  EXPECT_EQ(GetClipboardOwner(), first);

  ASSERT_TRUE(OpenClipboard(second));
  EXPECT_FALSE(OpenClipboard(first));  // another window has it open
  // Has to be set before the read, since the owner's window procedure runs inside
  // GetClipboardData.
  renderWith = CF_TEXT;
  HANDLE h = GetClipboardData(CF_TEXT);
  EXPECT_TRUE(Received(first, WM_RENDERFORMAT));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(NarrowBytes(h), std::string("abc", 4));
  // Reading does not cost the first window its ownership, even though the second has the clipboard
  // open. EmptyClipboard below does, and it tells the old owner before the new one takes over.
  EXPECT_FALSE(Received(first, WM_DESTROYCLIPBOARD));
  EmptyClipboard();
  EXPECT_TRUE(Received(first, WM_DESTROYCLIPBOARD));
  EXPECT_EQ(GetClipboardOwner(), second);

  // An owner that goes renders what it promised first.
  SetClipboardData(CF_UNICODETEXT, nullptr);
  CloseClipboard();
  // Clears the record so that what is found below comes from the destruction of the window.
  received.clear();
  DestroyWindow(second);
  // The second window was the last one Make recorded, so this keeps TearDown from destroying it
  // again.
  windows_.pop_back();
  EXPECT_TRUE(Received(second, WM_RENDERALLFORMATS));
  EXPECT_EQ(GetClipboardOwner(), nullptr);
}

TEST_F(ExchangeTest, PicturesAreMadeFromOneAnother) {
  HWND w = Make(0, WS_OVERLAPPEDWINDOW, 10, 10, 100, 80);
  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  // A 2 x 1 DIB of 32 bits: blue, then red.
  struct {
    BITMAPINFOHEADER head;
    DWORD pixels[2];
  } dib{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 32, BI_RGB, 8, 0, 0, 0, 0}, {0x0000FF, 0xFF0000}};
  SetClipboardData(CF_DIB, Block(&dib, sizeof dib));
  HANDLE bitmap = GetClipboardData(CF_BITMAP);
  ASSERT_NE(bitmap, nullptr);
  BITMAP b{};
  ASSERT_TRUE(GetObjectW(static_cast<HGDIOBJ>(bitmap), sizeof b, &b));
  EXPECT_EQ(b.bmWidth, 2);
  EmptyClipboard();
  // The reverse way: a bitmap object is stored and the DIB is made from it on reading.
  SetClipboardData(CF_BITMAP, CreateBitmapFromPackedDib(&dib, sizeof dib));
  HANDLE back = GetClipboardData(CF_DIB);
  ASSERT_NE(back, nullptr);
  const auto* p = static_cast<const BYTE*>(GlobalLock(back));
  DWORD pixels[2];
  // The pixels are looked for right behind the header, so the check also needs the made DIB to be
  // 32 bits deep without a colour table.
  std::memcpy(pixels, p + sizeof(BITMAPINFOHEADER), 8);
  GlobalUnlock(back);
  // The top byte of a 32-bit BI_RGB pixel carries no colour and may differ after the trip, so it
  // is masked off.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0xFF0000u);
  CloseClipboard();
}

TEST_F(ExchangeTest, FormatsAsTheDesktopCarriesThem) {
  const UINT tazra = RegisterClipboardFormatW(u"Tazra");
  // Each pair is checked both ways, so the two lookups have to stay inverses of one another for
  // these formats.
  for (auto [target, format] : {std::pair<const char*, UINT>{"UTF8_STRING", CF_UNICODETEXT},
                                {"image/png", CF_DIB},
                                {"text/uri-list", CF_HDROP},
                                {"application/x-vorn-Tazra", tazra}}) {
    EXPECT_EQ(ClipboardFormatOfTarget(target), format) << target;
    EXPECT_EQ(ClipboardTargetOfFormat(format), target) << format;
  }
  // The prefix for registered formats with no name behind it is refused, as are targets the host
  // does not map.
  for (const char* other : {"STRING", "application/x-vorn-", "TARGETS"}) EXPECT_EQ(ClipboardFormatOfTarget(other), 0u);
  EXPECT_EQ(ClipboardTargetOfFormat(CF_TEXT), "") << "text travels as UTF-16 made UTF-8";

  // Text: UTF-8 without its terminator; what follows a NUL from outside is dropped.
  HANDLE text = ClipboardBytesToBlock(CF_UNICODETEXT, std::string("Gr\xC3\xBC\xC3\x9F" "e\0tail", 11));
  EXPECT_EQ(WideText(text), u"Gr\u00FC\u00DFe");
  std::string bytes;
  ASSERT_TRUE(ClipboardBlockToBytes(CF_UNICODETEXT, text, &bytes));
  EXPECT_EQ(bytes, "Gr\xC3\xBC\xC3\x9F" "e");
  // Blocks made by ClipboardBytesToBlock belong to the caller as long as they are not put on the
  // clipboard.
  GlobalFree(text);

  // Pictures: a DIB through PNG and back keeps its pixels; what is no PNG makes nothing.
  struct {
    BITMAPINFOHEADER head;
    DWORD pixels[2];
  } dib{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 32, BI_RGB, 8, 0, 0, 0, 0}, {0x0000FF, 0xFF0000}};
  HGLOBAL picture = Block(&dib, sizeof dib);
  ASSERT_TRUE(ClipboardBlockToBytes(CF_DIB, picture, &bytes));
  // A PNG starts with the byte 0x89, so the letters stand at positions 1 to 3.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  HANDLE back = ClipboardBytesToBlock(CF_DIB, bytes);
  ASSERT_NE(back, nullptr);
  DWORD pixels[2];
  std::memcpy(pixels, static_cast<const BYTE*>(GlobalLock(back)) + sizeof(BITMAPINFOHEADER), 8);
  GlobalUnlock(back);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0xFF0000u);
  GlobalFree(back);
  GlobalFree(picture);
  // The eight signature bytes are right but no image follows, so checking the signature alone
  // would not be enough to refuse it.
  EXPECT_EQ(ClipboardBytesToBlock(CF_DIB, "\x89PNG\r\n\x1A\n broken"), nullptr);

  // File lists: local "file:" URIs only, escapes undone; anything else refuses the list.
  HANDLE drop = ClipboardBytesToBlock(CF_HDROP, "# from a file manager\r\nfile:///tmp/a%20b.txt\r\nfile:///x\n");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(DropFileNames(drop), (std::vector<std::u16string>{u"/tmp/a b.txt", u"/x"}));
  ASSERT_TRUE(ClipboardBlockToBytes(CF_HDROP, drop, &bytes));
  // On the way back the comment is gone, the space is escaped again and every entry ends in CRLF,
  // the last one too.
  EXPECT_EQ(bytes, "file:///tmp/a%20b.txt\r\nfile:///x\r\n");
  GlobalFree(drop);
  // A foreign scheme, a host name, an escape that would put a NUL into the path and an escape cut
  // short. Each gives a null block rather than a shorter list.
  for (const char* bad : {"http://example.com/x\r\n", "file://other/x\r\n", "file:///a%00b\r\n", "file:///a%4\r\n"})
    EXPECT_EQ(ClipboardBytesToBlock(CF_HDROP, bad), nullptr) << bad;
}

// A desktop whose other program offers text and a registered format.
bool g_othersHold = true;
// Counts how often the host has claimed the desktop's clipboard for this process.
int g_claims = 0;
// Targets whose bytes were asked for, in order. It shows that listing formats fetches nothing and
// that each read fetches just what it needs.
std::vector<std::string> g_fetched;
// The callbacks are, in order: claim, whether another program holds the content, its list of
// targets, and the bytes of one target. They capture nothing and keep their state in the variables
// above, which the test resets before installing them.
const DesktopClipboard kFakeDesktop{
    [] { ++g_claims; }, [] { return g_othersHold; },
    [](std::vector<std::string>* targets) {
      *targets = {"TARGETS", "UTF8_STRING", "application/x-vorn-Tazra", "image/x-unknown"};
      return true;
    },
    [](const std::string& target, std::string* bytes) {
      // Noted before the refusal, so a fetch that fails counts as well.
      g_fetched.push_back(target);
      if (target != "UTF8_STRING") return false;  // the holder gives no answer
      *bytes = "Gr\xC3\xBC\xC3\x9F" "e";
      return true;
    }};

TEST_F(ExchangeTest, TheDesktopsClipboard) {
  g_othersHold = true;
  g_claims = 0;
  g_fetched.clear();
  SetDesktopClipboard(&kFakeDesktop);
  const UINT tazra = RegisterClipboardFormatW(u"Tazra");
  // Another program's content: its formats listed, fetched when read.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Neither the question about CF_TEXT nor opening the clipboard has fetched any bytes.
  EXPECT_TRUE(g_fetched.empty());
  EXPECT_EQ(EnumClipboardFormats(0), CF_UNICODETEXT);
  // TARGETS and image/x-unknown stand for no format and are skipped, so the registered format
  // comes straight after the text.
  EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), tazra);
  HANDLE narrow = GetClipboardData(CF_TEXT);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(NarrowBytes(narrow), std::string("Gr\xFC\xDF" "e", 6)) << "made from the fetched UTF-16";
  EXPECT_EQ(GetClipboardData(tazra), nullptr) << "a holder that does not answer gives nothing";
  // Reading CF_TEXT asked for UTF8_STRING, since the desktop side has no target for CF_TEXT
  // itself.
  EXPECT_EQ(g_fetched, (std::vector<std::string>{"UTF8_STRING", "application/x-vorn-Tazra"}));
  CloseClipboard();

  // This process's content: claimed for the desktop, offered under its targets.
  g_othersHold = false;
  HWND w = Make(0, WS_OVERLAPPEDWINDOW, 10, 10, 100, 80);
  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  // One claim has been made by the time the clipboard is emptied, before any data is set.
  EXPECT_EQ(g_claims, 1);
  SetClipboardData(CF_TEXT, Block("abc", 4));
  // Two bytes without a terminator: a registered format travels as raw bytes, unlike text, which
  // loses its NUL on the way out.
  SetClipboardData(tazra, Block("\x01\x02", 2));
  CloseClipboard();
  // CF_TEXT has no target of its own, so it is offered as UTF8_STRING by way of the UTF-16 made
  // from it.
  EXPECT_EQ(ClipboardDesktopTargets(), (std::vector<std::string>{"UTF8_STRING", "application/x-vorn-Tazra"}));
  std::string bytes;
  ASSERT_TRUE(ClipboardDesktopBytes("UTF8_STRING", &bytes));
  EXPECT_EQ(bytes, "abc");
  ASSERT_TRUE(ClipboardDesktopBytes("application/x-vorn-Tazra", &bytes));
  EXPECT_EQ(bytes, "\x01\x02");
  EXPECT_FALSE(ClipboardDesktopBytes("image/png", &bytes));
  // Another program takes it: the owner hears, the content goes.
  ClipboardTakenByDesktop();
  EXPECT_TRUE(Received(w, WM_DESTROYCLIPBOARD));
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_TRUE(ClipboardDesktopTargets().empty());
  // Takes the fake desktop out again, because the setting is shared by the process and later tests
  // expect none.
  SetDesktopClipboard(nullptr);
}

TEST_F(ExchangeTest, DroppedFilesReachTheNearestAcceptingWindow) {
  HWND frame = Make(WS_EX_ACCEPTFILES, WS_OVERLAPPEDWINDOW, 300, 300, 300, 200);
  HWND child = Make(0, WS_CHILD, 10, 10, 100, 50, frame);
  // The child sits at 10,10 in the frame's client area, so 20,20 in the child is 30,30 in the
  // frame. The child does not accept files; the search goes up to the frame and the point is given
  // in the frame's coordinates.
  POINT at{20, 20};
  ClientToScreen(child, &at);
  ASSERT_EQ(WindowFromPoint(at), child);
  EXPECT_EQ(InjectDropFiles(at, {u"C:\\t\\a.prg", u"C:\\t\\b.prg"}), frame);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, frame);
  HDROP drop = reinterpret_cast<HDROP>(msg.wParam);
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  // Without a buffer the length is returned, not counting the terminator: C:\t\b.prg has 10
  // characters.
  EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), 10u);
  char16_t name[MAX_PATH];
  EXPECT_EQ(DragQueryFileW(drop, 1, name, MAX_PATH), 10u);
  EXPECT_EQ(std::u16string(name), u"C:\\t\\b.prg");
  EXPECT_EQ(DragQueryFileW(drop, 2, name, MAX_PATH), 0u);
  POINT point;
  EXPECT_TRUE(DragQueryPoint(drop, &point));
  EXPECT_EQ(point.x, 30);  // the frame's client coordinates
  // The receiver of WM_DROPFILES owns the block and frees it with DragFinish.
  DragFinish(drop);

  // A tree that accepts no files gets nothing.
  DragAcceptFiles(frame, 0);
  EXPECT_EQ(InjectDropFiles(at, {u"C:\\t\\a.prg"}), nullptr);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
}

TEST_F(ExchangeTest, ADropBlockThatIsNotSoundIsRefused) {
  // DROPFILES takes 20 bytes, and the offset in its first field says where the names start. An
  // offset of 4 therefore points into the head itself, and 200 lies beyond any block built here.
  struct Case {
    DWORD offset;
    std::u16string names;  // as stored after the head
  } cases[] = {
      {200, u"a\0\0"},                 // names past the block
      {4, u"a\0\0"},                   // names inside the head
      {sizeof(DROPFILES), u"abc"},     // a name without its end
      {sizeof(DROPFILES), u"a\0bcd"},  // a list without its end
  };
  for (const Case& c : cases) {
    std::string block(sizeof(DROPFILES), '\0');
    // The final 1 marks the names as UTF-16, hence two bytes per character when they are appended.
    DROPFILES head{c.offset, {0, 0}, 0, 1};
    std::memcpy(block.data(), &head, sizeof head);
    block.append(reinterpret_cast<const char*>(c.names.data()), c.names.size() * 2);
    HDROP drop = Block(block.data(), block.size());
    char16_t name[8];
    // The count is refused along with the names, so a caller looping over the files does nothing.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u) << c.offset;
    EXPECT_EQ(DragQueryFileW(drop, 0, name, 8), 0u) << c.offset;
    // Refusing to read a block does not free it; its owner still has to.
    DragFinish(drop);
  }
}

// A drop target that records its calls and takes the effect proposed.
struct RecordingTarget : IDropTarget {
  std::vector<std::string> calls;
  // Starts at 1 for the test's own hold. Release merely counts down and deletes nothing, since the
  // target lives on the stack; a final count of 1 shows that registering and revoking balance.
  ULONG references = 1;
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  // Leaves the effect untouched, as the other calls do, so the value the loop proposed is the one
  // that stands.
  HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override {
    calls.push_back("enter");
    return S_OK;
  }
  HRESULT DragOver(DWORD, POINTL, DWORD*) override {
    calls.push_back("over");
    return S_OK;
  }
  HRESULT DragLeave() override {
    calls.push_back("leave");
    return S_OK;
  }
  HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD*) override {
    calls.push_back("drop");
    return S_OK;
  }
};

// The usual source: Esc cancels, the button's release drops.
struct PlainSource : IDropSource {
  // Fixed counts are enough because the test owns the object on its stack and nothing is freed
  // when they fall.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  // Esc is looked at first, so it cancels even if the button came up at the same time.
  HRESULT QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// Offers no format at all. That is enough where the target records calls without reading data.
struct NoData : IDataObject {
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetData(const FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT QueryGetData(const FORMATETC*) override { return DV_E_FORMATETC; }
};

TEST_F(ExchangeTest, DragAndDropLoop) {
  HWND w = Make(0, WS_OVERLAPPEDWINDOW, 500, 400, 200, 150);
  RecordingTarget target;
  ASSERT_EQ(RegisterDragDrop(w, &target), S_OK);
  EXPECT_EQ(RegisterDragDrop(w, &target), DRAGDROP_E_ALREADYREGISTERED);
  PlainSource source;
  NoData data;
  POINT at{50, 50};
  ClientToScreen(w, &at);

  SetActiveWindow(w);
  // The whole gesture is queued in advance, because DoDragDrop runs its loop on this thread and
  // does not return until the drag is over.
  InjectMouseButton(0, true, at.x, at.y);
  InjectKey(VK_CONTROL, true);
  InjectMouseMove(at.x + 1, at.y);
  InjectMouseMove(at.x + 2, at.y);
  InjectMouseButton(0, false, at.x + 2, at.y);
  // A value no effect has, so the check below shows that the loop wrote a result.
  DWORD effect = 99;
  EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
  // Both effects are allowed and Ctrl is held, which selects copy.
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  // The Ctrl key-down and the first move both reach the target: enter, then over.
  ASSERT_GE(target.calls.size(), 3u);
  EXPECT_EQ(target.calls.front(), "enter");
  // Counted from the end, since the number of "over" calls is not fixed by the test; only the last
  // one before the drop matters.
  EXPECT_EQ(target.calls[target.calls.size() - 2], "over");
  EXPECT_EQ(target.calls.back(), "drop");
  // Ctrl must be up again, or the following drags would still run with it held.
  InjectKey(VK_CONTROL, false);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

  target.calls.clear();
  InjectMouseButton(0, true, at.x, at.y);
  InjectMouseMove(at.x + 1, at.y);
  InjectKey(VK_ESCAPE, true);
  InjectMouseMove(at.x + 2, at.y);
  EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), DRAGDROP_S_CANCEL);
  // A cancelled drag tells the target to leave and reports no effect, whatever was proposed
  // before.
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "leave"}));
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

  // The end of the run cancels the drag and stays for the main loop.
  target.calls.clear();
  InjectMouseButton(0, true, at.x, at.y);
  InjectMouseMove(at.x + 1, at.y);
  // The drag loop takes messages from the same queue as the main loop, so it has to put the quit
  // back with its exit code for the main loop to see it.
  PostQuitMessage(5);
  EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(target.calls.back(), "leave");
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
  InjectMouseButton(0, false, at.x + 1, at.y);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

  // No input at all: the loop cancels at once rather than wait.
  EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(RevokeDragDrop(w), S_OK);
  // Back to the test's own hold: the refused second registration kept no reference, and revoking
  // gave back the first.
  EXPECT_EQ(target.references, 1u);
  EXPECT_EQ(RevokeDragDrop(w), DRAGDROP_E_NOTREGISTERED);
}

// What another program's drag carries in the next test.
std::string outsideBytes;
// The one format FetchOutside answers for; the tests set it together with outsideBytes.
UINT outsideFormat = 0;
// Converts outsideBytes at the moment of the call and makes a new block each time. A test can
// therefore change the bytes after building its OutsideDragData and see them used at the next
// fetch.
HANDLE FetchOutside(UINT format) {
  return format == outsideFormat ? ClipboardBytesToBlock(format, outsideBytes) : nullptr;
}

// A target that reads the drop's text as CF_TEXT.
struct TextTarget : RecordingTarget {
  std::string text;
  HRESULT Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    calls.push_back("drop");
    // The index -1 asks for the whole content, delivered in a global memory block.
    FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) == S_OK) {
      // The text is copied out before ReleaseStgMedium lets go of the block.
      text = NarrowBytes(medium.hGlobal);
      ReleaseStgMedium(&medium);
    }
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
};

TEST_F(ExchangeTest, DragsFromOtherPrograms) {
  HWND files = Make(WS_EX_ACCEPTFILES, WS_POPUP, 100, 100, 100, 100);
  HWND texts = Make(0, WS_POPUP, 300, 100, 100, 100);
  // The windows cover 100 to 199 and 300 to 399 across, so each point falls well inside its window
  // and the last hits neither.
  const POINT onFiles{150, 150}, onTexts{350, 150}, outside{600, 600};
  MSG msg;
  // A file list goes to the window that accepts files, read at the drop.
  outsideFormat = CF_HDROP;
  outsideBytes = "file:///tmp/a%20b.txt\r\n";
  const OutsideDragData list{{CF_HDROP}, FetchOutside};
  EXPECT_EQ(OutsideDragOver(list, outside, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE);
  // Copy and move are both allowed, but a file list is answered with copy.
  EXPECT_EQ(OutsideDragOver(list, onFiles, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
  EXPECT_EQ(OutsideDrop(onFiles, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, files);
  char16_t name[64];
  DragQueryFileW(reinterpret_cast<HDROP>(msg.wParam), 0, name, 64);
  EXPECT_EQ(std::u16string(name), u"/tmp/a b.txt");
  DragFinish(reinterpret_cast<HDROP>(msg.wParam));
  // A list naming what is no local file is offered but never delivered.
  outsideBytes = "http://example.com/a\r\n";
  EXPECT_EQ(OutsideDragOver(list, onFiles, 0, DROPEFFECT_COPY), DROPEFFECT_COPY);
  EXPECT_EQ(OutsideDrop(onFiles, 0, DROPEFFECT_COPY), DROPEFFECT_NONE);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  // Text goes to a registered target, which reads it in its own code page.
  TextTarget target;
  ASSERT_EQ(RegisterDragDrop(texts, &target), S_OK);
  outsideFormat = CF_UNICODETEXT;
  outsideBytes = "Gr\xC3\xBC\xC3\x9F" "e";
  const OutsideDragData text{{CF_UNICODETEXT}, FetchOutside};
  EXPECT_EQ(OutsideDragOver(text, onTexts, 0, DROPEFFECT_COPY), DROPEFFECT_COPY);
  // A second point over the same target is a move within it, so it gives "over" and no new
  // "enter".
  OutsideDragOver(text, POINT{onTexts.x + 5, onTexts.y}, 0, DROPEFFECT_COPY);
  OutsideDragOver(text, onFiles, 0, DROPEFFECT_COPY);  // a text is no file list
  OutsideDragOver(text, onTexts, 0, DROPEFFECT_COPY);
  OutsideDragLeave();
  // Enter and over on the text window, leave on moving to the file window, enter on coming back,
  // leave when the drag goes away.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "leave", "enter", "leave"}));
  target.calls.clear();
  OutsideDragOver(text, onTexts, 0, DROPEFFECT_COPY);
  // OutsideDrop takes no data of its own and works with what the last OutsideDragOver brought, so
  // that call has to come first.
  EXPECT_EQ(OutsideDrop(onTexts, 0, DROPEFFECT_COPY), DROPEFFECT_COPY);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "drop"}));
  // The data object holds UTF-16 only; CF_TEXT is made from it in code page 1252. The added NUL
  // matches what NarrowBytes keeps.
  EXPECT_EQ(target.text, std::string("Gr\xFC\xDF" "e") + '\0');
  EXPECT_EQ(RevokeDragDrop(texts), S_OK);
  EXPECT_EQ(target.references, 1u);
}

// Waits for the event passed in before it returns, so the test decides how long the thread stays
// alive. The return value becomes its exit code.
DWORD ReturnSeven(void* parameter) {
  WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
  return 7;
}

TEST_F(ExchangeTest, ThreadsAndWaits) {
  // Manual reset and unset at first, so it stays set once the test lets the thread go.
  HANDLE go = CreateEventW(nullptr, 1, 0, nullptr);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, ReturnSeven, go, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  // Certain rather than a matter of timing, since the thread cannot get past its event yet.
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  GetExitCodeThread(thread, &code);
  EXPECT_EQ(code, 7u);
  CloseHandle(thread);

  HANDLE events[2] = {CreateEventW(nullptr, 0, 0, nullptr), CreateEventW(nullptr, 0, 0, nullptr)};
  EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_TIMEOUT);
  SetEvent(events[1]);
  // The result names the handle that ended the wait, here index 1.
  EXPECT_EQ(WaitForMultipleObjects(2, events, 0, 1000), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_TIMEOUT);  // auto reset
  SetEvent(events[0]);
  // A wait for all that times out must consume nothing; the next line can still take the first
  // event. After that both are unset again, as the queue wait below needs.
  EXPECT_EQ(WaitForMultipleObjects(2, events, 1, 20), WAIT_TIMEOUT);  // all: the second is unset
  EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0);        // and the first was kept

  // A message posted by another thread ends the wait on the queue.
  const DWORD me = GetCurrentThreadId();
  std::thread poster([me] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostThreadMessageW(me, WM_USER + 5, 0, 0);
  });
  // The queue counts as one more object after the handles: with one handle it is WAIT_OBJECT_0 +
  // 1. The wait leaves the message in the queue, and the peek below removes it.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, events, 0, 5000, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  poster.join();
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));

  // A thread handing work to another and waiting on a semaphore for the answer.
  HANDLE done = CreateSemaphoreW(nullptr, 0, 1, nullptr);
  std::thread worker([done] { ReleaseSemaphore(done, 1, nullptr); });
  EXPECT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
  worker.join();
  // The worker's release was used up by the wait, so the count goes from 0 to its maximum of 1
  // here. One more would exceed it and fails without changing the count.
  EXPECT_TRUE(ReleaseSemaphore(done, 1, nullptr));
  EXPECT_FALSE(ReleaseSemaphore(done, 1, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);

  HANDLE mutex = CreateMutexW(nullptr, 1, nullptr);
  // A mutex belongs to a thread, so its owner may take it repeatedly, while the other thread below
  // can neither take nor release it.
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // its owner takes it again
  std::thread other([mutex] {
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT);
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  });
  other.join();
  for (HANDLE h : {events[0], events[1], go, done, mutex}) CloseHandle(h);
}

// Runs `body` in a forked child that exits with its answer.
pid_t Fork(int (*body)(int), int arg) {
  const pid_t pid = fork();
  // _exit skips exit handlers and static destructors, so the child does not run the test program's
  // cleanup a second time. The body is a plain function pointer and its lambdas capture nothing;
  // one int, such as a descriptor, is all that can be passed.
  if (pid == 0) _exit(body(arg));
  return pid;
}

// Waits for the child and reaps it. A child ended by a signal gives -1, which no exit code can be.
int ExitCodeOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ExchangeTest, NamedSemaphoresAcrossProcesses) {
  HANDLE link = CreateSemaphoreW(nullptr, 0, 1, u"DebuggerSemaphore3");
  ASSERT_NE(link, nullptr);
  const pid_t releaser = Fork(
      [](int) {
        // Gives the parent time to be waiting already, so the release has to wake it across
        // processes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        HANDLE h = OpenSemaphoreW(SEMAPHORE_ALL_ACCESS, 0, u"DebuggerSemaphore3");
        return h && ReleaseSemaphore(h, 1, nullptr) ? 0 : 1;
      },
      0);
  EXPECT_EQ(WaitForSingleObject(link, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(ExitCodeOf(releaser), 0);
  EXPECT_EQ(OpenSemaphoreW(SEMAPHORE_ALL_ACCESS, 0, u"NoSuchSemaphore"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  CloseHandle(link);

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = Fork(
      [](int fd) {
        HANDLE h = CreateSemaphoreW(nullptr, 1, 1, u"OneRuntimeDebuggedSemaphore");
        // Takes the single count and then reports through the pipe, so the parent does not test
        // before the semaphore is held.
        if (!h || WaitForSingleObject(h, 0) != WAIT_OBJECT_0) return 1;
        (void)!write(fd, "x", 1);
        pause();
        return 0;
      },
      ready[1]);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  // The name exists already, so its present count applies. The initial count of 1 given here does
  // not refill it, and the wait below times out.
  HANDLE exclusive = CreateSemaphoreW(nullptr, 1, 1, u"OneRuntimeDebuggedSemaphore");
  ASSERT_NE(exclusive, nullptr);
  EXPECT_EQ(WaitForSingleObject(exclusive, 0), WAIT_TIMEOUT);
  // SIGKILL leaves the holder no chance to release anything itself, so the count can come back
  // only through the process ending.
  kill(holder, SIGKILL);
  // The result is not needed, but the wait is: the holder must be gone before the semaphore is
  // tried again.
  ExitCodeOf(holder);
  EXPECT_EQ(WaitForSingleObject(exclusive, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseSemaphore(exclusive, 1, nullptr));
  CloseHandle(exclusive);
  close(ready[0]);
  close(ready[1]);
}

TEST_F(ExchangeTest, PipesAcrossProcesses) {
  const char16_t* name = u"\\\\.\\pipe\\DEBUGGER3";
  HANDLE server = CreateNamedPipeW(name, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  struct stat folder;
  ASSERT_EQ(stat((runtime_ + "/vorn").c_str(), &folder), 0);
  // The directory for pipes is open to its owner alone.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_TRUE(WaitNamedPipeW(name, NMPWAIT_USE_DEFAULT_WAIT));

  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t client = Fork(
      [](int fd) {
        // The name is written in lower case although the server used upper case, so pipe names
        // must match without regard to case.
        HANDLE h = CreateFileW(u"\\\\.\\pipe\\debugger3", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) return 1;
        std::string record(1216, '\0');
        // The factor 7 runs through all 256 byte values before it repeats, so lost or shifted
        // bytes show up in the comparison.
        for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i * 7);
        DWORD written = 0;
        // Three writes of 400, 400 and 416 bytes make up the 1216. The pauses let them arrive
        // separately, so the server has to gather them into one read.
        for (auto [from, size] : {std::pair{0, 400}, std::pair{400, 400}, std::pair{800, 416}}) {
          if (!WriteFile(h, record.data() + from, static_cast<DWORD>(size), &written, nullptr)) return 2;
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        if (!WriteFile(h, "tail", 4, &written, nullptr)) return 3;
        // Keeps the client's end open until the parent has peeked. The child has inherited both
        // ends of this pipe, so it is the written byte that wakes it.
        char byte;
        (void)!read(fd, &byte, 1);  // the parent has peeked
        return 0;
      },
      go[0]);
  const BOOL connected = ConnectNamedPipe(server, nullptr);
  // A client that connected before this call makes it return false with ERROR_PIPE_CONNECTED,
  // which is just as good a connection.
  EXPECT_TRUE(connected || GetLastError() == ERROR_PIPE_CONNECTED);
  std::string got(1216, '\0');
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(server, got.data(), 1216, &read, nullptr));
  EXPECT_EQ(read, 1216u);
  bool same = true;
  for (size_t i = 0; i < got.size(); ++i) same = same && got[i] == static_cast<char>(i * 7);
  EXPECT_TRUE(same);

  DWORD waiting = 0;
  // Peeking does not wait, so the test polls: up to 500 rounds of 5 ms, about 2.5 seconds, until
  // the four bytes have arrived.
  for (int i = 0; i < 500 && waiting < 4; ++i) {
    ASSERT_TRUE(PeekNamedPipe(server, nullptr, 0, nullptr, &waiting, nullptr));
    if (waiting < 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  char peeked[8] = {};
  DWORD peekedCount = 0;
  ASSERT_TRUE(PeekNamedPipe(server, peeked, sizeof peeked, &peekedCount, &waiting, nullptr));
  EXPECT_EQ(waiting, 4u);
  EXPECT_EQ(std::string(peeked, peekedCount), "tail");
  (void)!write(go[1], "x", 1);
  EXPECT_EQ(ExitCodeOf(client), 0);
  // The client has exited, but what it wrote can still be read; peeking did not take it. The
  // broken pipe is reported once those bytes are used up.
  ASSERT_TRUE(ReadFile(server, peeked, 4, &read, nullptr));
  EXPECT_EQ(read, 4u);
  EXPECT_FALSE(ReadFile(server, peeked, 4, &read, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_FALSE(PeekNamedPipe(server, nullptr, 0, nullptr, &waiting, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_TRUE(DisconnectNamedPipe(server));
  CloseHandle(server);
  close(go[0]);
  close(go[1]);

  // Clears the last error so that the code checked below comes from this open and not from an
  // earlier failure.
  SetLastError(0);
  EXPECT_EQ(CreateFileW(u"\\\\.\\pipe\\NOBODY", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(WaitNamedPipeW(name, 0));  // the server has gone
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(ExchangeTest, AServerThatDiedLeavesNoStaleSocket) {
  const pid_t dead = Fork(
      [](int) {
        // Only one instance is allowed, so a leftover taken for a living server would make the
        // second creation below fail.
        HANDLE h = CreateNamedPipeW(u"\\\\.\\pipe\\STALE", PIPE_ACCESS_DUPLEX, 0, 1, 0, 0, 0, nullptr);
        return h == INVALID_HANDLE_VALUE ? 1 : 0;  // exits without closing
      },
      0);
  ASSERT_EQ(ExitCodeOf(dead), 0);
  // The name of a dead server must not look like one that can be connected to.
  EXPECT_FALSE(WaitNamedPipeW(u"\\\\.\\pipe\\STALE", 0));
  HANDLE h = CreateNamedPipeW(u"\\\\.\\pipe\\STALE", PIPE_ACCESS_DUPLEX, 0, 1, 0, 0, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

// With standard input, output and error closed, no descriptor the host keeps
// open takes their numbers: the child answers a bit for each step that did.
TEST_F(ExchangeTest, KeptDescriptorsStayOffClosedStandardOnes) {
  const std::string file = runtime_ + "/kept.txt";
  // Static, because the child's body cannot capture. The path is plain ASCII, so widening it byte
  // by byte is enough.
  static std::u16string wideFile;
  wideFile.assign(file.begin(), file.end());
  const pid_t child = Fork(
      [](int) {
        // A new descriptor gets the lowest free number, so from here anything the host opens lands
        // on 0 to 2 unless it is moved higher.
        close(0);
        close(1);
        close(2);
        // F_GETFD fails on a closed descriptor, so a success on any of the three means its number
        // is in use again.
        auto took = [] { return fcntl(0, F_GETFD) != -1 || fcntl(1, F_GETFD) != -1 || fcntl(2, F_GETFD) != -1; };
        // The steps add 1, 2, 4, 8 and 16. A number taken at the pipe step and kept shows in the
        // later steps too, giving 4 + 8 + 16 = 28. The sum reaches 31 at most, so 64 to 67 are
        // free to tell which object could not be made.
        int answer = 0;
        HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, u"KeptSemaphore");
        if (!semaphore) return 64;
        answer |= took() ? 1 : 0;
        HANDLE exclusive = CreateSemaphoreW(nullptr, 1, 1, u"OneRuntimeDebuggedSemaphore");
        if (!exclusive) return 65;
        answer |= took() ? 2 : 0;
        HANDLE server =
            CreateNamedPipeW(u"\\\\.\\pipe\\KEPT", PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
        HANDLE client = CreateFileW(u"\\\\.\\pipe\\KEPT", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (server == INVALID_HANDLE_VALUE || client == INVALID_HANDLE_VALUE) return 66;
        ConnectNamedPipe(server, nullptr);
        answer |= took() ? 4 : 0;
        HANDLE opened = CreateFileW(wideFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                    nullptr);
        if (opened == INVALID_HANDLE_VALUE) return 67;
        answer |= took() ? 8 : 0;
        // A new thread is used because the message queue belongs to a thread and is made at its
        // first use.
        std::thread([] {
          MSG msg;
          PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the thread's queue
        }).join();
        answer |= took() ? 16 : 0;
        return answer;
      },
      0);
  EXPECT_EQ(ExitCodeOf(child), 0);
}

TEST_F(ExchangeTest, KernelAnswersThePipeFunctionsByName) {
  HMODULE kernel = GetModuleHandleW(u"KERNEL32");
  ASSERT_NE(kernel, nullptr);
  for (const char* name : {"CreateFileA", "CreateFileW", "ReadFile", "WriteFile", "PeekNamedPipe", "FlushFileBuffers",
                           "CloseHandle", "CreateNamedPipeA", "CreateNamedPipeW", "ConnectNamedPipe",
                           "SetNamedPipeHandleState", "DisconnectNamedPipe", "WaitNamedPipeA", "WaitNamedPipeW"})
    EXPECT_NE(GetProcAddress(kernel, name), nullptr) << name;
  // The address found by name is the very function the program links to, so both ways of calling
  // share one implementation.
  EXPECT_EQ(GetProcAddress(kernel, "ConnectNamedPipe"), reinterpret_cast<FARPROC>(&ConnectNamedPipe));
}

}  // namespace
}  // namespace vorn
