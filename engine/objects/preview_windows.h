// File previews: a file shown inside a window that belongs to someone else
// (the project explorer's preview area, a file dialog's). By the file's kind
// a form or report runs and its view is moved into the target, a table
// opens in the table designer or a browse form, an image in the image
// viewer; when nothing results, a CErrorView inside the target paints the
// reason (or string 35350). The openers of other layers are reached through
// engine/services/previews.h. Both entry points answer the window that now
// lives in the target.
#pragma once
#include <string>
#include <string_view>

#include "host/framework/view.h"

namespace vorn {

// The explanatory view: a child covering the target's client area, with the
// I-beam cursor and the window colour behind its centred text.
class CErrorView : public CView {
 public:
  // Makes the view in the target; null when the window cannot be made.
  static CErrorView* Make(std::u16string text, HWND target);
  void OnDraw(CDC* dc) override;
  const std::u16string& Text() const { return text_; }

 private:
  explicit CErrorView(std::u16string text) : text_(std::move(text)) {}
  std::u16string text_;
};

// The program-wide preview state: set while a preview opens; a form window
// made meanwhile registers itself in `formWindow`.
struct PreviewState {
  bool opening = false;
  HWND formWindow = nullptr;
};
PreviewState& Preview();

HWND OpenSourceViewer(HWND target, std::u16string_view file);
HWND OpenErrorViewFor(HWND target, std::u16string_view file, int mode);

}  // namespace vorn
