/*
 * Turns the VORN_UI environment variable into a front end or into the line that refuses it. Both
 * entry points read the variable afresh and search one table, so a name's enum value and its
 * refusal text stay in one row.
 */
#include "host/os/user_interface.h"

#include <cstdlib>
#include <string_view>

namespace vorn {

namespace {

struct Choice {
  std::string_view name;
  UserInterface ui;
  std::string_view missing;  // what is not built yet; empty: it runs
};
// clang-format off
constexpr Choice kChoices[] = {
    // VORN_UI     front end                 not built yet
    {"terminal",   UserInterface::Terminal,  ""},
    {"headless",   UserInterface::Headless,  ""},
    {"x11",        UserInterface::X11,       ""},
};
// clang-format on

std::string_view Setting() {
  const char* value = std::getenv("VORN_UI");
  // A string_view must not be built from null, so an unset variable becomes empty text.
  return value ? value : "";
}

}  // namespace

UserInterface ChosenUserInterface() {
  const std::string_view value = Setting();
  if (value.empty()) return UserInterface::Terminal;
  // The match is exact, case included: "X11" reaches Unknown.
  for (const Choice& c : kChoices)
    if (c.name == value) return c.ui;
  return UserInterface::Unknown;
}

std::string UserInterfaceRefusal() {
  const std::string_view value = Setting();
  if (value.empty()) return {};
  for (const Choice& c : kChoices)
    if (c.name == value)
      return c.missing.empty() ? std::string()
                               : "VORN_UI=" + std::string(value) + ": " + std::string(c.missing) + " is not built yet";
  return "VORN_UI=" + std::string(value) + ": no such front end (terminal, headless or x11)";
}

}  // namespace vorn
