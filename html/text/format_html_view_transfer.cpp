// What the view exchanges: the selection (or the whole text) as text of the
// HTML subset or plain lines, text inserted at the caret, the clipboard,
// text files and the edit commands.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/events.h"
#include "engine/objects/text_stream.h"
#include <cerrno>

#include "host/framework/command_ids.h"
#include "host/framework/command_target.h"
#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/drag_drop.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "host/os/file_bytes.h"
#include "host/os/global_memory.h"
#include "host/os/text.h"
#include "html/text/format_html_view.h"
#include "html/text/html_format.h"
#include "html/text/text_readers.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/path_names.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {

// The text the clipboard holds, as UTF-16; false when it holds none.
bool ClipboardTextOf(HWND owner, std::u16string& text) {
  // Nothing can be read until the clipboard is open, and the data handle is good only until it
  // closes, so the text is copied out in between.
  if (!OpenClipboard(owner)) return false;
  bool found = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* characters = static_cast<const char16_t*>(GlobalLock(data))) {
      // The handle stays the clipboard's property, so it is locked and unlocked but not freed. The
      // copy stops at the first zero.
      text.assign(characters);
      found = true;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return found;
}

bool PutTextOnClipboard(HWND owner, std::u16string_view text) {
  if (!OpenClipboard(owner)) return false;
  // Emptying also makes the opening window the clipboard's owner, which has to happen before data
  // is set.
  EmptyClipboard();
  // UTF-16 keeps what no code page holds; CF_TEXT is made from it for
  // those who ask for it.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  bool put = false;
  if (auto* characters = block ? static_cast<char16_t*>(GlobalLock(block)) : nullptr) {
    std::copy(text.begin(), text.end(), characters);
    characters[text.size()] = 0;
    GlobalUnlock(block);
    // Once SetClipboardData succeeds the system owns the block and it must not be freed here; only
    // a refused block is still ours to free.
    put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    if (!put) GlobalFree(block);
  }
  CloseClipboard();
  return put;
}

// The file error of a failed step, raised with the file's name.
void RaiseTextFileError(int error, std::u16string_view fileName) {
  RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfErrno(error), 0), fileName);
}

// This is 1,073,741,824 bytes, which keeps a file's size within the int that MultiByteToWideChar
// takes in InsertFile.
constexpr size_t kLargestTextFile = size_t(1) << 30;

}  // namespace

// Returns true when at least one paragraph was copied, even an empty one, so a true result can
// still come with an empty string. Callers that need characters must test the length too.
bool CFormatHtml::TextForTransfer(CVar& cell) {
  cell.SetString(std::u16string_view());
  CParagraphList copied;
  // Both ends are held to the paragraph's length, so 0xFFFFFFFF means "to the end". In a paragraph
  // of 5 characters, 8 to 0xFFFFFFFF becomes 5 to 5, an empty copy.
  const auto copyRange = [&](int index, uint32_t from, uint32_t to) {
    const CParagraph* source = paragraphs_.At(index);
    if (!source) return;
    to = std::min(to, source->Length());
    copied.Append(new CParagraph(*source, std::min(from, to), to));
  };
  // An image is a single character in its paragraph, so a selected one is the range from its
  // offset to offset + 1, and it goes before any text selection.
  if (selectedImage_) {
    copyRange(selectedImageOffset_.paragraph, static_cast<uint32_t>(selectedImageOffset_.offset),
              static_cast<uint32_t>(selectedImageOffset_.offset) + 1);
  } else {
    TextOffset start{0, 0}, end{0, 0};
    if (flags_ & kSelection) {
      start = SelectionStart();
      end = SelectionEnd();
    } else if (paragraphs_.Count()) {
      end = TextOffset{paragraphs_.Count() - 1, static_cast<int32_t>(paragraphs_.At(paragraphs_.Count() - 1)->Length())};
    }
    if (start.paragraph == end.paragraph) {
      // A selection of no width copies nothing, while the whole text made of one empty paragraph
      // still gives that paragraph.
      if (start.offset < end.offset || !(flags_ & kSelection))
        copyRange(start.paragraph, static_cast<uint32_t>(start.offset), static_cast<uint32_t>(end.offset));
    } else {
      copyRange(start.paragraph, static_cast<uint32_t>(start.offset), 0xFFFFFFFF);
      for (int p = start.paragraph + 1; p < end.paragraph; ++p) copyRange(p, 0, 0xFFFFFFFF);
      // A selection that ends at the start of a paragraph takes nothing from it: from paragraph 2,
      // offset 3, to paragraph 4, offset 0, copies the rest of 2 and all of 3.
      if (end.offset >= 1) copyRange(end.paragraph, 0, static_cast<uint32_t>(end.offset));
    }
  }
  if (copied.Count() == 0) return false;
  // HTML when the view's whole text needs it, not only the part copied.
  const std::u16string text =
      NeedsHtml(paragraphs_, *settings_) ? WriteParagraphsAsHtml(copied) : WriteParagraphsAsText(copied, false);
  cell.SetString(std::u16string_view(text));
  return true;
}

// Pasted, dropped and file text all end up here. It does not ask CanEdit itself; Paste and
// DropFiles do so before they call.
void CFormatHtml::InsertText(std::u16string_view text) {
  if (text.empty()) return;
  TextOffset at;
  DeleteForTyping(&at);
  // The code below needs a paragraph at the caret, so an empty text is given one first.
  if (paragraphs_.Count() == 0) {
    paragraphs_.Append(new CParagraph());
    at = TextOffset{0, 0};
  }
  CParagraphList read;
  if (ContainsHtmlTag(text)) {
    CStripper reader(ReaderTagMode(*settings_), false);
    reader.Read(text, read);
  } else {
    CLineStripper reader(settings_->Get(S::kEvalTags) != 0, false);
    reader.Read(text, read);
  }
  if (read.Count() == 0) return;
  DropLineList();
  CParagraph* target = paragraphs_.At(at.paragraph);
  const uint32_t offset = static_cast<uint32_t>(std::clamp<int32_t>(at.offset, 0, static_cast<int32_t>(target->Length())));
  flags_ &= static_cast<uint8_t>(~kSelection);
  // A single paragraph is merged into the caret's own. Five characters put in at offset 3 set
  // anchor_ to 3 and end_ to 8; when it starts with an image, end_ stays at 3, before the image.
  if (read.Count() == 1) {
    CParagraph& one = *read.At(0);
    const int32_t length = static_cast<int32_t>(one.Length());
    const bool image = length > 0 && one.text[0] == kImageCharacter;
    target->InsertParagraphAt(offset, one);
    anchor_ = TextOffset{at.paragraph, static_cast<int32_t>(offset)};
    end_ = TextOffset{at.paragraph, static_cast<int32_t>(offset) + (image ? 0 : length)};
  } else {
    // Whole paragraphs after the caret's; an empty one makes room for them.
    int place = at.paragraph + 1;
    // The caret's paragraph is not split. With the caret in paragraph 2, three new ones become 3,
    // 4 and 5, or 2, 3 and 4 when paragraph 2 was empty and is removed. target is not used after
    // this.
    if (target->Length() == 0) {
      paragraphs_.DeleteAt(at.paragraph);
      place = at.paragraph;
    }
    // Taken before the loop because each DetachAt(0) shortens read while handing its first
    // paragraph over to paragraphs_.
    const int count = read.Count();
    for (int k = 0; k < count; ++k) paragraphs_.InsertAt(place + k, read.DetachAt(0));
    anchor_ = TextOffset{place, 0};
    end_ = TextOffset{place + count - 1, static_cast<int32_t>(paragraphs_.At(place + count - 1)->Length())};
  }
  // The old layout no longer fits the text. The new one is made before end_ is turned into a caret
  // position, as a caret also carries a line and a column.
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  PlaceCaret(ToCaretPos(end_), false);
  if (hwnd) Invalidate(false);
  MarkModified();
  textInserted_ = true;
}

// The block stays the caller's: it is only locked and unlocked here. Its bytes are taken as text
// in the ANSI code page.
void CFormatHtml::InsertGlobalText(HGLOBAL block) {
  const auto* bytes = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  if (!bytes) return;
  // The block ends at its first zero or at its size, whichever comes first.
  const size_t size = GlobalSize(block);
  // GlobalSize may be larger than what was asked for, and a block need not end in a zero, so both
  // limits count.
  const size_t length = static_cast<size_t>(std::find(bytes, bytes + size, '\0') - bytes);
  std::u16string text(length, u'\0');
  const int made = length == 0 ? 0
                               : MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(length), text.data(),
                                                     static_cast<int>(text.size()));
  // bytes points into the block, so the lock is held until the conversion is done.
  GlobalUnlock(block);
  // A failed conversion gives 0, which leaves an empty text that InsertText ignores.
  text.resize(static_cast<size_t>(std::max(made, 0)));
  InsertText(text);
}

namespace {
// Kinds a dropped file may not be: categories of tables, programs and
// other files the text cannot hold.
constexpr int kRefusedDropCategories[] = {10, 17, 18};
constexpr int kImageCategory = 14;
constexpr unsigned kErrorDropRefused = 268, kErrorNotEditable = 401;
// Counted without the closing zero, for which the buffer has one more place.
constexpr UINT kLongestDroppedName = 260;
}  // namespace

// Takes exactly one file, and only while the view may be edited. In other cases length stays 0 and
// an error is raised, the not-editable one going first.
void CFormatHtml::DropFiles(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  const bool mayEdit = CanEdit();
  char16_t buffer[kLongestDroppedName + 1] = {};
  const UINT length = count == 1 && mayEdit ? DragQueryFileW(drop, 0, buffer, kLongestDroppedName + 1) : 0;
  // This frees the drop handle, so it comes after the name is copied and before the first return.
  DragFinish(drop);
  if (length == 0) {
    RaiseError(mayEdit ? kErrorDropRefused : kErrorNotEditable);
    return;
  }
  const std::u16string name = LocaleTranslateText(std::u16string_view(buffer, length));
  if (host_) {
    // The caret goes where the file was dropped, and the host may refuse it.
    POINT point{0, 0};
    GetCursorPos(&point);
    if (hwnd) ScreenToClient(hwnd, &point);
    PlaceCaret(HitTest(point, true), false);
    // The event counts from one, so caret column 0 is reported as 1. The caret has already moved
    // by then and stays there if the handler stops the drop.
    const double column = caret_.column + 1, line = GlobalLineOf(caret_.paragraph, caret_.line) + 1;
    if (FireEvent35(host_, column, line, u"F", name.c_str()).StopsAction()) return;
  }
  const size_t dot = GetFileExtension(name);
  // A name without an extension gives npos, on which substr would throw, so an empty extension is
  // looked up instead.
  const FileKind kind = FileKindFromName(dot == std::u16string::npos ? std::u16string_view() : std::u16string_view(name).substr(dot));
  const int category = FileKindCategory(kind);
  if (std::find(std::begin(kRefusedDropCategories), std::end(kRefusedDropCategories), category) !=
      std::end(kRefusedDropCategories)) {
    RaiseError(kErrorDropRefused);
    return;
  }
  if (category == kImageCategory) {
    ImageSource(name, 1);
    ApplyImageProps();
  } else {
    InsertFile(name);
  }
  if (hwnd) SetFocus();
}

// With nothing selected the whole text is copied, as TextForTransfer falls back to it. An empty
// result leaves the clipboard as it was.
void CFormatHtml::Copy() {
  CVar text;
  text.MakeEmpty();
  if (TextForTransfer(text) && text.StrLen() > 0) PutTextOnClipboard(hwnd, std::u16string_view(text.AsString(), text.StrLen()));
  text.Release();
}

void CFormatHtml::Cut() {
  // Needed because Copy would otherwise take the whole text when nothing is selected.
  if (!(flags_ & kSelection) && !selectedImage_) return;
  Copy();
  DeleteForward();
}

void CFormatHtml::Paste() {
  if (!CanEdit()) return;
  std::u16string text;
  if (!ClipboardTextOf(hwnd, text) || text.empty()) return;
  InsertText(text);
}

// ---- text files ----

void CFormatHtml::InsertFile(std::u16string_view fileName) {
  std::string bytes;
  // Cleared so that an error left by an earlier call is not reported for this file; a failure that
  // sets none is reported as ENOENT.
  errno = 0;
  // A file that cannot be read raises its error with the name, and nothing
  // is inserted.
  if (!ReadFileCapped(Utf16ToUtf8(fileName), kLargestTextFile, bytes)) {
    RaiseTextFileError(errno ? errno : ENOENT, fileName);
    return;
  }
  std::u16string text(bytes.size(), u'\0');
  const int made = bytes.empty() ? 0
                                 : MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                                       static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(made, 0)));
  InsertText(text);
}

// Writes what TextForTransfer gives, so a selection or a selected image limits the file to that
// part. When there is nothing to transfer, the file is not touched.
void CFormatHtml::SaveToFile(std::u16string_view fileName) {
  CVar text;
  text.MakeEmpty();
  if (!TextForTransfer(text)) {
    text.Release();
    return;
  }
  // Copied out before Release, after which the cell's string may no longer be used.
  const std::u16string content(text.AsString(), text.StrLen());
  text.Release();
  // Four bytes for each UTF-16 unit is more than ANSI code pages or UTF-8 need. Characters the
  // code page lacks become its default character.
  std::string bytes(content.size() * 4 + 4, '\0');
  const int made = content.empty() ? 0
                                   : WideCharToMultiByte(CP_ACP, 0, content.data(), static_cast<int>(content.size()),
                                                         bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(static_cast<size_t>(std::max(made, 0)));
  // Written beside the target and renamed over it: a failed write leaves
  // the old file whole and raises the file's error.
  if (const int error = ReplaceFileContents(Utf16ToUtf8(fileName), bytes, false)) {
    RaiseTextFileError(error, fileName);
    return;
  }
}

// ---- the edit commands ----

bool CFormatHtml::ClipEditPart::CanCopy() { return (view.flags_ & kSelection) || view.selectedImage_; }
bool CFormatHtml::ClipEditPart::CanCut() { return CanCopy() && !view.settings_->Get(S::kReadOnly); }
bool CFormatHtml::ClipEditPart::CanPaste() {
  // This asks without opening the clipboard, so it can run on each menu update. It tests the same
  // format that Paste reads.
  return !view.settings_->Get(S::kReadOnly) && IsClipboardFormatAvailable(CF_UNICODETEXT);
}
bool CFormatHtml::ClipEditPart::CanSelectAll() { return ReaderTagMode(*view.settings_) == 1; }

// A command arrives as a probe, a state update or a run (code 0), and true means it was handled.
// The six edit commands are answered here; others try the format commands, then CView, then the
// parent window.
bool CFormatHtml::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  switch (id) {
    case kEditCopy: case kEditCut: case kEditClear: case kEditPaste: case kEditSelectAll: case kEditUndo:
      // A probe only asks whether the command has a handler, so the answer is true even while the
      // command is disabled.
      if (call.probe) return true;
      break;
    default:
      if (code == kUpdateCommandCode && call.update && !call.probe && UpdateFormatCommand(id, *call.update)) return true;
      if (code == 0 && !call.probe && RunFormatCommand(id, reinterpret_cast<HWND>(call.lParam))) return true;
      if (CView::OnCmdMsg(id, code, call)) return true;
      // A host window that asks for it handles the commands of its own
      // (the Editor's file commands) while the view has the focus.
      if (passCommandsToParent) {
        CWnd* owner = GetParent();
        // The comparison with this keeps the view from calling itself without end.
        return owner && owner != this && owner->OnCmdMsg(id, code, call);
      }
      return false;
  }
  if (code == kUpdateCommandCode && call.update) {
    bool enabled;
    switch (id) {
      case kEditCopy: enabled = clipEdit_.CanCopy(); break;
      case kEditCut: enabled = clipEdit_.CanCut(); break;
      case kEditClear: enabled = clipEdit_.CanClear(); break;
      case kEditPaste: enabled = clipEdit_.CanPaste(); break;
      case kEditSelectAll: enabled = clipEdit_.CanSelectAll(); break;
      case kEditUndo: enabled = clipEdit_.CanUndo(); break;
      // The first switch lets only the six edit commands through; this branch keeps enabled from
      // being read unset if the two lists come to differ.
      default: return CView::OnCmdMsg(id, code, call);
    }
    call.update->Enable(enabled);
    return true;
  }
  if (code == 0) {
    switch (id) {
      case kEditCopy: Copy(); return true;
      case kEditCut:
        // In a view that may not be edited the command still counts as handled, so it goes no
        // further.
        if (CanEdit()) Cut();
        return true;
      case kEditPaste: Paste(); return true;
      case kEditClear: DeleteForward(); return true;
      case kEditSelectAll: SelectAll(); return true;
      case kEditUndo: return true;  // no undo
      default: break;
    }
  }
  return CView::OnCmdMsg(id, code, call);
}

}  // namespace vorn
