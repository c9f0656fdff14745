/*
 * Implements a control that is itself a container of controls, so one object answers both as a
 * child of its parent container and as the parent of its own children. Questions it can't settle
 * itself, such as which kinds are accepted or which window a child gets, climb to the parent
 * container, so nested panes work level by level. Much of the behaviour forks on FormWindow():
 * with one, the pane's own window is the parent of the children's windows; without one, they get
 * the window the parent container names, and the pane corrects offsets and child positions itself.
 */
#include "forms/core/container_control.h"

#include <cmath>
#include <vector>

#include "forms/core/control_colors.h"
#include "forms/core/control_names.h"
#include "forms/core/control_aggregate.h"
#include "engine/compiler/name_table.h"
#include "html/web/html.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "forms/core/form_window_base.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr DWORD kContainerStyle = 0x4E000000;
constexpr UINT kContainerClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr const char16_t* kContainerClassName = u"BContainer";

}  // namespace

// Messages without a row here go on to CWnd's map, named as the base below.
const MessageMapEntry CPellanPane::messageEntries[] = {
    VORN_MESSAGE(WM_GETDLGCODE, CPellanPane::OnGetDlgCodeMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanPane::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_SIZE, CPellanPane::OnSizeMessage),
    VORN_MESSAGE(WM_LBUTTONDOWN, CPellanPane::OnLButtonDownMessage),
};
const MessageMap CPellanPane::messageMap{"CPellanPane", &CWnd::messageMap, CPellanPane::messageEntries};

const ControlClassInfo kContainerInfo = {
    u"Container", u"CONTAINER::CONTAINER", kKindContainer,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanPane(container, nameId);
    },
    kContainerClassName, kContainerStyle, u"BtnFace", kContainerClassStyle, IDC_ARROW,
};

CPellanPane::CPellanPane(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this), CControlContainer(this, container, this) {
  ConstructControl(this, container, nameId, kContainerInfo);
  SetDefaultSize();
  Aggregate()->border = true;
  SetText(u"");  // a Container shows no text of its own
}

CPellanPane::~CPellanPane() {
  GuardTeardown();  // releases made while the children go must not free the Container again
  // The Container's language object is going: its children, going now,
  // must not find it as their parent object.
  if (LanguageObject()) SetWndObject(this, nullptr);
  // The children go before the window, because destroying a window in Windows also destroys its
  // child windows.
  LetGoOfChildren();
  if (hwnd) DestroyWindow();
}

void CPellanPane::ForgetFormWindow() {
  CPellanPanelObject::ForgetFormWindow();
  for (CPellanPanelObject* child : children_) child->ForgetFormWindow();
}

ISupports* CPellanPane::QueryInterface(int id) {
  switch (id) {
    // The cast fixes which base's address leaves here; a caller turning the result back into an
    // IControlContainer needs exactly that one.
    case kIidControlContainer: return static_cast<IControlContainer*>(this);
    case kIidRepContainerCore: return nullptr;  // the report container core comes with reports
    // The pane keeps no control list of its own: nested panes pass the request outward until an
    // object answers, and one without a parent gives null.
    case kIidControlList: {
      ISupports* parentObject = ParentContainer() ? ParentContainer()->ContainerObject() : nullptr;
      return parentObject ? parentObject->QueryInterface(id) : nullptr;
    }
    default: return CPellanPanelObject::QueryInterface(id);
  }
}

ISupports* CPellanPane::GetLanguageObject() { return MakeLanguageObject(kClassContainer); }

void CPellanPane::DisplayStep() {
  if (hwnd) Invalidate(true);
}

// Measured in the parent's character units: with units of 8 by 16 pixels and a corner at 0, 0 the
// pane becomes 160 by 160. Without a parent there is no unit and the rectangle stays as it is.
void CPellanPane::SetDefaultSize() {
  IControlContainer* parent = ParentContainer();
  if (!parent) return;
  pixelRect_.right = pixelRect_.left + 20 * parent->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + 10 * parent->CharUnitHeight();
}

// ---- moving ----

template <class Setter>
double CPellanPane::MoveKeepingChildren(Setter setter) {
  // Children inside the pane's own window travel with it, so nothing needs restoring.
  if (CPellanPanelObject::FormWindow()) return setter();
  struct Place {
    CPellanPanelObject* child;
    double left, top;
  };
  // Read before the setter runs, since the pane's position enters the scroll offsets it reports.
  // Fractions are dropped, so a child at 3.7 is put back at 3. The child pointers are only
  // borrowed: the setter must not remove a child.
  std::vector<Place> places;
  for (CPellanPanelObject* child : children_)
    places.push_back({child, std::trunc(child->Left(0, false)), std::trunc(child->Top(0, false))});
  const double answer = setter();
  for (const Place& p : places) {
    p.child->Top(p.top, true);
    p.child->Left(p.left, true);
  }
  return answer;
}

// Left(value, true) alone would skip putting the children back.
double CPellanPane::SetLeft(double value) {
  return MoveKeepingChildren([&] { return Left(value, true); });
}
double CPellanPane::SetTop(double value) {
  return MoveKeepingChildren([&] { return Top(value, true); });
}

// ---- IControlContainer ----

int CPellanPane::ScrollOffsetX() {
  IControlContainer* parent = ParentContainer();
  if (!parent) return 0;
  if (CPellanPanelObject::FormWindow()) return parent->ScrollOffsetX();
  // Without a window of its own the pane shifts the offset by its position: a parent offset of 10
  // and a left edge at 40 pixels give -30. Nested panes add up, as the parent's answer already
  // holds its own shift.
  return parent->ScrollOffsetX() -
         static_cast<int>(parent->ConvertX(parent->Metric(), kMetricPixels, Left(0, false)));
}

int CPellanPane::ScrollOffsetY() {
  IControlContainer* parent = ParentContainer();
  if (!parent) return 0;
  if (CPellanPanelObject::FormWindow()) return parent->ScrollOffsetY();
  return parent->ScrollOffsetY() - static_cast<int>(parent->ConvertY(parent->Metric(), kMetricPixels, Top(0, false)));
}

// A subform is refused before the parent is asked, so it can't enter at any depth; without a
// parent every other kind is accepted.
int CPellanPane::AcceptsKind(int kind) {
  if (kind == kKindSubForm) return 0;
  return ParentContainer() ? ParentContainer()->AcceptsKind(kind) : 1;
}

CWnd* CPellanPane::ParentWindowFor(int controlId) {
  if (CPellanPanelObject::FormWindow()) return this;
  return ParentContainer() ? ParentContainer()->ParentWindowFor(controlId) : nullptr;
}

// ---- window messages ----

LRESULT CPellanPane::OnGetDlgCodeMessage(WPARAM, LPARAM) { return DLGC_STATIC; }

LRESULT CPellanPane::OnEraseBkgndMessage(WPARAM wParam, LPARAM) {
  // Set before the try, so that a failed colour look-up still leaves a colour to paint with.
  COLORREF background = GetSysColor(COLOR_BTNFACE);
  try {
    background = ContainerBackgroundColor(*this);
  } catch (const RuntimeError&) {
    // A colour text is checked when it is assigned; what cannot be read
    // now paints as the button face.
  }
  RECT client;
  ::vorn::GetClientRect(hwnd, &client);
  FillRect(reinterpret_cast<HDC>(wParam), &client, GetCachedSolidBrush(background));
  // Nonzero tells Windows that the background is done.
  return 1;
}

LRESULT CPellanPane::OnSizeMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  Invalidate(true);
  return result;
}

LRESULT CPellanPane::OnLButtonDownMessage(WPARAM, LPARAM) {
  if (CDefWind* form = CPellanPanelObject::FormWindow()) form->CloseDropDowns();
  return Default();
}

// ---- HTML ----

void CPellanPane::WriteHtml() {
  // Cleared before the visibility test, so a hidden pane leaves no text of an earlier run in its
  // children.
  for (CPellanPanelObject* child : children_) child->htmlText.clear();
  if (!IsVisibleBit()) return;
  const RECT r = GetPixelRect();
  // A negative id means no name; the panel is then written with an empty one.
  const char16_t* name = NameId() >= 0 ? NameTableText(static_cast<uint16_t>(NameId())) : nullptr;
  const std::u16string panelName = name ? name : u"";
  // The renderer gets a colour only when colorNormal is set, otherwise a null pointer. Name and
  // colour are passed by address, so both locals must outlive the call.
  const std::u16string colourText = colorNormal.empty() ? std::u16string() : RgbText(GetBackgroundColor());
  GetHtmlRenderer()->AddJavaPanel(r.top, r.left, r.right - r.left, r.bottom - r.top, &panelName,
                                  ControlCount(), {}, colorNormal.empty() ? nullptr : &colourText);
}

}  // namespace vorn
