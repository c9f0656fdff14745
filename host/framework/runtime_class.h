// Runtime class records: a class's name, its base's record and, for classes
// that can be made by name, a create operation. Every record registers
// itself under its name at start-up, so a template or a saved layout can
// make an object from the name alone (null for a name nobody registered,
// and for a class without a create operation).
//
//   class CMyView : public CView { VORN_DECLARE_DYNCREATE(CMyView) ... };
//   VORN_IMPLEMENT_DYNCREATE(CMyView, CView)      // in the source
#pragma once
#include <string_view>

namespace vorn {

class CommandTarget;

struct CRuntimeClass {
  const char* className;
  const CRuntimeClass* base;
  CommandTarget* (*create)();  // null: not made by name

  // Registers the record under its name (a later record of the same name wins).
  CRuntimeClass(const char* name, const CRuntimeClass* baseClass, CommandTarget* (*createOperation)());
  CRuntimeClass(const CRuntimeClass&) = delete;
  CRuntimeClass& operator=(const CRuntimeClass&) = delete;

  // A new object, or null when the class cannot be made or its operation answered null.
  CommandTarget* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* other) const;
  static const CRuntimeClass* FromName(std::string_view name);
  static CommandTarget* CreateObject(std::string_view name);
};

// The record of a class without a create operation.
#define VORN_DECLARE_DYNAMIC(Class)                                   \
 public:                                                              \
  static const ::vorn::CRuntimeClass runtimeClass;                    \
  const ::vorn::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; } \
                                                                      \
 private:
#define VORN_DECLARE_DYNCREATE(Class)        \
  VORN_DECLARE_DYNAMIC(Class)                \
 public:                                     \
  static ::vorn::CommandTarget* CreateInstance() { return new Class; } \
                                             \
 private:

#define VORN_IMPLEMENT_DYNAMIC(Class, Base) \
  const ::vorn::CRuntimeClass Class::runtimeClass{#Class, &Base::runtimeClass, nullptr};
#define VORN_IMPLEMENT_DYNCREATE(Class, Base) \
  const ::vorn::CRuntimeClass Class::runtimeClass{#Class, &Base::runtimeClass, &Class::CreateInstance};

// The record of a class, for a template's rows.
#define VORN_RUNTIME_CLASS(Class) (&Class::runtimeClass)

}  // namespace vorn
