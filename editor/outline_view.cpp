/*
 * Lets the outline parser read a live editor view and keeps a registry of which outline belongs to
 * which view. Text and cursor are asked from the view at each call, with fixed answers when there
 * is none. The registry holds plain pointers and owns neither side, so an entry has to be removed
 * before its outline is destroyed.
 */
#include "editor/outline_view.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace vorn::editor {

namespace {

std::unordered_map<CScrivoView*, CParseInfo*>& OutlinesOfViews() {
  static std::unordered_map<CScrivoView*, CParseInfo*> outlines;
  return outlines;
}

// The view that owns a position of the ring (the position is the first
// member of the view's link).
CScrivoView* OutlineViewOf(ViewPosition* position) {
  return position == nullptr ? nullptr : reinterpret_cast<ViewLink*>(position)->view;
}

}  // namespace

int32_t ViewOutlineText::LineCount() {
  EditKernelState* k = view_ != nullptr ? view_->Instance() : nullptr;
  return k != nullptr ? k->lineCount : 0;
}

// Gives 8 without a positive tab interval and caps larger ones at 16: 4 stays 4, 20 becomes 16.
int ViewOutlineText::TabWidth() {
  EditKernelState* k = view_ != nullptr ? view_->Instance() : nullptr;
  if (k == nullptr || k->tabStops == nullptr || k->tabStops->interval <= 0) return 8;
  return std::min<int>(k->tabStops->interval, 16);
}

std::u16string ViewOutlineText::LineText(int32_t line, int room) {
  if (view_ == nullptr || room <= 0) return {};
  // The unique_ptr takes over the returned array and frees it; null counts as an empty line.
  std::unique_ptr<char16_t[]> text(view_->GetTextAt(line, std::min(room, 65534)));
  if (!text) return {};
  return std::u16string(text.get());
}

int ViewOutlineText::LineLength(int32_t line) { return view_ != nullptr ? view_->GetLineLength(line) : 0; }

int32_t ViewOutlineText::CursorLine() { return view_ != nullptr ? view_->Position()->cursorLine : 1; }
int ViewOutlineText::CursorColumn() { return view_ != nullptr ? view_->Position()->cursorColumn : 1; }
int32_t ViewOutlineText::TopLine() { return view_ != nullptr ? view_->Position()->firstVisibleLine : 1; }

void RegisterViewOutline(CScrivoView* view, CParseInfo* outline) {
  if (outline == nullptr)
    OutlinesOfViews().erase(view);
  else
    OutlinesOfViews()[view] = outline;
}

void UnregisterViewOutline(CScrivoView* view) { OutlinesOfViews().erase(view); }

CParseInfo* ViewOutline(CScrivoView* view) {
  // Uses find because operator[] would add an entry for an unknown view.
  auto it = OutlinesOfViews().find(view);
  return it == OutlinesOfViews().end() ? nullptr : it->second;
}

// EnsureContentArray rebuilds an emptied outline at its next use. The walk ends at null or back at
// the start, and views without an outline are passed over.
void InvalidateContentArrays(CScrivoView* view) {
  if (view == nullptr) return;
  ViewPosition* first = view->Position();
  ViewPosition* p = first;
  do {
    if (CParseInfo* outline = ViewOutline(OutlineViewOf(p))) outline->Clear();
    p = p->nextView;
  } while (p != nullptr && p != first);
}

}  // namespace vorn::editor
