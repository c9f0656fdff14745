/*
 * Keeps the ordered elements of a band body or page template and shows them to the controls as
 * their container. The list holds plain pointers: adding or removing an element neither counts nor
 * frees it. Lookups by index, object or name read this one list, while units, metric, grid width
 * and run state come from the report. Once the report pointer is cleared, those questions get
 * fixed neutral answers.
 */
#include "report/engine/page_element_cont.h"

#include <algorithm>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "forms/core/control_base.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"

namespace vorn {

CPageElementCont::CPageElementCont(ISupports* owner, CReport* report, bool inBand)
    : owner_(owner), report_(report), inBand_(inBand) {}

void CPageElementCont::Add(ISupports* element) {
  if (element) elements_.push_back(element);
}

void CPageElementCont::RemoveAt(int index) {
  if (index >= 0 && index < ElementCount()) elements_.erase(elements_.begin() + index);
}

int CPageElementCont::IndexOf(ISupports* element) const {
  auto it = std::find(elements_.begin(), elements_.end(), element);
  return it == elements_.end() ? -1 : static_cast<int>(it - elements_.begin());
}

ISupports* CPageElementCont::ElementAt(int index) {
  return index >= 0 && index < ElementCount() ? elements_[static_cast<size_t>(index)] : nullptr;
}

int CPageElementCont::ResetRenderState() {
  // Elements without IRender are passed over but still counted in the answer.
  for (ISupports* element : elements_)
    if (auto* render = QueryAs<IRender>(element, kIidRender)) render->RenderNotice6();
  return ElementCount();
}

std::u16string CPageElementCont::Name(const std::u16string* text) {
  if (text) {
    if (text->size() > 33 || !IsIdentifier(std::u16string(*text).c_str())) ThrowRuntimeError(105, *text);
    nameId_ = InternNameString(*text);
  }
  // A null text makes the call a plain read. An id of -1 means that no name is set, and the answer
  // is empty.
  const char16_t* stored = nameId_ >= 0 ? NameTableText(static_cast<uint16_t>(nameId_)) : nullptr;
  return stored ? stored : u"";
}

// Without a report an element container renders in run mode.
bool CPageElementCont::ReportRuns() { return !report_ || report_->Runs(); }

int32_t CPageElementCont::GridLineWidth() {
  // The width is that of the report's current page template, so a band's container follows the
  // page being rendered and not its own owner.
  CPageTemplate* page = report_ ? report_->CurrentPageTemplate() : nullptr;
  return page ? page->GridLineWidth(0, false) : 0;
}

ISupports* CPageElementCont::QueryInterface(int id) {
  switch (id) {
    // The class has several interface bases at different addresses, so each case casts to the base
    // its caller expects.
    case kIidRepContainerCore: return static_cast<IRepContainerCore*>(this);
    case kIidReportElement: case kIidContainerBand: case kIidControlContainer:
      return static_cast<IControlContainer*>(this);
    case kIidControlList: return report_ ? report_->QueryInterface(id) : nullptr;
    default: return nullptr;
  }
}

CWnd* CPageElementCont::ControlWindowAt(int index) {
  CPellanPanelObject* control = ControlAt(index);
  return control ? control->Window() : nullptr;
}

CPellanPanelObject* CPageElementCont::ControlAt(int index) {
  return QueryAs<CPellanPanelObject>(ElementAt(index), kIidControl);
}

void CPageElementCont::AddControl(CPellanPanelObject* control) { Add(control); }

int CPageElementCont::MoveControl(int from, int to) {
  const int n = ElementCount();
  // A refused or pointless move answers n - 1 and a completed one n, which lets a caller tell them
  // apart.
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return n - 1;
  ISupports* moving = elements_[static_cast<size_t>(from)];
  elements_.erase(elements_.begin() + from);
  // The target is the final index: moving 0 to 2 in A, B, C leaves B, C after the erase, and
  // inserting at 2 gives B, C, A. As it is at most n - 1, the position is still valid in the
  // shortened list.
  elements_.insert(elements_.begin() + to, moving);
  return n;
}

int CPageElementCont::IndexOfControl(ISupports* object) {
  if (!object) return -1;
  for (int i = 0; i < ElementCount(); ++i) {
    ISupports* e = elements_[static_cast<size_t>(i)];
    CPellanPanelObject* control = QueryAs<CPellanPanelObject>(e, kIidControl);
    // One control can be reached through different interface pointers, so the controls behind them
    // are compared when the pointers differ.
    if (e == object || (control && control == QueryAs<CPellanPanelObject>(object, kIidControl))) return i;
  }
  return -1;
}

int CPageElementCont::CharUnitHeight() { return report_ ? report_->CharUnitHeight() : 0; }
int CPageElementCont::CharUnitWidth() { return report_ ? report_->CharUnitWidth() : 0; }

bool CPageElementCont::HasControlNamed(std::u16string_view name) {
  const int id = NameTableFind(name);
  // A name missing from the table cannot belong to a control, so the list is not searched.
  // Otherwise ids are compared, not texts.
  if (id < 0) return false;
  for (int i = 0; i < ElementCount(); ++i)
    if (CPellanPanelObject* control = ControlAt(i))
      if (control->NameId() == id) return true;
  return false;
}

ISupports* CPageElementCont::FormObject() { return OwnerObject(); }
ISupports* CPageElementCont::ContainerObject() { return report_ ? report_->LanguageObject() : nullptr; }
int CPageElementCont::Metric() { return report_ ? report_->Metric() : 1; }

double CPageElementCont::ConvertX(int fromMetric, int toMetric, double value) {
  return report_ ? report_->Horizontal().Convert(fromMetric, toMetric, value) : value;
}
double CPageElementCont::ConvertY(int fromMetric, int toMetric, double value) {
  return report_ ? report_->Vertical().Convert(fromMetric, toMetric, value) : value;
}

}  // namespace vorn
