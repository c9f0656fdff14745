/*
 * Edits an image tag's properties through IHtmlImgTagProps: the tag's values fill the controls on
 * opening, and Apply checks the number fields and writes everything back. In the property calls a
 * last argument of 0 reads and 1 writes. A field left with a bad number is checked again through a
 * posted message, once the focus change is over. Choosing a picture file also fills in its size,
 * but the tag itself changes only in Apply.
 */
#include "design/dialogs/image_tag_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "design/dialogs/dialog_items.h"
#include "design/dialogs/spin_box_edit.h"
#include "engine/interp/errors.h"
#include "engine/services/app.h"
#include "host/framework/exceptions.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "media/images/image_viewer.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr int kImageTextCapacity = 300;
constexpr unsigned kOpenImageTitle = 32195, kPictureUnreadable = 188;
constexpr std::u16string_view kFileUrl = u"file:///";

// The spin fields: item, smallest and largest value, status message.
struct ImageSpinRow {
  int item, minimum, maximum;
  unsigned message;
};
// The row order ties three lists together: spins[i], values[i] in OnInitDialog and kImageSpins[i]
// must mean the same field. A row added or moved here needs the same change there.
constexpr ImageSpinRow kImageSpins[] = {
    {kImageWidth, 1, kLargestImageSide, 35540},     {kImageHeight, 1, kLargestImageSide, 35541},
    {kImageBorder, 0, kLargestImageSpacing, 35542}, {kImageHSpace, 0, kLargestImageSpacing, 35543},
    {kImageVSpace, 0, kLargestImageSpacing, 35544},
};

std::u16string DecimalText(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}
}  // namespace

std::u16string ImageSourcePath(std::u16string_view source) {
  const size_t at = source.find(kFileUrl);
  return std::u16string(at == std::u16string_view::npos ? source : source.substr(at + kFileUrl.size()));
}

const MessageMapEntry CEditImageTag::messageEntries[] = {
    VORN_COMMAND(kImageApply, CEditImageTag::OnApply),
    VORN_COMMAND(kImageBrowse, CEditImageTag::OnBrowse),
    VORN_COMMAND(kImageOwnSize, CEditImageTag::OnOwnSize),
    VORN_COMMAND(kImageReset, CEditImageTag::OnReset),
    VORN_CONTROL(EN_KILLFOCUS, kImageWidth, CEditImageTag::OnSpinKillFocus),
    VORN_CONTROL(EN_KILLFOCUS, kImageHeight, CEditImageTag::OnSpinKillFocus),
    VORN_CONTROL(EN_KILLFOCUS, kImageBorder, CEditImageTag::OnSpinKillFocus),
    VORN_CONTROL(EN_KILLFOCUS, kImageHSpace, CEditImageTag::OnSpinKillFocus),
    VORN_CONTROL(EN_KILLFOCUS, kImageVSpace, CEditImageTag::OnSpinKillFocus),
    VORN_MESSAGE(kRecheckFieldMessage, CEditImageTag::OnRecheck),
};
const MessageMap CEditImageTag::messageMap{"CEditImageTag", &CSavePositionDialog::messageMap,
                                           CEditImageTag::messageEntries};

CEditImageTag::CEditImageTag(CWnd* parent, IHtmlImgTagProps* imageTag)
    : CSavePositionDialog(kImageTagTemplate, parent, nullptr), tag(imageTag) {}

bool CEditImageTag::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  AttachDialogButtons(*this, this);
  SetDlgItemTextW(hwnd, kImageSource, tag ? tag->ImageSource(u"", 0).c_str() : u"");
  SetDlgItemTextW(hwnd, kImageAlt, tag ? tag->ImageAlt(u"", 0).c_str() : u"");
  // Without a tag, width and height start at 1, the smallest value their rows allow, and the rest
  // at 0. The order is that of kImageSpins.
  const int values[] = {tag ? tag->ImageWidth(0, 0) : 1, tag ? tag->ImageHeight(0, 0) : 1,
                        tag ? tag->ImageBorder(0, 0) : 0, tag ? tag->ImageHSpace(0, 0) : 0,
                        tag ? tag->ImageVSpace(0, 0) : 0};
  for (size_t i = 0; i < spins.size(); ++i)
    AttachSpinControl(spins[i], static_cast<UINT>(kImageSpins[i].item), &errorFlag, this, cancel.hwnd,
                      kImageSpins[i].minimum, kImageSpins[i].maximum, values[i], kImageSpins[i].message);
  HWND align = vorn::GetDlgItem(hwnd, kImageAlign);
  // The place of a word in the list is the tag's alignment number, both here and in Apply, so
  // kImageAlignWords must keep its order.
  for (std::u16string_view word : kImageAlignWords)
    SendMessageW(align, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::u16string(word).c_str()));
  SendMessageW(align, CB_SETCURSEL, static_cast<WPARAM>(tag ? tag->ImageAlign(0, 0) : 0), 0);
  return result;
}

// Text that is no number reads as 0; Apply calls this only after FieldsValid has passed the spin
// fields.
int CEditImageTag::FieldValue(int item) {
  return ParseFieldInteger(DialogItemText(hwnd, item, 11)).value_or(0);
}

CValidSpin* CEditImageTag::SpinOf(int item) {
  for (size_t i = 0; i < spins.size(); ++i)
    if (kImageSpins[i].item == item) return &spins[i];
  return nullptr;
}

// The focus is still moving while EN_KILLFOCUS is handled, so setting it back here would interfere
// with the change under way. The field's number is posted instead, and OnRecheck returns to the
// field afterwards.
void CEditImageTag::OnSpinKillFocus(UINT id) {
  CValidSpin* spin = SpinOf(static_cast<int>(id));
  if (!spin || !IsFocusInDialog(&errorFlag, this)) return;
  if (!ValidateNumericField(*spin, false)) {
    errorFlag = 1;
    PostMessage(kRecheckFieldMessage, id);
  }
}

// Focus goes back first, so that the second check runs with the user already in the field
// concerned.
LRESULT CEditImageTag::OnRecheck(WPARAM item, LPARAM) {
  if (CValidSpin* spin = SpinOf(static_cast<int>(item))) {
    vorn::SetFocus(spin->hwnd);
    ValidateNumericField(*spin, true);
  }
  return 1;
}

// Stops at the first bad field in row order and puts the focus there; later fields are not looked
// at until that one is right.
bool CEditImageTag::FieldsValid() {
  for (CValidSpin& spin : spins)
    if (!ValidateNumericField(spin, false)) {
      vorn::SetFocus(spin.hwnd);
      ValidateNumericField(spin, true);
      return false;
    }
  return true;
}

// All fields are checked before the first write, so a bad number leaves the tag untouched. False
// means that there is no tag or a field failed, and OnOK then keeps the dialog open.
bool CEditImageTag::Apply() {
  if (!tag || !FieldsValid()) return false;
  try {
    tag->ImageSource(DialogItemText(hwnd, kImageSource, kImageTextCapacity), 1);
    tag->ImageAlt(DialogItemText(hwnd, kImageAlt, kImageTextCapacity), 1);
    tag->ImageWidth(FieldValue(kImageWidth), 1);
    tag->ImageHeight(FieldValue(kImageHeight), 1);
    tag->ImageBorder(FieldValue(kImageBorder), 1);
    tag->ImageHSpace(FieldValue(kImageHSpace), 1);
    tag->ImageVSpace(FieldValue(kImageVSpace), 1);
    const LRESULT align = SendDlgItemMessageW(hwnd, kImageAlign, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected; that is written as
    // alignment 0.
    tag->ImageAlign(align < 0 ? 0 : static_cast<int>(align), 1);
    // Comes last, after all the properties have been handed over.
    tag->ApplyImageProps();
  } catch (const CException& failure) {
    // A caught CException has to be released by its catcher. Apply still answers true afterwards,
    // so OK closes the dialog in this case too.
    failure.Delete();
  }
  return true;
}

void CEditImageTag::OnOK() {
  if (Apply()) EndDialog(IDOK);
}

// Cancelling the file dialog changes nothing. Otherwise the first name chosen becomes a file URL
// in the source box, and it stays there even if UseImageSize then cannot read the picture.
void CEditImageTag::BrowseImage() {
  FileDialogRequest request;
  request.title = std::u16string(ResourceString(kOpenImageTitle));
  request.name = DialogItemText(hwnd, kImageSource, kImageTextCapacity);
  request.fileTypes = u"Pictures (*.bmp;*.gif;*.jpg;*.png)|*.bmp;*.gif;*.jpg;*.jpeg;*.png";
  request.help = 740;
  FileDialogAnswer answer;
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) return;
  std::u16string source(kFileUrl);
  source.append(answer.names.front());
  SetDlgItemTextW(hwnd, kImageSource, source.c_str());
  UseImageSize();
}

// Reads the picture named in the source box, not the one the tag holds. An unresolved path, a file
// that does not open and an unknown picture format all end in the same message, with the size
// fields unchanged.
bool CEditImageTag::UseImageSize() {
  const std::u16string path = ImageSourcePath(DialogItemText(hwnd, kImageSource, kImageTextCapacity));
  CImageReader reader;
  const std::string host = ResolveWindowsPath(path);
  std::unique_ptr<CImageViewer> picture;
  if (!host.empty() && reader.OpenFile(Utf8ToUtf16(host))) picture = CImageViewer::FromReader(reader);
  if (!picture) {
    App().MessageBox(ErrorMessageText(kPictureUnreadable, path), GetWindowText(), kMbOk | kMbIconExclamation);
    return false;
  }
  const SIZE size = picture->PictureSize();
  // The sizes go in as plain text; whether they fit the ranges in kImageSpins is checked when
  // Apply runs.
  SetDlgItemTextW(hwnd, kImageWidth, DecimalText(size.cx).c_str());
  SetDlgItemTextW(hwnd, kImageHeight, DecimalText(size.cy).c_str());
  SetDlgItemTextW(hwnd, kImageBorder, u"0");
  return true;
}

// Clears only spacing and alignment; source, text, size and border stay as typed, and the tag is
// not written.
void CEditImageTag::ResetLayout() {
  SetDlgItemTextW(hwnd, kImageHSpace, u"0");
  SetDlgItemTextW(hwnd, kImageVSpace, u"0");
  SendDlgItemMessageW(hwnd, kImageAlign, CB_SETCURSEL, 0, 0);
}

// True only when the dialog was closed through OK, which requires Apply to have succeeded. A null
// window gives a dialog without a parent.
bool RunEditImageTagDialog(HWND editorWindow, IHtmlImgTagProps* tag) {
  CEditImageTag dialog(editorWindow ? CWnd::FromHandle(editorWindow) : nullptr, tag);
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
