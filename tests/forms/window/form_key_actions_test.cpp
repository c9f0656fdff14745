// The form's own help, which a control without help of its own shows: the
// form's helpFile at its helpID, as a context number, a partial key or the
// index.
#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/file_bytes.h"
#include "engine/objects/window_objects.h"
#include "forms/language/form_ag.h"
#include "forms/core/form_window.h"
#include "forms/core/form_key_actions.h"
#include "host/os/characters.h"
#include "host/os/text.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using FormKeyActions = FormFixture;

TEST_F(FormKeyActions, TheFormsHelpOpensItsFileAtItsHelpId) {
  CDefFormWind* form = NewFormWindow();
  CFormAg* aggregate = QueryAs<CFormAg>(form->LanguageObject(), kIidFormAggregateProps);
  ASSERT_NE(aggregate, nullptr);
  const testing_files::RemovedAtEnd folder(::testing::TempDir() + "form_keys_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder.path());
  const std::string path = folder.path() + "/orders.hlp";
  std::ofstream(path) << "help";
  aggregate->HelpFile(Utf8ToUtf16(path), true);
  struct Case {
    const char16_t* id;
    UINT command;
    const char16_t* key;
    ULONG_PTR context;
  };
  const Case cases[] = {
      {u"#12", HELP_CONTEXT, u"", 12},
      {u"Totals", HELP_PARTIALKEY, u"Totals", 0},
      {u"", HELP_INDEX, u"", 0},
  };
  for (const Case& c : cases) {
    aggregate->HelpId(c.id, true);
    EXPECT_TRUE(ShowFormHelp(form));
    const HelpRequest request = LastHelpRequest();
    EXPECT_NE(request.file.find(u"orders.hlp"), std::u16string::npos);
    EXPECT_EQ(request.command, c.command) << "help id " << std::string(c.id, c.id + std::char_traits<char16_t>::length(c.id));
    EXPECT_EQ(request.key, c.key);
    EXPECT_EQ(request.context, c.context);
  }
  // Without a help file nothing is opened.
  aggregate->HelpFile(u"", true);
  aggregate->HelpId(u"Other", true);
  EXPECT_TRUE(ShowFormHelp(form));
  EXPECT_EQ(LastHelpRequest().key, u"");
  ReleaseFormWindow(form);
}

}  // namespace
}  // namespace vorn
