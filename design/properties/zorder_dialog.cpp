#include "design/properties/zorder_dialog.h"

#include <string>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CZOrderDialog::messageEntries[] = {
    VORN_COMMAND(kZOrderUp, CZOrderDialog::OnUp),
    VORN_COMMAND(kZOrderDown, CZOrderDialog::OnDown),
    VORN_COMMAND(kZOrderByRows, CZOrderDialog::OnByRows),
    VORN_COMMAND(kZOrderByColumns, CZOrderDialog::OnByColumns),
    VORN_COMMAND(kZOrderNames, CZOrderDialog::OnNames),
    VORN_COMMAND(kZOrderTexts, CZOrderDialog::OnTexts),
    VORN_CONTROL(LBN_SELCHANGE, kZOrderList, CZOrderDialog::OnListSelection),
};
const MessageMap CZOrderDialog::messageMap{"CZOrderDialog", &CSavePositionDialog::messageMap,
                                           CZOrderDialog::messageEntries};

void CZOrderDragListBox::Dropped(int source, POINT point) {
  DrawInsert(-1);
  const int target = ItemFromPt(point);
  // A row dropped on the row below it would land where it is.
  if (!dialog || source < 0 || target < 0 || source == target || target == source + 1) return;
  dialog->MoveRow(source, target);
}

CZOrderDialog::CZOrderDialog(IZOrder* order, CWnd* parent)
    : CSavePositionDialog(kZOrderTemplate, parent, u"ComponentOrder"), order_(order) {
  list.dialog = this;
}

bool CZOrderDialog::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  list.SubclassDlgItem(kZOrderList, this);
  FillList();
  CheckRadioButton(hwnd, kZOrderNames, kZOrderTexts, kZOrderNames);
  return result;
}

void CZOrderDialog::FillList() {
  list.ResetContent();
  int current = -1;
  for (int i = 0, n = order_->Count(); i < n; ++i) {
    list.AddString(order_->ItemText(i, mode_ == kZOrderNames));
    if (current < 0 && order_->IsCurrent(i)) current = i;
  }
  list.SetCurSel(current >= 0 ? current : 0);
}

void CZOrderDialog::MoveRow(int from, int to) {
  const int count = list.GetCount();
  if (from < 0 || from >= count || to < 0 || to > count - 1) return;
  const std::u16string text = list.GetText(from);
  list.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(from));
  list.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(text.c_str()));
  list.SetCurSel(to);
  order_->Move(from, to);
  changed_ = true;
}

void CZOrderDialog::OnUp() {
  const int at = list.GetCurSel();
  if (at >= 0) MoveRow(at, at - 1);
}

void CZOrderDialog::OnDown() {
  const int at = list.GetCurSel();
  if (at >= 0) MoveRow(at, at + 1);
}

void CZOrderDialog::OnByRows() {
  order_->OrderByRows();
  changed_ = true;
  FillList();
}

void CZOrderDialog::OnByColumns() {
  order_->OrderByColumns();
  changed_ = true;
  FillList();
}

void CZOrderDialog::SetMode(int mode) {
  if (mode == mode_) return;
  mode_ = mode;
  changed_ = true;
  FillList();
}

void CZOrderDialog::OnListSelection() {
  const int at = list.GetCurSel();
  if (at >= 0) order_->SetCurrent(at);
}

bool RunZOrderDialog(IZOrder* order, HWND owner) {
  if (!order || order->Count() < 1) return false;
  CZOrderDialog dialog(order, CWnd::FromHandle(owner));
  return dialog.DoModal() == IDOK && dialog.Changed();
}

void RegisterControlOrderDialog() { RegisterZOrderDialog(&RunZOrderDialog); }

}  // namespace vorn
