/*
 * Reads and writes a form's window properties in two places: the values stored in the form object
 * and, while the form is open, its Windows window. Most accessors take a value and a set flag and
 * return the property after the call, so a read is the same call with set false. Visibility,
 * state, position and size can change behind the stored values, so their accessors look at the
 * window first. Lengths pass between the form's metric and pixels through one pair of converters.
 * Two free functions compute frame styles from plain inputs, and the menu file accessor runs a
 * program that stays loaded until it is replaced or the form ends.
 */
#include "forms/language/form_props.h"

#include <cmath>

#include "app/command_line.h"
#include "forms/core/control_input.h"
#include "forms/core/control_base.h"
#include "data/workarea/data_sessions.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/procedure_files.h"
#include "engine/services/archive_files.h"
#include "engine/services/schedule.h"
#include "engine/services/program_kind.h"
#include "engine/services/status_bar.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_object.h"
#include "forms/core/metrics.h"
#include "forms/menus/menu_owners.h"
#include "forms/menus/menu_item.h"
#include "forms/core/form_window.h"
#include "forms/core/form_window_base.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kUntitledFormString = 31712;
constexpr size_t kViewNameLimit = 278;
// The first pixel position that Position refuses, so 32767 is the largest it stores. Negative
// positions are not limited.
constexpr int32_t kPixelLimit = 0x8000;
constexpr FileKind kMenuSourceKind = 5, kMenuObjectKind = 6;

// The cursors of mousePointer 0 to 12 (13 is a library's).
const unsigned kPointerCursors[] = {
    IDC_ARROW, IDC_ARROW, IDC_CROSS, IDC_IBEAM, 32641 /* IDC_ICON */, 32640 /* IDC_SIZE */, IDC_SIZENESW,
    IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW, IDC_WAIT, IDC_NO,
};
// Also the bound of the table above, whose entries are 0 to 12. Adding a cursor there means moving
// this value too.
constexpr int32_t kLibraryPointer = 13;
constexpr unsigned kLibraryCursorId = 108;

// Loaded on the first call and kept. A failed load is kept as well, so later calls return null
// without another try.
HMODULE PointerLibrary() {
  static HMODULE library = LoadLibraryExW(u"comctl32.dll", nullptr, 0x2);
  return library;
}

bool Minimized(HWND hwnd) { return hwnd && IsIconic(hwnd); }
bool Maximized(HWND hwnd) { return hwnd && IsZoomed(hwnd); }
// False for a null handle, as are the two tests above. Callers can therefore use it alone to ask
// for an open window that is neither minimized nor maximized.
bool Normal(HWND hwnd) { return hwnd && !IsIconic(hwnd) && !IsZoomed(hwnd); }

// The window rectangle in its parent's client coordinates.
RECT RectInParent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // GetParent returns the owner for a popup window, so the WS_CHILD test is needed. Without it an
  // owned top-level form would be measured from its owner instead of the screen.
  if (HWND parent = GetParent(hwnd); parent && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

ISupports* ObjectOfControl(CPellanPanelObject* control) { return control ? control->LanguageObject() : nullptr; }

}  // namespace

DWORD ApplyFrameStyles(DWORD style, uint16_t bits) {
  // Sets or clears the flag, so the incoming state of these four flags does not matter. Style
  // flags not named here pass through.
  auto put = [&](DWORD flag, bool on) { style = on ? (style | flag) : (style & ~flag); };
  put(WS_MAXIMIZEBOX, bits & kStyleMaximize);
  put(WS_MINIMIZEBOX, bits & kStyleMinimize);
  put(WS_THICKFRAME, bits & kStyleSizeable);
  put(WS_SYSMENU, bits & kStyleSysMenu);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. The caption is removed only when both are
  // there, so a style with a plain border alone keeps it. With only kStyleSizeable set (bits 4) a
  // full caption goes; with bits 63 it is added.
  if (bits & (kStyleMoveable | kStyleSysMenu | kStyleMaximize | kStyleMinimize))
    style |= WS_CAPTION;
  else if ((style & WS_CAPTION) == WS_CAPTION)
    style &= ~WS_CAPTION;
  return style;
}

FormStyles TopLevelFormStyles(const FormStyleInputs& in) {
  DWORD style = ApplyFrameStyles(in.style, in.styleBits);
  DWORD ex = 0;
  if (in.running && in.contextHelp) ex |= 0x400;  // WS_EX_CONTEXTHELP
  if (in.modal) {
    // Comes after ApplyFrameStyles so that it wins over the sizeable bit: a modal form has no
    // sizing border even with style bits 63.
    style = (style & ~(WS_CHILD | WS_THICKFRAME)) | WS_POPUP;
    if (!in.hasMenu && in.scrollBar == 0 && in.windowState == 0) {
      // For top-level windows WS_GROUP and WS_TABSTOP have the same values as the minimize and
      // maximize boxes, so this takes both boxes away. A modal form with bits 63, no menu, no
      // scroll bar and state 0 ends with caption and system menu but neither box.
      style = (style & ~(WS_CHILD | WS_THICKFRAME | WS_GROUP | WS_TABSTOP)) | WS_DLGFRAME | 0x80;
      ex |= WS_EX_DLGMODALFRAME;
    }
  }
  if (in.running && in.smallTitle) ex |= WS_EX_TOOLWINDOW;
  if (in.topMost && !in.webMode) ex |= WS_EX_TOPMOST;
  return {style, ex};
}

std::u16string CommandFileName(std::u16string_view name) {
  // A name that starts with a colon or is already in quotes is passed on as written. The length
  // test below keeps a single quote character from counting as a quoted name.
  if (!name.empty() && name[0] == u':') return std::u16string(name);
  if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') return std::u16string(name);
  std::optional<std::u16string> quoted = QuoteNameIfNeeded(name);
  if (!quoted) ThrowRuntimeError(kErrorInvalidFile, name);
  return *quoted;
}

// The form object owns this part and shares its identity and reference count. A reference taken
// here keeps the whole form object alive, and this part is destroyed with it, never by its own
// count.
ISupports* CFormProps::QueryInterface(int id) { return owner_->QueryInterface(id); }
uint32_t CFormProps::AddRef() { return owner_->AddRef(); }
uint32_t CFormProps::Release() { return owner_->Release(); }

// Needs the window object for its character units, but not an open Windows window, so lengths
// convert before the form opens. The metric is read on each call, so a changed metric applies to
// the next conversion.
int32_t CFormProps::ToPixels(double value, bool vertical) {
  CDefWind* w = owner_->Window();
  const int metric = owner_->Aggregate().Metric(0, false);
  return MetricToPixels(value, metric, vertical ? ScreenPixelsPerInchY() : ScreenPixelsPerInchX(),
                        vertical ? w->CharUnitHeight() : w->CharUnitWidth());
}

double CFormProps::FromPixels(int32_t pixels, bool vertical) {
  CDefWind* w = owner_->Window();
  const int metric = owner_->Aggregate().Metric(0, false);
  return PixelsToMetric(pixels, metric, vertical ? ScreenPixelsPerInchY() : ScreenPixelsPerInchX(),
                        vertical ? w->CharUnitHeight() : w->CharUnitWidth());
}

// Changes only the stored bits, not the frame of an open window. Clearing kStyleSizeable in the
// default 63 leaves 59.
bool CFormProps::StyleBit(uint16_t bit, bool value, bool set) {
  uint16_t& bits = owner_->Values().styleBits;
  if (set) bits = value ? (bits | bit) : (bits & ~bit);
  return bits & bit;
}

// On an open form the change shows at once only in the Move item of the system menu. A window
// without a system menu gives a null handle and is left alone.
bool CFormProps::Moveable(bool value, bool set) {
  const bool answer = StyleBit(kStyleMoveable, value, set);
  if (set && owner_->Handle())
    if (HMENU menu = GetSystemMenu(owner_->Handle(), 0))
      EnableMenuItem(menu, SC_MOVE, MF_BYCOMMAND | (value ? MF_ENABLED : MF_GRAYED));
  return answer;
}

bool CFormProps::Visible(bool value, bool set) {
  FormWindowValues& v = owner_->Values();
  HWND hwnd = owner_->Handle();
  // Tests the window's own style bit. IsWindowVisible would also answer false while a parent is
  // hidden, and the form would then seem to have been hidden itself.
  if (hwnd) v.visible = (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  if (set && value != v.visible) {
    // SW_SHOWNA shows the form without activating it, so setting the property does not take the
    // activation from another window.
    if (hwnd && owner_->Running()) ShowWindow(hwnd, value ? SW_SHOWNA : SW_HIDE);
    v.visible = value;
  }
  return v.visible;
}

int32_t CFormProps::WindowState(int32_t value, bool set) {
  FormWindowValues& v = owner_->Values();
  HWND hwnd = owner_->Handle();
  // The user may have minimized or restored the window since the last call, so an open window
  // overrules the stored state.
  if (hwnd) v.windowState = Maximized(hwnd) ? 2 : Minimized(hwnd) ? 1 : 0;
  if (set) {
    // Stored before the call below, because ApplyWindowState takes the wanted state from the
    // stored values.
    v.windowState = value;
    if (hwnd) ApplyWindowState();
  }
  return v.windowState;
}

void CFormProps::ApplyWindowState() {
  FormWindowValues& v = owner_->Values();
  HWND hwnd = owner_->Handle();
  if (!hwnd) return;
  // Must be read before ShowWindow, which changes the answer.
  const bool wasNormal = Normal(hwnd);
  ShowWindow(hwnd, v.windowState == 1 ? SW_SHOWMINIMIZED : v.windowState == 2 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  // Coming back to normal, the window takes the stored rectangle, which may have been changed
  // while it was minimized or maximized. That rectangle is client-sized, so the frame is added to
  // the size only; the position stays the stored one. With 100,50,500,350 and a frame of 8 left,
  // right and below and 31 above, the adjusted rectangle is 92,19,508,358, and the window goes to
  // 100,50 with size 416 by 339.
  if (!wasNormal && v.windowState == 0) {
    RECT r = v.rect;
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), 0,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    MoveWindow(hwnd, v.rect.left, v.rect.top, r.right - r.left, r.bottom - r.top, 1);
  }
}

// An open form without a current control shows the text at once.
std::u16string CFormProps::StatusMessage(std::u16string_view value, bool set) {
  if (set) {
    owner_->Values().statusMessage = std::u16string(value);
    CWnd* current = owner_->Handle() ? owner_->Window()->GetFocusControl() : nullptr;
    CPellanPanelObject* control = current && current->hwnd ? ControlOfWindow(current->hwnd) : nullptr;
    // The current control is asked first to show its message, and the form's text goes to the
    // status bar only when there is none. A closed form just stores the text.
    if (control)
      control->ShowStatusMessage();
    else if (owner_->Handle())
      if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(value);
  }
  return owner_->Values().statusMessage;
}

std::u16string CFormProps::TextOrDefault() {
  const std::u16string& text = owner_->Values().text;
  return text.empty() ? std::u16string(ResourceString(kUntitledFormString)) : text;
}

std::u16string CFormProps::Text(std::u16string_view value, bool set) {
  if (set) {
    owner_->Values().text = std::u16string(value);
    // The default caption goes to the window only; the stored text stays empty, and a read returns
    // it empty.
    if (owner_->RunningWithWindow()) owner_->Window()->SetWindowText(TextOrDefault());
  }
  return owner_->Values().text;
}

// Besides returning the insets it refreshes the stored rectangle, on which Extent depends. For a
// subform, or a window that is minimized or maximized, the insets are 0 and the rectangle stays as
// it was.
void CFormProps::UpdateFrameInsets(int* horizontal, int* vertical) {
  *horizontal = *vertical = 0;
  HWND hwnd = owner_->Handle();
  if (!Normal(hwnd) || owner_->IsSubForm()) return;
  RECT window = RectInParent(hwnd), client{};
  GetClientRect(hwnd, &client);
  *horizontal = (window.right - window.left) - client.right;
  *vertical = (window.bottom - window.top) - client.bottom;
  // A window smaller than its own frame has an empty client area, and the
  // difference then understates the frame: its style tells the whole of it.
  if (client.right <= 0 || client.bottom <= 0) {
    // Adjusting an empty rectangle yields the frame alone: -8,-31,8,8 means 16 across and 39 down.
    RECT frame{0, 0, 0, 0};
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    // GetMenu is asked only for windows that are not children, since for a child it does not
    // return a menu.
    AdjustWindowRectEx(&frame, style, !(style & WS_CHILD) && GetMenu(hwnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    if (client.right <= 0) *horizontal = frame.right - frame.left;
    if (client.bottom <= 0) *vertical = frame.bottom - frame.top;
  }
  RECT& r = owner_->Values().rect;
  // Combines the window's corner with the client size. A window at 100,50 of 416 by 339 with a
  // client area of 400 by 300 is stored as 100,50,500,350.
  r = {window.left, window.top, window.left + client.right, window.top + client.bottom};
}

double CFormProps::Position(double value, bool set, bool vertical) {
  FormWindowValues& v = owner_->Values();
  HWND hwnd = owner_->Handle();
  double& stored = vertical ? v.top : v.left;
  LONG& edge = vertical ? v.rect.top : v.rect.left;
  LONG& far = vertical ? v.rect.bottom : v.rect.right;
  if (!set) {
    // The stored value follows the pixels: of the window, or without one of
    // the stored rectangle (a new metric reads the same place in its units).
    LONG pixels = edge;
    if (Normal(hwnd)) {
      const RECT r = RectInParent(hwnd);
      pixels = vertical ? r.top : r.left;
    }
    // The stored number is replaced only when it no longer leads to the actual pixels, so reading
    // back does not round it. If a unit is 8 pixels and 10.3 became pixel 82, a read still gives
    // 10.3, not 10.25; once the user drags the window, the new place is converted.
    if (ToPixels(stored, vertical) != pixels) stored = FromPixels(pixels, vertical);
    return stored;
  }
  int32_t pixels = ToPixels(value, vertical);
  if (pixels >= kPixelLimit) {
    // A running form raises the error before anything changes. Otherwise the pixels are held at
    // 32767 while the number is stored as given, and the next read corrects it from the pixels.
    if (owner_->Running()) ThrowRuntimeError(kErrorValueOutOfRange);
    pixels = kPixelLimit - 1;
  }
  stored = value;
  // Moves the opposite edge by the same distance to keep the size, and must come before the edge
  // itself changes. From 100 to 500, a new left of 150 gives 150 to 550; in the other order the
  // difference would be 0.
  far += pixels - edge;
  edge = pixels;
  // A minimized or maximized window stays put; ApplyWindowState uses the new rectangle when it
  // returns to normal.
  if (Normal(hwnd)) {
    const RECT r = RectInParent(hwnd);
    MoveWindow(hwnd, vertical ? r.left : pixels, vertical ? pixels : r.top, r.right - r.left, r.bottom - r.top, 1);
  }
  return stored;
}

double CFormProps::Left(double value, bool set) { return Position(value, set, false); }
double CFormProps::Top(double value, bool set) { return Position(value, set, true); }

double CFormProps::Extent(double value, bool set, bool vertical) {
  if (set && value < 0) ThrowRuntimeError(kErrorValueOutOfRange);
  FormWindowValues& v = owner_->Values();
  HWND hwnd = owner_->Handle();
  int insetX = 0, insetY = 0;
  if (hwnd) {
    // Refreshes the stored rectangle before one side is set, so that setting the width does not
    // bring back an outdated height or position.
    if (Normal(hwnd))
      UpdateFrameInsets(&insetX, &insetY);
    else
      v.rect = RectInParent(hwnd);
  }
  if (set) {
    const int32_t pixels = ToPixels(value, vertical);
    if (vertical)
      v.rect.bottom = v.rect.top + pixels;
    else
      v.rect.right = v.rect.left + pixels;
    // The property measures the client area, so the frame is added for the window itself: 50 units
    // of 8 pixels give 400, and with an inset of 16 the window becomes 416 wide.
    if (Normal(hwnd))
      MoveWindow(hwnd, v.rect.left, v.rect.top, v.rect.right - v.rect.left + insetX,
                 v.rect.bottom - v.rect.top + insetY, 1);
  }
  // Converted back from whole pixels, so the answer can differ slightly from the value just set;
  // unlike Position, no unrounded number is kept.
  return FromPixels(vertical ? v.rect.bottom - v.rect.top : v.rect.right - v.rect.left, vertical);
}

double CFormProps::Width(double value, bool set) { return Extent(value, set, false); }
double CFormProps::Height(double value, bool set) { return Extent(value, set, true); }

std::u16string CFormProps::ColorNormal(std::u16string_view value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (set) {
    uint32_t foreground = 0, background = 0;
    // Parsed before it is stored, so an error raised by the parser leaves the old colour in place.
    // An empty text is stored without parsing.
    if (!value.empty()) ParseColorPair(value, foreground, background);
    v.colorText = std::u16string(value);
    // The window paints its background and its controls' colours by it.
    if (CDefWind* window = owner_->Window()) window->SetColorText(value);
    if (HWND hwnd = owner_->Handle()) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  return v.colorText;
}

bool CFormProps::EscExit(bool value, bool set) {
  if (set) owner_->Values().escExit = value;
  return owner_->Values().escExit;
}

// "Set View To" the name with the form's own work-area set current; the
// set and the window's updates come back on every way out.
void CFormProps::OpenViewFile(std::u16string_view name) {
  if (name.empty()) return;
  if (name.size() > kViewNameLimit) ThrowRuntimeError(kErrorInvalidFile, name);
  const std::u16string command = u"Set View To " + CommandFileName(name);
  HWND hwnd = owner_->Handle();
  // Declared before the work-area guard and so destroyed after it: the form's updates resume only
  // once the previous set is current again. Both destructors also run when the command throws.
  struct Lock {
    HWND hwnd;
    explicit Lock(HWND h) : hwnd(h) {
      if (hwnd) SendMessageW(hwnd, WM_SETREDRAW, 0, 0);
    }
    ~Lock() {
      if (hwnd) SendMessageW(hwnd, WM_SETREDRAW, 1, 0);
    }
  } lock(hwnd);
  struct FormSet {
    int previous = data::CurrentSessionSlot();
    explicit FormSet(int slot) {
      // Takes a reference on the previous set before leaving it, so it is still there to return
      // to. The destructor first switches back and only then gives the reference up.
      data::AddRefWorkAreaSet(previous);
      data::SetActiveWorkAreaSlot(slot);
    }
    ~FormSet() {
      data::SetActiveWorkAreaSlot(previous);
      data::ReleaseWorkAreaSet(previous, false);
    }
  } formSet(owner_->FormWindow()->SessionSlot());
  GetNotifier().ExecuteCommand(command);
}

std::u16string CFormProps::View(std::u16string_view value, bool set) {
  if (set) {
    // Opened before the name is stored, so a failed open keeps the old name. An empty name opens
    // nothing and just clears the property.
    OpenViewFile(value);
    owner_->Values().view = std::u16string(value);
  }
  return owner_->Values().view;
}

std::u16string CFormProps::DesignView(std::u16string_view value, bool set) {
  // A running form outside a designer's load keeps its design view; a
  // built application's forms only run.
  if (set && !owner_->Running() && !RunningAsRuntime()) {
    OpenViewFile(value);
    owner_->Values().designView = std::u16string(value);
  }
  return owner_->Values().designView;
}

int32_t CFormProps::MousePointer(int32_t value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (set) {
    v.mousePointer = value;
    HCURSOR cursor = nullptr;
    if (value == kLibraryPointer) {
      HMODULE library = PointerLibrary();
      cursor = library ? LoadCursorFromModule(library, reinterpret_cast<LPCWSTR>(uintptr_t{kLibraryCursorId}))
                       : nullptr;
      // A missing library cursor resets the property to 0. A value outside the table, such as 20,
      // is stored as given but also shows the arrow.
      if (!cursor) v.mousePointer = 0;
    }
    if (!cursor) {
      const unsigned id = value >= 0 && value < kLibraryPointer ? kPointerCursors[value] : IDC_ARROW;
      cursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(uintptr_t{id}));
    }
    cursor_ = cursor;
    if (HWND hwnd = owner_->Handle()) {
      RECT r{};
      POINT at{};
      GetWindowRect(hwnd, &r);
      GetCursorPos(&at);
      // Windows asks for a cursor again when the mouse moves, so without this a resting pointer
      // over the form would keep the old shape.
      if (PtInRect(&r, at)) SetCursor(cursor_);
    }
  }
  return v.mousePointer;
}

int32_t CFormProps::ScrollBar(int32_t value, bool set) {
  if (set) {
    owner_->Values().scrollBar = static_cast<uint8_t>(value);
    if (CDefFormWind* window = owner_->FormWindow(); window && window->hwnd) window->SetScrollBarSetting(value);
  }
  return owner_->Values().scrollBar;
}

double CFormProps::ScrollHOffset() { return FromPixels(owner_->Window()->ScrollOffsetX(), false); }
double CFormProps::ScrollVOffset() { return FromPixels(owner_->Window()->ScrollOffsetY(), true); }

void CFormProps::Scroll(double left, double top) {
  if (CDefFormWind* window = owner_->FormWindow()) window->Scroll(left, top);
}

ISupports* CFormProps::First() { return ObjectOfControl(owner_->Window()->ControlAt(0)); }

ISupports* CFormProps::ActiveControl(ISupports* value, bool set) {
  CDefWind* w = owner_->Window();
  if (set) {
    auto* control = QueryAs<CPellanPanelObject>(value, kIidControl);
    if (!control) ThrowRuntimeError(kErrorTypeNotSupported);
    // Changing the focus runs focus handlers before it returns, so the form's current control is
    // recorded afterwards.
    if (HWND h = control->WindowHandle()) ::vorn::SetFocus(h);
    w->SetFocusControl(control->Window());
  }
  CWnd* focus = w->GetFocusControl();
  // Looks for the control that owns the current window; null when no control is current or the
  // window belongs to none in the list.
  for (int i = 0; focus && i < w->ControlCount(); ++i)
    if (CPellanPanelObject* c = w->ControlAt(i); c && c->Window() == focus) return ObjectOfControl(c);
  return nullptr;
}

ISupports* CFormProps::NextObj() { return nullptr; }

int32_t CFormProps::Persistent(int32_t value, bool set) {
  // MenuFile reads this when it loads a program, so a later change does not reach a menu program
  // already loaded.
  if (set) owner_->Values().persistent = value;
  return owner_->Values().persistent;
}

int32_t CFormProps::AppSpeedBar(int32_t value, bool set) {
  if (set) owner_->Values().appSpeedBar = value;
  return owner_->Values().appSpeedBar;
}

CFormProps::~CFormProps() {
  // Balances the open in MenuFile. ColorNormal, View and the other properties leave nothing to
  // release here.
  if (!menuProgram_.empty()) CloseProcedureFile(ProcedureFileName(menuProgram_), false);
}

// The order matters: find the new program, give up the old menus and program, run the new one,
// then attach its bar and correct the height. An empty name stops after the second step, leaving
// the form without a menu file.
std::u16string CFormProps::MenuFile(std::u16string_view value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (!set) return v.menuFile;
  CDefWind* window = owner_->Window();
  const bool running = !owner_->Aggregate().BitB(CFormAg::kInDesign);
  // A name that is found neither as source nor as compiled menu is refused
  // before the form gives up the menu file it has.
  std::u16string program;
  if (!value.empty() && running && RunningAsRuntime()) {
    // A built application runs the compiled menu of that name from its
    // archive, else from its folders; the source is never looked for.
    std::u16string object(value);
    ChangeExtensionToKind(object, kMenuObjectKind);
    if (!ArchiveHolds(object) && LocateApplicationFile(object).empty()) ThrowRuntimeError(kErrorFileMissing, value);
    // The folder is dropped and the source extension put back, so menus\main.mno is run under the
    // name main.mnu.
    program = object.substr(object.find_last_of(u"\\/:") == std::u16string::npos ? 0 : object.find_last_of(u"\\/:") + 1);
    ChangeExtensionToKind(program, kMenuSourceKind);
  } else if (!value.empty() && running) {
    program = ResolveFileName(kMenuSourceKind, value, kResolveSearchPath | kResolveMayBeMissing);
    if (program.empty()) {
      // The compiled menu runs when its source is not there.
      const std::u16string object = ResolveFileName(kMenuObjectKind, value, kResolveSearchPath | kResolveMayBeMissing);
      if (object.empty()) ThrowRuntimeError(kErrorFileMissing, value);
      // Replaces the last four characters, which relies on the resolved name ending in a dot and
      // three letters: main.mno becomes main.mnu.
      program = object.substr(0, object.size() - 4) + u".mnu";
    }
  }
  const bool had = !v.menuFile.empty();
  double height = 0;
  if (had) {
    // The menus of the old file go with it: a new one names its root again.
    if (CPellanWinMenu* root = MenusOf(window).root) root->ReleaseMenu();
    RemoveMenuBar(window);
    if (!menuProgram_.empty()) CloseProcedureFile(ProcedureFileName(menuProgram_), false);
    menuProgram_.clear();
    v.menuFile.clear();
  } else {
    // Measured while there is no bar yet, for the correction at the end. If a 20 pixel bar cuts a
    // client height of 300 to 280, setting 300 again makes the window 20 pixels taller. Replacing
    // an existing menu file skips this.
    height = Height(0, false);
  }
  if (value.empty()) return v.menuFile;
  if (running) {
    // For main.mnu this gives {;Do main.mnu WITH This}, with the form as the program's parameter.
    // The name becomes part of command text, hence the quoting.
    const std::u16string code = u"{;Do " + CommandFileName(program) + u" WITH This}";
    // Stored before the program runs, so a program that reads the form's menuFile already finds
    // the new name.
    v.menuFile = std::u16string(value);
    menuProgram_ = program;
    FormMenus& menus = MenusOf(window);
    // The menus the file makes show once it has run, not item by item.
    menus.loadingMenuFile = true;
    // Resets the flag on every way out, including an error raised by the menu program.
    struct Loaded {
      FormMenus& menus;
      ~Loaded() { menus.loadingMenuFile = false; }
    } loaded{menus};
    uint8_t buffer[kNestedBufferSize];
    CVar* block = EvaluateExpressionText(code, buffer);
    if (block && block->type == kTypeCodeblock) {
      // The block gets a cell of its own and the evaluated one is cleared before the run; the
      // guard below releases that cell even if the run throws.
      CVar run{};
      run.MakeEmpty();
      AssignValue(*block, run);
      block->Clear();
      struct ReleaseRun {
        CVar& cell;
        ~ReleaseRun() { cell.Release(); }
      } releaseRun{run};
      // Opened separately from the Do, so the program's procedures can still be found when a menu
      // item is chosen after the Do has ended.
      OpenProcedureFile(program, true, v.persistent != 0);
      ITazraSchedule& queue = GetNotifier();
      queue.RunNow(owner_->LanguageObject(), reinterpret_cast<TaskTarget>(run.GetCodeblock()), 0,
                   queue.AllocTempCellArray(0), nullptr);
    } else if (block) {
      block->Clear();
    }
  } else {
    // In design the name is only remembered: it is neither looked for nor run.
    v.menuFile = std::u16string(value);
  }
  if (window->hwnd) ApplyMenuBar(window);
  // The bar takes its room from the window, not from the client area.
  if (!had && window->hwnd && !(window->GetStyle() & WS_CHILD)) Height(height, true);
  return v.menuFile;
}

}  // namespace vorn
