// The Container control and the default control container: scroll offsets,
// moving without a form window, the kinds it takes, tab order through it,
// closing drop-downs, its owner-window hook and its defaults.
#include "controls/base/pellan_pane.h"

#include "controls/base/pellan_panel_ag.h"
#include "forms/layout/metrics.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// A holder of controls without a form window (as a report band is), in
// characters of 8 by 20 pixels, scrolled by 5 pixels.
class Band final : public CControlContainer {
 public:
  Band() : CControlContainer(nullptr, nullptr) {}
  // No reference is counted here, in line with the fixed answers of AddRef and Release below.
  ISupports* QueryInterface(int id) override { return id == kIidControlContainer ? this : nullptr; }
  // The tests keep a Band on the stack, so counting must never delete it. A pane built on it has
  // to be released before the Band goes out of scope.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  // Places set on a pane in this band are in characters, so Left(3) is 3 * 8 = 24 pixels and
  // Top(1) is 20.
  int Metric() override { return kMetricChars; }
  int CharUnitWidth() override { return 8; }
  int CharUnitHeight() override { return 20; }
  // The two offsets differ, so a result that mixed up the axes would fail.
  int ScrollOffsetX() override { return 5; }
  int ScrollOffsetY() override { return 7; }
  // Only 99 is refused, which lets a test tell the parent's answer from one the pane gives by
  // itself.
  int AcceptsKind(int kind) override { return kind != 99; }
  int AcceptsWindowOfKind(int) override { return 1; }
  CWnd* ParentWindowFor(int) override { return nullptr; }
  void PaintChildBackground(CWnd*, HDC) override {}
  void CloseIfAllowed() override {}
  void SubmitFromControl(CPellanPanelObject*) override {}
  CWnd* GetFocusControl() override { return nullptr; }
  void SetFocusControl(CWnd*) override {}
  void Hold() override {}
  void LetGo() override {}
  ~Band() override = default;
};

using Container = FormFixture;

TEST_F(Container, ItsDefaultsAreAFramedButtonFaceTwentyByTenCharacters) {
  auto* form = new CDefWind();
  auto* pane = new CPellanPane(form);
  EXPECT_EQ(pane->Kind(), kKindContainer);
  EXPECT_EQ(pane->style, 0x4E000000u);
  EXPECT_EQ(pane->colorNormal, u"BtnFace");
  EXPECT_TRUE(pane->Aggregate()->border);
  EXPECT_TRUE(pane->expandable);
  EXPECT_TRUE(pane->CannotTakeFocus());
  const RECT r = pane->GetPixelRect();
  EXPECT_EQ(r.right - r.left, 20 * form->CharUnitWidth());
  EXPECT_EQ(r.bottom - r.top, 10 * form->CharUnitHeight());
  // Constructing the pane with the form as its parent is enough to enter it in the form's list;
  // there is no separate call to add it.
  EXPECT_EQ(form->ControlAt(0), pane);
  form->Release();
}

TEST_F(Container, ScrollOffsetsAreTheParentsLessItsPlaceWithoutAFormWindow) {
  Band band;
  auto* pane = new CPellanPane(&band);
  pane->Left(3, true);  // 3 characters: 24 pixels
  pane->Top(1, true);   // 20 pixels
  // The result may go negative: 5 - 24 is -19 across, and 7 - 20 is -13 down.
  EXPECT_EQ(pane->ScrollOffsetX(), 5 - 24);
  EXPECT_EQ(pane->ScrollOffsetY(), 7 - 20);
  auto* form = new CDefWind();
  form->SetScrollOffset(11, 13);
  // This pane also stands at 3 characters, yet nothing is subtracted from the form's 11.
  auto* onForm = new CPellanPane(form);
  onForm->Left(3, true);
  EXPECT_EQ(onForm->ScrollOffsetX(), 11);  // with a form window, the parent's alone
  EXPECT_EQ(onForm->ScrollOffsetY(), 13);
  form->Release();
  // Unlike a form, the Band does not free its controls, so the test drops the pane itself while
  // the Band still exists.
  pane->Release();
}

TEST_F(Container, MovingItWithoutAFormWindowKeepsChildrenAtWholeUnits) {
  Band band;
  auto* pane = new CPellanPane(&band);
  auto* child = new TestControl(pane, kKindPushButton);
  // The fraction is kept as long as the pane stays put; the move below is what takes it away.
  child->Left(2.5, true);
  child->Top(1, true);
  EXPECT_DOUBLE_EQ(child->Left(0, false), 2.5);
  pane->SetLeft(4);
  EXPECT_DOUBLE_EQ(pane->Left(0, false), 4);
  // Moving the pane places its children anew, and 2.5 becomes 2, not 3. The whole 1 of Top stays
  // as it was.
  EXPECT_DOUBLE_EQ(child->Left(0, false), 2);
  EXPECT_DOUBLE_EQ(child->Top(0, false), 1);
  pane->Release();
}

TEST_F(Container, ItRefusesSubFormsAndAsksItsParentForTheRest) {
  Band band;
  auto* pane = new CPellanPane(&band);
  // Band would take this kind, so the 0 comes from the pane without regard to its parent.
  EXPECT_EQ(pane->AcceptsKind(kKindSubForm), 0);
  EXPECT_EQ(pane->AcceptsKind(kKindPushButton), 1);
  EXPECT_EQ(pane->AcceptsKind(99), 0);  // the parent's answer
  pane->Release();
}

// Three controls on one form, in the order before, pane, after. That order of construction is the
// tab order the tests rely on.
struct OpenContainer : FormFixture {
  CDefWind* form = nullptr;
  TestControl* before = nullptr;
  CPellanPane* pane = nullptr;
  TestControl* after = nullptr;
  void SetUp() override {
    FormFixture::SetUp();
    form = OpenForm();
    before = new TestControl(form, kKindPushButton);
    pane = new CPellanPane(form);
    pane->DispatchObject();
    after = new TestControl(form, kKindPushButton);
  }
  void TearDown() override {
    // Releasing the form also takes care of its controls, and it has to happen while the fixture
    // is still set up.
    form->Release();
    FormFixture::TearDown();
  }
  // Call this after adding the children of the pane: the loop visits just the form's own controls,
  // and the pane makes the windows of its children when its own is made.
  void CreateWindows() {
    for (int i = 0; i < form->ControlCount(); ++i) form->ControlAt(i)->CreateWindowIfNeeded();
  }
};

TEST_F(OpenContainer, TabOrderRunsIntoAndOutOfIt) {
  auto* first = new TestControl(pane, kKindEntryField);
  auto* last = new TestControl(pane, kKindEntryField);
  CreateWindows();
  ASSERT_NE(last->hwnd, nullptr);  // the Container made its children's windows
  // The whole order is before, pane, first, last, after. At either end of its children the pane
  // answers with itself or with its next sibling, so a caller can walk on without knowing about
  // the nesting.
  EXPECT_EQ(pane->PreviousControl(first), pane);
  EXPECT_EQ(pane->PreviousControl(last), first);
  EXPECT_EQ(pane->NextControl(first), last);
  EXPECT_EQ(pane->NextControl(last), after);
  EXPECT_EQ(form->NextControl(before), pane);
  EXPECT_EQ(form->NextControl(pane), first);
  EXPECT_EQ(form->PreviousControl(after), last);
  EXPECT_EQ(form->NextControl(after), nullptr);
  EXPECT_EQ(form->PreviousControl(before), nullptr);  // a form's object is no control
}

TEST_F(OpenContainer, MoveControlOnItsChildren) {
  std::vector<TestControl*> made;
  for (int i = 0; i < 3; ++i) made.push_back(new TestControl(pane, kKindPushButton));
  // The others close up: 0, 1, 2 becomes 1, 2, 0, and the next move restores it. Both moves answer
  // 3, whichever way they go.
  EXPECT_EQ(pane->MoveControl(0, 2), 3);
  EXPECT_EQ(pane->ControlAt(0), made[1]);
  EXPECT_EQ(pane->ControlAt(2), made[0]);
  EXPECT_EQ(pane->MoveControl(2, 0), 3);
  EXPECT_EQ(pane->ControlAt(0), made[0]);
  // A move onto its own place answers 2, as does one to place 5 among three children.
  EXPECT_EQ(pane->MoveControl(1, 1), 2);
  EXPECT_EQ(pane->MoveControl(0, 5), 2);
  // Each child stores its own index, which has to agree with its place in the list after the
  // moves.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pane->ControlAt(i)->Index(), i);
}

TEST_F(OpenContainer, CloseDropDownsReachesTheCombosAndGridsInside) {
  auto* combo = new TestControl(pane, kKindComboBox, u"ComboBox");
  auto* grid = new TestControl(pane, kKindGrid);
  CreateWindows();
  // Creating the windows already sent messages, so the records are emptied to leave just what
  // CloseDropDowns sends.
  combo->messages.clear();
  grid->messages.clear();
  // The call goes to the form, while the combo and the grid are children of the pane, so the
  // request has to be passed down a level.
  EXPECT_EQ(form->CloseDropDowns(), 0);
  EXPECT_TRUE(combo->Got(CB_SHOWDROPDOWN));
  EXPECT_TRUE(grid->Got(0x13FA));
  EXPECT_FALSE(combo->Got(0x13FA));
}

TEST_F(OpenContainer, ATabControlsPageChangeInsideItPosts2024ToTheTabControl) {
  auto* tabs = new TestControl(pane, kKindTabBox, WC_TABCONTROLW);
  CreateWindows();
  // The header names the tab control as sender, as in a real notification, which goes to the
  // parent window and not to the tab control.
  NMHDR header{tabs->hwnd, 0, TCN_SELCHANGE};
  EXPECT_EQ(SendMessageW(pane->hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 0);
  MSG msg;
  // The message is posted, not sent, so it has to be fetched from the queue; the filter lets
  // through 2024 alone, for this window.
  EXPECT_TRUE(PeekMessageW(&msg, tabs->hwnd, 2024, 2024, PM_REMOVE));
  EXPECT_EQ(SendMessageW(pane->hwnd, WM_GETDLGCODE, 0, 0), 0x100);
  // Destroying the children's windows puts the owner's procedure back.
  pane->DestroyChildWindows();
  EXPECT_EQ(HookedContainerOf(pane->hwnd), nullptr);
  // The control object outlives its window and must not keep the old handle.
  EXPECT_EQ(tabs->hwnd, nullptr);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(Container, ItsLanguageObjectReadsAndWritesThePlaceAndTheColour) {
  auto* form = new CDefWind();
  // With pixels as the unit, the 40 written below can be compared with the pixel rectangle without
  // conversion.
  form->SetMetric(kMetricPixels);
  auto* pane = new CPellanPane(form);
  ISupports* object = pane->DispatchObject();
  CVar v;
  v.MakeEmpty();
  v.SetInt(40);
  SetMember(object, u"left", v);
  EXPECT_EQ(pane->GetPixelRect().left, 40);
  v.SetString(std::u16string_view(u"red/blue"));
  SetMember(object, u"colorNormal", v);
  // The variable holds a string here, so it is released before being emptied for the next use.
  v.Release();
  v.MakeEmpty();
  ASSERT_TRUE(GetMemberByName(object, u"colorNormal", v));
  EXPECT_EQ(std::u16string(v.View()), u"red/blue");
  v.Release();
  v.MakeEmpty();
  v.SetString(std::u16string_view(u"nosuchcolour"));
  bool refused = false;
  try {
    SetMember(object, u"colorNormal", v);
  } catch (const RuntimeError&) {
    refused = true;
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(pane->colorNormal, u"red/blue");  // a refused colour keeps the old one
  v.Release();
  v.MakeEmpty();
  v.SetInt(9);
  refused = false;
  try {
    SetMember(object, u"anchor", v);
  } catch (const RuntimeError& e) {
    // Comparing the number makes the test fail if the assignment is refused for some other reason.
    refused = e.number == 192;
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(pane->Anchor(0, false), 0u);
  form->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(Container, AContainerHeldElsewhereOutlivesItsFormWithoutIt) {
  auto* form = OpenForm();
  auto* pane = new CPellanPane(form);
  ISupports* object = pane->DispatchObject();
  // Without this reference, the checks after the form's release would read a freed pane.
  object->AddRef();  // a variable of the program still holds it
  pane->CreateWindowIfNeeded();
  pane->Left(3, true);
  // Read while the form still exists, to show below that the place is kept in the same unit once
  // there is no container to ask.
  const double left = pane->Left(0, false);
  form->Release();
  EXPECT_EQ(pane->WindowHandle(), nullptr);
  EXPECT_EQ(pane->Container(), nullptr);
  EXPECT_EQ(pane->Left(0, false), left);
  EXPECT_FALSE(pane->CanCreateWindow());
  // Gives back the reference taken above, after the last use of the pane.
  object->Release();
}

}  // namespace
}  // namespace vorn
