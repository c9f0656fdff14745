// The shared walk of a control list by the controls' mark bit.
#include "html/web/control_marks.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn {
namespace {


struct Panel final : IControlPanel {
  ISupports* QueryInterface(int id) override { return id == kIidControl ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  uint8_t& StateByte() override { return state; }
  uint8_t state = 0;
};

// A control that uses the panel of another object (interface 163).
struct Borrower final : IPanelOwner {
  explicit Borrower(Panel* p) : panel(p) {}
  ISupports* QueryInterface(int id) override { return id == kIidDesignCompanion ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ISupports* PanelHolder() override { return panel; }
  Panel* panel;
};

struct List final : IControlList {
  ISupports* QueryInterface(int id) override { return id == kIidControlList ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ISupports* FirstControl() override { return controls.empty() ? nullptr : controls.front(); }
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
  b.state = 0x04 | 0x80;
  c.state = 0x02;
  inner.state = 0x04 | 0x10;
  EXPECT_EQ(list.FirstMarkedControl(), &b);
  EXPECT_EQ(list.NextMarkedControl(&b), &d);
  EXPECT_EQ(list.NextMarkedControl(&d), nullptr);  // the last marked control
  EXPECT_EQ(list.NextMarkedControl(nullptr), nullptr);

  list.ClearControlMarks();
  EXPECT_EQ(a.state, 0x01);  // only the mark goes
  EXPECT_EQ(b.state, 0x80);
  EXPECT_EQ(c.state, 0x02);
  EXPECT_EQ(inner.state, 0x10);
  EXPECT_EQ(list.FirstMarkedControl(), nullptr);

  List empty;
  empty.ClearControlMarks();
  EXPECT_EQ(empty.FirstMarkedControl(), nullptr);
}

}  // namespace
}  // namespace vorn
