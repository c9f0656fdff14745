// Frames of the border styles the control base draws, the client area they
// leave, their room in twips devices, the control's paint rectangles and
// the header and footer of a printed control window.
#include "forms/core/control_frames.h"

#include <cstdio>
#include <filesystem>
#include <regex>

#include "app/mdi_child.h"
#include "forms/core/control_paint.h"
#include "forms/core/control_aggregate.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "forms/core/metrics.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "host/os/printing.h"
#include "host/os/snapshot.h"
#include "host/os/system_info.h"
#include "tests/forms/form_fixture.h"
#include "tests/golden_png.h"
#include "tests/run_tool.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

constexpr int kFrameStyles[] = {1, 2, 4, 5, 6, 9, 10};

std::string RectText(RECT r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// A control whose window procedure takes the frame messages as the
// controls' common procedure does.
class FramedControl : public TestControl {
 public:
  FramedControl(IControlContainer* container, int borderStyle, DWORD extraStyle = 0)
      : TestControl(container, kKindContainer, u"Static") {
    style |= extraStyle;
    Aggregate()->SetBorderStyle(borderStyle);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = 0;
    if (FrameWindowMessage(this, message, lParam, &result,
                           [&] { return TestControl::WindowProc(message, wParam, lParam); }))
      return result;
    return TestControl::WindowProc(message, wParam, lParam);
  }
};

using ControlFrames = FormFixture;

// Each style's frame in a 64 by 32 rectangle, side by side on a grey
// window, against the golden picture.
TEST_F(ControlFrames, PictureOfTheFrameStyles) {
  constexpr int kCell = 72, kWidth = 64, kHeight = 32;
  HWND strip = CreateWindowExW(0, u"Static", u"frames", WS_POPUP | WS_VISIBLE, 0, 0, kCell * 7, 40, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(strip, nullptr);
  HDC dc = GetDC(strip);
  const RECT all{0, 0, kCell * 7, 40};
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &all, grey);
  HPEN shadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  HBRUSH background = CreateSolidBrush(RGB(0, 128, 255));  // shows where the background brush fills
  int x = 4;
  for (int style : kFrameStyles) {
    const RECT r{x, 4, x + kWidth, 4 + kHeight};
    EXPECT_EQ(DrawControlFrame(dc, r, style, shadow, background, kMetricPixels, false, r), 1) << style;
    x += kCell;
  }
  EXPECT_EQ(DrawControlFrame(dc, all, 3, shadow, background, kMetricPixels, false, all), 0);
  // A few pixels that say what each style is, whatever the golden.
  auto at = [&](int cell, int px, int py) { return GetPixel(dc, 4 + cell * kCell + px, 4 + py); };
  EXPECT_EQ(at(0, 0, 10), RGB(255, 255, 255));  // raised: white left edge
  EXPECT_EQ(at(0, 63, 10), RGB(128, 128, 128));  // and a shadow right edge
  EXPECT_EQ(at(1, 0, 10), RGB(128, 128, 128));  // lowered: the other way round
  EXPECT_EQ(at(2, 63, 31), RGB(0, 0, 0));        // single: the corner is on the line
  EXPECT_EQ(at(3, 2, 10), RGB(0, 128, 255));     // double: the band between the lines takes the background
  EXPECT_EQ(at(4, 62, 20), RGB(0, 0, 0));        // drop shadow on the right
  EXPECT_EQ(at(4, 62, 2), RGB(0, 128, 255));     // and the corner beside it
  EXPECT_EQ(at(4, 30, 15), RGB(192, 192, 192));  // the inside is not painted
  ReleaseDC(strip, dc);
  testing_pictures::ExpectMatchesGolden(strip, FORMS_GOLDEN, "control_frames");
  DeleteObject(shadow);
  DeleteObject(background);
  DeleteObject(grey);
  DestroyWindow(strip);
}

TEST_F(ControlFrames, ClientAreasTheStylesLeave) {
  struct Case {
    int style;
    DWORD bars;
    RECT client;  // of a window at (0, 0, 100, 50)
    int answer;
  };
  const int bar = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  const Case cases[] = {
      {1, 0, {1, 1, 99, 49}, 1},   {2, 0, {1, 1, 99, 49}, 1},  {4, 0, {1, 1, 99, 49}, 1},
      {5, 0, {5, 5, 95, 45}, 1},   {6, 0, {1, 1, 95, 45}, 1},  {9, 0, {2, 2, 98, 48}, 1},
      {10, 0, {2, 2, 98, 48}, 1},  {0, 0, {0, 0, 100, 50}, 0}, {7, 0, {0, 0, 100, 50}, 0},
      {3, WS_VSCROLL | WS_HSCROLL, {0, 0, 100 - bar, 50 - barHeight}, 1},
      {4, WS_VSCROLL, {1, 1, 99 - bar, 49}, 1},
  };
  for (const Case& c : cases) {
    HWND w = CreateWindowExW(0, u"Static", u"", WS_POPUP | c.bars, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    RECT r{0, 0, 100, 50};
    EXPECT_EQ(NcCalcFrame(c.style, w, &r), c.answer) << c.style;
    EXPECT_EQ(r.left, c.client.left) << c.style;
    EXPECT_EQ(r.top, c.client.top) << c.style;
    EXPECT_EQ(r.right, c.client.right) << c.style;
    EXPECT_EQ(r.bottom, c.client.bottom) << c.style;
    DestroyWindow(w);
  }
  RECT tiny{0, 0, 4, 4};
  NcCalcFrame(5, nullptr, &tiny);
  EXPECT_GE(tiny.right, tiny.left) << "a window smaller than its frame keeps an empty client area";
}

TEST_F(ControlFrames, TheRoomOfAFrameInATwipsDeviceAt96Dpi) {
  HDC screen = GetDC(nullptr);
  ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  struct Case {
    int style;
    DWORD exStyle;
    RECT insets;
  };
  const Case cases[] = {
      {4, 0, {15, 15, 15, 15}},     {5, 0, {75, 0, 150, 150}}, {6, 0, {15, 15, 75, 75}},
      {1, 0, {15, 15, 15, 15}},     {9, 0, {75, 0, 75, 75}},   {0, WS_EX_CLIENTEDGE, {75, 0, 75, 75}},
      {0, 0, {0, 0, 0, 0}},         {3, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const RECT r = FrameInsetsTwips(screen, c.style, 0, c.exStyle);
    EXPECT_EQ(r.left, c.insets.left) << c.style;
    EXPECT_EQ(r.top, c.insets.top) << c.style;
    EXPECT_EQ(r.right, c.insets.right) << c.style;
    EXPECT_EQ(r.bottom, c.insets.bottom) << c.style;
  }
  ReleaseDC(nullptr, screen);
}

// In a device of twips the drop shadow is 75 twips deep and its lines 15
// (a 96-dpi screen): the outline ends a shadow less a line short of the
// edge and the bands are 75 wide.
TEST_F(ControlFrames, ADropShadowInATwipsDevice) {
  HDC dc = CreateFixedMetricDC();
  HBRUSH background = CreateSolidBrush(RGB(1, 2, 3));
  const RECT r{0, 0, 1441, 721};  // w = 1440, h = 720
  TakeFixedMetricRecord(dc);
  ASSERT_EQ(DrawControlFrame(dc, r, 6, nullptr, background, kMetricTwips, false, r), 1);
  EXPECT_EQ(TakeFixedMetricRecord(dc),
            "line 0,0 1380,0\nline 1380,0 1380,660\nline 1380,660 0,660\nline 0,660 0,0\n"
            "fill 1366,75,1441,721 c=000000\nfill 75,646,1441,721 c=000000\n"
            "fill 1366,0,1441,75 c=030201\nfill 0,646,75,721 c=030201\n");
  DeleteObject(background);
  DeleteDC(dc);
}

// A control in a frame style gets its client area from the frame and
// draws the frame over its non-client area.
TEST_F(ControlFrames, AControlWindowDrawsItsOwnFrame) {
  auto* form = OpenForm();
  form->SetMetric(kMetricPixels);
  for (HWND w = form->hwnd; w; w = GetParent(w)) ShowWindow(w, SW_SHOW);
  auto* shadowed = new FramedControl(form, 6);
  shadowed->SetInitialRect({10, 10, 74, 42});
  shadowed->CreateWindowIfNeeded();
  ASSERT_NE(shadowed->hwnd, nullptr);
  RECT client;
  GetClientRect(shadowed->hwnd, &client);
  EXPECT_EQ(client.right, 64 - 6);
  EXPECT_EQ(client.bottom, 32 - 6);
  EXPECT_TRUE(shadowed->ShouldShowWindow());
  EXPECT_EQ(NcPaintFrame(shadowed), 1);
  // The window's pixels as its top-level window shows them.
  HWND top = GetAncestor(shadowed->hwnd, GA_ROOT);
  RECT at, topRect;
  GetWindowRect(shadowed->hwnd, &at);
  GetWindowRect(top, &topRect);
  auto pixel = [&](int x, int y) { return WindowPixel(top, at.left - topRect.left + x, at.top - topRect.top + y); };
  EXPECT_EQ(pixel(62, 20), RGB(0, 0, 0)) << "the shadow band";
  EXPECT_EQ(pixel(0, 10), RGB(0, 0, 0)) << "the outline";
  EXPECT_NE(pixel(62, 2), RGB(0, 0, 0)) << "the corner beside the shadow";
  // Style 3 with both scroll bars: no frame, the bars' room goes.
  auto* bars = new FramedControl(form, 3, WS_VSCROLL | WS_HSCROLL);
  bars->SetInitialRect({100, 10, 200, 60});
  bars->CreateWindowIfNeeded();
  GetClientRect(bars->hwnd, &client);
  EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(client.bottom, 50 - GetSystemMetrics(SM_CYHSCROLL));
  // A single frame with both bars: the square between the bars takes the
  // container's background over the layer's own corner.
  auto* cornered = new FramedControl(form, 4, WS_VSCROLL | WS_HSCROLL);
  cornered->SetInitialRect({10, 60, 110, 110});
  cornered->CreateWindowIfNeeded();
  EXPECT_EQ(NcPaintFrame(cornered), 0) << "the layer still paints the bars";
  GetWindowRect(cornered->hwnd, &at);
  GetClientRect(cornered->hwnd, &client);
  const COLORREF corner = WindowPixel(top, at.left - topRect.left + client.right + 2,
                                      at.top - topRect.top + client.bottom + 2);
  LOGBRUSH brush{};
  HBRUSH background = form->BackgroundBrush();
  GetObjectW(background ? background : GetSysColorBrush(COLOR_BTNFACE), sizeof brush, &brush);
  EXPECT_EQ(corner, brush.lbColor);
  const RECT insets = FrameInsetsTwips(bars, GetDC(nullptr));
  EXPECT_EQ(insets.left + insets.top + insets.right + insets.bottom, 0);
  form->Release();
}

TEST_F(ControlFrames, PaintRectanglesAreInDevicePixelsAtTheFixedScales) {
  auto* form = OpenForm();
  form->SetMetric(kMetricPixels);
  auto* c = new TestControl(form, kKindCheckBox);
  c->SetInitialRect({10, 20, 40, 60});
  ControlPaint& paint = c->Paint();
  // No stored rectangle: the size at (0, 0), not the control's place.
  EXPECT_EQ(RectText(paint.GetFixedRect()), "0,0,30,40");
  EXPECT_EQ(RectText(paint.GetRectInPixels()), "10,20,40,60");
  paint.SetFixedRect(nullptr, 2.5, 0.5);
  EXPECT_EQ(RectText(paint.GetFixedRect()), "0,0,75,20");
  EXPECT_EQ(RectText(paint.GetRectInPixels()), "25,10,100,30");  // 12.5 rounds up
  const RECT stored{1, 2, 3, 4};
  paint.SetFixedRect(&stored, 1, 1);
  EXPECT_EQ(RectText(paint.GetFixedRect()), "1,2,3,4");
  paint.ClearFixedRect();
  EXPECT_EQ(RectText(paint.GetFixedRect()), "0,0,30,40");
  // The outline: the stock black pen round the size.
  HDC dc = CreateFixedMetricDC();
  TakeFixedMetricRecord(dc);
  paint.DrawOutline(dc);
  EXPECT_EQ(TakeFixedMetricRecord(dc), "line 0,0 30,0\nline 30,0 30,40\nline 30,40 0,40\nline 0,40 0,0\n");
  DeleteDC(dc);
  form->Release();
}

// A control that notes what the base hands its content drawing.
class DrawingControl : public TestControl {
 public:
  using TestControl::TestControl;
  struct Call {
    bool printing;
    RECT fixed, size;
  };
  std::vector<Call> calls;
  void DrawContent(HDC, bool printing) override {
    calls.push_back({printing, Paint().GetFixedRect(), Paint().GetSizeInPixels()});
  }
};

// Its own paint draws the invalid rectangle at the form's scales (a form
// in characters: a character's pixels per unit); the designer's drawing
// into another device uses the design rectangle at scale 1, outlined and
// clipped for a bordered window, as printing.
TEST_F(ControlFrames, TheContentIsDrawnAtTheScalesOfItsCaller) {
  auto* form = OpenForm();
  for (HWND w = form->hwnd; w; w = GetParent(w)) ShowWindow(w, SW_SHOW);
  form->SetMetric(kMetricChars);
  auto* c = new DrawingControl(form, kKindCheckBox);
  c->Aggregate()->SetBorder(true);  // a window with WS_BORDER
  c->Left(1, true);
  c->Top(1, true);
  c->Width(10, true);
  c->Height(2, true);
  c->CreateWindowIfNeeded();
  ASSERT_NE(c->hwnd, nullptr);
  InvalidateRect(c->hwnd, nullptr, 0);
  RECT invalid;
  GetUpdateRect(c->hwnd, &invalid, 0);
  c->Paint().OnPaint();
  ASSERT_EQ(c->calls.size(), 1u);
  EXPECT_FALSE(c->calls[0].printing);
  EXPECT_EQ(RectText(c->calls[0].fixed), RectText(invalid));
  EXPECT_EQ(RectText(c->calls[0].size), RectText({0, 0, 10 * form->CharUnitWidth(), 2 * form->CharUnitHeight()}));
  EXPECT_FALSE(c->Paint().FixedRectSet());
  HDC dc = CreateFixedMetricDC();
  TakeFixedMetricRecord(dc);
  const RECT design{0, 0, 40, 20};
  c->Paint().DrawIntoDC(dc, {100, 200}, design);
  ASSERT_EQ(c->calls.size(), 2u);
  EXPECT_TRUE(c->calls[1].printing);
  EXPECT_EQ(RectText(c->calls[1].fixed), "0,0,40,20");
  const std::string record = TakeFixedMetricRecord(dc);
  EXPECT_EQ(record.substr(0, record.find('\n')), "line 0,0 10,0") << "the outline first, at scale 1";
  DeleteDC(dc);
  form->Release();
}

using testing_tools::HaveTool;
using testing_tools::RunTool;

// The header and footer of a printed control window on the PDF printer:
// the frame's title at the top, and the footer with the request's page
// (3), not the print state's counter (0), and the print's date and time,
// centred on the page.
TEST_F(ControlFrames, APrintedControlWindowHasItsTitleAndANumberedFooter) {
  for (const char* tool : {"pdftotext", "pdfinfo"})
    if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  SetTestClock(DigitsToDayNumber("20261220"), ((10 * 60 + 30) * 60 + 15) * 1000);
  auto* form = OpenForm();
  form->SetMetric(kMetricPixels);
  auto* c = new TestControl(form, kKindCheckBox);
  c->SetInitialRect({10, 10, 80, 30});
  c->CreateWindowIfNeeded();
  CWnd* frame = c->GetParentFrame();
  ASSERT_NE(frame, nullptr);
  frame->SetWindowText(u"Orders");
  const fs::path file = fs::path(::testing::TempDir()) / ("control-print-" + std::to_string(getpid()) + ".pdf");
  const std::u16string output = HostToWindowsPath(file.string());
  HDC dc = CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW doc{sizeof(DOCINFOW), u"control", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(dc, &doc), 0);
  CTZWPrintInfo request;
  ControlPaint& paint = c->Paint();
  EXPECT_EQ(paint.PreparePrint(request), 1);
  paint.BeginPrint(dc, request);
  const ControlPrintState* state = paint.PrintState();
  ASSERT_NE(state, nullptr);
  EXPECT_GT(state->lineHeight, 0);
  EXPECT_EQ(state->topMargin, state->lineHeight + std::max(state->physicalY, state->lineHeight) + state->lineHeight / 2);
  EXPECT_EQ(state->printableHeight, GetDeviceCaps(dc, VERTRES) - 2 * state->topMargin);
  EXPECT_EQ(state->linesPerPage, state->printableHeight / state->lineHeight);
  EXPECT_EQ(state->page, 0);
  request.currentPage = 3;
  ASSERT_GT(StartPage(dc), 0);
  paint.PrintThenFinish(dc, request);
  ASSERT_GT(EndPage(dc), 0);
  paint.EndPrint(dc, request);
  EXPECT_EQ(paint.PrintState(), nullptr);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  ClearTestClock();
  const std::string text = RunTool("pdftotext -layout '" + file.string() + "' -");
  EXPECT_NE(text.find("Orders"), std::string::npos) << text;
  const std::u16string when = DateTimeText(DigitsToDayNumber("20261220"), ((10 * 60 + 30) * 60 + 15) * 1000, false);
  const std::string footer = "Page 3 " + Utf16ToUtf8(when);
  EXPECT_NE(text.find(footer), std::string::npos) << text;
  EXPECT_LT(text.find("Orders"), text.find(footer)) << "the title above the footer";
  // Centred: the footer's words span a range whose middle is the page's.
  const std::string boxes = RunTool("pdftotext -bbox '" + file.string() + "' -");
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
  double left = 1e9, right = -1, footerY = -1, titleY = -1;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
    const double y = std::stod((*it)[2]);
    if ((*it)[4] == "Orders") titleY = y;
    if ((*it)[4] == "Page") footerY = y;
    if (footerY >= 0 && std::abs(y - footerY) < 1) {
      left = std::min(left, std::stod((*it)[1]));
      right = std::max(right, std::stod((*it)[3]));
    }
  }
  ASSERT_GE(footerY, 0) << boxes;
  EXPECT_NEAR((left + right) / 2, 306, 3) << "half of the 612-point page";
  EXPECT_GT(footerY, 700) << "under the printable height";
  EXPECT_LT(titleY, 40) << "in the top margin";
  fs::remove(file);
  form->Release();
}

}  // namespace
}  // namespace vorn
