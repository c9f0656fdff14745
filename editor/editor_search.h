// Find and replace in a source editor: the interface the find and replace
// dialogs talk back through (`ISearchReplace`, in its slot order), the
// process-wide find record, remembered texts and pending search, and the
// editor's side (`CEditorSearch`): Find next with the question at the end
// of the text, Replace and Replace all, the defaults a dialog opens with,
// and the stand-in find (1090) and replace (1091) dialogs that drive it.
#pragma once

#include <cstdint>
#include <string>

#include "editor/requests.h"
#include "host/os/user_types.h"

namespace vorn::editor {

class CScrivoView;

// The kind word's bit of an editor opened to correct a run-time error.
inline constexpr uint32_t kKindFixMode = 0x20000;

// What the editor's own commands need of the editor they serve.
class SourceEditorSite {
 public:
  virtual ~SourceEditorSite() = default;
  virtual CScrivoView* EditorView() = 0;
  // The frame's title (message captions, the printed header).
  virtual std::u16string Title() = 0;
  // The file's name; empty while untitled.
  virtual std::u16string FileName() = 0;
  virtual uint32_t Kind() = 0;
  virtual bool ReadOnly() { return false; }
  // The owner of message boxes and dialogs, and where the focus returns.
  virtual HWND Window() = 0;
  // Saves the file (not as a new name); false when it fails or is untitled.
  virtual bool SaveFile() { return false; }
  // A line run as a command for the user (through the command window when
  // there is one).
  virtual void RunCommand(std::u16string_view text);
  // The frame's file action on the editor's file (4 run, 10 and 11).
  virtual void RunFileAction(int action);
  // The editor stops (false) or starts again (true) using its file, for
  // the file-name manager.
  virtual void UseFileName(bool) {}
  // An open editor of this file corrects a run-time error: the program
  // waits for it, so the file is not run meanwhile.
  virtual bool FileBeingCorrected() { return (Kind() & kKindFixMode) != 0; }
  // Opens a file for the user (the frame's file action 3 on a file of the kind).
  virtual void OpenFile(int kind, const std::u16string& path);
  // Text on the status line.
  virtual void ShowStatus(std::u16string_view text);
  // A message box over the owner; the button pressed.
  virtual int ShowMessage(HWND owner, std::u16string_view text, std::u16string_view caption, UINT style);
};

class ISearchReplace {
 public:
  virtual ~ISearchReplace() = default;
  virtual bool FindNext() = 0;
  virtual bool Replace(bool all) = 0;
  virtual uint8_t* Options() = 0;
  virtual bool IsAtStart() = 0;
  virtual bool IsAtEnd() = 0;
  virtual bool UsesWindowsCharacterSet() = 0;
  virtual void CancelSelection() = 0;
  virtual void GetFileName(std::u16string& name) = 0;
};

// Search options word bits.
enum : uint8_t {
  kFindKnown = 0x01,
  kFindContinued = 0x02,
  kFindBackward = 0x04,
  kFindMatchCase = 0x08,
  kFindWholeWords = 0x10,
  kFindFromCursor = 0x20,
  kFindWholeText = 0x40,
};
inline constexpr uint8_t kInitialFindOptions = 0x60;
inline constexpr int kEditorSearchTextSize = 80;  // 79 characters and the terminator

// The engine's find record: pattern and the six option bytes (whole
// document, from the cursor, forward, match case, whole word, regular
// expression), the replacement and the two replace-mode values.
struct FindRecord {
  SearchOptions search;
  char16_t replacement[256] = {};
  uint8_t replaceAll = 0;
  uint8_t replaceMode = 0;
};
FindRecord& TheFindRecord();
// The process-wide remembered texts (read from the settings store once).
std::u16string& RememberedSearchText();
std::u16string& RememberedReplaceText();

class CEditorSearch : public ISearchReplace {
 public:
  explicit CEditorSearch(SourceEditorSite& site);
  ~CEditorSearch() override;

  bool FindNext() override;
  bool Replace(bool all) override;
  uint8_t* Options() override { return &options_; }
  bool IsAtStart() override;
  bool IsAtEnd() override;
  bool UsesWindowsCharacterSet() override { return windowsCharacterSet_; }
  void CancelSelection() override;
  void GetFileName(std::u16string& name) override { name = site_.FileName(); }

  void ShowFindDialog();
  void ShowReplaceDialog();
  void TakeSearchDefaults();
  void SaveSearchStrings();
  // A box over the owner captioned with the editor's title: the run-time
  // error message of `number` with `second` in it, or the text, two blanks
  // and the second text; the button pressed.
  int SearchMessage(HWND owner, UINT style, std::u16string_view text, std::u16string_view second, unsigned number = 0);
  // False (and the read-only message shown) when the editor may not change.
  bool CheckWritable();

  // The editor's texts, fitted into their 80-character fields.
  void SetSearchText(std::u16string_view text);
  void SetReplaceText(std::u16string_view text);
  std::u16string SearchText() const { return searchText_; }
  std::u16string ReplaceText() const { return replaceText_; }
  int Replacements() const { return replacements_; }
  SourceEditorSite& Site() { return site_; }

 private:
  void PutOptionsIntoRecord();
  static void FitInto(char16_t* field, std::u16string_view text);

  SourceEditorSite& site_;
  uint8_t options_ = kInitialFindOptions;
  int replacements_ = 0;
  char16_t searchText_[kEditorSearchTextSize] = {};
  char16_t replaceText_[kEditorSearchTextSize] = {};
  bool windowsCharacterSet_ = false;
};

// The running search's handle (none between searches) and the dialogs.
Search*& PendingSearch();
// The dialogs' windows, made on first use (null before).
HWND FindDialogWindow();
HWND ReplaceDialogWindow();
// Stand-in dialog items.
enum : int {
  kFindTextItem = 535,
  kFindNextItem = 533,
  kReplaceTextItem = 536,
  kMatchCaseItem = 1040,
  kWholeWordItem = 1041,
  kBackwardItem = 1042,
  kReplaceItem = 1043,
  kReplaceAllItem = 1044,
};

}  // namespace vorn::editor
