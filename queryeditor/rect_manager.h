// The data-model panel's table windows kept in four lists, each sorted by
// one edge of the windows' bounds (left, top, right, bottom) as they were
// when added, newest first among equal values, so that the windows meeting
// a proposed rectangle are found without comparing every pair. The lists
// hold references only: a window is removed before it goes.
#pragma once
#include <memory>
#include <vector>

#include "host/os/user_types.h"

namespace vorn::queryeditor {

// What the lists need of a table window: its bounds in the panel's
// coordinates (right and bottom exclusive).
class IPlacedWindow {
 public:
  virtual RECT Bounds() const = 0;

 protected:
  ~IPlacedWindow() = default;
};

enum RectEdge { eLeft = 0, eTop = 1, eRight = 2, eBottom = 3 };

struct TRectNode {
  IPlacedWindow* window = nullptr;
  TRectNode* next[4] = {nullptr, nullptr, nullptr, nullptr};
};

class TRectList {
 public:
  TRectList() = default;
  ~TRectList();
  TRectList(const TRectList&) = delete;
  TRectList& operator=(const TRectList&) = delete;

  void AddRect(IPlacedWindow* window);
  // EQueryError for an empty list; the assertion for a window not listed.
  void RemoveRect(IPlacedWindow* window);
  // The first node of the edge's list whose value is at least `value`.
  TRectNode* GetNextEdge(int edge, int value) const;
  // The windows meeting `r`, in the order of the left list (EQueryError
  // when no window is listed at all).
  std::vector<TRectNode*> FindOverlapping(const RECT& r) const;
  static int EdgeValue(const TRectNode* node, int edge);
  static TRectNode* NextByEdge(const TRectNode* node, int edge) { return node ? node->next[edge] : nullptr; }
  TRectNode* Head(int edge) const { return heads_[edge]; }

 private:
  TRectNode* heads_[4] = {nullptr, nullptr, nullptr, nullptr};
  int count_ = 0;  // windows ever added: bounds the walk of the left list
};

}  // namespace vorn::queryeditor
