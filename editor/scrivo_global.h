// The development environment's one editor global object: it reads the
// editor's settings (section "ScrivoEditor" and the colour-scheme sections
// of the settings file), holds the host table every editor view points to,
// loads the key map, creates the kernel's entry table, and applies changed
// settings to every open editor. Also the colour schemes' built-in tables
// and the option word that goes into every kernel instance.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/api_registry.h"
#include "editor/editor_host.h"
#include "editor/keyboard_api.h"
#include "host/os/win_types.h"

namespace vorn::editor {

class CScrivoView;
class KeyMacroEngine;

// Option-word bits (the low ones are the kernel's mode bits).
enum : uint32_t {
  kOptionInsert = 0x1,
  kOptionAutoIndent = 0x2,
  kOptionUseTabChar = 0x4,
  kOptionAlways8 = 0x8,
  kOptionBkspOutdents = 0x10,
  kOptionByte11 = 0x20,
  kOptionOptimalFill = 0x40,
  kOptionCursorThruTabs = 0x80,
  kOptionGroupUndo = 0x100,
  kOptionPersistentBlocks = 0x200,
  kOptionOverWriteBlocks = 0x400,
  kOptionSmartTabs = 0x1000,
  kOptionClassicCursors = 0x2000,
  kOptionAutoColors = 0x4000,
  kOptionRightMargin = 0x8000,
  kOptionCursorBeyondEOF = 0x20000,
  kOptionUndoAfterSave = 0x40000,
  kOptionAlways100000 = 0x100000,
};
inline constexpr uint32_t kDefaultStyleOptions = 0x2C5A6;
inline constexpr uint32_t kClassicStyleOptions = 0x2E0A6;
inline constexpr uint32_t kDialogOptionMask = 0x6F7F6;
inline uint32_t StyleDefaultOptions(int style) { return style == 1 ? kClassicStyleOptions : kDefaultStyleOptions; }

inline constexpr int kColorSchemeCount = 4;
// A colour as the system palette's index (0 black ... 19 white).
inline constexpr ColorRef PaletteIndex(int index) { return 0x01000000u + uint32_t(index); }
// The palette's colour of a palette-index value; other values as they are.
ColorRef ResolvePaletteColor(ColorRef color);

const ColorTable& BuiltInColorTable(int scheme);
// The scheme's built-in table into the target and, unless `builtInOnly`,
// the element colours saved in the scheme's section over it.
void LoadColorScheme(int scheme, ColorTable& target, bool builtInOnly);
// The settings section of a scheme and the configurable classes' keys.
const char16_t* ColorSchemeSection(int scheme);
struct ConfigurableColor {
  const char16_t* key;
  uint8_t colorClass;
};
inline constexpr int kConfigurableColorCount = 8;
extern const ConfigurableColor kConfigurableColors[kConfigurableColorCount];

// The maximum line length setting, capped to 4096 and raised to 1.
int GetEditorLineLength();
// Writes the setting when it differs; kernels made from now on use it.
void SetEditorLineLength(int n);

// The part of an open editor's settings that depends on the editor itself:
// its kind options, its colouring language and its key-map mode, applied
// again whenever the settings change.
class EditorSettingsOwner {
 public:
  virtual void ReapplyEditorSettings(bool styleChanged) = 0;

 protected:
  ~EditorSettingsOwner() = default;
};

class CScrivoGlobal {
 public:
  // Initialise: reads the settings; the key map comes from the resource
  // module (resource 966 of type "BINARY").
  explicit CScrivoGlobal(void* resourceModule);
  ~CScrivoGlobal();
  CScrivoGlobal(const CScrivoGlobal&) = delete;
  CScrivoGlobal& operator=(const CScrivoGlobal&) = delete;

  // Creates the kernel's entry table; fails (and the editor has no kernel)
  // without a key map or when the kernel refuses the version.
  bool Start();
  EditorHost& Host() { return host_; }
  KernelApi* Kernel() const { return host_.kernel; }
  KeyMacroEngine* KeyMap() const { return keyMap_; }
  IDEKBDFrameAPIImpl* FrameApi() const { return frameApi_.get(); }
  uint16_t KeyMapResource() const { return keyMapResource_; }

  int Style() const { return style_; }
  int ColorScheme() const { return scheme_; }
  uint32_t OptionWord() const;
  int RightMargin() const { return rightMargin_; }
  bool RightMarginShown() const { return marginShown_ != 0; }
  int IndentSize() const { return indent_; }
  const uint8_t* InsertCaretShapes() const { return insertShapes_; }
  const uint8_t* OvertypeCaretShapes() const { return overtypeShapes_; }

  // The look and options of the settings into one editor and its instance.
  void ApplyEditorSettingsToWindow(CScrivoView& view);
  // From the settings dialog: the style and the option word's bits of the
  // dialog's mask, the right margin, tab and undo texts, indent, mouse delay;
  // then every open editor follows.
  void ApplyEditorSettings(int style, uint32_t optionWord, int rightMargin, const char16_t* tabText, int indent,
                           const char16_t* undoText, int mouseDelay);
  // Stores the scheme and its table; writes each configurable class that
  // differs from the built-in record, or whose key exists already.
  void SaveColorTable(int scheme, const ColorTable& table);
  bool IsColorCustomized(int colorClass) const;

  // The font text (the face, a comma and the size in points) into every
  // open editor: the editor font set is built again and each view follows.
  // False, and nothing changed, for a text without a face or with a size
  // that gives no font.
  bool ApplyEditorFont(std::u16string_view fontText);

  // Messages for the current editor. A posted one goes to its window
  // (WM_QUIT becomes command 2049 posted to the main window); a sent
  // WM_COMMAND of 2015 or 2030 goes to the main window and the focus comes
  // back to the editor afterwards, any other sent message to the editor's
  // window. False or 0 without a current editor or window.
  bool ForwardPostedMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ForwardSentMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // An editor asks to be brought up to date when the running program ends
  // (the engine's RefreshOpenEditors); the refresh updates every open
  // editor that asked.
  void RequestRefresh(CScrivoView* view);
  void RefreshRequestedEditors();

  // The editors that settings reach.
  void AddOpenEditor(CScrivoView* view, EditorSettingsOwner* owner = nullptr);
  void RemoveOpenEditor(CScrivoView* view);
  const std::vector<CScrivoView*>& OpenEditors() const { return openEditors_; }

  // Live blocks of the host's allocator.
  static long LiveBlocks();

 private:
  void ReadColorScheme();
  void SetCaretShapes(bool classic);
  void ApplyStyleDefaults(int style);
  void ReadSettings();
  void LoadKeyMap(uint16_t id);

  EditorHost host_;
  void* module_ = nullptr;
  KeyMacroEngine* keyMap_ = nullptr;
  uint16_t keyMapResource_ = 0;
  int style_ = 0;
  int scheme_ = 0;
  uint32_t options_ = kDefaultStyleOptions;  // the bits the settings give
  uint8_t marginShown_ = 1;
  ColorRef marginColor_ = 0x808080;
  uint8_t doubleClickSelectsLine_ = 0;
  int16_t rightMargin_ = 80;
  int16_t indent_ = 3;
  uint8_t insertShapes_[4] = {};
  uint8_t overtypeShapes_[4] = {4, 4, 4, 4};
  std::vector<CScrivoView*> openEditors_;
  std::vector<std::pair<CScrivoView*, EditorSettingsOwner*>> owners_;
  std::vector<CScrivoView*> refreshWanted_;
  ApiPtr<IDEKBDFrameAPIImpl, kApiKeyboardFrame> frameApi_;
};

// The process's global object (null before CreateScrivoGlobal).
CScrivoGlobal* TheScrivoGlobal();
CScrivoGlobal* CreateScrivoGlobal(void* resourceModule);
void DestroyScrivoGlobal();

}  // namespace vorn::editor
