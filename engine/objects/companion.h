// ICompanionPositionObject (interface 163): what a data component (Query,
// StoredProc, Database, Session, data module and its reference) keeps of
// its place on a design surface, where it has no window of its own and is
// shown by a companion window with its icon and name. The operations are
// declared in slot order. The companion behaves as a control of the
// surface: GetCompanion gives its control part (interface 54), through
// which the control lists mark and walk a component as a control.
//
// ICompanionWindow is what the position object knows of the companion it
// shows: the design library makes it (the maker registered in
// engine/services/designer.h) and it outlives neither side.
#pragma once
#include <cstdint>
#include <string>

#include "engine/objects/supports.h"

namespace vorn {

struct ICompanionWindow {
  // The companion's control part: answers interface 54.
  virtual ISupports* ControlPart() = 0;
  // The component's left or top was assigned: the companion moves there.
  virtual void PositionAssigned() = 0;
  // The component goes first: the companion leaves its surface.
  virtual void ComponentGone() = 0;

 protected:
  ~ICompanionWindow() = default;
};

struct ICompanionPositionObject : ISupports {
  // left and top in the form's metric (-1.0 until placed); setting marks
  // them set and moves a companion that exists.
  virtual double Left(double value, bool set) = 0;                                          // 0
  virtual double Top(double value, bool set) = 0;                                           // 1
  virtual double Width(double value, bool set) = 0;                                         // 2
  virtual double Height(double value, bool set) = 0;                                        // 3
  // The companion on a design window (one answering interface 127), made
  // unless one exists; with `create` its window too when the window's
  // form is in design. The companion's control part, or null.
  virtual ISupports* ShowCompanion(ISupports* window, bool create, ISupports* object) = 0;  // 4
  virtual void SetBitmapId(int32_t id) = 0;                                                 // 5
  virtual int32_t GetBitmapId() = 0;                                                        // 6
  virtual int32_t GetNameId() = 0;                                                          // 7
  virtual void SetNameId(int32_t id) = 0;                                                   // 8
  // The owner's member of the component's name is cleared.
  virtual void RemoveOwnerMember(ISupports* object, ISupports* owner) = 0;                  // 9
  // The companion's control part, null while none exists.
  virtual ISupports* GetCompanion() = 0;                                                    // 10
  // The name becomes the text of the name id (-1 leaves it).
  virtual void SetNameFromId(int32_t id) = 0;                                               // 11
  virtual std::u16string GetName() = 0;                                                     // 12

  // Not slots: whether left and top were assigned, and the companion
  // leaving (it forgets the component; the component forgets it).
  virtual bool LeftSet() const = 0;
  virtual bool TopSet() const = 0;
  virtual void ForgetCompanion() = 0;
};

// The companion icons by class (bitmap resources of the language library).
enum CompanionBitmap : int32_t {
  kCompanionQuery = 1070, kCompanionDatabase = 1071, kCompanionSession = 1072, kCompanionStoredProc = 1073,
  kCompanionDataModule = 1074,
};

inline ICompanionPositionObject* CompanionPositionOf(ISupports* object) {
  return QueryAs<ICompanionPositionObject>(object, kIidDesignCompanion);
}

}  // namespace vorn
