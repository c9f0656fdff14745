// Placing new controls on a design window: drawn with the palette's tool
// (press, drag, let go), dropped from a palette (a drag token the palettes
// resolve), placed in the centre of the client area (command 4898), or
// made from files dropped from the file manager (tables and queries, forms
// and reports, images, data modules, menus). The palette entry makes the
// control; here the container, the rectangle and the page are chosen, the
// new control selected and recorded for undo, and kept from landing exactly
// on an equal sibling.
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/file_actions.h"
#include "data/objects/data_module.h"
#include "data/objects/database_object.h"
#include "data/objects/query_object.h"
#include "data/workarea/work_areas.h"
#include "design/designer/companion.h"
#include "design/designer/design_files.h"
#include "design/designer/form_designer.h"
#include "design/designer/palette_drop.h"
#include "design/designer/place_item.h"
#include "design/designer/undo_edit.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_base.h"
#include "forms/core/control_names.h"
#include "forms/core/design_grid.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "forms/core/metrics.h"
#include "host/os/drag_drop.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Longest file name, in characters without the terminator, that DropFiles accepts; a longer one
// ends the drop with kErrorBadDrop.
constexpr size_t kLongestDroppedName = 260;
constexpr int kErrorBadDrop = 268;
constexpr unsigned kUnknownDropMessage = 34490;
constexpr unsigned kFormStatusText = 31274, kReportStatusText = 31277;
// PlaceControlInCentre makes the control at kCentreX first and shifts it afterwards. AvoidOverlap
// moves by kOverlapStep both across and down.
constexpr int kCentreX = 1000, kLineToolLength = 100, kOverlapStep = 10;
// The fallback class serves for dropped images when the container does not accept kImageClass.
constexpr int32_t kPushButtonClass = 5, kImageClass = 16, kImageFallbackClass = 43;

// The control of a placed object: its own, or a data component's companion.
CPellanPanelObject* ControlOfPlaced(ISupports* object) { return ControlOfObject(object); }

void SetPlacedText(ISupports* object, std::u16string_view name, std::u16string_view text) {
  CVar cell = LogicalFalseCell();
  cell.SetString(text);
  SetMemberByName(object, name, cell);
  cell.Release();
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Zero in right and bottom marks a rectangle that gives only a position and leaves the size to the
// new control. Adding an offset to those two fields would destroy the mark.
bool DefaultSized(const RECT& r) { return r.right == 0 && r.bottom == 0; }

// The leaf of a path and its extension (with the dot, lower-cased); a name
// whose only dot is its first character has none.
std::u16string LeafOf(std::u16string_view path) {
  // Both kinds of slash separate, and the last one counts. A path that ends in a separator gives
  // an empty leaf.
  const size_t cut = path.find_last_of(u"\\/");
  return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}
std::u16string ExtensionOfLeaf(const std::u16string& leaf) {
  // The last dot counts, so "sales.old.REP" gives ".rep". Only A to Z are lowered; other letters
  // stay as they are.
  const size_t dot = leaf.find_last_of(u'.');
  if (dot == std::u16string::npos || dot == 0) return {};
  std::u16string ext = leaf.substr(dot);
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext;
}

// ":database:table".
bool HasDatabasePrefix(std::u16string_view name) {
  // Needs a second colon after the first: ":sales:orders" passes, ":sales" and "::" do not.
  return name.size() > 2 && name[0] == u':' && name.find(u':', 1) != std::u16string_view::npos;
}

}  // namespace

// The data objects a drop made are the form's children (the source writer
// writes what the form is parent of).
void AdoptDataMembers(ISupports* form) {
  // Members are gathered during the walk and changed after it, so no parent is set while
  // VisitObjectMembers is still going through the form.
  std::vector<ISupports*> orphans;
  VisitObjectMembers(form, [&](const std::u16string&, ISupports* member) {
    if (!member->QueryInterface(kIidSession) && !data::QueryOfObject(member) && !data::DatabaseOfObject(member))
      return true;
    CVar parent = LogicalFalseCell();
    // Only a member whose parent can be read and holds no object is adopted; one that already has
    // a parent keeps it.
    if (GetMemberByName(member, u"parent", parent) && (parent.type != kTypeObject || !parent.GetObject()))
      orphans.push_back(member);
    parent.Release();
    return true;
  });
  for (ISupports* member : orphans) {
    CVar parent = LogicalFalseCell();
    parent.SetObject(form);
    SetMemberByName(member, u"parent", parent);
    parent.Release();
  }
}

// ---- the drop target of palette drags ----

void CFormDesigner::RegisterDropTarget() {
  // Both functions capture this, so the target has to be revoked through ForgetDropTarget before
  // the designer goes away. The format is asked for through a function because it depends on what
  // DesignerKind says at that time.
  dropTarget_ = CPaletteDropTarget::RegisterFor(
      hwnd,
      [this] { return DesignerKind() == kDesignerDataModule ? DataModuleControlDropFormat() : FormControlDropFormat(); },
      [this](CControlRegisterItem* item, POINT at) {
        DropItem(item, at);
        return true;
      });
}

void CFormDesigner::ForgetDropTarget() {
  // The pointer is cleared after Revoke, so a second call does nothing.
  if (!dropTarget_) return;
  dropTarget_->Revoke();
  dropTarget_ = nullptr;
}

// Asked from the form's object on each call. A form without an object counts as kDesignerForm.
int32_t CFormDesigner::DesignerKind() const {
  ISupports* object = form_->LanguageObject();
  return object && object->QueryInterface(kIidDataModule) ? kDesignerDataModule : kDesignerForm;
}

// ---- placing with the tool ----

void CFormDesigner::BeginPlaceControl(POINT point) {
  dragMode_ = kPlacing;
  // Asked before ClearSelection, which would change the answer.
  const bool single = HasSingleSelection();
  ClearSelection();
  if (!single)
    if (CTazraFormView* view = form_->View()) ::vorn::InvalidateRect(view->hwnd, nullptr, 1);
  HideNibs();
  SnapToGrid(form_, point, false);
  dragStart_ = point;
  // Both corners start at the snapped press point. If the mouse never moves they stay equal, and
  // EndPlaceControl reads that as a click.
  dragRect_ = {point.x, point.y, point.x, point.y};
  IPaletteTools* tools = PaletteTools();
  CControlRegisterItem* tool = tools ? tools->CurrentTool(DesignerKind()) : nullptr;
  // Fixed for the whole gesture, because the outline must be removed with the same shape it was
  // drawn with.
  placingLine_ = tool && tool->ClassId() == kKindLine;
  DrawPlacingOutline();
  mouseCaptured_ = true;
  SetCapture(hwnd);
  ShowExtent();
}

void CFormDesigner::TrackPlaceControl(POINT point) {
  if (point.x == dragStart_.x && point.y == dragStart_.y) return;
  SnapToGrid(form_, point, false);
  // Takes the old outline off, and must come before dragRect_ changes; the call after the change
  // draws the new one.
  DrawPlacingOutline();
  dragRect_.right = point.x;
  dragRect_.bottom = point.y;
  DrawPlacingOutline();
}

// Drawing the same outline a second time removes it. Each outline therefore needs exactly two
// calls with dragRect_ and placingLine_ unchanged between them.
void CFormDesigner::DrawPlacingOutline() {
  if (placingLine_)
    DrawLineOutline({dragRect_.left, dragRect_.top}, {dragRect_.right, dragRect_.bottom});
  else
    InvertFrame(dragRect_, 1);
}

void CFormDesigner::EndPlaceControl(POINT) {
  ReleaseGesture();
  // The second drawing of the last outline, which takes it off the screen before the control is
  // made.
  DrawPlacingOutline();
  IPaletteTools* tools = PaletteTools();
  CControlRegisterItem* tool = tools ? tools->CurrentTool(DesignerKind()) : nullptr;
  if (!tool) {
    // CreateControlAt normally ends the drag; with no tool it is not reached, so the drag ends
    // here.
    EndDrag();
    return;
  }
  RECT rect = dragRect_;
  // A Line keeps the direction it was drawn in.
  if (tool->ClassId() != kKindLine) {
    // A frame pulled from 80,60 to 20,10 becomes 20,10 to 80,60.
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  }
  // A click without a drag asks for the default size.
  if (rect.left == rect.right && rect.top == rect.bottom) rect = {rect.left, rect.top, 0, 0};
  CreateControlAt(rect, tool);
}

// The point is in the design window as seen, without scroll offsets. A hit control that is itself
// a container wins, then the container of the hit control, then the view and at last the form.
IControlContainer* CFormDesigner::ContainerAt(POINT point) {
  if (CPellanPanelObject* hit = HitTest(point, false)) {
    if (IControlContainer* inner = ContainerOf(hit)) return inner;
    if (hit->Container()) return hit->Container();
  }
  if (CTazraFormView* view = form_->View()) return view;
  return form_;
}

bool CFormDesigner::CreateControlAt(RECT rect, CControlRegisterItem* item) {
  if (!item) return false;
  // Decided before the scroll offsets are added, since they would turn the zero right and bottom
  // into a size.
  const bool defaultSize = DefaultSized(rect);
  const int sx = form_->ScrollOffsetX(), sy = form_->ScrollOffsetY();
  rect.left += sx;
  rect.top += sy;
  if (!defaultSize) {
    rect.right += sx;
    rect.bottom += sy;
  }
  LeaveOrderModeIfOn();
  // The hit test wants the place as seen, so the offsets come off again. With the form scrolled
  // down by 100, a click at 30,40 gives a top of 140, but the container is looked up at 30,40.
  IControlContainer* container = ContainerAt({rect.left - sx, rect.top - sy});
  ClearSelection();
  HideNibs();
  if (CWnd* window = container->ContainerWindow(); window && window->hwnd) {
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    // With a default size only the first corner is mapped, so right and bottom stay zero and keep
    // their meaning for CreateControl.
    MapWindowPoints(hwnd, window->hwnd, corners, defaultSize ? 1 : 2);
    rect.left = corners[0].x;
    rect.top = corners[0].y;
    if (!defaultSize) {
      rect.right = corners[1].x;
      rect.bottom = corners[1].y;
    }
  }
  // Taken before anything is made, so that SelectNewControl can tell whether the container has
  // grown.
  int count = container->ControlCount();
  bool made = false;
  // An error is held back until the drag has ended and the tool, inspector and selection are in
  // order, and is then thrown on. Without this a failing control would leave the gesture open.
  std::exception_ptr failure;
  try {
    if (item->CanPlaceOn(container, true)) {
      ISupports* second = nullptr;
      ISupports* object = item->CreateControl(container, form_, rect, nullptr, &second);
      // An item may make two objects. The second goes through SelectNewControl first and the
      // selection is cleared before the main object follows, so the main one ends up selected.
      if (second) {
        SelectNewControl(second, container, count);
        second->Release();
      }
      if (object) {
        // A Line drawn in any direction keeps both ends as drawn (its
        // placement only gave it the first).
        if (CPellanPanelObject* line = ControlOfPlaced(object); line && line->Kind() == kKindLine && !defaultSize) {
          // The rectangle is in pixels of the container's window, while the properties are in the
          // container's metric, so each end is converted.
          const int metric = container->Metric();
          SetNumberByName(object, u"left", container->ConvertX(kMetricPixels, metric, rect.left));
          SetNumberByName(object, u"right", container->ConvertX(kMetricPixels, metric, rect.right));
          SetNumberByName(object, u"top", container->ConvertY(kMetricPixels, metric, rect.top));
          SetNumberByName(object, u"bottom", container->ConvertY(kMetricPixels, metric, rect.bottom));
        }
        ClearSelection();
        SelectNewControl(object, container, count);
        object->Release();
        made = true;
        if (ISupports* formObject = form_->LanguageObject()) MarkChildProperties(formObject, true);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  EndDrag();
  // The palette is told even when nothing was made or an error is waiting.
  if (IPaletteTools* tools = PaletteTools()) tools->ToolPlaced(DesignerKind());
  RefreshInspector();
  if (HasSingleSelection()) GetFirstSelected()->SetSelected(true);
  ShowExtent();
  KeepOnTop();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  if (failure) std::rethrow_exception(failure);
  return made;
}

// Finishes one new object: it ties the name to the parent, sets the page, selects the control, and
// records it for undo. `count` is the number of controls the caller knew before; it belongs to the
// caller and goes up by one for each control.
void CFormDesigner::SelectNewControl(ISupports* object, IControlContainer* container, int& count) {
  CPellanPanelObject* control = ControlOfPlaced(object);
  if (!control) {
    // A data component without a companion: a member of the form only.
    form_->MarkModified();
    return;
  }
  // The parent's object holds the new control under its name.
  if (IControlContainer* own = control->Container())
    if (ISupports* parent = own->FormObjectOfContainer(); parent && control->GetNameId() >= 0)
      EnsureMemberRefersTo(parent, object, static_cast<uint16_t>(control->GetNameId()));
  // A companion shows a data component on every page.
  if (control->Kind() != kKindTabBox && container && !control->IsCompanion())
    SetNumberByName(object, u"pageno", container->PageNo());
  // If the container had 3 controls and now has 5, the first call compares 5 with 3 and the second
  // 5 with 4, so both count as added. An object that did not enlarge the container is not touched.
  if (container && container->ControlCount() > count) TouchPositionProperties(object, true);
  ++count;
  control->SetDesignFlag(CPellanPanelObject::kDesignSelected, true);
  selectionState_ = 3;
  // Recorded after name, page and position have been dealt with.
  undo_->RecordCreate(object);
  form_->MarkModified();
}

bool CFormDesigner::DropItem(CControlRegisterItem* item, POINT point) {
  SnapToGrid(form_, point, false);
  // A drop gives only a point, so right and bottom are zero and the control gets its default size.
  const bool made = CreateControlAt({point.x, point.y, 0, 0}, item);
  if (made)
    if (CPellanPanelObject* only = GetFirstSelected()) AvoidOverlap(only->GetLanguageObject());
  FocusView();
  return made;
}

void CFormDesigner::PlaceControlInCentre() {
  IPaletteTools* tools = PaletteTools();
  CControlRegisterItem* tool = tools ? tools->CurrentTool(DesignerKind()) : nullptr;
  if (!tool) return;
  // Old marks are cleared because the loop below shifts whatever control carries kDesignMarked.
  ClearMarks();
  POINT at{kCentreX, 0};
  SnapToGrid(form_, at, false);
  RECT rect{at.x, at.y, 0, 0};
  // A Line gets two ends at the same height, 100 pixels apart. Its right edge is not zero, so it
  // does not count as default sized.
  if (tool->ClassId() == kKindLine) rect = {at.x, 0, at.x + kLineToolLength, 0};
  CreateControlAt(rect, tool);
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  // OffsetCentred takes off half the control's size itself: the control
  // made at (1000, 0) ends with its centre on the client area's.
  for (CPellanPanelObject* c : DesignWalk()) {
    if (!c->DesignFlag(CPellanPanelObject::kDesignMarked)) continue;
    // In a client area 600 wide the shift is 300 - 1000 = -700, which takes x from 1000 to 300
    // before half the control's width comes off.
    c->OffsetCentred(client.right / 2 - kCentreX, client.bottom / 2);
    AvoidOverlap(c->GetLanguageObject());
  }
  ShowExtent();
}

// Only a sibling on the same page with all four edges equal counts; a partial overlap is left
// alone. An object without a control or container is ignored.
void AvoidOverlap(ISupports* object) {
  CPellanPanelObject* control = ControlOfPlaced(object);
  IControlContainer* container = control ? control->Container() : nullptr;
  if (!container) return;
  const RECT start = control->GetDesignRect();
  RECT rect = start;
  const int page = control->PageNo();
  // After each shift the search starts again from the first sibling, as the new place may equal
  // one already passed. With equal-sized siblings at 10,10 and 20,20, a control dropped at 10,10
  // goes to 20,20 and then 30,30.
  for (bool moved = true; moved;) {
    moved = false;
    for (int i = 0; i < container->ControlCount(); ++i) {
      CPellanPanelObject* other = container->ControlAt(i);
      if (!other || other == control || other->PageNo() != page) continue;
      const RECT theirs = other->GetDesignRect();
      if (SameRect(rect, theirs)) {
        OffsetRect(&rect, kOverlapStep, kOverlapStep);
        moved = true;
        break;
      }
    }
  }
  if (!SameRect(rect, start)) control->SetDesignRect(rect);
}

// ---- files from the file manager ----

LRESULT CFormDesigner::OnDropFiles(WPARAM wParam, LPARAM) {
  DropFiles(reinterpret_cast<HANDLE>(wParam));
  return 0;
}

void CFormDesigner::DropFiles(HANDLE handle) {
  HDROP drop = handle;
  // The block is given back however the drop ends; its error comes after.
  struct Finish {
    HDROP drop;
    ~Finish() {
      if (drop) DragFinish(drop);
    }
  } finish{drop};
  POINT point{};
  DragQueryPoint(drop, &point);
  SnapToGrid(form_, point, false);
  // This index asks DragQueryFileW for the number of files instead of a name.
  const UINT files = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  bool badName = files < 1;
  ISupports* formObject = form_->LanguageObject();
  IControlContainer* container = ContainerAt(point);
  // Each file starts from this same rectangle; AvoidOverlap spreads the results at the end.
  RECT rect{point.x + form_->ScrollOffsetX(), point.y + form_->ScrollOffsetY(), 0, 0};
  if (CWnd* window = container->ContainerWindow(); window && window->hwnd) {
    POINT corner{rect.left, rect.top};
    MapWindowPoints(hwnd, window->hwnd, &corner, 1);
    rect = {corner.x, corner.y, 0, 0};
  }
  std::vector<ISupports*> made;  // counted
  // Drops the references in `made` on any way out, an error included.
  struct ReleaseAll {
    std::vector<ISupports*>& list;
    ~ReleaseAll() {
      for (ISupports* o : list) o->Release();
    }
  } releaseAll{made};
  ClearSelection();
  HideNibs();
  // The first bad name stops the loop, but what earlier files made stays and is still selected and
  // recorded before the error is thrown.
  for (UINT i = 0; i < files && !badName; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0 || length > kLongestDroppedName) {
      badName = true;
      break;
    }
    // One more character for the terminator that DragQueryFileW writes; the resize then cuts the
    // string to the length actually copied.
    std::u16string name(length + 1, u'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
    const std::u16string leaf = LeafOf(name);
    const std::u16string ext = ExtensionOfLeaf(leaf);
    const FileKind kind = ext.empty() ? kFileKindUnknown : FileKindFromName(ext);
    // Tables and database names are tested before the file kinds, so the kind matters only for
    // names that fail here.
    if (HasDatabasePrefix(name) || data::TableTypeOfFileName(name) != 0) {
      data::CreatedDataObjects objects = data::CreateQueryOrStoredProc(formObject, name, 0);
      AdoptDataMembers(formObject);
      // The database is placed only if the name itself named one. Otherwise its reference is
      // released at once, and the same test keeps it out of the loop below.
      if (objects.database && HasDatabasePrefix(name))
        made.push_back(objects.database);
      else if (objects.database)
        objects.database->Release();
      if (objects.query) made.push_back(objects.query);
      const POINT at{rect.left, rect.top};
      for (ISupports* o : {HasDatabasePrefix(name) ? objects.database : nullptr, objects.query})
        if (o && !ShowComponent(o, container, &at)) {
          // Without a companion to show it, the object still records where it was dropped, in the
          // form's metric.
          SetNumberByName(o, u"left", form_->ConvertX(kMetricPixels, form_->Metric(), rect.left));
          SetNumberByName(o, u"top", form_->ConvertY(kMetricPixels, form_->Metric(), rect.top));
        }
    } else if (kind == FileKindWfm() || kind == FileKindRep()) {
      CControlRegisterItem* record = GetControlRegistry().FindById(kPushButtonClass);
      ISupports* button = record && container->AcceptsKind(kPushButtonClass)
                              ? record->CreateControl(container, form_, rect, nullptr, nullptr)
                              : nullptr;
      if (button) {
        // "orders.wfm" gives the button the text "orders".
        const std::u16string text = leaf.substr(0, leaf.size() - ext.size());
        SetPlacedText(button, u"text", text);
        if (CPellanPanelObject* c = ControlOfPlaced(button)) {
          const RECT r = c->GetDesignRect();
          // The button must hold the text and six more characters, so "orders" needs a width of
          // 12. A button already wider keeps its size.
          const int least = static_cast<int>(form_->ConvertX(kMetricChars, kMetricPixels,
                                                             static_cast<double>(text.size() + 6)));
          if (r.right - r.left < least) c->SetDesignRect({r.left, r.top, r.left + least, r.bottom});
        }
        const FileActionCommand command = BuildFileActionCommand(nullptr, kind, kActionRun, name);
        CVar block = LogicalFalseCell();
        // onClick is set only when there is a command and it compiles; otherwise the button stays
        // without an action. The block is released in both cases.
        if (!command.command.empty() && CompileCodeBlock(command.command, block, true))
          SetMemberByName(button, u"onClick", block);
        block.Release();
        SetPlacedText(button, u"statusMessage",
                      ResourceString(kind == FileKindWfm() ? kFormStatusText : kReportStatusText));
        made.push_back(button);
      }
    } else if (kind != kFileKindUnknown && IsImageFileKind(kind)) {
      const int32_t imageClass = container->AcceptsKind(kImageClass) ? kImageClass : kImageFallbackClass;
      CControlRegisterItem* record = GetControlRegistry().FindById(imageClass);
      if (ISupports* image = record ? record->CreateControl(container, form_, rect, nullptr, nullptr) : nullptr) {
        SetPlacedText(image, u"dataSource", u"filename " + name);
        made.push_back(image);
      }
    } else if (kind == FileKindDmd()) {
      // The module's reference goes to `made` only if a component shows it; otherwise it is
      // released here. The form counts as modified either way.
      if (ISupports* module = data::LoadDataModuleFromFile(formObject, name)) {
        const POINT at{rect.left, rect.top};
        if (ShowComponent(module, container, &at))
          made.push_back(module);
        else
          module->Release();
        form_->MarkModified();
      }
    } else if (ext == u".mnu" || ext == u".qbe") {
      // These files make no control but set a property of the form, so with several of one kind
      // the last name stays.
      SetPlacedText(formObject, ext == u".mnu" ? u"menuFile" : u"view", name);
      if (HWND parent = ::vorn::GetParent(hwnd)) ::vorn::UpdateWindow(parent);
    } else {
      // An unknown file only brings a message, and the loop goes on with the next one.
      AppMessageBox(ResourceString(kUnknownDropMessage), u"Form Designer", MB_OK);
    }
  }
  // A component a file made without a place of its own (the Session a
  // table file brings) is shown where it stands.
  if (formObject) ShowFormComponents(formObject);
  // What the files made takes the container's page, is selected and keeps
  // away from its equal siblings.
  int count = container->ControlCount();
  for (ISupports* object : made) {
    SelectNewControl(object, container, count);
    AvoidOverlap(object);
  }
  if (!made.empty()) {
    form_->MarkModified();
    if (formObject) MarkChildProperties(formObject, true);
  }
  if (HasSingleSelection()) GetFirstSelected()->SetSelected(true);
  RefreshInspector();
  ShowExtent();
  KeepOnTop();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  if (badName) {
    // The block is given back before the throw, and the pointer is cleared so that Finish does not
    // give it back again.
    DragFinish(drop);
    finish.drop = nullptr;
    ThrowRuntimeError(kErrorBadDrop);
  }
}

}  // namespace vorn
