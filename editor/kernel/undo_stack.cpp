/*
 * Stores undo records in a linked chain of pages and moves through them in both directions. Three
 * places steer it: `bottom_` is the oldest record kept, `undo_` the current position, and `top_`
 * the end of the newest; records between `undo_` and `top_` can be redone. Push writes at `undo_`
 * and first discards whatever could be redone. Replay steps from `undo_` over whole groups, found
 * by the begin and end bits in the records, and hands each record to ReplayUndoRecord.
 */
#include "editor/kernel/undo_stack.h"

#include <new>

namespace vorn::editor {

// Replays one record by its kind (undo 0, redo 1, discard 2); the table of
// replay functions lives with the kernel operations the records undo.
void ReplayUndoRecord(EditKernel& kernel, UndoRecord record, int mode);

UndoStk::Page* UndoStk::NewPage(Page* after) {
  void* memory = shared_->AllocOrRaise(kUndoPageSize);
  if (memory == nullptr) return nullptr;
  auto* page = new (memory) Page{after, nullptr, 0};
  if (after != nullptr) after->next = page;
  return page;
}

// The size must fit in one byte because it is stored on both sides of the record. A 22-byte record
// at offset 0 occupies bytes 1 to 22, with the value 22 in bytes 0 and 23, and the next frame
// starts at 24. A failed page allocation yields a record whose `at` is null.
UndoRecord UndoStk::Push(EditKernel& kernel, int size) {
  if (bottom_.page == nullptr) {
    Page* page = NewPage(nullptr);
    if (page == nullptr) return UndoRecord{};
    bottom_ = top_ = undo_ = Place{page, 0};
  }
  if (CanRedo()) {
    // The redoable records are replayed in discard mode while their pages still exist; only then
    // are the pages released.
    Place p = undo_;
    while (!(p == top_)) ReplayOne(kernel, StepForward(p), 2);
    top_ = undo_;
    undo_.page->end = undo_.offset;
    ReleasePagesAfter(undo_.page);
  }
  // A frame lies whole in one page.
  if (undo_.offset + size + 2 > kPageData) {
    Page* next = NewPage(undo_.page);
    if (next == nullptr) return UndoRecord{};
    undo_.page->end = undo_.offset;
    undo_ = Place{next, 0};
  }
  uint8_t* data = undo_.page->Data();
  data[undo_.offset] = static_cast<uint8_t>(size);
  UndoRecord record{data + undo_.offset + 1};
  // Fields that the caller leaves unset therefore read as zero.
  std::memset(record.at, 0, size);
  data[undo_.offset + 1 + size] = static_cast<uint8_t>(size);
  undo_.offset += size + 2;
  undo_.page->end = undo_.offset;
  top_ = undo_;
  current_ = record;
  return record;
}

// Only the first record after `groupPending` was set carries the begin bit; those that follow get
// none.
void UndoStk::StampGroupStart(UndoRecord record) {
  if (groupPending) {
    record.SetGroup(kGroupBegin);
    groupPending = false;
    groupOpen = true;
  } else {
    record.SetGroup(0);
  }
}

bool UndoStk::CanUndo() const { return bottom_.page != nullptr && !(undo_ == bottom_); }
bool UndoStk::CanRedo() const { return bottom_.page != nullptr && !(undo_ == top_); }

UndoRecord UndoStk::StepForward(Place& place) {
  // The end of one page and the start of the next are the same point in the stream, so the page is
  // changed only when another record is about to be read.
  if (place.offset >= place.page->end && place.page->next != nullptr) place = Place{place.page->next, 0};
  uint8_t* data = place.page->Data();
  int n = data[place.offset];
  UndoRecord record{data + place.offset + 1};
  place.offset += n + 2;
  current_ = record;
  return record;
}

UndoRecord UndoStk::StepBack(Place& place) {
  if (place.offset == 0) {
    if (place.page->previous == nullptr) {
      shared_->exception.Raise(kErrorUndoUnderflow);
      return UndoRecord{};
    }
    place.page = place.page->previous;
    place.offset = place.page->end;
  }
  uint8_t* data = place.page->Data();
  // The trailing size byte leads back to the frame's start: from offset 24, the 22 in byte 23
  // gives 24 - 24 = 0.
  int n = data[place.offset - 1];
  place.offset -= n + 2;
  UndoRecord record{data + place.offset + 1};
  current_ = record;
  return record;
}

void UndoStk::ReplayOne(EditKernel& kernel, UndoRecord record, int mode) {
  if (record.at != nullptr) ReplayUndoRecord(kernel, record, mode);
}

bool UndoStk::Replay(EditKernel& kernel, int mode, bool joinSameClass) {
  if (mode == 0 ? !CanUndo() : !CanRedo()) return false;
  replaying = true;
  // `direction` is the bit that ends a group in the walking direction, and `opposite` the one met
  // first on entering a group.
  uint8_t direction = mode == 0 ? kGroupBegin : kGroupEnd;
  uint8_t opposite = mode == 0 ? kGroupEnd : kGroupBegin;
  auto atEnd = [&] { return mode == 0 ? !CanUndo() : !CanRedo(); };
  auto step = [&] { return mode == 0 ? StepBack(undo_) : StepForward(undo_); };
  UndoRecord record = step();
  if (record.Group() & kMacroBracket) {
    // From the bracket met first to its partner: the bracket that carries the
    // direction bit, the first one excepted (a closed bracket carries both).
    ReplayOne(kernel, record, mode);
    while (!atEnd()) {
      record = step();
      ReplayOne(kernel, record, mode);
      if ((record.Group() & kMacroBracket) && (record.Group() & direction)) break;
    }
  } else if (joinSameClass) {
    uint8_t firstClass = record.Class();
    ReplayOne(kernel, record, mode);
    while (!atEnd()) {
      Place before = undo_;
      UndoRecord look = step();
      if (!(look.Group() & opposite)) {
        ReplayOne(kernel, look, mode);
        continue;
      }
      // A neighbouring group joins in if its class equals the first one's or is 0; class 1 on
      // either side prevents it. Starting from class 2, groups of class 2 or 0 are included, and
      // one of class 3 stops the walk, with `undo_` set back before it.
      if (look.Class() != 1 && firstClass != 1 && (look.Class() == 0 || look.Class() == firstClass)) {
        ReplayOne(kernel, look, mode);
        continue;
      }
      undo_ = before;
      break;
    }
  } else {
    for (;;) {
      ReplayOne(kernel, record, mode);
      if (record.Group() & direction) break;
      if (atEnd()) break;
      record = step();
    }
  }
  replaying = false;
  return true;
}

// Adds the end bit to the newest record and keeps its begin bit, so a group of one record carries
// both. It steps back on a copy, leaving `undo_` in place.
void UndoStk::CloseGroup() {
  if (!CanRedo() && CanUndo()) {
    // The newest record lies just below the undo position.
    Place p = undo_;
    UndoRecord newest = StepBack(p);
    if (newest.at != nullptr) newest.SetGroup(newest.Group() | kGroupEnd);
  }
}

void UndoStk::DropOldestGroup(EditKernel& kernel) {
  if (bottom_.page == nullptr || bottom_ == top_) return;
  Place saved = undo_;
  bool hadBelow = !(saved == bottom_);
  // Replay works from `undo_`, so that is moved to the bottom for a while; one group walked
  // forward in discard mode leaves it at the new bottom.
  undo_ = bottom_;
  Replay(kernel, 2, false);
  bottom_ = undo_;
  // Is the remembered place still at or above the new bottom?
  bool stillThere = false;
  // This must be settled before the pages are released, since the remembered page may be among
  // them. If the place was inside the dropped group, `undo_` stays at the new bottom.
  for (Page* p = bottom_.page; p != nullptr; p = p->next)
    if (p == saved.page) stillThere = p != bottom_.page || saved.offset >= bottom_.offset;
  ReleasePagesBefore(bottom_.page);
  if (hadBelow && stillThere) undo_ = saved;
}

void UndoStk::ReleasePagesAfter(Page* page) {
  Page* p = page->next;
  page->next = nullptr;
  ReleaseChain(p, true);
}

void UndoStk::ReleasePagesBefore(Page* page) {
  Page* p = page->previous;
  page->previous = nullptr;
  ReleaseChain(p, false);
}

void UndoStk::ReleaseChain(Page* p, bool forward) {
  while (p != nullptr) {
    // The link is read before the page that holds it is freed.
    Page* following = forward ? p->next : p->previous;
    shared_->storage.Free(p, kUndoPageSize);
    p = following;
  }
}

void UndoStk::Clear() {
  ReleaseChain(bottom_.page, true);
  // With null pages, CanUndo and CanRedo both report false, and the next Push allocates a first
  // page again.
  undo_ = top_ = bottom_ = Place{};
  current_ = UndoRecord{};
  enabled = true;
  replaying = false;
  groupPending = groupOpen = false;
}

}  // namespace vorn::editor
