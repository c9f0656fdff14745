// What other parts of the system ask of an Editor through its interfaces:
// a control whose memo an Editor shows in a viewer form talks to that
// Editor as its memo editor (IMemoEditor, 260), and a grid whose cell an
// Editor edits gives it the window its navigation keys and its "clicked"
// and "left" notes go to (IColumnEditor, 292). The number after each
// operation is its slot.
#pragma once
#include <cstdint>

#include "engine/objects/supports.h"
#include "host/os/user_types.h"

namespace vorn {

class CPellanPanelObject;
class CWnd;

struct IMemoEditor : ISupports {
  // The control the Editor edits for; `viewer` marks the Editor as that
  // control's viewer (it then tells its host when it is left).
  virtual void SetMemoOwner(bool viewer, CPellanPanelObject* owner) = 0;  // 0
  // The edited text is taken: nothing is modified any more. Answers 1.
  virtual int AcceptMemo() = 0;                                         // 1
  // The frame the Editor is shown in (its form's window); null without one.
  virtual CWnd* OwnerFrame() = 0;                                       // 2
  virtual int32_t MemoViewerKind() = 0;                                 // 3: 3, an editor
  virtual bool MemoIsModified() = 0;                                    // 4
  virtual int MemoSlot5() = 0;                                          // 5: 0
  // The size the content has of itself: none (both 0), answers 0.
  virtual int MemoNaturalSize(int32_t* width, int32_t* height) = 0;     // 6
  virtual int MemoCanClose() = 0;                                       // 7: 1
  virtual void CloseOwnerFrame() = 0;                                   // 8
};

// Window messages the Editor sends the window it serves.
// kMessageEditorToHost: wParam 0 when the editor is clicked, 1 when it is
// left (lParam's high half: the key word of a leaving key).
inline constexpr UINT kMessageEditorToHost = 5114;

struct IColumnEditor : ISupports {
  virtual void SetHostWindow(HWND host) = 0;  // 0
  virtual HWND GetHostWindow() = 0;           // 1
};

}  // namespace vorn
