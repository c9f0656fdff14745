// The query editor's tests: a started engine over a fresh folder, the
// statement server registered from where it was built, and the test's
// database as the editor's alias "MY SALES".
#pragma once
#include <cstdlib>
#include <string>

#include "host/os/paths.h"
#include "host/os/registry.h"
#include "queryeditor/query_services.h"
#include "tests/vxe/vxe_fixture.h"

namespace vorn::queryeditor {

class QueryEditorTest : public vxe::VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    registry_ = folder_ + "/registry";
    setenv("VORN_REGISTRY_DIR", registry_.c_str(), 1);
    ResetRegistryForTests();
    // The engine folder is where the server library was built.
    const std::u16string dir = HostToWindowsPath(QUELMSQL_DIR);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\QUENMARK\\DATABASE ENGINE", 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
              0);
    const std::u16string value = dir + u";C:\\elsewhere";
    RegSetValueExW(key, u"DLLPATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * 2));
    RegCloseKey(key);
    database_.DatabaseName = "MY SALES";
    database_.IsAlias = true;
    database_.Handle = db_;
  }
  void TearDown() override {
    unsetenv("VORN_REGISTRY_DIR");
    ResetRegistryForTests();
    VxeTest::TearDown();
  }
  std::string registry_;
  TDatabase database_;
};

}  // namespace vorn::queryeditor
