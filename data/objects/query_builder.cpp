/*
 * Keeps the statement, file name and database of one open SQL designer and passes a new one to the
 * registered host. InvokeQueryBuilder closes the open designer, reads the file and gives the host
 * sole ownership of the builder. Saving goes the other way, from the builder's text into its file.
 */
#include "data/objects/query_builder.h"

#include <utility>

#include "data/engine/data_objects.h"
#include "data/objects/sql_text.h"
#include "engine/interp/errors.h"
#include "engine/objects/events.h"
#include "engine/services/navigator.h"
#include "host/os/modules.h"
#include "platform/find_file.h"

namespace vorn::data {

namespace {
IQueryDesignerHost*& DesignerHost() {
  static IQueryDesignerHost* host = nullptr;
  return host;
}
}  // namespace

CQueryBuilder::CQueryBuilder(CDatabase* database, std::u16string fileName, std::u16string sqlText,
                             const RECT* placement)
    : sqlText(std::move(sqlText)), fileName(std::move(fileName)) {
  if (placement) this->placement = *placement;
  SetDatabase(database);
}

CQueryBuilder::~CQueryBuilder() {
  if (!fileName.empty()) NotifyInstancesOf(u"Designer", u"SQL_DESIGNER_CLOSE", fileName.c_str());
  SetDatabase(nullptr);
}

void CQueryBuilder::SetDatabase(CDatabase* database) {
  // The new database is counted before the old one is released; setting the same one again changes
  // nothing.
  if (database == database_) return;
  if (database) database->AddRef();
  if (database_) database_->Release();
  database_ = database;
}

bool CQueryBuilder::DatabaseIsDefault() const {
  return !database_ || (database_->session && database_->session->defaultDatabase == database_);
}

std::u16string CQueryBuilder::HeaderDatabaseName() const {
  return DatabaseIsDefault() ? std::u16string() : database_->databaseName;
}

bool CQueryBuilder::SaveSqlFile() {
  // An answered name stays in `fileName`, so a later save does not ask again.
  if (fileName.empty() && askFileName) fileName = askFileName();
  if (fileName.empty()) return false;
  WriteSqlFile(fileName, HeaderDatabaseName(), sqlText);
  RefreshNavigator();
  return true;
}

bool SaveQueryBuilderSql(CQueryBuilder& builder, std::u16string_view text) {
  builder.sqlText = std::u16string(text);
  return builder.SaveSqlFile();
}

void RegisterQueryDesignerHost(IQueryDesignerHost* host) { DesignerHost() = host; }

void InvokeQueryBuilder(std::u16string_view file, CDatabase* database, const RECT* placement) {
  IQueryDesignerHost* host = DesignerHost();
  if (!host) {
    // Without the design tools the library is still looked for, so that a
    // missing one is named; the designer window is what this build lacks.
    HMODULE library = LoadLibraryW(u"GRAFQUERY.DLL");
    if (!library) ThrowRuntimeError(305, u"GRAFQUERY.DLL");
    FreeLibrary(library);
    RaiseNotAvailable(u"SQL designer");
  }
  // A designer that refuses to close ends the call here, before the file is read or a builder
  // made.
  if (!host->CloseOpenDesigner()) return;
  std::u16string text, copy;
  // A named file that does not exist gives an empty statement, but the builder still carries the
  // name and a save writes there.
  if (!file.empty() && FileExists(file)) ReadSqlFileTexts(file, text, copy);
  host->OpenDesigner(std::make_unique<CQueryBuilder>(database, std::u16string(file), text, placement));
}

}  // namespace vorn::data
