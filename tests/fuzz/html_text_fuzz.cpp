// Fuzz target for the readers of formatted text: any text (the bytes taken
// as UTF-16 units after a first byte choosing the reader) read by the HTML
// reader in one of its tag modes or by the line reader, written back as
// HTML, read and written again. The paragraphs must come out regular, and
// where no "<", ">" or line end stands in their text as a character (the
// format writes them as they are, so they can read back as tags or breaks)
// the second writing must be the first. Built with clang's libFuzzer by
// tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <string>

#include "html/text/html_format.h"
#include "html/text/text_readers.h"

using namespace vorn;

namespace {

void CheckShape(const CParagraphList& paragraphs) {
  for (int i = 0; i < paragraphs.Count(); ++i) {
    const CParagraph& p = *paragraphs.At(i);
    const int n = p.records.Count();
    if (n < 2 || !(p.records.At(0)->Flags() & kTagBlock) || p.records.At(n - 1)->position != p.Length())
      __builtin_trap();
    for (int k = 1; k < n; ++k)
      if (p.records.At(k)->position < p.records.At(k - 1)->position || p.records.At(k)->position > p.Length())
        __builtin_trap();
  }
}

bool HasAmbiguousCharacters(const CParagraphList& paragraphs) {
  for (int i = 0; i < paragraphs.Count(); ++i)
    if (paragraphs.At(i)->text.find_first_of(u"<>\r\n") != std::u16string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  std::u16string text;
  for (size_t i = 1; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  const bool mnemonic = (choice & 8) != 0;
  CParagraphList first;
  if (choice & 1) {
    CLineStripper reader((choice & 2) != 0, mnemonic);
    reader.Read(text, first);
  } else {
    CStripper reader(1 + (choice >> 1) % 3, mnemonic);
    reader.Read(text, first);
  }
  CheckShape(first);
  const std::u16string written = WriteParagraphsAsHtml(first);
  HtmlTextSettings settings;
  settings.Set(HtmlTextSettings::kTagReading, 1);
  settings.Set(HtmlTextSettings::kEvalTags, 1);
  CParagraphList second;
  ReadTextIntoParagraphs(written, settings, second);
  CheckShape(second);
  const std::u16string again = WriteParagraphsAsHtml(second);
  if (!HasAmbiguousCharacters(first) && again != written) __builtin_trap();
  return 0;
}
