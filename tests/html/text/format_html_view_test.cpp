// The formatted-text view over a host that is a plain language object with a
// "text" property: rendered into the fixed-metric context (a base font of
// height 240 makes every character 120 units wide, ascent 180, descent 60)
// where every position is exact, and painted at 96 dpi in the pinned fonts
// through the memory bitmap and directly.
#include "html/text/format_html_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"

namespace vorn {
namespace {

using S = HtmlTextSettings;

class FormatHtmlViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNameTable();
    InitObjectNameId();
    host_ = NewPlainObject()->Self();
    settings_.Set(S::kExtentX, 1440);
    settings_.Set(S::kExtentY, 1440);
    settings_.Set(S::kCoordinateMode, 1);
    settings_.Set(S::kTagReading, 1);
    settings_.Set(S::kEvalTags, 1);
    settings_.Set(S::kWrap, 1);
    settings_.Set(S::kFontSize, 12);
    settings_.Set(S::kMarginHorizontal, 100);
    settings_.Set(S::kMarginVertical, 50);
    settings_.Set(S::kViewHeight, 100000);
    settings_.Set(S::kTextColour, 0x000000);
    settings_.Set(S::kBackgroundColour, 0xFFFFFF);
    LOGFONTW font{};
    font.lfHeight = -240;
    font.lfWeight = 400;
    settings_.SetFont(font);
  }
  void TearDown() override { host_->Release(); }

  void SetHostText(const char16_t* text) {
    SetPropertyText(host_, u"text", text);
  }

  ISupports* host_ = nullptr;
  HtmlTextSettings settings_;
};

TEST_F(FormatHtmlViewTest, ReadsTheHostsTextAndRendersLinesThatFitIntoAContext) {
  CFormatHtml view(&settings_);
  EXPECT_EQ(view.ReadHostText(), u"") << "no host: no text";
  view.SetHost(host_);
  EXPECT_EQ(view.ReadHostText(), u"") << "a host without \"text\" gives an empty text";
  SetHostText(u"<b>Total</b> 12");
  EXPECT_EQ(view.ReadHostText(), u"<b>Total</b> 12");
  view.ReadFromHost();
  EXPECT_EQ(view.Lines().Count(), 0) << "reading does not lay out";
  EXPECT_EQ(view.Flags() & CFormatHtml::kLaidOut, 0);

  // 1440 units an inch, as the settings: the rectangle's units are the
  // view's. The bold run first at the left margin, " 12" after its five
  // characters, both at the top plus the vertical margin.
  HDC dc = CreateFixedMetricDC();
  struct Case {
    RECT rect;
    std::string record;
  } cases[] = {
      {{1000, 2000, 5000, 2340}, "text 1100,2050 h=240 c=000000 Total\ntext 1700,2050 h=240 c=000000  12\n"},
      {{1000, 2000, 5000, 2339}, ""},  // one unit short: not drawn in part
  };
  for (const Case& c : cases) {
    TakeFixedMetricRecord(dc);
    view.RenderToDevice(dc, c.rect);
    EXPECT_EQ(TakeFixedMetricRecord(dc), c.record) << c.rect.bottom;
  }
  ASSERT_EQ(view.Lines().Count(), 1);
  EXPECT_NE(view.Flags() & CFormatHtml::kLaidOut, 0);
  ASSERT_GE(view.Lines().At(0)->runs.size(), 2u);
  EXPECT_TRUE(view.Lines().At(0)->runs[0]->record->Bold());

  // Wrapped at the rectangle's width less the margins (1000 - 200 leaves
  // six characters): three lines, of which two fit.
  SetHostText(u"aaa bbb ccc");
  view.ReadFromHost();
  TakeFixedMetricRecord(dc);
  view.RenderToDevice(dc, RECT{0, 0, 1000, 50 + 2 * 240 + 50 + 239});
  EXPECT_EQ(TakeFixedMetricRecord(dc),
            "text 100,50 h=240 c=000000 aaa \ntext 100,290 h=240 c=000000 bbb \n");
  EXPECT_EQ(view.Lines().Count(), 3);
  DeleteDC(dc);
}

// A surface of `width` by `height` pixels as the window's context.
struct Surface {
  Surface(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    HBRUSH grey = CreateSolidBrush(0x808080);
    FillRect(dc, &all, grey);
    DeleteObject(grey);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Pixels of rows [top, bottom) that are neither the background nor grey.
  int InkIn(int top, int bottom, int width) const {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        if (c != 0xFFFFFF && c != 0x808080) ++ink;
      }
    return ink;
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST_F(FormatHtmlViewTest, PaintsThroughTheMemoryBitmapOrDirectly) {
  constexpr int kWidth = 200, kHeight = 40;
  SetHostText(u"Hello\nWorld");
  CFormatHtml view(&settings_);
  view.SetHost(host_);
  view.ReadFromHost();
  settings_.Set(S::kViewWidth, kWidth * 15);
  {
    Surface window(kWidth, kHeight);
    view.PrepareDC(window.dc);
    view.FullLayout(window.dc);
    SetMapMode(window.dc, MM_TEXT);  // the pixels read back below
    ASSERT_EQ(view.Lines().Count(), 2);
    // 96 dpi: 15 twips a pixel; the margin is 50 twips, about 3 pixels.
    const int lineBottom = (50 + view.Lines().At(0)->height) / 15 + 1;
    ASSERT_GT(50 + 2 * view.Lines().At(0)->height + 50, kHeight * 15) << "the second line must not fit";

    view.PaintLines(window.dc, RECT{0, 0, kWidth, kHeight});
    EXPECT_FALSE(view.PaintedDirectly());
    EXPECT_EQ(window.InkIn(0, 3, kWidth), 0) << "the margin shows the background";
    EXPECT_GT(window.InkIn(3, lineBottom, kWidth), 20) << "the first line is drawn";
    EXPECT_EQ(window.InkIn(lineBottom, kHeight, kWidth), 0) << "the second, not fitting, is not drawn at all";
    EXPECT_EQ(GetPixel(window.dc, kWidth - 1, kHeight - 1), 0xFFFFFFu) << "the client area is filled";
  }
  {
    // A client area beyond the largest surface: no bitmap, painted directly,
    // and now both lines fit.
    Surface window(kWidth, kHeight);
    view.PaintLines(window.dc, RECT{0, 0, kWidth, 90000});
    EXPECT_TRUE(view.PaintedDirectly());
    EXPECT_GT(window.InkIn(3, 20, kWidth), 20);
    EXPECT_GT(window.InkIn(20, kHeight, kWidth), 20);
    EXPECT_EQ(GetPixel(window.dc, kWidth - 1, kHeight - 1), 0xFFFFFFu);
  }
  {
    CFormatHtml empty(&settings_);
    Surface window(kWidth, kHeight);
    empty.PaintLines(window.dc, RECT{0, 0, kWidth, kHeight});
    EXPECT_EQ(window.InkIn(0, kHeight, kWidth), 0) << "an empty text fills the client with the background";
    EXPECT_EQ(GetPixel(window.dc, 0, 0), 0xFFFFFFu);
  }
}

}  // namespace
}  // namespace vorn
