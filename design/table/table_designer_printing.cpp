// Printing a table's structure: each page has the designer's title centred
// at the top, string 31560 and the page's number centred at the bottom, a
// header line with the titles of columns 1 to 5 as the grid shows them and
// one line per field, two line heights kept free above and below. A
// column is as wide as its widest text (counted in narrow characters) and
// two average characters apart from the next; widths and decimals are
// right-aligned. A structure wider than the page goes on further sheets,
// the same page drawn again each one page width further left.
#include <algorithm>
#include <string>
#include <vector>

#include "data/engine/engine_text.h"
#include "data/objects/table_structure_object.h"
#include "design/table/field_grid.h"
#include "design/table/table_designer.h"
#include "design/table/table_designer_wnd.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kPageText = 31560;

struct PrintedColumns {
  std::vector<int> kinds;   // display order of columns 1 to 5
  std::vector<int> lefts;   // device x of each column
  std::vector<int> widths;  // device width of each column
  int total = 0;
};

PrintedColumns MeasureColumns(HDC dc, CTableDesignerView& view, data::CTableStructure& s) {
  PrintedColumns c;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int average = std::max<int>(1, metrics.tmAveCharWidth);
  int x = 0;
  for (int p = 0; p < view.ColumnCount(); ++p) {
    const int kind = view.KindAt(p);
    if (kind == kGridNumber) continue;
    size_t chars = data::WideToCurrent(ResourceString(static_cast<unsigned>(31798 + 2 * kind))).size();
    for (int row = 0; row < s.FieldCount(); ++row) chars = std::max(chars, data::WideToCurrent(CellText(s, kind, row)).size());
    c.kinds.push_back(kind);
    c.lefts.push_back(x);
    const int width = static_cast<int>(chars) * average;
    c.widths.push_back(width);
    x += width + 2 * average;
  }
  c.total = x;
  return c;
}

void PrintCell(HDC dc, const std::u16string& text, int left, int width, int y, bool right) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  const int x = right ? left + width - size.cx : left;
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

void CTableDesignerWnd::BeginPrinting(HDC, CTZWPrintInfo&) {
  printRow_ = 0;
  printSlice_ = 0;
  printPage_ = 1;
}

void CTableDesignerWnd::PrepareDC(HDC, CTZWPrintInfo& info) {
  CTableDesignerDoc* doc = view_.Document();
  const int count = doc && doc->Structure() ? doc->Structure()->FieldCount() : 0;
  info.continuePrinting = count > 0 && (info.currentPage == 1 || printRow_ < count);
}

void CTableDesignerWnd::PrintPage(HDC dc, CTZWPrintInfo&) {
  CTableDesignerDoc* doc = view_.Document();
  if (!doc || !doc->Structure()) return;
  data::CTableStructure& s = *doc->Structure();
  const int saved = SaveDC(dc);
  ::vorn::SelectObject(dc, view_.Font());
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int line = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
  const int pageWidth = GetDeviceCaps(dc, HORZRES), pageHeight = GetDeviceCaps(dc, VERTRES);
  const PrintedColumns columns = MeasureColumns(dc, view_, s);
  const int shift = printSlice_ * pageWidth;
  const std::u16string title = GetWindowText();
  SIZE size{};
  GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &size);
  TextOutW(dc, (pageWidth - size.cx) / 2, 0, title.c_str(), static_cast<int>(title.size()));
  const std::u16string footer = std::u16string(ResourceString(kPageText)) + StrPrintf(u"%d", {printPage_});
  GetTextExtentPoint32W(dc, footer.c_str(), static_cast<int>(footer.size()), &size);
  TextOutW(dc, (pageWidth - size.cx) / 2, pageHeight - line, footer.c_str(), static_cast<int>(footer.size()));
  int y = 2 * line;
  const int bottom = pageHeight - 2 * line;
  auto right = [](int kind) { return kind == kGridWidth || kind == kGridDecimals; };
  for (size_t i = 0; i < columns.kinds.size(); ++i)
    PrintCell(dc, std::u16string(ResourceString(static_cast<unsigned>(31798 + 2 * columns.kinds[i]))),
              columns.lefts[i] - shift, columns.widths[i], y, right(columns.kinds[i]));
  y += line;
  int row = printRow_;
  for (; row < s.FieldCount() && y + line <= bottom; ++row, y += line)
    for (size_t i = 0; i < columns.kinds.size(); ++i)
      PrintCell(dc, CellText(s, columns.kinds[i], row), columns.lefts[i] - shift, columns.widths[i], y,
                right(columns.kinds[i]));
  RestoreDC(dc, saved);
  // The same rows again on the next sheet while the table is wider.
  if ((printSlice_ + 1) * pageWidth < columns.total) {
    ++printSlice_;
  } else {
    printSlice_ = 0;
    printRow_ = std::max(row, printRow_ + 1);
    ++printPage_;
  }
}

}  // namespace vorn
