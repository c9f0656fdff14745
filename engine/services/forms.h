// What the object layer needs of the forms layer: the entry-field date
// routine that takes an entered date's digits from their picture positions.
// The forms layer registers its own at start-up (SetFormServices); until
// then the picture is the SET DATE picture (SET CENTURY, the format's
// positions) and a two-digit year is put into the SET EPOCH window.
#pragma once
#include <string_view>

namespace vorn {

struct IFormServices {
  virtual ~IFormServices() = default;
  // Fills digits with the eight narrow characters YYYYMMDD of an entered
  // date (blanks where the entry has none); true when the entry is blank.
  virtual bool EntryDateDigits(std::u16string_view dateText, char digits[8]);
};

IFormServices& FormServices();
void SetFormServices(IFormServices* services);  // null: the default again

inline bool EntryDateDigits(std::u16string_view dateText, char digits[8]) {
  return FormServices().EntryDateDigits(dateText, digits);
}

}  // namespace vorn
