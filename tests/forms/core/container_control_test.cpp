// The Container control and the default control container: scroll offsets,
// moving without a form window, the kinds it takes, tab order through it,
// closing drop-downs, its owner-window hook and its defaults.
#include "forms/core/container_control.h"

#include "forms/core/control_aggregate.h"
#include "engine/interp/conversions.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "forms/core/metrics.h"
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
  ISupports* QueryInterface(int id) override { return id == kIidControlContainer ? this : nullptr; }
  // The counts never change and Release destroys nothing, so a Band can stand on a test's stack. A
  // control put on it is therefore released by hand at the end of the test, while the Band is
  // still alive.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  int Metric() override { return kMetricChars; }
  int CharUnitWidth() override { return 8; }
  int CharUnitHeight() override { return 20; }
  int ScrollOffsetX() override { return 5; }
  int ScrollOffsetY() override { return 7; }
  // Turns down 99 and nothing else, so a test can tell the parent's refusal from one that the
  // Container makes itself.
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

// The pane is never released here. Its constructor enters it in the form's list, where
// ControlAt(0) finds it, and the form alone is released at the end. The expected size is built
// from the form's character units, because the default is 20 by 10 of those and not a fixed number
// of pixels.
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
  EXPECT_EQ(form->ControlAt(0), pane);
  form->Release();
}

TEST_F(Container, ScrollOffsetsAreTheParentsLessItsPlaceWithoutAFormWindow) {
  Band band;
  auto* pane = new CPellanPane(&band);
  // The second argument of these accessors chooses the direction: true writes the first argument,
  // false reads the stored value, and a reading call passes 0. The unit is the container's metric,
  // which for Band is characters.
  pane->Left(3, true);  // 3 characters: 24 pixels
  pane->Top(1, true);   // 20 pixels
  // Without a form window the pane's own place is taken off the parent's offset, so the result may
  // be negative: 5 - 24 = -19 across and 7 - 20 = -13 down. Band's two offsets differ, so mixing
  // up the axes would fail here.
  EXPECT_EQ(pane->ScrollOffsetX(), 5 - 24);
  EXPECT_EQ(pane->ScrollOffsetY(), 7 - 20);
  auto* form = new CDefWind();
  form->SetScrollOffset(11, 13);
  auto* onForm = new CPellanPane(form);
  // The pane gets the same kind of place as the one on the Band, so the plain 11 below shows that
  // this place no longer enters the sum.
  onForm->Left(3, true);
  EXPECT_EQ(onForm->ScrollOffsetX(), 11);  // with a form window, the parent's alone
  EXPECT_EQ(onForm->ScrollOffsetY(), 13);
  form->Release();
  pane->Release();
}

TEST_F(Container, MovingItWithoutAFormWindowKeepsChildrenAtWholeUnits) {
  Band band;
  auto* pane = new CPellanPane(&band);
  auto* child = new TestControl(pane, kKindPushButton);
  child->Left(2.5, true);
  child->Top(1, true);
  EXPECT_DOUBLE_EQ(child->Left(0, false), 2.5);
  // Moving the pane sends its children's places through whole character units. The child's 2.5
  // characters come back as 2, while its top of 1 is already whole and survives. The pane itself
  // takes the 4 exactly.
  pane->SetLeft(4);
  EXPECT_DOUBLE_EQ(pane->Left(0, false), 4);
  EXPECT_DOUBLE_EQ(child->Left(0, false), 2);
  EXPECT_DOUBLE_EQ(child->Top(0, false), 1);
  pane->Release();
}

TEST_F(Container, ItRefusesSubFormsAndAsksItsParentForTheRest) {
  Band band;
  auto* pane = new CPellanPane(&band);
  // Band would have answered 1 to this kind, so the 0 is the Container's own. For the push button
  // and for 99 the answer is whatever the parent says.
  EXPECT_EQ(pane->AcceptsKind(kKindSubForm), 0);
  EXPECT_EQ(pane->AcceptsKind(kKindPushButton), 1);
  EXPECT_EQ(pane->AcceptsKind(99), 0);  // the parent's answer
  pane->Release();
}

// An open form whose list holds a button, a Container and another button, in that order. Tests add
// children to the pane after SetUp and then call CreateWindows, so no window exists before they
// ask for it.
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
    pane->GetLanguageObject();
    after = new TestControl(form, kKindPushButton);
  }
  // Undoes SetUp in reverse: the form goes first, while the base fixture is still up. The three
  // controls belong to the form's list and are not released one by one.
  void TearDown() override {
    form->Release();
    FormFixture::TearDown();
  }
  void CreateWindows() {
    // Visits the form's direct controls only. Windows of controls inside the pane come from the
    // pane's own window creation, so children must be added before this call to be included.
    for (int i = 0; i < form->ControlCount(); ++i) form->ControlAt(i)->CreateWindowIfNeeded();
  }
};

// The order goes depth first: before, pane, first, last, after. A container stands ahead of its
// own children, so stepping forward from it goes down into the first child, and stepping forward
// from the last child climbs out to the pane's next sibling.
TEST_F(OpenContainer, TabOrderRunsIntoAndOutOfIt) {
  auto* first = new TestControl(pane, kKindEntryField);
  auto* last = new TestControl(pane, kKindEntryField);
  CreateWindows();
  ASSERT_NE(last->hwnd, nullptr);  // the Container made its children's windows
  EXPECT_EQ(pane->PreviousControl(first), pane);
  EXPECT_EQ(pane->PreviousControl(last), first);
  EXPECT_EQ(pane->NextControl(first), last);
  EXPECT_EQ(pane->NextControl(last), after);
  EXPECT_EQ(form->NextControl(before), pane);
  EXPECT_EQ(form->NextControl(pane), first);
  // Going backwards enters the pane from its end: the control ahead of the button is the pane's
  // last child, not the pane.
  EXPECT_EQ(form->PreviousControl(after), last);
  // The walk stops with null at both ends, unlike the aggregate's Before(), which wraps round to
  // the first control.
  EXPECT_EQ(form->NextControl(after), nullptr);
  EXPECT_EQ(form->PreviousControl(before), nullptr);  // a form's object is no control
}

TEST_F(OpenContainer, MoveControlOnItsChildren) {
  std::vector<TestControl*> made;
  for (int i = 0; i < 3; ++i) made.push_back(new TestControl(pane, kKindPushButton));
  // With children numbered 0, 1, 2 this gives the order 1, 2, 0, and the move from 2 to 0 below
  // brings back 0, 1, 2. In these calls 3 answers a move that was carried out, and 2 answers a
  // move onto the same place or to a place beyond the end of the list.
  EXPECT_EQ(pane->MoveControl(0, 2), 3);
  EXPECT_EQ(pane->ControlAt(0), made[1]);
  EXPECT_EQ(pane->ControlAt(2), made[0]);
  EXPECT_EQ(pane->MoveControl(2, 0), 3);
  EXPECT_EQ(pane->ControlAt(0), made[0]);
  EXPECT_EQ(pane->MoveControl(1, 1), 2);
  EXPECT_EQ(pane->MoveControl(0, 5), 2);
  // Each control stores its own index, which has to agree with its place in the list after moves
  // and refusals alike. The tab order and the window order both depend on the list.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pane->ControlAt(i)->Index(), i);
}

TEST_F(OpenContainer, CloseDropDownsReachesTheCombosAndGridsInside) {
  auto* combo = new TestControl(pane, kKindComboBox, u"ComboBox");
  auto* grid = new TestControl(pane, kKindGrid);
  CreateWindows();
  // Creating the windows already sent messages to both controls. Clearing the records leaves only
  // what CloseDropDowns causes.
  combo->messages.clear();
  grid->messages.clear();
  // The call starts at the form and has to pass through the pane to reach the two controls. What
  // arrives depends on the kind: the combo box gets the standard message that hides its list, the
  // grid gets 0x13FA, and neither message goes to every control.
  EXPECT_EQ(form->CloseDropDowns(), 0);
  EXPECT_TRUE(combo->Got(CB_SHOWDROPDOWN));
  EXPECT_TRUE(grid->Got(0x13FA));
  EXPECT_FALSE(combo->Got(0x13FA));
}

TEST_F(OpenContainer, ATabControlsPageChangeInsideItPosts2024ToTheTabControl) {
  auto* tabs = new TestControl(pane, kKindTabBox, WC_TABCONTROLW);
  CreateWindows();
  NMHDR header{tabs->hwnd, 0, TCN_SELCHANGE};
  // A tab control reports a page change to its parent window, which here is the pane, so the
  // notice is sent there by hand. The pane's hooked window procedure answers 0 and passes the news
  // on.
  EXPECT_EQ(SendMessageW(pane->hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 0);
  MSG msg;
  // The message is posted, not sent, so it waits in the queue until this call takes it out. A sent
  // one would go straight to the window procedure and never be found here.
  EXPECT_TRUE(PeekMessageW(&msg, tabs->hwnd, 2024, 2024, PM_REMOVE));
  EXPECT_EQ(SendMessageW(pane->hwnd, WM_GETDLGCODE, 0, 0), 0x100);
  // Destroying the children's windows puts the owner's procedure back.
  pane->DestroyChildWindows();
  EXPECT_EQ(HookedContainerOf(pane->hwnd), nullptr);
  EXPECT_EQ(tabs->hwnd, nullptr);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(Container, ItsLanguageObjectReadsAndWritesThePlaceAndTheColour) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  auto* pane = new CPellanPane(form);
  ISupports* object = pane->GetLanguageObject();
  CVar v;
  v.MakeEmpty();
  // A cell is emptied before its first use and released before it is emptied again, because it may
  // hold a text. An integer can simply be overwritten, as the colour text does below.
  v.SetInt(40);
  SetMember(object, u"left", v);
  EXPECT_EQ(pane->GetPixelRect().left, 40);
  v.SetString(std::u16string_view(u"red/blue"));
  SetMember(object, u"colorNormal", v);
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
  // 9 is no anchor value, so the write raises 192 and the anchor stays at its default of 0.
  v.SetInt(9);
  refused = false;
  try {
    SetMember(object, u"anchor", v);
  } catch (const RuntimeError& e) {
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
  ISupports* object = pane->GetLanguageObject();
  // The extra reference is on the language object, not on the pane, yet it is enough to keep the
  // pane alive when the form goes. Every check after form->Release() depends on it.
  object->AddRef();  // a variable of the program still holds it
  pane->CreateWindowIfNeeded();
  pane->Left(3, true);
  const double left = pane->Left(0, false);
  form->Release();
  EXPECT_EQ(pane->WindowHandle(), nullptr);
  EXPECT_EQ(pane->Container(), nullptr);
  // The place was written in the form's characters, and no form is left to convert by. The pane
  // still answers the same number, so it must come from what the pane keeps itself.
  EXPECT_EQ(pane->Left(0, false), left);
  EXPECT_FALSE(pane->CanCreateWindow());
  object->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Writes a member of the kind given (n: integer, l: logical, t: text);
// the error number, 0 when none.
unsigned Write(ISupports* object, const char16_t* name, char kind, int32_t n, const char16_t* text = u"") {
  CVar v;
  v.MakeEmpty();
  if (kind == 'n') v.SetInt(n);
  else if (kind == 'l') v.SetLogical(n);
  else v.SetString(std::u16string_view(text));
  unsigned error = 0;
  try {
    FormFixture::SetMember(object, name, v);
  } catch (const RuntimeError& e) {
    error = e.number;
  }
  // Reached after a refusal as well, since the error is caught above and only its number is kept.
  v.Release();
  return error;
}
double ReadNumber(ISupports* object, const char16_t* name) {
  CVar v;
  v.MakeEmpty();
  EXPECT_TRUE(GetMemberByName(object, name, v));
  // A logical keeps its value in the first word of the cell and is read from there. Other types go
  // through the conversion to a number.
  const double n = v.type == kTypeLogical ? v.w[0] : ValueToDouble(v);
  v.Release();
  return n;
}
std::u16string ReadText(ISupports* object, const char16_t* name) {
  CVar v;
  v.MakeEmpty();
  EXPECT_TRUE(GetMemberByName(object, name, v));
  // Copied before the release, because the view points into the cell's own text.
  std::u16string text(v.View());
  v.Release();
  return text;
}

// An operation of the control's interface 25 by slot, as the member
// records of every control class name them; the error number, 0 when none.
unsigned Slot(ISupports* object, unsigned slot, AccessorValue& value, bool set) {
  try {
    // The value cell serves both ways: it carries the new value in when set is 1 and brings the
    // answer back when set is 0.
    CallInterfaceOperation(kIidControlAggregateProps, slot, object->QueryInterface(kIidControlAggregateProps),
                           &value, set ? 1 : 0);
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

TEST_F(Container, ItsCommonPropertiesAnswerThroughTheAggregate) {
  auto* form = new CDefWind();
  auto* pane = new CPellanPane(form);
  ISupports* object = pane->GetLanguageObject();
  struct Case {
    const char* name;
    unsigned slot;
    int32_t written;
    int32_t readBack;
  };
  const Case cases[] = {
      {"id", 9, 40000, 32765},     {"id", 9, -40000, -32765},   {"pageno", 15, 3, 3},
      {"borderStyle", 21, 7, 7},   {"mousePointer", 16, 11, 11}, {"tabStop", 4, 0, 0},
      {"visible", 12, 0, 0},       {"transparent", 29, 1, 1},    {"enabled", 11, 0, 0},
      {"oldStyle", 13, 1, 1},      {"slot 22", 22, 5, 0},
  };
  for (const Case& c : cases) {
    AccessorValue v;
    v.integer = c.written;
    EXPECT_EQ(Slot(object, c.slot, v, true), 0u) << c.name;
    // A fresh cell for the read, so that a number left over from the write cannot pass for an
    // answer. The id is held within -32765 to 32765: 40000 reads back as 32765. Slot 22 takes the
    // 5 without an error and still answers 0.
    AccessorValue back;
    Slot(object, c.slot, back, false);
    EXPECT_EQ(back.integer, c.readBack) << c.name << " " << c.written;
  }
  EXPECT_NE(pane->exStyle & WS_EX_CLIENTEDGE, 0u);  // sunken even though the border is off afterwards
  AccessorValue off, on;
  on.integer = 1;
  // Slot 5 also drives the border style and replaces the 7 written through slot 21. The untouched
  // cell switches to 3, and the cell holding 1 switches to 0.
  Slot(object, 5, off, true);
  EXPECT_EQ(pane->Aggregate()->BorderStyle(), 3);
  Slot(object, 5, on, true);
  EXPECT_EQ(pane->Aggregate()->BorderStyle(), 0);
  // Bad values are refused and change nothing; the Container's own members
  // reach the same operations by name.
  EXPECT_EQ(Write(object, u"pageno", 'n', 300), 192u);
  EXPECT_EQ(static_cast<CPellanPanelObject*>(pane)->PageNo(), 3);
  // A name of 34 letters is refused with 105. The shorter one further down is taken and stored in
  // capitals, so box reads back as BOX.
  EXPECT_EQ(Write(object, u"name", 't', 0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh"), 105u);
  AccessorValue missing;
  missing.text = u"/no/such/help.hlp";
  EXPECT_EQ(Slot(object, 8, missing, true), 7u);
  EXPECT_TRUE(pane->Aggregate()->helpFile.empty());
  EXPECT_EQ(Write(object, u"name", 't', 0, u"box"), 0u);
  EXPECT_EQ(ReadText(object, u"name"), u"BOX");
  EXPECT_EQ(ReadNumber(object, u"metric"), form->Metric());
  // fColor and bColor write the colour pair.
  AccessorValue red, blue;
  red.text = u"red";
  blue.text = u"blue";
  // Each slot writes one half of the pair and leaves the other half alone: slot 25 the part before
  // the slash, slot 26 the part after it.
  Slot(object, 25, red, true);
  Slot(object, 26, blue, true);
  EXPECT_EQ(pane->colorNormal, u"red/blue");
  form->Release();
}

TEST_F(Container, DisablingItRestoresEachChildToItsOwnSetting) {
  auto* form = new CDefWind();
  auto* outer = new CPellanPane(form);
  auto* on = new CPellanPane(outer);
  auto* off = new CPellanPane(outer);
  // Set before the parent is disabled, so that this child has a setting of its own to return to. A
  // child's enabled bit is its own setting combined with the state of its parent.
  off->Aggregate()->SetEnabled(false);
  outer->Aggregate()->SetEnabled(false);
  EXPECT_FALSE(on->IsEnabledBit());
  EXPECT_FALSE(off->IsEnabledBit());
  on->Aggregate()->SetEnabled(true);  // held disabled by its parent
  EXPECT_FALSE(on->IsEnabledBit());
  outer->Aggregate()->SetEnabled(true);
  EXPECT_TRUE(on->IsEnabledBit());
  EXPECT_FALSE(off->IsEnabledBit());
  form->Release();
}

TEST_F(Container, TabOrderKeyPlacingAndRowsetNotices) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  auto* first = new CPellanPane(form);
  auto* last = new CPellanPane(form);
  EXPECT_EQ(first->Aggregate()->Before(), last);
  EXPECT_EQ(last->Aggregate()->Before(), first);  // wraps to the first
  auto* key = static_cast<IKey*>(last->QueryInterface(kIidKey));
  int32_t index = -1;
  EXPECT_EQ(key->Key(&index), static_cast<CPellanPanelObject*>(last));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(std::u16string(key->KindText()), u"FORMOBJECT");
  auto* position = static_cast<IWndPosition*>(last->QueryInterface(kIidWndPositionOwner));
  CVar t, l, b, r;
  t.MakeEmpty(), l.MakeEmpty(), b.MakeEmpty(), r.MakeEmpty();
  t.SetInt(2), l.SetInt(3), b.SetInt(11), r.SetInt(23);
  // The order is top, left, bottom, right. Both edges count, so the width is 23 - 3 + 1 = 21 and
  // the height is 11 - 2 + 1 = 10.
  position->SetPosition(t, l, b, r, true);  // rows and columns are inclusive
  EXPECT_EQ(last->Width(0, false), 21);
  EXPECT_EQ(last->Height(0, false), 10);
  auto* notifiee = static_cast<data::IRowSetNotifiee*>(last->QueryInterface(kIidRowSetNotifiee));
  for (int code : {4, 16, 18, 5}) EXPECT_TRUE(notifiee->Notify(nullptr, code, 0, 0));
  form->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(Container, ItsClassListsItsMembersInTheDescriptorsOrder) {
  CDispatchMap* map = BuiltinClassMap(kClassContainer);
  std::u16string properties, methods;
  // Each name is followed by a space, the last one too, so the expected texts end in a space. The
  // whole text is compared, so a member that is added, renamed or moved makes the test fail.
  for (uint16_t i = 0; i < map->PropertyCount(); ++i) properties += std::u16string(map->PropertyRecord(i)->name) + u" ";
  for (uint16_t i = 0; i < map->MethodCount(); ++i) methods += std::u16string(map->Method(i).name) + u" ";
  EXPECT_EQ(properties,
            u"className baseClassName hWnd visible enabled transparent printable left top width height parent metric "
            u"form colorNormal name borderStyle before mousePointer pageno expandable first anchor dragEffect "
            u"allowDrop speedTip ");
  EXPECT_EQ(methods, u"release move drag ");
}

}  // namespace
}  // namespace vorn
