/*
 * Keeps table windows in four linked lists that share one node per window, and finds the windows a
 * rectangle would cover. AddRect threads the node into each list, RemoveRect unlinks it from each
 * before freeing it, and FindOverlapping takes candidates from the bottom and top lists. EdgeValue
 * asks the window for its bounds at each comparison, so the sorting holds only while listed
 * windows stay put; one that moves has to be taken out and added again.
 */
#include "queryeditor/rect_manager.h"

#include <algorithm>

#include "queryeditor/query_services.h"

namespace vorn::queryeditor {
namespace {

// Touching is not meeting: a right of 10 against a left of 10 gives 10 < 10, false.
bool Meets(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

TRectList::~TRectList() {
  // Each node sits in all four lists, so walking one list frees it exactly once.
  for (TRectNode* n = heads_[eTop]; n;) {
    TRectNode* next = n->next[eTop];
    delete n;
    n = next;
  }
}

int TRectList::EdgeValue(const TRectNode* node, int edge) {
  const RECT b = node->window->Bounds();
  switch (edge) {
    case eLeft: return b.left;
    case eTop: return b.top;
    case eRight: return b.right - 1;
    default: return b.bottom - 1;
  }
}

void TRectList::AddRect(IPlacedWindow* window) {
  auto* node = new TRectNode;
  node->window = window;
  ++count_;
  for (int edge = 0; edge < 4; ++edge) {
    const int value = EdgeValue(node, edge);
    TRectNode** link = &heads_[edge];
    while (*link && EdgeValue(*link, edge) < value) link = &(*link)->next[edge];
    node->next[edge] = *link;
    *link = node;
  }
}

void TRectList::RemoveRect(IPlacedWindow* window) {
  if (!heads_[eLeft]) throw EQueryError("Error: Tried to remove from empty rectangle list");
  TRectNode* node = heads_[eLeft];
  while (node && node->window != window) node = node->next[eLeft];
  if (!node) RaiseAssertion("Error: Tried to remove non-existent rectangle!", __LINE__, "RECTMGR");
  for (int edge = 0; edge < 4; ++edge) {
    TRectNode** link = &heads_[edge];
    while (*link && *link != node) link = &(*link)->next[edge];
    if (*link) *link = node->next[edge];
  }
  delete node;
}

TRectNode* TRectList::GetNextEdge(int edge, int value) const {
  TRectNode* n = heads_[edge];
  while (n && EdgeValue(n, edge) < value) n = n->next[edge];
  return n;
}

std::vector<TRectNode*> TRectList::FindOverlapping(const RECT& r) const {
  std::vector<TRectNode*> collected;
  auto collect = [&](TRectNode* n) {
    if (Meets(n->window->Bounds(), r) && std::find(collected.begin(), collected.end(), n) == collected.end())
      collected.push_back(n);
  };
  // r's bottom line belongs to the next pixel, as the windows' bounds do.
  const int bottom = r.bottom - 1;
  for (TRectNode* n = GetNextEdge(eBottom, r.top); n; n = n->next[eBottom]) {
    collect(n);
    // The first window ending below r has already been tested when the loop stops here.
    if (!(bottom >= EdgeValue(n, eBottom))) break;
  }
  TRectNode* top = GetNextEdge(eTop, 0);
  if (!top) throw EQueryError("Error adding table. GetNextEdge( eTop ) returned nil!");
  // With r.bottom 100, a window starting at 99 is still tested and one starting at 100 ends the
  // walk.
  for (TRectNode* n = top; n && bottom >= EdgeValue(n, eTop); n = n->next[eTop]) collect(n);
  std::vector<TRectNode*> ordered;
  int walked = 0;
  for (TRectNode* n = heads_[eLeft]; n && walked < count_; n = n->next[eLeft], ++walked)
    if (std::find(collected.begin(), collected.end(), n) != collected.end()) ordered.push_back(n);
  return ordered;
}

}  // namespace vorn::queryeditor
