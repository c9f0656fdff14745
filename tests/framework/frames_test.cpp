// Frames, documents, views and templates on the headless layer: the main
// MDI frame of resource 1100, children made by a template (their order of
// creation, the template's menu while active), command routing, documents
// that ask before closing, and what bad input leaves behind.
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/file_bytes.h"
#include "host/framework/doc_template.h"
#include "host/framework/document.h"
#include "host/framework/exceptions.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Runs a main MDI frame, a document template and small test classes through window messages, and
// checks what ran and in which order. The test classes append lines to this vector and tests
// compare it whole, so an extra, missing or reordered call fails. It is shared by all tests: SetUp
// clears it, and a test clears it again before a later stretch that it compares. The fixture makes
// the frame first and the template second; tests then open documents through the template, and
// TearDown closes what is left.
std::vector<std::string> events;

// Each id stands in the message map of one class, so the recorded name tells which target handled
// the command.
constexpr UINT kViewCommand = 6001, kDocumentCommand = 6002, kTemplateCommand = 6003, kChildCommand = 6004,
               kMainCommand = 6005, kAppCommand = 6006;

class TestDoc : public CDocument {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(TestDoc)

 public:
  bool OnNewDocument() override {
    events.push_back("OnNewDocument");
    return CDocument::OnNewDocument();
  }
  bool LoadContents(const std::string& bytes) override {
    // A file holding the word "throw" produces a read failure on demand; Windows error 5 is access
    // denied.
    if (bytes == "throw") CFileException::ThrowOsError(5, u"file");
    contents = bytes;
    return true;
  }
  bool SaveContents(std::string& bytes) override {
    // Fails before bytes is filled, so a save that goes wrong has no new contents to write.
    if (failSave) return false;
    bytes = contents;
    return true;
  }
  void OnCommand() { events.push_back("document"); }
  void OnPrint() { events.push_back("print"); }
  std::string contents;
  bool failSave = false;
};
// 2030 is the command that Ctrl+P sends while a child of the template is active.
const MessageMapEntry TestDoc::messageEntries[] = {
    VORN_COMMAND(kDocumentCommand, TestDoc::OnCommand),
    VORN_COMMAND(2030, TestDoc::OnPrint),
};
// The second member links to the base class's map, where the search goes on when no entry here
// matches.
const MessageMap TestDoc::messageMap{"TestDoc", &CDocument::messageMap, TestDoc::messageEntries};
// The template makes documents, frames and views through their runtime classes, so a class used
// there needs the create operation that this macro supplies.
VORN_IMPLEMENT_DYNCREATE(TestDoc, CDocument)

class TestView : public CView {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(TestView)

 public:
  // The default handling supplies the result, which matters because -1 from WM_CREATE refuses the
  // window.
  LRESULT OnCreate(WPARAM, LPARAM) {
    events.push_back("view WM_CREATE");
    return Default();
  }
  void OnInitialUpdate() override {
    events.push_back("OnInitialUpdate");
    CView::OnInitialUpdate();
  }
  void OnUpdate(CView* sender, LPARAM hint, CommandTarget* object) override {
    // Counted before the callback, which may destroy windows and change the document's view list.
    // The test for an empty callback is needed because calling an empty std::function throws.
    ++updates;
    if (onUpdate) onUpdate();
    CView::OnUpdate(sender, hint, object);
  }
  void OnCommand() { events.push_back("view"); }
  int updates = 0;
  std::function<void()> onUpdate;
};
const MessageMapEntry TestView::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, TestView::OnCreate),
    VORN_COMMAND(kViewCommand, TestView::OnCommand),
};
const MessageMap TestView::messageMap{"TestView", &CView::messageMap, TestView::messageEntries};
VORN_IMPLEMENT_DYNCREATE(TestView, CView)

class TestChild : public CMDIChildWnd {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(TestChild)

 public:
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) {
    // Recorded before the base call, so this line stands ahead of anything that is created while
    // the base handler runs.
    events.push_back("child WM_CREATE");
    return CMDIChildWnd::OnCreate(wParam, lParam);
  }
  void UpdateFrameMenu(bool activate, CWnd* activated, HMENU alt) override {
    // The title tells children of the same class apart, as in "Untitled2 menu off".
    events.push_back(Utf16ToUtf8(GetWindowText()) + (activate ? " menu on" : " menu off"));
    CMDIChildWnd::UpdateFrameMenu(activate, activated, alt);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Keeps the state from the latest WM_NCACTIVATE, where a nonzero wParam means active. The
    // message still goes on to the base class.
    if (message == WM_NCACTIVATE) captionActive = wParam != 0;
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
  }
  void OnCommand() { events.push_back("child frame"); }
  bool captionActive = false;
};
const MessageMapEntry TestChild::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, TestChild::OnCreate),
    VORN_COMMAND(kChildCommand, TestChild::OnCommand),
};
const MessageMap TestChild::messageMap{"TestChild", &CMDIChildWnd::messageMap, TestChild::messageEntries};
VORN_IMPLEMENT_DYNCREATE(TestChild, CMDIChildWnd)

class TestTemplate : public CMultiDocTemplate {
  VORN_MESSAGE_MAP()

 public:
  using CMultiDocTemplate::CMultiDocTemplate;
  void OnCommand() { events.push_back("template"); }
};
const MessageMapEntry TestTemplate::messageEntries[] = {VORN_COMMAND(kTemplateCommand, TestTemplate::OnCommand)};
const MessageMap TestTemplate::messageMap{"TestTemplate", &CommandTarget::messageMap, TestTemplate::messageEntries};

class MainFrame : public CMDIFrameWnd {
  VORN_MESSAGE_MAP()

 public:
  void OnCommand() { events.push_back("main frame"); }
  LRESULT OnNew(WPARAM wParam, LPARAM) {
    events.push_back("WM_COMMAND " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
    return 0;
  }
};
const MessageMapEntry MainFrame::messageEntries[] = {VORN_COMMAND(kMainCommand, MainFrame::OnCommand)};
const MessageMap MainFrame::messageMap{"MainFrame", &CMDIFrameWnd::messageMap, MainFrame::messageEntries};

class TestApp : public CWinApp {
  VORN_MESSAGE_MAP()

 public:
  TestApp() : CWinApp(u"VORN") {}
  int DoMessageBox(const std::u16string& prompt, UINT type, UINT help) override {
    // The prompt is noted before the base call takes the scripted answer, so tests can check both
    // the number of questions and their wording.
    prompts.push_back(Utf16ToUtf8(prompt));
    return CWinApp::DoMessageBox(prompt, type, help);
  }
  void OnCommand() { events.push_back("application"); }
  void OnNew() { events.push_back("new"); }
  std::vector<std::string> prompts;
};
const MessageMapEntry TestApp::messageEntries[] = {
    VORN_COMMAND(kAppCommand, TestApp::OnCommand),
    VORN_COMMAND(2015, TestApp::OnNew),
};
const MessageMap TestApp::messageMap{"TestApp", &CWinApp::messageMap, TestApp::messageEntries};

// Empties the queue and returns, where a GetMessage loop would wait for more. A message that
// PreTranslateMessage takes, such as an accelerator key, must not be dispatched as well, or the
// key would act twice.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (CurrentWinApp() && CurrentWinApp()->PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Items without text, such as separators, are left out, so an index into the result can differ
// from the item's menu position.
std::vector<std::string> MenuTitles(HMENU bar) {
  std::vector<std::string> titles;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char16_t text[64];
    if (GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION) > 0) titles.push_back(Utf16ToUtf8(text));
  }
  return titles;
}

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    ClearModalAnswers();
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    SetCurrentResourceHandle(library);
    frame = new MainFrame;
    // The window owns the object from here on: destroying the window frees the frame, which is why
    // TearDown has no delete for it.
    frame->deleteOnDestroy = true;
    ASSERT_TRUE(frame->LoadFrame(1100));
    app.mainWindow = frame;
    frame->MoveWindow(0, 0, 921, 614);
    frame->ShowWindow(SW_SHOW);
    SetActiveWindow(frame->hwnd);
    docs = new TestTemplate(1102, VORN_RUNTIME_CLASS(TestDoc), VORN_RUNTIME_CLASS(TestChild),
                            VORN_RUNTIME_CLASS(TestView));
    // The application gets a pointer while the fixture stays the owner; TearDown deletes the
    // template and empties the list.
    AddDocTemplate(app, docs);
    // Takes out the messages left from making and showing the frame, so a test starts with an
    // empty queue.
    Pump();
  }
  void TearDown() override {
    ClearModalAnswers();
    if (frame && frame->hwnd && IsWindow(frame->hwnd)) {
      // An unmodified document closes without a question. This matters here because the scripted
      // answers have just been cleared.
      for (CDocument* document : docs->Documents()) document->SetModifiedFlag(false);
      frame->SendMessage(WM_CLOSE);
    }
    // The template goes after the frame, since closing the frame closes documents that the
    // template still lists.
    delete docs;
    app.mainWindow = nullptr;
    app.documentTemplates.clear();
    SetCurrentResourceHandle(nullptr);
    CWnd::DeleteTempMap();
    // Checks after every test that no window object stayed registered.
    EXPECT_EQ(CWnd::PermanentCount(), 0u);
  }
  int Children() const {
    int n = 0;
    // Walks the direct children of the MDI client, so each child frame counts once and the views
    // inside them do not.
    for (HWND h = GetWindow(frame->mdiClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) ++n;
    return n;
  }

  // The test framework makes a new fixture for each test, so prompts starts empty without being
  // cleared.
  TestApp app;
  HMODULE library = nullptr;
  MainFrame* frame = nullptr;
  TestTemplate* docs = nullptr;
};

TEST_F(Frames, TheMainFrameOfResource1100) {
  HMENU bar = frame->GetMenu();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar, frame->defaultMenu);
  EXPECT_EQ(MenuTitles(bar), (std::vector<std::string>{"&File", "&View", "&Window", "&Help"}));
  // The MDI client fills the client area.
  char16_t name[32];
  GetClassNameW(frame->mdiClient, name, 32);
  EXPECT_EQ(Utf16ToUtf8(name), "MDIClient");
  RECT area, client;
  frame->GetClientRect(&area);
  GetWindowRect(frame->mdiClient, &client);
  // GetClientRect puts left and top at 0, so right is already the width. The other rectangle is in
  // screen coordinates and needs the subtraction.
  EXPECT_EQ(client.right - client.left, area.right);
  EXPECT_EQ(client.bottom - client.top, area.bottom);
  EXPECT_EQ(GetClassLongPtrW(frame->hwnd, GCLP_HICON) != 0, true);
  // Ctrl+N through the frame's accelerators: WM_COMMAND 2015 from an accelerator reaches the application.
  SetForegroundWindow(frame->hwnd);
  SetFocus(frame->hwnd);
  // Control has to be down before N for the accelerator to match. Both keys are released and
  // pumped afterwards, so neither stays held.
  InjectKey(VK_CONTROL, true);
  InjectKey('N', true);
  Pump();
  InjectKey('N', false);
  InjectKey(VK_CONTROL, false);
  Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"new"}));
  // A child's title goes into the "Window" pop-up's list of the bar's menu.
  docs->OpenDocumentFile(nullptr);
  // The bar is fetched again because opening the child put the template's menu in place of the one
  // read at the start.
  HMENU window = CMDIFrameWnd::WindowMenuOf(frame->GetMenu());
  std::vector<std::string> listed = MenuTitles(window);
  EXPECT_EQ(listed.back(), "&1 Untitled1");
}

TEST_F(Frames, ANewDocumentItsFrameAndViewInOrder) {
  CDocument* document = docs->OpenDocumentFile(nullptr);
  ASSERT_NE(document, nullptr);
  // The document is ready before any window exists. The view is created while the child is being
  // made, and OnInitialUpdate comes last, when the child's menu is already shown.
  EXPECT_EQ(events, (std::vector<std::string>{"OnNewDocument", "child WM_CREATE", "view WM_CREATE",
                                              "Untitled1 menu on", "OnInitialUpdate"}));
  CMDIChildWnd* child = frame->MDIGetActive();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(frame->GetActiveFrame(), child);
  EXPECT_EQ(frame->GetActiveDocument(), document);
  ASSERT_EQ(document->Views().size(), 1u);
  EXPECT_EQ(frame->GetActiveView(), document->Views()[0]);
  EXPECT_EQ(document->Views()[0]->GetParentFrame(), child);
  // While the child is active the bar is the template's menu.
  EXPECT_EQ(frame->GetMenu(), docs->sharedMenu);
  EXPECT_EQ(MenuTitles(frame->GetMenu())[1], "&Edit");
  // The view covers the child's client area.
  RECT area, pane;
  child->GetClientRect(&area);
  document->Views()[0]->GetClientRect(&pane);
  EXPECT_EQ(pane.right, area.right);
  EXPECT_EQ(pane.bottom, area.bottom);
  // This frame holds the document's one view, so closing it closes the document too and the main
  // frame's own menu returns.
  child->SendMessage(WM_CLOSE);
  EXPECT_EQ(Children(), 0);
  EXPECT_TRUE(docs->Documents().empty());
  EXPECT_EQ(frame->GetMenu(), frame->defaultMenu);
}

TEST_F(Frames, ACommandReachesTheOneTargetThatHandlesIt) {
  ASSERT_NE(docs->OpenDocumentFile(nullptr), nullptr);
  const struct {
    UINT id;
    const char* handler;
  } cases[] = {
      {kViewCommand, "view"},         {kDocumentCommand, "document"}, {kTemplateCommand, "template"},
      {kChildCommand, "child frame"}, {kMainCommand, "main frame"},   {kAppCommand, "application"},
  };
  for (const auto& c : cases) {
    events.clear();
    // Every command is sent to the main frame, so the view, document, template and child are
    // reached by routing from there. Comparing the whole vector also shows that no second target
    // ran.
    frame->SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(events, (std::vector<std::string>{c.handler})) << c.id;
  }
  // The same from the view itself (a child passes a menu command to its frame).
  events.clear();
  frame->GetActiveView()->SendMessage(WM_COMMAND, kMainCommand, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"main frame"}));
  // The template's keys while its child is active: Ctrl+P is the document's print.
  events.clear();
  SetForegroundWindow(frame->hwnd);
  InjectKey(VK_CONTROL, true);
  InjectKey('P', true);
  Pump();
  InjectKey('P', false);
  InjectKey(VK_CONTROL, false);
  Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"print"}));
  // Update handlers follow the same way: nobody handles 6099, so it is greyed.
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING, kTemplateCommand, u"t");
  AppendMenuW(popup, MF_STRING, 6099, u"none");
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  // kTemplateCommand has a command handler and no update handler in the test classes; the command
  // handler is enough to keep the item enabled.
  EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  // The pop-up was never attached to a window's menu, so nothing else would destroy it.
  DestroyMenu(popup);
}

TEST_F(Frames, SwitchingChildrenSwitchesTheirMenus) {
  CDocument* first = docs->OpenDocumentFile(nullptr);
  CDocument* second = docs->OpenDocumentFile(nullptr);
  ASSERT_TRUE(first && second);
  CFrameWnd* firstFrame = static_cast<CFrameWnd*>(first->Views()[0]->GetParentFrame());
  events.clear();
  // The document opened last is the active one, so its menu goes off before that of the first
  // comes on.
  frame->MDIActivate(firstFrame);
  EXPECT_EQ(events, (std::vector<std::string>{"Untitled2 menu off", "Untitled1 menu on"}));
  EXPECT_EQ(frame->GetActiveDocument(), first);
  // Both children use the template's one menu, so the handle is the same after the switch.
  EXPECT_EQ(frame->GetMenu(), docs->sharedMenu);
  // The active child's caption is drawn active, the other's not.
  EXPECT_TRUE(static_cast<TestChild*>(firstFrame)->captionActive);
  EXPECT_FALSE(static_cast<TestChild*>(second->Views()[0]->GetParentFrame())->captionActive);
}

TEST_F(Frames, AModifiedDocumentAsksBeforeItCloses) {
  CDocument* document = docs->OpenDocumentFile(nullptr);
  ASSERT_NE(document, nullptr);
  CFrameWnd* child = static_cast<CFrameWnd*>(document->Views()[0]->GetParentFrame());
  // Makes a second frame and view on the same document. InitialUpdateFrame has to follow, as it
  // gives the new view its first update.
  CFrameWnd* second = docs->CreateNewFrame(document, child);
  ASSERT_NE(second, nullptr);
  docs->InitialUpdateFrame(second, document);
  EXPECT_EQ(document->Views().size(), 2u);
  document->SetModifiedFlag();
  // Closing one of two frames asks nothing.
  second->SendMessage(WM_CLOSE);
  EXPECT_TRUE(app.prompts.empty());
  EXPECT_EQ(Children(), 1);
  // Cancel keeps the frame and the document.
  PushModalAnswer(u"box 2");
  // The scripted answer is the id of the button, here 2 for IDCANCEL. It is queued first because
  // the box is answered before this call returns.
  child->SendMessage(WM_CLOSE);
  ASSERT_EQ(app.prompts.size(), 1u);
  EXPECT_EQ(app.prompts[0], "Save changes to Untitled1?");
  EXPECT_EQ(Children(), 1);
  EXPECT_EQ(docs->Documents().size(), 1u);
  // No closes the document and its frame.
  PushModalAnswer(u"box 7");
  // 7 is IDNO: the changes are dropped and the close goes through.
  child->SendMessage(WM_CLOSE);
  EXPECT_EQ(Children(), 0);
  EXPECT_TRUE(docs->Documents().empty());
}

TEST_F(Frames, TheMainFrameAsksItsDocumentsAndCtrlF4ClosesAChild) {
  CDocument* kept = docs->OpenDocumentFile(nullptr);
  ASSERT_NE(docs->OpenDocumentFile(nullptr), nullptr);
  // Ctrl+F4 closes the active child (the layer's key, before the frame's accelerators).
  SetForegroundWindow(frame->hwnd);
  // The document opened second is active, so it is the one that closes and kept remains.
  InjectKey(VK_CONTROL, true);
  InjectKey(VK_F4, true);
  Pump();
  InjectKey(VK_F4, false);
  InjectKey(VK_CONTROL, false);
  Pump();
  EXPECT_EQ(Children(), 1);
  ASSERT_EQ(docs->Documents().size(), 1u);
  EXPECT_EQ(docs->Documents()[0], kept);
  // Closing the frame asks the modified document: Cancel keeps everything.
  kept->SetModifiedFlag();
  // The handle is copied because the frame object is freed with its window, and the checks after
  // the close still need it.
  HWND main = frame->hwnd;
  PushModalAnswer(u"box 2");
  frame->SendMessage(WM_CLOSE);
  EXPECT_TRUE(IsWindow(main));
  EXPECT_EQ(Children(), 1);
  EXPECT_EQ(app.prompts, (std::vector<std::string>{"Save changes to Untitled1?"}));
  PushModalAnswer(u"box 7");
  frame->SendMessage(WM_CLOSE);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_TRUE(docs->Documents().empty());
  // Tells TearDown that the frame is gone; reading its hwnd there would touch freed memory.
  frame = nullptr;
}

TEST_F(Frames, UpdateAllViewsSkipsTheSenderAndViewsThatWent) {
  CDocument* document = docs->OpenDocumentFile(nullptr);
  ASSERT_NE(document, nullptr);
  CFrameWnd* child = static_cast<CFrameWnd*>(document->Views()[0]->GetParentFrame());
  for (int i = 0; i < 2; ++i) docs->InitialUpdateFrame(docs->CreateNewFrame(document, child), document);
  ASSERT_EQ(document->Views().size(), 3u);
  auto* a = static_cast<TestView*>(document->Views()[0]);
  auto* b = static_cast<TestView*>(document->Views()[1]);
  auto* c = static_cast<TestView*>(document->Views()[2]);
  // Making the frames has already updated the views, so the counters start again from 0.
  a->updates = b->updates = c->updates = 0;
  document->UpdateAllViews(a);
  EXPECT_EQ(a->updates, 0);
  EXPECT_EQ(b->updates, 1);
  EXPECT_EQ(c->updates, 1);
  // b's update closes c's frame: c is skipped, never called.
  HWND cFrame = c->GetParentFrame()->hwnd;
  // This runs in the middle of UpdateAllViews, so the list shrinks from three views to two while
  // it is being walked. The checks that follow no longer touch c, which goes with its frame.
  b->onUpdate = [&] { CWnd::FromHandlePermanent(cFrame)->DestroyWindow(); };
  document->UpdateAllViews(nullptr);
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(document->Views().size(), 2u);
  // Another update of b would look up a frame that no longer exists, so the callback is removed
  // first.
  b->onUpdate = nullptr;
  // The last view going closes the document once.
  for (CView* view : std::vector<CView*>(document->Views())) view->GetParentFrame()->DestroyWindow();
  // The loop above walks a copy of the list, because each destroyed frame takes its view out of
  // the document's own list and would upset the iteration.
  EXPECT_TRUE(docs->Documents().empty());
  EXPECT_EQ(Children(), 0);
}

TEST_F(Frames, AFrameWithoutItsResources) {
  struct Refused : CFrameWnd {
    // Returning false refuses the window before it is made, so LoadFrame has to fail and leave
    // hwnd null.
    bool PreCreateWindow(CREATESTRUCTW&) override { return false; }
  };
  // 1200 has a menu but no icon, and 4242 has neither. The output is compared whole, so the icon
  // line must come before the menu line.
  const struct {
    UINT id;
    bool hasMenu;
    const char* line;
  } cases[] = {
      {1200, true, "frame 1200: there is no icon 1200; the frame is made without it\n"},
      {4242, false,
       "frame 4242: there is no icon 4242; the frame is made without it\n"
       "frame 4242: there is no menu 4242; the frame is made without it\n"},
  };
  for (const auto& c : cases) {
    // A local frame for each turn: its window must be gone when the turn ends, or the count in
    // TearDown would not be 0.
    CFrameWnd plain;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(plain.LoadFrame(c.id)) << c.id;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(plain.GetMenu() != nullptr, c.hasMenu) << c.id;
    EXPECT_EQ(plain.GetWindowText(), u"VORN");  // no title string: the application's name
  }
  Refused refused;
  EXPECT_FALSE(refused.LoadFrame(1100));
  EXPECT_EQ(refused.hwnd, nullptr);
}

TEST(RuntimeClasses, MadeByNameAndKnownByTheirBase) {
  CommandTarget* made = CRuntimeClass::CreateObject("TestDoc");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(VORN_RUNTIME_CLASS(CDocument)));
  EXPECT_TRUE(made->IsKindOf(VORN_RUNTIME_CLASS(TestDoc)));
  EXPECT_FALSE(made->IsKindOf(VORN_RUNTIME_CLASS(CView)));
  // CreateObject hands over a new object that the caller owns.
  delete made;
  EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CView"), nullptr);  // no create operation
}

TEST_F(Frames, AMaximizedChildsIconAndTheMenuPoint) {
  CDocument* document = docs->OpenDocumentFile(nullptr);
  ASSERT_NE(document, nullptr);
  CMDIChildWnd* child = frame->MDIGetActive();
  child->MDIMaximize();
  bool maximized = false;
  EXPECT_EQ(frame->MDIGetActive(&maximized), child);
  EXPECT_TRUE(maximized);
  // A maximized child puts its icon into the menu bar as a bitmap item at position 0, ahead of the
  // first pop-up.
  EXPECT_EQ(GetMenuState(frame->GetMenu(), 0, MF_BYPOSITION) & MF_BITMAP, static_cast<UINT>(MF_BITMAP));
  EXPECT_EQ(MaximizedMdiChildOf(frame->hwnd), child->hwnd);
  RECT outer;
  frame->GetWindowRect(&outer);
  // The hit test takes screen coordinates, so the point starts from the window's outer corner. x
  // passes the sizing border and one caption button's width plus 2 pixels; y passes the border and
  // caption and stops halfway down the menu bar.
  const int x = outer.left + GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE) + 2;
  const int y = outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYMENU) / 2;
  EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTMENU);
  child->MDIRestore();
  EXPECT_FALSE(IsZoomed(child->hwnd));
  RECT placed, client;
  child->GetWindowRect(&placed);
  GetWindowRect(frame->mdiClient, &client);
  // Once restored, the child has a size of its own again, narrower than the MDI client that it
  // filled before.
  EXPECT_LT(placed.right - placed.left, client.right - client.left);
}

TEST_F(Frames, BadInputLeavesNothingBehind) {
  const std::string folder = ::testing::TempDir();
  CDocument* kept = docs->OpenDocumentFile(nullptr);
  ASSERT_NE(kept, nullptr);
  CMDIChildWnd* active = frame->MDIGetActive();
  struct Case {
    const char* what;
    std::string content;  // empty: no such file
  } cases[] = {{"a missing file", ""}, {"a file exception while reading", "throw"}};
  // The process id in the name keeps test runs at the same time from sharing the file.
  const testing_files::RemovedAtEnd bad(folder + "/frames_bad_" + std::to_string(getpid()) + ".txt");
  for (const Case& c : cases) {
    app.prompts.clear();
    const std::string& path = bad.path();
    // Removed on every turn, so the case with empty content really meets a missing file.
    std::remove(path.c_str());
    if (!c.content.empty()) std::ofstream(path) << c.content;
    // Button 1 is IDOK, which dismisses the one error message that each failed open shows.
    PushModalAnswer(u"box 1");
    EXPECT_EQ(docs->OpenDocumentFile(HostToWindowsPath(path).c_str()), nullptr) << c.what;
    EXPECT_EQ(app.prompts.size(), 1u) << c.what;
    EXPECT_EQ(Children(), 1) << c.what;
    EXPECT_EQ(frame->MDIGetActive(), active) << c.what;
    EXPECT_EQ(docs->Documents().size(), 1u) << c.what;
  }
  // A failing save keeps the modified flag and the old file's bytes.
  const std::string path = folder + "/frames_saved.txt";
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the document opens it.
  std::ofstream(path) << "old bytes";
  auto* document = static_cast<TestDoc*>(docs->OpenDocumentFile(HostToWindowsPath(path).c_str()));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->contents, "old bytes");
  EXPECT_EQ(document->GetTitle(), u"frames_saved.txt");
  document->contents = "new bytes";
  // Assigning to contents does not mark the document, so the flag is set by hand.
  document->SetModifiedFlag();
  document->failSave = true;
  PushModalAnswer(u"box 1");
  EXPECT_FALSE(document->DoFileSave());
  EXPECT_TRUE(document->IsModified());
  std::ifstream in(path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "old bytes");
  // The flag outlived the failed save, so the same document can be saved again; this time the flag
  // is cleared.
  document->failSave = false;
  EXPECT_TRUE(document->DoFileSave());
  EXPECT_FALSE(document->IsModified());
  std::ifstream again(path);
  bytes.assign((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "new bytes");
  // A view class that cannot be made leaves no frame and the document untouched.
  const int before = Children();
  // CView has no create operation, so no view can be made from it. Both ways in are tried: a
  // further frame for an open document, and a new document.
  TestTemplate broken(1102, VORN_RUNTIME_CLASS(TestDoc), VORN_RUNTIME_CLASS(TestChild), VORN_RUNTIME_CLASS(CView));
  EXPECT_EQ(broken.CreateNewFrame(document, nullptr), nullptr);
  EXPECT_EQ(broken.OpenDocumentFile(nullptr), nullptr);
  EXPECT_EQ(Children(), before);
  // A create operation answering null: the child's window is refused while it is made.
  static const CRuntimeClass nullView{"NullView", VORN_RUNTIME_CLASS(CView),
                                      []() -> CommandTarget* { return nullptr; }};
  // Here a create operation exists but returns null, so the failure comes later, while the child
  // window is being made, and the half-made window has to be taken back.
  TestTemplate refusing(1102, VORN_RUNTIME_CLASS(TestDoc), VORN_RUNTIME_CLASS(TestChild), &nullView);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(refusing.CreateNewFrame(document, nullptr), nullptr);
  EXPECT_EQ(refusing.OpenDocumentFile(nullptr), nullptr);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(refusing.Documents().empty());
  EXPECT_EQ(Children(), before);
  EXPECT_EQ(frame->MDIGetActive(), static_cast<CMDIChildWnd*>(document->Views()[0]->GetParentFrame()));
  // The failed attempts must not have left a view attached to the document.
  EXPECT_EQ(document->Views().size(), 1u);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vorn
