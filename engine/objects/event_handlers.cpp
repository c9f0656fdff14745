#include "engine/objects/event_handlers.h"

#include "engine/compiler/name_table.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"

namespace vorn {

namespace {

RoutineSourceReader sourceReader = nullptr;

// The handler cell of the event, read with inside mode on; false when the
// object has no such member. The holder releases the cell.
struct HandlerCell {
  CVar cell{};
  IBDispatch* container = nullptr;
  HandlerCell(ISupports* object, int32_t eventNumber) {
    cell.type = kTypeLogical;
    container = object ? GetMemberContainer(object) : nullptr;
    uint32_t id = 0;
    if (container && container->FindMember(EventNameIdOf(eventNumber), &id, 0)) ReadMemberInside(container, id, cell);
  }
  ~HandlerCell() { cell.Release(); }
  bool IsRoutine() const { return cell.type == kTypeFunctionPointer; }
  bool IsCodeblock() const { return cell.type == kTypeCodeblock && cell.w[0] > 0xFFFF; }
};

// The routine's name after its class prefix: everything up to the first
// colon and the character after it is cut.
const char16_t* WithoutClassPrefix(const char16_t* name) {
  if (!name) return nullptr;
  for (const char16_t* p = name; *p; ++p)
    if (*p == u':') return p[1] ? p + 2 : p + 1;
  return name;
}

}  // namespace

void SetRoutineSourceReader(RoutineSourceReader reader) { sourceReader = reader; }

int EventHandlerState(ISupports* object, int32_t eventNumber) {
  HandlerCell handler(object, eventNumber);
  if (!handler.IsRoutine() && !handler.IsCodeblock()) return 0;
  return handler.container->HasEventHandler(eventNumber) ? 1 : 2;
}

const char16_t* GetEventHandlerName(ISupports* object, int32_t eventNumber, int* kind) {
  HandlerCell handler(object, eventNumber);
  if (handler.IsRoutine()) {
    *kind = kHandlerNameRoutine;
    return WithoutClassPrefix(NameTableText(static_cast<uint16_t>(handler.cell.GetFunctionPointer())));
  }
  if (handler.IsCodeblock()) {
    *kind = kHandlerNameCodeblock;
    // The object keeps its own reference on the block, so the text stays.
    const char16_t* text = CodeObjectText(handler.cell.GetCodeblock()).data();
    return *text == u';' ? text + 1 : text;
  }
  return nullptr;
}

const char16_t* GetEventHandlerSource(ISupports* object, int32_t eventNumber, std::u16string& text) {
  HandlerCell handler(object, eventNumber);
  if (!handler.IsRoutine() || !sourceReader) return nullptr;
  const char16_t* name = WithoutClassPrefix(NameTableText(static_cast<uint16_t>(handler.cell.GetFunctionPointer())));
  std::u16string source;
  if (!name || !sourceReader(object, name, source)) return nullptr;
  text += source;
  text += u'\n';
  return name;
}

}  // namespace vorn
