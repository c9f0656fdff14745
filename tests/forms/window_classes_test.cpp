// The controls' window classes as start-up registers them.
#include "forms/core/window_classes.h"

#include "host/os/input.h"
#include "host/os/modules.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using WindowClasses = FormFixture;

// The fixture's start-up is expected to have registered the classes, so the test only reads them
// back. Each registration has to sit under this program's own module, where the lookup searches.
TEST_F(WindowClasses, StartUpRegistersEachClassOnceWithItsStyleAndCursor) {
  struct Case {
    const char16_t* name;
    UINT style;
    unsigned cursor;  // 0: none
  };
  const Case cases[] = {
      {u"BEntry", 0x4B, IDC_IBEAM}, {u"BSpinBox", 0x4B, IDC_IBEAM}, {u"BEditor", 0x48, IDC_IBEAM},
      {u"BText", 0x4B, IDC_ARROW},  {u"BGrid", 0x48, IDC_ARROW},    {u"BNib", 0x40, 0},
  };
  // If this second call replaced or dropped a class, the lookups below would find another style or
  // cursor.
  RegisterControlWindowClasses();  // again: the first registrations stay
  for (const Case& c : cases) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), c.name, &wc)) << Utf16ToUtf8(c.name);
    EXPECT_EQ(wc.style, c.style) << Utf16ToUtf8(c.name);
    // A row's cursor 0 stands for a null class cursor, so BNib is compared with nullptr and
    // LoadCursorW isn't asked.
    EXPECT_EQ(wc.hCursor, c.cursor ? LoadCursorW(nullptr, MAKEINTRESOURCEW(c.cursor)) : nullptr)
        << Utf16ToUtf8(c.name);
  }
}

}  // namespace
}  // namespace vorn
