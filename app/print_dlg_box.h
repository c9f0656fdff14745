// CPrintDlgBox: the modeless box a print job shows while its pages go out
// (template 1052: the text the caller sets in item 10, and Cancel), and
// AbortProc, which the printer calls between pages: while the job is not
// cancelled it takes the waiting messages (the box's through its dialog
// manager, the others translated and dispatched) and answers 1; once Cancel
// was pressed (or the box closed) it answers 0 at once and pumps nothing
// more, and the job ends with AbortDoc. One box exists at a time; the
// program exports AbortProc by name.
#pragma once
#include <string>

#include "host/framework/dialog.h"
#include "host/os/printing.h"

namespace vorn {

inline constexpr UINT kPrintingBoxTemplate = 1052;
inline constexpr int kPrintingBoxText = 10;

class CPrintDlgBox : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CPrintDlgBox() : CDialog(kPrintingBoxTemplate) {}
  ~CPrintDlgBox() override;
  // Shows the box over `owner`, titled with the document's name, and
  // installs AbortProc on the printer's context. The class library's
  // resource exception, and no box left, when the box cannot be made (or
  // another one shows) or the context refuses the procedure.
  bool Create(CWnd* owner, const std::u16string& document, HDC printer);
  void SetPageText(const std::u16string& text) { SetPrintingText(this, text); }
  bool OnInitDialog() override;
  void OnCancel() override;
  // Whether the user cancelled the job.
  bool cancelled() const;
  static void SetPrintingText(CDialog* box, const std::u16string& text);

 private:
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnDestroyBox(WPARAM, LPARAM);
};

BOOL AbortProc(HDC dc, int error);
// Exports AbortProc by name from the program's own module.
void ExportAbortProc();

}  // namespace vorn
