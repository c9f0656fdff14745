// The TreeView's pictures: the normal image list (the tree's image and
// selectedImage, then the items' pictures in the order they were loaded),
// the state list of the check boxes, the image size (fixed, or following the
// font), and colorNormal, whose background the lists are made on. Pictures
// are icons read from icon texts; the default icons are the language
// library's 160 (a picture), 161 (checked) and 162 (unchecked).
#include <utility>
#include <vector>

#include "controls/fonts/font_object.h"
#include "controls/tree/tree_view.h"
#include "engine/objects/window_objects.h"
#include "forms/core/control_colors.h"
#include "forms/core/icon_text.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

// Both image lists have fixed slots, which these icons fill. In the normal list slot 0 is the
// tree's image and slot 1 its selectedImage, and item pictures follow from 2. In the state list
// slot 1 is unchecked and slot 2 checked; slot 0 is only a filler, since a state index of 0 means
// no state picture to the window.
constexpr unsigned kDefaultPictureIcon = 160, kCheckedIcon = 161, kUncheckedIcon = 162;
constexpr char16_t kTreeDefaultColors[] = u"WindowText/Window";

// An icon the caller destroys; the library it came from is freed at once.
struct LoadedIcon {
  HICON icon = nullptr;
  explicit LoadedIcon(std::u16string_view text) {
    HMODULE library = nullptr;
    icon = LoadIconFromText(text, &library);
    if (library) FreeLibrary(library);
  }
  explicit LoadedIcon(unsigned id) : icon(LoadIconW(CurrentResourceHandle(), MAKEINTRESOURCEW(id))) {}
  ~LoadedIcon() {
    if (icon) DestroyIcon(icon);
  }
  // A copy would destroy the same icon handle a second time.
  LoadedIcon(const LoadedIcon&) = delete;
  LoadedIcon& operator=(const LoadedIcon&) = delete;
};

// The image size a font of s whole points gives.
int32_t ImageSizeForPoints(int32_t s) {
  // Integer division rounds down: 9 points give 18, 12 give 21 and 20 give 32. The size drops a
  // little where the factor changes, from 20 at 10 points to 19 at 11.
  if (s <= 10) return s * 2;
  if (s < 20) return s * 18 / 10;
  return s * 16 / 10;
}

// Searches depth first and stops at the first picture. A released item is passed over together
// with its children.
bool ItemsHavePictures(const std::vector<CPellanTreeItem*>& items) {
  for (const CPellanTreeItem* item : items)
    if (!item->Released() && (item->HasPicture() || ItemsHavePictures(item->Children()))) return true;
  return false;
}

}  // namespace

// ---- the lists ----

void CPellanTreeView::MakeList(bool state) {
  // The old list is destroyed before the new one is made, so a caller that wants to keep its
  // pictures has to take them out first, as RemakeLists does. The new list starts empty.
  HIMAGELIST& list = state ? stateImages_ : normalImages_;
  if (list) ImageList_Destroy(list);
  list = ImageList_Create(imageSize_, imageSize_, ILC_COLOR32 | ILC_MASK, 4, 4);
  if (!state) {
    uint32_t foreground = 0, background = GetSysColor(COLOR_WINDOW);
    if (!colorNormal.empty()) ParseColorPair(colorNormal, foreground, background);
    // Only the normal list gets a background colour. It is fixed when the list is made, which is
    // why a new colorNormal needs the lists remade.
    ImageList_SetBkColor(list, background);
  }
  if (hwnd)
    ::vorn::SendMessageW(hwnd, TVM_SETIMAGELIST, state ? TVSIL_STATE : TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
}

int CPellanTreeView::AddPicture(HICON icon, bool state) {
  HIMAGELIST& list = state ? stateImages_ : normalImages_;
  // The list is made with its first picture, so it takes the image size and colours that hold at
  // that moment.
  if (!list || ImageList_GetImageCount(list) == 0) MakeList(state);
  const int index = ImageList_AddIcon(list, icon);
  if (state) return index;
  // The slot comes from the tree's own counter: after the two defaults it stands at 2, so the
  // first item picture gets 2.
  return normalCount_++;
}

void CPellanTreeView::ReplacePicture(HICON icon, int index, bool state) {
  ImageList_ReplaceIcon(state ? stateImages_ : normalImages_, index, icon);
}

// Fills slots 0 and 1 before an item picture is added. Without them the first item picture would
// land in slot 0 and be shown by each item that has none of its own.
void CPellanTreeView::EnsureNormalDefaults() {
  if (normalCount_ > 0) return;
  LoadedIcon picture(kDefaultPictureIcon);
  AddPicture(picture.icon, false);
  AddPicture(picture.icon, false);
}

void CPellanTreeView::EnsureStateDefaults() {
  if (stateImages_ && ImageList_GetImageCount(stateImages_) > 0) return;
  LoadedIcon picture(kDefaultPictureIcon);
  for (int k = 0; k < 3; ++k) AddPicture(picture.icon, true);
}

// A list that is cleared goes from the window, so that a tree without
// pictures or check boxes keeps no room for them.
void CPellanTreeView::ClearNormalList() {
  if (normalImages_) ImageList_Destroy(std::exchange(normalImages_, nullptr));
  // With the counter at 0 the next item picture puts the two defaults in again before it.
  normalCount_ = 0;
  if (hwnd) ::vorn::SendMessageW(hwnd, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
}

void CPellanTreeView::DestroyImageLists() {
  if (normalImages_) ImageList_Destroy(std::exchange(normalImages_, nullptr));
  if (stateImages_) ImageList_Destroy(std::exchange(stateImages_, nullptr));
  normalCount_ = 0;
}

// Carries the pictures over to new lists of the current size and colour. They go back in the same
// order, so the indexes the items hold stay valid.
void CPellanTreeView::RemakeLists() {
  for (bool state : {false, true}) {
    HIMAGELIST old = state ? stateImages_ : normalImages_;
    if (!old) continue;
    std::vector<HICON> icons;
    // Each icon taken out here is a new one that must be destroyed; the list keeps its own copy
    // once it is added.
    for (int k = 0, n = ImageList_GetImageCount(old); k < n; ++k) icons.push_back(ImageList_GetIcon(old, k, 0));
    MakeList(state);
    HIMAGELIST list = state ? stateImages_ : normalImages_;
    for (HICON icon : icons) {
      // Added directly and not through AddPicture, which would count the normal pictures a second
      // time.
      ImageList_AddIcon(list, icon);
      DestroyIcon(icon);
    }
  }
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

bool CPellanTreeView::ImagesInUse() const {
  // Reads the stored texts, so a caller that clears a picture has to empty its text before asking.
  // The check box pictures do not count here.
  return !pictureTexts_[kImagePicture].empty() || !pictureTexts_[kSelectedPicture].empty() ||
         ItemsHavePictures(roots_);
}

void CPellanTreeView::SetUpStateImages() {
  if (!pictureTexts_[kCheckedPicture].empty() || !pictureTexts_[kUncheckedPicture].empty()) {
    if (stateImages_) ImageList_Destroy(std::exchange(stateImages_, nullptr));
    for (Picture which : {kUncheckedPicture, kCheckedPicture}) {
      // The text is taken out and handed to PictureText, which loads the icon again and stores the
      // text back. If only checkedImage is set, slot 1 keeps the default picture.
      const std::u16string text = std::exchange(pictureTexts_[which], std::u16string());
      if (!text.empty()) PictureText(which, text, true);
    }
    EnsureStateDefaults();
  } else if (checkBoxes) {
    if (stateImages_) ImageList_Destroy(std::exchange(stateImages_, nullptr));
    LoadedIcon picture(kDefaultPictureIcon), unchecked(kUncheckedIcon), checked(kCheckedIcon);
    AddPicture(picture.icon, true);
    AddPicture(unchecked.icon, true);
    AddPicture(checked.icon, true);
  } else if (stateImages_) {
    ImageList_Destroy(std::exchange(stateImages_, nullptr));
    if (hwnd) ::vorn::SendMessageW(hwnd, TVM_SETIMAGELIST, TVSIL_STATE, 0);
  }
}

// ---- properties ----

std::u16string CPellanTreeView::PictureText(Picture which, const std::u16string& value, bool set) {
  if (!set) return pictureTexts_[which];
  const bool state = which == kUncheckedPicture || which == kCheckedPicture;
  // Gives image 0, selectedImage 1, uncheckedImage 1 and checkedImage 2; the last two are slots of
  // the state list.
  const int index = state ? (which == kUncheckedPicture ? 1 : 2) : (which == kImagePicture ? 0 : 1);
  if (!value.empty()) {
    LoadedIcon picture(value);  // raises before anything changes
    if (state) {
      EnsureStateDefaults();
      ReplacePicture(picture.icon, index, true);
    } else if (normalCount_ > 0) {
      ReplacePicture(picture.icon, index, false);
    } else {
      // The tree's first picture goes into both slots, so a tree with only an image shows it for
      // the selected item too.
      AddPicture(picture.icon, false);
      AddPicture(picture.icon, false);
    }
    pictureTexts_[which] = value;
  } else if (!pictureTexts_[which].empty()) {
    // Emptied first, because ImagesInUse below looks at this text.
    pictureTexts_[which].clear();
    if (state) {
      // The temporary LoadedIcon lives until the end of the statement, so its icon is still there
      // while the list copies it.
      if (stateImages_) ReplacePicture(LoadedIcon(which == kUncheckedPicture ? kUncheckedIcon : kCheckedIcon).icon, index, true);
    } else if (!ImagesInUse()) {
      ClearNormalList();
    } else if (normalImages_) {
      ReplacePicture(LoadedIcon(kDefaultPictureIcon).icon, index, false);
    }
  }
  ApplyStyle();
  return pictureTexts_[which];
}

int CPellanTreeView::AddItemPicture(std::u16string_view text) {
  LoadedIcon picture(text);  // raises before anything changes
  EnsureNormalDefaults();
  const int index = AddPicture(picture.icon, false);
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
  return index;
}

int32_t CPellanTreeView::ImageSize(int32_t value, bool set) {
  // Zero and negative sizes are ignored. While the size follows the font, a size is taken only if
  // one is still pending, and taking it ends that.
  if (set && value > 0 && (sizePending_ || !imageScaleToFont)) {
    imageSize_ = value;
    RemakeLists();
    ApplyStyle();
    sizePending_ = false;
  }
  return imageSize_;
}

std::u16string CPellanTreeView::ColorNormal(const std::u16string& value, bool set) {
  if (set) {
    SetColorNormal(*this, value.empty() ? std::u16string_view(kTreeDefaultColors) : std::u16string_view(value));
    uint32_t foreground = 0, background = 0;
    ParseColorPair(colorNormal, foreground, background);
    if (hwnd) {
      ::vorn::SendMessageW(hwnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(foreground));
      ::vorn::SendMessageW(hwnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
    }
    RemakeLists();
  }
  return colorNormal;
}

// ---- the font ----

void CPellanTreeView::ScaleImagesToFont(HFONT font) {
  if (!imageScaleToFont || !font) return;
  const bool pictures = (normalImages_ && ImageList_GetImageCount(normalImages_) > 0) ||
                        (stateImages_ && ImageList_GetImageCount(stateImages_) > 0);
  // Without pictures the size stays as it is and no list is made.
  if (!pictures) return;
  double points = 0;
  if (auto* props = static_cast<IFontProps*>(QueryWndInterface(this, kIidFontProps)))
    points = props->FontSize(0, false);
  if (points <= 0) return;
  // Fractions of a point are cut off: 8.25 counts as 8 and gives 16.
  imageSize_ = ImageSizeForPoints(static_cast<int32_t>(points));
  RemakeLists();
}

LRESULT CPellanTreeView::OnSetFontMessage(WPARAM wParam, LPARAM) {
  ScaleImagesToFont(reinterpret_cast<HFONT>(wParam));
  return Default();
}

}  // namespace vorn
