/*
 * Supplies the properties and methods that controls have in common and connects them to the
 * interpreter's member tables. Each control has one aggregate, which works on the control through
 * control_ and hands out small part objects for the separate interfaces. A property access arrives
 * at an accessor found by interface and slot; the accessor finds the aggregate through
 * AggregateOf, calls its setter when asked to write, and then reads the value back. Setters record
 * the new state first and touch the window only if there is one, so properties can be set before
 * the window exists. RegisterAggregateMembers enters the rows and the accessors, whose slot
 * numbers must agree.
 */
#include "forms/core/control_aggregate.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "forms/core/control_frames.h"
#include "forms/core/control_base.h"
#include "engine/builtins/file_functions.h"
#include "engine/interp/codeblock_text.h"
#include "engine/objects/member_enum.h"
#include "engine/interp/error_numbers.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "engine/services/keyboard.h"
#include "forms/core/control_update.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "host/framework/command_ids.h"
#include "host/os/mdi.h"
#include "host/os/message_queue.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/nonclient.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Identifiers beyond this, in either direction, are pulled back to the limit by ClampId and raise
// no error.
constexpr int32_t kMaxControlId = 32765;
// Of the styles from 0 to 10, default, sunken and modal change the extended window style in
// SetBorderStyle; the others are stored and leave both edge bits off.
constexpr int32_t kBorderStyleDefault = 0, kBorderStyleNone = 3, kBorderStyleSunken = 7, kBorderStyleModal = 8;
constexpr int32_t kMaxBorderStyle = 10;
constexpr int32_t kMaxPage = 255;
// The same number is used to find the cursor in the resource library and to register it in the
// common-controls library.
constexpr unsigned kLibraryCursor = 108;
constexpr uint32_t kMemberMarked = 0x80;
// Kinds of other subsystems whose window goes at once on release (the
// second one also makes its windows without deferral in move()).
constexpr int32_t kKindReleasedAtOnceA = 33, kKindReleasedAtOnceB = 67;


// The length comes from SizeofResource, so zero bytes inside the resource are kept. A resource
// that cannot be loaded gives an empty string.
std::string ResourceBytes(HMODULE module, HRSRC resource) {
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  return bytes ? std::string(bytes, SizeofResource(module, resource)) : std::string();
}

// A cursor resource (its group and the images the group names) goes from
// one module to another, whole or not at all.
void CopyCursorResource(HMODULE from, HMODULE to, unsigned id) {
  HRSRC group = from ? FindResourceW(from, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(RT_GROUP_CURSOR)) : nullptr;
  if (!group) return;
  // The group: a 6-byte head with the count at offset 4, then 14-byte
  // entries whose last word is the image's number.
  const std::string head = ResourceBytes(from, group);
  // Reads a 16-bit number, low byte first: the bytes 02 01 give 0x0102, which is 258. The casts to
  // unsigned char keep bytes from 0x80 up from turning negative. It does not check the range
  // itself, so the next test must come first.
  auto word = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(head[at]) |
                                                            static_cast<unsigned char>(head[at + 1]) << 8); };
  // The size is compared with 6 first, because word(4) reads the bytes 4 and 5. A count of 2 then
  // needs 6 + 28 = 34 bytes; a shorter group is not copied.
  if (head.size() < 6 || 6 + 14 * size_t{word(4)} > head.size()) return;
  std::vector<std::pair<unsigned, std::string>> images;
  for (size_t i = 0, n = word(4); i < n; ++i) {
    // The image number is the word at offset 12 of its entry, so for the second entry it is at 6 +
    // 14 + 12 = 32.
    const unsigned image = word(6 + 14 * i + 12);
    HRSRC r = FindResourceW(from, MAKEINTRESOURCEW(image), MAKEINTRESOURCEW(RT_CURSOR));
    // Nothing has been registered yet at this point, so one missing image leaves the target module
    // as it was.
    if (!r) return;
    images.emplace_back(image, ResourceBytes(from, r));
  }
  // The images go in before the group, so the group never names an image that is still to be
  // registered.
  for (auto& [image, bytes] : images)
    RegisterResource(to, MAKEINTRESOURCEW(RT_CURSOR), MAKEINTRESOURCEW(image), std::move(bytes));
  RegisterResource(to, MAKEINTRESOURCEW(RT_GROUP_CURSOR), MAKEINTRESOURCEW(id), head);
}

}  // namespace

// Each part object gets a pointer back to the aggregate, which its methods use without a test. The
// group cell is made empty here because a later Group call or the destructor releases it.
CPellanPanelAg::CPellanPanelAg(CPellanPanelObject* control) : control_(control) {
  props_.owner = key_.owner = lock_.owner = position_.owner = close_.owner = stream_.owner = finalStream_.owner =
      render_.owner = notifiee_.owner = this;
  group_.MakeEmpty();
}

// The stored group is a kept copy that belongs to the aggregate and is given back here.
CPellanPanelAg::~CPellanPanelAg() { group_.Release(); }

// The parts are members of the aggregate, so the pointers are good for as long as it lives. No
// count is raised here, and an unknown interface gives null.
ISupports* CPellanPanelAg::QueryInterface(int id) {
  switch (id) {
    case kIidControlAggregateProps: return &props_;
    case kIidKey: return &key_;
    case kIidLockObjectOverload: return &lock_;
    case kIidWndPositionOwner: return &position_;
    case kIidClose: return &close_;
    case kIidStreamInstance: return &stream_;
    case kIidRender: return &render_;
    case kIidRowSetNotifiee: return &notifiee_;
    case kIidFinalStreamLines: return &finalStream_;
    default: return nullptr;
  }
}

// The aggregate lives and dies with its control: counts go to the base.
ISupports* CPellanPanelAg::Props::QueryInterface(int id) { return owner->control_->QueryInterface(id); }
// A reference to the part is a reference to the control, which keeps the aggregate behind the part
// alive too.
uint32_t CPellanPanelAg::Props::AddRef() { return owner->control_->AddRef(); }
uint32_t CPellanPanelAg::Props::Release() { return owner->control_->Release(); }

// The key is the control's place in its container, so it changes when the list is reordered.
ISupports* CPellanPanelAg::KeyPart::Key(int32_t* key) {
  *key = owner->control_->Index();
  return owner->control_;
}
IKey::Comparer CPellanPanelAg::KeyPart::KeyComparer() { return CompareObjectKeys; }

// Locked: the container, the control's window object and its language
// object are held until the unlock.
void CPellanPanelAg::LockPart::Lock() {
  CPellanPanelObject* c = owner->control_;
  if (IControlContainer* container = c->Container()) container->Hold();
  c->AddRef();
  if (ISupports* object = c->LanguageObject()) object->AddRef();
}
// The container is fetched before the control is released, since that release may be the last one
// and the control could not be asked afterwards. The container is let go at the end, in the
// reverse of the order in Lock.
void CPellanPanelAg::LockPart::Unlock() {
  CPellanPanelObject* c = owner->control_;
  IControlContainer* container = c->Container();
  if (ISupports* object = c->LanguageObject()) object->Release();
  c->Release();
  if (container) container->LetGo();
}

// One line when the control's parent is a page template of a report:
// form.NAME = the dotted path of the control's object.
int CPellanPanelAg::FinalStream::FinalStreamCount() {
  IControlContainer* container = owner->control_->Container();
  ISupports* parent = container ? container->FormObject() : nullptr;
  // One or zero: the parent's object must answer the page template interface. A control without a
  // container gives none.
  return parent && parent->QueryInterface(kIidPageTemplate) ? 1 : 0;
}
std::u16string CPellanPanelAg::FinalStream::FinalStreamItem(int n) {
  // Since the count is at most 1, only n = 0 can yield a line. For the name TOTAL and the path
  // r.page.TOTAL it is form.TOTAL = r.page.TOTAL.
  if (n < 0 || n >= FinalStreamCount()) return {};
  ISupports* object = owner->control_->LanguageObject();
  // The path that reaches the control from the report (an object's list
  // text would be no value the source can assign).
  const std::u16string path = object ? ObjectReferenceText(object, nullptr) : std::u16string();
  // Without a path the line is left empty, as an assignment with nothing on its right side would
  // be no valid source.
  return path.empty() ? std::u16string() : u"form." + owner->Name() + u" = " + path;
}

// Without a hook the control may be rendered; with one, the hook's answer is passed on unchanged.
int CPellanPanelAg::Render::CanRender(void* argument) {
  return owner->renderHook_ ? owner->renderHook_(owner->control_->Window(), argument) : 1;
}
int CPellanPanelAg::Render::RenderFlag(int value, bool set) {
  if (set) owner->renderFlag = value != 0;
  return owner->renderFlag ? 1 : 0;
}
// The rectangle is not stored. It is written into the control's geometry and worked out again from
// there, so the answer can differ from the input by rounding.
RECT CPellanPanelAg::Render::RenderRect(const RECT& twips, bool set) {
  if (set) owner->SetRenderRect(twips);
  return owner->RenderRect();
}
int CPellanPanelAg::Render::RenderWord(int value, bool set) {
  if (set) owner->renderWord = value;
  return owner->renderWord;
}

// Rows and columns are inclusive: the size is one more than the difference.
void CPellanPanelAg::Position::SetPosition(const VarType& top, const VarType& left, const VarType& bottom,
                                           const VarType& right, bool withSize) {
  CPellanPanelObject* c = owner->control_;
  const double t = ValueToDouble(top), l = ValueToDouble(left);
  c->Left(l, true);
  c->Top(t, true);
  if (!withSize) return;
  // Left 10 and right 19 cover ten columns: 19 - 10 + 1 = 10. Equal top and bottom give a height
  // of 1.
  c->Width(ValueToDouble(right) - l + 1, true);
  c->Height(ValueToDouble(bottom) - t + 1, true);
}

// ---- properties ----

void CPellanPanelAg::SetBorder(bool on) {
  // The flag and the style are separate values: this sets both, while a later write to the style
  // leaves the flag alone.
  border = on;
  SetBorderStyle(on ? kBorderStyleDefault : kBorderStyleNone);
}

void CPellanPanelAg::SetBorderStyle(int32_t value) {
  // Tested before anything is stored, so a refused value leaves the old style and the window
  // untouched.
  if (value < 0 || value > kMaxBorderStyle) ThrowRuntimeError(kErrorValueOutOfRange);
  borderStyle_ = value;
  CPellanPanelObject* c = control_;
  // Both edge bits are cleared first; otherwise a change from sunken to modal would leave the
  // sunken edge on as well.
  c->exStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME);
  if (value == kBorderStyleDefault) c->ApplyBorderStyleBits();
  else if (value == kBorderStyleSunken) c->exStyle |= WS_EX_CLIENTEDGE;
  else if (value == kBorderStyleModal) c->exStyle |= WS_EX_DLGMODALFRAME;
  HWND hwnd = c->WindowHandle();
  // Before the window exists, exStyle carries the choice until the window is made.
  if (!hwnd) return;
  SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(c->exStyle));
  // Windows keeps the old frame after a plain change of style bits. SWP_FRAMECHANGED makes it work
  // the frame out again, while the other flags hold size, place and order.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  RemeasureFrame(hwnd);
  InvalidateRect(hwnd, nullptr, 1);
}

// Limits on both sides: 40000 becomes 32765, -40000 becomes -32765, and 0 stays 0.
int32_t CPellanPanelAg::ClampId(int32_t id) {
  return id > kMaxControlId ? kMaxControlId : id < -kMaxControlId ? -kMaxControlId : id;
}

void CPellanPanelAg::SetId(int32_t id) {
  control_->SetControlId(ClampId(id));
  // A window gets its identifier when it is made, so an existing one is made anew to take the new
  // number.
  if (control_->WindowHandle()) control_->RecreateWindow();
}

void CPellanPanelAg::SetTabStop(bool on) {
  const DWORD old = control_->style;
  control_->style = on ? (old | WS_TABSTOP) : (old & ~WS_TABSTOP);
  // The costly remaking of the window is skipped when the bit already had the wanted value.
  if (old != control_->style && control_->WindowHandle()) control_->RecreateWindow();
}

// A control its parent disabled stays disabled; the program's own setting
// is kept so that the parent's enabling gives it back.
void CPellanPanelAg::SetEnabled(bool on) {
  CPellanPanelObject* c = control_;
  // The effective state is on only if the program wants it and the parent allows it. Writing true
  // under a disabled container therefore leaves the bit off.
  c->SetEnabledBit(on && !c->DisabledByParent());
  // The wish is recorded only for calls that do not come from the parent. If a button is set to
  // false, its container disabled and then enabled, the button is given its recorded false again
  // and stays disabled; a button with a recorded true comes back.
  if (!c->UpdatedByParent()) c->SetEnabledAsDesigned(on);
  HWND hwnd = c->WindowHandle();
  if (hwnd) EnableWindow(hwnd, c->IsEnabledBit() ? 1 : 0);
  // A holder of controls passes the change on also before its window
  // exists, so that its children are held when they get theirs.
  auto* holder = c->Kind() == kKindContainer || c->Kind() == kKindNoteBook ? dynamic_cast<IControlContainer*>(c)
                                                                            : nullptr;
  if (holder) {
    const bool enabled = c->IsEnabledBit();
    // The loop relies on ControlAt giving null past the end.
    for (int i = 0; CPellanPanelObject* child = holder->ControlAt(i); ++i) {
      // The mark surrounds the call below, so that the child does not take the parent's change for
      // the program's wish. The disabled-by-parent bit must be set before the call too, because
      // the child's SetEnabled reads it. A child that holds controls passes the change on in the
      // same way.
      child->SetUpdatedByParent(true);
      child->SetDisabledByParent(!enabled);
      child->Aggregate()->SetEnabled(enabled ? child->EnabledAsDesigned() : false);
      child->SetUpdatedByParent(false);
    }
  } else if (hwnd) {
    InvalidateRect(hwnd, nullptr, 1);
  }
  // An open drop-down is closed with any change of the enabled state, in either direction.
  if (hwnd && c->Kind() == kKindComboBox) SendMessageW(hwnd, CB_SHOWDROPDOWN, 0, 0);
  // The selection is set to the row it already has, so the chosen row does not change.
  if (hwnd && c->Kind() == kKindListBox) SendMessageW(hwnd, LB_SETCURSEL, SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 0);
  Designer().ControlChanged(c);
}

void CPellanPanelAg::SetVisible(bool on) {
  CPellanPanelObject* c = control_;
  // The bit is recorded in any case. In a form that has a window but is not running, the method
  // ends here, so an invisible control can still be seen while it is being designed.
  c->SetVisibleBit(on);
  if (!c->FormIsRunning() && c->FormWindow()) return;
  if (!on) {
    if (HWND hwnd = c->WindowHandle()) ShowWindow(hwnd, SW_HIDE);
  } else if (c->ShouldShowWindow()) {
    c->SyncVisibility(true);
  }
}

void CPellanPanelAg::SetPageNo(int32_t page) {
  // Pages run from 0 to 255, and a value outside is refused before the old page is overwritten.
  if (page < 0 || page > kMaxPage) ThrowRuntimeError(kErrorValueOutOfRange);
  CPellanPanelObject* c = control_;
  c->SetPageNo(page);
  if (!c->CanCreateWindow()) return;
  // The window is hidden when the new page is not the current one. On the current page it appears
  // only if the visible bit is on, so changing pages never reveals a hidden control.
  if (!c->IsOnCurrentPage()) {
    if (HWND hwnd = c->WindowHandle()) ShowWindow(hwnd, SW_HIDE);
  } else if (c->IsVisibleBit()) {
    c->SyncVisibility(true);
  }
}

void CPellanPanelAg::SetName(std::u16string_view name) {
  CPellanPanelObject* c = control_;
  IControlContainer* container = c->Container();
  ISupports* parent = container ? container->FormObjectOfContainer() : nullptr;
  // Starts as the present name number, and validation may write a new one into it. It is stored
  // only when validation accepts the name, so a refused name leaves the control with its old one.
  int32_t id = c->NameId();
  if (CPellanPanelObject::ValidateComponentName(name, parent, c->LanguageObject(), &id)) c->SetNameId(id);
}

// Without a name of its own the control answers its class's register name.
std::u16string CPellanPanelAg::Name() {
  CPellanPanelObject* c = control_;
  int32_t id = c->NameId();
  // The control is asked for a generated number only when it has a container with an object, and
  // when its form runs or there is no form window. A control being designed without a name
  // therefore falls through to the class name.
  if (id < 0 && (c->FormIsRunning() || !c->FormWindow()) && c->Container() &&
      c->Container()->FormObjectOfContainer())
    id = c->GetNameId();
  if (id < 0) return c->registerClassName;
  const char16_t* text = NameTableText(static_cast<uint16_t>(id));
  // A number without text in the name table also ends at the class's register name.
  return text ? std::u16string(text) : c->registerClassName;
}

void CPellanPanelAg::SetHelpFile(std::u16string_view file) {
  // An empty name clears the property without looking at the disk.
  if (file.empty()) {
    helpFile.clear();
    return;
  }
  const std::u16string full = FullPathName(std::u16string(file));
  std::error_code ec;
  // The error code overload makes a failed file query count as a missing file, without a C++
  // exception of its own. The runtime error names the file as the program wrote it, and the old
  // value stays.
  if (!std::filesystem::is_regular_file(Utf16ToUtf8(full), ec)) ThrowRuntimeError(kErrorFileMissing, file);
  helpFile = full;
}

HCURSOR CPellanPanelAg::PointerCursor(int32_t value) {
  // Indexed by the property's value: 1 is the arrow, 3 the text beam and 12 the forbidden sign.
  // Entry 0 fills the place so that the indexes fit; the lookup requires a value above 0.
  static const unsigned kCursors[] = {0,           IDC_ARROW,   IDC_CROSS,  IDC_IBEAM,   32641 /* icon */,
                                      32640 /* size */,        IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE,
                                      IDC_UPARROW, IDC_WAIT,    IDC_NO};
  if (value == kPointerDefault) return nullptr;
  if (value == kPointerLibrary) {
    // The common-controls library is loaded once and kept. It has no
    // cursors of its own here: it is given the resource library's cursor.
    // Without it, or without that cursor, the value acts as 0.
    // The cursor, once loaded, is kept too.
    static HMODULE library = LoadLibraryW(u"comctl32.dll");
    // Stays null until a load succeeds, so a failed attempt is made again at the next call as long
    // as the library is there.
    static HCURSOR cursor = nullptr;
    if (!library || cursor) return cursor;
    // The copy is made only if the library does not have the cursor already.
    if (!FindResourceW(library, MAKEINTRESOURCEW(kLibraryCursor), MAKEINTRESOURCEW(RT_GROUP_CURSOR)))
      CopyCursorResource(CurrentResourceHandle(), library, kLibraryCursor);
    cursor = LoadCursorW(library, MAKEINTRESOURCEW(kLibraryCursor));
    return cursor;
  }
  // The special values were answered above. Any other value outside 1 to 12, such as 13 or a
  // negative one, gives the arrow.
  const unsigned id = value > 0 && value < static_cast<int32_t>(std::size(kCursors)) ? kCursors[value] : IDC_ARROW;
  HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
  return cursor ? cursor : LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
}

// The cursor is the control's from now on; the mouse over its window sees
// it at once (none of its own: the arrow at once).
void CPellanPanelAg::SetMousePointer(int32_t value) {
  mousePointer_ = value;
  CPellanPanelObject* c = control_;
  c->mouseCursor = PointerCursor(value);
  // Without a cursor of its own the control has nothing to show, so the arrow is set wherever the
  // mouse is.
  if (!c->mouseCursor) {
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    return;
  }
  POINT at;
  HWND hwnd = c->WindowHandle();
  // Compares with the control's own window, so a mouse over one of its child windows does not
  // change the cursor here.
  if (hwnd && GetCursorPos(&at) && WindowFromPoint(at) == hwnd) SetCursor(c->mouseCursor);
}

// The container's metric wins over the control's field, which counts only while the control has no
// container.
int32_t CPellanPanelAg::Metric() {
  IControlContainer* container = control_->Container();
  return container ? container->Metric() : metric;
}

// The geometry the control has is read as given in the new metric and
// converted into the form's.
void CPellanPanelAg::SetMetric(int32_t m) {
  // Set even if no conversion follows, since it records that the program gave a metric;
  // MetricIsStored answers from it.
  metricSet = true;
  const int32_t formMetric = Metric();
  metric = formMetric;
  IControlContainer* container = control_->Container();
  // Equal metrics need no conversion, and without a container there is nothing to convert with.
  if (!container || m == formMetric) return;
  CPellanPanelObject* c = control_;
  // All four values are read before one is written, so each conversion starts from the number that
  // was given. If one unit of m makes 96 of the form's, a left of 2 becomes 192.
  const double l = c->Left(0, false), t = c->Top(0, false), w = c->Width(0, false), h = c->Height(0, false);
  c->Left(container->ConvertX(m, formMetric, l), true);
  c->Top(container->ConvertY(m, formMetric, t), true);
  c->Width(container->ConvertX(m, formMetric, w), true);
  c->Height(container->ConvertY(m, formMetric, h), true);
}

// Answers the next control in the container's list and skips entries of kKindNone. After the last
// one it wraps to the first, so a control alone in its container gets itself.
CPellanPanelObject* CPellanPanelAg::Before() {
  IControlContainer* container = control_->Container();
  const int32_t index = control_->Index();
  if (!container || index < 0) return nullptr;
  for (int i = index + 1; CPellanPanelObject* next = container->ControlAt(i); ++i)
    if (next->Kind() != kKindNone) return next;
  return container->ControlAt(0);
}

void CPellanPanelAg::SetBefore(ISupports* object) {
  CPellanPanelObject* c = control_;
  IControlContainer* container = c->Container();
  CPellanPanelObject* current = Before();
  auto* target = QueryAs<CPellanPanelObject>(object, kIidControl);
  if (target && target == current) return;
  // Stays -1 for a null object, for one that is no control, for a control in another container and
  // for a control without a container. The throw below thus also keeps a null container from being
  // used.
  const int to = target && container ? container->IndexOfControl(object) : -1;
  if (to < 0) ThrowRuntimeError(kErrorNotAControl);
  container->MoveControl(c->Index(), to);
  // The stacking of the windows follows the list, so it is set again after the move. Without a
  // window the list alone is changed.
  if (c->WindowHandle()) container->ArrangeZOrder();
}

CPellanPanelObject* CPellanPanelAg::First() {
  auto* holder = static_cast<IControlContainer*>(control_->QueryInterface(kIidControlContainer));
  // Null for a control that holds no others, as well as for an empty holder.
  return holder ? holder->ControlAt(0) : nullptr;
}

// The area around the control is drawn again, and the window made anew.
void CPellanPanelAg::SetOldStyle(bool on) {
  CPellanPanelObject* c = control_;
  c->SetOldStyle(on);
  HWND hwnd = c->WindowHandle();
  if (!hwnd) return;
  if (HWND parent = GetParent(hwnd)) {
    RECT around;
    GetWindowRect(hwnd, &around);
    // A RECT is two points in a row, so both corners are mapped from the screen to the parent in
    // one call.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&around), 2);
    InflateRect(&around, 2, 2);
    // Together with the line before, this takes in 3 pixels at the left and top and 1 at the right
    // and bottom: (10,10)-(50,30) becomes (7,7)-(51,31).
    OffsetRect(&around, -1, -1);
    InvalidateRect(parent, &around, 1);
  }
  // Comes last, because the old window's rectangle is needed above and its handle may not be used
  // after this.
  c->RecreateWindow();
}

void CPellanPanelAg::Group(VarType* cell, bool set) {
  if (!set) {
    AsCVar(cell)->Assign(group_);
    return;
  }
  CPellanPanelObject* c = control_;
  // Any value that is not logical counts as text here, and the design-source tests and the radio
  // buttons see it through the stored cell.
  groupIsText_ = cell->type != kTypeLogical;
  // The earlier copy is released before the new one takes its place, or its memory would be lost.
  group_.Release();
  group_.MakeKeptCopy(*cell);
  // A text group names a RadioButton's group; that class takes it from
  // the stored cell when its window is made again below.
  const bool grouped = !groupIsText_ && AsCVar(cell)->ToLogical();
  // A text group clears WS_GROUP at this point, just as a logical false does.
  c->style = grouped ? (c->style | WS_GROUP) : (c->style & ~WS_GROUP);
  if (c->WindowHandle()) c->RecreateWindow();
}

// The style bits are applied again; a control with a window shows and
// draws itself anew with its children.
void CPellanPanelAg::SetTransparent(bool on) {
  transparent = on;
  CPellanPanelObject* c = control_;
  HWND hwnd = c->WindowHandle();
  // Without a window the flag alone is kept.
  if (!hwnd) return;
  // Writing the present style back runs the whole style path again with a value that has already
  // passed the range test.
  SetBorderStyle(borderStyle_);
  if (c->ShouldShowWindow()) ShowWindow(hwnd, SW_SHOW);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Either half can be set alone; the pair is then put together again from both. Setting the
// foreground to red while the background is white gives red/white. The slash is there even when a
// half is empty.
void CPellanPanelAg::SetColorHalf(bool foreground, std::u16string_view text) {
  (foreground ? fColor : bColor) = text;
  control_->colorNormal = fColor + u"/" + bColor;
  if (HWND hwnd = control_->WindowHandle()) InvalidateRect(hwnd, nullptr, 1);
}

// ---- methods ----

int32_t CPellanPanelAg::ReleaseControl() {
  CPellanPanelObject* c = control_;
  IControlContainer* container = c->Container();
  // The container must not keep pointing at a window that is about to go, so its focus entry is
  // cleared first, and only if it names this control.
  if (container && c->Window() && container->GetFocusControl() == c->Window()) container->SetFocusControl(nullptr);
  const int32_t kind = c->Kind();
  if (kind == kKindTabBox || kind == kKindActiveX || kind == kKindReleasedAtOnceA || kind == kKindReleasedAtOnceB)
    c->DestroyControlWindow();
  // A companion goes by a release of its own, so the language object is not looked up for it.
  if (c->IsCompanion()) {
    c->ReleaseCompanion(true);
    return 1;
  }
  ISupports* object = c->LanguageObject();
  // Without a language object there is nothing more to release, and the answer is still 1.
  if (object) ReleaseRoutine(object);
  return 1;
}

int32_t CPellanPanelAg::SetFocus() {
  CPellanPanelObject* c = control_;
  CDefWind* form = c->FormWindow();
  IControlContainer* container = c->Container();
  // No focus can be given without a window, so the container is told which control is meant to
  // have it.
  if (!c->WindowHandle() || !form || !form->hwnd) {
    if (container) container->SetFocusControl(c->Window());
    return 1;
  }
  // An MDI form that is not the active child is activated first.
  if (HWND client = GetParent(form->hwnd)) {
    HWND active = reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
    // A null answer means that no child is active, or that the parent is no MDI client; no
    // activation is sent then.
    if (active && active != form->hwnd) SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(form->hwnd), 0);
  }
  // The window that takes the focus is the one the control names, which need not be its outer
  // window. The qualified name is needed because a plain SetFocus would mean this method.
  if (CWnd* focus = c->GetFocusWindow(); focus && focus->hwnd) ::vorn::SetFocus(focus->hwnd);
  return 1;
}

void CPellanPanelAg::Keyboard(std::u16string_view text) {
  // The focus moves before the keys are put in, so that they reach this control. Without a window
  // the keys are still put in, and go wherever the focus is.
  CWnd* focus = control_->WindowHandle() ? control_->GetFocusWindow() : nullptr;
  if (focus && focus->hwnd) ::vorn::SetFocus(focus->hwnd);
  StuffKeyboardText(text);
}

void CPellanPanelAg::EditCommand(unsigned command) {
  if (!control_->WindowHandle()) return;
  CWnd* focus = control_->GetFocusWindow();
  if (!focus || !focus->hwnd) return;
  // The command goes to the window that takes the typing, as if chosen from a menu: the number in
  // wParam and a zero lParam.
  SendMessageW(focus->hwnd, WM_COMMAND, command, 0);
  InvalidateRect(focus->hwnd, nullptr, 1);
}

void CPellanPanelAg::Undo() {
  CPellanPanelObject* c = control_;
  if (!c->WindowHandle()) return;
  // The saved value is put back before the display is refreshed, as the refresh would otherwise
  // show the old one. The window's own undo command follows.
  c->RestoreSavedValue();
  c->UpdateDisplay();
  EditCommand(kEditUndo);
}

// The values are written height first, so that the window, made or moved
// once at the end, takes the whole new rectangle.
void CPellanPanelAg::Move(uint32_t argc, const double* values) {
  // One to four values in the order left, top, width, height. Those not given keep their present
  // value, so move(10) changes the left side alone.
  if (argc < 1) ThrowRuntimeError(kErrorTooFewArguments, u"1");
  if (argc > 4) {
    TakeControlWindowsDeferred();
    ThrowRuntimeError(kErrorTooManyArguments, u"4");
  }
  CPellanPanelObject* c = control_;
  const bool defer = c->Kind() != kKindReleasedAtOnceB;
  // Begin and end must be paired on every way out, so a setter that throws is caught, the update
  // is ended and the error goes on to the caller.
  if (defer) BeginControlUpdate();
  try {
    if (argc > 3) c->Height(values[3], true);
    if (argc > 2) c->Width(values[2], true);
    if (argc > 1) c->Top(values[1], true);
    c->Left(values[0], true);
  } catch (...) {
    if (defer) EndControlUpdate();
    throw;
  }
  if (defer) EndControlUpdate();
  // One move brings the window to the final rectangle, after the single values have been stored.
  if (c->WindowHandle()) c->MoveWindowToPixelRect();
  else if (c->Kind() == kKindLine || c->Kind() == kKindShape) c->CreateWindowIfNeeded();
}

int32_t CPellanPanelAg::MarkFormMember() {
  CPellanPanelObject* c = control_;
  IControlContainer* container = c->Container();
  ISupports* form = container ? container->FormObject() : nullptr;
  // The member is found by the control's name number, so a control without a name marks nothing.
  // The answer is 1 either way.
  if (form && c->NameId() >= 0) AddMemberFlags(form, static_cast<uint16_t>(c->NameId()), kMemberMarked);
  return 1;
}

// ---- rendering ----

RECT CPellanPanelAg::RenderRect() {
  CPellanPanelObject* c = control_;
  IControlContainer* container = c->Container();
  const double l = c->Left(0, false), t = c->Top(0, false);
  // Right and bottom are worked out in the control's own metric and converted as edges, so
  // neighbours that share an edge get the same twips value. The fraction is cut off by the cast to
  // LONG.
  const double r = l + c->Width(0, false), b = t + c->Height(0, false);
  const int m = Metric();
  auto x = [&](double v) { return static_cast<LONG>(container ? container->ConvertX(m, kMetricTwips, v) : v); };
  auto y = [&](double v) { return static_cast<LONG>(container ? container->ConvertY(m, kMetricTwips, v) : v); };
  RECT rect{x(l), y(t), x(r), y(b)};
  // A negative size turns the edges round: left 100 and width -20 give 100 and 80, which are
  // swapped to 80 and 100.
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return rect;
}

void CPellanPanelAg::SetRenderRect(const RECT& twips) {
  CPellanPanelObject* c = control_;
  IControlContainer* container = c->Container();
  const int m = Metric();
  auto x = [&](double v) { return container ? container->ConvertX(kMetricTwips, m, v) : v; };
  auto y = [&](double v) { return container ? container->ConvertY(kMetricTwips, m, v) : v; };
  // All edges are converted first, and the sizes are then taken as differences in the control's
  // metric, the reverse of RenderRect.
  const double l = x(twips.left), t = y(twips.top), r = x(twips.right), b = y(twips.bottom);
  c->Top(t, true);
  c->Left(l, true);
  c->Height(b - t, true);
  c->Width(r - l, true);
}

bool CPellanPanelAg::Notify(ISupports* rowset, int code) {
  CPellanPanelObject* c = control_;
  switch (code) {
    case data::kNoticeClosed: case 4: break;
    // The link and linked-value re-reads belong to the data-link code,
    // which registers its own readers with the control base.
    case data::kNoticeOpened: case data::kNoticeDetach: break;
    default:
      // Codes below kNoticeAppended that have no case above, except 14, ask for the control's
      // value to be written before the rowset goes on.
      if (code != 14 && code < data::kNoticeAppended) {
        c->CommitValue();
        break;
      }
      // The value shows again, except under the user's typing: an edited
      // row does not redraw the control that has the focus.
      if (code != data::kNoticeEdited || !HasFocus()) c->UpdateDisplay();
      break;
  }
  // Reached for each code, also for those that do nothing in the switch, so the control base can
  // tell its own listeners.
  c->HearRowsetNotice(rowset, code);
  return true;
}

bool CPellanPanelAg::HasFocus() const {
  HWND hwnd = control_->WindowHandle();
  HWND focus = GetFocus();
  // Also true when the focus is in a window inside the control, such as the edit field of a combo
  // box. A null handle on either side gives false.
  return hwnd && focus && (focus == hwnd || IsChild(hwnd, focus));
}

// Null for an object that is no control. The accessors below use the result without a test, so
// their target has to be a control.
CPellanPanelAg* AggregateOf(ISupports* props) {
  auto* control = QueryAs<CPellanPanelObject>(props, kIidControl);
  return control ? control->Aggregate() : nullptr;
}

namespace {

CPellanPanelAg* Ag(ISupports* iface) { return AggregateOf(iface); }
// Any number other than zero counts as true, so a logical property stores 5 as true and reads back
// 1.
bool On(const AccessorValue* v) { return v->integer != 0; }

// Fields the aggregate only stores.
template <bool CPellanPanelAg::*Flag>
intptr_t FlagAccessor(ISupports* i, AccessorValue* v, int set) {
  // The accessors share this form: write if asked, then read back whether asked or not. The caller
  // so receives the value in force, which may differ from the one it gave.
  if (set) Ag(i)->*Flag = On(v);
  v->integer = Ag(i)->*Flag ? 1 : 0;
  return 0;
}
template <std::u16string CPellanPanelAg::*Field>
intptr_t TextAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->*Field = v->text;
  v->text = Ag(i)->*Field;
  return 0;
}

template <uint32_t CPellanPanelAg::*Word>
intptr_t WordAccessor(ISupports* i, AccessorValue* v, int set) {
  // The cast keeps the bits and changes only the sign: 0xFFFFFFFF reads as -1, and writing -1
  // stores 0xFFFFFFFF again.
  if (set) Ag(i)->*Word = static_cast<uint32_t>(v->integer);
  v->integer = static_cast<int32_t>(Ag(i)->*Word);
  return 0;
}

// A write has no effect. The handle is cut to 32 bits, and a control without a window gives 0.
intptr_t HwndAccessor(ISupports* i, AccessorValue* v, int) {
  v->integer = static_cast<int32_t>(reinterpret_cast<intptr_t>(Ag(i)->Control()->WindowHandle()));
  return 0;
}
intptr_t TabStopAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetTabStop(On(v));
  // Read from the style bits, which are the only place this property is kept.
  v->integer = (Ag(i)->Control()->style & WS_TABSTOP) ? 1 : 0;
  return 0;
}
intptr_t BorderAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetBorder(On(v));
  v->integer = Ag(i)->border ? 1 : 0;
  return 0;
}
intptr_t HelpFileAccessor(ISupports* i, AccessorValue* v, int set) {
  // May throw, in which case the old path stays. After a success the property reads as the full
  // path, not as the text written.
  if (set) Ag(i)->SetHelpFile(v->text);
  v->text = Ag(i)->helpFile;
  return 0;
}
intptr_t IdAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetId(v->integer);
  // Reads the limited value: after a write of 40000 the answer is 32765.
  v->integer = Ag(i)->Control()->ControlId();
  return 0;
}
// A new tip reaches the tool tips of an open form at once.
intptr_t SpeedTipAccessor(ISupports* i, AccessorValue* v, int set) {
  TextAccessor<&CPellanPanelAg::speedTip>(i, v, set);
  // The tips are rebuilt only if the form window is of the class that has them and its window
  // exists; the cast gives null for any other, and for no form.
  if (set)
    if (auto* form = dynamic_cast<CDefFormWind*>(Ag(i)->Control()->FormWindow()); form && form->hwnd)
      form->CreateToolTips();
  return 0;
}
intptr_t StatusMessageAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) {
    CPellanPanelObject* control = Ag(i)->Control();
    control->statusMessage = v->text;
    // The new text shows at once only while the control's own window has the focus.
    if (HWND hwnd = control->WindowHandle(); hwnd && GetFocus() == hwnd) control->ShowStatusMessage();
  }
  v->text = Ag(i)->Control()->statusMessage;
  return 0;
}
intptr_t EnabledAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetEnabled(On(v));
  // This is the effective state, so a control under a disabled container reads false even right
  // after true was written.
  v->integer = Ag(i)->Control()->IsEnabledBit() ? 1 : 0;
  return 0;
}
intptr_t VisibleAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetVisible(On(v));
  // Answers the stored bit, not what is on the screen: a control on another page can read as
  // visible.
  v->integer = Ag(i)->Control()->IsVisibleBit() ? 1 : 0;
  return 0;
}
intptr_t PrintableAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->Control()->SetPrintable(On(v));
  v->integer = Ag(i)->Control()->IsPrintable() ? 1 : 0;
  return 0;
}
intptr_t PageNoAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetPageNo(v->integer);
  v->integer = Ag(i)->Control()->PageNo();
  return 0;
}
intptr_t MousePointerAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetMousePointer(v->integer);
  v->integer = Ag(i)->MousePointerValue();
  return 0;
}
intptr_t BorderStyleAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetBorderStyle(v->integer);
  v->integer = Ag(i)->BorderStyle();
  return 0;
}
intptr_t NameAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetName(v->text);
  // After a refused name this is still the old one.
  v->text = Ag(i)->Name();
  return 0;
}
intptr_t MetricAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetMetric(v->integer);
  // Answers the container's metric, even right after another one was written, since SetMetric
  // converts the geometry into it.
  v->integer = Ag(i)->Metric();
  return 0;
}
// Turns the lack of a control into a null object, so First and Before can be passed in untested.
ISupports* ObjectOfControl(CPellanPanelObject* c) { return c ? c->LanguageObject() : nullptr; }
intptr_t TransparentAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetTransparent(On(v));
  v->integer = Ag(i)->transparent ? 1 : 0;
  return 0;
}
intptr_t FirstAccessor(ISupports* i, AccessorValue* v, int) {
  v->object = ObjectOfControl(Ag(i)->First());
  return 0;
}
// The owner directly around the control: for a control in a Container this is that Container's
// object. Null while the control has no container.
ISupports* ParentObjectOf(ISupports* i) {
  IControlContainer* container = Ag(i)->Control()->Container();
  return container ? container->FormObject() : nullptr;
}
intptr_t ParentAccessor(ISupports* i, AccessorValue* v, int) {
  v->object = ParentObjectOf(i);
  return 0;
}
intptr_t FormAccessor(ISupports* i, AccessorValue* v, int) {
  // Differs from the parent property in the question it asks the container, ContainerObject in
  // place of FormObject.
  IControlContainer* container = Ag(i)->Control()->Container();
  v->object = container ? container->ContainerObject() : nullptr;
  return 0;
}
intptr_t BeforeAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetBefore(v->object);
  v->object = ObjectOfControl(Ag(i)->Before());
  return 0;
}
intptr_t OldStyleAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetOldStyle(On(v));
  v->integer = Ag(i)->Control()->IsOldStyle() ? 1 : 0;
  return 0;
}
intptr_t GroupAccessor(ISupports* i, AccessorValue* v, int set) {
  // The value travels in the cell in both directions, so there is no separate step to read it
  // back.
  Ag(i)->Group(v->cell, set != 0);
  return 0;
}
template <bool Foreground>
intptr_t ColorHalfAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetColorHalf(Foreground, v->text);
  v->text = Foreground ? Ag(i)->fColor : Ag(i)->bColor;
  return 0;
}
intptr_t AnswersZero(ISupports*, AccessorValue* v, int) {
  v->integer = 0;
  return 0;
}
// The design-source writer's tests (no value): whether group and metric
// are written, and what orders a group's links.
intptr_t GroupLinkCode(ISupports* i, AccessorValue*, int) {
  CPellanPanelAg* ag = Ag(i);
  return ag && ag->Control() ? ag->Control()->LinkOrderCode() : -1;
}
intptr_t ParentObjectCode(ISupports* i, AccessorValue*, int) { return reinterpret_cast<intptr_t>(ParentObjectOf(i)); }
// A logical false is the value the design source leaves out; true and any text are written. The
// stored group is read into a cell of its own, which must be made empty before and released after,
// with the answer taken in between.
intptr_t GroupIsStored(ISupports* i, AccessorValue*, int) {
  CVar cell;
  cell.MakeEmpty();
  Ag(i)->Group(&cell, false);
  const bool logicalFalse = cell.type == kTypeLogical && !cell.ToLogical();
  cell.Release();
  return logicalFalse ? 0 : 1;
}
intptr_t MetricIsStored(ISupports* i, AccessorValue*, int) { return Ag(i)->metricSet ? 1 : 0; }
intptr_t MarkFormMember(ISupports* i, AccessorValue*, int) { return Ag(i)->MarkFormMember(); }

// ---- methods: the target is the control's interface 25 ----

void MethodRelease(ISupports* target, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(Ag(target)->ReleaseControl());
}
void MethodSetFocus(ISupports* target, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(Ag(target)->SetFocus());
}
void MethodKeyboard(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  // Exactly one argument, so that args[0] below is there to be read.
  CheckArgCount(argc, 1, 1);
  Ag(target)->Keyboard(ValueText(*args[0]));
  result.SetLogical(1);
}
// A method record holds a plain function, so each edit command gets its own instance with the
// number built in. The result is true even if no window took the command.
template <unsigned Command>
void MethodEditCommand(ISupports* target, CVar& result, uint32_t, CVar* const*) {
  Ag(target)->EditCommand(Command);
  result.SetLogical(1);
}
void MethodUndo(ISupports* target, CVar& result, uint32_t, CVar* const*) {
  Ag(target)->Undo();
  result.SetLogical(1);
}
// drag(name, type): the target is the control's interface 284; a third
// argument is taken and not used.
void MethodDrag(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 0, 3);
  const std::u16string name = argc >= 1 ? ValueText(*args[0]) : std::u16string();
  const std::u16string type = argc >= 2 ? ValueText(*args[1]) : std::u16string();
  // The cast holds only because the method's row names kIidControlDragDrop as its interface; the
  // other rows pass the aggregate's interface.
  result.SetLogical(static_cast<IControlDragDrop*>(target)->DoDrag(name, type) ? 1 : 0);
}
void MethodMove(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  double values[4] = {};
  // Reads four values at most, which is the size of the array, but passes the true count on. With
  // five arguments Move therefore still raises its error.
  for (uint32_t n = 0; n < argc && n < 4; ++n) values[n] = ValueToDouble(*args[n]);
  Ag(target)->Move(argc, values);
  result.SetLogical(1);
}

// clang-format off

constexpr uint32_t kRo = kRecordReadOnly;
// The rows and the registration of the accessors must use the same interface number, as a row
// finds its accessor by interface and slot.
constexpr uint32_t kIid = kIidControlAggregateProps;
// The op column is the slot of the accessor in kOperations. The trailing 42 of metric and 41 and
// 39 of group match the slots of MetricIsStored, GroupIsStored and GroupLinkCode.
const MemberRecord kAggregateRows[] = {
    //       number                name               cat type                flags interface op
    Property(kHwndRecord,          u"hWnd",           0,  kMemberInteger,     kRecordNeverSaved, kIid, 0),  // the run's own handle
    Property(kTabStopRecord,       u"tabStop",        0,  kMemberLogical,     0,    kIid,     4),
    Property(kBorderRecord,        u"border",         0,  kMemberLogical,     0,    kIid,     5),
    Property(kHelpIdRecord,        u"helpID",         0,  kMemberString,      0,    kIid,     7),
    Property(kHelpFileRecord,      u"helpFile",       0,  kMemberString,      0,    kIid,     8),
    Property(kIdRecord,            u"id",             0,  kMemberInteger,     0,    kIid,     9),
    Property(kStatusMessageRecord, u"statusMessage",  0,  kMemberString,      0,    kIid,     10),
    Property(kEnabledRecord,       u"enabled",        0,  kMemberLogical,     0,    kIid,     11),
    Property(kVisibleRecord,       u"visible",        0,  kMemberLogical,     0,    kIid,     12),
    Property(kPrintableRecord,     u"printable",      0,  kMemberLogical,     0,    kIid,     14),
    Property(kPageNoRecord,        u"pageno",         0,  kMemberInteger,     0,    kIid,     15),
    Property(kMousePointerRecord,  u"mousePointer",   0,  kMemberInteger,     0,    kIid,     16),
    Property(kCuaTabRecord,        u"cuaTab",         0,  kMemberLogical,     0,    kIid,     18),
    Property(kSpinOnlyRecord,      u"spinOnly",       0,  kMemberLogical,     0,    kIid,     19),
    Property(kSpeedTipRecord,      u"speedTip",       0,  kMemberString,      0,    kIid,     20),
    Property(kBorderStyleRecord,   u"borderStyle",    0,  kMemberInteger,     0,    kIid,     21),
    Property(kNameRecord,          u"name",           0,  kMemberString,      0,    kIid,     23),
    Property(kMetricRecord,        u"metric",         0,  kMemberInteger,     0,    kIid,     28, {}, 0, -1, 42),
    Property(kTransparentRecord,   u"transparent",    0,  kMemberLogical,     0,    kIid,     29),
    Property(kFirstRecord,         u"first",          0,  kMemberObject,      kRo,  kIid,     1),
    Property(kParentRecord,        u"parent",         0,  kMemberObject,      kRo,  kIid,     2),
    Property(kFormRecord,          u"form",           0,  kMemberObject,      kRo,  kIid,     3),
    Property(kBeforeRecord,        u"before",         0,  kMemberObject,      0,    kIid,     6),
    Property(kOldStyleRecord,      u"oldStyle",       0,  kMemberLogical,     0,    kIid,     13),
    Property(kGroupRecord,         u"group",          0,  kMemberValue,       0,    kIid,     17, {}, 0, -1, 41, 39),
    Property(kFColorRecord,        u"fColor",         0,  kMemberColor,       0,    kIid,     25, {0, 0, u"black"}),
    Property(kBColorRecord,        u"bColor",         0,  kMemberColor,       0,    kIid,     26, {0, 0, u"white"}),
};
// Ties an accessor to its slot. As each entry carries its number, the order in the table has no
// meaning.
struct Operation {
  unsigned slot;
  InterfaceOperation entry;
};
// A new property needs an entry here and a row above with the same slot. Some slots, such as 22,
// 24, 27 and 37, have an accessor but no property row.
const Operation kOperations[] = {
    {0, HwndAccessor},           {4, TabStopAccessor},   {5, BorderAccessor},        {7, TextAccessor<&CPellanPanelAg::helpID>},
    {8, HelpFileAccessor},       {9, IdAccessor},        {10, StatusMessageAccessor}, {11, EnabledAccessor},
    {12, VisibleAccessor},       {14, PrintableAccessor}, {15, PageNoAccessor},      {16, MousePointerAccessor},
    {18, FlagAccessor<&CPellanPanelAg::cuaTab>},        {19, FlagAccessor<&CPellanPanelAg::spinOnly>}, {20, SpeedTipAccessor},     {21, BorderStyleAccessor},
    {23, NameAccessor},          {28, MetricAccessor},   {29, TransparentAccessor},
    {1, FirstAccessor},          {2, ParentAccessor},    {3, FormAccessor},          {6, BeforeAccessor},
    {13, OldStyleAccessor},      {17, GroupAccessor},    {22, AnswersZero},
    {24, WordAccessor<&CPellanPanelAg::spareWord24>},   {27, WordAccessor<&CPellanPanelAg::spareWord27>},
    {25, ColorHalfAccessor<true>}, {26, ColorHalfAccessor<false>},
    {37, MarkFormMember},
    {39, GroupLinkCode},         {40, ParentObjectCode}, {41, GroupIsStored},        {42, MetricIsStored},
};
// The result type comes first and the argument type after it. The count in a signature takes in
// the result: 1 is a result alone, 2 a result and one text.
const uint32_t kLogicalResult[] = {kTypeLogical, kTypeString};
// The methods with this signature, move and drag, test the number of their arguments themselves.
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
const MethodSignature kNoArguments = {1, kLogicalResult};
const MethodSignature kOneText = {2, kLogicalResult};
// clang-format on

}  // namespace

// Holds the same records as kAggregateRows in the same order, so a property added to one has to be
// added to the other.
const uint16_t kAggregateMemberRecords[] = {
    kHwndRecord,   kTabStopRecord,  kBorderRecord,   kHelpIdRecord,    kHelpFileRecord,    kIdRecord,
    kStatusMessageRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord, kPageNoRecord, kMousePointerRecord,
    kCuaTabRecord, kSpinOnlyRecord, kSpeedTipRecord, kBorderStyleRecord, kNameRecord, kMetricRecord,
    kTransparentRecord, kFirstRecord, kParentRecord, kFormRecord, kBeforeRecord, kOldStyleRecord, kGroupRecord,
    kFColorRecord, kBColorRecord,
};
const size_t kAggregateMemberCount = std::size(kAggregateMemberRecords);

// clang-format off
const MethodRecord kAggregateMethods[] = {
    //  name            interface  entry                                signature       kind text
    {-1, u"release",    kIid,      MethodRelease,                       &kNoArguments,  0,   0},
    {-1, u"setFocus",   kIid,      MethodSetFocus,                      &kNoArguments,  0,   0},
    {-1, u"keyboard",   kIid,      MethodKeyboard,                      &kOneText,      0,   0},
    {-1, u"cut",        kIid,      MethodEditCommand<kEditCut>,      &kNoArguments,  0,   0},
    {-1, u"copy",       kIid,      MethodEditCommand<kEditCopy>,     &kNoArguments,  0,   0},
    {-1, u"paste",      kIid,      MethodEditCommand<kEditPaste>,    &kNoArguments,  0,   0},
    {-1, u"undo",       kIid,      MethodUndo,                          &kNoArguments,  0,   0},
    {-1, u"move",       kIid,      MethodMove,                          &kAnyArguments, 0,   0},
    {-1, u"drag",       kIidControlDragDrop, MethodDrag,                &kAnyArguments, 0,   0},
};
// clang-format on

const MethodRecord* FindAggregateMethod(std::u16string_view name) {
  // The comparison is exact, so the case of the letters counts: setfocus does not find setFocus.
  // Nine names are few enough to go through in turn.
  for (const MethodRecord& m : kAggregateMethods)
    if (name == m.name) return &m;
  return nullptr;
}

void RegisterAggregateMembers() {
  static bool registered = false;
  // Later calls return at once, so the rows and operations are entered a single time however many
  // classes ask for them.
  if (registered) return;
  registered = true;
  AddMemberRecords(kAggregateRows, std::size(kAggregateRows));
  for (const Operation& op : kOperations) RegisterInterfaceOperation(kIidControlAggregateProps, op.slot, op.entry);
}

}  // namespace vorn
