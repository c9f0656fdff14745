// The faces that forms and controls show to the design-source writer, the
// report engine and the object layer: locking against release (7), the
// parameters of the design-source constructor call (71), the lines written
// after all controls (124) and the entry-field operations they read, report
// rendering (142, with the request its slot 0 takes, and a Text's switches
// of 51) and the edit state of a control for its form's edit
// commands (103).
#pragma once
#include <string>

#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"

namespace vorn {

constexpr int kIidLockObjectOverload = 7;

// 7: held while a caller must not see the object go.
struct ILockObjectOverload : ISupports {
  virtual void Lock() = 0;    // 0
  virtual void Unlock() = 0;  // 1
};

// 71: what the design-source writer asks of an object it writes.
struct IStreamInstance : ISupports {
  virtual std::u16string GetItemDetailText() = 0;  // 0: the constructor call's parameter list
  virtual int GetDesignKind() = 0;                 // 1: lines DescribeItem writes first
  // 2: the header line of a kind ("new CLASS(...)", "parameter ..."); other
  // kinds leave the text alone.
  virtual void DescribeItem(std::u16string& text, int kind, const std::u16string& className) = 0;
};

// 124: lines the design-source writer writes after all members.
struct IFinalStream : ISupports {
  virtual int FinalStreamCount() = 0;                          // 0
  virtual std::u16string FinalStreamItem(int n) = 0;           // 1: empty past the end
};

// Operations of an entry field's interface 13 that the form's final lines
// ask: the phoneticLink accessor (a value cell) and whether a link is set
// (an object, or a name that is not empty).
enum : unsigned { kEntryPhoneticLinkSlot = 14, kEntryPhoneticLinkSetSlot = 15 };

class CHitRects;

// What a report element is asked to render (slot 0 of IRender): the
// drawing context, the origin rectangle (twips: the element draws at its
// designed rectangle moved by the origin's left and top, and writes the
// bottom it reached into the origin's bottom), the render flags, the hit
// collector, the link text ("#" and an anchor, or none), a slot for an
// object the element hands back, and the height of the suppressed blank
// elements above it that its container took out.
struct RenderRequest {
  HDC dc = nullptr;
  RECT rect{};
  uint32_t flags = 0;
  CHitRects* hitRects = nullptr;
  const std::u16string* linkText = nullptr;
  ISupports* output = nullptr;
  int32_t suppressedAbove = 0;
};

// 142: a control drawn by the report engine.
struct IRender : ISupports {
  virtual int CanRender(void* argument) = 0;   // 0: render a RenderRequest; 1 without a render hook
  virtual int RenderAnswer1() = 0;             // 1: remaining content (0: none)
  virtual void RenderNotice2() = 0;            // 2: drop the remaining content
  virtual int RenderFlag(int value, bool set) = 0;  // 3: fixed
  virtual RECT RenderRect(const RECT& twips, bool set) = 0;  // 4: twips (left, top, right, bottom)
  virtual int RenderAnswer5() = 0;             // 5: variableHeight (0 for plain controls)
  virtual void RenderNotice6() = 0;            // 6: prepare for a new run
  virtual int RenderAnswer7() = 0;             // 7: rendered blank (0 for plain controls)
  virtual int RenderWord(int value, bool set) = 0;  // 8: the render decision
};

// 51: a Text element's report switches.
struct ITextElement : ISupports {
  virtual bool SuppressIfBlankSwitch(bool value, bool set) = 0;  // 14
  virtual void ForgetDuplicate() = 0;                            // 15
};

// The selection of a control's own single-line edit window, which its
// form's edit items follow (the window is the control's window).
struct ILineEditSelection {
  virtual bool HasSelection() const = 0;
  virtual int SelectionLow() const = 0;
  virtual int SelectionHigh() const = 0;
  virtual bool TextLocked() const = 0;  // read-only: nothing may be cut, pasted or cleared

 protected:
  ~ILineEditSelection() = default;
};

}  // namespace vorn
