// Printing a source editor's text: the page layout made for the printer
// (margins of a line height and the printer's offset, lines per page, the
// date and time of printing), pages with the window title centred on top
// and the page text, number, date and time centred below, and the lines in
// the editor's fonts built for the printer, black on white. The editor's
// print command runs the whole job through the print dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/editor_search.h"
#include "host/os/gdi_types.h"

namespace vorn {
class CWnd;
struct CTZWPrintInfo;
}  // namespace vorn

namespace vorn::editor {

struct PrintLayout {
  int32_t topMargin = 0;
  int32_t bottomMargin = 0;
  int32_t bodyHeight = 0;
  int32_t lineHeight = 0;
  int32_t linesPerPage = 0;
  int32_t physicalOffsetY = 0;
  int32_t printDate = 0;  // day number
  int32_t printTime = 0;  // milliseconds since midnight
  int32_t done = 0;
};

class CEditorPrinting {
 public:
  explicit CEditorPrinting(SourceEditorSite& site) : site_(site) {}
  ~CEditorPrinting();
  // The printer's font set and the layout; false when the font set cannot
  // be built (nothing is printed then).
  bool BeginPrinting(HDC dc);
  // Page n (from 1); `selection`: only the block's lines.
  void PrintPage(HDC dc, int page, bool selection);
  void PrintLine(HDC dc, int32_t line, int32_t y);
  void EndPrinting();
  const PrintLayout* Layout() const { return layout_.get(); }
  bool Done() const { return layout_ == nullptr || layout_->done != 0; }

 private:
  SourceEditorSite& site_;
  std::unique_ptr<PrintLayout> layout_;
};

// The print steps of a frame whose printed document is an editor's text
// (the editor frame's and the command window's): the print dialog hides
// printing to a file, takes its copies from the device mode and offers the
// selection only while a block is marked; the layout is made as the job
// begins, the loop's pages go on until the text is used up (the selection's
// lines alone when the dialog chose it), and the printer's fonts go at the
// end. A layout that cannot be made prints nothing.
class CEditorPrintSteps {
 public:
  bool PrintWindow(SourceEditorSite& site, CWnd* owner, CTZWPrintInfo& info, bool dialogFlag);
  void BeginPrinting(SourceEditorSite& site, HDC dc);
  void PrepareDC(CTZWPrintInfo& info) const;
  void PrintPage(HDC dc, const CTZWPrintInfo& info);
  void EndPrinting() { printing_.reset(); }

 private:
  std::unique_ptr<CEditorPrinting> printing_;
};

// One document of the editor's pages on the printer context (its own
// StartDoc and EndDoc); false when nothing came out, else `written` names
// the file the printer wrote.
bool PrintEditorDocument(SourceEditorSite& site, HDC dc, bool selection, const std::u16string& title,
                         std::string* written);
// The print command: the print dialog (the selection offered when a block
// is marked), then the document.
bool PrintEditor(SourceEditorSite& site);

}  // namespace vorn::editor
