/*
 * Keeps the process-wide list of form windows and, for each window, its ordered controls, tool
 * bars and shortcuts. The constructor enters the window in the list and measures its font;
 * CreateFormWindow makes the Windows window later, and DestroyFormWindow takes it away while the
 * object lives on. Changes to the control list bump a shared generation counter, which
 * HasControlNameId compares before it relies on its counts. Hold and LetGo bracket work that must
 * not lose the form. Release deletes the object at count zero, and the destructor then takes the
 * parts down in a fixed order.
 */
#include "forms/core/form_window_base.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "forms/core/control_aggregate.h"
#include "engine/builtins/settings_store.h"
#include "forms/core/control_base.h"
#include "controls/fonts/font_object.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "forms/core/control_update.h"
#include "forms/core/control_input.h"
#include "forms/core/form_keys.h"
#include "forms/core/form_window_services.h"
#include "forms/services/designer.h"
#include "forms/services/form_face.h"
#include "forms/services/form_menus.h"
#include "host/framework/gdi_object.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr UINT kWmSysColorChange = 0x0015;
// The form's page commands: save as an HTML file, import an HTML page.
constexpr UINT kCommandSaveAsHtml = 2022, kCommandImportHtml = 2023;
constexpr int kStandardFormFont = 5;
// RecomputeCharMetrics adds this to the font height and ScrollText takes it off again, so both
// must use the same constant: a 16-pixel font gives a unit of 22 pixels but scrolls 16 pixels a
// row.
constexpr int kCharHeightExtra = 6;
constexpr int32_t kLastMenuId = 32765;
constexpr int kEventOnClick = 41, kEventOnSelection = 47;

// A local static is built on first use, whatever the order of static initialisation. The pointers
// are borrowed, and each window's openIndex_ must equal its position here.
std::vector<CDefWind*>& OpenList() {
  static std::vector<CDefWind*> list;
  return list;
}

// Bumped whenever a list of controls or a control's name changes.
uint64_t namesGeneration = 0;

// The map owns its handles: they are deleted only by EmptyBrushAndPenCaches, not by whoever asked
// for them.
std::unordered_map<COLORREF, HBRUSH>& BrushCache() {
  static std::unordered_map<COLORREF, HBRUSH> cache;
  return cache;
}
std::unordered_map<COLORREF, HPEN>& PenCache() {
  static std::unordered_map<COLORREF, HPEN> cache;
  return cache;
}

}  // namespace

// ---- the caches ----

HBRUSH GetCachedSolidBrush(COLORREF color) {
  // A new colour first gets a null entry, filled in place through the reference. If creation fails
  // the entry stays null, the caller gets null and the next request tries again.
  HBRUSH& brush = BrushCache()[color];
  if (!brush) brush = CreateSolidBrush(color);
  return brush;
}

HPEN GetCachedSolidPen(COLORREF color) {
  HPEN& pen = PenCache()[color];
  if (!pen) pen = CreatePen(PS_SOLID, 1, color);
  return pen;
}

// Handles given out before this call are dead afterwards, so callers ask again for each use
// instead of keeping one.
void EmptyBrushAndPenCaches() {
  for (auto& [color, brush] : BrushCache()) DeleteObject(brush);
  for (auto& [color, pen] : PenCache()) DeleteObject(pen);
  BrushCache().clear();
  PenCache().clear();
}

size_t CachedBrushAndPenCount() { return BrushCache().size() + PenCache().size(); }

// ---- construction ----

const MessageMapEntry CDefWind::messageEntries[] = {
    VORN_MESSAGE(kWmSysColorChange, CDefWind::OnSysColorChange),
    VORN_MESSAGE(WM_MEASUREITEM, CDefWind::OnMeasureItem),
    VORN_COMMAND(kCommandSaveAsHtml, CDefWind::OnSaveAsHtml),
    VORN_COMMAND(kCommandImportHtml, CDefWind::OnImportHtml),
    VORN_UPDATE(kCommandImportHtml, CDefWind::OnUpdateImportHtml),
    VORN_MESSAGE(WM_VKEYTOITEM, CDefWind::OnFormVKeyToItem),
    VORN_MESSAGE(WM_MENUCHAR, CDefWind::OnFormMenuChar),
    VORN_MESSAGE(WM_MOUSEACTIVATE, CDefWind::OnFormMouseActivate),
    VORN_MESSAGE(WM_QUERYENDSESSION, CDefWind::OnFormQueryEndSession),
    VORN_MESSAGE(WM_NCLBUTTONDOWN, CDefWind::OnCloseDropDownsFirst),
    VORN_MESSAGE(kWmCloseDropDowns, CDefWind::OnCloseDropDownsFirst),
    VORN_MESSAGE(kWmRaiseDeferredError, CDefWind::OnRaiseDeferredError),
    VORN_MESSAGE(WM_INITMENU, CDefWind::OnFormInitMenu),
    VORN_MESSAGE(WM_INITMENUPOPUP, CDefWind::OnFormInitMenuPopup),
    VORN_MESSAGE(WM_MENUSELECT, CDefWind::OnFormMenuSelect),
    VORN_MESSAGE(WM_MOVE, CDefWind::OnFormMove),
    VORN_MESSAGE(WM_ENTERIDLE, CDefWind::OnFormEnterIdle),
    VORN_MESSAGE(WM_HELP, CDefWind::OnFormHelp),
};
const MessageMap CDefWind::messageMap{"CDefWind", &FormWindowBase::messageMap, CDefWind::messageEntries};

// Brushes and pens of the old colours go with them, the colour parser
// forgets the pair it kept, and every push button takes its colours again
// (a system colour name now stands for another colour).
LRESULT CDefWind::OnSysColorChange(WPARAM, LPARAM) {
  EmptyBrushAndPenCaches();
  uint32_t foreground = 0, background = 0;
  ParseColorPair(u"N", foreground, background);
  CPellanPanelObject* c = ControlAt(0);
  for (int guard = 0; c && guard < 100000; ++guard) {
    c->SystemColorsChanged();
    // The next control is asked of the container the current one sits in, which need not be this
    // form. The bound of 100000 steps ends the walk should the chain ever run in a circle.
    IControlContainer* container = c->Container();
    c = container ? container->NextControl(c) : nullptr;
  }
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
  return Default();
}

// A list box's item without a control id goes to the last ListBox of the
// tab order, the first control included.
LRESULT CDefWind::OnMeasureItem(WPARAM, LPARAM lParam) {
  auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  // CtlID is unsigned, so an id of -1 arrives as 0xFFFFFFFF. The search runs from the back: with
  // list boxes at positions 1 and 4, the one at 4 measures the item. Without a list box the
  // default handling answers.
  if (item && item->CtlType == ODT_LISTBOX && item->CtlID == 0xFFFFFFFFu)
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
      if ((*it)->Kind() == kKindListBox) return (*it)->MeasureItem(item) ? 1 : 0;
  return Default();
}

CDefWind::CDefWind(int32_t key) {
  formObjectPart_.owner = this;
  // Destroying the Windows window must leave this object alive, since a form can be closed and
  // opened again; only Release frees it.
  deleteOnDestroy = false;
  result_.MakeEmpty();
  flagsA_ = kFlagRunMode | kFlagA4 | kFlagA5 | kFlagMdi;
  if (key == -1) {
    // An automatic key is one below the lowest in use: keys 5, -1 and -2 give -3, and a list
    // without negative keys gives -1. Starting at 0 keeps positive keys out of the result.
    int32_t lowest = 0;
    for (CDefWind* w : OpenList()) lowest = std::min(lowest, w->key_);
    key_ = lowest - 1;
  } else {
    key_ = key;
    if (key >= 0)
      if (const char16_t* text = NameTableText(static_cast<uint16_t>(key))) windowText_ = text;
  }
  // Read before the push, so that it is the position the window is about to take.
  openIndex_ = static_cast<int32_t>(OpenList().size());
  OpenList().push_back(this);
  SetWndSupports(this, Supports());
  // The stock font is set before the metrics are computed, because they are measured from it.
  if (auto* font = QueryAs<IDbFont>(GetWndAttachment(this), kIidFont)) font->SetStockFont(kStandardFormFont);
  RecomputeCharMetrics();
}

CDefWind::~CDefWind() {
  refCount_ = 10000;  // releases made while the parts go must not delete the window again
  // The member list is emptied before the bars are told, so a bar that calls RemoveToolBar from
  // FormGoing does not disturb this loop.
  for (IFormToolBar* bar : std::exchange(toolBars_, {})) bar->FormGoing(*this);
  auto& list = OpenList();
  // The entry is checked to be this window before anything moves. Later windows then step down by
  // one: when index 1 of four goes, those at 2 and 3 become 1 and 2.
  if (openIndex_ >= 0 && openIndex_ < static_cast<int32_t>(list.size()) && list[openIndex_] == this) {
    for (size_t i = static_cast<size_t>(openIndex_) + 1; i < list.size(); ++i) --list[i]->openIndex_;
    list.erase(list.begin() + openIndex_);
  }
  shortcuts_.clear();
  result_.Release();
  // All forms share these caches; the remaining ones get new brushes and pens at their next
  // request.
  EmptyBrushAndPenCaches();
  // The array holds the controls' objects: it goes before they do.
  if (elements_) std::exchange(elements_, nullptr)->Release();
  // The controls go while the form's own window still stands, and after the form has left the open
  // list, so lookups there no longer find it.
  DestroyControls();
  if (hwnd) DestroyWindow();
  ForgetWndObjects(this);
}

uint32_t CDefWind::Release() {
  // The new count is kept in a local because HoldDuringDestruction overwrites the member and no
  // member may be read after the delete.
  const int32_t n = --refCount_;
  if (n == 0) {
    // The messages its window and its controls' windows get while it goes
    // must neither reach a language object that is gone or going nor free
    // the window again.
    HoldDuringDestruction();
    object_ = nullptr;
    SetWndObject(this, nullptr);
    delete this;
  }
  return static_cast<uint32_t>(n);
}

// Several bases derive from ISupports, so each case casts to the base whose functions the caller
// will use. The pointers to this window's own parts are handed out without an added reference.
ISupports* CDefWind::QueryInterface(int id) {
  switch (id) {
    case kIidControlContainer: return static_cast<IControlContainer*>(this);
    case kIidRunMode: return static_cast<IRunMode*>(this);
    case kIidClose: return static_cast<IClose*>(this);
    case kIidHtmlForm: return static_cast<IHTMLForm*>(this);
    // A part of its own because its RunMode answers from the events flag, while the window's
    // RunMode answers from the run flag. Its reference counting is passed on to the window.
    case kIidGetFormObj: return &formObjectPart_;
    case kIidForm:
    case kIidFormWindow: return Supports();
    // The form aggregate answers these (null while the form has none).
    case kIidFormAggregateProps:
    case kIidRenderHtmlImage:
    case kIidHtmlProps:
    case kIidFrameActivation: {
      IFormFace* owner = FormFace();
      return owner ? owner->QueryInterface(id) : nullptr;
    }
    default: return nullptr;
  }
}

// ---- the open-window list ----

CDefWind* CDefWind::OpenWindowAt(int index) {
  auto& list = OpenList();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// A null handle must match nothing: forms that are not open have a null hwnd and would otherwise
// be found by it.
int CDefWind::OpenWindowIndexOfHandle(HWND handle) {
  auto& list = OpenList();
  for (size_t i = 0; i < list.size(); ++i)
    if (handle && list[i]->hwnd == handle) return static_cast<int>(i);
  return -1;
}

int CDefWind::OpenWindowIndexOfKey(int32_t key) {
  // Here -1 means no key, so the first unnamed form, which may hold -1 itself, is not found this
  // way; those with -2 and below are.
  if (key == -1) return -1;
  auto& list = OpenList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->key_ == key) return static_cast<int>(i);
  return -1;
}

int CDefWind::OpenWindowCount() { return static_cast<int>(OpenList().size()); }

CPellanPanelObject*& CDefWind::LastControlAdded() {
  static CPellanPanelObject* last = nullptr;
  return last;
}

// One counter serves all forms. A change in one form makes the others count again at their next
// lookup, which costs a pass over their controls but keeps every answer current.
void CDefWind::ControlNamesChanged() { ++namesGeneration; }

int CDefWind::NextFormMenuId() {
  // Ids run from 1 to 32765 and then start over at 1. They stay below 0xF000, the range that
  // OnCommand leaves to the base class.
  if (++menuIdCounter_ > kLastMenuId) menuIdCounter_ = 1;
  return menuIdCounter_;
}

// ---- the window ----

bool CDefWind::CreateFormWindow() {
  if (hwnd) return true;
  // The window is made hidden whatever the style says, so showing it is a separate step for the
  // caller.
  const bool made = LoadFrame(1, style_ & ~WS_VISIBLE);
  // The place serves one attempt only and is dropped even when that fails, so a later creation
  // does not inherit it.
  creationPlaceSet_ = false;
  if (!made) return false;
  // Run again although the constructor did so, because only now is there a window for SetFont to
  // reach.
  RecomputeCharMetrics();
  return true;
}

void CDefWind::SetCreationPlace(const RECT& outer, std::u16string caption) {
  creationPlaceSet_ = true;
  creationRect_ = outer;
  creationCaption_ = std::move(caption);
}

bool CDefWind::PreCreateWindow(CREATESTRUCTW& create) {
  if (!FormWindowBase::PreCreateWindow(create)) return false;
  // Applied after the base class has filled in its defaults, so that these win. The rectangle
  // turns into origin and size: left 20, top 10, right 320, bottom 210 gives x 20, y 10, width
  // 300, height 200. The caption pointer stays good because the string is a member.
  if (creationPlaceSet_) {
    create.x = creationRect_.left;
    create.y = creationRect_.top;
    create.cx = creationRect_.right - creationRect_.left;
    create.cy = creationRect_.bottom - creationRect_.top;
    create.lpszName = creationCaption_.c_str();
  }
  return true;
}

void CDefWind::DestroyFormWindow() {
  // The bars hear of it while the window still exists. The loop runs over a copy because a bar may
  // take itself off the list when told.
  if (hwnd)
    for (IFormToolBar* bar : std::vector<IFormToolBar*>(toolBars_)) bar->FormWindowGoing(*this);
  DestroyChildWindows();
  if (hwnd) DestroyWindow();
}

void CDefWind::AddToolBar(IFormToolBar* bar) {
  // A bar is entered once at most, so it hears each notice once.
  if (!HoldsToolBar(bar)) toolBars_.push_back(bar);
}

void CDefWind::RemoveToolBar(IFormToolBar* bar) { std::erase(toolBars_, bar); }

bool CDefWind::HoldsToolBar(const IFormToolBar* bar) const {
  return std::find(toolBars_.begin(), toolBars_.end(), bar) != toolBars_.end();
}

bool CDefWind::IsActiveMdiChild() const {
  if (!hwnd) return false;
  HWND client = ::vorn::GetParent(hwnd);
  // The parent of an MDI child is the MDI client, which answers this message with its active
  // child.
  return client && reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0)) == hwnd;
}

void CDefWind::TellToolBarsWindowMade() {
  for (IFormToolBar* bar : std::vector<IFormToolBar*>(toolBars_)) bar->FormWindowMade(*this);
}

void CDefWind::TellToolBarsActivated(bool active) {
  for (IFormToolBar* bar : std::vector<IFormToolBar*>(toolBars_)) bar->FormActivated(*this, active);
}

// The character unit: the average width and the line height (and 6
// pixels) of the window's font on the screen.
void CDefWind::RecomputeCharMetrics() {
  // Without a font the screen's default font is measured instead, and the window's font is left as
  // it is.
  auto* font = QueryAs<IDbFont>(GetWndAttachment(this), kIidFont);
  CFont* realized = font ? font->RealizeFont() : nullptr;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = realized ? SelectObject(screen, realized->GetSafeHandle()) : nullptr;
  TEXTMETRICW tm{};
  GetTextMetricsW(screen, &tm);
  // The font belongs to someone else, so it is selected out before the device context is given
  // back.
  if (old) SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  // The structure starts zeroed, so a failed measurement falls back to a width of 8 and a height
  // of 16 + 6 = 22.
  charWidth_ = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
  charHeight_ = (tm.tmHeight > 0 ? tm.tmHeight : 16) + kCharHeightExtra;
  if (realized) SetFont(static_cast<HFONT>(realized->GetSafeHandle()));
}

void CDefWind::ScrollText(int rows, int columns) {
  // The signs are turned because positive rows move the content up: with a width of 8 and a height
  // unit of 22, 2 rows and 3 columns shift it 32 pixels up and 24 left. The uncovered strip is
  // erased and repainted.
  if (hwnd) ScrollWindowEx(hwnd, -columns * charWidth_, -rows * (charHeight_ - kCharHeightExtra), nullptr, nullptr,
                           nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
}

int CDefWind::CharUnitHeight() { return charHeight_; }
int CDefWind::CharUnitWidth() { return charWidth_; }

// ---- the control list ----

CWnd* CDefWind::ControlWindowAt(int index) {
  CPellanPanelObject* c = ControlAt(index);
  return c ? c->Window() : nullptr;
}

CPellanPanelObject* CDefWind::ControlAt(int index) {
  return index >= 0 && index < ControlCount() ? controls_[static_cast<size_t>(index)] : nullptr;
}

void CDefWind::AddControl(CPellanPanelObject* control) {
  if (!control) return;
  const int32_t name = control->NameId();
  // Unnamed controls (-1) may be many; a name belongs to one control, and the newcomer wins.
  if (name != -1) {
    for (size_t i = 0; i < controls_.size(); ++i) {
      CPellanPanelObject* earlier = controls_[i];
      if (earlier == control || earlier->NameId() != name) continue;
      // The earlier control of that name goes: its entry first, so that
      // its teardown does not look for it again.
      controls_.erase(controls_.begin() + static_cast<ptrdiff_t>(i));
      // Indexes must match positions again after the gap closes. With A, B, C in the list, adding
      // another B leaves A at 0 and C at 1, and the new B gets 2 below.
      for (size_t k = 0; k < controls_.size(); ++k) controls_[k]->SetIndex(static_cast<int32_t>(k));
      earlier->Release();
      break;
    }
  }
  control->SetIndex(static_cast<int32_t>(controls_.size()));
  controls_.push_back(control);
  ++namesGeneration;
  // While windows are deferred, neither the last nor the first control is recorded.
  if (!ControlWindowsDeferred()) {
    LastControlAdded() = control;
    if (!firstControl_) firstControl_ = control;
  }
}

int CDefWind::MoveControl(int from, int to) { return MoveControlInList(controls_, from, to, hwnd != nullptr); }

void CDefWind::RemoveControlAt(int index) {
  if (index < 0 || index >= ControlCount()) return;
  // Only the list entry goes; the control is not released here. With firstControl_ cleared, the
  // next control added outside deferral becomes the first.
  if (firstControl_ == controls_[static_cast<size_t>(index)]) firstControl_ = nullptr;
  controls_.erase(controls_.begin() + index);
  ++namesGeneration;
}

int CDefWind::IndexOfControl(ISupports* object) {
  // The caller may pass any interface of the control, so it is turned into the control pointer
  // before the comparison.
  auto* control = QueryAs<CPellanPanelObject>(object, kIidControl);
  if (!control) return -1;
  for (size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i] == control) return static_cast<int>(i);
  return -1;
}

bool CDefWind::HasControlNamed(std::u16string_view name) { return HasControlNameId(NameTableFind(name)); }

bool CDefWind::HasControlNameId(int32_t id) {
  if (id < 0) return false;
  // namesSeen_ starts with all bits set and so differs from the counter at the first lookup, which
  // forces the first count.
  if (namesSeen_ != namesGeneration) {
    nameCounts_.assign(nameCounts_.size(), 0);
    for (CPellanPanelObject* c : controls_) {
      const int32_t n = c->NameId();
      if (n < 0) continue;
      // The table is indexed by name id and grows to the highest one: ids 7, 7 and 12 make 13
      // slots with 2 at slot 7 and 1 at slot 12. Id 9 then answers false by its zero, and id 20 by
      // lying past the end.
      if (static_cast<size_t>(n) >= nameCounts_.size()) nameCounts_.resize(static_cast<size_t>(n) + 1, 0);
      ++nameCounts_[static_cast<size_t>(n)];
    }
    namesSeen_ = namesGeneration;
  }
  return static_cast<size_t>(id) < nameCounts_.size() && nameCounts_[static_cast<size_t>(id)] > 0;
}

int CDefWind::CloseDropDowns() { return CloseDropDownsIn(this); }

int CDefWind::FocusContainer() {
  if (hwnd) ::vorn::SetFocus(hwnd);
  return 1;
}

// Holds the window and its language object together. SetLanguageObject must not change the object
// before the matching LetGo, or the wrong one is released.
void CDefWind::Hold() {
  AddRef();
  if (object_) object_->AddRef();
}

void CDefWind::LetGo() {
  // The object goes first: the window's own Release may delete this, after which object_ cannot be
  // read.
  if (object_) object_->Release();
  Release();
}

namespace {

// A speed-bar button never stands in as the default button.
bool IsSpeedBarButton(CPellanPanelObject* button) {
  // A button without a language object, without the member or with a value that is not logical
  // counts as no speed-bar button.
  CVar cell{};
  cell.type = kTypeLogical;
  const bool on = button->LanguageObject() && GetMemberByName(button->LanguageObject(), u"speedBar", cell) &&
                  cell.type == kTypeLogical && cell.Int() != 0;
  cell.Release();
  return on;
}

}  // namespace

void CDefWind::SubmitFromControl(CPellanPanelObject* control) {
  if (!control || (flagsA_ & kFlagSubmitGuard)) return;
  // The events below can run handlers that submit again; the flag turns such a nested call away,
  // and the guard clears it on every way out.
  flagsA_ |= kFlagSubmitGuard;
  struct Guard {
    uint8_t& flags;
    ~Guard() { flags &= static_cast<uint8_t>(~kFlagSubmitGuard); }
  } guard{flagsA_};
  // A value its valid check refuses is not submitted: the check said why.
  if (!Validate(control, nullptr)) return;
  // Two different numbers: activeControlId_ keeps the name id, while the form's selection event
  // receives the control id.
  int32_t nameId = control->NameId();
  int32_t controlId = control->ControlId();
  activeControlId_ = nameId;
  // A push button submits by its own click: onClick, then onSelection.
  if (control->Kind() == kKindPushButton && control->Press()) return;
  // The default button stands in only if it is another control with an enabled window. If control
  // 3 submits and the default button is control 9, the button's click event fires and the form's
  // event gets 9; with no usable button the form's event gets 3.
  CPellanPanelObject* button = defaultButton_;
  if (button && button != control && button->WindowHandle() && ::vorn::IsWindowEnabled(button->WindowHandle()) &&
      !IsSpeedBarButton(button)) {
    // Both ids are read before the click event, whose handler may do away with the button.
    nameId = button->NameId();
    controlId = button->ControlId();
    if (button->LanguageObject()) FireEvent41(button->LanguageObject());
  }
  activeControlId_ = nameId;
  if (object_) FireEvent47(object_, controlId);
  (void)kEventOnClick;
  (void)kEventOnSelection;
}

CWnd* CDefWind::FirstFocusableControl() {
  CPellanPanelObject* c = ControlAt(0);
  for (int guard = 0; c && guard < 100000; ++guard) {
    HWND h = c->WindowHandle();
    // Of a group of radio buttons only the checked one qualifies, so a group with none checked is
    // passed over.
    if (h && !c->CannotTakeFocus() && ::vorn::IsWindowEnabled(h) && c->IsVisibleBit() && c->IsOnCurrentPage() &&
        (c->Kind() != kKindRadioButton || SendMessageW(h, BM_GETCHECK, 0, 0) == 1))
      return c->Window();
    IControlContainer* container = c->Container();
    c = container ? container->NextControl(c) : nullptr;
  }
  return nullptr;
}

// ---- shortcuts ----

void CDefWind::SetShortcut(uint16_t key, int32_t kind, int32_t value) { shortcuts_[key] = {kind, value}; }

void CDefWind::ForgetShortcutsOfKind(int32_t kind) {
  std::erase_if(shortcuts_, [kind](const auto& entry) { return entry.second.kind == kind; });
}

// Answers 0 only for keys not in the map, so that they go on to others. Kind 1 hands its value to
// the menu service; kind 2 sends a command with 1 in the high word, the mark of an accelerator, so
// value 300 goes out as 0x1012C.
int CDefWind::DispatchShortcut(uint16_t key) {
  auto it = shortcuts_.find(key);
  if (it == shortcuts_.end()) return 0;
  // Every key the map holds is the form's, whether or not an item took it.
  if (it->second.kind == 1) FormMenuServices().DispatchShortcut(this, it->second.value);
  else if (it->second.kind == 2 && hwnd) SendMessageW(hwnd, WM_COMMAND, 0x10000u | static_cast<uint32_t>(it->second.value), 0);
  return 1;
}

bool CDefWind::PreTranslateMessage(MSG* msg) { return PreTranslateFormKey(this, msg) || FormWindowBase::PreTranslateMessage(msg); }

// Only commands without a control handle are routed here, and only when the window is not a child.
// Ids from 0xF000 up, the system command range, and those the routing declines go to the base
// class.
bool CDefWind::OnCommand(WPARAM wParam, LPARAM lParam) {
  // An MDI child's menu commands reach its menus through the frame.
  if (!lParam && hwnd && !(GetStyle() & WS_CHILD) && (wParam & 0xF000) != 0xF000 &&
      RouteFormCommand(this, static_cast<int32_t>(LOWORD(wParam))))
    return true;
  return FormWindowBase::OnCommand(wParam, lParam);
}

bool CDefWind::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  // Only questions about a command's state are answered here; its execution goes to the base
  // class. A negative state means the command is not one of the form's menu items, 1 enables it
  // and other values disable it.
  if (call.update || call.probe)
    if (const int state = FormMenuServices().CommandState(this, id); state >= 0) {
      if (call.update) call.update->Enable(state == 1);
      return true;
    }
  return FormWindowBase::OnCmdMsg(id, code, call);
}

// ---- destroying the controls ----

void CDefWind::DestroyControls() {
  // The data components' companions leave first (the components stay their
  // owner's), so that no control's going takes one from the walk below.
  std::vector<CPellanPanelObject*> companions;
  for (CPellanPanelObject* c : controls_)
    if (c->IsCompanion()) companions.push_back(c);
  // Each companion is looked up again before use, because releasing one may already have taken
  // another from the list; the pointer is followed only once it is found there.
  for (auto it = companions.rbegin(); it != companions.rend(); ++it)
    if (std::find(controls_.begin(), controls_.end(), *it) != controls_.end()) (*it)->ReleaseCompanion(false);
  // The list may change while controls go; walk a copy, last first.
  const std::vector<CPellanPanelObject*> list = controls_;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CPellanPanelObject* c = *it;
    if (RunMode() && c->Kind() == kKindNone) continue;
    ISupports* object = c->LanguageObject();
    if (!object) {
      c->Release();
      continue;
    }
    // Still held elsewhere: the control outlives its form, without it.
    c->AddRef();
    // The reference taken above keeps the control usable after its object is released. An object
    // also held by a variable goes from 2 to 1, and its control is detached from the form; one
    // held by the form alone reaches 0 and needs no detaching.
    if (object->Release() > 0) {
      c->Aggregate()->LetGoOfWindow();
      c->DetachFromContainer();
    }
    c->Release();
  }
  // Leaves an empty list, so a second call, such as the destructor's after an earlier teardown,
  // finds nothing to do.
  controls_.clear();
  firstControl_ = nullptr;
  ++namesGeneration;
}

// ---- the end of the application ----

void EndAllForms() {
  for (;;) {
    CDefWind* found = nullptr;
    // The search starts over from the end after each form, because closing one may change the
    // list. Form objects may stay in it without a window; these are skipped, and the loop ends
    // when no window is left.
    for (int i = CDefWind::OpenWindowCount() - 1; i >= 0 && !found; --i) {
      CDefWind* w = CDefWind::OpenWindowAt(i);
      if (w && w->hwnd) found = w;
    }
    if (!found) return;
    ::vorn::ShowWindow(found->hwnd, SW_HIDE);
    found->DestroyFormWindow();
  }
}

// The designers' default grid (forms/services/designer.h) needs a form's
// character unit, which only the form window knows.
SIZE IDesignerServices::GridCellSize(CDefWind* form) {
  // A character unit of 8 by 22 makes a cell of that size. Without a form, or with the
  // one-character setting off, the cell comes from the pixel settings.
  if (form && GetFormDesignerGridOneCharacter()) return {form->CharUnitWidth(), form->CharUnitHeight()};
  const SettingPair grid = GetFormDesignerGridPixelUnits();
  return {grid.first, grid.second};
}

}  // namespace vorn
