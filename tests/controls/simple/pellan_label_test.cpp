// The TextLabel control: its draw flags, the width it takes from its text
// when its window is made, its text colours on screen and in print.
#include "controls/simple/pellan_label.h"

#include "forms/layout/metrics.h"
#include "forms/window/def_form_wind.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using TextLabelTest = FormFixture;

// How many pixels of a colour a context holds in a rectangle.
int CountColour(HDC dc, const RECT& r, COLORREF colour) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += GetPixel(dc, x, y) == colour;
  return n;
}

TEST_F(TextLabelTest, TheAlignmentsAndThePrefixSwitchGiveTheDrawFlags) {
  auto* form = new CDefWind();
  auto* label = new CPellanLabel(form);
  const struct {
    int32_t vertical, horizontal;
    bool prefix;
    UINT flags;
  } cases[] = {
      {0, 0, true, DT_SINGLELINE | DT_TOP | DT_LEFT},
      {1, 1, true, DT_SINGLELINE | DT_VCENTER | DT_CENTER},
      {2, 2, true, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT},
      {3, 3, true, DT_WORDBREAK | DT_TOP | DT_LEFT},  // several lines from the top
      {0, 1, false, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX},
  };
  for (const auto& c : cases) {
    label->AlignVertical(c.vertical, true);
    label->AlignHorizontal(c.horizontal, true);
    label->PrefixEnable(c.prefix, true);
    EXPECT_EQ(label->DrawFlags(), c.flags) << c.vertical << " " << c.horizontal << " " << c.prefix;
  }
  form->Release();
}

TEST_F(TextLabelTest, AWindowMadeWithoutAnExplicitWidthFitsTheTextAndThirtyPixels) {
  CDefFormWind* form = RunningFormWindow(400, 300);
  form->SetMetric(kMetricPixels);
  auto* fitted = new CPellanLabel(form);
  fitted->SetText(u"A longer label text");
  fitted->CreateWindowIfNeeded();
  ASSERT_NE(fitted->WindowHandle(), nullptr);
  const int expected = fitted->TextWidthInFont(u"A longer label text") + 30;
  EXPECT_NEAR(fitted->Width(0, false), expected, 1);
  EXPECT_FALSE(fitted->WidthSetExplicitly());
  // A width the program wrote stays when the window is made again.
  auto* kept = new CPellanLabel(form);
  kept->Width(50, true);
  kept->CreateWindowIfNeeded();
  kept->RecreateWindow();
  EXPECT_EQ(kept->Width(0, false), 50);
  RECT client{};
  GetClientRect(kept->WindowHandle(), &client);
  EXPECT_EQ(client.right, 50);
  form->Release();
}

TEST_F(TextLabelTest, TheWindowPaintsInItsColoursAndPrintingDrawsBlack) {
  CDefFormWind* form = RunningFormWindow(400, 300);
  form->SetMetric(kMetricPixels);
  auto* label = new CPellanLabel(form);
  label->colorNormal = u"red/white";
  label->SetText(u"WWWW");
  label->Width(80, true);
  label->Height(24, true);
  label->CreateWindowIfNeeded();
  HWND hwnd = label->WindowHandle();
  ASSERT_NE(hwnd, nullptr);
  const RECT all{0, 0, 80, 24};
  // Printed: black, whatever the colours.
  {
    Picture printed(80, 24, RGB(255, 255, 255));
    label->DrawContent(printed.dc, false);
    EXPECT_GT(CountColour(printed.dc, all, RGB(0, 0, 0)), 0);
    EXPECT_EQ(CountColour(printed.dc, all, RGB(255, 0, 0)), 0);
  }
  // The window's own paint: red text on white.
  ShowWindow(frameHandle, SW_SHOW);
  form->ShowWindow(SW_SHOW);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC windowDc = GetDC(hwnd);
  EXPECT_GT(CountColour(windowDc, all, RGB(255, 0, 0)), 0);
  EXPECT_EQ(CountColour(windowDc, all, RGB(0, 0, 0)), 0);
  ReleaseDC(hwnd, windowDc);
  form->Release();
}

}  // namespace
}  // namespace vorn
