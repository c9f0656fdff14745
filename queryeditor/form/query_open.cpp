// The editor library's one entry: a host calls QueryOpen with the window
// the editor is to fill and then speaks to the returned form window by the
// GQM_ messages only.
#include "queryeditor/form/query_open.h"

#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "queryeditor/form/gqe_form.h"

namespace vorn::queryeditor {

HWND OpenQueryEditor(HWND parent) {
  if (!parent) return nullptr;
  TfrmGQE* form = TfrmGQE::Create(parent);
  if (!form || !form->Handle()) return nullptr;
  form->SetHostWindow(parent);
  HWND hwnd = form->Handle();
  // The host shows its own commands: the form's tool bar stays hidden.
  ShowWindow(form->Item(kIdToolBar), SW_HIDE);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(form->Item(kIdWhereBlockOp), CB_SETCURSEL, 0, 0);
  // The host may take over each grid's cell editor, in this order.
  for (TGQEGrid* grid : {static_cast<TGQEGrid*>(form->SelectGrid()), static_cast<TGQEGrid*>(form->WhereGrid()),
                         static_cast<TGQEGrid*>(form->HavingGrid()), static_cast<TGQEGrid*>(form->JoinGrid())})
    if (HWND edit = grid->EditorWindow()) SendMessageW(parent, GQM_REGISTEREDIT, reinterpret_cast<WPARAM>(edit), 0);
  ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

}  // namespace vorn::queryeditor
