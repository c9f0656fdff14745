// A data-layer test that runs program lines with the forms layer and the
// list controls (Grid, Browse, ListBox) registered once for its suite.
#pragma once
#include <string>
#include <string_view>

#include "controls/lists/grid_control.h"
#include "host/os/user_types.h"
#include "forms/startup/forms_layer.h"
#include "tests/data/data_fixture.h"

namespace vorn {

class ListControlsTest : public data::ProgramDataTest {
 protected:
  static void SetUpTestSuite() {
    ProgramDataTest::SetUpTestSuite();
    RegisterFormsLayer();
    RegisterListControls();
  }
  // f.g, a Grid of a form over q, the Query of every row of `table`, its
  // window made 380 by 250 pixels in `top` as its form would make it.
  CPellanGrid* ShowGrid(std::u16string_view table, CWnd& top) {
    Run(u"q = NEW Query(\"select * from " + std::u16string(table) + u"\")");
    Run(u"f = NEW Form()");
    Run(u"f.metric = 6");
    Run(u"f.move(0, 0, 400, 300)");
    Run(u"f.g = NEW Grid(f)");
    Run(u"f.g.move(0, 0, 380, 250)");
    Run(u"f.g.dataLink = q.rowset");
    auto* grid = static_cast<CPellanGrid*>(QueryAs<CPellanPanelObject>(Object(u"f.g"), kIidControl));
    top.CreateEx(0, nullptr, u"form", WS_POPUP | WS_VISIBLE, RECT{0, 0, 380, 250}, nullptr, 0);
    if (grid) {
      grid->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 380, 250}, &top, 9);
      grid->SendMessage(WM_SIZE, 0, MAKELPARAM(380, 250));
    }
    return grid;
  }
};

}  // namespace vorn
