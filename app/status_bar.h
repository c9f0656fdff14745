// The main frame's status bar: the message pane first, then the indicators
// of the active window's template; a progress bar that long table work
// shows inside the message pane; and the record position text that the
// indicators and the table driver show.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/framework/common_controls.h"
#include "host/framework/status_bar.h"

namespace vorn {

class CFrameWnd;

// A progress control whose positions are divided by `divisor`, so that a
// total above 65535 still fits its range.
class CProgressCtrlForStatusBar : public CProgressCtrl {
 public:
  int divisor = 1;
};

class CSystemStatusBar : public CStatusBar {
  VORN_MESSAGE_MAP()

 public:
  ~CSystemStatusBar() override;
  int reserved = 0;
  CProgressCtrlForStatusBar* progress = nullptr;

 private:
  LRESULT OnSetText(WPARAM, LPARAM lParam);
};

inline constexpr UINT kStatusProgressId = 0xFFFF;

// Shows or advances the progress bar in the message pane; `label` only
// sets the bar's left edge (callers show it as the message). Throttled
// calls set the position only at 1, at multiples of SET ODOMETER's
// interval and at the total; at the total the bar goes away. A total of 0
// shows an empty bar.
void StatusBarProgress(CSystemStatusBar* bar, std::u16string_view label, int64_t total, int64_t current,
                       bool throttled);
void RemoveStatusBarProgress(CSystemStatusBar* bar);

// The record position text is the engine's FormatRecordStatusText (engine/services/app.h).

// The message pane of the main frame: a string resource, a text, nothing;
// `updateNow` repaints the bar at once.
void SetStatusMessage(CFrameWnd* frame, unsigned stringId, bool updateNow);
void SetStatusText(CFrameWnd* frame, const std::u16string& text, bool updateNow);
void ClearStatusMessage(CFrameWnd* frame, bool updateNow);
// The indicators of a template's set (0 is the message pane), every pane emptied.
void SetTemplateStatusPanes(CStatusBar* bar, const UINT* ids, int count);
// Back to the message pane alone.
void ResetStatusBarPanes(CStatusBar* bar);

}  // namespace vorn
