// A test's main frame: the language library loaded, a CFrameWindow of
// resource 1100 as the main window of the test's application object, and
// after the test the frame and whatever it left in the queue gone.
#pragma once
#include <gtest/gtest.h>

#include "app/frame_window.h"
#include "host/framework/win_app.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn::testing_frames {

template <class App>
struct MainFrameFixture : ::testing::Test {
  App app;
  HMODULE library = nullptr;
  CFrameWindow* frame = nullptr;
  void SetUp() override {
    ClearModalAnswers();
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    SetCurrentResourceHandle(library);
    frame = new CFrameWindow;
    frame->deleteOnDestroy = true;
    ASSERT_TRUE(frame->LoadFrame(1100));
    app.mainWindow = frame;
  }
  void TearDown() override {
    if (frame->hwnd && IsWindow(frame->hwnd)) frame->DestroyWindow();
    app.mainWindow = nullptr;
    SetCurrentResourceHandle(nullptr);
    FreeLibrary(library);
    MSG left;
    while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
    ClearModalAnswers();
  }
};

}  // namespace vorn::testing_frames
