// The arithmetic of the picture controls: where a picture lands in a
// rectangle by alignment, the scroll ranges of a field viewer (a bar
// narrows the other side), the origin a scroll code gives; the Sound's
// layout of its frame and buttons; the Rectangle's dialog code.
#include "controls/media/image.h"

#include <gtest/gtest.h>

#include "controls/media/rectangle.h"
#include "controls/media/sound_control.h"
#include "forms/core/form_window.h"
#include "host/os/window_tree.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ImagePlacement, EachAlignmentPlacesA120By80PictureInA200By150Box) {
  const RECT box{0, 0, 200, 150};
  const SIZE picture{120, 80};
  const struct {
    int32_t alignment;
    RECT target;
  } cases[] = {
      {0, {0, 0, 200, 150}},    // stretched
      {1, {0, 0, 120, 80}},     // at its size, top left
      {2, {40, 35, 160, 115}},  // centred
      {3, {0, 8, 200, 141}},    // 200 x 133, centred
      {4, {0, 0, 120, 80}},     // the control takes the picture's size
      {9, {0, 0, 120, 80}},     // others as 1
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(ImageTargetRect(c.alignment, box, picture), c.target)) << c.alignment;
  // Centred and longer than the box: cut to it from its edge.
  EXPECT_TRUE(Same(ImageTargetRect(2, box, SIZE{300, 100}), RECT{0, 25, 200, 125}));
}

TEST(ImagePlacement, ScrollRangesFollowTheFourCasesOfTheBars) {
  const int v = 16, s = 16;
  // 800 x 600 in 400 x 300: both bars.
  ImageScrollRanges r = ImageScrollRangesFor({800, 600}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal, 400 + v);
  EXPECT_EQ(r.vertical, 300 + s);
  // Only wider; its bar then makes it too high as well.
  r = ImageScrollRangesFor({500, 295}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal, 100 + v);
  EXPECT_EQ(r.vertical, 295 - (300 - s));
  // Only wider, low enough for the bar: no vertical range.
  r = ImageScrollRangesFor({500, 200}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal, 100);
  EXPECT_EQ(r.vertical, 0);
  // Only higher, and the bar leaves it narrow enough.
  r = ImageScrollRangesFor({300, 500}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal, 0);
  EXPECT_EQ(r.vertical, 200);
  // Neither.
  r = ImageScrollRangesFor({100, 100}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal + r.vertical, 0);
}

TEST(ImagePlacement, AScrollCodeMovesTheOriginWithinThePicture) {
  // A tenth of a 300-pixel client is a line.
  EXPECT_EQ(ImageScrollOrigin(SB_LINEDOWN, 0, 0, 300, 600), 30);
  EXPECT_EQ(ImageScrollOrigin(SB_LINEUP, 10, 0, 300, 600), 0);
  EXPECT_EQ(ImageScrollOrigin(SB_PAGEDOWN, 250, 0, 300, 600), 300);
  EXPECT_EQ(ImageScrollOrigin(SB_THUMBTRACK, 0, 123, 300, 600), 123);
  EXPECT_EQ(ImageScrollOrigin(SB_BOTTOM, 0, 0, 300, 600), 300);
  // A picture smaller than the client never scrolls.
  EXPECT_EQ(ImageScrollOrigin(SB_BOTTOM, 0, 0, 300, 200), 0);
  EXPECT_EQ(ImageScrollOrigin(99, 40, 0, 300, 600), 40);
}

using MediaControlsTest = FormFixture;

TEST_F(MediaControlsTest, TheSoundCentresItsFrameAndButtonsOrKeepsThemFiveIn) {
  CDefFormWind* form = RunningFormWindow(500, 300);
  const struct {
    RECT place;
    POINT frame, stop, play;
  } cases[] = {
      {{0, 0, 300, 100}, {45, 15}, {61, 37}, {155, 37}},
      {{0, 120, 150, 170}, {5, 5}, {21, 27}, {115, 27}},
  };
  for (const auto& c : cases) {
    auto* sound = new CPellanSound(form);
    sound->SetPixelRect(c.place);
    sound->CreateWindowIfNeeded();
    ASSERT_NE(sound->WindowHandle(), nullptr);
    auto at = [&](CWnd& child) {
      RECT r{};
      GetWindowRect(child.hwnd, &r);
      POINT p{r.left, r.top};
      ScreenToClient(sound->WindowHandle(), &p);
      return p;
    };
    const POINT frame = at(sound->Frame()), stop = at(sound->StopButton()), play = at(sound->PlayButton());
    EXPECT_EQ(frame.x, c.frame.x);
    EXPECT_EQ(frame.y, c.frame.y);
    EXPECT_EQ(stop.x, c.stop.x);
    EXPECT_EQ(stop.y, c.stop.y);
    EXPECT_EQ(play.x, c.play.x);
    EXPECT_EQ(play.y, c.play.y);
    // Nothing linked: play is off.
    EXPECT_FALSE(IsWindowEnabled(sound->PlayButton().hwnd));
  }
  form->Release();
}

TEST_F(MediaControlsTest, ARectangleIsAStaticThatNeverTakesTheFocus) {
  CDefFormWind* form = RunningFormWindow(300, 200);
  auto* box = new CPellanBox(form);
  box->SetPixelRect({10, 10, 110, 60});
  box->CreateWindowIfNeeded();
  ASSERT_NE(box->WindowHandle(), nullptr);
  EXPECT_EQ(SendMessageW(box->WindowHandle(), WM_GETDLGCODE, 0, 0), 256);
  EXPECT_EQ(GetWindowLongW(box->WindowHandle(), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(CPellanBox::HatchOfPattern(0), -1);
  EXPECT_EQ(CPellanBox::HatchOfPattern(3), HS_DIAGCROSS);
  EXPECT_EQ(CPellanBox::HatchOfPattern(9), HS_BDIAGONAL);
  form->Release();
}

}  // namespace
}  // namespace vorn
