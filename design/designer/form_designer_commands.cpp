// The edit and layout commands of a design window on the selection of its
// surface: align, same size, spacing, control order, select all, next and
// previous, nudging, and copy, cut, paste and delete as Qel source. Every
// change of place goes through the controls' SetDesignRect, which assigns
// the position properties that changed; each command records its undo
// entry on the window's stack first.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "design/designer/form_designer.h"
#include "design/designer/place_item.h"
#include "design/dialogs/help_requests.h"
#include "design/designer/stream_files.h"
#include "design/designer/undo_edit.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/form_binary_stream.h"
#include "engine/objects/property_bag.h"
#include "forms/core/component_names.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_names.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/design_grid.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "forms/services/control_registry.h"
#include "host/os/clipboard.h"
#include "host/os/modal_answers.h"
#include "host/os/global_memory.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/uni_windows.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The command ids (the form window's command table routes them here).
enum : UINT {
  kClear = 57632, kCopy = 57634, kCut = 57635, kPaste = 57637, kSelectAll = 57642,
  kSelectNext = 2325, kSelectPrevious = 2326, kActivate = 2327, kNudgeUp = 2328, kNudgeDown = 2329,
  // Both ends of each range count as commands. AlignSelection, SizeSelection and SpaceSelection
  // switch on the bare numbers, so a range renumbered here has to be renumbered there as well.
  kAlignFirst = 2580, kAlignLast = 2588, kSizeFirst = 2590, kSizeLast = 2595,
  kSpaceFirst = 2600, kSpaceLast = 2607,
  kToFirst = 2610, kToLast = 2611, kBackward = 2612, kForward = 2613, kEditOrder = 2614,
  kPlaceInCentre = 4898, kContextHelp = 2301, kActiveXProperties = 2240,
};
// OLE itself defines the negative verbs; this one is OLEIVERB_PROPERTIES, which asks an object to
// show its properties.
constexpr long kPropertiesVerb = -7;
// The help topics of a design window with no tool or class to name one.
constexpr int32_t kDataModuleHelp = 397, kFormHelp = 400;
constexpr unsigned kLockedMessage = 31362;

bool Between(UINT id, UINT first, UINT last) { return id >= first && id <= last; }

// A pasted control that took the name of one already there gets a new
// name, and the name goes back to the one that had it (the parent's member
// of that name would otherwise hold the copy, and a save would lose one).
void RenameIfTaken(CPellanPanelObject* pasted, const std::vector<CPellanPanelObject*>& walk) {
  const int32_t nameId = pasted->GetNameId();
  IControlContainer* container = pasted->Container();
  // A negative id means the control has no name, so nothing can clash. The test also keeps the
  // cast to uint16_t at the end of the function in range.
  if (nameId < 0 || !container) return;
  CPellanPanelObject* holder = nullptr;
  // Other marked controls are skipped because they came with the same paste; only a control that
  // was there before can be the holder. The same name in another container is no clash.
  for (CPellanPanelObject* c : walk)
    if (c != pasted && !c->DesignFlag(CPellanPanelObject::kDesignMarked) &&
        SameControlList(c->Container(), container) && c->GetNameId() == nameId)
      holder = c;
  ISupports* parent = container->FormObjectOfContainer();
  ISupports* object = pasted->GetLanguageObject();
  if (!holder || !parent || !object) return;
  std::u16string fresh;
  // The new name is built from the control's default name, or from its class name when it has no
  // default.
  GenerateComponentName(pasted->defaultName.empty() ? pasted->registerClassName : pasted->defaultName, container,
                        &fresh);
  CVar text;
  text.MakeEmpty();
  text.SetString(std::u16string_view(fresh));
  SetMemberByName(object, u"name", text);
  text.Release();
  // The copy has its new name by now, so the parent's member of the old name can be pointed back
  // at the control that held it.
  if (ISupports* held = holder->GetLanguageObject()) EnsureMemberRefersTo(parent, held, static_cast<uint16_t>(nameId));
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// A control and the controls inside it (a Container's, a NoteBook's).
bool IsInside(CPellanPanelObject* control, CPellanPanelObject* ancestor) {
  // Climbs from container to owning control until the ancestor turns up or an owner is not a
  // control, as at the form. The climb starts at the parent, so a control does not count as inside
  // itself.
  for (IControlContainer* k = control->Container(); k;) {
    auto* owner = QueryAs<CPellanPanelObject>(k->FormObjectOfContainer(), kIidControl);
    if (!owner) return false;
    if (owner == ancestor) return true;
    k = owner->Container();
  }
  return false;
}



}  // namespace

namespace {
// A range of command ids, both ends included, with the handler that runs them.
struct WindowCommandRow {
  UINT first, last;
  DesignWindowCommand run;
};
// The table is a local static so that it is built on first use. Another file may then register its
// commands during static initialisation, whatever order the files are initialised in.
std::vector<WindowCommandRow>& WindowCommands() {
  static std::vector<WindowCommandRow> rows;
  return rows;
}
DesignWindowCommand WindowCommandOf(UINT id) {
  // The first row that covers the id wins. With rows for 10 to 20 and then 15 to 25, id 17 goes to
  // the handler of the first.
  for (const WindowCommandRow& row : WindowCommands())
    if (Between(id, row.first, row.last)) return row.run;
  return nullptr;
}
}  // namespace

// Registering exactly the same range again replaces its handler. A range that only overlaps an
// earlier one is added behind it, and the earlier one keeps the ids they share.
void RegisterDesignWindowCommand(UINT first, UINT last, DesignWindowCommand run) {
  for (WindowCommandRow& row : WindowCommands())
    if (row.first == first && row.last == last) {
      row.run = run;
      return;
    }
  WindowCommands().push_back({first, last, run});
}

bool CFormDesigner::OffersEditCommand(UINT id) {
  // Registered ranges are asked before the built-in ids, here and in RunEditCommand, so a
  // registered handler takes over a built-in command whose id it covers.
  if (WindowCommandOf(id)) return true;
  switch (id) {
    case kClear: case kCopy: case kCut: case kPaste: case kSelectAll:
    case kSelectNext: case kSelectPrevious: case kActivate: case kNudgeUp: case kNudgeDown:
    case kToFirst: case kToLast: case kBackward: case kForward: case kEditOrder: case kPlaceInCentre:
    case kContextHelp: case kActiveXProperties:
      return true;
    default:
      return Between(id, kAlignFirst, kAlignLast) || Between(id, kSizeFirst, kSizeLast) ||
             Between(id, kSpaceFirst, kSpaceLast);
  }
}

// The result tells whether the id is a command of the design window, not whether anything changed:
// copying with nothing selected still returns true.
bool CFormDesigner::RunEditCommand(UINT id) {
  if (!OffersEditCommand(id)) return false;
  // A registered handler gets the form and the id and nothing more. The refreshes and MarkModified
  // below are not reached, so the handler has to see to them itself.
  if (DesignWindowCommand run = WindowCommandOf(id)) {
    run(form_, id);
    return true;
  }
  // Starts as true, so a new command that leaves the form's contents alone must clear it in its
  // case, or using it would mark the form as modified.
  bool modified = true;
  // The controls' change notices wait for the one refresh below (each
  // would refresh the whole selection again).
  std::optional<ApplyingScope> applying(std::in_place, *this);
  switch (id) {
    case kClear: DeleteSelection(); break;
    case kCopy: CopySelection(); modified = false; break;
    // The copy has to come first, because it reads the controls that the deletion then releases.
    case kCut: CopySelection(); DeleteSelection(); break;
    case kPaste: Paste(); break;
    case kSelectAll: SelectAll(); modified = false; break;
    case kSelectNext: SelectNextControl(); modified = false; break;
    case kSelectPrevious: SelectPreviousControl(); modified = false; break;
    case kActivate: BeginControlActivation(true, nullptr); modified = false; break;
    case kNudgeUp: MoveSelectionBy(0, -1); break;
    case kNudgeDown: MoveSelectionBy(0, 1); break;
    case kToFirst: case kToLast: case kBackward: case kForward: MoveSelectionInOrder(id); break;
    case kEditOrder: EditControlOrder(); modified = false; break;
    case kPlaceInCentre: PlaceControlInCentre(); modified = false; break;
    case kContextHelp: ShowContextHelp(); return true;
    case kActiveXProperties: RunActiveXPropertiesVerb(); return true;
    // The last branch takes whatever OffersEditCommand let through and no case above names, which
    // now is 2600 to 2607. An id added there without a case here would end up in SpaceSelection.
    default:
      if (Between(id, kAlignFirst, kAlignLast)) AlignSelection(id);
      else if (Between(id, kSizeFirst, kSizeLast)) SizeSelection(id);
      else SpaceSelection(id);
      break;
  }
  // Ended by hand so that the refreshes below run outside the scope. The two commands that return
  // early leave it to the destructor.
  applying.reset();
  RefreshSelection();
  RefreshInspector();
  if (modified) form_->MarkModified();
  return true;
}

void CFormDesigner::RunActiveXPropertiesVerb() {
  // Only the first selected control counts; if it is of another kind the command does nothing.
  CPellanPanelObject* first = GetFirstSelected();
  if (first && first->Kind() == kKindActiveX) first->RunObjectVerb(kPropertiesVerb);
}

void CFormDesigner::ShowContextHelp() {
  // The chosen tool's topic, else the selected control's class's, else the
  // window's.
  int32_t context = -1;
  IPaletteTools* tools = PaletteTools();
  if (CControlRegisterItem* tool = tools ? tools->CurrentTool(DesignerKind()) : nullptr) {
    context = tool->HelpId();
  } else if (HasSingleSelection()) {
    if (CPellanPanelObject* only = GetFirstSelected())
      if (const CControlRegisterItem* record = FindControlRegisterItem(only->registerClassName)) context = record->helpId;
  }
  // Also reached when the tool or class that was found has a negative topic. Zero is passed on as
  // a topic.
  if (context < 0) context = DesignerKind() == kDesignerDataModule ? kDataModuleHelp : kFormHelp;
  InvokeHelp(kHelpTopic, static_cast<ULONG_PTR>(context));
}

// ---- align, size, spacing ----

void CFormDesigner::AlignSelection(UINT id) {
  RecordUndoGeometry(CUndoEdit::kAligned);
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  // Read once, before anything moves, so that every control is aligned to the same edges. Read
  // again inside the loop, the target could shift with each control already moved.
  const RECT u = GetSelectionDesignRect();
  RECT c{};
  ::vorn::GetClientRect(hwnd, &c);
  // Two of the centring pairs differ only in their frame: 2585 and 2587 centre in the window's
  // client area c, 2586 and 2588 in the selection's rectangle u.
  for (CPellanPanelObject* control : selected) {
    switch (id) {
      case 2580: control->AlignControlLeft(u.left); break;
      case 2581: control->AlignControlRight(u.right); break;
      case 2582: control->AlignControlTop(u.top); break;
      case 2583: control->AlignControlBottom(u.bottom); break;
      case 2584: control->AlignControlToGrid(); break;  // the grid forced on for the call
      case 2585: control->CentreControlHorizontally(c.left, c.right); break;
      case 2586: control->CentreControlHorizontally(u.left, u.right); break;
      case 2587: control->CentreControlVertically(c.top, c.bottom); break;
      default: control->CentreControlVertically(u.top, u.bottom); break;
    }
  }
  RefreshSelection();
}

void CFormDesigner::SizeSelection(UINT id) {
  RecordUndoGeometry(CUndoEdit::kSized);
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  // The extremes are found in a pass of their own, since resizing while measuring would change
  // what is still to be measured. Widths of 40, 75 and 60 all become 75 under 2590 and 40 under
  // 2591.
  int widest = 0, narrowest = 9999, tallest = 0, shortest = 9999;
  for (CPellanPanelObject* control : selected) {
    const RECT r = control->GetDesignRect();
    widest = std::max(widest, Width(r));
    narrowest = std::min(narrowest, Width(r));
    tallest = std::max(tallest, Height(r));
    shortest = std::min(shortest, Height(r));
  }
  for (CPellanPanelObject* control : selected) {
    switch (id) {
      case 2590: control->SetControlWidth(widest); break;
      case 2591: control->SetControlWidth(narrowest); break;
      case 2592: control->SetControlHeight(tallest); break;
      case 2593: control->SetControlHeight(shortest); break;
      case 2594: control->SizeControlToGrid(); break;
      default: break;  // 2595 changes nothing
    }
  }
  if (HWND view = form_->View() ? form_->View()->hwnd : nullptr)
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  RefreshSelection();
}

void CFormDesigner::SpaceSelection(UINT id) {
  // 2600 to 2602 space from left to right, the higher ids from top to bottom. An id that neither
  // increases nor decreases just evens out the gaps.
  const bool horizontal = id <= 2602;
  const bool increase = id == 2601 || id == 2606, decrease = id == 2602 || id == 2607;
  RecordUndoGeometry(CUndoEdit::kSpaced);
  struct Placed {
    CPellanPanelObject* control;
    RECT rect;
  };
  std::vector<Placed> records;
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  for (CPellanPanelObject* c : selected) records.push_back({c, c->GetDesignRect()});
  if (records.empty()) return;
  // These three pick the edges along the chosen direction and across it, so that one algorithm
  // serves both.
  auto start = [&](const RECT& r) { return horizontal ? r.left : r.top; };
  auto end = [&](const RECT& r) { return horizontal ? r.right : r.bottom; };
  auto other = [&](const RECT& r) { return horizontal ? r.top : r.left; };
  // Both passes below rely on ascending starts. Equal starts are ordered by the other axis, which
  // makes controls of one column or row neighbours in the list.
  std::stable_sort(records.begin(), records.end(), [&](const Placed& a, const Placed& b) {
    if (start(a.rect) != start(b.rect)) return start(a.rect) < start(b.rect);
    return other(a.rect) < other(b.rect);
  });
  // The average gap between runs of equal starts.
  int total = 0, gaps = 0;
  // Controls with the same start form one run, and running is the furthest end in it. Spans 0-10,
  // 0-20, 50-60 and 70-80 make three runs with gaps of 30 and 10, so total is 40, gaps is 2 and
  // the average is 20. Runs that overlap add a negative amount.
  int current = start(records[0].rect), running = end(records[0].rect);
  for (size_t i = 1; i < records.size(); ++i) {
    const RECT& r = records[i].rect;
    if (start(r) > current) {
      total += start(r) - running;
      ++gaps;
      current = start(r);
      running = end(r);
    } else if (end(r) > running) {
      running = end(r);
    }
  }
  // With a single control, or when all starts are equal, there is no gap to average and the
  // division must not be made.
  int gap = gaps ? total / gaps : 0;
  const SIZE cell = GetGridCell(form_, false);
  const int step = horizontal ? cell.cx : cell.cy;
  if (increase) gap += step;
  if (decrease) gap -= step;
  // Decreasing stops where the runs touch: a gap of 5 less a step of 8 gives 0, not -3. A negative
  // average from overlapping runs is raised to 0 in the same way.
  gap = std::max(gap, 0);
  int position = start(records[0].rect), furthest = end(records[0].rect);
  current = start(records[0].rect);
  // The first control is the anchor and is not moved. In the example above, with a gap of 20, the
  // second stays at 0-20, the third goes to 40-50 and the fourth to 70-80.
  for (size_t i = 1; i < records.size(); ++i) {
    RECT r = records[i].rect;
    // The comparison uses the rectangles recorded before any move, so the runs are the same as in
    // the first pass. Members of one run share a position.
    if (start(r) > current) {
      position = furthest + gap;
      current = start(r);
    }
    const int extent = end(r) - start(r);
    if (horizontal) {
      r.left = position;
      r.right = position + extent;
    } else {
      r.top = position;
      r.bottom = position + extent;
    }
    // The next run is placed after the longest member of this one, not after the last one handled.
    furthest = std::max(furthest, position + extent);
    records[i].control->SetDesignRect(r);
  }
  RefreshSelection();
}

// ---- control order ----

void CFormDesigner::MoveSelectionInOrder(UINT id) {
  CPellanPanelObject* first = GetFirstSelected();
  // Only the list that holds the first selected control is reordered; selected controls in other
  // containers keep their places.
  IControlContainer* list = first ? first->Container() : nullptr;
  if (!list) return;
  const int n = list->ControlCount();
  auto selectedAt = [&](int i) {
    CPellanPanelObject* c = list->ControlAt(i);
    return c && c->IsSelected() ? c : nullptr;
  };
  auto move = [&](int from, int to) {
    // Fetched before the move, because afterwards the index from holds a different control. The
    // window order is then brought into line with the list.
    CPellanPanelObject* c = list->ControlAt(from);
    list->MoveControl(from, to);
    if (c) c->ApplyZOrder();
  };
  switch (id) {
    case kToFirst:
      // Going upwards is what keeps the indexes valid: moving i to the front shifts only the
      // controls before it, which have already been looked at.
      for (int i = 0; i < n; ++i)
        if (i != 0 && selectedAt(i)) move(i, 0);
      break;
    case kToLast:
      // Going downwards for the same reason: moving i to the end shifts only the controls after
      // it, which are done.
      for (int i = n - 1, steps = 0; steps < n; ++steps, --i)
        if (i != n - 1 && i >= 0 && selectedAt(i)) move(i, n - 1);
      break;
    case kBackward: {
      // Each selected control one place down; a run of them at the start
      // stays, so adjacent selected controls keep their order.
      bool blocked = false;
      // With B and C selected in A, B, C, first B moves to 0 and then C to 1, which gives B, C, A.
      // Running the command again changes nothing, as both are then blocked at the start.
      for (int i = 0; i < n; ++i) {
        if (!selectedAt(i)) {
          blocked = false;
        } else if (i == 0 || blocked) {
          blocked = true;
        } else {
          move(i, i - 1);
        }
      }
      break;
    }
    default: {
      bool blocked = false;
      // The mirror image, from the end. Going upwards instead, a control moved to i + 1 would be
      // met again at the next step and carried on to the end.
      for (int i = n - 1; i >= 0; --i) {
        if (!selectedAt(i)) {
          blocked = false;
        } else if (i == n - 1 || blocked) {
          blocked = true;
        } else {
          move(i, i + 1);
        }
      }
      break;
    }
  }
  KeepOnTop();
}

// ---- selection ----

void CFormDesigner::SelectAll() {
  CPellanPanelObject* reference = GetFirstSelected();
  if (!reference) reference = form_->ControlAt(0);
  if (!reference) return;
  // Selects only the siblings of the first selected control, or of the form's first control when
  // none is selected. Selecting inside a container therefore stays inside it.
  IControlContainer* parent = reference->Container();
  CPellanPanelObject* last = nullptr;
  int count = 0;
  for (CPellanPanelObject* c : DesignWalk()) {
    if (c->Container() != parent || !c->IsOnCurrentPage()) continue;
    c->SetDesignFlag(CPellanPanelObject::kDesignSelected, true);
    last = c;
    ++count;
  }
  selectionState_ = 3;
  // A lone control goes through SetSelected and becomes the sized control. For any other count the
  // nibs are hidden and no control is left as the sized one.
  if (count == 1) {
    sizedControl_ = last;
    last->SetSelected(true);
  } else {
    HideNibs();
    sizedControl_ = nullptr;
  }
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  ShowExtent();
}

void CFormDesigner::SelectOnly(CPellanPanelObject* control) {
  // Has to precede ClearSelection, while there is still a selection to mark; RepaintDeselected
  // comes once the new one is set.
  MarkSelected();
  ClearSelection();
  control->SetSelected(true);
  RepaintDeselected();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  ShowExtent();
}

void CFormDesigner::SelectNextControl() {
  const std::vector<CPellanPanelObject*> walk = DesignWalk();
  if (walk.empty()) return;
  CPellanPanelObject* from = GetFirstSelected();
  const auto at = from ? std::find(walk.begin(), walk.end(), from) : walk.end();
  // With nothing selected the search starts from the last index, so that the first step wraps
  // round to 0. With four controls and the last one selected, (3 + 1) % 4 is 0 as well.
  const size_t begin = at == walk.end() ? walk.size() - 1 : static_cast<size_t>(at - walk.begin());
  for (size_t step = 1; step <= walk.size(); ++step) {
    CPellanPanelObject* c = walk[(begin + step) % walk.size()];
    // Back at the start without finding another control on a current page, so the selection is
    // left as it was.
    if (c == from) break;
    if (c->IsOnCurrentPage()) return SelectOnly(c);
  }
}

void CFormDesigner::SelectPreviousControl() {
  const std::vector<CPellanPanelObject*> walk = DesignWalk();
  if (walk.empty()) return;
  CPellanPanelObject* from = GetFirstSelected();
  const auto at = from ? std::find(walk.begin(), walk.end(), from) : walk.end();
  // Starting from 0 makes the first step back land on the last control when nothing is selected.
  const size_t begin = at == walk.end() ? 0 : static_cast<size_t>(at - walk.begin());
  for (size_t step = 1; step <= walk.size(); ++step) {
    // The size is added before subtracting because the arithmetic is unsigned: from 0 of 4 the
    // first step gives (0 + 4 - 1) % 4, which is 3.
    CPellanPanelObject* c = walk[(begin + walk.size() - step) % walk.size()];
    if (c == from) break;
    if (c->IsOnCurrentPage()) return SelectOnly(c);
  }
}

void CFormDesigner::MoveSelectionBy(int dx, int dy) {
  RecordUndoGeometry(CUndoEdit::kMoved);
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  for (CPellanPanelObject* c : selected) c->NudgeBy(dx, dy);
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

// Joins the names with a comma and a space, as in "Label1, Text1". Controls without a name are
// left out and add no separator, so the result is empty when none has one.
std::u16string CFormDesigner::GetSelectionNames() {
  std::u16string names;
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  for (CPellanPanelObject* c : selected) {
    const int32_t id = c->GetNameId();
    const char16_t* text = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
    if (!text || !*text) continue;
    std::u16string name(text);
    // Each name is cut on its own to 64 UTF-16 units; the joined text has no limit.
    if (name.size() > 64) name.resize(64);
    names += (names.empty() ? u"" : u", ") + name;
  }
  return names;
}

// ---- the clipboard ----

void CFormDesigner::CopySelection() {
  CPellanPanelObject* head = form_->ControlAt(0);
  CPellanPanelObject* first = GetFirstSelected();
  // Checked before the temporary file is named, so a copy with nothing selected leaves no file
  // behind and does not reach the clipboard.
  if (!head || !first) return;
  // The binary state of what is copied goes to a file of its own, named
  // first, so that it is deleted with the designer also when copying fails.
  const std::u16string binaryFile = MakeTempFileName(u"BFM");
  if (!binaryFile.empty()) temporaryFiles_.push_back(binaryFile);
  IFormBinaryOutputStream& binary = TheFormBinaryOutputStream();
  binary.SetFileName(binaryFile);
  // Closes the stream however the function is left, also when a control throws while it is being
  // written.
  struct CloseBinary {
    IFormBinaryOutputStream& stream;
    ~CloseBinary() { stream.Close(); }
  } closeBinary{binary};
  // The header is written once, ahead of the controls' own source. The form's first control writes
  // it, whether or not it is selected.
  head->PutSourceHeaderOnClipboard();
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  // Only the controls that share the first one's parent travel together.
  for (CPellanPanelObject* c : selected)
    if (c->Container() == first->Container()) c->CopyToClipboardAsSource();
}

void CFormDesigner::Paste() {
  // Only text that this designer put there is run: other programs' text
  // never runs as Qel.
  std::u16string text;
  if (!DesignSourceOnClipboard(hwnd, &text)) return;
  // The form's controls live in the list of its view.
  IControlContainer* target = form_->View() ? static_cast<IControlContainer*>(form_->View()) : form_;
  ISupports* targetObject = form_->LanguageObject();
  // A selected container takes the paste inside itself. Any other selected control gets it as a
  // sibling, in its own parent; with nothing selected it goes to the form.
  if (CPellanPanelObject* chosen = GetFirstSelected()) {
    if (IControlContainer* inner = ContainerOf(chosen)) {
      target = inner;
      targetObject = chosen->GetLanguageObject();
    } else if (chosen->Container()) {
      target = chosen->Container();
      targetObject = target->FormObjectOfContainer();
    }
  }
  // The marks tell pasted controls from those already there, so old ones must be gone before the
  // source runs. The loops below take every marked control for a pasted one.
  ClearMarks();
  if (targetObject) ExecuteStreamedSource(text, targetObject, form_->LanguageObject());
  const int page = target->PageNo();
  if (form_->ControlCount() > 0) {
    ClearSelection();
    const std::vector<CPellanPanelObject*> walk = DesignWalk();
    // Done for all the pasted controls before any is placed or selected. The whole walk is passed
    // along because the holder of a name may be anywhere in it.
    for (CPellanPanelObject* c : walk)
      if (c->DesignFlag(CPellanPanelObject::kDesignMarked)) RenameIfTaken(c, walk);
    for (CPellanPanelObject* c : walk) {
      if (!c->DesignFlag(CPellanPanelObject::kDesignMarked)) continue;
      // Controls inside a pasted container are marked too but belong to that container's list.
      // They are not given the target's page and are not selected.
      if (SameControlList(c->Container(), target)) {
        if (ISupports* object = c->GetLanguageObject()) SetNumberByName(object, u"pageno", page);
        c->SetDesignFlag(CPellanPanelObject::kDesignSelected, true);
      }
      c->GetNameId();
      // A copy pasted beside its original moves off it.
      AvoidOverlap(c->GetLanguageObject());
    }
    selectionState_ = 3;
    CPellanPanelObject* made = nullptr;
    for (CPellanPanelObject* c : walk)
      if (c->DesignFlag(CPellanPanelObject::kDesignMarked)) made = c;
    if (made && made->GetLanguageObject()) undo_->RecordPaste(made->GetLanguageObject());
    if (HasSingleSelection()) {
      GetFirstSelected()->SetSelected(true);
    } else {
      HideNibs();
      if (CTazraFormView* view = form_->View()) ::vorn::InvalidateRect(view->hwnd, nullptr, 1);
      ::vorn::InvalidateRect(hwnd, nullptr, 1);
    }
  }
  if (ISupports* formObject = form_->LanguageObject()) MarkChildProperties(formObject, true);
  KeepOnTop();
  ShowExtent();
}

void CFormDesigner::DeleteSelection() {
  std::vector<CPellanPanelObject*> walk = DesignWalk();
  std::vector<CPellanPanelObject*> data, others, taken;
  CPellanPanelObject* after = nullptr;
  bool pastLast = false;
  for (CPellanPanelObject* c : walk) {
    // Only containers already taken are checked, so this counts on the walk giving a container
    // before its contents. A selected child of a deleted container is not listed a second time.
    const bool underTaken = std::any_of(taken.begin(), taken.end(), [&](CPellanPanelObject* t) { return IsInside(c, t); });
    if (underTaken) continue;  // it goes with its container
    if (c->IsSelected()) {
      // A locked control is reported and kept, while the rest of the selection is still deleted.
      if (c->IsLocked()) {
        const std::u16string text(ResourceString(kLockedMessage));
        MessageBoxW(hwnd, text.c_str(), u"Form Designer", MB_OK);
        continue;
      }
      (c->IsCompanion() ? data : others).push_back(c);
      taken.push_back(c);
      pastLast = true;
      // Cleared at every control taken, so in the end it is the first one left after the last
      // deletion. With B and D selected in A, B, C, D, E, it is first C and finally E.
      after = nullptr;
    } else if (pastLast && !after) {
      after = c;
    }
  }
  // When everything selected was locked, no undo entry is made and the selection stays.
  if (taken.empty()) return;
  {
    // The data components first, as they go first: each is written under
    // its member name before any control's temporary names begin.
    std::vector<ISupports*> objects, parents;
    // The two vectors run in step: parents[i] is the parent of objects[i], or the form's object
    // for a control without a container.
    for (auto* list : {&data, &others})
      for (CPellanPanelObject* c : *list) {
        objects.push_back(c->GetLanguageObject());
        parents.push_back(c->Container() ? c->Container()->FormObjectOfContainer() : form_->LanguageObject());
      }
    // Must come before the release loop, while the objects and their parents still exist.
    undo_->RecordDelete(objects, parents);
  }
  HideNibs();
  // It may point to one of the controls about to be released.
  sizedControl_ = nullptr;
  for (auto* list : {&data, &others})
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      CPellanPanelObject* c = *it;
      EndControlActivation(c);
      c->SetDesignFlag(CPellanPanelObject::kDesignSelected, false);
      c->Aggregate()->ReleaseControl();
    }
  selectionState_ = 3;
  // Asked for only after the releases, so the form's first control is one that remains. It is
  // needed when nothing followed the last deleted control.
  if (!after) after = form_->ControlAt(0);
  if (after && after->IsOnCurrentPage()) {
    after->SetSelected(true);
  } else {
    selectionState_ = 0;
    HideNibs();
  }
  if (CTazraFormView* view = form_->View()) RedrawWindow(view->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  ShowExtent();
  FitToFrame();
}

}  // namespace vorn
