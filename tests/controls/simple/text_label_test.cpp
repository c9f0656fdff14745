// The TextLabel control: its draw flags, the width it takes from its text
// when its window is made, its text colours on screen and in print.
#include "controls/simple/text_label.h"

#include "forms/core/container_control.h"
#include "controls/simple/line.h"
#include "forms/core/metrics.h"
#include "forms/core/form_window.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "tests/forms/form_fixture.h"
#include "tests/golden_png.h"
#include "tests/message_sequence.h"

#include <algorithm>

#include "controls/fonts/font_object.h"
#include "engine/objects/window_objects.h"
#include "host/os/dialogs.h"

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

TEST_F(TextLabelTest, WithoutAFormWindowTheTextExtentIsInPixelsWhenNoCharacterSizeIsKnown) {
  auto* holder = new CPellanPane(nullptr);  // as a report band holds it: no form, no character size
  auto* label = new CPellanLabel(holder);
  EXPECT_EQ(label->FormWindow(), nullptr);
  const int pixels = label->TextWidthInFont(u"abc");
  EXPECT_GT(pixels, 0);
  EXPECT_EQ(label->GetTextExtent(u"abc"), pixels);
  label->Release();
  holder->Release();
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

// As a report element the label draws at its render rectangle (here at
// the band's origin) moved by the frame's origin, in black as this holder
// is no report source; placing only draws nothing; no device, no draw.
TEST_F(TextLabelTest, ALabelOnAReportRendersAtTheFramesOrigin) {
  auto* holder = new CPellanPane(nullptr);
  auto* label = new CPellanLabel(holder);
  label->colorNormal = u"red/white";
  label->SetText(u"WWWW");
  Picture page(120, 200, RGB(255, 255, 255));
  const RECT frame{0, 100, 120, 200};
  EXPECT_EQ(label->RenderLabel(page.dc, frame, CPellanLabel::kLabelRenderPlaceOnly), 1);
  EXPECT_EQ(CountColour(page.dc, {0, 0, 120, 200}, RGB(0, 0, 0)), 0);
  EXPECT_EQ(label->RenderLabel(nullptr, frame, 0), 0);
  EXPECT_EQ(label->RenderLabel(page.dc, frame, 0), 1);
  EXPECT_GT(CountColour(page.dc, {0, 100, 120, 200}, RGB(0, 0, 0)), 0);
  EXPECT_EQ(CountColour(page.dc, {0, 0, 120, 100}, RGB(0, 0, 0)), 0);
  holder->Release();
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

// A changed font reaches the window (WM_SETFONT with the new font, the
// window to paint again); after another Font object is put in place, only
// that one's changes do.
TEST_F(TextLabelTest, AChangedFontIsGivenToTheWindowWhichPaintsAgain) {
  CDefFormWind* form = RunningFormWindow(400, 300);
  auto* label = new CPellanLabel(form);
  label->CreateWindowIfNeeded();
  HWND hwnd = label->WindowHandle();
  ASSERT_NE(hwnd, nullptr);
  ISupports* first = GetWndAttachment(label);
  auto* props = QueryAs<IFontProps>(first, kIidFontProps);
  ASSERT_NE(props, nullptr);
  auto setFontCount = [&](const MessageSequence& seen) {
    const std::vector<UINT> messages = seen.Of(hwnd);
    return std::count(messages.begin(), messages.end(), UINT(WM_SETFONT));
  };
  ValidateRect(hwnd, nullptr);
  {
    MessageSequence seen;
    props->FontBold(true, true);
    EXPECT_EQ(setFontCount(seen), 1);
  }
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(hwnd, &update, false));
  EXPECT_EQ(label->GetFont()->GetSafeHandle(), RealizedFontHandle(first));
  first->AddRef();
  ISupports* second = NewFontObject();
  SetWndAttachment(label, second);
  second->Release();
  {
    MessageSequence seen;
    props->FontItalic(true, true);
    EXPECT_EQ(setFontCount(seen), 0);
    QueryAs<IFontProps>(second, kIidFontProps)->FontSize(20, true);
    EXPECT_EQ(setFontCount(seen), 1);
  }
  first->Release();
  form->Release();
}

// Labels of each vertical alignment with the three horizontal ones, a
// mnemonic shown and one shown as itself, and Lines behind them: a dashed
// one-pixel pen and a solid four-pixel one, drawn by the form first, and a
// Line inside a Container.
TEST_F(TextLabelTest, PictureOfLabelsAndLines) {
  frame->MoveWindow(0, 0, 460, 360);
  ShowWindow(frameHandle, SW_SHOW);
  CDefFormWind* form = RunningFormWindow(420, 300);
  form->SetMetric(kMetricPixels);
  const struct {
    int32_t vertical, horizontal;
    bool prefix;
    const char16_t* text;
    RECT place;
  } labels[] = {
      {0, 0, true, u"&Top left", {10, 10, 190, 50}},
      {1, 1, true, u"Middle &centre", {200, 10, 380, 50}},
      {2, 2, false, u"Bottom right & more", {10, 60, 190, 100}},
      {3, 0, true, u"Several lines of text from the top, broken at blanks", {200, 60, 380, 130}},
  };
  for (const auto& l : labels) {
    auto* label = new CPellanLabel(form);
    label->colorNormal = u"black/white";
    label->SetText(l.text);
    label->AlignVertical(l.vertical, true);
    label->AlignHorizontal(l.horizontal, true);
    label->PrefixEnable(l.prefix, true);
    label->SetInitialRect(l.place);
    label->SetWidthSetExplicitly(true);
    label->CreateWindowIfNeeded();
  }
  auto* dashed = new CPellanLine(form);
  dashed->Pen(1, true);
  dashed->colorNormal = u"blue";
  dashed->SetPixelRect({10, 160, 380, 160});
  dashed->CreateWindowIfNeeded();
  auto* thick = new CPellanLine(form);
  thick->Pen(1, true);  // wider than one pixel: solid all the same
  thick->PenWidth(4, true);
  thick->colorNormal = u"red";
  thick->SetPixelRect({380, 250, 10, 180});  // right to left, rising
  thick->CreateWindowIfNeeded();
  // A Container draws the Lines it holds.
  auto* pane = new CPellanPane(form);
  pane->SetInitialRect({250, 190, 390, 280});
  pane->CreateWindowIfNeeded();
  auto* inner = new CPellanLine(pane);
  inner->PenWidth(2, true);
  inner->colorNormal = u"green";
  inner->SetPixelRect({10, 10, 120, 70});
  inner->CreateWindowIfNeeded();
  form->ShowWindow(SW_SHOW);
  RedrawWindow(frameHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testing_pictures::ExpectMatchesGolden(frameHandle, FORMS_GOLDEN, "labels_and_lines");
  form->Release();
}

}  // namespace
}  // namespace vorn
