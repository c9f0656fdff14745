// The Text control: what a code text shows in design, and its window's
// paint with each alignment, wrapped and unwrapped, in its colours.
#include "controls/simple/text.h"

#include "forms/core/container_control.h"

#include <sstream>
#include <vector>

#include "controls/fonts/font_object.h"
#include "forms/core/control_paint.h"
#include "forms/core/metrics.h"
#include "forms/services/reports.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/objects/window_objects.h"
#include "host/os/gdi_text.h"
#include "app/mdi_child.h"
#include "host/os/fixed_metric_dc.h"
#include "forms/core/form_window.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "tests/forms/form_fixture.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

using TextTest = FormFixture;

TEST(TextDesignDisplay, BlanksOfATextOfOnlyBlanksAndTagsShowAsStars) {
  const struct {
    const char16_t* evaluated;
    const char16_t* shown;
  } cases[] = {
      {u"  <b> </b>", u"**<b>*</b>"},
      {u"   ", u"***"},
      {u"", u""},
      {u" a <b>", u" a <b>"},  // a visible character: kept as it is
      {u"<i a=1>", u"<i a=1>"},  // blanks inside a tag stay
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleDesignText(c.evaluated), c.shown) << std::u16string(c.evaluated).size();
}

TEST_F(TextTest, AlignmentCodesSetBothAlignments) {
  auto* form = new CDefWind();
  auto* text = new CPellanText(form);
  const struct {
    int32_t code, vertical, horizontal;
  } cases[] = {{0, 0, 0}, {4, 1, 1}, {8, 2, 2}, {9, 0, 0}, {11, 0, 2}};
  for (const auto& c : cases) {
    text->Alignment(c.code, true);
    EXPECT_EQ(text->AlignVertical(0, false), c.vertical) << c.code;
    EXPECT_EQ(text->AlignHorizontal(0, false), c.horizontal) << c.code;
    EXPECT_EQ(text->Alignment(0, false), c.code);
  }
  form->Release();
}

TEST_F(TextTest, PictureAndFunctionFormatTheShownText) {
  auto* form = new CDefWind();
  auto* text = new CPellanText(form);
  const struct {
    const char16_t* picture;
    const char16_t* function;
    const char16_t* text;
    const char16_t* shown;
  } cases[] = {
      {u"", u"", u"abcdef", u"abcdef"},
      {u"@! XXX-XXX", nullptr, u"abcdef", u"ABC-EF "},  // a literal takes its place
      {u"", u"T", u"  ab  ", u"ab"},
      {u"XX", u"", u"abcdef", u"ab"},
  };
  for (const auto& c : cases) {
    text->SetPicture(c.picture);
    if (c.function) text->SetFunction(c.function);
    text->SetText(c.text);
    EXPECT_EQ(text->FormattedText(), c.shown) << std::u16string(c.picture).size();
  }
  form->Release();
}

// Drawn into a foreign device (a printed page, a report's): on a form in its
// colours; as a report element without a background of its own, or with
// equal colours, on white.
TEST_F(TextTest, DrawContentPaintsTheTextInItsColoursOnItsBackground) {
  CDefFormWind* form = RunningFormWindow(400, 300);
  form->SetMetric(kMetricPixels);
  auto* holder = new CPellanPane(nullptr);  // a report band: no form window
  const struct {
    bool onForm;
    const char16_t* colours;
    COLORREF text, background;
  } cases[] = {
      {true, u"red/yellow", RGB(255, 0, 0), RGB(255, 255, 0)},
      {false, u"red/yellow", RGB(255, 0, 0), RGB(255, 255, 0)},
      {false, u"blue", RGB(0, 0, 255), RGB(255, 255, 255)},
      {false, u"blue/BtnFace", RGB(0, 0, 255), RGB(255, 255, 255)},
      {false, u"green/green", RGB(0, 128, 0), RGB(255, 255, 255)},
  };
  for (const auto& c : cases) {
    auto* text = new CPellanText(c.onForm ? static_cast<IControlContainer*>(form) : holder);
    text->colorNormal = c.colours;
    text->SetText(u"WWWW");
    text->SetInitialRect({0, 0, 80, 24});
    Picture page(100, 40);
    text->DrawContent(page.dc, true);
    int inText = 0, onBackground = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x) {
        const COLORREF p = page.At(x, y);
        if (x >= 80 || y >= 24) outside += p != RGB(255, 0, 255);
        else inText += p == c.text, onBackground += p == c.background;
      }
    EXPECT_GT(inText, 0) << Utf16ToUtf8(c.colours);
    EXPECT_GT(onBackground, 80 * 24 / 2) << Utf16ToUtf8(c.colours);
    EXPECT_EQ(outside, 0) << Utf16ToUtf8(c.colours);  // nothing beyond its own size
  }
  holder->Release();
  form->Release();
}

// Texts of the nine alignments, a long one wrapped at blanks and the same
// unwrapped, and one whose equal colours let the form's background show.
TEST_F(TextTest, PictureOfTexts) {
  frame->MoveWindow(0, 0, 460, 360);
  ShowWindow(frameHandle, SW_SHOW);
  CDefFormWind* form = RunningFormWindow(420, 300);
  form->SetMetric(kMetricPixels);
  const struct {
    int32_t alignment;
    bool wrap;
    const char16_t* colours;
    const char16_t* text;
    RECT place;
  } texts[] = {
      {0, true, u"black/white", u"Top left", {10, 10, 140, 60}},
      {4, true, u"black/white", u"Middle centre", {145, 10, 275, 60}},
      {8, true, u"black/white", u"Bottom right", {280, 10, 410, 60}},
      {0, true, u"blue/white", u"A longer text broken into lines at its blanks", {10, 70, 140, 150}},
      {0, false, u"blue/white", u"A longer text kept on one line", {145, 70, 275, 150}},
      {5, true, u"red/red", u"Equal colours", {280, 70, 410, 150}},
  };
  for (const auto& t : texts) {
    auto* text = new CPellanText(form);
    text->colorNormal = t.colours;
    text->SetText(t.text);
    text->Alignment(t.alignment, true);
    text->Wrap(t.wrap, true);
    text->SetInitialRect(t.place);
    text->SetWidthSetExplicitly(true);
    text->CreateWindowIfNeeded();
  }
  // Justified: each line but a paragraph's last spreads its blanks to the
  // full width.
  auto* justified = new CPellanText(form);
  justified->colorNormal = u"black/white";
  justified->SetText(u"Justified lines spread their blanks to the edge, the last one does not\r\nNor a line before a break");
  justified->AlignHorizontal(3, true);
  justified->SetInitialRect({10, 160, 275, 260});
  justified->SetWidthSetExplicitly(true);
  justified->CreateWindowIfNeeded();
  form->ShowWindow(SW_SHOW);
  RedrawWindow(frameHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testing_pictures::ExpectMatchesGolden(frameHandle, FORMS_GOLDEN, "texts");
  form->Release();
}

// Two-line texts at each rotation: at 90 degrees the lines run down and
// advance to the left from the right edge, at 180 they run upside down from
// the bottom right, at 270 they run up and advance to the right; margins
// keep the lines off the edges across and along their direction.
TEST_F(TextTest, PictureOfRotatedTexts) {
  frame->MoveWindow(0, 0, 460, 300);
  ShowWindow(frameHandle, SW_SHOW);
  CDefFormWind* form = RunningFormWindow(420, 240);
  form->SetMetric(kMetricPixels);
  const RECT places[] = {{10, 10, 200, 90}, {210, 10, 300, 180}, {10, 100, 200, 180}, {310, 10, 400, 180}};
  for (int32_t rotation = 0; rotation < 4; ++rotation) {
    auto* text = new CPellanText(form);
    text->colorNormal = u"black/white";
    text->SetText(u"First line\r\nSecond");
    text->SetInitialRect(places[rotation]);
    text->SetWidthSetExplicitly(true);
    text->Margin(false, 6, true);
    text->Margin(true, 6, true);
    text->Rotate(rotation, true);
    EXPECT_EQ(text->Rotate(0, false), rotation);
    text->CreateWindowIfNeeded();
  }
  form->ShowWindow(SW_SHOW);
  RedrawWindow(frameHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testing_pictures::ExpectMatchesGolden(frameHandle, FORMS_GOLDEN, "rotated_texts");
  form->Release();
}

// A report frame too short for five lines: drawing stops at the frame's
// bottom with lines left over, the next frame goes on with the next line,
// ResetRender starts again at the first; an empty text is blank and
// collapses a variable-height frame.
TEST_F(TextTest, RenderContinuesIntoTheNextFrame) {
  auto* form = new CDefWind();
  auto* text = new CPellanText(form);
  text->SetText(u"one\r\ntwo\r\nthree\r\nfour\r\nfive");
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 400);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT box{0, 0, 200, 400};
  // A frame shorter than one line draws none and ends one line down.
  RECT probe{0, 0, 200, 1};
  EXPECT_TRUE(text->DrawLines(dc, box, probe, true));
  EXPECT_TRUE(text->HasMore());
  const int line = probe.bottom;
  ASSERT_GT(line, 5);
  text->ResetRender();
  RECT first{0, 0, 200, 2 * line + line / 2};
  EXPECT_TRUE(text->DrawLines(dc, box, first, true));
  EXPECT_TRUE(text->HasMore());
  EXPECT_EQ(first.bottom, 2 * line);
  RECT second{0, 0, 200, 2 * line};
  RECT shifted = box;
  OffsetRect(&shifted, 0, -2 * line);  // the box continues above this frame
  EXPECT_TRUE(text->DrawLines(dc, shifted, second, true));
  EXPECT_TRUE(text->HasMore());
  RECT third{0, 0, 200, 400};
  EXPECT_TRUE(text->DrawLines(dc, box, third, true));
  EXPECT_FALSE(text->HasMore());
  RECT again{0, 0, 200, line};
  text->DrawLines(dc, box, again, true);
  text->ResetRender();
  EXPECT_FALSE(text->HasMore());

  text->SetText(u"");
  text->VariableHeight(true, true);
  RECT empty{0, 50, 200, 300};
  EXPECT_FALSE(text->DrawLines(dc, box, empty, true));
  EXPECT_TRUE(text->IsRenderBlank());
  EXPECT_EQ(empty.bottom, 50);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  form->Release();
}

// Lines placed across the box by alignVertical: top, middle, bottom, and
// justified (the gap between lines fills the box), which a
// verticalJustifyLimit below that gap turns off.
TEST_F(TextTest, VerticalAlignmentPlacesTheLinesAndJustifyFillsTheBox) {
  auto* holder = new CPellanPane(nullptr);
  auto* text = new CPellanText(holder);
  text->colorNormal = u"black/white";
  text->SetText(u"one\r\ntwo");
  text->SetInitialRect({0, 0, 100, 150});
  const struct {
    int32_t vertical;
    double limit;  // twips
    bool startsAtTop, endsAtBottom;
  } cases[] = {
      {0, 0, true, false}, {1, 0, false, false}, {2, 0, false, true}, {3, 0, true, true}, {3, 15, true, false},
  };
  for (const auto& c : cases) {
    text->AlignVertical(c.vertical, true);
    text->Spacing(3, c.limit, true);
    Picture page(100, 150, RGB(255, 255, 255));
    text->DrawContent(page.dc, false);
    int first = -1, last = -1;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 100; ++x)
        if (page.At(x, y) == RGB(0, 0, 0)) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    ASSERT_GE(first, 0) << c.vertical;
    EXPECT_EQ(first < 20, c.startsAtTop) << c.vertical << " " << c.limit << " " << first;
    EXPECT_EQ(last > 130, c.endsAtBottom) << c.vertical << " " << c.limit << " " << last;
  }
  holder->Release();
}

// Render as a report engine calls it: the frame's origin places the text,
// drawing continues into the next frame, a frame left of the control draws
// nothing and collapses, placing only draws nothing.
TEST_F(TextTest, RenderPlacesTheTextByTheFramesOrigin) {
  auto* holder = new CPellanPane(nullptr);
  auto* text = new CPellanText(holder);
  text->colorNormal = u"black/white";
  text->SetText(u"one\r\ntwo\r\nthree");
  text->SetInitialRect({10, 0, 90, 300});
  Picture page(200, 200);
  const auto blackIn = [&](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 200; ++x) n += page.At(x, y) == RGB(0, 0, 0);
    return n;
  };
  CPellanText::RenderContext placeOnly{page.dc, {0, 100, 200, 200}, CPellanText::kRenderPlaceOnly, u""};
  EXPECT_TRUE(text->Render(placeOnly));
  EXPECT_EQ(blackIn(0, 200), 0);
  CPellanText::RenderContext leftOf{page.dc, {0, 100, 5, 200}, CPellanText::kRenderMayContinue, u""};
  EXPECT_FALSE(text->Render(leftOf));
  EXPECT_EQ(leftOf.frame.bottom, 100);
  // A frame one line high from y 100: the first line there, then the rest.
  RECT probe{0, 0, 200, 1};
  text->DrawLines(page.dc, {0, 0, 80, 300}, probe, true);
  text->ResetRender();
  const int line = probe.bottom;
  CPellanText::RenderContext first{page.dc, {0, 100, 200, 100 + line}, CPellanText::kRenderMayContinue, u""};
  EXPECT_TRUE(text->Render(first));
  EXPECT_TRUE(text->HasMore());
  EXPECT_GT(blackIn(100, 100 + line), 0);
  EXPECT_EQ(blackIn(0, 100) + blackIn(100 + line, 200), 0);
  CPellanText::RenderContext rest{page.dc, {0, 150, 200, 200}, CPellanText::kRenderMayContinue, u""};
  EXPECT_TRUE(text->Render(rest));
  EXPECT_FALSE(text->HasMore());
  EXPECT_GT(blackIn(150 - line, 150 + 2 * line), 0);
  holder->Release();
}

// A code text made by the control's own object (as reading t.text gives
// one) holds no reference to that object: else the control and its object
// would keep each other alive. A block of another object keeps its owner.
TEST_F(TextTest, ACodeTextOfItsOwnObjectHoldsNoReferenceToIt) {
  auto* form = new CDefWind();
  auto* text = new CPellanText(form);
  const auto references = [](ISupports* object) {
    object->AddRef();
    return object->Release();
  };
  ISupports* own = text->GetLanguageObject();
  ISupports* other = (new CPellanText(form))->GetLanguageObject();
  const struct {
    ISupports* owner;
    uint32_t held;  // references the stored text adds to its owner
  } cases[] = {{own, 0}, {other, 1}};
  for (const auto& c : cases) {
    const uint32_t before = references(c.owner);
    CVar code{};
    code.SetFunctionPointer(1, 0, c.owner);
    text->TextValue(code, true);
    text->TextValue(code, true);  // the one stored first goes, once
    code.Release();
    EXPECT_TRUE(text->TextIsCode());
    EXPECT_EQ(references(c.owner), before + c.held) << c.held;
    CVar literal{};
    literal.SetString(u"plain");
    text->TextValue(literal, true);
    literal.Release();
    EXPECT_EQ(references(c.owner), before) << c.held;
  }
  form->Release();
}

// A report whose paper is a light yellow.
struct YellowReport : IReportServices {
  static constexpr COLORREF kPaper = RGB(255, 255, 200);
  bool ReportBackground(ISupports*, COLORREF& colour) override {
    colour = kPaper;
    return true;
  }
};

// As a page element a Text without a background of its own shows the
// report's; one whose text colour is the report's gets white.
TEST_F(TextTest, APageElementWithoutBackgroundShowsTheReports) {
  YellowReport report;
  RegisterReportServices(&report);
  auto* holder = new CPellanPane(nullptr);
  auto* text = new CPellanText(holder);
  const struct {
    const char16_t* colours;
    COLORREF background;
  } cases[] = {
      {u"blue", YellowReport::kPaper},         {u"blue/", YellowReport::kPaper},
      {u"blue/btnface", YellowReport::kPaper}, {u"blue/red", RGB(255, 0, 0)},
      {u"0xC8FFFF", RGB(255, 255, 255)},  // the report's own colour as text colour
  };
  for (const auto& c : cases) {
    text->colorNormal = c.colours;
    COLORREF foreground = 0, background = 0;
    text->TextColours(foreground, background);
    EXPECT_EQ(background, c.background) << Utf16ToUtf8(c.colours);
  }
  RegisterReportServices(nullptr);
  COLORREF foreground = 0, background = 0;
  text->colorNormal = u"blue";
  text->TextColours(foreground, background);
  EXPECT_EQ(background, RGB(255, 255, 255));  // no report: white paper
  holder->Release();
}

// Render draws the border of borderStyle round the control's box (none
// for 0 and 3); a variable-height text's border reaches down to the end
// of its lines when they go below the box.
TEST_F(TextTest, RenderDrawsTheBorderRoundTheBox) {
  auto* holder = new CPellanPane(nullptr);
  auto* text = new CPellanText(holder);
  text->colorNormal = u"blue/white";
  text->SetText(u"one\r\ntwo\r\nthree");
  text->SetInitialRect({10, 0, 90, 20});
  const auto blackRun = [](const Picture& page, int x0, int y0, int dx, int dy, int n) {
    int black = 0;
    for (int k = 0; k < n; ++k) black += page.At(x0 + k * dx, y0 + k * dy) == RGB(0, 0, 0);
    return black;
  };
  const int32_t styles[] = {0, 3, 4};
  for (const int32_t style : styles) {
    text->Aggregate()->SetBorderStyle(style);
    text->ResetRender();
    Picture page(200, 300, RGB(255, 255, 255));
    CPellanText::RenderContext context{page.dc, {0, 100, 200, 300}, 0, u""};
    ASSERT_TRUE(text->Render(context)) << style;
    const int expected = style == 4 ? 80 : 0;
    EXPECT_EQ(blackRun(page, 10, 100, 1, 0, 80), expected) << style;   // top edge
    EXPECT_EQ(blackRun(page, 10, 100, 0, 1, 20), expected / 4) << style;  // left edge
  }
  text->VariableHeight(true, true);
  text->ResetRender();
  Picture page(200, 300, RGB(255, 255, 255));
  CPellanText::RenderContext context{page.dc, {0, 100, 200, 300}, 0, u""};
  ASSERT_TRUE(text->Render(context));
  const int end = context.frame.bottom;
  ASSERT_GT(end, 120);  // three lines go below the 20-pixel box
  EXPECT_EQ(blackRun(page, 10, end - 1, 1, 0, 80), 80);
  int below = 0;  // the lines under the box are drawn, not cut off at it
  for (int y = 125; y < end; ++y)
    for (int x = 10; x < 90; ++x) below += page.At(x, y) == RGB(0, 0, 255);
  EXPECT_GT(below, 0);
  EXPECT_EQ(blackRun(page, 89, 100, 0, 1, end - 100), end - 100);  // the right edge all the way
  holder->Release();
}

// A form's Text printed page by page: the lines across the printer's
// width, as many as a page holds, the next page going on with the next
// line; a page range starts at the first line of its first page. The job
// has no known last page and offers no page range. Tags format the page.
TEST_F(TextTest, APrintedTextGoesOnFromPageToPage) {
  CDefFormWind* form = RunningFormWindow(400, 300);
  auto* text = new CPellanText(form);
  text->colorNormal = u"black/white";
  text->SetText(u"one\r\ntwo\r\nthree\r\nfour\r\nfive");
  FixedMetrics metrics;
  metrics.printer = true;
  metrics.vertRes = 1500;  // lines of 200 twips; margins of 500 leave room for two
  HDC dc = CreateFixedMetricDC(metrics);
  // The lines each page prints at the left edge (the title and the page
  // number are centred).
  const auto print = [&](UINT first, DWORD flags) {
    CTZWPrintInfo request;
    request.dialog.Flags = PD_PAGENUMS;
    text->PreparePrint(request);
    EXPECT_EQ(request.GetMaxPage(), kUnknownLastPage);
    EXPECT_FALSE(request.dialog.Flags & PD_PAGENUMS);
    request.dialog.Flags |= flags;  // what the user chose in the dialog
    text->BeginPrint(dc, request);
    std::string pages;
    for (request.currentPage = first; text->PrintFits(request); ++request.currentPage) {
      TakeFixedMetricRecord(dc);
      text->PrintPage(dc, request);
      pages += "page " + std::to_string(request.currentPage) + "\n";
      std::istringstream record(TakeFixedMetricRecord(dc));
      for (std::string line; std::getline(record, line);)
        if (line.rfind("text 0,", 0) == 0) pages += line + "\n";
    }
    text->EndPrint(dc, request);
    return pages;
  };
  EXPECT_EQ(print(1, 0),
            "page 1\ntext 0,500 h=200 c=000000 one\ntext 0,700 h=200 c=000000 two\n"
            "page 2\ntext 0,500 h=200 c=000000 three\ntext 0,700 h=200 c=000000 four\n"
            "page 3\ntext 0,500 h=200 c=000000 five\n");
  EXPECT_EQ(print(2, PD_PAGENUMS),
            "page 2\ntext 0,500 h=200 c=000000 three\ntext 0,700 h=200 c=000000 four\n"
            "page 3\ntext 0,500 h=200 c=000000 five\n");
  // A page lower than a line still prints one line, so the job ends.
  metrics.vertRes = 1100;
  SetFixedMetrics(dc, metrics);
  EXPECT_EQ(print(4, PD_PAGENUMS),
            "page 4\ntext 0,500 h=200 c=000000 four\npage 5\ntext 0,500 h=200 c=000000 five\n");
  // Tags format the printed text as they do on the screen: the runs print
  // one after the other, none of the tags with them.
  text->SetText(u"<font color=\"red\">one</font> two");
  CTZWPrintInfo request;
  text->PreparePrint(request);
  text->BeginPrint(dc, request);
  ASSERT_TRUE(text->PrintFits(request));
  TakeFixedMetricRecord(dc);
  text->PrintPage(dc, request);
  const std::string page = TakeFixedMetricRecord(dc);
  EXPECT_NE(page.find("text 0,500 h=200 c=0000FF one\n"), std::string::npos) << page;
  EXPECT_NE(page.find(" c=000000  two\n"), std::string::npos) << page;
  EXPECT_EQ(page.find('<'), std::string::npos) << page;
  text->EndPrint(dc, request);
  DeleteDC(dc);
}

// Only an outline font turns: in the window layer's raster test font
// rotate 1 raises 400 and the text stays unturned; in an outline font it
// turns.
TEST_F(TextTest, ARasterFontCannotTurn) {
  ASSERT_EQ(AddFontResourceExW(u"" HOST_FIXTURES "/raster.bdf", FR_PRIVATE, nullptr), 1);
  auto* form = new CDefWind();
  auto* text = new CPellanText(form);
  EXPECT_EQ(ErrorOf([&] { text->Rotate(1, true); }), "none");
  text->Rotate(0, true);
  auto* font = QueryAs<IFontProps>(GetWndAttachment(text), kIidFontProps);
  ASSERT_NE(font, nullptr);
  font->FontName(u"VornRaster", true);
  EXPECT_EQ(ErrorOf([&] { text->Rotate(1, true); }), "400 ");
  EXPECT_EQ(text->Rotate(0, false), 0);
  font->FontName(u"Arial", true);
  EXPECT_EQ(ErrorOf([&] { text->Rotate(3, true); }), "none");
  EXPECT_EQ(text->Rotate(0, false), 3);
  form->Release();
}

// The code block a public variable holds, as a Text's text.
void SetCodeText(CPellanText* text, const char16_t* variable) {
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* block = EvaluateExpressionText(variable, buffer.data());
  ASSERT_TRUE(block && block->type == kTypeCodeblock);
  text->TextValue(*block, true);
  block->Release();
  block->type = kTypeFree;
}

// A code text stays visible in design: a null answer (NULL too, whose
// untyped null counts as a character kind) shows as "********", one of
// only blanks and tags with its blanks as "*", an empty text as itself;
// on a running form each shows as answered.
TEST_F(TextTest, ACodeTextShowsVisiblyInDesign) {
  InitInterpreter();
  InitCompiler();
  RunCommandLine(u"PUBLIC ct_null, ct_blanks, ct_empty");
  RunCommandLine(u"ct_null = {|| NULL}");
  RunCommandLine(u"ct_blanks = {|| '  <b> </b>'}");
  RunCommandLine(u"ct_empty = {|| ''}");
  const struct {
    bool running;
    const char16_t* block;
    const char16_t* shown;
  } cases[] = {
      {false, u"ct_null", u"********"}, {false, u"ct_blanks", u"**<b>*</b>"}, {false, u"ct_empty", u""},
      {true, u"ct_null", u""},          {true, u"ct_blanks", u"  <b> </b>"},
  };
  for (const auto& c : cases) {
    auto* form = new CDefFormWind();
    form->SetRunMode(c.running);
    ASSERT_TRUE(form->CreateFormWindow());
    auto* text = new CPellanText(form);
    SetCodeText(text, c.block);
    EXPECT_EQ(text->ShownText(), c.shown) << c.running << " " << Utf16ToUtf8(c.block);
    ReleaseFormWindow(form);
  }
}

// A picture formats what a code text answers as the value it is: a
// number's nines take its digits, not the characters of its text.
TEST_F(TextTest, APictureFormatsTheValueOfACodeText) {
  InitInterpreter();
  InitCompiler();
  RunCommandLine(u"PUBLIC ct_amount, ct_name");
  RunCommandLine(u"ct_amount = {|| 10.5}");
  RunCommandLine(u"ct_name = {|| 'abcdef'}");
  const struct {
    const char16_t* block;
    const char16_t* picture;
    const char16_t* shown;
  } cases[] = {
      {u"ct_amount", u"999999.99", u"    10.50"},
      {u"ct_amount", u"999.9", u" 10.5"},
      {u"ct_name", u"@! XXX-XXX", u"ABC-EF "},
  };
  for (const auto& c : cases) {
    auto* form = new CDefFormWind();
    form->SetRunMode(true);
    ASSERT_TRUE(form->CreateFormWindow());
    auto* text = new CPellanText(form);
    SetCodeText(text, c.block);
    text->SetPicture(c.picture);
    EXPECT_EQ(text->FormattedText(), c.shown) << Utf16ToUtf8(c.picture);
    ReleaseFormWindow(form);
  }
}

// A report that asks for it has a code text evaluated once ahead of its
// layout, a failing one quietly; a report that does not ask, or a literal
// text, evaluates nothing.
TEST_F(TextTest, AReportHasCodeTextsEvaluatedAheadWhenItAsks) {
  InitInterpreter();
  InitCompiler();
  RunCommandLine(u"PUBLIC ct_n, ct_count, ct_fails");
  RunCommandLine(u"ct_n = 0");
  RunCommandLine(u"ct_count = {|| ct_n++}");
  RunCommandLine(u"ct_fails = {|| 1 + 'x'}");
  struct AskingReport : IReportServices {
    bool asks = true;
    bool EvaluatesCodeTexts(ISupports*) override { return asks; }
  } report;
  RegisterReportServices(&report);
  const auto calls = [] {
    std::vector<uint8_t> buffer(kNestedBufferSize);
    return EvaluateExpressionText(u"ct_n", buffer.data())->ToLong();
  };
  auto* holder = new CPellanPane(nullptr);
  auto* text = new CPellanText(holder);
  text->EvaluateForReport();  // a literal text
  SetCodeText(text, u"ct_count");
  EXPECT_EQ(calls(), 0);
  text->EvaluateForReport();
  EXPECT_EQ(calls(), 1);
  report.asks = false;
  text->EvaluateForReport();
  EXPECT_EQ(calls(), 1);
  report.asks = true;
  SetCodeText(text, u"ct_fails");
  EXPECT_NO_THROW(text->EvaluateForReport());
  RegisterReportServices(nullptr);
  holder->Release();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// A Text measures the text it shows, laid out in its font on the context
// in twips: its widest line and its lines' height (leading included); an
// empty text measures nothing. Its character width is the font's.
TEST_F(TextTest, MeasureTextAnswersTheShownTextsExtentInTwips) {
  CDefFormWind* form = RunningFormWindow(400, 300);
  form->SetMetric(kMetricTwips);
  auto* text = new CPellanText(form);
  HDC dc = CreateFixedMetricDC();  // device units are twips
  // The control's font at this context's resolution: every character w
  // wide, lines h high.
  const HGDIOBJ old = text->Paint().SelectPrinterFont(dc);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  const LONG w = tm.tmAveCharWidth, h = tm.tmHeight;
  ASSERT_GT(w, 0);
  const struct {
    const char16_t* text;
    double leading;
    LONG width, height;
  } cases[] = {{u"ab\r\ncdef", 0, 4 * w, 2 * h}, {u"ab\r\ncdef", 20, 4 * w, 2 * (h + 20)}, {u"&Go", 0, 2 * w, h}, {u"", 0, 0, 0}};
  for (const auto& c : cases) {
    text->SetText(c.text);
    text->Spacing(0, c.leading, true);
    const SIZE size = text->MeasureText(dc);
    EXPECT_EQ(size.cx, c.width) << Utf16ToUtf8(c.text);
    EXPECT_EQ(size.cy, c.height) << Utf16ToUtf8(c.text);
  }
  EXPECT_EQ(text->GetCharWidth(dc, true), w);
  EXPECT_EQ(text->GetCharWidth(dc, false), (w + tm.tmMaxCharWidth) / 2);
  EXPECT_EQ(text->MeasureText(nullptr).cx, 0);
  DeleteDC(dc);
  ReleaseFormWindow(form);
}

// A text that holds tags is drawn formatted wherever it goes: as a report
// element on the fixed-metric context (twips) the tags vanish, each run is
// drawn in its own colour and the list items get their numbers.
TEST_F(TextTest, TagsFormatTheTextInAReport) {
  auto* holder = new CPellanPane(nullptr);  // a report band: no form window
  auto* text = new CPellanText(holder);
  text->colorNormal = u"black/white";
  HDC dc = CreateFixedMetricDC();
  const struct {
    const char16_t* text;
    std::vector<std::string> drawn;  // the texts drawn, in order, with their colours
  } cases[] = {
      {u"<b>Total</b> <font color=\"red\">12</font>", {"c=000000 Total", "c=000000  ", "c=0000FF 12"}},
      {u"<ol><li>one<li>two</ol>", {"1. ", "one", "2. ", "two"}},
      {u"a &b", {"a &b"}},  // a report element marks no mnemonic
  };
  for (const auto& c : cases) {
    text->SetText(c.text);
    TakeFixedMetricRecord(dc);
    CPellanText::RenderContext context{dc, {0, 0, 20000, 20000}, 0, u""};
    ASSERT_TRUE(text->Render(context)) << Utf16ToUtf8(c.text);
    std::istringstream record(TakeFixedMetricRecord(dc));
    std::vector<std::string> drawn;
    for (std::string line; std::getline(record, line);) {
      if (line.rfind("text ", 0) != 0) continue;
      drawn.push_back(line.substr(line.find(" c=") + 1));
    }
    ASSERT_EQ(drawn.size(), c.drawn.size()) << Utf16ToUtf8(c.text);
    for (size_t k = 0; k < drawn.size(); ++k) {
      EXPECT_NE(drawn[k].find(c.drawn[k]), std::string::npos) << drawn[k] << " / " << c.drawn[k];
      EXPECT_EQ(drawn[k].find('<'), std::string::npos) << drawn[k];
    }
  }
  DeleteDC(dc);
  holder->Release();
}

}  // namespace
}  // namespace vorn
