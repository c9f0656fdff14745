/*
 * Lays commands out as raw bytes from the kernel's layout table, and keeps a process-wide slot
 * array that stands a pointer behind a small number. Each Add appends one command and notes where
 * it starts, which is how a patched copy later finds it by position.
 */
#include "editor/command_lists.h"

namespace vorn::editor {

// The command is zero-filled at its fixed length first, so operands not given read 0. A position
// operand takes two values: {5, 7} stores 5 in two bytes and 7 in the four after them.
ListTemplate& ListTemplate::Add(const char* name, std::initializer_list<long long> operands) {
  int op = OpcodeByName(name);
  if (op < 0) op = 0;  // a misspelt name in a template: NullCmd
  offsets_.push_back(bytes_.size());
  size_t start = bytes_.size();
  bytes_.resize(start + size_t(FixedCommandLength(op, int(sizeof(void*)))), 0);
  bytes_[start] = uint8_t(op);
  const long long* value = operands.begin();
  int operand = 0;
  for (const char* k = kCommandLayouts[op].operands; *k != 0; ++k, ++operand) {
    uint8_t* at = bytes_.data() + start + OperandOffset(op, operand);
    auto next = [&]() -> long long { return value != operands.end() ? *value++ : 0; };
    switch (*k) {
      case 'b': { uint8_t v = uint8_t(next()); std::memcpy(at, &v, 1); break; }
      case 'w': { uint16_t v = uint16_t(next()); std::memcpy(at, &v, 2); break; }
      case 'd': { uint32_t v = uint32_t(next()); std::memcpy(at, &v, 4); break; }
      case 'p': { uintptr_t v = uintptr_t(next()); std::memcpy(at, &v, sizeof v); break; }
      case 'k': {
        uint16_t index = uint16_t(next());
        uint32_t line = uint32_t(next());
        std::memcpy(at, &index, 2);
        std::memcpy(at + 2, &line, 4);
        break;
      }
      default: break;
    }
  }
  return *this;
}

namespace {
constexpr int kContextSlots = 64;
void* g_streamContexts[kContextSlots] = {};
}  // namespace

// Slot 0 is never handed out, so id 0 means no slot: with the other 63 taken, the id stays 0 and
// Get answers null.
StreamContext::StreamContext(void* pointer) : id_(0) {
  for (int i = 1; i < kContextSlots; ++i) {
    if (g_streamContexts[i] == nullptr) {
      g_streamContexts[i] = pointer;
      id_ = uint32_t(i);
      return;
    }
  }
}

StreamContext::~StreamContext() {
  if (id_ != 0) g_streamContexts[id_] = nullptr;
}

void* StreamContext::Get(uint32_t id) { return id > 0 && id < kContextSlots ? g_streamContexts[id] : nullptr; }

}  // namespace vorn::editor
