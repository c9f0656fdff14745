/*
 * Puts a hosted ActiveX control behind a form control: its class id, description, state and native
 * object become language members, and its events run handlers written in the language. Setting the
 * class id or making the window leads to CreateControl, which builds a CActiveXContainer inside an
 * intermediate window, extra_, and attaches the native object to the control's dispatch interface.
 * That window can leave the form control's own window and come back, so the hosted control
 * outlives its parent. State travels as text and can be handed to a newly created control. Events
 * return through OnControlEvent to CallActiveXEventHandler.
 */
#include "media/ole/activex_control.h"

#include <iterator>
#include <vector>

#include "controls/media/media_size.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/ole_auto.h"
#include "engine/objects/window_objects.h"
#include "engine/objects/window_utilities.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "forms/core/form_window_base.h"
#include "host/os/gdi.h"
#include "host/os/ole_control.h"
#include "host/os/ole_persist.h"
#include "host/os/window_tree.h"
#include "media/ole/activex_container.h"

namespace vorn {

namespace {

constexpr char16_t kStateBase = u'B';
constexpr UINT kHostControlId = 203;

}  // namespace

namespace {
ActiveXChooser chooser = nullptr;
}  // namespace

void SetActiveXChooser(ActiveXChooser given) { chooser = given; }

// Each byte becomes two characters, high half first, each half counted up from B. The byte 0x4F
// splits into 4 and 15 and gives FQ.
std::u16string EncodeStateText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    text += static_cast<char16_t>(kStateBase + (b >> 4));
    text += static_cast<char16_t>(kStateBase + (b & 0x0F));
  }
  return text;
}

// Undoes EncodeStateText: FQ gives 4 and 15, and 4 * 16 + 15 = 79, which is 0x4F. An odd length or
// a character outside B to Q refuses the whole text; an empty text decodes to an empty string,
// which is not a refusal.
std::optional<std::string> DecodeStateText(std::u16string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = text[i] - kStateBase, low = text[i + 1] - kStateBase;
    if (high < 0 || high > 15 || low < 0 || low > 15) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

void CallActiveXEventHandler(ISupports* nativeObject, DISPID id, const DISPPARAMS& params) {
  ISupports* face = nativeObject ? nativeObject->QueryInterface(kIidOle2AutoDispatch) : nullptr;
  if (!face) return;
  auto* automation = static_cast<IOle2AutoDispatch*>(face);
  CVar handler;
  handler.MakeEmpty();
  automation->GetEventHandler(id, handler);
  ReleaseCellOnExit handlerGuard{handler};
  // A member without a handler reads as a logical: nothing to run.
  if (handler.type == kTypeLogical) return;
  std::vector<CVar> cells(params.cArgs);
  for (CVar& c : cells) c.MakeEmpty();
  struct ReleaseCells {
    std::vector<CVar>& cells;
    ~ReleaseCells() {
      for (CVar& c : cells) c.Release();
    }
  } cellsGuard{cells};
  // When the conversion fails the handler still runs, with no arguments; the cells were emptied
  // beforehand, so releasing them stays valid.
  const uint32_t count = automation->EventArgsToCells(id, params, cells.data()) ? params.cArgs : 0;
  std::vector<const VarType*> arguments;
  for (uint32_t i = 0; i < count; ++i) arguments.push_back(&cells[i]);
  CVar result;
  result.MakeEmpty();
  ReleaseCellOnExit resultGuard{result};
  RunRoutineValue(nativeObject, handler, count, arguments.data(), result, false);
}

// ---- the control ----

const MessageMapEntry CPellanOcx::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CPellanOcx::OnPaintMessage),
    VORN_MESSAGE(WM_SIZE, CPellanOcx::OnSizeMessage),
};
const MessageMap CPellanOcx::messageMap{"CPellanOcx", &CWnd::messageMap, CPellanOcx::messageEntries};

const ControlClassInfo kActiveXInfo = {
    u"ActiveX", u"ACTIVEX::ACTIVEX", kKindActiveX,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanOcx(container, nameId);
    },
    u"BOcx", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, nullptr,
};

CPellanOcx::CPellanOcx(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kActiveXInfo);
  SetText(u"");
  SetDefaultSize();
}

// The order matters: DestroyControl detaches the native object and so must run before native_ is
// released, and extra_ is destroyed after the container window that lives in it.
CPellanOcx::~CPellanOcx() {
  GuardTeardown();
  DestroyControl();
  if (native_) native_->Release();
  native_ = nullptr;
  if (extra_.hwnd) extra_.DestroyWindow();
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanOcx::QueryInterface(int id) {
  if (id == kIidOcxControl) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanOcx::GetLanguageObject() {
  ISupports* object = MakeLanguageObject(kClassActiveX);
  NativeObject();
  return object;
}

ISupports* CPellanOcx::NativeObject() {
  if (!native_) native_ = NewNativeObject(host_ ? host_->Dispatch() : nullptr, clsid_);
  return native_;
}

void CPellanOcx::ChooseControl() {
  if (!chooser) RaiseNotAvailable(u"ActiveX control chooser");
  std::u16string text = classIdText_;
  SIZE extent{0, 0};
  if (!chooser(CWnd::FromHandle(::vorn::GetActiveWindow()), text, extent)) return;
  // The size from the chooser is taken only while Anchor answers 0 and both sides are positive.
  // The top left corner stays: at 10, 20 an extent of 100 by 50 gives the rectangle 10, 20, 110,
  // 70.
  if (Anchor(0, false) == 0 && extent.cx > 0 && extent.cy > 0) {
    const RECT r = GetPixelRect();
    SetPixelRect({r.left, r.top, r.left + extent.cx, r.top + extent.cy});
    RefreshMetricPosition();
    if (hwnd) MoveWindowToPixelRect();
  }
  SetClassId(text);
}

void CPellanOcx::SetDefaultSize() { pixelRect_ = MediaDefaultRect(pixelRect_, Container()); }

void CPellanOcx::SetClassId(std::u16string_view text) {
  classIdText_ = text;
  // A text that names no class also clears the kept text, so the classId member then reads as
  // empty, and the current control is taken down.
  if (!ClassIdFromText(text, clsid_)) {
    classIdText_.clear();
    clsid_ = GUID_NULL;
    description_.clear();
    DestroyControl();
    if (hwnd) Invalidate(true);
    return;
  }
  description_ = ReadClassKeyValue(clsid_);
  CHourGlass wait;
  // A control made again starts without the state kept for the first.
  const bool again = host_ != nullptr;
  DestroyControl();
  CreateControl(!again);
}

// Does nothing while a container exists or no class is set, so a change of class has to destroy
// the old container first. host_ is set even when the control itself could not be created; the
// container window then paints the placeholder.
void CPellanOcx::CreateControl(bool withState) {
  if (host_ || clsid_ == GUID_NULL) return;
  EnsureExtraWindow();
  CMemoryStream* state = withState && !stateBytes_.empty() ? new CMemoryStream(stateBytes_) : nullptr;
  // The control runs in user mode only on a form whose window runs.
  host_ = std::make_unique<CActiveXContainer>(&extra_, classIdText_, kHostControlId, FormRunsWithWindow(), state,
                                              [this](DISPID id, DISPPARAMS& params) { OnControlEvent(id, params); });
  // The container reads the state inside its constructor, so the creator's reference can go here.
  if (state) state->Release();
  if (IOle2AutoDispatch* automation = static_cast<IOle2AutoDispatch*>(
          NativeObject() ? NativeObject()->QueryInterface(kIidOle2AutoDispatch) : nullptr))
    automation->Attach(host_->Dispatch(), host_->Dispatch() ? clsid_ : GUID_NULL);
  PlaceHostWindows();
}

// Hiding extra_ uncovers the control's own window, which paints the placeholder. The native object
// is kept and only detached, so the language keeps the same object when another control is
// created.
void CPellanOcx::DestroyControl() {
  if (!host_) return;
  host_.reset();
  if (extra_.hwnd && hwnd) ::vorn::ShowWindow(extra_.hwnd, SW_HIDE);
  if (native_)
    if (auto* automation = static_cast<IOle2AutoDispatch*>(native_->QueryInterface(kIidOle2AutoDispatch)))
      automation->Attach(nullptr, GUID_NULL);
}

void CPellanOcx::EnsureExtraWindow() {
  if (!extra_.hwnd) {
    // Hidden and of no window's until the control has a window of its own.
    extra_.CreateEx(0, nullptr, u"", WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, 32, 32}, nullptr, 0);
  }
  ParentExtraWindow(hwnd);
}

// SetParent leaves the style bits alone, so WS_POPUP and WS_CHILD are exchanged here by hand. The
// window is hidden before it loses its parent, because a visible one would appear on the desktop
// as a top-level window.
void CPellanOcx::ParentExtraWindow(HWND parent) {
  if (!extra_.hwnd) return;
  const LONG style = ::vorn::GetWindowLongW(extra_.hwnd, GWL_STYLE) & ~static_cast<LONG>(WS_POPUP | WS_CHILD);
  if (!parent) ::vorn::ShowWindow(extra_.hwnd, SW_HIDE);
  ::vorn::SetWindowLongW(extra_.hwnd, GWL_STYLE, style | static_cast<LONG>(parent ? WS_CHILD : WS_POPUP));
  ::vorn::SetParent(extra_.hwnd, parent);
}

void CPellanOcx::PlaceHostWindows() {
  if (!hwnd || !extra_.hwnd) return;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  ::vorn::SetWindowPos(extra_.hwnd, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  if (host_ && host_->hwnd)
    ::vorn::SetWindowPos(host_->hwnd, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  // A control invisible at run time shows only while the form is designed.
  // Without a control the placeholder of the control's own window shows.
  const bool hidden = !host_ || ((host_->MiscStatus() & OLEMISC_INVISIBLEATRUNTIME) && FormRunsWithWindow());
  ::vorn::ShowWindow(extra_.hwnd, hidden ? SW_HIDE : SW_SHOWNA);
}

// Can run again after the window was destroyed: EnsureExtraWindow brings the surviving extra_ back
// under the new hwnd, and CreateControl returns at once if the container is still there.
void CPellanOcx::CreateWindowIfNeeded() {
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  EnsureExtraWindow();
  CreateControl(true);
  PlaceHostWindows();
}

void CPellanOcx::RunObjectVerb(long verb) {
  if (host_) host_->ForwardToControl(static_cast<LONG>(verb));
}

// Windows destroys child windows with their parent, so extra_ has to be moved out before the base
// class destroys hwnd; in the other order the hosted control's window would be lost.
int CPellanOcx::DestroyControlWindow() {
  // The control lives on under the hidden window.
  ParentExtraWindow(nullptr);
  return CPellanPanelObject::DestroyControlWindow();
}

// Asks the live control for its state at each call. Without a container, or when saving fails, the
// answer is empty while stateBytes_ keeps its earlier value.
std::u16string CPellanOcx::State() {
  CHourGlass wait;
  stateText_.clear();
  CMemoryStream* stream = new CMemoryStream();
  if (host_ && host_->SaveState(stream)) {
    // The saved state replaces the kept one whole, so no bytes of an
    // earlier, longer state follow it.
    stateBytes_ = stream->Bytes();
    stateText_ = EncodeStateText(stateBytes_);
  }
  stream->Release();
  return stateText_;
}

// Text that does not decode leaves the kept state as it was. The new bytes do not reach a control
// that already exists; CreateControl reads them when it is called with withState.
void CPellanOcx::SetState(std::u16string_view text) {
  std::optional<std::string> bytes = DecodeStateText(text);
  if (!bytes) return;
  stateBytes_ = std::move(*bytes);
  stateText_ = text;
}

bool CPellanOcx::FormHasWindow() {
  CDefWind* form = FormWindow();
  return form && form->hwnd;
}

bool CPellanOcx::FormRunsWithWindow() { return FormHasWindow() && FormIsRunning(); }

void CPellanOcx::OnControlEvent(DISPID id, DISPPARAMS& params) {
  if (FormHasWindow() && native_) CallActiveXEventHandler(native_, id, params);
}

void CPellanOcx::DrawContent(HDC dc, bool printing) {
  if (!dc) return;
  RECT r{};
  if (printing) r = GetPixelRect();
  else if (hwnd) ::vorn::GetClientRect(hwnd, &r);
  if (host_) {
    host_->DrawControl(dc, r);
    return;
  }
  DrawControlPlaceholder(dc, r);
}

LRESULT CPellanOcx::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = ::vorn::BeginPaint(hwnd, &paint);
  // The hosted control paints its own window; without one, the placeholder.
  if (!host_) DrawContent(dc, false);
  ::vorn::EndPaint(hwnd, &paint);
  return 0;
}

LRESULT CPellanOcx::OnSizeMessage(WPARAM, LPARAM) {
  const LRESULT answer = Default();
  PlaceHostWindows();
  return answer;
}

// ---- language members ----

namespace {

intptr_t ClassIdAccessor(ISupports* iface, AccessorValue* value, int set) {
  auto* c = ControlOfInterface<CPellanOcx>(iface);
  // The text is read back after the set, so a refused class id leaves the caller with an empty
  // string.
  if (set) c->SetClassId(value->text);
  value->text = c->ClassIdText();
  return 0;
}
intptr_t DescriptionAccessor(ISupports* iface, AccessorValue* value, int set) {
  auto* c = ControlOfInterface<CPellanOcx>(iface);
  if (set) c->SetDescription(value->text);
  value->text = c->Description();
  return 0;
}
intptr_t StateAccessor(ISupports* iface, AccessorValue* value, int set) {
  auto* c = ControlOfInterface<CPellanOcx>(iface);
  // A set returns without reading back, because State() would ask a live control to save and
  // overwrite the bytes just stored.
  if (set) {
    c->SetState(value->text);
    return 0;
  }
  value->text = c->State();
  return 0;
}
intptr_t ChooseControlBuilder(ISupports* iface, AccessorValue*, int) {
  ControlOfInterface<CPellanOcx>(iface)->ChooseControl();
  return 0;
}
intptr_t NativeObjectAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = ControlOfInterface<CPellanOcx>(iface)->NativeObject();
  return 0;
}

// clang-format off
enum : uint16_t { kClassIdRecord = kOcxRecords, kDescriptionRecord, kStateRecord, kNativeObjectRecord };
// classId is the one row with a builder: kRecordHasBuilder and the last slot tie it to
// ChooseControlBuilder, which Register installs under the same slot.
const MemberRow kOcxRows[] = {
    //        number               name             cat type            flags            interface       slot
    {Property(kClassIdRecord,      u"classId",      0,  kMemberString,  kRecordHasBuilder, kIidOcxControl, kOcxClassIdSlot, {0, 0, nullptr}, 0, kOcxChooseControlSlot), ClassIdAccessor},
    {Property(kDescriptionRecord,  u"description",  0,  kMemberString,  0,               kIidOcxControl, kOcxDescriptionSlot),  DescriptionAccessor},
    {Property(kStateRecord,        u"state",        0,  kMemberString,  0,               kIidOcxControl, kOcxStateSlot),        StateAccessor},
    {Property(kNativeObjectRecord, u"nativeObject", 0,  kMemberObject,  kRecordReadOnly | kRecordNeverSaved, kIidOcxControl, kOcxNativeObjectSlot), NativeObjectAccessor},
};
// The ActiveX's members in the order of its class descriptor.
const uint16_t kOcxMembers[] = {
    kRecordClassName, kRecordBaseClassName, kAnchorRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord,
    kPrintableRecord, kParentRecord, kMetricRecord, kFormRecord, kBeforeRecord, kNameRecord, kPageNoRecord,
    kBorderStyleRecord, kDragEffectRecord, kSpeedTipRecord, kClassIdRecord, kDescriptionRecord, kStateRecord,
    kNativeObjectRecord, kEndOfMembers,
};
const char16_t* const kOcxMethods[] = {u"release", u"move", u"setFocus", u"drag"};
// clang-format on

}  // namespace

void ActiveXModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  RegisterMemberRows(kOcxRows);
  RegisterInterfaceOperation(kIidOcxControl, kOcxChooseControlSlot, ChooseControlBuilder);
  // Static because SetClassMembers is given a pointer into the vector. The additions are finished
  // before data() is taken, since growing the vector could move its records. The record of zeros
  // closes the list.
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kOcxMethods) methods.push_back(*FindAggregateMethod(name));
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassActiveX, kOcxMembers, methods.data());
  ControlModule<kActiveXInfo>::Register();
  AddKindControl(kActiveXInfo);
}

}  // namespace vorn
