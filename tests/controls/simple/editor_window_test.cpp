// The Editor's editor window: on a form in design it takes no typing; on
// a running form it does.
#include "controls/editor/editor_control.h"

#include <algorithm>

#include "forms/core/metrics.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using EditorWindowTest = FormFixture;

TEST_F(EditorWindowTest, AnEditorInDesignIsDisabledAndOnARunningFormEnabled) {
  const bool running[] = {false, true};
  for (const bool run : running) {
    auto* form = new CDefFormWind();
    form->SetRunMode(run);
    ASSERT_TRUE(form->CreateFormWindow());
    auto* editor = new CPellanModiComm(form);
    editor->CreateWindowIfNeeded();
    ASSERT_NE(editor->EditorWindow(), nullptr) << run;
    EXPECT_EQ(IsWindowEnabled(editor->EditorWindow()->hwnd) != 0, run);
    ReleaseFormWindow(form);
  }
}

// The view covers the client area; the margins are the view's, kept in
// the record in twips, a margin written later too.
TEST_F(EditorWindowTest, TheViewCoversTheClientAreaAndKeepsTheMargins) {
  auto* form = new CDefFormWind();
  form->SetRunMode(true);
  ASSERT_TRUE(form->CreateFormWindow());
  form->SetMetric(kMetricPixels);
  auto* editor = new CPellanModiComm(form);
  editor->Margin(true, 10, true);
  editor->CreateWindowIfNeeded();
  CFormatHtml* view = editor->EditorWindow();
  ASSERT_NE(view, nullptr);
  RECT client{}, placed{};
  GetClientRect(editor->hwnd, &client);
  GetWindowRect(view->hwnd, &placed);
  MapWindowPoints(nullptr, editor->hwnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_TRUE(GetWindowLongW(view->hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.top, 0);
  EXPECT_EQ(placed.right, client.right);
  EXPECT_EQ(placed.bottom, client.bottom);
  EXPECT_EQ(view->MarginVertical(0, 0), 150);
  editor->Margin(false, 6, true);
  EXPECT_EQ(view->MarginHorizontal(0, 0), 90);
  ReleaseFormWindow(form);
}

// On a running form the Editor's view is a view of the form window's
// document, the frame's active view while the view has the focus; when the
// Editor's window goes, the frame goes on with the form's own view.
TEST_F(EditorWindowTest, TheViewIsTheFormDocumentsActiveViewWhileFocused) {
  auto* form = new CDefFormWind();
  form->SetRunMode(true);
  ASSERT_TRUE(form->CreateFormWindow());
  ASSERT_NE(form->Document(), nullptr);
  auto* editor = new CPellanModiComm(form);
  editor->CreateWindowIfNeeded();
  CFormatHtml* view = editor->EditorWindow();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), form->Document());
  SetFocus(view->hwnd);
  EXPECT_EQ(form->GetActiveView(), view);
  editor->DestroyControlWindow();
  const auto& views = form->Document()->Views();
  EXPECT_EQ(std::find(views.begin(), views.end(), view), views.end());
  ASSERT_NE(form->GetActiveView(), nullptr);
  EXPECT_EQ(form->GetActiveView()->GetDocument(), form->Document());
  ReleaseFormWindow(form);
}

}  // namespace
}  // namespace vorn
