// The design file's text: what a design is saved as. The lines a design
// file holds above its "** END HEADER" marker and the methods of its class
// are kept from the file the design came from, or, once the source editor
// holds the design, from the editor's text; the designed members come from
// the design source writer.
// RegisterDesignLayer gives the Designer class this writer at start-up.
#pragma once
#include <string>
#include <string_view>

#include "engine/objects/supports.h"
#include "design/designer/stream_object.h"
#include "engine/services/procedure_design.h"

namespace vorn {

// What a design file keeps that the writer does not write: the lines above
// the header marker and the class's methods (from its first FUNCTION or
// PROCEDURE line, with the comment lines right above it, up to ENDCLASS),
// each line ending in CR LF.
struct KeptSource {
  std::u16string header;
  std::u16string methods;
  std::u16string trailer;  // the lines after the class's ENDCLASS (routines of the file)
};
// Empty parts when the file cannot be read or does not hold the class.
KeptSource ReadKeptSource(std::u16string_view fileName, std::u16string_view className);

// The whole text of a design file of the object (wide); with `rebase` as
// a class of another base.
std::u16string DesignFileText(ISupports* object, std::u16string_view className, bool custom,
                              std::u16string_view sourceFile, const DesignRebase* rebase = nullptr);
// The same with the header and methods of the source editor's text.
std::u16string DesignFileText(ISupports* object, std::u16string_view className, bool custom,
                              IProcedureDesign& procedures, const DesignRebase* rebase = nullptr);

void RegisterDesignLayer();

}  // namespace vorn
