// The storage behind the language's Array class: CFixedArray, a block of
// value cells with one or more dimensions (sizes kept last dimension first),
// reached by the language object (CAutoDispatch) through IIndex (elements),
// IArrayInfo (literal filling) and the class's property and method records.
// The interpreter's array declarations call NewArrayObject; NEW Array(...)
// reaches NewArrayWithDimensions through the native routine "Array::Array".
// RegisterArrayClass is called once at start-up.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

class CFixedArray final : public CSupports, public IIndex, public IArrayInfo {
 public:
  CFixedArray();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  // IIndex: keys as written (first subscript first); positions are 0-based.
  bool IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId, uint32_t flags) override;
  void IndexPutValue(uint32_t innerId, const VarType& value) override;
  void IndexGetValue(uint32_t innerId, VarType& out) override;
  // IArrayInfo
  void AppendValue(const VarType& value) override;

  // Storage primitives (sizes in storage order: last dimension first).
  void SetDimensions(uint16_t n, const int32_t* sizes);
  int32_t Count() const { return count_; }
  // The default count of fill, scan and copy: the elements from start to the
  // last (count - start + 1), worked out in 64 bits and kept within 32, so
  // that a start at the 32-bit limits reaches the range check unwrapped.
  int32_t CountFrom(int32_t start) const;
  uint16_t DimensionCount() const { return n_; }
  int32_t Rows() const { return n_ == 2 ? sizes_[1] : count_; }
  int32_t Columns() const { return n_ == 2 ? sizes_[0] : 0; }
  // The dimension sizes, last dimension first.
  const std::vector<int32_t>& Sizes() const { return sizes_; }
  CVar* Cells() { return cells_; }
  CVar* ElementAddress(int32_t number);  // from 1; null outside 1 .. count
  int32_t SetSize(int32_t k);
  int32_t Add(const VarType& value);
  int32_t Fill(const VarType& value, int32_t start, int32_t k);
  int32_t Delete(int32_t position, bool rows);
  int32_t Insert(int32_t position, bool rows);
  int32_t Grow(bool row);
  int32_t Resize(int32_t rows, int32_t columns, bool retain);
  int32_t Scan(const VarType& value, int32_t start, int32_t k);
  int32_t Sort(int32_t start, int32_t k, int32_t order);
  int32_t CopyTo(CFixedArray& target, int32_t start, int32_t k, int32_t targetStart);
  int32_t Element(int32_t row, int32_t column, bool columnGiven);
  // "dir" and "dirExt": the directory entries matching the pattern, one row
  // each (5 columns, 9 extended); the attribute letters D, H, S and V widen
  // the search. "fields": the selected table's fields, one row each (name,
  // type, length, decimals). "getFile": the names chosen in the file dialog.
  // Each answers its number of entries (array_files.cpp).
  int32_t FillDirectory(std::u16string_view pattern, std::u16string_view attributes, bool extended);
  int32_t FillFields();
  int32_t GetFile(std::u16string_view pattern, std::u16string_view title, bool mustExist,
                  std::u16string_view fileTypes);
  int32_t Subscript(int32_t element, int32_t which);
  CVar& Extra() { return extra_; }

 private:
  ~CFixedArray() override;
  void Reshape(uint16_t n, const int32_t* sizes);  // new cells, all false
  // Reshape that hands the old block to the caller, who copies from it and
  // frees it. A failure changes nothing and the caller must not touch the
  // array afterwards: reporting the error may have released its last
  // reference (a temporary array on the stack).
  CVar* ReplaceShape(uint16_t n, const int32_t* sizes);
  // Makes the array rows x columns unless it already has two dimensions
  // with at least that many rows and columns.
  void EnsureTable(int32_t rows, int32_t columns);
  void RequireTwoDimensionsAtMost() const;

  CVar* cells_ = nullptr;
  std::vector<uint32_t> strides_;
  std::vector<int32_t> sizes_;
  uint16_t n_ = 1;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  uint16_t elementSize_ = 20;
  CVar extra_{};
};

// A new array object (the language object, holding the caller's reference);
// errors while setting the dimensions pass on with nothing left behind.
ISupports* NewArrayObject(uint16_t n, const int32_t* sizesStorageOrder);
// Sizes given in language order (first dimension first), converted to integers.
ISupports* NewArrayWithDimensions(uint32_t n, CVar* const* sizes);
// The array behind a value, or null when it holds no array.
CFixedArray* ArrayOf(const VarType& cell);
// The rows from the row of element start to the last (0 beyond two dimensions).
int32_t DefaultSortCount(CFixedArray& array, int32_t start);

void RegisterArrayClass();
// The Array class's descriptor (entry 0 of the class registry).
struct ClassDescriptor;
ClassDescriptor& ArrayClassDescriptor();
// The routine "Array::Array" (NEW Array(dimensions ...)) of the built-in
// routine registry.
void NativeNewArray(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
