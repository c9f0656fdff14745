// The form window's layout commands (grid, columnar, form layout and the
// next of them) rebuild a browse or edit form of a table in another layout
// over the same rowset and record; the browse forms register the rebuilder
// at start-up. Without one the commands stay disabled.
//
// The browse forms place their controls through the form builder of the
// experts (IBrowseFormBuilder, made by the maker the experts register at
// start-up); without one a browse form cannot be built.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

class CDefFormWind;
struct ISupports;

using BrowseLayoutRebuilder = void (*)(CDefFormWind& form, int32_t layout);
inline BrowseLayoutRebuilder& BrowseLayoutRebuilderSlot() {
  static BrowseLayoutRebuilder rebuilder = nullptr;
  return rebuilder;
}

// What a browse form asks of the form builder: the rowset (or the query)
// whose fields it shows, the Field objects to place in order, the layout
// (0 columnar, 1 grid, 2 rows), paging with a TabBox, the title; then it
// builds the controls on the form (BuildForm) and opens it (OpenResult, in
// append mode on a new record). Objects given are held by the builder.
struct IBrowseFormBuilder {
  virtual ~IBrowseFormBuilder() = default;
  virtual void SetRowset(ISupports* rowset) = 0;
  virtual void SetDataSource(ISupports* query) = 0;
  virtual void AddObject(ISupports* field) = 0;
  virtual void SetLayoutStyle(int32_t style) = 0;
  virtual void SetPaging(int32_t on) = 0;
  virtual void SetTitle(std::u16string_view title) = 0;
  virtual bool BuildForm(CDefFormWind* window, const RECT* rect) = 0;
  virtual bool OpenResult(CDefFormWind* window, bool append) = 0;
};

using BrowseFormBuilderMaker = std::unique_ptr<IBrowseFormBuilder> (*)();
inline BrowseFormBuilderMaker& BrowseFormBuilderSlot() {
  static BrowseFormBuilderMaker maker = nullptr;
  return maker;
}

}  // namespace vorn
