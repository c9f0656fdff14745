// A report element for the engine's tests: it answers IRender (and, as a
// Text would, ITextElement), records every call it gets into the render
// log as one line ("A render 1080,1180"), and reaches the bottom the test sets:
// a variable-height element draws `content` twips from its top, down to the
// origin's bottom at most, and keeps the rest for the next frame.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/supports.h"
#include "forms/services/object_faces.h"
#include "tests/report/render_log.h"

namespace vorn::testing {

class TestElement final : public CSupports, public IRender, public ITextElement {
 public:
  TestElement(RenderLog* log, std::string name, RECT designed)
      : log_(log), name_(std::move(name)), designed_(designed), content_(designed.bottom - designed.top) {}

  ISupports* QueryInterface(int id) override {
    if (id == kIidRender) return static_cast<IRender*>(this);
    if (id == kIidTextElement && text) return static_cast<ITextElement*>(this);
    // Events fire on the language object the test lends.
    if (id == kIidMemberContainer && events) return events->QueryInterface(id);
    return nullptr;
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  int CanRender(void* argument) override {
    auto* request = static_cast<RenderRequest*>(argument);
    const LONG x = request->rect.left + designed_.left, y = request->rect.top + designed_.top;
    Log("render " + std::to_string(x) + "," + std::to_string(y));
    if (variableHeight) {
      const LONG want = leftover_ ? leftover_ : content_;
      const LONG room = std::max<LONG>(0, request->rect.bottom - y);
      const LONG drawn = std::min(want, room);
      leftover_ = want - drawn;
      request->rect.bottom = y + drawn;
    }
    return 1;
  }
  int RenderAnswer1() override { return leftover_ ? 1 : 0; }
  void RenderNotice2() override {
    Log("drop");
    leftover_ = 0;
  }
  int RenderFlag(int value, bool set) override {
    if (set) fixed = value != 0;
    return fixed;
  }
  RECT RenderRect(const RECT& twips, bool set) override {
    if (set) designed_ = twips;
    return designed_;
  }
  int RenderAnswer5() override { return variableHeight; }
  void RenderNotice6() override { Log("reset"); }
  int RenderAnswer7() override { return blank; }
  int RenderWord(int value, bool set) override {
    if (set) decision_ = value;
    return decision_;
  }
  bool SuppressIfBlankSwitch(bool value, bool set) override {
    if (set) suppressIfBlank = value;
    return suppressIfBlank;
  }
  void ForgetDuplicate() override {}

  // The height a variable-height element draws in all.
  void SetContent(LONG twips) { content_ = twips; }
  int Decision() const { return decision_; }

  bool fixed = false, variableHeight = false, blank = false, suppressIfBlank = false, text = false;
  ISupports* events = nullptr;  // a language object whose handlers fire as the element's

 private:
  void Log(const std::string& what) {
    if (log_) log_->Add(name_ + " " + what);
  }
  RenderLog* log_;
  std::string name_;
  RECT designed_;
  LONG content_;
  LONG leftover_ = 0;
  int decision_ = -1;
};

}  // namespace vorn::testing
