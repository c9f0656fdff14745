// The standard controls and the MDI client: list boxes (texts, item data,
// the horizontal extent, LB_DIR), single- and multi-line edits (limit,
// selection, undo, the clipboard, passwords, lines), buttons, combo boxes
// and the MDI client with its frame's menu; scroll bars held down and with
// arrows turned off.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/clipboard.h"
#include "host/os/clock.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "host/os/snapshot.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// One message as a recording window procedure received it. lParam is kept as it came, except for
// WM_DRAWITEM, where ParentProc stores the CtlType of the structure instead: the pointer holds
// just for the length of the call, while tests read the record afterwards.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Shared by ParentProc, ChildProc and the tests, in order of arrival. SetUp empties it, but making
// controls can add records too, so a test that compares exact sequences clears it again right
// before the step it looks at.
std::vector<Seen> seen;

// Records the five messages the tests ask about and then lets DefWindowProcW answer them, apart
// from WM_MEASUREITEM. A control's notifications reach the tests through here, since the controls
// are children of a window of this class.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_DRAWITEM || message == WM_MDIACTIVATE || message == WM_MEASUREITEM ||
      message == WM_VSCROLL)
    seen.push_back({hwnd, message, wParam,
                    message == WM_DRAWITEM ? static_cast<LPARAM>(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType)
                                           : lParam});
  // An owner-drawn control asks its parent for the item height through this structure. The height
  // is written before returning, and 1 says that the message was handled.
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 18;
    return 1;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The notification codes one control sent its parent, oldest first. WM_COMMAND carries the
// control's handle in lParam, its id in the low word of wParam and the code in the high word, so
// filtering by handle keeps codes of other controls out of the comparison.
std::vector<WORD> Codes(HWND from) {
  std::vector<WORD> out;
  for (const Seen& s : seen)
    if (s.message == WM_COMMAND && reinterpret_cast<HWND>(s.lParam) == from) out.push_back(HIWORD(s.wParam));
  return out;
}

// Gives each test a fresh, active parent window and helpers that put input in the queue and then
// dispatch it. A helper that injects input returns after its messages were handled, so a test can
// check the result on the next line.
class ControlTest : public ::testing::Test {
 protected:
  // Runs once for the suite, as a class name can be registered just once while it is in use. The
  // braces fill the size member and zero the rest, and every window of this class reports to
  // ParentProc.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = u"VornControlParent";
    RegisterClassExW(&wc);
  }
  // The record is emptied before the window is made, so nothing from the test before is left in
  // it. The parent is activated so that its controls can take the keyboard focus.
  void SetUp() override {
    seen.clear();
    parent_ = CreateWindowExW(0, u"VornControlParent", u"Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400,
                              300, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(parent_);
  }
  // Destroying the parent takes its child controls with it, so tests need not destroy what Make
  // gave them. The pump afterwards drains messages still queued, which would otherwise reach the
  // next test.
  void TearDown() override {
    DestroyWindow(parent_);
    Pump();
  }
  // Makes a visible child of the parent. For a child window the menu argument carries the
  // control's id, hence the cast. Each control starts at 10, 10, so two of them overlap until a
  // test moves one, which matters for clicks by position.
  HWND Make(const char16_t* cls, DWORD style, int id, const char16_t* text = u"", int w = 100, int h = 60) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  }
  // Dispatches until the queue is empty and returns without waiting. Paint and timer messages come
  // out of PeekMessageW as well, so this also lets due repaints and timers run.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Queues the press and the release together and dispatches both. A modifier has to be pressed
  // with InjectKey before this call and released after it, so that it is down while the key is
  // handled.
  static void Key(int vk) {
    InjectKey(vk, true);
    InjectKey(vk, false);
    Pump();
  }
  // Injects the whole text before the one pump, one UTF-16 unit at a time, so the control gets the
  // characters with no other input between them.
  static void Type(std::u16string_view text) {
    for (char16_t c : text) InjectChar(c);
    Pump();
  }
  // Takes client coordinates of the window and turns them into the screen coordinates the injected
  // input uses. The pointer moves there first, then button 0 goes down and up at the same point
  // before anything is dispatched.
  static void ClickAt(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    InjectMouseMove(p.x, p.y);
    InjectMouseButton(0, true, p.x, p.y);
    InjectMouseButton(0, false, p.x, p.y);
    Pump();
  }
  // Reads up to 511 characters and the terminator; a longer text comes back cut. Tests of longer
  // texts ask for the length or bring a buffer of their own.
  static std::u16string Text(HWND hwnd) {
    char16_t buffer[512];
    GetWindowTextW(hwnd, buffer, 512);
    return buffer;
  }
  // Gives an empty string if the clipboard can't be opened or holds no Unicode text. The text is
  // copied while the clipboard is open, because the block belongs to the clipboard and not to the
  // caller.
  static std::u16string ClipboardText() {
    std::u16string out;
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) out = static_cast<const char16_t*>(GlobalLock(block));
    CloseClipboard();
    return out;
  }
  // Replaces the clipboard's contents with the text. A failed ASSERT_TRUE leaves just this helper,
  // not the test that called it, and it needs a function returning void.
  static void PutOnClipboard(const std::u16string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The size is in bytes: two for each UTF-16 unit and one more unit for the terminator. The 300
    // characters of the paste test make 602 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
    auto* p = static_cast<char16_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    GlobalUnlock(block);
    // Once the clipboard accepts the block it owns it, which is why the block is unlocked first
    // and not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
  }
  HWND parent_ = nullptr;
};

// Covers four list boxes' worth of rules: sorting and lookup by index, item data without strings,
// the sideways bar that follows the extent, and the notifications of a click.
TEST_F(ControlTest, ListBoxTextsDataAndExtent) {
  // With LBS_SORT the three strings end up as A, b, c, since the order ignores case. The indexes
  // below rest on that order, not on the order of adding.
  HWND sorted = Make(u"ListBox", LBS_SORT | LBS_NOTIFY, 10);
  for (const char16_t* t : {u"b", u"A", u"c"}) SendMessageW(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  // A start of -1 searches from the first item. The lower-case a matches the item A at index 0, so
  // the exact search compares whole strings but not case.
  EXPECT_EQ(SendMessageW(sorted, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"a")), 0);
  EXPECT_EQ(ReadListText(sorted, 1), u"b");
  // Filled beforehand so that a failed LB_GETTEXT can be seen to leave the caller's buffer alone,
  // not merely to return LB_ERR.
  char16_t buffer[8] = u"keep";
  EXPECT_EQ(SendMessageW(sorted, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
  EXPECT_EQ(std::u16string(buffer), u"keep");
  EXPECT_EQ(ReadListText(sorted, 5), u"");
  // Sorts after c, so it lands at index 3. Its length is 5 because the list counts characters; the
  // same word takes 7 bytes in UTF-8.
  SendMessageW(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Grüße"));
  EXPECT_EQ(SendMessageW(sorted, LB_GETTEXTLEN, 3, 0), 5);

  // An owner-drawn list without LBS_HASSTRINGS keeps the lParam of LB_ADDSTRING as the item's
  // data. 0x1234 is no pointer, so the control must not read text through it.
  HWND drawn = Make(u"ListBox", LBS_OWNERDRAWFIXED, 11);
  EXPECT_EQ(SendMessageW(drawn, LB_ADDSTRING, 0, 0x1234), 0);
  EXPECT_EQ(SendMessageW(drawn, LB_GETITEMDATA, 0, 0), 0x1234);
  // Forces the paint now rather than at the next pump, and the paint is what sends WM_DRAWITEM to
  // the parent.
  UpdateWindow(drawn);
  bool drawItem = false;
  for (const Seen& s : seen) drawItem = drawItem || (s.message == WM_DRAWITEM && s.lParam == ODT_LISTBOX);
  EXPECT_TRUE(drawItem);

  // The list is made with WS_HSCROLL, yet the style bit is off while no extent exceeds the width,
  // even though a line of text was added. An extent of 300 in a list 100 wide brings the bit back,
  // and the bar then takes height from the client area.
  HWND wide = Make(u"ListBox", WS_HSCROLL, 12, u"", 100, 80);
  SendMessageW(wide, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"a long line"));
  EXPECT_FALSE(GetWindowLongW(wide, GWL_STYLE) & WS_HSCROLL);
  SendMessageW(wide, LB_SETHORIZONTALEXTENT, 300, 0);
  EXPECT_TRUE(GetWindowLongW(wide, GWL_STYLE) & WS_HSCROLL);
  RECT client;
  GetClientRect(wide, &client);
  EXPECT_LT(client.bottom, 80) << "the bar takes its room";

  // A click chooses an item and tells the parent.
  seen.clear();
  // One and a half item heights down is the middle of the second row. With items 16 high that is y
  // = 24, inside 16 to 31, so index 1 is chosen. The list did not have the focus, hence
  // LBN_SETFOCUS ahead of LBN_SELCHANGE.
  const LRESULT height = SendMessageW(sorted, LB_GETITEMHEIGHT, 0, 0);
  ClickAt(sorted, 5, static_cast<int>(height + height / 2));
  EXPECT_EQ(SendMessageW(sorted, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(sorted), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
}

// Fills lists from a real temporary folder, so the host's file names, hidden files and folders
// have to come out in the form LB_DIR gives them.
TEST_F(ControlTest, ListBoxDirectory) {
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
  // characters.
  char folder[] = "/tmp/vorn-dir-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string base = folder;
  mkdir((base + "/sub").c_str(), 0700);
  for (const char* name : {"B.PRG", "a.txt", ".h"}) std::ofstream(base + "/" + name) << "x";
  const std::u16string pattern = HostToWindowsPath(base) + u"\\*.*";
  // One combination of DDL_ flags and the whole list it must give. The list box has no LBS_SORT,
  // so the order is that of the fill itself: folders, files, then the drive. Files follow their
  // character codes, which puts .h before B.PRG and B.PRG before a.txt. A name starting with a dot
  // counts as hidden, and DDL_READWRITE alone gives plain files with no folders or drives.
  struct Case {
    UINT attributes;
    std::vector<std::u16string> expected;
  } cases[] = {
      {DDL_DIRECTORY | DDL_DRIVES, {u"[..]", u"[sub]", u"B.PRG", u"a.txt", u"[-c-]"}},
      {DDL_DIRECTORY | DDL_DRIVES | DDL_HIDDEN, {u"[..]", u"[sub]", u".h", u"B.PRG", u"a.txt", u"[-c-]"}},
      {DDL_READWRITE, {u"B.PRG", u"a.txt"}},
  };
  for (const Case& c : cases) {
    // LB_DIR adds to what a list already holds, so each case gets a new one.
    HWND list = Make(u"ListBox", 0, 20);
    SendMessageW(list, LB_DIR, c.attributes, reinterpret_cast<LPARAM>(pattern.c_str()));
    std::vector<std::u16string> got;
    for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) got.push_back(ReadListText(list, i));
    EXPECT_EQ(got, c.expected) << c.attributes;
    DestroyWindow(list);
  }
  // rmdir removes empty folders only, so the files and the subfolder go before the folder itself.
  // The loop above uses EXPECT_EQ, so a mismatch there still reaches this cleanup.
  for (const char* name : {"B.PRG", "a.txt", ".h"}) unlink((base + "/" + name).c_str());
  rmdir((base + "/sub").c_str());
  rmdir(folder);
}

// Runs one edit through its limit, selection, undo, clipboard and keys, then looks at password and
// number edits. SetWindowTextW resets the text between the parts.
TEST_F(ControlTest, SingleLineEdit) {
  HWND edit = Make(u"Edit", ES_AUTOHSCROLL, 30);
  SetFocus(edit);
  // The limit holds for pasted text too.
  SendMessageW(edit, EM_LIMITTEXT, 260, 0);
  // 40 characters more than the limit: the paste is cut to 260 rather than refused, the parent
  // hears EN_MAXTEXT, and EN_CHANGE comes last, for the part that went in.
  PutOnClipboard(std::u16string(300, u'x'));
  seen.clear();
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowTextLengthW(edit), 260);
  const std::vector<WORD> codes = Codes(edit);
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
  EXPECT_EQ(codes.back(), EN_CHANGE);
  // Text set from the program is cut by the same limit, from 270 to 260.
  SetWindowTextW(edit, std::u16string(270, u'y').c_str());
  EXPECT_EQ(GetWindowTextLengthW(edit), 260);

  SetWindowTextW(edit, u"abc");
  // 0 to -1 selects everything. The result packs the start in the low word and the end in the high
  // word, so 0 and 3 give 0x00030000.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), 0x00030000);

  // Typing is one step of undo.
  SetWindowTextW(edit, u"");
  // Setting the text leaves nothing to undo, so the undo below can take back just what is typed
  // after it.
  EXPECT_EQ(SendMessageW(edit, EM_CANUNDO, 0, 0), 0);
  Type(u"ab");
  EXPECT_EQ(Text(edit), u"ab");
  EXPECT_EQ(SendMessageW(edit, EM_CANUNDO, 0, 0), 1);
  SendMessageW(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit), u"");
  SendMessageW(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit), u"ab") << "a second undo takes the first back";

  SetWindowTextW(edit, u"abc");
  // The selection runs from position 1 up to but not including 2, which is the b alone.
  SendMessageW(edit, EM_SETSEL, 1, 2);
  SendMessageW(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit), u"ac");
  EXPECT_EQ(ClipboardText(), u"b");

  // Keys move and extend the selection.
  SetWindowTextW(edit, u"hello");
  Key(VK_END);
  // Shift stays down across both Left keys, so the end set by VK_END at 5 remains the anchor while
  // the caret walks to 3. EM_GETSEL reports the smaller position first, 3 and 5, whichever way the
  // selection was made.
  InjectKey(VK_SHIFT, true);
  Key(VK_LEFT);
  Key(VK_LEFT);
  InjectKey(VK_SHIFT, false);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 5u);

  // The style alone sets the password character, 0x2A, the asterisk, and the text is still
  // readable with GetWindowTextW.
  HWND password = Make(u"Edit", ES_PASSWORD, 31, u"secret");
  EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), 0x2A);
  // Known clipboard text makes a refused copy visible: after WM_COPY and WM_CUT with everything
  // selected, both the clipboard and the edit must be as before.
  PutOnClipboard(u"before");
  SendMessageW(password, EM_SETSEL, 0, -1);
  SendMessageW(password, WM_COPY, 0, 0);
  SendMessageW(password, WM_CUT, 0, 0);
  EXPECT_EQ(ClipboardText(), u"before");
  EXPECT_EQ(Text(password), u"secret");

  // ES_NUMBER drops the letter while typing goes on, so the digits on both sides of it end up next
  // to each other.
  HWND number = Make(u"Edit", ES_NUMBER | ES_UPPERCASE, 32);
  SetFocus(number);
  Type(u"1a2");
  EXPECT_EQ(Text(number), u"12");
}

// Checks line positions and EM_GETLINE on a lone edit, then builds a dialog to see who gets the
// Enter key.
TEST_F(ControlTest, MultiLineEdit) {
  HWND edit = Make(u"Edit", ES_MULTILINE, 40, u"one\r\ntwo");
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
  // Positions count the CR and the LF: three letters and two for the line end put the second line
  // at 5.
  EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 1, 0), 5);
  char16_t line[16];
  std::fill(std::begin(line), std::end(line), u'#');
  // EM_GETLINE takes the buffer's capacity from its first word, so this must be set after the
  // fill. The # characters show how far the call wrote: three letters and the fourth place
  // untouched.
  line[0] = 10;
  EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
  EXPECT_EQ(std::u16string(line, 4), u"two#") << "no terminator is added";
  std::fill(std::begin(line), std::end(line), u'#');
  // A capacity of 2 cuts the line to two characters, and the return value counts what was copied,
  // not the line's full length.
  line[0] = 2;
  EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)), 2);
  EXPECT_EQ(std::u16string(line, 3), u"on#") << "nothing past the size word";

  // Enter: a line break with ES_WANTRETURN, else the dialog's default button.
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  t.cx = 150;
  t.cy = 80;
  t.pointSize = 8;
  t.face = u"MS Shell Dlg";
  for (auto [id, cls, style] : {std::tuple<WORD, const char16_t*, DWORD>{101, u"Edit", ES_MULTILINE | WS_TABSTOP},
                                {102, u"Edit", ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP},
                                {1, u"Button", BS_DEFPUSHBUTTON | WS_TABSTOP}}) {
    ItemTemplate item;
    item.className = cls;
    item.id = id;
    item.style = style | WS_VISIBLE;
    item.cx = 60;
    item.cy = 20;
    // Each item goes 22 units below the one before, at 0, 22 and 44, so the items of height 20 do
    // not overlap.
    item.y = static_cast<short>(t.items.size() * 22);
    t.items.push_back(item);
  }
  const std::string bytes = BuildDialogTemplate(t);
  // Static because the dialog procedure has to convert to a plain function pointer and so can't
  // capture anything. It outlives the test, hence the clear.
  static std::vector<int> pressed;
  pressed.clear();
  HWND dialog = CreateDialogFromTemplate(
      nullptr, bytes.data(), bytes.size(), parent_,
      [](HWND, UINT message, WPARAM wParam, LPARAM) -> intptr_t {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) pressed.push_back(LOWORD(wParam));
        // 1 for WM_INITDIALOG lets the dialog place the focus itself; 0 for the rest leaves the
        // message to the default handling.
        return message == WM_INITDIALOG ? 1 : 0;
      },
      0);
  ASSERT_NE(dialog, nullptr);
  SetActiveWindow(dialog);
  // The edit with ES_WANTRETURN gets Enter first and keeps it as a line break. In the other one
  // the same key must press button 1, so exactly one press is expected after both rounds.
  for (int id : {102, 101}) {
    SetFocus(GetDlgItem(dialog, id));
    InjectKey(VK_RETURN, true);
    InjectKey(VK_RETURN, false);
    MSG msg;
    // Pump would skip the dialog's keyboard handling. IsDialogMessageW has to see each message
    // first, since it turns Enter into the default button; what it does not take is dispatched as
    // usual.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
  }
  EXPECT_EQ(Text(GetDlgItem(dialog, 102)), u"\r\n");
  EXPECT_EQ(Text(GetDlgItem(dialog, 101)), u"");
  EXPECT_EQ(pressed, std::vector<int>{1});
  DestroyWindow(dialog);
}

// The line starts an edit keeps through its changes are those it lays out
// from nothing for the same text: a table of changes (joining and splitting
// lines, a CR and an LF put in one after the other, a wrapped line growing
// and shrinking) in a wrapping edit and one that scrolls sideways.
TEST_F(ControlTest, EditKeepsItsLinesThroughEveryChange) {
  // One replacement, given relative to a line so that it can aim at wrapped pieces. The changes
  // build on each other: each works on the text the one before left, so their order is part of the
  // test.
  struct Change {
    int line, from, to;  // the selection replaced: from the start of the line shown, -1 the end of the text
    const char16_t* with;
  } changes[] = {
      {0, 0, 0, u"alpha beta gamma delta epsilon zeta eta theta\r\nshort\r\n\r\nlast line here"},
      {0, 5, 5, u" inserted words that make the first line wrap more"},
      {1, 0, 4, u""},                     // a wrapped piece's first word cut: the piece before may take the rest
      {2, 0, 1, u"an"},
      {0, -1, -1, u"\r\nappended at the end"},
      {0, 0, 5, u""},                     // the first word gone
      {0, 20, 60, u"x"},                  // across a wrap point
      {0, -1, -1, u"\r"},                 // a CR alone at the end...
      {0, -1, -1, u"\n"},                 // ...made a line end by the LF after it
      {0, 3, 3, u"\r\n\r\n"},            // a line split twice
      {0, 3, 7, u""},                     // and joined again
      {0, 0, -1, u"one\r\ntwo"},          // everything replaced
      {0, 3, 5, u""},                     // the CR LF and a letter gone: one line
  };
  for (DWORD style : {static_cast<DWORD>(ES_MULTILINE), static_cast<DWORD>(ES_MULTILINE | ES_AUTOHSCROLL)}) {
    HWND edit = Make(u"Edit", style, 49, u"", 120, 60);
    // Asking for the line count makes the empty edit lay itself out, so the first change already
    // has to update an existing table.
    SendMessageW(edit, EM_GETLINECOUNT, 0, 0);  // laid out before the changes
    for (const Change& c : changes) {
      const int size = GetWindowTextLengthW(edit);
      // EM_LINEINDEX gives -1 for a line that does not exist, which skips that change for the edit
      // without wrapping.
      const int base = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(c.line), 0));
      if (base < 0) continue;  // a line only the wrapping edit has
      const int from = c.from < 0 ? size : std::min(size, base + c.from), to = c.to < 0 ? size : std::min(size, base + c.to);
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), to);
      SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.with));
      // Sized from the text, with one more for the terminator, so the comparison edit gets all of
      // it whatever its length.
      std::vector<char16_t> text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1);
      GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
      // Same style, text and size, but laid out in one go, so it serves as the reference. Any
      // difference in the line starts comes from how the other edit updated its table.
      HWND fresh = Make(u"Edit", style, 50, text.data(), 120, 60);
      const LRESULT lines = SendMessageW(fresh, EM_GETLINECOUNT, 0, 0);
      // Stops the test on a different count, as the loop below would then compare lines that one
      // of the two does not have.
      ASSERT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), lines) << "after " << from << ".." << to;
      for (LRESULT i = 0; i < lines; ++i)
        EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(i), 0),
                  SendMessageW(fresh, EM_LINEINDEX, static_cast<WPARAM>(i), 0))
            << "line " << i << " after " << from << ".." << to << " style " << style;
      DestroyWindow(fresh);
    }
    DestroyWindow(edit);
  }
}

// Compares a wrapping and a scrolling edit of the same text and width, then uses the scrolling one
// for word movement and tab stops.
TEST_F(ControlTest, EditWrapsMovesByWordsAndKeepsTabStops) {
  // Without ES_AUTOHSCROLL a multi-line edit wraps after the last space
  // that fits; a word wider than the edit breaks inside.
  const std::u16string text = u"alpha beta gamma delta epsilon zeta eta theta";
  HWND wrapping = Make(u"Edit", ES_MULTILINE, 41, text.c_str(), 100, 60);
  HWND scrolling = Make(u"Edit", ES_MULTILINE | ES_AUTOHSCROLL, 42, text.c_str(), 100, 60);
  EXPECT_EQ(SendMessageW(scrolling, EM_GETLINECOUNT, 0, 0), 1);
  const LRESULT lines = SendMessageW(wrapping, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(lines, 2);
  std::u16string joined;
  for (LRESULT i = 0; i < lines; ++i) {
    const auto at = static_cast<size_t>(SendMessageW(wrapping, EM_LINEINDEX, static_cast<WPARAM>(i), 0));
    if (i > 0) {
      EXPECT_TRUE(text[at - 1] == u' ' && text[at] != u' ') << "line " << i << " starts a word";
    }
    char16_t line[64];
    // Capacity for EM_GETLINE, one less than the array. It is written anew for each line because
    // the call overwrites it with text.
    line[0] = 63;
    const LRESULT n = SendMessageW(wrapping, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
    // EM_LINELENGTH takes a character position, not a line number, so it is given the start of the
    // line and must agree with EM_GETLINE.
    EXPECT_EQ(SendMessageW(wrapping, EM_LINELENGTH, at, 0), n);
    joined += std::u16string(line, static_cast<size_t>(n));
  }
  EXPECT_EQ(joined, text) << "the spaces stay on the line they end";
  // 52 letters without a space leave no place to wrap, so more than one line proves the break
  // inside a word.
  SetWindowTextW(wrapping, u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
  EXPECT_GT(SendMessageW(wrapping, EM_GETLINECOUNT, 0, 0), 1);

  // Ctrl with the arrows moves by words, with Shift it selects.
  SetWindowTextW(scrolling, u"one two  three");
  SetFocus(scrolling);
  SendMessageW(scrolling, EM_SETSEL, 0, 0);
  // Caret positions after three moves right and three left. In one two  three the words start at
  // 0, 4 and 9 and the text ends at 14, so the double space is crossed in one move. With nothing
  // selected the low word of EM_GETSEL, the start, is the caret.
  std::vector<DWORD> carets;
  InjectKey(VK_CONTROL, true);
  for (int i = 0; i < 3; ++i) {
    Key(VK_RIGHT);
    carets.push_back(static_cast<DWORD>(SendMessageW(scrolling, EM_GETSEL, 0, 0)) & 0xFFFF);
  }
  for (int i = 0; i < 3; ++i) {
    Key(VK_LEFT);
    carets.push_back(static_cast<DWORD>(SendMessageW(scrolling, EM_GETSEL, 0, 0)) & 0xFFFF);
  }
  // The caret is back at 0 with Ctrl still down; adding Shift makes the next move select up to the
  // second word, 0 to 4, which packs to 0x00040000.
  InjectKey(VK_SHIFT, true);
  Key(VK_RIGHT);
  InjectKey(VK_SHIFT, false);
  InjectKey(VK_CONTROL, false);
  Pump();
  EXPECT_EQ(carets, (std::vector<DWORD>{4, 9, 14, 9, 4, 0}));
  EXPECT_EQ(SendMessageW(scrolling, EM_GETSEL, 0, 0), 0x00040000);

  // Tab stops in dialog units: by default every 32, EM_SETTABSTOPS(1) every n.
  SetWindowTextW(scrolling, u"a\tb");
  // Position 2 is the b: a is at 0 and the tab at 1. The x coordinate is in the low word of the
  // result.
  auto xOfB = [&] { return static_cast<int>(LOWORD(SendMessageW(scrolling, EM_POSFROMCHAR, 2, 0))); };
  const int standard = xOfB();
  const int stops[] = {64};
  EXPECT_EQ(SendMessageW(scrolling, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), 1);
  const int wide = xOfB();
  EXPECT_GT(standard, 10);
  // A stop at 64 is twice as far as the default at 32, measured from where the text begins, 2
  // pixels in. If b stood at 50 by default, 48 past the margin, it must now stand at 98, give or
  // take 1 for rounding.
  EXPECT_NEAR(wide - 2, 2 * (standard - 2), 1) << standard << " then " << wide;
  EXPECT_EQ(SendMessageW(Make(u"Edit", 0, 43), EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), 0)
      << "a single-line edit has none";
}

// Follows one wheel position through three controls made at the same place. Each gets the focus
// before its turn.
TEST_F(ControlTest, TheMouseWheel) {
  // A notch scrolls a multi-line edit or a list three lines; half notches add
  // up; a single-line edit hands the wheel to its parent.
  std::u16string many;
  // Twenty lines are far more than an edit 60 pixels high can show, so there is room to scroll.
  for (int i = 0; i < 20; ++i) many += u"line\r\n";
  HWND edit = Make(u"Edit", ES_MULTILINE | ES_AUTOHSCROLL, 44, many.c_str(), 100, 60);
  POINT at{20, 20};
  ClientToScreen(edit, &at);
  SetFocus(edit);
  InjectMouseWheel(-WHEEL_DELTA, at.x, at.y);
  Pump();
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  // Half a notch is 60, too little to scroll by itself. The next half brings the sum to 120, a
  // whole notch, and the view goes back up three lines at once.
  InjectMouseWheel(WHEEL_DELTA / 2, at.x, at.y);
  Pump();
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  InjectMouseWheel(WHEEL_DELTA / 2, at.x, at.y);
  Pump();
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

  HWND list = Make(u"ListBox", WS_VSCROLL, 45, u"", 100, 60);
  for (int i = 0; i < 30; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"item"));
  SetFocus(list);
  // Two notches in one message count double: the top item goes from 0 to 6.
  InjectMouseWheel(-2 * WHEEL_DELTA, at.x, at.y);
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 6);

  // Static for the plain function pointer below, which can't capture, and cleared because it
  // outlives the test.
  static std::vector<WPARAM> wheels;
  wheels.clear();
  // Puts a recorder in front of ParentProc for the rest of this test; the window is destroyed in
  // TearDown, so nothing needs restoring. The unary plus turns the lambda into a function pointer,
  // which the cast requires.
  SetWindowLongPtrW(parent_, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                      if (message == WM_MOUSEWHEEL) wheels.push_back(wParam);
                      return ParentProc(hwnd, message, wParam, lParam);
                    }));
  SetFocus(Make(u"Edit", 0, 46));
  InjectMouseWheel(WHEEL_DELTA, at.x, at.y);
  Pump();
  // The delta 120 is 0x78 in the high word, and the low word is 0 because no key or button is
  // down. One entry means the edit passed the message on once.
  EXPECT_EQ(wheels, std::vector<WPARAM>{0x00780000});
}

// Works out the rows per column from the sizes the list reports, so the checks do not depend on
// the font's height.
TEST_F(ControlTest, MultiColumnListAndTabStops) {
  // Items run down columns as high as the list; Right moves a column on,
  // the sideways bar scrolls a column at a time.
  HWND list = Make(u"ListBox", LBS_MULTICOLUMN | LBS_NOTIFY, 47, u"", 100, 60);
  SendMessageW(list, LB_SETCOLUMNWIDTH, 40, 0);
  for (int i = 0; i < 20; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
  RECT client;
  GetClientRect(list, &client);
  // The division drops a row that fits only in part. A client height of 60 with items 16 high
  // gives 3 rows, so item 3 starts the second column.
  const int rows = static_cast<int>(client.bottom) / static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(rows, 1);
  RECT r{};
  // Item rows + 1 is the second one of the second column, so it begins one column width, 40, to
  // the right and one item height down.
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(rows + 1), reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  // x = 45 is past the first column and y = 1 is in its top row, so the nearest item is the first
  // of the second column. The index is in the low word.
  EXPECT_EQ(LOWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(45, 1))), rows);
  SetFocus(list);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), rows);
  SendMessageW(list, WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), rows);

  // Tab stops move the text after a tab: with stops every 64 units the text
  // starts 32 units (8 average characters) further right than by default.
  HWND tabbed = Make(u"ListBox", LBS_USETABSTOPS, 48, u"", 200, 40);
  SendMessageW(tabbed, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"\tW"));
  // The x of the leftmost pixel in the first row that is not white, or -1 if there is none. It
  // paints first, so changed tab stops show in what it reads. The item is a tab and a letter, so
  // the first such pixel belongs to the letter.
  auto firstInk = [&] {
    UpdateWindow(tabbed);
    const int height = static_cast<int>(SendMessageW(tabbed, LB_GETITEMHEIGHT, 0, 0));
    HDC dc = GetDC(tabbed);
    int found = -1;
    for (int x = 0; x < 200 && found < 0; ++x)
      for (int y = 0; y < height && found < 0; ++y)
        if (GetPixel(dc, x, y) != RGB(255, 255, 255)) found = x;
    ReleaseDC(tabbed, dc);
    return found;
  };
  const int standard = firstInk();
  const int stops[] = {64};
  EXPECT_EQ(SendMessageW(tabbed, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), 1);
  const int wide = firstInk();
  HDC dc = GetDC(tabbed);
  auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(tabbed, WM_GETFONT, 0, 0));
  // WM_GETFONT gives null when no font was set. The stock GUI font then stands in, so that the
  // width measured here is that of the font the list draws with.
  SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  ReleaseDC(tabbed, dc);
  EXPECT_GT(standard, 10);
  // Four units make one average character width, so the 32 units between the stops at 32 and 64
  // are 8 widths. With an average of 5 pixels the letter moves by 40, and 2 are allowed for
  // rounding.
  EXPECT_NEAR(wide - standard, 8 * tm.tmAveCharWidth, 2) << standard << " then " << wide;
}

// Covers radio groups, the cycle of a three-state box and owner-drawn buttons.
TEST_F(ControlTest, Buttons) {
  // WS_GROUP starts a group that runs up to the next control with that style. The first two
  // buttons form one group, and the third opens another.
  HWND first = Make(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, 201, u"One", 80, 20);
  HWND second = Make(u"Button", BS_AUTORADIOBUTTON, 202, u"Two", 80, 20);
  // Moved below the first button, which sits at the place Make uses for all, so that the click
  // reaches this one.
  MoveWindow(second, 10, 40, 80, 20, kTrue);
  HWND after = Make(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, 203, u"Other group", 80, 20);
  // Both groups start with a checked button, so the click has one to clear in its own group and
  // one it must leave alone in the other.
  SendMessageW(first, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(after, BM_SETCHECK, BST_CHECKED, 0);
  seen.clear();
  ClickAt(second, 5, 5);
  EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(after, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group";
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().message, WM_COMMAND);
  EXPECT_EQ(seen.back().wParam, static_cast<WPARAM>(MAKELPARAM(202, BN_CLICKED)));
  EXPECT_EQ(reinterpret_cast<HWND>(seen.back().lParam), second);

  HWND three = Make(u"Button", BS_AUTO3STATE, 204, u"Three");
  // The state is read before each click, so the four entries show the start and the result of
  // three clicks: 0, 1, 2 and back to 0.
  std::vector<LRESULT> states;
  for (int i = 0; i < 4; ++i) {
    states.push_back(SendMessageW(three, BM_GETCHECK, 0, 0));
    SendMessageW(three, BM_CLICK, 0, 0);
  }
  EXPECT_EQ(states, (std::vector<LRESULT>{0, 1, 2, 0}));

  HWND drawn = Make(u"Button", BS_OWNERDRAW, 205, u"Drawn");
  // Cleared after the button is made, so the first message recorded afterwards has to come from
  // the paint.
  seen.clear();
  UpdateWindow(drawn);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().message, WM_DRAWITEM);
  EXPECT_EQ(seen.front().lParam, ODT_BUTTON);
  EXPECT_EQ(SendMessageW(drawn, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON);
}

// A group box lies over the controls it frames (they come after it): its
// repaint leaves them showing and fills only behind its own text.
TEST_F(ControlTest, GroupBoxRepaintLeavesTheControlsInside) {
  HWND group = Make(u"Button", BS_GROUPBOX, 206, u"Range", 200, 100);
  // Lies at 40, 50 and is 60 by 20, entirely within the box, which covers 10, 10 to 210, 110.
  HWND edit = Make(u"Edit", WS_BORDER, 207, u"", 60, 20);
  MoveWindow(edit, 40, 50, 60, 20, kTrue);
  UpdateWindow(parent_);
  Pump();
  // A point inside the edit, in the top-level window's own coordinates.
  POINT at{20, 10};
  ClientToScreen(edit, &at);
  RECT frame{};
  GetWindowRect(parent_, &frame);
  // WindowPixel is given coordinates counted from the window's outer corner, so the window's
  // screen origin is taken off the screen point.
  const int x = at.x - frame.left, y = at.y - frame.top;
  const COLORREF inside = GetSysColor(COLOR_WINDOW);
  // If both colours were the same, a box painted over the edit could not be told from the edit,
  // and the checks below would prove nothing.
  ASSERT_NE(inside, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(WindowPixel(parent_, x, y), inside);
  // Just the box is invalidated, with its background to be erased. The edit is not asked to
  // repaint, so it can't cover up damage done by the box.
  InvalidateRect(group, nullptr, kTrue);
  UpdateWindow(group);
  EXPECT_EQ(WindowPixel(parent_, x, y), inside) << "the box painted over the edit";
}

// Compares the editable kind, which has an edit as its child, with the list kind, which has none,
// and then works the list kind by keyboard.
TEST_F(ControlTest, ComboBoxes) {
  HWND editable = Make(u"ComboBox", CBS_DROPDOWN, 50, u"", 120, 100);
  HWND edit = GetDlgItem(editable, kComboEditId);
  ASSERT_NE(edit, nullptr);
  char16_t name[16];
  GetClassNameW(edit, name, 16);
  EXPECT_EQ(std::u16string(name), u"Edit");
  HWND list = Make(u"ComboBox", CBS_DROPDOWNLIST, 51, u"", 120, 100);
  EXPECT_EQ(GetWindow(list, GW_CHILD), nullptr);
  for (const char16_t* t : {u"red", u"green", u"blue"}) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  char16_t buffer[8] = u"keep";
  // Index 7 is past the three items. The call must fail and leave the prepared buffer as it was.
  EXPECT_EQ(SendMessageW(list, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
  EXPECT_EQ(std::u16string(buffer), u"keep");
  EXPECT_EQ(ReadComboText(list, 2), u"blue");

  SetFocus(list);
  seen.clear();
  Key(VK_F4);
  EXPECT_EQ(Codes(list), std::vector<WORD>{CBN_DROPDOWN});
  // The dropped list is found by its class alone: it is a top-level window and not a child of the
  // box.
  HWND popup = FindWindowW(u"ComboLBox", nullptr);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0), 1);
  seen.clear();
  // Nothing is chosen yet, so Down goes to item 0, red, and Return accepts it and closes the list.
  // The first and last codes are fixed; others may come between them, hence the check for at least
  // two.
  Key(VK_DOWN);
  Key(VK_RETURN);
  const std::vector<WORD> codes = Codes(list);
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes.front(), CBN_SELCHANGE);
  EXPECT_EQ(codes.back(), CBN_CLOSEUP);
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Text(list), u"red");

  // The editable kind shows the chosen item in its edit.
  SendMessageW(editable, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"alpha"));
  SendMessageW(editable, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(Text(edit), u"alpha");
}

// A drop-down box's window is its face; the height given beyond it is
// where its list drops, in whole items and no more than the items need.
TEST_F(ControlTest, ADropDownBoxKeepsItsFaceAndGivesTheRestToItsList) {
  HWND combo = Make(u"ComboBox", CBS_DROPDOWNLIST, 52, u"", 120, 100);
  const int item = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  // More items than any height below has room for, so at first the given height sets the size of
  // the list and not the number of items.
  for (int i = 0; i < 20; ++i) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"item"));
  auto height = [](HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return static_cast<int>(r.bottom - r.top);
  };
  // Opens the list, measures its window and closes it again, so each call sees the size worked out
  // for that opening.
  auto droppedHeight = [&] {
    SendMessageW(combo, CB_SHOWDROPDOWN, kTrue, 0);
    const int h = height(FindWindowW(u"ComboLBox", nullptr));
    SendMessageW(combo, CB_SHOWDROPDOWN, kFalse, 0);
    return h;
  };
  // The selection field sets the face; a taller move keeps it.
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16), CB_OKAY);
  EXPECT_EQ(height(combo), 22);
  // Asks for the face, five items and 2 more. With items 16 high that is 104: the window stays at
  // 22, the dropped rectangle reports 104, and the list itself opens 82 high.
  MoveWindow(combo, 10, 10, 120, 22 + 5 * item + 2, kTrue);
  EXPECT_EQ(height(combo), 22);
  RECT dropped{};
  SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 22 + 5 * item + 2);
  EXPECT_EQ(droppedHeight(), 5 * item + 2);
  // A move to the face's height leaves the list's height; two items need less.
  MoveWindow(combo, 20, 10, 120, 22, kTrue);
  EXPECT_EQ(droppedHeight(), 5 * item + 2);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const char16_t* t : {u"a", u"b"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  EXPECT_EQ(droppedHeight(), 2 * item + 2);
  // Too little room still shows one item.
  MoveWindow(combo, 20, 10, 120, 24, kTrue);
  EXPECT_EQ(droppedHeight(), item + 2);
}

// ---- MDI

LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MDIACTIVATE) seen.push_back({hwnd, message, wParam, lParam});
  return DefMDIChildProcW(hwnd, message, wParam, lParam);
}

// The MDI client that FrameProc passes to DefFrameProcW. It is null while the frame is being made,
// because the client is a child of the frame and can be made only after it.
HWND g_client = nullptr;
// Without the client's handle DefFrameProcW could not send the window list's commands on to the
// children.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(hwnd, g_client, message, wParam, lParam);
}

// Walks one frame with two children through activation, maximizing, the window menu, the keyboard
// and closing. Each part starts from the state the one before left, so the order of the steps
// matters.
TEST_F(ControlTest, MdiClientChildrenAndTheFramesMenu) {
  for (auto [name, proc] : {std::pair<const char16_t*, WNDPROC>{u"VornMdiChild", ChildProc},
                            std::pair<const char16_t*, WNDPROC>{u"VornMdiFrame", FrameProc}}) {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
  }
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), window = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 2015, u"&New");
  AppendMenuW(window, MF_STRING, 3001, u"&Cascade");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), u"&Window");
  HWND frame = CreateWindowExW(0, u"VornMdiFrame", u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                               nullptr, bar, nullptr, nullptr);
  // Names the menu that gets the list of children and the id of the first one. The children are
  // numbered from there, 100 and 101, and the same ids are the commands in the menu.
  CLIENTCREATESTRUCT ccs{window, 100};
  RECT area;
  GetClientRect(frame, &area);
  g_client = CreateWindowExW(WS_EX_CLIENTEDGE, u"MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             area.right, area.bottom, frame, nullptr, nullptr, &ccs);
  ASSERT_NE(g_client, nullptr);
  SetActiveWindow(frame);
  HWND children[2];
  const char16_t* titles[] = {u"First", u"Second"};
  for (int i = 0; i < 2; ++i) {
    MDICREATESTRUCTW cs{u"VornMdiChild", titles[i], nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, 0, 0};
    children[i] = reinterpret_cast<HWND>(SendMessageW(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
    ASSERT_NE(children[i], nullptr);
  }
  EXPECT_EQ(GetDlgCtrlID(children[0]), 100);
  EXPECT_EQ(GetDlgCtrlID(children[1]), 101);
  // Starts as true so that the check for false shows that the call wrote the value.
  BOOL maximized = kTrue;
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(g_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized))),
            children[1]);
  EXPECT_FALSE(maximized);

  // Activation tells the child losing it first and the one gaining it second. Both get the same
  // pair: the loser in wParam and the winner in lParam.
  seen.clear();
  SendMessageW(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(children[0]), 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].hwnd, children[1]);
  EXPECT_EQ(seen[1].hwnd, children[0]);
  EXPECT_EQ(reinterpret_cast<HWND>(seen[1].lParam), children[0]);
  EXPECT_EQ(reinterpret_cast<HWND>(seen[1].wParam), children[1]);

  // The count with no child maximized. Maximizing puts the child's icon in front as one more item,
  // and restoring has to bring the count back to this.
  const int before = GetMenuItemCount(bar);
  SendMessageW(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(children[0]), 0);
  EXPECT_EQ(GetMenuItemCount(bar), before + 1);
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & MF_BITMAP, MF_BITMAP) << "the child's icon first";
  EXPECT_EQ(MaximizedMdiChildOf(frame), children[0]);
  SendMessageW(g_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(IsZoomed(children[0]));

  std::vector<std::u16string> listed;
  for (int i = 0; i < GetMenuItemCount(window); ++i) {
    char16_t text[32];
    // A separator has no text and gives 0, so it is left out and the list holds the command and
    // the numbered children.
    if (GetMenuStringW(window, static_cast<UINT>(i), text, 32, MF_BYPOSITION) > 0) listed.push_back(text);
  }
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"&Cascade", u"&1 First", u"&2 Second"}));
  EXPECT_EQ(GetMenuState(window, 100, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);

  // Ctrl+F6 activates the other child; the maximized state goes along.
  InjectKey(VK_CONTROL, true);
  // 0x75 is F6. It is pressed with Ctrl already down and released after the loop, so the loop
  // below sees the two keys held together.
  InjectKey(0x75, true);
  MSG msg;
  // TranslateMDISysAccel has to see the messages before they are dispatched, which Pump does not
  // do. What it does not use goes to its window as usual.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!TranslateMDISysAccel(g_client, &msg)) DispatchMessageW(&msg);
  InjectKey(0x75, false);
  InjectKey(VK_CONTROL, false);
  Pump();
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(g_client, WM_MDIGETACTIVE, 0, 0)), children[1]);
  EXPECT_EQ(MaximizedMdiChildOf(frame), children[1]);
  EXPECT_EQ(GetMenuItemCount(bar), before + 1);

  // The window list's command activates its child; closing one renumbers.
  SendMessageW(frame, WM_COMMAND, 100, 0);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(g_client, WM_MDIGETACTIVE, 0, 0)), children[0]);
  // Once the first child is gone the second becomes active and moves up from id 101 to 100, so ids
  // follow the list and do not stay with a window.
  SendMessageW(children[0], WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(children[0]));
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(g_client, WM_MDIGETACTIVE, 0, 0)), children[1]);
  EXPECT_EQ(GetDlgCtrlID(children[1]), 100);

  // The maximized child's buttons at the bar's right end: restore, then close.
  SendMessageW(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(children[1]), 0);
  ASSERT_TRUE(IsZoomed(children[1]));
  // Clicks a button at the right end of the menu bar, counted from the right: 0 closes the child,
  // 1 restores it. The place is worked out from the frame's layout.
  auto clickButton = [&](int fromRight) {
    RECT place;
    GetWindowRect(frame, &place);
    const NonClientLayout l =
        LayoutNonClient(static_cast<DWORD>(GetWindowLongW(frame, GWL_STYLE)),
                        static_cast<DWORD>(GetWindowLongW(frame, GWL_EXSTYLE)), true, place.right - place.left,
                        place.bottom - place.top);
    const int w = GetSystemMetrics(SM_CXMENUSIZE) - 2;
    // The layout counts from the window's corner, so the window's screen position is added. The
    // buttons are w wide and w + 2 apart: with w = 17 the centres lie 10 and 29 pixels left of the
    // bar's end.
    const POINT at{place.left + l.menuBar.right - 2 - w / 2 - fromRight * (w + 2),
                   place.top + (l.menuBar.top + l.menuBar.bottom) / 2};
    InjectMouseMove(at.x, at.y);
    InjectMouseButton(0, true, at.x, at.y);
    InjectMouseButton(0, false, at.x, at.y);
    Pump();
  };
  clickButton(1);
  EXPECT_FALSE(IsZoomed(children[1]));
  EXPECT_EQ(GetMenuItemCount(bar), before) << "the icon left the bar";
  // The restore took the buttons off the bar, so the child is maximized again before the close
  // button can be clicked.
  SendMessageW(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(children[1]), 0);
  clickButton(0);
  EXPECT_FALSE(IsWindow(children[1]));
  // The frame goes first and the handle is cleared after it, because FrameProc still passes it on
  // while the frame is being destroyed.
  DestroyWindow(frame);
  g_client = nullptr;
  Pump();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The SB_ codes a vertical bar sent its window (`from` the control, or null
// for a window's own bar).
std::vector<WORD> ScrollCodes(HWND from) {
  std::vector<WORD> out;
  // The SB_ code is in the low word of wParam. lParam holds the handle of a scroll bar control and
  // is null for a bar that belongs to the window itself.
  for (const Seen& s : seen)
    if (s.message == WM_VSCROLL && reinterpret_cast<HWND>(s.lParam) == from) out.push_back(LOWORD(s.wParam));
  return out;
}

// Holds the down arrow of a bar on a test clock. Time passes through AdvanceTestClock, and the
// Pump after it lets a repeat that has come due run.
TEST_F(ControlTest, AScrollBarArrowHeldDownAsksAgainUntilLetGo) {
  UseTestClock(1000, 0);
  HWND bar = Make(u"ScrollBar", SBS_VERT, 7, u"", 16, 100);
  SetScrollRange(bar, SB_CTL, 0, 100, kTrue);
  using Codes = std::vector<WORD>;
  // Sent straight to the bar, which is 100 high, so y = 95 is on the arrow at its lower end. The
  // press itself gives the first SB_LINEDOWN at once.
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 95));  // the down arrow
  EXPECT_EQ(ScrollCodes(bar), Codes{SB_LINEDOWN});
  // 390 and then 10 more make the first delay 400 milliseconds to the tick. After that each 50
  // gives one more: two steps bring the count from 2 to 4.
  AdvanceTestClock(390);
  Pump();
  EXPECT_EQ(ScrollCodes(bar).size(), 1u) << "nothing before the first delay";
  AdvanceTestClock(10);
  Pump();
  EXPECT_EQ(ScrollCodes(bar).size(), 2u);
  AdvanceTestClock(50);
  Pump();
  AdvanceTestClock(50);
  Pump();
  EXPECT_EQ(ScrollCodes(bar).size(), 4u) << "then at the steady rate";
  // The middle of the bar, with the button still down. The press is not over: the repeats pause
  // and resume when the pointer returns to the arrow.
  SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 50));
  AdvanceTestClock(50);
  Pump();
  EXPECT_EQ(ScrollCodes(bar).size(), 4u) << "off the arrow it waits";
  SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 95));
  AdvanceTestClock(50);
  Pump();
  EXPECT_EQ(ScrollCodes(bar).size(), 5u) << "back on it, it goes on";
  // The release ends the press with SB_ENDSCROLL, and the 500 milliseconds after it show that no
  // repeat is left running.
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, 95));
  AdvanceTestClock(500);
  Pump();
  EXPECT_EQ(ScrollCodes(bar), (Codes{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
  // Puts back the real clock for the tests that follow. The checks above are all EXPECT ones, so a
  // failed check does not skip this.
  UseRealClock();
}

// Turns arrows off on a scroll bar control and on a window's own bar, and checks that refused
// input sends nothing, not even SB_ENDSCROLL.
TEST_F(ControlTest, ArrowsTurnedOffRefuseTheirPressesAndKeys) {
  using Codes = std::vector<WORD>;
  HWND bar = Make(u"ScrollBar", SBS_VERT | WS_TABSTOP, 7, u"", 16, 100);
  SetScrollRange(bar, SB_CTL, 0, 100, kTrue);
  // The result says whether anything changed, so the same call a second time gives false.
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_UP));
  EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_UP)) << "already so";
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 4));
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, 4));
  SendMessageW(bar, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(ScrollCodes(bar), Codes{}) << "the up arrow is off";
  // Down still works with the up arrow off. A key press gives the move and SB_ENDSCROLL together,
  // without waiting for the key to come up.
  SendMessageW(bar, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(ScrollCodes(bar), (Codes{SB_LINEDOWN, SB_ENDSCROLL}));
  seen.clear();
  EXPECT_EQ(SendMessageW(bar, SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0), 1);
  // y = 60 is on the track and not on an arrow. With both arrows off the track and the paging keys
  // are refused as well.
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 60));
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, 60));
  SendMessageW(bar, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(ScrollCodes(bar), Codes{}) << "both off: the bar is inert";
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH));
  SendMessageW(bar, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(ScrollCodes(bar), (Codes{SB_PAGEDOWN, SB_ENDSCROLL}));

  // A window's own bar: its arrow turned off does not ask.
  seen.clear();
  // Of the same class as the parent, so ParentProc records what its bar asks. It is 100 by 100 at
  // 300, 40 on the screen, with the bar along its right edge.
  HWND h = CreateWindowExW(0, u"VornControlParent", u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 300, 40, 100, 100,
                           nullptr, nullptr, nullptr, nullptr);
  SetScrollRange(h, SB_VERT, 0, 100, kTrue);
  EXPECT_TRUE(EnableScrollBar(h, SB_VERT, ESB_DISABLE_DOWN));
  EXPECT_FALSE(EnableScrollBar(h, SB_VERT, ESB_DISABLE_DOWN)) << "already so";
  // Messages for the non-client area carry screen coordinates. 392, 132 is 8 pixels in from the
  // lower right corner, on the arrow that is off; 392, 44, used below, is on the upper one.
  SendMessageW(h, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(300 + 92, 40 + 92));
  EXPECT_EQ(ScrollCodes(nullptr), Codes{});
  // The single press gives both the step and SB_ENDSCROLL, with no release sent.
  SendMessageW(h, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(300 + 92, 40 + 4));
  EXPECT_EQ(ScrollCodes(nullptr), (Codes{SB_LINEUP, SB_ENDSCROLL}));
  // This window has no parent, so TearDown would not take it away with the others.
  DestroyWindow(h);
}

}  // namespace
}  // namespace vorn
