// CZOrderDialog: the control-order dialog of the form designer. It lists
// the orderable controls of the current page (by name, or by text where a
// control has one) in the order that also decides the tab order; Up and
// Down, a drag of a row, and the by-rows and by-columns buttons reorder
// them through the surface's IZOrder at once. RunZOrderDialog answers true
// only for OK after a change; the surface puts the order back otherwise.
// RegisterControlOrderDialog hands the launcher to the form designer.
#pragma once
#include "design/designer/form_designer.h"
#include "design/dialogs/save_position_dialog.h"
#include "host/framework/drag_list_box.h"

namespace vorn {

inline constexpr UINT kZOrderTemplate = 1292, kZOrderHelp = 1479;
inline constexpr int kZOrderUp = 200, kZOrderDown = 201, kZOrderList = 202, kZOrderByRows = 203,
                     kZOrderByColumns = 204, kZOrderNames = 205, kZOrderTexts = 206;

class CZOrderDialog;

class CZOrderDragListBox : public CDragListBox {
 public:
  CZOrderDialog* dialog = nullptr;
  void Dropped(int sourceIndex, POINT point) override;
};

class CZOrderDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CZOrderDialog(IZOrder* order, CWnd* parent);
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return kZOrderHelp; }

  // Moves row `from` to `to` (nothing when `to` lies outside the rows).
  void MoveRow(int from, int to);
  void FillList();
  bool Changed() const { return changed_; }
  int DisplayMode() const { return mode_; }

  CZOrderDragListBox list;

 private:
  void OnUp();
  void OnDown();
  void OnByRows();
  void OnByColumns();
  void OnNames() { SetMode(kZOrderNames); }
  void OnTexts() { SetMode(kZOrderTexts); }
  void OnListSelection();
  void SetMode(int mode);

  IZOrder* order_;
  int mode_ = kZOrderNames;
  bool changed_ = false;
};

bool RunZOrderDialog(IZOrder* order, HWND owner);
void RegisterControlOrderDialog();

}  // namespace vorn
