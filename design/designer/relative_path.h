// A path made relative to a design's folder (a design file names its
// images and files from where it lies): inside the folder it loses the
// folder, beside it it climbs with "..\" as far as it must; a path of
// another drive or share stays as it is.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

// folder ends with "\" (C:\A\B\); the path is a full one (C:\A\C\X.BMP).
std::u16string MakeRelativeDesignPath(std::u16string_view folder, std::u16string_view path);

}  // namespace vorn
