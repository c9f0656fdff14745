// The localised word table: the short words that the value display and the
// entry fields show and accept (the yes and no letters of logical pictures,
// the credit and debit marks, the words shown for values without a text of
// their own). The words come from the language resource library's message
// table, so that a translated library changes display and editing together.
#pragma once
#include <string_view>

namespace vorn {

enum LocalisedWord : unsigned {
  kWordTrue = 57,             // its first letter stands for true in "L" and "Y" positions
  kWordFalse = 58,            // its first letter stands for false
  kWordCredit = 66,           // appended to a positive number by the credit code
  kWordDebit = 67,            // appended to a negative number by the debit code
  kWordMessageCaption = 70,   // the caption of the entry fields' message boxes
  kWordObject = 136,          // the display of an object
  kWordFunctionPointer = 137, // the display of a function pointer, before its name
  kWordBookmark = 138,        // the display of a bookmark
};

std::u16string_view LocalisedWordText(LocalisedWord word);
// The first letter of a word, or a blank for an empty word.
char16_t LocalisedWordLetter(LocalisedWord word);

}  // namespace vorn
