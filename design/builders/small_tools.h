// The small builders of the inspector's rows: the long-text editor
// (CStringEditTool, template 1261: one multi-line edit 201), the shortcut
// builder (CShortcutTool, 1212: the modifier radios 201 none, 202 SHIFT,
// 203 CTRL, 204 ALT and the key list 205 of that modifier; OK writes the
// modifier's prefix and the key's text and checks it as a key label), and
// the paper size and paper source pickers (CPaperSizeTool 1210,
// CPaperSourceTool 1211: the printer's papers or bins in list 201, the
// code as each entry's data; OK writes the code in decimal).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "design/dialogs/save_position_dialog.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kStringEditToolTemplate = 1261, kShortcutToolTemplate = 1212, kPaperSizeToolTemplate = 1210,
                      kPaperSourceToolTemplate = 1211;
inline constexpr int kStringEditText = 201;
inline constexpr int kShortcutNone = 201, kShortcutShift = 202, kShortcutCtrl = 203, kShortcutAlt = 204,
                     kShortcutKeys = 205;
inline constexpr int kPaperList = 201;

class CStringEditTool : public CSavePositionDialog {
 public:
  CStringEditTool(std::u16string& text, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1565; }
  std::u16string& text;
};

// One key of the shortcut builder's list: what the list shows and what the
// value gets.
struct ShortcutKey {
  std::u16string shown, written;
};
// The keys offered with a modifier radio (201 to 204).
std::vector<ShortcutKey> ShortcutKeysFor(int modifierRadio);
// The value as the builder reads it: leading blanks gone, the first word
// upper-cased, every "-" made "+".
std::u16string NormalizeShortcutText(std::u16string_view value);
// The radio a normalised value checks ("ALT+", else "CTRL+", else "SHIFT+").
int ShortcutModifierOf(std::u16string_view normalized);

class CShortcutTool : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CShortcutTool(ISupports* object, std::u16string& value, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 0; }

  ISupports* object;
  std::u16string& value;
  std::vector<ShortcutKey> keys;

 private:
  void OnModifierClicked(int radio);
  void OnNoneClicked() { OnModifierClicked(kShortcutNone); }
  void OnShiftClicked() { OnModifierClicked(kShortcutShift); }
  void OnCtrlClicked() { OnModifierClicked(kShortcutCtrl); }
  void OnAltClicked() { OnModifierClicked(kShortcutAlt); }
  int CheckedModifier() const;
  void FillKeys();
};

class CPaperTool : public CSavePositionDialog {
 public:
  // `bins`: the paper sources rather than the sizes.
  CPaperTool(bool bins, ISupports* object, std::u16string& value, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return bins ? 1457 : 1456; }
  bool bins;
  ISupports* object;
  std::u16string& value;
};

// The framework window of a builder's owner (none: the builder has none).
inline CWnd* OwnerOf(HWND owner) { return owner ? CWnd::FromHandle(owner) : nullptr; }

bool RunStringEditTool(HWND owner, std::u16string& text, ISupports* object);
bool RunShortcutTool(HWND owner, std::u16string& text, ISupports* object);
bool RunPaperSizeTool(HWND owner, std::u16string& text, ISupports* object);
bool RunPaperSourceTool(HWND owner, std::u16string& text, ISupports* object);

}  // namespace vorn
