// TESTUI("reportdesigner", what, ...): the active report designer as a test
// drives and reads it (report_designer_verbs.cpp lists the verbs).
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

bool ReportDesignerVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
