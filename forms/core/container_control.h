// CPellanPane: the Container control (kind 24), a rectangle of its own
// colour and border that holds child controls. It is a window object, a
// control base and a default control container at once; form-wide
// questions go to the container it lies in.
#pragma once
#include "forms/core/control_container.h"
#include "forms/core/control_module.h"
#include "forms/core/control_base.h"
#include "engine/objects/native_routines.h"
#include "host/framework/wnd.h"

namespace vorn {

class CPellanPane final : public CWnd, public CPellanPanelObject, public CControlContainer {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanPane(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }

  // The language object (class Container), made on first use; lent.
  ISupports* GetLanguageObject() override;
  void ForgetFormWindow() override;
  void DisplayStep() override;
  bool expandable = true;

  // The Container on an HTML page: a panel of its place, name, child count
  // and background colour (when it has a colour text), when it is visible.
  void WriteHtml() override;

  // Moving a Container without a form window keeps its children in place
  // at whole units.
  double SetLeft(double value);
  double SetTop(double value);

  // IControlContainer: what the Container changes of the default.
  int ScrollOffsetX() override;
  int ScrollOffsetY() override;
  int AcceptsKind(int kind) override;
  CWnd* ParentWindowFor(int controlId) override;
  void SetDefaultSize() override;

 protected:
  ~CPellanPane() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  LRESULT OnLButtonDownMessage(WPARAM, LPARAM);
  template <class Setter>
  double MoveKeepingChildren(Setter setter);
};

// The Container's module: NEW Container(parent [, name]), the designer's
// create routine and its registry row.
extern const ControlClassInfo kContainerInfo;
using ContainerModule = ControlModule<kContainerInfo>;

}  // namespace vorn
