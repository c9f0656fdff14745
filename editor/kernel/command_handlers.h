// The handlers of the kernel commands, by opcode; a row without a handler
// would fail its command with error 198 rather than answer as if it had run.
#pragma once

#include "editor/kernel/command_table.h"

namespace vorn::editor {

class EditKernel;
using CommandHandler = void (*)(EditKernel& kernel, Command command);
extern const CommandHandler* const kCommandHandlers;

}  // namespace vorn::editor
