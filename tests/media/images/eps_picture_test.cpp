// EPS pictures: the bounding box comment within the first 512 bytes, the
// binary header's sections checked against the file, the TIFF preview,
// the WMF preview when the TIFF one lies outside the file, and the text
// picture of the title, creator and creation date when neither is there;
// and an EPS file that ghostscript wrote, opened and printed.
#include "media/images/eps_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/os/gdi.h"
#include "host/os/printing.h"
#include "media/images/image_viewer.h"
#include "media/images/picture_decoders.h"
#include "tests/media/images/outside_tools.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;

void EpsLong(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A binary EPS file: the header, the PostScript, then the previews; an
// offset of `past` puts the TIFF section beyond the file.
Bytes BinaryEps(const std::string& postScript, const Bytes& wmf, const Bytes& tiff, bool tiffPast = false) {
  Bytes out{0xC5, 0xD0, 0xD3, 0xC6};
  const uint32_t ps = 30, wmfAt = ps + static_cast<uint32_t>(postScript.size()),
                 tiffAt = wmfAt + static_cast<uint32_t>(wmf.size());
  EpsLong(out, ps);
  EpsLong(out, static_cast<uint32_t>(postScript.size()));
  EpsLong(out, wmf.empty() ? 0 : wmfAt);
  EpsLong(out, static_cast<uint32_t>(wmf.size()));
  EpsLong(out, tiffPast ? 1000000 : tiff.empty() ? 0 : tiffAt);
  EpsLong(out, tiffPast ? 100 : static_cast<uint32_t>(tiff.size()));
  out.insert(out.end(), {0xFF, 0xFF});
  out.insert(out.end(), postScript.begin(), postScript.end());
  out.insert(out.end(), wmf.begin(), wmf.end());
  out.insert(out.end(), tiff.begin(), tiff.end());
  return out;
}

// A placeable metafile of 1 x 0.5 inches (96 x 48 pixels) of no records.
Bytes SmallWmf() {
  Bytes out;
  EpsLong(out, 0x9AC6CDD7);
  for (int v : {0, 0, 0, 1440, 720, 1440, 0, 0, 0}) out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
  for (int v : {1, 9, 0x300, 12, 0, 0, 3, 0, 0, 3, 0, 0})
    out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
  return out;
}

// An uncompressed 8-bit TIFF of 2 x 1 grey pixels 10 and 200.
Bytes SmallTiff() {
  Bytes out{'I', 'I', 42, 0};
  EpsLong(out, 10);
  out.insert(out.end(), {10, 200});
  const uint16_t entries[][2] = {{256, 2}, {257, 1}, {258, 8}, {259, 1}, {262, 1}, {273, 8}, {278, 1}};
  out.insert(out.end(), {7, 0});
  for (const auto& e : entries) {
    out.insert(out.end(), {static_cast<uint8_t>(e[0]), static_cast<uint8_t>(e[0] >> 8), 3, 0, 1, 0, 0, 0,
                           static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[1] >> 8), 0, 0});
  }
  return out;
}

const std::string kComments =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 144 72\n%%Title: Chart\r\n%%Creator: Plotter 2\n"
    "%%CreationDate: 1 Jan 2027\n%%EndComments\nnewpath 0 0 moveto 144 72 lineto stroke\n";

TEST(EpsPictures, BoundingBoxAndCommentsAreReadWithinTheirLimits) {
  EpsPicture eps;
  const Bytes plain = Text(kComments);
  EXPECT_EQ(DetectImageFormat(plain.data(), plain.size()), kImageEps);
  ASSERT_TRUE(ReadEpsHeader(plain.data(), plain.size(), eps));
  EXPECT_EQ(eps.right, 144);
  EXPECT_EQ(eps.top, 72);
  EXPECT_EQ(eps.title, " Chart  ");  // the line ends made blanks
  EXPECT_EQ(eps.creator, " Plotter 2 ");
  const struct {
    const char* name;
    std::string text;
    bool read;
  } cases[] = {
      {"negative corner", "%!PS\n%%BoundingBox: -10 -20 30 40\n", true},
      {"box after 512 bytes", "%!PS\n" + std::string(520, ' ') + "%%BoundingBox: 0 0 10 10\n", false},
      {"no numbers", "%!PS\n%%BoundingBox: (atend)\n", false},
      {"empty box", "%!PS\n%%BoundingBox: 5 5 5 9\n", false},
      {"no box", "%!PS\n%%Title: x\n", false},
  };
  for (const auto& c : cases) {
    const Bytes file = Text(c.text);
    EXPECT_EQ(ReadEpsHeader(file.data(), file.size(), eps), c.read) << c.name;
  }
}

TEST(EpsPictures, APreviewOrElseTheTextPictureOfTheComments) {
  RgbImage image;
  std::vector<uint8_t> transparent;
  // The TIFF preview.
  const Bytes withTiff = BinaryEps(kComments, SmallWmf(), SmallTiff());
  ASSERT_TRUE(DecodeEps(withTiff.data(), withTiff.size(), image, &transparent));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.rgb[3], 200);
  EXPECT_TRUE(transparent.empty());
  // A TIFF section past the file's end: the WMF preview.
  const Bytes tiffPast = BinaryEps(kComments, SmallWmf(), {}, true);
  ASSERT_TRUE(DecodeEps(tiffPast.data(), tiffPast.size(), image, &transparent));
  EXPECT_EQ(image.width, 96);
  EXPECT_EQ(image.height, 48);
  // No preview: three lines of text, black on paper that shows through.
  for (const Bytes& file : {BinaryEps(kComments, {}, {}, true), Text(kComments)}) {
    ASSERT_TRUE(DecodeEps(file.data(), file.size(), image, &transparent));
    EXPECT_GT(image.width, 0);
    EXPECT_EQ(image.height % 3, 0);
    ASSERT_EQ(transparent.size(), static_cast<size_t>(image.width) * image.height);
    size_t ink = 0;
    for (size_t i = 0; i < transparent.size(); ++i) ink += transparent[i] == 0;
    EXPECT_GT(ink, 20u);
    EXPECT_LT(ink, transparent.size() / 2);
  }
  // Neither a preview nor a comment to show: no picture.
  const Bytes bare = Text("%!PS\n%%BoundingBox: 0 0 10 10\n");
  EXPECT_FALSE(DecodeEps(bare.data(), bare.size(), image, &transparent));
  // Through the viewer: the text picture is a metafile of the text on a
  // see-through background, the size of the pixels' picture.
  auto viewer = CImageViewer::FromBytes(Text(kComments));
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Format(), kImageEps);
  EXPECT_TRUE(viewer->HasTransparentColor());
  ASSERT_NE(viewer->Metafile(), nullptr);
  const Bytes plain = Text(kComments);
  ASSERT_TRUE(DecodeEps(plain.data(), plain.size(), image, &transparent));
  EXPECT_EQ(viewer->PictureSize().cx, image.width);
  EXPECT_EQ(viewer->PictureSize().cy, image.height);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP page = CreateCompatibleBitmap(screen, image.width, image.height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, page);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, image.width, image.height};
  FillRect(dc, &all, red);
  viewer->Draw(dc, all);
  size_t ink = 0, under = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      ink += c == RGB(0, 0, 0);
      under += c == RGB(255, 0, 0);
    }
  EXPECT_GT(ink, 20u);
  EXPECT_GT(under, static_cast<size_t>(image.width) * image.height / 2) << "the red shows through";
  SelectObject(dc, old);
  DeleteObject(page);
  DeleteObject(red);
  DeleteDC(dc);
  // A file with a preview has no text metafile.
  Bytes wmf;
  const Bytes withTiffAgain = BinaryEps(kComments, SmallWmf(), SmallTiff());
  EXPECT_FALSE(EpsTextMetafile(withTiffAgain.data(), withTiffAgain.size(), wmf));
}

// The document a printer context's output file holds once the EPS file is
// drawn into (72, 72) - (272, 172) of its one page.
std::string PrintedEps(const char16_t* driver, const char16_t* device, const Bytes& eps, short orientation) {
  const testing_tools::ScratchFolder folder("eps-printed");
  const std::string path = folder.File("printed.out");
  const std::u16string output(path.begin(), path.end());
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_ORIENTATION;
  mode.dmOrientation = orientation;
  HDC dc = CreateDCW(driver, device, nullptr, &mode);
  if (!dc) return "no context";
  DOCINFOW info{sizeof info, u"eps", output.c_str(), nullptr, 0};
  auto viewer = CImageViewer::FromBytes(eps);
  if (!viewer || StartDocW(dc, &info) <= 0 || StartPage(dc) <= 0) return "no document";
  viewer->Draw(dc, {72, 72, 272, 172});
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  const Bytes printed = folder.Read("printed.out");
  return std::string(printed.begin(), printed.end());
}

// What an outside PostScript interpreter makes of a printed section: the
// section is put on a page of its own and the page's ink box measured;
// the interpreter's messages come back when it fails.
std::string RenderedBox(const std::string& section) {
  const testing_tools::ScratchFolder folder("eps-section");
  const std::string path = folder.Write("section.ps", section + "\nshowpage\n");
  const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox -dDEVICEWIDTHPOINTS=612 "
                              "-dDEVICEHEIGHTPOINTS=792 '" + path + "' 2>&1";
  std::string said;
  if (FILE* gs = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, gs)) said.append(buffer, n);
    if (pclose(gs) != 0) said = "failed: " + said;
  } else {
    said = "failed: no gs";
  }
  const size_t at = said.rfind("%%BoundingBox:");
  return said.rfind("failed", 0) == 0 || at == std::string::npos ? said : said.substr(at, said.find('\n', at) - at);
}

TEST(EpsPictures, APostScriptPrinterGetsThePostScriptPlacedAndScaled) {
  // A box of 100 x 50 points drawn into 200 x 100 points: scaled twice,
  // from (72, 620) up on a Letter page of 792 points; a last block ending
  // in the end-of-transmission byte goes without it. Landscape pages are
  // turned first.
  const std::string postScript =
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n%%Title: box\n0 0 moveto 100 50 lineto stroke\n";
  const Bytes eps = Text(postScript + "\x04");
  const std::string begin = "userdict /TAZRASAVE save put initgraphics userdict begin /showpage { } def\r";
  const std::string end = "end clear userdict /TAZRASAVE get restore\r";
  EXPECT_EQ(PrintedEps(kPostScriptDriverName, kPostScriptPrinterName, eps, DMORIENT_PORTRAIT),
            begin + "72 620 translate  \r/scaleX { 200 100 div } def /scaleY { 100 50 div } def \rscaleX scaleY scale  \r" +
                postScript + end);
  EXPECT_EQ(PrintedEps(nullptr, u"postscript", eps, DMORIENT_LANDSCAPE),
            begin + "0 792 translate\r-90 rotate\r72 440 translate  \r"
                    "/scaleX { 200 100 div } def /scaleY { 100 50 div } def \rscaleX scaleY scale  \r" +
                postScript + end);
  // An interpreter runs both sections without an error and draws the line
  // where the rectangle asked: (72, 620) - (272, 720) of the page, turned
  // for landscape (the box grows by the line's half width).
  EXPECT_EQ(RenderedBox(PrintedEps(kPostScriptDriverName, kPostScriptPrinterName, eps, DMORIENT_PORTRAIT)),
            "%%BoundingBox: 71 619 273 721");
  EXPECT_EQ(RenderedBox(PrintedEps(nullptr, u"postscript", eps, DMORIENT_LANDSCAPE)),
            "%%BoundingBox: 439 519 541 721");
  // The PDF printer draws the preview (here the text picture) instead.
  const std::string pdf = PrintedEps(u"PDFDRV", kPdfPrinterName, eps, DMORIENT_PORTRAIT);
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_EQ(pdf.find("TAZRASAVE"), std::string::npos);
}

TEST(EpsPictures, PrintersAnswerTheirTechnologyAndPaperSize) {
  const struct {
    const char16_t* device;
    const char* technology;
    POINT paper;
  } cases[] = {
      {kPostScriptPrinterName, "PostScript", {612, 792}},
      {kTextPrinterName, "Text", {850, 1320}},
      {kPdfPrinterName, "PDF", {2550, 3300}},
  };
  for (const auto& c : cases) {
    HDC dc = CreateDCW(nullptr, c.device, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    const uint16_t asked = GETTECHNOLOGY;
    EXPECT_NE(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<const char*>(&asked), nullptr), 0);
    char technology[64] = {};
    EXPECT_GT(Escape(dc, GETTECHNOLOGY, 0, nullptr, technology), 0);
    EXPECT_STREQ(technology, c.technology);
    POINT paper{};
    EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &paper), 0);
    EXPECT_EQ(paper.x, c.paper.x) << c.technology;
    EXPECT_EQ(paper.y, c.paper.y) << c.technology;
    DeleteDC(dc);
  }
  // A memory context is no printer.
  HDC memory = CreateCompatibleDC(nullptr);
  char technology[64] = {};
  EXPECT_EQ(Escape(memory, GETTECHNOLOGY, 0, nullptr, technology), SP_ERROR);
  DeleteDC(memory);
}

TEST(EpsPictures, AnEpsFileOfGhostscriptOpensAndPrintsWhereItsRectangleAsks) {
  using namespace testing_tools;
  ASSERT_TRUE(ToolsInstalled({{"gs", "ghostscript"}}));
  const ScratchFolder folder("eps-outside");
  // A thick line and a red rectangle, made an EPS file by eps2write, which
  // writes the box of what is drawn; and the page of that box rendered as
  // a grey TIFF and as a grey PNG at 72 dpi.
  const std::string drawing =
      folder.Write("drawing.ps", "%!PS\n72 100 moveto 300 250 lineto 8 setlinewidth stroke\n"
                                 "1 0 0 setrgbcolor 100 120 80 60 rectfill\nshowpage\n");
  const std::string gs = "gs -q -dNOPAUSE -dBATCH -dSAFER ";
  const ToolRun made = RunCommand(gs + "-sDEVICE=eps2write -sOutputFile=" + folder.File("drawing.eps") + " " + drawing +
                                  " && " + gs + "-dEPSCrop -r72 -sDEVICE=tiffgray -sCompression=lzw -sOutputFile=" +
                                  folder.File("preview.tif") + " " + folder.File("drawing.eps") + " && " + gs +
                                  "-dEPSCrop -r72 -sDEVICE=pnggray -sOutputFile=" + folder.File("preview.png") + " " +
                                  folder.File("drawing.eps"));
  ASSERT_EQ(made.status, 0) << made.output;
  const Bytes eps = folder.Read("drawing.eps");
  const std::string text(eps.begin(), eps.end());
  // Its box, as it wrote it in the comments, is what the reader finds.
  const size_t boxAt = text.find("%%BoundingBox: ");
  ASSERT_NE(boxAt, std::string::npos);
  std::istringstream written(text.substr(boxAt + 15, 40));
  int left = 0, bottom = 0, right = 0, top = 0;
  ASSERT_TRUE(written >> left >> bottom >> right >> top);
  EpsPicture header;
  ASSERT_TRUE(ReadEpsHeader(eps.data(), eps.size(), header));
  EXPECT_EQ(header.left, left);
  EXPECT_EQ(header.bottom, bottom);
  EXPECT_EQ(header.right, right);
  EXPECT_EQ(header.top, top);
  EXPECT_NE(header.creator.find("eps2write"), std::string::npos) << header.creator;
  EXPECT_NEAR(right - left, 234, 2);
  EXPECT_NEAR(top - bottom, 158, 2);
  // Without a preview it shows the text picture of its creator and date.
  auto viewer = CImageViewer::FromBytes(eps);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Format(), kImageEps);
  ASSERT_NE(viewer->Metafile(), nullptr);
  EXPECT_GT(viewer->PictureSize().cx, 0);
  // With ghostscript's page as its TIFF preview (in a binary header of
  // ours) it shows that page, pixel for pixel as ghostscript drew it.
  const Bytes tiff = folder.Read("preview.tif"), png = folder.Read("preview.png");
  RgbImage shown, drawn;
  const Bytes withPreview = BinaryEps(text, {}, tiff);
  ASSERT_TRUE(DecodeEps(withPreview.data(), withPreview.size(), shown));
  ASSERT_TRUE(DecodePng(png.data(), png.size(), drawn));
  EXPECT_NEAR(drawn.width, right - left, 3);  // ghostscript crops to the finer box
  EXPECT_EQ(shown.width, drawn.width);
  EXPECT_EQ(shown.height, drawn.height);
  EXPECT_EQ(shown.rgb, drawn.rgb);
  // The PDF printer draws that preview into the rectangle, (72, 72) -
  // (272, 172) of its 300-dpi printable area: read back at 300 dpi, the
  // page there holds the preview's grey and black, and white around it.
  ASSERT_TRUE(ToolsInstalled({{"pdftoppm", "poppler-utils"}}));
  const std::string pdf = PrintedEps(u"PDFDRV", kPdfPrinterName, withPreview, DMORIENT_PORTRAIT);
  HDC printer = CreateDCW(u"PDFDRV", kPdfPrinterName, nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  const int cropX = GetDeviceCaps(printer, PHYSICALOFFSETX) + 72 - 10, cropY = GetDeviceCaps(printer, PHYSICALOFFSETY) + 72 - 10;
  DeleteDC(printer);
  const ToolRun paper = RunCommand("pdftoppm -r 300 -png -singlefile -x " + std::to_string(cropX) + " -y " +
                                   std::to_string(cropY) + " -W 220 -H 120 " + folder.Write("printed.pdf", pdf) + " " +
                                   folder.File("printed"));
  ASSERT_EQ(paper.status, 0) << paper.output;
  const Bytes printedPng = folder.Read("printed.png");
  RgbImage printed;
  ASSERT_TRUE(DecodePng(printedPng.data(), printedPng.size(), printed));
  ASSERT_EQ(printed.width, 220);
  // (The red rectangle alone, grey in the preview, covers about 70 x 40
  // dots; the rounding of the placement may reach the next dot.)
  size_t inside = 0, outside = 0, grey = 0;
  for (int y = 0; y < printed.height; ++y)
    for (int x = 0; x < printed.width; ++x) {
      const uint8_t level = printed.rgb[(static_cast<size_t>(y) * printed.width + x) * 3];
      (x >= 9 && x <= 210 && y >= 9 && y <= 110 ? inside : outside) += level < 250;
      grey += level > 100 && level < 160;
    }
  EXPECT_GT(inside, 2500u) << "the preview's rectangle and line";
  EXPECT_GT(grey, 2000u) << "the rectangle";
  EXPECT_EQ(outside, 0u);
  // Printed on the PostScript printer into (72, 72) - (272, 172): the
  // section renders without an error, its ink filling that rectangle of
  // the page (y from 620 to 720 up from the bottom of 792 points).
  const std::string box = RenderedBox(PrintedEps(kPostScriptDriverName, kPostScriptPrinterName, eps, DMORIENT_PORTRAIT));
  ASSERT_EQ(box.rfind("%%BoundingBox: ", 0), 0u) << box;
  std::istringstream inked(box.substr(15));
  int inkLeft = 0, inkBottom = 0, inkRight = 0, inkTop = 0;
  ASSERT_TRUE(inked >> inkLeft >> inkBottom >> inkRight >> inkTop) << box;
  EXPECT_NEAR(inkLeft, 72, 2) << box;
  EXPECT_NEAR(inkBottom, 620, 2) << box;
  EXPECT_NEAR(inkRight, 272, 2) << box;
  EXPECT_NEAR(inkTop, 720, 2) << box;
}

TEST(EpsPictures, TheTextPictureIsAMetafileThatAnOutsideConverterReads) {
  using namespace testing_tools;
  ASSERT_TRUE(ToolsInstalled({{"wmf2svg", "libwmf-bin"}}));
  const ScratchFolder folder("eps-text");
  Bytes wmf;
  const Bytes plain = Text(kComments);
  ASSERT_TRUE(EpsTextMetafile(plain.data(), plain.size(), wmf));
  const ToolRun converted = RunCommand("wmf2svg -o " + folder.File("text.svg") + " " + folder.Write("text.wmf", wmf));
  ASSERT_EQ(converted.status, 0) << converted.output;
  const Bytes svgBytes = folder.Read("text.svg");
  const std::string svg(svgBytes.begin(), svgBytes.end());
  // At the picture's size, the three lines one under the other in black,
  // in a fixed-pitch face.
  auto viewer = CImageViewer::FromBytes(plain);
  ASSERT_NE(viewer, nullptr);
  EXPECT_NE(svg.find("<svg width=\"" + std::to_string(viewer->PictureSize().cx) + "\" height=\"" +
                     std::to_string(viewer->PictureSize().cy) + "\""),
            std::string::npos)
      << svg;
  const size_t title = svg.find(">Chart</text>"), creator = svg.find(">Plotter 2</text>"),
               date = svg.find(">1 Jan 2027</text>");
  EXPECT_NE(title, std::string::npos) << svg;
  EXPECT_NE(date, std::string::npos) << svg;
  EXPECT_LT(title, creator);
  EXPECT_LT(creator, date);
  size_t fixed = 0, black = 0;
  for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const std::string element = svg.substr(at, svg.find("</text>", at) - at);
    fixed += element.find("font-family:Courier") != std::string::npos;
    black += element.find("fill:black") != std::string::npos;
  }
  EXPECT_EQ(fixed, 3u) << svg;
  EXPECT_EQ(black, 3u) << svg;
}

}  // namespace
}  // namespace vorn
