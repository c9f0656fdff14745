// What the controls ask of the value viewers (the forms that show a field's
// memo, image or file for a control): the viewer's control open for a
// control, closing its viewer and letting it go. The viewers register
// theirs as the first one opens (and at start-up); until then no control
// has a viewer, which is what the answers here say.
#pragma once

namespace vorn {

struct ISupports;
class CPellanPanelObject;

struct IValueViewerServices {
  virtual ~IValueViewerServices() = default;
  // The language object of the control that shows the control's value in
  // its open viewer (null: none open).
  virtual ISupports* OpenViewerControl(const CPellanPanelObject&) { return nullptr; }
  // Closes the control's open viewer, as its Close button does.
  virtual void CloseValueViewer(CPellanPanelObject&) {}
  // The control goes: its viewer closes and lets go of it.
  virtual void ReleaseValueViewer(CPellanPanelObject&) {}
};

IValueViewerServices& ValueViewerServices();
void RegisterValueViewerServices(IValueViewerServices* services);  // null: no viewers again

}  // namespace vorn
