// The editing state and template engine of every single-line entry: the
// text being edited under its picture template and function codes, the test
// of each typed character against the template position under the cursor
// (numbers entered from the right like a calculator in insert state), the
// default template built when the program gives none, the splitting of an
// entry picture into codes and template, and the commit that turns the
// edited text back into the raw text a value is made from. Pure logic: no
// window. The value's display text comes from the display formatter, which
// reads the same template language.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/value.h"

namespace vorn {

class CPellanPanelObject;

// The program-wide insert (true) or overwrite state of all edit windows:
// the application's insert mode (_app.insert, the typing-mode pane).
bool EntryInsertState();
void SetEntryInsertState(bool insert);

// What the template engine needs to know of the value being edited and of
// the field it is bound to; the owner fills it when its value or link changes.
struct EntryValueInfo {
  uint32_t flags = kFlagCharacter | kFlagValue;  // the value's ValueTypeFlags
  uint8_t type = kTypeString;
  bool linked = false;      // bound to a field (a linked Field or a link to a table field)
  bool hasField = false;    // the link gives a field with the facts below
  int fieldLength = 0;
  int fieldDecimals = 0;
  bool fieldIsDate = false;
  bool fieldIsCharacter = false;
  int valueLength = 0;      // the value's stated length (its width for a character field)
};

// The entry-field flag bits.
enum : uint32_t {
  kEntryReadOnly = 0x1,        // bits 0 and 1: the text may not be changed
  kEntryReadOnlyOther = 0x2,
  kEntryHasFocus = 0x4,
  kEntryRightAlign = 0x80,     // function code J
  kEntryInteriorAlign = 0x40000,  // function code I
};

// The entry picture characters; every other template character is a literal.
inline constexpr std::u16string_view kEntryPictureChars = u"ALNXYalnxy9#!$*";
inline constexpr int kEntryTemplateMax = 32765;
inline constexpr int kEntryDefaultWidth = 25;  // a new context's width in characters

class CEntryContext {
 public:
  explicit CEntryContext(CPellanPanelObject* owner = nullptr) : owner(owner) {}

  void SetWidth(int newWidth);
  void SetText(std::u16string_view newText);
  bool TemplateCharIs(char16_t c, int position) const;
  bool HasFunction(char16_t code) const;
  bool IsLiteralAt(int position) const;
  bool HasLiterals() const;
  bool IsNumericTemplate() const;
  bool IsNumericEditTemplate() const;
  bool IsDigitSlot(int position) const;

  // The keystroke entry point: false when refused (c is then the text's
  // character at the tested place; the caller sounds the bell). position,
  // when given, receives the place tested.
  bool AcceptKey(char16_t& c, int* position = nullptr);
  // The template and function test at the cursor.
  bool AcceptCharAt(char16_t& c) { return AcceptCharAtPosition(c, cursor); }
  bool AcceptCharAtPosition(char16_t& c, int position) const;

  // The template made when the program gave none; answers has-literals.
  bool BuildDefaultTemplate(std::u16string_view valueText);
  // Re-reads the function codes after the picture or the functions changed.
  void ApplyFunctionString();
  // Sets the picture property: splits off its codes, sets the template and
  // re-reads the functions.
  void SetPicture(std::u16string_view picture);
  void SetFunctions(std::u16string_view codes);
  // The codes a picture beginning with "@" carried (upper-cased).
  const std::u16string& PictureFunctions() const { return pictureFunctions; }
  // The edited text back as the raw text of a value; sets lastEditPosition.
  std::u16string UnformatText(std::u16string_view editText);

  bool IsNumericValue() const { return (value.flags & kFlagNumeric) != 0; }
  bool IsCharacterValue() const { return (value.flags & kFlagCharacter) != 0; }
  bool IsDateValue() const { return (value.flags & kFlagDate) != 0; }
  bool IsTimeValue() const { return (value.flags & kFlagTime) != 0; }

  CPellanPanelObject* owner;
  EntryValueInfo value;
  std::u16string text;
  std::u16string templ;
  std::u16string functions;
  int scrollWidth = 0;
  uint32_t flags = 0;
  int cursor = 0;
  int width = kEntryDefaultWidth;
  int lastEditPosition = 0;
  int memo = 0;
  int modified = 0;
  int numericMode = 0;
  int dateValue = 0;
  int hasLiterals = 0;
  int noPicture = 1;
  int defaultForCodes = 0;  // templ is the default one lent to a number or date whose picture is codes alone
  int simplifiedTemplate = 0;
  int selecting = 0;
  int selectionAnchor = 0;
  int selectionEnd = 0;
  int phoneticCode = 0;
  int inputMethodMode = -1;
  int rememberedInputMethodMode = -1;

 private:
  bool AcceptAt(char16_t& c, int position, bool numericTemplate) const;
  void ReadPictureAndFunctions();
  std::u16string pictureText;   // the picture and function properties as given
  std::u16string functionText;
  std::u16string pictureFunctions;  // the codes split off the picture's "@" part
  char16_t TemplateAt(int position) const;
};

// Splits an entry picture: "@" codes go to functions (upper-cased), the
// template stays in picture. Answers the scroll width of an "S" code.
int SplitEntryPicture(std::u16string& picture, std::u16string& functions);
// "99/99/99" in the SET DATE order and SET CENTURY, with the SET MARK separator.
std::u16string MakeDatePicture();
// The input-method mode of a "K" code's digit, -1 for none.
int InputMethodModeOfDigit(char16_t digit);

}  // namespace vorn
