// CUndoEdit: the undo stack of a design window. The design surface records
// an entry before each change it can take back: the places of every
// control before a move, a sizing, an align or a spacing (restored as the
// doubles they were), the design source of deleted controls (run again on
// their parents to take the delete back) and the control a paste made
// (released). Undo takes the newest entry back; there is no redo. Entries
// name objects by pointer and touch only those still on the form, or, for
// a surface that is no form window (the report designer), those its
// holder check answers for.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn {

class CDefFormWind;

class CUndoEdit {
 public:
  enum Kind { kCreated = 0, kMoved = 1, kSized = 2, kAligned = 3, kSpaced = 4, kDeleted = 5, kPasted = 6 };

  explicit CUndoEdit(CDefFormWind* owner) : owner_(owner) {}
  // A stack of a surface without a form window: holds tells whether an
  // object is still one of the design's.
  explicit CUndoEdit(std::function<bool(ISupports*)> holds) : owner_(nullptr), holds_(std::move(holds)) {}
  CUndoEdit(const CUndoEdit&) = delete;
  CUndoEdit& operator=(const CUndoEdit&) = delete;

  void RecordPaste(ISupports* object);
  void RecordCreate(ISupports* object);
  // An object made with the newest created one (a field's heading): taken
  // back with it by the same undo. Nothing without such an entry.
  void AddToNewestCreate(ISupports* object);
  // The places of the objects (the design passes every control's) before
  // a move, a sizing, an align or a spacing.
  void RecordGeometry(Kind kind, const std::vector<ISupports*>& objects);
  // The deleted objects as source, each with the parent it is run on
  // again; nothing is recorded for none.
  void RecordDelete(const std::vector<ISupports*>& objects, const std::vector<ISupports*>& parents);
  // The Edit menu's text for the newest entry; false when there is none.
  bool GetUndoText(std::u16string& text) const;
  // Takes the newest entry back; false when there is none.
  bool Undo();
  bool Empty() const { return blocks_.empty(); }
  size_t Count() const { return blocks_.size(); }
  // Every entry forgotten: the design the entries name was replaced.
  void Clear() { blocks_.clear(); }
  // A re-created object stands for the deleted one in the older entries.
  void RemapObject(ISupports* old, ISupports* now);

 private:
  struct Place {
    double top, left, width, height;
    ISupports* object;
  };
  struct Deleted {
    std::u16string source;
    ISupports* object;
    ISupports* parent;
    // A data component: its member name, by which the undone delete finds
    // it again; and whether its rowset was its parent's rowset, which the
    // undone delete gives the parent again.
    std::u16string componentName = {};
    bool parentRowset = false;
  };
  struct Block {
    Kind kind;
    ISupports* created = nullptr;  // kinds 0 and 6
    std::vector<ISupports*> madeWith;  // kind 0: made with it, released with it
    std::vector<Place> places;     // kinds 1 to 4
    std::vector<Deleted> deleted;  // kind 5
    size_t Items() const { return created ? 1 : places.size() + deleted.size(); }
  };
  // Whether the object is still one of the form's controls (an entry never
  // touches what was released meanwhile).
  bool OnForm(ISupports* object) const;
  void NotePresentObjects();
  void RestoreSelection();
  void ReplayDelete(Block& block);

  CDefFormWind* owner_;
  std::function<bool(ISupports*)> holds_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::unordered_set<ISupports*> present_;  // the form's objects as an undo starts
};

}  // namespace vorn
