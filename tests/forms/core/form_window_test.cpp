// The form window: its fresh geometry and identity, run and design mode,
// the interfaces it answers, viewer information, subforms, the lines
// written after the controls, schemes and scrolling a control into view.
#include "forms/core/form_window.h"
#include "forms/language/form_props.h"

#include "app/document_templates.h"
#include "controls/edit/entry_field.h"
#include "controls/fonts/font_object.h"
#include "data/objects/rowset_object.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "engine/objects/notify.h"
#include "forms/language/form_ag.h"
#include "forms/services/control_registry.h"
#include "forms/core/form_view.h"
#include "forms/core/name_paths.h"
#include "host/os/nonclient.h"
#include "platform/locale.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/objects/property_bag.h"
#include "forms/language/form_object.h"
#include "forms/language/form_life.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Each test runs with a queries notifier of its own, which records every (object, kind) pair in
// Told, so that a test can check who was told and how often. The two static helpers build text
// values and set object members without repeating the cell handling.
struct FormWindTest : FormFixture {
  // The list is a function-local static because the notifier installed in SetUp is a lambda
  // without captures and can reach static state only. It therefore outlives a single test.
  static std::vector<std::pair<ISupports*, int>>& Told() {
    static std::vector<std::pair<ISupports*, int>> told;
    return told;
  }
  void SetUp() override {
    FormFixture::SetUp();
    // The recorded pairs survive from the test before, so they are dropped before the new notifier
    // goes in; otherwise the exact counts checked below would depend on the test order.
    Told().clear();
    SetQueriesNotifier([](ISupports* object, int kind) { Told().emplace_back(object, kind); });
  }
  void TearDown() override {
    // The notifier goes before the base fixture tears down, so that nothing ended there is
    // recorded.
    SetQueriesNotifier(nullptr);
    FormFixture::TearDown();
  }
  // The cell handed back holds a string that the receiver has to release; the link lambda in the
  // phonetic link test does so.
  static CVar Text(const char16_t* text) {
    CVar v;
    v.MakeEmpty();
    v.SetString(std::u16string_view(text));
    return v;
  }
  // Sets a member through a temporary cell that is released here. A null value empties the member,
  // which the tests use to undo links between objects before they release them.
  static void SetObjectMember(ISupports* object, const char16_t* name, ISupports* value) {
    CVar cell;
    cell.MakeEmpty();
    cell.SetObject(value);
    SetMember(object, name, cell);
    cell.Release();
  }
};

TEST_F(FormWindTest, AFreshFormIsFortyBySixteenCharactersCentredAtTheTop) {
  auto* form = NewFormWindow(Name(u"orders"));
  RECT client{};
  frame->GetClientRect(&client);
  // The main window's width in characters of the form's own font, since the form's geometry is in
  // those units. A client area 800 pixels wide with a unit of 8 gives 100 characters, and so a
  // left of (100 - 40) / 2 = 30.
  const double mainWidth = static_cast<double>(client.right) / form->CharUnitWidth();
  EXPECT_DOUBLE_EQ(form->FormWidth(), 40);
  EXPECT_DOUBLE_EQ(form->FormHeight(), 16);
  EXPECT_DOUBLE_EQ(form->FormTop(), 0);
  EXPECT_DOUBLE_EQ(form->FormLeft(), (mainWidth - 40) / 2);
  EXPECT_EQ(form->WindowText(), u"ORDERS");
  EXPECT_EQ(form->ColorText(), u"BtnFace");
  EXPECT_TRUE(form->IsUntitled());
  // A form just made is the current new form; releasing it, at the end of this test, takes it out
  // of that place again.
  EXPECT_EQ(CDefFormWind::CurrentNewForm(), form);
  auto* font = QueryAs<IFontProps>(GetWndAttachment(form), kIidFontProps);
  ASSERT_NE(font, nullptr);
  // The last argument of the property methods tells reading from writing: false reads, and the
  // value passed first is then just a filler.
  EXPECT_FALSE(font->FontBold(false, false));
  EXPECT_FALSE(font->FontName(u"", false).empty());
  // The language object is the Form the window answers through.
  ISupports* object = form->LanguageObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->QueryInterface(kIidFormWindow), form->QueryInterface(kIidFormWindow));
  ASSERT_TRUE(form->CreateFormWindow());
  RECT window{};
  form->GetWindowRect(&window);
  // The 40 by 16 characters are the outer size of the window, frame and caption included, because
  // GetWindowRect is measured here and not the client area. A unit of 8 pixels gives 320.
  EXPECT_EQ(window.right - window.left, 40 * form->CharUnitWidth());
  EXPECT_EQ(window.bottom - window.top, 16 * form->CharUnitHeight());
  ReleaseFormWindow(form);
  EXPECT_EQ(CDefFormWind::CurrentNewForm(), nullptr);
}

// The count of open windows shows that NewFormWindow opens exactly one window, and that this
// window stays until the last reference on the language object is gone.
TEST_F(FormWindTest, AFormHasOneLanguageObjectAndOneWindowThatLivesAsLongAsTheObject) {
  const int before = CDefWind::OpenWindowCount();
  CDefFormWind* form = NewFormWindow();
  EXPECT_EQ(CDefWind::OpenWindowCount(), before + 1);
  ISupports* object = form->LanguageObject();
  CFormObject* owner = FormObjectOf(object);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->FormWindow(), form);
  EXPECT_EQ(FormObjectOfWindow(form), owner);
  // The window, its view and the form's interfaces all lead to the same object.
  EXPECT_EQ(GetWndObject(form), object);
  // The view leads back to the form's object, so code that holds either window finds the same
  // language object.
  EXPECT_EQ(GetWndObject(form->View()), object);
  EXPECT_EQ(form->View()->FormObject(), object);
  EXPECT_NE(object->QueryInterface(kIidFormAggregateProps), nullptr);
  EXPECT_EQ(object->QueryInterface(kIidFormWindow), form->QueryInterface(kIidFormWindow));
  ASSERT_TRUE(form->CreateFormWindow());
  // A program's reference keeps the window; the last one takes it along.
  object->AddRef();
  ReleaseFormWindow(form);
  EXPECT_EQ(CDefWind::OpenWindowCount(), before + 1);
  // After its creator has let go, the object must still answer with the living window's
  // interfaces.
  EXPECT_EQ(object->QueryInterface(kIidControlContainer), form->QueryInterface(kIidControlContainer));
  object->Release();
  EXPECT_EQ(CDefWind::OpenWindowCount(), before);
}

TEST_F(FormWindTest, TheDesignSurfaceExistsInDesignModeOnlyAndLeavingRunModeTellsTheQueries) {
  auto* form = NewFormWindow();
  EXPECT_EQ(form->QueryInterface(kIidDesignSurface), nullptr);
  // Leaving run mode has two effects checked here: the form starts to answer the design surface
  // interface, and the queries notifier is called once, with the language object and kind 1.
  form->SetRunMode(false);
  auto* surface = QueryAs<IDesignSurface>(form->Supports(), kIidDesignSurface);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->SurfaceObject(), form->LanguageObject());
  const std::u16string folder = form->Folder();
  // A path below the form's folder loses the folder and the separator after it; a path elsewhere
  // comes back unchanged.
  EXPECT_EQ(surface->RelativeToFolder(folder + u"/forms/a.wfm"), u"forms/a.wfm");
  EXPECT_EQ(surface->RelativeToFolder(u"/elsewhere/a.wfm"), u"/elsewhere/a.wfm");
  ASSERT_EQ(Told().size(), 1u);
  EXPECT_EQ(Told()[0], std::make_pair(form->LanguageObject(), 1));
  form->SetRunMode(false);  // already designed: nothing more to tell
  EXPECT_EQ(Told().size(), 1u);
  // Modified and its notice; clearing takes the refresh mark too.
  int notices = 0;
  // The lambda has no captures, so the counter's address travels as the data word given to Advise.
  // The counter has to outlive the form, which is released before the test returns.
  form->NotificationList()->Advise(kSinkTellChange, [](uintptr_t data, ISupports*, uint32_t) -> uint32_t {
    ++*reinterpret_cast<int*>(data);
    return 0;
  }, 0, 0, reinterpret_cast<uintptr_t>(&notices));
  surface->SetModified(true);
  EXPECT_TRUE(form->IsModified());
  EXPECT_EQ(notices, 1);
  surface->SetModified(false);
  EXPECT_FALSE(form->IsModified());
  form->SetFileName(u"orders.wfm");
  form->SetFileName(u"orders.wfm");  // unchanged: no notice
  // One notice came from SetModified(true). Clearing the mark and the two SetFileName calls may
  // add just one between them, the one for the changed name.
  EXPECT_EQ(notices, 2);
  EXPECT_FALSE(form->IsUntitled());
  ReleaseFormWindow(form);
}

// A notice is a set of bits. Beside the plain 0x1 and the empty 0x0, each row adds one further bit
// to 0x1: with 0x200 the form is marked modified but not for refresh, and with 0x40, 0x80 or 0x100
// neither mark is set.
TEST_F(FormWindTest, DesignNoticesMarkTheRefreshAndTheChange) {
  struct Case {
    uint32_t notice;
    bool refresh, modified;
  };
  for (const Case& c : {Case{0x1, true, true}, Case{0x0, false, false}, Case{0x41, false, false},
                        Case{0x201, false, true}, Case{0x101, false, false}, Case{0x81, false, false}}) {
    // Every row gets a fresh form, because a mark left by one notice would hide that the next one
    // sets nothing.
    auto* form = NewFormWindow();
    form->DesignObjectNotice(c.notice);
    EXPECT_EQ(form->RefreshPending(), c.refresh) << c.notice;
    EXPECT_EQ(form->IsModified(), c.modified) << c.notice;
    ReleaseFormWindow(form);
  }
}

TEST_F(FormWindTest, APositionByRowsAndColumnsIsInclusive) {
  auto* form = NewFormWindow();
  auto* position = QueryAs<IWndPosition>(form->Supports(), kIidWndPositionOwner);
  ASSERT_NE(position, nullptr);
  CVar top, left, bottom, right;
  for (CVar* v : {&top, &left, &bottom, &right}) v->MakeEmpty();
  top.SetInt(2);
  left.SetInt(3);
  bottom.SetInt(11);
  right.SetInt(22);
  // Both edges belong to the form, so the size is the difference plus one: columns 3 to 22 give 22
  // - 3 + 1 = 20, and rows 2 to 11 give 11 - 2 + 1 = 10.
  position->SetPosition(top, left, bottom, right, true);
  EXPECT_EQ(form->FormLeft(), 3);
  EXPECT_EQ(form->FormTop(), 2);
  EXPECT_EQ(form->FormWidth(), 20);
  EXPECT_EQ(form->FormHeight(), 10);
  top.SetInt(5);
  // With the last argument false just the place is taken. Rows 5 to 11 would make a height of 7,
  // so a height still at 10 shows that bottom was ignored.
  position->SetPosition(top, left, bottom, right, false);  // the size stays
  EXPECT_EQ(form->FormTop(), 5);
  EXPECT_EQ(form->FormHeight(), 10);
  ReleaseFormWindow(form);
}

TEST_F(FormWindTest, ApplyingAnAnchorStretchesToTheViewsEdgeAndAnswersTheNewRectangle) {
  auto* form = NewFormWindow();
  // The design surface queried below is answered in design mode only, so the mode has to change
  // before the query.
  form->SetRunMode(false);
  ASSERT_TRUE(form->CreateFormWindow());
  form->MoveWindow(0, 0, 300, 200);
  auto* surface = QueryAs<IDesignSurface>(form->Supports(), kIidDesignSurface);
  ASSERT_NE(surface, nullptr);
  RECT client{};
  // Read after MoveWindow, since the bottom anchor is checked against the view's size as it is
  // now.
  form->View()->GetClientRect(&client);
  auto* control = new TestControl(form->View(), kKindPushButton);
  control->SetPixelRect({10, 10, 60, 40});
  control->CreateWindowIfNeeded();
  // Without an anchor the new width is the size given, in the form's metric.
  RECT rect{10, 10, 60, 40};
  // The size comes in pixels and the width is stored in the form's metric: ten character widths in
  // pixels read back as 10.
  surface->ApplyAnchor(control, 0, SIZE{10 * form->CharUnitWidth(), 30}, &rect);
  EXPECT_DOUBLE_EQ(control->Width(0, false), 10);
  // Anchored to the top: the top sticks to the view's top, the height is the rectangle's.
  control->Anchor(kAnchorTop, true);
  // ApplyAnchor writes its answer into the rectangle, so it is filled again before each call. Here
  // it is 80 - 50 = 30 high, and the anchored top at 0 gives a bottom of 30.
  rect = {10, 50, 60, 80};
  surface->ApplyAnchor(control, 0, SIZE{50, 30}, &rect);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.bottom, 30);
  control->Anchor(kAnchorBottom, true);
  rect = {10, 50, 60, 80};
  surface->ApplyAnchor(control, 0, SIZE{50, 30}, &rect);
  // With the bottom anchor the same height of 30 is measured upwards from the view's lower edge.
  EXPECT_EQ(rect.bottom, client.bottom);
  EXPECT_EQ(rect.top, client.bottom - 30);
  ReleaseFormWindow(form);
}

TEST_F(FormWindTest, APrintoutRunsOverThePagesOfPrintableControls) {
  auto* form = NewFormWindow();
  // A form without printable controls still counts one page as its last, while the search for a
  // next page answers 0, meaning that there is none.
  EXPECT_EQ(form->LastPrintedPage(), 1);
  EXPECT_EQ(form->NextPrintedPage(0), 0);
  // The pages are given out of order on purpose: NextPrintedPage has to find the smallest page
  // above the one given, whatever the order of the controls. From 3 it must reach 5, although the
  // control on page 7 was made earlier.
  for (int page : {3, 7, 5}) {
    auto* c = new TestControl(form, kKindText);
    c->SetPageNo(page);
    c->SetPrintable(true);
  }
  // Page 9 is the highest page of the form but its control is not printed, so the last page stays
  // 7 and nothing follows it.
  auto* notPrinted = new TestControl(form, kKindText);
  notPrinted->SetPageNo(9);
  notPrinted->SetPrintable(false);
  EXPECT_EQ(form->LastPrintedPage(), 7);
  EXPECT_EQ(form->NextPrintedPage(0), 3);
  EXPECT_EQ(form->NextPrintedPage(3), 5);
  EXPECT_EQ(form->NextPrintedPage(5), 7);
  EXPECT_EQ(form->NextPrintedPage(7), 0);
  ReleaseFormWindow(form);
}

TEST_F(FormWindTest, FormatBarCommandsAnswerDisabledExceptForARunningEditor) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  struct Case {
    UINT id;
    bool handled;
  };
  // The commands 2700 to 2795 belong to the format bar, both ends included; the ids on either side
  // show that the range stops there.
  for (const Case& c : {Case{2699, false}, Case{2700, true}, Case{2750, true}, Case{2795, true}, Case{2796, false}}) {
    // Set to true before each call, so that the check tells a command answered as disabled from
    // one the form left alone.
    bool enabled = true;
    EXPECT_EQ(form->ApplyFormatCommand(c.id, true, &enabled), c.handled) << c.id;
    EXPECT_EQ(enabled, !c.handled) << c.id;
  }
  auto* editor = new TestControl(form->View(), kKindEditor);
  editor->CreateWindowIfNeeded();
  // The Editor has to be the focus control for the form to leave the command to it.
  form->SetFocusControl(editor);
  bool enabled = true;
  EXPECT_FALSE(form->ApplyFormatCommand(2750, true, &enabled)) << "the Editor's own bar takes it";
  // In design mode the focused Editor does not run, so the form takes the command again and
  // answers it as disabled.
  form->SetRunMode(false);
  EXPECT_TRUE(form->ApplyFormatCommand(2750, true, &enabled));
  EXPECT_FALSE(enabled);
  ReleaseFormWindow(form);
}

TEST_F(FormWindTest, ControlsOfTheFormTalkToItsView) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  CTazraFormView* view = form->View();
  ASSERT_NE(view->hwnd, nullptr);
  EXPECT_EQ(view->GetStyle(), 0x56800000u);
  EXPECT_EQ(view->GetDlgCtrlID(), 0xE900);
  IControlContainer* container = ContainerOf(form->Supports());
  // A query for the container through the form answers the view, so controls created through that
  // container get the view as their parent window, while the form keeps the list of them.
  EXPECT_EQ(container, static_cast<IControlContainer*>(view));
  EXPECT_EQ(container->FormWindow(), form);
  EXPECT_EQ(container->ContainerWindow(), view);
  EXPECT_EQ(container->ParentWindowFor(0), view);
  EXPECT_EQ(container->FormObject(), form->LanguageObject());
  // The cast picks the base whose address is expected; with several bases the address of the form
  // itself may differ from it.
  EXPECT_EQ(form->QueryInterface(kIidFormWindow), static_cast<IControlContainer*>(form));
  EXPECT_NE(form->QueryInterface(kIidControlList), nullptr);
  EXPECT_EQ(form->QueryInterface(9999), nullptr);
  // A control made through the view is listed by the form, its window a child of the view.
  auto* button = new TestControl(container, kKindPushButton);
  button->CreateWindowIfNeeded();
  EXPECT_EQ(form->ControlAt(0), button);
  EXPECT_EQ(::vorn::GetParent(button->WindowHandle()), view->hwnd);
  // The view fills the client area and follows it.
  RECT client{}, viewRect{};
  form->GetClientRect(&client);
  view->GetClientRect(&viewRect);
  // The form is resized after its window exists, to show that the view follows. The view's outer
  // rectangle is compared with the form's client area, so a border of the view counts as part of
  // the view.
  form->MoveWindow(0, 0, 300, 200);
  form->GetClientRect(&client);
  view->GetWindowRect(&viewRect);
  EXPECT_EQ(viewRect.right - viewRect.left, client.right);
  EXPECT_EQ(viewRect.bottom - viewRect.top, client.bottom);
  ReleaseFormWindow(form);
}

TEST_F(FormWindTest, TheSubformListCountsFromOneAndRemovesEveryEqualEntry) {
  auto* form = NewFormWindow();
  ISubFormList* list = SubFormListOf(form->Supports());
  ASSERT_NE(list, nullptr);
  ISupports* a = NewPlainObject()->Self();
  ISupports* b = NewPlainObject()->Self();
  list->Append(a);
  list->Append(b);
  list->Append(a);
  EXPECT_EQ(list->Count(), 3);
  // The numbers run from 1 to Count, so 0 and 4 lie just outside a list of three and answer null
  // instead of failing.
  EXPECT_EQ(list->Item(0), nullptr);
  EXPECT_EQ(list->Item(2), b);
  EXPECT_EQ(list->Item(4), nullptr);
  // The object was appended twice and one call takes both entries out: the count falls from 3 to
  // 1, and b moves up to number 1.
  list->Remove(a);
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Item(1), b);
  ReleaseFormWindow(form);
  a->Release();
  b->Release();
}

// scrollBar 2 shows a bar only where something reaches beyond the client
// area: a subform's window in the view counts as a control does.
TEST_F(FormWindTest, ASubformBeyondTheClientAreaBringsItsScrollBar) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  form->MoveWindow(0, 0, 300, 200);
  auto* sub = NewFormWindow();
  ASSERT_TRUE(sub->CreateFormWindow());
  SetParent(sub->hwnd, form->View()->hwnd);
  // SetParent leaves the style bits as they are, so the popup bit is exchanged for the child bit
  // by hand, with the other bits kept. As a child the window is placed in the view's client
  // coordinates by the MoveWindow calls that follow.
  SetWindowLongW(sub->hwnd, GWL_STYLE, (GetWindowLongW(sub->hwnd, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
  sub->MoveWindow(10, 20, 100, 80);
  auto bars = [&] {
    const LONG style = GetWindowLongW(form->hwnd, GWL_STYLE);
    return std::string(style & WS_HSCROLL ? "h" : "-") + (style & WS_VSCROLL ? "v" : "-");
  };
  SubFormListOf(form->Supports())->Append(FormObjectOfWindow(sub)->LanguageObject());
  form->SetScrollBarSetting(2);
  EXPECT_EQ(bars(), "--") << "the subform fits";
  sub->MoveWindow(10, 400, 100, 80);
  // The setting is written again after each move so that the bars are worked out from the
  // subform's new place.
  form->SetScrollBarSetting(2);
  EXPECT_EQ(bars(), "-v");
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  GetScrollInfo(form->hwnd, SB_VERT, &info);
  // The subform reaches down to 400 + 80 = 480 pixels. The range starts at 0 and includes its
  // maximum, so that is 479.
  EXPECT_EQ(info.nMax, 479);
  // Now the right edge lies at 500 + 100 = 600, beyond the 300 wide form, while the bottom at 100
  // fits again: the vertical bar has to go as the horizontal one comes.
  sub->MoveWindow(500, 20, 100, 80);
  form->SetScrollBarSetting(2);
  EXPECT_EQ(bars(), "h-");
  SubFormListOf(form->Supports())->Remove(FormObjectOfWindow(sub)->LanguageObject());
  ReleaseFormWindow(sub);
  ReleaseFormWindow(form);
}

TEST_F(FormWindTest, ViewerInformationReadsAndWritesThreeDigitsAndAName) {
  struct Case {
    const char16_t* text;
    int kind, layout, templateDigit;
  };
  // The digits are read in the order kind, layout, template, and digits left out at the end take
  // 0, 6 and 0. The text "2" is thus kind 2 with layout 6, and "061" spells out kind 0, layout 6,
  // template 1.
  for (const Case& c : {Case{u"", 0, 6, 0}, Case{u"100orders", 1, 0, 0}, Case{u"061", 0, 6, 1}, Case{u"2", 2, 6, 0}}) {
    const ViewerInfo info = ParseViewerInfo(c.text);
    EXPECT_EQ(info.kind, c.kind) << Utf16ToUtf8(c.text);
    EXPECT_EQ(info.layout, c.layout) << Utf16ToUtf8(c.text);
    EXPECT_EQ(info.templateDigit, c.templateDigit) << Utf16ToUtf8(c.text);
  }
  auto* form = NewFormWindow();
  form->SetViewerLayout(2);  // an empty text keeps empty
  EXPECT_EQ(form->ViewerInfoText(), u"");
  form->SetViewerInfo(1, 0, 0, u"orders");
  EXPECT_EQ(form->ViewerInfoText(), u"100orders");
  EXPECT_TRUE(form->IsSystemViewerForm());
  // The caller gives layout 6, template 1 and the name; the leading kind digit, 4 here, is chosen
  // by the method.
  form->SetViewerInfoForKind(6, 1, u"a.wav");
  EXPECT_EQ(form->ViewerInfoText(), u"461a.wav");
  // Each part of the text has a single digit, so a layout of 25 is stored as 2. The kind, the
  // template digit and the name stay.
  form->SetViewerLayout(25);
  EXPECT_EQ(form->ViewerInfoText(), u"421a.wav");
  form->SetViewerInfo(0, 6, 1, u"");
  EXPECT_EQ(form->ViewerInfoText(), u"061");
  EXPECT_FALSE(form->IsSystemViewerForm());
  ReleaseFormWindow(form);
  EXPECT_EQ(ViewerLookOfKind(1).titleString, 31564u);
  EXPECT_EQ(ViewerLookOfKind(5).image, 112);
  EXPECT_EQ(ViewerLookOfKind(0).titleString, 0u);
}

TEST_F(FormWindTest, TheFinalStreamSetsTheFormsRowsetFromItsQuery) {
  auto* form = NewFormWindow();
  auto* stream = QueryAs<IFinalStream>(form->Supports(), kIidFinalStreamLines);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->FinalStreamCount(), 0);
  ISupports* query = NewPlainObject()->Self();
  ISupports* rowset = data::NewRowsetObject(query, nullptr);
  SetObjectMember(query, u"ROWSET", rowset);
  SetObjectMember(form->LanguageObject(), u"Q1", query);
  // The form and Q1 hold the very same rowset object. That identity lets the stream write the
  // form's rowset as a path through the query.
  SetObjectMember(form->LanguageObject(), u"ROWSET", rowset);
  EXPECT_EQ(stream->FinalStreamCount(), 1);
  EXPECT_EQ(stream->FinalStreamItem(0), u"this.rowset = this.q1.rowset");
  // An index past the last line answers an empty text.
  EXPECT_EQ(stream->FinalStreamItem(1), u"");
  ReleaseFormWindow(form);
  query->Release();
  rowset->Release();
}

// On a Japanese system every entry field linked to another writes its link
// after the rowset line: a field as its path, a name as text; a link that
// could not be read back (a field off the form) writes nothing.
TEST_F(FormWindTest, TheFinalStreamWritesEachPhoneticLinkAfterTheRowset) {
  // The code page flags are global, so the old value is kept here and put back at the end for the
  // tests that follow.
  const uint32_t savedFlags = CodePageFlags;
  CodePageFlags |= kCodePageDbcs | kCodePageJapanese;
  auto* form = NewFormWindow();
  ISupports* object = form->LanguageObject();
  ISupports* query = NewPlainObject()->Self();
  ISupports* rowset = data::NewRowsetObject(query, nullptr);
  SetObjectMember(query, u"ROWSET", rowset);
  SetObjectMember(object, u"Q1", query);
  SetObjectMember(object, u"ROWSET", rowset);
  const CControlRegisterItem* entryRow = FindControlRegisterItem(u"EntryField");
  const CControlRegisterItem* boxRow = FindControlRegisterItem(u"Container");
  ASSERT_TRUE(entryRow && boxRow);
  // Fields in tab order: NAME, KANA, a field inside BOX, and one unlinked.
  ISupports* name = entryRow->create(form, RECT{0, 0, 80, 20}, nullptr);
  ISupports* kana = entryRow->create(form, RECT{0, 30, 80, 50}, nullptr);
  ISupports* box = boxRow->create(form, RECT{0, 60, 200, 160}, nullptr);
  // A field made through this container belongs to the box and not directly to the form, which is
  // what gives its link line the longer path this.box.inner.
  auto* inner = static_cast<IControlContainer*>(QueryAs<CPellanPanelObject>(box, kIidControl)->QueryInterface(kIidControlContainer));
  ASSERT_NE(inner, nullptr);
  ISupports* nested = entryRow->create(inner, RECT{0, 0, 80, 20}, nullptr);
  ISupports* plain = entryRow->create(form, RECT{0, 170, 80, 190}, nullptr);
  SetObjectMember(object, u"NAME", name);
  SetObjectMember(object, u"KANA", kana);
  SetObjectMember(object, u"BOX", box);
  SetObjectMember(box, u"INNER", nested);
  SetObjectMember(object, u"PLAIN", plain);
  // The value comes in as a copy of the cell and is released here, so the callers do not release
  // the cells they pass.
  auto link = [](ISupports* field, CVar value) {
    auto* entry = dynamic_cast<CPellanEntry*>(QueryAs<CPellanPanelObject>(field, kIidControl));
    ASSERT_NE(entry, nullptr);
    entry->PhoneticLinkMember(value, true);
    value.Release();
  };
  CVar toKana;
  toKana.MakeEmpty();
  toKana.SetObject(kana);
  link(name, toKana);
  link(nested, Text(u"kana"));
  link(kana, Text(u"say \"hi\""));  // a name holding double quotes goes between single ones
  auto* stream = QueryAs<IFinalStream>(form->Supports(), kIidFinalStreamLines);
  ASSERT_NE(stream, nullptr);
  // The rowset line plus three links, in tab order; the field PLAIN has no link and adds nothing.
  EXPECT_EQ(stream->FinalStreamCount(), 4);
  EXPECT_EQ(stream->FinalStreamItem(0), u"this.rowset = this.q1.rowset");
  EXPECT_EQ(stream->FinalStreamItem(1), u"this.name.phoneticLink = this.kana");
  EXPECT_EQ(stream->FinalStreamItem(2), u"this.kana.phoneticLink = 'say \"hi\"'");
  EXPECT_EQ(stream->FinalStreamItem(3), u"this.box.inner.phoneticLink = \"kana\"");
  // A field of another form cannot be named from this one; an empty text
  // clears a link.
  auto* other = NewFormWindow();
  ISupports* stranger = entryRow->create(other, RECT{0, 0, 80, 20}, nullptr);
  SetObjectMember(other->LanguageObject(), u"STRANGER", stranger);
  CVar toStranger;
  toStranger.MakeEmpty();
  toStranger.SetObject(stranger);
  link(name, toStranger);
  link(kana, Text(u""));
  // Two of the four lines are gone: the link of NAME has no path from this form, and that of KANA
  // is empty. The line of the nested field moves up to index 1.
  EXPECT_EQ(stream->FinalStreamCount(), 2);
  EXPECT_EQ(stream->FinalStreamItem(1), u"this.box.inner.phoneticLink = \"kana\"");
  // The members are emptied before the test gives up its own references, so that neither the box
  // nor the two forms still lead to these objects through them.
  SetObjectMember(box, u"INNER", nullptr);
  for (const char16_t* member : {u"NAME", u"KANA", u"BOX", u"PLAIN"}) SetObjectMember(object, member, nullptr);
  SetObjectMember(other->LanguageObject(), u"STRANGER", nullptr);
  for (ISupports* o : {name, kana, box, nested, plain, stranger}) o->Release();
  ReleaseFormWindow(other);
  ReleaseFormWindow(form);
  query->Release();
  rowset->Release();
  CodePageFlags = savedFlags;
}

TEST_F(FormWindTest, HeldControlsAreNamedAfterTheirPropertiesAndPathsFollowMembers) {
  auto* form = NewFormWindow();
  ISupports* object = form->LanguageObject();
  auto* box = new TestControl(form, kKindContainer);
  // The control as the language holds it: a class object over it.
  ISupports* boxObject = NewBuiltinObject(kClassContainer, static_cast<CPellanPanelObject*>(box))->Self();
  SetObjectMember(object, u"BOX", boxObject);
  ISupports* query = NewPlainObject()->Self();
  ISupports* rowset = NewPlainObject()->Self();
  SetObjectMember(query, u"ROWSET", rowset);
  // The PARENT member is the way up from an object to its holder. The query has one and can be
  // found as Q1; the rowset gets none, so its name in a parent is empty.
  SetObjectMember(query, u"PARENT", object);
  SetObjectMember(object, u"Q1", query);
  EXPECT_EQ(box->NameId(), -1);
  // The control has no name (-1) until its holder's members are walked; it then takes the name of
  // the member it sits in, BOX.
  EXPECT_TRUE(AssignChildNameIds(object).has_value());
  EXPECT_EQ(box->NameId(), Name(u"BOX"));
  EXPECT_EQ(ChildNamingDepth(), 0);
  EXPECT_FALSE(AssignChildNameIds(static_cast<CPellanPanelObject*>(box)).has_value()) << "no member container";
  EXPECT_EQ(PropertyNameInParent(query), u"Q1");
  EXPECT_EQ(PropertyNameInParent(rowset), u"");
  // The path is searched downwards from the second argument through its members: object to q1 to
  // rowset. Asked the other way round there is nothing to find.
  EXPECT_EQ(ObjectPathInside(rowset, object), u"q1.rowset");
  EXPECT_EQ(ObjectPathInside(object, rowset), u"");
  // The form's object holds the query and the query holds it back; emptying PARENT opens this
  // circle before the release.
  SetObjectMember(query, u"PARENT", nullptr);
  SetObjectMember(object, u"BOX", nullptr);
  boxObject->Release();
  ReleaseFormWindow(form);
  query->Release();
  rowset->Release();
}

TEST_F(FormWindTest, SchemesGiveEachControlItsCategory) {
  struct Case {
    int kind;
    const char16_t* name;
    SchemeCategory category;
  };
  const Case cases[] = {
      {kKindTextLabel, u"TITLE1", kSchemeTitle}, {kKindText, u"title2", kSchemeTitle},
      {kKindTextLabel, u"LABEL1", kSchemeText},  {kKindText, u"TEXT1", kSchemeText},
      {kKindRectangle, u"", kSchemeText},        {kKindRadioButton, u"", kSchemeText},
      {kKindCheckBox, u"", kSchemeText},         {kKindLine, u"", kSchemeLine},
      {kKindPushButton, u"", kSchemeButton},     {kKindEntryField, u"", kSchemeEntry},
      {kKindSpinBox, u"", kSchemeEntry},         {kKindListBox, u"", kSchemeList},
      {kKindComboBox, u"", kSchemeList},         {kKindEditor, u"", kSchemeList},
      {20, u"", kSchemeList},                    {kKindBrowse, u"", kSchemeBrowse},
      {kKindShape, u"", kSchemeShape},           {kKindTabBox, u"", kSchemeTabBox},
      {kKindNoteBook, u"", kSchemeContainer},    {kKindContainer, u"", kSchemeContainer},
      {26, u"", kSchemeCategory4},               {kKindGrid, u"", kSchemeGrid},
      {kKindImage, u"", kSchemeNone},
  };
  // The kind alone decides the category, except for text controls, where a name such as TITLE1, in
  // either case, makes a title of what would otherwise be plain text.
  for (const Case& c : cases) EXPECT_EQ(SchemeCategoryOf(c.kind, c.name), c.category) << c.kind;
  auto* form = NewFormWindow();
  FormScheme scheme;
  scheme.formColor = u"Navy/Gray";
  // Each category's colour carries its own index, so a control's colour afterwards tells which
  // entry it was given: Red/0 is the title's, Red/4 the entry field's. kSchemeNone ends the loop
  // because it has no entry.
  for (int i = 0; i < kSchemeNone; ++i) scheme.entries[static_cast<size_t>(i)].colorNormal = u"Red/" + Utf8ToUtf16(std::to_string(i));
  auto* title = new TestControl(form, kKindTextLabel);
  title->SetNameId(Name(u"TITLE1"));
  auto* entry = new TestControl(form, kKindEntryField);
  entry->SetText(u"typed");
  auto* image = new TestControl(form, kKindImage);
  // An image falls in no category, so this colour must come through the scheme unchanged.
  image->colorNormal = u"Blue";
  auto* browse = new TestControl(form, kKindBrowse);
  // A title with markup keeps its text as it is; a plain one is written
  // back (the control then lays it out again).
  auto* marked = new TestControl(form, kKindText);
  marked->SetNameId(Name(u"TITLE2"));
  marked->SetText(u"<b>Head</b>");
  title->SetText(u"Head");
  scheme.entries[kSchemeButton].fontName = u"DejaVu Serif";
  auto* button = new TestControl(form, kKindPushButton);
  auto* buttonFont = QueryAs<IFontProps>(GetWndAttachment(button), kIidFontProps);
  ASSERT_NE(buttonFont, nullptr);
  // Read before the scheme is applied, as the title's entry names no font and the face has to be
  // the same afterwards.
  const std::u16string titleFace = QueryAs<IFontProps>(GetWndAttachment(title), kIidFontProps)->FontName(u"", false);
  form->ApplyScheme(scheme);
  EXPECT_EQ(buttonFont->FontName(u"", false), u"DejaVu Serif");
  EXPECT_EQ(QueryAs<IFontProps>(GetWndAttachment(title), kIidFontProps)->FontName(u"", false), titleFace)
      << "a category without a font keeps the control's";
  EXPECT_EQ(form->ColorText(), u"Navy/Gray");
  EXPECT_EQ(title->colorNormal, u"Red/0");
  EXPECT_EQ(entry->colorNormal, u"Red/4");
  // Applying the scheme empties the entry field that held "typed", while titles keep their text.
  EXPECT_EQ(entry->Text(), u"");
  EXPECT_EQ(image->colorNormal, u"Blue");
  EXPECT_EQ(browse->ValueCell().View(), u"Red/6") << "a browse control's value is its category's text";
  EXPECT_EQ(title->Text(), u"Head");
  EXPECT_EQ(marked->Text(), u"<b>Head</b>");
  EXPECT_TRUE(form->IsModified());
  ReleaseFormWindow(form);
}

TEST_F(FormWindTest, GivingTheFocusScrollsAControlIntoViewOnlyWithScrollBars) {
  ASSERT_GT(NameTableStore.capacity, 4);
  NameEntry* entry = &NameTableStore.entries[4];
  CVar counter;
  counter.MakeEmpty();
  counter.SetInt(0);
  CVar* kept = entry->variable;
  // The variable of this name table entry is swapped for a local cell so that the test can read
  // what the form writes to it: 2 after the second control gets the focus, 1 after the first. The
  // old variable has to be put back before the local cell goes out of scope.
  entry->variable = &counter;
  for (int scrollBar : {1, 0}) {
    auto* form = NewFormWindow();
    form->SetScrollBarSetting(scrollBar);
    ASSERT_TRUE(form->CreateFormWindow());
    form->MoveWindow(0, 0, 300, 200);
    RECT client{};
    form->View()->GetClientRect(&client);
    // A content of 1000 pixels, positions 0 to 999, with one client height as the page. The
    // largest offset is therefore 1000 less the page; a client height of 180 would give 820.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 999, static_cast<UINT>(client.bottom), 0, 0};
    SetScrollInfo(form->hwnd, SB_VERT, &info, 0);
    auto* above = new TestControl(form->View(), kKindPushButton);
    above->SetPixelRect({10, 40, 60, 60});
    above->CreateWindowIfNeeded();
    auto* below = new TestControl(form->View(), kKindPushButton);
    below->SetPixelRect({10, 500, 60, 530});
    below->CreateWindowIfNeeded();
    form->View()->ScrollControlIntoView(below);
    // The control lies below the visible part, so the form scrolls just far enough to bring its
    // lower edge, 530, to the bottom of the view; with a client height of 180 that is 350. Without
    // scroll bars nothing moves, yet the focus still changes.
    EXPECT_EQ(form->ScrollOffsetY(), scrollBar ? 530 - client.bottom : 0);
    EXPECT_EQ(counter.Int(), 2);
    EXPECT_EQ(form->GetFocusControl(), below);
    if (scrollBar) {
      // Now above the visible part: its top comes to the top.
      form->ScrollControlIntoView(above);
      EXPECT_EQ(form->ScrollOffsetY(), 40);
      EXPECT_EQ(counter.Int(), 1);
      // scroll() stays within the range: the last page at most, 0 at least.
      form->Scroll(0, 100000);
      EXPECT_EQ(form->ScrollOffsetY(), 1000 - client.bottom);
      form->Scroll(0, -5);
      EXPECT_EQ(form->ScrollOffsetY(), 0);
    }
    ReleaseFormWindow(form);
  }
  entry->variable = kept;
}

TEST_F(FormWindTest, AFormsDocumentJoinsTheTemplateOfItsKind) {
  // The templates must exist before a form window is created, as its document joins one of them at
  // that point. They stay alive over all rows, so t can still be asked after its form is gone.
  std::unique_ptr<CEnvironmentTemplate> first = CreateDocumentTemplates(app);
  struct Case {
    bool design;
    const char16_t* viewerInfo;
    UINT resourceId;
  };
  // Design mode has its own template, 1108. In run mode the viewer text decides: kind 2 leads to
  // 1128, and so does kind 0 when its third digit is 2, as in "062".
  for (const Case& c : {Case{false, u"", 1126}, Case{true, u"", 1108}, Case{false, u"160orders", 1127},
                        Case{false, u"261orders", 1128}, Case{false, u"062", 1128}, Case{false, u"461a.wav", 1130}}) {
    auto* form = NewFormWindow();
    form->SetRunMode(!c.design);
    // Mode and viewer text are set before CreateFormWindow, because they decide which template the
    // document joins.
    form->SetViewerInfoText(c.viewerInfo);
    ASSERT_TRUE(form->CreateFormWindow());
    CDocTemplate* t = form->Document()->GetDocTemplate();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->resourceId, c.resourceId) << Utf16ToUtf8(c.viewerInfo);
    EXPECT_EQ(t->documentClass, VORN_RUNTIME_CLASS(CTazraFormDoc));
    EXPECT_EQ(t->Documents().size(), 1u);
    EXPECT_EQ(form->sharedAccelerators, t->sharedAccelerators);
    EXPECT_EQ(form->sharedMenu, t->sharedMenu);
    EXPECT_EQ(form->GetActiveView(), form->View());
    ReleaseFormWindow(form);
    // Releasing the form takes its document off the template's list, so the next row that uses the
    // same template finds exactly one again.
    EXPECT_TRUE(t->Documents().empty());
  }
  DestroyDocumentTemplates(app);
}

// A design surface opens with onDesignOpen: the form's, then each
// control's; a control that a control's handler makes is marked in the
// form's object as made at design open (flag 0x80, word 4), the others
// are not.
TEST_F(FormWindTest, ADesignSurfaceOpensWithOnDesignOpenAndMarksWhatAHandlerMade) {
  InitInterpreter();
  InitCompiler();
  RunCommandLine(u"PUBLIC dz_f, dz_log");
  RunCommandLine(u"dz_log = ''");
  EXPECT_EQ(ErrorOf([] { RunCommandLine(u"dz_f = NEW Form()"); }), "none");
  EXPECT_EQ(ErrorOf([] { RunCommandLine(u"dz_f.e1 = NEW EntryField(dz_f, 'e1')"); }), "none");
  EXPECT_EQ(ErrorOf([] { RunCommandLine(u"dz_f.onDesignOpen = {; dz_log = dz_log + 'form '}"); }), "none");
  // This handler creates a control while the surface is being opened, which is what the mark
  // records. E1 itself existed before and serves as the counterexample.
  RunCommandLine(u"dz_f.e1.onDesignOpen = {; dz_log = dz_log + 'e1 '; dz_f.made = NEW Text(dz_f, 'made')}");
  // The log would show this handler if it ran: opening a design surface must fire onDesignOpen
  // without onOpen.
  RunCommandLine(u"dz_f.e1.onOpen = {; dz_log = dz_log + 'opened '}");
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* cell = EvaluateExpressionText(u"dz_f", buffer.data());
  ASSERT_TRUE(cell && cell->type == kTypeObject);
  CFormObject* form = FormObjectOf(cell->GetObject());
  // The evaluated cell lies in the local buffer and has to be released and marked free by hand.
  // The form stays alive through the variable dz_f.
  cell->Release();
  cell->type = kTypeFree;
  ASSERT_NE(form, nullptr);
  form->FormWindow()->SetRunMode(false);
  EXPECT_EQ(ErrorOf([&] { ::vorn::OpenForm(*form); }), "none");
  CVar* log = EvaluateExpressionText(u"dz_log", buffer.data());
  EXPECT_EQ(std::u16string(log->View()), u"form e1 ");
  log->Release();
  log->type = kTypeFree;
  // Finds the member by its interned name and reads two things from the bag: the dynamic word goes
  // out through the pointer, and the flags are the answer.
  auto flagsOf = [&](const char16_t* name, uint32_t* word) {
    IBDispatch* members = GetMemberContainer(form->LanguageObject());
    auto* bag = QueryAs<IBDispatchBag>(form->LanguageObject(), kIidDispatchBag);
    uint32_t id = 0;
    EXPECT_TRUE(members->FindMember(InternNameString(name), &id, 0)) << Utf16ToUtf8(name);
    *word = bag->GetDynamicWord(id);
    return bag->GetDynamicFlags(id);
  };
  uint32_t word = 0;
  EXPECT_NE(flagsOf(u"MADE", &word) & 0x80, 0u);
  EXPECT_EQ(word, 4u);
  flagsOf(u"E1", &word);
  EXPECT_NE(word, 4u);
  RunCommandLine(u"dz_f.release()");
  RunCommandLine(u"RELEASE dz_f, dz_log");
}

}  // namespace
}  // namespace vorn
namespace vorn {
// A window made smaller than its own frame (an empty client area) still
// takes a written height as its client height, in both directions.
TEST_F(FormWindTest, AHeightWrittenToAWindowSmallerThanItsFrameReadsBackExactly) {
  auto* form = NewFormWindow(Name(u"orders"));
  CFormObject* object = FormObjectOfWindow(form);
  // With this metric the written heights equal client pixels, which lets the loop compare them
  // directly with the client rectangle.
  object->Aggregate().Metric(6, true);
  ASSERT_TRUE(form->CreateFormWindow());
  form->MoveWindow(0, 0, 8, 8);
  // The heights go from the tiny window up to 200, down to an empty client area and up again to
  // 37, so that writing from an empty area is tried more than once.
  for (double value : {200.0, 0.0, 37.0}) {
    object->Props().Height(value, true);
    EXPECT_EQ(object->Props().Height(0, false), value);
    RECT client{};
    form->GetClientRect(&client);
    EXPECT_EQ(client.bottom, value);
  }
  // The loop has left the window larger, so it is shrunk below its frame again before the width is
  // tried.
  form->MoveWindow(0, 0, 8, 8);
  object->Props().Width(150, true);
  EXPECT_EQ(object->Props().Width(0, false), 150);
  ReleaseFormWindow(form);
}
}  // namespace vorn
