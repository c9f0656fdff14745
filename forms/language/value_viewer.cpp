#include "forms/language/value_viewer.h"

#include "forms/core/editor_interfaces.h"

#include <algorithm>
#include <map>
#include <string>

#include "forms/core/data_link.h"
#include "data/engine/data_objects.h"
#include "data/engine/field_cells.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/workarea/binary_contents.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "forms/services/experts.h"
#include "forms/core/control_base.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_object.h"
#include "forms/menus/menu_owners.h"
#include "forms/services/control_registry.h"
#include "forms/services/value_viewers.h"
#include "host/framework/mdi_frame_wnd.h"
#include "forms/core/form_window.h"
#include "forms/language/form_life.h"
#include "host/os/gdi.h"
#include "host/os/mdi.h"
#include "host/os/nonclient.h"
#include "host/os/message_queue.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Whether this program makes the class: its record has a create routine.
bool ClassIsMade(std::u16string_view className) {
  const CControlRegisterItem* record = FindControlRegisterItem(className);
  return record && record->create;
}

constexpr int32_t kMetricPixels = 6;
constexpr int32_t kViewerAnchor = 6;  // the whole form
constexpr int32_t kLayoutFill = 6;
// The alignments of a viewer's content: stretched over the form, or at its
// own size when the form takes the content's size.
constexpr int32_t kAlignmentStretch = 1, kAlignmentTrueSize = 3;
constexpr int32_t kMinimumSide = 10;

// What each kind of viewer holds and where it remembers its place. Image
// and OLE viewers may take the size of what they show (ViewerSizeToFit).
struct ViewerKindRow {
  int32_t kind;
  const char16_t* controlClass;
  unsigned titleString;  // the title's second part (0: the title as given)
  SettingRect (*position)();
  void (*storePosition)(const SettingRect&);
  bool fitsContent;
};
// clang-format off
constexpr ViewerKindRow kViewerKinds[] = {
    // kind             class            title  position                      stored by                     fits
    {kViewerImage,      u"Image",        32196, GetImageViewerPosition,      SetImageViewerPosition,      true},   // 1
    {kViewerSound,      u"Sound",        32200, GetSoundPlayerPosition,      SetSoundPlayerPosition,      false},  // 2
    {kViewerEditor,     u"Editor",       33240, GetTextEditorViewerPosition, SetTextEditorViewerPosition, false},  // 3
    {kViewerOle,        u"OLE",          31341, GetOLEViewerPosition,        SetOLEViewerPosition,        true},   // 5
    {kViewerReport,     u"ReportViewer", 0,     GetReportViewerPosition,     SetReportViewerPosition,     false},  // 6
    {kViewerReportFile, u"ReportViewer", 0,     GetReportViewerPosition,     SetReportViewerPosition,     false},  // 7
};
// clang-format on

const ViewerKindRow* RowOfKind(int32_t kind) {
  for (const ViewerKindRow& row : kViewerKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

bool SizeToFit() { return GetDesktopViewerSizeToFit() != 0; }

// A control's open viewer: the viewer form, and the control's language
// object, held while the viewer is open so that the control is there to
// read its value again when the viewer closes. The viewer form's language
// object is held too: at the end of the run the forms go from the last
// opened, so the viewer's window goes (without telling its owner) before
// the owner's form lets its viewers go, and the form must still be there.
struct ViewerLink {
  CFormObject* viewer;
  CPellanPanelObject* viewerControl;  // the viewer form's one control
  ISupports* ownerObject;
  ISupports* viewerObject;  // the viewer form's language object
  int32_t kind;
};
std::map<const CPellanPanelObject*, ViewerLink>& Links() {
  static std::map<const CPellanPanelObject*, ViewerLink> links;
  return links;
}

std::map<const CPellanPanelObject*, ViewerLink>::iterator LinkOfViewer(const CFormObject& form) {
  auto& links = Links();
  return std::find_if(links.begin(), links.end(), [&](const auto& entry) { return entry.second.viewer == &form; });
}

void SetNumberMember(ISupports* object, std::u16string_view name, int32_t number) {
  CVar cell;
  cell.MakeEmpty();
  cell.SetInt(number);
  SetMemberByName(object, name, cell);
}

bool IsEmpty(const SettingRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Where the viewer goes, in the MDI client's pixels: the stored position
// (a report viewer without one: 80 by 30 characters at the top left), else
// a default part of the main frame; a corner outside the client moves to
// (0, 0), and one that another MDI child has already moves by a quarter
// inch, so that two viewers never cover each other exactly.
RECT ViewerRectangle(const ViewerKindRow& row, HWND client, SIZE character) {
  SettingRect stored = row.position();
  if (IsEmpty(stored) && row.kind == kViewerReport) stored = {0, 0, 80 * character.cx, 30 * character.cy};
  RECT area{0, 0, 640, 480};
  if (client) GetClientRect(client, &area);
  if (IsEmpty(stored)) {
    // A part of the main frame's rectangle, which stays when the frame's
    // bars come and go.
    RECT frame = area;
    if (HWND main = client ? GetParent(client) : nullptr) GetWindowRect(main, &frame);
    const int32_t w = frame.right - frame.left, h = frame.bottom - frame.top;
    stored = {w / 8, h / 8, w / 2, h / 2};
  } else if (stored.left < 0 || stored.top < 0 || stored.left >= area.right || stored.top >= area.bottom) {
    stored = {0, 0, stored.right - stored.left, stored.bottom - stored.top};
  }
  RECT r{stored.left, stored.top, stored.right, stored.bottom};
  if (!client) return r;
  HDC screen = GetDC(nullptr);
  const int shift = GetDeviceCaps(screen, LOGPIXELSX) / 4;
  ReleaseDC(nullptr, screen);
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT other{};
    GetWindowRect(child, &other);
    POINT corner{other.left, other.top};
    ScreenToClient(client, &corner);
    if (corner.x == r.left && corner.y == r.top) {
      OffsetRect(&r, shift, shift);
      child = GetWindow(client, GW_CHILD);  // the moved corner may meet another
      if (!child) break;
    }
  }
  return r;
}

// The MDI client a viewer opens in: the owner form's, else the main frame's.
HWND MdiClientOf(CPellanPanelObject* owner) {
  CDefWind* form = owner ? owner->FormWindow() : nullptr;
  if (form && form->hwnd && (GetWindowLongW(form->hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD)) return GetParent(form->hwnd);
  CMDIFrameWnd* frame = MainFrame();
  return frame ? frame->mdiClient : nullptr;
}

// The name of the field behind a control's dataLink ("" when none): a
// Field's fieldName, or the text after the alias.
std::u16string LinkedFieldName(ISupports* controlObject, CVar& link) {
  link.MakeEmpty();
  if (!GetMemberByName(controlObject, u"dataLink", link)) return {};
  if (link.type == kTypeObject) {
    CVar name;
    name.MakeEmpty();
    std::u16string text;
    if (GetMemberByName(HeldObject(link), u"fieldName", name) && name.type == kTypeString) text = name.View();
    name.Release();
    return text;
  }
  if (link.type != kTypeString) return {};
  std::u16string text(link.View());
  const size_t arrow = text.rfind(u"->");
  return arrow == std::u16string::npos ? text : text.substr(arrow + 2);
}

// The file title of a name: no folder, and no extension.
std::u16string FileTitleOf(std::u16string_view name) {
  const size_t slash = name.find_last_of(u"\\/:");
  if (slash != std::u16string_view::npos) name.remove_prefix(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::u16string(name);
}

void BringToFront(const ViewerLink& link) {
  CFormObject& viewer = *link.viewer;
  HWND window = viewer.Handle();
  if (!window) return;
  if (HWND client = GetParent(window); client && (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_MDICHILD))
    SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  BringWindowToTop(window);
  if (HWND control = link.viewerControl ? link.viewerControl->WindowHandle() : nullptr) SetFocus(control);
  else viewer.Aggregate().SetFocus();
}

// The control forgets its viewer and reads its value again (what the
// viewer wrote through the link).
void ForgetViewer(std::map<const CPellanPanelObject*, ViewerLink>::iterator it) {
  CPellanPanelObject* owner = const_cast<CPellanPanelObject*>(it->first);
  ISupports* ownerObject = it->second.ownerObject;
  ISupports* viewerObject = it->second.viewerObject;
  Links().erase(it);
  owner->Link().ReadLinkedValue();
  owner->UpdateDisplay();
  ownerObject->Release();
  viewerObject->Release();
}

// The viewer's window went: it tells its owner's form window, whose
// control holding it forgets it; an owner without a form window forgets it
// at once.
void ViewerFormClosed(CFormObject& form) {
  auto it = LinkOfViewer(form);
  if (it == Links().end()) return;
  CDefWind* ownerForm = it->first->FormWindow();
  if (!ownerForm || !ownerForm->hwnd) return ForgetViewer(it);
  SendMessageW(ownerForm->hwnd, kMsgViewerGone, 0, reinterpret_cast<LPARAM>(it->second.viewerControl));
}

// A form window was told that a viewer went: its control holding that
// viewer forgets it.
void ViewerGone(CDefFormWind& window, LPARAM viewer) {
  auto& links = Links();
  auto it = std::find_if(links.begin(), links.end(), [&](const auto& entry) {
    return reinterpret_cast<LPARAM>(entry.second.viewerControl) == viewer && entry.first->FormWindow() == &window;
  });
  if (it != links.end()) ForgetViewer(it);
}

// A resized or moved viewer form remembers where it is, for the next
// viewer of its kind: its normal rectangle in the MDI client, so a
// minimized or maximized viewer leaves the place it had.
void ViewerFormSized(CDefFormWind& window) {
  CFormObject* form = FormObjectOfWindow(&window);
  const ViewerKindRow* row = form && form->Values().viewerForm ? RowOfKind(form->Values().viewerKind) : nullptr;
  if (!row || !window.hwnd || !window.RunMode() || window.ControlCount() != 1) return;
  if (IsIconic(window.hwnd) || IsZoomed(window.hwnd)) return;
  HWND client = GetParent(window.hwnd);
  RECT r{};
  GetWindowRect(window.hwnd, &r);
  if (client) MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
  row->storePosition(SettingRect{r.left, r.top, r.right, r.bottom});
}

// The cursor field behind the control's link (its cursor in `cursor`),
// while the link's rowset is open; null otherwise.
VarType* LinkedFieldCell(CPellanPanelObject& control, data::CVXERowSet*& cursor) {
  data::CFieldProps* field = control.Link().Field();
  cursor = field && field->rowset ? field->rowset->Native() : nullptr;
  if (!cursor || field->index < 0 || static_cast<size_t>(field->index) >= cursor->FieldCount()) return nullptr;
  return &cursor->FieldCellOf(static_cast<size_t>(field->index));
}

// The viewer of what a blob field holds (1 image, 2 sound, 3 text, 4
// other binary data, 5 an OLE object); 0: none shows other binary data.
int32_t ViewerKindOfContent(int content) {
  switch (content) {
    case 1: return kViewerImage;
    case 2: return kViewerSound;
    case 3: return kViewerEditor;
    case 5: return kViewerOle;
    default: return 0;
  }
}

// The controls reach the viewers through these from the first viewer on.
struct ViewerServices final : IValueViewerServices {
  ISupports* OpenViewerControl(const CPellanPanelObject& control) override { return ::vorn::OpenViewerControl(control); }
  void CloseValueViewer(CPellanPanelObject& control) override { ::vorn::CloseValueViewer(control); }
  void ReleaseValueViewer(CPellanPanelObject& control) override { ::vorn::ReleaseValueViewer(control); }
};

void RegisterViewerServices() {
  static ViewerServices services;
  RegisterValueViewerServices(&services);
}

}  // namespace

ISupports* OpenFieldViewerForm(int32_t kind, std::u16string_view title, ISupports* rowset, const VarType& value,
                               CPellanPanelObject* owner, int32_t ownerViewerKind, std::u16string_view fileName) {
  const ViewerKindRow* row = RowOfKind(kind);
  const CControlRegisterItem* item = row ? FindControlRegisterItem(row->controlClass) : nullptr;
  if (!item || !item->create) return nullptr;
  if (kind == kViewerReportFile) row = RowOfKind(kind = kViewerReport);
  ISupports* formObject = NewFormLanguageObject(-1, false);
  struct Release {
    ISupports* object;
    ~Release() { object->Release(); }
  } release{formObject};
  CFormObject& form = *FormObjectOf(formObject);
  CDefFormWind& window = *form.FormWindow();
  if (fileName.empty()) window.SetViewerInfo(0, kLayoutFill, ownerViewerKind, u"");
  else window.SetViewerInfoForKind(kind, 0, fileName);
  form.Values().viewerForm = true;
  form.Values().viewerKind = kind;
  form.Aggregate().StoreBitB(CFormAg::kUseTablePopup, true, true);
  SetNumberMember(formObject, u"metric", kMetricPixels);
  if (CFormObject* ownerForm = owner ? FormObjectOfWindow(owner->FormWindow()) : nullptr)
    form.Values().escExit = ownerForm->Values().escExit;
  ISupports* control = item->create(static_cast<IControlContainer*>(&window), RECT{0, 0, 0, 0}, nullptr);
  if (!control) return nullptr;
  struct ReleaseControl {
    ISupports* object;
    ~ReleaseControl() { object->Release(); }
  } releaseControl{control};
  CPellanPanelObject* panel = window.ControlAt(window.ControlCount() - 1);
  if (panel) {
    panel->SetViewerControl(true);
    panel->exStyle |= WS_EX_CLIENTEDGE;
  }
  // The Editor of a memo viewer edits for its owner and tells its host
  // when it is left.
  if (auto* memo = panel && owner ? QueryAs<IMemoEditor>(panel, kIidMemoEditor) : nullptr) memo->SetMemoOwner(true, owner);
  // An Editor shows its owner's memo through the owner's own link (a Field,
  // or the text naming a work area's field), so that what is typed there
  // reaches the field.
  // An OLE viewer is bound to its owner's field by the owner's link above.
  if (kind != kViewerOle || !owner)
    SetMemberByName(control, kind == kViewerEditor && owner ? u"dataLink" : u"value", value);
  if (rowset) {
    CVar cell;
    cell.MakeEmpty();
    cell.SetObject(rowset);
    SetMemberByName(formObject, u"rowset", cell);
    cell.Release();
  }
  // Each is written only where the control has the property (an Editor
  // has no alignment).
  const bool fit = SizeToFit();
  SetNumberMember(control, u"alignment", fit ? kAlignmentTrueSize : kAlignmentStretch);
  SetNumberMember(control, u"anchor", kViewerAnchor);
  if (panel) {
    const SIZE natural = panel->ViewerNaturalSize();
    if (natural.cx > 0 && natural.cy > 0) panel->ResizeFormToFit(natural.cx, natural.cy);
  }
  const RECT r = ViewerRectangle(*row, MdiClientOf(owner), SIZE{window.CharUnitWidth(), window.CharUnitHeight()});
  const int frame = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  SetNumberMember(formObject, u"left", r.left);
  SetNumberMember(formObject, u"top", r.top);
  if (!(fit && row->fitsContent)) {
    SetNumberMember(formObject, u"width", std::max<int>(kMinimumSide, r.right - r.left - 2 * frame));
    SetNumberMember(formObject, u"height", std::max<int>(kMinimumSide, r.bottom - r.top - caption - 2 * frameY));
  }
  // A viewer of a file shows the file's name, a report viewer the title it
  // was given.
  if (fileName.empty() || (kind == kViewerReport && !title.empty())) {
    CVar text;
    text.MakeEmpty();
    text.SetString(title);
    SetMemberByName(formObject, u"text", text);
    text.Release();
  }
  // A viewer whose window could not open goes with its error: no half
  // made form is left behind.
  try {
    OpenForm(form);
  } catch (...) {
    if (form.Handle()) CloseFormWindow(form, 0, true);
    throw;
  }
  if (owner) {
    ISupports* ownerObject = owner->GetLanguageObject();
    ownerObject->AddRef();
    formObject->AddRef();
    RegisterViewerServices();
    Links()[owner] = ViewerLink{&form, panel, ownerObject, formObject, kind};
  }
  return control;
}

bool OpenValueViewer(CPellanPanelObject& control, bool readOnly) {
  if (auto it = Links().find(&control); it != Links().end()) {
    BringToFront(it->second);
    return true;
  }
  int32_t kind = kViewerEditor;
  if (data::CVXERowSet* cursor = nullptr; VarType* cell = LinkedFieldCell(control, cursor)) {
    if (data::FieldCell::BlobKind(*cell) == data::kBlobBinary && cursor->Fields().IsBlank(*cell)) {
      // An empty binary field holds what the user says it is to hold.
      CDefWind* form = control.FormWindow();
      kind = Experts().AskBinaryType(form ? form->hwnd : nullptr);
      if (kind != kViewerImage && kind != kViewerSound) return true;
    } else {
      kind = ViewerKindOfContent(data::BlobContentKindOn(*cursor, *cell));
      if (!kind) return true;
    }
  }
  OpenValueViewerForKind(control, readOnly, kind);
  return true;
}

bool OpenValueViewerForKind(CPellanPanelObject& control, bool readOnly, int32_t kind) {
  ISupports* object = control.GetLanguageObject();
  const ViewerKindRow* row = RowOfKind(kind);
  if (!object || !row) return false;
  // The viewer controls of the later modules: until one is there, asking
  // for its viewer is refused rather than ignored.
  if (!ClassIsMade(row->controlClass)) RaiseNotAvailable(row->controlClass);
  CVar link;
  const std::u16string field = LinkedFieldName(object, link);
  std::u16string title = FileTitleOf(field) + u" - " + std::u16string(ResourceString(row->titleString));
  CDefWind* ownerWindow = control.FormWindow();
  CFormObject* ownerForm = ownerWindow ? FormObjectOfWindow(ownerWindow) : nullptr;
  ISupports* rowset = ownerForm ? ownerForm->Aggregate().Rowset(nullptr, false) : nullptr;
  auto* ownerFormWindow = ownerForm ? ownerForm->FormWindow() : nullptr;
  const int32_t ownerKind = ownerFormWindow ? ParseViewerInfo(ownerFormWindow->ViewerInfoText()).kind : 0;
  CVar value;
  value.MakeEmpty();
  struct ReleaseCells {
    CVar& a;
    CVar& b;
    ~ReleaseCells() {
      a.Release();
      b.Release();
    }
  } releaseCells{link, value};
  // An Editor works on the memo through the owner's own link; the other
  // viewers take the control's value (an image's text as a file name).
  if (kind != kViewerEditor) {
    // A copy of its own: the guard below releases it, the control keeps its value.
    if (const VarType* shown = control.Link().LinkedValue()) value.MakeOwnedCopy(*shown);
    if (kind == kViewerImage && value.Is(kFlagCharacter)) {
      const std::u16string text = u"binary " + std::u16string(value.View());
      value.Release();
      value.SetString(text);
    }
  }
  ISupports* viewer =
      OpenFieldViewerForm(kind, title, rowset, kind == kViewerEditor ? link : value, &control, ownerKind, u"");
  // A field that may not change shows in a viewer that may not change it.
  const data::CFieldProps* linked = control.Link().Field();
  if (viewer && (readOnly || (linked && linked->readOnly))) {
    CVar off;
    off.MakeEmpty();
    off.SetLogical(0);
    SetMemberByName(viewer, u"modify", off);
  }
  return viewer != nullptr;
}

ISupports* OpenFileViewer(bool direct, std::u16string_view fileName, const VarType& value, std::u16string_view title) {
  if (!ClassIsMade(RowOfKind(kViewerImage)->controlClass))
    RaiseNotAvailable(RowOfKind(kViewerImage)->controlClass);
  if (direct) return OpenFieldViewerForm(kViewerImage, title, nullptr, value, nullptr, 0, fileName);
  // The name goes into a quoted source text, which a quote would end.
  if (fileName.find(u'"') != std::u16string_view::npos) ThrowRuntimeError(kErrorInvalidFile, fileName);
  CVar named;
  named.MakeEmpty();
  named.SetString(u"filename \"" + std::u16string(fileName) + u"\"");
  struct Release {
    CVar& cell;
    ~Release() { cell.Release(); }
  } release{named};
  return OpenFieldViewerForm(kViewerImage, title, nullptr, named, nullptr, 0, fileName);
}

ISupports* OpenReportViewerForm(ISupports* report, std::u16string_view title, std::u16string_view fileName,
                                bool fromFile) {
  const ViewerKindRow* row = RowOfKind(kViewerReport);
  if (!ClassIsMade(row->controlClass)) RaiseNotAvailable(row->controlClass);
  CVar value;
  value.MakeEmpty();
  value.SetObject(report);
  struct Release {
    CVar& cell;
    ~Release() { cell.Release(); }
  } release{value};
  return OpenFieldViewerForm(fromFile ? kViewerReportFile : kViewerReport, title, nullptr, value, nullptr, 0, fileName);
}

bool HasOpenViewer(const CPellanPanelObject& control) { return Links().count(&control) != 0; }

ISupports* OpenViewerControl(const CPellanPanelObject& control) {
  auto it = Links().find(&control);
  CPellanPanelObject* editor = it == Links().end() ? nullptr : it->second.viewerControl;
  return editor ? editor->LanguageObject() : nullptr;
}

void CloseValueViewer(CPellanPanelObject& control) {
  auto it = Links().find(&control);
  if (it != Links().end() && it->second.viewer->Handle()) CloseForm(*it->second.viewer, 0, nullptr);
}

void ReleaseValueViewer(CPellanPanelObject& control) {
  auto it = Links().find(&control);
  if (it == Links().end()) return;
  CFormObject* viewer = it->second.viewer;
  ISupports* ownerObject = it->second.ownerObject;
  ISupports* viewerObject = it->second.viewerObject;
  Links().erase(it);
  if (viewer->Handle()) CloseForm(*viewer, 0, nullptr);
  ownerObject->Release();
  viewerObject->Release();
}

void RegisterValueViewers() {
  RegisterViewerServices();
  SetFormClosedObserver(ViewerFormClosed);
  SetFormSizedObserver(ViewerFormSized);
  SetViewerGoneHandler(ViewerGone);
  RegisterImageInstruction();
}

}  // namespace vorn
