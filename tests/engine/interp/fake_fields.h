// A field layer for tests: field cells carry their value in word 3 as an index
// into a table of fake fields.
#pragma once
#include <string>
#include <vector>

#include "engine/interp/value.h"
#include "engine/services/fields.h"

namespace vorn::testing {

struct FakeField {
  uint8_t kind;
  uint16_t width;
  uint8_t decimals;
  bool null = false;
  double number = 0;
  std::u16string text;
  int32_t day = 0x7FFFFFFF, time = -1;
};

class FakeFieldLayer : public IFieldLayer {
 public:
  FakeFieldLayer() { RegisterFieldLayer(this); }
  ~FakeFieldLayer() override { RegisterFieldLayer(nullptr); }

  // Keeps a copy of f in the table and returns a cell that names it by its index in word 3. Width
  // 10 with 2 decimals gives w[2] = 0xA0000 and w[1] = 0x200.
  VarType Cell(const FakeField& f) {
    fields_.push_back(f);
    VarType c{};
    c.type = f.kind;
    c.w[0] = 7;  // driver handle
    c.w[1] = uint64_t(f.decimals) << 8;
    c.w[2] = uint64_t(f.width) << 16;
    c.w[3] = fields_.size() - 1;
    return c;
  }

  int32_t ReadInteger(VarType& c) override { return static_cast<int32_t>(Read(c).number); }
  double ReadNumber(VarType& c) override { return Read(c).number; }
  // True for the text T alone: t, .T. and an empty text read as false.
  int ReadLogical(VarType& c) override { return Read(c).text == u"T"; }
  int32_t ReadDate(VarType& c) override { return Read(c).day; }
  int32_t ReadTime(VarType& c) override { return Read(c).time; }
  void ReadTimestamp(VarType& c, int32_t& d, int32_t& t) override {
    d = Read(c).day;
    t = Read(c).time;
  }
  uint32_t ReadChars(VarType& c, char16_t* out, uint32_t max, int) override {
    const std::u16string& s = Read(c).text;
    // Cuts the text to max units and writes no terminator: hello with max 3 gives hel and returns
    // 3.
    uint32_t n = std::min<uint32_t>(max, static_cast<uint32_t>(s.size()));
    std::copy(s.begin(), s.begin() + n, out);
    return n;
  }
  uint32_t MemoLength(VarType& c, bool) override { return static_cast<uint32_t>(Read(c).text.size()); }
  std::u16string FieldText(VarType& c) override { return Read(c).text; }
  char16_t FieldTypeLetter(VarType&) override { return u'N'; }
  bool FieldIsBlank(VarType& c) override { return Read(c).null; }
  bool OnDbfTable(VarType&) override { return true; }
  bool BinaryType(VarType&, uint16_t&) override { return false; }

 private:
  // The value readers go through here, so a read also brings the cell's null flag in line with its
  // field. The returned reference holds until the next Cell call, whose push_back may move the
  // table; at() throws for an index past its end.
  const FakeField& Read(VarType& c) {
    const FakeField& f = fields_.at(c.w[3]);
    c.SetFieldNull(f.null);
    return f;
  }
  std::vector<FakeField> fields_;
};

}  // namespace vorn::testing
