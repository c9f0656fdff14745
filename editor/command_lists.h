// Ready-made kernel command lists: a `ListTemplate` is built once from
// command names (operands left zero or given as constants) and stays
// constant; every use copies it into a `PatchedList`, writes the caller's
// operands and result pointers into the copy and runs the copy, so templates
// shared by all views are never written to. Also the 32-bit context slots
// through which the kernel's readers and writers reach a caller's state.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "editor/kernel/command_table.h"
#include "editor/kernel/kernel_api.h"

namespace vorn::editor {

using RunEntry = uint16_t (*)(const uint8_t* list, ViewPosition* view);

class ListTemplate {
 public:
  // Appends a command by name with constant operands in layout order (a
  // position operand takes two values, index then line; missing ones are 0).
  ListTemplate& Add(const char* name, std::initializer_list<long long> operands = {});
  size_t Size() const { return bytes_.size(); }
  const uint8_t* Bytes() const { return bytes_.data(); }
  size_t Offset(int command) const { return offsets_[command]; }
  int Count() const { return int(offsets_.size()); }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<size_t> offsets_;
};

// A function answering a template built once from its command names:
//   VORN_LIST_TEMPLATE(UndoList, .Add("UnDo").Add("EndAndCommit"))
#define VORN_LIST_TEMPLATE(name, ...)                         \
  const ListTemplate& name() {                                \
    static const ListTemplate t = ListTemplate() __VA_ARGS__; \
    return t;                                                 \
  }

// A writable copy of a template.
class PatchedList {
 public:
  explicit PatchedList(const ListTemplate& t) : template_(&t) {
    size_ = t.Size();
    if (size_ <= sizeof inline_) {
      data_ = inline_;
    } else {
      heap_.assign(size_, 0);
      data_ = heap_.data();
    }
    std::memcpy(data_, t.Bytes(), size_);
  }
  template <typename T>
  PatchedList& Set(int command, int operand, T value) {
    uint8_t* at = data_ + template_->Offset(command);
    std::memcpy(at + OperandOffset(at[0], operand), &value, sizeof value);
    return *this;
  }
  uint8_t Result(int command) const { return data_[template_->Offset(command) + 1]; }
  uint16_t Run(RunEntry run, ViewPosition* view) { return run(data_, view); }
  uint8_t* Data() { return data_; }

 private:
  const ListTemplate* template_;
  uint8_t inline_[256];
  std::vector<uint8_t> heap_;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// Slots that carry a pointer through a reader's or writer's 32-bit user
// value; a slot is held for the length of one run.
class StreamContext {
 public:
  explicit StreamContext(void* pointer);
  ~StreamContext();
  StreamContext(const StreamContext&) = delete;
  StreamContext& operator=(const StreamContext&) = delete;
  uint32_t Id() const { return id_; }
  static void* Get(uint32_t id);

 private:
  uint32_t id_;
};

}  // namespace vorn::editor
