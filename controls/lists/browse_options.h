// A browse's field list: the text form `name /R /10, total = qty * price
// /H = "Total"` of the columns a Browse (and the BROWSE and EDIT commands)
// shows, parsed into one BrowseFieldItem per entry with its options: a
// heading, picture and colour (expressions), a width, read-only, a when
// and a valid condition with an error message, and a range. Entries are
// separated by commas; an option starts with "/" or "\" and a letter (or
// a number: the width). Each letter may appear once per entry; /E only
// after /V; /F after /V or /E sets valid required, after /B range
// required. Each entry is evaluated once in the current work area, so a
// name that is no field or a bad expression raises its own error there.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct BrowseFieldItem {
  std::u16string name;        // the field reference, or the calculated field's name
  std::u16string expression;  // a calculated field's expression; empty for a field
  uint8_t valueType = 0;      // of the evaluated entry
  std::u16string heading, picture, color, when, valid, errorMessage, rangeLow, rangeHigh;
  int32_t width = 0;
  bool readOnly = false, validRequired = false, rangeRequired = false;
};

// One column's options, as the grid's columns take them: the heading,
// picture, colour and error message are the values of their expressions;
// the when and valid conditions and the range texts stay as written.
struct BrowseColumnOptions {
  bool hasHeading = false;
  std::u16string heading, picture, color, errorMessage, when, valid, rangeLow, rangeHigh;
  int32_t width = 0;  // characters; 0 none
  bool readOnly = false, rangeRequired = false, validRequired = false;
};

class CPellanGrid;
struct ISupports;
namespace data {
class CFenwaDriver;
class CRowset;
}

// The open work area whose table's rowset this is; null for any other.
data::CFenwaDriver* WorkAreaDriverOfRowset(const data::CRowset& rowset);

// The field objects of a list's items over a rowset of a work area's
// table, in order: a plain field is the rowset's own Field (under SET
// FIELDS it must be one of the list's fields of that table, else 25 with
// its name; a name the rowset lacks raises 63); a calculated field is a
// new read-only CalcField of the rowset whose value is the expression at
// the row read, evaluated in the selected work area, added to `calculated`
// with the caller's reference. The rowset's fields are lent. A failure
// raises its error and releases what it made.
std::vector<ISupports*> FieldObjectsOfItems(data::CRowset& rowset, const std::vector<BrowseFieldItem>& items,
                                            std::vector<ISupports*>& calculated);

// A field list and the columns it describes.
class CBrowseOptions {
 public:
  // Parses the text (ParseBrowseFieldList's errors).
  explicit CBrowseOptions(std::u16string_view text, bool keepCase = false);
  const std::u16string& Text() const { return text_; }
  const std::vector<BrowseFieldItem>& FieldItems() const { return items_; }
  const std::vector<BrowseColumnOptions>& Columns() const { return columns_; }
  // Builds the columns' options from the items, each expression evaluated
  // in the current work area: a heading, picture, colour or error message
  // that is no text raises 163 with "character". A failure leaves the
  // columns as they were. True when the list has a column.
  bool BuildColumns();

 private:
  std::u16string text_;
  std::vector<BrowseFieldItem> items_;
  std::vector<BrowseColumnOptions> columns_;
};

// Applies the options to the grid's columns, as many as both have: the
// heading text; on the column's editor control picture, colorNormal, the
// width (characters), enabled .F. for read-only, validErrorMsg, valid and
// when (code blocks compiled from the conditions; one that does not
// compile is not assigned), validRequired, rangeMin and rangeMax (the
// texts as integers: 0 for one that is no number) and rangeRequired;
// a member the control lacks is passed over.
void ApplyFieldOptions(CPellanGrid& grid, const CBrowseOptions& options);

// The items of a field list text (names upper-cased unless `keepCase`);
// an empty text gives none. Errors: 63 (syntax, an unknown option, /E
// before /V, a second width), 98 with the letter (a repeated option), 67
// with "=" (an option without its "="), 163 with "numeric" (a width that is
// no number), 107 (a text of more than 250 tokens), and an entry's own
// evaluation error.
std::vector<BrowseFieldItem> ParseBrowseFieldList(std::u16string_view text, bool keepCase = false);

}  // namespace vorn
