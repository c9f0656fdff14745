// What the debugger reads of the stopped program's values: the variable
// and frame records the engine answers with, checked (a name without its
// zero is cut at the end of its field), the listing of one scope (requests
// 3, 7, 6 and 5: open, describe, advance, close), the call stack (request
// 17), a watch expression's value (requests 11 and 12) and an assignment
// (requests 20 and 8). Scope numbers, cursors, handles and the first word
// of an object's value cell are the engine's: they are passed back as
// they came and never interpreted; value texts are shown as text only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "debugger/zqv_comm.h"

namespace vorn::debugger {

// The scopes of the Variables window.
inline constexpr int32_t kScopeLocals = 0, kScopeGlobals = -1, kScopeSystem = -9, kScopeThis = -10;
// The type code of a value cell that holds an object ("+").
inline constexpr uint8_t kObjectTypeCode = 43;
inline constexpr size_t kValueCellSize = 20;
// A damaged or endless cursor of the engine stops here.
inline constexpr size_t kMaxScopeEntries = 100000;
// Longer value texts are shown cut, with "..." at the end.
inline constexpr size_t kMaxShownValueChars = 4096;

// The fields of the engine's records: an int32 (as the host orders its
// bytes), and a UTF-16 text up to its zero or the field's end (false when
// the zero was not inside the field).
int32_t RecordInt32(const uint8_t* at);
bool RecordText(const uint8_t* at, size_t bytes, std::u16string& text);

// DebugVariableRecord (90 bytes): name at 0 (66 bytes), value cell at 66
// (type code at 82), release flag at 86.
struct VariableRecord {
  std::u16string name;
  uint8_t cell[kValueCellSize] = {};
  int32_t releaseFlag = 0;
  uint8_t TypeCode() const { return cell[16]; }
  bool IsObject() const { return TypeCode() == kObjectTypeCode; }
  // The scope that lists an object's members: its cell's first word.
  int32_t ObjectScope() const;
};
VariableRecord DecodeVariableRecord(const uint8_t* record);

// DebugFrameRecord (528 bytes): file at 0 (520 bytes), line at 520, call
// level at 524; the procedure's name came after it.
struct StackFrame {
  std::u16string file;
  int32_t line = 0;
  int32_t level = 0;
  std::u16string procedure;
};
StackFrame DecodeFrame(const DebugFrameInfo& frame);

// Lists scope `scope` at call level `level` into `add` in the engine's
// order and closes the cursor it was given (request 5). Answers whether the
// listing stopped at kMaxScopeEntries.
using ScopeEntrySink = std::function<void(const VariableRecord& record, const std::u16string& text)>;
bool EnumerateScope(CZqvComm& link, int32_t scope, int32_t level, const ScopeEntrySink& add);

// The call levels, innermost first, as the engine sends them.
std::vector<StackFrame> ReadCallStack(CZqvComm& link);

// A watch's value. With `replace`, or without a handle kept, the text is
// compiled afresh (request 11) and `handle` becomes the new one; otherwise
// the kept handle is asked again. False when no value came.
bool EvaluateWatchExpression(CZqvComm& link, std::u16string_view text, int32_t& handle, bool replace,
                             DebugVariableInfo& value);

// Assigns `newText` to what `path` names: the engine's assignable text
// (request 20), trimmed at the right, "=" and the new text (request 8).
// Answers the engine's refusal, empty when it was done.
std::u16string AssignValueText(CZqvComm& link, std::u16string_view path, std::u16string_view newText);

// A value text as a row shows it.
std::u16string ShownValueText(const std::u16string& text);
// Whether a value row may be edited: not empty, not "Error:..." nor
// "Object..." and neither of the two texts standing for no value.
bool IsEditableValueText(std::u16string_view text, std::u16string_view missingText, std::u16string_view emptyText);

}  // namespace vorn::debugger
