// The web browser window: an MDI child whose view hosts the web browser
// control by its ProgID and hands it the document's path to show. No such
// control is installed on this system, so the window does not open unless
// one is registered; an HTML file asked for then opens as text, after a
// notice given once.
#pragma once
#include <string>

#include "app/mdi_child.h"
#include "ide/explorer/activex_doc.h"

namespace vorn {

inline constexpr const char16_t* kWebBrowserProgId = u"Shell.Explorer.1";
inline constexpr UINT kHtmlWindowTemplate = 1132;

class CHTMLDoc : public CActiveXDoc {
  VORN_DECLARE_DYNCREATE(CHTMLDoc)

 public:
  std::u16string GetOpenMethodName() const override { return u"Navigate"; }
  // The control reads the file: nothing is read here.
  bool OnOpenDocument(const std::u16string&) override { return true; }
};

class CHTMLWnd : public CSystemMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CHTMLWnd)

 public:
  // The view sets the title: the document's is not added.
  void OnUpdateFrameTitle(bool) override {}
};

class CHTMLView : public CActiveXView {
  VORN_DECLARE_DYNCREATE(CHTMLView)

 public:
  std::u16string GetControlProgId() const override { return kWebBrowserProgId; }
  // The control navigates to the document's path; the frame is titled
  // "<file> - HTML".
  void OnInitialUpdate() override;
};

// Opens `path` in a web browser window: false when the window did not open
// (no web browser control).
bool OpenHtmlWindow(const std::u16string& path);

// The environment's registration: the template's classes and the opener
// the file actions use for HTML files.
void RegisterHtmlWindow();

}  // namespace vorn
