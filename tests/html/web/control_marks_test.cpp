// The shared walk of a control list by the controls' mark bit.
#include "html/web/control_marks.h"

#include "engine/objects/companion.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn {
namespace {


// AddRef and Release return a constant, so nothing deletes these objects through their counts and
// the test can keep them on the stack. StateByte hands out a reference, which lets
// ClearControlMarks change the panel's own byte.
struct Panel final : IControlPanel {
  ISupports* QueryInterface(int id) override { return id == kIidControl ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  uint8_t& StateByte() override { return state; }
  uint8_t state = 0;
};

// A data component: its companion's panel stands for it (interface 163).
struct Borrower final : ICompanionPositionObject {
  explicit Borrower(Panel* p) : panel(p) {}
  // It does not answer for kIidControl, so the walk has to reach a state byte through the
  // companion.
  ISupports* QueryInterface(int id) override { return id == kIidDesignCompanion ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  double Left(double, bool) override { return 0; }
  double Top(double, bool) override { return 0; }
  double Width(double, bool) override { return 0; }
  double Height(double, bool) override { return 0; }
  ISupports* ShowCompanion(ISupports*, bool, ISupports*) override { return panel; }
  void SetBitmapId(int32_t) override {}
  int32_t GetBitmapId() override { return 0; }
  int32_t GetNameId() override { return -1; }
  void SetNameId(int32_t) override {}
  void RemoveOwnerMember(ISupports*, ISupports*) override {}
  ISupports* GetCompanion() override { return panel; }
  void SetNameFromId(int32_t) override {}
  std::u16string GetName() override { return {}; }
  bool LeftSet() const override { return false; }
  bool TopSet() const override { return false; }
  void ForgetCompanion() override {}
  Panel* panel;
};

// Supplies just the plain walk over the vector; the marked walk and the clearing that the test
// calls are inherited from IControlList.
struct List final : IControlList {
  ISupports* QueryInterface(int id) override { return id == kIidControlList ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ISupports* FirstControl() override { return controls.empty() ? nullptr : controls.front(); }
  // Gives null for the last control, for one not in the list and for null. Testing i + 1 against
  // the size keeps an empty list from wrapping below zero.
  ISupports* NextControl(ISupports* c) override {
    for (size_t i = 0; i + 1 < controls.size(); ++i)
      if (controls[i] == c) return controls[i + 1];
    return nullptr;
  }
  std::vector<ISupports*> controls;
};

TEST(ControlMarksTest, WalkAndClearTheMarks) {
  Panel a, b, c, inner;
  Borrower d(&inner);
  List list;
  list.controls = {&a, &b, &c, &d};
  EXPECT_EQ(list.FirstMarkedControl(), nullptr);  // no marks

  a.state = 0x01;
  // The mark is 0x04. The extra bits prove that clearing masks just that one: 0x84 must become
  // 0x80, and inner's 0x14 must become 0x10.
  b.state = 0x04 | 0x80;
  c.state = 0x02;
  inner.state = 0x04 | 0x10;
  EXPECT_EQ(list.FirstMarkedControl(), &b);
  // The walk yields the list's own entry d, although the mark it found lies in inner.
  EXPECT_EQ(list.NextMarkedControl(&b), &d);
  EXPECT_EQ(list.NextMarkedControl(&d), nullptr);  // the last marked control
  // A null start ends the walk; it does not begin again at the first control.
  EXPECT_EQ(list.NextMarkedControl(nullptr), nullptr);

  list.ClearControlMarks();
  EXPECT_EQ(a.state, 0x01);  // only the mark goes
  EXPECT_EQ(b.state, 0x80);
  EXPECT_EQ(c.state, 0x02);
  EXPECT_EQ(inner.state, 0x10);
  EXPECT_EQ(list.FirstMarkedControl(), nullptr);

  // With no controls, both the clearing and the search must cope with a null first control.
  List empty;
  empty.ClearControlMarks();
  EXPECT_EQ(empty.FirstMarkedControl(), nullptr);
}

}  // namespace
}  // namespace vorn
