// One owner for every bookmark and detail bookmark list the grid keeps, and
// the guards that close a batch of the source and restore the grid's flags
// on every way out of a walk, an exception from the source included.
#pragma once
#include <utility>

#include "grid/grid_source.h"

namespace vorn {

// A source bookmark given back with FreeBookmark when the holder lets it go.
class GridBookmarkHolder {
 public:
  GridBookmarkHolder() = default;
  GridBookmarkHolder(IGridSource* source, GridBookmark bookmark) : source_(source), bookmark_(bookmark) {}
  GridBookmarkHolder(GridBookmarkHolder&& other) noexcept
      : source_(other.source_), bookmark_(std::exchange(other.bookmark_, nullptr)) {}
  GridBookmarkHolder& operator=(GridBookmarkHolder&& other) noexcept {
    if (this != &other) {
      Reset();
      source_ = other.source_;
      bookmark_ = std::exchange(other.bookmark_, nullptr);
    }
    return *this;
  }
  GridBookmarkHolder(const GridBookmarkHolder&) = delete;
  GridBookmarkHolder& operator=(const GridBookmarkHolder&) = delete;
  ~GridBookmarkHolder() { Reset(); }

  void Reset() {
    if (GridBookmark b = std::exchange(bookmark_, nullptr); b && source_) source_->FreeBookmark(b);
  }
  GridBookmark Get() const { return bookmark_; }
  explicit operator bool() const { return bookmark_ != nullptr; }

 private:
  IGridSource* source_ = nullptr;
  GridBookmark bookmark_ = nullptr;
};

// A list of detail bookmarks given back with FreeBookmarks.
class GridDetailHolder {
 public:
  GridDetailHolder() = default;
  explicit GridDetailHolder(IGridSource* source) : source_(source) {}
  GridDetailHolder(GridDetailHolder&& other) noexcept
      : source_(other.source_), list_(std::exchange(other.list_, {})) {}
  GridDetailHolder& operator=(GridDetailHolder&& other) noexcept {
    if (this != &other) {
      Reset();
      source_ = other.source_;
      list_ = std::exchange(other.list_, {});
    }
    return *this;
  }
  GridDetailHolder(const GridDetailHolder&) = delete;
  GridDetailHolder& operator=(const GridDetailHolder&) = delete;
  ~GridDetailHolder() { Reset(); }

  void Reset() {
    if (!list_.empty() && source_) source_->FreeBookmarks(&list_);
    list_.clear();
  }
  GridBookmarkList* List() { return &list_; }
  const GridBookmarkList& Get() const { return list_; }

 private:
  IGridSource* source_ = nullptr;
  GridBookmarkList list_;
};

// BeginBatch now, EndBatch on every way out.
class GridBatch {
 public:
  explicit GridBatch(IGridSource* source) : source_(source) { source_->BeginBatch(); }
  ~GridBatch() { End(); }
  void End() {
    if (source_) std::exchange(source_, nullptr)->EndBatch();
  }
  GridBatch(const GridBatch&) = delete;
  GridBatch& operator=(const GridBatch&) = delete;

 private:
  IGridSource* source_;
};

// Sets a flag for its life time and puts back the value it had.
template <typename Flag>
class GridFlagGuard {
 public:
  GridFlagGuard(Flag& flag, Flag value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~GridFlagGuard() { flag_ = saved_; }
  GridFlagGuard(const GridFlagGuard&) = delete;
  GridFlagGuard& operator=(const GridFlagGuard&) = delete;

 private:
  Flag& flag_;
  Flag saved_;
};

}  // namespace vorn
