// The designer state of one open SQL designer (CQueryBuilder) and the
// binding that opens it: InvokeQueryBuilder closes an open designer when its
// document allows, reads the file's statement and hands a new builder to
// the designer host, which the design tools register at start-up (without
// one the editor library is still looked for, so that its absence says
// 305 with "GRAFQUERY.DLL", and the designer itself is not available). The
// builder saves its statement as an SQL file ("--Database:" and the
// database's name on the first line unless the database is a session's
// default one) and, when it goes with a file name, tells every live
// "Designer" object "SQL_DESIGNER_CLOSE" with that name.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn::data {

class CDatabase;

class CQueryBuilder {
 public:
  // The database is counted while the builder has it (null: none).
  CQueryBuilder(CDatabase* database, std::u16string fileName, std::u16string sqlText, const RECT* placement);
  ~CQueryBuilder();
  CQueryBuilder(const CQueryBuilder&) = delete;
  CQueryBuilder& operator=(const CQueryBuilder&) = delete;

  CDatabase* Database() const { return database_; }
  void SetDatabase(CDatabase* database);
  // Whether the database is a session's default one (or there is none).
  bool DatabaseIsDefault() const;
  // What a saved file's first line names: empty for a default database.
  std::u16string HeaderDatabaseName() const;
  // SaveSqlFile: the builder's statement into its file (the name asked
  // first when there is none); false, and nothing written, when no name
  // was given. A failing write raises the mapped file error with the name
  // and keeps the old file.
  bool SaveSqlFile();

  std::u16string sqlText;
  std::u16string fileName;
  std::optional<RECT> placement;
  // Asks for a file name (kind 32); empty when cancelled. Set by the host.
  std::function<std::u16string()> askFileName;

 private:
  CDatabase* database_ = nullptr;
};

// SaveQueryBuilderSql: the text becomes the builder's statement and is saved.
bool SaveQueryBuilderSql(CQueryBuilder& builder, std::u16string_view text);

// The designer side, registered by the design tools.
struct IQueryDesignerHost {
  virtual ~IQueryDesignerHost() = default;
  // Asks an open designer to close (it may offer to save): false keeps it.
  virtual bool CloseOpenDesigner() = 0;
  // OpenQueryDesignerWindow: loads the editor library and opens the
  // designer for the builder; errors pass on with nothing left open.
  virtual void OpenDesigner(std::unique_ptr<CQueryBuilder> builder) = 0;
};
void RegisterQueryDesignerHost(IQueryDesignerHost* host);  // null: none again

// Opens the SQL designer on a file (empty: a new query) in the database
// (null: none) at the placement (null: where the frame puts it).
void InvokeQueryBuilder(std::u16string_view file, CDatabase* database, const RECT* placement);

}  // namespace vorn::data
