#include "engine/builtins/dialog_functions.h"

#include <optional>
#include <string>

#include "engine/builtins/builtin_args.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/value.h"
#include "engine/objects/printer_object.h"
#include "engine/services/output.h"
#include "host/os/paths.h"

namespace vorn {

namespace {

constexpr size_t kMaxDefaultName = 259;
constexpr size_t kMaxDatabasePart = 520;  // the first colon and the database name

// The shape an argument must have; a null cell stands for an argument not given.
enum class Want { Text, Logical, TextOrLogical };

CVar& Argument(uint32_t count, uint32_t i) {
  CVar& cell = *ArgumentCell(count, i);
  if (cell.IsField()) FieldCellToValue(cell);
  return cell;
}

// Every argument checked against its shape before anything is shown; a
// wrong one raises the type error with the kind expected.
void CheckArguments(uint32_t count, std::initializer_list<Want> shapes) {
  uint32_t i = 0;
  for (Want want : shapes) {
    if (i >= count) return;
    const CVar& cell = Argument(count, i++);
    if (cell.Is(kFlagNullKind)) continue;
    const bool text = cell.Is(kFlagCharacter), logical = cell.Is(kFlagLogical);
    if (want == Want::Text && !text) RaiseWrongKind(kKindCharacter);
    if (want == Want::Logical && !logical) RaiseWrongKind(kKindLogical);
    if (want == Want::TextOrLogical && !text && !logical) RaiseWrongKind(kKindCharacter);
  }
}

std::optional<std::u16string> TextAt(uint32_t count, uint32_t i) {
  if (i >= count) return std::nullopt;
  const CVar& cell = Argument(count, i);
  if (!cell.Is(kFlagCharacter)) return std::nullopt;
  return std::u16string(cell.Text() ? cell.View() : std::u16string_view());
}

std::optional<bool> LogicalAt(uint32_t count, uint32_t i) {
  if (i >= count) return std::nullopt;
  const CVar& cell = Argument(count, i);
  if (!cell.Is(kFlagLogical)) return std::nullopt;
  return cell.ToLogical() != 0;
}

// The option bits of the trailing flags: 4 when the first is given and
// false, 2 when the last is a true logical; a text in its place is the
// types text.
void TrailingFlags(uint32_t count, uint32_t flagAt, FileDialogRequest& request) {
  if (const std::optional<bool> a = LogicalAt(count, flagAt); a && !*a) request.options |= 4;
  if (const std::optional<bool> b = LogicalAt(count, flagAt + 1); b && *b) request.options |= 2;
  if (const std::optional<std::u16string> types = TextAt(count, flagAt + 1)) request.fileTypes = *types;
}

void RequireDialogs(std::u16string_view dialog) {
  if (!App().HasFileDialogs()) RaiseNotAvailable(dialog);
}

// The dialog's answer as the language gives it: ":DATABASE:TABLE" for a
// table of a database, else the chosen path as this machine writes it.
void PushFileAnswer(const FileDialogRequest& request) {
  FileDialogAnswer answer;
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) {
    PushStringResult(u"");
    return;
  }
  if (!answer.databaseAlias.empty()) {
    const std::u16string database = (u":" + answer.databaseAlias).substr(0, kMaxDatabasePart);
    PushStringResult(database + u":" + answer.names.front());
    return;
  }
  PushStringResult(HostPathText(answer.names.front()));
}

}  // namespace

// GETFILE([pattern [, title [, logical [, types | logical]]]])
void BuiltinGETFILE() {
  const uint32_t count = PopArgumentCount();
  CheckArguments(count, {Want::Text, Want::Text, Want::Logical, Want::TextOrLogical});
  FileDialogRequest request;
  request.pattern = TextAt(count, 0).value_or(u"*.*");
  request.title = TextAt(count, 1).value_or(u"");
  TrailingFlags(count, 2, request);
  request.prefill = true;
  DropArguments(count);
  RequireDialogs(u"file dialog");
  PushFileAnswer(request);
}

// PUTFILE([title [, default name [, extension [, logical [, types | logical]]]]])
void BuiltinPUTFILE() {
  const uint32_t count = PopArgumentCount();
  CheckArguments(count, {Want::Text, Want::Text, Want::Text, Want::Logical, Want::TextOrLogical});
  FileDialogRequest request;
  request.title = TextAt(count, 0).value_or(u"");
  request.name = TextAt(count, 1).value_or(u"").substr(0, kMaxDefaultName);
  request.pattern = TextAt(count, 2).value_or(u"");
  TrailingFlags(count, 3, request);
  request.options |= 1;
  request.help = 0;
  DropArguments(count);
  RequireDialogs(u"file dialog");
  PushFileAnswer(request);
}

// GETDIRECTORY([start]): the folder dialog, starting at the folder given or
// the current one; the folder chosen as this machine writes it, "" on
// cancel. Without dialogs (the terminal) the folder it would start in.
void BuiltinGETDIRECTORY() {
  const uint32_t count = PopArgumentCount();
  CheckArguments(count, {Want::Text});
  std::u16string start = TextAt(count, 0).value_or(u"");
  DropArguments(count);
  if (start.find_first_not_of(u' ') == std::u16string::npos) start = u".";
  if (App().HasFileDialogs()) {
    App().BrowseForFolder(start);
    PushStringResult(start.empty() ? start : HostPathText(start));
    return;
  }
  PushStringResult(HostPathText(start));
}

void BuiltinGETCOLOR() {
  const uint32_t count = PopArgumentCount();
  CheckArguments(count, {Want::Text});
  const std::optional<std::u16string> caption = TextAt(count, 0);
  DropArguments(count);
  RequireDialogs(u"color dialog");
  uint32_t color = 0;
  PushStringResult(App().ChooseColorDialog(caption ? &*caption : nullptr, color) ? ColorChoiceText(color) : u"");
}

void BuiltinGETFONT() {
  const uint32_t count = PopArgumentCount();
  CheckArguments(count, {Want::Text});
  const std::optional<std::u16string> caption = TextAt(count, 0);
  DropArguments(count);
  RequireDialogs(u"font dialog");
  FontChoice font;
  PushStringResult(App().ChooseFontDialog(caption ? &*caption : nullptr, font) ? FontChoiceText(font) : u"");
}

// CHOOSEPRINTER([title]): the system printer's setup dialog; whether OK was
// pressed. Without dialogs (the terminal) nothing is chosen.
void BuiltinCHOOSEPRINTER() {
  const uint32_t count = PopArgumentCount();
  CheckArguments(count, {Want::Text});
  const std::optional<std::u16string> title = TextAt(count, 0);
  DropArguments(count);
  VmPushLogicalChecked(App().HasFileDialogs() && CPellanPrinter::System().ChoosePrinter(title ? &*title : nullptr));
}

// SHELL(): whether everything is shown (state 5). SHELL(show [, full]) sets
// 5, else 9 with a true second argument, else 6, and answers whether the
// state it left was neither hidden (2) nor held by forms (8).
void BuiltinSHELL() {
  const uint32_t count = PopArgumentCount();
  CheckArguments(count, {Want::Logical, Want::Logical});
  const std::optional<bool> show = LogicalAt(count, 0), full = LogicalAt(count, 1);
  DropArguments(count);
  if (count == 0) {
    VmPushLogicalChecked(App().ShellState() == 5);
    return;
  }
  const int state = show.value_or(false) ? 5 : full.value_or(false) ? 9 : 6;
  VmPushLogicalChecked((App().SetShellState(state) & 0x0A) == 0);
}

std::u16string ColorChoiceText(uint32_t color) {
  const auto part = [&](int shift) { return FromUtf8(std::to_string((color >> shift) & 0xFF)); };
  return part(0) + u"," + part(8) + u"," + part(16);
}

std::u16string FontChoiceText(const FontChoice& font) {
  std::u16string text = font.face + u"," + FromUtf8(std::to_string(font.pointSize));
  std::u16string effects;
  if (font.weight >= 600) effects += u'B';
  if (font.italic) effects += u'I';
  if (font.underline) effects += u'U';
  if (font.strikeOut) effects += u'S';
  if (!effects.empty()) text += u"," + effects;
  if (font.pitchAndFamily >= 16) {
    // The family by its byte's high half: 1 Roman, 2 Swiss, 4 Script, 5 Decorative, any other Modern.
    static constexpr const char16_t* kFamilies[16] = {u"Modern", u"Roman",      u"Swiss",  u"Modern",
                                                      u"Script", u"Decorative", u"Modern", u"Modern",
                                                      u"Modern", u"Modern",     u"Modern", u"Modern",
                                                      u"Modern", u"Modern",     u"Modern", u"Modern"};
    text += u",";
    text += kFamilies[font.pitchAndFamily >> 4];
  }
  return text;
}

}  // namespace vorn
