// The form window's services beside its keys, on the headless frame: a
// list box of the form runs round, the session may end only while the frame
// is enabled, push buttons take their colours again when the system's
// change, the status text and help of an open menu's highlighted item, a
// context-menu key without popup, the form's own help, the window
// lookups and the interfaces its window answers for the form.
#include <ctime>

#include "controls/simple/push_button.h"
#include "app/status_bar.h"
#include "forms/language/form_life.h"
#include "forms/menus/menu_classes.h"
#include "forms/menus/menu_item.h"
#include "forms/language/form_ag.h"
#include "forms/core/form_view.h"
#include "forms/core/form_key_actions.h"
#include "forms/core/form_keys.h"
#include "forms/core/form_window_services.h"
#include "host/os/characters.h"
#include "host/os/clock.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/modules.h"
#include "report/output/colors.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using FormServices = FormFixture;

TEST_F(FormServices, AListBoxOfTheFormRunsRoundAtItsEnds) {
  CDefFormWind* form = RunningFormWindow(300, 200);
  HWND list = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | LBS_WANTKEYBOARDINPUT, 0, 0, 100, 80,
                              form->View()->hwnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(list);
  for (const char16_t* item : {u"one", u"two", u"three"})
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  struct Case {
    int from;
    WPARAM key;
    int to;
  };
  const Case cases[] = {
      {0, VK_UP, 2},    // the first item goes round to the last
      {2, VK_DOWN, 0},  // the last to the first
      {0, VK_DOWN, 1},  // the keys' own moves elsewhere
      {2, VK_UP, 1},
      {1, VK_HOME, 0},
  };
  for (const Case& c : cases) {
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(c.from), 0);
    SendMessageW(list, WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), c.to) << c.from << " key " << c.key;
  }
  DestroyWindow(list);
  form->Release();
}

TEST_F(FormServices, TheSessionEndsOnlyWhileTheFrameIsEnabled) {
  CDefWind* form = OpenForm();
  EXPECT_EQ(SendMessageW(form->hwnd, WM_QUERYENDSESSION, 0, 0), 1);
  // A modal form disables the frame while it runs.
  EnableWindow(frame->hwnd, 0);
  EXPECT_EQ(SendMessageW(form->hwnd, WM_QUERYENDSESSION, 0, 0), 0);
  EnableWindow(frame->hwnd, 1);
  form->Release();
}

TEST_F(FormServices, PushButtonsTakeTheirColoursAgainWhenTheSystemsChange) {
  ASSERT_NE(LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str()), nullptr);
  CDefWind* form = OpenForm();
  auto* button = new CPellanButton(form, -1);
  button->CreateWindowStep();
  ASSERT_NE(button->WindowHandle(), nullptr);
  constexpr WPARAM kTextColour = 19;
  button->SetAttribute(kTextColour, 0x123456);
  SendMessageW(form->hwnd, 0x0015 /* WM_SYSCOLORCHANGE */, 0, 0);
  uint32_t foreground = 0, background = 0;
  ParseColorPair(button->ColorNormal(u"", false), foreground, background);
  EXPECT_EQ(button->GetAttribute(kTextColour), static_cast<LRESULT>(foreground));
  form->Release();
}

TEST_F(FormServices, TheFormsOwnHelpOpensItsHelpFileByItsHelpId) {
  CDefFormWind* window = NewFormWindow();
  window->SetRunMode(true);
  ASSERT_TRUE(window->CreateFormWindow());
  CFormObject* form = FormObjectOfWindow(window);
  form->Values().helpFile = u"forms.hlp";
  struct Case {
    const char16_t* helpId;
    UINT command;
    ULONG_PTR context;
    const char16_t* key;
  };
  const Case cases[] = {
      {u"#42", HELP_CONTEXT, 42, u""},
      {u"Saving", HELP_PARTIALKEY, 0, u"Saving"},
      {u"", HELP_INDEX, 0, u""},
  };
  for (const Case& c : cases) {
    form->Aggregate().HelpId(c.helpId, true);
    // F1 with the focus on the form itself asks the same.
    EXPECT_EQ(SendMessageW(window->hwnd, WM_HELP, 0, 0), 1);
    const HelpRequest asked = LastHelpRequest();
    EXPECT_EQ(asked.file, u"forms.hlp");
    EXPECT_EQ(asked.command, c.command) << Utf16ToUtf8(c.helpId);
    EXPECT_EQ(asked.context, c.context) << Utf16ToUtf8(c.helpId);
    EXPECT_EQ(asked.key, c.key) << Utf16ToUtf8(c.helpId);
  }
  ReleaseFormWindow(window);
}

// An open Form's menu: the highlighted item's statusMessage shows in the
// frame's message pane while the menu idles (a dialog's idle shows
// nothing), and with F1 down its help file opens at its context number.
TEST_F(FormServices, WhileItsMenuIsOpenTheHighlightedItemsStatusMessageOrHelpShows) {
  CDefFormWind* window = NewFormWindow();
  CFormObject* form = FormObjectOfWindow(window);
  auto make = [](void (*constructor)(ISupports*, CVar&, uint32_t, CVar* const*), ISupports* parent,
                 const char16_t* name) {
    CVar p{}, n{}, result{};
    p.SetObject(parent);
    n.SetString(std::u16string_view(name));
    result.MakeEmpty();
    CVar* args[] = {&p, &n};
    constructor(nullptr, result, 2, args);
    ISupports* object = result.GetObject();
    object->AddRef();
    result.Release();
    p.Release();
    n.Release();
    return object;
  };
  ISupports* root = make(NativeNewMenuBar, form->LanguageObject(), u"root");
  ISupports* item = make(NativeNewMenu, root, u"save");
  CPellanWinMenu* save = QueryAs<IMenuProps>(item, kIidMenuProps)->MenuItem();
  save->statusMessage = u"Saves the order";
  ASSERT_TRUE(vorn::OpenForm(*form));
  // The entry highlighted in the form's menu is the one the idle shows.
  SendMessageW(form->Handle(), WM_MENUSELECT, static_cast<WPARAM>(save->commandId), 0);
  SetStatusText(frame, u"", true);
  SendMessageW(form->Handle(), WM_ENTERIDLE, MSGF_DIALOGBOX, 0);
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"");
  SendMessageW(form->Handle(), WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"Saves the order");
  save->helpFile = u"orders.hlp";
  save->helpId = u"#42";
  // Help is asked at most every quarter second: a clock well past any
  // earlier request of this process.
  UseTestClock(GetTickCount() + 1000, static_cast<int64_t>(time(nullptr)));
  InjectKey(VK_F1, true);
  SendMessageW(form->Handle(), WM_ENTERIDLE, MSGF_MENU, 0);
  InjectKey(VK_F1, false);
  UseRealClock();
  const HelpRequest help = LastHelpRequest();
  EXPECT_EQ(help.file, u"orders.hlp");
  EXPECT_EQ(help.command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(help.context, 42u);
  CloseForm(*form, 0, nullptr);
  item->Release();
  root->Release();
  ReleaseFormWindow(window);
}

TEST_F(FormServices, AContextMenuKeyWithoutPopupPassesOnOnlyToATablesOwnPopup) {
  CDefFormWind* window = NewFormWindow();
  window->SetRunMode(true);
  ASSERT_TRUE(window->CreateFormWindow());
  CFormAg& aggregate = FormObjectOfWindow(window)->Aggregate();
  EXPECT_TRUE(ShowPopupAtFocus(window));  // taken, though nothing shows
  aggregate.StoreBitB(CFormAg::kUseTablePopup, true, true);
  EXPECT_FALSE(ShowPopupAtFocus(window));
  ReleaseFormWindow(window);
}

TEST_F(FormServices, WindowLookupsRefuseWhatIsNoWindow) {
  CDefWind* form = OpenForm();
  EXPECT_EQ(ErrorOf([&] { RequireWindow(form->hwnd); }), "none");
  EXPECT_EQ(ErrorOf([] { RequireWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(0x7FFF1234))); }), "394 ");
  EXPECT_EQ(ErrorOf([] { RequireWindow(nullptr); }), "394 ");
  EXPECT_EQ(GetOpenFormWindow(form->OpenIndex()), form);
  EXPECT_EQ(GetOpenFormWindow(CDefWind::OpenWindowCount()), nullptr);
  EXPECT_EQ(GetOpenFormWindow(-1), nullptr);
  // The form's aggregate answers through its window; a window without a
  // form has none.
  EXPECT_EQ(form->QueryInterface(kIidFormAggregateProps), nullptr);
  CDefFormWind* window = NewFormWindow();
  ISupports* aggregate = window->QueryInterface(kIidFormAggregateProps);
  EXPECT_NE(aggregate, nullptr);
  EXPECT_EQ(aggregate, window->LanguageObject()->QueryInterface(kIidFormAggregateProps));
  ReleaseFormWindow(window);
  form->Release();
}

}  // namespace
}  // namespace vorn
