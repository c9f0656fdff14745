/*
 * Reports on the format bar or works it with window messages and mouse input, answering in text, a
 * number or a logical. The first operand picks the action and an empty one describes the whole
 * bar; for most actions the second is a command or list id. Choosing and clicking empty the
 * message queue before they answer, so that queued handlers have run by the time the test looks
 * again. Nothing is kept here between calls: the state is the bar's own.
 */
#include "design/testing/format_bar_verbs.h"

#include <string>

#include "design/dialogs/combo_box_ex.h"
#include "design/palette/format_bar.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

std::u16string Number(long long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string TextAt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}

// A missing id becomes 0, which "focus" takes to mean the designer's view.
UINT IdAt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagNumeric) ? static_cast<UINT>(args[i]->ToLong()) : 0u;
}

// A list of five entries with the third selected reads " style=5@2 on". With countAsPlus it reads
// " font=+@+ on", and "@-1" when nothing is selected. A list without a window gives "0@-1 off".
void DescribeList(std::u16string& text, const char16_t* name, CComboBox& list, bool countAsPlus) {
  const LRESULT count = list.hwnd ? list.SendMessage(CB_GETCOUNT) : 0;
  text += u" ";
  text += name;
  text += u"=" + (countAsPlus ? std::u16string(count > 0 ? u"+" : u"0") : Number(count));
  // The font list's entries are the machine's: only whether one is chosen.
  const int at = list.hwnd ? list.GetCurSel() : -1;
  text += u"@" + (countAsPlus && at >= 0 ? std::u16string(u"+") : Number(at));
  text += list.hwnd && IsWindowEnabled(list.hwnd) ? u" on" : u" off";
}

std::u16string Describe(CFormatBar& bar) {
  if (!bar.hwnd) return u"no window";
  std::u16string text = IsWindowVisible(bar.hwnd) ? u"shown" : u"hidden";
  text += bar.IsFloating() ? u" floating" : u" docked";
  RECT place{};
  // A floating bar is measured by its top-level frame, a docked one by its own window. Both give
  // screen coordinates.
  CWnd* measured = bar.IsFloating() ? bar.GetTopLevelParent() : &bar;
  (measured ? measured : &bar)->GetWindowRect(&place);
  text += u" at=" + Number(place.left) + u"," + Number(place.top) + u"," + Number(place.right) + u"," +
          Number(place.bottom);
  const int count = bar.GetCount();
  text += u" buttons=" + Number(count);
  std::u16string places;
  // Counts buttons whose image index equals the count so far: images 0, 1, 2 give 3, but 0, 1, 5
  // give 2. The number therefore matches the button count only when the images run in order from
  // 0.
  int images = 0;
  for (int k = 0; k < count; ++k) {
    TBBUTTON b{};
    bar.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&b));
    // A separator that carries a command id holds the place of a list, and for separators iBitmap
    // is the width in pixels. Plain separators, with id 0, are listed nowhere.
    if ((b.fsStyle & TBSTYLE_SEP) && b.idCommand)
      places += (places.empty() ? u"" : u",") + Number(b.idCommand) + u":" + Number(b.iBitmap);
    else if (!(b.fsStyle & TBSTYLE_SEP) && b.iBitmap == images)
      ++images;
  }
  text += u" places=" + places + u" images=" + Number(images);
  DescribeList(text, u"style", *bar.List(CFormatBar::kStyleListId), false);
  DescribeList(text, u"font", *bar.List(CFormatBar::kFontListId), true);
  DescribeList(text, u"size", *bar.List(CFormatBar::kSizeListId), false);
  DescribeList(text, u"colour", *bar.List(CFormatBar::kColorListId), false);
  return text;
}

// Returns once the queue is empty; it doesn't wait for messages still to come.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

bool FormatBarVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb != u"formatbar") return false;
  CFormatBar& bar = GetFormatBar();
  const std::u16string what = TextAt(argc, args, 1);
  const UINT id = IdAt(argc, args, 2);
  CComboBox* list = bar.List(id);
  if (what.empty()) {
    Pump();
    result.SetString(Describe(bar));
  } else if (what == u"choose") {
    const int at = list && list->hwnd ? ComboFindExact(*list, TextAt(argc, args, 3)) : -1;
    if (at >= 0) {
      list->SetCurSel(at);
      // CB_SETCURSEL sends no notification, so the one a user's choice would cause is sent by
      // hand. The id sits in the low word and the code in the high word: list 2700 with
      // CBN_SELENDOK (9) gives 0x00090A8C.
      bar.SendMessage(WM_COMMAND, static_cast<WPARAM>(id | (CBN_SELENDOK << 16)), reinterpret_cast<LPARAM>(list->hwnd));
      Pump();
    }
    result.SetLogical(at >= 0);
  } else if (what == u"entries") {
    // Each entry's text and the command it carries, by commas.
    std::u16string text;
    // Without a list window n is 0, so the body never touches the null list.
    for (int k = 0, n = list && list->hwnd ? static_cast<int>(list->SendMessage(CB_GETCOUNT)) : 0; k < n; ++k)
      text += (k ? u"," : u"") + ComboEntryText(*list, k) + u"=" +
              Number(static_cast<long long>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(k))));
    result.SetString(text);
  } else if (what == u"text") {
    result.SetString(list && list->hwnd ? ComboEntryText(*list, list->GetCurSel()) : std::u16string());
  } else if (what == u"button") {
    const LRESULT state = bar.hwnd ? bar.SendMessage(TB_GETSTATE, id) : 0;
    std::u16string text = (state & TBSTATE_ENABLED) ? u"enabled" : u"disabled";
    text += (state & TBSTATE_CHECKED) ? u" checked" : u" unchecked";
    result.SetString(text);
  } else if (what == u"focus") {
    HWND to = list ? list->hwnd : nullptr;
    // Id 0: the active designer's view.
    if (CFrameWnd* frame = id == 0 ? CFormatBar::ActiveDesignerFrame() : nullptr)
      if (CView* view = frame->GetActiveView()) to = view->hwnd;
    if (to) ::vorn::SetFocus(to);
    // Asks the system who has the focus instead of trusting the call, since a disabled or hidden
    // window may not get it.
    result.SetLogical(to && GetFocus() == to);
  } else if (what == u"update") {
    bar.UpdateState();
    result.SetLogical(bar.hwnd != nullptr);
  } else if (what == u"click") {
    // A click on the button as the user gives it.
    const int index = bar.hwnd ? bar.CommandToIndex(id) : -1;
    RECT r{};
    if (index >= 0) bar.GetItemRect(index, &r);
    // The middle of the button in the bar's client coordinates; from 10 to 34 gives 22. It has to
    // be turned into screen coordinates before the mouse input is injected.
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (index >= 0 && IsWindowVisible(bar.hwnd)) {
      ClientToScreen(bar.hwnd, &at);
      InjectMouseMove(at.x, at.y);
      InjectMouseButton(0, true, at.x, at.y);
      InjectMouseButton(0, false, at.x, at.y);
      Pump();
    }
    // True means the button exists. On a hidden bar that is the answer although no click was made.
    result.SetLogical(index >= 0);
  } else if (what == u"checked") {
    // The check mark the main frame's update gives the command.
    struct Mark final : CommandUpdate {
      int check = -1;
      void SetCheck(int value) override { check = value; }
    } mark;
    // The id must be set before DoUpdate, which uses it to find the command's handler. If no
    // handler calls SetCheck, the mark stays -1, distinct from an unchecked 0.
    mark.id = id;
    CWinApp* app = CurrentWinApp();
    if (app && app->mainWindow) mark.DoUpdate(app->mainWindow, false);
    result.SetInt(mark.check);
  } else if (what == u"snapshot") {
    // Lets pending paint messages run first, so the picture shows the bar's present state.
    Pump();
    result.SetLogical(bar.hwnd && SaveWindowPng(GetAncestor(bar.hwnd, GA_ROOT), Utf16ToUtf8(TextAt(argc, args, 2))));
  } else {
    RaiseErrorArg(198, u"formatbar " + what);
  }
  return true;
}

}  // namespace vorn
