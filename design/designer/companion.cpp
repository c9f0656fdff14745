/*
 * Stands a windowless component on a design surface as an icon with a caption, and keeps its place
 * equal to the component's `left` and `top`. ShowComponent names the component's position object
 * and asks it for a companion; MakeCompanion, registered at start-up, builds one and, when asked,
 * its window. LoadPosition turns the component's place into pixelRect_ and SavePosition writes it
 * back, with placing_ keeping those writes from coming round as a move. Teardown starts from the
 * component (ComponentGone) or from the surface (ReleaseCompanion), and both clear the uncounted
 * component_ before the final Release.
 */
#include "design/designer/companion.h"

#include <algorithm>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "engine/services/designer.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_names.h"
#include "forms/core/form_window_base.h"
#include "forms/core/metrics.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr size_t kLongestCaption = 10;
constexpr int kUnmeasuredCharWidth = 7, kUnmeasuredHeight = 10;
constexpr int kDefaultSide = 28;
constexpr DWORD kCompanionStyle = 0x44020000;  // WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP
constexpr COLORREF kCompanionGrey = RGB(192, 192, 192);

// clang-format off
//  icon                   control kind
constexpr struct { int32_t bitmap, kind; } kCompanionKinds[] = {
    {kCompanionQuery,      48},
    {kCompanionDatabase,   49},
    {kCompanionSession,    50},
    {kCompanionStoredProc, 51},
    {kCompanionDataModule, 54},
};
// clang-format on

// "Courier New" 8 points on the device: height = vertical dots per inch
// x 8 / 72, width half of that; made for each measuring and each paint.
HFONT CompanionFont(HDC dc) {
  // Integer division drops the fractions: at 96 dots per inch the height is 10 (from 10.67) and
  // the width 5 (from 5.33). The caller deletes the font.
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  return CreateFontW(dpi * 8 / 72, dpi * 8 / 144, 0, 0, 400, 0, 0, 0, 1, 2, 1, 0, 0,
                     reinterpret_cast<LPCWSTR>(u"Courier New"));
}

// ShowCompanion's work on a design window (engine/services/designer.h).
ICompanionWindow* MakeCompanion(ISupports* window, ISupports* object, ICompanionPositionObject& position,
                                bool create) {
  IControlContainer* container = ContainerOf(window);
  CDefWind* form = container ? container->FormWindow() : nullptr;
  // Only a form in design shows companions.
  if (!form || form->RunMode()) return nullptr;
  // The position's own name wins, then the text of its name id; with neither the name stays empty
  // and the caption becomes "Unknown".
  std::u16string name = position.GetName();
  if (name.empty() && position.GetNameId() >= 0)
    if (const char16_t* text = NameTableText(static_cast<uint16_t>(position.GetNameId()))) name = text;
  CPellanCompanion* companion = CreateCompanion(container, object, position.GetBitmapId(), name);
  if (!companion) return nullptr;
  // Never placed: -1 pixel on both axes, in the form's metric.
  const int metric = container->Metric();
  if (!position.LeftSet()) position.Left(container->ConvertX(kMetricPixels, metric, -1), true);
  if (!position.TopSet()) position.Top(container->ConvertY(kMetricPixels, metric, -1), true);
  // Follows the defaults above because making the window reads the place back from the component.
  if (create) companion->CreateWindowIfNeeded();
  return companion;
}

}  // namespace

const MessageMapEntry CPellanCompanion::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CPellanCompanion::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanCompanion::OnEraseBkgndMessage),
};
const MessageMap CPellanCompanion::messageMap{"CPellanCompanion", &CWnd::messageMap,
                                              CPellanCompanion::messageEntries};

// The cell's reference is given up before returning, so the result lives only as long as the
// member keeps it. A caller that may clear the member takes its own reference first, as
// RemoveFromOwner does.
ISupports* ObjectMember(ISupports* object, std::u16string_view name) {
  CVar cell = LogicalFalseCell();
  ISupports* found = nullptr;
  if (object && GetMemberByName(object, name, cell) && cell.type == kTypeObject) found = cell.GetObject();
  cell.Release();
  return found;  // lent: the member holds it
}

// A component without a rowset never matches, even when the owner has none either.
bool GivesOwnerRowset(ISupports* component, ISupports* owner) {
  ISupports* rowset = ObjectMember(component, u"rowset");
  return rowset && owner && ObjectMember(owner, u"rowset") == rowset;
}

// Exactly 10 characters are kept whole; "CustomerOrders" becomes "CustomerOr...", 13 characters.
std::u16string CPellanCompanion::CaptionOf(std::u16string_view name) {
  if (name.empty()) return u"Unknown";
  if (name.size() > kLongestCaption) return std::u16string(name.substr(0, kLongestCaption)) + u"...";
  return std::u16string(name);
}

int32_t CPellanCompanion::KindOfBitmap(int32_t bitmapId) {
  for (const auto& row : kCompanionKinds)
    if (row.bitmap == bitmapId) return row.kind;
  return kKindNone;
}

CPellanCompanion::CPellanCompanion(IControlContainer* container, ISupports* object, int32_t bitmapId,
                                   std::u16string_view caption)
    : CPellanPanelObject(container, this), component_(object), caption_(CaptionOf(caption)) {
  // An estimate until a device context is at hand: "orders" counts as 6 x 7 = 42 wide and 10 high.
  // measured_ stays false, so CreateWindowIfNeeded tries again.
  captionSize_ = {static_cast<LONG>(caption_.size()) * kUnmeasuredCharWidth, kUnmeasuredHeight};
  kind_ = KindOfBitmap(bitmapId);
  className = u"BCompanion";
  style = kCompanionStyle;
  registerClassName = u"Companion";
  defaultName = u"Companion";
  SetText(caption_);
  icon_ = LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(bitmapId));
  // Without a bitmap iconSize_ stays 0 by 0 and the companion is its caption alone.
  if (icon_) {
    BITMAP info{};
    GetObjectW(icon_, sizeof info, &info);
    iconSize_ = {info.bmWidth, info.bmHeight};
  }
  if (CWnd* window = container->ContainerWindow(); window && window->hwnd) MeasureCaption(window->hwnd);
  ComputeOffsets();
  // Parked above and to the left of the surface's origin until LoadPosition supplies the real
  // place.
  pixelRect_ = {-100, -100, -100 + Width(), -100 + Height()};
  SetLanguageObject(object);
  container->AddControl(this);
}

CPellanCompanion::~CPellanCompanion() {
  // Reached with a component only when neither ComponentGone nor ReleaseCompanion ran; the
  // component must not keep a pointer to a companion that is being destroyed.
  if (component_)
    if (ICompanionPositionObject* position = CompanionPositionOf(component_)) position->ForgetCompanion();
  component_ = nullptr;
  // The component's member is its owner's, not the companion's.
  SetNameId(-1);
  if (hwnd) DestroyWindow();
  SetWndObject(this, nullptr);
  if (icon_) DeleteObject(icon_);
}

void CPellanCompanion::MeasureCaption(HWND on) {
  HDC dc = GetDC(on);
  if (!dc) return;
  HFONT font = CompanionFont(dc);
  HGDIOBJ old = SelectObject(dc, font);
  MeasureInSelectedFont(dc);
  // The old font goes back first, since GDI does not delete a font properly while it is selected.
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(on, dc);
}

// When measuring fails the previous size stays in force and measured_ is left as it was.
void CPellanCompanion::MeasureInSelectedFont(HDC dc) {
  SIZE size{};
  if (GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(caption_.c_str()), static_cast<int>(caption_.size()), &size)) {
    captionSize_ = size;
    measured_ = true;
  }
  ComputeOffsets();
}

// Centres the narrower of the two over the wider. With an icon 28 wide, a caption of 42 puts the
// icon at 7, and a caption of 20 starts at 4.
void CPellanCompanion::ComputeOffsets() {
  if (captionSize_.cx < iconSize_.cx) {
    iconX_ = 0;
    captionX_ = (iconSize_.cx - captionSize_.cx) / 2;
  } else {
    iconX_ = (captionSize_.cx - iconSize_.cx) / 2;
    captionX_ = 0;
  }
}

void CPellanCompanion::CreateWindowIfNeeded() {
  IControlContainer* container = Container();
  ISupports* formObject = container ? container->FormObjectOfContainer() : nullptr;
  if (auto* run = QueryAs<IRunMode>(formObject, kIidRunMode); run && run->RunMode()) return;
  // Made before its form had windows: measured now, as a paint would.
  if (!measured_)
    if (CWnd* window = container->ContainerWindow(); window && window->hwnd) MeasureCaption(window->hwnd);
  // Comes after measuring because the right and bottom edges are built from Width() and Height().
  // It runs even if no window can be made yet, so the rectangle is ready when one can.
  LoadPosition();
  // Before its form has windows the companion waits for the form's.
  if (CanCreateWindow()) CPellanPanelObject::CreateWindowIfNeeded();
}

// Each axis is read by itself; one the component does not answer keeps its present pixels.
void CPellanCompanion::LoadPosition() {
  IControlContainer* container = Container();
  if (!container || !component_) return;
  const int metric = container->Metric();
  double value = 0;
  if (GetNumberByName(component_, u"left", value)) {
    pixelRect_.left = static_cast<LONG>(container->ConvertX(metric, kMetricPixels, value));
    pixelRect_.right = pixelRect_.left + Width();
  }
  if (GetNumberByName(component_, u"top", value)) {
    pixelRect_.top = static_cast<LONG>(container->ConvertY(metric, kMetricPixels, value));
    pixelRect_.bottom = pixelRect_.top + Height();
  }
}

void CPellanCompanion::SavePosition() {
  IControlContainer* container = Container();
  if (!container || !component_) return;
  const int metric = container->Metric();
  // Without this flag, assigning `top` could come back through PositionAssigned, and LoadPosition
  // would replace the new left in pixelRect_ with the component's old one before it is written.
  placing_ = true;
  SetNumberByName(component_, u"top", container->ConvertY(kMetricPixels, metric, pixelRect_.top));
  SetNumberByName(component_, u"left", container->ConvertX(kMetricPixels, metric, pixelRect_.left));
  placing_ = false;
}

// The right and bottom edges passed in are ignored, so a companion cannot be resized: {10, 20,
// 200, 200} for one 42 by 38 becomes {10, 20, 52, 58}.
void CPellanCompanion::SetDesignRect(const RECT& rect) {
  const RECT sized{rect.left, rect.top, rect.left + Width(), rect.top + Height()};
  placing_ = true;
  CPellanPanelObject::SetDesignRect(sized);
  placing_ = false;
  SavePosition();
}

// Holds only for a while: the next paint sets the right and bottom edges from the measured size
// again.
void CPellanCompanion::SetDefaultSize() {
  pixelRect_.right = pixelRect_.left + kDefaultSide;
  pixelRect_.bottom = pixelRect_.top + kDefaultSide;
}

// Follows a place assigned from elsewhere; the companion's own writes return at the flag.
void CPellanCompanion::PositionAssigned() {
  if (placing_) return;
  LoadPosition();
  MoveWindowToPixelRect();
}

void CPellanCompanion::ComponentGone() {
  // Cleared first so that the destructor does not call back into a component that is going. The
  // Release below may free this object, so nothing may follow it.
  component_ = nullptr;
  SetLanguageObject(nullptr);
  // The surface lets go of it (its entry and its window go with it).
  Release();
}

void CPellanCompanion::RemoveFromOwner(ISupports* component) {
  ICompanionPositionObject* position = CompanionPositionOf(component);
  IControlContainer* container = Container();
  ISupports* form = container ? container->FormObjectOfContainer() : nullptr;
  // Held until the end: releasing it as a language object may free it.
  component->AddRef();
  ISupports* owner = ObjectMember(component, u"parent");
  if (!owner) owner = form;
  // The form shows no rowset of a component that goes.
  if (GivesOwnerRowset(component, form)) {
    CVar none = LogicalFalseCell();
    none.SetFixedString(kTypeNullObject, 0);
    SetMemberByName(form, u"rowset", none);
    none.Release();
  }
  if (position && owner) {
    // The name is looked up while the owner still has the member; after RemoveOwnerMember there
    // would be nothing to find.
    if (position->GetName().empty())
      if (int32_t id = FindPropertyNameOfObject(owner, component); id >= 0) position->SetNameFromId(id);
    position->RemoveOwnerMember(component, owner);
  }
  // The check keeps a component that is already released from being released twice.
  if (IBDispatch* members = GetMemberContainer(component); members && !members->IsReleased()) members->ReleaseObject();
  component->Release();
}

// With `fromOwner` false only the picture goes and the component stays a member of its owner; with
// true the component is taken out and released as well.
void CPellanCompanion::ReleaseCompanion(bool fromOwner) {
  // The component forgets its companion first, so that its going (which
  // taking it from its owner may cause) no longer reaches this one.
  ISupports* component = component_;
  if (component)
    if (ICompanionPositionObject* position = CompanionPositionOf(component)) position->ForgetCompanion();
  component_ = nullptr;
  SetLanguageObject(nullptr);
  if (fromOwner && component) RemoveFromOwner(component);
  if (hwnd) DestroyWindow();
  Release();  // the surface's reference
}

// Claims the background as erased, since the paint fills the whole area itself; erasing first
// would only flicker.
LRESULT CPellanCompanion::OnEraseBkgndMessage(WPARAM, LPARAM) { return 1; }

LRESULT CPellanCompanion::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = ::vorn::BeginPaint(hwnd, &paint);
  HFONT font = CompanionFont(dc);
  HGDIOBJ oldFont = SelectObject(dc, font);
  // Measured again at each paint, the rectangle and offsets following.
  MeasureInSelectedFont(dc);
  pixelRect_.right = pixelRect_.left + Width();
  pixelRect_.bottom = pixelRect_.top + Height();
  const RECT all{0, 0, Width(), Height()};
  HBRUSH grey = CreateSolidBrush(kCompanionGrey);
  FillRect(dc, &all, grey);
  DeleteObject(grey);
  if (icon_) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(memory, icon_);
    BitBlt(dc, iconX_, 0, iconSize_.cx, iconSize_.cy, memory, 0, 0, SRCCOPY);
    // icon_ serves later paints too, and a bitmap can be selected into only one context at a time,
    // so it is freed from this one.
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
  }
  const RECT text{captionX_, iconSize_.cy, captionX_ + captionSize_.cx, iconSize_.cy + captionSize_.cy};
  // Text is drawn opaque by default, so its background must match the grey or the caption would
  // sit in a box of another colour.
  const COLORREF oldBack = SetBkColor(dc, kCompanionGrey);
  ExtTextOutW(dc, captionX_, iconSize_.cy, ETO_CLIPPED, &text, reinterpret_cast<LPCWSTR>(caption_.c_str()),
              static_cast<UINT>(caption_.size()), nullptr);
  SetBkColor(dc, oldBack);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  ::vorn::EndPaint(hwnd, &paint);
  return 0;
}

CPellanCompanion* CreateCompanion(IControlContainer* container, ISupports* object, int32_t bitmapId,
                                  std::u16string_view caption) {
  if (!container) return nullptr;
  return new CPellanCompanion(container, object, bitmapId, caption);
}

CPellanCompanion* ShowComponent(ISupports* component, IControlContainer* container, const POINT* at,
                                int32_t nameId) {
  ICompanionPositionObject* position = CompanionPositionOf(component);
  ISupports* owner = container ? container->FormObjectOfContainer() : nullptr;
  if (!position || !owner) return nullptr;
  // Named before the companion is asked for, because MakeCompanion takes the caption from the
  // position object. If no id is found, the name it already has is kept.
  if (int32_t id = nameId >= 0 ? nameId : FindPropertyNameOfObject(owner, component); id >= 0) {
    position->SetNameId(id);
    position->SetNameFromId(id);
  }
  auto* companion = static_cast<CPellanCompanion*>(
      QueryAs<CPellanPanelObject>(position->ShowCompanion(container, true, component), kIidControl));
  if (!companion || !at) return companion;
  companion->SetPixelRect({at->x, at->y, at->x + companion->Width(), at->y + companion->Height()});
  companion->SavePosition();
  // SavePosition suppresses the echo of its own writes, so the window is moved by this explicit
  // call.
  companion->PositionAssigned();
  return companion;
}

void ShowFormComponents(ISupports* formObject) {
  IControlContainer* container = ContainerOf(formObject);
  if (!container) return;
  // Collected first and shown afterwards, so that members are not written to while they are being
  // visited.
  std::vector<std::pair<ISupports*, int32_t>> components;
  VisitObjectMembers(formObject, [&](const std::u16string& name, ISupports* member) {
    // The parent member leads back up to the owner and is no component of this form; returning
    // true goes on to the next member.
    if (IsParentMemberName(name)) return true;
    if (ICompanionPositionObject* position = CompanionPositionOf(member); position && !position->GetCompanion())
      components.emplace_back(member, InternNameString(name));
    return true;
  });
  for (auto [component, nameId] : components) ShowComponent(component, container, nullptr, nameId);
}

void RegisterCompanionWindows() { RegisterCompanionMaker(MakeCompanion); }

}  // namespace vorn
