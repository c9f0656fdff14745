// The phonetic link of an entry field on Japanese systems: the reading an
// input-method composition delivers is converted by the phonetic code of
// the field's functions (1 to hiragana, 2 to full-width characters, 4 only
// the kana kept and then full-width, 5 only the kana kept, any other code
// unchanged) and typed into the linked field after its End key.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

class CSEdit;

std::u16string PhoneticReading(std::u16string_view reading, int code);
void TypePhoneticReading(CSEdit& target, std::u16string_view reading, int code);

}  // namespace vorn
