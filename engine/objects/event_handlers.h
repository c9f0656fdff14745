// Questions about the handler an object has for one of the language's
// events: whether there is one (and whether the object's container counts
// it), the handler's routine name or code-block text, and the source text
// of the handler routine. The controls and the HTML output of forms ask.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

struct ISupports;

// 0: no container, no such member, or a member holding no routine; 1 a
// handler that HasEventHandler counts; 2 a handler that it does not.
int EventHandlerState(ISupports* object, int32_t eventNumber);

// Kinds of GetEventHandlerName.
enum : int { kHandlerNameRoutine = 0, kHandlerNameCodeblock = 1 };
// A function pointer's routine name without its class prefix (CLASS::ONCLICK
// gives ONCLICK), kind 0; a code block's text without one leading ";",
// kind 1; null otherwise (kind unchanged). The text lives in the name table
// or the code block, valid while the handler stays assigned.
const char16_t* GetEventHandlerName(ISupports* object, int32_t eventNumber, int* kind);

// For a function-pointer handler: the routine's source (from the procedure
// manager of the object's program) is appended to text with a line feed and
// the routine name answered; null otherwise, text unchanged.
const char16_t* GetEventHandlerSource(ISupports* object, int32_t eventNumber, std::u16string& text);

// Reads the source of a routine named without its class prefix; the source
// editor's procedure manager sets it. False when the source is not found.
using RoutineSourceReader = bool (*)(ISupports* object, std::u16string_view routine, std::u16string& source);
void SetRoutineSourceReader(RoutineSourceReader reader);

}  // namespace vorn
