/*
 * Carries a form's frame window from construction to destruction, in running and in design mode.
 * The constructor takes the data session, the drop target and a view object without a window;
 * CreateFormWindow and CreateViewWindow later make the windows and tie a document to a template.
 * The view holds the controls, and the frame keeps the scroll offset that placing and scrolling
 * them share. Size changes run through OnSize to LayoutScrollBars and from there to ScrollPixels.
 * Final stream lines, printing, schemes and control lookup walk the nested controls with one
 * shared helper, while the design part talks to the designer service and keeps the modified flag.
 */
#include "forms/core/form_window.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "forms/core/control_base.h"
#include "controls/fonts/font_object.h"
#include "data/workarea/data_sessions.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/execute.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/notify.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "forms/services/inspector.h"
#include "forms/services/object_faces.h"
#include "resources/strings.h"
#include "forms/core/form_view.h"
#include "forms/core/form_drop_target.h"
#include "forms/core/form_helpers.h"
#include "forms/core/form_window_services.h"
#include "forms/core/name_paths.h"
#include "host/framework/doc_template.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "host/os/text.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr uint32_t kNoticeModified = 0, kNoticeFileName = 128;
constexpr UINT kWmIconEraseBackground = 0x0027;

// Holds the form constructed last. The constructor overwrites it and the destructor clears it only
// when it still points at the dying form, so an older form's end does not erase a newer one.
CDefFormWind*& CurrentNewFormSlot() {
  static CDefFormWind* form = nullptr;
  return form;
}

// Null until SetQueriesNotifier is called, and null again when that is called with null;
// RowsetNotifyQueries2 then does nothing.
QueriesNotifier& QueriesNotifierSlot() {
  static QueriesNotifier notifier = nullptr;
  return notifier;
}

// A viewer digit: the character at its position minus "0"; `absent` when
// the text is shorter.
int ViewerDigit(std::u16string_view text, size_t position, int absent) {
  // A character that is no digit gives its distance from "0", for instance 17 for "A", so callers
  // check the range before they use the result as an index.
  return position < text.size() ? static_cast<int>(text[position]) - u'0' : absent;
}

// The counterpart of ParseViewerInfo: 2, 6, 0 and "x" become "260x". The reader takes one
// character per number, so each number has to lie between 0 and 9 or the rest of the text shifts.
std::u16string ViewerText(int kind, int layout, int templateDigit, std::u16string_view name) {
  std::u16string text = Utf8ToUtf16(std::to_string(kind) + std::to_string(layout) + std::to_string(templateDigit));
  text += name;
  return text;
}

// Folds only the letters A to Z; accented and other letters must match exactly, whatever the
// user's locale.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// The controls of a container and of the containers inside it, in tab
// order, depth first.
template <class Visit>
void ForEachControl(IControlContainer* container, Visit visit) {
  // Each control's own container is asked for the next one, which is how the walk goes down into
  // nested containers and comes back out. The container is asked after the visit, so a visitor
  // must not destroy the control it was given. The guard ends the loop should the chain ever run
  // in a circle.
  CPellanPanelObject* c = container->ControlAt(0);
  for (int guard = 0; c && guard < 100000; ++guard) {
    visit(c);
    IControlContainer* owner = c->Container();
    c = owner ? owner->NextControl(c) : nullptr;
  }
}

// A text as a Qel literal of the design source: between double quotes
// when it holds none, else between the first delimiter it does not hold;
// nothing when it holds them all.
std::optional<std::u16string> SourceTextLiteral(std::u16string_view text) {
  // For example, it's is written between double quotes, a text holding a double quote goes between
  // single quotes, and one holding both goes between brackets. Only the closing bracket rules
  // brackets out, since an opening one does not end the literal.
  if (text.find(u'"') == std::u16string_view::npos) return u"\"" + std::u16string(text) + u"\"";
  if (text.find(u'\'') == std::u16string_view::npos) return u"'" + std::u16string(text) + u"'";
  if (text.find(u']') == std::u16string_view::npos) return u"[" + std::u16string(text) + u"]";
  return std::nullopt;
}

// The final line of a control whose interface 13 reports a phonetic link:
// "this.<path>.phoneticLink = " and the link, a name as text or the linked
// field's path. Nothing when the control or the linked field lies outside
// the form's members, or the name cannot be written as one literal: such a
// line would not read back.
std::optional<std::u16string> PhoneticLinkLine(ISupports* form, CPellanPanelObject* control) {
  // The "is set" operation is asked before the value is read, so that a control without a link
  // adds no line. A control without the interface leaves both pointers null and stops here too.
  ISupports* entry = control->QueryInterface(kIidEntryFieldProps);
  InterfaceOperation isSet = entry ? FindInterfaceOperation(kIidEntryFieldProps, kEntryPhoneticLinkSetSlot) : nullptr;
  if (!isSet || !isSet(entry, nullptr, 0)) return std::nullopt;
  const std::u16string path = ObjectPathInside(control->LanguageObject(), form);
  if (path.empty()) return std::nullopt;
  CVar cell;
  cell.MakeEmpty();
  AccessorValue value;
  value.cell = &cell;
  // The operation leaves its answer in cell by way of value; the type of the cell then tells a
  // link by name from a link to a field object.
  CallInterfaceOperation(kIidEntryFieldProps, kEntryPhoneticLinkSlot, entry, &value, 0);
  std::optional<std::u16string> link;
  if (cell.Is(kFlagCharacter)) {
    link = SourceTextLiteral(cell.View());
  } else if (cell.type == kTypeObject) {
    if (const std::u16string target = ObjectPathInside(cell.GetObject(), form); !target.empty())
      link = u"this." + LowerText(target);
  }
  // The link text is a copy by now, so the cell can be released on the one path that both kinds of
  // link and the failures share.
  cell.Release();
  if (!link) return std::nullopt;
  return u"this." + LowerText(path) + u".phoneticLink = " + *link;
}

// The value cell of name entry 4, which the interpreter reads as the
// position of the control last scrolled into view (null while unbound).
CVar* NameEntryFourCell() {
  // The capacity test keeps the index inside a table that may be unallocated or still shorter than
  // five entries.
  NameTable& table = NameTableStore;
  return table.entries && table.capacity > 4 ? table.entries[4].variable : nullptr;
}

// The registered template of a row of the environment's table (the main
// frame's own, row 1, is not registered).
CDocTemplate* TemplateOfRow(int row) {
  // Row 2 is the first registered template, index 0, so row 16 reads index 14. Without an
  // application object, or for rows 0 and 1, the answer is null and callers go on without a
  // template.
  CWinApp* app = CurrentWinApp();
  return app && row >= 2 ? DocTemplateOf(*app, static_cast<size_t>(row - 2)) : nullptr;
}

}  // namespace

// ---- viewer information and schemes: the tables ----

ViewerInfo ParseViewerInfo(std::u16string_view text) {
  // "361memo" gives kind 3, layout 6, template digit 1 and the name "memo". A text of one
  // character still gets layout 6, while an empty text returns ViewerInfo as it is initialised.
  ViewerInfo info;
  if (text.empty()) return info;
  info.kind = ViewerDigit(text, 0, 0);
  info.layout = ViewerDigit(text, 1, 6);
  info.templateDigit = ViewerDigit(text, 2, 0);
  if (text.size() > 3) info.name = text.substr(3);
  return info;
}

ViewerLook ViewerLookOfKind(int kind) {
  // kind | image | title string
  static constexpr ViewerLook kLooks[] = {
      {6, 31564},    // 1 browse form
      {7, 31626},    // 2 edit form
      {50, 32196},   // 3 field viewer of memos
      {3, 34451},    // 4 field viewer of images
      {112, 34455},  // 5 field viewer of sounds
  };
  // Kind 3 reads kLooks[2]. The range test also catches the odd values ParseViewerInfo yields for
  // a first character that is no digit.
  return kind >= 1 && kind <= 5 ? kLooks[kind - 1] : ViewerLook{0, 0};
}

// Only the two text kinds look at the name: a Text called "title1" counts as a title, one called
// "Tit" or "Heading" as plain text. A kind that is not listed gets kSchemeNone, which makes
// ApplySchemeToControl leave the control alone.
SchemeCategory SchemeCategoryOf(int kind, std::u16string_view name) {
  switch (kind) {
    case kKindTextLabel:
    case kKindText:
      return name.size() >= 5 && EqualsIgnoringCase(name.substr(0, 5), u"TITLE") ? kSchemeTitle : kSchemeText;
    case kKindRectangle: case kKindRadioButton: case kKindCheckBox: return kSchemeText;
    case kKindLine: return kSchemeLine;
    case kKindPushButton: return kSchemeButton;
    case kKindEntryField: case kKindSpinBox: return kSchemeEntry;
    case kKindListBox: case kKindComboBox: case kKindEditor: case kKindPaintBox: return kSchemeList;
    case kKindBrowse: return kSchemeBrowse;
    case kKindShape: return kSchemeShape;
    case kKindTabBox: return kSchemeTabBox;
    case kKindNoteBook: case kKindContainer: return kSchemeContainer;
    case kKindTreeView: return kSchemeCategory4;
    case kKindGrid: return kSchemeGrid;
    default: return kSchemeNone;
  }
}

void SetQueriesNotifier(QueriesNotifier notifier) { QueriesNotifierSlot() = notifier; }

void RowsetNotifyQueries2(ISupports* formObject, int kind) {
  if (QueriesNotifier notifier = QueriesNotifierSlot()) notifier(formObject, kind);
}

// ---- construction and destruction ----

const MessageMapEntry CDefFormWind::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CDefFormWind::OnSize),
    VORN_MESSAGE(WM_MOVE, CDefFormWind::OnMove),
    VORN_MESSAGE(WM_MDIACTIVATE, CDefFormWind::OnFormMDIActivate),
    VORN_MESSAGE(WM_ACTIVATE, CDefFormWind::OnFormActivate),
    VORN_MESSAGE(WM_SETFOCUS, CDefFormWind::OnFormSetFocus),
    VORN_MESSAGE(WM_KEYDOWN, CDefFormWind::OnFormKeyDown),
    VORN_MESSAGE(WM_NCHITTEST, CDefFormWind::OnFormNcHitTest),
    VORN_MESSAGE(kWmNcRButtonDown, CDefFormWind::OnFormNcRButtonDown),
    VORN_MESSAGE(WM_SYSKEYDOWN, CDefFormWind::OnFormSysKeyDown),
    VORN_MESSAGE(WM_QUERYENDSESSION, CDefFormWind::OnFormQueryEndSession),
    VORN_MESSAGE(WM_VSCROLL, CDefFormWind::OnFormScroll),
    VORN_MESSAGE(WM_HSCROLL, CDefFormWind::OnFormScroll),
    VORN_MESSAGE(WM_CLOSE, CDefFormWind::OnFormClose),
    VORN_MESSAGE(WM_WINDOWPOSCHANGING, CDefFormWind::OnFormWindowPosChanging),
    VORN_MESSAGE(WM_ERASEBKGND, CDefFormWind::OnFormEraseBackground),
    VORN_MESSAGE(WM_PALETTECHANGED, CDefFormWind::OnFormPaletteChanged),
    VORN_MESSAGE(WM_SETCURSOR, CDefFormWind::OnFormSetCursor),
    VORN_MESSAGE(WM_QUERYNEWPALETTE, CDefFormWind::OnFormQueryNewPalette),
    VORN_MESSAGE(WM_PAINT, CDefFormWind::OnFormPaint),
    VORN_MESSAGE(kWmIconEraseBackground, CDefFormWind::OnFormIconEraseBackground),
    VORN_MESSAGE(WM_SYSCOMMAND, CDefFormWind::OnFormSysCommand),
    VORN_MESSAGE(kMsgViewerGone, CDefFormWind::OnFormViewerGone),
    VORN_MESSAGE(WM_NCACTIVATE, CDefFormWind::OnSubFormNcActivate),
    VORN_MESSAGE(WM_NCLBUTTONDOWN, CDefFormWind::OnSubFormNcLButtonDown),
};
const MessageMap CDefFormWind::messageMap{"CDefFormWind", &CDefWind::messageMap, CDefFormWind::messageEntries};

CDefFormWind::CDefFormWind(int32_t key) : CDefWind(key) {
  subForms_.owner = this;
  dropTarget_ = new FormDropTarget(this);
  // With a main window 120 characters wide the left edge becomes (120 - 40) / 2 = 40. The
  // rectangle is kept in the form's fields, and CreateFormWindow applies it once there is a
  // window.
  PositionByCharacters(40, 16);
  // A form made by a running program is that program's until saved elsewhere.
  fileName_ = CurrentProgramName();
  // Assigns the whole byte, so a new form starts with no flag but possibly the untitled one:
  // neither modified nor waiting for a refresh.
  flagsD_ = static_cast<uint8_t>(fileName_.empty() ? kFlagUntitled : 0);
  // The form runs in the data session current now, which it holds.
  sessionSlot_ = data::CurrentSessionSlot();
  // Slot 0 stands for no session and takes no reference; the destructor and ReleaseDataSession
  // skip it in the same way, which keeps the count in balance.
  if (sessionSlot_ != 0) data::AddRefWorkAreaSet(sessionSlot_);
  CurrentNewFormSlot() = this;
  view_ = std::make_unique<CTazraFormView>(this);
  // The form's font: the Font properties' own face, not bold.
  if (auto* font = QueryAs<IFontProps>(GetWndAttachment(this), kIidFontProps)) {
    font->FontBold(false, true);
    font->FontName(font->FontName(u"", false), true);
  }
  // The overload with an error code returns an empty path on failure where the other one would
  // throw out of the constructor.
  std::error_code error;
  folder_ = std::filesystem::current_path(error).u16string();
}

// The order matters: the window goes first, then the references the form holds, then the controls,
// and only after them the view that contains them and the document the view was made with.
CDefFormWind::~CDefFormWind() {
  // The inspector never keeps a design window that is no more.
  ReleaseInspectorSurface(this);
  HoldDuringDestruction();
  DestroyFormWindow();
  if (notify_) {
    // notify_ is just an interface of notifyObject_, so one Release covers both, and both pointers
    // are cleared together.
    notifyObject_->Release();
    notify_ = nullptr;
    notifyObject_ = nullptr;
  }
  if (CurrentNewFormSlot() == this) CurrentNewFormSlot() = nullptr;
  if (keptObject_) keptObject_->Release();
  keptObject_ = nullptr;
  if (sessionSlot_ != 0) data::ReleaseWorkAreaSet(sessionSlot_, false);
  // Has to run while the view object still exists, because it needs the view's window handle. It
  // does not ask for the mode, since a form may have left design mode after CreateViewWindow added
  // the redirection.
  if (view_ && view_->hwnd) CDesignerHook::RedirectRemove(view_->hwnd);
  DestroyControls();
  view_.reset();
  // The document was created with autoDelete off, so the form deletes it. It leaves its template's
  // list first, or the template would keep a pointer to freed memory.
  if (document_) {
    if (CDocTemplate* t = document_->GetDocTemplate()) t->RemoveDocument(document_);
    delete document_;
    document_ = nullptr;
  }
  // Released rather than deleted: the drop target is reference counted, and OLE holds a reference
  // of its own while the view is registered.
  dropTarget_->Release();
}

CDefFormWind* CDefFormWind::CurrentNewForm() { return CurrentNewFormSlot(); }

// Frame and view both get the object, so that code starting from either window finds the same form
// object.
void CDefFormWind::AttachLanguageObject(ISupports* object) {
  SetLanguageObject(object);
  SetWndObject(this, object);
  SetWndObject(view_.get(), object);
}

// The casts matter: with several base classes each interface sits at its own address within the
// object. Two container interfaces are told apart here, kIidFormWindow answering with the frame
// and kIidControlContainer with the view. The design surface is offered only while the form is not
// running, and asking for kIidNotify creates the notification list.
ISupports* CDefFormWind::QueryInterface(int id) {
  switch (id) {
    case kIidNotify: return NotificationList();
    case kIidContext: return static_cast<IContext*>(this);
    case kIidMDIMenu: return static_cast<IMDIMenu*>(this);
    case kIidFormWindow: return static_cast<IControlContainer*>(this);
    case kIidMDIGroup: return static_cast<IMDIGroup*>(this);
    case kIidDesignSurface: return RunMode() ? nullptr : static_cast<IDesignSurface*>(this);
    case kIidWndPositionOwner: return static_cast<IWndPosition*>(this);
    case kIidFileDependency: return static_cast<IFileDependency*>(this);
    case kIidFinalStreamLines: return static_cast<IFinalStream*>(this);
    case kIidStreamInstance: return static_cast<IStreamInstance*>(this);
    case kIidControlContainer: return static_cast<IControlContainer*>(view_.get());
    case kIidControlList: return static_cast<IControlList*>(view_.get());
    case kIidControlDragDrop: return static_cast<IControlDragDrop*>(this);
    case kIidSubFormList: return &subForms_;
    default: return CDefWind::QueryInterface(id);
  }
}

// With nothing selected in the designer the form itself is inspected.
ISupports* CDefFormWind::InspectedObject() {
  ISupports* selected = Designer().InspectedObject(this);
  return selected ? selected : LanguageObject();
}

// ---- modes ----

bool CDefFormWind::IsDesignWindow() const {
  return Designer().HasFormDesigner(const_cast<CDefFormWind*>(this));
}

// The old mode has to be read before the base class changes it. The queries are told only on the
// way from running to design, and after the new mode is in force, so a notifier that asks for
// RunMode gets the new answer.
void CDefFormWind::SetRunMode(bool on) {
  const bool leaving = RunMode() && !on;
  CDefWind::SetRunMode(on);
  if (leaving) RowsetNotifyQueries2(LanguageObject(), 1);
}

// Fires on each call, even when the form is modified already. Without a notification list only the
// flag changes.
void CDefFormWind::MarkModified() {
  flagsD_ |= kFlagModified;
  if (notify_) notify_->FireChange(kNoticeModified);
}

// Clearing the flag is silent, unlike setting it, and drops a pending refresh along with it.
void CDefFormWind::SetModified(bool modified) {
  if (modified)
    MarkModified();
  else
    flagsD_ &= static_cast<uint8_t>(~(kFlagModified | kFlagRefreshPending));
}

// The list is made at the first request; other methods test notify_ and skip the notice while
// nobody has asked for it.
INotify* CDefFormWind::NotificationList() {
  if (!notify_) {
    notifyObject_ = NewNotifySink(static_cast<IControlContainer*>(this));
    notify_ = QueryAs<INotify>(notifyObject_, kIidNotify);
  }
  return notify_;
}

// ---- the window ----

void CDefFormWind::SetFormRect(double left, double top, double width, double height) {
  // The fields hold the form's own metric and are set even without a window. Only the call to
  // MoveWindow works in pixels, and the casts there cut off fractions.
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (!hwnd) return;
  const int m = Metric();
  MoveWindow(static_cast<int>(ConvertX(m, kMetricPixels, left)), static_cast<int>(ConvertY(m, kMetricPixels, top)),
             static_cast<int>(ConvertX(m, kMetricPixels, width)), static_cast<int>(ConvertY(m, kMetricPixels, height)));
}

void CDefFormWind::PositionByCharacters(double width, double height) {
  double mainWidth = 0;
  CWinApp* app = CurrentWinApp();
  // Without a main window its width counts as 0, so a form 40 characters wide gets the left edge
  // (0 - 40) / 2 = -20.
  if (app && app->mainWindow && app->mainWindow->hwnd) {
    RECT client{};
    app->mainWindow->GetClientRect(&client);
    mainWidth = static_cast<double>(client.right - client.left) / CharUnitWidth();
  }
  const int m = Metric();
  SetFormRect(ConvertX(kMetricChars, m, (mainWidth - width) / 2), 0, ConvertX(kMetricChars, m, width),
              ConvertY(kMetricChars, m, height));
}

// A form being designed gets the designer's template whatever its viewer text says. For a running
// one the viewer kind comes first, then the template digit: kind 3 picks row 20, while "061" has
// kind 0 and digit 1 and therefore picks row 16. Anything else runs on row 15.
CDocTemplate* CDefFormWind::DocumentTemplate() {
  // The templates of viewer kinds 1 to 5, and of a running form.
  static constexpr int kViewerRows[] = {16, 17, 20, 18, 19};
  constexpr int kRunningFormRow = 15;
  if (!RunMode()) return SurfaceTemplate(0);
  const ViewerInfo info = ParseViewerInfo(viewerInfo_);
  if (info.kind >= 1 && info.kind <= 5) return TemplateOfRow(kViewerRows[info.kind - 1]);
  if (info.templateDigit == 1 || info.templateDigit == 2) return TemplateOfRow(kViewerRows[info.templateDigit - 1]);
  return TemplateOfRow(kRunningFormRow);
}

bool CDefFormWind::CreateFormWindow() {
  if (hwnd) return true;
  if (!CDefWind::CreateFormWindow()) return false;
  // The stored rectangle is applied before the view has a window. OnSize and OnMove then find no
  // view handle, and creating a design window does not mark the form as modified.
  SetFormRect(left_, top_, width_, height_);
  return CreateViewWindow();
}

// May be called again: an existing view window is left alone, and a document made by an earlier
// attempt is kept and used again.
bool CDefFormWind::CreateViewWindow() {
  if (!hwnd) return false;
  if (view_->hwnd) return true;
  if (!document_) {
    document_ = new CTazraFormDoc;
    // The form owns the document and deletes it in its destructor; with autoDelete on, closing the
    // view could delete it a second time.
    document_->autoDelete = false;
    if (CDocTemplate* t = DocumentTemplate()) {
      t->AddDocument(document_);
      sharedMenu = t->sharedMenu;
      sharedAccelerators = t->sharedAccelerators;
      // A window made active before its view existed shows its template's menu now.
      if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->MDIGetActive() == this) UpdateFrameMenu(true, this, nullptr);
    }
  }
  if (!view_->CreateView(document_)) return false;
  // The form window is the view's frame (the bars of its template follow it).
  SetActiveView(view_.get(), false);
  // View messages are redirected to the designer only for a form in design mode; the destructor
  // takes the redirection away.
  if (!RunMode()) CDesignerHook::RedirectAdd(view_->hwnd, view_->hwnd);
  // Makes good an AcceptDrops call that came before the view had a window and could only store the
  // wish.
  if (acceptDrops_) RegisterDropTarget(true);
  return true;
}

namespace {
// One observer and one handler serve all forms; while they are null, OnSize, OnMove and
// OnFormViewerGone simply pass them over.
FormSizedObserver formSizedObserver = nullptr;
ViewerGoneHandler viewerGoneHandler = nullptr;
}  // namespace

void SetFormSizedObserver(FormSizedObserver observer) { formSizedObserver = observer; }
void SetViewerGoneHandler(ViewerGoneHandler handler) { viewerGoneHandler = handler; }

LRESULT CDefFormWind::OnFormViewerGone(WPARAM, LPARAM viewer) {
  if (viewerGoneHandler) viewerGoneHandler(*this, viewer);
  return 0;
}

// A design window that is sized or moved once its view is there (not
// while its window is being made) is a changed design.
LRESULT CDefFormWind::OnSize(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default();
  if (formSizedObserver) formSizedObserver(*this);
  if (view_ && view_->hwnd) {
    // The view takes the new client size before the scroll bars are laid out. Showing or hiding a
    // bar there changes the client area and brings another WM_SIZE into this method, which places
    // the view again; LayoutScrollBars refuses to start a second time inside itself.
    view_->Reposition(LOWORD(lParam), HIWORD(lParam));
    if (!RunMode()) MarkModified();
    LayoutScrollBars();
  }
  ReportFormSize(this, static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
  UpdateParentLayout();
  return result;
}

LRESULT CDefFormWind::OnMove(WPARAM wParam, LPARAM lParam) {
  // The two modes part here. A running form's move goes on to OnFormMove, while in design it is a
  // change of the form's properties, so the members are reported as changed and the form is marked
  // modified.
  if (RunMode()) {
    if (formSizedObserver) formSizedObserver(*this);
    const LRESULT result = OnFormMove(wParam, lParam);
    UpdateParentLayout();
    return result;
  }
  const LRESULT result = Default();
  UpdateParentLayout();
  TellMembersChanged(LanguageObject());
  if (view_ && view_->hwnd) MarkModified();
  return result;
}

COLORREF CDefFormWind::BackgroundColor() const {
  // The system's button face colour stands in for a form that has no colour text.
  uint32_t foreground = 0, background = GetSysColor(COLOR_BTNFACE);
  if (!ColorText().empty()) ParseColorPair(ColorText(), foreground, background);
  return background;
}

COLORREF CDefFormWind::TextColor() const {
  uint32_t foreground = 0, background = 0;
  if (!ColorText().empty()) ParseColorPair(ColorText(), foreground, background);
  return foreground;
}

HBRUSH CDefFormWind::BackgroundBrush() { return GetCachedSolidBrush(BackgroundColor()); }

// Lines and Shapes are drawn by the form (the controls of other kinds have
// windows that paint themselves): in the control's foreground colour,
// black without one, over the form's text colour.
void CDefFormWind::PaintControls(HDC dc) {
  if (!dc) return;
  for (int i = 0; i < ControlCount(); ++i) {
    CPellanPanelObject* c = ControlAt(i);
    if (!c || (c->Kind() != kKindLine && c->Kind() != kKindShape) || !c->IsOnCurrentPage()) continue;
    // A control that paints itself and returns true is finished; the plain drawing below is for
    // the others.
    if (c->PaintInContainer(dc)) continue;
    SetTextColor(dc, TextColor());
    uint32_t pen = 0, fill = 0;
    if (!c->colorNormal.empty()) ParseColorPair(c->colorNormal, pen, fill);
    const RECT r = c->GetPixelRect();
    // Pen and brush come from a cache and from the stock objects, so they are selected out again
    // but not deleted.
    HGDIOBJ oldPen = ::vorn::SelectObject(dc, GetCachedSolidPen(pen));
    if (c->Kind() == kKindLine) {
      MoveToEx(dc, r.left, r.top, nullptr);
      LineTo(dc, r.right, r.bottom);
    } else {
      // The hollow brush leaves the inside of a Shape untouched, so only its outline is drawn.
      HGDIOBJ oldBrush = ::vorn::SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      ::vorn::SelectObject(dc, oldBrush);
    }
    ::vorn::SelectObject(dc, oldPen);
  }
}

// ---- file identity ----

void CDefFormWind::SetFileName(std::u16string_view name) {
  if (name == fileName_) return;
  fileName_ = name;
  // The untitled flag follows the name in both directions, and the other flags of the byte are
  // kept.
  flagsD_ = static_cast<uint8_t>(fileName_.empty() ? flagsD_ | kFlagUntitled : flagsD_ & ~kFlagUntitled);
  if (notify_) notify_->FireChange(kNoticeFileName);
}

// A path inside the form's folder loses the folder; any other stays as it is.
std::u16string CDefFormWind::RelativeToFolder(std::u16string_view path) {
  // Works on the text of the paths alone and does not touch the disk. With the folder C:\app,
  // C:\app\img\a.bmp becomes img\a.bmp. C:\other\a.bmp would become ..\other\a.bmp and is
  // therefore returned whole, as is a path on another drive, for which the relative path is empty.
  const std::filesystem::path relative =
      std::filesystem::path(std::u16string(path)).lexically_relative(std::filesystem::path(folder_));
  if (relative.empty() || relative.native().starts_with("..")) return std::u16string(path);
  return relative.u16string();
}

// ---- viewer information ----

void CDefFormWind::SetViewerInfoText(std::u16string_view text) {
  // The text and the kind derived from it change together here; SetViewerInfo and
  // SetViewerInfoForKind come through this method as well.
  viewerInfo_ = text;
  SetViewerKind(ParseViewerInfo(viewerInfo_).kind);
}

void CDefFormWind::SetViewerInfo(int kind, int layout, int templateDigit, std::u16string_view name) {
  SetViewerInfoText(ViewerText(kind, layout, templateDigit, name));
}

void CDefFormWind::SetViewerInfoForKind(int fieldViewerKind, int templateDigit, std::u16string_view fileName) {
  // Field viewer kinds 1, 6 and 7 become viewer kinds 3, 4 and 5, and other values 0. Kind 6 with
  // template digit 0 and "a.bmp" is stored as "460a.bmp".
  const int kind = fieldViewerKind == 1 ? 3 : fieldViewerKind == 6 ? 4 : fieldViewerKind == 7 ? 5 : 0;
  SetViewerInfo(kind, 6, templateDigit, fileName);
}

void CDefFormWind::SetViewerLayout(int layout) {
  if (viewerInfo_.empty()) return;
  const std::string digits = std::to_string(layout);
  // Gives the layout digit a place when the text holds the kind alone: "3" with layout 4 ends as
  // "34". Just one character is replaced, so the kind, the template digit and the name stay as
  // they were.
  if (viewerInfo_.size() < 2) viewerInfo_.resize(2, u'0');
  viewerInfo_[1] = static_cast<char16_t>(digits[0]);
}

// ---- subforms ----

ISupports* CDefFormWind::SubFormList::Item(int32_t index) {
  // Positions count from 1; 0, negative numbers and those beyond the count give null.
  return index >= 1 && index <= Count() ? items[static_cast<size_t>(index - 1)] : nullptr;
}

void CDefFormWind::SubFormList::Remove(ISupports* form) { std::erase(items, form); }

// ---- the final stream ----

std::vector<std::u16string> CDefFormWind::FinalStreamLines() {
  std::vector<std::u16string> lines;
  ISupports* form = LanguageObject();
  // The form's rowset property (the value is lent: the form keeps it).
  CVar cell;
  cell.MakeEmpty();
  ISupports* rowset = form && GetMemberByName(form, u"rowset", cell) && cell.Is(kFlagObjectKind) ? cell.GetObject() : nullptr;
  cell.Release();
  if (rowset) {
    // The path through the form's other members (its own rowset member
    // would name itself).
    std::u16string path;
    // The visitor returns false to stop at the first match and true to go on. For each member it
    // tries the object itself, then the member's own rowset property, then the objects below it.
    // If the form's rowset belongs to a member query1, the line becomes "this.rowset =
    // this.query1.rowset".
    VisitObjectMembers(form, [&](const std::u16string& name, ISupports* value) {
      if (EqualsIgnoringCase(name, u"rowset")) return true;
      std::u16string below;
      if (value == rowset) {
        path = name;
        return false;
      }
      // A query's rowset is a property of its own, not a child member.
      CVar own;
      own.MakeEmpty();
      const bool ownRowset = GetMemberByName(value, u"rowset", own) && own.Is(kFlagObjectKind) && own.GetObject() == rowset;
      own.Release();
      if (ownRowset) {
        path = name + u".rowset";
        return false;
      }
      if (!FindMemberPath(value, rowset, below)) return true;
      path = name + u"." + below;
      return false;
    });
    // A rowset that no member leads to gets no line. When there is one it comes first, ahead of
    // the phonetic links.
    if (!path.empty()) lines.push_back(u"this.rowset = this." + LowerText(path));
  }
  if (!form) return lines;
  ForEachControl(this, [&](CPellanPanelObject* c) {
    if (std::optional<std::u16string> line = PhoneticLinkLine(form, c)) lines.push_back(std::move(*line));
  });
  return lines;
}

// Kinds 0 to 8 are the header lines; 2 creates the class.
void CDefFormWind::DescribeItem(std::u16string& text, int kind, const std::u16string& name) {
  static constexpr unsigned kLines[] = {31732, 31733, 31734, 31735, 31736, 31737, 31738, 31739, 31740};
  // For a kind outside the table the caller's text stays unchanged.
  if (kind < 0 || kind > 8) return;
  text = ResourceString(kLines[kind]);
  if (kind == 2) text += u" " + name + u"(" + GetItemDetailText() + u")";
}

// The count and each item build the complete list anew, so an index fits the count only as long as
// the form does not change between the calls.
int CDefFormWind::FinalStreamCount() { return static_cast<int>(FinalStreamLines().size()); }

std::u16string CDefFormWind::FinalStreamItem(int index) {
  const std::vector<std::u16string> lines = FinalStreamLines();
  return index >= 0 && index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)] : std::u16string{};
}

// ---- IWndPosition ----

void CDefFormWind::SetPosition(const VarType& top, const VarType& left, const VarType& bottom, const VarType& right,
                               bool withSize) {
  // The edges are inclusive: left 10 and right 49 make a width of 49 - 10 + 1 = 40. Without a size
  // the form keeps its present width and height, and the right and bottom values are not read.
  const double l = AsCVar(&left)->ToDouble(), t = AsCVar(&top)->ToDouble();
  if (withSize)
    SetFormRect(l, t, AsCVar(&right)->ToDouble() - l + 1, AsCVar(&bottom)->ToDouble() - t + 1);
  else
    SetFormRect(l, t, width_, height_);
}

// ---- IContext, IMDIMenu ----

void CDefFormWind::ActivateDataSession() { data::ActivateWorkAreaSet(sessionSlot_); }
int32_t CDefFormWind::InnerValue() {
  // Reading this value has a side effect: the form's data session becomes the active one.
  ActivateDataSession();
  return sessionSlot_;
}

void CDefFormWind::ReleaseDataSession() {
  const int slot = sessionSlot_;
  // The slot is cleared before the session is released, so neither a call coming back in during
  // the release nor the destructor gives it up twice.
  sessionSlot_ = 0;
  if (slot != 0) data::ReleaseWorkAreaSet(slot, false);
}

// The form's menus come with its menu bar; until one is attached the frame
// handles the menu messages itself.
int CDefFormWind::InitMenu(HMENU) { return RunMode() && hwnd && GetMenu() ? 0 : 1; }
int CDefFormWind::MenuSelect(UINT, UINT, HMENU) { return RunMode() && hwnd && GetMenu() ? 0 : 1; }
int CDefFormWind::EnterIdle(UINT, HWND) { return RunMode() && hwnd && GetMenu() ? 0 : 1; }

// ---- the design surface ----

RECT CDefFormWind::SurfaceWindowRect() {
  RECT r{};
  if (hwnd) GetWindowRect(&r);
  // If one of the edges reaches 2000, the whole rectangle moves back by 2000 in both directions
  // and keeps its size: a corner at 2100, 2050 is reported as 100, 50. Without a window the result
  // is an empty rectangle.
  if (r.left >= 2000 || r.top >= 2000 || r.right >= 2000 || r.bottom >= 2000) OffsetRect(&r, -2000, -2000);
  return r;
}

CDocTemplate* FormSurfaceTemplate(int which, bool dataModule) {
  // The registered templates (the main frame's own is not among them):
  // form designer 5, its source 21, its tool container 28; the data module
  // designer 11, 25 and 32.
  static constexpr int kForm[] = {5, 21, 28}, kDataModule[] = {11, 25, 32};
  // Checked before the lookup because which is the index into both tables; 1 for a data module
  // picks row 25.
  if (which < 0 || which > 2) return nullptr;
  return TemplateOfRow((dataModule ? kDataModule : kForm)[which]);
}

CDocTemplate* CDefFormWind::SurfaceTemplate(int which) {
  return FormSurfaceTemplate(which, LanguageObject() && LanguageObject()->QueryInterface(kIidDataModule));
}

int CDefFormWind::SourceFileKind() {
  const bool dataModule = LanguageObject() && LanguageObject()->QueryInterface(kIidDataModule);
  const bool custom = flagsD_ & kFlagCustomClass;
  return dataModule ? (custom ? 40 : 38) : (custom ? 3 : 1);
}

bool CDefFormWind::RouteCommand(UINT id) {
  if (!hwnd) return false;
  // SendMessage returns after the window has processed the command. The result true says that
  // there was a window to send to, not that the command was carried out.
  SendMessage(WM_COMMAND, id, 0);
  return true;
}

void CDefFormWind::ActivateDesignWindow() {
  if (!hwnd) return;
  // WM_MDIACTIVATE goes to the MDI client window, which is the parent, with the child to activate
  // in wParam.
  if (HWND client = ::vorn::GetParent(hwnd)) SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0);
}

void CDefFormWind::SetKeptObject(ISupports* object) {
  // The new reference is taken before the old one is dropped; setting the same object again could
  // otherwise release its last reference.
  if (object) object->AddRef();
  if (keptObject_) keptObject_->Release();
  keptObject_ = object;
}

void CDefFormWind::CollectQueries(std::u16string_view className, std::vector<ISupports*>& objects,
                                  std::vector<std::u16string>* names) {
  CollectMembersOfClass(LanguageObject(), className, objects, names);
}

void CollectMembersOfClass(ISupports* owner, std::u16string_view className, std::vector<ISupports*>& objects,
                           std::vector<std::u16string>* names) {
  // The results are appended, not replaced, and names, when given, gets one entry for each object
  // so that the two lists run in parallel. Returning true at the end keeps the visit going through
  // the remaining members.
  VisitObjectMembers(owner, [&](const std::u16string& name, ISupports* value) {
    IBDispatch* members = GetMemberContainer(value);
    const int32_t classId = members ? members->GetClassNameId2() : -1;
    const char16_t* text = classId >= 0 ? NameTableText(static_cast<uint16_t>(classId)) : nullptr;
    if (text && EqualsIgnoringCase(text, className)) {
      objects.push_back(value);
      if (names) names->push_back(name);
    }
    return true;
  });
}

void CDefFormWind::ApplyAnchor(ISupports* object, int, SIZE newSize, RECT* rect) {
  auto* control = QueryAs<CPellanPanelObject>(object, kIidControl);
  if (!control) return;
  HWND own = control->WindowHandle();
  IControlContainer* container = control->Container();
  CWnd* parent = container ? container->ContainerWindow() : nullptr;
  if (own && parent && parent->hwnd) {
    RECT area{}, r{};
    parent->GetClientRect(&area);
    ::vorn::GetWindowRect(own, &r);
    // A null source window means screen coordinates, so the rectangle ends up in the parent's
    // client coordinates, the ones the child window is moved in.
    MapWindowPoints(nullptr, parent->hwnd, reinterpret_cast<POINT*>(&r), 2);
    // The size comes from the caller's rectangle when there is one, else from the window as it is.
    // Each case below uses only the measure that its side needs: anchored to the bottom of an area
    // ending at 300 with a height of 40, the control lies from 260 to 300 and keeps its left and
    // right edges.
    const int w = rect ? rect->right - rect->left : r.right - r.left;
    const int h = rect ? rect->bottom - rect->top : r.bottom - r.top;
    bool anchored = true;
    switch (control->Anchor(0, false)) {
      case kAnchorBottom: r.top = area.bottom - h; r.bottom = area.bottom; break;
      case kAnchorTop: r.top = area.top; r.bottom = area.top + h; break;
      case kAnchorLeft: r.left = area.left; r.right = area.left + w; break;
      case kAnchorRight: r.left = area.right - w; r.right = area.right; break;
      default: anchored = false;
    }
    if (anchored) {
      ::vorn::MoveWindow(own, r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
      control->ComputeRect();
    } else {
      // A control anchored to none of the four sides takes the new width only; the height in
      // newSize is not used.
      control->Width(ConvertX(kMetricPixels, Metric(), newSize.cx), true);
    }
    // The caller gets back where the window really is now, in the view's client coordinates when
    // the view has a window and in screen coordinates otherwise.
    if (rect) {
      ::vorn::GetWindowRect(own, rect);
      if (view_ && view_->hwnd) MapWindowPoints(nullptr, view_->hwnd, reinterpret_cast<POINT*>(rect), 2);
    }
  }
  Designer().ControlChanged(control);
}

// ---- drag and drop ----

void CDefFormWind::AcceptDrops(bool accept) {
  // The wish is kept in any case. Before the view exists, or in design mode, nothing more happens
  // here, and CreateViewWindow reads the flag when it makes the view's window.
  acceptDrops_ = accept ? 1 : 0;
  if (RunMode() && hwnd && view_ && view_->hwnd) RegisterDropTarget(accept);
}

void CDefFormWind::RegisterDropTarget(bool on) {
  HWND view = view_->hwnd;
  if (on)
    RegisterDragDrop(view, dropTarget_);
  else
    RevokeDragDrop(view);
  // Turns the shell's WM_DROPFILES message on or off as well, which is a mechanism separate from
  // the OLE drop target.
  DragAcceptFiles(view, on ? 1 : 0);
}

FormDropTarget* CDefFormWind::DropTarget() const { return dropTarget_; }

// ---- printing ----

int CDefFormWind::LastPrintedPage() {
  // Starting at 1 gives a form without printable controls one page.
  int last = 1;
  ForEachControl(this, [&](CPellanPanelObject* c) {
    if (c->IsPrintable()) last = std::max(last, static_cast<int>(c->PageNo()));
  });
  return last;
}

int CDefFormWind::NextPrintedPage(int page) {
  constexpr int kLastPage = 255;
  // Finds the lowest page above the given one in a single walk, as the controls need not come in
  // page order. With printable controls on pages 1, 3 and 7, page 1 leads to 3, 3 to 7, and 7 to
  // 0, which means there is no further page.
  int next = 0;
  ForEachControl(this, [&](CPellanPanelObject* c) {
    const int p = c->PageNo();
    if (c->IsPrintable() && p > page && p <= kLastPage && (next == 0 || p < next)) next = p;
  });
  return next;
}

// ---- design notices ----

void CDefFormWind::DesignObjectNotice(uint32_t notice) {
  // kNoRefresh contains the bit of kModifies. So 1 asks for a refresh and marks the form modified,
  // 0x201 marks it modified without a refresh, 0x41 does neither, and 0x81 is turned away at once.
  constexpr uint32_t kRenamed = 0x80, kNoRefresh = 0x340, kModifies = 0x200;
  if (!(notice & 1) || (notice & kRenamed)) return;  // a renamed design file comes with the designer
  bool refresh = false;
  if (!(notice & kNoRefresh)) {
    flagsD_ |= kFlagRefreshPending;
    refresh = true;
  }
  // Sets the flag directly, so unlike MarkModified it sends no notice to the list.
  if (refresh || (notice & kModifies)) flagsD_ |= kFlagModified;
}

bool CDefFormWind::ReleaseControlWindow(ISupports* object) {
  bool found = false;
  ForEachControl(this, [&](CPellanPanelObject* c) {
    // The walk cannot be broken off, so found makes the visitor pass over the controls after the
    // match. A null object matches nothing and the method returns false.
    if (found || !object || c->LanguageObject() != object) return;
    c->Aggregate()->LetGoOfWindow();
    found = true;
  });
  return found;
}

// ---- schemes ----

namespace {
// A text property of a control: through its language object when it has
// one, else into the control itself.
void SetSchemeText(CPellanPanelObject* control, std::u16string_view property, std::u16string_view text) {
  CVar cell{};
  cell.MakeEmpty();
  cell.SetString(text);
  ISupports* object = control->LanguageObject();
  // The control is written directly in two cases: when it has no language object, and when that
  // object does not take the property.
  if (!object || !SetMemberByName(object, property, cell)) {
    if (property == u"text") control->SetText(text);
    else control->ValueCell().Assign(cell);
  }
  cell.Release();
}
}  // namespace

void ApplySchemeToControl(const FormScheme& scheme, CPellanPanelObject* c) {
  if (!c) return;
  const char16_t* name = c->NameId() >= 0 ? NameTableText(static_cast<uint16_t>(c->NameId())) : nullptr;
  // A control without a name is classified by its kind alone, as an empty name cannot begin with
  // TITLE.
  const SchemeCategory category = SchemeCategoryOf(c->Kind(), name ? name : u"");
  if (category == kSchemeNone) return;
  const SchemeEntry& entry = scheme.entries[category];
  c->colorNormal = entry.colorNormal;
  if (!entry.fontName.empty())
    if (auto* font = QueryAs<IFontProps>(GetWndAttachment(c->Window()), kIidFontProps)) font->FontName(entry.fontName, true);
  if (category == kSchemeEntry) c->SetText(u"");
  if (category == kSchemeBrowse) SetSchemeText(c, u"value", entry.colorNormal);
  // A plain title is written back as it is, so that it is laid out in the
  // new look; one with markup keeps its layout.
  if (category == kSchemeTitle && c->Text().find_first_of(u"><\\") == std::u16string::npos)
    SetSchemeText(c, u"text", std::u16string(c->Text()));
  // Assigning colorNormal does not redraw anything by itself, so the window is invalidated, its
  // background included.
  if (HWND own = c->WindowHandle()) ::vorn::InvalidateRect(own, nullptr, 1);
}

void CDefFormWind::ApplyScheme(const FormScheme& scheme) {
  SetColorText(scheme.formColor);
  ForEachControl(this, [&](CPellanPanelObject* c) { ApplySchemeToControl(scheme, c); });
  MarkModified();
}

// ---- scrolling ----

void CDefFormWind::Scroll(double left, double top) {
  if (!hwnd) return;
  // Converts the form's metric to pixels; ScrollPixels does the limiting and the work.
  const int m = Metric();
  ScrollPixels(static_cast<int>(ConvertX(m, kMetricPixels, left)), static_cast<int>(ConvertY(m, kMetricPixels, top)));
}

void CDefFormWind::ScrollPixels(int x, int y) {
  if (!hwnd) return;
  auto clamp = [this](int bar, int value) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &info)) return 0;
    // The thumb can go no further than the range end less the page. For an extent of 500 and a
    // page of 200 the range ends at 499, and 499 - 199 = 300 is the highest offset, at which the
    // last pixel just shows.
    const int highest = std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
    return std::clamp(value, info.nMin, highest);
  };
  x = clamp(SB_HORZ, x);
  y = clamp(SB_VERT, y);
  if (x == ScrollOffsetX() && y == ScrollOffsetY()) return;
  scrolling_ = 1;
  SetScrollPos(hwnd, SB_HORZ, x, 1);
  SetScrollPos(hwnd, SB_VERT, y, 1);
  if (view_ && view_->hwnd) {
    if (HasBackground()) view_->Invalidate(true);
    // The distance is the old offset less the new, so going from 0 to 30 moves the contents by
    // -30. This needs the old offset, which is why SetScrollOffset comes after it. The child
    // windows move along, so a control's window position already contains the scrolling.
    ScrollWindowEx(view_->hwnd, ScrollOffsetX() - x, ScrollOffsetY() - y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  }
  SetScrollOffset(x, y);
  scrolling_ = 0;
}

SIZE CDefFormWind::ControlsExtent() {
  SIZE extent{0, 0};
  auto reach = [&](HWND h) {
    RECT r;
    ::vorn::GetWindowRect(h, &r);
    // In the client coordinates of the view that holds the controls.
    MapWindowPoints(nullptr, ::vorn::GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    // Adds back what scrolling has taken away: a right edge at 300 in a view scrolled by 50
    // reaches to 350. The extent is thus the same wherever the form is scrolled to.
    extent.cx = std::max(extent.cx, static_cast<LONG>(r.right + ScrollOffsetX()));
    extent.cy = std::max(extent.cy, static_cast<LONG>(r.bottom + ScrollOffsetY()));
  };
  for (int i = 0; i < ControlCount(); ++i) {
    CPellanPanelObject* c = ControlAt(i);
    HWND h = c ? c->WindowHandle() : nullptr;
    // Anchored controls follow the client area, so counting them would make the range depend on
    // the window's own size. Controls without a window or on another page do not count either.
    if (!h || !c->IsOnCurrentPage() || c->Anchor(0, false) != kAnchorNone) continue;
    reach(h);
  }
  // The subforms' windows lie in the view beside the controls, and reach
  // as far.
  for (ISupports* item : subForms_.items) {
    auto* container = QueryAs<IControlContainer>(item, kIidFormWindow);
    CDefWind* sub = container ? container->FormWindow() : nullptr;
    if (sub && sub != this && sub->hwnd && ::vorn::IsWindow(sub->hwnd)) reach(sub->hwnd);
  }
  return extent;
}

void CDefFormWind::LayoutScrollBars() {
  // Showing or hiding a bar resizes the client area, which lays out again.
  if (!hwnd || layingOutScrollBars_) return;
  layingOutScrollBars_ = true;
  // The destructor clears the flag however the method is left, so later layouts are not locked
  // out.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{layingOutScrollBars_};
  // Mode 0 shows no bars, 1 both, 2 those that are needed, and 3 both but with an empty range. The
  // modes that cannot scroll go back to the origin first, while the old range is still there.
  const int mode = scrollBar_;
  if (mode == 0 || mode == 3) ScrollPixels(0, 0);
  const SIZE extent = mode == 1 || mode == 2 ? ControlsExtent() : SIZE{0, 0};
  // The client area the form would have without bars.
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  // GetClientRect leaves out bars that are showing now, so their room is added back; otherwise the
  // outcome would depend on the previous layout.
  int width = client.right + (style & WS_VSCROLL ? barWidth : 0);
  int height = client.bottom + (style & WS_HSCROLL ? barHeight : 0);
  bool vertical = mode == 1 || mode == 3, horizontal = vertical;
  if (mode == 2) {
    // A bar that is needed takes room from the other direction.
    for (int pass = 0; pass < 2; ++pass) {
      // The second pass is for a vertical bar made necessary by the horizontal one. With an area
      // of 400 by 300, bars of 17 and an extent of 410 by 290, the first pass turns on only the
      // horizontal bar; in the second, 290 exceeds 283 and the vertical one follows.
      vertical = vertical || extent.cy > height - (horizontal ? barHeight : 0);
      horizontal = horizontal || extent.cx > width - (vertical ? barWidth : 0);
    }
  }
  if (vertical) width -= barWidth;
  if (horizontal) height -= barHeight;
  const bool scrolls = mode == 1 || mode == 2;
  auto setBar = [&](int bar, bool shown, LONG reach, int page) {
    // The range includes its end, hence reach - 1. In modes 1 and 3 a bar with nothing to scroll
    // is greyed instead of hidden.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | (mode == 1 || mode == 3 ? SIF_DISABLENOSCROLL : 0u),
                    0, scrolls && shown ? std::max(static_cast<int>(reach) - 1, 0) : 0,
                    static_cast<UINT>(scrolls && shown ? std::max(page, 0) : 0), 0, 0};
    SetScrollInfo(hwnd, bar, &info, 1);
    // Comes after SetScrollInfo, which may itself show or hide a bar depending on the range, so
    // that the choice made above has the last word.
    ShowScrollBar(hwnd, bar, shown);
  };
  setBar(SB_HORZ, horizontal, extent.cx, width);
  setBar(SB_VERT, vertical, extent.cy, height);
  // Offsets beyond the new ranges come back within them.
  ScrollPixels(ScrollOffsetX(), ScrollOffsetY());
}

void CDefFormWind::ScrollControlIntoView(CWnd* window) {
  // A control that has the focus already causes neither scrolling nor a new index in the name
  // table.
  if (!window || !window->hwnd || window == GetFocusControl()) return;
  if (hwnd && view_ && view_->hwnd && (scrollBar_ == 1 || scrollBar_ == 2)) {
    RECT r{}, client{};
    window->GetWindowRect(&r);
    MapWindowPoints(nullptr, view_->hwnd, reinterpret_cast<POINT*>(&r), 2);
    view_->GetClientRect(&client);
    const int m = Metric();
    auto page = [this](int bar) {
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, bar, &info);
      return static_cast<int>(info.nPage);
    };
    int x = ScrollOffsetX(), y = ScrollOffsetY();
    // The far edge is tested first, so it is the one brought into view when a control is larger
    // than the view. With a bottom of 350, an offset of 20 and a page of 300, the new offset is
    // 350 + 20 - 300 = 70.
    if (r.bottom > client.bottom)
      y = r.bottom + ScrollOffsetY() - page(SB_VERT);
    else if (r.top < 0)
      y = r.top + ScrollOffsetY();
    if (r.right > client.right)
      x = r.right + ScrollOffsetX() - page(SB_HORZ);
    else if (r.left < 0)
      x = r.left + ScrollOffsetX();
    if (x != ScrollOffsetX() || y != ScrollOffsetY())
      Scroll(ConvertX(kMetricPixels, m, x), ConvertY(kMetricPixels, m, y));
  }
  SetFocusControl(window);
  // Index counts from 0 and the cell from 1. A window that is not a control leaves the cell as it
  // was.
  if (auto* control = QueryAs<CPellanPanelObject>(QueryWndInterface(window, kIidControl), kIidControl))
    if (CVar* cell = NameEntryFourCell()) cell->SetInt(control->Index() + 1);
}

// ---- the format bar's font commands ----

namespace {

// The font commands of the selection: command, property, whether it is
// the (character) font name; the others are logical and toggle.
struct SelectionFontCommand {
  UINT id;
  const char16_t* property;
  bool name;
};
constexpr SelectionFontCommand kSelectionFontCommands[] = {
    {2701, u"fontName", true},       {2750, u"fontBold", false},      {2751, u"fontItalic", false},
    {2752, u"fontUnderline", false}, {2755, u"fontStrikeout", false},
};

const SelectionFontCommand* SelectionFontCommandOf(UINT id) {
  for (const SelectionFontCommand& c : kSelectionFontCommands)
    if (c.id == id) return &c;
  return nullptr;
}

// The property's value as a text ("T"/"F" for a logical); false when the
// object has no such property of the kind.
bool FontPropertyText(ISupports* object, const SelectionFontCommand& command, std::u16string& text) {
  CVar cell;
  cell.MakeEmpty();
  // A property of the wrong type counts as missing, which keeps such an object out of both the
  // shown state and the change.
  bool found = object && GetMemberByName(object, command.property, cell);
  if (found && command.name && cell.Is(kFlagCharacter))
    text = std::u16string(cell.View());
  else if (found && !command.name && cell.Is(kFlagLogical))
    text = cell.ToLogical() ? u"T" : u"F";
  else
    found = false;
  cell.Release();
  return found;
}

std::u16string WindowTextOf(HWND window) {
  // Room for 63 characters and the closing zero; longer texts are cut. Without a window the result
  // is empty, and ApplyFormatCommand then changes nothing.
  char16_t buffer[LF_FACESIZE * 2] = {};
  if (window) GetWindowTextW(window, reinterpret_cast<LPWSTR>(buffer), static_cast<int>(std::size(buffer)));
  return buffer;
}

}  // namespace

bool CDefFormWind::ApplyFormatCommand(UINT id, bool update, bool* enabled, CommandUpdate* state, HWND source,
                                      HandlerCall* call) {
  constexpr UINT kFirstFormatCommand = 2700, kLastFormatCommand = 2795;
  // False lets the caller look elsewhere for a handler. True means the command is dealt with here,
  // even when it is only reported as disabled.
  if (id < kFirstFormatCommand || id > kLastFormatCommand) return false;
  auto answer = [&](bool on) {
    if (update && enabled) *enabled = on;
    if (update && state) state->Enable(on);
    return true;
  };
  if (RunMode()) {
    // A running form's Editor handles the commands with its own format bar.
    if (auto* focus = QueryAs<CPellanPanelObject>(QueryWndInterface(GetFocusControl(), kIidControl), kIidControl);
        focus && focus->Kind() == kKindEditor)
      return false;
    // Without an Editor in focus a running form claims the command and disables it.
    return answer(false);
  }
  IDesignerServices& designer = Designer();
  const int count = designer.SelectedCount(this);
  // One selected control whose text is being edited in place: its editor
  // takes the command.
  if (count == 1 && call)
    if (CPellanPanelObject* one = designer.SelectedControl(this, 0))
      if (CWnd* editor = one->GetFocusWindow(); editor && editor->hwnd && editor->hwnd != one->WindowHandle())
        if (editor->OnCmdMsg(id, update ? kUpdateCommandCode : 0, *call)) return true;
  const SelectionFontCommand* command = SelectionFontCommandOf(id);
  // The format bar is there for a design window of its own frame.
  if (!command) return answer(hwnd && ::vorn::GetParent(hwnd));
  std::vector<ISupports*> objects;
  std::u16string common;
  // Turns false as soon as two selected controls differ. The state then shows as unchecked and
  // disabled, though carrying out the command still works on all the objects collected.
  bool agree = true;
  for (int k = 0; k < count; ++k) {
    CPellanPanelObject* c = designer.SelectedControl(this, k);
    std::u16string text;
    if (!c || !FontPropertyText(c->LanguageObject(), *command, text)) continue;
    if (objects.empty())
      common = text;
    else if (text != common)
      agree = false;
    objects.push_back(c->LanguageObject());
  }
  if (update) {
    const bool on = !objects.empty() && agree;
    if (state && command->name && state->control) {
      const LRESULT at = on ? SendMessageW(state->control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(common.c_str()))
                            : -1;
      // The list is touched only when its choice differs; -1 clears the selection when the
      // controls disagree or have no such property.
      if (SendMessageW(state->control, CB_GETCURSEL, 0, 0) != at)
        SendMessageW(state->control, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    } else if (state) {
      state->SetCheck(on && common == u"T" ? 1 : 0);
    }
    return answer(on);
  }
  if (objects.empty()) return true;
  // The chosen face for all; a logical turned over from the common value.
  std::u16string face = command->name ? WindowTextOf(source) : std::u16string();
  if (command->name && face.empty()) return true;
  // Only a selection that agrees on "T" is turned off. Two bold controls and one plain one all
  // become bold, and the next command makes all three plain.
  const bool value = !(agree && common == u"T");
  for (ISupports* object : objects) {
    CVar cell;
    cell.MakeEmpty();
    if (command->name)
      cell.SetString(face);
    else
      cell.SetLogical(value);
    SetMemberByName(object, command->property, cell);
    cell.Release();
    MarkMemberSet(object, command->property);
  }
  MarkModified();
  // Covers the whole selection, including controls without the property. The designer hears of
  // each control first and of the selection once at the end, when the values are all in place.
  for (int k = 0; k < count; ++k)
    if (CPellanPanelObject* c = designer.SelectedControl(this, k)) designer.ControlChanged(c);
  designer.SelectionChanged(this);
  return true;
}

}  // namespace vorn
