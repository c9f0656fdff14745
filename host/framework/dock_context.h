// CDockContext: how a dockable bar moves between the dock bars of its frame
// and floating. A drag (a press outside the bar's tools, or on a floating
// frame's caption) keeps the capture on the bar and draws the bar's
// outline on the screen's context as the pointer moves: over a dock bar
// the bar would dock at (its edge strip when empty) the outline takes
// that side's shape, elsewhere the floating shape; Ctrl keeps it floating.
// Letting go docks or floats the bar there; a drag that never moved does
// nothing; Escape, a right click or a lost capture cancels it. A double click toggles between
// the last dock bar and the last floating place.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

class CControlBar;
class CDockBar;

class CDockContext {
 public:
  explicit CDockContext(CControlBar* bar) : bar_(bar) {}
  ~CDockContext();
  CDockContext(const CDockContext&) = delete;
  CDockContext& operator=(const CDockContext&) = delete;

  void StartDrag(POINT screen);
  void ToggleDocking();
  bool Tracking() const { return tracking_; }
  // A message to the bar while dragging; true when the drag took it.
  bool OnTrackMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Ends a drag without moving the bar (Escape, a right click, a lost capture).
  void CancelDrag();

  // Remembered for the toggle: the last dock bar and place, the last
  // floating frame's top left.
  UINT lastDockBarId = 0;
  RECT lastDockRect{};
  bool hasDockRect = false;
  POINT lastFloatPoint{};
  bool hasFloatPoint = false;

 private:
  void Move(POINT screen, bool keepFloating);
  void Finish(POINT screen, bool keepFloating);
  void DrawOutline();
  CDockBar* DockBarUnder(const RECT& rect) const;
  RECT FloatingRect(POINT topLeft) const;
  RECT DockedRect(const CDockBar* target, POINT topLeft) const;

  CControlBar* bar_;
  bool tracking_ = false, moved_ = false, drawn_ = false;
  POINT start_{}, grab_{};  // the press, and its offset in the outline
  RECT outline_{};
  CDockBar* target_ = nullptr;
};

}  // namespace vorn
