// IControlContainer (interface 127): what every control uses to reach the
// thing that holds it: a form window, a form's client view, a Container or
// NoteBook control, a report. The operations are declared in slot order;
// the number after each is its slot. Slots 18, 22 and 42 to 53 have their
// common behaviour here (container_defaults.cpp), which the form window and
// the control containers share; the others each holder answers itself.
#pragma once
#include <string_view>
#include <vector>

#include "engine/objects/supports.h"
#include "host/os/user_types.h"

namespace vorn {

class CWnd;
class CDefWind;
class CPellanPanelObject;

struct IControlContainer : ISupports {
  virtual int ControlCount() = 0;                                              // 0
  virtual CWnd* ControlWindowAt(int index) = 0;                                // 1: null at or past the end
  virtual CPellanPanelObject* ControlAt(int index) = 0;                        // 2: null at or past the end
  virtual int OfferKey(UINT character, LPARAM keyData, CPellanPanelObject* control) = 0;  // 3: non-zero handled
  virtual CDefWind* FormWindow() = 0;                                          // 4
  virtual void AddControl(CPellanPanelObject* control) = 0;                    // 5
  virtual int MoveControl(int from, int to) = 0;                               // 6: the count; count - 1 unmoved
  virtual void RemoveControlAt(int index) = 0;                                 // 7
  virtual int IndexOfControl(ISupports* object) = 0;                           // 8: -1 none
  virtual CWnd* ContainerWindow() = 0;                                         // 9
  virtual int ScrollOffsetX() = 0;                                             // 10: pixels
  virtual int ScrollOffsetY() = 0;                                             // 11
  virtual void ScrollControlIntoView(CWnd* controlWindow) = 0;                 // 12
  virtual int CloseDropDowns() = 0;                                            // 13: 0
  virtual int CharUnitHeight() = 0;                                            // 14: pixels
  virtual int CharUnitWidth() = 0;                                             // 15
  virtual CPellanPanelObject* GetDefaultButton() = 0;                          // 16
  virtual bool HasControlNamed(std::u16string_view name) = 0;                  // 17
  virtual CPellanPanelObject* PreviousControl(CPellanPanelObject* control);    // 18
  virtual HBRUSH ChildColors(HDC dc, CWnd* child) = 0;                         // 19: 0 the standard colours
  virtual int PageNo() = 0;                                                    // 20
  virtual void CreateChildWindows() = 0;                                       // 21
  virtual void DestroyChildWindows();                                          // 22
  virtual void PaintControls(HDC dc) = 0;                                      // 23
  virtual int FocusContainer() = 0;                                            // 24
  virtual HBRUSH BackgroundBrush() = 0;                                        // 25
  virtual ISupports* FormObject() = 0;                                         // 26: the owner's language object
  virtual int Metric() = 0;                                                    // 27
  virtual ISupports* ContainerObject() = 0;                                    // 28
  virtual int AcceptsKind(int kind) = 0;                                       // 29
  virtual int HasBackground() = 0;                                             // 30
  virtual int AcceptsWindowOfKind(int kind) = 0;                               // 31: 1
  virtual CWnd* ParentWindowFor(int controlId) = 0;                            // 32: the window to create in
  virtual void PaintChildBackground(CWnd* child, HDC dc) = 0;                  // 33
  virtual void CloseIfAllowed() = 0;                                           // 34
  virtual void SubmitFromControl(CPellanPanelObject* control) = 0;             // 35
  virtual CWnd* GetFocusControl() = 0;                                         // 36
  virtual void SetFocusControl(CWnd* window) = 0;                              // 37
  virtual void Hold() = 0;                                                     // 38
  virtual void LetGo() = 0;                                                    // 39
  virtual int ReservedWord() = 0;                                              // 40: 0
  virtual bool HasSubFormNamed(std::u16string_view name) = 0;                  // 41
  virtual CPellanPanelObject* NextControl(CPellanPanelObject* control);        // 42
  virtual void SizeChanged(int sizeType, int width, int height);               // 43
  virtual double ConvertX(int fromMetric, int toMetric, double value);         // 44
  virtual double ConvertY(int fromMetric, int toMetric, double value);         // 45
  virtual void DesignOpenControl(ISupports* object);                           // 46
  virtual void OpenControl(ISupports* object);                                 // 47
  virtual int RepaintUnder(const RECT& rect);                                  // 48: the count
  virtual void ArrangeZOrder();                                                // 49
  virtual void TakeNewControlObject(ISupports* object);                        // 50
  virtual ISupports* FormObjectOfContainer();                                  // 51: slot 26
  virtual int ScrollCorrectionY(int offset);                                   // 52: 0
  virtual int ScrollCorrectionX(int offset);                                   // 53: 0
};

// What the form window and the control containers do alike with their
// lists: move an entry (inserted before to + 1 when it moves down, before
// to when up; bad or equal indexes change nothing and answer count - 1),
// and close the drop-downs of their combo boxes, grids and inner containers.
int MoveControlInList(std::vector<CPellanPanelObject*>& list, int from, int to, bool formHasWindow);
int CloseDropDownsIn(IControlContainer* container);
// The anchored children share `remaining` (the container's client area, or
// what the container leaves them of it): the strip takers in control order,
// then those that share what is left; then each child hears the size.
void LayOutAnchoredControls(IControlContainer* container, int sizeType, RECT remaining, int width, int height);

// The container behind an object (interface 127), or null.
inline IControlContainer* ContainerOf(ISupports* object) {
  return QueryAs<IControlContainer>(object, kIidControlContainer);
}

}  // namespace vorn
