/*
 * Keeps a stack of entries that each hold what is needed to take one design change back. The
 * recording methods run while the old state can still be read: positions are copied as numbers,
 * and objects about to be deleted are written out as source text. Undo pops the newest entry,
 * notes which objects are on the form, and then releases objects, runs source again or sets
 * numbers, depending on the entry's kind. Objects made again have new pointers, so the older
 * entries are rewritten to name them and a later undo can still reach them.
 */
#include "design/designer/undo_edit.h"

#include "design/designer/companion.h"

#include <algorithm>

#include "design/designer/form_designer.h"
#include "design/designer/stream_files.h"
#include "design/designer/stream_object.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/form_window.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kNothingToUndo = 31421, kUndoKey = 31422;

bool IsLine(ISupports* object) {
  CPellanPanelObject* c = ControlOfObject(object);
  return c && c->Kind() == kKindLine;
}

// A member that can't be read counts as 0, and the cell is released on both paths.
double ReadNumber(ISupports* object, std::u16string_view name) {
  CVar cell;
  cell.MakeEmpty();
  double value = 0;
  if (GetMemberByName(object, name, cell)) value = cell.ToDouble();
  cell.Release();
  return value;
}

// The text of an entry: by kind, for several items and for one.
unsigned UndoTextId(int kind, bool several) {
  // Indexed by the Kind value, so the rows must stay in the order of that enum. Kind 1 with three
  // places gives 31412 and with one place 31413; kinds 0, 4 and 6 use one text for both.
  static constexpr unsigned kTexts[7][2] = {
      {31411, 31411}, {31412, 31413}, {31414, 31415}, {31416, 31417}, {31418, 31418}, {31419, 31420}, {31410, 31410},
  };
  return kind >= 0 && kind < 7 ? kTexts[kind][several ? 0 : 1] : kNothingToUndo;
}

}  // namespace

// A holder check, when set, decides alone. Otherwise the pointer is only compared with the noted
// set and not followed, so a pointer to a released object can be asked about.
bool CUndoEdit::OnForm(ISupports* object) const {
  if (object && holds_) return holds_(object);
  return object && present_.count(object) != 0;
}

// Without an owner or a designer the set stays empty, and OnForm then answers no unless a holder
// check is set.
void CUndoEdit::NotePresentObjects() {
  present_.clear();
  CFormDesigner* designer = owner_ ? CFormDesigner::Of(owner_) : nullptr;
  if (!designer) return;
  for (CPellanPanelObject* c : designer->DesignWalk())
    if (ISupports* object = c->LanguageObject()) present_.insert(object);
}

void CUndoEdit::RecordPaste(ISupports* object) {
  auto block = std::make_unique<Block>();
  block->kind = kPasted;
  block->created = object;
  blocks_.push_back(std::move(block));
}

void CUndoEdit::RecordCreate(ISupports* object) {
  RecordPaste(object);
  blocks_.back()->kind = kCreated;
}

void CUndoEdit::AddToNewestCreate(ISupports* object) {
  if (object && !blocks_.empty() && blocks_.back()->kind == kCreated) blocks_.back()->madeWith.push_back(object);
}

void CUndoEdit::RecordGeometry(Kind kind, const std::vector<ISupports*>& objects) {
  auto block = std::make_unique<Block>();
  block->kind = kind;
  for (ISupports* object : objects) {
    if (!ControlOfObject(object)) continue;
    Place p{ReadNumber(object, u"top"), ReadNumber(object, u"left"), 0, 0, object};
    if (IsLine(object)) {
      // A line has end points instead of a size, so the difference is stored and Undo adds it
      // back: left 10 and right 50 are kept as width 40, and 10 + 40 gives 50 again. A right end
      // smaller than the left gives a negative width, which restores just as well.
      p.width = ReadNumber(object, u"right") - p.left;
      p.height = ReadNumber(object, u"bottom") - p.top;
    } else {
      p.width = ReadNumber(object, u"width");
      p.height = ReadNumber(object, u"height");
    }
    block->places.push_back(p);
  }
  blocks_.push_back(std::move(block));
}

void CUndoEdit::RecordDelete(const std::vector<ISupports*>& objects, const std::vector<ISupports*>& parents) {
  if (objects.empty()) return;
  auto block = std::make_unique<Block>();
  block->kind = kDeleted;
  // One writer serves all the objects, so its setting for temporary names carries over from one
  // object to the next, while each object gets a stream of its own.
  ScopedStreamWriter writer(true);
  // A data component (interface 163) deleted before any control is written
  // under its member name (FormObj.NAME = new CLASS()); from the first
  // other object on, the names are temporary.
  writer->SetTemporaryNames(false);
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!CompanionPositionOf(objects[i])) writer->SetTemporaryNames(true);
    CPellanPanelObject* c = ControlOfObject(objects[i]);
    const int32_t id = c ? c->GetNameId() : -1;
    const char16_t* text = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
    std::u16string name = text && *text ? text : u"unknown";
    if (name.size() > 64) name.resize(64);
    MemoryTextStream stream;
    writer->WriteMember(&stream, objects[i], name, u"FormObj");
    // The parents run parallel to the objects. Where that list is shorter the parent is null, and
    // ReplayDelete runs no source for such an entry.
    ISupports* parent = i < parents.size() ? parents[i] : nullptr;
    // Needs a real name from the name table: the fallback "unknown" is not stored, because the
    // replay looks the component up by this name.
    const bool component = CompanionPositionOf(objects[i]) && text && *text;
    const bool parentRowset = component && GivesOwnerRowset(objects[i], parent);
    block->deleted.push_back({stream.Text(), objects[i], parent, component ? name : std::u16string(), parentRowset});
  }
  blocks_.push_back(std::move(block));
}

bool CUndoEdit::GetUndoText(std::u16string& text) const {
  const Block* newest = blocks_.empty() ? nullptr : blocks_.back().get();
  // A created or pasted object counts as one item, whatever was made with it, because Items looks
  // at created first.
  text = std::u16string(ResourceString(newest ? UndoTextId(newest->kind, newest->Items() > 1) : kNothingToUndo)) +
         std::u16string(ResourceString(kUndoKey));
  return newest != nullptr;
}

// Undo has already taken the running entry off the stack, so ReplayDelete can go on reading its
// old pointers while the older entries are changed here.
void CUndoEdit::RemapObject(ISupports* old, ISupports* now) {
  for (auto& block : blocks_) {
    if (block->created == old) block->created = now;
    for (Place& p : block->places)
      if (p.object == old) p.object = now;
    for (Deleted& d : block->deleted)
      if (d.parent == old) d.parent = now;
  }
}

void CUndoEdit::RestoreSelection() {
  if (!owner_) return;
  CFormDesigner* designer = CFormDesigner::Of(owner_);
  if (!designer) return;
  const int count = owner_->ControlCount();
  if (count == 0) {
    designer->HideNibs();
  } else if (CPellanPanelObject* last = owner_->ControlAt(count - 1)) {
    designer->ClearSelection();
    last->SetSelected(true);
  }
}

void CUndoEdit::ReplayDelete(Block& block) {
  CFormDesigner* designer = owner_ ? CFormDesigner::Of(owner_) : nullptr;
  if (designer) {
    designer->ClearSelection();
    // Has to come before the source is run: further down a marked control counts as one the replay
    // made, and a mark left over would be paired with a deleted object.
    designer->ClearMarks();
  }
  // One fragment per run of equal parent.
  for (size_t i = 0; i < block.deleted.size();) {
    // Only neighbours are joined, so the recorded order holds across parents: parents A, A, B, A
    // give three fragments. The first comparison is of an entry with itself, so j moves on at
    // least once.
    size_t j = i;
    // The name under which RecordDelete had the sources written, declared once for the whole
    // fragment.
    std::u16string text = u"PARAMETER FormObj\n";
    while (j < block.deleted.size() && block.deleted[j].parent == block.deleted[i].parent) text += block.deleted[j++].source;
    if (ISupports* parent = block.deleted[i].parent)
      ExecuteStreamedSource(text, parent, owner_ ? owner_->LanguageObject() : nullptr);
    i = j;
  }
  // Data components made again are shown by companions again; one that
  // gave its parent the rowset gives it again.
  if (owner_) ShowFormComponents(owner_->LanguageObject());
  std::vector<const Deleted*> controls;
  for (const Deleted& d : block.deleted) {
    // A component can be found by its name; the other objects are collected here and matched by
    // order below.
    if (d.componentName.empty()) {
      controls.push_back(&d);
      continue;
    }
    ISupports* again = d.parent ? ObjectMember(d.parent, d.componentName) : nullptr;
    if (!again) continue;
    RemapObject(d.object, again);
    if (ISupports* rowset = d.parentRowset ? ObjectMember(again, u"rowset") : nullptr)
      SetObjectByName(d.parent, u"rowset", rowset);
  }
  // The controls the replay made carry their mark, in the walk's order.
  if (designer) {
    // The walk and the collected entries advance in step: the third marked control stands for the
    // third entry. This pairs them rightly only while the walk meets the controls in the order
    // they were recorded.
    size_t next = 0;
    for (CPellanPanelObject* c : designer->DesignWalk()) {
      if (next >= controls.size()) break;
      if (c->IsCompanion() || !c->DesignFlag(CPellanPanelObject::kDesignMarked) || !c->LanguageObject()) continue;
      RemapObject(controls[next++]->object, c->LanguageObject());
    }
  }
  RestoreSelection();
  if (ISupports* form = owner_ ? owner_->LanguageObject() : nullptr) MarkChildProperties(form, true);
}

bool CUndoEdit::Undo() {
  if (blocks_.empty()) return false;
  std::unique_ptr<Block> block = std::move(blocks_.back());
  blocks_.pop_back();
  // What is still on the form, looked up once for the whole entry.
  NotePresentObjects();
  switch (block->kind) {
    case kCreated:
    case kPasted:
      // A release may take others with it: the form is looked at again.
      for (ISupports* made : block->madeWith)
        if (OnForm(made))
          if (CPellanPanelObject* c = ControlOfObject(made)) {
            // The noted set still holds the released object after this, so it is rebuilt before
            // the next OnForm.
            c->Aggregate()->ReleaseControl();
            NotePresentObjects();
          }
      if (OnForm(block->created))
        if (CPellanPanelObject* c = ControlOfObject(block->created)) c->Aggregate()->ReleaseControl();
      RestoreSelection();
      break;
    case kDeleted:
      ReplayDelete(*block);
      break;
    // The four geometry kinds are restored alike and differ only in their menu text.
    default:
      for (const Place& p : block->places) {
        if (!OnForm(p.object)) continue;
        SetNumberByName(p.object, u"left", p.left);
        SetNumberByName(p.object, u"top", p.top);
        if (IsLine(p.object)) {
          SetNumberByName(p.object, u"right", p.left + p.width);
          SetNumberByName(p.object, u"bottom", p.top + p.height);
        } else {
          SetNumberByName(p.object, u"width", p.width);
          SetNumberByName(p.object, u"height", p.height);
        }
      }
      break;
  }
  return true;
}

}  // namespace vorn
