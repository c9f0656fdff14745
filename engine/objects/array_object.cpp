/*
 * Keeps an array's cells in one block, last subscript running fastest, and runs the language's
 * array methods on it. Size lists are in storage order, last dimension first; ReplaceShape builds
 * a shape on a fresh block, while SetSize changes the length of a one-dimensional array in place.
 * A call from the language enters a Method function, which checks the argument count, fills in
 * defaults and hands over to CFixedArray, where element numbers start at 1. NewArrayObject wraps a
 * new array for the language, both for DECLARE and for the native constructor. RegisterArrayClass
 * hooks up the accessors and, where no handler is registered yet, DECLARE.
 */
#include "engine/objects/array_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/declarations.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/stack.h"
#include "engine/interp/operators.h"
#include "engine/interp/value_text.h"
#include "platform/char_services.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/method_args.h"
#include "engine/objects/native_routines.h"
#include "engine/services/app.h"

namespace vorn {
namespace {

// The cell allocator refuses a block larger than the memory left with 107.
CVar* AllocCells(uint32_t count) {
  try {
    return GetAllocBlockVars().AllocBlock(count);
  } catch (const std::bad_alloc&) {
    ThrowRuntimeError(107);
  }
}

// The row/column choice of "delete", "insert" and "grow": 1 rows, 2 columns.
bool RowFlag(uint32_t argc, CVar* const* args, uint32_t at) {
  // A missing choice means rows; a given one other than 1 or 2 is refused with 193.
  if (argc <= at) return true;
  const int32_t flag = args[at]->ToLong();
  if (flag != 1 && flag != 2) ThrowRuntimeError(193);
  return flag == 1;
}

}  // namespace

CFixedArray::CFixedArray() {
  extra_.Init();
  const int32_t none = 0;
  // With a dimension count of 0 the sizes are not read, and the result is an empty one-dimensional
  // array, so the members are set up before the first method call.
  Reshape(0, &none);
}

CFixedArray::~CFixedArray() {
  GetAllocBlockVars().FreeBlock(cells_);
  extra_.Release();
}

// Each id is answered with the pointer of a different base, so a caller must cast back through
// that same base, as AsArray does. No reference is taken here.
ISupports* CFixedArray::QueryInterface(int id) {
  switch (id) {
    case kIidEnumerator: return static_cast<CSupports*>(this);
    case kIidArray: return static_cast<IArrayInfo*>(this);
    case kIidIndex: return static_cast<IIndex*>(this);
    default: return nullptr;
  }
}

// ---- shape ----

void CFixedArray::Reshape(uint16_t n, const int32_t* sizes) {
  // The old contents are dropped, not copied. Callers that want to keep them use ReplaceShape and
  // copy before freeing.
  if (CVar* old = ReplaceShape(n, sizes)) GetAllocBlockVars().FreeBlock(old);
}

// Installs a new shape on a fresh block and returns the old block, which the caller then owns and
// must free. The size checks and the allocation come before the first member is assigned, so an
// error leaves the array as it was. Three rows by four columns arrive as {4, 3} and give strides
// {1, 4, 12}, sizes {4, 3, 0} and a count of 12.
CVar* CFixedArray::ReplaceShape(uint16_t n, const int32_t* sizes) {
  std::vector<uint32_t> strides;
  std::vector<int32_t> kept;
  uint32_t product = 0;
  // No dimensions, or a single one of size 0, both mean the empty one-dimensional array. A zero in
  // a shape of two or more dimensions is an error instead.
  if (n == 0 || (n == 1 && sizes[0] == 0)) {
    n = 1;
    strides = {1, 0};
    kept = {0, 0};
  } else {
    uint64_t running = 1;
    strides.push_back(1);
    for (uint16_t i = 0; i < n; ++i) {
      if (sizes[i] < 1) ThrowRuntimeError(193);
      running *= uint32_t(sizes[i]);
      // Checked on each round so that the product cannot overflow: it is below 2^32 before it is
      // multiplied by a size below 2^31, which still fits in 64 bits.
      if (running >= 0xFFFFFFFEu) ThrowRuntimeError(193);
      strides.push_back(uint32_t(running));
      kept.push_back(sizes[i]);
    }
    kept.push_back(0);
    // A cell counts as 20 bytes and the block's byte size must stay below the 32-bit limit, which
    // allows at most 214748364 cells. That also makes the casts to int32_t below lossless.
    if (running * 20 >= 0xFFFFFFFEu) ThrowRuntimeError(193);
    product = uint32_t(running);
  }
  // An empty array still gets four cells. SetSize grows from the current capacity by half, and
  // from 0 that step would be (0 + 1) / 2 = 0 and its loop would not end.
  const int32_t capacity = product == 0 ? 4 : int32_t(product);
  CVar* cells = AllocCells(uint32_t(capacity));
  CVar* old = cells_;
  cells_ = cells;
  strides_ = std::move(strides);
  sizes_ = std::move(kept);
  n_ = n;
  count_ = int32_t(product);
  capacity_ = capacity;
  elementSize_ = 20;
  return old;
}

void CFixedArray::SetDimensions(uint16_t n, const int32_t* sizes) { Reshape(n, sizes); }

void CFixedArray::RequireTwoDimensionsAtMost() const {
  if (n_ > 2) ThrowRuntimeError(283);
}

// Takes a number from 1 in storage order and answers null outside the array. The address goes
// stale once the array is reshaped or its block is resized.
CVar* CFixedArray::ElementAddress(int32_t number) {
  return number >= 1 && number <= count_ ? &cells_[number - 1] : nullptr;
}

// ---- IIndex ----

bool CFixedArray::IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId, uint32_t) {
  // Fewer keys than dimensions are accepted, so a single key counts elements in storage order
  // whatever the shape.
  if (count > strides_.size()) return false;
  int64_t position = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const int64_t key = AsCVar(keys[count - 1 - i])->ToLong();  // storage order: last subscript first
    // In an array of three rows by four columns, [2, 3] gives (3 - 1) * 1 + (2 - 1) * 4 = 6, the
    // seventh cell counted from 0.
    position += (key - 1) * int64_t(strides_[i]);
  }
  if (position < 0 || position >= count_) return false;
  *innerId = uint32_t(position);
  return true;
}

void CFixedArray::IndexPutValue(uint32_t innerId, const VarType& value) {
  // The id counts from 0, unlike element numbers. It is checked again here, so an id obtained
  // before the array shrank is refused rather than used.
  if (innerId >= uint32_t(count_)) ThrowRuntimeError(193);
  AssignValue(value, cells_[innerId]);
}

void CFixedArray::IndexGetValue(uint32_t innerId, VarType& out) {
  if (innerId >= uint32_t(count_)) ThrowRuntimeError(193);
  AssignValue(cells_[innerId], out);
}

void CFixedArray::AppendValue(const VarType& value) { Add(value); }

// ---- storage primitives ----

int32_t CFixedArray::CountFrom(int32_t start) const {
  // The number of elements from start to the end: 7 for start 4 of 10. The sum is done in 64 bits
  // because a start near INT32_MIN would overflow; an out-of-range start is left for Fill and Scan
  // to refuse.
  return int32_t(std::clamp<int64_t>(int64_t(count_) - start + 1, INT32_MIN, INT32_MAX));
}

// Changes the length of a one-dimensional array and keeps the elements that still fit. More
// dimensions are refused with 315, since a bare length does not say which dimension should change.
int32_t CFixedArray::SetSize(int32_t k) {
  if (k < 0) ThrowRuntimeError(193);
  if (n_ > 1) ThrowRuntimeError(315);
  // Capacity grows by half at a time, 4, 6, 9, 14 and so on, so that repeated calls of Add do not
  // resize the block each time.
  if (k > capacity_) {
    int64_t capacity = capacity_;
    while (capacity < k) capacity += (capacity + 1) / 2;
    // If the rounded-up capacity would pass the byte limit, the exact length is tried instead;
    // only a length that is itself too large is an error.
    if (capacity * 20 >= 0xFFFFFFFEll) capacity = k;
    if (int64_t(k) * 20 >= 0xFFFFFFFEll) ThrowRuntimeError(193);
    try {
      cells_ = GetAllocBlockVars().ResizeBlock(cells_, uint32_t(capacity));
    } catch (const std::bad_alloc&) {
      ThrowRuntimeError(107);
    }
    // Recorded only after the block was resized, so a failed allocation leaves the capacity
    // matching the old block.
    capacity_ = int32_t(capacity);
  }
  if (k < count_) {
    // Length 0 goes back to the small starting block. Reshape has then set the count, sizes and
    // strides itself, hence the early return.
    if (k == 0) {
      const int32_t none = 0;
      Reshape(1, &none);
      return 0;
    }
    // The cells cut off stay within the capacity, so they are released and initialised again;
    // otherwise a later growth would bring the old values back.
    for (int32_t i = k; i < count_; ++i) {
      cells_[i].Release();
      cells_[i].Init();
    }
  }
  // With one dimension the count, the first size and the second stride are the same number and
  // must change together.
  count_ = k;
  sizes_[0] = k;
  strides_[1] = uint32_t(k);
  return k;
}

int32_t CFixedArray::Add(const VarType& value) {
  // SetSize throws for more than one dimension, so nothing is written in that case. The last cell
  // is looked up afterwards because the block may have moved.
  SetSize(count_ + 1);
  AssignValue(value, cells_[count_ - 1]);
  return count_;
}

int32_t CFixedArray::Fill(const VarType& value, int32_t start, int32_t k) {
  RequireTwoDimensionsAtMost();
  // The sum is taken in 64 bits so that a huge count cannot wrap past the check. Start 8 with
  // count 3 just fits 10 elements: 8 + 3 - 1 = 10.
  if (start < 1 || start > count_ || k < 1 || int64_t(start) + k - 1 > count_) ThrowRuntimeError(193);
  // The run follows storage order, so in a two-dimensional array it carries on from the end of one
  // row into the next.
  for (int32_t i = start - 1; i < start - 1 + k; ++i) AssignValue(value, cells_[i]);
  return k;
}

// The shape and count stay the same: what follows the deleted part moves up, and the freed places
// at the end are cleared.
int32_t CFixedArray::Delete(int32_t position, bool rows) {
  RequireTwoDimensionsAtMost();
  const int32_t limit = rows ? Rows() : Columns();
  if (position < 1 || position > limit) ThrowRuntimeError(193);
  if (n_ == 1) {
    // The position counts from 1, so cells_[position] is the element after the deleted one.
    // Deleting 2 from A B C D gives A C D and a cleared cell.
    for (int32_t i = position; i < count_; ++i) AssignValue(cells_[i], cells_[i - 1]);
    cells_[count_ - 1].Release();
    cells_[count_ - 1].Init();
  } else if (rows) {
    const int32_t c = Columns();
    // Starts at the first cell of the row after the deleted one. With three columns, deleting row
    // 1 copies cell 3 to cell 0, cell 4 to cell 1 and so on.
    for (int32_t i = position * c; i < count_; ++i) AssignValue(cells_[i], cells_[i - c]);
    for (int32_t i = count_ - c; i < count_; ++i) {
      cells_[i].Release();
      cells_[i].Init();
    }
  } else {
    const int32_t c = Columns();
    // Each row closes its own gap, so the cleared cells form the last column.
    for (int32_t r = 0; r < Rows(); ++r) {
      CVar* row = cells_ + int64_t(r) * c;
      for (int32_t i = position; i < c; ++i) AssignValue(row[i], row[i - 1]);
      row[c - 1].Release();
      row[c - 1].Init();
    }
  }
  return 1;
}

// The counterpart of Delete, also without a change of size: the last element, row or column is
// pushed out and lost. To keep it, the array must be grown first.
int32_t CFixedArray::Insert(int32_t position, bool rows) {
  RequireTwoDimensionsAtMost();
  const int32_t limit = rows ? Rows() : Columns();
  if (position < 1 || position > limit) ThrowRuntimeError(193);
  if (n_ == 1) {
    // Runs from the end backwards so that a cell is copied before it is overwritten. Inserting at
    // 2 in A B C D gives A, a cleared cell, B, C.
    for (int32_t i = count_ - 1; i >= position; --i) AssignValue(cells_[i - 1], cells_[i]);
    cells_[position - 1].Release();
    cells_[position - 1].Init();
  } else if (rows) {
    const int32_t c = Columns();
    for (int32_t i = count_ - 1; i >= position * c; --i) AssignValue(cells_[i - c], cells_[i]);
    for (int32_t i = (position - 1) * c; i < position * c; ++i) {
      cells_[i].Release();
      cells_[i].Init();
    }
  } else {
    const int32_t c = Columns();
    for (int32_t r = 0; r < Rows(); ++r) {
      CVar* row = cells_ + int64_t(r) * c;
      // Again from the right, within one row, so the value pushed out of its last column does not
      // spill into the next row.
      for (int32_t i = c - 1; i >= position; --i) AssignValue(row[i - 1], row[i]);
      row[position - 1].Release();
      row[position - 1].Init();
    }
  }
  return 1;
}

// Adds one row or one column at the end. A one-dimensional array gains an element for a row, and
// becomes two-dimensional with its elements as the first column when a column is added.
int32_t CFixedArray::Grow(bool row) {
  RequireTwoDimensionsAtMost();
  if (row) {
    if (n_ == 1) {
      SetSize(count_ + 1);
      return 1;
    }
    const int32_t c = Columns(), r = Rows() + 1;
    // The column count is unchanged, so the plain storage-order copy already leaves each cell in
    // its row and column.
    Resize(r, c, false);
    return c;
  }
  // An empty array counts as one row here, because ReplaceShape refuses a size of 0 among two
  // dimensions.
  const int32_t r = n_ == 1 ? std::max(count_, 1) : Rows();
  const int32_t oldColumns = n_ == 1 ? 1 : Columns();
  const int32_t oldCount = count_;
  const bool wasOneDimensional = n_ == 1;
  const int32_t sizes[2] = {oldColumns + 1, r};
  CVar* old = ReplaceShape(2, sizes);
  // The stride widens by one, so cells cannot be copied straight across. From two columns to
  // three, old cell 3 is row 1, column 1 counted from 0, and lands in cell 1 * 3 + 1 = 4.
  for (int32_t i = 0; i < oldCount; ++i) {
    const int32_t rr = i / oldColumns, cc = i % oldColumns;
    AssignValue(old[i], cells_[int64_t(rr) * (oldColumns + 1) + cc]);
  }
  GetAllocBlockVars().FreeBlock(old);
  return wasOneDimensional ? oldCount : r;
}

// Zero columns asks for a one-dimensional array. Taking A B / C D to two rows of three columns
// gives A B _ / C D _ with retain, and A B C / D _ _ without it. The answer is the new element
// count.
int32_t CFixedArray::Resize(int32_t rows, int32_t columns, bool retain) {
  RequireTwoDimensionsAtMost();
  if (rows < 1 || columns < 0) ThrowRuntimeError(193);
  // The new shape is made on a fresh block, so that a failure leaves the old
  // shape and cells in place.
  const uint16_t oldN = n_;
  const int32_t oldCount = count_;
  // Read before ReplaceShape, after which Rows and Columns describe the new shape.
  const int32_t oldRows = Rows(), oldColumns = Columns();
  CVar* old;
  if (columns == 0) {
    old = ReplaceShape(1, &rows);
  } else {
    const int32_t sizes[2] = {columns, rows};
    old = ReplaceShape(2, sizes);
  }
  // n_ is already the new dimension count, so a one-dimensional result is filled in storage order
  // even with retain.
  if (retain && n_ == 2) {
    const int32_t keepRows = std::min(rows, oldRows);
    // A former one-dimensional array is taken as a single column, so its elements go down the
    // first column of the new shape.
    const int32_t oc = oldN == 2 ? oldColumns : 1;
    const int32_t keepColumns = std::min(columns, oc);
    for (int32_t r = 0; r < keepRows; ++r)
      for (int32_t c = 0; c < keepColumns; ++c)
        AssignValue(old[int64_t(r) * oc + c], cells_[int64_t(r) * columns + c]);
  } else {
    const int32_t keep = std::min(oldCount, count_);
    for (int32_t i = 0; i < keep; ++i) AssignValue(old[i], cells_[i]);
  }
  GetAllocBlockVars().FreeBlock(old);
  return count_;
}

// Answers the number of the first matching element, or 0. A start beyond the end is an error, so
// an empty array is refused here whatever the count.
int32_t CFixedArray::Scan(const VarType& value, int32_t start, int32_t k) {
  RequireTwoDimensionsAtMost();
  if (start < 1 || start > count_ || k < 0 || int64_t(start) + k - 1 > count_) ThrowRuntimeError(193);
  const uint32_t kind = value.Flags() & 0xFF;
  // The language's "=": SET EXACT decides whether a longer text matches.
  const bool exact = GetSetState().switches[kSetExact] != 0;
  for (int32_t i = start - 1; i < start - 1 + k; ++i) {
    // A cell whose kind shares no bit with the value's kind is passed over without being compared,
    // so mixed arrays can be searched.
    if ((cells_[i].Flags() & 0xFF & kind) == 0) continue;
    if (CompareValues(cells_[i], value, exact) == kCompareEqual) return i + 1;
  }
  return 0;
}

int32_t CFixedArray::Element(int32_t row, int32_t column, bool columnGiven) {
  RequireTwoDimensionsAtMost();
  if (n_ == 1) {
    if (columnGiven) RaiseError(193);  // when ignored, the answer is the row
    return row;
  }
  if (row < 1 || row > Rows() || column < 1 || column > Columns()) ThrowRuntimeError(193);
  // Row 2, column 3 of four columns is element (2 - 1) * 4 + 3 = 7.
  return (row - 1) * Columns() + column;
}

int32_t CFixedArray::Subscript(int32_t element, int32_t which) {
  RequireTwoDimensionsAtMost();
  if (element < 1 || element > count_ || which < 1 || which > n_) ThrowRuntimeError(193);
  if (n_ == 1) return element;
  const int32_t c = Columns();
  // The inverse of Element, 1 asking for the row and 2 for the column. Element 7 of four columns
  // gives (7 + 3) / 4 = 2 and (7 + 3) % 4 + 1 = 3.
  return which == 1 ? (element + c - 1) / c : (element + c - 1) % c + 1;
}

// ---- sorting ----

namespace {

int Sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// Floating keys compare by their first `precision` significant digits.
int CompareNumbersToPrecision(double a, double b, int precision) {
  // Zero is settled by sign alone. It prints with exponent 0 and would otherwise rank above 0.5,
  // whose exponent is -1.
  if (a == 0 || b == 0) {
    if (a == 0 && b == 0) return 0;
    return a == 0 ? -Sign(b) : Sign(a);
  }
  if (Sign(a) != Sign(b)) return Sign(a) < Sign(b) ? -1 : 1;
  char left[64], right[64];
  // This format puts one nonzero digit before the point, so the exponents decide first and the
  // digits matter only when they agree.
  std::snprintf(left, sizeof left, "%.19e", std::fabs(a));
  std::snprintf(right, sizeof right, "%.19e", std::fabs(b));
  const int el = std::atoi(std::strchr(left, 'e') + 1), er = std::atoi(std::strchr(right, 'e') + 1);
  int result = 0;
  if (el != er) {
    result = el < er ? -1 : 1;
  } else {
    // Digits: the one before the point, then those after it.
    std::string dl = std::string(1, left[0]) + std::string(left + 2, 19);
    std::string dr = std::string(1, right[0]) + std::string(right + 2, 19);
    // Digits are cut off, not rounded: at precision 3, 1.2345 and 1.2399 both compare as 123 and
    // are equal.
    const int n = std::clamp(precision, 1, 20);
    const int c = dl.compare(0, size_t(n), dr, 0, size_t(n));
    result = c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  // The magnitudes were compared, so the answer turns round for negative numbers: 2 is above 1,
  // but -2 is below -1.
  return a < 0 ? -result : result;
}

// The comparison of two keys under the reference type; 5 when either is null.
int CompareKeys(const CVar& a, const CVar& b, uint32_t referenceKind, int precision) {
  if (a.Is(kFlagNullKind) || b.Is(kFlagNullKind)) return kCompareIncomparable;
  if (referenceKind & kFlagNumeric) {
    // Two integers compare exactly; the precision setting counts only when at least one key is not
    // an integer.
    if (a.type == kTypeInteger && b.type == kTypeInteger) return a.Int() < b.Int() ? -1 : a.Int() > b.Int() ? 1 : 0;
    return CompareNumbersToPrecision(a.ToDouble(), b.ToDouble(), precision);
  }
  if (referenceKind & kFlagCharacter) {
    // Both texts are lowered first, so keys that differ only in case are equal and keep their
    // order.
    const int c = LocaleCompareText(LowerText(a.View()), LowerText(b.View()), false);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  if (referenceKind & kFlagDate) return a.ToDate() < b.ToDate() ? -1 : a.ToDate() > b.ToDate() ? 1 : 0;
  const int x = a.Int() != 0, y = b.Int() != 0;
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

// Sorts whole rows by one column; start names both the first row and the key column, and k counts
// rows. Order 0 is ascending, 1 descending.
int32_t CFixedArray::Sort(int32_t start, int32_t k, int32_t order) {
  RequireTwoDimensionsAtMost();
  if (order != 0 && order != 1) ThrowRuntimeError(192);
  const int32_t columns = n_ == 2 ? Columns() : 1;
  const int32_t rows = n_ == 2 ? Rows() : count_;
  if (start < 1 || start > count_ || k < 0 || k > rows) ThrowRuntimeError(193);
  if (k == 0) return 0;
  // With four columns, start 7 gives row 6 / 4 = 1 and column 6 % 4 = 2 counted from 0: sorting
  // begins at the second row and goes by the third column.
  const int32_t firstRow = (start - 1) / columns;
  const int32_t keyColumn = (start - 1) % columns;
  // A count above the total number of rows was refused, but one that merely runs past the last row
  // is cut to the rows left.
  k = std::min(k, rows - firstRow);
  const CVar& reference = cells_[start - 1];
  const uint32_t referenceKind = reference.Flags() & 0xFF;
  for (int32_t r = firstRow; r < firstRow + k; ++r)
    if ((cells_[int64_t(r) * columns + keyColumn].Flags() & 0xFF & referenceKind) == 0)
      RaiseErrorArg(163, TypeLetter(reference, true));
  if ((referenceKind & 0x0F) == 0) return 1;
  const int precision = GetSetState().precision;
  // A merge sort over row numbers: it never leaves its bounds, whatever the
  // comparison answers for null keys (which count as the greater one).
  std::vector<int32_t> order1(static_cast<size_t>(k)), scratch(static_cast<size_t>(k));
  // Row numbers are sorted instead of cells, so wide rows are moved only once, at the end.
  for (int32_t i = 0; i < k; ++i) order1[size_t(i)] = firstRow + i;
  auto greater = [&](int32_t x, int32_t y) {
    const int c = CompareKeys(cells_[int64_t(x) * columns + keyColumn], cells_[int64_t(y) * columns + keyColumn],
                              referenceKind, precision);
    // A null on either side answers true in both sort orders, and the merge then takes the row
    // from the right-hand run first.
    if (c == kCompareIncomparable) return true;
    // Equal keys answer false, so the left row goes first and rows with equal keys keep their
    // order.
    return order == 1 ? c < 0 : c > 0;
  };
  for (size_t width = 1; width < size_t(k); width *= 2) {
    for (size_t lo = 0; lo < size_t(k); lo += 2 * width) {
      // The limits are cut to k for a last run that is short or has no partner; with mid equal to
      // hi it is simply copied.
      const size_t mid = std::min(lo + width, size_t(k)), hi = std::min(lo + 2 * width, size_t(k));
      size_t i = lo, j = mid, out = lo;
      while (i < mid && j < hi) scratch[out++] = greater(order1[i], order1[j]) ? order1[j++] : order1[i++];
      while (i < mid) scratch[out++] = order1[i++];
      while (j < hi) scratch[out++] = order1[j++];
    }
    // The merged order becomes the input of the next, doubled width. The other vector is
    // overwritten in full, so its old contents do not matter.
    order1.swap(scratch);
  }
  // Rearrange whole rows: move the cells into a fresh row block in order.
  std::vector<CVar> moved(size_t(k) * size_t(columns));
  // The bytes are moved directly, without AssignValue. The sorted rows are the same rows in
  // another order, so each cell lands in the block exactly once.
  for (int32_t i = 0; i < k; ++i)
    std::memcpy(static_cast<void*>(&moved[size_t(i) * columns]), &cells_[int64_t(order1[size_t(i)]) * columns],
                sizeof(CVar) * size_t(columns));
  std::memcpy(static_cast<void*>(&cells_[int64_t(firstRow) * columns]), moved.data(), sizeof(CVar) * moved.size());
  return 1;
}

int32_t CFixedArray::CopyTo(CFixedArray& target, int32_t start, int32_t k, int32_t targetStart) {
  // Both ranges must fit before anything is copied, and the target is not grown. Only element
  // numbers count, so the two arrays may differ in shape.
  if (start < 1 || start > count_ || targetStart < 1 || targetStart > target.count_ || k < 1 ||
      int64_t(start) + k - 1 > count_ || int64_t(targetStart) + k - 1 > target.count_)
    ThrowRuntimeError(193);
  for (int32_t i = 0; i < k; ++i) AssignValue(cells_[start - 1 + i], target.cells_[targetStart - 1 + i]);
  return k;
}

// ---- the language class ----

int32_t DefaultSortCount(CFixedArray& array, int32_t start);

namespace {

// The pointer must be the one QueryInterface gives for kIidArray. The step through IArrayInfo
// undoes that cast, since CFixedArray has several bases that lead to ISupports.
CFixedArray* AsArray(ISupports* iface) { return static_cast<CFixedArray*>(static_cast<IArrayInfo*>(iface)); }

intptr_t SizeAccessor(ISupports* iface, AccessorValue* value, int set) {
  CFixedArray* array = AsArray(iface);
  if (set) array->SetSize(value->integer);
  // Read after a possible change, so a set also reports the length now in force.
  value->integer = array->Count();
  return 0;
}
intptr_t DimensionsAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = AsArray(iface)->DimensionCount();
  return 0;
}

int32_t IntArg(uint32_t argc, CVar* const* args, uint32_t at, int32_t fallback) {
  return argc > at ? args[at]->ToLong() : fallback;
}

void MethodAdd(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CheckMaxArgs(argc, 1);
  result.SetInt(AsArray(t)->Add(*args[0]));
}
void MethodDelete(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CheckMaxArgs(argc, 2);
  const bool rows = RowFlag(argc, args, 1);
  result.SetInt(AsArray(t)->Delete(args[0]->ToLong(), rows));
}
void MethodInsert(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CheckMaxArgs(argc, 2);
  const bool rows = RowFlag(argc, args, 1);
  result.SetInt(AsArray(t)->Insert(args[0]->ToLong(), rows));
}
void MethodElement(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CheckMaxArgs(argc, 2);
  // The column defaults to 1, and argc tells Element whether it was really given, which it objects
  // to in a one-dimensional array.
  result.SetInt(AsArray(t)->Element(args[0]->ToLong(), IntArg(argc, args, 1, 1), argc > 1));
}
void MethodFill(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CheckMaxArgs(argc, 3);
  CFixedArray* a = AsArray(t);
  const int32_t start = IntArg(argc, args, 1, 1);
  // The default count depends on the start, so without one the fill runs from there to the last
  // element.
  result.SetInt(a->Fill(*args[0], start, IntArg(argc, args, 2, a->CountFrom(start))));
}
void MethodGrow(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CheckMaxArgs(argc, 1);
  const bool row = RowFlag(argc, args, 0);
  result.SetInt(AsArray(t)->Grow(row));
}
void MethodResize(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CheckMaxArgs(argc, 3);
  CFixedArray* a = AsArray(t);
  // The retain flag is a number or a logical value.
  const bool retain = argc > 2 && (args[2]->Is(kFlagNumeric) ? args[2]->ToDouble() != 0 : args[2]->ToLogical() != 0);
  result.SetInt(a->Resize(args[0]->ToLong(), IntArg(argc, args, 1, a->Columns()), retain));
}
void MethodScan(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CheckMaxArgs(argc, 3);
  CFixedArray* a = AsArray(t);
  // Scan would refuse start 1 in an empty array, so a search with the value alone answers 0 here.
  // With an explicit start the error remains.
  if (argc == 1 && a->Count() == 0) {
    result.SetInt(0);
    return;
  }
  const int32_t start = IntArg(argc, args, 1, 1);
  result.SetInt(a->Scan(*args[0], start, IntArg(argc, args, 2, a->CountFrom(start))));
}
void MethodSubscript(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 2);
  CheckMaxArgs(argc, 2);
  result.SetInt(AsArray(t)->Subscript(args[0]->ToLong(), args[1]->ToLong()));
}

// The text of an optional argument, empty when it is absent.
std::u16string TextArg(uint32_t argc, CVar* const* args, uint32_t at) {
  return argc > at ? ValueText(*args[at]) : std::u16string();
}

// The method table holds plain function pointers, so the choice between "dir" and "dirExt" is made
// by the template argument.
template <bool Extended>
void MethodDir(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMaxArgs(argc, 2);
  // Missing texts arrive empty, which FillDirectory takes as the pattern *.* and no extra
  // attributes. The temporary strings live until the call is over, so the views passed stay valid.
  result.SetInt(AsArray(t)->FillDirectory(TextArg(argc, args, 0), TextArg(argc, args, 1), Extended));
}

void MethodFields(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckMaxArgs(argc, 0);
  result.SetInt(AsArray(t)->FillFields());
}

void MethodGetFile(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMaxArgs(argc, 4);
  // Only a missing pattern becomes *.*; an empty one is passed on as it is. A missing flag below
  // counts as true.
  const std::u16string pattern = argc > 0 ? ValueText(*args[0]) : u"*.*";
  // The flag is a logical value or a number.
  const bool mustExist =
      argc <= 2 || (args[2]->Is(kFlagNumeric) ? args[2]->ToDouble() != 0 : args[2]->ToLogical() != 0);
  result.SetInt(AsArray(t)->GetFile(pattern, TextArg(argc, args, 1), mustExist, TextArg(argc, args, 3)));
}

void MethodSort(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMaxArgs(argc, 3);
  CFixedArray* a = AsArray(t);
  const int32_t start = IntArg(argc, args, 0, 1);
  // Without a count, sorting runs to the last row; without an order it is ascending.
  result.SetInt(a->Sort(start, argc > 1 ? args[1]->ToLong() : DefaultSortCount(*a, start), IntArg(argc, args, 2, 0)));
}


// clang-format off
const uint16_t kArrayMembers[] = {kRecordClassName, kRecordBaseClassName, 2, 3, kEndOfMembers};
const uint32_t kIntegerResult[] = {kTypeInteger};
// Shared by the whole method table, so the argument counts are checked in the methods themselves.
const MethodSignature kAnyArguments = {1 | 0x8000, kIntegerResult};
const MethodRecord kArrayMethods[] = {
    //  name           interface  entry            signature        kind text
    {-1, u"add",       kIidArray, MethodAdd,       &kAnyArguments,  0,   0},  // 34
    {-1, u"delete",    kIidArray, MethodDelete,    &kAnyArguments,  0,   0},  // 23
    {-1, u"dir",       kIidArray, MethodDir<false>, &kAnyArguments, 0,   0},  // 26
    {-1, u"dirExt",    kIidArray, MethodDir<true>, &kAnyArguments,  0,   0},  // 27
    {-1, u"element",   kIidArray, MethodElement,   &kAnyArguments,  0,   0},  // 29
    {-1, u"fields",    kIidArray, MethodFields,    &kAnyArguments,  0,   0},  // 11
    {-1, u"fill",      kIidArray, MethodFill,      &kAnyArguments,  0,   0},  // 22
    {-1, u"getFile",   kIidArray, MethodGetFile,   &kAnyArguments,  0,   0},  // 35
    {-1, u"grow",      kIidArray, MethodGrow,      &kAnyArguments,  0,   0},  // 28
    {-1, u"insert",    kIidArray, MethodInsert,    &kAnyArguments,  0,   0},  // 24
    {-1, u"resize",    kIidArray, MethodResize,    &kAnyArguments,  0,   0},  // 30
    {-1, u"scan",      kIidArray, MethodScan,      &kAnyArguments,  0,   0},  // 31
    {-1, u"sort",      kIidArray, MethodSort,      &kAnyArguments,  0,   0},  // 32
    {-1, u"subscript", kIidArray, MethodSubscript, &kAnyArguments,  0,   0},  // 33
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
const int32_t kArrayEvents[] = {kEndOfEvents};
// clang-format on
ClassDescriptor arrayClass = {u"Array", kArrayMembers, kArrayMethods, kArrayEvents, nullptr};

}  // namespace

ClassDescriptor& ArrayClassDescriptor() { return arrayClass; }

// Returns an object with a reference that the caller must release, as OpDeclare and NativeNewArray
// do once it is stored.
ISupports* NewArrayObject(uint16_t n, const int32_t* sizesStorageOrder) {
  auto* array = new CFixedArray();
  try {
    array->SetDimensions(n, sizesStorageOrder);
  } catch (...) {
    // A bad size or a failed allocation throws from SetDimensions; without this release the
    // half-made array would leak.
    array->Release();
    throw;
  }
  CAutoDispatch* object = NewClassObject(static_cast<CSupports*>(array), ClassMapOf(arrayClass));
  // Drops the creation reference, leaving the class object to keep the array alive.
  array->Release();
  return static_cast<CBDispatchBag*>(object)->Self();
}

ISupports* NewArrayWithDimensions(uint32_t n, CVar* const* sizes) {
  // One element even for no sizes, so that the data pointer can be read; the result is then an
  // empty array.
  std::vector<int32_t> storage(n ? n : 1, 0);
  // The sizes come in written order and are stored reversed: 3, 4 becomes {4, 3}.
  for (uint32_t i = 0; i < n; ++i) storage[n - 1 - i] = sizes[i]->ToLong();
  return NewArrayObject(uint16_t(n), storage.data());
}

int32_t DefaultSortCount(CFixedArray& array, int32_t start) {
  // More than two dimensions are left for Sort to refuse, which it does before looking at the
  // count.
  if (array.DimensionCount() > 2) return 0;
  const int32_t columns = array.DimensionCount() == 2 ? array.Columns() : 1;
  const int32_t rows = array.DimensionCount() == 2 ? array.Rows() : array.Count();
  // In 64 bits: a start near the 32-bit limits is refused by the sort, not
  // wrapped here.
  const int64_t count = int64_t(rows) - (int64_t(start) + columns - 1) / columns + 1;
  return int32_t(std::clamp<int64_t>(count, 0, INT32_MAX));
}

CFixedArray* ArrayOf(const VarType& cell) {
  if (!cell.Is(kFlagObjectKind)) return nullptr;
  auto* info = QueryAs<IArrayInfo>(cell.Ptr<ISupports>(0), kIidArray);
  // Null also when the interface belongs to an object of another class, so callers must check the
  // result.
  return info ? dynamic_cast<CFixedArray*>(info) : nullptr;
}

namespace {

// DECLARE (204): per declaration, from the top: the dimension count, the
// dimensions, the name id; under them all the declaration count. PUBLIC
// ARRAY sets the public flag and runs this handler.
void OpDeclare() {
  // The flag is cleared as it is read, so an error further down cannot make a later DECLARE
  // public.
  const bool makePublic = std::exchange(PublicArrayFlag(), false);
  RequireFrameCells(1);
  const int32_t declarations = CountOf(*Regs.sp);
  VmDrop();
  for (int32_t d = 0; d < declarations; ++d) {
    RequireFrameCells(1);
    const int32_t n = CountOf(*Regs.sp);
    VmDrop();
    if (n < 0 || n > 255) ThrowRuntimeError(101);
    // The n dimensions and the name id beneath them must be there before the popping starts.
    RequireFrameCells(int64_t{n} + 1);
    std::vector<int32_t> sizes(size_t(n ? n : 1), 0);
    // The last dimension is on top: popping gives storage order.
    for (int32_t i = 0; i < n; ++i) {
      sizes[size_t(i)] = Regs.sp->ToLong();
      VmDrop();
    }
    const auto nameId = static_cast<uint16_t>(CountOf(*Regs.sp));
    VmDrop();
    const NameEntry* entry = NameTableEntry(nameId);
    // System variables are skipped only after their operands are popped, so the next declaration
    // is found on top of the stack.
    if (entry && (entry->flags & kVarSystem)) continue;
    // Made before the variable is touched, so a bad size throws while the old value is still in
    // place.
    ISupports* array = NewArrayObject(uint16_t(n), sizes.data());
    if (makePublic) {
      // The PUBLIC name-list handler declares it (and checks its saves).
      VmPushRaw(nameId);
      VmPushRaw(1);
      OpcodeHandlerTable[OP_PUBLIC]();
    }
    // Looked up after the PUBLIC handler has run, so that the array goes into the variable just
    // declared.
    CVar* cell = VariableForAssignment(nameId, false);
    cell->SetObject(array);
    array->Release();
  }
  Interp().restartPoint = Regs.pc + 2;
  App().InterruptCheck();
}

}  // namespace

void RegisterArrayClass() {
  // DECLARE is the array family's until the short-command family takes it.
  if (!OpcodeHasHandler(OP_DECLARE)) RegisterOpcodeHandler(OP_DECLARE, OpDeclare);
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterInterfaceOperation(kIidArray, 20, SizeAccessor);
  RegisterInterfaceOperation(kIidArray, 21, DimensionsAccessor);
}

void NativeNewArray(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  ISupports* object = NewArrayWithDimensions(argc, args);
  result.SetObject(object);
  // The result cell has been given the object, so the creation reference is dropped here; keeping
  // it would leak the array.
  object->Release();
}

}  // namespace vorn
