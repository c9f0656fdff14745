// The faces that forms and controls show to the design-source writer, the
// report engine and the object layer: locking against release (7), the
// parameters of the design-source constructor call (71), the lines written
// after all controls (124) and the entry-field operations they read, report
// rendering (142) and the edit state of a control for its form's edit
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

// 142: a control drawn by the report engine.
struct IRender : ISupports {
  virtual int CanRender(void* argument) = 0;   // 0: 1 without a render hook
  virtual int RenderAnswer1() = 0;             // 1: 0
  virtual void RenderNotice2() = 0;            // 2
  virtual int RenderFlag(int value, bool set) = 0;  // 3
  virtual RECT RenderRect(const RECT& twips, bool set) = 0;  // 4: twips (left, top, right, bottom)
  virtual int RenderAnswer5() = 0;             // 5: 0
  virtual void RenderNotice6() = 0;            // 6
  virtual int RenderAnswer7() = 0;             // 7: 0
  virtual int RenderWord(int value, bool set) = 0;  // 8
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
