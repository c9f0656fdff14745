#include "controls/editor/editor_control.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <iterator>
#include <vector>

#include "forms/core/control_events.h"
#include "forms/core/control_builders.h"
#include "forms/core/control_colors.h"
#include "forms/core/control_input.h"
#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/core/data_link.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/rowset_editable.h"
#include "controls/edit/line_edit.h"
#include "controls/fonts/font_members.h"
#include "controls/simple/member_accessors.h"
#include "controls/simple/formatted_lines.h"
#include "engine/interp/conversions.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/names.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/file_streams.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "engine/services/app.h"
#include "engine/services/blob_fields.h"
#include "forms/services/builders.h"
#include "forms/services/designer.h"
#include "forms/core/container_interface.h"
#include "forms/core/metrics.h"
#include "forms/core/form_window_base.h"
#include "host/framework/command_ids.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kCommandInsertFile = 2055, kCommandWriteFile = 2056;
constexpr unsigned kErrorNotMemo = 50;
constexpr unsigned kMessageReadOnlyText = 33260;
constexpr unsigned kInsertFileTitle = 33222, kWriteFileTitle = 33223;
constexpr int kInsertFileHelp = 146, kWriteFileHelp = 143;
// The kinds the insert dialog offers: text, program, format and all files.
constexpr FileKind kInsertFileKinds[] = {64, 58, 23, 1};
constexpr int kDefaultWidthInChars = 20, kDefaultHeightInChars = 4;
constexpr char16_t kCtrlZ = 26, kSoftBreakShown = 141, kSoftBreak = 236;
constexpr uint32_t kBlockChars = 1024;
constexpr DWORD kControlStyle = WS_CHILD | WS_TABSTOP | WS_CLIPCHILDREN;
constexpr const char16_t* kDefaultColors = u"WindowText/Window";
constexpr const char16_t* kFileKeyword = u"FILENAME";
constexpr const char16_t* kTextMember = u"text";

std::u16string TypeNameOf(const VarType& value) {
  if (value.Is(kFlagNumeric)) return u"Numeric";
  if (value.Is(kFlagDate)) return u"Date";
  if (value.type == kTypeLogical) return u"Logical";
  if (value.type == kTypeObject) return u"Object";
  return u"Unknown";
}

// The link text as the Editor reads it: leading and trailing blanks
// dropped, the first word upper-cased and one blank after it.
std::u16string NormalisedLinkText(std::u16string_view text) {
  size_t start = 0;
  while (start < text.size() && text[start] == u' ') ++start;
  size_t end = text.size();
  while (end > start && text[end - 1] == u' ') --end;
  std::u16string_view body = text.substr(start, end - start);
  const size_t blank = body.find(u' ');
  std::u16string out = UpperText(std::u16string(body.substr(0, blank)));
  if (blank == std::u16string_view::npos) return out;
  size_t rest = blank;
  while (rest < body.size() && body[rest] == u' ') ++rest;
  out += u' ';
  out += body.substr(rest);
  return out;
}

// The folder a file path names: "." for a bare name, "/" at the root.
std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Why a new file of this name may not be made (0 when its folder takes new
// files): a folder that is not there is told apart from one that refuses.
int NewFileRefusal(const std::u16string& name) {
  const std::string path = ResolvePathForCreate(name);
  if (path.empty()) return EACCES;
  return ::access(FolderOfPath(path).c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool IsReadOnlyFile(const std::u16string& name) {
  const std::string path = ResolveExistingPath(name);
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

// The whole text of an open file stream, read block by block.
std::u16string ReadWholeStream(IStreamTazra& stream) {
  std::u16string text;
  std::vector<char16_t> block(kBlockChars + 1);
  stream.SeekToBegin();
  for (;;) {
    const uint32_t got = stream.ReadText(block.data(), kBlockChars);
    if (got == 0) break;
    text.append(block.data(), got);
    if (text.find(kCtrlZ, text.size() - got) != std::u16string::npos) break;
  }
  return text;
}

// The value a linked cell holds, a field's (a memo's text included) read
// now; owned by the caller.
CVar PlainValueOf(const VarType& linked) {
  CVar value{};
  value.MakeOwnedCopy(linked);
  if (value.IsField() && value.Is(kFlagMemo)) ValueLoadMemo(value);
  else if (value.IsField()) FieldCellToValue(value);
  else if (value.Is(kFlagMemo) && !value.Is(kFlagCharacter)) ValueLoadMemo(value);
  return value;
}

// Ends a data link (the link's empty text).
void Unlink(CDataLink& link) {
  CVar empty{};
  empty.MakeEmpty();
  ReleaseCellOnExit release{empty};
  empty.SetString(u"");
  link.Assign(empty);
}

// The file dialog of a command; the focus comes back to the editor after it.
bool ChooseFile(HWND editor, const FileDialogRequest& request, std::u16string& name) {
  FileDialogAnswer answer;
  const bool chosen = App().GetFileDialogFull(request, answer) && !answer.names.empty();
  if (editor && IsWindow(editor) && GetFocus() != editor) SetFocus(editor);
  if (chosen) name = answer.names.front();
  return chosen;
}

IMemberContainer* TextMemberContainer(ISupports* object, uint32_t* id, bool create) {
  IBDispatch* container = object ? GetMemberContainer(object) : nullptr;
  if (!container || !container->FindMember(InternNameString(kTextMember), id, create ? 8 : 0)) return nullptr;
  return container;
}

}  // namespace

std::u16string EditorTextOfSource(std::u16string text, char16_t softBreak) {
  if (const size_t end = text.find(kCtrlZ); end != std::u16string::npos) text.resize(end);
  for (size_t at = text.find(softBreak); at != std::u16string::npos; at = text.find(softBreak, at + 1)) {
    if (at + 1 >= text.size() || text[at + 1] != u'\n') break;
    text[at] = kSoftBreakShown;
  }
  return text;
}

std::u16string_view EditorTextToSave(std::u16string_view text) {
  if (text.size() >= 2 && text.substr(text.size() - 2) == u"\r\n") text.remove_suffix(2);
  return text;
}

const MessageMapEntry CPellanModiComm::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CPellanModiComm::OnSetFocusMessage),
    VORN_MESSAGE(WM_SIZE, CPellanModiComm::OnSizeMessage),
    VORN_MESSAGE(WM_SETFONT, CPellanModiComm::OnSetFontMessage),
    VORN_MESSAGE(WM_PAINT, CPellanModiComm::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanModiComm::OnEraseBackgroundMessage),
    VORN_NOTIFY(kFormatHtmlNotify, 0, CPellanModiComm::OnEditorNotify),
    VORN_COMMAND_RANGE(kEditClear, kEditUndo, CPellanModiComm::OnStandardCommand),
    VORN_COMMAND(kCommandInsertFile, CPellanModiComm::OnInsertFile),
    VORN_COMMAND(kCommandWriteFile, CPellanModiComm::OnWriteFile),
    VORN_UPDATE(kCommandInsertFile, CPellanModiComm::OnUpdateInsertFile),
    VORN_UPDATE(kCommandWriteFile, CPellanModiComm::OnUpdateWriteFile),
};
const MessageMap CPellanModiComm::messageMap{"CPellanModiComm", &CWnd::messageMap,
                                             CPellanModiComm::messageEntries};

const ControlClassInfo kEditorInfo = {
    u"Editor", u"EDITOR::EDITOR", kKindEditor,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanModiComm(container, nameId);
    },
    u"BEditor", kControlStyle, kDefaultColors,
};

CPellanModiComm::CPellanModiComm(IControlContainer* container, int32_t nameId, int32_t languageClass)
    : CPellanPanelObject(container, this), languageClass_(languageClass) {
  ConstructControl(this, container, nameId, kEditorInfo);
  InitialFormat();
  Aggregate()->border = true;
  SetText(u"");
  SetDefaultSize();
  SetEditorText(u"");
}

CPellanModiComm::~CPellanModiComm() {
  GuardTeardown();
  CloseSource();
  view_.reset();
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

// The record as the text engine's editor starts from: tags read, the
// popup menu on, no mnemonics, automatic scroll bars, black on white.
void CPellanModiComm::InitialFormat() {
  using F = FormatRecord;
  FormatRecord& r = format_;
  r.Set(F::kUnitsAcross, 1440);
  r.Set(F::kUnitsDown, 1440);
  r.Set(F::kUnitCode, 1);
  r.Set(F::kEngineFlag12, 1);
  r.Set(F::kAnchorFlag, 1);
  r.Set(F::kEngineFlag24, 1);
  r.Set(F::kWrap, wrap_);
  r.Set(F::kNotWrap, 1);
  r.Set(F::kInterpretTags, evalTags_);
  r.Set(F::kEngineFlag44, 1);
  r.Set(F::kPopupMenu, popupEnable_);
  r.Set(F::kTabMovesFocus, 1);
  r.Set(F::kPrefix, 0);
  r.Set(F::kEngineFlag72, 0);
  r.Set(F::kScrollBarMode, scrollBar_);
  r.Set(F::kLineNumber, lineNo_);
  r.Set(F::kColumnNumber, columnNo_);
  r.Set(F::kTextColour, 0);
  r.Set(F::kBackgroundColour, 0xFFFFFF);
}

ISupports* CPellanModiComm::QueryInterface(int id) {
  if (id == kIidEditorProps) return static_cast<CPellanPanelObject*>(this);
  if (id == kIidControlClipEdit) return static_cast<IControlClipEdit*>(this);
  if (id == kIidMemoEditor) return static_cast<IMemoEditor*>(this);
  if (id == kIidColumnEditor) return static_cast<IColumnEditor*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanModiComm::GetLanguageObject() {
  return MakeLanguageObject(languageClass_ >= 0 ? languageClass_ : kClassEditor);
}

bool CPellanModiComm::IsDataBound() const { return const_cast<CPellanModiComm*>(this)->Link().IsBound(); }

// ---- the text member ----

void CPellanModiComm::DrawContent(HDC dc, bool) {
  const std::u16string text = GetEditorText();
  if (text.empty()) return;
  ControlPaint& paint = Paint();
  const RECT r = paint.GetSizeInPixels();
  const int saved = ::vorn::SaveDC(dc);
  paint.SelectContentFont(dc);
  TEXTMETRICW metrics{};
  ::vorn::GetTextMetricsW(dc, &metrics);
  const int margin = std::max<int>(1, metrics.tmAveCharWidth / 2);
  ::vorn::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  // Laid out as the view shows it (tags format it), black on the page.
  FormattedLines lines;
  lines.LayOut(dc, PrintRecord(), static_cast<HFONT>(::vorn::GetCurrentObject(dc, OBJ_FONT)),
               r.right - r.left - 2 * margin, text);
  const RECT area{r.left + margin, r.top + 1, r.right - margin, r.bottom};
  for (int i = 0, y = 0; i < lines.Count() && area.top + y < r.bottom; ++i) {
    if (lines.HasText(i)) lines.Draw(dc, i, area, y);
    y += lines.Line(i)->height;
  }
  ::vorn::RestoreDC(dc, saved);
}

HtmlTextSettings CPellanModiComm::PrintRecord() const {
  HtmlTextSettings record = format_;
  record.Set(FormatRecord::kTextColour, 0);
  record.Set(FormatRecord::kWrap, wrap_);
  record.Set(FormatRecord::kInterpretTags, evalTags_);
  record.Set(FormatRecord::kMarginHorizontal, 0);
  record.Set(FormatRecord::kMarginVertical, 0);
  return record;
}

std::u16string CPellanModiComm::GetEditorText() {
  uint32_t id = 0;
  IMemberContainer* container = TextMemberContainer(LanguageObject(), &id, false);
  if (!container) return {};
  CVar value{};
  value.type = kTypeLogical;
  ReleaseCellOnExit release{value};
  container->GetMember(id, value);
  return value.Is(kFlagCharacter) ? std::u16string(value.View()) : std::u16string();
}

void CPellanModiComm::SetEditorText(std::u16string_view text) {
  uint32_t id = 0;
  IMemberContainer* container = TextMemberContainer(GetLanguageObject(), &id, true);
  if (!container) return;
  CVar value{};
  value.type = kTypeLogical;
  ReleaseCellOnExit release{value};
  value.SetString(text);
  container->SetMember(id, value);
}

std::u16string CPellanModiComm::CurrentText() {
  if (CFormatHtml* view = EditorWindow()) return view->Text();
  return GetEditorText();
}

// ---- printing page by page ----

std::u16string CPellanModiComm::SelectedText() {
  CFormatHtml* view = EditorWindow();
  if (!view) return {};
  CVar selected{};
  ReleaseCellOnExit release{selected};
  if (!view->GetSelectedText(selected)) return {};
  return std::u16string(selected.AsString(), selected.StrLen());
}

int CPellanModiComm::PreparePrint(CTZWPrintInfo& request) {
  const int prepared = Paint().PreparePrint(request);
  request.SetMaxPage(kUnknownLastPage);
  request.dialog.Flags &= ~PD_PAGENUMS;
  if (!SelectedText().empty()) request.dialog.Flags &= ~PD_NOSELECTION;
  return prepared;
}

void CPellanModiComm::BeginPrint(HDC dc, CTZWPrintInfo& request) {
  Paint().BeginPrint(dc, request);
  const std::u16string text = request.dialog.Flags & PD_SELECTION ? SelectedText() : CurrentText();
  printJob_.Begin(dc, Paint(), PrintRecord(), text, 0);
}

bool CPellanModiComm::PrintFits(CTZWPrintInfo& request) { return printJob_.Fits(Paint(), request); }

// On the page's white the text prints black.
void CPellanModiComm::PrintPage(HDC dc, CTZWPrintInfo& request) { printJob_.Page(dc, Paint(), request, 0); }

void CPellanModiComm::EndPrint(HDC dc, CTZWPrintInfo& request) {
  Paint().EndPrint(dc, request);
  printJob_.End();
}

// ---- sources ----

void CPellanModiComm::CloseSource() {
  if (file_) file_->Close();
  file_.reset();
  fileBound_ = false;
  fileStamp_ = {};
  sourceName_.clear();
  linkText_.clear();
}

CPellanModiComm::FileStamp CPellanModiComm::StampOf(const std::u16string& name) {
  const std::string path = ResolveExistingPath(name);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  const auto nanoseconds = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return {true,
          static_cast<uint64_t>(st.st_dev),
          static_cast<uint64_t>(st.st_ino),
          static_cast<uint32_t>(st.st_mode),
          static_cast<int64_t>(st.st_size),
          nanoseconds(st.st_mtim),
          nanoseconds(st.st_ctim)};
}

void CPellanModiComm::BindToFile(const std::u16string& name) {
  auto stream = std::make_unique<CFileStream>();
  FileException error;
  bool readOnly = false;
  if (stream->Open(name, kModeRead | kShareDenyWrite, &error)) {
    readOnly = IsReadOnlyFile(name);
  } else if (error.cause != FileCause::FileNotFound) {
    // A file that exists but cannot be opened (held by another, say), or a
    // folder that is not there, is refused as it is.
    RaiseFileException(error, kModeRead | kShareDenyWrite);
  } else if (const int refusal = NewFileRefusal(name)) {
    RaiseFileException(FileException{FileCauseOfErrno(refusal), refusal, name}, kModeCreate | kShareDenyWrite);
  } else {
    // A missing file starts a new, empty text. Reading writes nothing: the
    // file is made by the first save, never by showing it.
    stream.reset();
  }
  file_ = std::move(stream);
  fileBound_ = true;
  sourceName_ = name;
  readOnly_ = readOnly;
  recordReadOnly_ = readOnly;
  fileStamp_ = StampOf(name);
  ReadFile();
}

// A file changed since it was read is opened anew by its name, so that one
// replaced on disk (written through a new file, as the Editor itself saves)
// is what shows. A modify set off by the program stays off unless the
// file's own read-only attribute changed meanwhile.
void CPellanModiComm::ReloadFileIfChanged() {
  const FileStamp now = StampOf(sourceName_);
  if (now == fileStamp_) return;
  const bool fileWasReadOnly = readOnly_;
  const bool recordReadOnly = recordReadOnly_;
  if (now.exists) {
    BindToFile(std::u16string(sourceName_));
  } else {
    if (file_) file_->Close();
    file_.reset();
    fileStamp_ = now;
    readOnly_ = false;
    SetEditorText(u"");
  }
  if (readOnly_ == fileWasReadOnly) recordReadOnly_ = recordReadOnly;
  SetWindowReadOnly();
}

void CPellanModiComm::ReadFile() {
  if (!file_) {
    SetEditorText(u"");
    return;
  }
  try {
    SetEditorText(EditorTextOfSource(ReadWholeStream(*file_), kSoftBreak));
  } catch (...) {
    // The stream goes with the failure; the failure itself passes on.
    CloseSource();
    throw;
  }
}

std::u16string CPellanModiComm::LinkedText() {
  VarType* linked = Link().IsLinked() ? Link().LinkedValue() : nullptr;
  if (!linked) return {};
  CVar loaded = PlainValueOf(*linked);
  ReleaseCellOnExit release{loaded};
  if (!loaded.Is(kFlagCharacter)) return {};
  return EditorTextOfSource(std::u16string(loaded.View()), kSoftBreak);
}

void CPellanModiComm::RefreshFromSource() {
  if (fileBound_) {
    ReloadFileIfChanged();
  } else if (Link().IsLinked()) {
    const std::u16string text = LinkedText();
    if (text != GetEditorText()) SetEditorText(text);
  }
}

// The view shows the text from its start, unmodified.
void CPellanModiComm::ShowTextInWindow() {
  CFormatHtml* view = EditorWindow();
  if (!view) return;
  shownText_ = GetEditorText();
  settingText_ = true;
  view->SetText(shownText_);
  shownViewText_ = view->Text();
  view->FullLayout();
  view->PlaceCaret(CaretPos{}, false);
  view->Refresh();
  settingText_ = false;
  view->SetModified(0);
  typedSinceShown_ = false;
  SetModified(false);
  format_.Set(FormatRecord::kModified, 0);
}

void CPellanModiComm::SetWindowReadOnly() {
  format_.Set(FormatRecord::kReadOnly, recordReadOnly_);
  if (CFormatHtml* view = EditorWindow()) view->ReadOnly(recordReadOnly_ ? 1 : 0, 1);
}

// ---- dataLink and value ----

void CPellanModiComm::DataLinkMember(CVar& cell, bool set) {
  if (!set) {
    cell.Release();
    if (!linkText_.empty()) cell.SetString(linkText_);
    else Link().Read(cell);
    return;
  }
  memoReference_.clear();
  if (cell.type == kTypeObject) {
    Link().Assign(cell);
    CloseSource();
    readOnly_ = recordReadOnly_ = false;
    SetEditorText(LinkedText());
  } else {
    const std::u16string text = cell.Is(kFlagCharacter) ? std::u16string(cell.View()) : std::u16string();
    const std::u16string normal = NormalisedLinkText(text);
    const size_t blank = normal.find(u' ');
    const std::u16string word = normal.substr(0, blank);
    if (!word.empty() && MatchesKeywordAbbrev(word, kFileKeyword)) {
      // "filename NAME": the file; the keyword alone names none and binds nothing.
      Unlink(Link());
      CloseSource();
      readOnly_ = recordReadOnly_ = false;
      if (blank != std::u16string::npos) BindToFile(normal.substr(blank + 1));
      else SetEditorText(u"");
      linkText_ = normal;
    } else if (normal.empty()) {
      CloseSource();
      readOnly_ = recordReadOnly_ = false;
      Unlink(Link());
      SetEditorText(u"");
    } else {
      Link().Assign(cell);
      VarType* linked = Link().LinkedValue();
      if (!linked) {
        Unlink(Link());
        ThrowRuntimeError(kErrorVariableUndefined, text);
      }
      CVar probe = PlainValueOf(*linked);
      ReleaseCellOnExit releaseProbe{probe};
      if (!probe.Is(kFlagCharacter)) {
        const std::u16string type = TypeNameOf(probe);
        Unlink(Link());
        ThrowRuntimeError(kErrorTypeNotSupported, type);
      }
      CloseSource();
      readOnly_ = recordReadOnly_ = false;
      SetEditorText(LinkedText());
      // A memo field named by the text is looked for again when the window
      // is made: the table behind the name may have changed by then.
      if (LinksMemoField(*this)) memoReference_ = normal;
    }
  }
  SetWindowReadOnly();
  ShowTextInWindow();
  SetModified(false);
  format_.Set(FormatRecord::kModified, 0);
  Designer().ControlChanged(this);
}

void CPellanModiComm::ValueMember(CVar& cell, bool set) {
  if (!set) {
    cell.Release();
    if (EditorWindow() && FormIsRunning()) cell.SetString(CurrentText());
    else if (!fileBound_ && Link().IsLinked()) cell.SetString(LinkedText());
    else cell.SetString(GetEditorText());
    return;
  }
  // A bound field changes its row only as typing would: a browsing rowset
  // with autoEdit off, a closed or read-only one refuses the write.
  if (readOnly_ || CheckRowsetEditable(*this, true) == 0) ThrowRuntimeError(kErrorReadOnly);
  SetEditorText(ValueText(cell));
  ShowTextInWindow();
  // Written by the program: saved at once, without onChange.
  SetModified(true);
  if (const std::u16string failed = SaveToSource(GetEditorText()); !failed.empty()) {
    // The program's write fails as its own error; the old text stays in the file.
    ThrowRuntimeError(FileErrorToRuntimeError(FileCause::AccessDenied, kModeCreate), sourceName_);
  }
  SetModified(false);
  format_.Set(FormatRecord::kModified, 0);
}

// ---- plain members ----

bool CPellanModiComm::Modify(bool value, bool set) {
  if (set) {
    recordReadOnly_ = !value;
    SetWindowReadOnly();
  }
  return !recordReadOnly_;
}

// The view's context menu turns wrap and tag evaluation over in the record.
void CPellanModiComm::ReadViewSwitches() {
  if (!EditorWindow()) return;
  wrap_ = format_.Get(FormatRecord::kWrap) != 0;
  evalTags_ = format_.Get(FormatRecord::kInterpretTags) != 0;
}

bool CPellanModiComm::Wrap(bool value, bool set) {
  ReadViewSwitches();
  if (set && value != wrap_) {
    wrap_ = value;
    format_.Set(FormatRecord::kNotWrap, !value);
    if (CFormatHtml* view = EditorWindow()) view->Wrap(value, 1);
    else format_.Set(FormatRecord::kWrap, value);
    Designer().ControlChanged(this);
  }
  return wrap_;
}

// While the view is open it keeps the line and column (one-based) in the
// record as its caret moves.
int32_t CPellanModiComm::LineNo(int32_t value, bool set) {
  CFormatHtml* view = EditorWindow();
  if (set) {
    lineNo_ = std::max(1, value);
    if (view) view->LineNo(lineNo_, 1);
  }
  if (view) lineNo_ = std::max(1, view->LineNo(0, 0));
  format_.Set(FormatRecord::kLineNumber, lineNo_);
  return lineNo_;
}

int32_t CPellanModiComm::ColumnNo(int32_t value, bool set) {
  CFormatHtml* view = EditorWindow();
  if (set) {
    columnNo_ = std::max(1, value);
    if (view) view->ColumnNo(columnNo_, 1);
  }
  if (view) columnNo_ = std::max(1, view->ColumnNo(0, 0));
  format_.Set(FormatRecord::kColumnNumber, columnNo_);
  return columnNo_;
}

// Switched while the view is open, the text is read again: off, its tags
// show as written; on, they format it.
bool CPellanModiComm::EvalTags(bool value, bool set) {
  ReadViewSwitches();
  if (set) {
    evalTags_ = value;
    if (CFormatHtml* view = EditorWindow()) view->EvalTags(value, 1);
    else format_.Set(FormatRecord::kInterpretTags, value);
    Designer().ControlChanged(this);
  }
  return evalTags_;
}

bool CPellanModiComm::PopupEnable(bool value, bool set) {
  if (set) {
    popupEnable_ = value;
    format_.Set(FormatRecord::kPopupMenu, value);
  }
  return popupEnable_;
}

double CPellanModiComm::Margin(bool vertical, double value, bool set) {
  if (set) {
    if (value < 0) ThrowRuntimeError(kErrorValueOutOfRange, std::u16string(ResourceString(30059)));
    margins_[vertical] = static_cast<int32_t>(TwipsFromFormMetric(Container(), vertical, value));
    if (CFormatHtml* view = EditorWindow())
      vertical ? view->MarginVertical(margins_[1], 1) : view->MarginHorizontal(margins_[0], 1);
    else
      format_.Set(vertical ? FormatRecord::kMarginVertical : FormatRecord::kMarginHorizontal, margins_[vertical]);
  }
  return FormMetricFromTwips(Container(), vertical, margins_[vertical]);
}

int32_t CPellanModiComm::ScrollBar(int32_t value, bool set) {
  if (set && value != scrollBar_) {
    scrollBar_ = value;
    if (CFormatHtml* view = EditorWindow()) view->ScrollBar(value, 1);
    else format_.Set(FormatRecord::kScrollBarMode, value);
  }
  return scrollBar_;
}

// The editor always paints in some pair, so an empty text changes nothing
// rather than leaving the colours unnamed.
std::u16string CPellanModiComm::ColorNormal(const std::u16string& text, bool set) {
  if (set && !text.empty()) {
    SetColorNormal(*this, text);  // a text that names no colours raises here
    ApplyColors();
    Designer().ControlChanged(this);
  }
  return colorNormal;
}

void CPellanModiComm::SetColorHighLight(std::u16string_view text) {
  if (!text.empty()) {
    uint32_t foreground = 0, background = 0;
    ParseColorPair(text, foreground, background);  // a text that names no colours raises here
  }
  colorHighLight_ = text;
  ApplyColors();
}

// ---- window and display ----

void CPellanModiComm::CreateWindowIfNeeded() {
  const bool existed = hwnd != nullptr;
  CPellanPanelObject::CreateWindowIfNeeded();
  if (existed || !hwnd) return;
  if (!memoReference_.empty()) RelinkMemoReference();
  // A new window shows what the source holds now (a grid's cell is shown
  // by its grid).
  if (!cellEditor_) UpdateDisplay();
}

// The name of a memo field that a text linked is resolved again: the same
// table's field is linked afresh, a field that is no memo (another table
// opened under the name) raises 50 and ends the link, so that no text is
// shown from, or written into, a table that is no longer there.
void CPellanModiComm::RelinkMemoReference() {
  const std::u16string reference = memoReference_.substr(0, memoReference_.find(u' '));
  CVar text{};
  text.MakeEmpty();
  ReleaseCellOnExit release{text};
  text.SetString(reference);
  bool memo = false;
  try {
    Link().Assign(text);
    memo = LinksMemoField(*this);
  } catch (const RuntimeError&) {
    memo = false;
  }
  if (memo) {
    SetEditorText(LinkedText());
    ShowTextInWindow();
    return;
  }
  memoReference_.clear();
  Unlink(Link());
  SetEditorText(u"");
  ShowTextInWindow();
  const size_t arrow = reference.find(u"->");
  ThrowRuntimeError(kErrorNotMemo, UpperText(arrow == std::u16string::npos ? reference : reference.substr(arrow + 2)));
}

void CPellanModiComm::SetDefaultSize() {
  IControlContainer* c = Container();
  if (!c) return;
  pixelRect_.right = pixelRect_.left + kDefaultWidthInChars * c->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + kDefaultHeightInChars * c->CharUnitHeight();
  UpdateMetricPosition(pixelRect_);
}

void CPellanModiComm::UpdateDisplay() {
  // A grid cell entered to be typed into takes typing.
  if (gridCell_ && reloadOnDisplay_) {
    reloadOnDisplay_ = false;
    Modify(true, true);
  }
  format_.Set(FormatRecord::kTabMovesFocus, Aggregate() ? Aggregate()->cuaTab : 1);
  // A text being edited stays, its changes unsaved yet; an unedited one
  // shows its source again when that changed (the rowset moved to another
  // value, the file changed on disk). The window is left alone, its caret
  // and undo included, while it shows the text already.
  if (IsModified()) return;
  RefreshFromSource();
  // Shown again when the text changed since the view was given it, or the
  // view holds typing given up meanwhile.
  if (CFormatHtml* view = EditorWindow(); view && (GetEditorText() != shownText_ || view->Text() != shownViewText_))
    ShowTextInWindow();
}

void CPellanModiComm::HearRowsetNotice(ISupports*, int) {
  if (IsModified() || !EditorWindow() || !typedSinceShown_) return;
  SetModified(true);
  format_.Set(FormatRecord::kModified, 1);
}

void CPellanModiComm::GiveUpPendingEdit() {
  SetModified(false);
  format_.Set(FormatRecord::kModified, 0);
  typedSinceShown_ = false;
  if (CFormatHtml* view = EditorWindow()) view->SetModified(0);
}

// ---- saving ----

// The new text goes into a file made exclusively beside the old one, which
// it replaces in one step once it is on the disk; every failure leaves the
// old file whole and no new file behind. Answers the failure's message,
// empty when saved. Nothing here raises: a failed save is the editor's to show.
std::u16string CPellanModiComm::SaveToFile(const std::u16string& text) {
  const std::u16string_view saved = EditorTextToSave(text);
  const std::string path = ResolvePathForCreate(sourceName_);
  const auto failure = [&](FileCause cause) {
    return ErrorMessageText(FileErrorToRuntimeError(cause, kModeCreate), sourceName_);
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) return failure(FileCause::AccessDenied);
  std::string temp = FolderOfPath(path) + "/.vorn-save-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return failure(FileCauseOfErrno(errno));
  const std::string bytes = CurrentLocaleBytes(saved);
  int error = 0;
  for (size_t done = 0; done < bytes.size() && !error;) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) error = w < 0 ? errno : ENOSPC;
    else done += static_cast<size_t>(w);
  }
  if (!error && ::fsync(fd) != 0) error = errno;
  if (!error && ::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  ::close(fd);
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return failure(FileCauseOfErrno(error));
  }
  // The stream holds the new file now, read as the old one was.
  if (file_) file_->Close();
  else file_ = std::make_unique<CFileStream>();
  FileException reopen;
  if (!file_->Open(sourceName_, kModeRead | kShareDenyWrite, &reopen)) file_.reset();
  fileStamp_ = StampOf(sourceName_);
  return {};
}

std::u16string CPellanModiComm::SaveToSource(const std::u16string& text) {
  if (fileBound_) {
    return SaveToFile(text);
  } else if (Link().IsLinked()) {
    CVar value{};
    value.type = kTypeLogical;
    ReleaseCellOnExit release{value};
    value.SetString(EditorTextToSave(text));
    Link().AssignValue(value);
  }
  return {};
}

void CPellanModiComm::ShowFailure(const std::u16string& message) {
  if (failureShown_) return;
  failureShown_ = true;
  FrameworkMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

bool CPellanModiComm::Commit() {
  if (!IsModified() || committing_) return true;
  committing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{committing_};
  const std::u16string text = CurrentText();
  try {
    if (readOnly_) ThrowRuntimeError(kErrorReadOnly);
    if (const std::u16string failed = SaveToSource(text); !failed.empty()) {
      ShowFailure(failed);
      return false;
    }
  } catch (const RuntimeError& e) {
    ShowFailure(ErrorMessageText(e.number, e.argument));
    return false;
  } catch (const CFileException& e) {
    const unsigned number = FileErrorToRuntimeError(static_cast<FileCause>(e.cause), kModeCreate);
    ShowFailure(ErrorMessageText(number, sourceName_));
    return false;
  }
  SetEditorText(text);
  shownText_ = text;
  shownViewText_ = text;
  failureShown_ = false;
  SetModified(false);
  format_.Set(FormatRecord::kModified, 0);
  typedSinceShown_ = false;
  if (CFormatHtml* view = EditorWindow()) view->SetModified(0);
  if (ISupports* object = LanguageObject()) FireEvent42(object);
  return true;
}

// ---- typing ----

bool CPellanModiComm::CanModify() {
  if (readOnly_) {
    FrameworkMessageBox(std::u16string(ResourceString(kMessageReadOnlyText)), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Typing needs the rowset behind the editor in a state that edits (a
  // browsing rowset begins its edit when autoEdit lets it).
  if (recordReadOnly_ || CheckRowsetEditable(*this, true) != 1) {
    BeepIfBellOn();
    return false;
  }
  return true;
}

// The view tells of a character once it is in, the caret behind it: the
// character's own column in its line, counted from 0.
int32_t CPellanModiComm::KeyEventPosition() {
  CFormatHtml* view = EditorWindow();
  if (!view) return 0;
  return std::max(view->GetCaretColumn() - 2, 0);
}

// ---- file commands ----

bool CPellanModiComm::InsertFileEnabled() const { return EditorWindow() && !recordReadOnly_ && !readOnly_; }
bool CPellanModiComm::WriteFileEnabled() const { return EditorWindow() != nullptr; }

void CPellanModiComm::OnUpdateInsertFile(CommandUpdate* update) { update->Enable(InsertFileEnabled()); }
void CPellanModiComm::OnUpdateWriteFile(CommandUpdate* update) { update->Enable(WriteFileEnabled()); }

void CPellanModiComm::OnInsertFile() {
  if (!InsertFileEnabled() || !CanModify()) return;
  FileDialogRequest request;
  request.title = std::u16string(ResourceString(kInsertFileTitle));
  request.help = kInsertFileHelp;
  for (FileKind kind : kInsertFileKinds) {
    if (!request.fileTypes.empty()) request.fileTypes += u'|';
    request.fileTypes += FileKindFilterEntry(kind) + u'|' + FileKindPattern(kind);
  }
  std::u16string name;
  if (!ChooseFile(EditorWindow()->hwnd, request, name)) return;
  // The chosen name is opened as a file, nothing else.
  CFileStream in;
  FileException error;
  if (!in.Open(name, kModeRead | kShareDenyWrite, &error)) {
    ShowFailure(ErrorMessageText(FileErrorToRuntimeError(error.cause, kModeRead), name));
    failureShown_ = false;
    return;
  }
  try {
    const std::u16string text = EditorTextOfSource(ReadWholeStream(in), kSoftBreak);
    if (CFormatHtml* view = EditorWindow()) view->InsertText(text);
  } catch (const RuntimeError& e) {
    ShowFailure(ErrorMessageText(e.number, e.argument));
    failureShown_ = false;
  }
  in.Close();
}

void CPellanModiComm::OnWriteFile() {
  if (!WriteFileEnabled()) return;
  FileDialogRequest request;
  request.title = std::u16string(ResourceString(kWriteFileTitle));
  request.help = kWriteFileHelp;
  request.options = 1;  // a save dialog
  request.fileTypes = FileKindFilterEntry(kInsertFileKinds[0]) + u'|' + FileKindPattern(kInsertFileKinds[0]);
  std::u16string name;
  if (!ChooseFile(EditorWindow()->hwnd, request, name)) return;
  const std::u16string text = CurrentText();
  CFileStream out;
  FileException error;
  const unsigned mode = kModeCreate | kModeWrite | kShareDenyWrite;
  if (!out.Open(name, mode, &error)) {
    ShowFailure(ErrorMessageText(FileErrorToRuntimeError(error.cause, mode), name));
    failureShown_ = false;
    return;
  }
  try {
    out.WriteText(text.data(), static_cast<uint32_t>(text.size()));
    out.Flush();
  } catch (const RuntimeError& e) {
    ShowFailure(ErrorMessageText(e.number, e.argument));
    failureShown_ = false;
  }
  out.Close();
}

// ---- language members ----

namespace {

CPellanModiComm* EditorOf(ISupports* iface) { return ControlOfInterface<CPellanModiComm>(iface); }

template <bool Vertical>
intptr_t MarginAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = EditorOf(iface)->Margin(Vertical, value->number, set != 0);
  return 0;
}

// The builder of dataLink: the data-source dialog over the current link;
// its choice goes through the object's member, which is marked for the
// designer. 1 when the dialog chose and the Editor took the choice.
intptr_t DataLinkBuilderAccessor(ISupports*, AccessorValue* value, int) {
  ISupports* object = value->object;
  CVar cell{};
  cell.type = kTypeLogical;
  ReleaseCellOnExit release{cell};
  if (!object || !GetMemberByName(object, u"dataLink", cell)) return 0;
  if (!PropertyPickers().RunEdDataSourceDialog(GetActiveWindow(), cell, object)) return 0;
  try {
    SetMemberByName(object, u"dataLink", cell);
  } catch (const RuntimeError&) {
    return 0;  // the Editor refused the choice and stays as it was
  }
  MarkMemberSet(object, u"dataLink");
  return 1;
}

// clang-format off
// IEditorProps slots: the Editor's own, then the control-base members it replaces.
enum : unsigned {
  kSlotDataLink = 0, kSlotModify, kSlotWrap, kSlotLineNo, kSlotColumnNo, kSlotReadOnly, kSlotEvalTags,
  kSlotPopupEnable, kSlotMarginHorizontal, kSlotMarginVertical, kSlotDataLinkBuilder,
  kSlotValue = 16, kSlotColorHighLight, kSlotScrollBar, kSlotColorNormal, kSlotColorNormalBuilder,
};
struct Operation {
  unsigned slot;
  InterfaceOperation entry;
};
const Operation kEditorOperations[] = {
    {kSlotDataLink, CellMemberAccessor<&CPellanModiComm::DataLinkMember>},
    {kSlotModify, LogicalMemberAccessor<&CPellanModiComm::Modify>},
    {kSlotWrap, LogicalMemberAccessor<&CPellanModiComm::Wrap>},
    {kSlotLineNo, IntegerAccessor<CPellanModiComm, &CPellanModiComm::LineNo>},
    {kSlotColumnNo, IntegerAccessor<CPellanModiComm, &CPellanModiComm::ColumnNo>},
    {kSlotEvalTags, LogicalMemberAccessor<&CPellanModiComm::EvalTags>},
    {kSlotPopupEnable, LogicalMemberAccessor<&CPellanModiComm::PopupEnable>},
    {kSlotMarginHorizontal, MarginAccessor<false>},
    {kSlotMarginVertical, MarginAccessor<true>},
    {kSlotDataLinkBuilder, DataLinkBuilderAccessor},
    {kSlotValue, CellMemberAccessor<&CPellanModiComm::ValueMember>},
    {kSlotColorHighLight, TextPropertyAccessor<&CPellanModiComm::SetColorHighLight, &CPellanModiComm::ColorHighLight>},
    {kSlotScrollBar, IntegerAccessor<CPellanModiComm, &CPellanModiComm::ScrollBar>},
    {kSlotColorNormal, TextMemberAccessor<&CPellanModiComm::ColorNormal>},
    {kSlotColorNormalBuilder, ColorNormalBuilderOperation},
};

enum : uint16_t {
  kDataLinkRecord = kEditorRecords, kModifyRecord, kWrapRecord, kLineNoRecord, kColumnNoRecord, kEvalTagsRecord,
  kPopupEnableRecord, kMarginHorizontalRecord, kMarginVerticalRecord, kValueRecord, kColorHighLightRecord,
  kScrollBarRecord, kColorNormalEditorRecord,
};
constexpr uint32_t kScrollBarTexts = 116;
const MemberRecord kEditorRows[] = {
    //       number                   name                 cat type                flags interface        op                      default
    Property(kDataLinkRecord,         u"dataLink",         0,  kMemberDataSource,  kRecordHasBuilder, kIidEditorProps, kSlotDataLink, {0, 0, nullptr}, 0, kSlotDataLinkBuilder),
    Property(kModifyRecord,           u"modify",           0,  kMemberLogical,     0,    kIidEditorProps, kSlotModify,           {1, 0, nullptr}),
    Property(kWrapRecord,             u"wrap",             0,  kMemberLogical,     0,    kIidEditorProps, kSlotWrap,             {1, 0, nullptr}),
    Property(kLineNoRecord,           u"lineNo",           0,  kMemberInteger,     0,    kIidEditorProps, kSlotLineNo,           {1, 0, nullptr}),
    Property(kColumnNoRecord,         u"columnNo",         0,  kMemberInteger,     0,    kIidEditorProps, kSlotColumnNo,         {1, 0, nullptr}),
    Property(kEvalTagsRecord,         u"evalTags",         0,  kMemberLogical,     0,    kIidEditorProps, kSlotEvalTags,         {1, 0, nullptr}),
    Property(kPopupEnableRecord,      u"popupEnable",      0,  kMemberLogical,     0,    kIidEditorProps, kSlotPopupEnable,      {1, 0, nullptr}),
    Property(kMarginHorizontalRecord, u"marginHorizontal", 0,  kMemberNumber,      0,    kIidEditorProps, kSlotMarginHorizontal),
    Property(kMarginVerticalRecord,   u"marginVertical",   0,  kMemberNumber,      0,    kIidEditorProps, kSlotMarginVertical),
    Property(kValueRecord,            u"value",            0,  kMemberValue,       0,    kIidEditorProps, kSlotValue),
    Property(kColorHighLightRecord,   u"colorHighLight",   0,  kMemberColor,       0,    kIidEditorProps, kSlotColorHighLight),
    Property(kScrollBarRecord,        u"scrollBar",        0,  kMemberEnumeration, 0,    kIidEditorProps, kSlotScrollBar,        {2, 0, nullptr}, kScrollBarTexts),
    Property(kColorNormalEditorRecord, u"colorNormal",     0,  kMemberColor,       kRecordHasBuilder, kIidEditorProps, kSlotColorNormal, {0, 0, nullptr}, 0, kSlotColorNormalBuilder),
};
// The Editor's members in the order of its class descriptor.
const uint16_t kEditorMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kIdRecord,
    kValueRecord, kBorderRecord, kBeforeRecord, kTabStopRecord, kStatusMessageRecord, kColorNormalEditorRecord,
    kColorHighLightRecord, kModifyRecord, kWrapRecord, kLineNoRecord, kColumnNoRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord, kFontUnderlineRecord, kHelpFileRecord,
    kHelpIdRecord, kNameRecord, kDataLinkRecord, kScrollBarRecord, kMousePointerRecord, kCuaTabRecord,
    kPageNoRecord, kBorderStyleRecord, kAnchorRecord, kSpeedTipRecord, kEvalTagsRecord, kPopupEnableRecord,
    kMarginHorizontalRecord, kMarginVerticalRecord, kDragEffectRecord, kEndOfMembers,
};
// clang-format on
const char16_t* const kEditorMethods[] = {u"release", u"setFocus", u"move", u"cut",
                                          u"copy",    u"paste",    u"undo", u"keyboard", u"drag"};

}  // namespace

void EditorModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kEditorRows, std::size(kEditorRows));
  for (const Operation& op : kEditorOperations) RegisterInterfaceOperation(kIidEditorProps, op.slot, op.entry);
  static constexpr char kScrollBarNames[] = "0 - Off\0001 - On\0002 - Auto\0003 - Disabled";
  RegisterTextResource(kScrollBarTexts, std::string(kScrollBarNames, sizeof kScrollBarNames - 1));
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kEditorMethods)
    if (const MethodRecord* method = FindAggregateMethod(name)) methods.push_back(*method);
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassEditor, kEditorMembers, methods.data());
  ControlModule<kEditorInfo>::Register();
}

}  // namespace vorn
