// The SQL designer's host side: the statement check (on the scanner's text,
// as every save and run applies it), and the messages between the view and
// an editor window that records what it is sent and answers as the
// protocol says, and the missing editor library.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/objects/query_builder.h"
#include "data/objects/sql_text.h"
#include "design/sql/sql_designer.h"
#include "engine/interp/exceptions.h"
#include "engine/services/app.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/icons.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "queryeditor/query_messages.h"
#include "tests/engine/quiet_application.h"

namespace vorn {
namespace {

using queryeditor::GQM_GETSQL;
using queryeditor::GQM_LOADSQL;
using queryeditor::GQM_MODIFIED;
using queryeditor::GQM_REGISTEREDIT;

// Checks which statements the designer accepts, then plays the editor's half of its message
// protocol. ScannedIsValid() passes text through the parser first, so the check sees the scanner's
// statement and not the raw text. For the protocol, the fixture nests a view in a top window, a
// recording editor in the view and an edit control in the editor: the document sends its requests
// to the editor, and the editor's notices are sent to the view. The editor's window procedure
// writes to the running test's Recording through a global pointer, which has to be set for as long
// as those windows exist.
bool ScannedIsValid(std::u16string_view text) {
  data::CSqlParse parse;
  parse.Scan(text, false);
  return IsDesignableSelect(parse.Statement());
}

// A statement needs the whole word select and something to select; a from clause is optional, as
// "select count(*)" shows. "selected" must not pass as select, and a leading "--Database:" line
// does not count against the statement.
TEST(SqlDesignerCheck, SelectWithASelectListOnly) {
  struct Case {
    const char16_t* text;
    bool valid;
  };
  const Case cases[] = {
      {u"select * from T", true},
      {u"SELECT * FROM T", true},
      {u"   select * from T", true},
      {u"select *\t\r\nfrom T", true},
      {u"select\t*\nfrom T", true},
      {u"select count(*)", true},
      {u"--Database:sales\r\nselect name from T", true},
      {u"select from T", false},
      {u"select   from T", false},
      {u"select", false},
      {u"UPDATE T SET a = 1", false},
      {u"selected from T", false},
      {u"", false},
      {u"  \r\n", false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ScannedIsValid(cases[i].text), cases[i].valid) << "case " << i;
}

// The editor window: every message written down; the statement answered
// through GQM_GETSQL; the load record's texts copied while they live.
struct Recording {
  std::vector<std::pair<UINT, WPARAM>> messages;
  // Narrow text, as the protocol carries it, so its size is a count of bytes.
  std::string statement = "select * from T";
  std::string text, location, driver;
  uintptr_t handle = 0;
  int closes = 0;
};
// A window procedure is handed no test object, so the current recording is found through this
// pointer.
Recording* recording = nullptr;

LRESULT RecordingEditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only these three are noted; messages from creating or painting the window would upset the
  // counts the tests compare.
  if (message == GQM_LOADSQL || message == GQM_GETSQL || message == WM_CLOSE)
    recording->messages.emplace_back(message, wParam);
  // The length leaves out the terminator: "select * from T" answers 15, and the copy below then
  // fills 16 bytes.
  if (message == GQM_GETSQL && wParam == queryeditor::kGetSqlLength)
    return static_cast<LRESULT>(recording->statement.size());
  if (message == GQM_GETSQL && wParam == queryeditor::kGetSqlCopy) {
    char* buffer = reinterpret_cast<char*>(lParam);
    recording->statement.copy(buffer, recording->statement.size());
    // std::string::copy writes no terminator, so it is added here.
    buffer[recording->statement.size()] = '\0';
    return 1;
  }
  if (message == GQM_LOADSQL) {
    const auto* record = reinterpret_cast<const queryeditor::GqmSourceRecord*>(lParam);
    recording->text = record->text;
    recording->location = record->database;
    recording->driver = record->driver;
    recording->handle = record->handle;
    return 1;
  }
  if (message == WM_CLOSE) {
    ++recording->closes;
    DestroyWindow(window);
    // Handled here in full; DefWindowProcW would answer WM_CLOSE by destroying the window a second
    // time.
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

struct SqlDesignerProtocolTest : ::testing::Test {
  testing::QuietApplication quiet;
  CWinApp app;
  Recording record;
  HWND top = nullptr, editor = nullptr, edit = nullptr;
  // Plain pointers, because the view's window owns both objects: they go when it is destroyed and
  // are never deleted here.
  CVisualSqlDoc* doc = nullptr;
  CVisualSqlView* view = nullptr;

  void SetUp() override {
    RegisterApplicationServices(&quiet);
    recording = &record;
    // A window class lasts for the whole process while the fixture is built anew for each test;
    // registering the same name again would fail the assertion.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = RecordingEditorProc;
      wc.lpszClassName = u"SqlDesignerRecordingEditor";
      ASSERT_NE(RegisterClassExW(&wc), 0);
      registered = true;
    }
    top = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    doc = new CVisualSqlDoc;
    view = new CVisualSqlView;
    // The view frees itself with its window, which is why it is made with new and has no delete.
    view->deleteOnDestroy = true;
    ASSERT_TRUE(view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, CWnd::FromHandle(top), 1));
    doc->AddView(view);
    editor = CreateWindowExW(0, u"SqlDesignerRecordingEditor", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, view->hwnd,
                             nullptr, nullptr, nullptr);
    edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, editor, nullptr, nullptr, nullptr);
    // From here on the document knows where to send its requests.
    doc->SetEditorWindow(editor);
  }
  void TearDown() override {
    // The view's window takes the view and, as its last view, the document.
    if (view && IsWindow(view->hwnd)) view->DestroyWindow();
    if (top) DestroyWindow(top);
    // Cleared only after the windows are gone, since the editor's procedure writes through it
    // without a check.
    recording = nullptr;
    RegisterApplicationServices(nullptr);
  }
};

TEST_F(SqlDesignerProtocolTest, StatementComesBackWithItsLengthFirst) {
  EXPECT_EQ(doc->GetSqlText(), u"select * from T");
  ASSERT_EQ(record.messages.size(), 2u);
  EXPECT_EQ(record.messages[0], std::make_pair(GQM_GETSQL, queryeditor::kGetSqlLength));
  EXPECT_EQ(record.messages[1], std::make_pair(GQM_GETSQL, queryeditor::kGetSqlCopy));
  // No statement: the copy is not asked for.
  record.statement.clear();
  // Forgets the first exchange, so the single message counted below is the new length request,
  // answered with 0.
  record.messages.clear();
  EXPECT_EQ(doc->GetSqlText(), u"");
  EXPECT_EQ(record.messages.size(), 1u);
}

TEST_F(SqlDesignerProtocolTest, LoadSendsTheStatementWithTheDefaultLocation) {
  // No database and no file name, which leaves the location to its default.
  doc->TakeBuilder(std::make_unique<data::CQueryBuilder>(nullptr, u"", u"", nullptr));
  doc->LoadSql(u"select name from T");
  ASSERT_EQ(record.messages.size(), 1u);
  EXPECT_EQ(record.messages[0], std::make_pair(GQM_LOADSQL, queryeditor::kLoadSqlText));
  EXPECT_EQ(record.text, "select name from T");
  EXPECT_FALSE(record.location.empty());  // the current folder of a query without a database
  EXPECT_EQ(record.driver, "");
  EXPECT_EQ(record.handle, 0u);
}

TEST_F(SqlDesignerProtocolTest, RegisteredEditsAreSubclassedOnce) {
  // A null edit handle is answered with 1 like any other, but adds nothing to the list.
  EXPECT_EQ(SendMessageW(view->hwnd, GQM_REGISTEREDIT, 0, 0), 1);
  EXPECT_TRUE(view->Edits().empty());
  EXPECT_EQ(SendMessageW(view->hwnd, GQM_REGISTEREDIT, reinterpret_cast<WPARAM>(edit), 0), 1);
  ASSERT_EQ(view->Edits().size(), 1u);
  EXPECT_EQ(view->Edits()[0]->hwnd, edit);
  // The same object, not just the same handle: the view's wrapper is the one permanently attached
  // to the edit window.
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), view->Edits()[0].get());
}

// The view counts as busy only while its callback runs: true inside it, false again once the
// message has been answered.
TEST_F(SqlDesignerProtocolTest, ModifiedMarksTheDocumentAndTellsTheViewBusy) {
  int told = 0;
  bool busyWhenTold = false;
  view->changed = [&] {
    ++told;
    busyWhenTold = view->Busy();
  };
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(SendMessageW(view->hwnd, GQM_MODIFIED, 0, 0), 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(busyWhenTold);
  EXPECT_FALSE(view->Busy());
}

TEST_F(SqlDesignerProtocolTest, TheViewIsADesignSurfaceOfItsQueryFile) {
  doc->TakeBuilder(std::make_unique<data::CQueryBuilder>(nullptr, u"custlist.sql", u"", nullptr));
  // Asked and compared through the IDesignSurface base, as the interface pointer need not equal
  // the address of the view object.
  auto* surface = QueryAs<IDesignSurface>(static_cast<IDesignSurface*>(view), kIidDesignSurface);
  ASSERT_EQ(surface, static_cast<IDesignSurface*>(view));
  // An interface id the view does not know gives null.
  EXPECT_EQ(surface->QueryInterface(12345), nullptr);
  EXPECT_EQ(surface->SourceFileKind(), 32);
  EXPECT_EQ(surface->IsFormSurface(), 0);
  EXPECT_EQ(surface->SurfaceObject(), nullptr);
  EXPECT_EQ(surface->FileNameBuffer(), u"custlist.sql");
  surface->SetModified(true);
  EXPECT_TRUE(doc->IsModified());
  surface->SetModified(false);
  EXPECT_FALSE(doc->IsModified());
}

TEST(SqlDesignerFrame, ItsWindowClassCarriesTheDesignerIcon) {
  HMODULE module = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(module, nullptr);
  HINSTANCE previous = CurrentResourceHandle();
  SetCurrentResourceHandle(module);
  // The resource handle is global, so it is put back even when an ASSERT leaves the test early,
  // and before the library it points into is freed.
  struct Restore {
    HINSTANCE previous;
    HMODULE module;
    ~Restore() {
      SetCurrentResourceHandle(previous);
      FreeLibrary(module);
    }
  } restore{previous, module};
  // Declared after the guard, so it is destroyed before the library is released.
  CVisualSqlWnd frame;
  CREATESTRUCTW create{};
  // This only settles the window class; no window is created.
  ASSERT_TRUE(frame.PreCreateWindow(create));
  ASSERT_NE(create.lpszClass, nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(nullptr, create.lpszClass, &wc));
  // The class is made only when the library holds icon 7.
  EXPECT_NE(wc.hIcon, nullptr);
}

TEST_F(SqlDesignerProtocolTest, ClosingTheDocumentClosesTheEditorFirst) {
  doc->OnCloseDocument();
  // Closing has freed the document and the view. Clearing both pointers keeps TearDown from
  // reading a deleted view.
  doc = nullptr;
  view = nullptr;
  // Counted in the WM_CLOSE branch, so the editor was asked to close and not merely destroyed
  // along with its parent.
  EXPECT_EQ(record.closes, 1);
  EXPECT_FALSE(IsWindow(editor));
}

TEST(SqlDesignerOpening, MissingLibraryOpensNothing) {
  testing::QuietApplication quiet;
  RegisterApplicationServices(&quiet);
  // Compared as a difference, because other tests in the same process may have loaded the library.
  const QueryLibraryCounts before = QueryLibraryUse();
  try {
    OpenQueryDesignerWindow(std::make_unique<data::CQueryBuilder>(nullptr, u"q.sql", u"", nullptr));
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 305u);
    EXPECT_EQ(e.argument, u"GRAFQUERY.DLL");
  }
  // The failed opening leaves no document behind as the current one.
  EXPECT_EQ(CVisualSqlDoc::Current(), nullptr);
  EXPECT_EQ(QueryLibraryUse().loads, before.loads);
  RegisterApplicationServices(nullptr);
}

}  // namespace
}  // namespace vorn
