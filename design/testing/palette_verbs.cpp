/*
 * Plays the palette verbs of the test routine: it looks up tools, clicks or drags them with
 * injected mouse input, and reports what the palettes hold and show as text. PaletteVerb picks the
 * branch by verb and leaves the work to helpers that work on the program's shared palette objects.
 * The form's field palette depends on the active design window, so its source is set again before
 * tools are searched in it. Injected input only takes effect once messages are handled, so the
 * click and drag branches pump the queue before they answer.
 */
#include "design/testing/palette_verbs.h"

#include <cstring>
#include <string>
#include <vector>

#include "design/designer/design_files.h"
#include "design/designer/place_item.h"
#include "design/palette/field_palette.h"
#include "design/palette/palette_bar.h"
#include "design/palette/palette_cursor.h"
#include "host/framework/win_app.h"
#include "host/framework/control_bar.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/os/common_controls.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "engine/interp/value.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "host/os/drag_drop.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// A missing argument and one that is not character both give empty text, so callers need not check
// argc first.
std::u16string PaletteTextArg(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}

// The match is exact and lower case. Other names, the empty one included, give null, which the
// callers test before they use the bar.
CPaletteBar* PaletteOfName(std::u16string_view kind) {
  if (kind == u"form") return &GetFormControlPalette();
  if (kind == u"report") return &GetReportControlPalette();
  if (kind == u"datamodule") return &GetDataModuleControlPalette();
  if (kind == u"formfield") return &GetFormFieldPalette();
  if (kind == u"reportfield") return &GetReportFieldPalette();
  return nullptr;
}

// The field palette follows the active design window.
void FollowActiveDesign() {
  // With no active design window the source becomes null, so the palette does not keep offering
  // the fields of an earlier form.
  CDefFormWind* window = ActiveDesignWindow();
  GetFormFieldPalette().SetSource(window ? window->LanguageObject() : nullptr);
}

// The screen point of (x, y) in the form's metric on its view; false
// without a form window.
bool FormScreenPoint(uint32_t argc, CVar* const* args, uint32_t at, POINT& point) {
  // `at` is the index of x; the form object stands just before it and y just after. With at = 3
  // the form is args[2], x is args[3] and y is args[4], so argc must be at least 5.
  if (argc < at + 2 || args[at - 1]->type != kTypeObject) return false;
  CFormObject* form = FormObjectOf(args[at - 1]->GetObject());
  CDefFormWind* window = form ? form->FormWindow() : nullptr;
  CTazraFormView* view = window ? window->View() : nullptr;
  if (!view || !view->hwnd) return false;
  // The flag of ToPixels is false for the horizontal value and true for the vertical one. The
  // result is relative to the view's client area until ClientToScreen rewrites it in place.
  point = {form->Props().ToPixels(args[at]->ToDouble(), false), form->Props().ToPixels(args[at + 1]->ToDouble(), true)};
  ClientToScreen(view->hwnd, &point);
  return true;
}

// The drag runs over injected input: the mouse moves to the point and the
// button is let go there before the drag loop looks.
int32_t DragTokenTo(POINT screen, uint32_t token) {
  InjectMouseMove(screen.x, screen.y);
  InjectMouseButton(0, false, screen.x, screen.y);
  CPaletteDragData data(FormControlDropFormat(), token);
  CButtonDropSource source(MK_LBUTTON);
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
  // A refused drop answers 0 (DROPEFFECT_NONE) and an accepted copy 1. The callers keep -1 for a
  // drag that could not be started.
  return static_cast<int32_t>(effect);
}

// The component palette is searched before the field palette, so it wins when both have the name.
// It does not matter whether the bars are shown, and `owner` is written only when a tool is found.
CControlRegisterItem* FindTool(std::u16string_view name, CPaletteBar** owner) {
  FollowActiveDesign();
  for (CPaletteBar* bar : {static_cast<CPaletteBar*>(&GetFormControlPalette()),
                           static_cast<CPaletteBar*>(&GetFormFieldPalette())})
    if (CControlRegisterItem* item = bar->List().FindByName(name)) {
      *owner = bar;
      return item;
    }
  return nullptr;
}

// The queue emptied, then the frame's idle pass (where the bars of the
// active window's template come up), as once the program waits.
void PumpPaletteMessages() {
  MSG msg;
  // The count limits the loop: a window that never validates its paint area would have WM_PAINT
  // delivered again and again, and the queue would never look empty.
  for (int i = 0; i < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (CWinApp* app = CurrentWinApp(); app && app->mainWindow && app->mainWindow->hwnd) {
    SendMessageW(app->mainWindow->hwnd, WM_IDLEUPDATECMDUI, 1, 0);
    app->mainWindow->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, true, true);
  }
  // The idle pass can itself cause new messages, such as paints of bars that just came up, so the
  // queue is emptied once more.
  for (int i = 0; i < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The palette window that shows `item` (the component or field palette of
// the form designer), null when neither shows.
CPaletteBar* ShownPalette(CPaletteBar* bar) {
  // IsWindowVisible also looks at the parents, so a bar inside a hidden frame counts as not shown.
  return bar && bar->hwnd && IsWindowVisible(bar->hwnd) ? bar : nullptr;
}

// Brings the page of the item forward as a click on its tab would, and
// answers the screen centre of its button.
bool ButtonPoint(CPaletteBar& bar, CControlRegisterItem* item, POINT& screen) {
  const auto& items = bar.List().Items();
  size_t index = 0;
  while (index < items.size() && items[index].get() != item) ++index;
  if (index == items.size()) return false;
  // Pages are ranges of list indexes: first 5 and count 3 cover 5 to 7. Item 0, the one picked for
  // "Pointer", needs no page switch. The tab already in front is left alone.
  if (bar.GetShowTabs() && index > 0) {
    const std::vector<PalettePage> pages = bar.Pages();
    for (size_t i = 0; i < pages.size(); ++i)
      if (index >= pages[i].first && index < pages[i].first + pages[i].count &&
          static_cast<int>(i) != bar.Tabs().GetCurSel()) {
        bar.Tabs().SetCurSel(static_cast<int>(i));
        // TCM_SETCURSEL does not notify the parent, so the TCN_SELCHANGE a real click would cause
        // is sent by hand. Without it the bar would not hear of the new page.
        NMHDR header{bar.Tabs().hwnd, 20, TCN_SELCHANGE};
        bar.SendMessage(WM_NOTIFY, 20, reinterpret_cast<LPARAM>(&header));
      }
  }
  // Buttons are looked up after the page switch, by command ids that run on from
  // kPaletteFirstButton in strip order. An item without a button on the strip gives false.
  for (int k = 0, n = bar.Strip().GetButtonCount(); k < n; ++k)
    if (bar.ItemOfButton(kPaletteFirstButton + static_cast<UINT>(k)) == item) {
      RECT rect{};
      bar.Strip().GetItemRect(k, &rect);
      // The rectangle is in the strip's client coordinates, hence the strip's own window in the
      // conversion. Edges 10 and 34 give a centre of 22.
      screen = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
      ClientToScreen(bar.Strip().hwnd, &screen);
      return true;
    }
  return false;
}

// The shown palette with a tool of that name, and the tool.
CPaletteBar* ShownPaletteWithTool(std::u16string_view name, CControlRegisterItem** item) {
  // Pumping comes first because the idle pass may bring the bars up, and the visibility test below
  // must see the result.
  PumpPaletteMessages();
  FollowActiveDesign();
  for (CPaletteBar* bar : {static_cast<CPaletteBar*>(&GetFormControlPalette()),
                           static_cast<CPaletteBar*>(&GetFormFieldPalette())})
    if (ShownPalette(bar)) {
      // "Pointer" in any case stands for the first item of the first shown bar and is not searched
      // by name.
      CControlRegisterItem* found = SameNameNoCase(name, u"Pointer") ? bar->List().Items()[0].get() : bar->List().FindByName(name);
      if (found) {
        *item = found;
        return bar;
      }
    }
  return nullptr;
}

std::u16string NumberText(long long n) { return Utf8ToUtf16(std::to_string(n)); }

// What a palette window shows, in one line.
std::u16string DescribePaletteBar(CPaletteBar& bar) {
  if (!bar.hwnd) return u"no window";
  std::u16string text = IsWindowVisible(bar.hwnd) ? u"shown" : u"hidden";
  text += bar.IsFloating() ? u" floating" : u" docked";
  RECT place{};
  // The rectangle is that of the top-level window: the floating frame when the bar floats, the
  // window it is docked in otherwise.
  GetWindowRect(GetAncestor(bar.hwnd, GA_ROOT), &place);
  text += u" at=" + NumberText(place.left) + u"," + NumberText(place.top) + u"," + NumberText(place.right) + u"," +
          NumberText(place.bottom);
  text += u" caption=";
  char16_t caption[128] = {};
  GetWindowTextW(bar.hwnd, caption, 128);
  text += caption;
  // A strip without a window counts as having no buttons, so the loop is skipped and no "ids="
  // part is written.
  const int count = bar.Strip().hwnd ? bar.Strip().GetButtonCount() : 0;
  text += u" buttons=" + NumberText(count);
  std::u16string down;
  for (int k = 0; k < count; ++k) {
    TBBUTTON button{};
    bar.Strip().SendMessage(TB_GETBUTTON, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&button));
    // The first and last command ids form a range, such as "ids=100-104". A single button meets
    // both tests and gives "ids=100-100".
    if (k == 0) text += u" ids=" + NumberText(button.idCommand);
    if (k == count - 1) text += u"-" + NumberText(button.idCommand);
    if (bar.Strip().IsButtonChecked(static_cast<UINT>(button.idCommand)))
      if (CControlRegisterItem* item = bar.ItemOfButton(static_cast<UINT>(button.idCommand))) down = item->ClassName();
  }
  text += u" size=" + NumberText(bar.ButtonSize().cx) + u"x" + NumberText(bar.ButtonSize().cy);
  text += u" down=" + down;
  text += u" tabs=";
  for (int i = 0, n = bar.Tabs().GetItemCount(); i < n; ++i) {
    char16_t label[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    // The limit includes the closing null, so at most 63 characters of a label are reported.
    item.cchTextMax = 64;
    bar.Tabs().SendMessage(TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    text += (i ? u"," : u"") + std::u16string(label);
  }
  text += u"@" + NumberText(bar.Tabs().GetCurSel());
  if (bar.ScrollBarShown()) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar.ScrollBar().hwnd, SB_CTL, &info);
    // Range and page size come from the scroll bar control, but the position after "@" is the one
    // the bar itself keeps.
    text += u" scroll=" + NumberText(info.nMin) + u"-" + NumberText(info.nMax) + u"/" + NumberText(info.nPage) + u"@" +
            NumberText(bar.ScrollPosition());
  } else {
    text += u" scroll=none@" + NumberText(bar.ScrollPosition());
  }
  text += u" tips=" + NumberText(bar.ToolTips() ? bar.ToolTips()->GetToolCount() : 0);
  text += bar.DragCursor() && bar.DragCursor()->Handle() ? u" cursor" : u"";
  return text;
}

}  // namespace

// Argument 0 is the verb, so its parameters start at 1. True means the verb was known, even if it
// failed; failure shows in the result as .F., -1, 0, "none" or empty text.
bool PaletteVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  CControlRegisterItem* shownItem = nullptr;
  // "tool" has two branches. This one needs a visible palette holding the tool and must come
  // first; otherwise the later branch presses the tool without the mouse.
  if (verb == u"tool" && ShownPaletteWithTool(PaletteTextArg(argc, args, 1), &shownItem)) {
    // The palette shows: its button is clicked.
    CPaletteBar* bar = ShownPaletteWithTool(PaletteTextArg(argc, args, 1), &shownItem);
    POINT at{};
    if (!ButtonPoint(*bar, shownItem, at)) {
      result.SetLogical(0);
      return true;
    }
    InjectMouseMove(at.x, at.y);
    InjectMouseButton(0, true, at.x, at.y);
    InjectMouseButton(0, false, at.x, at.y);
    PumpPaletteMessages();
    // Success is judged by the palette's selection after the click, not by the input having been
    // sent.
    result.SetLogical(bar->SelectedItem(true) == shownItem ? 1 : 0);
  } else if (verb == u"palettedrag" || verb == u"palettedblclick") {
    // A press on the shown palette's button, then a drag to the form point
    // and a release there, or a double click on the button.
    CPaletteBar* bar = ShownPaletteWithTool(PaletteTextArg(argc, args, 1), &shownItem);
    POINT at{}, to{};
    const bool drag = verb == u"palettedrag";
    // The form, x and y are arguments 2 to 4 and are needed only for a drag. The button is located
    // first, so its page may come forward even when the form point then fails.
    if (!bar || !ButtonPoint(*bar, shownItem, at) || (drag && !FormScreenPoint(argc, args, 3, to))) {
      result.SetLogical(0);
      return true;
    }
    InjectMouseMove(at.x, at.y);
    InjectMouseButton(0, true, at.x, at.y);
    if (drag) {
      // The move goes through the midpoint, so the drag sees movement before it arrives: from
      // (10,10) to (210,110) it passes (110,60).
      InjectMouseMove((at.x + to.x) / 2, (at.y + to.y) / 2);
      InjectMouseMove(to.x, to.y);
      InjectMouseButton(0, false, to.x, to.y);
    } else {
      InjectMouseButton(0, false, at.x, at.y);
      // Windows makes a double click of a second press at the same place within the double-click
      // time, so nothing is pumped between the two clicks.
      InjectMouseButton(0, true, at.x, at.y);
      InjectMouseButton(0, false, at.x, at.y);
    }
    PumpPaletteMessages();
    // This says only that the input was played; whether a control was made has to be checked
    // separately.
    result.SetLogical(1);
  } else if (verb == u"palettebar") {
    CPaletteBar* bar = PaletteOfName(PaletteTextArg(argc, args, 1));
    // An unknown name leaves `bar` null, which fails this comparison and ends in "none" below.
    if (bar == &GetFormFieldPalette()) FollowActiveDesign();
    PumpPaletteMessages();
    result.SetString(bar ? DescribePaletteBar(*bar) : u"none");
  } else if (verb == u"palettesize" || verb == u"palettescroll") {
    CPaletteBar* bar = PaletteOfName(PaletteTextArg(argc, args, 1));
    if (!bar || !bar->hwnd || argc < 3) {
      result.SetLogical(0);
      return true;
    }
    if (verb == u"palettesize") {
      // As a sizing of its floating frame: the bar takes the new width
      // and height, the frame fits it.
      bar->CalcDynamicLayout(args[2]->ToLong(), LM_HORZ | LM_COMMIT);
      // LM_LENGTHY marks the length as a height instead of a width. The height is optional and is
      // applied after the width.
      if (argc > 3) bar->CalcDynamicLayout(args[3]->ToLong(), LM_HORZ | LM_COMMIT | LM_LENGTHY);
      // For a docked bar the root window is not a mini frame, so the cast gives null and nothing
      // is fitted.
      if (auto* frame = dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandle(GetAncestor(bar->hwnd, GA_ROOT))))
        frame->FitToBar();
    } else {
      // The scroll code goes in the low word and the thumb position in the high word, as
      // WM_VSCROLL expects: code 4 with position 30 packs to 30 * 65536 + 4 = 1966084.
      bar->Tabs().SendMessage(WM_VSCROLL, MAKELPARAM(args[2]->ToLong(), argc > 3 ? args[3]->ToLong() : 0), 0);
    }
    PumpPaletteMessages();
    result.SetLogical(1);
  } else if (verb == u"tool") {
    const std::u16string name = PaletteTextArg(argc, args, 1);
    CPaletteBar* bar = nullptr;
    if (name == u"Pointer" || name == u"POINTER") {
      GetFormControlPalette().PressPointer();
      GetFormFieldPalette().PressPointer();
      result.SetLogical(1);
    } else {
      // FindTool must run first, since it sets `bar`; when it fails, && keeps the null bar from
      // being used.
      result.SetLogical(FindTool(name, &bar) && bar->PressTool(name) ? 1 : 0);
    }
  } else if (verb == u"dragtool") {
    CPaletteBar* bar = nullptr;
    CControlRegisterItem* item = FindTool(PaletteTextArg(argc, args, 1), &bar);
    POINT screen{};
    // Testing `item` first guarantees that `bar` is set when its token is asked for.
    result.SetInt(item && FormScreenPoint(argc, args, 3, screen) ? DragTokenTo(screen, bar->TokenOf(item)) : -1);
  } else if (verb == u"droptoken") {
    POINT screen{};
    const uint32_t token = argc > 1 ? static_cast<uint32_t>(args[1]->ToDouble()) : 0;
    result.SetInt(FormScreenPoint(argc, args, 3, screen) ? DragTokenTo(screen, token) : -1);
  } else if (verb == u"token") {
    CPaletteBar* bar = PaletteOfName(PaletteTextArg(argc, args, 1));
    if (bar == &GetFormFieldPalette()) FollowActiveDesign();
    CControlRegisterItem* item = bar ? bar->List().FindByName(PaletteTextArg(argc, args, 2)) : nullptr;
    // A double holds every 32-bit token exactly, and "droptoken" reads it back the same way. 0
    // means no such palette or tool.
    result.SetDouble(item ? static_cast<double>(bar->TokenOf(item)) : 0);
  } else if (verb == u"dropat") {
    POINT screen{};
    std::vector<std::u16string> names;
    // The form, x and y take arguments 1 to 3, so the file names start at 4. One that is not
    // character goes in as an empty name.
    for (uint32_t i = 4; i < argc; ++i) names.push_back(PaletteTextArg(argc, args, i));
    result.SetLogical(FormScreenPoint(argc, args, 2, screen) && InjectDropFiles(screen, names) != nullptr ? 1 : 0);
  } else if (verb == u"record") {
    std::u16string text;
    if (const CControlRegisterItem* record = FindControlRegisterItem(PaletteTextArg(argc, args, 1))) {
      text = record->ClassName();
      for (int32_t n : {record->classId, record->designerMask, record->page, record->helpId}) {
        const std::string digits = std::to_string(n);
        // The digits and sign are plain ASCII, so widening them one by one is enough.
        text += u" " + std::u16string(digits.begin(), digits.end());
      }
    }
    result.SetString(text);
  } else if (verb == u"palette" || verb == u"pages") {
    CPaletteBar* bar = PaletteOfName(PaletteTextArg(argc, args, 1));
    if (bar == &GetFormFieldPalette()) FollowActiveDesign();
    std::u16string text;
    if (bar && verb == u"palette") {
      for (const auto& item : bar->List().Items()) text += (text.empty() ? u"" : u" ") + item->ClassName();
    } else if (bar) {
      for (const PalettePage& page : bar->Pages())
        text += (text.empty() ? u"" : u",") + bar->List().PageName(page.page);
    }
    result.SetString(text);
  } else {
    // The result is left untouched here, so the caller can offer the verb elsewhere.
    return false;
  }
  return true;
}

}  // namespace vorn
