// The questions the data layer puts to the user in the middle of its work:
// the engine's input request (which of up to four ways to go on), the
// two-step warning of the table-open language check, the log-in of a
// database that needs one, and the commit-or-roll-back question of a
// pending transaction. The data dialogs register their dialogs at start-up;
// until then each question answers as it did without them: the input
// request and the log-in as cancelled, the warning and the commit question
// through message boxes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn::data {

// The engine's input-request record as the engine fills it (narrow texts,
// little-endian, 778 bytes):
//   offset size  meaning
//        0    4  request kind
//        4    2  option count
//        6    2  selected option, 1-based (written back)
//        8    2  save-the-choice flag (written back)
//       10  128  message
//      138  160  option 1: key word (32 bytes), help text (128 bytes)
//      298  160  option 2
//      458  160  option 3
//      618  160  option 4
struct EngineInputRequest {
  static constexpr size_t kSize = 778, kMessageSize = 128, kKeyWordSize = 32, kHelpSize = 128, kMaxOptions = 4;
  uint32_t kind = 0;
  uint16_t optionCount = 0;
  uint16_t selection = 0;
  uint16_t saveChoice = 0;
  std::string message;  // at most 128 bytes, cut at the first zero
  std::array<std::string, kMaxOptions> keyWords, helpTexts;

  static EngineInputRequest Read(const uint8_t* bytes);
  // Writes the selection and the save flag back into the engine's bytes.
  void WriteAnswer(uint8_t* bytes) const;
};

// The log-in of one database: the log-in text is the user name, "/" and
// the password. LogIn answers 0 or an error code whose text ErrorText gives.
struct DatabaseLogin {
  virtual ~DatabaseLogin() = default;
  virtual int LogIn(std::u16string_view databaseName, std::u16string_view login) = 0;
  virtual std::u16string ErrorText(int code) = 0;
};

struct IEnginePrompts {
  virtual ~IEnginePrompts() = default;
  // True when an option was chosen; the selection and save flag are set.
  virtual bool ShowEngineErrorDialog(EngineInputRequest& request);
  // In: 2 for the second step, else the first. Out: 1 OK, 3 OK with the
  // box ticked, 2 cancelled. Answers 1.
  virtual int ShowEngineWarningDialog(int& answer, std::u16string_view tableName, std::u16string_view driverName);
  // True with `login` := user + "/" + password once `database` accepted it.
  virtual bool ShowOpenDatabaseDialog(std::u16string_view databaseName, std::u16string& login,
                                      DatabaseLogin* database, HWND parent);
  // 1 commit, 2 roll back, 3 keep it open (only when `mayCancel`).
  virtual int ShowCommitWarning(bool mayCancel, HWND parent);
};

IEnginePrompts& EnginePrompts();
void RegisterEnginePrompts(IEnginePrompts* prompts);  // null: the defaults again

}  // namespace vorn::data
