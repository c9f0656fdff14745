// What the forms and controls need of the form designer: whether a form is
// being designed, the notices of controls made, moved and gone, and its
// last-created-control record. The designer registers its own when it
// lands; the default is "no designer": no form is designed, notices change
// nothing, and the last-created record is kept here so the control base
// can rely on it.
#pragma once
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

class CDefWind;
class CPellanPanelObject;
struct ISupports;

struct IDesignerServices {
  virtual ~IDesignerServices() = default;
  // Whether the form window has a design overlay.
  virtual bool HasFormDesigner(CDefWind*) { return false; }
  // A control was made: it becomes the last created one when none is noted.
  virtual void NoteCreatedControlIfNone(CPellanPanelObject* control) {
    if (!lastCreated_) lastCreated_ = control;
  }
  // A control moved or changed its look; the overlay follows it.
  virtual void ControlChanged(CPellanPanelObject*) {}
  // The last control whose geometry changed.
  virtual void NoteChangedControl(CPellanPanelObject* control) { lastChanged_ = control; }
  // A control was placed on its form: the overlay keeps its design
  // rectangle and fits itself to the frame again.
  virtual void ControlPlaced(CDefWind*, CPellanPanelObject*) {}
  // A control's window came to the top of its siblings.
  virtual void ReorderSelection(CPellanPanelObject*) {}
  // A control goes: every record of it is forgotten.
  virtual void ForgetControl(CPellanPanelObject* control) {
    if (lastCreated_ == control) lastCreated_ = nullptr;
    if (lastChanged_ == control) lastChanged_ = nullptr;
  }
  // The grid cell of the form's design surface in pixels: without a
  // designer, the FormDesigner settings (one character unit, or the grid
  // size in pixels).
  virtual SIZE GridCellSize(CDefWind* form);
  // The overlay's selection and undo list, and the designer's commands by
  // id (align, size, order, palettes...): without a designer nothing is
  // selected, nothing can be undone and no command is offered.
  virtual int SelectedCount(CDefWind*) { return 0; }
  // The selected control at that place of the selection (null past it).
  virtual CPellanPanelObject* SelectedControl(CDefWind*, int /*index*/) { return nullptr; }
  virtual bool CanUndo(CDefWind*) { return false; }
  // The Edit menu's text for the undo item of the design window (empty:
  // the item keeps its own).
  virtual std::u16string UndoText(CDefWind*) { return {}; }
  virtual bool OffersCommand(CDefWind*, UINT) { return false; }
  virtual void RunCommand(CDefWind*, UINT) {}
  // Writes the design to its file (an untitled one asks for a name first);
  // false when nothing was written.
  virtual bool SaveDesign(CDefWind*) { return false; }
  // A design window became the active one.
  virtual void DesignWindowActivated(CDefWind*) {}
  // The window that is the design now: a design made anew from the source
  // typed in its method editor (while saving, say) has a window of its own.
  virtual CDefWind* DesignWindowNow(CDefWind* window) { return window; }
  // The text format bar is wanted (or not) for the form now active: the
  // designer's bar follows, the frame showing or hiding it.
  virtual void ShowTextFormatBar(CDefWind*, bool /*wanted*/) {}
  // ---- what the controls' design operations ask of the form's overlay ----
  // The overlay window (design coordinates are its client's); null without one.
  virtual HWND DesignOverlay(CDefWind*) { return nullptr; }
  // A control was selected or deselected: the overlay counts again.
  virtual void SelectionChanged(CDefWind*) {}
  // The single selected control's eight mark rectangles become the nibs.
  virtual void PlaceSizingNibs(CDefWind*, const RECT* /*marks*/, bool /*locked*/, bool /*active*/) {}
  // The inverted two-pixel frame of a dragged control at the rectangle
  // (design coordinates); drawn a second time, it is gone.
  virtual void DrawDragFrame(CDefWind*, const RECT&) {}
  // The form's client view changed its size: the overlay covers it again.
  virtual void SurfaceResized(CDefWind*) {}
  // What the inspector shows of the design window: the single selected
  // control's object or a union of the selected ones; null for the form.
  virtual ISupports* InspectedObject(CDefWind*) { return nullptr; }
  // A key pressed in a design window: true when the design surface took it.
  virtual bool DesignKeyDown(CDefWind*, UINT /*key*/) { return false; }
  // The design source of a control's object under a name and the parent
  // name "FormObj" (temporary variables, no event links, no final lines);
  // false when there is no writer.
  virtual bool WriteControlSource(ISupports* /*object*/, std::u16string_view /*name*/, std::u16string& /*text*/) {
    return false;
  }
  // Writes the control's object as a class into a component file; false
  // when there is no writer (errors of the write are raised).
  virtual bool WriteComponentClass(ISupports* /*object*/, ISupports* /*parent*/, std::u16string_view /*className*/,
                                   std::u16string_view /*fileName*/) {
    return false;
  }
  CPellanPanelObject* LastCreatedControl() const { return lastCreated_; }
  CPellanPanelObject* LastChangedControl() const { return lastChanged_; }

 protected:
  CPellanPanelObject* lastCreated_ = nullptr;
  CPellanPanelObject* lastChanged_ = nullptr;
};

IDesignerServices& Designer();
void RegisterDesignerServices(IDesignerServices* services);  // null: no designer again

}  // namespace vorn
