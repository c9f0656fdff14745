// TextPages: lines of text printed page after page, for the windows whose
// printed form is their text (the output window, the command window). At
// the job's start the lines are laid out for the printer: a fixed-pitch
// font of ten points, half an inch of margin all round, a line longer than
// the page is wide going on in the next line; that tells the job its last
// page. Each page then prints its share of the lines.
#pragma once
#include <string>
#include <vector>

#include "host/os/gdi_types.h"

namespace vorn {

class TextPages {
 public:
  TextPages() = default;
  TextPages(const TextPages&) = delete;
  TextPages& operator=(const TextPages&) = delete;
  ~TextPages() { Release(); }

  // Lays the lines out for the printer's context; the count of pages (at
  // least 1: no text prints one empty page).
  unsigned LayOut(HDC dc, std::vector<std::u16string> lines);
  // Page 1 and on; a page past the last prints nothing.
  void PrintPage(HDC dc, unsigned page) const;
  unsigned Pages() const;
  // The printer's font goes (the job's end).
  void Release();

 private:
  std::vector<std::u16string> lines_;  // as printed: long lines already cut
  HFONT font_ = nullptr;
  int lineHeight_ = 1, linesPerPage_ = 1, marginX_ = 0, marginY_ = 0;
};

// The lines of a multi-line edit's text (carriage returns and line feeds
// end lines; the last line only when it holds something).
std::vector<std::u16string> EditTextLines(const std::u16string& text);

}  // namespace vorn
