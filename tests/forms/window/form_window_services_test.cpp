// The form window's services beside its keys, on the headless frame: a
// list box of the form runs round, the session may end only while the frame
// is enabled, push buttons take their colours again when the system's
// change, a context-menu key without popup, the form's own help, the window
// lookups and the interfaces its window answers for the form.
#include "controls/simple/push_button.h"
#include "forms/language/form_ag.h"
#include "forms/view/tazra_form_view.h"
#include "forms/window/form_key_actions.h"
#include "forms/window/form_keys.h"
#include "forms/window/form_window_services.h"
#include "host/os/characters.h"
#include "host/os/controls.h"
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
