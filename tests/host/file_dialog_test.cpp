// The open and save dialogs over a folder of two programs: the items and
// the file list the dialog shows, what the script's typed names answer
// (offsets, default extension, several names), the hook with its child
// template and notifications, the CDM_ questions, and the bad input each
// dialog refuses without writing past the caller's buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/os/common_dialogs.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/window_lookup.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Runs GetOpenFileNameW and GetSaveFileNameW against queued script answers, then checks the
// caller's record, the extended error and what a hook saw. Answers must be pushed before the call,
// because the call returns only when the dialog has ended. Hooks run inside that call and leave
// their findings in namespace variables, which the test compares afterwards. The fixture maps a
// temporary folder to drive T, so expected paths are the same wherever that folder lies. The
// filter is a list of text and pattern pairs; the literal's own terminator supplies the second
// null that closes the list.
constexpr char16_t kFilter[] = u"Programs (*.prg)\0*.prg\0All (*.*)\0*.*\0";

// One message a hook received. For WM_INITDIALOG the code is 0; for WM_NOTIFY the shared Hook
// stores lpOFN rather than the raw lParam, so either kind can be compared with the address of the
// caller's record.
struct Heard {
  UINT message;
  UINT code;
  LPARAM lParam;
};
// A hook is a plain function pointer and cannot capture, so what it hears has to go through
// namespace scope. SetUp empties this before each test.
std::vector<Heard> heard;
// One-shot request: Hook refuses the next CDN_FILEOK when this is set, then clears it.
bool keepOpen = false;
// What CDM_GETFILEPATH returned: the length with the terminator, so 7 for the six characters of
// T:\t\a.
LRESULT pathAnswer = 0;
std::u16string pathSeen;
struct Shown {
  // -1 means the dialog was never read. 0 is a real result, which the filter without an end relies
  // on.
  int types = -1;
  std::vector<std::u16string> listed;
  bool items = false, viewHoldsList = false;
} shown;

// What the dialog shows, read when it is first idle.
void ReadDialog(HWND dialog) {
  shown.items = GetDlgItem(dialog, kFileNameItem) && GetDlgItem(dialog, kLookInItem) && GetDlgItem(dialog, IDOK) &&
                GetDlgItem(dialog, IDCANCEL);
  shown.types = static_cast<int>(SendDlgItemMessageW(dialog, kFileTypesItem, CB_GETCOUNT, 0, 0));
  // FindWindowExW looks at direct children only, and the list is a grandchild of the dialog, so
  // the view must be found first. The test for a null view matters: a null parent would search the
  // top-level windows instead.
  HWND view = FindWindowExW(dialog, nullptr, kShellViewClass, nullptr);
  HWND list = view ? FindWindowExW(view, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
  shown.viewHoldsList = list != nullptr;
  // A test may show several dialogs, and names from an earlier one would otherwise stay in front
  // of the new ones.
  shown.listed.clear();
  const int n = list ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
  for (int k = 0; k < n; ++k) {
    char16_t text[64] = {};
    // Zeroed, so iSubItem is 0 and the text asked for is the name column. The row travels in
    // wParam, not in the item.
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
    shown.listed.push_back(text);
  }
}

// The hwnd is the child dialog that belongs to the hook, not the file dialog itself; hence
// GetParent wherever the dialog's own controls or CDM_ messages are meant.
UINT_PTR Hook(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    heard.push_back({message, 0, lParam});
    return 1;
  }
  if (message != WM_NOTIFY) return 0;
  const auto* n = reinterpret_cast<const OFNOTIFYW*>(lParam);
  heard.push_back({message, n->hdr.code, reinterpret_cast<LPARAM>(n->lpOFN)});
  // CDN_INITDONE comes after WM_INITDIALOG, once the dialog has arranged its controls, so the
  // types and the list are complete here.
  if (n->hdr.code == CDN_INITDONE) ReadDialog(GetParent(hwnd));
  if (n->hdr.code == CDN_FILEOK) {
    char16_t path[MAX_PATH] = {};
    pathAnswer = SendMessageW(GetParent(hwnd), CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
    pathSeen = path;
    // A dialog procedure's answer to a notification goes through DWLP_MSGRESULT and counts only if
    // the procedure also returns nonzero. A nonzero result refuses the name and keeps the dialog
    // open; 0 lets it close.
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, keepOpen);
    keepOpen = false;  // only the first time
    return 1;
  }
  return 0;
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heard.clear();
    keepOpen = false;
    shown = Shown{};
    // An answer left by a test that stopped early would be taken by the next dialog, so the queue
    // is emptied before and after each test.
    ClearModalAnswers();
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("vorn_filedlg_" + std::to_string(getpid()));
    fs::create_directories(root_ / "t" / "sub");
    // Two files match *.prg and one does not, so each filter gives a different list. The content
    // is a single byte, which the details view later shows as 1 KB.
    for (const char* name : {"a.prg", "b.prg", "notes.txt"}) std::ofstream(root_ / "t" / name) << "x";
    ASSERT_TRUE(SetDriveFolder(u'T', root_.string()));
  }
  void TearDown() override {
    SetDriveFolder(u'T', "");
    fs::remove_all(root_);
    ClearModalAnswers();
  }
  // Builds a valid request with an empty name, to which a test adds its one difference. The record
  // points into file_, so a second call wipes the name an earlier record refers to: read the
  // results before calling it again, and keep only one record in use.
  OPENFILENAMEW Record(DWORD flags) {
    OPENFILENAMEW r{sizeof r};
    r.lpstrFilter = kFilter;
    r.nFilterIndex = 1;
    file_.assign(260, u'\0');
    r.lpstrFile = file_.data();
    r.nMaxFile = 260;
    r.lpstrInitialDir = u"T:\\t";
    r.lpstrDefExt = u"prg";
    r.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | flags;
    r.lCustData = 4711;
    return r;
  }
  fs::path root_;
  std::u16string file_;
};

TEST_F(FileDialogTest, TheListAndTheTypedNames) {
  OPENFILENAMEW r = Record(OFN_ENABLEHOOK);
  r.lpfnHook = Hook;
  // The answer gives only "b"; the extension comes from lpstrDefExt.
  PushModalAnswer(u"file b");
  ASSERT_TRUE(GetOpenFileNameW(&r));
  EXPECT_TRUE(shown.items);
  EXPECT_EQ(shown.types, 2);
  EXPECT_TRUE(shown.viewHoldsList) << "a SysListView32 inside SHELLDLL_DefView";
  EXPECT_EQ(shown.listed, (std::vector<std::u16string>{u"sub", u"a.prg", u"b.prg"})) << "folders, then the type's files";
  EXPECT_EQ(std::u16string(r.lpstrFile), u"T:\\t\\b.prg");
  EXPECT_EQ(r.nFileOffset, 5);
  EXPECT_EQ(r.nFileExtension, 7);
  EXPECT_EQ(r.lCustData, 4711) << "the custom data comes back unchanged";
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  // A name ending in "." takes no default extension; a folder is entered first.
  r = Record(0);
  // The folder name does not end the dialog, so a second answer is needed; it is resolved inside
  // sub.
  PushModalAnswer(u"file sub");
  PushModalAnswer(u"file c.");
  ASSERT_TRUE(GetSaveFileNameW(&r));
  EXPECT_EQ(std::u16string(r.lpstrFile), u"T:\\t\\sub\\c.");
  EXPECT_EQ(r.nFileExtension, 0);

  // Several names.
  r = Record(OFN_ALLOWMULTISELECT);
  PushModalAnswer(uR"(file "a.prg" "b.prg")");
  ASSERT_TRUE(GetOpenFileNameW(&r));
  // The folder, then each name, all ended by a null: 4+1, 5+1 and 5+1 make 17 characters. Index 17
  // holds the extra null that closes the list. The explicit length is needed because a plain
  // string would stop at the first null.
  EXPECT_EQ(std::u16string(r.lpstrFile, 17), std::u16string(u"T:\\t\0a.prg\0b.prg\0", 17));
  EXPECT_EQ(r.lpstrFile[17], 0);
  // With several names the offset points past the folder's null at the first name, and no single
  // extension exists to point at.
  EXPECT_EQ(r.nFileOffset, 5);
  EXPECT_EQ(r.nFileExtension, 0);

  // Cancel.
  r = Record(0);
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(GetOpenFileNameW(&r));
  // Both a cancel and a failure return false; only the extended error of 0 tells that this was a
  // cancel.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(r.lpstrFile[0], 0);
  r = Record(0);
  EXPECT_FALSE(GetOpenFileNameW(&r)) << "no answer is a cancel";
}

TEST_F(FileDialogTest, HookAndTemplateHearTheDialog) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  OPENFILENAMEW r = Record(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
  // With OFN_ENABLETEMPLATE the template named below is looked up in this module, so the library
  // has to be loaded first.
  r.hInstance = library;
  r.lpTemplateName = MAKEINTRESOURCEW(1043);
  r.lpfnHook = Hook;
  // The hook refuses the first name, so the same answer is queued twice. With only one, the
  // reopened dialog would find no answer and count as cancelled.
  keepOpen = true;
  PushModalAnswer(u"file a");
  PushModalAnswer(u"file a");
  ASSERT_TRUE(GetOpenFileNameW(&r));
  // An assertion, not an expectation: the lines below index the first two entries.
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0].message, static_cast<UINT>(WM_INITDIALOG));
  EXPECT_EQ(heard[0].lParam, reinterpret_cast<LPARAM>(&r)) << "the caller's record";
  EXPECT_EQ(heard[1].code, CDN_INITDONE);
  int fileOk = 0;
  for (const Heard& h : heard) fileOk += h.code == CDN_FILEOK;
  EXPECT_EQ(fileOk, 2) << "the hook kept the dialog open once";
  // While CDN_FILEOK is handled the path is still as typed; the default extension appears only in
  // the buffer the caller gets back.
  EXPECT_EQ(pathSeen, u"T:\\t\\a");
  EXPECT_EQ(pathAnswer, static_cast<LRESULT>(pathSeen.size() + 1));
  EXPECT_EQ(std::u16string(r.lpstrFile), u"T:\\t\\a.prg");
  EXPECT_TRUE(shown.items);
  EXPECT_EQ(r.lCustData, 4711);
}

TEST_F(FileDialogTest, TypeChangeRefillsTheList) {
  OPENFILENAMEW r = Record(OFN_ENABLEHOOK);
  r.lpfnHook = [](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> UINT_PTR {
    if (message != WM_NOTIFY) return 0;
    const UINT code = reinterpret_cast<const OFNOTIFYW*>(lParam)->hdr.code;
    heard.push_back({message, code, 0});
    HWND dialog = GetParent(hwnd);
    if (code == CDN_INITDONE) {
      // CB_SETCURSEL does not send CBN_SELCHANGE, so the hook sends the WM_COMMAND itself, as if
      // the user had picked the second type.
      SendDlgItemMessageW(dialog, kFileTypesItem, CB_SETCURSEL, 1, 0);
      SendMessageW(dialog, WM_COMMAND, MAKELPARAM(kFileTypesItem, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, kFileTypesItem)));
    }
    if (code == CDN_TYPECHANGE) {
      // By the time CDN_TYPECHANGE arrives the list has been refilled, so notes.txt is expected in
      // this reading.
      ReadDialog(dialog);
      // The details view shows each file's size beside its name.
      SendMessageW(dialog, WM_COMMAND, 0xA003, 0);
      HWND list = FindWindowExW(FindWindowExW(dialog, nullptr, kShellViewClass, nullptr), nullptr, WC_LISTVIEWW, nullptr);
      char16_t size[16] = {};
      LVITEMW item{};
      // Subitem 1 is the size column. Row 3 is notes.txt, after sub, a.prg and b.prg.
      item.iSubItem = 1;
      item.pszText = size;
      item.cchTextMax = 16;
      SendMessageW(list, LVM_GETITEMTEXTW, 3, reinterpret_cast<LPARAM>(&item));
      // The style and the size are packed into one extra entry, so the single comparison at the
      // end checks the names, the view and the size together.
      shown.listed.push_back(std::u16string(GetWindowLongPtrW(list, GWL_STYLE) & LVS_REPORT ? u"report " : u"") + size);
    }
    return 0;
  };
  PushModalAnswer(u"file notes.txt");
  ASSERT_TRUE(GetOpenFileNameW(&r));
  // The combo box counts from 0 and nFilterIndex from 1, so selection 1 comes back as 2.
  EXPECT_EQ(r.nFilterIndex, 2u);
  EXPECT_EQ(shown.listed, (std::vector<std::u16string>{u"sub", u"a.prg", u"b.prg", u"notes.txt", u"report 1 KB"}));
  EXPECT_EQ(std::u16string(r.lpstrFile), u"T:\\t\\notes.txt");
  // The chosen name ends in txt while lpstrDefExt is prg, and that difference sets the flag.
  EXPECT_TRUE(r.Flags & OFN_EXTENSIONDIFFERENT);
}

TEST_F(FileDialogTest, TheCustomFilterIsReadWithinItsSize) {
  // The size is in characters. "Texts" and its null take 6, so 8 leaves just "*." of the pattern.
  for (DWORD size : {40u, 8u}) {  // whole, and cut inside its pattern
    char16_t custom[40] = u"Texts\0*.txt";
    OPENFILENAMEW r = Record(OFN_ENABLEHOOK);
    r.lpstrCustomFilter = custom;
    r.nMaxCustFilter = size;
    // Index 0 selects the custom filter instead of an entry of lpstrFilter.
    r.nFilterIndex = 0;
    r.lpfnHook = [](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> UINT_PTR {
      if (message == WM_NOTIFY && reinterpret_cast<const OFNOTIFYW*>(lParam)->hdr.code == CDN_INITDONE) ReadDialog(GetParent(hwnd));
      return 0;
    };
    PushModalAnswer(u"cancel");
    EXPECT_FALSE(GetOpenFileNameW(&r));
    // Folders are listed whatever the pattern is, so sub stays even when no file matches.
    if (size == 40)
      EXPECT_EQ(shown.listed, (std::vector<std::u16string>{u"sub", u"notes.txt"}));
    else
      EXPECT_EQ(shown.listed, (std::vector<std::u16string>{u"sub"})) << "the pattern as far as it goes: *.";
  }
}

TEST_F(FileDialogTest, FilesSelectedInTheListAreTheAnswer) {
  OPENFILENAMEW r = Record(OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK);
  r.lpfnHook = [](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> UINT_PTR {
    if (message != WM_NOTIFY) return 0;
    const UINT code = reinterpret_cast<const OFNOTIFYW*>(lParam)->hdr.code;
    heard.push_back({message, code, 0});
    if (code != CDN_INITDONE) return 0;
    HWND dialog = GetParent(hwnd);
    HWND list = FindWindowExW(FindWindowExW(dialog, nullptr, kShellViewClass, nullptr), nullptr, WC_LISTVIEWW, nullptr);
    LVITEMW select{};
    // LVM_SETITEMSTATE changes only the bits named in stateMask, so the flag must be in both
    // fields.
    select.state = select.stateMask = LVIS_SELECTED;
    // Rows 1 and 2 are a.prg and b.prg; row 0 is the folder sub.
    for (WPARAM k : {1, 2}) SendMessageW(list, LVM_SETITEMSTATE, k, reinterpret_cast<LPARAM>(&select));
    return 0;
  };
  PushModalAnswer(u"dialog 1");  // OK with the name field as the selection left it
  ASSERT_TRUE(GetOpenFileNameW(&r));
  // Same layout as names typed in quotes, here compared with the closing null included: 17
  // characters and one more.
  EXPECT_EQ(std::u16string(r.lpstrFile, 18), std::u16string(u"T:\\t\0a.prg\0b.prg\0\0", 18));
  EXPECT_NE(std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.code == CDN_SELCHANGE; }), heard.end());
}

TEST_F(FileDialogTest, TheInitialNameGivesTheFolderAndTheName) {
  OPENFILENAMEW r = Record(0);
  // Without an initial folder, T:\t can only come from the name in the buffer.
  r.lpstrInitialDir = nullptr;
  // copy writes no terminator; the zeros Record put in the buffer supply it. The path steps into
  // sub and back out, so the result must come back as T:\t\b.prg.
  std::u16string(u"T:\\t\\sub\\..\\b.prg").copy(r.lpstrFile, 40);
  PushModalAnswer(u"dialog 1");
  ASSERT_TRUE(GetSaveFileNameW(&r));
  EXPECT_EQ(std::u16string(r.lpstrFile), u"T:\\t\\b.prg");
  EXPECT_EQ(r.nFileOffset, 5);

  r = Record(0);  // a pattern: the list shows what it matches, the name field is empty
  std::u16string(u"*.txt").copy(r.lpstrFile, 10);
  // OK with an empty name field does not close the dialog, so the second answer is still taken by
  // the same one.
  PushModalAnswer(u"dialog 1");
  PushModalAnswer(u"file notes.txt");
  ASSERT_TRUE(GetOpenFileNameW(&r));
  EXPECT_EQ(std::u16string(r.lpstrFile), u"T:\\t\\notes.txt");
}

TEST_F(FileDialogTest, BadInputIsRefused) {
  // The record's size, a missing buffer, a template flag without a template.
  OPENFILENAMEW r = Record(0);
  // Each of these cases spoils one thing in a fresh record and queues no answer. The extended
  // error tells the refusals apart from a cancel, which would leave it at 0.
  r.lStructSize = 40;
  EXPECT_FALSE(GetOpenFileNameW(&r));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  r = Record(0);
  r.lpstrFile = nullptr;
  EXPECT_FALSE(GetOpenFileNameW(&r));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
  r = Record(OFN_ENABLETEMPLATE);
  EXPECT_FALSE(GetOpenFileNameW(&r));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_NOTEMPLATE);
  r = Record(OFN_ENABLETEMPLATE);
  // Now a template is named but cannot be found, which is a different error from naming none.
  r.lpTemplateName = MAKEINTRESOURCEW(4711);
  EXPECT_FALSE(GetOpenFileNameW(&r));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_FINDRESFAILURE);

  // A buffer too small for the name: the length needed, nothing past it.
  r = Record(0);
  // The real buffer stays 260 long while the record admits to 8, so a write past the stated size
  // changes a mark the test can read at index 8.
  std::fill(file_.begin(), file_.end(), u'#');
  file_[0] = 0;
  r.nMaxFile = 8;
  PushModalAnswer(u"file b");
  EXPECT_FALSE(GetOpenFileNameW(&r));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // The first character carries the length needed: 10 for the path and 1 for the terminator.
  EXPECT_EQ(file_[0], 11) << "T:\\t\\b.prg and its terminator";
  EXPECT_EQ(file_[8], u'#');

  // A buffer whose name has no terminator within its size: read within it,
  // and left as it was by a cancel.
  r = Record(0);
  file_.assign(300, u'#');
  // Growing file_ to 300 may move its storage, so the pointer Record stored has to be taken again.
  // The 40 marks past nMaxFile show any write beyond it.
  r.lpstrFile = file_.data();
  r.nMaxFile = 260;
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(GetOpenFileNameW(&r));
  EXPECT_EQ(file_, std::u16string(300, u'#'));

  // Names a file cannot have, a folder that is not there, a missing file:
  // each keeps the dialog open for the next answer.
  for (const char16_t* bad : {u"file a<b", u"file nowhere\\x.prg", u"file missing"}) {
    r = Record(OFN_FILEMUSTEXIST);
    PushModalAnswer(bad);
    PushModalAnswer(u"file a");
    EXPECT_TRUE(GetOpenFileNameW(&r)) << Utf16ToUtf8(bad);
    EXPECT_EQ(std::u16string(r.lpstrFile), u"T:\\t\\a.prg");
  }
  r = Record(OFN_OVERWRITEPROMPT);
  // a.prg exists, so the overwrite question appears and takes the "box" answer. new.prg does not
  // exist, so the last name needs no such answer.
  PushModalAnswer(u"file a");
  PushModalAnswer(u"box 7");  // No: the dialog stays
  PushModalAnswer(u"file new");
  EXPECT_TRUE(GetSaveFileNameW(&r));
  EXPECT_EQ(std::u16string(r.lpstrFile), u"T:\\t\\new.prg");

  // A filter whose last text has no pattern, and one without its end.
  r = Record(0);
  static constexpr char16_t kOdd[] = u"Programs\0*.prg\0Dangling\0\0";
  r.lpstrFilter = kOdd;
  r.lpfnHook = [](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> UINT_PTR {
    if (message == WM_NOTIFY && reinterpret_cast<const OFNOTIFYW*>(lParam)->hdr.code == CDN_INITDONE) ReadDialog(GetParent(hwnd));
    return 0;
  };
  r.Flags |= OFN_ENABLEHOOK;
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(GetOpenFileNameW(&r));
  // Only the complete pair counts as a type; the text without a pattern is dropped.
  EXPECT_EQ(shown.types, 1);
  // One text of 40000 characters and then the terminator: there is never a pattern, so the dialog
  // must come up with no types.
  std::u16string endless(40000, u'x');
  r.lpstrFilter = endless.c_str();
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(GetOpenFileNameW(&r));
  EXPECT_EQ(shown.types, 0);
}

TEST_F(FileDialogTest, AHookThatThrowsClosesTheDialog) {
  for (UINT when : {static_cast<UINT>(WM_INITDIALOG), CDN_FILEOK}) {
    // Static so that the lambda, which may not capture, can read it. It is assigned separately
    // because a static's initializer runs only on the first pass of the loop.
    static UINT throwAt;
    throwAt = when;
    OPENFILENAMEW r = Record(OFN_ENABLEHOOK);
    r.lpstrTitle = u"Throwing";
    r.lpfnHook = [](HWND, UINT message, WPARAM, LPARAM lParam) -> UINT_PTR {
      // Folds messages and notifications into one number, so a single comparison serves both
      // WM_INITDIALOG and CDN_FILEOK.
      const UINT code = message == WM_NOTIFY ? reinterpret_cast<const OFNOTIFYW*>(lParam)->hdr.code : message;
      if (code == throwAt) throw std::runtime_error("hook");
      return 0;
    };
    PushModalAnswer(u"file a");
    EXPECT_THROW(GetOpenFileNameW(&r), std::runtime_error);
    EXPECT_EQ(FindWindowW(nullptr, u"Throwing"), nullptr) << "the dialog is closed";
    // A throw during WM_INITDIALOG can come before the answer is taken, and "file a" would then go
    // to the next dialog.
    ClearModalAnswers();
    // The next dialog runs as usual.
    r = Record(0);
    PushModalAnswer(u"file b");
    EXPECT_TRUE(GetOpenFileNameW(&r));
  }
}

// The list's place in the dialog, read by the hook when the dialog is made.
RECT listInDialog{};
UINT_PTR PlaceHook(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY || reinterpret_cast<const OFNOTIFYW*>(lParam)->hdr.code != CDN_INITDONE) return 0;
  HWND dialog = GetParent(hwnd);
  HWND list = FindWindowExW(FindWindowExW(dialog, nullptr, kShellViewClass, nullptr), nullptr, WC_LISTVIEWW, nullptr);
  RECT d, l;
  GetWindowRect(dialog, &d);
  GetWindowRect(list, &l);
  // Both rectangles are in screen coordinates; subtracting the dialog's corner leaves the list's
  // place within it.
  listInDialog = RECT{l.left - d.left, l.top - d.top, l.right - d.left, l.bottom - d.top};
  return 0;
}

TEST_F(FileDialogTest, TheSnapshotShowsTheListedNames) {
  const fs::path shots = root_ / "shots";
  fs::create_directories(shots);
  setenv("VORN_SNAPSHOTS", shots.c_str(), 1);
  // The empty name lists sub, a.prg and b.prg, while the pattern matches no file and leaves only
  // sub. That makes the two file names the only difference between the pictures.
  for (const char16_t* initial : {u"", u"*.none"}) {
    OPENFILENAMEW r = Record(OFN_ENABLEHOOK);
    r.lpfnHook = PlaceHook;
    std::u16string(initial).copy(r.lpstrFile, 10);
    PushModalAnswer(u"cancel");
    EXPECT_FALSE(GetOpenFileNameW(&r));
  }
  // The variable holds for the whole process, so it is removed before any other test shows a
  // dialog.
  unsetenv("VORN_SNAPSHOTS");
  // The two pictures differ only where the list shows the two names.
  std::vector<std::string> pictures;  // numbered on in the process: the two in the order made
  for (const auto& entry : fs::directory_iterator(shots)) pictures.push_back(entry.path().string());
  // Shorter names go first because the numbers may differ in digits: in plain text order a 10
  // would come before a 9.
  std::sort(pictures.begin(), pictures.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  ASSERT_EQ(pictures.size(), 2u);
  const PngDifference d = ComparePng(pictures[0], pictures[1], 40);
  ASSERT_TRUE(d.loaded && d.sameSize);
  // The lower bound shows that names were really drawn; the upper one, a quarter of the list's
  // area, that little else changed.
  EXPECT_GT(d.differing, 40);
  EXPECT_LT(d.differing, (listInDialog.right - listInDialog.left) * (listInDialog.bottom - listInDialog.top) / 4);
}

TEST(FileTitle, TheNamePart) {
  char16_t buffer[16];
  EXPECT_EQ(GetFileTitleW(u"C:\\t\\orders.dbf", buffer, 16), 0);
  EXPECT_EQ(std::u16string(buffer), u"orders.dbf");
  // Too small a buffer returns the size needed, 10 characters and the terminator. A pattern or a
  // path with no name after the last backslash gives a negative result instead.
  EXPECT_EQ(GetFileTitleW(u"C:\\t\\orders.dbf", buffer, 5), 11);
  EXPECT_EQ(GetFileTitleW(u"C:\\t\\*.dbf", buffer, 16), -1);
  EXPECT_EQ(GetFileTitleW(u"C:\\t\\", buffer, 16), -1);
}

}  // namespace
}  // namespace vorn
