/*
 * Turns the fixed-layout byte records that come over a CZqvComm link into VariableRecord and
 * StackFrame values, and runs the link's call sequences for scopes, the call stack, watches and
 * assignments. A scope is opened, walked and closed by its cursor; a stack is requested once and
 * then received frame by frame. The last two functions work on value text alone.
 */
#include "debugger/values.h"

#include <cstring>

namespace vorn::debugger {

namespace {

// Byte offsets and sizes: the name's 66 bytes hold 33 UTF-16 units, and the file's 520 hold 260.
// Offsets such as 66 are not multiples of four, so fields are read with memcpy.
constexpr size_t kRecordName = 0, kRecordNameBytes = 66, kRecordCell = 66, kRecordRelease = 86;
constexpr size_t kFrameFile = 0, kFrameFileBytes = 520, kFrameLine = 520, kFrameLevel = 524;

std::u16string FieldText(const uint8_t* at, size_t bytes) {
  std::u16string text;
  RecordText(at, bytes, text);
  return text;
}

}  // namespace

int32_t RecordInt32(const uint8_t* at) {
  int32_t value;
  std::memcpy(&value, at, 4);
  return value;
}

// True only when a null ends the text inside the field; otherwise the text keeps all whole units
// read. An odd last byte is ignored.
bool RecordText(const uint8_t* at, size_t bytes, std::u16string& text) {
  text.clear();
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    char16_t c;
    std::memcpy(&c, at + i, 2);
    if (!c) return true;
    text += c;
  }
  return false;
}

int32_t VariableRecord::ObjectScope() const { return RecordInt32(cell); }

VariableRecord DecodeVariableRecord(const uint8_t* record) {
  VariableRecord r;
  r.name = FieldText(record + kRecordName, kRecordNameBytes);
  std::memcpy(r.cell, record + kRecordCell, kValueCellSize);
  r.releaseFlag = RecordInt32(record + kRecordRelease);
  return r;
}

StackFrame DecodeFrame(const DebugFrameInfo& frame) {
  StackFrame f;
  f.file = FieldText(frame.record + kFrameFile, kFrameFileBytes);
  f.line = RecordInt32(frame.record + kFrameLine);
  f.level = RecordInt32(frame.record + kFrameLevel);
  f.procedure = frame.text;
  return f;
}

// True means the listing was cut at kMaxScopeEntries. A scope with exactly that many entries gives
// false, since NextScopeEntry fails first; so does one that cannot be opened.
bool EnumerateScope(CZqvComm& link, int32_t scope, int32_t level, const ScopeEntrySink& add) {
  int32_t cursor = link.OpenVariableScope(scope, level);
  if (!cursor) return false;
  bool cut = false;
  for (size_t count = 0;; ++count) {
    if (count == kMaxScopeEntries) {
      cut = true;
      break;
    }
    DebugVariableInfo info;
    // A record that is not whole ends the listing.
    if (!link.GetVariableInfo(cursor, info)) break;
    add(DecodeVariableRecord(info.record), info.text);
    if (!link.NextScopeEntry(cursor)) break;
  }
  link.CloseVariableScope(cursor);
  return cut;
}

std::vector<StackFrame> ReadCallStack(CZqvComm& link) {
  std::vector<StackFrame> frames;
  if (!link.HasConnection()) return frames;
  link.RequestCallStack();
  for (;;) {
    DebugFrameInfo frame;
    // Starts as true so that the loop ends unless ReceiveFrame clears it. Frames already received
    // are kept.
    bool end = true;
    if (!link.ReceiveFrame(frame, end) || end) break;
    frames.push_back(DecodeFrame(frame));
  }
  return frames;
}

// The caller keeps the handle between calls; zero means nothing is compiled yet. Without replace,
// a nonzero handle is reused and the text is ignored.
bool EvaluateWatchExpression(CZqvComm& link, std::u16string_view text, int32_t& handle, bool replace,
                             DebugVariableInfo& value) {
  if (replace || !handle) {
    // The engine keeps every compiled expression until it is given back.
    if (handle) link.ReleaseWatch(handle);
    handle = link.CompileExpression(text);
  }
  value = DebugVariableInfo{};
  return link.GetValueInfo(handle, value);
}

std::u16string AssignValueText(CZqvComm& link, std::u16string_view path, std::u16string_view newText) {
  std::u16string target = link.GetAssignableText(path);
  while (!target.empty() && (target.back() == u' ' || target.back() == u'\t')) target.pop_back();
  return link.EvaluateExpression(target + u"=" + std::u16string(newText));
}

std::u16string ShownValueText(const std::u16string& text) {
  // A text at the limit stays whole; a longer one ends up three characters over it, with the dots.
  if (text.size() <= kMaxShownValueChars) return text;
  std::u16string shown = text;
  shown.resize(kMaxShownValueChars);
  shown += u"...";
  return shown;
}

bool IsEditableValueText(std::u16string_view text, std::u16string_view missingText, std::u16string_view emptyText) {
  if (text.empty() || text == missingText || text == emptyText) return false;
  // Both prefixes are six characters long, and substr shortens itself for shorter texts. The
  // comparison is case-sensitive.
  const std::u16string_view head = text.substr(0, 6);
  return head != u"Error:" && head != u"Object";
}

}  // namespace vorn::debugger
