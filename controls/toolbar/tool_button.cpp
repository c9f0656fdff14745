/*
 * Keeps a tool bar button's properties in its own fields and passes changes on to the bar it
 * belongs to. A new separator state or picture makes the bar rebuild, while states, tip and text
 * go to the one command, and only once the bar has given it a nonzero id. Until then a change is
 * merely stored. The bitmap offset and width are stored without telling the bar.
 */
#include <utility>

#include "controls/simple/button_bitmaps.h"
#include "controls/toolbar/tool_bar.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "host/os/gdi.h"

namespace vorn {

CPellanToolButton::CPellanToolButton(CPellanToolBar* bar) : bar_(bar) {
  if (bar_) bar_->AddButton(this);
}

CPellanToolButton::~CPellanToolButton() {
  // Done before the picture is deleted, so that the bar lets go of the button while its handle is
  // still valid.
  if (bar_) bar_->RemoveButton(this);
  if (picture_) DeleteObject(picture_);
}

ISupports* CPellanToolButton::QueryInterface(int id) {
  return id == kIidToolButtonProps ? static_cast<IToolButtonFace*>(this) : nullptr;
}

ISupports* CPellanToolButton::Object() {
  if (!object_) {
    CAutoDispatch* made = NewBuiltinObject(kClassToolButton, static_cast<CSupports*>(this));
    object_ = static_cast<CBDispatchBag*>(made)->Self();
    // Drops the reference the button was created with; later calls find object_ set and skip this.
    CSupports::Release();  // the language object holds the button from now on
  }
  return object_;
}

ISupports* CPellanToolButton::ParentObject() { return bar_ ? bar_->Object() : nullptr; }

// The bar's index of this button: its command id less the first one.
bool CPellanToolButton::TwoState(bool value, bool set) {
  if (set) {
    twoState_ = value;
    // Command id 102, for example, is index 2.
    if (bar_ && commandId) bar_->SetButtonCheckBox(commandId - 100, value);
  }
  return twoState_;
}

bool CPellanToolButton::Enabled(bool value, bool set) {
  if (set) {
    enabled_ = value;
    if (bar_ && commandId) bar_->EnableCommand(commandId, value);
  }
  return enabled_;
}

bool CPellanToolButton::Visible(bool value, bool set) {
  if (set) {
    visible_ = value;
    if (bar_ && commandId) bar_->HideCommand(commandId, !value);
  }
  return visible_;
}

bool CPellanToolButton::Separator(bool value, bool set) {
  if (set) {
    separator_ = value;
    if (bar_) bar_->Rebuild();
  }
  return separator_;
}

bool CPellanToolButton::Checked(bool value, bool set) {
  if (set) {
    checked_ = value;
    if (bar_ && commandId) bar_->CheckCommand(commandId, value);
  }
  // Once the window exists, its own check state is the answer, even right after a store; checked_
  // answers only before that.
  if (bar_ && commandId && bar_->Created()) return bar_->IsCommandChecked(commandId);
  return checked_;
}

// A picture that cannot be loaded raises its error and leaves the button
// as it was.
std::u16string CPellanToolButton::Bitmap(const std::u16string& value, bool set) {
  if (set) {
    // Loaded before the old picture is deleted, because a failure here must leave both fields
    // untouched.
    ButtonBitmap loaded = LoadButtonBitmap(value);
    if (picture_) DeleteObject(picture_);
    picture_ = std::exchange(loaded.image, nullptr);
    bitmap_ = value.empty() ? std::u16string() : loaded.text;
    if (bar_) bar_->Rebuild();
  }
  return bitmap_;
}

std::u16string CPellanToolButton::SpeedTip(const std::u16string& value, bool set) {
  if (set) {
    speedTip_ = value;
    if (bar_ && commandId) bar_->SetCommandTip(commandId, value);
  }
  return speedTip_;
}

std::u16string CPellanToolButton::Text(const std::u16string& value, bool set) {
  if (set) {
    text_ = value;
    if (bar_ && commandId) bar_->SetButtonText(commandId - 100, value);
  }
  return text_;
}

int32_t CPellanToolButton::BitmapOffset(int32_t value, bool set) {
  if (set) bitmapOffset_ = value;
  return bitmapOffset_;
}

int32_t CPellanToolButton::BitmapWidth(int32_t value, bool set) {
  if (set) bitmapWidth_ = value;
  return bitmapWidth_;
}

}  // namespace vorn
