#include "forms/language/form_object.h"

#include <algorithm>
#include <unordered_map>

#include "engine/compiler/name_table.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/window_objects.h"
#include "engine/services/program_kind.h"
#include "engine/services/controls.h"
#include "forms/core/container_interface.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_life.h"
#include "forms/language/form_members.h"
#include "forms/language/form_props.h"
#include "forms/menus/menu_owners.h"
#include "forms/core/form_window.h"
#include "host/os/icons.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr char16_t kCharacterTypeName[] = u"Character";

std::unordered_map<const CDefWind*, CFormObject*>& FormsByWindow() {
  static std::unordered_map<const CDefWind*, CFormObject*> forms;
  return forms;
}

// The name id of NEW Form's argument: a text as it is, a number in its
// decimal form.
int32_t FormNameId(const VarType& name) {
  if (name.Is(kFlagCharacter)) {
    const std::u16string text(name.View());
    return NameTableIntern(text.data(), text.size());
  }
  if (name.Is(kFlagNumeric)) {
    const std::u16string text = ValueText(name);
    const size_t first = text.find_first_not_of(u' ');
    const std::u16string trimmed = first == std::u16string::npos ? text : text.substr(first);
    return NameTableIntern(trimmed.data(), trimmed.size());
  }
  ThrowRuntimeError(kErrorTypeMismatch, kCharacterTypeName);
}

void NewForm(CVar& result, uint32_t argc, CVar* const* args) {
  // Two names or more are refused alike: the count beyond two is not left
  // to chance.
  if (argc >= 2) ThrowRuntimeError(kErrorTooManyArguments, u"1");
  ISupports* self = NewFormLanguageObject(argc == 1 ? FormNameId(*args[0]) : -1, false);
  result.SetObject(self);
  self->Release();  // the result's reference is the creator's
}

constexpr int kSubFormKind = 71;

void NewSubForm(CVar& result, uint32_t argc, CVar* const* args) {
  if (argc == 0) ThrowRuntimeError(kErrorTooFewArguments, u"1");
  const VarType& parent = *args[0];
  const int32_t key = argc >= 2 ? Controls().ControlNameIdFromArgs(u"SubForm", argc, &parent, args[1]) : -1;
  // A text names an open form; an object must hold controls and take a
  // subform among them (a container control does not).
  IControlContainer* container = nullptr;
  if (parent.Is(kFlagCharacter))
    container = ContainerOf(Controls().ParentContainerFromArg(parent));
  else if (parent.Is(kFlagObjectKind))
    container = ContainerOf(parent.Ptr<ISupports>(0));
  if (!container || !container->AcceptsKind(kSubFormKind)) ThrowRuntimeError(kErrorKindNotAllowed);
  ISupports* self = NewFormLanguageObject(key, true);
  result.SetObject(self);
  self->Release();  // the result's reference is the creator's
  CFormObject* form = FormObjectOf(self);
  CFormObject* parentForm = FormObjectOfWindow(container->FormWindow());
  if (!form) return;
  if (parentForm) {
    form->SetParentObject(parentForm->LanguageObject());
    parentForm->FormWindow()->SubForms()->Append(self);
    form->FormWindow()->SetSubFormParent(parentForm->FormWindow());
  }
  form->PlaceInParent(container);
}

}  // namespace

ISupports* NewFormLanguageObject(int32_t key, bool subForm) {
  RegisterFormClasses();
  auto* form = new CFormObject(key, subForm);
  CAutoDispatch* object = NewBuiltinObject(subForm ? kClassSubForm : kClassForm, static_cast<CSupports*>(form));
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  form->SetLanguageObject(self);
  form->Release();  // the language object holds it now
  form->Aggregate().ClientEdge(false, true);
  return self;
}

CFormObject::CFormObject(int32_t key, bool subForm)
    : window_(new CDefFormWind(key)),
      aggregate_(std::make_unique<CFormAg>(this)),
      props_(std::make_unique<CFormProps>(this)),
      key_(key),
      subForm_(subForm) {
  formObjectPart_.owner = this;
  window_->SetRunMode(true);
  if (key >= 0)
    if (const char16_t* name = NameTableText(static_cast<uint16_t>(key))) values_.text = name;
  FormsByWindow()[window_] = this;
  window_->SetFormFace(aggregate_.get());
  // The form starts where its window does: 40 x 16 characters at the top,
  // centred in the main window.
  values_.left = window_->FormLeft();
  values_.top = window_->FormTop();
  const int32_t x = props_->ToPixels(values_.left, false), y = props_->ToPixels(values_.top, true);
  values_.rect = {x, y, x + props_->ToPixels(window_->FormWidth(), false),
                  y + props_->ToPixels(window_->FormHeight(), true)};
}

CFormObject::~CFormObject() {
  if (subForm_)
    if (CFormObject* parent = FormObjectOf(parentObject_); parent && parent->FormWindow()) {
      parent->FormWindow()->SubFormGone(window_);
      parent->FormWindow()->SubForms()->Remove(object_);
    }
  window_->SetSubFormParent(nullptr);
  SetParentObject(nullptr);
  CloseFormProgramFile(*this, true);
  FormsByWindow().erase(window_);
  window_->SetFormFace(nullptr);
  window_->AttachLanguageObject(nullptr);
  // The form's menus end with it.
  ForgetFormMenus(window_);
  // The parts may look at the window while they go.
  aggregate_.reset();
  if (values_.icon) DestroyIcon(values_.icon);
  window_->Release();
}

ISupports* CFormObject::QueryInterface(int id) {
  switch (id) {
    case kIidFormProps: return props_.get();
    case kIidSubForm: return subForm_ ? props_.get() : nullptr;  // the subform's parent, read through its props
    case kIidGetFormObj: return &formObjectPart_;
    case kIidFontProps: return QueryWndInterface(window_, kIidFontProps);
    case kIidFormAggregateProps:
    case 205:  // the HTML page values
    case kIidRowSetNotifiee:
      return aggregate_->QueryInterface(id);
    default: return window_->QueryInterface(id);
  }
}

std::u16string CFormObject::Name() const {
  if (key_ < 1) return {};
  const char16_t* text = NameTableText(static_cast<uint16_t>(key_));
  return text ? text : u"";
}

// A subform starts 19 by 7 characters at the top of its parent, centred
// across it when the parent has a window (by the width the parent form
// gives its client area), else at its left edge.
void CFormObject::PlaceInParent(IControlContainer* container) {
  constexpr double kWidth = 19, kHeight = 7;
  props_->Width(kWidth, true);
  props_->Height(kHeight, true);
  props_->Top(0, true);
  double left = 0;
  CWnd* parent = container ? container->ContainerWindow() : nullptr;
  if (parent && parent->hwnd && IsWindow(parent->hwnd)) {
    int pixels = 0;
    if (CFormObject* form = FormObjectOfWindow(container->FormWindow())) {
      form->Props().Width(0, false);  // the stored rectangle as the window has it now
      pixels = form->Values().rect.right - form->Values().rect.left;
    } else {
      RECT area{};
      GetClientRect(parent->hwnd, &area);
      pixels = area.right - area.left;
    }
    const int unit = std::max(1, window_->CharUnitWidth());
    left = (pixels / unit - kWidth) * 0.5;
  }
  props_->Left(left, true);
}

void CFormObject::SetParentObject(ISupports* parent) {
  if (parent) parent->AddRef();
  if (parentObject_) parentObject_->Release();
  parentObject_ = parent;
}

void CFormObject::SetLanguageObject(ISupports* object) {
  object_ = object;
  window_->AttachLanguageObject(object);
}

CDefWind* CFormObject::Window() const { return window_; }

bool CFormObject::Running() const { return window_->RunMode() != 0; }
HWND CFormObject::Handle() const { return window_->hwnd; }

CFormObject* FormObjectOf(ISupports* object) {
  if (!object) return nullptr;
  auto* props = QueryAs<CFormProps>(object, kIidFormProps);
  return props ? props->Owner() : nullptr;
}

CFormObject* FormObjectOfWindow(const CDefWind* window) {
  auto it = FormsByWindow().find(window);
  return it == FormsByWindow().end() ? nullptr : it->second;
}

void LanguageNewForm(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  // A web application answers its server and shows no forms of its own.
  if (RunningAsWebApplication()) ThrowRuntimeError(kErrorWebForm);
  NewForm(result, argc, args);
}
void LanguageNewSubForm(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  NewSubForm(result, argc, args);
}

}  // namespace vorn
