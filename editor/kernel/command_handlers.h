// The handlers of the kernel commands, by opcode. A command whose handler
// arrives with a later part of the kernel does nothing and answers 0.
#pragma once

#include "editor/kernel/command_table.h"

namespace vorn::editor {

class EditKernel;
using CommandHandler = void (*)(EditKernel& kernel, Command command);
extern const CommandHandler* const kCommandHandlers;

}  // namespace vorn::editor
