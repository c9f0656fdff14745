// The design surface over a form window: the grid and its snapping, the
// selection marks and nibs, the mouse gestures (click, move, Shift-click,
// rubber band, sizing by a nib) injected through the window layer's input
// with the test clock, the keys, and the design operations of the control
// base that the gestures use.
#include "design/designer/form_designer.h"

#include "design/designer/form_ruler.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/builtins/settings_store.h"
#include "forms/core/design_grid.h"
#include "forms/core/designer_hook.h"
#include "forms/core/form_view.h"
#include "host/os/clipboard.h"
#include "host/os/clock.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "platform/file_resolution.h"
#include "tests/file_bytes.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Drives the design surface of a form window with injected mouse and key input or direct window
// messages, then reads the outcome from design rectangles, marks, nibs, pixels and the control
// order. DesignForm has to run before the mouse helpers, because they turn overlay coordinates
// into screen coordinates through the designer's window. The helpers pump the message queue, so a
// check after them sees the handled gesture, while SendMessage needs no pump for the command
// itself. Time is taken from the test clock, which a test moves on itself where a gesture depends
// on how long the button is held. The order and ruler fixtures further down build on this one.
struct FormDesignerTest : FormFixture {
  FormDesignerServices services;
  CDefFormWind* form = nullptr;
  CFormDesigner* designer = nullptr;

  // Snapping is on with a cell of 8 by 8 pixels and the character grid off when a test starts, so
  // the expected coordinates can be worked out by hand. The settings live outside the fixture,
  // which is why they are set again for each test.
  void SetUp() override {
    FormFixture::SetUp();
    InitSettingsFileName(u"");
    SetGrid({8, 8});
    GetFormDesignerSnapTo();
    SetFormDesignerSnapTo(1);
    GetFormDesignerGridOneCharacter();
    SetFormDesignerGridOneCharacter(0);
    UseTestClock(100000, 0);
    RegisterDesignerServices(&services);
  }
  // The base teardown runs while the services are still registered. Their pointer is withdrawn
  // afterwards, before the services member it refers to goes away with the fixture.
  void TearDown() override {
    FormFixture::TearDown();
    RegisterDesignerServices(nullptr);
    CDesignerHook::ForgetRedirects();
    UseRealClock();
  }
  static void SetGrid(SettingPair cell) {
    GetFormDesignerGridPixelUnits();
    SetFormDesignerGridPixelUnits(cell);
  }
  // A design form of 400 x 300 with its overlay, and controls at the
  // rectangles (view coordinates), made before the overlay.
  std::vector<TestControl*> DesignForm(const std::vector<RECT>& rects, int kind = kKindEntryField) {
    // IsWindowVisible, which the nib and ruler checks use, is true only when the parent windows
    // are shown as well.
    ShowWindow(frameHandle, SW_SHOW);
    form = NewFormWindow();
    // Run mode is switched off before the window is created, so the form is in design mode from
    // its creation on.
    form->SetRunMode(false);
    EXPECT_TRUE(form->CreateFormWindow());
    form->MoveWindow(0, 0, 400, 300);
    ShowWindow(form->hwnd, SW_SHOW);
    std::vector<TestControl*> controls;
    // The returned vector keeps the order of the rectangles, so controls[i] in a test belongs to
    // the i-th rectangle. The pointers in it are plain references to the controls and free
    // nothing.
    for (const RECT& r : rects) {
      auto* c = new TestControl(form->View(), kind);
      c->SetPixelRect(r);
      c->CreateWindowIfNeeded();
      controls.push_back(c);
    }
    designer = CFormDesigner::AttachTo(form);
    EXPECT_NE(designer, nullptr);
    Pump();
    return controls;
  }
  // Takes a point in the overlay's client area. The parameter is a copy, so the caller's point
  // stays in overlay coordinates.
  POINT Screen(POINT at) const {
    ClientToScreen(designer->hwnd, &at);
    return at;
  }
  // The pointer is moved to the spot before the button goes down, as with a real mouse.
  // StartNewClick precedes each press, which matters when a test presses the same spot twice while
  // the test clock stands still.
  void Down(POINT at) {
    const POINT s = Screen(at);
    InjectMouseMove(s.x, s.y);
    StartNewClick();
    InjectMouseButton(0, true, s.x, s.y);
    Pump();
  }
  void MoveTo(POINT at) {
    const POINT s = Screen(at);
    InjectMouseMove(s.x, s.y);
    Pump();
  }
  // The pointer moves to the release point first, so a running gesture gets one more move before
  // it ends. A test that wants nothing changed must therefore release at a point that changes
  // nothing.
  void Up(POINT at) {
    const POINT s = Screen(at);
    InjectMouseMove(s.x, s.y);
    InjectMouseButton(0, false, s.x, s.y);
    Pump();
  }
  // The clock does not advance between press and release, so the hold time is 0 ms and stays below
  // the delay after which a control can be moved.
  void Click(POINT at) {
    Down(at);
    Up(at);
  }
  // A key pressed here stays down until the call with false. It is used for the modifiers, Shift
  // and Ctrl, whose state the designer looks up; arrow, page and Escape keys go to the form as
  // WM_KEYDOWN messages instead.
  void Key(int key, bool down) {
    InjectKey(key, down);
    Pump();
  }
  RECT DesignRect(CPellanPanelObject* c) { return c->GetDesignRect(); }
};

// Gives left, top, right and bottom, not a width and height: "40,40,120,64" is 80 wide and 24
// high. Comparing texts lets a failed check print both rectangles.
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(DesignGrid, SnappingRoundsToTheNearestCrossingAndUpWhenAsked) {
  // A value halfway between two crossings goes to the lower one: with a cell of 8, 4 gives 0 and
  // 12 gives 8, while 5 and 13 go up. With up set, 1 gives 8 and -1 gives 0, but 8 already lies on
  // a crossing and stays.
  struct Case {
    int value;
    bool up;
    int snapped;
  } cases[] = {{3, false, 0},  {4, false, 0}, {5, false, 8},  {12, false, 8}, {13, false, 16},
               {1, true, 8},   {8, true, 8},  {0, false, 0},  {-3, false, 0}, {-5, false, -8},
               {-13, false, -16}, {-1, true, 0}};
  for (const Case& c : cases) EXPECT_EQ(SnapCoordinate(c.value, 8, c.up), c.snapped) << c.value << " " << c.up;
  // Cells that do not divide 2^32 snap left of the origin like right of it.
  EXPECT_EQ(SnapCoordinate(-7, 10, false), -10);
  EXPECT_EQ(SnapCoordinate(-4, 10, false), 0);
  // A cell of 1 has a crossing at every pixel, so the value comes back unchanged.
  EXPECT_EQ(SnapCoordinate(7, 1, false), 7);
}

TEST_F(FormDesignerTest, TheGridCellFollowsTheSettingsAndShiftStopsSnapping) {
  DesignForm({});
  EXPECT_EQ(GetGridCell(form, false).cx, 8);
  // 13 lies 3 from 16 and 5 from 8, so it goes to 16; 3 is nearer to 0. The two axes snap
  // separately.
  POINT p{13, 3};
  SnapToGrid(form, p, false);
  EXPECT_EQ(p.x, 16);
  EXPECT_EQ(p.y, 0);
  Key(VK_SHIFT, true);
  // SnapToGrid writes into the point it is given, so the point has to be set afresh.
  p = {13, 3};
  SnapToGrid(form, p, false);
  EXPECT_EQ(p.x, 13) << "nothing snaps while Shift is held";
  Key(VK_SHIFT, false);
  // With snapping off the cell shrinks to one pixel, which makes every pixel a crossing. The
  // second argument asks for the real cell despite that.
  SetFormDesignerSnapTo(0);
  EXPECT_EQ(GetGridCell(form, false).cx, 1);
  EXPECT_EQ(GetGridCell(form, true).cx, 8) << "the align commands force the grid";
  SetFormDesignerSnapTo(1);
  SetFormDesignerGridOneCharacter(1);
  const SIZE chars = GetGridCell(form, false);
  // The character grid takes its cell from the form's character units, two wide and one high, and
  // not from the 8 by 8 pixel setting.
  EXPECT_EQ(chars.cx, 2 * form->CharUnitWidth());
  EXPECT_EQ(chars.cy, form->CharUnitHeight());
  // The character grid must be off again, or the pixel cell of 0 set next would not be the one in
  // use.
  SetFormDesignerGridOneCharacter(0);
  SetGrid({0, 0});
  EXPECT_EQ(GetGridCell(form, false).cx, 1) << "a cell of 0 becomes 1";
  EXPECT_EQ(GetGridCell(form, false).cy, 1);
}

TEST_F(FormDesignerTest, ASelectedControlGetsEightMarksAndItsNibs) {
  auto controls = DesignForm({{10, 10, 50, 30}, {100, 100, 106, 130}});
  controls[0]->SetSelected(true);
  // The order is top left, top middle, top right, left, right, bottom left, bottom middle, bottom
  // right. The marks are 5 pixels square and lie just outside the control, so the first ends at
  // its corner (10, 10). The top middle one starts at (10 + 50 - 5) / 2 = 27, rounded down.
  const std::vector<std::string> expected = {"5,5,10,10",   "27,5,32,10",  "50,5,55,10",  "5,17,10,22",
                                             "50,17,55,22", "5,30,10,35",  "27,30,32,35", "50,30,55,35"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Text(controls[0]->MarkRects()[i]), expected[static_cast<size_t>(i)]) << i;
    RECT nib{};
    GetWindowRect(designer->Nib(i).hwnd, &nib);
    // GetWindowRect answers in screen coordinates. Mapping two points converts both corners of the
    // rectangle to the overlay, where the marks are measured.
    MapWindowPoints(nullptr, designer->hwnd, reinterpret_cast<POINT*>(&nib), 2);
    EXPECT_EQ(Text(nib), expected[static_cast<size_t>(i)]) << "nib " << i;
    EXPECT_TRUE(IsWindowVisible(designer->Nib(i).hwnd));
  }
  EXPECT_EQ(Designer().SelectedCount(form), 1);
  EXPECT_EQ(Designer().SelectedControl(form, 0), controls[0]);
  // A control 6 pixels wide: its top and bottom middle marks meet the corners.
  controls[0]->SetSelected(false);
  // From 100 to 106 there are 6 pixels between the corner marks, too few for another mark of 5
  // with space around it, so marks 1 and 6 are empty. The height of 30 leaves room for the side
  // marks, such as mark 3.
  controls[1]->SetSelected(true);
  EXPECT_TRUE(IsRectEmpty(&controls[1]->MarkRects()[1]));
  EXPECT_TRUE(IsRectEmpty(&controls[1]->MarkRects()[6]));
  EXPECT_FALSE(IsRectEmpty(&controls[1]->MarkRects()[3]));
}

TEST_F(FormDesignerTest, NibsAreSolidWithAWhiteCentreWhenActiveAndGreyWhenLocked) {
  auto controls = DesignForm({{40, 40, 120, 70}});
  controls[0]->SetSelected(true);
  // The nibs are placed by a direct call with the control's own marks, so the test sets the locked
  // and active looks without going through a gesture.
  const RECT* marks = controls[0]->MarkRects();
  struct Case {
    bool locked, active;
    COLORREF centre;
  } cases[] = {{false, false, GetSysColor(COLOR_BTNTEXT)},
               {false, true, RGB(255, 255, 255)},
               {true, false, RGB(0xC0, 0xC0, 0xC0)}};
  for (const Case& c : cases) {
    designer->PlaceSizingNibs(marks, c.locked, c.active);
    // The nib has to be painted before its pixels are read. In a nib of 5 by 5 pixels, (2, 2) is
    // the centre and (0, 0) the border; in the plain state both have the same colour.
    Pump();
    HWND nib = designer->Nib(0).hwnd;
    HDC dc = GetDC(nib);
    EXPECT_EQ(GetPixel(dc, 2, 2), c.centre) << c.locked << c.active;
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNTEXT));
    ReleaseDC(nib, dc);
  }
}

TEST_F(FormDesignerTest, AClickSelectsAndAHeldDragMovesBySnappedSteps) {
  auto controls = DesignForm({{40, 40, 120, 64}, {40, 100, 120, 124}, {200, 40, 280, 64}});
  // Press and release in the square, quickly: selected, not moved.
  Down({80, 48});
  // 300 ms is past the 201 ms before which moves are ignored, so here it is the short way of one
  // pixel that keeps the control in place.
  AdvanceTestClock(300);
  MoveTo({81, 49});
  Up({81, 49});
  EXPECT_TRUE(controls[0]->IsSelected());
  EXPECT_EQ(Text(DesignRect(controls[0])), "40,40,120,64");
  EXPECT_EQ(designer->Mode(), CFormDesigner::kIdle);
  EXPECT_EQ(GetCapture(), nullptr);
  // A move before 201 ms is ignored, even far away.
  Down({80, 48});
  AdvanceTestClock(100);
  MoveTo({150, 90});
  // The press has already captured the mouse, although the move itself was ignored.
  EXPECT_EQ(GetCapture(), designer->hwnd);
  // Let go at the point of the press, so the move inside Up cannot shift the control either.
  Up({80, 48});
  EXPECT_EQ(Text(DesignRect(controls[0])), "40,40,120,64");
  // Pressed on a crossing, held still 601 ms, let go 17 right and 9 down.
  Down({80, 48});
  AdvanceTestClock(601);
  // This move goes nowhere. It gives the surface a mouse message after the 601 ms while the
  // pointer is still at the press point; otherwise the first message would already be 17 pixels
  // away.
  MoveTo({80, 48});
  MoveTo({97, 57});
  Up({97, 57});
  // The pointer at (97, 57) snaps to (96, 56), which is 16 right and 8 down of the press at (80,
  // 48). The control moves by that much, 40 to 56 and 40 to 48, and keeps its size of 80 by 24.
  EXPECT_EQ(Text(DesignRect(controls[0])), "56,48,136,72");
  EXPECT_EQ(GetCapture(), nullptr);
  RECT clip{};
  GetClipCursor(&clip);
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(IsWindowVisible(designer->Nib(0).hwnd)) << "the nibs come back at the new place";
  // The first mark ends at the new corner (56, 48), so it starts 5 pixels before it on each axis.
  EXPECT_EQ(Text(controls[0]->MarkRects()[0]), "51,43,56,48");
}

TEST_F(FormDesignerTest, ShiftClickTogglesAControlAndSeveralShowCornerMarks) {
  auto controls = DesignForm({{40, 40, 120, 64}, {40, 100, 120, 124}});
  Click({60, 50});
  EXPECT_EQ(designer->GetSelectedCount(), 1);
  // Shift is held over the whole click, press and release, and let go before the checks so that it
  // does not affect later steps.
  Key(VK_SHIFT, true);
  Click({60, 110});
  Key(VK_SHIFT, false);
  EXPECT_EQ(designer->GetSelectedCount(), 2);
  EXPECT_FALSE(IsWindowVisible(designer->Nib(0).hwnd)) << "no nibs for several";
  Pump();
  // The corner marks in dark grey on the controls' corners.
  HDC dc = GetDC(designer->hwnd);
  // (41, 41) lies just inside the top-left corner of the first control. (118, 122) lies just
  // inside the bottom-right corner, (120, 124), of the second.
  EXPECT_EQ(GetPixel(dc, 41, 41), RGB(64, 64, 64));
  EXPECT_EQ(GetPixel(dc, 118, 122), RGB(64, 64, 64));
  ReleaseDC(designer->hwnd, dc);
  Key(VK_SHIFT, true);
  // The same Shift-click that added the second control now takes it out, because it is selected
  // already.
  Click({60, 110});
  Key(VK_SHIFT, false);
  EXPECT_EQ(designer->GetSelectedCount(), 1);
  EXPECT_FALSE(controls[1]->IsSelected());
  EXPECT_TRUE(IsWindowVisible(designer->Nib(0).hwnd)) << "one again: the nibs return";
}

TEST_F(FormDesignerTest, ADragOnEmptyGroundSelectsWhatLiesWhollyInside) {
  auto controls = DesignForm({{40, 40, 120, 64}, {40, 100, 120, 124}, {200, 40, 280, 64}});
  // (20, 20) lies on no control, so the press starts a band and not a move.
  Down({20, 20});
  AdvanceTestClock(300);
  MoveTo({100, 100});
  EXPECT_EQ(designer->Mode(), CFormDesigner::kBand);
  // The band from (20, 20) to (130, 130) holds the first two controls, which end at (120, 64) and
  // (120, 124). The third starts at x 200.
  MoveTo({130, 130});
  Up({130, 130});
  EXPECT_TRUE(controls[0]->IsSelected());
  EXPECT_TRUE(controls[1]->IsSelected());
  EXPECT_FALSE(controls[2]->IsSelected()) << "outside the band";
  EXPECT_EQ(designer->GetSelectedCount(), 2);
  EXPECT_EQ(GetCapture(), nullptr);
  // Edges that touch count as inside.
  Down({40, 40});
  Up({40, 40});
  Down({30, 30});
  // The right and bottom edges of the band, 120 and 64, are exactly those of the first control.
  MoveTo({120, 64});
  Up({120, 64});
  EXPECT_TRUE(controls[0]->IsSelected()) << "a band that only touches the control's edges";
}

TEST_F(FormDesignerTest, DraggingTheBottomRightNibPastTheCornerNormalises) {
  auto controls = DesignForm({{80, 80, 160, 104}});
  // The control has to be selected first, because the nibs are shown for a selected control and
  // placed at its marks.
  Click({100, 90});
  RECT nib{};
  GetWindowRect(designer->Nib(7).hwnd, &nib);
  MapWindowPoints(nullptr, designer->hwnd, reinterpret_cast<POINT*>(&nib), 2);
  // The press lands inside the nib's own window, at (162, 106), since the nib starts at the
  // control's corner (160, 104).
  Down({nib.left + 2, nib.top + 2});
  EXPECT_EQ(designer->Mode(), CFormDesigner::kSizing);
  MoveTo({200, 150});
  // The pointer crosses the fixed top-left corner on both axes within one drag. 44 is halfway
  // between 40 and 48 and goes down to 40. The old corner (80, 80) then becomes the bottom right
  // of the normalised rectangle.
  MoveTo({30, 40});
  Up({30, 40});
  // (30 + 4, 40 + 4) snaps to (32, 40): the corner moved past the top-left.
  EXPECT_EQ(Text(DesignRect(controls[0])), "32,40,80,80");
  EXPECT_EQ(designer->Mode(), CFormDesigner::kIdle);
}

TEST_F(FormDesignerTest, GesturesThatDoNotApplyChangeNothingAndAnEmptyControlStaysSelectable) {
  auto controls = DesignForm({{80, 80, 160, 104}});
  // A mouse-up without a gesture is ignored.
  const POINT up = Screen({300, 200});
  InjectMouseButton(0, false, up.x, up.y);
  Pump();
  EXPECT_EQ(designer->GetSelectedCount(), 0);
  // Escape during a move puts everything back and gives the mouse back.
  Down({100, 90});
  AdvanceTestClock(700);
  MoveTo({140, 120});
  // The button is still down here. Escape has to end the gesture by itself, and the release that
  // follows finds none to finish, so the old rectangle stays.
  form->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(designer->Mode(), CFormDesigner::kIdle);
  Up({140, 120});
  EXPECT_EQ(Text(DesignRect(controls[0])), "80,80,160,104");
  // The bottom-right nib dragged onto the top-left corner: an empty control.
  RECT nib{};
  GetWindowRect(designer->Nib(7).hwnd, &nib);
  MapWindowPoints(nullptr, designer->hwnd, reinterpret_cast<POINT*>(&nib), 2);
  Down({nib.left + 1, nib.top + 1});
  // (76 + 4, 76 + 4) is (80, 80), the fixed top-left corner, so width and height both become 0.
  MoveTo({76, 76});
  Up({76, 76});
  EXPECT_EQ(Text(DesignRect(controls[0])), "80,80,80,80");
  // A band around it still selects it.
  Down({300, 200});
  Up({300, 200});
  EXPECT_EQ(designer->GetSelectedCount(), 0);
  Down({60, 60});
  // The clock is not advanced: unlike the move of a control, a band follows the pointer without a
  // delay.
  MoveTo({100, 100});
  Up({100, 100});
  EXPECT_TRUE(controls[0]->IsSelected());
}

TEST_F(FormDesignerTest, ArrowKeysNudgeOrSizeTheSelectionAndPagesTurn) {
  auto controls = DesignForm({{40, 40, 48, 64}});
  Click({44, 50});
  SetFormDesignerSnapTo(0);
  form->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Text(DesignRect(controls[0])), "41,40,49,64") << "one pixel without the grid";
  SetFormDesignerSnapTo(1);
  // The arrow adds a cell to the present place and does not go to the next crossing: 41 becomes
  // 49, not 48.
  form->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Text(DesignRect(controls[0])), "49,40,57,64") << "one cell with it";
  Key(VK_SHIFT, true);
  // Holding Shift stops points from snapping, yet the step here is still a whole cell: the right
  // edge goes from 57 to 65 and the left edge stays.
  form->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  Key(VK_SHIFT, false);
  EXPECT_EQ(Text(DesignRect(controls[0])), "49,40,65,64") << "Shift widens by a cell";
  // Set to a width of exactly one cell, so the first Ctrl+Left brings it to 0 and the second has
  // nothing left to take away.
  controls[0]->SetDesignRect({48, 40, 56, 64});
  Key(VK_CONTROL, true);
  form->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  form->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  Key(VK_CONTROL, false);
  EXPECT_EQ(Text(DesignRect(controls[0])), "48,40,48,64") << "never a negative width";
  // Cleared so that the flag checked below can only come from turning the pages.
  form->SetModified(false);
  for (int i = 0; i < 3; ++i) form->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(form->PageNo(), 4);
  EXPECT_TRUE(form->IsModified());
  // Page 0 is the lowest. Four steps lead there from page 4, and the other two change nothing.
  for (int i = 0; i < 6; ++i) form->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  EXPECT_EQ(form->PageNo(), 0);
}

TEST_F(FormDesignerTest, DesignRectanglesKeepAFixedHeightAndTouchingEdgesAreInside) {
  auto controls = DesignForm({{40, 40, 120, 64}});
  TestControl* c = controls[0];
  EXPECT_TRUE(c->IsInsideRect({40, 40, 120, 64}));
  EXPECT_FALSE(c->IsInsideRect({41, 40, 120, 64}));
  // The control moves by the given offset less half its size: 101 - 40 = 61 across and 51 - 12 =
  // 39 down. From (40, 40) that leads to (101, 79).
  c->OffsetCentred(101, 51);  // width 80, height 24: halves 40 and 12
  EXPECT_EQ(Text(DesignRect(c)), "101,79,181,103");
  c->SetDesignRect({10, 10, 50, 20});
  EXPECT_EQ(Text(DesignRect(c)), "10,10,50,20");
  // From here on the height is one character unit, whatever the rectangle says. The inverted
  // rectangle would be 80 high after normalising; only its top, 10, survives.
  c->SetFixedHeight(1);
  c->SetDesignRect({60, 90, 10, 10});  // inverted: normalised, the fixed height kept
  EXPECT_EQ(DesignRect(c).left, 10);
  EXPECT_EQ(DesignRect(c).top, 10);
  EXPECT_EQ(DesignRect(c).bottom - DesignRect(c).top, form->View()->CharUnitHeight());
}

// A control that can be activated in place, and answers 4035 as asked.
struct InPlaceControl : TestControl {
  using TestControl::TestControl;
  // The design surface asks with message 4035 on a click. In the test below an answer of 56 keeps
  // the inspector from being refreshed.
  LRESULT answer4035 = 0;
  int activations = 0, deactivations = 0;
  bool CanActivateInPlace() override { return true; }
  // Takes the activation without making an editor window, so the test can count the calls alone.
  bool ActivateInPlace(HWND, const RECT&, POINT) override {
    ++activations;
    return true;
  }
  void DeactivateInPlace() override { ++deactivations; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == 4035) return answer4035;
    return TestControl::WindowProc(message, wParam, lParam);
  }
};

TEST_F(FormDesignerTest, ASecondClickActivatesInPlaceAndARightClickEndsIt) {
  DesignForm({});
  // DesignForm makes plain TestControls, so the form starts empty and this control is added to its
  // view afterwards.
  auto* c = new InPlaceControl(form->View(), kKindEntryField);
  c->SetPixelRect({40, 40, 120, 64});
  c->CreateWindowIfNeeded();
  Pump();
  Click({60, 50});
  EXPECT_TRUE(c->IsSelected());
  EXPECT_EQ(c->activations, 0) << "the first click only selects";
  // Taken after the first click, so the comparison covers the second click alone.
  const int refreshes = designer->InspectorRefreshes();
  c->answer4035 = 56;
  Click({60, 50});
  EXPECT_EQ(designer->InspectorRefreshes(), refreshes) << "answered 56: no inspector refresh";
  EXPECT_EQ(c->activations, 1);
  EXPECT_TRUE(c->DesignFlag(CPellanPanelObject::kDesignActive));
  EXPECT_EQ(designer->Nib(0).active, 1) << "white nib centres";
  c->answer4035 = 0;
  POINT at = Screen({60, 50});
  // Button 1 is the right button. The pointer still lies at this spot from the last click.
  InjectMouseButton(1, true, at.x, at.y);
  InjectMouseButton(1, false, at.x, at.y);
  Pump();
  EXPECT_FALSE(c->DesignFlag(CPellanPanelObject::kDesignActive));
  EXPECT_EQ(c->deactivations, 1);
  EXPECT_EQ(designer->Nib(0).active, 0);
}

// ---- the edit and layout commands ----

struct CommandCase {
  UINT id;
  std::vector<RECT> before;  // every control selected
  std::vector<std::string> after;
};

TEST_F(FormDesignerTest, LayoutCommandsMoveAndSizeTheSelection) {
  // In the first 2600 case 10 + 15 = 25 moves the middle control and the outer two stay. With 2586
  // the union's centre is 40, so 20 wide gives 30 to 50. With 2594, corner (21, 20) snaps to (24,
  // 16), 20 being halfway. The far corner keeps the size, (54, 18), and snaps to (56, 16); the
  // height of 0 is then raised to one cell, giving 24.
  const std::vector<CommandCase> cases = {
      // Align left of controls at x 10, 40 and 25: all at 10, widths kept.
      {2580, {{10, 10, 30, 30}, {40, 40, 70, 60}, {25, 80, 35, 90}},
       {"10,10,30,30", "10,40,40,60", "10,80,20,90"}},
      {2583, {{10, 10, 30, 30}, {40, 40, 70, 60}}, {"10,40,30,60", "40,40,70,60"}},
      // Centred within the selection's union (10 to 70).
      {2586, {{10, 10, 30, 30}, {40, 40, 70, 60}}, {"30,10,50,30", "25,40,55,60"}},
      // Spacing: gaps 10 and 20 average 15.
      {2600, {{0, 10, 10, 20}, {20, 10, 30, 20}, {50, 10, 60, 20}}, {"0,10,10,20", "25,10,35,20", "50,10,60,20"}},
      // Two controls with one left edge stay aligned.
      {2600, {{0, 10, 10, 20}, {20, 10, 30, 20}, {20, 40, 30, 50}, {50, 10, 60, 20}},
       {"0,10,10,20", "25,10,35,20", "25,40,35,50", "50,10,60,20"}},
      // Vertical spacing sorts by top, then left.
      {2603, {{0, 0, 10, 10}, {0, 20, 10, 30}, {0, 50, 10, 60}}, {"0,0,10,10", "0,25,10,35", "0,50,10,60"}},
      {2590, {{0, 0, 10, 10}, {0, 20, 30, 30}, {0, 50, 20, 60}}, {"0,0,30,10", "0,20,30,30", "0,50,30,60"}},
      {2593, {{0, 0, 10, 10}, {0, 20, 30, 24}}, {"0,0,10,4", "0,20,30,24"}},
      {2595, {{3, 3, 10, 10}, {5, 20, 31, 24}}, {"3,3,10,10", "5,20,31,24"}},
      // Size to grid (8): the corner snaps, the far corner follows and snaps, at least one cell.
      {2594, {{3, 3, 10, 10}, {21, 20, 51, 22}}, {"0,0,8,8", "24,16,56,24"}},
  };
  for (const CommandCase& c : cases) {
    // Each case gets a form of its own. DesignForm overwrites form and designer, so the old form
    // is released at the end of each round.
    auto controls = DesignForm(c.before);
    designer->SelectAll();
    ASSERT_EQ(designer->GetSelectedCount(), static_cast<int>(c.before.size())) << c.id;
    form->SendMessage(WM_COMMAND, c.id, 0);
    for (size_t i = 0; i < controls.size(); ++i)
      EXPECT_EQ(Text(DesignRect(controls[i])), c.after[i]) << c.id << " control " << i;
    EXPECT_TRUE(form->IsModified()) << c.id;
    ReleaseFormWindow(form);
  }
  // An increase adds a cell (4 pixels) to the average gap.
  SetGrid({4, 4});
  // The average gap of 15 plus 4 makes 19: the second control starts at 10 + 19 = 29 and the third
  // at 39 + 19 = 58. The last control moves too, unlike with 2600.
  auto controls = DesignForm({{0, 10, 10, 20}, {20, 10, 30, 20}, {50, 10, 60, 20}});
  designer->SelectAll();
  form->SendMessage(WM_COMMAND, 2601, 0);
  EXPECT_EQ(DesignRect(controls[1]).left, 29);
  EXPECT_EQ(DesignRect(controls[2]).left, 58);
  // Centred in the window: the overlay's client area.
  form->SendMessage(WM_COMMAND, 2585, 0);
  RECT client{};
  GetClientRect(designer->hwnd, &client);
  // The width taken off is the control's own 10, not that of the whole selection.
  EXPECT_EQ(DesignRect(controls[0]).left, (client.right - 10) / 2);
}

TEST_F(FormDesignerTest, OrderAndSelectionCommandsWorkOnTheFirstSelectedControlsParent) {
  auto controls = DesignForm({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10}});
  // Writes the child order as letters, A for controls[0]. A child that is not in controls leaves
  // no letter.
  auto order = [&] {
    std::string text;
    for (int i = 0; i < form->ControlCount(); ++i)
      for (size_t k = 0; k < controls.size(); ++k)
        if (form->ControlAt(i) == controls[k]) text += static_cast<char>('A' + k);
    return text;
  };
  // B and D stay selected through the reordering commands, and each command starts from the order
  // the one before left. DBAC to ACBD shows that the reversal applies to the present order: D, B
  // becomes B, D.
  controls[1]->SetSelected(true);
  controls[3]->SetSelected(true);
  form->SendMessage(WM_COMMAND, 2610, 0);
  EXPECT_EQ(order(), "DBAC") << "first, in reverse order";
  form->SendMessage(WM_COMMAND, 2611, 0);
  EXPECT_EQ(order(), "ACBD") << "last, in reverse order";
  form->SendMessage(WM_COMMAND, 2612, 0);
  EXPECT_EQ(order(), "ABDC") << "each one place down, in their order";
  // D passes C first and then B does, which gives ACBD. Taken the other way round, the two would
  // get in each other's way.
  form->SendMessage(WM_COMMAND, 2613, 0);
  EXPECT_EQ(order(), "ACBD") << "each one place up, in their order";
  form->SendMessage(WM_COMMAND, 2613, 0);
  EXPECT_EQ(order(), "ACBD") << "a run at the end stays as it is";
  // Each window lies behind its predecessor's.
  for (int i = 1; i < form->ControlCount(); ++i)
    EXPECT_EQ(GetWindow(form->ControlAt(i - 1)->WindowHandle(), GW_HWNDPREV), form->ControlAt(i)->WindowHandle()) << i;
  // Select next wraps from the last control to the first; previous back.
  designer->ClearSelection();
  form->ControlAt(3)->SetSelected(true);
  form->SendMessage(WM_COMMAND, 2325, 0);
  EXPECT_EQ(designer->GetFirstSelected(), form->ControlAt(0));
  EXPECT_EQ(designer->GetSelectedCount(), 1);
  form->SendMessage(WM_COMMAND, 2326, 0);
  EXPECT_EQ(designer->GetFirstSelected(), form->ControlAt(3));
  form->SendMessage(WM_COMMAND, 57642, 0);
  EXPECT_EQ(designer->GetSelectedCount(), 4);
  // A command the surface does not carry out stays refused with its name.
  EXPECT_FALSE(Designer().OffersCommand(form, 57643)) << "no undo yet";
}

TEST_F(FormDesignerTest, PasteRunsOnlyTextThatCarriesTheDesignersMarker) {
  DesignForm({{0, 0, 10, 10}});
  // A program text that would add an entry field if it were run, but without the designer's
  // marker.
  const std::string text = "PARAMETER FormObj\r\nl0 = new ENTRYFIELD(FormObj)\r\n";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // SetClipboardData wants movable global memory, and CF_TEXT wants the closing zero, hence the
  // extra byte. After the call the clipboard owns the block, so it is not freed here.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<char*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
  EXPECT_FALSE(Designer().OffersCommand(form, 57643)) << "nothing to undo yet";
  form->SendMessage(WM_COMMAND, 57637, 0);
  // The one control is the one DesignForm made.
  EXPECT_EQ(form->ControlCount(), 1) << "another program's text is never run";
  EXPECT_FALSE(designer->CanUndo());
}

TEST_F(FormDesignerTest, ACopyKeepsItsBinaryStateFileUntilTheDesignerGoes) {
  const std::vector<TestControl*> controls = DesignForm({{0, 0, 10, 10}});
  // The process id in the name keeps test processes that run side by side out of each other's
  // folders.
  const testing_files::RemovedAtEnd folder(::testing::TempDir() + "copy_binary_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder.path());
  // The temporary files go to a fresh folder, so the count below sees only those of this test.
  ASSERT_TRUE(SetTemporaryFolderName(Utf8ToUtf16(folder.path())));
  // The comparison with rfind at position 0 accepts only names that begin with BFM.
  const auto binaryFiles = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (entry.path().filename().string().rfind("BFM", 0) == 0) names.push_back(entry.path().filename().string());
    return names;
  };
  controls[0]->SetSelected(true);
  form->SendMessage(WM_COMMAND, 57634, 0);
  // The second copy adds a file and does not replace the first one's.
  form->SendMessage(WM_COMMAND, 57634, 0);
  EXPECT_EQ(binaryFiles().size(), 2u) << "one per copy";
  designer->DestroyWindow();
  // The window is gone, so no helper may go through the pointer any more.
  designer = nullptr;
  EXPECT_TRUE(binaryFiles().empty());
  SetTemporaryFolderName(u"");
}

// ---- the control order mode ----

struct OrderModeTest : FormDesignerTest {
  // Kept in the fixture because Order takes each control's letter from its place here. A test has
  // to fill it from DesignForm before it calls Order.
  std::vector<TestControl*> controls;
  std::string Order() {
    std::string text;
    for (int i = 0; i < form->ControlCount(); ++i)
      for (size_t k = 0; k < controls.size(); ++k)
        if (form->ControlAt(i) == controls[k]) text += static_cast<char>('A' + k);
    return text;
  }
  static POINT Centre(CPellanPanelObject* c) {
    const RECT r = c->GetDesignRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(OrderModeTest, ClicksNumberTheControlsInTurnAndShiftStartsAgain) {
  controls = DesignForm({{10, 10, 40, 30}, {60, 10, 90, 30}, {110, 10, 140, 30}, {160, 10, 190, 30}});
  // Added to the form but not to controls, so it never shows up in the text from Order.
  auto* line = new TestControl(form->View(), kKindLine);
  line->SetPixelRect({10, 50, 190, 52});
  line->CreateWindowIfNeeded();
  Pump();
  ASSERT_TRUE(designer->EnterOrderMode());
  EXPECT_EQ(designer->OrderCurrent(), controls[0]);
  EXPECT_EQ(designer->Count(), 4) << "the Line has no number";
  // Each click puts the control at the next position: C to 0, A to 1 and B to 2, which turns ABCD
  // into CABD. The next position, 3, is counted from 0.
  for (int k : {2, 0, 1}) Click(Centre(controls[static_cast<size_t>(k)]));
  EXPECT_EQ(Order().substr(0, 4), "CABD");
  EXPECT_EQ(designer->OrderNext(), 3);
  EXPECT_EQ(designer->GetSelectedCount(), 0) << "order clicks select nothing";
  // Shift on A starts again after it: D then comes right after A.
  Key(VK_SHIFT, true);
  Click(Centre(controls[0]));
  Key(VK_SHIFT, false);
  Click(Centre(controls[3]));
  EXPECT_EQ(Order().substr(0, 4), "CADB");
  // This point lies on the Line, which covers y 50 to 52.
  Click({100, 51});
  EXPECT_NE(designer->OrderCurrent(), line) << "a Line is never current";
  EXPECT_TRUE(designer->IsCurrent(designer->OrderCurrent()->Index()));
  // The list the order dialog sees.
  designer->Move(0, 3);
  EXPECT_EQ(Order().substr(0, 4), "ADBC");
  designer->SetCurrent(1);
  EXPECT_EQ(designer->OrderCurrent(), controls[3]);
  designer->LeaveOrderMode();
  EXPECT_FALSE(designer->OrderMode());
}

TEST_F(OrderModeTest, OrderByRowsGoesAlongEachRowAndACancelledEditPutsTheOrderBack) {
  controls = DesignForm({{50, 10, 80, 30}, {0, 10, 30, 30}, {0, 40, 30, 60}});
  // Rows sort by top and then left; columns sort by left and then top, so B (0, 10) and C (0, 40)
  // come before A (50, 10).
  designer->OrderByRows();
  EXPECT_EQ(Order(), "BAC") << "(10, 0), (10, 50), (40, 0)";
  designer->OrderByColumns();
  EXPECT_EQ(Order(), "BCA");
  // Cleared after the two orderings, so the flag below tells about the command alone.
  form->SetModified(false);
  form->SendMessage(WM_COMMAND, 2614, 0);
  EXPECT_EQ(Order(), "BCA");
  EXPECT_FALSE(form->IsModified());
  EXPECT_FALSE(designer->OrderMode());
}

// ---- the rulers ----

struct RulerTest : FormDesignerTest {
  // The setting is on before DesignForm makes the designer, so the rulers are there from the
  // start.
  void SetUp() override {
    FormDesignerTest::SetUp();
    GetFormDesignerShowRuler();
    SetFormDesignerShowRuler(1);
  }
  // The base fixture does not reset this setting, so it is switched off here to keep rulers out of
  // the other tests.
  void TearDown() override {
    SetFormDesignerShowRuler(0);
    FormDesignerTest::TearDown();
  }
  // The labels a repaint of both rulers draws at the metric.
  std::pair<std::string, std::string> Labels(int metric) {
    CFormRuler* ruler = designer->Ruler();
    ruler->SetMetric(metric);
    // LastLabels holds what the last paint drew, so the repaint has to be carried out by the pump
    // before the texts are read.
    ruler->Repaint();
    Pump();
    // Narrows unit by unit, which is enough for labels of plain ASCII characters.
    auto text = [](const std::u16string& t) { return std::string(t.begin(), t.end()); };
    return {text(ruler->Horizontal().LastLabels()), text(ruler->Vertical().LastLabels())};
  }
  // A pixel of a ruler (its class shares one context, so one is taken each time).
  static COLORREF RulerPixel(HWND ruler, int x, int y) {
    HDC dc = GetDC(ruler);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(ruler, dc);
    return c;
  }
};

TEST_F(RulerTest, RulersLieAlongTheTopAndLeftEdgesWhileShowRulerIsOn) {
  DesignForm({});
  CFormRuler* ruler = designer->Ruler();
  ASSERT_NE(ruler, nullptr);
  RECT client{};
  GetClientRect(form->hwnd, &client);
  // Each ruler is 20 pixels thick, starts at 19 and reaches one pixel past the client area. The
  // view begins at (20, 20), where both rulers end.
  EXPECT_EQ(Text(RectIn(ruler->Horizontal().hwnd, form->hwnd)), "19,0," + std::to_string(client.right + 1) + ",20");
  EXPECT_EQ(Text(RectIn(ruler->Vertical().hwnd, form->hwnd)), "0,19,20," + std::to_string(client.bottom + 1));
  EXPECT_TRUE(IsWindowVisible(ruler->Horizontal().hwnd));
  EXPECT_EQ(Text(RectIn(form->View()->hwnd, form->hwnd)).substr(0, 6), "20,20,");
  SetFormDesignerShowRuler(0);
  // Changing the setting alone does not hide the rulers here; fitting the surface to its frame
  // applies it.
  designer->FitToFrame();
  EXPECT_FALSE(IsWindowVisible(ruler->Horizontal().hwnd));
  EXPECT_FALSE(IsWindowVisible(ruler->Vertical().hwnd));
}

TEST_F(RulerTest, LabelsFollowTheMetricsStep) {
  DesignForm({});
  const auto inches = Labels(3);
  // Only the first labels are compared, because how many follow depends on the width of the form.
  EXPECT_EQ(inches.first.substr(0, 6), "1 2 3 ") << "one label an inch";
  const auto twips = Labels(1);
  EXPECT_EQ(twips.first.substr(0, 9), "1k 2k 3k ");
  const auto chars = Labels(0);
  EXPECT_EQ(chars.first.substr(0, 9), "8 16 24 3") << "every 8 characters across";
  EXPECT_EQ(chars.second.substr(0, 7), "4 8 12 ") << "every 4 rows down";
  // Inches: the label ticks lie 96 pixels apart, none at the origin.
  Labels(3);
  HWND h = designer->Ruler()->Horizontal().hwnd;
  EXPECT_EQ(RulerPixel(h, 96, 19), RGB(0, 0, 0)) << "the tick of 1 inch";
  EXPECT_EQ(RulerPixel(h, 0, 5), GetSysColor(COLOR_BTNFACE)) << "no tick at the origin";
  // Ticks rise from the lower edge of the 20-pixel ruler. The half-inch one reaches up to y 12,
  // while the quarter at x 24 is drawn at y 17 but not at 12.
  EXPECT_EQ(RulerPixel(h, 48, 12), RGB(0, 0, 0)) << "the longer middle tick";
  EXPECT_EQ(RulerPixel(h, 24, 12), GetSysColor(COLOR_BTNFACE)) << "a quarter tick is shorter";
  EXPECT_EQ(RulerPixel(h, 24, 17), RGB(0, 0, 0));
}

TEST_F(RulerTest, APositionMarkDrawnTwiceIsGoneAndScrollingShiftsTheScale) {
  DesignForm({});
  Labels(3);
  CFormHRuler& h = designer->Ruler()->Horizontal();
  // The pixel is remembered before the mark is drawn, since drawing the mark a second time has to
  // bring exactly this colour back.
  const COLORREF before = RulerPixel(h.hwnd, 60, 3);
  designer->Ruler()->TrackPosition({60, 0});
  EXPECT_NE(RulerPixel(h.hwnd, 60, 3), before) << "the mark is drawn";
  designer->Ruler()->HideMarks();
  EXPECT_EQ(RulerPixel(h.hwnd, 60, 3), before) << "drawn again, it is gone";
  designer->Ruler()->SetScrollOffsets(10, 0);
  Pump();
  // The tick of 1 inch at 96 now lies at 96 - 10 = 86.
  EXPECT_EQ(RulerPixel(h.hwnd, 86, 19), RGB(0, 0, 0)) << "the 1-inch tick scrolled 10 left";
  // The form designer's rulers carry no margin markers.
  EXPECT_LT(h.FirstMarker(), 0);
  EXPECT_LT(designer->Ruler()->Vertical().SecondMarker(), 0);
}

// A page designer's margins as the rulers' markers drag them (pixels as
// units, so a marker's place is its margin).
struct TestPageMargins : IPageMargins {
  double margins[4] = {40, 30, 60, 50};  // left, top, right, bottom
  // Counts the writes, so a test can tell a refused or empty drag from one that wrote the same
  // margins again.
  int writes = 0;
  bool lastHorizontal = false;
  bool GetPageMargins(double out[4]) override {
    for (int i = 0; i < 4; ++i) out[i] = margins[i];
    return true;
  }
  void SetPageMargins(const double in[4], bool horizontal) override {
    for (int i = 0; i < 4; ++i) margins[i] = in[i];
    ++writes;
    lastHorizontal = horizontal;
  }
};

TEST_F(RulerTest, AMarginMarkerDragsToItsNewMarginUnlessRefusedOrUnmoved) {
  DesignForm({});
  CFormRuler* ruler = designer->Ruler();
  TestPageMargins page;
  ruler->SetPageMargins(&page);
  // A page 300 pixels wide and 250 high.
  ruler->SetMargins(40, 60, 30, 50, 300, 250);
  CFormHRuler& h = ruler->Horizontal();
  auto screen = [&](HWND window, POINT at) {
    ClientToScreen(window, &at);
    return at;
  };
  // The whole drag is queued before the press is handled (the drag takes it
  // from the queue itself).
  auto drag = [&](HWND window, std::vector<POINT> path, bool escape) {
    const POINT s = screen(window, path.front());
    InjectMouseMove(s.x, s.y);
    StartNewClick();
    InjectMouseButton(0, true, s.x, s.y);
    for (size_t i = 1; i < path.size(); ++i) {
      const POINT m = screen(window, path[i]);
      InjectMouseMove(m.x, m.y);
    }
    if (escape) {
      InjectKey(VK_ESCAPE, true);
      InjectKey(VK_ESCAPE, false);
    }
    const POINT e = screen(window, path.back());
    if (!escape) InjectMouseButton(0, false, e.x, e.y);
    Pump();
    // With Escape the release is injected only after the drag has been handled, so Escape is what
    // ends the drag and the button is not left down for the next case.
    if (escape) {
      InjectMouseButton(0, false, e.x, e.y);
      Pump();
    }
  };
  // The cases build on each other: margins, markers and the count of writes carry over. Pressing
  // at 43 takes the marker at 40 with 3 pixels of offset, so letting go at 73 gives 70. The right
  // marker let go at 220 leaves a margin of 300 - 220 = 80.
  struct Case {
    const char* what;
    bool vertical;
    std::vector<POINT> path;
    bool escape;
    int writes;          // margin writes after the case
    double margin;       // the dragged margin afterwards
    int marker;          // the dragged marker afterwards
  } cases[] = {
      {"released where pressed: no margin changes", false, {{42, 10}, {42, 10}}, false, 0, 40, 40},
      {"a press away from the markers drags nothing", false, {{120, 10}, {150, 10}}, false, 0, 40, 40},
      {"the left marker, 3 pixels off its tip, to 70", false, {{43, 10}, {60, 10}, {73, 10}}, false, 1, 70, 70},
      {"refused below 0", false, {{70, 10}, {-20, 10}}, false, 1, 70, 70},
      {"the right marker: the right margin is the rest of the page", false, {{240, 10}, {220, 10}}, false, 2, 80, 220},
      {"Escape keeps the marker where it was dragged", true, {{30, 5}, {45, 5}}, true, 3, 45, 45},
  };
  for (const Case& c : cases) {
    CFormHRuler& ruler_ = c.vertical ? static_cast<CFormHRuler&>(ruler->Vertical()) : h;
    // The vertical ruler's axis is y.
    std::vector<POINT> path = c.path;
    // The paths are written as along and across the ruler, so they are swapped for the vertical
    // one.
    if (c.vertical)
      for (POINT& p : path) std::swap(p.x, p.y);
    drag(ruler_.hwnd, path, c.escape);
    EXPECT_EQ(page.writes, c.writes) << c.what;
    // The case's text chooses the marker: one that contains "right" checks the second marker, the
    // others the first. Keep this in mind when rewording or adding a case.
    const bool first = std::string(c.what).find("right") == std::string::npos;
    const double margin = c.vertical ? page.margins[first ? 1 : 3] : page.margins[first ? 0 : 2];
    EXPECT_EQ(margin, c.margin) << c.what;
    EXPECT_EQ(first ? ruler_.FirstMarker() : ruler_.SecondMarker(), c.marker) << c.what;
    EXPECT_EQ(GetCapture(), nullptr) << c.what << ": the capture is given back";
  }
  EXPECT_FALSE(page.lastHorizontal) << "the last drag was the vertical ruler's";
  // The ruler holds a pointer to the local page, so it is taken back before page goes out of
  // scope.
  ruler->SetPageMargins(nullptr);
}

}  // namespace
}  // namespace vorn
