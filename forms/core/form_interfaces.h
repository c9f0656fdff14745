// The interfaces a form window answers beside the container ones: the
// data-session switch (34), the MDI frame's menu questions (60), the MDI
// group (65), the design surface that the designers and the inspector
// talk to (69, design mode only), the file dependency (101), the drag and
// drop state (284) and the list of its subforms (286). The number after
// each operation is its slot.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/supports.h"
#include "engine/services/frame_window.h"
#include "host/os/user_types.h"

namespace vorn {

class CDocTemplate;

inline constexpr int kIidContext = kIidInnerValue;  // 34: one interface, IContext is IInnerValue
inline constexpr int kIidMDIMenu = kIidFinalStream;  // 60: the same number, asked of a form window
inline constexpr int kIidMDIGroup = 65;
inline constexpr int kIidFileDependency = 101;

// 34: the inner value a language object's container asks of its inner
// object (supports.h); a form window's makes its work-area set current and
// answers that set. It must be the very same type, for the container casts
// the answer to 34 to IInnerValue.
using IContext = IInnerValue;

// 60: the MDI frame asks the active child before it handles menu messages;
// 0 means handled.
struct IMDIMenu : ISupports {
  virtual int InitMenu(HMENU menu) = 0;                        // 0
  virtual int MenuSelect(UINT item, UINT flags, HMENU menu) = 0;  // 1
  virtual int EnterIdle(UINT kind, HWND window) = 0;          // 2
};

// 65
struct IMDIGroup : ISupports {
  virtual int GroupSlot() = 0;       // 0: 0
  virtual HWND GroupWindow() = 0;    // 1
};

// 101: the dependency file of the form (empty: none).
struct IFileDependency : ISupports {
  virtual bool HasDependency() = 0;             // 0
  virtual std::u16string Dependency() = 0;      // 1
};

// 284: a form or a control as a drag source and a drop target: its
// dragEffect (0 none, 1 copy, 2 move), its allowDrop, and drag(name, type).
struct IControlDragDrop : ISupports {
  virtual int DragEffect(int value, bool set) = 0;                             // 0
  virtual void AcceptDrops(bool accept) = 0;                                   // 1, written
  virtual bool AllowsDrop() = 0;                                               // 1, read
  virtual bool DoDrag(std::u16string_view name, std::u16string_view type) = 0;  // 2
};

// 286: the subform windows of a form; the list's operations are the
// frame's (engine/services/frame_window.h).
struct ISubFormListPart : ISupports, ISubFormList {};
inline ISubFormList* SubFormListOf(ISupports* object) {
  return QueryAs<ISubFormListPart>(object, kIidSubFormList);
}

// 69: what the designers and the inspector ask of a form in design mode.
struct IDesignSurface : ISupports {
  virtual ISupports* SurfaceObject() = 0;                      // 0, 1: the form's language object
  virtual std::u16string& FileNameBuffer() = 0;                // 2
  virtual void SetModified(bool modified) = 0;                 // 3
  virtual ISupports* InspectedObject() = 0;                    // 4
  virtual void SelectObject(ISupports* object, int flag) = 0;  // 5
  virtual void ApplyAnchor(ISupports* control, int unused, SIZE newSize, RECT* rect) = 0;  // 6
  virtual RECT SurfaceWindowRect() = 0;                        // 7
  virtual int IsFormSurface() = 0;                             // 8: 1
  virtual int IsTableSurface() = 0;                            // 9: 0
  virtual CDocTemplate* SurfaceTemplate(int which) = 0;        // 10-12: 0 designer, 1 source, 2 tool container
  virtual int SourceFileKind() = 0;                            // 13
  virtual bool RouteCommand(UINT id) = 0;                      // 14
  // 15: the objects among the form's object-valued properties whose class
  // is `className` (case ignored), with their property names when asked.
  virtual void CollectQueries(std::u16string_view className, std::vector<ISupports*>& objects,
                              std::vector<std::u16string>* names) = 0;
  virtual std::u16string RelativeToFolder(std::u16string_view path) = 0;  // 16
  virtual bool SaveSource() = 0;                               // 17
  virtual void ActivateDesignWindow() = 0;                     // 18
  virtual ISupports* GetKeptObject() = 0;                      // 19
  virtual void SetKeptObject(ISupports* object) = 0;           // 20
};

}  // namespace vorn
