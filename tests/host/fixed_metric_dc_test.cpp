// The fixed-metric recording context: its metrics and the record of what is
// drawn on it.
#include <gtest/gtest.h>

#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/printing.h"

namespace vorn {
namespace {

// Checks a device context that derives text sizes from the font height alone and writes down each
// drawing call as a line of text. The default one acts as a screen of 1440 units per inch; a
// FixedMetrics value can make it a printer with its own resolution and offset.
// TakeFixedMetricRecord hands over the lines gathered so far and empties the record, so each take
// covers only the calls since the last one. A character is half as wide as the font is high: at
// the default 240, four characters measure 4 * 120 = 480.
TEST(FixedMetricDc, MetricsFollowTheFontHeight) {
  HDC dc = CreateFixedMetricDC();
  ASSERT_NE(dc, nullptr);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"abcd", 4, &size));
  EXPECT_EQ(size.cx, 480);
  EXPECT_EQ(size.cy, 240);
  HFONT font = CreateFontW(400, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Courier");
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 400);
  EXPECT_EQ(tm.tmAscent, 300);
  EXPECT_EQ(tm.tmDescent, 100);
  EXPECT_EQ(tm.tmExternalLeading, 0);
  EXPECT_EQ(tm.tmAveCharWidth, 200);
  int fit = 0;
  ASSERT_TRUE(GetTextExtentExPointW(dc, u"abcdef", 6, 500, &fit, nullptr, &size));
  // At 200 per character two take 400 and a third would need 600, past the limit of 500. The size
  // still covers all six characters, 1200.
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(size.cx, 1200);
  // The old font goes back first, because a font must not be deleted while it is selected into a
  // context.
  SelectObject(dc, old);
  DeleteObject(font);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 1440);
  // At 1440 units per inch this is a page 8.5 inches wide and 11 inches high.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 12240);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 15840);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
  DeleteDC(dc);

  FixedMetrics printer;
  printer.printer = true;
  printer.unitsPerInchX = printer.unitsPerInchY = 600;
  printer.offsetX = 75;
  dc = CreateFixedMetricDC(printer);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 75);
  // As a printer it passes raw bytes through into its record; the screen's does not.
  const uint16_t asked = PASSTHROUGH;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<const char*>(&asked), nullptr), 1);
  // The first two bytes are a count, low byte first; the three data bytes follow. The call returns
  // the number of bytes passed on, without the count itself.
  const char raw[] = {3, 0, 0x1B, 'E', 0x0C};
  EXPECT_EQ(Escape(dc, PASSTHROUGH, sizeof raw, raw, nullptr), 3);
  const char cut[] = {9, 0, 0x1B};  // a count past the bytes given is cut to them
  EXPECT_EQ(Escape(dc, PASSTHROUGH, sizeof cut, cut, nullptr), 1);
  EXPECT_EQ(TakeFixedMetricRecord(dc), "escape passthrough 1B 45 0C\nescape passthrough 1B\n");
  DeleteDC(dc);
  HDC screen = CreateFixedMetricDC();
  EXPECT_EQ(Escape(screen, QUERYESCSUPPORT, 2, reinterpret_cast<const char*>(&asked), nullptr), 0);
  EXPECT_EQ(Escape(screen, PASSTHROUGH, sizeof raw, raw, nullptr), SP_ERROR);
  EXPECT_EQ(TakeFixedMetricRecord(screen), "");
  DeleteDC(screen);
}

TEST(FixedMetricDc, RecordsEachDrawingCall) {
  HDC dc = CreateFixedMetricDC();
  SetTextColor(dc, RGB(0x12, 0x34, 0x56));
  TextOutW(dc, 120, 0, u"gr\u00fcn", 4);
  MoveToEx(dc, 0, 10, nullptr);
  LineTo(dc, 500, 10);
  Rectangle(dc, 1, 2, 3, 4);
  RECT r{5, 6, 7, 8};
  HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0, 0));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  // Colours are printed as the COLORREF value, with blue in the high byte, so RGB(0x12, 0x34,
  // 0x56) reads 563412. The text is written in UTF-8.
  EXPECT_EQ(TakeFixedMetricRecord(dc),
            "text 120,0 h=240 c=563412 gr\xc3\xbcn\n"
            "line 0,10 500,10\n"
            "rect 1,2,3,4\n"
            "fill 5,6,7,8 c=0000FF\n");
  // Taking the record emptied it.
  EXPECT_EQ(TakeFixedMetricRecord(dc), "");
  DeleteDC(dc);
}

// Twips are the context's own units, whatever its resolution says of the
// other fixed modes; the document calls join the record in order.
TEST(FixedMetricDc, MapsTwipsToItsUnitsAndRecordsPages) {
  HDC dc = CreateFixedMetricDC();
  SetMapMode(dc, MM_TWIPS);
  // In MM_TWIPS y grows upwards, so -720 becomes 720 on the device. The size does not change, as
  // 1440 twips and 1440 units both make an inch.
  POINT p{1440, -720};
  ASSERT_TRUE(LPtoDP(dc, &p, 1));
  EXPECT_EQ(p.x, 1440);
  EXPECT_EQ(p.y, 720);
  SetMapMode(dc, MM_TEXT);
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = u"Job";
  EXPECT_GT(StartDocW(dc, &info), 0);
  EXPECT_GT(StartPage(dc), 0);
  TextOutW(dc, 0, 0, u"a", 1);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(TakeFixedMetricRecord(dc),
            "startdoc Job\n"
            "startpage\n"
            "text 0,0 h=240 c=000000 a\n"
            "endpage\n"
            "enddoc\n");
  DeleteDC(dc);

  FixedMetrics printer;
  printer.unitsPerInchX = 600;
  printer.unitsPerInchY = 300;
  dc = CreateFixedMetricDC(printer);
  SetMapMode(dc, MM_LOENGLISH);
  // MM_LOENGLISH counts hundredths of an inch, so 100 is one inch: 600 units across and 300 down,
  // with the sign of y turned.
  POINT q{100, -100};
  ASSERT_TRUE(LPtoDP(dc, &q, 1));
  EXPECT_EQ(q.x, 600);
  EXPECT_EQ(q.y, 300);
  DeleteDC(dc);
}

// Justification spreads the extra width over the blanks of the text calls
// that follow, the remainder to the first ones, until it is reset.
TEST(FixedMetricDc, JustificationSpreadsOverTheBlanksOfTheNextCalls) {
  // The same rule is checked on an ordinary memory context, whose character widths are its own, so
  // every expectation below is relative to a measured plain width.
  for (HDC dc : {CreateFixedMetricDC(), CreateCompatibleDC(nullptr)}) {
    SIZE plain{}, spread{}, a{}, ab{};
    GetTextExtentPoint32W(dc, u"a b c", 5, &plain);
    GetTextExtentPoint32W(dc, u"a", 1, &a);
    GetTextExtentPoint32W(dc, u"a ", 2, &ab);
    ASSERT_TRUE(SetTextJustification(dc, 7, 2));
    int dx[5] = {};
    GetTextExtentExPointW(dc, u"a b c", 5, -1, nullptr, dx, &spread);
    EXPECT_EQ(spread.cx, plain.cx + 7);
    // 7 over two blanks is 3 each with 1 left over, and the first blank takes it. The dx values
    // are running totals, so their difference is the advance of the blank alone.
    EXPECT_EQ(dx[1] - dx[0], ab.cx - a.cx + 4) << "the first blank takes 4 of the 7";
    SetTextJustification(dc, 0, 0);
    GetTextExtentPoint32W(dc, u"a b c", 5, &spread);
    EXPECT_EQ(spread.cx, plain.cx);
    DeleteDC(dc);
  }
  HDC dc = CreateFixedMetricDC();
  SetTextJustification(dc, 30, 2);
  TextOutW(dc, 0, 0, u"a b", 3);
  SetTextJustification(dc, 0, 0);
  TextOutW(dc, 0, 0, u"a b", 3);
  // The setting is recorded with the call it affected, as extra width and number of blanks; after
  // the reset the mark is gone.
  EXPECT_EQ(TakeFixedMetricRecord(dc), "text 0,0 h=240 c=000000 j=30/2 a b\ntext 0,0 h=240 c=000000 a b\n");
  DeleteDC(dc);
}

}  // namespace
}  // namespace vorn
