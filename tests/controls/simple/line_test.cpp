// The Line control: its hit test around the line, its place at the head of
// its container's list, and the form drawing it with its pen.
#include "controls/simple/line.h"

#include "forms/core/container_control.h"
#include "controls/simple/text_label.h"
#include "forms/core/metrics.h"
#include "forms/services/control_registry.h"
#include "forms/core/form_window.h"
#include "host/os/gdi.h"
#include "tests/forms/form_fixture.h"
#include "tests/forms/registry_rows.h"

namespace vorn {
namespace {

using LineTest = FormFixture;

constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST_F(LineTest, APointHitsWithinSixPixelsOfTheLineAndInsideItsInflatedRectangle) {
  auto* form = new CDefWind();
  auto* line = new CPellanLine(form);
  // A line of slope 4:3 from (0, 0) to (60, 80): (4, -3) / 5 is its normal.
  line->SetPixelRect({0, 0, 60, 80});
  const struct {
    POINT point;
    bool hits;
  } cases[] = {
      {{30, 40}, true},   // on the line's middle
      {{34, 37}, true},   // 5 pixels beside it
      {{26, 43}, true},   // 5 pixels on the other side
      {{35, 36}, false},  // 6.4 pixels beside it
      {{55, 20}, false},  // far from it, inside the rectangle
      {{-6, 0}, false},   // outside the rectangle inflated by 5
      {{64, 84}, true},   // past the end, within the inflation and the distance
  };
  for (const auto& c : cases) EXPECT_EQ(line->HitTestClient(c.point), c.hits) << c.point.x << "," << c.point.y;
  // A nearly straight line hits anywhere in its inflated rectangle; the end
  // points are kept as written, right to left.
  line->SetPixelRect({100, 10, 20, 14});
  EXPECT_TRUE(line->HitTestClient({60, 18}));
  EXPECT_FALSE(line->HitTestClient({60, 19}));
  EXPECT_EQ(line->GetPixelRect().left, 100);
  form->Release();
}

TEST_F(LineTest, PlacingPutsLinesAfterTheRunOfLinesAndShapesAtTheHeadOfTheList) {
  CDefFormWind* form = RunningFormWindow(300, 200);
  auto* button = new TestControl(form, kKindPushButton);
  auto* first = new CPellanLine(form);
  EXPECT_EQ(form->ControlAt(1), first);
  EXPECT_FALSE(first->Placed());
  first->CreateWindowIfNeeded();
  EXPECT_TRUE(first->Placed());
  auto* second = new CPellanLine(form);
  second->CreateWindowIfNeeded();
  EXPECT_EQ(form->ControlAt(0), first);
  EXPECT_EQ(form->ControlAt(1), second);
  EXPECT_EQ(form->ControlAt(2), button);
  EXPECT_EQ(first->WindowHandle(), nullptr);  // a Line never has a window
  form->Release();
}

TEST_F(LineTest, TheFormDrawsALineWithItsPenWidthAndColourOnlyOncePlaced) {
  CDefFormWind* form = RunningFormWindow(300, 200);
  auto* line = new CPellanLine(form);
  line->colorNormal = u"red";
  line->PenWidth(3, true);
  line->SetPixelRect({5, 20, 35, 20});
  {
    Picture notPlaced(40, 40, kWhite);
    form->PaintControls(notPlaced.dc);
    EXPECT_EQ(notPlaced.At(20, 20), kWhite);
  }
  line->CreateWindowIfNeeded();
  Picture picture(40, 40, kWhite);
  form->PaintControls(picture.dc);
  for (int y : {19, 20, 21}) EXPECT_EQ(picture.At(20, y), RGB(255, 0, 0)) << y;
  for (int y : {17, 23}) EXPECT_EQ(picture.At(20, y), kWhite) << y;
  // A hidden Line of a running form is not drawn.
  line->SetVisibleBit(false);
  Picture hidden(40, 40, kWhite);
  form->PaintControls(hidden.dc);
  EXPECT_EQ(hidden.At(20, 20), kWhite);
  form->Release();
}

// Into a report's device: placed by the target's origin, drawn only when
// its top-left end lies in the target; printed, a pen of 3 at 300 dots per
// inch is 9 wide (3 x 300 / 96), a pen of 1 stays 1.
TEST_F(LineTest, ALineRendersAtTheTargetsOriginAndPrintsItsPenScaled) {
  auto* holder = new CPellanPane(nullptr);
  auto* line = new CPellanLine(holder);
  line->colorNormal = u"red";
  line->PenWidth(3, true);
  line->SetPixelRect({5, 10, 35, 10});
  Picture page(60, 60, kWhite);
  EXPECT_EQ(line->Render(page.dc, {0, 50, 60, 60}, 0), 0);  // its start lies below this target
  EXPECT_EQ(page.At(20, 10), kWhite);
  EXPECT_EQ(line->Render(page.dc, {10, 20, 60, 60}, 0), 1);
  EXPECT_EQ(page.At(30, 30), RGB(255, 0, 0));
  EXPECT_EQ(page.At(20, 10), kWhite);
  HDC pdf = CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr);
  ASSERT_NE(pdf, nullptr);
  ASSERT_EQ(GetDeviceCaps(pdf, LOGPIXELSY), 300);
  EXPECT_EQ(CPellanLine::PrintedPenWidth(3, pdf), 9);
  EXPECT_EQ(CPellanLine::PrintedPenWidth(1, pdf), 1);
  DeleteDC(pdf);
  holder->Release();
}

TEST_F(LineTest, AContainerDrawsItsLinesInItsOwnCoordinates) {
  CDefFormWind* form = RunningFormWindow(300, 200);
  auto* pane = new CPellanPane(form);
  pane->SetInitialRect({50, 50, 150, 150});
  pane->CreateWindowIfNeeded();
  auto* line = new CPellanLine(pane);
  line->colorNormal = u"red";
  line->SetPixelRect({5, 10, 35, 10});
  line->CreateWindowIfNeeded();
  ASSERT_TRUE(line->Placed());
  Picture picture(40, 40, kWhite);
  pane->PaintControls(picture.dc);
  EXPECT_EQ(picture.At(20, 10), RGB(255, 0, 0));
  EXPECT_EQ(picture.At(20, 12), kWhite);
  form->Release();
}

TEST_F(LineTest, ANewLineIsHorizontalTwelveCharactersLongAndItsWidthIsCheckedOnlyWhileRunning) {
  auto* form = new CDefWind();
  auto* line = new CPellanLine(form);
  const RECT r = line->GetPixelRect();
  EXPECT_EQ(r.right - r.left, 12 * form->CharUnitWidth());
  EXPECT_EQ(r.bottom, r.top);
  EXPECT_EQ(line->PenWidth(0, false), 1);
  EXPECT_EQ(line->colorNormal, u"WindowText");
  // In design mode a width out of range is ignored; a running form refuses it.
  form->SetRunMode(false);
  EXPECT_EQ(ErrorOf([&] { line->PenWidth(-1, true); }), "none");
  EXPECT_EQ(line->PenWidth(0, false), 1);
  form->SetRunMode(true);
  EXPECT_EQ(ErrorOf([&] { line->PenWidth(1000001, true); }), "192 ");
  EXPECT_EQ(line->PenWidth(0, false), 1);
  form->Release();
}

TEST_F(LineTest, InDesignModeTheEndPointsFollowThePixelsTheDesignerMoved) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  form->SetRunMode(false);
  LineModule::Register();
  ISupports* object = ControlModule<kLineInfo>::DesignerCreate(form, {10, 50, 90, 10}, nullptr);
  auto* line = static_cast<CPellanLine*>(form->ControlAt(0));
  line->SetPixelRect({10, 50, 90, 10});  // dragged from bottom-left to top-right
  EXPECT_EQ(line->EndPoint(kLineLeft, 0, false), 10);
  EXPECT_EQ(line->EndPoint(kLineTop, 0, false), 50);
  EXPECT_EQ(line->EndPoint(kLineRight, 0, false), 90);
  EXPECT_EQ(line->EndPoint(kLineBottom, 0, false), 10);
  // A running form keeps the numbers it was given.
  form->SetRunMode(true);
  line->SetPixelRect({0, 0, 5, 5});
  EXPECT_EQ(line->EndPoint(kLineRight, 0, false), 90);
  object->Release();
  form->Release();
}

TEST_F(LineTest, PlacingByRowsAndColumnsSetsBothEndPoints) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  auto* line = new CPellanLine(form);
  auto* position = QueryAs<IWndPosition>(static_cast<CPellanPanelObject*>(line), kIidWndPositionOwner);
  ASSERT_NE(position, nullptr);
  CVar top, left, bottom, right;
  for (CVar* cell : {&top, &left, &bottom, &right}) cell->MakeEmpty();
  top.SetDouble(40);
  left.SetDouble(30);
  bottom.SetDouble(5);
  right.SetDouble(7);
  position->SetPosition(top, left, bottom, right, false);
  EXPECT_EQ(line->EndPoint(kLineRight, 0, false), 12 * form->CharUnitWidth());  // kept without the size
  position->SetPosition(top, left, bottom, right, true);
  const RECT r = line->GetPixelRect();
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 7);  // end points, not a width and height
  EXPECT_EQ(r.bottom, 5);
  EXPECT_EQ(line->Direction(), 1);  // both coordinates fall: the same diagonal
  form->Release();
}

TEST_F(LineTest, TheRegistryRowsOfLineAndTextLabel) {
  LineModule::Register();
  TextLabelModule::Register();
  ExpectRegistryRow({u"Line", 3, 3, 48, 803});
  ExpectRegistryRow({u"TextLabel", 3, 1, 16, 813});
}

}  // namespace
}  // namespace vorn
