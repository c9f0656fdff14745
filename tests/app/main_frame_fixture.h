// A test's main frame: the language library loaded, a CFrameWindow of
// resource 1100 as the main window of the test's application object, and
// after the test the frame and whatever it left in the queue gone. A test
// may destroy the frame itself (which deletes it): the teardown goes by the
// window's handle, never by the object.
#pragma once
#include <gtest/gtest.h>

#include "app/frame_window.h"
#include "host/framework/win_app.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn::testing_frames {

// What the test's windows left queued (a main frame's quit among it) goes
// with them: a quit left behind would end the next test's modal runs at once.
inline void DiscardQueuedMessages() {
  MSG left;
  while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
  }
}

template <class App>
struct MainFrameFixture : ::testing::Test {
  App app;
  HMODULE library = nullptr;
  CFrameWindow* frame = nullptr;
  HWND frameHandle = nullptr;
  void SetUp() override {
    ClearModalAnswers();
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    SetCurrentResourceHandle(library);
    frame = new CFrameWindow;
    frame->deleteOnDestroy = true;
    ASSERT_TRUE(frame->LoadFrame(1100));
    frameHandle = frame->hwnd;
    app.mainWindow = frame;
  }
  // Runs what the queue holds, as the main loop would.
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (app.PreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void TearDown() override {
    if (frameHandle && IsWindow(frameHandle)) DestroyWindow(frameHandle);
    frame = nullptr;
    app.mainWindow = nullptr;
    SetCurrentResourceHandle(nullptr);
    if (library) FreeLibrary(library);
    DiscardQueuedMessages();
    ClearModalAnswers();
  }
};

}  // namespace vorn::testing_frames
