// The engine's key calls (KEYBOARD, NEXTKEY(), INKEY(), CLEAR TYPEAHEAD,
// SET TYPEAHEAD, the Esc tests of the data layer) over the application's
// type-ahead queue, so that there is one queue while the frame runs: a key
// put by KEYBOARD is a stuffed record, a key taken is the oldest typed
// key-down or character, read as the language's key code.
#pragma once
#include <cstdint>
#include <optional>

#include "app/message_que.h"
#include "engine/services/keyboard.h"

namespace vorn {

// The language's key code of a record: a key-down's key with the record's
// modifiers, a character's code; nothing for key-ups, the modifier keys
// alone and other messages.
std::optional<int32_t> RecordKeyCode(const TypeAheadRecord& record);

class TypeAheadKeys : public ITypeAheadQueue {
 public:
  explicit TypeAheadKeys(CMessageQue& queue) : queue_(queue) {}
  void Flush() override { queue_.Flush(); }
  void SetLimit(size_t n) override;
  bool Put(int32_t keyCode) override;
  std::optional<int32_t> Peek(size_t n) override;
  std::optional<int32_t> Take() override;
  bool TakeWaiting(int32_t keyCode) override;

 private:
  // The position of the n-th key record (1 for the oldest), -1 for none.
  int FindKey(size_t n, int32_t* code) const;
  void PumpTypedKeys();
  CMessageQue& queue_;
};

}  // namespace vorn
