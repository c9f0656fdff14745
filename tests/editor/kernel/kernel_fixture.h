// A kernel instance over the test host, driven by command lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/kernel/edit_kernel.h"
#include "tests/editor/kernel/command_list_builder.h"
#include "tests/editor/kernel/test_host.h"

namespace vorn::editor::test {

// A notification hook that counts its calls and collects the bits.
struct HookLog {
  int calls = 0;
  uint16_t bits = 0;
};
inline void Hook(void* data, uint16_t bits, EditKernelState*) {
  auto* log = static_cast<HookLog*>(data);
  ++log->calls;
  log->bits |= bits;
}

class KernelTest : public ::testing::Test {
 protected:
  KernelTest() { FaultingAllocator::Reset(); }
  ~KernelTest() override {
    if (k != nullptr) EditKernel::Destroy(k);
    DestroyEditKernelApi(api);
  }
  // Lets the kernel go, for a table test that makes a new one for each case.
  void Drop() {
    if (k == nullptr) return;
    EditKernel::Destroy(k);
    DestroyEditKernelApi(api);
    k = nullptr;
    api = nullptr;
  }
  KernelApi* NewApi() {
    return CreateEditKernelApi(1, &AsciiIsBlank, &AsciiIsWord, &AsciiIsUpper, &AsciiLower, &AsciiUpper,
                               &MoveBytes, &FaultingAllocator::Release, &FaultingAllocator::Allocate,
                               kKernelApiVersion);
  }
  // A kernel holding the lines given (the last without a line end).
  void Make(const std::vector<std::string>& lines = {}, int16_t maxLine = 4096, int16_t blockSize = 0) {
    api = NewApi();
    api->maxLineLength = maxLine;
    view.windowHeight = 40;
    view.rows = rows;
    ASSERT_EQ(api->create(blockSize, &view, api), 1);
    k = EditKernel::From(view.kernel);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) k->docLines.SplitLine({k->docLines.GetLine(int32_t(i)).Length(), int32_t(i)});
      std::u16string t = Text(lines[i].c_str());
      k->docLines.InsertCharsRaw({0, int32_t(i + 1)}, t.data(), int(t.size()));
    }
    k->lineCount = k->docLines.GetLineCount();
  }
  uint16_t Run(CommandListBuilder& list) { return api->runCommands(list.Data(), &view); }
  // One undo step of typed keys: BeginUndoStep, InsertChar each, EndAndCommit.
  uint16_t Type(const std::u16string& keys) {
    CommandListBuilder list;
    list.Add("BeginUndoStep");
    for (char16_t c : keys) list.Add("InsertChar", {c});
    list.Add("EndAndCommit");
    return Run(list);
  }
  uint16_t Step(const char* command) {
    CommandListBuilder list;
    list.Add("BeginUndoStep").Add(command).Add("EndAndCommit");
    return Run(list);
  }
  bool Undo() { return Replay(0); }
  bool Redo() { return Replay(1); }
  bool Replay(int mode) {
    bool done = false;
    RunUnderFrame(k->shared.exception, [&] { done = mode == 0 ? k->Undo() : k->Redo(); });
    CommandListBuilder end;
    end.Add("EndList");
    Run(end);  // the closing steps, as the undo command's list has them
    return done;
  }
  void Cursor(int column, int32_t line) {
    view.cursorColumn = static_cast<int16_t>(column);
    view.cursorLine = line;
  }
  std::string Line(int32_t n) {
    LineRecordRef r = k->docLines.GetLine(n);
    std::string s;
    for (int i = 0; i < r.Length(); ++i) s.push_back(char(r.Chars()[i]));
    return s;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> all;
    for (int32_t n = 1; n <= k->docLines.GetLineCount(); ++n) all.push_back(Line(n));
    return all;
  }

  KernelApi* api = nullptr;
  ViewPosition view;
  RowRepaint rows[40] = {};
  EditKernel* k = nullptr;
};

}  // namespace vorn::editor::test
