#include "design/testing/design_test_verbs.h"

#include <string>

#include "design/designer/design_files.h"
#include "design/designer/stream_files.h"
#include "design/designer/stream_object.h"
#include "engine/interp/value.h"
#include "forms/core/form_window.h"
#include "forms/testing/test_ui.h"

namespace vorn {

namespace {

std::u16string TextAt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}
ISupports* ObjectAt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->type == kTypeObject ? args[i]->GetObject() : nullptr;
}
bool LogicalAt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->type == kTypeLogical && args[i]->Int() != 0;
}

// The design tools' verbs (the verb is argument 0):
//   "designed"                          the object of the active design window, or .NULL.
//   "source" (object, class [, custom]) the writer's text of the object (WriteObjectSource)
//   "writeclass" (object, class, file, ask)  WriteClassIntoFile: .T. when written
//   "menufile", "reportfile" (object, file)  a complete menu or report file
//   "reportclass" (file)                the class name of a report file
//   "runsource" (text, object)          ExecuteStreamedSource
bool DesignVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb == u"designed") {
    CDefFormWind* window = ActiveDesignWindow();
    if (ISupports* object = window ? window->LanguageObject() : nullptr)
      result.SetObject(object);
    else
      result.SetFixedString(kTypeNull, 0);
  } else if (verb == u"source") {
    MemoryTextStream stream;
    if (ISupports* object = ObjectAt(argc, args, 1))
      WriteObjectSource(object, stream, TextAt(argc, args, 2), LogicalAt(argc, args, 3));
    result.SetString(stream.Text());
  } else if (verb == u"writeclass") {
    ISupports* object = ObjectAt(argc, args, 1);
    result.SetLogical(object && WriteClassIntoFile(TextAt(argc, args, 2), TextAt(argc, args, 3), object,
                                                   LogicalAt(argc, args, 4)));
  } else if (verb == u"menufile" || verb == u"reportfile") {
    ISupports* object = ObjectAt(argc, args, 1);
    if (object) {
      if (verb == u"menufile")
        WriteMenuSourceFile(object, TextAt(argc, args, 2));
      else
        WriteReportSourceFile(object, TextAt(argc, args, 2));
    }
    result.SetLogical(object != nullptr);
  } else if (verb == u"reportclass") {
    result.SetString(ReportClassName(TextAt(argc, args, 1)));
  } else if (verb == u"runsource") {
    ISupports* object = ObjectAt(argc, args, 2);
    if (object) ExecuteStreamedSource(TextAt(argc, args, 1), object);
    result.SetLogical(object != nullptr);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void RegisterDesignTestVerbs() { SetTestUiVerbHook(DesignVerb); }

}  // namespace vorn
