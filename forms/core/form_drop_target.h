// The drop target of a running form that accepts drops (its allowDrop): a
// control dragged from a palette ("CF_TAZRA_DRAGDROP_CONTROL": type, a zero,
// name, a zero), a file list or a short plain text dragged over the form's
// view fires onDragEnter, onDragOver, onDragLeave and onDrop on the form
// object, with the pointer in the form's metric. Drag data is outside
// input: a block is read within its size, and data that cannot be read
// offers no effect and fires nothing.
#pragma once
#include <string>

#include "host/os/drag_drop.h"

namespace vorn {

class CDefFormWind;

// The type and name a drag offers, and its effect (DROPEFFECT_NONE: nothing
// the form takes).
struct FormDragData {
  std::u16string type, name;
  DWORD effect = DROPEFFECT_NONE;
  bool fileDrop = false;
};
// What the data object offers a form; keyState holds the MK_ keys.
FormDragData ReadFormDragData(IDataObject* data, DWORD keyState);
// The registered format of dragged controls.
UINT DragControlFormat();
// A numeric answer of a drag handler replaces the effect.
void TakeDropEffect(const class EventResult& result, DWORD* effect);

class FormDropTarget final : public IDropTarget {
 public:
  explicit FormDropTarget(CDefFormWind* form) : form_(form) {}
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override;

  HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

 private:
  ~FormDropTarget() = default;
  // The screen point in the form's metric, in the view's client area.
  void FormPoint(POINTL point, double* x, double* y);

  CDefFormWind* form_;
  ULONG count_ = 1;
  FormDragData drag_;
  DWORD remembered_ = DROPEFFECT_NONE;
};

}  // namespace vorn
