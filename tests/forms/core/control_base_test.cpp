// The control base: its place in the form's metric and in pixels, pages,
// anchors, deferred windows and the life of its window.
#include "forms/core/control_base.h"

#include "engine/interp/value_access.h"
#include "engine/objects/method_args.h"
#include "host/os/gdi.h"
#include "forms/core/metrics.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct ControlBase : FormFixture {
  // The error a call raises, as its number (0 for none).
  template <class F>
  static int ErrorOf(F call) {
    // Only the program's own runtime errors are turned into a number. Any other exception passes
    // through and fails the test.
    try {
      call();
    } catch (const RuntimeError& e) {
      return e.number;
    }
    return 0;
  }
};

TEST_F(ControlBase, WidthMinusOneOnlyLetsTheControlSizeItselfAgain) {
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindCheckBox);
  c->SetInitialRect({10, 20, 90, 40});
  c->Width(30, true);
  ASSERT_TRUE(c->WidthSetExplicitly());
  const RECT before = c->GetPixelRect();
  // -1 is a signal, not a size: it clears the mark that the width was set by hand and leaves the
  // stored 30 and the pixel rectangle alone.
  c->Width(-1, true);
  EXPECT_FALSE(c->WidthSetExplicitly());
  EXPECT_EQ(c->Width(0, false), 30);
  EXPECT_EQ(c->GetPixelRect().right, before.right);
  form->Release();
}

TEST_F(ControlBase, ANegativeSizeIsAnErrorWhileRunningAndZeroWhileDesigning) {
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindCheckBox);
  c->Width(4, true);
  c->Height(2, true);
  // The values avoid -1, which has its own meaning for the width. A fraction such as -0.5 counts
  // as negative as well.
  EXPECT_EQ(ErrorOf([&] { c->Width(-3, true); }), 192);
  EXPECT_EQ(ErrorOf([&] { c->Height(-0.5, true); }), 192);
  EXPECT_EQ(c->Width(0, false), 4);  // refused values keep the stored ones
  EXPECT_EQ(c->Height(0, false), 2);
  form->SetRunMode(false);
  EXPECT_EQ(c->Width(-3, true), 0);
  EXPECT_EQ(c->Height(-3, true), 0);
  form->Release();
}

TEST_F(ControlBase, ReadingLeftAfterTheWindowMovedAnswersItsNewPlace) {
  auto* form = OpenForm();
  form->SetMetric(kMetricPixels);
  auto* c = new TestControl(form, kKindPushButton);
  c->SetInitialRect({10, 10, 60, 30});
  c->CreateWindowIfNeeded();
  ASSERT_NE(c->hwnd, nullptr);
  EXPECT_EQ(c->Left(0, false), 10);
  // Moves the window without telling the control. A control with a window reads its place from
  // there, so the next read answers 42 and not the 10 it was given.
  SetWindowPos(c->hwnd, nullptr, 42, 17, 50, 20, SWP_NOZORDER);
  EXPECT_EQ(c->Left(0, false), 42);
  EXPECT_EQ(c->Top(0, false), 17);
  // In characters: the pixels over the form's character unit, through twips.
  form->SetMetric(kMetricChars);
  EXPECT_DOUBLE_EQ(c->Left(0, false), form->ConvertX(kMetricPixels, kMetricChars, 42));
  c->Left(2, true);
  EXPECT_EQ(c->GetPixelRect().left, 2 * form->CharUnitWidth());
  RECT r;
  GetWindowRect(c->hwnd, &r);
  // GetWindowRect answers in screen coordinates, while the control's place counts from the form's
  // client area, so the corner is converted before it is compared.
  POINT p{r.left, r.top};
  ScreenToClient(form->hwnd, &p);
  EXPECT_EQ(p.x, 2 * form->CharUnitWidth());
  form->Release();
}

TEST_F(ControlBase, TheDefaultSizeIsEightByOneCharacterUnits) {
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindEntryField);
  c->SetInitialRect({5, 7, 5, 7});  // empty: the default size at its corner
  const RECT r = c->GetPixelRect();
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right - r.left, 8 * form->CharUnitWidth());
  EXPECT_EQ(r.bottom - r.top, form->CharUnitHeight());
  form->Release();
}

TEST_F(ControlBase, PagesFollowTheFormsCurrentPage) {
  struct Case {
    int pageNo, formPage;
    bool shown;
  };
  const Case cases[] = {
      {0, 255, false}, {0, 1, true}, {0, 7, true}, {3, 0, true}, {3, 3, true}, {3, 1, false}, {1, 255, false},
  };
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindPushButton);
  for (const Case& k : cases) {
    c->SetPageNo(k.pageNo);
    // Page 0 on the form shows the controls of every page. A control on page 0 shows on the form's
    // pages 1 and 7 but not on 255. Otherwise the two numbers have to be equal, so 3 on 3 shows
    // and 3 on 1 does not.
    form->SetPageNo(k.formPage);
    EXPECT_EQ(c->IsOnCurrentPage(), k.shown) << k.pageNo << " on " << k.formPage;
  }
  form->SetPageNo(1);
  c->SetPageNo(1);
  c->SetVisibleBit(false);
  EXPECT_FALSE(c->ShouldShowWindow());
  form->SetRunMode(false);
  // While designing, a control hidden by its own setting still has to be seen, so the visible bit
  // is passed over.
  EXPECT_TRUE(c->ShouldShowWindow());
  form->Release();
}

TEST_F(ControlBase, AnchoredControlsShareTheClientAreaInListOrder) {
  auto* form = OpenForm();
  form->SetMetric(kMetricPixels);
  auto make = [&](uint32_t anchor, RECT r) {
    auto* c = new TestControl(form, kKindPushButton);
    c->SetInitialRect(r);
    c->CreateWindowIfNeeded();
    c->Anchor(anchor, true);
    return c;
  };
  auto* bottom = make(kAnchorBottom, {0, 0, 50, 20});
  auto* top = make(kAnchorTop, {0, 0, 50, 30});
  auto* fill = make(kAnchorFillShared, {0, 0, 5, 5});
  auto* fillToo = make(kAnchorFillShared, {0, 0, 5, 5});
  auto* unanchored = make(kAnchorNone, {1, 2, 11, 12});
  // Each anchored control takes its strip from what the ones ahead of it left. In 400 by 300,
  // bottom keeps its height of 20 and gets 280 to 300, top keeps 30 and gets 0 to 30, and both
  // strips stretch to the full width. The fills get the rest, 30 to 280.
  form->SizeChanged(0, 400, 300);
  struct Expect {
    TestControl* control;
    RECT rect;
  };
  const Expect expected[] = {
      {bottom, {0, 280, 400, 300}}, {top, {0, 0, 400, 30}}, {fill, {0, 30, 400, 280}},
      {fillToo, {0, 30, 400, 280}},  // 6 leaves the area to the next control
      {unanchored, {1, 2, 11, 12}},
  };
  for (const Expect& e : expected) {
    const RECT r = e.control->GetPixelRect();
    EXPECT_EQ(r.left, e.rect.left);
    EXPECT_EQ(r.top, e.rect.top);
    EXPECT_EQ(r.right, e.rect.right);
    EXPECT_EQ(r.bottom, e.rect.bottom);
  }
  // Minimized (1) and other size types move nothing.
  form->SizeChanged(1, 100, 100);
  EXPECT_EQ(bottom->GetPixelRect().top, 280);
  // With every anchor taken off the layout moves nothing; an anchor given
  // again is laid out again.
  for (TestControl* c : {bottom, top, fill, fillToo}) c->Anchor(kAnchorNone, true);
  form->SizeChanged(0, 200, 100);
  EXPECT_EQ(bottom->GetPixelRect().top, 280);
  bottom->Anchor(kAnchorBottom, true);
  form->SizeChanged(0, 200, 100);
  // The strip keeps its height of 20 in the new client height of 100, so its top is at 80.
  EXPECT_EQ(bottom->GetPixelRect().top, 80);
  EXPECT_EQ(bottom->GetPixelRect().right, 200);
  form->Release();
}

// The order in which the controls' windows were made.
std::vector<TestControl*> creationOrder;
// Notes itself once its window exists. The list is shared by the whole file, so a test clears it
// before making controls.
class CountedControl : public TestControl {
 public:
  using TestControl::TestControl;
  void AfterWindowCreated() override { creationOrder.push_back(this); }
};

TEST_F(ControlBase, WindowsWaitForTheEndOfTheOutermostWith) {
  auto* form = OpenForm();
  creationOrder.clear();
  LockControlUpdates();  // WITH
  std::vector<TestControl*> made;
  for (int i = 0; i < 3; ++i) {
    made.push_back(new CountedControl(form, kKindPushButton));
    // Under the lock the request is only noted down, and the control stays without a window until
    // the count is back at zero.
    made.back()->CreateWindowIfNeeded();
    EXPECT_EQ(made.back()->hwnd, nullptr);
  }
  LockControlUpdates();  // a nested WITH
  auto* nested = new CountedControl(form, kKindPushButton);
  nested->CreateWindowIfNeeded();
  UnlockControlUpdates();  // the nested ENDWITH: still waiting
  EXPECT_EQ(nested->hwnd, nullptr);
  // The count reaches zero here and the waiting windows are made in the order they were asked for.
  // The nested control comes last because its request came last.
  UnlockControlUpdates();  // the outer ENDWITH
  made.push_back(nested);
  EXPECT_EQ(creationOrder, made);
  form->Release();
}

TEST_F(ControlBase, AnErrorInsideWithLeavesNoDeferralBehind) {
  auto* form = OpenForm();
  LockControlUpdates();
  EXPECT_TRUE(ControlWindowsDeferred());
  // Raising an error clears the whole lock count, since the unlocks that would have followed may
  // never run. Otherwise no later control would get a window.
  EXPECT_EQ(ErrorOf([] { ThrowRuntimeError(12, u"X"); }), 12);
  EXPECT_FALSE(ControlWindowsDeferred());
  EXPECT_EQ(ControlUpdateLockCount(), 0);
  auto* c = new TestControl(form, kKindPushButton);
  c->CreateWindowIfNeeded();
  EXPECT_NE(c->hwnd, nullptr);
  // One unlock too many leaves the count at 0. If it went to -1, the next lock would bring it only
  // to 0 and defer nothing.
  UnlockControlUpdates();  // the ENDWITH a TRY reached still finds a sound count
  EXPECT_EQ(ControlUpdateLockCount(), 0);
  form->Release();
}

TEST_F(ControlBase, TheWindowCarriesTheControlsClassStyleRectangleAndId) {
  auto* form = OpenForm();
  auto* shown = new TestControl(form, kKindPushButton);
  shown->SetInitialRect({3, 4, 53, 24});
  shown->SetControlId(77);
  shown->SetEnabledBit(false);
  auto* hidden = new TestControl(form, kKindPushButton);
  hidden->SetVisibleBit(false);
  auto* otherPage = new TestControl(form, kKindPushButton);
  otherPage->SetPageNo(2);
  // Made in the reverse of the list order, so the stacking checked below cannot be a result of the
  // order of creation.
  for (TestControl* c : {otherPage, hidden, shown}) c->CreateWindowIfNeeded();
  char16_t name[32];
  GetClassNameW(shown->hwnd, name, 32);
  EXPECT_EQ(std::u16string(name), u"Button");
  EXPECT_EQ(GetDlgCtrlID(shown->hwnd), 77);
  // The style bit is read and not IsWindowVisible, because that one also depends on whether the
  // parent windows are visible.
  EXPECT_TRUE(GetWindowLongW(shown->hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(GetWindowLongW(hidden->hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(GetWindowLongW(otherPage->hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowEnabled(shown->hwnd));
  RECT r;
  GetWindowRect(shown->hwnd, &r);
  EXPECT_EQ(r.right - r.left, 50);
  EXPECT_EQ(r.bottom - r.top, 20);
  // The window order follows the list order, whatever order they were
  // made in: each window lies directly behind the next control's.
  EXPECT_EQ(GetWindow(otherPage->hwnd, GW_HWNDNEXT), hidden->hwnd);
  EXPECT_EQ(GetWindow(hidden->hwnd, GW_HWNDNEXT), shown->hwnd);
  // Re-stacked after a move of the list.
  form->MoveControl(0, 2);
  form->ArrangeZOrder();
  EXPECT_EQ(GetTopWindow(form->hwnd), shown->hwnd);
  EXPECT_EQ(GetWindow(shown->hwnd, GW_HWNDNEXT), otherPage->hwnd);
  EXPECT_EQ(GetWindow(otherPage->hwnd, GW_HWNDNEXT), hidden->hwnd);
  EXPECT_FALSE(IsWindowVisible(otherPage->hwnd));  // still off its page
  form->Release();
}

TEST_F(ControlBase, ARefusedWindowRaises292AndLeavesTheControlWithout) {
  auto* form = OpenForm();
  auto* c = new TestControl(form, kKindPushButton, u"NoSuchWindowClass");
  c->SetInitialRect({1, 2, 30, 40});
  // The system knows no such window class, so no window can be made. The control keeps its
  // rectangle and its place in the list, and destroying a window it does not have answers 0 and
  // does no harm.
  EXPECT_EQ(ErrorOf([&] { c->CreateWindowIfNeeded(); }), 292);
  EXPECT_EQ(c->hwnd, nullptr);
  EXPECT_EQ(form->ControlAt(0), c);
  EXPECT_EQ(c->GetPixelRect().right, 30);
  EXPECT_EQ(c->DestroyControlWindow(), 0);
  form->Release();
}

TEST_F(ControlBase, DestroyingTheWindowDropsItsQueuedMessages) {
  auto* form = OpenForm();
  auto* c = new TestControl(form, kKindPushButton);
  c->CreateWindowIfNeeded();
  // The handle is kept aside, because the control forgets it when the window is destroyed and the
  // loop below still has to compare against it.
  HWND gone = c->hwnd;
  PostMessageW(gone, WM_USER + 5, 0, 0);
  PostMessageW(form->hwnd, WM_USER + 6, 0, 0);
  EXPECT_EQ(c->DestroyControlWindow(), 1);
  MSG msg;
  int forForm = 0;
  // Empties the whole queue of the thread, for every window. The form's message has to be among
  // them, which shows that only those of the destroyed window were dropped.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    EXPECT_NE(msg.hwnd, gone);
    if (msg.message == WM_USER + 6) ++forForm;
  }
  EXPECT_EQ(forForm, 1);
  form->Release();
}

TEST_F(ControlBase, AnUnresolvableLinkLosesTheWindowNeverTheListEntry) {
  auto* form = OpenForm();
  auto* c = new TestControl(form, kKindEntryField);
  c->CreateWindowIfNeeded();
  EXPECT_EQ(c->GetFocusWindow(), c);
  c->unresolvedLink = true;
  // The question itself has an effect: a control whose link cannot be resolved loses its window on
  // the way and answers null. Its entry in the form's list stays.
  EXPECT_EQ(c->GetFocusWindow(), nullptr);
  EXPECT_EQ(c->hwnd, nullptr);
  EXPECT_EQ(form->ControlAt(0), c);
  form->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST(ControlBaseHelpers, TextsColoursAndLengths) {
  EXPECT_TRUE(CPellanPanelObject::MatchesKeywordAbbrev(u"fiel", u"FIELDS"));
  EXPECT_TRUE(CPellanPanelObject::MatchesKeywordAbbrev(u"FIELDS", u"fields"));
  EXPECT_FALSE(CPellanPanelObject::MatchesKeywordAbbrev(u"fie", u"FIELDS"));  // at least four letters count
  EXPECT_FALSE(CPellanPanelObject::MatchesKeywordAbbrev(u"fieldx", u"FIELDS"));
  EXPECT_TRUE(CPellanPanelObject::HasAnchorTag(u"see < a href=x>"));
  EXPECT_TRUE(CPellanPanelObject::HasAnchorTag(u"<A>"));
  EXPECT_FALSE(CPellanPanelObject::HasAnchorTag(u"a < b"));
  EXPECT_FALSE(CPellanPanelObject::HasAnchorTag(u"<"));
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT), shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(CPellanPanelObject::PickDisabledTextColor(RGB(1, 2, 3), 7), grey);
  // A grey text would vanish on the same grey, so the button shadow takes its place. If the system
  // has the same colour for both, the fallback handed in is used, here 7.
  EXPECT_EQ(CPellanPanelObject::PickDisabledTextColor(grey, 7), grey == shadow ? 7 : shadow);
  EXPECT_EQ(CPellanPanelObject::ColorTripleText(u""), u"-1,-1,-1");
  // The lowest byte is red: FF gives 255, 80 gives 128 and 00 gives 0. An empty text stands for no
  // colour and gives -1 three times.
  EXPECT_EQ(CPellanPanelObject::ColorTripleText(u"0x0080FF"), u"255,128,0");
  CVar v;
  v.MakeEmpty();
  EXPECT_TRUE(CPellanPanelObject::ValueIsBlankOrFalse(&v));
  EXPECT_EQ(CPellanPanelObject::ValueDisplayLength(v), 256u);
  v.SetString(std::u16string_view(u"abc"));
  // The three letters and one more. A value that is no text, such as the empty one above, gets a
  // fixed 256.
  EXPECT_EQ(CPellanPanelObject::ValueDisplayLength(v), 4u);
  EXPECT_FALSE(CPellanPanelObject::ValueIsBlankOrFalse(&v));
  v.Release();
  v.MakeEmpty();
  v.SetString(std::u16string_view(u""));
  EXPECT_TRUE(CPellanPanelObject::ValueIsBlankOrFalse(&v));
  v.Release();
  EXPECT_TRUE(CPellanPanelObject::ValueIsBlankOrFalse(nullptr));
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(ControlBase, TwipsRectanglesPagesOfDroppedControlsAndPublishedNames) {
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindImage);
  int l, t, w, h;
  // At 96 pixels an inch there are 15 twips to a pixel. The input holds edges but the output holds
  // sizes: left 1440 / 15 = 96, top 720 / 15 = 48, width (2880 - 1440) / 15 = 96, height 48.
  CPellanPanelObject::TwipsRectToPixels({1440, 720, 2880, 1440}, &l, &t, &w, &h);
  EXPECT_EQ((std::vector<int>{l, t, w, h}), (std::vector<int>{96, 48, 96, 48}));
  double cl, ct, cw, ch;
  c->TwipsRectToCharUnits({1440, 720, 2880, 1440}, &cl, &ct, &cw, &ch);
  EXPECT_DOUBLE_EQ(cl, 96.0 / form->CharUnitWidth());
  EXPECT_DOUBLE_EQ(ch, 48.0 / form->CharUnitHeight());
  c->SetInitialRect({1, 2, 3, 4});
  c->ScaleTwipsRect();  // the form is in characters: nothing
  EXPECT_EQ(c->GetPixelRect().right, 3);
  form->SetPageNo(3);
  c->TakeCurrentPage();
  EXPECT_EQ(c->PageNo(), 3);
  auto* tabs = new TestControl(form, kKindTabBox);
  // A tab box does not take over the form's page 3 and stays on page 0, so it remains in view when
  // the page changes.
  tabs->TakeCurrentPage();
  EXPECT_EQ(tabs->PageNo(), 0);
  // Published by name in an object: the object's member refers to the control.
  ISupports* controlObject = NewPlainObject()->Self();
  c->SetLanguageObject(controlObject);
  c->SetNameId(Name(u"PHOTO"));
  ISupports* report = NewPlainObject()->Self();
  // Needs both the name and the language object set just before: the name becomes the member's
  // name and the object its value. The lookup below finds PHOTO under small letters too.
  c->PublishInObject(report);
  CVar member;
  member.MakeEmpty();
  ASSERT_TRUE(GetMemberByName(report, u"photo", member));
  EXPECT_EQ(member.GetObject(), controlObject);
  member.Release();
  // Taken off the control before the test gives up its own reference, so that the control keeps no
  // pointer to the object when the form is released.
  c->SetLanguageObject(nullptr);
  report->Release();
  controlObject->Release();
  form->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(ControlBase, TheTextPropertyKeepsTheDisplayTextOfWhatIsAssigned) {
  auto* form = OpenForm();
  auto* c = new TestControl(form, kKindPushButton);
  c->CreateWindowIfNeeded();
  CVar cell;
  cell.MakeEmpty();
  cell.SetString(std::u16string_view(u"&Save"));
  c->TextProperty(cell, true);
  EXPECT_EQ(std::u16string(cell.View()), u"&Save");
  EXPECT_EQ(c->GetWindowText(), u"&Save");
  cell.Release();
  cell.MakeEmpty();
  cell.SetLogical(1);
  // Worked out before the write, so that the comparison does not depend on what the accessor does
  // to the cell.
  const std::u16string shown = ValueText(cell);  // a value other than a text: its display text
  c->TextProperty(cell, true);
  EXPECT_EQ(c->Text(), shown);
  // Names the base class on purpose, so an override in the test control is not called. The base
  // answers the text VALUE even to a write, and leaves the control's text as it was.
  CPellanPanelObject::ValueProperty(cell, true);
  EXPECT_EQ(std::u16string(cell.View()), u"VALUE");
  EXPECT_EQ(c->Text(), shown);
  cell.Release();
  form->Release();
}

}  // namespace
}  // namespace vorn
