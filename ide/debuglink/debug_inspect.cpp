// The debugger's inspection commands on the stopped program: scopes of
// memory and system variables, of a routine's PRIVATE variables and of THIS,
// as any call frame sees them, and of an object's members; the description
// of an entry, a
// command run in the program's context, expressions evaluated for display,
// watches and conditions, values given back, the call stack and names
// qualified for it. Code run for the debugger runs with the debugger hooks
// off, and its errors never reach the program: the pending error number is
// the program's again afterwards.
#include <cstring>

#include "engine/compiler/lexer.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/object_file.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/memory_listing.h"
#include "engine/interp/frames.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/stack.h"
#include "engine/interp/value.h"
#include "engine/interp/value_text.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"
#include "host/framework/exceptions.h"
#include "ide/debuglink/debug_agent.h"
#include "ide/debuglink/debug_protocol.h"
#include "resources/strings.h"

namespace vorn::debuglink {

namespace {

constexpr unsigned kSyntaxErrorString = 10063;
constexpr unsigned kUnprintableText = 142;
constexpr int kSystemVariableCount = 30;

int ThisId() { return NameTableFind(u"THIS"); }

// While code runs for the debugger no stop is reported from inside it, and
// the program's pending error comes back afterwards.
struct DebuggerEvaluation {
  bool attached = Interp().debuggerAttached;
  uint16_t error = Errors().current;
  std::u16string argument = Errors().sharedArgument;
  DebuggerEvaluation() {
    Interp().debuggerAttached = false;
    Errors().current = 0;
  }
  ~DebuggerEvaluation() {
    Interp().debuggerAttached = attached;
    Errors().current = error;
    Errors().sharedArgument = argument;
  }
};

void PutName(uint8_t* record, std::u16string_view name) {
  const size_t dollar = name.find(u'$');
  if (dollar != std::u16string_view::npos) name = name.substr(0, dollar);
  const size_t n = std::min(name.size(), variable_record::kNameChars);
  for (size_t i = 0; i < n; ++i) std::memcpy(record + variable_record::kName + 2 * i, &name[i], 2);
}

bool HoldsObject(const VarType& cell) { return cell.type == kTypeObject && cell.Ptr<ISupports>(0); }

// The 20-byte form of a value cell: its two payload words, then type,
// reserved, flags and system-variable bytes. An object goes as the number
// the agent keeps it under (its reference held until the debugger gives the
// value back), never as an address.
void PutCell(uint8_t* at, const VarType& cell, int32_t objectNumber) {
  VarType sent = cell;
  if (HoldsObject(cell)) {
    sent.w[0] = static_cast<uint32_t>(objectNumber);
    sent.w[1] = 0;
  }
  std::memcpy(at, &sent.w[0], 8);
  std::memcpy(at + 8, &sent.w[1], 8);
  at[16] = sent.type;
  at[17] = sent.reserved;
  at[18] = sent.flags;
  at[19] = sent.sysvar;
}

// The object number of a value cell the debugger sent back; 0 when it holds none.
int32_t ObjectNumberOf(const std::vector<uint8_t>* bytes) {
  if (!bytes || bytes->size() < variable_record::kValueSize || (*bytes)[16] != kTypeObject) return 0;
  int32_t number = 0;
  std::memcpy(&number, bytes->data(), 4);
  return number;
}

// How the debugger shows a value.
std::u16string ValueText(const VarType& cell) {
  if ((cell.Flags() & 0x100) || cell.type == 0 || cell.type == 62) return std::u16string(CompilerMessage(kUnprintableText));
  std::u16string text = ValueToText(cell);
  if (cell.Is(kFlagCharacter)) return u"\"" + text + u"\"";
  const size_t first = text.find_first_not_of(u' ');
  return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

VarType* VariableOf(int id) {
  NameEntry* e = id >= 0 ? NameTableEntry(static_cast<uint16_t>(id)) : nullptr;
  return e ? e->variable : nullptr;
}

std::u16string Trim(std::u16string_view text) {
  const size_t a = text.find_first_not_of(u' ');
  if (a == std::u16string_view::npos) return {};
  const size_t b = text.find_last_not_of(u' ');
  return std::u16string(text.substr(a, b - a + 1));
}

bool IsNameChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// A lone literal: a number, a quoted text, or a logical constant.
bool IsLiteral(std::u16string_view t) {
  if (t.empty()) return false;
  if ((t.front() == u'"' || t.front() == u'\'') && t.size() >= 2 && t.back() == t.front() &&
      t.substr(1, t.size() - 2).find(t.front()) == std::u16string_view::npos)
    return true;
  std::u16string upper;
  for (char16_t c : t) upper += static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
  if (upper == u".T." || upper == u".F." || upper == u".Y." || upper == u".N." || upper == u"TRUE" ||
      upper == u"FALSE")
    return true;
  size_t i = t[0] == u'-' || t[0] == u'+' ? 1 : 0;
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= u'0' && t[i] <= u'9') digit = true;
    else if (t[i] == u'.' && !point) point = true;
    else return false;
  }
  return digit;
}

// Whether the expression calls something: a name followed by "(" outside
// quotes.
bool CallsSomething(std::u16string_view t) {
  char16_t quote = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    }
    if (c != u'(') continue;
    size_t j = i;
    while (j > 0 && t[j - 1] == u' ') --j;
    if (j > 0 && IsNameChar(t[j - 1])) return true;
  }
  return false;
}

// An incomplete operation at the end is passed over: the text keeps its
// last complete operand.
std::u16string CutIncompleteTail(std::u16string text) {
  static constexpr std::u16string_view kOperators = u"+-*/%^=<>#$!,;([";
  for (;;) {
    text = Trim(text);
    if (text.empty()) return text;
    if (kOperators.find(text.back()) != std::u16string_view::npos) {
      text.pop_back();
      continue;
    }
    std::u16string upper;
    for (char16_t c : text) upper += static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
    bool cut = false;
    for (std::u16string_view word : {u" AND", u" OR", u" NOT", u".AND.", u".OR.", u".NOT."}) {
      if (upper.size() >= word.size() && upper.ends_with(word)) {
        text.resize(text.size() - word.size());
        cut = true;
        break;
      }
    }
    if (!cut) return text;
  }
}

// Every plain name in its qualified form (locals of the running routine).
std::u16string QualifyExpression(std::u16string_view text) {
  std::u16string out;
  char16_t quote = 0;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
      ++i;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      out += c;
      ++i;
      continue;
    }
    const bool startsName = IsNameChar(c) && !(c >= u'0' && c <= u'9') && (i == 0 || (!IsNameChar(text[i - 1]) && text[i - 1] != u'.'));
    if (!startsName) {
      out += c;
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && IsNameChar(text[j])) ++j;
    size_t k = j;
    while (k < text.size() && text[k] == u' ') ++k;
    const std::u16string_view name = text.substr(i, j - i);
    std::u16string qualified;
    if ((k < text.size() && text[k] == u'(') || !QualifyFieldName(name, qualified, true))
      out += name;
    else
      out += qualified;
    i = j;
  }
  return out;
}

}  // namespace

int32_t CDebug::KeepSentObject(ISupports* object) {
  object->AddRef();
  if (nextObject_ >= 0x0FFFFFFF) nextObject_ = 1;
  const int32_t number = kObjectNumberBase + nextObject_++;
  sentObjects_[number] = object;
  return number;
}

void CDebug::ReleaseSentObjects() {
  for (auto& [number, object] : sentObjects_) object->Release();
  sentObjects_.clear();
  scope_.clear();
}

// The cells a call frame sees: the current ones, except where a routine it
// called declared a name PRIVATE, which hid the cell the frame sees (kept in
// that routine's save); and the names the frame itself declared PRIVATE.
CDebug::FrameView CDebug::ViewOfFrame(int32_t frameId) const {
  FrameView view;
  // The levels of the PRIVATE-save stack, newest first: each belongs to the
  // next routine outward that opened a level of its own.
  std::vector<std::vector<std::pair<int32_t, const VarType*>>> levels(1);
  ForEachPrivateSave([&](int32_t name, const CVar* saved, bool marker) {
    if (marker) levels.emplace_back();
    else levels.back().emplace_back(name, saved);
  });
  size_t level = 0;
  for (CVar* fp = Regs.fp; fp && fp < Regs.frameLimit;) {
    CallFrame* frame = FrameAt(fp);
    if (!frame) break;
    const bool selected = IsNamedFrame(frame) && (frameId == 0 || FrameIdentifier(fp) == frameId);
    if (selected) {
      view.found = true;
      if (frame->ownLevel && level < levels.size())
        for (const auto& [name, saved] : levels[level]) view.own.push_back(name);
      return view;
    }
    if (frame->ownLevel && level < levels.size()) {
      for (const auto& [name, saved] : levels[level]) view.hidden[name] = saved;
      ++level;
    }
    fp = CallerFrameOf(*frame, fp);
  }
  return view;
}

bool CDebug::OpenScope(int32_t selector, int32_t frame) {
  scope_.clear();
  scopeKind_ = 0;
  int32_t handle = kHandleNone;
  const FrameView view = ViewOfFrame(frame);
  auto cellOf = [&view](int id) -> const VarType* {
    const auto hidden = view.hidden.find(id);
    return hidden != view.hidden.end() ? hidden->second : VariableOf(id);
  };
  auto add = [this](std::u16string name, const VarType* cell) {
    ScopeEntry entry;
    entry.name = std::move(name);
    if (cell) entry.value.MakeOwnedCopy(*cell);
    scope_.push_back(std::move(entry));
  };
  if (selector == -10) {
    const VarType* self = cellOf(ThisId());
    if (self && self->Is(kFlagObjectKind)) {
      add(NameTableText(static_cast<uint16_t>(ThisId())), self);
      handle = kHandleThis;
    }
  } else if (selector == -1 || selector == -9 || selector == 0) {
    const bool system = selector == -9;
    std::vector<int> ids;
    if (selector == 0) {
      ids = view.own;
    } else {
      for (int id = system ? 0 : kSystemVariableCount; id < (system ? kSystemVariableCount : NameTableCount()); ++id)
        ids.push_back(id);
    }
    for (int id : ids) {
      const char16_t* text = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
      const VarType* cell = cellOf(id);
      if (!text || !cell || id == ThisId()) continue;
      if (!system && std::u16string_view(text).find(u'$') != std::u16string_view::npos) continue;
      add(text, cell);
      scope_.back().id = id;
    }
    scopeKind_ = selector == 0 ? kHandlePrivateEntry : system ? kHandleSystemVariable : kHandleMemoryVariable;
  } else if (const auto sent = sentObjects_.find(selector); sent != sentObjects_.end()) {
    // The members of an object the debugger was sent.
    IBDispatch* container = GetMemberContainer(sent->second);
    ISupports* enumerator = container ? container->NewEnum() : nullptr;
    if (auto* cursor = enumerator ? static_cast<IEnumProps*>(enumerator->QueryInterface(kIidEnumProps)) : nullptr) {
      for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
        ScopeEntry entry;
        entry.name = cursor->CurrentName(variable_record::kNameChars);
        entry.value = LogicalFalseCell();
        cursor->GetCurrentValue(entry.value);
        scope_.push_back(std::move(entry));
      }
    }
    if (enumerator) enumerator->Release();
    scopeKind_ = kHandleObjectMember;
  }
  if (scopeKind_ && !scope_.empty())
    handle = static_cast<int32_t>(scopeKind_ | (scopeKind_ == kHandleMemoryVariable || scopeKind_ == kHandleSystemVariable
                                                    ? static_cast<uint32_t>(scope_.front().id)
                                                    : 0u));
  return link_->SendIntBlock(handle);
}

// The entry of the open scope that a handle names, or -1.
int CDebug::ScopeIndexOf(int32_t handle) const {
  if (handle == kHandleThis) return scope_.empty() ? -1 : 0;
  const uint32_t h = static_cast<uint32_t>(handle);
  if (!scopeKind_ || (h & 0xF0000000u) != scopeKind_) return -1;
  if (scopeKind_ == kHandleMemoryVariable || scopeKind_ == kHandleSystemVariable) {
    for (size_t i = 0; i < scope_.size(); ++i)
      if (scope_[i].id == static_cast<int>(h & 0xFFFF)) return static_cast<int>(i);
    return -1;
  }
  const size_t i = h & 0x0FFFFFFF;
  return i < scope_.size() ? static_cast<int>(i) : -1;
}

bool CDebug::NextEntry(int32_t handle) {
  const int at = handle == kHandleThis ? -1 : ScopeIndexOf(handle);
  if (at >= 0 && static_cast<size_t>(at) + 1 < scope_.size()) {
    const size_t next = static_cast<size_t>(at) + 1;
    const uint32_t low = scopeKind_ == kHandleMemoryVariable || scopeKind_ == kHandleSystemVariable
                             ? static_cast<uint32_t>(scope_[next].id)
                             : static_cast<uint32_t>(next);
    return link_->SendEntry(1, static_cast<int32_t>(scopeKind_ | low));
  }
  scope_.clear();
  scopeKind_ = 0;
  return link_->SendEntry(0, 0);
}

bool CDebug::CloseScope(int32_t) {
  scope_.clear();
  scopeKind_ = 0;
  return link_->SendScopeClosed();
}

bool CDebug::DescribeEntry(int32_t handle) {
  uint8_t record[variable_record::kSize] = {};
  const int at = ScopeIndexOf(handle);
  std::u16string text = ValueText(CVar{});
  if (at >= 0) {
    const ScopeEntry& entry = scope_[static_cast<size_t>(at)];
    PutName(record, entry.name);
    // The debugger holds the object it is sent until it gives it back.
    const int32_t number = HoldsObject(entry.value) ? KeepSentObject(entry.value.Ptr<ISupports>(0)) : 0;
    PutCell(record + variable_record::kValue, entry.value, number);
    text = ValueText(entry.value);
  }
  return link_->SendVariable(record, text);
}

bool CDebug::RunCommandText(std::u16string_view text) {
  std::u16string reply;
  {
    DebuggerEvaluation guard;
    try {
      if (const unsigned error = RunCommandLineKeepingError(text)) reply = ErrorMessageText(error, Errors().sharedArgument);
    } catch (const CException&) {
      reply = u"Error: Variable cannot be modified";
    }
  }
  return link_->SendTextBlock(reply);
}

bool CDebug::EvaluateForDisplay(std::u16string_view given, int32_t display) {
  std::u16string text = Trim(given);
  std::u16string reply;
  bool calls = false;
  if (display) {
    text = CutIncompleteTail(text);
    reply = text + u" = ";
    if (IsLiteral(text)) return link_->SendTextBlock(reply + text);
    calls = CallsSomething(text);
  } else if (!text.empty()) {
    reply = text + u" = ";
  }
  const std::u16string expression = QualifyExpression(text);
  std::u16string answer;
  bool failed = false, valued = false;
  {
    DebuggerEvaluation guard;
    std::vector<uint8_t> buffer(kNestedBufferSize);
    try {
      if (calls) {
        // Displaying a value never runs program code: a call is compiled only.
        CompileExpressionText(expression, buffer.data(), kLexCommand, false);
        failed = PendingErrorNumber() != 0;
        if (failed) answer = ErrorMessageText(Errors().current, Errors().sharedArgument);
      } else if (CVar* value = EvaluateExpressionText(expression, buffer.data())) {
        valued = true;
        answer = ValueText(*value);
        value->Release();
      } else {
        failed = true;
        answer = ErrorMessageText(Errors().current, Errors().sharedArgument);
      }
    } catch (const CException&) {
      failed = true;
      answer = ErrorMessageText(1, u"");
    }
  }
  if (display) return link_->SendTextBlock(reply + (valued ? answer : u"???"));
  return link_->SendTextBlock(valued || failed ? answer : u"???");
}

bool CDebug::IsAssignableReference(std::u16string_view given) {
  const std::u16string text = Trim(given);
  bool answer = !text.empty() && !(text[0] >= u'0' && text[0] <= u'9');
  bool expectName = true;
  for (size_t i = 0; answer && i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'.') {
      if (expectName) answer = false;
      expectName = true;
    } else if (IsNameChar(c)) {
      if (expectName && c >= u'0' && c <= u'9') answer = false;
      expectName = false;
    } else {
      answer = false;
    }
  }
  return link_->SendIntBlock(answer && !expectName ? 1 : 0);
}

bool CDebug::CompileWatch(std::u16string_view text) {
  const std::u16string expression = QualifyExpression(Trim(text));
  bool ok = false;
  {
    DebuggerEvaluation guard;
    std::vector<uint8_t> buffer(kNestedBufferSize);
    try {
      ok = CompileExpressionText(expression, buffer.data(), kLexCommand, false).ok && PendingErrorNumber() == 0;
    } catch (const CException&) {
      ok = false;
    }
  }
  if (!ok) return link_->SendIntBlock(kNoWatch);
  if (nextWatch_ == kNoWatch) ++nextWatch_;
  const int32_t handle = nextWatch_++;
  watches_[handle] = expression;
  return link_->SendIntBlock(handle);
}

bool CDebug::EvaluateWatch(int32_t handle, bool condition) {
  uint8_t record[variable_record::kSize] = {};
  std::u16string text;
  const auto found = watches_.find(handle);
  if (handle == kNoWatch || found == watches_.end()) {
    text = ResourceString(kSyntaxErrorString);
  } else {
    DebuggerEvaluation guard;
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* value = nullptr;
    try {
      value = EvaluateExpressionText(found->second, buffer.data());
    } catch (const CException&) {
      value = nullptr;
      if (!Errors().current) Errors().current = 1;
    }
    if (!value) {
      text = ErrorMessageText(Errors().current, Errors().sharedArgument);
    } else if (condition) {
      text = !value->Is(kFlagLogical) || value->Word(0) ? u"T" : u"F";
      value->Release();
    } else {
      text = ValueText(*value);
      // An object stays the debugger's until it gives it back.
      if (HoldsObject(*value)) PutCell(record + variable_record::kValue, *value, KeepSentObject(value->Ptr<ISupports>(0)));
      value->Release();
    }
    if (condition) watches_.erase(found);
  }
  return link_->SendVariable(record, text);
}

bool CDebug::ReleaseValue(const std::vector<uint8_t>* bytes) {
  if (const auto sent = sentObjects_.find(ObjectNumberOf(bytes)); sent != sentObjects_.end()) {
    sent->second->Release();
    sentObjects_.erase(sent);
  }
  return link_->SendDone();
}

bool CDebug::KeepObject(const std::vector<uint8_t>* bytes) {
  // One more hold on the object: given back by a release of its own.
  if (const auto sent = sentObjects_.find(ObjectNumberOf(bytes)); sent != sentObjects_.end()) {
    sent->second->AddRef();
    extraHolds_.push_back(sent->second);
  }
  return link_->SendDone();
}

bool CDebug::FreeWatch(int32_t handle) {
  watches_.erase(handle);
  return link_->SendDone();
}

bool CDebug::ListStopLines(std::u16string_view file) {
  // The compiled file is read as it lies on the disk: the code of each of
  // its blocks is walked instruction by instruction, and every instruction
  // where the program can stop gives its line. A file that cannot be read,
  // or whose code does not walk to its end, answers the empty block.
  std::vector<int32_t> lines{0};
  bool ok = false;
  try {
    ObjectFileStream in;
    FileException error;
    if (in.OpenForRead(CompiledNameOfSource(file), &error)) {
      uint8_t header[kObjectFixedHeaderSize] = {};
      uint16_t magic = 0, blocks = 0;
      if (in.ReadAt(0, header, sizeof header) == sizeof header) {
        std::memcpy(&magic, header, 2);
        std::memcpy(&blocks, header + 4, 2);
      }
      ok = magic == kObjectFileMagic && blocks > 0;
      for (uint16_t b = 0; ok && b < blocks; ++b) {
        uint8_t entry[kObjectBlockEntrySize] = {};
        ok = in.ReadAt(kObjectFixedHeaderSize + uint64_t(b) * kObjectBlockEntrySize, entry, sizeof entry) == sizeof entry;
        uint16_t codeLength = 0;
        uint32_t offset = 0;
        std::memcpy(&codeLength, entry, 2);
        std::memcpy(&offset, entry + 8, 4);
        std::vector<uint16_t> code(codeLength / 2);
        if (ok) ok = in.ReadAt(offset, code.data(), code.size() * 2) == code.size() * 2;
        for (size_t at = 0; ok && at < code.size();) {
          const unsigned op = code[at];
          if (!IsOpcode(op) || OpcodeInfoTable[op].length == 0 || at + OpcodeInfoTable[op].length > code.size()) {
            ok = false;
            break;
          }
          const OpcodeInfo& info = OpcodeInfoTable[op];
          if ((info.lineMarker || op == OP_CALL_BUILTIN || op == OP_CALL) && info.length >= 2) {
            const uint16_t line = code[at + info.length - 1];
            if (line && !NeverReportedStop(op)) lines.push_back(line);
          }
          at += info.length;
        }
      }
    }
  } catch (const CException&) {
    ok = false;
  }
  if (!ok) return link_->SendBlock(nullptr, 0);
  lines[0] = static_cast<int32_t>(lines.size() - 1);
  return link_->SendIntArray(lines);
}

bool CDebug::SendCallStack() {
  // Innermost first: the running line, then each caller at the line its
  // call returns to.
  const uint16_t* position = Regs.pc;
  for (CVar* fp = Regs.fp; fp && fp < Regs.frameLimit;) {
    CallFrame* frame = FrameAt(fp);
    if (!frame) break;
    if (IsNamedFrame(frame)) {
      uint8_t record[frame_record::kSize] = {};
      const std::u16string file = ReportedSourceName(frame->sourceFile);
      const size_t n = std::min(file.size(), frame_record::kFileNameChars);
      for (size_t i = 0; i < n; ++i) std::memcpy(record + frame_record::kFileName + 2 * i, &file[i], 2);
      uint32_t line = 1;
      for (const uint16_t* p = position; p && IsOpcode(*p) && OpcodeInfoTable[*p].length;) {
        const OpcodeInfo& info = OpcodeInfoTable[*p];
        if (info.lineMarker && info.length >= 2 && p[info.length - 1]) {
          line = p[info.length - 1];
          break;
        }
        p += info.length;
      }
      PutInt32(record + frame_record::kLine, static_cast<int32_t>(line));
      PutInt32(record + frame_record::kFrame, FrameIdentifier(fp));
      if (!link_->SendFrame(record, std::u16string(RoutineNameOf(*frame)) + u"()")) return false;
    }
    // The caller goes on where this frame returns.
    position = frame->codeBlock && frame->codeBlock->code
                   ? reinterpret_cast<const uint16_t*>(frame->codeBlock->code + frame->returnPosition)
                   : nullptr;
    fp = CallerFrameOf(*frame, fp);
  }
  uint8_t last[frame_record::kSize] = {};
  return link_->SendFrame(last, u"");
}

bool CDebug::QualifyName(std::u16string_view text) {
  std::u16string out;
  if (!QualifyFieldName(text, out, true)) out.assign(text);
  return link_->SendTextBlock(out);
}

}  // namespace vorn::debuglink
