// CScrivoTabCtrl: the tab strip of an editor frame, one tab per source
// editor (the item's parameter is the editor's view). The editor of the
// selected tab sits 2 pixels inside the strip's display rectangle, which a
// sunken border surrounds; the strip erases only outside it and hands the
// focus to the selected editor.
#pragma once
#include "host/framework/common_controls.h"

namespace vorn::editor {

class CScrivoTabCtrl : public CTabCtrl {
  VORN_MESSAGE_MAP()

 public:
  bool Create(const RECT& rect, CWnd* parent, UINT id);
  // Left 4, top the first item's height + 6, right the width - 4, bottom
  // the height - 4 (client coordinates).
  RECT DisplayRect() const;
  // Where the selected editor goes: 2 pixels inside the display rectangle.
  RECT EditorRect() const;
  void SetItemText(int index, const std::u16string& text);
  std::u16string ItemText(int index) const;

 private:
  LRESULT OnEraseBackground(WPARAM wParam, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
};

}  // namespace vorn::editor
