// Source files in editor windows of the headless frame: a file opens with
// its text, typing marks it modified, the save key writes it through the
// document (a new file renamed over the old), and a missing file is made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/the_app.h"
#include "editor/named_commands.h"
#include "editor/scrivo_global.h"
#include "editor/source_editor.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/doc_template.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "tests/app/main_frame_fixture.h"

namespace vorn {
namespace {

struct EditorApp : CTheApp {
  EditorApp() : CTheApp({}) {}
};

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SourceEditorTest : testing_frames::MainFrameFixture<EditorApp> {
  std::unique_ptr<CEnvironmentTemplate> first;
  std::filesystem::path folder;
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("vorn-editor-src-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    InitSettingsFileName(u"");
    MainFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    editor::RegisterEditorWithApplication();
    first = CreateDocumentTemplates(app);
    frame->ShowWindow(SW_SHOW);
    SetActiveWindow(frame->hwnd);
  }
  void TearDown() override {
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = dynamic_cast<CDocTemplate*>(target)) {
        std::vector<CDocument*> open = t->Documents();
        for (CDocument* doc : open) doc->OnCloseDocument();
      }
    DestroyDocumentTemplates(app);
    editor::DestroyScrivoGlobal();
    MainFrameFixture::TearDown();
    std::filesystem::remove_all(folder);
  }
  editor::CScrivoEditorView* OpenedView() {
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = dynamic_cast<CDocTemplate*>(target))
        for (CDocument* doc : t->Documents())
          for (CView* v : doc->Views())
            if (auto* view = dynamic_cast<editor::CScrivoEditorView*>(v)) return view;
    return nullptr;
  }
};

TEST_F(SourceEditorTest, AFileOpensIsEditedAndSavedByTheSaveCommand) {
  const std::filesystem::path file = folder / "t.prg";
  std::ofstream(file, std::ios::binary) << "? 1\r\n? 2\n";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  editor::CScrivoEditorView* view = OpenedView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Pane(), nullptr);
  EXPECT_EQ(view->FileBytes(), "? 1\r\n? 2\r\n");
  EXPECT_FALSE(view->GetDocument()->IsModified());
  SetFocus(view->Pane()->hwnd);
  InjectChar(u'x');
  Pump();
  EXPECT_TRUE(view->GetDocument()->IsModified());
  // The key map's SaveFile sends the save command to the focused editor.
  for (int i = 0; i < editor::kNamedCommandCount; ++i) {
    const editor::CommandEntry& c = editor::NamedEditorCommands()[i];
    if (std::string(c.name) != "SaveFile") continue;
    editor::MacroState state;
    c.callback(c.argument, &state);
  }
  Pump();
  EXPECT_EQ(ReadAll(file), "x? 1\r\n? 2\r\n");
  EXPECT_FALSE(view->GetDocument()->IsModified());
}

TEST_F(SourceEditorTest, AMissingFileIsMadeEmpty) {
  const std::filesystem::path file = folder / "new.prg";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  EXPECT_TRUE(std::filesystem::exists(file));
  ASSERT_NE(OpenedView(), nullptr);
  EXPECT_EQ(OpenedView()->FileBytes(), "");
}

}  // namespace
}  // namespace vorn
