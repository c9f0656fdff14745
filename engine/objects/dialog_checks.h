// Text services and input checks that dialogs and designers share: splitting
// a sort order off a field name, the display name of a table, case helpers,
// and the checks run before a dialog accepts a name, an expression or a
// number (each shows its message in a message box only when asked).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// `name` := the trimmed text; when its last blank-separated word is DESC,
// DESCENDING, ASC or ASCENDING, that word upper-cased goes to `order` and
// the name is the text before it. Another last word empties `order`; a text
// without a blank leaves `order` untouched.
void SplitSortOrder(std::u16string_view text, std::u16string& name, std::u16string& order);
// ":db:owner.orders" -> "Orders", "CUSTOMER.dbf" -> "Customer".
std::u16string TableDisplayName(std::u16string_view text);
// A window's caption for a file: the file's title (without its folder; when
// the name is no valid file name, the part after the last separator with
// the extension cut when it is one of a file kind), " - " and the caption.
std::u16string MakeFileCaption(std::u16string_view caption, std::u16string_view fileName);
std::u16string SpacesToAddSigns(std::u16string_view text);
std::u16string UpperFirstChar(std::u16string_view text);
std::u16string CapitalizeWords(std::u16string_view text);
std::u16string LoadStringResource(unsigned id);

// 0 when the text is one name, optionally followed by one ".name", as the
// lexer reads it; 1 otherwise (empty, or beginning or ending with a blank).
int IsSingleIdentifier(std::u16string_view text);
// A name (a letter, "_" or "~", then letters, digits and "_") or an alias
// form (":" text ":"), each followed by nothing but blanks.
bool ValidateNameText(std::u16string_view text, bool show);
// The kinds of EvaluateExpressionOfType.
enum : unsigned { kAllowNumeric = 0x1, kAllowLogical = 0x2, kAllowCharacter = 0x4, kAllowDate = 0x8 };
// Compiles and evaluates the text; false when it fails, when its value is
// of none of the allowed kinds (0: any) or, unless allowed, is a field
// reference.
bool EvaluateExpressionOfType(std::u16string_view text, unsigned allowedKinds, bool show, bool allowFieldReferences);
bool EvaluateExpressionChecked(std::u16string_view text, bool show);
bool EvaluateLogicalExpression(std::u16string_view text, bool show);
bool EvaluateCharacterExpression(std::u16string_view text, bool show, bool allowFieldReferences);
bool CheckValueInRange(double low, double high, double value, bool show);

}  // namespace vorn
