/*
 * Turns names, given as ids or as text, into the cells, values and work areas they stand for at
 * the moment of the call. Fields are found through the work-area service, variables through the
 * name table, and ResolveNameValue joins the two. Work areas come from the value stack in
 * ResolveWorkArea or from text in ParseFieldReference, which share the rules of
 * DesignatedWorkArea. Most lookups that must succeed throw, while ParseFieldReference leaves its
 * error in Errors() and returns kFieldRefFailed. The last part finds variables stored under names
 * decorated with $ and a routine or file name.
 */
#include "engine/interp/names.h"

#include <string>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/operators.h"
#include "engine/interp/stack.h"
#include "engine/interp/value.h"
#include "engine/interp/text_utils.h"
#include "engine/services/workareas.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Null stands for the plain lookup by MemoryVariableCell.
VariableCellResolver variableResolver = nullptr;


int32_t SelectedHandle() {
  IWorkAreas& areas = WorkAreas();
  return areas.DriverHandle(areas.SelectedWorkArea());
}

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Every character from 0x80 up counts as a letter, so accented and non-Latin names pass without a
// table.
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0x80; }
bool IsIdentStart(char16_t c) { return IsLetter(c) || c == u'_' || c == u'~'; }
bool IsIdentPart(char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_'; }


bool AllDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// The decimal value of a digit text, saturated well above any work-area count.
int64_t DigitsValue(std::u16string_view s) {
  // The check after each digit stops at 0x7FFFFFFF, so the 64-bit sum cannot overflow however long
  // the text is.
  int64_t n = 0;
  for (char16_t c : s) {
    if (!IsDigit(c)) break;
    n = n * 10 + (c - u'0');
    if (n > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return n;
}

std::u16string NumberText(int64_t n) {
  std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// The work area that a letter, "_n" or "SQL_n" designates (no aliases), or -1
// when the text is none of these. n is 1-based.
int64_t DesignatedWorkArea(std::u16string_view upper) {
  // The result is zero-based: A is 0, J is 9, _12 is 11 and SQL_3 is 2.
  if (upper.size() == 1 && upper[0] >= u'A' && upper[0] <= u'J') return upper[0] - u'A';
  if (upper.size() >= 2 && upper[0] == u'_' && AllDigits(upper.substr(1))) return DigitsValue(upper.substr(1)) - 1;
  if (upper.size() >= 5 && upper.substr(0, 4) == u"SQL_" && AllDigits(upper.substr(4)))
    return DigitsValue(upper.substr(4)) - 1;
  // _0 already yields -1, so a text that designates nothing needs a value of its own.
  // ResolveWorkArea tests for it to tell an unknown alias from a number out of range.
  return -2;
}

}  // namespace

void SetVariableCellResolver(VariableCellResolver resolver) {
  variableResolver = resolver;
  // Comes after the assignment so that the refresh sees the new resolver.
  RefreshCompoundAssignmentHooked();
}
bool VariableCellsFromNameTable() { return !variableResolver || variableResolver == NameTableVariable; }

std::u16string_view NameText(uint16_t nameId) {
  const char16_t* text = NameTableText(nameId);
  return text ? std::u16string_view(text) : std::u16string_view();
}

void RaiseUndefinedName(uint16_t nameId) { ThrowRuntimeError(167, NameText(nameId)); }

// The first word packs the name id in its low half and the driver handle in its high half:
// 0x00030041 is name 0x41 in driver 3. Word 2 says how to resolve: low byte set, a variable by
// name; otherwise second byte set, a direct cell pointer; neither, a field.
VarType* ResolveVariableReference(VarType& reference) {
  uint16_t nameId = static_cast<uint16_t>(reference.w[0]);
  uint16_t driver = static_cast<uint16_t>(reference.w[0] >> 16);
  uint32_t how = reference.Word(2);
  if (how & 0xFF) return variableResolver ? variableResolver(nameId) : MemoryVariableCell(nameId);
  if (how & 0xFF00) return reference.Ptr<VarType>(1);
  // 0xFFFF is handle -1 cut to 16 bits. It has to be widened back, or FindFieldCell would take it
  // for driver 65535.
  return FindFieldCell(nameId, driver == 0xFFFF ? -1 : driver);
}

// ---- memory variables ----

VarType* MemoryVariableCell(uint16_t nameId) {
  // Null comes back for an id without an entry and for an entry without a variable. The walk along
  // by-reference cells ends after 64 links, so a ring of them cannot hang the lookup.
  NameEntry* e = NameTableEntry(nameId);
  VarType* cell = e ? e->variable : nullptr;
  // A by-reference parameter stands for the caller's cell.
  for (int guard = 0; cell && cell->type == kTypeIndirect && guard < 64; ++guard) cell = cell->Ptr<VarType>(0);
  return cell;
}

// A variable that does not exist yet is declared private first and then given a new cell. An id
// without a table entry has nowhere to hold one and raises error 167.
VarType* MemoryVariableOrCreate(uint16_t nameId) {
  if (VarType* cell = MemoryVariableCell(nameId)) return cell;
  if (!NameTableEntry(nameId)) RaiseUndefinedName(nameId);
  DeclarePrivate(nameId, -1);
  CVar* cell = ValueCellBlock();
  // The entry may have moved while the private level grew: look it up again.
  NameEntry* e = NameTableEntry(nameId);
  e->variable = cell;
  e->flags = kVarOrdinary;
  return cell;
}

// ---- fields ----

VarType* FindFieldCell(uint16_t nameId, int32_t driverHandle) {
  // With SET FIELDS on, the field list decides even for a negative handle; with it off, a negative
  // handle finds nothing.
  IWorkAreas& areas = WorkAreas();
  // A field list applies only while SET FIELDS is on.
  if ((GetSetState().switches[kSetFields] != 0)) return areas.FieldListFind(nameId, driverHandle);
  return driverHandle >= 0 ? areas.CachedField(nameId, driverHandle) : nullptr;
}

VarType* SelectedFieldCell(uint16_t nameId) {
  if (GetSetState().switches[kSetFields] != 0) return FindFieldCell(nameId, SelectedHandle());
  return WorkAreas().SelectedCachedField(nameId);
}

void CopyFieldValue(VarType& field, CVar& out) {
  out.MakeEmpty();
  // A calculated field stands for an expression, so its value has to be evaluated, not copied from
  // the cell.
  if (field.type == kTypeCalculatedField)
    WorkAreas().EvaluateFieldExpression(field, out);
  else
    out.CopyValueFrom(field);
}

// The order decides what a name means: a field of the selected area hides a variable, and a
// variable hides a procedure. A procedure gives a function pointer that carries the name id; a
// name that is none of these raises error 167.
void ResolveNameValue(uint16_t nameId, CVar& out) {
  out.MakeEmpty();
  if (VarType* field = SelectedFieldCell(nameId)) {
    CopyFieldValue(*field, out);
    return;
  }
  if (VarType* variable = MemoryVariableCell(nameId)) {
    out.MakeOwnedCopy(*variable);
    // Resolved in the copy, so the variable itself goes on holding the reference.
    if (out.IsMemberReference()) ResolveMemberReference(out);
    return;
  }
  NameEntry* e = NameTableEntry(nameId);
  if (e && e->procedure) {
    out.type = kTypeFunctionPointer;
    out.w[0] = nameId;
    return;
  }
  RaiseUndefinedName(nameId);
}

VarType* FieldRefOperand(uint16_t nameId) {
  VarType* field = FindFieldCell(nameId, SelectedHandle());
  if (!field) ThrowRuntimeError(25, NameText(nameId));
  return field;
}

// Unlike FieldRefOperand, goes straight to the selected area's driver, so a field outside the SET
// FIELDS list is found too.
VarType* FieldRefNoList(uint16_t nameId) {
  int32_t handle = SelectedHandle();
  VarType* field = handle >= 0 ? WorkAreas().CachedField(nameId, handle) : nullptr;
  if (!field) ThrowRuntimeError(25, NameText(nameId));
  return field;
}

VarType* FindFieldByName(uint16_t nameId, int32_t driverHandle) {
  VarType* field = FindFieldCell(nameId, driverHandle);
  if (!field) ThrowRuntimeError(25, NameText(nameId));
  return field;
}

void CopyFieldByName(uint16_t nameId, int32_t driverHandle, CVar& cell) {
  CopyFieldValue(*FindFieldByName(nameId, driverHandle), cell);
}

// ---- work-area arguments ----

int32_t ResolveWorkArea(unsigned flags) {
  IWorkAreas& areas = WorkAreas();
  // The flag is cleared so that a null found below can only come from this argument. The caller's
  // value is put back near the end unless the argument was null.
  const uint32_t savedNull = NullValueFlag;
  NullValueFlag = 0;
  const int count = areas.WorkAreaCount();
  unsigned error = 0;
  std::u16string errorText;
  int64_t area = -1;
  int32_t handle = -1;
  bool haveHandle = false;
  // Work area 0 is no work area; the message says how to name the next
  // free one, as a function named where an alias goes is told to stand in
  // parentheses.
  auto outOfRange = [&](int64_t n) {
    error = 157;
    errorText = NumberText(n);
    if (n == 0) errorText += ResourceString(20552);
  };

  CVar& arg = *Regs.sp;
  // A character field is replaced on the stack by its value first, since the text branch below
  // accepts only values.
  if (arg.IsField() && arg.Is(kFlagCharacter)) FieldCellToValue(arg);
  if (arg.Is(kFlagCharacter) && !arg.IsField()) {
    const bool null = arg.Is(kFlagNullKind);
    std::u16string_view text;
    if (!null) text = arg.type == kTypeStringObject ? arg.Ptr<VarType>(3)->View() : arg.View();
    size_t start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    // 32 characters are taken after the leading blanks, and trailing blanks go afterwards.
    text = text.substr(start, 32);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    if (null) {
      if (flags & kAreaNullIsSelected) {
        area = areas.SelectedWorkArea();
        NullValueFlag = 1;
      } else {
        error = 178;
      }
    } else if (text.empty()) {
      error = 178;
    } else if (IsDigit(text[0])) {
      // Text that starts with a digit is a 1-based number, read up to the first other character:
      // "3" is area index 2.
      int64_t n = DigitsValue(text);
      if (n < 1 || n > count) outOfRange(n);
      area = n - 1;
    } else {
      std::u16string upper = AsciiUpperText(text);
      // Aliases are tried before designators, so a table with the alias A wins over work area A,
      // wherever it is open.
      int found = NameTableFind(std::u16string_view(upper));
      int aliasArea = found >= 0 ? areas.AliasWorkArea(static_cast<uint16_t>(found)) : -1;
      if (aliasArea >= 0) {
        area = aliasArea;
        handle = areas.DriverHandle(aliasArea);
        haveHandle = true;
      } else {
        int64_t n = DesignatedWorkArea(upper);
        if (n == -2) {
          error = 178;
          errorText = upper;
          if (upper.find(u'(') != std::u16string::npos) errorText += ResourceString(20599);
        } else if (n < 0 || n >= count) {
          outOfRange(n + 1);
        } else {
          area = n;
        }
      }
    }
  } else {
    const int32_t n = ValueToLong(arg);
    // The null may show in the flag after the conversion or in the argument's own kind. It means
    // the selected area if the caller allows that, otherwise error 157.
    if (NullValueFlag || arg.Is(kFlagNullKind)) {
      NullValueFlag = 1;
      if (flags & kAreaNullIsSelected)
        area = areas.SelectedWorkArea();
      else
        error = 157;
    } else if (n < 1 || n > count) {
      outOfRange(n);
    } else {
      area = n - 1;
    }
  }
  // The handle is looked up unless kAreaNumber comes without kAreaLookupHandle; an alias has
  // already supplied it.
  if (!error && !haveHandle && (flags & (kAreaLookupHandle | kAreaNumber)) != kAreaNumber) {
    handle = areas.DriverHandle(static_cast<int>(area));
    haveHandle = true;
  }
  // Popped no earlier, because the text above is only a view of the argument's characters;
  // errorText owns its copy.
  VmPop();
  if (!error) {
    // A caller that wants the number gets a range check only. Error 34, for an area without a
    // driver handle, arises just where the handle is wanted.
    if (flags & kAreaNumber) {
      if (area < 0 || area >= count) outOfRange(area + 1);
    } else if (handle == -1) {
      error = 34;
    }
  }
  if (NullValueFlag == 0) NullValueFlag = savedNull;
  if (error) {
    // -1 can stand for any failure because valid area numbers start at 0.
    if (flags & kAreaNoError) return -1;
    if (error == 34) {
      RaiseErrorNumber34(static_cast<int>(area));
      // Ends the call with error 34 even if the line above returns.
      throw RuntimeError(34, u"");
    }
    size_t start = errorText.find_first_not_of(u' ');
    ThrowRuntimeError(error, start == errorText.npos ? std::u16string_view() : std::u16string_view(errorText).substr(start));
  }
  return (flags & kAreaNumber) ? static_cast<int32_t>(area) : handle;
}

static int32_t PopWorkAreaArgument(unsigned flags) {
  // The top of the stack says whether an argument lies below it. With 1 it is resolved, null
  // meaning the selected area; any other count stands for the selected area and pops nothing more.
  const int32_t count = VmPopLong();
  if (count == 1) return ResolveWorkArea(flags | kAreaNullIsSelected);
  IWorkAreas& areas = WorkAreas();
  const int selected = areas.SelectedWorkArea();
  return (flags & kAreaNumber) ? selected : areas.DriverHandle(selected);
}

int32_t PopWorkAreaArg() { return PopWorkAreaArgument(kAreaNumber); }
int32_t PopWorkAreaHandleArg() { return PopWorkAreaArgument(kAreaLookupHandle); }

// ---- field-reference texts ----

namespace {

enum class TokenKind { Identifier, Number, Colon, Arrow };
// The text is a view into the string being parsed, so tokens must not outlive it.
struct Token {
  TokenKind kind;
  std::u16string_view text;  // the name (without colons)
  size_t start;              // offset of the token in the whole text
};

// Records the error instead of throwing, and copies the text because the caller's view may not
// last.
void SetPendingError(unsigned n, std::u16string_view text) {
  Errors().current = static_cast<uint16_t>(n);
  Errors().sharedArgument = std::u16string(text);
}

}  // namespace

// Splits the text into at most three tokens, alias, arrow and field, and packs the result: driver
// handle in the high 16 bits, name id in the low. Handle 2 with field id 0x51 gives 0x00020051;
// without a field the low half is 0xFFFF.
uint32_t ParseFieldReference(std::u16string_view text, unsigned flags) {
  Errors().current = 0;
  Token tokens[3];
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    char16_t c = text[i];
    if (c == u' ' || c == u'\t') {
      ++i;
      continue;
    }
    if (count == 3) {  // more than three tokens
      SetPendingError(63, text);
      return kFieldRefFailed;
    }
    size_t start = i;
    if (IsIdentStart(c) || IsDigit(c)) {
      bool digits = IsDigit(c);
      while (i < text.size() && IsIdentPart(text[i])) ++i;
      std::u16string_view word = text.substr(start, i - start);
      // A word that starts with a digit must be all digits, so 12 is a number and 2abc is error
      // 63.
      if (digits && !AllDigits(word)) {
        SetPendingError(63, text);
        return kFieldRefFailed;
      }
      tokens[count++] = {digits ? TokenKind::Number : TokenKind::Identifier, word, start};
    } else if (c == u':') {
      // Everything up to the next colon is taken unchecked, so names with a $, as QualifyFieldName
      // writes them, get through here. An empty pair or a missing second colon is error 63.
      size_t close = text.find(u':', i + 1);
      if (close == text.npos || close == i + 1) {
        SetPendingError(63, text);
        return kFieldRefFailed;
      }
      tokens[count++] = {TokenKind::Colon, text.substr(i + 1, close - i - 1), start};
      i = close + 1;
    } else if (c == u'-' && i + 1 < text.size() && text[i + 1] == u'>') {
      tokens[count++] = {TokenKind::Arrow, text.substr(i, 2), start};
      i += 2;
    } else {
      SetPendingError(63, text);
      return kFieldRefFailed;
    }
  }
  if (count == 0 || (tokens[0].kind != TokenKind::Identifier && tokens[0].kind != TokenKind::Colon &&
                     tokens[0].kind != TokenKind::Number)) {
    SetPendingError(63, text);
    return kFieldRefFailed;
  }

  IWorkAreas& areas = WorkAreas();
  int32_t handle = SelectedHandle();
  int next = 0;
  // The first token is the alias if the caller says so or an arrow follows it; otherwise it is the
  // field.
  const bool aliasFirst = (flags & kFieldRefAliasOnly) || (count > 1 && tokens[1].kind == TokenKind::Arrow);
  bool arrow = false;
  if (aliasFirst) {
    std::u16string alias = AsciiUpperText(tokens[0].text.substr(0, static_cast<size_t>(MaxIdentifierLength())));
    // M-> means memory variables, which have no driver.
    if (alias == u"M") {
      handle = -1;
    } else {
      int found = NameTableFind(std::u16string_view(alias));
      int aliasArea = found >= 0 ? areas.AliasWorkArea(static_cast<uint16_t>(found)) : -1;
      // An open alias comes first, then a number, then a letter or numbered form. The range test
      // below catches -1 and -2 alike.
      int64_t area = aliasArea >= 0 ? aliasArea
                     : tokens[0].kind == TokenKind::Number ? DigitsValue(alias) - 1
                                                           : DesignatedWorkArea(alias);
      if (area < 0 || area >= areas.WorkAreaCount()) {
        SetPendingError(178, alias);
        return kFieldRefFailed;
      }
      handle = areas.DriverHandle(static_cast<int>(area));
    }
    next = 1;
    if (next < count && tokens[next].kind == TokenKind::Arrow) {
      arrow = true;
      ++next;
    }
  }
  uint16_t field = 0xFFFF;
  // Only an alias on its own, where the caller does not insist on a field, may end here.
  if (!aliasFirst || arrow || (flags & kFieldRefNeedsField)) {
    if (next >= count || tokens[next].kind == TokenKind::Arrow || tokens[next].kind == TokenKind::Number) {
      SetPendingError(63, text);
      return kFieldRefFailed;
    }
    // Checks only that the name is in the name table, not that the work area has such a field.
    int id = NameTableFind(tokens[next].text);
    if (id < 0) {
      SetPendingError(40, tokens[next].text);
      return kFieldRefFailed;
    }
    field = static_cast<uint16_t>(id);
    ++next;
  }
  if (next < count) {
    // The message starts at the first token left over.
    SetPendingError(97, text.substr(tokens[next].start));
    return kFieldRefFailed;
  }
  return (static_cast<uint32_t>(handle) << 16) | field;
}

// ---- local and static variables ----

int FindLocalVariableName(std::u16string_view nameIn) {
  std::u16string_view name = nameIn;
  if (name.size() >= 2 && name.front() == u':' && name.back() == u':') name = name.substr(1, name.size() - 2);
  if (name.empty()) return -1;
  const std::u16string upper = AsciiUpperText(name);

  // An entry in the name table is not enough: the decorated name counts only while a variable is
  // attached to it.
  auto withVariable = [](const std::u16string& decorated) -> int {
    int id = NameTableFind(std::u16string_view(decorated));
    if (id < 0) return -1;
    NameEntry* e = NameTableEntry(static_cast<uint16_t>(id));
    return e && e->variable ? id : -1;
  };

  // The program's file name: no folder, no extension.
  std::u16string file = CurrentProgramName();
  size_t slash = file.find_last_of(u"\\/:");
  if (slash != file.npos) file.erase(0, slash + 1);
  size_t dot = file.rfind(u'.');
  if (dot != file.npos) file.resize(dot);
  file = AsciiUpperText(file);

  std::u16string scope = AsciiUpperText(CurrentRoutineName());
  // The routine's name is used only if its procedure entry has a defined record among its first
  // two; otherwise the search falls back to the program file.
  bool routineScope = !scope.empty() && !(Regs.procedureCount & (1u << 28));
  if (routineScope) {
    int routine = NameTableFind(std::u16string_view(scope));
    NameEntry* e = routine >= 0 ? NameTableEntry(static_cast<uint16_t>(routine)) : nullptr;
    auto* chain = e ? static_cast<ProcedureRecord*>(e->procedure) : nullptr;
    if (!chain || (!chain->defined && !(chain->next && chain->next->defined))) routineScope = false;
  }
  if (!routineScope) {
    if (file.empty()) return -1;
    return withVariable(upper + u"$" + file);
  }
  // The nearest scope comes first. For TOTAL in routine CALC of MAIN.PRG the names tried are
  // TOTAL$CALC, TOTAL$$CALC and, last, TOTAL$$MAIN; at file level it is TOTAL$MAIN alone.
  int id = withVariable(upper + u"$" + scope);
  if (id < 0) id = withVariable(upper + u"$$" + scope);
  if (id >= 0) return id;
  // A plain variable of that name hides the program's statics.
  int plain = NameTableFind(std::u16string_view(upper));
  if (plain >= 0 && MemoryVariableCell(static_cast<uint16_t>(plain))) return -1;
  return file.empty() ? -1 : withVariable(upper + u"$$" + file);
}

// Returns 1 if out holds a rewritten text and 0 if it equals the input. If total is found as
// TOTAL$CALC, m->total.Value becomes m->:TOTAL$CALC:.Value. The input must not be a view of out,
// since its parts are still read while out is being written.
int QualifyFieldName(std::u16string_view text, std::u16string& out, bool qualify) {
  out.assign(text);
  if (!qualify) return 0;
  std::u16string_view rest = text;
  size_t lead = 0;
  while (lead < rest.size() && rest[lead] == u' ') ++lead;
  rest = rest.substr(lead);
  std::u16string_view prefix;
  if (rest.size() >= 3 && Upper(rest[0]) == u'M' && rest[1] == u'-' && rest[2] == u'>') {
    prefix = rest.substr(0, 3);
    rest = rest.substr(3);
  } else if (rest.find(u"->") != rest.npos) {
    return 0;  // another alias: left as it is
  }
  // Only the part before the first dot is looked up; the dot and the rest are put back unchanged.
  size_t dotAt = rest.find(u'.');
  std::u16string_view name = rest.substr(0, dotAt);
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
  if (name.empty() || !IsIdentStart(name[0])) return 0;
  for (char16_t c : name)
    if (!IsIdentPart(c)) return 0;
  int id = FindLocalVariableName(name);
  if (id < 0) return 0;
  out.assign(prefix);
  out += u':';
  out += NameText(static_cast<uint16_t>(id));
  out += u':';
  if (dotAt != rest.npos) out += rest.substr(dotAt);
  return 1;
}

}  // namespace vorn
