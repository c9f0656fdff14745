// CPellanText: the Text control (kind 4), formatted text on a form: a
// literal text or a code value (code block or function pointer) evaluated
// each time the control is drawn, placed in its rectangle by its alignment
// (alignment 0-11, or alignVertical and alignHorizontal), wrapped at blanks
// unless wrap is false, in the colours of colorNormal and with the control
// base's border.
#pragma once
#include <string>

#include "controls/base/control_module.h"
#include "controls/base/pellan_panel_object.h"
#include "engine/interp/value.h"
#include "host/framework/wnd.h"

namespace vorn {

class CPellanText final : public CWnd, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanText(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // alignment 0-11: three rows (top, middle, bottom) of three columns (left,
  // centre, right), then 9-11 for justified lines; out of range raises 192.
  // A read rebuilds the code from the two alignments.
  int32_t Alignment(int32_t value, bool set);
  // 0 top, 1 middle, 2 bottom, 3 justify; stored unchecked.
  int32_t AlignVertical(int32_t value, bool set);
  // 0 left, 1 centre, 2 right, 3 justify; stored unchecked.
  int32_t AlignHorizontal(int32_t value, bool set);
  bool Wrap(bool value, bool set);
  bool PrefixEnable(bool value, bool set);
  // A literal text marks a mnemonic while prefixEnable is on.
  std::u16string MnemonicText() override { return prefixEnable_ && !isCode_ ? Text() : std::u16string(); }
  // leading (extra line height) and tracking (extra character spacing), in
  // the form's metric, kept in twips; trackJustifyThreshold and
  // verticalJustifyLimit, twips taken as they are. Negative values raise
  // 192 and change nothing.
  double Spacing(int which, double value, bool set);
  // The text property: a literal value, or a code value kept as it is.
  void TextValue(CVar& cell, bool set);
  bool TextIsCode() const { return isCode_; }
  // The text as it is drawn now: a code value evaluated (kept visible in
  // design: a null value as "********", a text of blanks and tags with its
  // blanks as "*"), a literal as its display text.
  std::u16string ShownText();
  // The flags the text is drawn with.
  UINT DrawFlags() const;

  void SetDefaultSize() override;
  void CreateWindowIfNeeded() override;
  void UpdateDisplay() override;
  void DisplayStep() override { UpdateDisplay(); }

 protected:
  ~CPellanText() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
  void Relayout();

  int32_t alignment_ = 0;
  int32_t alignVertical_ = 0;
  int32_t alignHorizontal_ = 0;
  bool wrap_ = true;
  bool prefixEnable_ = true;
  bool isCode_ = false;
  // leading, tracking, trackJustifyThreshold, verticalJustifyLimit in twips.
  int32_t spacing_[4] = {};
  CVar textCell_{};
};

// The Text's module: its language constructor "TEXT::TEXT", designer
// create routine, registry row and language members.
extern const ControlClassInfo kTextInfo;
struct TextModule {
  static void Register();
};

// The design-mode form of an evaluated text: blanks of a text made only of
// blanks and tags become "*"; any other text is kept.
std::u16string VisibleDesignText(std::u16string text);

}  // namespace vorn
