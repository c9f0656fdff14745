#include "controls/edit/entry_dates.h"

#include "engine/builtins/display_picture.h"
#include "engine/services/forms.h"

namespace vorn {

namespace {

class EntryDateServices final : public IFormServices {
 public:
  bool EntryDateDigits(std::u16string_view dateText, char digits[8]) override {
    char record[10];
    const bool blank = DateTextToDigits(dateText, record);
    for (int i = 0; i < 8; ++i) digits[i] = record[i];
    return blank;
  }
};

}  // namespace

void RegisterEntryDates() {
  static EntryDateServices services;
  SetFormServices(&services);
}

}  // namespace vorn
