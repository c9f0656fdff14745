#include "editor/scrivo_global.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/colouring/languages.h"
#include "editor/keymap/key_macro_engine.h"
#include "editor/command_wnd.h"
#include "editor/editor_search.h"
#include "editor/menu_shortcuts.h"
#include "editor/named_commands.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_view.h"
#include "engine/builtins/settings_store.h"
#include "engine/services/source_editor.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/locale.h"

namespace vorn::editor {

namespace {

// ---- the host's allocator: the C heap, counting live blocks ----

long g_liveBlocks = 0;
void* HostAllocate(int32_t size) {
  void* block = std::malloc(size_t(size > 0 ? size : 1));
  if (block != nullptr) ++g_liveBlocks;
  return block;
}
void* HostReallocate(int32_t size, void* block) {
  if (block == nullptr) return HostAllocate(size);
  return std::realloc(block, size_t(size > 0 ? size : 1));
}
void HostRelease(void* block) {
  if (block == nullptr) return;
  --g_liveBlocks;
  std::free(block);
}
void HostMove(int32_t count, const void* source, void* destination) {
  std::memmove(destination, source, size_t(count));
}

int KernelBlank(char16_t c) {
  return c == u' ' || c == u'\t' || (c == 0x3000 && IsDbcsSystem());
}
int KernelWordChar(char16_t c) { return IsAlnumChar(c) ? 1 : 0; }
int KernelUpper(char16_t c) { return IsUpperChar(c) ? 1 : 0; }
int KernelDigit(char16_t c) { return c <= 127 && c >= u'0' && c <= u'9'; }

// Names compared case-insensitively, the second against the first.
int CompareKeyMapNames(const char* a, const char* b, int length) {
  for (int i = 0; i < length; ++i) {
    int x = std::tolower(static_cast<unsigned char>(b[i]));
    int y = std::tolower(static_cast<unsigned char>(a[i]));
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

bool FindKeyMapResource(void* module, uint16_t id, const uint8_t** bytes, int32_t* size) {
  auto handle = static_cast<HMODULE>(module);
  HRSRC found = FindResourceW(handle, MAKEINTRESOURCEW(id), u"BINARY");
  if (found == nullptr) return false;
  HGLOBAL loaded = LoadResource(handle, found);
  if (loaded == nullptr) return false;
  *bytes = static_cast<const uint8_t*>(LockResource(loaded));
  *size = int32_t(SizeofResource(handle, found));
  return *bytes != nullptr;
}

// The runner of bound keys: the key's macro, with its arguments on a stack
// of its own.
int RunBoundKey(int askOnly, void* code, uint32_t, KeyMacroEngine* engine) {
  if (askOnly) return 1;
  MacroState state;
  engine->RunMacro(static_cast<const uint8_t*>(code), &state);
  return 1;
}

// Around every key: a new undo step; afterwards the editor shows it.
void* BeginKey(void*) {
  BeginKeystroke();
  return nullptr;
}
void EndKey(int handled, void* user, void*) {
  auto* global = static_cast<CScrivoGlobal*>(user);
  CScrivoView* editor = CurrentEditor();
  if (!handled || editor == nullptr || (global->FrameApi() != nullptr && global->FrameApi()->SuppressRefresh())) return;
  editor->UpdateAllViews(false);
  editor->OnContentChanged();
}

const KeyMapHost& KeyMapHostTable() {
  static const KeyMapHost host = [] {
    KeyMapHost h;
    h.keyRunner = &RunBoundKey;
    h.allocate = &HostAllocate;
    h.reallocate = &HostReallocate;
    h.release = &HostRelease;
    h.compareNames = &CompareKeyMapNames;
    h.findResource = &FindKeyMapResource;
    return h;
  }();
  return host;
}

int OpenHostInstance(EditorHost* host, uint32_t, ViewPosition* view) {
  return host->kernel != nullptr ? host->kernel->create(0, view, host->kernel) : 0;
}
void CloseHostInstance(EditorHost* host, EditKernelState* instance) {
  if (host->kernel != nullptr) host->kernel->destroy(instance);
}

// ---- colour schemes ----

ColorRecord SystemColors(uint8_t bold = 0, uint8_t italic = 0) {
  ColorRecord r;
  r.bold = bold;
  r.italic = italic;
  return r;
}
ColorRecord TextOnly(int text, uint8_t bold = 0, uint8_t italic = 0) {
  ColorRecord r = SystemColors(bold, italic);
  r.text = PaletteIndex(text);
  r.systemText = 0;
  return r;
}
ColorRecord TextOn(int text, int background, uint8_t bold = 0, uint8_t italic = 0) {
  ColorRecord r = TextOnly(text, bold, italic);
  r.background = PaletteIndex(background);
  r.systemBackground = 0;
  return r;
}

ColorTable DefaultScheme() {
  ColorTable t;
  for (ColorRecord& r : t.classes) r = SystemColors();
  t.classes[2] = SystemColors(1);
  t.classes[1] = TextOnly(4, 0, 1);
  for (int c : {5, 6, 7, 9, 10}) t.classes[c] = TextOnly(16);
  t.classes[8] = TextOnly(1);
  t.classes[11] = TextOnly(2);
  t.classes[12] = TextOn(13, 19);
  t.classes[13] = TextOn(0, 0);
  t.classes[16] = TextOn(19, 4);
  t.classes[28] = TextOn(19, 16);
  t.classes[29] = TextOn(19, 13);
  t.classes[30] = TextOn(13, 14);
  t.classes[31] = TextOn(14, 3);
  t.classes[32] = TextOn(13, 12);
  for (int c = 33; c <= 36; ++c) t.classes[c] = TextOn(0, 0);
  return t;
}

// The other schemes colour every class explicitly on one background. The
// rows: text index of the classes 0 to 14, the block's text and background.
struct SchemeColors {
  int background;
  int text[15];
  int blockText, blockBackground;
};
ColorTable ExplicitScheme(const SchemeColors& s) {
  ColorTable t = DefaultScheme();
  for (int c = 0; c < 15; ++c) {
    uint8_t bold = c == 2 ? 1 : 0;
    uint8_t italic = c == 1 ? 1 : 0;
    t.classes[c] = TextOn(s.text[c], s.background, bold, italic);
  }
  t.classes[12] = TextOn(s.text[12], s.background == 13 ? 19 : 13);
  t.classes[15] = TextOn(s.blockText, s.blockBackground);
  for (int c = 17; c <= 27; ++c) t.classes[c] = TextOn(s.text[0], s.background);
  return t;
}

const ColorTable* BuildSchemes() {
  static ColorTable tables[kColorSchemeCount];
  tables[0] = DefaultScheme();
  // 1: light text on dark blue; 2: light text on black; 3: dark text on cyan.
  tables[1] = ExplicitScheme({4, {19, 18, 15, 19, 19, 14, 18, 18, 7, 18, 18, 17, 15, 0, 19}, 4, 18});
  tables[2] = ExplicitScheme({0, {7, 11, 9, 7, 7, 14, 15, 15, 9, 15, 15, 17, 13, 0, 7}, 0, 7});
  tables[3] = ExplicitScheme({18, {0, 6, 4, 0, 0, 1, 5, 5, 2, 5, 5, 2, 13, 0, 0}, 19, 4});
  return tables;
}

SettingColor ToSetting(const ColorRecord& r) {
  SettingColor c;
  c.style[0] = r.bold;
  c.style[1] = r.italic;
  c.style[2] = r.underline;
  c.text = int32_t(r.text);
  c.background = int32_t(r.background);
  c.flags[0] = r.systemText;
  c.flags[1] = r.systemBackground;
  return c;
}
ColorRecord FromSetting(const SettingColor& c) {
  ColorRecord r;
  r.bold = c.style[0];
  r.italic = c.style[1];
  r.underline = c.style[2];
  r.text = ColorRef(c.text);
  r.background = ColorRef(c.background);
  r.systemText = c.flags[0];
  r.systemBackground = c.flags[1];
  return r;
}
bool SameRecord(const ColorRecord& a, const ColorRecord& b) { return ToSetting(a) == ToSetting(b); }

constexpr char16_t kSection[] = u"ScrivoEditor";

void WriteDecimal(char16_t* out, int capacity, long value) {
  std::string digits = std::to_string(value);
  int n = 0;
  for (; n < int(digits.size()) && n < capacity - 1; ++n) out[n] = char16_t(digits[size_t(n)]);
  out[n] = 0;
}

CScrivoGlobal* g_global = nullptr;

}  // namespace

const ConfigurableColor kConfigurableColors[kConfigurableColorCount] = {
    {u"Comment", 1}, {u"ReservedWord", 2}, {u"Identifier", 3}, {u"String", 5},
    {u"Integer", 6}, {u"Float", 7},        {u"Preprocessor", 11}, {u"Error", 12},
};

ColorRef ResolvePaletteColor(ColorRef color) {
  // The 20 colours of the system palette, as 0x00BBGGRR.
  static const ColorRef kPalette[20] = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
      0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
  };
  if ((color & 0xFF000000u) == 0x01000000u) return kPalette[(color & 0xFFFF) % 20];
  return color & 0x00FFFFFFu;
}

const ColorTable& BuiltInColorTable(int scheme) {
  static const ColorTable* tables = BuildSchemes();
  return tables[scheme >= 0 && scheme < kColorSchemeCount ? scheme : 0];
}

void LoadColorScheme(int scheme, ColorTable& target, bool builtInOnly) {
  target = BuiltInColorTable(scheme);
  if (builtInOnly) return;
  for (const ConfigurableColor& c : kConfigurableColors) {
    std::optional<SettingColor> stored = ReadSettingColorEntry(ColorSchemeSection(scheme), c.key);
    if (stored) target.classes[c.colorClass] = FromSetting(*stored);
  }
}

const char16_t* ColorSchemeSection(int scheme) {
  static const char16_t* const kSections[kColorSchemeCount] = {u"ScrivoDefaultColors", u"ScrivoIDEColors",
                                                               u"ScrivoTwilightColors", u"ScrivoOceanColors"};
  return kSections[scheme >= 0 && scheme < kColorSchemeCount ? scheme : 0];
}

int GetEditorLineLength() { return std::clamp(GetScrivoEditorLineLength(), 1, 4096); }

void SetEditorLineLength(int n) {
  n = std::clamp(n, 1, 4096);
  if (GetScrivoEditorLineLength() != n) SetScrivoEditorLineLength(n);
  if (g_global != nullptr && g_global->Kernel() != nullptr) g_global->Kernel()->maxLineLength = int16_t(n);
}

long CScrivoGlobal::LiveBlocks() { return g_liveBlocks; }

CScrivoGlobal::CScrivoGlobal(void* resourceModule) : module_(resourceModule) {
  host_.openInstance = &OpenHostInstance;
  host_.closeInstance = &CloseHostInstance;
  host_.parseNumber = &ParseHostNumber;
  host_.isDigit = &KernelDigit;
  host_.isBlank = &KernelBlank;
  host_.keepModified = 0;
  if (LoadKeyMapResource(module_, KeyMapHostTable())) {
    keyMap_ = TheKeyMap();
    keyMapResource_ = 966;
  }
  RegisterKeyboardProviders();
  frameApi_.Acquire(nullptr, kFrameApiVersion);
  ReadSettings();
}

CScrivoGlobal::~CScrivoGlobal() {
  frameApi_.Reset();
  if (keyMap_ != nullptr && keyMap_ == TheKeyMap()) ReleaseKeyMap();
  if (host_.kernel != nullptr) DestroyEditKernelApi(host_.kernel);
  // A search still pending was made by the kernels that go with this
  // object: the next global's first search must not end it.
  PendingSearch() = nullptr;
  if (g_global == this) g_global = nullptr;
}

void CScrivoGlobal::ApplyStyleDefaults(int style) {
  marginShown_ = 1;
  marginColor_ = 0x808080;
  doubleClickSelectsLine_ = 0;
  rightMargin_ = 80;
  indent_ = 3;
  options_ = StyleDefaultOptions(style);
  std::char_traits<char16_t>::copy(host_.tabText, u"3", 2);
  std::char_traits<char16_t>::copy(host_.undoText, u"32767", 6);
  SetCaretShapes(style == 1);
}

void CScrivoGlobal::SetCaretShapes(bool classic) {
  static const uint8_t kClassicInsert[4] = {1, 2, 2, 2}, kClassicOver[4] = {4, 3, 3, 3};
  static const uint8_t kInsert[4] = {0, 0, 0, 0}, kOver[4] = {4, 4, 4, 4};
  std::memcpy(insertShapes_, classic ? kClassicInsert : kInsert, 4);
  std::memcpy(overtypeShapes_, classic ? kClassicOver : kOver, 4);
}

void CScrivoGlobal::ReadColorScheme() {
  int scheme = GetScrivoEditorColorSpeedSetting();
  scheme_ = scheme >= 0 && scheme < kColorSchemeCount ? scheme : 0;
  LoadColorScheme(scheme_, host_.colors, false);
}

void CScrivoGlobal::ReadSettings() {
  ReadColorScheme();
  int style = GetScrivoEditorEditSpeedSetting();
  style_ = style == 1 ? 1 : 0;
  ApplyStyleDefaults(style_);
  auto setBit = [&](uint32_t bit, int32_t value) { options_ = value != 0 ? (options_ | bit) : (options_ & ~bit); };
  SetCaretShapes(GetScrivoEditorScrivoCursors() != 0);
  setBit(kOptionClassicCursors, GetScrivoEditorScrivoCursors());
  indent_ = int16_t(std::clamp(GetScrivoEditorIndentSize(), 0, 999));
  int32_t margin = GetScrivoEditorRightMargin();
  marginShown_ = margin > 0 ? 1 : 0;
  rightMargin_ = int16_t(margin > 0 ? std::min(margin, 4096) : 80);
  setBit(kOptionRightMargin, marginShown_);
  setBit(kOptionSmartTabs, GetScrivoEditorSmartTabs());
  setBit(kOptionAutoColors, GetScrivoEditorAutoColors());
  setBit(kOptionAutoIndent, GetScrivoEditorAutoIndent());
  setBit(kOptionBkspOutdents, GetScrivoEditorBkspOutdents());
  setBit(kOptionCursorBeyondEOF, GetScrivoEditorCursorBeyondEOF());
  setBit(kOptionCursorThruTabs, GetScrivoEditorCursorThruTabs());
  setBit(kOptionGroupUndo, GetScrivoEditorGroupUndo());
  setBit(kOptionOptimalFill, GetScrivoEditorOptimalFill());
  setBit(kOptionOverWriteBlocks, GetScrivoEditorOverWriteBlocks());
  setBit(kOptionPersistentBlocks, GetScrivoEditorPersistentBlocks());
  setBit(kOptionUndoAfterSave, GetScrivoEditorUndoAfterSave());
  setBit(kOptionUseTabChar, GetScrivoEditorUseTabChar());
  WriteDecimal(host_.tabText, 64, std::clamp(GetScrivoEditorTabSize(), 0, 999));
  WriteDecimal(host_.undoText, 16, std::clamp(GetScrivoEditorUndoLimit(), 0, 32767));
  host_.mouseDelay = uint16_t(std::clamp(GetScrivoEditorMouseDelay(), 0, 1000));
  SetEditorLineLength(GetEditorLineLength());
}

uint32_t CScrivoGlobal::OptionWord() const { return options_ | kOptionAlways8 | kOptionByte11 | kOptionAlways100000; }

bool CScrivoGlobal::Start() {
  if (keyMap_ == nullptr) return false;
  host_.kernel = CreateEditKernelApi(1, &KernelBlank, &KernelWordChar, &KernelUpper, &CharToLower, &CharToUpper,
                                     &HostMove, &HostRelease, &HostAllocate, kKernelApiVersion);
  if (host_.kernel == nullptr) return false;
  host_.kernel->maxLineLength = int16_t(GetEditorLineLength());
  RegisterColouringLanguages(host_.kernel);
  if (frameApi_) frameApi_->SetHost(this, &EndKey, &BeginKey);
  RegisterNamedCommands(keyMap_);
  if (style_ == 1) LoadKeyMap(967);
  SetEditorIndentSize(indent_);
  return true;
}

void CScrivoGlobal::LoadKeyMap(uint16_t id) {
  if (keyMap_ == nullptr || module_ == nullptr) return;
  if (keyMap_->LoadMapFromResource(module_, id) != kMapLoaded) return;
  keyMapResource_ = id;
  SetModeDefaults(keyMap_);
}

void CScrivoGlobal::ApplyEditorSettingsToWindow(CScrivoView& view) {
  view.SetRightMargin(marginShown_ != 0, marginColor_);
  view.SetLeftMargin(4);
  view.SetDoubleClickSelectsLine(doubleClickSelectsLine_ != 0);
  view.SetCaretShapes(insertShapes_, overtypeShapes_);
  EditKernelState* k = view.Instance();
  if (k == nullptr) return;
  k->rightMargin = rightMargin_;
  k->optionWord = OptionWord();
  // The kernel's own modes follow the bits it has; the typing mode (insert or
  // overtype) stays the person's choice.
  constexpr uint16_t kKernelModes = kModeAutoIndent | kModeTabChars | kModeAutoOutdent | kModeOptimalFill |
                                    kModeCursorThroughTabs | kModeJoinSameClass | kModePersistentBlock |
                                    kModeTypingReplacesBlock;
  k->modes = uint16_t((k->modes & ~kKernelModes) | (OptionWord() & kKernelModes));
}

void CScrivoGlobal::ApplyEditorSettings(int style, uint32_t optionWord, int rightMargin, const char16_t* tabText,
                                        int indent, const char16_t* undoText, int mouseDelay) {
  style = style == 1 ? 1 : 0;
  bool styleChanged = style != style_;
  uint32_t kept = options_ & ~kDialogOptionMask;
  ApplyStyleDefaults(style);
  style_ = style;
  options_ = kept | (optionWord & kDialogOptionMask);
  marginShown_ = (optionWord & kOptionRightMargin) != 0 ? 1 : 0;
  rightMargin_ = int16_t(rightMargin > 0 ? std::min(rightMargin, 4096) : 80);
  indent_ = int16_t(std::clamp(indent, 0, 999));
  SetEditorIndentSize(indent_);
  host_.mouseDelay = uint16_t(std::clamp(mouseDelay, 0, 1000));
  SetCaretShapes((optionWord & kOptionClassicCursors) != 0);
  if (styleChanged) {
    LoadKeyMap(style == 1 ? 967 : 966);
    ApplyShortcutsToEditorTemplates(style);
  }
  // The tab and undo texts are the editors' from now on, whether or not
  // one is open (an editor opened later takes them from here).
  if (tabText != nullptr) {
    size_t n = std::min<size_t>(std::char_traits<char16_t>::length(tabText), 63);
    std::char_traits<char16_t>::copy(host_.tabText, tabText, n);
    host_.tabText[n] = 0;
  }
  if (undoText != nullptr) {
    size_t n = std::min<size_t>(std::char_traits<char16_t>::length(undoText), 15);
    std::char_traits<char16_t>::copy(host_.undoText, undoText, n);
    host_.undoText[n] = 0;
  }
  for (CScrivoView* view : openEditors_) {
    ApplyEditorSettingsToWindow(*view);
    view->SetTabStopsFromText(nullptr, nullptr);
    for (const auto& [owned, owner] : owners_)
      if (owned == view) owner->ReapplyEditorSettings(styleChanged);
    view->UpdateAllViews(true);
  }
}

void CScrivoGlobal::SaveColorTable(int scheme, const ColorTable& table) {
  scheme_ = scheme >= 0 && scheme < kColorSchemeCount ? scheme : 0;
  SetScrivoEditorColorSpeedSetting(scheme_);
  host_.colors = table;
  const ColorTable& builtIn = BuiltInColorTable(scheme_);
  for (const ConfigurableColor& c : kConfigurableColors) {
    const ColorRecord& record = table.classes[c.colorClass];
    bool differs = !SameRecord(record, builtIn.classes[c.colorClass]);
    if (differs || ReadSettingColorEntry(ColorSchemeSection(scheme_), c.key).has_value() ||
        ReadSettingString(ColorSchemeSection(scheme_), c.key, u"\x01", 4) != u"\x01")
      WriteSettingColorEntry(ColorSchemeSection(scheme_), c.key, ToSetting(record));
  }
}

bool CScrivoGlobal::IsColorCustomized(int colorClass) const {
  if (colorClass < 0 || colorClass >= kColorClassCount) return false;
  return !SameRecord(host_.colors.classes[colorClass], BuiltInColorTable(scheme_).classes[colorClass]);
}

namespace {
HWND EditorWindowOf(CScrivoView* view) {
  auto* window = dynamic_cast<CScrivoEditWindow*>(view);
  return window != nullptr ? window->Window() : nullptr;
}
HWND MainWindowHandle() {
  CWinApp* app = CurrentWinApp();
  return app != nullptr && app->mainWindow != nullptr ? app->mainWindow->hwnd : nullptr;
}
constexpr UINT kCommandExit = 2049, kCommandNew = 2015, kCommandPrint = 2030;
}  // namespace

bool CScrivoGlobal::ForwardPostedMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUIT) {
    HWND main = MainWindowHandle();
    return main != nullptr && vorn::PostMessageW(main, WM_COMMAND, kCommandExit, 0);
  }
  HWND editor = EditorWindowOf(CurrentEditor());
  return editor != nullptr && vorn::PostMessageW(editor, message, wParam, lParam);
}

LRESULT CScrivoGlobal::ForwardSentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND editor = EditorWindowOf(CurrentEditor());
  UINT id = UINT(wParam & 0xFFFF);
  if (message == WM_COMMAND && (id == kCommandNew || id == kCommandPrint)) {
    HWND main = MainWindowHandle();
    if (main == nullptr) return 0;
    LRESULT answer = vorn::SendMessageW(main, message, wParam, lParam);
    if (editor != nullptr && vorn::IsWindow(editor)) vorn::SetFocus(editor);
    return answer;
  }
  return editor != nullptr ? vorn::SendMessageW(editor, message, wParam, lParam) : 0;
}

bool CScrivoGlobal::ApplyEditorFont(std::u16string_view fontText) {
  size_t comma = fontText.find(u',');
  std::u16string face(fontText.substr(0, comma));
  while (!face.empty() && face.back() == u' ') face.pop_back();
  while (!face.empty() && face.front() == u' ') face.erase(face.begin());
  if (face.empty() || face.size() >= 32) return false;
  int points = 10;
  if (comma != std::u16string_view::npos) {
    points = 0;
    for (char16_t c : fontText.substr(comma + 1)) {
      if (c == u' ') continue;
      if (c < u'0' || c > u'9' || points > 999) break;
      points = points * 10 + (c - u'0');
    }
  }
  HDC dc = GetDC(nullptr);
  // Points at the screen's 96 pixels an inch, as a character height.
  int height = -((points * 96 + 36) / 72);
  bool built = BuildEditorFontSet(dc, face.c_str(), height, 0, host_.colors);
  vorn::ReleaseDC(nullptr, dc);
  if (!built) return false;
  for (CScrivoView* view : openEditors_) {
    view->RefreshFontMetrics();
    RequestRefresh(view);
  }
  return true;
}

void CScrivoGlobal::RequestRefresh(CScrivoView* view) {
  if (std::find(refreshWanted_.begin(), refreshWanted_.end(), view) == refreshWanted_.end())
    refreshWanted_.push_back(view);
  NoteEditorSettingsChanged();
}

void CScrivoGlobal::RefreshRequestedEditors() {
  std::vector<CScrivoView*> wanted;
  wanted.swap(refreshWanted_);
  for (CScrivoView* view : wanted)
    if (std::find(openEditors_.begin(), openEditors_.end(), view) != openEditors_.end()) view->UpdateAllViews(true);
}

void CScrivoGlobal::AddOpenEditor(CScrivoView* view, EditorSettingsOwner* owner) {
  if (std::find(openEditors_.begin(), openEditors_.end(), view) == openEditors_.end()) openEditors_.push_back(view);
  if (owner != nullptr) owners_.emplace_back(view, owner);
}
void CScrivoGlobal::RemoveOpenEditor(CScrivoView* view) {
  openEditors_.erase(std::remove(openEditors_.begin(), openEditors_.end(), view), openEditors_.end());
  owners_.erase(std::remove_if(owners_.begin(), owners_.end(), [view](const auto& o) { return o.first == view; }),
                owners_.end());
  refreshWanted_.erase(std::remove(refreshWanted_.begin(), refreshWanted_.end(), view), refreshWanted_.end());
}

CScrivoGlobal* TheScrivoGlobal() { return g_global; }

CScrivoGlobal* CreateScrivoGlobal(void* resourceModule) {
  if (g_global != nullptr) return g_global;
  g_global = new CScrivoGlobal(resourceModule);
  g_global->Start();
  SetOpenEditorsRefresher([] {
    if (g_global != nullptr) g_global->RefreshRequestedEditors();
  });
  RegisterCommandWindowPane();
  return g_global;
}

void DestroyScrivoGlobal() {
  UnregisterCommandWindowPane();
  SetOpenEditorsRefresher(nullptr);
  delete g_global;
  g_global = nullptr;
}

}  // namespace vorn::editor
