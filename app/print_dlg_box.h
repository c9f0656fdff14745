// CPrintDlgBox: the small window a print job shows while its pages go out:
// the page being printed and a Cancel button. Pressing Cancel or closing
// the window marks the job cancelled; the page loop ends before its next
// page.
#pragma once
#include <string>

#include "host/framework/wnd.h"

namespace vorn {

class CPrintDlgBox : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  // Shown, owned by `owner`, titled with the document's name.
  bool Create(CWnd* owner, const std::u16string& document);
  void SetPageText(const std::u16string& text);
  bool cancelled = false;
  // Takes the messages waiting for the box, so that a press of Cancel counts.
  void PumpMessages();

 private:
  void OnCancel();
  LRESULT OnClose(WPARAM, LPARAM);
  HWND text_ = nullptr;
};

}  // namespace vorn
