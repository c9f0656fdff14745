/*
 * Lists memory variables on the output devices: a heading, the private and hidden values found on
 * the PRIVATE-save stack, the remaining public ones, a summary, then the system names, whose ids
 * lie below kSystemVariables. OpDisplayMemory drives the listing, and each value passes through
 * ListVariable, which writes its line with continuation lines and then its array elements. The
 * marks vector, one byte for each name id, links the two passes: the private walk clears a byte
 * once it has dealt with a name, so it must run before the public loop. Text sizes are returned up
 * the calls and summed for the user summary.
 */
#include "engine/interp/memory_listing.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/output_files.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/objects/date_text.h"
#include "engine/objects/number_text.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "host/os/format.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kDisplay = 0x80, kToPrinter = 0x100, kToFile = 0x200, kAll = 0x2000;
constexpr unsigned kUserHeading = 20516, kSystemHeading = 20517, kUserSummary = 20518, kAvailable = 20519,
                   kSystemSummary = 20520;
constexpr unsigned kScopePublic = 59, kScopePrivate = 60, kScopeHidden = 61, kNameColumnFormat = 64;
constexpr int kSystemVariables = 30;
// Strings and codeblocks get 32 characters on the first line, a string's opening quote included,
// and 31 on each continuation line; other values are cut every 32.
constexpr size_t kFirstLineValue = 32, kPiece = 31, kNumberPiece = 32;

// Line reads this on each call, so OpDisplayMemory sets it from the instruction's flags before it
// writes the heading.
unsigned outputMode = 3;

std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> args) {
  return FormatToText(format, args);
}

void Line(const std::u16string& text) { OutputText(text + u"\n", outputMode); }

// Cuts the name at its first $, so a decorated name such as X$CALC shows as X. The tail handed to
// the format is empty up to 11 characters, the characters from the twelfth on for 12 to 14, and
// three dots from 15: CUSTOMERNAME gives the tail E.
std::u16string NameColumn(std::u16string_view fullName, unsigned scope) {
  std::u16string name(fullName.substr(0, fullName.find(u'$')));
  if (name.size() > 32) name.resize(32);
  std::u16string tail;
  if (name.size() >= 15)
    tail = u"...";
  else if (name.size() > 11)
    tail = name.substr(11);
  const std::u16string word(CompilerMessageText(scope));
  return Format(CompilerMessageText(kNameColumnFormat), {name.c_str(), tail.c_str(), word.c_str()});
}

// Shows the number twice: with the current SET decimals and no leading blanks, then in parentheses
// in a width of 16 with as many decimals as fit.
std::u16string NumberColumn(const VarType& value) {
  const double v = value.type == kTypeInteger ? value.Int() : value.Num();
  char16_t first[NumberTextCapacity(0)], second[NumberTextCapacity(16)];
  NumberToText(v, 0, GetSetState().decimals, first);
  std::u16string text(first);
  const size_t start = text.find_first_not_of(u' ');
  if (start != std::u16string::npos) text.erase(0, start);
  const size_t point = text.find(u'.');
  // The point's position is the number of characters before it, sign included. For 12.50 it is 2,
  // so 13 decimals are asked for: 2 + 1 + 13 fill the 16 places. A long integer part would make
  // the count negative, hence the floor of 0 in the call below.
  const int decimals = point == std::u16string::npos ? 15 : 15 - static_cast<int>(point);
  NumberToText(v, 16, decimals < 0 ? 0 : decimals, second);
  return text + u" (" + second + u")";
}

// The value column (without limit) and whether it is a text whose closing
// quote is still to come.
std::u16string ValueColumn(const VarType& value, bool& quoted) {
  quoted = false;
  switch (value.type) {
    case kTypeInteger:
    case kTypeNumber:
      return NumberColumn(value);
    case kTypeLogical:
      return value.Int() ? u".T." : u".F.";
    case kTypeDate:
      return DateToText(value.Int());
    case kTypeString:
    case kTypeStringObject: {
      // ValueCoerceToString works on the cell it is given, so it gets a separate one and the
      // listed variable keeps its type. The characters go into s before Release, because View only
      // refers to them.
      CVar text{};
      text.MakeOwnedCopy(value);
      ValueCoerceToString(text);
      std::u16string s = u"\"" + std::u16string(text.View());
      text.Release();
      quoted = true;
      return s;
    }
    case kTypeTime:
    case kTypeDateTime:
    case kTypeDateObject:
      return ValueToText(value);
    case kTypeCodeblock: {
      const void* block = static_cast<const CVar&>(value).GetCodeblock();
      return u"{" + std::u16string(block ? CodeObjectText(block) : std::u16string_view()) + u"}";
    }
    default:
      break;
  }
  if (const CFixedArray* array = ArrayOf(value)) {
    if (array->DimensionCount() <= 1) return Format(u"[%ld]", {array->Count()});
    std::u16string s = u"[";
    const std::vector<int32_t>& sizes = array->Sizes();
    // Sizes holds the last dimension first, so counting down prints the order of the declaration:
    // a 2 by 3 array stores 3, 2 and prints [2,3].
    for (size_t i = array->DimensionCount(); i-- > 0;) {
      s += Format(u"%ld", {sizes[i]});
      if (i) s += u',';
    }
    return s + u"]";
  }
  return {};
}

// One variable's line and its continuation lines; answers the value's size.
size_t VariableLine(const VarType& value, std::u16string column, std::u16string_view routine,
                    std::u16string_view file) {
  bool quoted = false;
  std::u16string full = ValueColumn(value, quoted);
  // Up to 31 characters, opening quote included, leave room for the closing quote within the 32 of
  // the first line. Longer texts stay marked as quoted, and the loop below closes them.
  if (quoted && full.size() <= 31) {
    full += u'"';
    quoted = false;
  }
  const bool text = quoted || value.type == kTypeCodeblock;
  const size_t firstLength = text ? kFirstLineValue : kNumberPiece;
  std::u16string first = full.substr(0, firstLength);
  std::u16string rest = full.size() > firstLength ? full.substr(firstLength) : std::u16string();
  // The scope words of internal names (LOCAL and STATIC) replace the
  // public and private ones.
  struct Adjust {
    const char16_t *mark, *from, *to;
  };
  // Only the first mark found in the value's first piece is acted on. The column is cut where the
  // old scope word starts and ends with the new word, whatever followed before.
  static const Adjust adjustments[] = {{u"Static?", u"Pub", u"Static"}, {u"Local?", u"Priv", u"Local "},
                                       {u"Public?", u"Pub", u"Pub   "}, {u"Private?", u"Priv", u"Priv  "}};
  for (const Adjust& a : adjustments) {
    if (first.find(a.mark) == std::u16string::npos) continue;
    const size_t at = column.find(a.from);
    if (at != std::u16string::npos) column = column.substr(0, at) + a.to;
    break;
  }
  const std::u16string letter = TypeLetter(value, true);
  const std::u16string routineText(routine.substr(0, 11));
  // A routine name of 12 or more characters is cut to 11 and followed by three dots. Public
  // variables and array elements pass an empty routine, which also drops the separator.
  Line(Format(u"%s %-2s %-32s %-.11s%s%s%s",
              {column.c_str(), letter.c_str(), first.c_str(), routineText.c_str(), routine.size() >= 12 ? u"..." : u"",
               routine.empty() ? u"" : u" @ ", std::u16string(file).c_str()}));
  const std::u16string indent(column.size() + 3, u' ');
  // A text of exactly 32 characters with its opening quote fills the first line, so the closing
  // quote gets a line to itself.
  if (quoted && rest.empty()) rest = u"\"";
  while (!rest.empty()) {
    const size_t n = text ? kPiece : kNumberPiece;
    std::u16string piece = rest.substr(0, n);
    rest = rest.size() > n ? rest.substr(n) : std::u16string();
    // The last piece takes the closing quote if it is shorter than 31 characters; a full one
    // pushes the quote to another line. The comparison with a lone quote keeps one already queued
    // this way from being doubled.
    if (quoted && rest.empty() && piece != u"\"") {
      if (piece.size() < n)
        piece += u'"';
      else
        rest = u"\"";
    }
    Line(indent + piece);
  }
  // Only strings and codeblocks add to the size: their length plus one, for a codeblock without
  // the two braces that ValueColumn put around it.
  if (value.type == kTypeString) return value.Len() + 1;
  if (value.type == kTypeCodeblock) return full.size() - 2 + 1;
  return 0;
}

// Steps through the elements by their running number and keeps the matching subscripts beside it.
// Elements go through VariableLine, not ListVariable, so one that is itself an array would show
// its dimensions only.
size_t ArrayElements(const VarType& value) {
  CFixedArray* array = const_cast<CFixedArray*>(ArrayOf(value));
  if (!array) return 0;
  const std::vector<int32_t>& sizes = array->Sizes();  // last dimension first
  const size_t n = array->DimensionCount() ? array->DimensionCount() : 1;
  std::vector<int32_t> index(n, 1);
  size_t total = 0;
  for (int32_t e = 1; e <= array->Count(); ++e) {
    if (e > 1)
      for (size_t d = n; d-- > 0;) {
        // The last subscript moves fastest and carries to the left: for 2 by 3 the order is 1,1
        // 1,2 1,3 2,1. The sizes are stored in reverse, so dimension d is found at n - 1 - d.
        const int32_t size = n > 1 ? sizes[n - 1 - d] : array->Count();
        if (++index[d] <= size) break;
        index[d] = 1;
      }
    // The padding makes the column 16 wide for one, two or three subscripts of up to four digits:
    // 10 + 6, 5 + 11 or 0 + 16. Further subscripts are shown as dots.
    std::u16string column(n == 1 ? 10 : n == 2 ? 5 : 0, u' ');
    column += u'[';
    for (size_t d = 0; d < n && d < 3; ++d) {
      if (d) column += u',';
      column += Format(u"%4d", {index[d]});
    }
    if (n > 3) column += u"...";
    column += u']';
    total += VariableLine(*array->ElementAddress(e), column, u"", u"");
  }
  return total;
}

size_t ListVariable(const VarType& value, const std::u16string& column, std::u16string_view routine,
                    std::u16string_view file) {
  size_t size = VariableLine(value, column, routine, file);
  return size + ArrayElements(value);
}

bool Listed(std::u16string_view name, unsigned flags) { return (flags & kAll) || name.empty() || name[0] != u'~'; }

// THIS and FORM are the object model's, not the program's.
bool ObjectModelName(int32_t id) { return id == TheNameTable().thisId || id == TheNameTable().formId; }

std::u16string FilePart(const char16_t* path) {
  std::u16string s = path ? path : u"";
  const size_t cut = s.find_last_of(u"\\/:");
  return cut == std::u16string::npos ? s : s.substr(cut + 1);
}

// The private and hidden variables of one name (key) or of every user name
// (-1): newest first, each level's owner the routine that opened it.
int ListPrivateEntries(int32_t key, unsigned flags, size_t& size, std::vector<uint8_t>& marks) {
  // Frames that opened a level, newest first, in step with the walk below: saves met before the
  // first mark belong to owners[0], and each mark moves on to the next older routine.
  std::vector<const CallFrame*> owners;
  for (size_t i = FrameStore.size(); i-- > 0;)
    if (FrameStore[i].ownLevel) owners.push_back(&FrameStore[i]);
  int listed = 0;
  size_t level = 0;
  ForEachPrivateSave([&](int32_t name, const CVar* saved, bool marker) {
    if (marker) {
      ++level;
      return;
    }
    if (key == -1 ? name < kSystemVariables || ObjectModelName(name) : name != key) return;
    NameEntry* e = NameTableEntry(static_cast<uint16_t>(name));
    if (!e || !e->text || !Listed(e->text, flags)) return;
    const CallFrame* owner = level < owners.size() ? owners[level] : nullptr;
    const std::u16string routine = owner ? std::u16string(RoutineNameOf(*owner)) : std::u16string();
    const std::u16string file = owner ? FilePart(owner->sourceFile) : std::u16string();
    bool wrote = false;
    // The saved cell is the value this level's declaration covered, so it is listed as hidden.
    if (saved) {
      size += ListVariable(*saved, NameColumn(e->text, kScopeHidden), routine, file);
      wrote = true;
    }
    // The live value belongs to the newest level that declared the name, so it is listed at the
    // first save only. With X private in two nested routines, the inner save gives X's hidden and
    // current values, the outer one just its hidden value. Clearing the mark also keeps X out of
    // the public loop.
    if (marks[size_t(name)] && e->variable) {
      size += ListVariable(*e->variable, NameColumn(e->text, kScopePrivate), routine, file);
      wrote = true;
    }
    marks[size_t(name)] = 0;
    if (wrote) ++listed;
  });
  return listed;
}

// 217 flags, line: the TO FILE name (or an empty text) on top.
void OpDisplayMemory() {
  const unsigned flags = OperandWord(1);
  if (GetOutputDevices().OutputColumn() > 0) OutputText(u"\n");
  ToOutputsGuard to((flags & kToPrinter) != 0, (flags & kToFile) != 0);
  outputMode = (flags & kDisplay) ? 3 | 4 : 3;
  Line(std::u16string(ResourceString(kUserHeading)));
  std::vector<uint8_t> marks(static_cast<size_t>(NameTableCount()), 1);
  size_t size = 0;
  int listed = ListPrivateEntries(-1, flags, size, marks);
  for (int id = kSystemVariables; id < NameTableCount(); ++id) {
    NameEntry* e = NameTableEntry(static_cast<uint16_t>(id));
    if (!e || !e->variable || !e->text || !marks[size_t(id)] || !Listed(e->text, flags) || ObjectModelName(id)) continue;
    const VarType* value = MemoryVariableCell(static_cast<uint16_t>(id));
    if (!value) continue;
    ++listed;
    size += ListVariable(*value, NameColumn(e->text, kScopePublic), u"", u"");
  }
  Line(Format(ResourceString(kUserSummary), {listed, static_cast<int32_t>(size)}));
  const int32_t cells = static_cast<int32_t>(TempCellPoolTotal()) - listed;
  // What is left of the last 4096 block: a size of 5000 gives 3192, and an exact multiple gives
  // 4096, not 0.
  Line(Format(ResourceString(kAvailable), {cells, static_cast<int32_t>(4096 - size % 4096)}));
  for (int id = 0; id < kSystemVariables && id < NameTableCount(); ++id) marks[size_t(id)] = 1;
  Line(u"");
  Line(std::u16string(ResourceString(kSystemHeading)));
  int system = 0;
  size_t systemSize = 0;
  for (int id = 0; id < kSystemVariables && id < NameTableCount(); ++id) {
    // One walk for each id keeps the private values of a system name next to each other.
    if (id >= 2) system += ListPrivateEntries(id, flags, systemSize, marks);
    NameEntry* e = NameTableEntry(static_cast<uint16_t>(id));
    if (!e || !e->variable || !e->text || !marks[size_t(id)]) continue;
    ++system;
    ListVariable(*e->variable, NameColumn(e->text, kScopePublic), u"", u"");
  }
  Line(Format(ResourceString(kSystemSummary), {system}));
  to.Close();
  // pc still stands on this instruction, so its table length leads to the next one. The point is
  // moved before InterruptCheck, so the check finds the listing already behind it.
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}

}  // namespace

void RegisterMemoryListingHandler() { RegisterOpcodeHandler(OP_DISPLAY_MEMORY, OpDisplayMemory); }

}  // namespace vorn
