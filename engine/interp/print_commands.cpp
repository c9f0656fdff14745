#include "engine/interp/print_commands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cwctype>
#include <string>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/services/output.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kStyleKindMessage = 31254;  // "character or numeric"

// Operand bits of 274 and 275, and the clause bits of an item of 275.
enum : unsigned { kPrintNewLine = 1, kPrintFirstHasAt = 8 };
enum : unsigned { kClausePicture = 2, kClauseFunction = 4, kClauseAt = 8, kClauseStyle = 0x10 };

TemplateFormatter templateFormatter = nullptr;

// ---- the printing system variables (their defaults until the variables exist) ----

double SysNumber(unsigned n, double fallback) {
  const CVar* cell = SystemVarCell(n);
  return cell ? ValueToDouble(*cell) : fallback;
}
bool WrapOn() {
  const CVar* cell = SystemVarCell(kSysWrap);
  return cell && ValueToLogical(*cell) != 0;
}
// _ALIGNMENT as right-justify or centre flags.
uint32_t AlignmentFlags() {
  const CVar* cell = SystemVarCell(kSysAlignment);
  if (!cell || !cell->Is(kFlagCharacter)) return 0;
  std::u16string text = ValueToText(*cell);
  const char16_t* p = SkipSpaces(text.c_str());
  const char16_t c = static_cast<char16_t>(std::towupper(*p));
  if (c == u'C') return kPrintCentre;
  return c == u'R' ? uint32_t{kPrintRight} : 0u;
}
double LeftMargin() { return SysNumber(kSysLMargin, 0); }
double RightMargin() { return SysNumber(kSysRMargin, 79); }
double Indent() { return SysNumber(kSysIndent, 0); }
bool SpaceOn() { return GetSetState().switches[kSwitchSpace] != 0; }
double CurrentColumn() { return GetOutputDevices().OutputColumn(); }

// ---- print segments ----

// One item being printed. The segment owns a copy of its text (a memo is
// read whole when the item is built).
struct PrintSegment {
  std::u16string text;
  uint32_t consumed = 0;
  double column = 0;
  double width = -1;  // -1: none
  double indent = 0;
  uint32_t flags = 0;
  OutputAttributes style;
  bool memo = false;
  bool firstLine = false;
  bool wrap = false;
  bool stretch = false;  // FUNCTION V: one line per pass, the column block kept
  bool hanging = false;  // FUNCTION H
  uint8_t stalls = 0;    // passes in a row that placed nothing

  bool Finished() const { return consumed >= text.size(); }
};

// A pass that places nothing (no room in the width) twice in a row ends the
// segment, so a text that can never fit cannot hold the command forever.
bool NoteProgress(PrintSegment& s, uint32_t used) {
  if (used) {
    s.stalls = 0;
    return true;
  }
  if (++s.stalls >= 2) s.consumed = static_cast<uint32_t>(s.text.size());
  return false;
}

// Prints the segment's next line (a stretching segment) or all its lines.
void PrintSegmentLine(PrintSegment& s) {
  IOutputDevices& devices = GetOutputDevices();
  bool lineEnded = false;
  for (;;) {
    std::u16string_view chunk = std::u16string_view(s.text).substr(std::min<size_t>(s.consumed, s.text.size()));
    double position = s.column;
    if (s.firstLine && !s.stretch) position += s.indent;
    devices.SetOutputColumn(position);
    uint32_t used;
    if (s.width >= 0) {
      double usable = s.stretch ? s.width : std::max(0.0, s.column + s.width - devices.OutputColumn());
      used = devices.WriteFormatted(chunk, s.flags | kPrintOutput, s.style, usable, s.firstLine);
      if (s.stretch) devices.SetOutputColumn(s.column + s.width);
    } else {
      bool ended = false;
      used = devices.WritePlain(chunk, s.flags | kPrintOutput, s.style, ended);
      s.firstLine = false;
      lineEnded = lineEnded || ended;
    }
    s.consumed += std::min<uint32_t>(used, static_cast<uint32_t>(chunk.size()));
    NoteProgress(s, used);
    if (s.stretch || s.Finished()) break;
    devices.OutputToDevices(0);
  }
  if (lineEnded) devices.OutputToDevices(0);
}

// Segments that still have lines; they continue side by side, each in its column.
void FlushPending(std::vector<PrintSegment>& pending) {
  while (!pending.empty()) {
    GetOutputDevices().OutputToDevices(0);
    for (PrintSegment& s : pending) PrintSegmentLine(s);
    std::erase_if(pending, [](const PrintSegment& s) { return s.Finished(); });
  }
}

void PrintOrKeep(PrintSegment& s, std::vector<PrintSegment>& pending) {
  PrintSegmentLine(s);
  if (!s.Finished()) pending.push_back(std::move(s));
}

// ---- item texts ----

bool IsMemoField(const VarType& v) { return v.IsField() && v.Is(kFlagMemo); }

std::u16string MemoText(const VarType& v) {
  CVar copy;
  copy.CopyValueFrom(v);
  copy.flags = copy.sysvar = 0;
  ValueLoadMemo(copy);
  std::u16string text(copy.Is(kFlagNullKind) ? std::u16string_view() : copy.View());
  copy.Release();
  return text;
}

// The text of a value: strings as they are, everything else by its display text.
std::u16string ItemText(const VarType& v) {
  if (v.type == kTypeString) return std::u16string(v.View());
  return ValueToText(v);
}

// ---- STYLE ----

bool ParseFontDescription(std::u16string_view text, OutputFont& font) {
  size_t start = 0;
  while (start < text.size() && text[start] <= u' ') ++start;
  text.remove_prefix(start);
  const size_t comma = text.find(u',');
  std::u16string_view face = text.substr(0, comma);
  while (!face.empty() && face.back() == u' ') face.remove_suffix(1);
  if (face.empty()) return false;
  font.face = std::u16string(face.substr(0, 31));
  font.size = 12;
  if (comma == std::u16string_view::npos) return true;
  std::u16string_view rest = text.substr(comma + 1);
  const size_t second = rest.find(u',');
  std::u16string_view sizeText = rest.substr(0, second);
  int size = 0;
  for (char16_t c : sizeText) {
    if (c >= u'0' && c <= u'9') size = std::min(size * 10 + (c - u'0'), 1000);
    else if (c != u' ') break;
  }
  font.size = (size <= 0 || size > 128) ? 12 : size;
  if (second == std::u16string_view::npos) return true;
  for (char16_t c : rest.substr(second + 1)) {
    if (c == u',') break;
    switch (std::towupper(c)) {
      case u'B': font.styleBits |= kStyleBold; break;
      case u'I': font.styleBits |= kStyleItalic; break;
      case u'U': font.styleBits |= kStyleUnderline; break;
      default: break;
    }
  }
  return true;
}

// The style of an item from its STYLE value: a font description, a list of
// style letters with an optional font number, or a font number.
OutputAttributes ParseStyle(const VarType& value) {
  OutputAttributes style;
  IOutputDevices& devices = GetOutputDevices();
  if (value.Is(kFlagCharacter) && !value.Is(kFlagNullKind)) {
    std::u16string text = ItemText(value);
    if (text.find(u',') != std::u16string::npos) {
      OutputFont font;
      if (!ParseFontDescription(text, font)) {
        RaiseError(192);
        return style;
      }
      style.font = static_cast<uint32_t>(devices.FindOrRegisterFont(font));
    } else {
      bool haveNumber = false;
      for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = static_cast<char16_t>(std::towupper(text[i]));
        switch (c) {
          case u'B': style.style |= kStyleBold; continue;
          case u'I': style.style |= kStyleItalic; continue;
          case u'U': style.style |= kStyleUnderline; continue;
          case u'R': style.style |= kStyleRaised; continue;
          case u'L': style.style |= kStyleLowered; continue;
          case u'S': style.lineGraphic |= kStyleStrikeout; continue;
          default: break;
        }
        if (c < u'0' || c > u'9' || haveNumber) {
          RaiseError(192);
          return style;
        }
        long number = 0;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
          number = std::min(number * 10 + (text[i] - u'0'), 100000L);
          ++i;
        }
        --i;
        if (number <= 0) {
          RaiseError(192);
          return style;
        }
        haveNumber = true;
        style.font = static_cast<uint32_t>(std::min(number, 65535L));
      }
    }
  } else if (value.Is(kFlagNumeric) && !value.Is(kFlagNullKind)) {
    const double d = ValueToDouble(value);
    style.font = (d >= 1 && d <= 65535) ? static_cast<uint32_t>(d) : 0;
  } else {
    RaiseErrorArg(163, ResourceString(kStyleKindMessage));
    return style;
  }
  if (style.font) {
    if (const OutputFont* font = devices.OutputFontOf(static_cast<int>(style.font)))
      style.style |= font->styleBits;
    else
      style.font = 0;
  }
  return style;
}

// ---- the two opcodes ----

// _PCOLNO shows the output column: a print command takes over a value the
// program assigned to it, and leaves the column there when it ends.
double mirroredColumn = 0;

void AdoptAssignedColumn() {
  const CVar* cell = SystemVarCell(kSysPColNo);
  if (!cell || !cell->Is(kFlagNumeric)) return;
  const double assigned = ValueToDouble(*cell);
  if (assigned != mirroredColumn) GetOutputDevices().SetOutputColumn(assigned);
}

void ShowColumn(double column) {
  mirroredColumn = column;
  if (CVar* cell = SystemVarCell(kSysPColNo)) {
    if (column == std::floor(column) && column < 2147483647.0)
      cell->SetInt(static_cast<int32_t>(column));
    else
      cell->SetDouble(column);
  }
}

void MirrorColumn() { ShowColumn(GetOutputDevices().OutputColumn()); }

// The frame of a print command: drops its cells and mirrors the column
// however the command ends. The cells end at a mark taken at the start: an
// error caught by a TRY has already cleared them on its way to the CATCH,
// and the values below them are not the command's to drop.
struct CommandScope {
  CVar* end;
  explicit CommandScope(uint32_t count) : end(Regs.sp + count) { AdoptAssignedColumn(); }
  ~CommandScope() {
    while (Regs.sp < end) VmDrop();
    MirrorColumn();
  }
};

// The values of the current frame below the count cell: a damaged count
// never reaches past them.
uint32_t CellsBelowCount() {
  const std::ptrdiff_t depth = Regs.fp - Regs.sp;
  return depth > 1 ? static_cast<uint32_t>(depth - 1) : 0u;
}

uint32_t ItemCount(const VarType& countCell) {
  const int32_t n = CountOf(countCell);
  return n > 0 ? std::min<uint32_t>(static_cast<uint32_t>(n), CellsBelowCount()) : 0u;
}

// 274 flags, line: item values (first deepest) and their count.
void PrintPlainHandler() {
  const unsigned operand = OperandWord(1);
  RequireFrameCells(1);  // the count
  const uint32_t count = ItemCount(*Regs.sp);
  CommandScope scope(count + 1);
  IOutputDevices& devices = GetOutputDevices();
  if (operand & kPrintNewLine) devices.OutputToDevices(0);
  std::vector<PrintSegment> pending;
  const bool wrap = WrapOn();
  for (uint32_t k = 0; k < count; ++k) {
    const VarType& value = Regs.sp[count - k];
    PrintSegment s;
    s.wrap = wrap;
    if (IsMemoField(value)) {
      s.text = MemoText(value);
      s.memo = true;
      s.stretch = true;
      s.width = GetSetState().memoWidth;
    } else {
      s.text = ItemText(value);
    }
    if (wrap) {
      s.column = k == 0 ? LeftMargin() : CurrentColumn();
      s.width = RightMargin() + 1 - LeftMargin();
      s.stretch = false;
      s.flags |= AlignmentFlags();
      s.indent = Indent();
    } else {
      s.column = CurrentColumn();
    }
    s.firstLine = s.memo || (k == 0 && (operand & kPrintNewLine));
    const bool printed = !s.text.empty();
    PrintOrKeep(s, pending);
    if (printed && k + 1 < count && SpaceOn()) {
      bool ended = false;
      devices.WritePlain(u" ", kPrintOutput, OutputAttributes{}, ended);
    }
  }
  FlushPending(pending);
}

// The layout letters of the function codes: H, V[n], ";", J and I.
void ApplyFunctionCodes(std::u16string_view codes, PrintSegment& s, bool wrap) {
  for (size_t i = 0; i < codes.size(); ++i) {
    switch (std::towupper(codes[i])) {
      case u'H':
        if (s.memo && wrap) {
          s.hanging = true;
          s.width = RightMargin() + 1 - s.column;
        }
        break;
      case u'V': {
        s.stretch = true;
        if (i + 1 < codes.size() && codes[i + 1] >= u'0' && codes[i + 1] <= u'9') {
          long n = 0;
          while (i + 1 < codes.size() && codes[i + 1] >= u'0' && codes[i + 1] <= u'9') {
            n = std::min(n * 10 + (codes[i + 1] - u'0'), 100000L);
            ++i;
          }
          if (n <= 0 || n >= 256) {
            RaiseError(192);
            return;
          }
          s.width = static_cast<double>(n);
        }
        break;
      }
      case u';': s.flags |= kPrintSemicolonBreaks; break;
      case u'J': s.flags |= kPrintRight; break;
      case u'I': s.flags |= kPrintCentre; break;
      default: break;
    }
  }
}

// 275 flags, line: per item six cells (value, STYLE, AT, FUNCTION, PICTURE,
// clause bits) and the count.
void PrintFormattedHandler() {
  const unsigned operand = OperandWord(1);
  RequireFrameCells(1);  // the count
  // The count and the clause bits are raw small integers of the compiler.
  const int32_t requested = CountOf(*Regs.sp);
  const uint32_t count =
      requested > 0 ? std::min<uint32_t>(static_cast<uint32_t>(requested), CellsBelowCount() / 6) : 0u;
  CommandScope scope(count * 6 + 1);
  IOutputDevices& devices = GetOutputDevices();
  if (operand & kPrintNewLine) devices.OutputToDevices(0);
  std::vector<PrintSegment> pending;
  const bool wrap = WrapOn();
  for (uint32_t k = 0; k < count; ++k) {
    const VarType* cells = Regs.sp + 1 + 6 * (count - 1 - k);  // cells[5] is the value
    const VarType& value = cells[5];
    const unsigned clauses = static_cast<unsigned>(CountOf(cells[0]));
    PrintSegment s;
    s.wrap = wrap;
    if (clauses & kClauseStyle) s.style = ParseStyle(cells[4]);
    std::u16string picture, function;
    if (clauses & kClausePicture) picture = ItemText(cells[1]);
    if (clauses & kClauseFunction) function = ItemText(cells[2]);
    std::u16string codes, remaining;
    SplitPictureFunctions(picture, function, codes, remaining);
    if (IsMemoField(value)) {
      s.text = MemoText(value);
      s.memo = true;
      s.width = GetSetState().memoWidth;
    } else {
      s.text = ItemText(value);
      if (s.text.size() <= 254 && (clauses & (kClausePicture | kClauseFunction)) && templateFormatter)
        s.text = templateFormatter(remaining, codes, value);
    }
    if (clauses & kClauseAt) {
      const double at = ValueToDouble(cells[3]);
      const double limit = wrap ? RightMargin() + 1 : 256;
      if (!(at >= 0 && at < limit)) {
        RaiseError(192);
        continue;
      }
      devices.SetOutputColumn(at);
    }
    s.column = CurrentColumn();
    ApplyFunctionCodes(codes, s, wrap);
    if (wrap) {
      s.column = LeftMargin();
      s.width = RightMargin() + 1 - LeftMargin();
      s.flags |= AlignmentFlags();
    }
    s.indent = (wrap && !(operand & kPrintFirstHasAt)) ? Indent() : 0;
    s.firstLine = s.memo || (k == 0 && (operand & kPrintNewLine));
    const OutputAttributes style = s.style;
    PrintOrKeep(s, pending);
    if (k + 1 < count && SpaceOn()) {
      PrintSegment blank;
      blank.text = u" ";
      blank.column = CurrentColumn();
      blank.style = style;
      PrintSegmentLine(blank);
    }
  }
  FlushPending(pending);
}

}  // namespace

double NextTabStop(double x) {
  for (const double* stop = TabStops(); *stop < 255; ++stop)
    if (*stop > x) return *stop;
  return x;
}

double PrevTabStop(double x) {
  const double* stops = TabStops();
  double previous = 0;
  for (const double* stop = stops; *stop < 255; ++stop) {
    if (*stop >= x) return previous;
    previous = *stop;
  }
  return previous;
}

LineBreak BreakLine(std::u16string_view text, double width, uint32_t flags, bool first, std::u16string& target,
                    uint32_t room) {
  LineBreak out;
  // Display columns to characters: a double-byte character takes two columns.
  uint32_t columns = width > 0 ? static_cast<uint32_t>(width) : 0u;
  if (columns < NarrowLength(text)) {
    uint32_t chars = 0, used = 0;
    while (chars < text.size()) {
      const uint32_t w = NarrowLength(text.substr(chars, 1));
      if (used + w > columns) break;
      used += w;
      ++chars;
    }
    columns = std::max<uint32_t>(chars, 1);
  }
  const uint32_t limit = std::min(columns, room);
  const size_t startSize = target.size();
  auto placed = [&] { return static_cast<uint32_t>(target.size() - startSize); };
  const bool semicolons = (flags & kPrintSemicolonBreaks) != 0;
  auto isBreak = [&](char16_t c) { return c <= u' ' || (semicolons && c == u';'); };
  size_t i = 0;
  while (i < text.size() && text[i] == u' ' && placed() < limit) target.push_back(text[i++]);
  bool onlyBlanks = true, full = false;
  while (i < text.size()) {
    if (placed() >= limit) {
      full = true;
      break;
    }
    const char16_t c = text[i];
    if (isBreak(c)) {
      if (c == u'\r' || c == u'\n' || c == u';') {
        out.hardBreak = true;
        ++i;
        if (c != u';' && i < text.size() && (text[i] == u'\r' || text[i] == u'\n') && text[i] != c) ++i;
        break;
      }
      if (c == u'\t') {
        out.tabStopped = true;
        ++i;
        break;
      }
      if (c != u' ') {  // other control characters are dropped
        ++i;
        continue;
      }
      target.push_back(c);
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !isBreak(text[end])) ++end;
    const uint32_t word = static_cast<uint32_t>(end - i);
    if (placed() + word <= limit) {
      target.append(text.substr(i, word));
      i = end;
      onlyBlanks = false;
      continue;
    }
    if (onlyBlanks && first) {
      const uint32_t take = std::max<uint32_t>(limit - std::min(limit, placed()), placed() == 0 ? 1u : 0u);
      target.append(text.substr(i, take));
      i += take;
    }
    full = true;
    break;
  }
  if (full) {
    // The line ends here: its trailing blanks go, and so do the blanks and
    // one line end that follow it in the text.
    while (target.size() > startSize && target.back() == u' ' && !onlyBlanks) target.pop_back();
    while (i < text.size() && text[i] == u' ') ++i;
    if (i < text.size() && (text[i] == u'\r' || text[i] == u'\n')) {
      const char16_t c = text[i++];
      if (i < text.size() && (text[i] == u'\r' || text[i] == u'\n') && text[i] != c) ++i;
    }
  }
  out.placed = placed();
  out.consumed = static_cast<uint32_t>(i);
  return out;
}

void SplitPictureFunctions(std::u16string_view picture, std::u16string_view function, std::u16string& functionCodes,
                           std::u16string& remainingPicture) {
  functionCodes.assign(function.substr(0, 254));
  remainingPicture.assign(picture);
  if (!picture.empty() && picture[0] == u'@') {
    size_t i = 1;
    bool all = false;
    while (i < picture.size() && picture[i] != u' ') {
      if (picture[i] == u'M' || picture[i] == u'm') {
        all = true;
        break;
      }
      ++i;
    }
    if (all || i >= picture.size()) {
      functionCodes.append(picture.substr(1));
      remainingPicture.clear();
    } else {
      functionCodes.append(picture.substr(1, i - 1));
      while (i < picture.size() && picture[i] == u' ') ++i;
      remainingPicture.assign(picture.substr(i));
    }
  }
  for (char16_t& c : functionCodes) {
    if (c == u'M' || c == u'm') break;
    c = static_cast<char16_t>(std::towupper(c));
  }
  // "R template": the text after "R " is an insertion template put before the picture.
  const size_t r = functionCodes.find(u"R ");
  if (r != std::u16string::npos) {
    std::u16string insertion = functionCodes.substr(r + 2);
    functionCodes.resize(r + 1);
    remainingPicture = remainingPicture.empty() ? insertion : (insertion + u" " + remainingPicture).substr(0, 253);
  }
}

void SetTemplateFormatter(TemplateFormatter formatter) { templateFormatter = formatter; }

void RegisterPrintHandlers() {
  RegisterOpcodeHandler(OP_PRINT, PrintPlainHandler);
  RegisterOpcodeHandler(OP_PRINT_FORMATTED, PrintFormattedHandler);
}

void SetColumnShown(double column) { ShowColumn(column); }

}  // namespace vorn
