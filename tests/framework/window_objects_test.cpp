// Window objects and their handle map, message maps through a chain of
// classes, reflection, command routing and update handlers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_lookup.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Sends messages to live window objects and checks which handler answered, through the shared
// `heard` log, fields of the objects or the returned result. Each class with handlers pairs a
// table of entries with a map that points to its base class's map, and a lookup goes from the most
// derived table towards the base. The Frame fixture empties `heard` before each test. Some tests
// also count the objects left in the handle maps, so an object that outlived an earlier test would
// disturb them.
const UINT kRegistered = RegisterWindowMessageW(u"VornTestRegistered");

std::vector<std::string> heard;  // what the handlers saw, in order

class Base : public CWnd {
  VORN_MESSAGE_MAP()
 protected:
  void OnSave() { heard.push_back("base 2029"); }
  void OnSaveAll() { heard.push_back("base 2030"); }
};
const MessageMapEntry Base::messageEntries[] = {
    VORN_COMMAND(2029, Base::OnSave),
    VORN_COMMAND(2030, Base::OnSaveAll),
};
const MessageMap Base::messageMap{"Base", &CWnd::messageMap, Base::messageEntries};

class Middle : public Base {
  VORN_MESSAGE_MAP()
 protected:
  LRESULT OnTimerInMiddle(WPARAM, LPARAM) {
    heard.push_back("middle timer");
    return 0;
  }
  // One handler serves the whole range, so it receives the id to tell the commands apart: 5003 is
  // logged as "range 5003".
  void OnRange(UINT id) { heard.push_back("range " + std::to_string(id)); }
};
const MessageMapEntry Middle::messageEntries[] = {
    VORN_MESSAGE(WM_TIMER, Middle::OnTimerInMiddle),
    VORN_COMMAND_RANGE(5001, 5009, Middle::OnRange),
};
// The link to Base's map is what lets command 2029, sent to a Derived window, still reach
// Base::OnSave. Linking straight to CWnd's map would skip Base's entries.
const MessageMap Middle::messageMap{"Middle", &Base::messageMap, Middle::messageEntries};

class Derived : public Middle {
  VORN_MESSAGE_MAP()
 public:
  WPARAM seenW = 0;
  LPARAM seenL = 0;
  NMHDR seenHeader{};

 protected:
  LRESULT OnTimer(WPARAM id, LPARAM) {
    heard.push_back("derived timer " + std::to_string(id));
    return 0;
  }
  LRESULT OnTask(WPARAM w, LPARAM l) {
    seenW = w;
    seenL = l;
    return 77;
  }
  LRESULT OnRegistered(WPARAM, LPARAM) { return 5; }
  // The header is copied because the pointer belongs to the sender and is good only during the
  // call; the test changes its own header afterwards. The value written through `result` becomes
  // the answer of SendMessage, here 9.
  void OnClick(NMHDR* header, LRESULT* result) {
    seenHeader = *header;
    *result = 9;
  }
};
// The number behind kRegistered is assigned at run time, so its definition has to stay above this
// table. The WM_TIMER entry repeats a message that Middle also handles, to show which of the two
// is found.
const MessageMapEntry Derived::messageEntries[] = {
    VORN_MESSAGE(WM_TIMER, Derived::OnTimer),
    VORN_MESSAGE(4024, Derived::OnTask),
    VORN_REGISTERED(kRegistered, Derived::OnRegistered),
    VORN_NOTIFY(NM_CLICK, 7, Derived::OnClick),
};
const MessageMap Derived::messageMap{"Derived", &Middle::messageMap, Derived::messageEntries};

// Turns an origin and a size into edges: Box(1, 1, 80, 20) gives left 1, top 1, right 81, bottom
// 21.
RECT Box(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

struct Frame : testing::Test {
  void SetUp() override { heard.clear(); }
};

TEST_F(Frame, MessageMapsWalkTheClassChain) {
  Derived window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, u"maps", WS_OVERLAPPED, Box(0, 0, 100, 80), nullptr, 0));
  window.SendMessage(WM_TIMER, 3);  // the derived entry hides the middle one
  window.SendMessage(WM_COMMAND, 2029);
  window.SendMessage(WM_COMMAND, 5003);
  window.SendMessage(WM_COMMAND, 5010);  // outside the range: nobody
  EXPECT_EQ(heard, (std::vector<std::string>{"derived timer 3", "base 2029", "range 5003"}));
  // The negative value and the distinct wParam show that both parameters arrive unswapped and with
  // their sign, and that the handler's 77 comes back.
  EXPECT_EQ(window.SendMessage(4024, 0xABCD, -12345), 77);
  EXPECT_EQ(window.seenW, 0xABCDu);
  EXPECT_EQ(window.seenL, -12345);
  EXPECT_EQ(window.SendMessage(kRegistered), 5);
  NMHDR header{WindowFromId(4242), 7, NM_CLICK};
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 9);
  EXPECT_EQ(window.seenHeader.hwndFrom, header.hwndFrom);
  EXPECT_EQ(window.seenHeader.code, NM_CLICK);
  // A notification entry matches on code and control id together. With the id now 8 and the code
  // unchanged, the entry for 7 no longer applies and the answer is 0, not 9.
  header.idFrom = 8;
  EXPECT_EQ(window.SendMessage(WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&header)), 0);
  // No entry: the platform's default handling sets the text.
  window.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"set by default"));
  EXPECT_EQ(window.GetWindowText(), u"set by default");
  window.DestroyWindow();
  EXPECT_EQ(window.hwnd, nullptr);
}

// A table with a backwards range and a second entry for one message.
class Faulty : public CWnd {
  VORN_MESSAGE_MAP()
 protected:
  void OnGood() { heard.push_back("good"); }
  void OnBackwards(UINT) { heard.push_back("backwards"); }
  LRESULT OnFirst(WPARAM, LPARAM) { return 1; }
  LRESULT OnSecond(WPARAM, LPARAM) { return 2; }
};
// The first range runs from 6009 down to 6001, and the two WM_USER + 1 entries compete for one
// message. The correct entry stands last, to show that refusing earlier ones does not end the
// reading of the table.
const MessageMapEntry Faulty::messageEntries[] = {
    VORN_COMMAND_RANGE(6009, 6001, Faulty::OnBackwards),
    VORN_MESSAGE(WM_USER + 1, Faulty::OnFirst),
    VORN_MESSAGE(WM_USER + 1, Faulty::OnSecond),
    VORN_COMMAND(6100, Faulty::OnGood),
};
const MessageMap Faulty::messageMap{"Faulty", &CWnd::messageMap, Faulty::messageEntries};

TEST_F(Frame, FaultyEntriesAreRefusedAndTheRestWorks) {
  Faulty window;
  testing::internal::CaptureStderr();  // the table is checked at the window's first message
  // Creating the window already sends messages, so the capture has to be running by now or the
  // refusals would be missed.
  ASSERT_TRUE(window.CreateEx(0, nullptr, u"faulty", WS_OVERLAPPED, Box(0, 0, 50, 50), nullptr, 0));
  EXPECT_EQ(window.SendMessage(WM_USER + 1), 1);
  const std::string lines = testing::internal::GetCapturedStderr();
  // The class name in the line is the text given as the first member of the map.
  EXPECT_NE(lines.find("message map of Faulty: entry 6009..6001 refused"), std::string::npos) << lines;
  EXPECT_NE(lines.find("message map of Faulty: entry WM_USER + 1 refused"), std::string::npos) << lines;
  // 6005 lies between the reversed bounds. Its absence from `heard` shows that the range is
  // dropped, not turned round.
  window.SendMessage(WM_COMMAND, 6005);
  window.SendMessage(WM_COMMAND, 6100);
  EXPECT_EQ(heard, (std::vector<std::string>{"good"}));
}

TEST_F(Frame, TemporaryObjectsOfForeignWindowsLastUntilIdle) {
  // Temporary objects from earlier tests may still be in the map; clearing them first makes the
  // counts below exact.
  CWnd::DeleteTempMap();
  HWND foreign = CreateWindowExW(0, u"Static", u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(foreign, nullptr);
  CWnd* temporary = CWnd::FromHandle(foreign);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->hwnd, foreign);
  // A second lookup finds the object the first one made, while the permanent lookup on the next
  // line does not see temporary objects.
  EXPECT_EQ(CWnd::FromHandle(foreign), temporary);
  EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  {
    CWinApp app(u"idle");
    // The first idle step returns true to ask for another and leaves the temporary object alone.
    // The second drops it and returns false, which ends the idle work.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(CWnd::TemporaryCount(), 1u);
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(CWnd::TemporaryCount(), 0u);
  }
  // A dead handle never gets an object, even one made while it lived.
  CWnd::FromHandle(foreign);
  DestroyWindow(foreign);
  EXPECT_EQ(CWnd::FromHandle(foreign), nullptr);
  // The object made just before the window was destroyed is gone from the map as well.
  EXPECT_EQ(CWnd::TemporaryCount(), 0u);
}

// An edit's WM_CHAR through the object's map first, then the edit's own procedure.
class WatchedEdit : public CWnd {
  VORN_MESSAGE_MAP()
 public:
  std::vector<WPARAM> chars;
  // Becomes true only if the object is bound before WM_NCCREATE. An object put on an existing
  // window misses that message.
  bool sawNcCreate = false;

 protected:
  // Default() hands the message on to the edit's own procedure. Without it the character would be
  // recorded here but never reach the text.
  LRESULT OnChar(WPARAM c, LPARAM) {
    chars.push_back(c);
    return Default();
  }
  // The result of Default() has to be returned: answering 0 to WM_NCCREATE makes the creation of
  // the window fail.
  LRESULT OnNcCreate(WPARAM, LPARAM) {
    sawNcCreate = true;
    return Default();
  }
};
const MessageMapEntry WatchedEdit::messageEntries[] = {
    VORN_MESSAGE(WM_CHAR, WatchedEdit::OnChar),
    VORN_MESSAGE(WM_NCCREATE, WatchedEdit::OnNcCreate),
};
const MessageMap WatchedEdit::messageMap{"WatchedEdit", &CWnd::messageMap, WatchedEdit::messageEntries};

TEST_F(Frame, SubclassingAndAttaching) {
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, u"host", WS_OVERLAPPED, Box(0, 0, 200, 100), nullptr, 0));
  // For a child window the menu argument carries the control id, so 101 is the number
  // SubclassDlgItem looks for.
  HWND edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, dialog.hwnd,
                              reinterpret_cast<HMENU>(101), nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  WatchedEdit watched;
  // A failed lookup leaves the object unbound, which is why the same object can take item 101 on
  // the next line.
  EXPECT_FALSE(watched.SubclassDlgItem(102, &dialog));  // no such item
  ASSERT_TRUE(watched.SubclassDlgItem(101, &dialog));
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), &watched);
  SendMessageW(edit, WM_CHAR, 'a', 0);
  SendMessageW(edit, WM_CHAR, 'b', 0);
  EXPECT_EQ(watched.chars, (std::vector<WPARAM>{'a', 'b'}));
  EXPECT_EQ(watched.GetWindowText(), u"ab");
  // One window never has two objects.
  WatchedEdit second;
  EXPECT_FALSE(second.SubclassWindow(edit));
  EXPECT_FALSE(second.Attach(edit));
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), &watched);
  EXPECT_EQ(second.hwnd, nullptr);
  // Unsubclassed, the edit goes on without the object.
  EXPECT_EQ(watched.UnsubclassWindow(), edit);
  // With the object out of the way, 'c' still reaches the edit: the recorded characters stay at
  // two while the text grows to "abc".
  SendMessageW(edit, WM_CHAR, 'c', 0);
  EXPECT_EQ(watched.chars.size(), 2u);
  EXPECT_EQ(CWnd::FromHandle(dialog.hwnd)->GetDlgItem(101)->GetWindowText(), u"abc");
  // Attach then Detach leaves the window alive.
  CWnd attached;
  // Accepted now, unlike for `second` above, because UnsubclassWindow took the edit out of the
  // permanent map.
  ASSERT_TRUE(attached.Attach(edit));
  EXPECT_EQ(attached.Detach(), edit);
  EXPECT_TRUE(IsWindow(edit));
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
}

TEST_F(Frame, AnObjectOwnsAForeignClassFromItsFirstMessage) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_OVERLAPPED, Box(0, 0, 200, 100), nullptr, 0));
  WatchedEdit edit;
  ASSERT_TRUE(edit.Create(u"Edit", u"x", WS_VISIBLE, Box(1, 1, 80, 20), &parent, 5));
  EXPECT_TRUE(edit.sawNcCreate);
  SendMessageW(edit.hwnd, WM_CHAR, 'y', 0);
  EXPECT_EQ(edit.GetWindowText(), u"yx");  // the caret starts at the front
  parent.DestroyWindow();  // the child's object lets go of its handle too
  EXPECT_EQ(edit.hwnd, nullptr);
  // Counts every permanent object, not just these two, so it also notices one left bound by an
  // earlier test.
  EXPECT_EQ(CWnd::PermanentCount(), 0u);
}

// A window whose handler destroys it, and one whose handler throws.
class SelfDestroying : public CWnd {
  VORN_MESSAGE_MAP()
 public:
  // Static because the log is read after the object has deleted itself; a plain member would be
  // gone by then.
  static inline std::vector<std::string> calls;
  ~SelfDestroying() override { calls.push_back("deleted"); }

 protected:
  // DestroyWindow can lead to PostNcDestroy, and so to the deletion of this object, before it
  // returns. Nothing after that call may touch a member, so the handler just returns a constant.
  LRESULT OnClose(WPARAM, LPARAM) {
    DestroyWindow();
    return 0;
  }
  LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
  LRESULT OnNcDestroy(WPARAM, LPARAM) {
    calls.push_back("ncdestroy");
    return Default();
  }
  // Deleting itself here requires that the object was made with new, as the test does; one on the
  // stack would be destroyed twice.
  void PostNcDestroy() override {
    calls.push_back("post");
    delete this;
  }
};
const MessageMapEntry SelfDestroying::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, SelfDestroying::OnClose),
    VORN_MESSAGE(WM_USER + 5, SelfDestroying::OnThrow),
    VORN_MESSAGE(WM_NCDESTROY, SelfDestroying::OnNcDestroy),
};
const MessageMap SelfDestroying::messageMap{"SelfDestroying", &CWnd::messageMap, SelfDestroying::messageEntries};

TEST_F(Frame, HandlersThatDestroyOrThrow) {
  SelfDestroying::calls.clear();
  auto* window = new SelfDestroying;
  ASSERT_TRUE(window->CreateEx(0, nullptr, u"self", WS_OVERLAPPED, Box(0, 0, 40, 40), nullptr, 0));
  // The handle is copied while the object lives. After WM_CLOSE `window` points to freed memory,
  // so the later checks use this copy and compare nothing through the object.
  HWND hwnd = window->hwnd;
  EXPECT_THROW(SendMessageW(hwnd, WM_USER + 5, 0, 0), std::runtime_error);
  // The exception passes through SendMessageW to the caller, and the window stays bound to its
  // object, so the next message is still handled.
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), window);
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  // The handler sees WM_NCDESTROY first, then the virtual function runs, and the destructor comes
  // last.
  EXPECT_EQ(SelfDestroying::calls, (std::vector<std::string>{"ncdestroy", "post", "deleted"}));
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  EXPECT_EQ(CWnd::PermanentCount(), 0u);
}

// Reflection: the control's own map hears its notifications first.
class ReflectingEdit : public CWnd {
  VORN_MESSAGE_MAP()
 public:
  int changes = 0;

 protected:
  void OnChange() { ++changes; }
  LRESULT OnColor(WPARAM, LPARAM) { return 1234; }
};
const MessageMapEntry ReflectingEdit::messageEntries[] = {
    VORN_REFLECT_CODE(WM_COMMAND, EN_CHANGE, ReflectingEdit::OnChange),
    VORN_REFLECT(WM_CTLCOLOREDIT, ReflectingEdit::OnColor),
};
const MessageMap ReflectingEdit::messageMap{"ReflectingEdit", &CWnd::messageMap, ReflectingEdit::messageEntries};

class ParentOfEdit : public CWnd {
  VORN_MESSAGE_MAP()
 public:
  std::vector<int> codes;

 protected:
  void OnUpdate() { codes.push_back(EN_UPDATE); }
  void OnChange() { codes.push_back(EN_CHANGE); }
};
// EN_CHANGE has an entry here although the edit handles it too. The parent's silence therefore
// comes from the reflected handler taking the notification, not from a missing entry.
const MessageMapEntry ParentOfEdit::messageEntries[] = {
    VORN_CONTROL(EN_UPDATE, 9, ParentOfEdit::OnUpdate),
    VORN_CONTROL(EN_CHANGE, 9, ParentOfEdit::OnChange),
};
const MessageMap ParentOfEdit::messageMap{"ParentOfEdit", &CWnd::messageMap, ParentOfEdit::messageEntries};

TEST_F(Frame, ControlNotificationsAreReflectedFirst) {
  ParentOfEdit parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"p", WS_OVERLAPPED, Box(0, 0, 200, 100), nullptr, 0));
  ReflectingEdit edit;
  ASSERT_TRUE(edit.Create(u"Edit", u"", WS_VISIBLE, Box(1, 1, 80, 20), &parent, 9));
  // The handle in lParam identifies the control that sent the notification, and so the object it
  // is reflected to.
  const LPARAM from = reinterpret_cast<LPARAM>(edit.hwnd);
  // The low word holds the control id and the high word the code. The edit has an entry for
  // EN_CHANGE and counts it; it has none for EN_UPDATE, which therefore goes on to the parent.
  parent.SendMessage(WM_COMMAND, MAKELPARAM(9, EN_CHANGE), from);
  parent.SendMessage(WM_COMMAND, MAKELPARAM(9, EN_UPDATE), from);
  EXPECT_EQ(edit.changes, 1);
  EXPECT_EQ(parent.codes, (std::vector<int>{EN_UPDATE}));
  // The edit's answer to the reflected message becomes the parent's result, so the sender gets
  // 1234.
  EXPECT_EQ(parent.SendMessage(WM_CTLCOLOREDIT, 0, from), 1234);
}

// Routing: a command only the application handles, update handlers of a pop-up.
class TestApp : public CWinApp {
  VORN_MESSAGE_MAP()
 public:
  TestApp() : CWinApp(u"routing") {}
  int reached = 0;

 protected:
  void OnAppCommand() { ++reached; }
  void OnUpdateGrey(CommandUpdate* update) { update->Enable(false); }
  void OnUpdateCheck(CommandUpdate* update) { update->SetCheck(1); }
  void OnHandled() {}
};
// The ids cover different cases: 2030 has an update handler that disables it, 2107 has both an
// update handler and a command, and 2200 has a command without an update handler.
const MessageMapEntry TestApp::messageEntries[] = {
    VORN_COMMAND(2317, TestApp::OnAppCommand), VORN_UPDATE(2030, TestApp::OnUpdateGrey),
    VORN_UPDATE(2107, TestApp::OnUpdateCheck), VORN_COMMAND(2107, TestApp::OnHandled),
    VORN_COMMAND(2200, TestApp::OnHandled),
};
const MessageMap TestApp::messageMap{"TestApp", &CWinApp::messageMap, TestApp::messageEntries};

TEST_F(Frame, CommandsReachTheApplicationAndUpdateHandlersRun) {
  TestApp app;
  CWnd top, child;
  ASSERT_TRUE(top.CreateEx(0, nullptr, u"top", WS_OVERLAPPED | WS_VISIBLE, Box(0, 0, 200, 100), nullptr, 0));
  ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, Box(1, 1, 50, 20), &top, 11));
  // The application needs to know its main window; the idle updates of a later test start from
  // this field too.
  app.mainWindow = &top;
  child.SetFocus();
  ASSERT_EQ(GetFocus(), child.hwnd);
  child.SendMessage(WM_COMMAND, 2317);  // from the focused child, up to the application
  top.SendMessage(WM_COMMAND, 2317);
  EXPECT_EQ(app.reached, 2);

  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING, 2030, u"Grey");
  AppendMenuW(popup, MF_STRING, 2107, u"Check");
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(popup, MF_STRING, 2400, u"Nobody");
  AppendMenuW(popup, MF_STRING, 2200, u"Handled");
  // Sent as if the menu were about to open, which is when the items are brought up to date. The
  // menu handle travels in wParam.
  top.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  EXPECT_TRUE(GetMenuState(popup, 2030, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(popup, 2107, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(popup, 2107, MF_BYCOMMAND) & MF_GRAYED);
  // No entry names 2400 in the application or the windows, so the item is greyed. 2200 has a
  // command entry and stays enabled without any update handler.
  EXPECT_TRUE(GetMenuState(popup, 2400, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(popup, 2200, MF_BYCOMMAND) & MF_GRAYED);
  DestroyMenu(popup);

  // Dialog controls: a button whose command nobody handles is disabled.
  HWND nobody = CreateWindowExW(0, u"Button", u"x", WS_CHILD | WS_VISIBLE, 0, 30, 40, 20, top.hwnd,
                                reinterpret_cast<HMENU>(2401), nullptr, nullptr);
  HWND handled = CreateWindowExW(0, u"Button", u"y", WS_CHILD | WS_VISIBLE, 50, 30, 40, 20, top.hwnd,
                                 reinterpret_cast<HMENU>(2200), nullptr, nullptr);
  // The second argument asks for controls without a command handler to be disabled. The
  // application is the target, so its entry for 2200 keeps the second button enabled, while 2401
  // finds nothing.
  top.UpdateDialogControls(&app, true);
  EXPECT_FALSE(IsWindowEnabled(nobody));
  EXPECT_TRUE(IsWindowEnabled(handled));
  top.DestroyWindow();
}

// What update handlers can do to an item, and the tree helpers.
class Updater : public CWinApp {
  VORN_MESSAGE_MAP()
 public:
  Updater() : CWinApp(u"updates") {}

 protected:
  void OnRenamed(CommandUpdate* update) { update->SetText(u"Renamed"); }
  void OnRadio(CommandUpdate* update) { update->SetRadio(true); }
};
// One handler marks both items of the range 2502 to 2503 as radio items, and the test reads the
// mark of 2503.
const MessageMapEntry Updater::messageEntries[] = {
    VORN_UPDATE(2501, Updater::OnRenamed),
    VORN_UPDATE_RANGE(2502, 2503, Updater::OnRadio),
};
const MessageMap Updater::messageMap{"Updater", &CWinApp::messageMap, Updater::messageEntries};

class IdleCounter : public CWnd {
  VORN_MESSAGE_MAP()
 public:
  int idleUpdates = 0;

 protected:
  LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    ++idleUpdates;
    return 0;
  }
};
const MessageMapEntry IdleCounter::messageEntries[] = {VORN_MESSAGE(WM_IDLEUPDATECMDUI, IdleCounter::OnIdleUpdate)};
const MessageMap IdleCounter::messageMap{"IdleCounter", &CWnd::messageMap, IdleCounter::messageEntries};

TEST_F(Frame, UpdateTextsRadiosIdleUpdatesAndTheTree) {
  Updater app;
  IdleCounter top, inner, deeper;
  ASSERT_TRUE(top.CreateEx(0, nullptr, u"top", WS_OVERLAPPED | WS_VISIBLE, Box(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(inner.Create(nullptr, u"", WS_VISIBLE, Box(0, 0, 100, 100), &top, 1));
  ASSERT_TRUE(deeper.Create(nullptr, u"", WS_VISIBLE, Box(0, 0, 20, 20), &inner, 2));
  app.mainWindow = &top;
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING, 2501, u"Old");
  AppendMenuW(popup, MF_STRING, 2502, u"A");
  AppendMenuW(popup, MF_STRING, 2503, u"B");
  // The new text and the mark are written into the menu itself by this message, so they can be
  // read back from it afterwards.
  top.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  char16_t text[32] = {};
  GetMenuStringW(popup, 2501, text, 32, MF_BYCOMMAND);
  EXPECT_EQ(std::u16string(text), u"Renamed");
  EXPECT_TRUE(GetMenuState(popup, 2503, MF_BYCOMMAND) & MF_CHECKED);
  DestroyMenu(popup);

  // Idle updates reach the main window and every descendant.
  EXPECT_TRUE(app.OnIdle(0));
  EXPECT_EQ(top.idleUpdates, 1);
  EXPECT_EQ(inner.idleUpdates, 1);
  EXPECT_EQ(deeper.idleUpdates, 1);
  // The last argument, false, limits the message to direct children: `inner` goes from 1 to 2,
  // while `deeper`, a grandchild of `top`, stays at 1.
  top.SendMessageToDescendants(WM_IDLEUPDATECMDUI, 0, 0, false);
  EXPECT_EQ(inner.idleUpdates, 2);
  EXPECT_EQ(deeper.idleUpdates, 1);

  EXPECT_EQ(deeper.GetParent(), &inner);
  EXPECT_EQ(deeper.GetTopLevelParent(), &top);
  EXPECT_EQ(deeper.GetParentFrame(), nullptr);  // no frame windows yet
  deeper.CenterWindow();
  RECT r{};
  deeper.GetWindowRect(&r);
  POINT corner{r.left, r.top};
  // GetWindowRect answers in screen coordinates, so the corner is converted to the parent's client
  // area before it is compared.
  ScreenToClient(inner.hwnd, &corner);
  RECT client{};
  inner.GetClientRect(&client);
  // The child is 20 wide and 20 high. In a client area 100 wide its left edge would lie at (100 -
  // 20) / 2 = 40.
  EXPECT_EQ(corner.x, (client.right - 20) / 2);
  EXPECT_EQ(corner.y, (client.bottom - 20) / 2);
  top.DestroyWindow();
}

}  // namespace
}  // namespace vorn
