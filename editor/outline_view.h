// The outline over an editor view: the view's text as an outline text (tab
// width from its kernel, cursor and top line from its position), and the
// outlines kept by the views, so that a change of a text empties the
// outline of every view over the same kernel and each one is built again
// when next needed.
#pragma once

#include "editor/outline_parser.h"
#include "editor/scrivo_view.h"

namespace vorn::editor {

class ViewOutlineText : public OutlineText {
 public:
  explicit ViewOutlineText(CScrivoView* view) : view_(view) {}
  int32_t LineCount() override;
  int TabWidth() override;
  std::u16string LineText(int32_t line, int room) override;
  int LineLength(int32_t line) override;
  int32_t CursorLine() override;
  int CursorColumn() override;
  int32_t TopLine() override;
  CScrivoView* View() const { return view_; }

 private:
  CScrivoView* view_;
};

// The outline a view keeps (none: null).
void RegisterViewOutline(CScrivoView* view, CParseInfo* outline);
void UnregisterViewOutline(CScrivoView* view);
CParseInfo* ViewOutline(CScrivoView* view);
// Empties the outline of every view in the ring of views over the view's
// kernel.
void InvalidateContentArrays(CScrivoView* view);

}  // namespace vorn::editor
