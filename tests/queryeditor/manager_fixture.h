// The object manager over the test's engine in a headless host window
// that counts GQM_MODIFIED and records GQM_REGISTEREDIT, with recording
// stand-ins of the page control and the join grid; tables customer (ID,
// NAME) and orders (ONO, CUSTID, TOTAL) with a few rows.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"
#include "queryeditor/dm_join.h"
#include "queryeditor/dm_panel.h"
#include "queryeditor/dm_table.h"
#include "queryeditor/object_manager.h"
#include "tests/controls/test_parent.h"
#include "tests/queryeditor/query_fixture.h"

namespace vorn::queryeditor {

// These globals are shared by HostProc, a plain function that can't reach the fixture's members,
// and the tests. Inline gives files that include this header one common copy, so SetUp resets both
// before each test.
inline int gModified = 0;
inline std::vector<HWND> gRegistered;

// Answers 1 to the two messages it records and leaves the rest to the default window procedure.
inline LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == GQM_MODIFIED) {
    ++gModified;
    return 1;
  }
  if (message == GQM_REGISTEREDIT) {
    gRegistered.push_back(reinterpret_cast<HWND>(wParam));
    return 1;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct RecordingPages : IPageControlView {
  bool visible = false;
  // Stays -1 until SetPage is called, so a test can tell "never set" from page 0.
  int page = -1;
  void SetVisible(bool on) override { visible = on; }
  bool Visible() override { return visible; }
  void SetPage(int index) override { page = index; }
};

struct RecordingJoinGrid : IJoinGridView {
  TdmJoin* shown = nullptr;
  JoinCaptionList captions;
  void ShowJoin(TdmJoin* join) override { shown = join; }
  TdmJoin* ShownJoin() override { return shown; }
  void Clear() override { shown = nullptr; }
  void UpdateOuterChecks() override {}
  void SetCaptions(const JoinCaptionList& list) override { captions = list; }
  void SelectLastCaption() override {}
  // The last caption counts as the selected one: with captions for joins A and B this returns B,
  // and with an empty list null.
  TdmJoin* SelectedCaptionJoin() override { return captions.empty() ? nullptr : captions.back().join; }
};

struct RecordingCheck : ICheckBoxView {
  bool on = false;
  std::function<void()> click;
  bool Checked() override { return on; }
  void SetChecked(bool checked) override { on = checked; }
  // Keeps the handler so a test can play a click by calling it.
  void SetOnClick(std::function<void()> handler) override { click = std::move(handler); }
};

class ObjectManagerTest : public QueryEditorTest {
 protected:
  void SetUp() override {
    QueryEditorTest::SetUp();
    Make("customer", {Field("ID", vxe::kNativeNumeric, 4), Field("NAME", vxe::kNativeChar, 12)});
    Make("orders", {Field("ONO", vxe::kNativeNumeric, 4), Field("CUSTID", vxe::kNativeNumeric, 4),
                    Field("TOTAL", vxe::kNativeNumeric, 6)});
    for (const char* row : {"1, 'ANN'", "2, 'BOB'"}) ASSERT_EQ(Run(std::string("insert into customer values (") + row + ")"), 0);
    for (const char* row : {"10, 1, 50", "11, 1, 150", "12, 2, 300"})
      ASSERT_EQ(Run(std::string("insert into orders values (") + row + ")"), 0);
    QuerySession().Databases = {&database_};
    // Reset before the manager is built, so messages the host gets during construction are counted
    // too.
    gModified = 0;
    gRegistered.clear();
    ClearModalAnswers();
    host_ = testing_windows::MakeTestParent(u"QueryEditorHost", &HostProc, 800, 600);
    manager_ = std::make_unique<TQryObjectManager>(host_);
    manager_->SetHostWindow(host_);
    manager_->notebook = &pages_;
    // A derived fixture may put a real grid here after this SetUp. It then has to clear the
    // pointer before it destroys that grid.
    manager_->JoinGrid = &joins_;
  }
  void TearDown() override {
    // The manager goes first, while the window, page control and join grid it was given still
    // exist. The session's list is emptied before the base class tears down.
    manager_.reset();
    DestroyWindow(host_);
    QuerySession().Databases.clear();
    ClearModalAnswers();
    QueryEditorTest::TearDown();
  }
  std::string Sql() {
    std::string name, sql;
    manager_->GetSQL(name, sql);
    return sql;
  }
  TdmTable* Table(const std::string& label) { return manager_->Panel().TableByLabel(label); }
  // The field list's check info of `name` in `table`, as the list sends it.
  TFieldCheckInfo Info(TdmTable* table, const std::string& name) {
    TCheckList& list = table->FieldList();
    // The list counts from 0 but the info's first value from 1: a name found at i = 1 gives 2. The
    // projectors are passed by address, so the info is good only while the list item lives.
    for (int i = 0; i < list.Count(); ++i)
      if (list.Item(i)->Name == name) return TFieldCheckInfo{i + 1, list.Item(i)->Number, &list.Item(i)->Projectors};
    // Marks the test failed without stopping it; the caller goes on with an empty info.
    ADD_FAILURE() << "no field " << name;
    return {};
  }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(manager_->Handle(), message, wParam, lParam);
  }

  HWND host_ = nullptr;
  RecordingPages pages_;
  RecordingJoinGrid joins_;
  // Declared after pages_ and joins_, so it is destroyed before them even without TearDown.
  std::unique_ptr<TQryObjectManager> manager_;
};

// The user types `text` into cell `cell` of `row` of a query grid and
// leaves the cell.
template <typename Grid>
void TypeIntoCell(Grid& grid, int row, int cell, const std::string& text) {
  // The focus call takes the cell before the row, the reverse of this helper. It has to come
  // first, as the editor is used right after it.
  grid.FocusGridCell(cell, row, true, false);
  ASSERT_NE(grid.Editor(), nullptr);
  grid.Editor()->SetText(text);
  // Sent, not posted, so the exit has been handled when the helper returns and the test can check
  // the result at once.
  SendMessageW(grid.Editor()->Handle(), CM_EXIT, 0, 0);
}

}  // namespace vorn::queryeditor
