// CSystemMDIChildWnd: the frame of every window of the environment. When it
// becomes active, the main frame's status panes and tool bars become its
// template's; when the last one loses activation, the main frame's own. It
// serves the indicators of the typing mode, the table, the record state and
// position, shows its template's context menu, prints itself page by page
// onto the printer (command 2030) and sends the edit commands to a focused
// edit control first. The class lives in the application's base library,
// below the output windows and the main frame: the bar switching and the
// template menus are the main frame's, which registers them as hooks.
#pragma once
#include <memory>
#include <string>

#include "app/print_dialog.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/os/printing.h"

namespace vorn {

class CEnvironmentTemplate;
class CPrintDlgBox;

// One print job: the print dialog's record (its page range and the
// printer's context), the cancel box, whether to print without asking,
// whether to go on, the page being printed and the page's drawing
// rectangle. A last page of 0xFFFF is not known.
struct CTZWPrintInfo {
  CTZWPrintInfo();
  ~CTZWPrintInfo();
  CTZWPrintInfo(const CTZWPrintInfo&) = delete;
  CTZWPrintInfo& operator=(const CTZWPrintInfo&) = delete;
  // The job's print dialog (over the application's printer) and its record.
  CTzwPrintDialog printDialog{false, 0, nullptr};
  PRINTDLGW& dialog = printDialog.record;
  std::unique_ptr<CPrintDlgBox> cancelBox;
  bool direct = false;
  bool continuePrinting = true;
  UINT currentPage = 1;
  RECT drawRect{};
  std::u16string pageText;
  void SetMinPage(UINT page) { dialog.nMinPage = static_cast<WORD>(page); }
  void SetMaxPage(UINT page) { dialog.nMaxPage = static_cast<WORD>(page); }
  UINT GetMinPage() const { return dialog.nMinPage; }
  UINT GetMaxPage() const { return dialog.nMaxPage; }
  UINT GetFromPage() const { return dialog.nFromPage; }
  UINT GetToPage() const { return dialog.nToPage; }
};
inline constexpr UINT kUnknownLastPage = 0xFFFF;

// Sets the pages to 1 to unknown and, unless printing directly, shows the
// print dialog (dialogFlag) or the print setup over that range; false when
// the user cancelled.
bool PrepareChildPrinting(CWnd* window, CTZWPrintInfo& info, bool dialogFlag);

class CSystemMDIChildWnd;
// One page of the window on the current printer of the output devices,
// the main frame disabled meanwhile: error 131 without a printer, 196
// when its device context cannot be made.
void PrintObjectPage(CSystemMDIChildWnd* window);
// A child window's rectangle in its parent's client coordinates (the place
// a window's position setting keeps).
RECT PlaceInParent(HWND window);

class CSystemMDIChildWnd : public CMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CSystemMDIChildWnd)
  VORN_MESSAGE_MAP()

 public:
  void UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) override;

  // Called after the menu switch of every child's activation change
  // (`activated`: the child that becomes active instead, if any); none
  // until the application's templates register theirs.
  using ActivationHook = void (*)(CSystemMDIChildWnd* child, bool activate, CWnd* activated);
  static ActivationHook& ActivationChanged();
  // Shows the active template's context menu at a screen point, or at the
  // focus when `atFocus`; none until the application registers its own.
  using PopupHook = void (*)(bool atFocus, int x, int y);
  static PopupHook& ContextMenuShown();

  // A focused "Edit" (or the edit of a focused "ComboBox") takes the
  // commands and their enable queries first.
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

  // A designer's window: it stays above the tool containers when the bars change.
  // The template whose bars the frame shows while this window is active,
  // for a window without a document (null: the frame's own bars).
  virtual CEnvironmentTemplate* BarTemplate() { return nullptr; }
  virtual bool IsDesignWindow() const { return false; }
  // Told when it becomes active (next null) or loses activation to `next`.
  virtual void OnActivationChange(bool active, CWnd* next) {
    (void)active;
    (void)next;
  }

  // The title of the window's printed document: string 31255, " - [", the
  // window's text, "]".
  virtual std::u16string BuildTitle();
  // The print dialog for a job; false when cancelled.
  virtual bool PrintWindow(CTZWPrintInfo& info, bool dialogFlag);
  virtual void BeginPrinting(HDC, CTZWPrintInfo&) {}
  virtual void EndPrinting(HDC, CTZWPrintInfo&) {}
  // Whether the page loop goes on: the last page is known or this is page 1.
  virtual void PrepareDC(HDC dc, CTZWPrintInfo& info);
  // One page: drawn at ten characters an inch across and six lines down.
  virtual void PrintPage(HDC dc, CTZWPrintInfo& info);
  virtual void BeforeDraw(HDC) {}
  virtual void DrawContent(HDC, bool) {}
  virtual void DrawControls(HDC, bool) {}
  void PaintViewDraw(HDC dc, bool printing) {
    DrawContent(dc, printing);
    DrawControls(dc, printing);
  }
  // A rectangle of null uses the client size; the scales apply to what
  // the paint view answers until ClearFixedRect.
  void SetFixedRect(const RECT* rect, double horizontal, double vertical);
  void ClearFixedRect() { scaleSet_ = false; }
  // The page loop of command 2030: dialog, document, pages from the
  // chosen first to the chosen last (backwards when the last is lower),
  // the cancel box between them. False when nothing was printed.
  bool PrintPages(bool dialogFlag);

 private:
  void OnUpdateInsertMode(CommandUpdate* update);
  void OnUpdateTableName(CommandUpdate* update);
  void OnUpdateRecordState(CommandUpdate* update);
  void OnUpdateRecordPosition(CommandUpdate* update);
  LRESULT OnContextMenu(WPARAM, LPARAM lParam);
  void OnPopupMenuAtFocus();
  void OnPrint();
  void PrintRange(HDC dc, CTZWPrintInfo& info);
  bool PrintOnePage(HDC dc, CTZWPrintInfo& info);
  // StartDoc, the pages, EndDoc; an ending of the language aborts quietly,
  // another failure aborts with message 31561. False when nothing came out;
  // else `written` names the file the printer wrote.
  bool RunPrintJob(HDC dc, CTZWPrintInfo& info, const std::u16string& title, bool allPages, std::string& written);
  friend void PrintObjectPage(CSystemMDIChildWnd* window);

 protected:
  bool scaleSet_ = false;
  double horizontalScale_ = 1, verticalScale_ = 1;
  bool useClientSize_ = false;
  RECT fixedRect_{};
};

}  // namespace vorn
