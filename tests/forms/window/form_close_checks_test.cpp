// The checks around editing and closing a form: whether a data-linked
// control may start editing its field, and the transaction question of a
// form whose work-area set is its own; and what an open form shows beside
// its controls: tool tips and the format bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/core/data_link.h"
#include "forms/core/rowset_editable.h"
#include "forms/core/control_aggregate.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/objects/database_object.h"
#include "data/objects/field_object.h"
#include "data/workarea/data_sessions.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "forms/services/designer.h"
#include "forms/language/form_life.h"
#include "host/os/characters.h"
#include "host/os/common_controls.h"
#include "host/os/input.h"
#include "host/os/modal_answers.h"
#include "tests/engine/test_support.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// The tests below run Qel lines and open tables, so the interpreter, the compiler and the data
// layer are started on top of the plain form fixture, and the data layer is shut down before the
// fixture goes. Modal answers are cleared on both sides, because one left in the queue by a failed
// test would answer a question of the next test.
struct FormCloseChecksTest : FormFixture {
  void SetUp() override {
    FormFixture::SetUp();
    InitInterpreter();
    InitCompiler();
    data::InitDataLayer();
    ClearModalAnswers();
  }
  void TearDown() override {
    ClearModalAnswers();
    data::ShutdownDataLayer();
    FormFixture::TearDown();
  }
};

TEST_F(FormCloseChecksTest, AControlMayEditItsFieldAsTheRowsetsStateAndTheFieldAllow) {
  struct Case {
    int state;
    bool live, readOnly, autoEdit, start;
    int editable, stateAfter;
  };
  using data::kStateBrowse, data::kStateEdit, data::kStateAppend, data::kStateFilter, data::kStateLocate,
      data::kStateClosed;
  // The columns are the four inputs, whether to start, the expected answer and the state
  // afterwards. The first and last rows differ only in start: both answer 1, but without it the
  // rowset stays in browse, and with it the state becomes edit. The two rows without autoEdit show
  // that it blocks an edit begun from browse, yet not one in a rowset already appending.
  const Case cases[] = {
      {kStateBrowse, true, false, true, false, 1, kStateBrowse},  // only asked, not started
      {kStateClosed, true, false, true, true, 0, kStateClosed},
      {kStateBrowse, false, false, true, true, 0, kStateBrowse},  // not live
      {kStateBrowse, true, true, true, true, 0, kStateBrowse},    // readOnly
      {kStateEdit, true, true, true, true, 0, kStateEdit},
      {kStateFilter, true, true, true, true, 1, kStateFilter},    // readOnly goes on in filter
      {kStateLocate, true, true, true, true, 1, kStateLocate},    // and in locate
      {kStateEdit, true, false, true, true, 1, kStateEdit},
      {kStateAppend, true, false, false, true, 1, kStateAppend},
      {kStateBrowse, true, false, false, true, 0, kStateBrowse},  // no autoEdit
      {kStateBrowse, true, false, true, true, 1, kStateEdit},     // beginEdit runs
  };
  // One form and one entry field serve all the cases, so each pass has to leave the entry's link
  // as it would be before the next one.
  CDefWind* form = new CDefWind();
  auto* entry = new TestControl(form, kKindEntryField);
  for (const Case& c : cases) {
    auto* rowset = new data::CRowset();
    rowset->state = c.state;
    rowset->live = c.live;
    rowset->autoEdit = c.autoEdit;
    auto* field = new data::CFieldProps(data::kFieldFree);
    field->fieldName = u"NAME";
    field->readOnly = c.readOnly;
    field->AttachRowset(rowset, 0);
    ISupports* object = field->GetDispatch();
    CVar cell{};
    cell.SetObject(object);
    entry->Link().Assign(cell);
    EXPECT_EQ(CheckRowsetEditable(*entry, c.start), c.editable) << c.state << " " << c.readOnly << c.autoEdit;
    EXPECT_EQ(rowset->state, c.stateAfter) << c.state;
    // Whatever the answer, and also when the check has begun an edit, the rowset must be left with
    // its notification of controls switched on.
    EXPECT_TRUE(rowset->notifyControls);
    CVar none{};
    // The entry outlives this pass's field and rowset, so its link is replaced before they are
    // released.
    none.SetString(std::u16string_view(u""));
    entry->Link().Assign(none);
    none.Release();
    cell.Release();
    // The field is detached from the rowset before the test gives up its references to the two.
    field->AttachRowset(nullptr, 0);
    object->Release();
    rowset->Release();
  }
  CVar none{};
  none.SetString(std::u16string_view(u""));
  entry->Link().Assign(none);
  EXPECT_EQ(CheckRowsetEditable(*entry, true), 1);  // no linked field
  entry->Release();
  form->Release();
}

// A line of Qel run in a work-area set, and the text an expression gives
// there; the set that was current comes back.
void RunIn(int slot, std::u16string_view line) {
  const int previous = data::ActivateWorkAreaSet(slot);
  // An error is caught here and recorded as a failure that does not stop the test, so the line
  // that puts the previous set back runs in either case.
  try {
    RunCommandLine(line);
  } catch (const RuntimeError& e) {
    ADD_FAILURE() << Utf16ToUtf8(line) << ": error " << e.number;
  }
  data::ActivateWorkAreaSet(previous);
}
std::u16string TextIn(int slot, std::u16string_view expression) {
  const int previous = data::ActivateWorkAreaSet(slot);
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* cell = EvaluateExpressionText(expression, buffer.data());
  // The text is copied while the cell still holds it, since the release follows. A missing or
  // non-character result becomes a marker text, which makes the caller's comparison fail with
  // something readable.
  std::u16string text = cell && cell->Is(kFlagCharacter) ? std::u16string(cell->View()) : u"(no text)";
  if (cell) cell->Release();
  data::ActivateWorkAreaSet(previous);
  return text;
}

TEST_F(FormCloseChecksTest, AnOpenTransactionOfTheFormsOwnSessionIsTheUsersToEndOrKeep) {
  const testing::ScratchFolder folder{"formclose"};
  const std::u16string table = Utf8ToUtf16((folder / "people").string());
  const int slot = data::NewSessionSlot();
  data::CreateSessionForSlot(slot);
  // The form window takes the set that is current when it is made, so the new slot is activated
  // first. The current set then goes back to 0, which means QueryClose is called from a different
  // set than the form's own.
  data::ActivateWorkAreaSet(slot);
  CDefFormWind* window = NewFormWindow();
  CFormObject* form = FormObjectOfWindow(window);
  ASSERT_TRUE(form);
  ASSERT_EQ(window->SessionSlot(), slot);
  data::ActivateWorkAreaSet(0);
  data::CDatabase* db = data::SessionOfSlot(slot)->CurrentOrDefaultDatabase();
  ASSERT_TRUE(db);
  // A table of the form's session in its database's folder (which its
  // transactions cover), changed inside each transaction.
  const std::u16string folderName = Utf8ToUtf16(folder.Text());
  ASSERT_EQ(data::EngineSetDirectory(db->handle, &folderName), 0);
  for (const std::u16string& line : {u"CREATE TABLE " + table + u" (name CHAR(10))", u"USE " + table,
                                     std::u16string(u"APPEND BLANK"), std::u16string(u"REPLACE name WITH 'Ann'")})
    RunIn(slot, line);
  ASSERT_EQ(TextIn(slot, u"TRIM(name)"), u"Ann");

  EXPECT_TRUE(QueryClose(*form));  // nothing open
  ASSERT_TRUE(data::BeginDatabaseTransaction(*db, 0, true));
  RunIn(slot, u"REPLACE name WITH 'Bob'");
  // The answer is queued before the call because QueryClose puts its question while it runs. The
  // number is the Win32 id of the button pressed: 2 is IDCANCEL, 7 is IDNO and 6 is IDYES.
  PushModalAnswer(u"box 2");  // cancel: the transaction and the form stay
  EXPECT_FALSE(QueryClose(*form));
  EXPECT_TRUE(db->inTransaction);
  EXPECT_EQ(TextIn(slot, u"TRIM(name)"), u"Bob");
  // QueryClose must give back the set that was current for its caller, here 0, even though the
  // transaction belongs to the form's slot.
  EXPECT_EQ(data::CurrentSessionSlot(), 0);
  // A refused close also has to take its mark down, so that the next QueryClose starts from the
  // same state as the first.
  EXPECT_FALSE(form->Life().askingClose);
  PushModalAnswer(u"box 7");  // no: rolled back
  EXPECT_TRUE(QueryClose(*form));
  EXPECT_FALSE(db->inTransaction);
  EXPECT_EQ(TextIn(slot, u"TRIM(name)"), u"Ann") << "the change was taken back";
  ASSERT_TRUE(data::BeginDatabaseTransaction(*db, 0, true));
  RunIn(slot, u"REPLACE name WITH 'Cid'");
  PushModalAnswer(u"box 6");  // yes: committed
  EXPECT_TRUE(QueryClose(*form));
  EXPECT_FALSE(db->inTransaction);
  EXPECT_EQ(TextIn(slot, u"TRIM(name)"), u"Cid") << "the change was kept";
  // Closing and reopening the table makes the next read come from the table itself and not from
  // the record buffer of the work area that made the change.
  RunIn(slot, u"USE");
  RunIn(slot, u"USE " + table);
  EXPECT_EQ(TextIn(slot, u"TRIM(name)"), u"Cid") << "and is in the table";

  // A set another form uses as well is not this form's to question.
  ASSERT_TRUE(data::BeginDatabaseTransaction(*db, 0, true));
  CDefFormWind* other = nullptr;
  // The second window is made while the same slot is current, so two forms now share it. No answer
  // is queued this time: the close is allowed without a question and the transaction stays open.
  data::ActivateWorkAreaSet(slot);
  other = NewFormWindow();
  data::ActivateWorkAreaSet(0);
  EXPECT_TRUE(QueryClose(*form));
  EXPECT_TRUE(db->inTransaction);
  // The close left this transaction running, so the test ends it before the table is closed, then
  // releases both windows, and ends the slot last.
  data::EndDatabaseTransaction(*db, false);
  RunIn(slot, u"USE");
  ReleaseFormWindow(other);
  ReleaseFormWindow(window);
  data::EndSessionSlot(slot);
}

// A control that counts what a closing form asks of it.
struct ClosingControl : TestControl {
  ClosingControl(IControlContainer* container, int kind) : TestControl(container, kind) {}
  bool pending = false, viewerChanged = false;
  int commits = 0, viewerAsked = 0, selectionsStored = 0, editorsReleased = 0;
  bool HasPendingEdit() override { return pending; }
  bool refuses = false;
  bool ValidateAndCommit() override {
    // The attempt is counted before the refusal is looked at, so refused commits count too. A
    // successful one clears pending, and the control then reports no unfinished edit if it is
    // asked again.
    ++commits;
    if (refuses) return false;
    pending = false;
    return true;
  }
  bool ViewerIsModified() override { return viewerChanged; }
  void ViewerCanClose() override { ++viewerAsked; }
  void StorePendingSelection() override { ++selectionsStored; }
  void ReleaseMemoEditor() override { ++editorsReleased; }
};

TEST_F(FormCloseChecksTest, AClosingFormFinishesEachControlsEditAsItsKindNeeds) {
  for (bool withoutQuestions : {false, true}) {
    CDefFormWind* window = NewFormWindow();
    CFormObject* form = FormObjectOfWindow(window);
    // The two kinds need different steps: the editor is asked about its viewer, and the combo box
    // stores its pending selection. Both must release their memo editor.
    auto* editor = new ClosingControl(form->Window(), kKindEditor);
    auto* combo = new ClosingControl(form->Window(), kKindComboBox);
    ASSERT_TRUE(vorn::OpenForm(*form));
    editor->pending = true;
    editor->viewerChanged = true;
    // With this style bit the pending edit is not committed, so commits stays 0 instead of 1,
    // while the remaining closing steps are still expected.
    if (withoutQuestions) form->Values().styleBits |= kStyleSkipCanClose;
    CloseFormWindow(*form, 0, true);
    EXPECT_EQ(form->Handle(), nullptr);
    EXPECT_EQ(editor->commits, withoutQuestions ? 0 : 1) << withoutQuestions;
    // The viewer question and the stored selection may happen more than once during a close, but
    // releasing the memo editor must happen exactly once per control.
    EXPECT_GE(editor->viewerAsked, 1);
    EXPECT_GE(combo->selectionsStored, 1);
    EXPECT_EQ(editor->editorsReleased, 1);
    EXPECT_EQ(combo->editorsReleased, 1);
    ReleaseFormWindow(window);
  }
}

TEST_F(FormCloseChecksTest, AFormMayCloseOnlyWhenEachOfItsSubformsMayClose) {
  CDefFormWind* window = NewFormWindow();
  CFormObject* form = FormObjectOfWindow(window);
  CDefFormWind* subWindow = NewFormWindow();
  CFormObject* sub = FormObjectOfWindow(subWindow);
  auto* entry = new ClosingControl(sub->Window(), kKindEntryField);
  entry->pending = true;
  entry->refuses = true;  // its valid check fails
  // The refusing entry is the subform's focus control and has a pending edit, so closing the
  // subform has to go through its ValidateAndCommit. The parent has no such control itself; its
  // refusal can only come from the subform.
  sub->Window()->SetFocusControl(entry);
  window->SubForms()->Append(sub->LanguageObject());
  EXPECT_FALSE(QueryClose(*form));
  // The refusal comes from one level down, so the marks of both forms have to be cleared on the
  // way back.
  EXPECT_FALSE(form->Life().askingClose);
  EXPECT_FALSE(sub->Life().askingClose);
  entry->refuses = false;
  EXPECT_TRUE(QueryClose(*form));
  // The subform leaves the parent's list and drops its focus control before its window is
  // released, so neither still refers to something that is gone.
  window->SubForms()->Remove(sub->LanguageObject());
  sub->Window()->SetFocusControl(nullptr);
  ReleaseFormWindow(subWindow);
  ReleaseFormWindow(window);
}

TEST_F(FormCloseChecksTest, OverABackgroundOnlyTheTransparentControlsMakeTheirWindowsAgain) {
  for (bool background : {false, true}) {
    CDefFormWind* window = NewFormWindow();
    CFormObject* form = FormObjectOfWindow(window);
    if (background) window->SetBackgroundImage(u"paper.bmp");
    auto* clear = new TestControl(form->Window(), kKindText);
    clear->Aggregate()->transparent = true;
    auto* solid = new TestControl(form->Window(), kKindText);
    ASSERT_TRUE(vorn::OpenForm(*form));
    // The test control records the messages its window receives, so the number of WM_CREATE
    // entries is the number of times the window was made. Over a background the transparent
    // control reaches 2, the solid one stays at 1.
    auto creations = [](TestControl* c) { return std::count(c->messages.begin(), c->messages.end(), WM_CREATE); };
    EXPECT_EQ(creations(clear), background ? 2 : 1) << background;
    EXPECT_EQ(creations(solid), 1) << background;
    // After the window has been made again, the control must hold the handle of the new window,
    // not of the destroyed one.
    EXPECT_TRUE(IsWindow(clear->WindowHandle()));
    CloseForm(*form, 0, nullptr);
    ReleaseFormWindow(window);
  }
}

TEST_F(FormCloseChecksTest, ARunningFormWantsTheFormatBarOnlyWithAVisibleEditor) {
  struct Bar : IDesignerServices {
    // The value -1 means the form has said nothing about the bar. It is set again for each kind,
    // so the expected 0 for a text control proves an explicit request to hide it.
    int wanted = -1;
    void ShowTextFormatBar(CDefWind*, bool on) override { wanted = on ? 1 : 0; }
  } bar;
  RegisterDesignerServices(&bar);
  for (int kind : {kKindText, kKindEditor}) {
    bar.wanted = -1;
    CDefFormWind* window = NewFormWindow();
    CFormObject* form = FormObjectOfWindow(window);
    auto* control = new TestControl(form->Window(), kind);
    // The control is made visible before the form opens, because the bar is decided during the
    // opening.
    control->style |= WS_VISIBLE;
    ASSERT_TRUE(vorn::OpenForm(*form));
    EXPECT_EQ(bar.wanted, kind == kKindEditor ? 1 : 0) << kind;
    CloseForm(*form, 0, nullptr);
    ReleaseFormWindow(window);
  }
  // The bar is a local object, so it is unregistered before the function returns and its address
  // becomes invalid.
  RegisterDesignerServices(nullptr);
}

TEST_F(FormCloseChecksTest, TheControlsSpeedTipsAreToolTipsOfTheOpenWindowOnly) {
  CDefFormWind* window = NewFormWindow();
  CFormObject* form = FormObjectOfWindow(window);
  auto* tipped = new TestControl(form->Window(), kKindEntryField);
  tipped->Aggregate()->speedTip = u"Order number";
  new TestControl(form->Window(), kKindEntryField);  // no tip: no tool
  ASSERT_TRUE(vorn::OpenForm(*form));
  // The handle is kept in a local because the window forgets it on closing. The last checks need
  // both: the form's pointer is null and the tool tip window itself is destroyed.
  HWND tips = window->ToolTips();
  ASSERT_TRUE(tips && IsWindow(tips));
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  char16_t text[80] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // A tool is found by its owner window and its id together. Here the id is the control's own
  // window handle and the owner is that window's parent; if either differed, no text would be
  // returned.
  tool.hwnd = GetParent(tipped->WindowHandle());
  tool.uId = reinterpret_cast<UINT_PTR>(tipped->WindowHandle());
  tool.lpszText = text;
  // The 80 passed along is the length of the text buffer in characters and must match its
  // declaration.
  SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(std::u16string(text), u"Order number");
  CloseForm(*form, 0, nullptr);
  EXPECT_EQ(window->ToolTips(), nullptr);
  EXPECT_FALSE(IsWindow(tips));
  ReleaseFormWindow(window);
}

}  // namespace
}  // namespace vorn
