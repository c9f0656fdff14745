// The form window's command table and its own messages, where a Qel
// program cannot reach: design-mode enabling, the viewer and report-viewer
// rows, a caption that may not drag, the background, scrolling steps, the
// page-number dialog, the position pane and the save question of a design.
#include "forms/commands/form_commands.h"

#include "forms/core/metrics.h"
#include "forms/core/form_view.h"
#include "forms/commands/design_commands.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "forms/services/control_registry.h"
#include "forms/services/designer.h"
#include "forms/core/form_view.h"
#include "host/os/clipboard.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "platform/file_resolution.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct FormCommandsTest : FormFixture {
  void TearDown() override {
    ClearModalAnswers();
    FormFixture::TearDown();
  }
  static std::u16string State(CDefFormWind* form, UINT id) {
    RecordedCommandUpdate update;
    update.id = id;
    update.DoUpdate(form, true);
    return update.Describe();
  }
  // A form window made as NEW Form() makes it, with its window.
  CDefFormWind* OpenNewForm(bool running) {
    CDefFormWind* form = NewFormWindow();
    form->SetRunMode(running);
    EXPECT_TRUE(form->CreateFormWindow());
    return form;
  }
  static void PutOnClipboard(UINT format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, ClipboardBytesToBlock(format, bytes));
    CloseClipboard();
  }
};

TEST_F(FormCommandsTest, DesignModePasteWantsFormsObjectsWhateverTextTheClipboardHolds) {
  CDefFormWind* form = OpenNewForm(false);
  PutOnClipboard(CF_UNICODETEXT, std::string("t\0e\0x\0t\0\0\0", 10));
  EXPECT_EQ(State(form, 57637), u"disabled");
  PutOnClipboard(FormsObjectClipboardFormat(), "controls");
  EXPECT_EQ(State(form, 57637), u"enabled");
  char16_t name[32] = {};
  GetClipboardFormatNameW(FormsObjectClipboardFormat(), name, 32);
  EXPECT_EQ(std::u16string(name), u"Forms Object");
  EXPECT_EQ(FormsObjectClipboardFormat(), RegisterClipboardFormatW(u"Data Records") + 1);
}

TEST_F(FormCommandsTest, ViewerRowsAndReportPagesOnAnOrdinaryForm) {
  CDefFormWind* form = OpenNewForm(true);
  for (UINT id : {2120u, 2121u, 2122u}) EXPECT_EQ(State(form, id), u"disabled") << id;
  for (UINT id : {3101u, 3104u, 2640u, 2642u}) EXPECT_EQ(State(form, id), u"enabled radio") << id;
  // Without a rowset nothing can be edited; on a viewer form the item goes.
  EXPECT_EQ(State(form, 2150), u"disabled");
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 2150, u"Edit record");
  AppendMenuW(menu, MF_STRING, 2151, u"Append");
  form->SetViewerInfo(3, 6, 0, u"NOTES");
  CommandUpdate item;
  item.menu = menu;
  item.index = 0;
  item.id = 2150;
  item.DoUpdate(form, true);
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  EXPECT_EQ(GetMenuItemID(menu, 0), 2151u);
  DestroyMenu(menu);
}

TEST_F(FormCommandsTest, ACaptionHitOfARunningFormThatMayNotMoveIsAClientHit) {
  CDefFormWind* form = OpenNewForm(true);
  RECT r{};
  GetWindowRect(form->hwnd, &r);
  const LPARAM caption = MAKELPARAM((r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2);
  EXPECT_EQ(SendMessageW(form->hwnd, WM_NCHITTEST, 0, caption), HTCAPTION);
  FormObjectOfWindow(form)->Values().styleBits &= static_cast<uint16_t>(~kStyleMoveable);
  EXPECT_EQ(SendMessageW(form->hwnd, WM_NCHITTEST, 0, caption), HTCLIENT);
  form->SetRunMode(false);
  EXPECT_EQ(SendMessageW(form->hwnd, WM_NCHITTEST, 0, caption), HTCAPTION) << "a design window still moves";
}

TEST_F(FormCommandsTest, TheBackgroundIsTheButtonFaceAndTheEraseAnswersOne) {
  CDefFormWind* form = OpenNewForm(true);
  RECT client{};
  GetClientRect(form->hwnd, &client);
  Picture picture(client.right, client.bottom);
  ValidateRect(form->hwnd, nullptr);
  EXPECT_EQ(SendMessageW(form->hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.dc), 0), 1);
  EXPECT_EQ(picture.At(1, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(picture.At(client.right - 1, client.bottom - 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(FormCommandsTest, ScrollingARunningFormMovesACharacterALineAndTwoAPage) {
  CDefFormWind* form = OpenNewForm(true);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 1000, 100, 0, 0};
  SetScrollInfo(form->hwnd, SB_VERT, &info, 0);
  const int line = form->CharUnitHeight();
  struct Case {
    WPARAM code;
    int expected;
  } cases[] = {
      {SB_LINEDOWN, line}, {SB_PAGEDOWN, 3 * line}, {SB_THUMBTRACK, 3 * line}, {SB_ENDSCROLL, 3 * line},
      {SB_LINEUP, 2 * line}, {SB_PAGEUP, 0}, {SB_PAGEUP, 0}, {static_cast<WPARAM>(SB_THUMBPOSITION | (50 << 16)), 50},
  };
  for (const Case& c : cases) {
    SendMessageW(form->hwnd, WM_VSCROLL, c.code, 0);
    EXPECT_EQ(form->ScrollOffsetY(), c.expected) << LOWORD(c.code);
  }
  // A design window on a grid of one character steps two characters; on a
  // grid of pixels, one grid cell.
  CDefFormWind* design = OpenNewForm(false);
  SetScrollInfo(design->hwnd, SB_VERT, &info, 0);
  const int before = GetFormDesignerGridOneCharacter();
  const SettingPair cells = GetFormDesignerGridPixelUnits();
  SetFormDesignerGridOneCharacter(1);
  SendMessageW(design->hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(design->ScrollOffsetY(), 2 * line);
  SetFormDesignerGridOneCharacter(0);
  SetFormDesignerGridPixelUnits({5, 7});
  SendMessageW(design->hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(design->ScrollOffsetY(), 2 * line + 7);
  SetFormDesignerGridOneCharacter(before);
  SetFormDesignerGridPixelUnits(cells);
}

TEST_F(FormCommandsTest, PageNumbersStayWithinZeroTo255) {
  CDefFormWind* form = OpenNewForm(false);
  form->SetPageNo(254);
  SendMessageW(form->hwnd, WM_COMMAND, 2572, 0);
  EXPECT_EQ(form->PageNo(), 255);
  EXPECT_EQ(State(form, 2572), u"disabled");
  SendMessageW(form->hwnd, WM_COMMAND, 2572, 0);
  EXPECT_EQ(form->PageNo(), 255) << "next page at 255 does nothing";
  // The dialog refuses a page past the last (and stays until cancelled).
  PushModalAnswer(u"dialog 1 1001=300");
  SendMessageW(form->hwnd, WM_COMMAND, 2570, 0);
  EXPECT_EQ(form->PageNo(), 255);
  PushModalAnswer(u"dialog 1 1001=7");
  SendMessageW(form->hwnd, WM_COMMAND, 2570, 0);
  EXPECT_EQ(form->PageNo(), 7);
  SendMessageW(form->hwnd, WM_COMMAND, 2571, 0);
  EXPECT_EQ(form->PageNo(), 6);
}

TEST_F(FormCommandsTest, ThePositionPaneWritesPixelsWholeAndInchesWithTwoDecimals) {
  CDefFormWind* form = OpenNewForm(false);
  form->SetMetric(kMetricPixels);
  form->SetFormRect(10, 20, 300, 200);
  EXPECT_EQ(State(form, 30001), u"enabled \"20, 10  200 x 300\"");
  form->SetMetric(kMetricInches);
  form->SetFormRect(0.5, 0.25, 3.5, 2);
  EXPECT_EQ(State(form, 30001), u"enabled \"0.25, 0.50  2.00 x 3.50\"");
  form->SetRunMode(true);
  EXPECT_EQ(State(form, 30001), u"enabled") << "nothing while the form runs";
}

TEST_F(FormCommandsTest, ClosingAModifiedUntitledDesignAsksAndCancelKeepsTheWindow) {
  CDefFormWind* form = OpenNewForm(false);
  form->SetFileName(u"");
  form->MarkModified();
  PushModalAnswer(u"box 2");
  SendMessageW(form->hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(TakeModalAnswer(u"box").has_value()) << "the question was asked";
  EXPECT_NE(form->hwnd, nullptr);
  EXPECT_TRUE(form->IsModified());
  // The end of the session asks the same question.
  PushModalAnswer(u"box 2");
  EXPECT_EQ(SendMessageW(form->hwnd, WM_QUERYENDSESSION, 0, 0), 0);
  // No gives the changes up and closes.
  PushModalAnswer(u"box 7");
  SendMessageW(form->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(form->hwnd, nullptr);
  EXPECT_FALSE(form->IsModified());
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(FormCommandsTest, ADesignWhoseNameCannotBeQuotedStaysInDesign) {
  CDefFormWind* form = OpenNewForm(false);
  form->SetFileName(u"a'b\"c]d.wfm");
  form->SetModified(false);
  EXPECT_EQ(State(form, 2561), u"enabled not radio");
  SendMessageW(form->hwnd, WM_COMMAND, 2561, 0);
  EXPECT_NE(form->hwnd, nullptr);
  EXPECT_FALSE(form->RunMode());
}

TEST_F(FormCommandsTest, EscapeOnTheFormsWindowClosesItOnlyWhileEscExitIsOn) {
  CDefFormWind* form = OpenNewForm(true);
  CFormObject* owner = FormObjectOfWindow(form);
  EXPECT_EQ(SendMessageW(form->hwnd, WM_QUERYENDSESSION, 0, 0), 1) << "no canClose: the form may end";
  owner->Values().escExit = false;
  SendMessageW(form->hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_NE(form->hwnd, nullptr);
  owner->Values().escExit = true;
  SendMessageW(form->hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(owner->Handle(), nullptr);
}

TEST_F(FormCommandsTest, TheFormsOwnKeysReachItFromItsViewWhileItRuns) {
  CDefFormWind* form = OpenNewForm(true);
  CFormObject* owner = FormObjectOfWindow(form);
  HWND view = form->View()->hwnd;
  owner->Values().escExit = true;
  SendMessageW(view, WM_KEYDOWN, 'A', 0);
  EXPECT_NE(owner->Handle(), nullptr) << "a key the form does not act on stays the view's";
  SendMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(owner->Handle(), nullptr) << "Escape in the view closes the form as in the form's window";
}

TEST_F(FormCommandsTest, ShiftF2SwitchesOnlyWhileDesignIsAllowed) {
  CDefFormWind* form = OpenNewForm(true);
  struct Offering : IDesignerServices {
    std::vector<UINT> ran;
    bool OffersCommand(CDefWind*, UINT) override { return true; }
    void RunCommand(CDefWind*, UINT id) override { ran.push_back(id); }
  } designer;
  RegisterDesignerServices(&designer);
  int& design = GetSetState().switches[kSetDesign];
  const int saved = design;
  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  design = 0;
  SendMessageW(form->hwnd, WM_KEYDOWN, 0x71, 0);
  EXPECT_TRUE(designer.ran.empty());
  design = 1;
  SendMessageW(form->hwnd, WM_KEYDOWN, 0x71, 0);
  EXPECT_EQ(designer.ran, std::vector<UINT>{2562});
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  design = saved;
  RegisterDesignerServices(nullptr);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// A designer overlay with a selection of a given size.
struct SelectingDesigner : IDesignerServices {
  int selected = 0;
  bool HasFormDesigner(CDefWind*) override { return true; }
  int SelectedCount(CDefWind*) override { return selected; }
  bool OffersCommand(CDefWind*, UINT) override { return true; }
};

TEST_F(FormCommandsTest, DesignEditAndLayoutCommandsFollowTheOverlaysSelection) {
  CDefFormWind* form = OpenNewForm(false);
  new TestControl(form, kKindEntryField);
  new TestControl(form, kKindPushButton);
  SelectingDesigner designer;
  RegisterDesignerServices(&designer);
  struct Case {
    int selected;
    const char16_t *cut, *selectAll, *alignLefts, *alignTop;  // 57635, 57642, 2580, 2584
  } cases[] = {
      {0, u"disabled", u"enabled", u"disabled", u"disabled"},
      {1, u"enabled", u"enabled", u"disabled", u"enabled"},
      {2, u"enabled", u"disabled", u"enabled", u"enabled"},
  };
  for (const Case& c : cases) {
    designer.selected = c.selected;
    EXPECT_EQ(State(form, 57635), c.cut) << c.selected;
    EXPECT_EQ(State(form, 57642), c.selectAll) << c.selected << " every control selected";
    EXPECT_EQ(State(form, 2580), c.alignLefts) << c.selected;
    EXPECT_EQ(State(form, 2584), c.alignTop) << c.selected;
  }
  RegisterDesignerServices(nullptr);
  // Without a designer the layout commands are not offered at all.
  EXPECT_EQ(State(form, 2580), u"disabled");
  EXPECT_EQ(State(form, 57635), u"enabled") << "nothing selected without an overlay: every control counts";
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(FormCommandsTest, SizingOrMovingADesignWindowChangesTheDesignButMakingItDoesNot) {
  CDefFormWind* form = OpenNewForm(false);
  EXPECT_FALSE(form->IsModified()) << "the window's own making changes nothing";
  SetWindowPos(form->hwnd, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(form->IsModified());
  form->SetModified(false);
  SetWindowPos(form->hwnd, nullptr, 15, 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(form->IsModified());
  // A running form has no design to change.
  CDefFormWind* running = OpenNewForm(true);
  SetWindowPos(running->hwnd, nullptr, 5, 5, 250, 150, SWP_NOZORDER);
  EXPECT_FALSE(running->IsModified());
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// A designer whose selection is one control.
struct OneControlSelected : IDesignerServices {
  CPellanPanelObject* control = nullptr;
  bool HasFormDesigner(CDefWind*) override { return true; }
  int SelectedCount(CDefWind*) override { return 1; }
  CPellanPanelObject* SelectedControl(CDefWind*, int index) override { return index == 0 ? control : nullptr; }
};

TEST_F(FormCommandsTest, TheDesignPanesTellTheSelectedControlOrElseTheForm) {
  CDefFormWind* form = OpenNewForm(false);
  form->SetMetric(kMetricPixels);
  form->SetPageNo(3);
  // Nothing selected: no name and page 0 for a form without a parent.
  EXPECT_EQ(State(form, 30004), u"enabled");
  EXPECT_EQ(State(form, 30006), u"enabled \"Tab 0\"");
  EXPECT_EQ(State(form, 30007), u"enabled \"Page 0\"");
  const CControlRegisterItem* row = FindControlRegisterItem(u"EntryField");
  ASSERT_NE(row, nullptr);
  ISupports* first = row->create(form, RECT{0, 0, 80, 20}, nullptr);
  ISupports* second = row->create(form, RECT{10, 30, 110, 52}, nullptr);
  OneControlSelected designer;
  designer.control = QueryAs<CPellanPanelObject>(second, kIidControl);
  designer.control->SetPageNo(2);
  RegisterDesignerServices(&designer);
  struct Restore {
    ~Restore() { RegisterDesignerServices(nullptr); }
  } restore;
  EXPECT_EQ(State(form, 30004), u"enabled \"ENTRYFIELD2\"");
  EXPECT_EQ(State(form, 30006), u"enabled \"Tab 2\"");
  EXPECT_EQ(State(form, 30007), u"enabled \"Page 2\"");
  EXPECT_EQ(State(form, 30001), u"enabled \"30, 10  22 x 100\"");
  form->SetRunMode(true);
  EXPECT_EQ(State(form, 30004), u"enabled") << "nothing while the form runs";
  first->Release();
  second->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The design commands that only the form designer carries out: without
// one they are disabled and, sent all the same, refused with 198 and the
// designer's name, the design left unchanged.
TEST_F(FormCommandsTest, WithoutADesignerItsCommandsAreDisabledAndRefused) {
  CDefFormWind* form = OpenNewForm(false);
  new TestControl(form, kKindEntryField);
  for (UINT id : {2018u, 2105u, 2240u, 2325u, 2551u, 2565u, 2580u, 2626u, 4350u, 4898u, 5104u}) {
    EXPECT_EQ(State(form, id), u"disabled") << id;
    try {
      SendMessageW(form->hwnd, WM_COMMAND, id, 0);
      ADD_FAILURE() << id << " ran without a designer";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 198) << id;
      EXPECT_EQ(Utf16ToUtf8(e.argument), "(form designer)") << id;
    }
  }
  EXPECT_FALSE(form->IsModified());
  EXPECT_EQ(State(form, 4355), u"disabled");
  EXPECT_EQ(State(form, 2029), u"enabled");
}

// A designer that saves what it is asked to, and records the commands.
struct SavingDesigner : IDesignerServices {
  std::vector<UINT> ran;
  int saves = 0;
  bool OffersCommand(CDefWind*, UINT) override { return true; }
  void RunCommand(CDefWind*, UINT id) override { ran.push_back(id); }
  bool SaveDesign(CDefWind*) override { return ++saves, true; }
};

TEST_F(FormCommandsTest, SaveAndCloseClosesADesignOnlyWhenItHasAName) {
  SavingDesigner designer;
  RegisterDesignerServices(&designer);
  struct Restore {
    ~Restore() { RegisterDesignerServices(nullptr); }
  } restore;
  CDefFormWind* named = OpenNewForm(false);
  named->SetFileName(u"orders.wfm");
  named->MarkModified();
  SendMessageW(named->hwnd, WM_COMMAND, 2020, 0);
  EXPECT_EQ(designer.saves, 1);
  EXPECT_EQ(named->hwnd, nullptr) << "saved and closed without asking again";
}

TEST_F(FormCommandsTest, TheSystemMenuRunsTheSwitchesAndViewerCommandsAsMenuCommands) {
  CDefFormWind* form = OpenNewForm(true);
  SavingDesigner designer;
  RegisterDesignerServices(&designer);
  int& design = GetSetState().switches[kSetDesign];
  const int saved = design;
  design = 1;
  SendMessageW(form->hwnd, WM_SYSCOMMAND, 2562, 0);
  EXPECT_EQ(designer.ran, std::vector<UINT>{2562});
  // The viewer commands' items stay as they are: nothing runs, nothing breaks.
  SendMessageW(form->hwnd, WM_SYSCOMMAND, 2640, 0);
  EXPECT_EQ(designer.ran.size(), 1u);
  EXPECT_NE(form->hwnd, nullptr);
  design = saved;
  RegisterDesignerServices(nullptr);
  EXPECT_EQ(SendMessageW(form->hwnd, WM_QUERYNEWPALETTE, 0, 0), 1);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The layout items mark the layout a browse or edit form shows; the
// builder of those forms is not there in this test, so the items are
// disabled and, sent all the same, refused by name before the form changes.
TEST_F(FormCommandsTest, LayoutItemsWaitForTheirBuilder) {
  CDefFormWind* form = OpenNewForm(true);
  form->SetViewerInfo(1, 2, 0, u"PEOPLE.DBF");
  struct Case {
    UINT id;
    const char16_t* state;
    const char* refusal;
  } cases[] = {
      {3105, u"disabled not radio", "(OpenBrowseForm)"},
      {3106, u"disabled not radio", "(OpenBrowseForm)"},
      {3107, u"disabled radio", "(OpenBrowseForm)"},
      {3110, u"disabled", "(OpenBrowseForm)"},
  };
  int& design = GetSetState().switches[kSetDesign];
  const int saved = design;
  design = 1;
  for (const Case& c : cases) {
    EXPECT_EQ(State(form, c.id), c.state) << c.id;
    try {
      SendMessageW(form->hwnd, WM_COMMAND, c.id, 0);
      ADD_FAILURE() << c.id << " ran";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 198) << c.id;
      EXPECT_EQ(Utf16ToUtf8(e.argument), c.refusal) << c.id;
    }
  }
  EXPECT_NE(form->hwnd, nullptr);
  EXPECT_EQ(form->ViewerInfoText(), u"120PEOPLE.DBF");
  // Without the design permission nothing is designed and nothing is said;
  // a table is no query to design.
  design = 0;
  SendMessageW(form->hwnd, WM_COMMAND, 3103, 0);
  design = 1;
  SendMessageW(form->hwnd, WM_COMMAND, 3102, 0);
  EXPECT_NE(form->hwnd, nullptr);
  // An ordinary form shows no report: the report designer items do nothing.
  design = 1;
  SendMessageW(form->hwnd, WM_COMMAND, 2641, 0);
  design = saved;
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The mouse over the form itself shows the form's mousePointer; over a
// control the form leaves the cursor to the control.
TEST_F(FormCommandsTest, TheFormsMousePointerShowsOverTheFormNotOverItsControls) {
  CDefFormWind* form = OpenNewForm(true);
  ASSERT_NE(form->View(), nullptr);
  HWND view = form->View()->hwnd;
  const LPARAM move = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(uintptr_t{IDC_ARROW}));
  HCURSOR cross = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(uintptr_t{IDC_CROSS}));
  CVar pointer;
  pointer.MakeEmpty();
  pointer.SetInt(2);
  SetMemberByName(form->LanguageObject(), u"mousePointer", pointer);
  SetCursor(arrow);
  EXPECT_EQ(SendMessageW(form->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(view), move), 1);
  EXPECT_EQ(GetCursor(), cross);
  SetCursor(arrow);
  HWND control = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, view, nullptr, nullptr, nullptr);
  SendMessageW(form->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), move);
  EXPECT_EQ(GetCursor(), arrow) << "a control's own";
  DestroyWindow(control);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// A design window's caption tells its kind and its file; saving an
// untitled design asks for its name with the save-as dialog of its kind,
// and a cancelled dialog keeps the window and its changes.
TEST_F(FormCommandsTest, AnUntitledDesignIsNamedBeforeItIsSavedAndItsCaptionFollows) {
  static std::vector<std::u16string> titles;
  static std::optional<std::u16string> answer;
  titles.clear();
  FileResolverServices services = FileResolver();
  services.fileDialog = [](const FileDialogAsk& ask) {
    titles.push_back(ask.title);
    return answer;
  };
  SetFileResolverServices(&services);
  SavingDesigner designer;
  RegisterDesignerServices(&designer);
  struct Restore {
    ~Restore() {
      RegisterDesignerServices(nullptr);
      SetFileResolverServices(nullptr);
    }
  } restore;
  CDefFormWind* form = OpenNewForm(false);
  form->SetFileName(u"");
  form->RebuildCaption();
  char16_t caption[64] = {};
  GetWindowTextW(form->hwnd, caption, 64);
  EXPECT_EQ(std::u16string(caption), u"Form - Untitled");
  form->MarkModified();
  answer.reset();
  PushModalAnswer(u"box 6");
  SendMessageW(form->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(titles, std::vector<std::u16string>{u"Save Form"});
  EXPECT_NE(form->hwnd, nullptr);
  EXPECT_TRUE(form->IsModified());
  EXPECT_EQ(designer.saves, 0);
  // Named now: the kind's extension is added and the caption shows it.
  answer = u"C:\\tmp\\orders";
  EXPECT_TRUE(form->AskDesignFileName(false));
  EXPECT_EQ(form->FileName(), u"C:\\tmp\\orders.wfm");
  GetWindowTextW(form->hwnd, caption, 64);
  EXPECT_EQ(std::u16string(caption), u"Form - orders.wfm");
  PushModalAnswer(u"box 6");
  SendMessageW(form->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(titles.size(), 2u) << "a named design is not asked again";
  EXPECT_EQ(designer.saves, 1);
  EXPECT_EQ(form->hwnd, nullptr);
}

}  // namespace
}  // namespace vorn
