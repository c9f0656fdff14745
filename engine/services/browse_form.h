// What the work-area commands BROWSE, EDIT, CHANGE and APPEND need of the
// forms layer: a form over the selected work area's records (a Grid, a
// columnar or a form layout), opened as the application frame opens any
// form. The forms layer registers its opener at start-up
// (SetBrowseFormOpener); until then each command is refused as an
// operation this build lacks, with the statement's name.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

// The layouts of a browse form.
enum BrowseLayout : int32_t {
  kBrowseLayoutColumnar = 0,
  kBrowseLayoutGrid = 1,
  kBrowseLayoutForm = 2,
  kBrowseLayoutSetting = 5,  // the desktop setting of the kind
};

// What a browse form shows: the selected work area's records, or (with a
// name and no field list) the rows of a query made for a table or SQL file
// by that name ("[:database:]name"), within a frame rectangle when one is
// given (screen pixels; none: where forms open).
struct BrowseFormRequest {
  std::u16string statement;   // the command's keyword, for the refusal
  int32_t layout = kBrowseLayoutGrid;
  bool append = false;        // opens on a new record
  std::u16string fieldList;   // the FIELDS text; empty: every field
  bool noAppend = false, noDelete = false, noEdit = false;
  std::u16string name;        // a table or SQL file; empty: the work area
  bool isTable = true;        // the name is a table (else an SQL file)
  bool inFrame = false;
  int32_t frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
};

using BrowseFormOpener = void (*)(const BrowseFormRequest& request);
void SetBrowseFormOpener(BrowseFormOpener opener);  // null: the refusal again
// Opens the form through the registered opener.
void OpenBrowseForm(const BrowseFormRequest& request);

}  // namespace vorn
