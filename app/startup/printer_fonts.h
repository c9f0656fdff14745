// The printer's look-up of a font number in the settings' font table
// (app/font_settings.h): each load of the settings fonts links it again.
#pragma once

namespace vorn {

void LinkPrinterFontTable();

}  // namespace vorn
