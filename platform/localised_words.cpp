#include "platform/localised_words.h"

#include "resources/strings.h"

namespace vorn {

// The words are the entries of the message table with the same numbers.
std::u16string_view LocalisedWordText(LocalisedWord word) { return CompilerMessage(word); }

char16_t LocalisedWordLetter(LocalisedWord word) {
  const std::u16string_view text = LocalisedWordText(word);
  return text.empty() ? u' ' : text[0];
}

}  // namespace vorn
