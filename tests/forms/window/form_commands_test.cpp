// The form window's command table and its own messages, where a Qel
// program cannot reach: design-mode enabling, the viewer and report-viewer
// rows, a caption that may not drag, the background, scrolling steps, the
// page-number dialog, the position pane and the save question of a design.
#include "forms/window/form_commands.h"

#include "forms/layout/metrics.h"
#include "forms/window/design_commands.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "forms/services/control_registry.h"
#include "forms/services/designer.h"
#include "forms/view/tazra_form_view.h"
#include "host/os/clipboard.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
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
  const ControlRegisterItem* row = FindControlRegisterItem(u"EntryField");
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
