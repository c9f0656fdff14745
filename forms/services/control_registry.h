// The control registry: one row per control class that the form designer
// can drop on a form (the palettes read it, page by category; the viewer
// forms and the navigator find a class by name in it). Each control module
// adds its row from the forms layer's start-up list; a class registers
// once, and the rows keep their registration order.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/gdi_types.h"

namespace vorn {

struct ISupports;
struct IControlContainer;

// Makes a control the designer drops: bounds in the container's pixels
// (left, top, right, bottom); className null for the class's own name.
// Answers the new control's language object, referenced once for the caller.
using ControlCreateRoutine = ISupports* (*)(IControlContainer* container, const RECT& bounds,
                                             const char16_t* className);

struct ControlRegisterItem {
  int32_t category;               // palette page: 1 standard, 3 Text and Container, ...
  int32_t kind;                   // control kind; large image column is kind x 24
  ControlCreateRoutine create;
  std::u16string className;       // "Container", "PushButton", ...
  int32_t stringId;               // palette text
  int32_t reserved = -1;
  HBITMAP bitmap = nullptr;       // loaded on demand
  int32_t bitmapResource = 400;   // the small palette images
  int32_t bitmapColumn;           // kind x 16
  int32_t reserved2 = 0;
  int32_t imageWidth = -1, imageHeight = -1;  // -1: the defaults 16 and 15
  int32_t helpId;                 // help and tool-tip number
  int32_t listed = 1;             // 1: the row enters the registry
};

constexpr int32_t kPaletteImageWidth = 16, kPaletteImageHeight = 15;
constexpr int32_t kPaletteLargeImages = 430;

// Adds the row unless it is not listed or its class is already registered
// (case ignored); answers whether it was added.
bool RegisterControlItem(const ControlRegisterItem& item);
// The registry forgets the class's row (case ignored); false when it had none.
bool RemoveControlItem(std::u16string_view className);
// The rows in registration order.
const std::vector<ControlRegisterItem>& ControlRegistry();
// The row of a class (case ignored), null when unknown.
const ControlRegisterItem* FindControlRegisterItem(std::u16string_view className);
// Whether a built application's registry has a row for the class (case
// ignored): only the classes the runtime makes by registry id. Programs
// still create every class.
bool RuntimeRegistersControl(std::u16string_view className);

}  // namespace vorn
