// Builds command lists for the tests: append a command by name with its
// operands in the order of its layout row, get the bytes.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "editor/kernel/command_table.h"

namespace vorn::editor::test {

class CommandListBuilder {
 public:
  // Operands are given as 64-bit values (pointers cast) in layout order;
  // a 'k' operand takes two values, index then line.
  CommandListBuilder& Add(const char* name, std::vector<unsigned long long> operands = {}) {
    int op = OpcodeByName(name);
    offsets_.push_back(bytes_.size());
    bytes_.push_back(static_cast<uint8_t>(op));
    bytes_.push_back(0);
    size_t next = 0;
    for (const char* k = kCommandLayouts[op].operands; *k != 0; ++k) {
      switch (*k) {
        case 'b': Put<uint8_t>(operands[next++]); break;
        case 'w': Put<uint16_t>(operands[next++]); break;
        case 'd': Put<uint32_t>(operands[next++]); break;
        case 'p': Put<uintptr_t>(operands[next++]); break;
        case 'k':
          Put<uint16_t>(operands[next++]);
          Put<uint32_t>(operands[next++]);
          break;
        default: break;
      }
    }
    return *this;
  }
  CommandListBuilder& Inline(const std::u16string& text) {
    offsets_.push_back(bytes_.size());
    bytes_.push_back(kOpInsertInlineText);
    bytes_.push_back(0);
    for (char16_t c : text) Put<uint16_t>(c);
    Put<uint16_t>(0);
    return *this;
  }
  CommandListBuilder& Raw(uint8_t opcode) {
    offsets_.push_back(bytes_.size());
    bytes_.push_back(opcode);
    bytes_.push_back(0);
    return *this;
  }
  std::vector<uint8_t>& Bytes() { return bytes_; }
  uint8_t* Data() { return bytes_.data(); }
  // The result byte of the i-th command added.
  uint8_t Result(size_t i) const { return bytes_[offsets_[i] + 1]; }

 private:
  template <typename T>
  void Put(unsigned long long v) {
    T value = static_cast<T>(v);
    uint8_t raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes_.insert(bytes_.end(), raw, raw + sizeof value);
  }
  std::vector<uint8_t> bytes_;
  std::vector<size_t> offsets_;
};

template <typename T>
unsigned long long Ptr(T* p) {
  return reinterpret_cast<uintptr_t>(p);
}

}  // namespace vorn::editor::test
