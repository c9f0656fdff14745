// The two-pane command window: the input pane where lines are typed and
// run, the results pane that shows the screen output, and the 5-pixel
// separator between them that can be dragged. The split's direction and
// share, the window's position and its open, minimized and maximized states
// are kept in section CommandWindow of the settings file. Pane positions:
// 0 and 1 upper and lower panes, 2 and 3 left and right; an even position
// puts the input pane first; 4 leaves the panes where they are.
//
// Until the command editor and the output window exist, the input pane is a
// multi-line edit whose Enter runs the caret's line, and the results pane a
// read-only multi-line edit without the edit's default limit that keeps the
// last kResultsPaneLimit characters (the oldest lines go first).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

inline constexpr int kSeparatorSize = 5;
inline constexpr size_t kResultsPaneLimit = 1000000;

// PaneRatio in percent as the split's share: above 0 and at most 100, else 0.5.
float PaneRatioOfPercent(int percent);
// PanePosition: 0 to 4, any other value 0.
int PanePositionOf(int value);
bool IsSideBySide(int position);  // positions 2 and 3

// Where the panes lie in a client area of `width` by `height`.
struct PaneRects {
  RECT input, separator, results;
};
PaneRects LayOutPanes(int position, float ratio, int width, int height);
// The share after the separator was dragged by `offset` pixels along the
// split in a client `size` pixels long: the first pane's size grown by the
// offset, kept within the view.
float DraggedRatio(float ratio, int size, int offset);
// The separator's five lines along its length: black, white, dark grey,
// light grey, black.
void PaintSeparator(HDC dc, const RECT& bar, bool sideBySide);

// Appends to a results pane's edit, the oldest lines dropped beyond the limit.
void AppendToResultsPane(HWND edit, std::u16string_view text, size_t limit = kResultsPaneLimit);

// The command window's frame while it exists (null otherwise).
HWND CommandWindowFrameHandle();
void SetCommandWindowFrameHandle(HWND frame);

}  // namespace vorn
