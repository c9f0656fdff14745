// The per-control aggregate over test controls: tab order, placing by
// move() and the metric, focus, locking, the design-source and render
// faces, the mouse pointer, group, and the rowset notices.
#include "forms/core/control_aggregate.h"

#include "forms/core/container_control.h"
#include "forms/core/metrics.h"
#include "host/os/controls.h"
#include "engine/services/keyboard.h"
#include "host/os/input.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// A control that counts what the aggregate asks of it.
class CountingControl final : public TestControl {
 public:
  using TestControl::TestControl;
  int commits = 0, redraws = 0;
  std::vector<std::pair<ISupports*, int>> heard;
  // The three overrides only record and do not call the base, so the counts show exactly what the
  // aggregate asked for. The rowset pointers in heard are kept for comparison and hold no
  // reference.
  void CommitValue() override { ++commits; }
  void UpdateDisplay() override { ++redraws; }
  void HearRowsetNotice(ISupports* rowset, int code) override { heard.emplace_back(rowset, code); }
};

using Aggregate = FormFixture;

TEST_F(Aggregate, BeforeSkipsNonVisualEntriesWrapsAndMovesInTheOrder) {
  auto* form = new CDefWind();
  auto* a = new TestControl(form, kKindPushButton);
  auto* b = new TestControl(form, kKindPushButton);
  new TestControl(form, kKindNone);
  new TestControl(form, kKindNone);
  // Before() names the next visual control in the list, and a control with none after it gets the
  // first one. The two entries of kind none stand behind b and are passed over.
  EXPECT_EQ(a->Aggregate()->Before(), b);
  EXPECT_EQ(b->Aggregate()->Before(), a);  // only non-visual entries follow: the first
  // Writing moves the control to the other's place in the order.
  auto* pane = new CPellanPane(form);
  ISupports* paneObject = pane->GetLanguageObject();
  // The argument is the other control's language object. The list a, b, none, none, pane becomes
  // b, none, none, pane, a, so a takes index 4, where the pane stood.
  a->Aggregate()->SetBefore(paneObject);
  EXPECT_EQ(form->ControlAt(4), a);
  EXPECT_EQ(a->Index(), 4);
  // ErrorOf gives the error number, a space and the error's argument, which is empty for 126. An
  // object that is no control is refused in the same way as null.
  EXPECT_EQ(ErrorOf([&] { a->Aggregate()->SetBefore(nullptr); }), "126 ");
  ISupports* plain = NewPlainObject()->Self();
  EXPECT_EQ(ErrorOf([&] { a->Aggregate()->SetBefore(plain); }), "126 ");
  plain->Release();
  EXPECT_EQ(form->ControlAt(4), a);  // refused: nothing moved
  // An index of -1 stands for a control in no list, which has nothing before or after it. The true
  // index is put back at once, because it has to match the list again before the form is released.
  a->SetIndex(-1);
  EXPECT_EQ(a->Aggregate()->Before(), nullptr);
  a->SetIndex(4);
  form->SetRunMode(false);  // a running form leaves its non-visual entries to their owners
  form->Release();
}

TEST_F(Aggregate, FirstParentAndFormOfControlsInAContainer) {
  auto* form = new CDefWind();
  auto* pane = new CPellanPane(form);
  ISupports* paneObject = pane->GetLanguageObject();
  EXPECT_EQ(pane->Aggregate()->First(), nullptr);
  auto* inner = new CPellanPane(pane);
  inner->GetLanguageObject();
  EXPECT_EQ(pane->Aggregate()->First(), inner);
  auto* child = new TestControl(inner, kKindPushButton);
  EXPECT_EQ(child->Aggregate()->First(), nullptr);  // holds no controls
  CVar v;
  v.MakeEmpty();
  ASSERT_TRUE(GetMemberByName(paneObject, u"first", v));
  // By name the answer is the control's language object, while First() called directly gives the
  // control itself.
  EXPECT_EQ(v.GetObject(), inner->LanguageObject());
  v.Release();
  v.MakeEmpty();
  ASSERT_TRUE(GetMemberByName(inner->LanguageObject(), u"parent", v));
  EXPECT_EQ(v.GetObject(), paneObject);
  v.Release();
  form->Release();
}

TEST_F(Aggregate, MoveWritesTheGivenValuesAndChecksItsArguments) {
  auto* form = OpenForm();
  form->SetMetric(kMetricPixels);
  auto* c = new TestControl(form, kKindPushButton);
  c->CreateWindowIfNeeded();
  const double four[] = {10, 20, 30, 40};
  // The values are left, top, width and height, in the form's metric, and the count says how many
  // are given. Those left out keep what they had, as the call with one value shows.
  c->Aggregate()->Move(4, four);
  const RECT r = RectIn(c->WindowHandle(), form->hwnd);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 30);
  EXPECT_EQ(r.bottom - r.top, 40);
  const double one[] = {5};
  c->Aggregate()->Move(1, one);  // left alone
  EXPECT_EQ(c->Left(0, false), 5);
  EXPECT_EQ(c->Top(0, false), 20);
  EXPECT_EQ(ErrorOf([&] { c->Aggregate()->Move(0, nullptr); }), "58 1");
  const double five[] = {1, 2, 3, 4, 5};
  // The count is checked before anything is written: left stays 5 and does not become the 1 from
  // the refused list. The number after the error code is the limit that was missed, at least 1 or
  // at most 4.
  EXPECT_EQ(ErrorOf([&] { c->Aggregate()->Move(5, five); }), "59 4");
  EXPECT_EQ(c->Left(0, false), 5);
  form->Release();
}

TEST_F(Aggregate, MetricWrittenConvertsThePlaceIntoTheFormsMetric) {
  auto* form = OpenForm();
  form->SetMetric(kMetricChars);
  auto* c = new TestControl(form, kKindPushButton);
  c->Left(10, true);
  // The stored number is taken as being in the metric written and is converted into the form's: 10
  // now means 10 pixels and turns into fewer than 10 characters. The control goes on answering the
  // form's metric, and metricSet records that one was written.
  c->Aggregate()->SetMetric(kMetricPixels);
  EXPECT_DOUBLE_EQ(c->Left(0, false), form->ConvertX(kMetricPixels, kMetricChars, 10));
  EXPECT_LT(c->Left(0, false), 10);
  EXPECT_EQ(c->Aggregate()->Metric(), kMetricChars);
  EXPECT_TRUE(c->Aggregate()->metricSet);
  form->Release();
}

TEST_F(Aggregate, SetFocusWithoutAWindowIsRememberedByTheContainer) {
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindEntryField);
  EXPECT_EQ(c->Aggregate()->SetFocus(), 1);
  EXPECT_EQ(form->GetFocusControl(), static_cast<CWnd*>(c));
  // Releasing the control clears the container's record of it.
  c->Aggregate()->ReleaseControl();
  EXPECT_EQ(form->GetFocusControl(), nullptr);
  form->Release();
}

TEST_F(Aggregate, LockHoldsTheControlAndItsObjectUntilUnlocked) {
  auto* form = new CDefWind();
  auto* pane = new CPellanPane(form);
  ISupports* object = pane->GetLanguageObject();
  auto* lock = static_cast<ILockObjectOverload*>(pane->QueryInterface(kIidLockObjectOverload));
  ASSERT_NE(lock, nullptr);
  // Other holders already count here, so the test compares against this number and not against a
  // fixed one. Lock adds one reference to the language object, and the matching Unlock takes it
  // off.
  const uint32_t before = RefcountRoutine(object);
  lock->Lock();
  EXPECT_EQ(RefcountRoutine(object), before + 1);
  lock->Unlock();
  EXPECT_EQ(RefcountRoutine(object), before);
  form->Release();
}

TEST_F(Aggregate, DesignSourceAndRenderFaces) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  auto* c = new TestControl(form, kKindPushButton);
  auto* stream = static_cast<IStreamInstance*>(c->QueryInterface(kIidStreamInstance));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->GetItemDetailText(), u"parentObj, name");
  EXPECT_EQ(stream->GetDesignKind(), 0);
  auto* final = static_cast<IFinalStream*>(c->QueryInterface(kIidFinalStreamLines));
  ASSERT_NE(final, nullptr);
  EXPECT_EQ(final->FinalStreamCount(), 0);  // a form is no page template
  auto* render = static_cast<IRender*>(c->QueryInterface(kIidRender));
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->CanRender(nullptr), 1);
  EXPECT_EQ(render->RenderWord(0, false), 1);
  c->Left(10, true);
  c->Top(20, true);
  c->Width(30, true);
  c->Height(40, true);
  // The answer holds edges, not sizes: right is (10 + 30) * 15 = 600 and bottom is (20 + 40) * 15
  // = 900.
  RECT twips = render->RenderRect({}, false);
  EXPECT_EQ(twips.left, 150);  // 15 twips a pixel at 96 per inch
  EXPECT_EQ(twips.top, 300);
  EXPECT_EQ(twips.right, 600);
  EXPECT_EQ(twips.bottom, 900);
  // Every read answers the current geometry, also with an empty pixel rectangle.
  c->SetPixelRect({0, 0, 0, 0});
  twips = render->RenderRect({}, false);
  EXPECT_EQ(twips.right, 0);
  // Written in twips and divided by 15: left 300 / 15 = 20, top 150 / 15 = 10, width (1500 - 300)
  // / 15 = 80, height (750 - 150) / 15 = 40.
  twips = render->RenderRect({300, 150, 1500, 750}, true);
  EXPECT_EQ(c->Left(0, false), 20);
  EXPECT_EQ(c->Top(0, false), 10);
  EXPECT_EQ(c->Width(0, false), 80);
  EXPECT_EQ(c->Height(0, false), 40);
  EXPECT_EQ(twips.right, 1500);
  EXPECT_EQ(c->QueryInterface(kIidFinalStream), nullptr);  // no form window: nothing answers 60
  form->Release();
}

// Slots 24 and 27 keep a word each, apart from each other; slot 22
// answers 0 whatever it is given.
TEST_F(Aggregate, TheUnnamedSlotsKeepTheirOwnWords) {
  RegisterAggregateMembers();
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindPushButton);
  ISupports* props = c->QueryInterface(kIidControlAggregateProps);
  ASSERT_NE(props, nullptr);
  auto call = [&](unsigned slot, int32_t value, int set) {
    AccessorValue v;
    v.integer = value;
    CallInterfaceOperation(kIidControlAggregateProps, slot, props, &v, set);
    // Returns what the operation left in the cell, after a write too. That is how a 5 written to
    // slot 22 comes back as 0, and how a read that goes in with 99 comes back with the stored
    // word.
    return v.integer;
  };
  EXPECT_EQ(call(24, 99, 0), 0);
  EXPECT_EQ(call(24, 7, 1), 7);
  EXPECT_EQ(call(27, -1, 1), -1);
  EXPECT_EQ(call(24, 0, 0), 7);
  EXPECT_EQ(call(27, 0, 0), -1);
  EXPECT_EQ(call(22, 5, 1), 0);
  form->Release();
}

TEST_F(Aggregate, MousePointerGivesTheControlItsCursor) {
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindPushButton);
  auto* image = new TestControl(form, kKindImage);
  c->Aggregate()->SetMousePointer(2);
  EXPECT_EQ(c->mouseCursor, LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_CROSS)));
  // 1 means that the control has set the cursor itself, 0 that the choice is left to the window.
  // An Image answers 1 even with no pointer given.
  EXPECT_EQ(c->ApplyMousePointer(), 1);
  EXPECT_EQ(GetCursor(), c->mouseCursor);
  c->Aggregate()->SetMousePointer(13);  // the common-controls module's cursor, from our resources
  ASSERT_NE(c->mouseCursor, nullptr);
  EXPECT_NE(c->mouseCursor, LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
  EXPECT_EQ(CPellanPanelAg::PointerCursor(13), c->mouseCursor);  // loaded once
  // A number without a cursor falls back to the arrow, while 0 takes the control's cursor away
  // altogether.
  c->Aggregate()->SetMousePointer(99);
  EXPECT_EQ(c->mouseCursor, LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
  c->Aggregate()->SetMousePointer(0);
  EXPECT_EQ(c->mouseCursor, nullptr);
  EXPECT_EQ(c->ApplyMousePointer(), 0);  // the window keeps its own
  EXPECT_EQ(image->ApplyMousePointer(), 1);  // an Image shows the arrow
  EXPECT_EQ(c->Aggregate()->MousePointerValue(), 0);
  form->Release();
}

TEST_F(Aggregate, GroupIsALogicalOrATextAndSetsTheGroupStyle) {
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindRadioButton);
  CVar v;
  v.MakeEmpty();
  v.SetLogical(1);
  c->Aggregate()->Group(&v, true);
  EXPECT_NE(c->style & WS_GROUP, 0u);
  EXPECT_FALSE(c->Aggregate()->GroupIsText());
  v.SetString(std::u16string_view(u"sizes"));
  c->Aggregate()->Group(&v, true);
  EXPECT_EQ(c->style & WS_GROUP, 0u);  // a text group counts as false
  EXPECT_TRUE(c->Aggregate()->GroupIsText());
  CVar back;
  back.MakeEmpty();
  // A read gives back the type that was written, so here the text and not the logical it counts
  // as.
  c->Aggregate()->Group(&back, false);
  EXPECT_EQ(std::u16string(back.View()), u"sizes");
  back.Release();
  v.Release();
  form->Release();
}

TEST_F(Aggregate, WindowsFollowEnabledAndBorderStyle) {
  auto* form = OpenForm();
  auto* combo = new TestControl(form, kKindComboBox, u"ComboBox");
  combo->CreateWindowIfNeeded();
  combo->messages.clear();
  combo->Aggregate()->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(combo->WindowHandle()));
  EXPECT_TRUE(combo->Got(CB_SHOWDROPDOWN));  // its list closes
  // The border style reaches a window that already exists: 7 puts the sunken edge on and 3 takes
  // it off. The refused 11 leaves 3 in force.
  combo->Aggregate()->SetBorderStyle(7);
  EXPECT_NE(GetWindowLongW(combo->WindowHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  combo->Aggregate()->SetBorderStyle(3);
  EXPECT_EQ(GetWindowLongW(combo->WindowHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(ErrorOf([&] { combo->Aggregate()->SetBorderStyle(11); }), "192 ");
  EXPECT_EQ(combo->Aggregate()->BorderStyle(), 3);
  form->Release();
}

TEST_F(Aggregate, EditCommandsAndKeysGoToTheFocusWindow) {
  auto* form = OpenForm();
  auto* c = new TestControl(form, kKindEntryField, u"EDIT");
  c->Aggregate()->EditCommand(57635);  // no window: nothing to send to
  c->CreateWindowIfNeeded();
  c->messages.clear();
  for (unsigned command : {57635u, 57634u, 57637u}) c->Aggregate()->EditCommand(command);
  EXPECT_EQ(std::count(c->messages.begin(), c->messages.end(), WM_COMMAND), 3);
  // Keys waiting from elsewhere would be counted as the first ones, so the buffer is emptied
  // before the call, and again at the end so that these two stay behind for no other test.
  FlushTypeAhead();
  c->Aggregate()->Keyboard(u"ab");
  EXPECT_EQ(GetFocus(), c->WindowHandle());
  // Positions count from 1, and peeking leaves the keys in the buffer.
  EXPECT_EQ(PeekKey(1), std::optional<int32_t>('a'));
  EXPECT_EQ(PeekKey(2), std::optional<int32_t>('b'));
  FlushTypeAhead();
  form->Release();
}

TEST_F(Aggregate, RowsetNoticesCommitRedrawAndAlwaysReachTheControlLast) {
  auto* form = OpenForm();
  auto* c = new CountingControl(form, kKindEntryField, u"EDIT");
  c->CreateWindowIfNeeded();
  ISupports* rowset = NewPlainObject()->Self();
  struct Case {
    int code;
    int commits, redraws;
  };
  const Case cases[] = {
      {16, 0, 0}, {4, 0, 0}, {15, 0, 0}, {28, 0, 0},  // nothing of their own
      {5, 1, 0},  {0, 1, 0},                          // unknown: the edited value is committed
      {14, 0, 1}, {17, 0, 1}, {18, 0, 1}, {21, 0, 1},  // the value shows again
  };
  for (const Case& k : cases) {
    // Counters start again for each code, so every row of the table stands alone. Whatever else a
    // code does, the control itself hears of it exactly once.
    c->commits = c->redraws = 0;
    c->heard.clear();
    EXPECT_TRUE(c->Aggregate()->Notify(rowset, k.code));
    EXPECT_EQ(c->commits, k.commits) << k.code;
    EXPECT_EQ(c->redraws, k.redraws) << k.code;
    ASSERT_EQ(c->heard.size(), 1u) << k.code;
    EXPECT_EQ(c->heard[0], std::make_pair(rowset, k.code));
  }
  // Under the user's typing an edited row does not redraw the control.
  SetFocus(c->WindowHandle());
  // Cleared after the focus is set, so that a redraw caused by gaining focus does not count. With
  // the focus in the control code 18 no longer redraws it, but code 17 still does.
  c->redraws = 0;
  c->Aggregate()->Notify(rowset, 18);
  EXPECT_EQ(c->redraws, 0);
  c->Aggregate()->Notify(rowset, 17);
  EXPECT_EQ(c->redraws, 1);
  rowset->Release();
  form->Release();
}

}  // namespace
}  // namespace vorn
