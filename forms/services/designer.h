// What the forms and controls need of the form designer: whether a form is
// being designed, the notices of controls made, moved and gone, and its
// last-created-control record. The designer registers its own when it
// lands; the default is "no designer": no form is designed, notices change
// nothing, and the last-created record is kept here so the control base
// can rely on it.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

class CDefWind;
class CPellanPanelObject;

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
  virtual bool OffersCommand(CDefWind*, UINT) { return false; }
  virtual void RunCommand(CDefWind*, UINT) {}
  // Writes the design to its file (an untitled one asks for a name first);
  // false when nothing was written.
  virtual bool SaveDesign(CDefWind*) { return false; }
  // The text format bar is wanted (or not) for the form now active: the
  // designer's bar follows, the frame showing or hiding it.
  virtual void ShowTextFormatBar(CDefWind*, bool /*wanted*/) {}
  CPellanPanelObject* LastCreatedControl() const { return lastCreated_; }
  CPellanPanelObject* LastChangedControl() const { return lastChanged_; }

 protected:
  CPellanPanelObject* lastCreated_ = nullptr;
  CPellanPanelObject* lastChanged_ = nullptr;
};

IDesignerServices& Designer();
void RegisterDesignerServices(IDesignerServices* services);  // null: no designer again

}  // namespace vorn
