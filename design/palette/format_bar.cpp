/*
 * Puts four drop-down lists over separators of the text format bar and turns a confirmed choice
 * into a WM_COMMAND for the active child frame. OnButtonsSet creates and fills the lists on its
 * first successful pass, then numbers the button pictures and lays the lists out; OnPlaced repeats
 * the layout. State flows the other way at idle: OnUpdateCmdUI runs a command update for each
 * list, or blanks and disables the lists when ActiveDesignerFrame finds no frame. The style and
 * size lists keep a command id in each entry's item data, while the font and colour lists send
 * their own control id. colorMode_ remembers how the colour list was last filled, so it is
 * refilled just when the mode changes.
 */
#include "design/palette/format_bar.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/document_templates.h"
#include "app/mdi_child.h"
#include "app/system_edit.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {
// The bar once made (null while it is being made).
CFormatBar* theFormatBar = nullptr;
}  // namespace

namespace {

// The style list's entries: string, command. The six headings follow,
// numbered into string 33365.
struct StyleEntry {
  unsigned text;
  // Stored as the entry's item data and sent as it stands by ChooseFromList.
  UINT command;
};
constexpr StyleEntry kStyleEntries[] = {
    {33360, 2711},  // plain paragraph
    {33361, 2712},  // address
    {33362, 2713},  // preformatted
    {33363, 2714},  // list item
    {33364, 2715},  // indented paragraph
};
constexpr unsigned kHeadingText = 33365;
constexpr UINT kFirstHeading = 2730;
// With the first heading command 2730 the headings use 2730 to 2735, so the commands must stay
// consecutive.
constexpr int kHeadings = 6;
// The size list's entries and their commands 2760 to 2766.
constexpr const char16_t* kSizes[] = {u"-2", u"-1", u"+0", u"+1", u"+2", u"+3", u"+4"};
constexpr UINT kFirstSizeCommand = 2760;
// The buttons whose state only an active designer frame gives.
constexpr UINT kDesignerButtons[] = {2720, 2721, 2750, 2751, 2752, 2780, 2781, 2782};
// The list places among the buttons, and where the pictures start.
constexpr int kListPlaces[] = {0, 2, 4, 6};
// Picture numbering starts behind the last list place (6); the range is inclusive.
constexpr int kFirstPictureButton = 8, kLastPictureButton = 20;
constexpr int kExtentMargin = 5, kColorListWidth = 32, kDropHeight = 200;

// The same stock font is set on the lists and used to measure them, so the computed widths fit
// what is drawn. Stock objects need no deletion.
HFONT ListFont() {
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  if (!font) font = GetStockObject(ANSI_VAR_FONT);
  return reinterpret_cast<HFONT>(font);
}

// The widest entry text of the list in its font + 5 pixels.
int ItemsExtent(CComboBox& list) {
  HDC dc = GetDC(list.hwnd);
  // A fresh DC holds the system font; without this selection the texts would be measured in the
  // wrong one.
  HGDIOBJ old = SelectObject(dc, ListFont());
  int widest = 0;
  for (int k = 0, n = static_cast<int>(list.SendMessage(CB_GETCOUNT)); k < n; ++k) {
    const std::u16string text = ComboEntryText(list, k);
    SIZE size{};
    GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, old);
  ReleaseDC(list.hwnd, dc);
  // An empty list gives just the margin, 5; a widest text of 60 pixels gives 65.
  return widest + kExtentMargin;
}

// What a list adds to its text: the scroll bar and the two edges.
int ListAdditions() { return GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE); }

int ListWidth(CComboBox& list) {
  RECT r{};
  list.GetWindowRect(&r);
  return r.right - r.left;
}

// A focused child window inside a list counts as that list; -1 means the focus is elsewhere.
int FocusListIndexOf(const CComboBox* const* lists, int count) {
  HWND focus = GetFocus();
  for (int k = 0; k < count; ++k)
    if (focus && lists[k]->hwnd && (focus == lists[k]->hwnd || IsChild(lists[k]->hwnd, focus))) return k;
  return -1;
}

}  // namespace

// The null for unknown ids is what lets WindowProc and ChooseFromList pass in an unchecked id.
CComboBox* CFormatBar::List(UINT id) {
  switch (id) {
    case kStyleListId: return &style_;
    case kFontListId: return &font_;
    case kSizeListId: return &size_;
    case kColorListId: return &color_;
    default: return nullptr;
  }
}

// Also runs while the bar is being constructed, through the initialiser of colorMode_;
// theFormatBar is still null then, hence the test before it is used. The attached window is
// compared before the view is asked for, since a frame served that way may have no active view.
CFrameWnd* CFormatBar::ActiveDesignerFrame() {
  CWinApp* app = CurrentWinApp();
  auto* main = app ? dynamic_cast<CMDIFrameWnd*>(app->mainWindow) : nullptr;
  CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
  if (!child) return nullptr;
  // A designer without a document of its own (the report designer) is
  // served while it has the bar attached.
  if (theFormatBar && theFormatBar->GetAttachedWindow() == child) return child;
  if (!child->GetActiveView()) return nullptr;
  CEnvironmentTemplate* t = GetTemplateOfFrame(child);
  return t && t->bars[2] ? child : nullptr;
}

bool CFormatBar::ComputeColorMode() {
  // Formatted text takes named colours only: the mode is on while the
  // active designer's focus is in a formatted text view.
  CFrameWnd* frame = ActiveDesignerFrame();
  // No focus, or a focus outside the active frame, gives false. The focused window itself must be
  // of one of the two classes; a child within such a window does not count.
  HWND focus = ::vorn::GetFocus();
  return frame && focus && ::vorn::IsChild(frame->hwnd, focus) &&
         (WindowClassIs(focus, u"TazraHtmlEditor") || WindowClassIs(focus, u"TazraHtmlDrawEditor"));
}

// ---- the lists ----

void CFormatBar::FillStyleList() {
  style_.SendMessage(CB_RESETCONTENT);
  for (const StyleEntry& e : kStyleEntries) {
    const int at = style_.AddString(std::u16string(ResourceString(e.text)));
    style_.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(e.command));
  }
  // The shown number is one above the offset: k = 0 gives heading 1 with command 2730, k = 5
  // heading 6 with 2735.
  for (int k = 0; k < kHeadings; ++k) {
    const int at = style_.AddString(ResourceStringWithNumber(kHeadingText, k + 1));
    style_.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(kFirstHeading + k));
  }
}

void CFormatBar::FillFontList() {
  font_.SendMessage(CB_RESETCONTENT);
  // The zeroed face name together with DEFAULT_CHARSET asks for every family in every character
  // set, which is why the callback meets the same face more than once.
  LOGFONTW filter{};
  filter.lfCharSet = DEFAULT_CHARSET;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(
      dc, &filter,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) -> int {
        auto* list = reinterpret_cast<CComboBox*>(data);
        const std::u16string face(reinterpret_cast<const char16_t*>(font->lfFaceName));
        // A family enumerated once per character set is listed once.
        if (!face.empty() && list->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(face.c_str())) == CB_ERR)
          list->AddString(face);
        // A nonzero result keeps the enumeration going; 0 would end it after the first family.
        return 1;
      },
      reinterpret_cast<LPARAM>(&font_), 0);
  ReleaseDC(nullptr, dc);
}

void CFormatBar::FillSizeList() {
  size_.SendMessage(CB_RESETCONTENT);
  // The command follows the position in kSizes: "-2" gets 2760, "+0" 2762 and "+4" 2766.
  // Reordering the texts would change what they send.
  for (int k = 0; k < static_cast<int>(std::size(kSizes)); ++k) {
    const int at = size_.AddString(kSizes[k]);
    size_.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(kFirstSizeCommand + k));
  }
}

// The colour list is created last, so a set color_.hwnd implies that all four lists exist;
// OnButtonsSet and OnUpdateCmdUI rely on that. The lists must be filled before they are measured,
// and their widths set before LayoutLists reads them back.
bool CFormatBar::CreateLists() {
  constexpr DWORD kListStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
  // The width of 100 is provisional. For a drop-down list the window height includes the dropped
  // part, so 200 is the room for the open list, not the height in the bar.
  const RECT start{0, 0, 100, kDropHeight};
  const struct {
    CComboBox* list;
    DWORD style;
    UINT id;
  } lists[] = {{&style_, kListStyle, kStyleListId},
               {&font_, kListStyle | CBS_SORT, kFontListId},
               {&size_, kListStyle, kSizeListId},
               {&color_, kListStyle | CBS_OWNERDRAWFIXED, kColorListId}};
  for (const auto& l : lists) {
    if (!l.list->Create(l.style, start, this, l.id)) return false;
    l.list->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ListFont()), 0);
  }
  FillStyleList();
  FillFontList();
  FillSizeList();
  FillColorComboBox(&color_, colorMode_);
  const int additions = ListAdditions();
  int extents[4] = {};
  for (int k = 0; k < 4; ++k) {
    extents[k] = ItemsExtent(*lists[k].list);
    lists[k].list->SendMessage(CB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extents[k]));
  }
  auto width = [](CComboBox& list, int w) {
    list.SetWindowPos(nullptr, 0, 0, w, kDropHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // With a widest style text of 90, a 17 pixel scroll bar and 2 pixel edges, the list becomes 90 +
  // 5 + 17 + 4 = 116 wide.
  width(style_, extents[0] + additions);
  width(size_, extents[2] + additions);
  // The font list as wide as the style list, dropped as wide as its faces.
  width(font_, extents[0] + additions);
  font_.SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(extents[1] + additions));
  // The colour list shows the swatch only; dropped, the names beside it.
  width(color_, kColorListWidth + additions);
  color_.SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(extents[3] + additions));
  // Index -1 addresses the closed selection field. The owner-drawn colour list is given the size
  // list's field height so that both stand equally high; an error result is negative and is
  // skipped.
  const LRESULT field = size_.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1));
  if (field > 0) color_.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  return true;
}

// Separators use up no picture: if button 10 were the first separator in the range, buttons 8, 9
// and 11 would get images 0, 1 and 2.
void CFormatBar::NumberImages() {
  int image = 0;
  for (int k = kFirstPictureButton; k <= kLastPictureButton && k < GetCount(); ++k) {
    TBBUTTON b{};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&b));
    if (!(b.fsStyle & TBSTYLE_SEP)) SetButtonInfo(k, static_cast<UINT>(b.idCommand), b.fsStyle, image++);
  }
}

// Works in two passes, because widening one separator shifts the buttons after it. All places get
// their widths first, and the final rectangles are read in the second pass.
void CFormatBar::LayoutLists() {
  const UINT ids[] = {kStyleListId, kFontListId, kSizeListId, kColorListId};
  for (int k = 0; k < 4; ++k) {
    CComboBox* list = List(ids[k]);
    if (!list->hwnd || kListPlaces[k] >= GetCount()) continue;
    TBBUTTON b{};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(kListPlaces[k]), reinterpret_cast<LPARAM>(&b));
    const int w = ListWidth(*list);
    // For a separator iBitmap holds its width in pixels. A place that already has the right style,
    // width and id is left untouched, so repeated layouts do not change the buttons again.
    if (!(b.fsStyle & TBSTYLE_SEP) || b.iBitmap != w || b.idCommand != static_cast<int>(ids[k]))
      SetButtonInfo(kListPlaces[k], ids[k], TBSTYLE_SEP, w);
  }
  for (int k = 0; k < 4; ++k) {
    CComboBox* list = List(ids[k]);
    if (!list->hwnd) continue;
    RECT place{};
    GetItemRect(kListPlaces[k], &place);
    list->SetWindowPos(nullptr, place.left, place.top, place.right - place.left, kDropHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

bool CFormatBar::OnButtonsSet() {
  // Later calls keep the existing lists with their entries and redo just the pictures and places.
  if (!color_.hwnd && !CreateLists()) return false;
  NumberImages();
  LayoutLists();
  return true;
}

void CFormatBar::OnPlaced() {
  CTextFormatBar::OnPlaced();
  // Must follow the base call, as the item rectangles are read from the bar as it is now placed.
  LayoutLists();
}

// ---- choices and states ----

void CFormatBar::ChooseFromList(UINT id) {
  CComboBox* list = List(id);
  CFrameWnd* frame = ActiveDesignerFrame();
  if (!list || !list->hwnd || !frame) return;
  const int chosen = list->GetCurSel();
  // CB_ERR (-1) means no entry is selected, so there is no command to send.
  if (chosen < 0) return;
  if (id == kStyleListId || id == kSizeListId) {
    // Choosing "+1" in the size list, for example, sends 2763 with a zero lParam, like a menu
    // command.
    const LRESULT command = list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(chosen));
    frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
  } else {
    // The font and colour commands carry the entry's text: the list is the sender.
    frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(list->hwnd));
  }
  // SendMessage returns after the command has been handled, so the window handle is tested again.
  // Focus returns to the view when the choice came from an open list; a selection changed with the
  // keys in a closed list leaves the focus there for further steps.
  if (list->hwnd && list->SendMessage(CB_GETDROPPEDSTATE))
    if (CView* view = frame->GetActiveView(); view && view->hwnd) ::vorn::SetFocus(view->hwnd);
}

void CFormatBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
  CTextFormatBar::OnUpdateCmdUI(target, disableIfNoHandler);
  // The base update runs first, so that the clearing below has the last word on the designer
  // buttons.
  const bool active = ActiveDesignerFrame() != nullptr;
  if (!active)
    for (UINT id : kDesignerButtons) {
      SendMessage(TB_CHECKBUTTON, id, 0);
      SendMessage(TB_ENABLEBUTTON, id, 0);
    }
  if (!color_.hwnd) return;
  const CComboBox* lists[] = {&style_, &font_, &size_, &color_};
  const UINT ids[] = {kStyleListId, kFontListId, kSizeListId, kColorListId};
  if (!active) {
    for (int k = 0; k < 4; ++k) {
      CComboBox* list = List(ids[k]);
      // Selection and enabling are compared first, so that repeated idle updates do not touch
      // lists already blank and disabled.
      if (list->GetCurSel() != -1) list->SetCurSel(-1);
      if (::vorn::IsWindowEnabled(list->hwnd)) ::vorn::EnableWindow(list->hwnd, 0);
    }
    return;
  }
  // What the user is choosing in a list stays as it is.
  if (FocusListIndexOf(lists, 4) >= 0) return;
  // Must come after the focus test: with the focus in a list ComputeColorMode yields false, and
  // refilling would replace the entries while the user chooses among them.
  if (const bool mode = ComputeColorMode(); mode != colorMode_) {
    colorMode_ = mode;
    FillColorComboBox(&color_, colorMode_);
  }
  for (int k = 0; k < 4; ++k) {
    CommandUpdate update;
    update.id = ids[k];
    update.control = List(ids[k])->hwnd;
    update.DoUpdate(target, disableIfNoHandler);
  }
}

void CFormatBar::UpdateState() {
  CWinApp* app = CurrentWinApp();
  // Calls the update directly with the main frame as target; without a main frame or a bar window
  // nothing happens.
  if (auto* frame = app ? dynamic_cast<CFrameWnd*>(app->mainWindow) : nullptr; frame && hwnd) OnUpdateCmdUI(frame, true);
}

LRESULT CFormatBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A nonzero lParam marks a notification from a control rather than a menu or accelerator
  // command. CBN_SELENDOK reports a confirmed choice, so moving through the open list sends
  // nothing yet.
  if (message == WM_COMMAND && lParam && HIWORD(wParam) == CBN_SELENDOK) {
    const UINT id = LOWORD(wParam);
    // The sender's handle is compared as well as the id, so another control with the same id goes
    // to the base class.
    if (CComboBox* list = List(id); list && list->hwnd == reinterpret_cast<HWND>(lParam)) {
      ChooseFromList(id);
      return 0;
    }
  }
  return CTextFormatBar::WindowProc(message, wParam, lParam);
}

// ---- the one bar ----

CFormatBar& GetFormatBar() {
  // theFormatBar is assigned once the constructor has finished; code running inside the
  // constructor still sees null.
  static CFormatBar* bar = theFormatBar = new CFormatBar;  // lives as long as the process, as its window may
  return *bar;
}

void RegisterFormatBarMaker() {
  RegisterFormatBar([]() -> CTextFormatBar* { return &GetFormatBar(); });
}

}  // namespace vorn
