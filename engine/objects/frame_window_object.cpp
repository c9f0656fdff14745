/*
 * Connects four properties of a language object to the registered frame, through one accessor
 * each. Registration files the member rows and the accessors under matching operation numbers, and
 * FrameWindowObject does this before it builds the object. The accessors look the frame up on each
 * call and keep no state of their own, so the object does not depend on which frame was registered
 * when it was made.
 */
#include "engine/objects/frame_window_object.h"

#include <string>

#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/services/frame_window.h"

namespace vorn {

namespace {

constexpr size_t kMaxCaption = 255;

class CFrameWindowProps final : public CSupports {
 public:
  ISupports* QueryInterface(int id) override {
    return id == kIidCWndProps ? static_cast<CSupports*>(this) : nullptr;
  }
};

// RaiseNotAvailable must not return, since the pointer is dereferenced right after it.
IFrameWindowServices& Frame(std::u16string_view property) {
  IFrameWindowServices* frame = RegisteredFrameWindow();
  if (!frame) RaiseNotAvailable(property);
  return *frame;
}

// The set argument is ignored; the row for hWnd is marked kRecordReadOnly.
intptr_t Handle(ISupports*, AccessorValue* value, int) {
  value->number = static_cast<double>(Frame(u"hWnd").FrameHandle());
  return 0;
}

// After an assignment the text is read back, so the cell ends with what the frame holds; Visible
// and WindowState do the same. A caption of 300 units is returned as its first 255.
intptr_t Text(ISupports*, AccessorValue* value, int set) {
  IFrameWindowServices& frame = Frame(u"text");
  if (set) frame.SetFrameText(value->text);
  value->text = frame.FrameText();
  if (value->text.size() > kMaxCaption) value->text.resize(kMaxCaption);
  return 0;
}

intptr_t Visible(ISupports*, AccessorValue* value, int set) {
  IFrameWindowServices& frame = Frame(u"visible");
  if (set) frame.ShowFrame(value->integer != 0);
  value->integer = frame.FrameVisible();
  return 0;
}

intptr_t WindowState(ISupports*, AccessorValue* value, int set) {
  IFrameWindowServices& frame = Frame(u"windowState");
  if (set) frame.SetFrameWindowState(value->integer);
  value->integer = frame.FrameWindowState();
  return 0;
}

// clang-format off
enum : uint32_t { kHandleRecord = kFrameWindowRecords, kTextRecord, kVisibleRecord, kWindowStateRecord };
// The op column is the index into kOperations: windowState has op 3 and reaches WindowState. A row
// that is moved or added must keep the two in step.
const MemberRecord kFrameWindowRows[] = {
    //       number              name            cat type             flags            interface      op
    Property(kHandleRecord,      u"hWnd",        0,  kMemberNumber,   kRecordReadOnly, kIidCWndProps, 0),
    Property(kTextRecord,        u"text",        0,  kMemberString,   0,               kIidCWndProps, 1),
    Property(kVisibleRecord,     u"visible",     0,  kMemberLogical,  0,               kIidCWndProps, 2),
    Property(kWindowStateRecord, u"windowState", 0,  kMemberInteger,  0,               kIidCWndProps, 3),
};
const uint16_t kFrameWindowMembers[] = {kRecordClassName, kRecordBaseClassName, kHandleRecord, kTextRecord,
                                        kVisibleRecord, kWindowStateRecord, kEndOfMembers};
const InterfaceOperation kOperations[] = {Handle, Text, Visible, WindowState};
// clang-format on

}  // namespace

void RegisterFrameWindowClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kFrameWindowRows, std::size(kFrameWindowRows));
  for (unsigned i = 0; i < std::size(kOperations); ++i) RegisterInterfaceOperation(kIidCWndProps, i, kOperations[i]);
  SetClassMembers(kClassFrameWindow, kFrameWindowMembers, nullptr);
}

// The initializer of the static runs once, so later calls return the same pointer.
ISupports* FrameWindowObject() {
  static ISupports* object = [] {
    RegisterFrameWindowClass();
    auto* props = new CFrameWindowProps();
    CAutoDispatch* dispatch = NewBuiltinObject(kClassFrameWindow, props);
    props->Release();  // the language object holds it now
    return static_cast<CBDispatchBag*>(dispatch)->Self();
  }();
  return object;
}

}  // namespace vorn
