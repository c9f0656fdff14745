/*
 * Works on one copy of a scheme, scheme_, which stands between the page's controls and the
 * previews. A choice in the combo box copies an entry into scheme_ through TakeEntry. An edit goes
 * the other way: AfterChange has ReadBack collect the controls' texts and then looks for an entry
 * with the same look. Both ways end in Refresh, which writes scheme_ to the controls, rebuilds the
 * fonts, brush and image, and has the samples repainted by DrawSample. AttachSchemes must run
 * before the handlers, and position i in the combo box must stay entries_[i].
 */
#include "design/experts/scheme_page.h"

#include <algorithm>
#include <string>

#include "controls/fonts/default_fonts.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/find_file.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Tabs 0 to 3 have a font, tab 4 is the shape and tab 5 the form; the tests on tab numbers below
// rest on this order.
constexpr int kSchemeTabCount = 6;

// A path shared by all pages. While it is empty, AttachSchemes leaves the list's own path alone.
std::u16string& SchemePageTable() {
  static std::u16string path;
  return path;
}

// The text, foreground and background of each tab (-1: none).
struct TabTexts {
  // Indexes into the texts of a scheme, so that ShowValues and ReadBack can treat the tabs alike.
  int font, fore, back;
};
// The rows follow the order of the tab names inserted in AttachSchemes. The font column must also
// agree with kSchemeFontTitle + tab, which Refresh, ShowValues and OnSchemeFont compute directly.
constexpr TabTexts kTabTexts[kSchemeTabCount] = {
    {kSchemeFontTitle, kSchemeColorTitleFore, -1},
    {kSchemeFontText, kSchemeColorTextFore, -1},
    {kSchemeFontEdit, kSchemeColorEditFore, kSchemeColorEditBack},
    {kSchemeFontPush, kSchemeColorPushFore, kSchemeColorPushBack},
    {-1, kSchemeColorShapeFore, kSchemeColorShapeBack},
    {-1, -1, kSchemeColorForm},
};

// An empty text and one that cannot be read as a colour both give the fallback, so a damaged
// scheme still paints with a system colour.
COLORREF ColorOr(const std::u16string& text, COLORREF fallback) {
  const std::optional<uint32_t> value = text.empty() ? std::nullopt : ColorValueOfText(text);
  return value ? static_cast<COLORREF>(*value) : fallback;
}

// The default text colour of a preview: navy on the light grey button
// face, else the button text.
COLORREF PreviewTextDefault() {
  return GetSysColor(COLOR_BTNFACE) == RGB(192, 192, 192) ? RGB(0, 0, 128) : GetSysColor(COLOR_BTNTEXT);
}

// Gives null for an empty or unreadable text, and the painting then keeps the device context's
// font. A font that is returned belongs to the caller, who must delete it.
HFONT FontOfText(const std::u16string& text) {
  FontSpec spec;
  if (text.empty() || !ParseFontSpec(text, &spec, true)) return nullptr;
  LOGFONTW font{};
  // Points become pixels at 96 to the inch: 10 points give 13.33, plus 0.5 is 13.83, cut to 13.
  // The minus sign asks for the height of the characters without the internal leading.
  font.lfHeight = -static_cast<LONG>(spec.size * 96 / 72 + 0.5);
  font.lfWeight = spec.bold ? 700 : 400;
  font.lfItalic = spec.italic;
  font.lfUnderline = spec.underline;
  font.lfStrikeOut = spec.strikeout;
  // The face is cut to 31 characters; the zeroed structure supplies the terminator, which copy
  // does not write.
  const size_t length = std::min<size_t>(spec.face.size(), LF_FACESIZE - 1);
  spec.face.copy(font.lfFaceName, length);
  return CreateFontIndirectW(&font);
}

}  // namespace

// A null or hidden item fails before outBox is touched. Otherwise outBox is filled even when the
// point lies outside. The right and bottom edges do not belong to the box, so neighbouring items
// do not both claim a point.
bool PointInDialogItem(HWND dialog, HWND item, POINT point, RECT* outBox) {
  if (!item || !vorn::IsWindowVisible(item)) return false;
  RECT box{};
  vorn::GetWindowRect(item, &box);
  POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
  vorn::ScreenToClient(dialog, &corners[0]);
  vorn::ScreenToClient(dialog, &corners[1]);
  box = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  if (outBox) *outBox = box;
  return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

// The path is read in AttachSchemes, so a change reaches pages attached afterwards and not one
// that already has its list.
void CSchemeControls::SetTableForTests(std::u16string_view path) { SchemePageTable() = path; }

// The dialog object given to AttachSchemes must still exist here, because FreeEntries finds the
// combo box through it. A second DetachSchemes does no harm, as it checks what is still attached.
CSchemeControls::~CSchemeControls() {
  DetachSchemes();
  FreeEntries();
  if (editBrush_) DeleteObject(editBrush_);
  for (HFONT& font : fonts_)
    if (font) DeleteObject(font);
  if (image_) DeleteObject(image_);
}

// Null before AttachSchemes, when the dialog has no window, and for a control the template lacks;
// this is why callers test the result.
HWND CSchemeControls::Item(UINT id) const {
  return dialog_ && dialog_->hwnd ? vorn::GetDlgItem(dialog_->hwnd, static_cast<int>(id)) : nullptr;
}

// A dialog without the combo box or the tabs is left unbound: list_ stays null, and the save,
// delete and restore handlers then return at once.
void CSchemeControls::AttachSchemes(CDialog* dialog) {
  dialog_ = dialog;
  if (!Item(kSchemeCombo) || !Item(kSchemeTabs)) return;
  fore_.AttachWithButton(dialog, kSchemeForeColor, kSchemeForeMore);
  back_.AttachWithButton(dialog, kSchemeBackColor, kSchemeBackMore);
  HWND tabs = Item(kSchemeTabs);
  for (int i = 0; i < kSchemeTabCount; ++i) {
    // A local copy is needed because TCITEMW takes a writable pointer; the tab control copies the
    // text during the message.
    std::u16string text(ResourceString(kSchemeTabNames + static_cast<unsigned>(i)));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  // TCM_SETCURSEL sends no change notice, so ShowTab has to be called by hand below, as SelectTab
  // does too.
  SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
  list_ = CSchemesList::Create();
  // The path must be set before LoadCombo opens the list.
  if (!SchemePageTable().empty()) list_->SetPath(SchemePageTable());
  LoadCombo();
  ShowTab();
}

// May be called more than once: the choosers are checked by their windows, and list_ is cleared
// after its release.
void CSchemeControls::DetachSchemes() {
  if (fore_.hwnd) fore_.DetachWithButton();
  if (back_.hwnd) back_.DetachWithButton();
  if (list_) list_->Release();
  list_ = nullptr;
}

// The vector and the combo box are emptied together so that their positions cannot drift apart.
void CSchemeControls::FreeEntries() {
  entries_.clear();
  if (HWND combo = Item(kSchemeCombo)) SendMessageW(combo, CB_RESETCONTENT, 0, 0);
}

// Puts the default scheme first and the stored ones after it in reading order, then selects the
// one named by the current settings. The combo box must append strings and not sort them, or its
// positions would no longer lead to the right entries_.
void CSchemeControls::LoadCombo() {
  FreeEntries();
  HWND combo = Item(kSchemeCombo);
  auto add = [&](CScheme* scheme) {
    // The vector takes ownership before the combo box is asked, so the scheme is freed with the
    // others even when the string is refused.
    entries_.emplace_back(scheme);
    return SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(scheme->Name().c_str())) >= 0;
  };
  // The default scheme sits at position 0, which OnRestoreSchemes counts on.
  if (!add(list_->NewDefault())) return;
  if (list_->Open())
    while (CScheme* scheme = list_->ReadCurrent())
      if (!add(scheme)) break;
  CScheme current;
  list_->LoadCurrent(current);
  int found = -1;
  // Without a name there is nothing to look up, and the settings go straight into scheme_ below.
  // The search stops at the first match.
  if (!current.Name().empty())
    for (size_t i = 0; i < entries_.size() && found < 0; ++i)
      if (StrCollateNoCaseN(entries_[i]->Name(), current.Name(), current.Name().size()) == 0)
        found = static_cast<int>(i);
  if (found >= 0) {
    // CB_SETCURSEL sends no selection notice either, so the entry is taken explicitly.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    TakeEntry(found);
    return;
  }
  // An unnamed mixture of settings stands on no entry.
  scheme_ = current;
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  Refresh();
}

// Copies the entry, so later edits of scheme_ leave the stored one unchanged until it is saved. An
// index of -1, as from a combo box without a selection, leaves scheme_ and the previews as they
// are.
void CSchemeControls::TakeEntry(int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  scheme_ = *entries_[static_cast<size_t>(index)];
  Refresh();
}

// Must follow a change of scheme_, because the painting uses the cached fonts, image and brush and
// does not build them from the texts.
void CSchemeControls::Refresh() {
  ShowValues();
  for (HFONT& font : fonts_) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
  // Slots 0 to 3 match tabs 0 to 3, as the four font texts lie side by side in the scheme.
  for (int i = 0; i < 4; ++i) fonts_[i] = FontOfText(scheme_[kSchemeFontTitle + i]);
  // The form's image: a bare name is one of the form designer's folder.
  if (image_) DeleteObject(image_);
  image_ = nullptr;
  std::u16string image = scheme_[kSchemeImageForm];
  // A name with a slash, backslash or colon is taken as a path as it stands. A name without them,
  // such as sky.bmp, gets the home folder and the two scheme folders in front.
  if (!image.empty() && image.find_first_of(u"\\/:") == std::u16string::npos)
    image = LoadedHomeFolder() + std::u16string(ResourceString(kSchemesFolder)) +
            std::u16string(ResourceString(kSchemesSubFolder)) + image;
  if (!image.empty() && FileExists(image))
    image_ = static_cast<HBITMAP>(LoadImageW(nullptr, image.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (editBrush_) DeleteObject(editBrush_);
  editBrush_ = CreateSolidBrush(ColorOr(scheme_[kSchemeColorEditBack], GetSysColor(COLOR_WINDOW)));
  // The entry samples get the font by message, because DrawSample paints nothing for them.
  for (UINT id : {kSchemeEditSample1, kSchemeEditSample2})
    if (HWND edit = Item(id); edit && fonts_[2]) SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[2]), 0);
  // Relies on the sample ids running without a gap from 2160 to 2167. The erase flag has the old
  // background cleared before the new colours are drawn.
  for (UINT id = kSchemeFormSample; id <= kSchemeShapeSample; ++id)
    if (HWND sample = Item(id)) vorn::InvalidateRect(sample, nullptr, true);
  UpdateSchemeButtons();
}

// Save and restore need a valid list. Delete also needs a selected entry that is not the default
// scheme, so it is disabled while the page holds an unnamed mixture.
void CSchemeControls::UpdateSchemeButtons() {
  const bool valid = list_ && list_->IsValid();
  const int at = static_cast<int>(SendMessageW(Item(kSchemeCombo), CB_GETCURSEL, 0, 0));
  const bool stored = at >= 0 && static_cast<size_t>(at) < entries_.size() && !IsDefaultSchemeName(entries_[at]->Name());
  if (HWND save = Item(kSchemeSaveAs)) EnableWindow(save, valid);
  if (HWND restore = Item(kSchemeRestore)) EnableWindow(restore, valid);
  if (HWND remove = Item(kSchemeDelete)) EnableWindow(remove, valid && stored);
}

// Can be -1 when the control has no selection, which is why the users of kTabTexts clamp the
// result.
int CSchemeControls::CurrentTab() const {
  HWND tabs = Item(kSchemeTabs);
  return tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : 0;
}

// A request for the tab already shown, or for one out of range, changes nothing.
void CSchemeControls::SelectTab(int tab) {
  if (tab == CurrentTab() || tab < 0 || tab >= kSchemeTabCount) return;
  SendMessageW(Item(kSchemeTabs), TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
  ShowTab();
}

void CSchemeControls::ShowTab() {
  const int tab = CurrentTab();
  // On tabs 4 and 5 no index matches, so all four font edits are hidden.
  for (int i = 0; i < 4; ++i)
    if (HWND edit = Item(kSchemeFontEditFirst + static_cast<UINT>(i))) vorn::ShowWindow(edit, i == tab ? SW_SHOW : SW_HIDE);
  // Hidden controls are disabled as well, so they cannot be reached by keyboard.
  auto show = [&](UINT id, bool on) {
    if (HWND item = Item(id)) {
      vorn::ShowWindow(item, on ? SW_SHOW : SW_HIDE);
      EnableWindow(item, on);
    }
  };
  // Tab 2, for example, shows the font button and both colour choosers; tab 4 has the choosers
  // without the font button, and tab 5 the background chooser with the two image controls.
  show(kSchemeFontButton, tab <= 3);
  show(kSchemeForeColor, tab <= 4);
  show(kSchemeBackColor, tab >= 2);
  show(kSchemeImageCombo, tab == 5);
  show(kSchemeImageButton, tab == 5);
  show(kSchemeForeMore, false);
  show(kSchemeBackMore, false);
  ShowValues();
}

void CSchemeControls::ShowValues() {
  // All four edits are filled, not just the visible one, so that ReadBack finds the right text
  // after a change of tab.
  for (int i = 0; i < 4; ++i) SetDlgItemTextW(dialog_->hwnd, static_cast<int>(kSchemeFontEditFirst) + i, scheme_[kSchemeFontTitle + i].c_str());
  const TabTexts& texts = kTabTexts[std::clamp(CurrentTab(), 0, kSchemeTabCount - 1)];
  auto showColor = [](CColorComboBox& chooser, const std::u16string& text) {
    if (!chooser.hwnd) return;
    int index = -1;
    // An empty text is shown as no selection, and ChooserColor turns no selection back into an
    // empty text, so an unset colour survives the round trip.
    if (text.empty()) chooser.SetCurSel(-1);
    else chooser.SelectColor(text, index, true);
  };
  if (texts.fore >= 0) showColor(fore_, scheme_[texts.fore]);
  if (texts.back >= 0) {
    // A form with an image shows the image, not a colour.
    if (texts.back == kSchemeColorForm && !scheme_[kSchemeImageForm].empty()) {
      back_.SetCurSel(-1);
      SetDlgItemTextW(dialog_->hwnd, static_cast<int>(kSchemeImageCombo), scheme_[kSchemeImageForm].c_str());
    } else {
      showColor(back_, scheme_[texts.back]);
    }
  }
}

// Prefers the colour's name and falls back on the text of the list entry when the chooser has no
// name for it.
std::u16string CSchemeControls::ChooserColor(CColorComboBox& chooser) const {
  const int at = chooser.hwnd ? chooser.GetCurSel() : -1;
  if (at < 0) return {};
  std::u16string name;
  if (chooser.GetColorName(at, name)) return name;
  char16_t text[64] = {};
  SendMessageW(chooser.hwnd, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  return text;
}

// Reads the texts of the current tab and leaves the others in scheme_ alone. The name is dropped
// when the combo box has no selection, so a changed scheme does not keep the name of a stored one.
void CSchemeControls::ReadBack() {
  if (SendMessageW(Item(kSchemeCombo), CB_GETCURSEL, 0, 0) < 0) scheme_[kSchemeTextName].clear();
  const TabTexts& texts = kTabTexts[std::clamp(CurrentTab(), 0, kSchemeTabCount - 1)];
  if (texts.font >= 0) {
    char16_t font[128] = {};
    // The edit's id follows the font's place: the title's font is read from 2150, and the text's
    // font, one further on, from 2151.
    GetDlgItemTextW(dialog_->hwnd, static_cast<int>(kSchemeFontEditFirst) + texts.font - kSchemeFontTitle, font, 128);
    scheme_[texts.font] = font;
  }
  if (texts.fore >= 0) scheme_[texts.fore] = ChooserColor(fore_);
  // With an image set, ShowValues leaves the chooser without a selection; reading it then would
  // wipe the form's stored colour.
  if (texts.back >= 0 && !(texts.back == kSchemeColorForm && !scheme_[kSchemeImageForm].empty()))
    scheme_[texts.back] = ChooserColor(back_);
}

// The controls must already show the new value when this is called, since ReadBack takes it from
// them.
void CSchemeControls::AfterChange() {
  ReadBack();
  HWND combo = Item(kSchemeCombo);
  const int selected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  const int count = static_cast<int>(entries_.size());
  // From the selected entry on, then from the first.
  for (int step = 0; step < count; ++step) {
    // With entry 3 of 5 selected the order is 3, 4, 0, 1, 2. Starting at the selection keeps it
    // when several entries look the same. With no entries the loop does not run, so there is no
    // division by zero.
    const int i = ((selected < 0 ? 0 : selected) + step) % count;
    if (entries_[static_cast<size_t>(i)]->SameLook(scheme_)) {
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      TakeEntry(i);
      return;
    }
  }
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // Repeated because the selection is gone now: the first call still saw a selected entry and kept
  // its name, this one clears it.
  ReadBack();
  Refresh();
}

void CSchemeControls::OnSchemeSelected() {
  TakeEntry(static_cast<int>(SendMessageW(Item(kSchemeCombo), CB_GETCURSEL, 0, 0)));
}

void CSchemeControls::OnForeColor() { AfterChange(); }
void CSchemeControls::OnBackColor() { AfterChange(); }

// The new name goes into a copy, so scheme_ stays as it was if the dialog is cancelled or the save
// fails.
void CSchemeControls::OnSaveScheme() {
  if (!list_ || !list_->IsValid()) return;
  std::u16string name = scheme_.Name();
  if (!list_->AskName(name, dialog_->hwnd)) return;
  CScheme saved = scheme_;
  saved[kSchemeTextName] = name;
  // Must be asked before Save, after which the name would be taken in any case.
  const bool isNew = !list_->IsNameTaken(name);
  if (!list_->Save(saved, isNew)) return;
  HWND combo = Item(kSchemeCombo);
  // An entry of the same name leaves both the combo box and the vector at the same position; the
  // saved scheme is then appended to both.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (StrCompareNoCase(entries_[i]->Name(), name)) {
      SendMessageW(combo, CB_DELETESTRING, i, 0);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  entries_.push_back(std::make_unique<CScheme>(saved));
  const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  TakeEntry(static_cast<int>(at));
}

// The stored scheme is deleted first, while its entry still holds the name; if that fails, the
// page keeps the entry.
void CSchemeControls::OnDeleteScheme() {
  HWND combo = Item(kSchemeCombo);
  const int at = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  if (!list_ || at < 0 || static_cast<size_t>(at) >= entries_.size()) return;
  if (!list_->Delete(entries_[static_cast<size_t>(at)]->Name())) return;
  entries_.erase(entries_.begin() + at);
  SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(at), 0);
  // Selects the entry that moved up, or the last one. Of 4 entries, deleting 1 selects 1 again,
  // and deleting 3 selects 2. With none left this is -1, which clears the selection.
  const int next = std::min(at, static_cast<int>(entries_.size()) - 1);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
  TakeEntry(next);
}

void CSchemeControls::OnRestoreSchemes() {
  if (!list_) return;
  const std::u16string question =
      FormatMessageText(ResourceString(kSchemeRestoreQuestion), {ResourceString(kSchemeRestoreWarning)});
  if (App().MessageBox(question, ResourceString(33611), kMbYesNo | kMbIconQuestion) != kIdYes) return;
  FreeEntries();
  list_->RestoreOriginal();
  LoadCombo();
  // LoadCombo may have picked the scheme of the current settings; after a restore the default at
  // position 0 is selected instead.
  SendMessageW(Item(kSchemeCombo), CB_SETCURSEL, 0, 0);
  TakeEntry(0);
}

void CSchemeControls::OnSchemeFont() {
  const int tab = CurrentTab();
  if (tab < 0 || tab > 3) return;
  const int text = kSchemeFontTitle + tab;
  FontSpec spec;
  ParseFontSpec(scheme_[text], &spec, true);
  FontChoice choice;
  choice.face = spec.face;
  // The dialog works in whole points, so 9.75 is offered as 10, and accepting the dialog stores
  // the rounded size.
  choice.pointSize = static_cast<int>(spec.size + 0.5);
  choice.weight = spec.bold ? 700 : 400;
  choice.italic = spec.italic;
  choice.underline = spec.underline;
  choice.strikeOut = spec.strikeout;
  if (!App().ChooseFontDialog(nullptr, choice)) return;
  spec.face = choice.face;
  spec.size = choice.pointSize;
  spec.bold = choice.weight >= 700;
  spec.italic = choice.italic;
  spec.underline = choice.underline;
  spec.strikeout = choice.strikeOut;
  // The text goes into the edit and not into scheme_, because the ReadBack in AfterChange would
  // overwrite scheme_ with what the edit holds.
  SetDlgItemTextW(dialog_->hwnd, static_cast<int>(kSchemeFontEditFirst) + tab, FormatFontSpec(spec).c_str());
  AfterChange();
}

void CSchemeControls::OnEditSampleFocus() {
  SelectTab(2);
  if (HWND push = Item(kSchemePushSample)) vorn::SetFocus(push);
}

bool CSchemeControls::OnSampleClick(POINT point) {
  HWND dialog = dialog_ ? dialog_->hwnd : nullptr;
  if (!dialog || !PointInDialogItem(dialog, Item(kSchemeFormSample), point)) return false;
  // The form sample surrounds the others, so a click in it that hits none of the parts tested
  // below means the form itself. The push sample is not among them; OnPushSample picks its tab.
  int tab = 5;
  if (PointInDialogItem(dialog, Item(kSchemeTitleSample), point)) tab = 0;
  else if (PointInDialogItem(dialog, Item(kSchemeEditSample1), point) || PointInDialogItem(dialog, Item(kSchemeEditSample2), point)) tab = 2;
  else if (PointInDialogItem(dialog, Item(kSchemeTextSample1), point) || PointInDialogItem(dialog, Item(kSchemeTextSample2), point)) tab = 1;
  else if (PointInDialogItem(dialog, Item(kSchemeShapeSample), point)) tab = 4;
  SelectTab(tab);
  return true;
}

bool CSchemeControls::DrawSample(const DRAWITEMSTRUCT& item) {
  // The two colour choosers are owner-drawn too, and their painting is passed on to them.
  if (item.CtlID == kSchemeForeColor) return fore_.DrawItem(item), true;
  if (item.CtlID == kSchemeBackColor) return back_.DrawItem(item), true;
  if (item.CtlID < kSchemeFormSample || item.CtlID > kSchemeShapeSample) return false;
  HDC dc = item.hDC;
  RECT box = item.rcItem;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto fill = [&](COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
  };
  auto text = [&](HFONT font, COLORREF color) {
    char16_t caption[128] = {};
    GetWindowTextW(item.hwndItem, caption, 128);
    // The previous font is put back before returning, since the device context belongs to the
    // caller and the font to fonts_.
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextW(dc, caption, -1, &box, DT_WORDBREAK);
    if (old) SelectObject(dc, old);
  };
  switch (item.CtlID) {
    case kSchemeFormSample:
      // The colour goes down first, so the sample is covered even where no image can be loaded.
      fill(ColorOr(scheme_[kSchemeColorForm], face));
      if (image_) {
        // The image tiled over the sample.
        BITMAP info{};
        GetObjectW(image_, sizeof info, &info);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, image_);
        // The size tests keep a zero width or height from looping for ever. The last tile is cut
        // at the edge: a 64 pixel wide image in a 100 pixel box is drawn 64 and then 36 wide.
        for (int y = box.top; info.bmHeight > 0 && y < box.bottom; y += info.bmHeight)
          for (int x = box.left; info.bmWidth > 0 && x < box.right; x += info.bmWidth)
            BitBlt(dc, x, y, std::min<int>(info.bmWidth, box.right - x), std::min<int>(info.bmHeight, box.bottom - y),
                   memory, 0, 0, SRCCOPY);
        // The bitmap must leave the memory context before that is deleted, as image_ is used again
        // for the next painting.
        SelectObject(memory, old);
        DeleteDC(memory);
      }
      break;
    case kSchemeTitleSample:
      fill(ColorOr(scheme_[kSchemeColorForm], face));
      text(fonts_[0], ColorOr(scheme_[kSchemeColorTitleFore], PreviewTextDefault()));
      break;
    case kSchemeTextSample1:
    case kSchemeTextSample2:
      fill(ColorOr(scheme_[kSchemeColorForm], face));
      text(fonts_[1], ColorOr(scheme_[kSchemeColorTextFore], PreviewTextDefault()));
      break;
    case kSchemePushSample:
      fill(ColorOr(scheme_[kSchemeColorPushBack], face));
      DrawEdge(dc, &box, EDGE_RAISED, BF_RECT);
      text(fonts_[3], ColorOr(scheme_[kSchemeColorPushFore], GetSysColor(COLOR_BTNTEXT)));
      break;
    case kSchemeShapeSample: {
      fill(ColorOr(scheme_[kSchemeColorForm], face));
      HPEN pen = CreatePen(PS_SOLID, 1, ColorOr(scheme_[kSchemeColorShapeFore], PreviewTextDefault()));
      HBRUSH brush = CreateSolidBrush(ColorOr(scheme_[kSchemeColorShapeBack], face));
      HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      // Pen and brush must be deselected before they are deleted; GDI does not delete a pen or
      // brush that is still selected.
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(pen);
      DeleteObject(brush);
      break;
    }
    default: break;
  }
  return true;
}

// The brush stays the page's own and must not be deleted by the caller. It is built from the same
// colour and fallback as SetBkColor below, so the area behind the text matches the rest of the
// field.
HBRUSH CSchemeControls::SampleEditBrush(HWND control, HDC dc) {
  if (control != Item(kSchemeEditSample1) && control != Item(kSchemeEditSample2)) return nullptr;
  SetTextColor(dc, ColorOr(scheme_[kSchemeColorEditFore], GetSysColor(COLOR_WINDOWTEXT)));
  SetBkColor(dc, ColorOr(scheme_[kSchemeColorEditBack], GetSysColor(COLOR_WINDOW)));
  return editBrush_;
}

}  // namespace vorn
