/*
 * Decides which records of a cursor a scan lets through. A filter comes as a flat byte tree, a
 * callback or both; AddFilter compiles the tree once into indexed nodes and files the entry by
 * priority. ScreenRecord runs the active entries over a record's bytes, stops at the first refusal
 * and remembers the record that passed, so changes to the filters must clear that memory. The tree
 * writer at the end does the reverse of compiling: nodes are added children first, and Finish lays
 * them out in the byte form that Compile reads.
 */
#include "vxe/filter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vxe/dbf_table.h"
#include "vxe/filter_chain.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {

// A tree as the evaluator runs it: nodes by index, the root at 0, each
// field read by its offset in the record and each constant converted once.
class CompiledTree {
 public:
  // kOk, or the result that refuses the tree.
  Result Compile(const uint8_t* tree, const Cursor& c);
  // Needs a successful Compile before it, since both ways start from node 0. A root that yields
  // null, a number or a text counts as false, so the record is refused.
  bool Passes(const uint8_t* record) const {
    return numberTest_ ? PassesNumberTest(record) : Truth(Evaluate(0, record));
  }

 private:
  // What a node yields for one record. Dates travel as day numbers and timestamps as milliseconds,
  // both under kNumber. `text` is borrowed from the record or from a constant node, so a Value
  // must not outlive either.
  struct Value {
    enum Kind : uint8_t { kNull, kBool, kNumber, kText } kind = kNull;
    bool truth = false;
    double number = 0;
    const char* text = nullptr;
    size_t length = 0;
  };
  struct Node {
    uint32_t op = 0;
    // Indexes into nodes_ rather than pointers, because the vector may move while it grows; -1
    // means no child.
    int left = -1, right = -1;
    DbfField field;  // field nodes
    int level = 4;
    Value constant;  // constant nodes; text points into `text`
    std::string text;
    bool caseInsensitive = false;
    // 0 compares whole texts; otherwise only the first `partial` bytes of each side count.
    uint16_t partial = 0;
  };

  Result CompileNode(const uint8_t* tree, uint16_t size, uint16_t count, uint16_t literals, uint16_t offset, int depth,
                     const Cursor& c, int& index);
  Value Evaluate(int index, const uint8_t* record) const;
  Value FieldValue(const Node& n, const uint8_t* record) const;
  bool Compare(const Node& n, const Value& a, const Value& b) const;
  static bool Truth(const Value& v) { return v.kind == Value::kBool && v.truth; }
  // The usual condition of a scan (a numeric field against a number, as
  // `qty > 500`) is judged without the tree's walk: what Evaluate, FieldValue
  // and Compare answer for it, read straight from the field's text.
  bool PassesNumberTest(const uint8_t* record) const;

  std::vector<Node> nodes_;
  bool numberTest_ = false;
};

namespace {

// Bounds the recursion of CompileNode, and with it that of Evaluate. The root has depth 0, so a
// node at depth 64 is still taken and one at 65 refused.
constexpr int kMaxTreeDepth = 64;
constexpr double kBlankDateNumber = 1.0e100;

FilterHandle NextFilterHandle() {
  // Numbering starts at 1, so the 0 that AddFilter first puts in its out parameter stands for no
  // filter.
  static FilterHandle next = 0;
  return ++next;
}

Cursor* Find(CursorHandle h) { return FindCursor(h); }

FilterEntry* EntryOf(Cursor& c, FilterHandle h) {
  for (FilterEntry& e : c.filters.entries)
    if (e.handle == h) return &e;
  return nullptr;
}

uint8_t UpperByte(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 32);
  // The accented letters of the Latin-1 layout lie 32 apart like the ASCII ones: 0xE9 becomes
  // 0xC9. 0xF7 is the division sign and has no capital, and 0xFF is left alone because 0xDF is
  // another letter.
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return static_cast<uint8_t>(ch - 32);
  return ch;
}

// -1, 0 or 1; shorter texts compare as if padded with blanks.
int CompareTexts(const char* a, size_t an, const char* b, size_t bn, bool caseInsensitive) {
  const size_t n = std::max(an, bn);
  for (size_t i = 0; i < n; ++i) {
    // Bytes are compared unsigned, so accented letters sort after ASCII ones even where char is
    // signed. The padding takes part in the order: "AB" equals "AB  ", but sorts after "AB"
    // followed by byte 1, since a blank is 32.
    uint8_t x = i < an ? static_cast<uint8_t>(a[i]) : ' ';
    uint8_t y = i < bn ? static_cast<uint8_t>(b[i]) : ' ';
    if (caseInsensitive) {
      x = UpperByte(x);
      y = UpperByte(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

Result CompiledTree::Compile(const uint8_t* tree, const Cursor& c) {
  if (!tree) return Fail(kInvalidParameter);
  const uint16_t version = Get16(tree), size = Get16(tree + 2), count = Get16(tree + 4);
  const uint16_t nodeArea = Get16(tree + 6), literals = Get16(tree + 8);
  // The slots must follow the header directly and the literals the slots, so `count` alone fixes
  // where both lie and each slot is inside `size`. The tree is passed without a length: the
  // caller's buffer has to hold all the bytes its header claims.
  if (version != 1 || count == 0 || nodeArea != kFilterHeaderSize ||
      literals != kFilterHeaderSize + kFilterNodeSlot * count || size < literals)
    return Fail(kInvalidParameter);
  nodes_.clear();
  nodes_.reserve(count);
  numberTest_ = false;
  int root = 0;
  if (Result r = CompileNode(tree, size, count, literals, 0, 0, c, root)) return r;
  const Node& top = nodes_[0];
  // The range test relies on the six comparison operators having consecutive codes. Only field on
  // the left and number on the right qualifies: `qty > 500` takes the short way, `500 < qty` the
  // general walk with the same answer.
  if (top.op >= kOpEqual && top.op <= kOpLessEqual) {
    const Node& a = nodes_[static_cast<size_t>(top.left)];
    const Node& b = nodes_[static_cast<size_t>(top.right)];
    numberTest_ = a.op == kOpField && (a.field.type == 'N' || a.field.type == 'F') && b.op == kOpConstant &&
                  b.constant.kind == Value::kNumber;
  }
  return kOk;
}

bool CompiledTree::PassesNumberTest(const uint8_t* record) const {
  const Node& n = nodes_[0];
  const Node& f = nodes_[static_cast<size_t>(n.left)];
  double v = 0;
  // A blank field at level 7 is null, and against a number only "not equal" holds. At other levels
  // the blank falls through and is compared as 0.
  if (ReadNumberText(record + f.field.offset, f.field.width, v) == NumberTextKind::kBlank && f.level == 7)
    return n.op == kOpNotEqual;  // a null against a number
  const double k = nodes_[static_cast<size_t>(n.right)].constant.number;
  switch (n.op) {
    // Written with < and > alone to agree with Compare, where neither less nor greater means
    // equal. With a NaN constant `v == k` would be false, while Compare finds order 0 and answers
    // true.
    case kOpEqual: return !(v < k) && !(v > k);
    case kOpNotEqual: return v < k || v > k;
    case kOpGreater: return v > k;
    case kOpLess: return v < k;
    case kOpGreaterEqual: return !(v < k);
    case kOpLessEqual: return !(v > k);
    default: return false;
  }
}

Result CompiledTree::CompileNode(const uint8_t* tree, uint16_t size, uint16_t count, uint16_t literals,
                                 uint16_t offset, int depth, const Cursor& c, int& index) {
  // `offset` counts bytes from the first slot and must fall on a slot's start, below `count`
  // slots. It is checked before any byte of the slot is read.
  if (depth > kMaxTreeDepth || offset % kFilterNodeSlot || offset / kFilterNodeSlot >= count)
    return Fail(kInvalidParameter);
  const uint8_t* slot = tree + kFilterHeaderSize + offset;
  const uint32_t cls = Get32(slot), op = Get32(slot + 4);
  // The node takes its place before its children are compiled, so the root lands at index 0, where
  // Evaluate and PassesNumberTest expect it.
  index = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  nodes_[index].op = op;
  // A child lies after its parent, so a tree cannot loop.
  auto child = [&](const uint8_t* at, int& out) -> Result {
    const uint16_t to = Get16(at);
    // This also refuses a child word left at 0, since no parent lies before offset 0.
    if (to <= offset) return Fail(kInvalidParameter);
    return CompileNode(tree, size, count, literals, to, depth + 1, c, out);
  };
  switch (cls) {
    case kNodeUnary: {
      if (op != kOpNot && op != kOpIsBlank && op != kOpNotBlank) return Fail(kInvalidParameter);
      int a = -1;
      if (Result r = child(slot + 8, a)) return r;
      nodes_[index].left = a;
      // The blank tests look at a field's raw bytes, not at a value, so their child has to be a
      // field node. NOT takes any child.
      if (op != kOpNot && nodes_[a].op != kOpField) return Fail(kNotSupported);
      return kOk;
    }
    case kNodeBinary:
    case kNodeComparison: {
      const bool logical = op == kOpAnd || op == kOpOr;
      // A plain binary node may carry a comparison too; it then compares whole texts with case.
      // The comparison class takes no AND or OR.
      if (!logical && (op < kOpEqual || op > kOpLessEqual)) return Fail(kInvalidParameter);
      if (cls == kNodeComparison && logical) return Fail(kInvalidParameter);
      // A comparison slot keeps its case flag and partial length at 8 and 10, which moves its two
      // child words to 12 and 14.
      const uint8_t* children = slot + (cls == kNodeComparison ? 12 : 8);
      int a = -1, b = -1;
      if (Result r = child(children, a)) return r;
      if (Result r = child(children + 2, b)) return r;
      // Taken only now: compiling the children appends to nodes_, and a reference from before
      // could point to moved storage.
      Node& n = nodes_[index];
      n.left = a;
      n.right = b;
      if (cls == kNodeComparison) {
        n.caseInsensitive = Get16(slot + 8) != 0;
        n.partial = Get16(slot + 10);
      }
      return kOk;
    }
    case kNodeField: {
      const uint16_t number = Get16(slot + 8);
      // Field numbers are 1-based, so 1 reads fields[0] and 0 is refused. The number alone picks
      // the field; the name that the writer stores among the literals is not read.
      if (op != kOpField || number < 1 || number > c.layout.fields.size()) return Fail(kInvalidParameter);
      const DbfField& f = c.layout.fields[number - 1];
      static constexpr char kComparable[] = "CNFDLI+O@";
      // kNotSupported tells a well-formed tree on a type that cannot be compared here, such as a
      // memo, from a malformed one, which gets kInvalidParameter.
      if (!std::strchr(kComparable, f.type)) return Fail(kNotSupported);
      nodes_[index].field = f;
      nodes_[index].level = c.layout.level;
      return kOk;
    }
    case kNodeConstant: {
      const uint16_t type = Get16(slot + 8), bytes = Get16(slot + 10), at = Get16(slot + 12);
      // The sum is formed in 32 bits, so literals 100, at 60000 and bytes 10000 give 70100 and are
      // refused instead of wrapping to 4564.
      if (op != kOpConstant || static_cast<uint32_t>(literals) + at + bytes > size) return Fail(kInvalidParameter);
      const uint8_t* v = tree + literals + at;
      Node& n = nodes_[index];
      Value& k = n.constant;
      // A constant of `width` bytes read as a number once its size is checked.
      auto number = [&](uint16_t width, auto read) -> Result {
        if (bytes < width) return Fail(kInvalidParameter);
        k.kind = Value::kNumber;
        k.number = read();
        return kOk;
      };
      switch (type) {
        case kConstString: {
          // The text ends at its first NUL or at `bytes`, whichever comes first, so a constant
          // without a terminator is not read past its end.
          size_t len = 0;
          while (len < bytes && v[len]) ++len;
          n.text.assign(reinterpret_cast<const char*>(v), len);
          k.kind = Value::kText;
          return kOk;
        }
        case kConstLogical:
          if (bytes < 2) return Fail(kInvalidParameter);
          k.kind = Value::kBool;
          k.truth = Get16(v) != 0;
          return kOk;
        // The signed casts decide the value: bytes FF FF are -1 as kConstInt16 and 65535 as
        // kConstUInt16. Once converted, the integer, date and double constants all compare as
        // doubles.
        case kConstInt16: return number(2, [&] { return double(static_cast<int16_t>(Get16(v))); });
        case kConstUInt16: return number(2, [&] { return double(Get16(v)); });
        case kConstInt32:
        case kConstDate: return number(4, [&] { return double(static_cast<int32_t>(Get32(v))); });
        case kConstUInt32: return number(4, [&] { return double(Get32(v)); });
        case kConstNumber:
        case kConstTimeStamp:
          return number(8, [&] {
            double d;
            // Copied rather than read through a pointer, since a literal may start at any offset
            // and need not be aligned for a double.
            std::memcpy(&d, v, 8);
            return d;
          });
        default: return Fail(kNotSupported);
      }
    }
    // The writer can build such a node, but this evaluator has no way to run an expression's text,
    // so the tree is refused when the filter is added.
    case kNodeText: return Fail(kNotSupported);
    default: return Fail(kInvalidParameter);
  }
}

CompiledTree::Value CompiledTree::FieldValue(const Node& n, const uint8_t* record) const {
  const DbfField& f = n.field;
  const uint8_t* p = record + f.offset;
  Value v;
  switch (f.type) {
    case 'C': {
      // Trailing blanks and NULs are dropped before any partial cut. A field of blanks becomes an
      // empty text, not a null, at level 7 as well.
      size_t len = f.width;
      while (len > 0 && (p[len - 1] == ' ' || p[len - 1] == 0)) --len;
      v.kind = Value::kText;
      v.text = reinterpret_cast<const char*>(p);
      v.length = len;
      return v;
    }
    case 'N':
    case 'F':
      // A blank number reads as 0, as the language reads it (null only at
      // level 7); so does a text that holds no number.
      v.kind = Value::kNumber;
      if (ReadNumberText(p, f.width, v.number) == NumberTextKind::kBlank && n.level == 7) v.kind = Value::kNull;
      return v;
    case 'D': {
      // A blank date sorts after every date.
      v.kind = n.level == 7 ? Value::kNull : Value::kNumber;
      // The answer for a blank date is set up first, and each early return below uses it. A
      // non-digit or a value out of range counts as blank: "20241301" has month 13. At level 7 the
      // kind is null, so the large number is ignored.
      v.number = kBlankDateNumber;
      unsigned digits[8];
      for (int i = 0; i < 8; ++i) {
        if (p[i] < '0' || p[i] > '9') return v;
        digits[i] = p[i] - '0';
      }
      const int64_t y = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
      const unsigned m = digits[4] * 10 + digits[5], d = digits[6] * 10 + digits[7];
      if (m < 1 || m > 12 || d < 1 || d > 31) return v;
      v.kind = Value::kNumber;
      v.number = static_cast<double>(EngineDayOf(static_cast<int>(y), m, d));
      return v;
    }
    case 'L': {
      const uint8_t ch = p[0];
      v.kind = Value::kBool;
      v.truth = ch == 'T' || ch == 't' || ch == 'Y' || ch == 'y';
      // A byte that is none of T, Y, F, N in either case, such as '?', is null at level 7 and
      // plain false at other levels.
      if (!v.truth && ch != 'F' && ch != 'f' && ch != 'N' && ch != 'n' && n.level == 7) v.kind = Value::kNull;
      return v;
    }
    default: {
      // The binary forms of level 7 decode as the cursor decodes them.
      bool blank = false;
      // The qualifier is needed: inside this class the bare name means the member function.
      vxe::FieldValue value;
      DecodeFieldValue(f, p, kTranslateLogical, value, blank, n.level);
      if (blank) return v;
      v.kind = Value::kNumber;
      if (auto* i = std::get_if<int32_t>(&value)) v.number = *i;
      else if (auto* d = std::get_if<double>(&value)) v.number = *d;
      else if (auto* t = std::get_if<EngineTimeStamp>(&value)) v.number = t->ms;
      else v.kind = Value::kNull;
      return v;
    }
  }
}

bool CompiledTree::Compare(const Node& n, const Value& a, const Value& b) const {
  if (a.kind == Value::kNull || b.kind == Value::kNull) {
    // Two nulls are equal, and a null differs from any value; no ordering holds either way. For a
    // null qty, `qty > 5` and `qty <= 5` are both false, yet NOT over `qty > 5` is true.
    const bool same = a.kind == b.kind;
    return n.op == kOpEqual ? same : n.op == kOpNotEqual ? !same : false;
  }
  int order = 0;
  if (a.kind == Value::kText && b.kind == Value::kText) {
    size_t an = a.length, bn = b.length;
    if (n.partial) {
      // With partial 3, "SMITH" and "SMI" are equal. A side shorter than that keeps its own length
      // and is padded with blanks: "SM" still differs from "SMI".
      an = std::min<size_t>(an, n.partial);
      bn = std::min<size_t>(bn, n.partial);
    }
    order = CompareTexts(a.text, an, b.text, bn, n.caseInsensitive);
  } else if (a.kind == Value::kNumber && b.kind == Value::kNumber) {
    order = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
  } else if (a.kind == Value::kBool && b.kind == Value::kBool) {
    order = a.truth == b.truth ? 0 : a.truth ? 1 : -1;
  } else {
    // Values of different kinds, say a text against a number, have no order; they only count as
    // not equal.
    return n.op == kOpNotEqual;
  }
  switch (n.op) {
    case kOpEqual: return order == 0;
    case kOpNotEqual: return order != 0;
    case kOpGreater: return order > 0;
    case kOpLess: return order < 0;
    case kOpGreaterEqual: return order >= 0;
    case kOpLessEqual: return order <= 0;
    default: return false;
  }
}

CompiledTree::Value CompiledTree::Evaluate(int index, const uint8_t* record) const {
  const Node& n = nodes_[static_cast<size_t>(index)];
  Value v;
  switch (n.op) {
    case kOpField: return FieldValue(n, record);
    case kOpConstant:
      v = n.constant;
      if (v.kind == Value::kText) {
        // Pointed at the node's text here and not while compiling, because a string may keep short
        // text inside itself and its address changes when nodes_ moves.
        v.text = n.text.data();
        v.length = n.text.size();
      }
      return v;
    case kOpAnd:
      v.kind = Value::kBool;
      // The right side is evaluated only when the left leaves the answer open. Operands pass
      // through Truth, so a null counts as false and the result is never null.
      v.truth = Truth(Evaluate(n.left, record)) && Truth(Evaluate(n.right, record));
      return v;
    case kOpOr:
      v.kind = Value::kBool;
      v.truth = Truth(Evaluate(n.left, record)) || Truth(Evaluate(n.right, record));
      return v;
    case kOpNot:
      v.kind = Value::kBool;
      v.truth = !Truth(Evaluate(n.left, record));
      return v;
    case kOpIsBlank:
    case kOpNotBlank: {
      const Node& f = nodes_[static_cast<size_t>(n.left)];
      const bool blank = FieldIsBlank(f.field, record + f.field.offset, f.level);
      v.kind = Value::kBool;
      v.truth = (n.op == kOpIsBlank) == blank;
      return v;
    }
    default:
      v.kind = Value::kBool;
      v.truth = Compare(n, Evaluate(n.left, record), Evaluate(n.right, record));
      return v;
  }
}

Result ScreenRecord(Cursor& c, uint32_t n, uint16_t& verdict) {
  // A refusal is not an error: the result is kOk and the verdict carries it. When a read fails the
  // verdict still says pass, so callers must look at the result first.
  verdict = kFilterPass;
  // A read of the record a move just let through is not screened again;
  // once rewritten, only a read of it as the current record keeps it.
  if (n == c.filters.passed &&
      (!c.filters.passedWritten || (c.where == Cursor::Where::kOn && c.recordNo == n))) {
    return kOk;
  }
  const uint8_t* bytes = nullptr;
  if (Result r = ReadRecordBytes(c, n, bytes)) return r;
  for (size_t i = 0; i < c.filters.entries.size(); ++i) {
    const FilterEntry& e = c.filters.entries[i];
    if (!e.active) continue;
    // The tree is judged before the callback of the same entry, so a callback sees only records
    // its own tree let through.
    if (e.tree && !e.tree->Passes(bytes)) {
      verdict = kFilterReject;
      return kOk;
    }
    if (!e.callback) continue;
    // The callback gets a copy: what it runs may move the read-ahead.
    c.filters.record.assign(bytes, bytes + c.layout.recordSize);
    const FilterCallback callback = e.callback;
    // Nothing of `e` is used after the call, and the loop goes by index against the current size,
    // because a callback that adds or drops filters may move the entries. Any answer other than
    // stop or reject lets the record go on.
    const uint16_t answer = callback(e.clientData, c.filters.record.data(), n);
    if (answer == kFilterStop) {
      verdict = kFilterStop;
      return kOk;
    }
    if (answer == kFilterReject) {
      verdict = kFilterReject;
      return kOk;
    }
    // `bytes` may no longer be valid after the callback, so it is fetched again for the next
    // entry.
    if (Result r = ReadRecordBytes(c, n, bytes)) return r;
  }
  // Reached only when no active entry refused. Refusals are not remembered, so a rejected record
  // is judged afresh each time.
  c.filters.passed = n;
  c.filters.passedWritten = false;
  return kOk;
}

Result AddFilter(CursorHandle h, void* clientData, uint16_t priority, bool mayAbort, const uint8_t* tree,
                 FilterCallback callback, FilterHandle& filter) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.AddFilter(clientData, priority, mayAbort, tree, callback, filter); });
  filter = 0;
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  if (!tree && !callback) return Fail(kInvalidParameter);
  FilterEntry entry;
  if (tree) {
    auto compiled = std::make_shared<CompiledTree>();
    // A tree that does not compile ends the call before the list is touched, with `filter` still
    // 0.
    if (Result r = compiled->Compile(tree, *c)) return r;
    entry.tree = std::move(compiled);
  }
  entry.handle = NextFilterHandle();
  entry.clientData = clientData;
  entry.priority = priority;
  entry.mayAbort = mayAbort;
  entry.callback = callback;
  auto& list = c->filters.entries;
  // upper_bound puts a new entry after those of equal priority, so equals run in the order they
  // were added. Into priorities 1, 5, 5 a new 3 goes second and a new 5 last.
  const auto at = std::upper_bound(list.begin(), list.end(), priority,
                                   [](uint16_t p, const FilterEntry& e) { return p < e.priority; });
  filter = entry.handle;
  list.insert(at, std::move(entry));
  c->filters.passed = 0;
  return kOk;
}

namespace {

Result SetActive(CursorHandle h, FilterHandle f, bool active) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  FilterEntry* e = EntryOf(*c, f);
  if (!e) return Fail(kNoSuchObject);
  // Counting only real changes keeps activeCount right when a filter is activated or deactivated
  // twice.
  if (e->active != active) {
    e->active = active;
    if (active) ++c->filters.activeCount;
    else --c->filters.activeCount;
    UpdatePlainScan(*c);
    // The record last let through was judged by the old set of filters and has to be screened
    // again.
    c->filters.passed = 0;
    c->cacheCount = 0;
  }
  return kOk;
}

}  // namespace

Result ActivateFilter(CursorHandle h, FilterHandle f) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.ActivateFilter(f); });
  return SetActive(h, f, true);
}
Result DeactivateFilter(CursorHandle h, FilterHandle f) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.DeactivateFilter(f); });
  return SetActive(h, f, false);
}

Result DropFilter(CursorHandle h, FilterHandle f) {
  if (IsLayerHandle(h)) return Through(h, [&](CursorLayer& l) { return l.DropFilter(f); });
  // Deactivating first takes an active filter out of activeCount before its entry goes. It also
  // answers for an unknown cursor or filter, so the second Find is not checked.
  if (Result r = SetActive(h, f, false)) return r;
  Cursor* c = Find(h);
  auto& list = c->filters.entries;
  list.erase(std::remove_if(list.begin(), list.end(), [f](const FilterEntry& e) { return e.handle == f; }),
             list.end());
  return kOk;
}

Result FilterInfo(CursorHandle h, FilterHandle f, FilterDesc& desc) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  const FilterEntry* e = EntryOf(*c, f);
  if (!e) return Fail(kNoSuchObject);
  desc = FilterDesc{e->handle, e->priority, e->mayAbort, e->active, e->tree != nullptr, e->callback != nullptr,
                    e->clientData};
  return kOk;
}

Result ListFilters(CursorHandle h, std::vector<FilterDesc>& filters) {
  Cursor* c = Find(h);
  if (!c) return Fail(kInvalidHandle);
  // Emptied only once the cursor is found: an invalid handle leaves the caller's list as it was.
  // The entries come out in the order they run.
  filters.clear();
  for (const FilterEntry& e : c->filters.entries)
    filters.push_back(FilterDesc{e.handle, e.priority, e.mayAbort, e.active, e.tree != nullptr,
                                 e.callback != nullptr, e.clientData});
  return kOk;
}

}  // namespace vorn::vxe

namespace vorn::vxe {

FilterTreeWriter::Node FilterTreeWriter::Add(Item item) {
  nodes_.push_back(std::move(item));
  // The node's index serves as its handle. Parents take these handles, so children are added
  // first; Finish reverses that order.
  return static_cast<Node>(nodes_.size() - 1);
}

FilterTreeWriter::Node FilterTreeWriter::Field(uint16_t number, std::string_view name) {
  Item item;
  item.cls = kNodeField;
  item.op = kOpField;
  item.words[0] = number;
  // Cut to 31 bytes so that at least one NUL is left in the 32: a name of 40 bytes keeps its first
  // 31.
  item.literal.assign(name.substr(0, 31));
  item.literal.resize(32, '\0');  // a field name takes 32 bytes of the literals
  return Add(std::move(item));
}

FilterTreeWriter::Node FilterTreeWriter::Constant(uint16_t type, const void* bytes, uint16_t size) {
  Item item;
  item.cls = kNodeConstant;
  item.op = kOpConstant;
  item.words[0] = type;
  item.words[1] = size;
  item.literal.assign(static_cast<const char*>(bytes), size);
  return Add(std::move(item));
}

FilterTreeWriter::Node FilterTreeWriter::Logical(bool value) {
  uint8_t bytes[2];
  Put16(bytes, value ? 1 : 0);
  return Constant(kConstLogical, bytes, 2);
}

FilterTreeWriter::Node FilterTreeWriter::Int32(int32_t value) {
  uint8_t bytes[4];
  Put32(bytes, static_cast<uint32_t>(value));
  return Constant(kConstInt32, bytes, 4);
}

FilterTreeWriter::Node FilterTreeWriter::Date(int32_t engineDays) {
  uint8_t bytes[4];
  Put32(bytes, static_cast<uint32_t>(engineDays));
  return Constant(kConstDate, bytes, 4);
}

FilterTreeWriter::Node FilterTreeWriter::String(std::string_view text) {
  std::string stored(text);
  stored.push_back('\0');
  // The size word has 16 bits, so a longer text is cut instead of wrapping to a small size. Finish
  // refuses such a tree anyway, as header and slots bring it past 0xFFFF.
  return Constant(kConstString, stored.data(), static_cast<uint16_t>(std::min<size_t>(stored.size(), 0xFFFF)));
}

FilterTreeWriter::Node FilterTreeWriter::Text(std::string_view expression) {
  Item item;
  item.cls = kNodeText;
  item.op = kOpText;
  item.words[2] = 2;
  item.literal.assign(expression);
  item.literal.push_back('\0');
  return Add(std::move(item));
}

FilterTreeWriter::Node FilterTreeWriter::Unary(uint32_t op, Node child) {
  Item item;
  item.cls = kNodeUnary;
  item.op = op;
  item.children[0] = child;
  return Add(std::move(item));
}

FilterTreeWriter::Node FilterTreeWriter::Binary(uint32_t op, Node left, Node right) {
  Item item;
  item.cls = kNodeBinary;
  item.op = op;
  item.children[0] = left;
  item.children[1] = right;
  return Add(std::move(item));
}

FilterTreeWriter::Node FilterTreeWriter::Comparison(uint32_t op, bool caseInsensitive, uint16_t partial, Node left,
                                                    Node right) {
  Item item;
  item.cls = kNodeComparison;
  item.op = op;
  // These two words go ahead of the child words in the slot, where CompileNode reads them back.
  item.words[0] = caseInsensitive ? 1 : 0;
  item.words[1] = partial;
  item.children[0] = left;
  item.children[1] = right;
  return Add(std::move(item));
}

std::vector<uint8_t> FilterTreeWriter::Finish(Node root) const {
  // Slots in pre-order: a node's children are laid out after it.
  std::vector<int> order;
  std::vector<std::pair<int, int>> slotChildren;  // slot numbers of each laid-out node's children
  auto lay = [&](auto&& self, int item) -> int {
    // The slot number is taken before the children are laid out, so theirs are higher, as
    // CompileNode demands. Only nodes reachable from the root get a slot, and one used by two
    // parents is laid out twice.
    const int slot = static_cast<int>(order.size());
    order.push_back(item);
    slotChildren.emplace_back(-1, -1);
    for (int k = 0; k < 2; ++k) {
      if (nodes_[static_cast<size_t>(item)].children[k] < 0) continue;
      // The recursion appends to slotChildren, so the child's number is worked out first and the
      // parent's entry looked up after it.
      const int child = self(self, nodes_[static_cast<size_t>(item)].children[k]);
      (k == 0 ? slotChildren[static_cast<size_t>(slot)].first : slotChildren[static_cast<size_t>(slot)].second) = child;
    }
    return slot;
  };
  if (root >= nodes_.size()) return {};
  lay(lay, root);
  const size_t literalStart = kFilterHeaderSize + kFilterNodeSlot * order.size();
  size_t literalSize = 0;
  for (int item : order) literalSize += nodes_[static_cast<size_t>(item)].literal.size();
  // Sizes and offsets are 16-bit words in this format. An empty vector is the sign of failure, as
  // for a root that was never added.
  if (literalStart + literalSize > 0xFFFF) return {};
  std::vector<uint8_t> out(literalStart + literalSize, 0);
  Put16(out.data(), 1);
  Put16(out.data() + 2, static_cast<uint16_t>(out.size()));
  Put16(out.data() + 4, static_cast<uint16_t>(order.size()));
  Put16(out.data() + 6, kFilterHeaderSize);
  Put16(out.data() + 8, static_cast<uint16_t>(literalStart));
  // For `qty > 5` built from Field and Int32, the operator has slot 0, the field slot 1 and the
  // constant slot 2. The field's name takes literal bytes 0 to 31, the constant bytes 32 to 35, so
  // its offset word is 32.
  size_t literalAt = 0;
  for (size_t s = 0; s < order.size(); ++s) {
    const Item& it = nodes_[static_cast<size_t>(order[s])];
    uint8_t* slot = out.data() + kFilterHeaderSize + kFilterNodeSlot * s;
    Put32(slot, it.cls);
    Put32(slot + 4, it.op);
    // A missing child is -1 and gives a meaningless word here; it is not written, since each class
    // below stores only the children it has.
    const uint16_t left = static_cast<uint16_t>(slotChildren[s].first * kFilterNodeSlot);
    const uint16_t right = static_cast<uint16_t>(slotChildren[s].second * kFilterNodeSlot);
    const uint16_t literal = static_cast<uint16_t>(literalAt);
    switch (it.cls) {
      case kNodeUnary: Put16(slot + 8, left); break;
      case kNodeBinary:
        Put16(slot + 8, left);
        Put16(slot + 10, right);
        break;
      case kNodeComparison:
        Put16(slot + 8, it.words[0]);
        Put16(slot + 10, it.words[1]);
        Put16(slot + 12, left);
        Put16(slot + 14, right);
        break;
      case kNodeField:
        Put16(slot + 8, it.words[0]);
        Put16(slot + 10, literal);
        break;
      case kNodeConstant:
        Put16(slot + 8, it.words[0]);
        Put16(slot + 10, it.words[1]);
        Put16(slot + 12, literal);
        break;
      case kNodeText:
        Put16(slot + 12, 2);
        Put16(slot + 14, literal);
        break;
      default: break;
    }
    std::memcpy(out.data() + literalStart + literalAt, it.literal.data(), it.literal.size());
    literalAt += it.literal.size();
  }
  return out;
}

}  // namespace vorn::vxe
