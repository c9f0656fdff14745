// Opcode 196: CREATE MENU, CREATE POPUP, MODIFY MENU and MODIFY POPUP open
// the menu designer on a file resolved for its kind (a dialog for a name
// with wildcards; cancelling it opens nothing).

#include "design/menu/menu_designer.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/run_context.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "forms/language/form_life.h"
#include "forms/services/form_menus.h"
#include "host/framework/mdi_frame_wnd.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

constexpr unsigned kMenuNoDesignTools = 197;
constexpr unsigned kMenuPopupBit = 0x100, kMenuCreateBit = 0x4000;
constexpr unsigned kMenuOpenFlags = 0x41D0, kMenuCreateFlags = 0x49E0;
constexpr unsigned kOpenMenuTitle = 20604, kOpenPopupTitle = 20605, kCreateMenuTitle = 20661,
                   kCreatePopupTitle = 20662;
constexpr int kMenuBarFileKindNumber = 5, kPopupFileKindNumber = 7;
constexpr int kMenuRecentAction = 3;

void OpDesignMenu() {
  const unsigned bits = OperandWord(1);
  const bool noName = Regs.sp->type == kTypeFree;
  const std::u16string name = noName ? std::u16string() : TrimBlanks(ValueToText(*Regs.sp));
  VmDrop();
  if (!GetSetState().switches[kSetDesign]) RaiseError(kMenuNoDesignTools);
  // The designer is a window of the application frame.
  if (!MainFrame()) RefuseWithoutFrame();
  const bool popup = (bits & kMenuPopupBit) != 0, create = (bits & kMenuCreateBit) != 0;
  const int kind = popup ? kPopupFileKindNumber : kMenuBarFileKindNumber;
  const unsigned title = create ? (popup ? kCreatePopupTitle : kCreateMenuTitle)
                                : (popup ? kOpenPopupTitle : kOpenMenuTitle);
  const std::optional<std::u16string> file = ResolveWildcardFileName(
      static_cast<FileKind>(kind), name.empty() ? std::u16string(u"*") : name, create ? kMenuCreateFlags : kMenuOpenFlags,
      title);
  if (file) {
    CMenuDesigner::Create(*file, popup);
    if (IsAtCommandLevel()) RecentListManager().AddFile(*file, kind, kMenuRecentAction);
  }
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
}

}  // namespace

namespace {
// An inspector's event row on a menu designer: the design's method editor
// on the item's handler of the event.
bool OpenMenuEventHandler(ISupports* object, std::u16string_view event, ISupports* surface) {
  auto* designer = dynamic_cast<CMenuDesigner*>(surface);
  if (!designer) return false;
  return ShowEventHandler(designer->Procedures(), object, event);
}
}  // namespace

void RegisterMenuDesigner() {
  RegisterOpcodeHandler(OP_MODIFY_MENU, OpDesignMenu);
  RegisterEventHandlerOpener(&OpenMenuEventHandler);
}

}  // namespace vorn
