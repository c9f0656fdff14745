// The language constructors of the report classes: NEW Report(), NEW
// PageTemplate(report [, name]), NEW StreamSource(report [, name]) and NEW
// Group(parent), registered with the built-in routines at start-up; and the
// lines a report gives the source writer: the run stub and the wiring
// statements that connect its parts.
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_names.h"
#include "platform/char_services.h"
#include "report/engine/band_body.h"
#include "report/engine/report_engine.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_frame.h"
#include "report/engine/stream_source.h"

namespace vorn {

namespace {

CReport* ReportOfObject(ISupports* object) {
  ISupports* report = object ? object->QueryInterface(kIidReportObject) : nullptr;
  return report ? static_cast<CReport*>(static_cast<CSupports*>(report)) : nullptr;
}

ISupports* ParentArgument(uint32_t argc, CVar* const* args) {
  if (argc == 0) ThrowRuntimeError(58, u"1");
  if (args[0]->type != kTypeObject) ThrowRuntimeError(307);
  return args[0]->GetObject();
}

// The name of a new part: the second argument, else the base made unique
// on the report; its member id in the report's object.
uint16_t PartName(ISupports* report, uint32_t argc, CVar* const* args, std::u16string_view base) {
  if (argc >= 2 && args[1]->type == kTypeString) return InternNameString(std::u16string(args[1]->View()));
  return InternNameString(UniqueMemberName(report, base));
}

void NativeNewReport(ISupports*, CVar& result, uint32_t, CVar* const*) {
  CReport* report = CReport::Create();
  report->SetSourceFile(CurrentProgramName(), 0);
  ISupports* object = report->LanguageObject();
  result.SetObject(object);
  object->Release();
}

template <class Part>
void NewReportPart(CVar& result, uint32_t argc, CVar* const* args, std::u16string_view base) {
  ISupports* parent = ParentArgument(argc, args);
  CReport* report = ReportOfObject(parent);
  if (!report) ThrowRuntimeError(307);
  const uint16_t nameId = PartName(report->LanguageObject(), argc, args, base);
  Part* part = Part::Create(report, nameId);
  ISupports* object = part->LanguageObject();
  // Named by the caller, the part is the report's member at once.
  if (argc >= 2) SetObjectMember(report->LanguageObject(), object, nameId);
  result.SetObject(object);
}

void NativeNewPageTemplate(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  NewReportPart<CPageTemplate>(result, argc, args, u"PageTemplate");
}

void NativeNewStreamSource(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  NewReportPart<CStreamSource>(result, argc, args, u"STREAMSOURCE");
}

void NativeNewGroup(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  ISupports* parent = ParentArgument(argc, args);
  if (CReport* report = ReportOfObject(parent)) {
    if (CReportGroup* group = report->Group()) result.SetObject(group->LanguageObject());
    return;
  }
  ISupports* internal = parent->QueryInterface(kIidStreamSourceInternal);
  if (!internal) return;
  auto* source = static_cast<CStreamSource*>(static_cast<CSupports*>(internal));
  const uint16_t nameId = InternNameString(UniqueMemberName(source->LanguageObject(), u"GROUP"));
  CReportGroup* group = CReportGroup::Create(source->Report(), source, false);
  group->SetNameId(nameId);
  ISupports* object = group->LanguageObject();
  if (!source->AdoptGroup(group)) {
    object->Release();
    return;
  }
  // The source holds the group's object; the result takes a reference of its own.
  result.SetObject(object);
}

using NativeConstructor = void (*)(ISupports*, CVar&, uint32_t, CVar* const*);

// A constructor's answer with a reference of the caller's own.
ISupports* Construct(NativeConstructor constructor, ISupports* parent, const std::u16string_view* name) {
  CVar cells[2];
  for (CVar& cell : cells) cell.MakeEmpty();
  CVar result;
  result.MakeEmpty();
  struct Cleanup {
    CVar* cells;
    CVar& result;
    ~Cleanup() {
      cells[0].Release();
      cells[1].Release();
      result.Release();
    }
  } cleanup{cells, result};
  cells[0].SetObject(parent);
  if (name) cells[1].SetString(*name);
  CVar* args[] = {&cells[0], &cells[1]};
  constructor(nullptr, result, name ? 2 : 1, args);
  ISupports* object = result.type == kTypeObject ? result.GetObject() : nullptr;
  if (object) object->AddRef();
  return object;
}

}  // namespace

ISupports* NewReportStreamSource(ISupports* report, std::u16string_view name) {
  return Construct(NativeNewStreamSource, report, &name);
}

ISupports* NewReportPageTemplate(ISupports* report, std::u16string_view name) {
  return Construct(NativeNewPageTemplate, report, &name);
}

ISupports* LanguageNewGroup(ISupports* parent) { return Construct(NativeNewGroup, parent, nullptr); }

void RegisterReportConstructors() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  constexpr uint16_t kPart = kRoutineConstructor | kRoutinePassedFlag;
  // name                             routine                 flags                 result args
  RegisterClassName({u"Report::Report",             NativeNewReport,       kRoutineConstructor, 4, kNativeVariadic});
  RegisterClassName({u"PageTemplate::PageTemplate", NativeNewPageTemplate, kPart,               4, kNativeVariadic});
  RegisterClassName({u"StreamSource::StreamSource", NativeNewStreamSource, kPart,               4, kNativeVariadic});
  RegisterClassName({u"Group::Group",               NativeNewGroup,        kPart,               4, kNativeVariadic});
  StreamFrameModule::Register();
}

}  // namespace vorn
