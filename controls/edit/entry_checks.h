// The checks an entry runs before it commits a date, a time or a date-time:
// the date in the current SET DATE order (FRENCH under function code E), a
// blank date passes, a valid one is normalised by right-aligning the digits
// of each part; the time as up to three numbers, a text of only blanks and
// separators passing as empty. A failed check runs the program's ON
// READERROR command, or else shows its message with the application's
// caption; the field gets the Home key and keeps its text. Called by the
// EntryField and the cell editors when their value is left.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

class CStringEdit;

// Function code E reads and converts dates in the FRENCH order: set for the
// guard's life (when asked), restored on every way out.
class FrenchDateOrder {
 public:
  explicit FrenchDateOrder(bool on);
  ~FrenchDateOrder();
  FrenchDateOrder(const FrenchDateOrder&) = delete;
  FrenchDateOrder& operator=(const FrenchDateOrder&) = delete;

 private:
  int saved_;
};

// The message of the date's fault, "" when it may be committed (then the
// text is normalised in place).
std::u16string CheckEntryDate(std::u16string& text, bool frenchOrder);
// The message of a time's fault (ParseTimeFields), "" when it may be committed.
std::u16string CheckEntryTime(std::u16string_view text);
// The fault of the edit's date or time text by its value kind ("" for
// none), with the text a commit would store in `text` (each date part's
// digits right-aligned). Nothing is shown.
std::u16string EntryCommitFault(const CStringEdit& edit, std::u16string& text);
// Whether those checks would refuse the edit's text (nothing is shown).
bool EntryCommitRefused(const CStringEdit& edit);
// The checks for the edit's value kind; false when the commit is refused.
bool CheckEntryBeforeCommit(CStringEdit& edit);

}  // namespace vorn
