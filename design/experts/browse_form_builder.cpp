/*
 * Adapts CFormExpertInfo to the IBrowseFormBuilder interface: each call goes unchanged to a
 * builder held by value, so what the setters gather belongs to that one adapter and must come
 * before its BuildForm or OpenResult. Registration stores only the factory function. No builder
 * exists until that function is called, and each call makes a fresh one that its caller owns.
 */
#include "design/experts/browse_form_builder.h"

#include <memory>

#include "design/experts/form_builder.h"
#include "forms/services/browse_layouts.h"

namespace vorn {

namespace {

class CBrowseFormBuilder final : public IBrowseFormBuilder {
 public:
  void SetRowset(ISupports* rowset) override { builder_.SetRowset(rowset); }
  void SetDataSource(ISupports* query) override { builder_.SetDataSource(query); }
  void AddObject(ISupports* field) override { builder_.AddObject(field); }
  void SetLayoutStyle(int32_t style) override { builder_.SetLayoutStyle(style); }
  void SetPaging(int32_t on) override { builder_.SetPaging(on); }
  void SetTitle(std::u16string_view title) override { builder_.SetTitle(title); }
  bool BuildForm(CDefFormWind* window, const RECT* rect) override { return builder_.BuildForm(window, rect); }
  bool OpenResult(CDefFormWind* window, bool append) override { return builder_.OpenResult(window, append); }

 private:
  CFormExpertInfo builder_;
};

std::unique_ptr<IBrowseFormBuilder> MakeBrowseFormBuilder() { return std::make_unique<CBrowseFormBuilder>(); }

}  // namespace

void RegisterBrowseFormBuilder() { BrowseFormBuilderSlot() = MakeBrowseFormBuilder; }

}  // namespace vorn
