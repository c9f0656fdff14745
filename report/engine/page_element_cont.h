// CPageElementCont: the elements of one band body or page template, in
// container order (the order of rendering and of the keyboard), shown to
// the control base as the controls' container (interface 127) and laid out
// by its CRepContainerCore. What it does not answer itself it passes to
// the report's own container. The band body or page template that embeds
// it gives its owner object, its key and the kinds it refuses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "forms/core/container_interface.h"
#include "report/engine/report_container_base.h"
#include "report/engine/rep_container_core.h"
#include "report/engine/report_faces.h"

namespace vorn {

class CReport;

class CPageElementCont : public CReportContainerBase, public IElementHolder, public IRepContainerCore {
 public:
  // owner: the band body or page template (counts go to it); report: the
  // report it belongs to (null once cut loose); inBand: a band's container.
  CPageElementCont(ISupports* owner, CReport* report, bool inBand);
  CPageElementCont(const CPageElementCont&) = delete;
  CPageElementCont& operator=(const CPageElementCont&) = delete;
  virtual ~CPageElementCont() = default;

  // The report goes: every later call answers as without a report.
  void CutLoose() { report_ = nullptr; }
  CReport* Report() const { return report_; }
  CRepContainerCore& Core() { return core_; }

  // ---- the element list (IPageElementCont 4 to 12) ----
  void Add(ISupports* element);  // appended; not counted, as a form's controls
  void RemoveAt(int index);
  int IndexOf(ISupports* element) const;
  bool HasElements() const { return !elements_.empty(); }
  // Before a run: every element prepares (IRender slot 6); the count.
  int ResetRenderState();
  // The element container's name (error 105 for a name that is no
  // identifier or longer than 33 characters; the name stays then).
  std::u16string Name(const std::u16string* text);
  int32_t NameId() const { return nameId_; }
  void SetNameId(int32_t id) { nameId_ = id; }

  // IElementHolder
  int ElementCount() override { return static_cast<int>(elements_.size()); }
  ISupports* ElementAt(int index) override;
  ISupports* HolderObject() override { return owner_; }
  bool HolderIsBand() override { return inBand_; }
  bool ReportRuns() override;
  int32_t GridLineWidth() override;

  // ISupports: the owner's.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return owner_->AddRef(); }
  uint32_t Release() override { return owner_->Release(); }
  // IRepContainerCore
  int32_t Expandable(int32_t value, bool set) override { return core_.Expandable(value, set); }

  // IControlContainer
  int ControlCount() override { return ElementCount(); }
  CWnd* ControlWindowAt(int index) override;
  CPellanPanelObject* ControlAt(int index) override;
  void AddControl(CPellanPanelObject* control) override;
  int MoveControl(int from, int to) override;
  void RemoveControlAt(int index) override { RemoveAt(index); }
  int IndexOfControl(ISupports* object) override;
  int CloseDropDowns() override { return CloseDropDownsIn(this); }
  int CharUnitHeight() override;
  int CharUnitWidth() override;
  bool HasControlNamed(std::u16string_view name) override;
  // A control's parent: the band's or page template's language object; its
  // form: the report's.
  ISupports* FormObject() override;
  int Metric() override;
  ISupports* ContainerObject() override;
  int AcceptsKind(int kind) override { return AcceptsElementKind(kind) ? 1 : 0; }
  void Hold() override { owner_->AddRef(); }
  void LetGo() override { owner_->Release(); }
  double ConvertX(int fromMetric, int toMetric, double value) override;
  double ConvertY(int fromMetric, int toMetric, double value) override;

 protected:
  // The kinds the embedding object refuses (control registry kinds).
  virtual bool AcceptsElementKind(int kind) = 0;
  // The language object of the band body or page template.
  virtual ISupports* OwnerObject() = 0;

 private:
  ISupports* owner_;
  CReport* report_;
  bool inBand_;
  int32_t nameId_ = -1;
  std::vector<ISupports*> elements_;
  CRepContainerCore core_{this};
};

}  // namespace vorn
