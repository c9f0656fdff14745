// CPellanReportViewer: the ReportViewer control (kind 59), which shows a
// report inside a form through the report window. Setting `filename` runs
// that report file (with the values of `params` as its arguments) and the
// report the file makes attaches itself to the control; setting `ref`
// attaches a report that exists. The report's reportViewer and the
// control's ref always name each other; when the report goes the control
// lets it go, and a viewer form the system opened for it closes.
#pragma once
#include <cstdint>
#include <string>

#include "data/engine/data_objects.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "forms/core/editor_interfaces.h"
#include "forms/services/reports.h"
#include "host/framework/wnd.h"
#include "report/window/report_window.h"

namespace vorn {

class CPellanReportViewer final : public CWnd,
                                  public CPellanPanelObject,
                                  public IReportViewer,
                                  public data::IDbNotifiee,
                                  public CReportViewer,
                                  public IMemoEditor {
  VORN_MESSAGE_MAP()

 public:
  CPellanReportViewer(IControlContainer* container, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;
  // 20 by 10 of the container's character units.
  void SetDefaultSize() override;
  // Always a sunken edge, whatever the border says.
  uint32_t ApplyBorderStyleBits() override;
  void AfterWindowCreated() override;
  // Printed with its form: the shown page copied into the control's place
  // on the paper; on screen the client area as a paint does.
  void DrawContent(HDC dc, bool printing) override;

  // ---- IReportViewer ----
  // Set: the report goes; an empty name blanks the view, another runs the
  // file (185 for a missing file, the name emptied first).
  std::u16string Filename(const std::u16string* value) override;
  // 188 for an object that is no report (nothing changes).
  ISupports* Ref(ISupports* report, bool set) override;
  int ChooseFilename(ISupports* inspected) override;
  int AttachReport(ISupports* report) override;
  ISupports* GetParams() override { return params_; }
  ISupports* EditParams() override { return params_; }
  // The file again; 0 without a filename.
  int ReExecute() override;
  int NextPage() override;
  int PreviousPage() override;
  int FirstPage() override;
  void UpdateNextPage(CommandUpdate& ui) override;
  void UpdatePreviousPage(CommandUpdate& ui) override;
  void UpdateFirstPage(CommandUpdate& ui) override;
  void ForgetPage() override;

  // The scrollBar setting: 0 off, 1 on, 2 automatic, 3 disabled.
  int32_t ScrollBarMode(int32_t value, bool set);

  // ---- IMemoEditor: a viewer on a memo viewer form takes nothing and
  // keeps nothing modified ----
  void SetMemoOwner(bool, CPellanPanelObject*) override {}
  int AcceptMemo() override { return 1; }
  CWnd* OwnerFrame() override;
  int32_t MemoViewerKind() override { return 6; }
  bool MemoIsModified() override { return false; }
  int MemoSlot5() override { return 0; }
  int MemoNaturalSize(int32_t*, int32_t*) override { return 0; }
  int MemoCanClose() override { return 1; }
  void CloseOwnerFrame() override {}

  // IDbNotifiee: the report's notices.
  int DbNotify(ISupports* /*from*/, int code) override { return Notify(code); }
  // The report goes: the control lets it go, and a viewer form the system
  // opened closes (asked by a posted message, once the report is done).
  int OnReportGone() override;
  // Drops the report (the page state starts again).
  void ReleaseShown();

 protected:
  ~CPellanReportViewer() override;
  void PostNcDestroy() override {}

 private:
  int Execute();
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  LRESULT OnVScrollMessage(WPARAM, LPARAM);
  LRESULT OnHScrollMessage(WPARAM, LPARAM);
  void ApplyScrollBarMode();

  std::u16string filename_;
  ISupports* report_ = nullptr;  // the attached report's language object, counted
  ISupports* params_ = nullptr;  // the params AssocArray, counted
  int32_t scrollBarMode_ = 2;
};

extern const ControlClassInfo kReportViewerInfo;
struct ReportViewerModule {
  static void Register();
};

}  // namespace vorn
