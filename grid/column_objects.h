// The language's faces of a grid's columns: the Columns array a Grid (and a
// list box shown as a grid) answers for `columns`, whose elements are named
// or 1-based numbered GridColumn objects, and CColumnProps, the GridColumn
// object of one source column (its dataLink, editorType, editorControl,
// headingControl, width and parent). Creating a GridColumn over a grid
// appends a source column; storing it in the array under a name links it
// there. A GridColumn whose source column went answers as one without a
// column. RegisterGridColumnClass runs once at start-up.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/objects/object_array.h"
#include "engine/objects/supports.h"
#include "grid/grid_source.h"

namespace vorn {

// Interface 269: the source column behind a GridColumn object.
struct IColumnProps : ISupports {
  virtual IGridSourceColumn* SourceColumn() = 0;
  // The column goes (its source let it go); the object stays empty.
  virtual void ForgetColumn() = 0;
  virtual void SetHolder(ISupports* holder, std::u16string_view name) = 0;
};

class CColumnProps final : public CSupports, public IColumnProps, public IName, public IGetParent {
 public:
  CColumnProps(IGridSourceColumn* column, std::u16string_view name, ISupports* holder);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  IGridSourceColumn* SourceColumn() override { return column_; }
  void ForgetColumn() override { column_ = nullptr; }
  void SetHolder(ISupports* holder, std::u16string_view name) override {
    holder_ = holder;
    name_ = name;
  }
  std::u16string NameText() override { return name_; }
  ISupports* GetParent() override { return holder_; }

  // ---- the members (each stores when `set`, answers the value)
  ISupports* EditorControl();
  ISupports* HeadingControl();
  ISupports* DataLink(ISupports* value, bool set);
  // The dataLink builder: a Field object of the form's queries chosen in
  // the field picker binds the column, through `object`'s member so that
  // a designer records it; 1 when a field was taken.
  int DataLinkBuilder(ISupports* object);
  int32_t EditorType(int32_t value, bool set);
  double Width(double value, bool set);
  ISupports* Grid();

  ISupports* object = nullptr;  // the language object (it holds this)

 private:
  ~CColumnProps() override;
  IGridSourceColumn* column_;
  std::u16string name_;
  ISupports* holder_;  // not counted
};

// The language object of a new GridColumn for a source column, named and
// held by `holder` (the caller's reference).
ISupports* NewColumnProps(IGridSourceColumn* column, std::u16string_view name, ISupports* holder);
// The GridColumn behind a language object, or null.
IColumnProps* ColumnPropsOf(ISupports* object);

// The Columns array: names are upper-cased (unless case-sensitive); a new
// name read or assigned makes an empty element at the end.
class CColumnObjectArray final : public CSupports, public IIndex, public data::IObjectArray, public IName {
 public:
  explicit CColumnObjectArray(ISupports* grid);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  bool IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId, uint32_t flags) override;
  void IndexPutValue(uint32_t innerId, const VarType& value) override;
  void IndexGetValue(uint32_t innerId, VarType& out) override;

  int32_t Size() override { return static_cast<int32_t>(items_.size()); }
  ISupports* Parent() override { return grid_; }
  ISupports* Current(ISupports*, int) override;
  bool Add(const VarType& object) override;
  bool Delete(const VarType& key) override;
  void Insert(int32_t position, const VarType& object) override;
  void Swap(int32_t i, int32_t j) override;
  void Clear() override;
  std::u16string NameText() override { return u"Columns"; }

  // Stores a GridColumn object under a name (the owners' filling); the
  // array takes its own reference.
  void AddNamed(std::u16string_view name, ISupports* object);
  // The element whose GridColumn stands for the source column, or null.
  ISupports* ObjectOfColumn(IGridSourceColumn* column) const;
  ISupports* ItemAt(int32_t index) const;
  ISupports* object = nullptr;  // the language object (it holds this)

 private:
  ~CColumnObjectArray() override;
  std::u16string MapKey(std::u16string_view name) const;
  void Store(int32_t index, ISupports* element);

  ISupports* grid_;  // not counted
  std::vector<ISupports*> items_;  // counted; null for an empty element
  std::vector<std::u16string> names_;
  std::unordered_map<std::u16string, int32_t> map_;
  bool caseSensitive_ = false;
};

// A new Columns array of a grid's language object (the caller's reference).
ISupports* NewColumnObjectArray(ISupports* grid);
CColumnObjectArray* ColumnArrayOf(ISupports* object);

void RegisterGridColumnClass();

}  // namespace vorn
