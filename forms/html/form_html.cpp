/*
 * Renders a form window as a web page, applies the values posted back to it, and saves or imports
 * pages as files. SendAsHtml passes the window's shown controls and the form's colours and tag
 * texts to the shared HTML renderer; SaveFormAsHtml runs the same rendering with the output
 * channel turned to a temporary record file, then builds the page from that file. SubmitHtmlForm
 * goes the other way: it picks the receiving container, splits the posted block and hands each
 * value to a control by name. A served page keeps the form's language object referenced through
 * webLinkHold_ until CloseHtmlForm gives it back.
 */
#include "forms/html/form_html.h"

#include <charconv>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "forms/core/control_base.h"
#include "controls/simple/radio_button.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/events.h"
#include "engine/services/app.h"
#include "engine/services/schedule.h"
#include "html/web/page_writer.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_object.h"
#include "forms/core/form_window_base.h"
#include "forms/core/name_paths.h"
#include "forms/services/html_import.h"
#include "host/framework/command_target.h"
#include "host/os/codepage.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "html/web/html.h"
#include "html/web/output_channel.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "platform/text_api.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kDoubleByteHeadText = 35507;
// Only the first ten characters are compared, so an entry such as "Form.panelX=5" selects a
// container just as "Form.panelName=5" does.
constexpr std::string_view kPanelEntry = "Form.panelName";
constexpr size_t kPanelEntryCompared = 10;  // "Form.panel"
constexpr FileKind kPageKinds[] = {27, 26};  // .htm, .html

std::u16string FromSystemCodePage(std::string_view bytes) {
  // MultiByteToWideChar fails on a length of zero, so empty input is answered here. The buffer has
  // one UTF-16 unit per input byte and is cut to the count really written; a failed conversion
  // gives an empty string.
  if (bytes.empty()) return {};
  std::u16string wide(bytes.size(), u'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                    static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return wide;
}

// The controls of a container by their names, case folded (the first of a
// name wins).
std::unordered_map<std::u16string, CPellanPanelObject*> ControlsByName(IControlContainer* container) {
  std::unordered_map<std::u16string, CPellanPanelObject*> names;
  for (int i = 0, n = container->ControlCount(); i < n; ++i) {
    CPellanPanelObject* control = container->ControlAt(i);
    // A missing control and one without a name both end up with a negative id and stay out of the
    // map, so nothing can be posted to them by name.
    const int32_t id = control ? control->GetNameId() : -1;
    if (const char16_t* text = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr)
      names.emplace(FoldText(text), control);
  }
  return names;
}

// The control a posted name stands for: the control of that name, or, for
// the name of a radio button group on the page ("Radio" and its groupName,
// as the renderer writes it), the RadioButton of that group that the value
// names.
CPellanPanelObject* PostedControl(const std::unordered_map<std::u16string, CPellanPanelObject*>& names,
                                  const std::u16string& name, const std::u16string& value) {
  // A control's own name goes before the group rule: a control really called "RadioSize" receives
  // the value itself, and no group "Size" is looked for.
  if (const auto found = names.find(FoldText(name)); found != names.end()) return found->second;
  constexpr std::u16string_view kRadioGroup = u"Radio";
  if (name.size() < kRadioGroup.size() || FoldText(name.substr(0, kRadioGroup.size())) != FoldText(kRadioGroup))
    return nullptr;
  // For "RadioSize=Small" the value names the control Small, which must be a radio button whose
  // groupName is "Size". Another kind of control, or a button of another group, gives null and the
  // entry is skipped.
  const auto found = names.find(FoldText(value));
  auto* button = found != names.end() ? dynamic_cast<CPellanRadioButton*>(found->second) : nullptr;
  if (!button || FoldText(button->groupName) != FoldText(name.substr(kRadioGroup.size()))) return nullptr;
  return button;
}

// The colour text of a form: its Form's colorNormal, else the window's own.
std::u16string FormColorText(CDefWind* window) {
  if (CFormObject* form = FormObjectOfWindow(window)) return form->Values().colorText;
  return window->ColorText();
}

// Holds a form window and its language object while posted values are
// applied: a handler of a control may release the form.
class FormHold {
 public:
  // The language object may be null, so each use of it is tested; the window is always referenced.
  // The destructor lets the window go last, so it outlives whatever the release of its object sets
  // off.
  explicit FormHold(CDefWind* window) : window_(window), object_(window->LanguageObject()) {
    window_->AddRef();
    if (object_) object_->AddRef();
  }
  FormHold(const FormHold&) = delete;
  FormHold& operator=(const FormHold&) = delete;
  ~FormHold() {
    if (object_) object_->Release();
    window_->Release();
  }

 private:
  CDefWind* window_;
  ISupports* object_;
};

}  // namespace

// The views point into the caller's block and copy nothing, so the block must outlive them. For
// the seven bytes "F", NUL, "A=1", NUL, NUL the steps start at 0, 2 and 6: the result is "F" and
// "A=1", and the empty string at 6 ends the loop. Null data gives an empty list.
std::vector<std::string_view> PostedStrings(const char* data, size_t size) {
  std::vector<std::string_view> strings;
  for (size_t at = 0; data && at < size;) {
    const void* end = std::memchr(data + at, '\0', size - at);
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - (data + at)) : size - at;
    if (length == 0) break;
    strings.emplace_back(data + at, length);
    at += length + 1;
  }
  return strings;
}

bool ApplyPostedFields(IControlContainer* container, const std::vector<std::string_view>& posted) {
  if (!container) return false;
  const std::unordered_map<std::u16string, CPellanPanelObject*> names = ControlsByName(container);
  // A handler that runs on an assignment may release a control: each one
  // stays alive until the list is through.
  struct Held {
    // Refers to the map above and does not copy it. As the later local, this object is destroyed
    // first, so its releases still find the map intact.
    const std::unordered_map<std::u16string, CPellanPanelObject*>& names;
    explicit Held(const std::unordered_map<std::u16string, CPellanPanelObject*>& n) : names(n) {
      for (const auto& entry : names) entry.second->AddRef();
    }
    ~Held() {
      for (const auto& entry : names) entry.second->Release();
    }
  } held(names);
  for (size_t i = 1; i < posted.size(); ++i) {
    // The first "=" splits the entry, so a value may contain more of them: "Note=a=b" gives the
    // name "Note" and the value "a=b". "Note=" hands the control an empty value.
    const size_t equals = posted[i].find('=');
    if (equals == std::string_view::npos) break;
    const std::u16string name = FromSystemCodePage(posted[i].substr(0, equals));
    const std::u16string value = FromSystemCodePage(posted[i].substr(equals + 1));
    if (CPellanPanelObject* control = PostedControl(names, name, value)) control->SetValueFromPostedText(value);
  }
  return false;
}

// ---- the form window's side ----

void CDefWind::SendAsHtml(bool forced) {
  ISupports* object = LanguageObject();
  // Fired before the test for a request being served, so the event goes out even when no page is
  // rendered.
  if (object) FireEvent104(object);
  IHTML* html = GetHtmlRenderer();
  if (!forced && !html->IsServingRequest()) return;
  // At most one reference is held, however often the page is served. A forced rendering, as for a
  // saved file, takes none, since no CloseHtmlForm need follow it.
  if (!forced && object && !webLinkHold_) {
    webLinkHold_ = object;
    object->AddRef();
  }
  html->SetFormHandle(OpenIndex());
  CFormObject* form = FormObjectOfWindow(this);
  const std::u16string colorText = FormColorText(this);
  // Stays -1 when the form has no colour text; otherwise it is the second colour of the pair.
  int background = -1;
  if (!colorText.empty()) {
    uint32_t foreground = 0, second = 0;
    ParseColorPair(colorText, foreground, second);
    background = static_cast<int>(second);
  }
  // The object is passed as background owner only when the form has a background text; null stands
  // for none.
  ISupports* backgroundOwner = form && !form->Aggregate().Background(u"", false).empty() ? object : nullptr;
  html->BeginHtmlPage();
  // Posted values find their controls by the names of the form's properties.
  if (object) AssignChildNameIds(object);
  for (CPellanPanelObject* control : controls_)
    if (control->ShouldShowWindow()) control->WriteHtml();
  std::u16string head;
  std::u16string linkColor, vlinkColor, bodyTag;
  if (form) {
    CFormAg& ag = form->Aggregate();
    // The charset text, when it applies, comes first in the head and the form's own head text is
    // appended after it.
    if (DbcsEnabled && ag.BitA(CFormAg::kAutoCharset)) head = ResourceString(kDoubleByteHeadText);
    linkColor = ag.HtmlText(0);
    vlinkColor = ag.HtmlText(1);
    bodyTag = ag.HtmlText(2);
    head += ag.HtmlText(3);
  }
  html->WritePageHead(background, backgroundOwner, nullptr, head.c_str(), linkColor.c_str(), vlinkColor.c_str(),
                      bodyTag.c_str(), u"", nullptr, nullptr);
  html->WritePageBody(form ? form->Aggregate().GridLineWidth(0, false) : 0, u"");
  html->EndHtmlPage();
}

// The first matching entry decides and later ones are not read. An entry without "=", with a bad
// number or with a number no container has falls back to the window's own container.
IControlContainer* CDefWind::FindPostedPanel(const char* posted, size_t size) {
  IControlContainer* own = QueryAs<IControlContainer>(Supports(), kIidControlContainer);
  for (std::string_view entry : PostedStrings(posted, size)) {
    if (entry.size() < kPanelEntryCompared || entry.substr(0, kPanelEntryCompared) != kPanelEntry.substr(0, kPanelEntryCompared))
      continue;
    const size_t equals = entry.find('=');
    if (equals == std::string_view::npos) return own;
    const std::string_view digits = entry.substr(equals + 1);
    int32_t nameId = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), nameId);
    // The whole text must be a number in range: "12" passes, while "12x", an empty text or an
    // overflowing number does not.
    if (error != std::errc() || end != digits.data() + digits.size()) return own;
    // There is no early exit, so the last match of this backward walk wins: of several containers
    // with the same name id, the one earliest in controls_ is taken.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      CPellanPanelObject* control = *it;
      auto* container = QueryAs<IControlContainer>(control, kIidControlContainer);
      if (container && control->NameId() == nameId) own = container;
    }
    return own;
  }
  return own;
}

// Null as the answer means that the form itself received the values; otherwise the answer is the
// container that did.
IControlContainer* CDefWind::SubmitHtmlForm(const char* posted, size_t size, int) {
  IControlContainer* receiver = FindPostedPanel(posted, size);
  {
    FormHold hold(this);
    // ApplyPostedFields answers false on every path, so the virtual root is applied after each
    // post to a window that has a form object.
    if (!ApplyPostedFields(receiver, PostedStrings(posted, size)))
      if (CFormObject* form = FormObjectOfWindow(this)) form->Aggregate().ApplyVirtualRoot();
  }
  return receiver == QueryAs<IControlContainer>(Supports(), kIidControlContainer) ? nullptr : receiver;
}

void CDefWind::CloseHtmlForm() {
  if (ISupports* object = LanguageObject()) FireEvent26(object);
  GetNotifier().RunAll();
  // Only a hold the link took is given back: a page that was never served
  // (or is closed twice) releases nothing.
  if (ISupports* held = std::exchange(webLinkHold_, nullptr)) held->Release();
}

void CDefWind::OnSaveAsHtml() { SaveFormAsHtml(this); }


// ---- the page command ----

namespace {

// The record file: a unique temporary file, removed when the command ends.
class RecordFile {
 public:
  RecordFile() : name_(MakeTempFileName(u"htm")) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile() {
    // The handle is closed before the removal because Windows does not delete a file held open
    // without sharing. The error_code form of remove reports failure without throwing, which a
    // destructor must not do.
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!name_.empty()) {
      std::error_code error;
      std::filesystem::remove(ResolveWindowsPath(name_), error);
    }
  }
  bool Open() {
    if (name_.empty()) return false;
    // Share mode 0 keeps every other open out while the records are written, so the file must be
    // closed before anything reads it.
    handle_ = CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    return handle_ != INVALID_HANDLE_VALUE;
  }
  HANDLE Handle() const { return handle_; }
  void Close() {
    CloseHandle(handle_);
    // Resetting the handle keeps the destructor from closing it a second time.
    handle_ = INVALID_HANDLE_VALUE;
  }
  const std::u16string& Name() const { return name_; }

 private:
  std::u16string name_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The output channel goes back to its earlier target however rendering ends.
struct ChannelRedirect {
  explicit ChannelRedirect(HANDLE handle) { SetOutputTarget(handle); }
  ChannelRedirect(const ChannelRedirect&) = delete;
  ChannelRedirect& operator=(const ChannelRedirect&) = delete;
  ~ChannelRedirect() { RestoreOutputTarget(); }
};

// Joins name and pattern pairs with bars and leaves none at the end: name|pattern|name|pattern for
// the two page kinds.
std::u16string PageFileTypes() {
  std::u16string types;
  for (FileKind kind : kPageKinds) {
    if (!types.empty()) types += u'|';
    types += FileKindFilterEntry(kind) + u'|' + FileKindPattern(kind);
  }
  return types;
}

}  // namespace

void SaveFormAsHtml(CDefWind* form) {
  FileDialogRequest request;
  request.options = 1;
  request.fileTypes = PageFileTypes();
  FileDialogAnswer answer;
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) return;
  // Made only after the dialog is answered, so a cancelled command creates no temporary file.
  RecordFile records;
  if (!records.Open()) ThrowRuntimeError(kErrorDiskFull, records.Name());
  {
    ChannelRedirect redirect(records.Handle());
    form->SendAsHtml(true);
    // Tested while the channel still writes to the record file. A throw here first restores the
    // channel, then closes and removes the file, as the scopes unwind in that order.
    if (OutputChannelFailed()) ThrowRuntimeError(kErrorDiskFull, records.Name());
  }
  // The page writer opens the file by name next, which the unshared write handle would prevent.
  records.Close();
  FormPageToHtml(ResolveWindowsPath(records.Name()), ResolveWindowsPathForCreate(answer.names.front()),
                 ProgramFolder());
}

// A page chosen in the open dialog becomes controls of this form; without
// the importer the command is disabled, and sent anyway it says so.
void CDefWind::OnImportHtml() {
  const HtmlPageImporter import = GetHtmlPageImporter();
  if (!import) RaiseNotAvailable(u"ImportHtmlIntoForm");
  FileDialogRequest request;
  request.fileTypes = PageFileTypes();
  FileDialogAnswer answer;
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) return;
  ISupports* form = LanguageObject();
  if (form) import(form, answer.names.front());
}
// Tests the same importer that OnImportHtml fetches, so the command is enabled exactly while one
// is registered.
void CDefWind::OnUpdateImportHtml(CommandUpdate* update) { update->Enable(GetHtmlPageImporter() != nullptr); }

}  // namespace vorn
