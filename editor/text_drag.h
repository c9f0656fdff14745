// Drag and drop of text between source editors: a marked block pressed
// and dragged with the left button moves (Ctrl copies, Shift+Ctrl drops
// nothing), with the right button a menu at the drop asks whether to move
// or copy. The dragged data offers the block as ANSI text, its block type
// in the editor's private format and, to targets that take files only, a
// temporary file holding the text (made on demand, private to the user,
// removed when the drag ends). A drop inside the dragged block itself is
// refused. Files dropped on an editor: a ".txt" file's text is inserted at
// the cursor; other files go to the main frame, which opens them.
#pragma once

#include "host/os/drag_drop.h"

namespace vorn::editor {

class CScrivoEditorPane;

class CScrivoDropTarget final : public IDropTarget {
 public:
  explicit CScrivoDropTarget(CScrivoEditorPane& pane) : pane_(pane) {}
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }  // lives with its pane
  HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

 private:
  CScrivoEditorPane& pane_;
  bool offersText_ = false;
};

// The drag of the pane's marked block with the button that pressed it
// (MK_LBUTTON or MK_RBUTTON); the effect the drop had.
DWORD BeginTextDrag(CScrivoEditorPane& pane, DWORD button);
// WM_DROPFILES on an editor: a text file's content at the cursor; false
// when the first file is not a text file (the caller passes the drop on).
bool DropTextFile(CScrivoEditorPane& pane, HDROP drop);

}  // namespace vorn::editor
