#include "forms/commands/design_commands.h"

#include <algorithm>
#include <cstdio>

#include "app/command_line.h"
#include "forms/core/control_base.h"
#include "engine/services/program_kind.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/message_boxes.h"
#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "forms/core/metrics.h"
#include "forms/menus/form_menu_services.h"
#include "forms/menus/menu_owners.h"
#include "forms/services/designer.h"
#include "forms/core/form_window.h"
#include "forms/language/form_ag.h"
#include "forms/commands/form_commands.h"
#include "forms/core/form_keys.h"
#include "forms/language/form_life.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kViewerPrevious = 2120, kViewerNext = 2121, kViewerFirst = 2122;
constexpr UINT kKeyF2 = 0x71;

// A built application's forms are never designed, whatever SET DESIGN says.
bool DesignAllowed() { return !RunningAsRuntime() && GetSetState().switches[kSetDesign] != 0; }

// Viewer kinds 4 and 5 (image and sound viewers) page instead of moving rows.
bool PagesByViewer(CDefFormWind& form) {
  const int kind = ParseViewerInfo(form.ViewerInfoText()).kind;
  return kind == 4 || kind == 5;
}

// ---- the page-number dialog ----

constexpr WORD kPageEdit = 1001, kPagePrompt = 1002;

struct PageDialogState {
  int start = 0;
  std::optional<int> chosen;
};

intptr_t PageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<PageDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<PageDialogState*>(lParam);
      const std::u16string text = Utf8ToUtf16(std::to_string(state->start));
      SetDlgItemTextW(dialog, kPageEdit, text.c_str());
      return 1;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char16_t buffer[32] = {};
        GetDlgItemTextW(dialog, kPageEdit, buffer, 32);
        const std::string text = Utf16ToUtf8(buffer);
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        // A value outside the pages is refused: the dialog stays open.
        if (text.empty() || *end != '\0' || value < 0 || value > kLastFormPage) {
          MessageBeep(0);
          return 1;
        }
        state->chosen = static_cast<int>(value);
        EndDialog(dialog, IDOK);
        return 1;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return 1;
      }
      return 0;
    default: return 0;
  }
}

DialogTemplate PageDialogTemplate() {
  DialogTemplate t = ModalDialogFrame(ResourceString(31239), 160, 60);
  t.items.push_back({WS_CHILD | WS_VISIBLE, 0, 8, 8, 100, 10, kPagePrompt, u"Static", std::u16string(ResourceString(31238)), {}});
  t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 110, 6, 40, 12, kPageEdit, u"Edit", u"", {}});
  AddOkCancelButtons(t, 30, 38);
  return t;
}

// The number of a metric value as the position pane writes it.
std::u16string PaneNumber(double value, int metric) {
  const bool whole = metric == kMetricTwips || metric == kMetricPoints || metric == kMetricPixels;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, whole ? "%.0f" : "%.2f", value);
  return Utf8ToUtf16(buffer);
}

}  // namespace

std::optional<int> AskPageNumber(CDefFormWind& form) {
  PageDialogState state;
  state.start = form.PageNo();
  const std::string bytes = BuildDialogTemplate(PageDialogTemplate());
  DialogBoxIndirectParamW(nullptr, bytes.data(), form.hwnd, PageDialogProc, reinterpret_cast<LPARAM>(&state));
  return state.chosen;
}

namespace {

// The single selected control of a design window, or null.
CPellanPanelObject* SingleSelection(CDefFormWind& form) {
  return Designer().SelectedCount(&form) == 1 ? Designer().SelectedControl(&form, 0) : nullptr;
}

std::u16string TextMember(ISupports* object, std::u16string_view name) {
  CVar cell;
  cell.MakeEmpty();
  std::u16string text;
  if (object && GetMemberByName(object, name, cell) && cell.Is(kFlagCharacter)) text = cell.View();
  cell.Release();
  return text;
}

double NumberMember(ISupports* object, std::u16string_view name) {
  CVar cell;
  cell.MakeEmpty();
  const double n = object && GetMemberByName(object, name, cell) && cell.Is(kFlagNumeric) ? cell.ToDouble() : 0;
  cell.Release();
  return n;
}

// A form inside another object (a subform) has a parent.
bool FormHasParent(CDefFormWind& form) {
  CVar cell;
  cell.MakeEmpty();
  const bool parent = GetMemberByName(form.LanguageObject(), u"parent", cell) && cell.type == kTypeObject &&
                      cell.GetObject() != nullptr;
  cell.Release();
  return parent;
}

std::u16string Decimal(long long n) { return Utf8ToUtf16(std::to_string(n)); }

}  // namespace

std::optional<std::u16string> DesignPaneText(CDefFormWind& form, UINT pane) {
  CPellanPanelObject* selected = SingleSelection(form);
  ISupports* object = selected ? selected->LanguageObject() : nullptr;
  switch (pane) {
    case kPanePosition: {
      const int m = form.Metric();
      std::u16string text(ResourceString(30018));
      const double values[] = {
          object ? NumberMember(object, u"top") : form.FormTop(), object ? NumberMember(object, u"left") : form.FormLeft(),
          object ? NumberMember(object, u"height") : form.FormHeight(),
          object ? NumberMember(object, u"width") : form.FormWidth()};
      for (double value : values) {
        const size_t at = text.find(u"%s");
        if (at == std::u16string::npos) break;
        text.replace(at, 2, PaneNumber(value, m));
      }
      return text;
    }
    case kPaneName:
      if (object) {
        const std::u16string name = TextMember(object, u"name");
        return name.empty() ? TextMember(object, u"className") : name;
      }
      if (FormHasParent(form) && form.Key() >= 0) return std::u16string(NameTableText(static_cast<uint16_t>(form.Key())));
      return std::nullopt;
    case kPaneTab: return FormatString(30022, {Decimal(selected ? selected->Index() + 1 : 0)});
    case kPanePage:
      return FormatString(30023, {Decimal(selected ? selected->PageNo() : FormHasParent(form) ? form.PageNo() : 0)});
    default: return std::nullopt;
  }
}

unsigned DesignKindTitle(CDefFormWind& form) {
  switch (form.SourceFileKind()) {
    case 3: return 31351;   // custom form
    case 38: return 31352;  // data module
    case 40: return 31353;  // custom data module
    default: return 31350;
  }
}

namespace {

// The extension and save-as title of each kind of design (by its caption
// title): 31355 form, 31356 custom form, 31357 data module, 31359 custom
// data module.
struct DesignKindFacts {
  unsigned kindTitle, saveAsTitle;
  const char16_t* extension;
};
constexpr DesignKindFacts kDesignKinds[] = {
    {31350, 31355, u".wfm"},
    {31351, 31356, u".cfm"},
    {31352, 31357, u".dmd"},
    {31353, 31359, u".cdm"},
};

const DesignKindFacts& FactsOfKind(CDefFormWind& form) {
  const unsigned title = DesignKindTitle(form);
  for (const DesignKindFacts& facts : kDesignKinds)
    if (facts.kindTitle == title) return facts;
  return kDesignKinds[0];
}

}  // namespace

std::u16string DesignCaption(CDefFormWind& form) {
  const std::u16string& file = form.FileName();
  const std::u16string name =
      form.IsUntitled() ? std::u16string(ResourceString(20056)) : file.substr(GetFileNamePart(file));
  return std::u16string(ResourceString(DesignKindTitle(form))) + u" - " + name;
}

void CDefFormWind::RebuildCaption() {
  if (!hwnd) return;
  CFormObject* form = FormObjectOfWindow(this);
  if (!RunMode()) SetWindowText(DesignCaption(*this));
  else if (form) SetWindowText(form->Props().TextOrDefault());
}

// The save-as dialog of a design: asked when the design has no name yet
// (or a new one is wanted), in the design's folder; the chosen name, with
// the kind's extension when it has none, becomes the design's, and its
// folder the design's folder.
bool CDefFormWind::AskDesignFileName(bool newName) {
  if (!IsUntitled() && !newName) return true;
  const auto dialog = FileResolver().fileDialog;
  if (!dialog) return false;
  const DesignKindFacts& facts = FactsOfKind(*this);
  FileDialogAsk ask;
  ask.save = true;
  ask.title = ResourceString(facts.saveAsTitle);
  ask.initialName = folder_;
  std::optional<std::u16string> chosen = dialog(ask);
  if (!chosen || chosen->empty()) return false;
  if (GetFileExtension(*chosen) == std::u16string::npos) *chosen += facts.extension;
  SetFileName(*chosen);
  folder_ = chosen->substr(0, GetFileNamePart(*chosen));
  RebuildCaption();
  return true;
}

// ---- the window messages ----

LRESULT CDefFormWind::OnFormKeyDown(WPARAM wParam, LPARAM lParam) {
  const UINT key = static_cast<UINT>(wParam);
  if (key == kKeyF2 && GetKeyState(VK_SHIFT) < 0) {
    if (DesignAllowed()) SendMessage(WM_COMMAND, RunMode() ? kCommandDesignForm : kCommandRunForm, 0);
    return 0;
  }
  if (!RunMode()) return Designer().DesignKeyDown(this, key) ? 0 : CDisplayWindow::OnKeyDown(wParam, lParam);
  if (key == VK_ESCAPE) {
    CFormObject* form = FormObjectOfWindow(this);
    if (form && form->Values().escExit && QueryClose(*form)) CloseFormWindow(*form, 0, true);
    return 0;
  }
  if (!MenusOf(this).root) {
    const bool pages = PagesByViewer(*this);
    if (key == VK_PRIOR) return SendMessage(WM_COMMAND, pages ? kViewerPrevious : kCommandPreviousRecord, 0), 0;
    if (key == VK_NEXT) return SendMessage(WM_COMMAND, pages ? kViewerNext : kCommandNextRecord, 0), 0;
    if (key == VK_HOME && pages && GetKeyState(VK_CONTROL) < 0) return SendMessage(WM_COMMAND, kViewerFirst, 0), 0;
  }
  return CDisplayWindow::OnKeyDown(wParam, lParam);
}

// A running form that may not move answers a caption hit as a client hit,
// so no drag starts.
LRESULT CDefFormWind::OnFormNcHitTest(WPARAM, LPARAM) {
  const LRESULT hit = Default();
  CFormObject* form = FormObjectOfWindow(this);
  if (hit == HTCAPTION && RunMode() && form && !(form->Values().styleBits & kStyleMoveable)) return HTCLIENT;
  return hit;
}

// The session ends: a running form answers its close question, a design
// window its save question.
LRESULT CDefFormWind::OnFormQueryEndSession(WPARAM, LPARAM) {
  if (!RunMode()) return AskToSaveDesign() ? 1 : 0;
  CFormObject* form = FormObjectOfWindow(this);
  return !form || QueryClose(*form) ? 1 : 0;
}

LRESULT CDefFormWind::OnFormSysKeyDown(WPARAM, LPARAM) {
  ReleaseCapture();
  return Default();
}

// A right click on the frame of a running form opens its popupMenu at the
// click, in client coordinates and the form's metric; without one, and
// without the table popup, the click is swallowed.
LRESULT CDefFormWind::OnFormNcRButtonDown(WPARAM, LPARAM lParam) {
  CFormObject* form = FormObjectOfWindow(this);
  if (!RunMode() || !form) return Default();
  POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  ScreenToClient(hwnd, &at);
  double left = 0, top = 0;
  PixelsToFormMetric(this, at.x, at.y, &left, &top, false);
  if (ShowPopupAt(this, left, top)) return 0;
  if (!form->Aggregate().BitB(CFormAg::kUseTablePopup)) return 0;
  return Default();
}

// One character unit a line and two a page on a running form; in design
// mode a step of two units (or of the designer's grid). Tracking and the end of a
// scroll change nothing.
bool CDefFormWind::OnFormScroll(HandlerCall& call) {
  call.result = 0;
  // A ScrollBar control's own bar is the control's.
  if (call.lParam) {
    call.result = Default();
    return true;
  }
  const int code = LOWORD(call.wParam);
  if (code == SB_THUMBTRACK || code == SB_ENDSCROLL) return true;
  const bool vertical = call.message == WM_VSCROLL;
  int step = vertical ? CharUnitHeight() : CharUnitWidth();
  if (!RunMode()) {
    // A grid of one character moves two characters a step, any other
    // grid one of its cells.
    const SIZE grid = Designer().GridCellSize(this);
    step = GetFormDesignerGridOneCharacter() ? 2 * step : std::max<int>(1, vertical ? grid.cy : grid.cx);
  }
  const int now = vertical ? ScrollOffsetY() : ScrollOffsetX();
  int target = now;
  switch (code) {
    case SB_LINEUP: target = now - step; break;
    case SB_LINEDOWN: target = now + step; break;
    case SB_PAGEUP: target = now - 2 * step; break;
    case SB_PAGEDOWN: target = now + 2 * step; break;
    case SB_THUMBPOSITION: target = static_cast<int16_t>(HIWORD(call.wParam)); break;
    default: return true;
  }
  const int m = Metric();
  const int x = vertical ? ScrollOffsetX() : target, y = vertical ? target : ScrollOffsetY();
  Scroll(ConvertX(kMetricPixels, m, x), ConvertY(kMetricPixels, m, y));
  return true;
}

// The save question of a modified design (not of a viewer form): false
// when the window is to stay.
bool CDefFormWind::AskToSaveDesign() {
  if (!IsModified() || IsSystemViewerForm()) return true;
  const std::u16string name = IsUntitled() ? std::u16string(ResourceString(20056)) : FileName();
  const int answer = AskSaveChanges(name, ResourceString(DesignKindTitle(*this)), false);
  if (answer == 255) return false;
  // An untitled design is named first (cancelled: the window stays). The
  // design is written by the designer; while there is none nothing can be
  // saved, and the window stays rather than lose the changes.
  if (answer == 2 && (!AskDesignFileName(false) || !Designer().SaveDesign(this))) return false;
  SetModified(false);
  return true;
}

// A design window asks its save question first (cancel keeps it).
bool CDefFormWind::CloseDesignWindow() {
  if (!AskToSaveDesign()) return false;
  ShowWindow(SW_HIDE);
  DestroyFormWindow();
  return true;
}

void FillFormBackground(HWND window, HDC dc) {
  RECT area{};
  if (!GetUpdateRect(window, &area, 0) || IsRectEmpty(&area)) GetClientRect(window, &area);
  FillRect(dc, &area, GetCachedSolidBrush(GetSysColor(COLOR_BTNFACE)));
}

}  // namespace vorn
