// The printer, measured headless: a PDF of 50 pages of 60 text lines in two
// fonts written through the printer context (StartDoc ... EndDoc), beside
// its anchor, the same text written straight through cairo's PDF surface.
// Each row prints the best of five runs and the file's size. Never run by
// the suite.
#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/host/best_of_five.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/paths.h"
#include "host/os/printing.h"

using namespace vorn;
using vorn::bench::Best;
using vorn::bench::Row;

namespace {

constexpr int kPages = 50, kLines = 60;

std::string LineText(int page, int line) {
  char text[96];
  std::snprintf(text, sizeof text, "Page %d, line %d: the quick brown fox jumps over the lazy dog 0123456789",
                page + 1, line + 1);
  return text;
}

void ThroughPrinter(const std::u16string& output) {
  HDC hdc = CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr);
  // 10-point faces at 300 dots per inch; a line every 52 dots fills the page.
  HFONT fonts[2] = {CreateFontW(-42, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"DejaVu Sans"),
                    CreateFontW(-42, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"DejaVu Serif")};
  DOCINFOW doc{sizeof(DOCINFOW), u"bench", output.c_str(), nullptr, 0};
  StartDocW(hdc, &doc);
  for (int page = 0; page < kPages; ++page) {
    StartPage(hdc);
    for (int line = 0; line < kLines; ++line) {
      SelectObject(hdc, fonts[line % 2]);
      const std::string text = LineText(page, line);
      const std::u16string wide(text.begin(), text.end());
      TextOutW(hdc, 0, line * 52, wide.c_str(), static_cast<int>(wide.size()));
    }
    EndPage(hdc);
  }
  EndDoc(hdc);
  SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  DeleteDC(hdc);
  for (HFONT f : fonts) DeleteObject(f);
}

void StraightCairo(const std::string& path) {
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), 612, 792);
  cairo_t* cr = cairo_create(pdf);
  for (int page = 0; page < kPages; ++page) {
    for (int line = 0; line < kLines; ++line) {
      cairo_select_font_face(cr, line % 2 ? "DejaVu Serif" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                             CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, 10);
      cairo_move_to(cr, 18, 28 + line * 12.48);
      cairo_show_text(cr, LineText(page, line).c_str());
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vorn-print-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path ours = folder / "printer.pdf", anchor = folder / "cairo.pdf";
  const std::u16string output = HostToWindowsPath(ours.string());
  char what[128];
  const double printer = Best(1, [&] { ThroughPrinter(output); });
  std::snprintf(what, sizeof what, "printer: 50 pages x 60 lines, two fonts (%ld KB)",
                static_cast<long>(std::filesystem::file_size(ours) / 1024));
  Row(what, printer, "<= 1 s, <= 300 KB");
  const double straight = Best(1, [&] { StraightCairo(anchor.string()); });
  std::snprintf(what, sizeof what, "anchor: the same text straight through cairo (%ld KB)",
                static_cast<long>(std::filesystem::file_size(anchor) / 1024));
  Row(what, straight, "-");
  std::filesystem::remove_all(folder);
  return 0;
}
