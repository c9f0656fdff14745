/*
 * Gives a new data module its query through a small modal expert and writes the result as a design
 * file. The opcode handler takes the file name off the stack and passes CreateDataModuleWithExpert
 * to the designer as a callback. That function constructs the module, runs the dialog on it and,
 * for the two finishing codes, writes the file. The dialog makes the query on the step from page 1
 * to page 2, and the same module object carries it to the writing.
 */
#include "design/experts/data_module_expert.h"

#include <iterator>
#include <memory>
#include <string>

#include "data/objects/data_module.h"
#include "data/objects/query_object.h"
#include "design/designer/design_files.h"
#include "design/designer/design_source.h"
#include "design/experts/expert_support.h"
#include "design/experts/form_builder.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/child_marks.h"
#include "engine/services/app.h"
#include "engine/services/project_build.h"
#include "forms/core/name_paths.h"
#include "forms/language/designer_class.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "platform/char_services.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Raised when the kSetDesign switch is off.
constexpr unsigned kDesignToolsOff = 197;

UINT DataModuleHelpContext(uint32_t page) { return page == 1 ? 1413 : page == 2 ? 1414 : 1412; }

}  // namespace

const MessageMapEntry CDataModuleExpertDialog::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kTableListId, CDataModuleExpertDialog::OnTableChanged),
    VORN_CONTROL(LBN_DBLCLK, kTableListId, CDataModuleExpertDialog::OnTableOpened),
    VORN_CONTROL(CBN_SELCHANGE, 2025, CDataModuleExpertDialog::OnLookIn),
    VORN_COMMAND(2026, CDataModuleExpertDialog::OnBrowseFolder),
};
const MessageMap CDataModuleExpertDialog::messageMap{"CDataModuleExpertDialog", &CExpertDialog::messageMap,
                                                     CDataModuleExpertDialog::messageEntries};

// Neither pointer is counted here, so the module and the builder must outlive the dialog.
CDataModuleExpertDialog::CDataModuleExpertDialog(ISupports* module, CFormExpertInfo* builder, bool choicePage,
                                                 CWnd* parent)
    : CExpertDialog(kDataModuleExpertFirstPage, kDataModuleExpertLastPage, kDataModuleExpertCommon, choicePage, parent),
      module_(module),
      builder_(builder) {}

CDataModuleExpertDialog::~CDataModuleExpertDialog() {
  if (query_) query_->Release();
}

bool CDataModuleExpertDialog::OnInitDialog() {
  CExpertDialog::OnInitDialog();
  CExpertControls::Attach(this);
  CTableAndSQLControls::Attach(this);
  // An index, not a count: 2082 - 2080 = 2, so the pages run from 0 to 2.
  lastPage = kDataModuleExpertLastPage - kDataModuleExpertFirstPage;
  titleStringId = static_cast<int>(kDataModuleExpertTitle);
  captionStringId = static_cast<int>(kDataModuleExpertCaption);
  ShowPage(StartPage());
  // By the WM_INITDIALOG convention false means the focus is already placed; true would let the
  // system move it away from the control ShowPage chose.
  return false;
}

UINT CDataModuleExpertDialog::HelpContext(UINT) { return DataModuleHelpContext(currentPage); }

bool CDataModuleExpertDialog::ApplySelection() {
  std::u16string table;
  if (!ExpertSelectedTable(*this, table)) return false;
  // StrCompareNoCase answers non-zero for equal texts, unlike strcmp. Going back and then forward
  // again with the same table, even in other letter case, keeps the query already made.
  if (!appliedTable_.empty() && StrCompareNoCase(table, appliedTable_)) return true;
  std::u16string member;
  ISupports* database = nullptr;
  ISupports* query = OpenExpertQuery(*this, table, module_, false, member, &database);
  // On failure query_ and appliedTable_ keep their old values, so the next attempt is still
  // compared with the last table that opened.
  if (!query) return false;
  // The query of the table before went from the module.
  if (query_) query_->Release();
  // The count that came with the query passes to query_, which gives it up at the next change of
  // table or in the destructor.
  query_ = query;
  appliedTable_ = table;
  if (builder_) {
    builder_->SetDataSource(query);
    builder_->SetDatabase(database);
  }
  // Released only after the builder has been handed the database; the pointer may be null.
  if (database) database->Release();
  return true;
}

// Only the step from page 1 to page 2 needs a table whose query opens. Going back, or moving
// between other pages, is always allowed.
bool CDataModuleExpertDialog::CanChangePage(uint32_t index) {
  if (currentPage == 1 && index == 2) return ApplySelection();
  return true;
}

// The base call comes first, so the list gets the focus when its page is already up. A null answer
// leaves the focus alone.
CPagedDialog* CDataModuleExpertDialog::ShowPage(uint32_t index) {
  CPagedDialog* shown = CExpertDialog::ShowPage(index);
  if (shown && currentPage == 1) {
    tables.SetFocus();
    UpdateDefaultButton(this);
  }
  return shown;
}

void CDataModuleExpertDialog::Finish(bool run) { EndDialog(run ? kExpertDataModuleRun : kExpertDesign); }

// The choice page's expert button finishes at once, as Finish and run.
void CDataModuleExpertDialog::OnExpertChoice() { Finish(true); }

void CDataModuleExpertDialog::OnBeforeLeave() { ApplyCurrentLocation(); }

int RunDataModuleExpert(ISupports* module, CFormExpertInfo* builder, bool choicePage) {
  if (!module) return kExpertFailed;
  auto dialog = std::make_unique<CDataModuleExpertDialog>(module, builder, choicePage);
  const int code = static_cast<int>(dialog->DoModal());
  // Two base classes have a Detach, so each call names its class. Both run after the modal loop
  // has ended and while the dialog object still exists.
  dialog->CExpertControls::Detach();
  dialog->CTableAndSQLControls::Detach();
  return code;
}

int CreateDataModuleWithExpert(std::u16string& fileName, bool choicePage) {
  ISupports* module = ConstructForDesign(u"DATAMODULE");
  if (!module) return kExpertFailed;
  // Releases the module on each way out below, a thrown error included.
  struct Held {
    ISupports* object;
    ~Held() { object->Release(); }
  } held{module};
  // Declared after held, so it is destroyed first, while the module is still alive.
  CFormExpertInfo builder;
  const int code = RunDataModuleExpert(module, &builder, choicePage);
  // Any other end code goes back to the caller with nothing written.
  if (code != kExpertDesign && code != kExpertDataModuleRun) return code;
  if (fileName.empty()) {
    const std::optional<std::u16string> chosen = AskExpertFileName(kDataModuleSaveTitle, fileName, u".dmd");
    // Giving up the save dialog drops the module and all that the expert made.
    if (!chosen) return IDCANCEL;
    fileName = *chosen;
  }
  // What the expert made is the module's own, written as its children.
  AssignChildNameIds(module);
  MarkChildProperties(module, true);
  // The class name is derived from the file name, so this has to wait until the name is settled.
  const std::u16string className = DesignClassNameForFile(fileName, u"DataModule");
  std::string bytes;
  LocaleWideToNarrow(bytes, DesignFileText(module, className, false, fileName));
  WriteDesignFileText(fileName, bytes);
  AddFileToOpenProject(fileName);
  // Run: the written module is loaded as a program would load it, which
  // compiles it and opens its query; its errors are the engine's own.
  if (code == kExpertDataModuleRun)
    if (ISupports* loaded = data::LoadDataModuleFromFile(nullptr, fileName)) loaded->Release();
  return code;
}

namespace {

// CREATE and MODIFY DATAMODULE name [EXPERT [PROMPT]].
void OpDesignDataModule() {
  // Keeps bits 0x200, 0x80 and 0x40 of the operand word for the designer.
  const unsigned flags = OperandWord(1) & 0x2C0;
  // A free cell stands for a command without a name. The cell has to be read before VmDrop takes
  // it off the stack.
  const bool noName = Regs.sp->type == kTypeFree;
  std::u16string name = noName ? std::u16string() : ValueToText(*Regs.sp);
  VmDrop();
  name = TrimBlanks(name);
  if (!GetSetState().switches[kSetDesign]) RaiseError(kDesignToolsOff);
  // "orders" becomes "orders.dmd" and "orders.txt" stays as it is. An empty name stays empty,
  // which is how CreateDataModuleWithExpert knows that it must ask for one.
  if (!name.empty() && GetFileExtension(name) == std::u16string::npos) name += u".dmd";
  OpenDataModuleDesigner(name, flags, CreateDataModuleWithExpert);
  // The address of the next instruction, so that a restart from this point does not run the
  // command a second time.
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
}

}  // namespace

void RegisterDataModuleExpert() { RegisterOpcodeHandler(OP_MODIFY_DATAMODULE, OpDesignDataModule); }

}  // namespace vorn
