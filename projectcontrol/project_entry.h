// The entries of a project: folder entries, which sort the files in the
// view, and file entries, which the project file's [Contents] lists. One
// record with the operations of both kinds; the document owns its entries.
#pragma once
#include <string>
#include <vector>

namespace vorn::project {

class CProjectEntry {
 public:
  virtual ~CProjectEntry() = default;

  const std::string& GetName() const { return name_; }
  void SetName(std::string text) { name_ = std::move(text); }
  bool IsPending() const { return pending_; }
  void SetPending(bool pending) { pending_ = pending; }
  int GetImage() const { return image_; }
  void SetImage(int image) { image_ = image; }
  bool IsCustom() const { return custom_; }
  void SetCustom(bool custom) { custom_ = custom; }
  int GetLevel() const { return level_; }
  bool IsExpanded() const { return expanded_; }
  void SetExpanded(bool expanded) { expanded_ = expanded; }
  int GetOrder() const { return order_; }
  const std::vector<std::string>& GetExtensions() const { return extensions_; }
  void SetExtensions(const std::vector<std::string>& extensions) { extensions_ = extensions; }
  bool IsExcluded() const { return excluded_; }
  void SetExcluded(bool excluded) { excluded_ = excluded; }
  bool IsIncluded() const { return included_; }
  void SetIncluded(bool included) { included_ = included; }

  virtual bool IsFile() const = 0;
  virtual bool CanDelete() const = 0;
  // A folder's label: its name, and " (" the extension text ")" when it has extensions.
  virtual std::string GetLabel() const = 0;
  // A file's extension (project_paths.h FileExtension); a folder has none.
  virtual std::string GetExtension() const = 0;
  // A folder's extensions joined by ";", each after "*" when asked; files: empty.
  virtual std::string GetExtensionText(bool withStar) const = 0;

 protected:
  CProjectEntry(std::string name) : name_(std::move(name)) {}
  std::string name_;
  bool pending_ = false;
  int image_ = -1;
  bool custom_ = false;
  int level_ = -1;
  bool expanded_ = false;
  int order_ = 0;
  std::vector<std::string> extensions_;
  bool excluded_ = false;
  bool included_ = false;
};

class CProjectFileEntry final : public CProjectEntry {
 public:
  explicit CProjectFileEntry(std::string name) : CProjectEntry(std::move(name)) {}
  bool IsFile() const override { return true; }
  bool CanDelete() const override { return true; }
  std::string GetLabel() const override { return {}; }
  std::string GetExtension() const override;
  std::string GetExtensionText(bool) const override { return {}; }
};

class CProjectFolderEntry final : public CProjectEntry {
 public:
  CProjectFolderEntry(std::string name, std::vector<std::string> extensions, int level, bool expanded, int order,
                      bool custom);
  bool IsFile() const override { return false; }
  bool CanDelete() const override { return custom_; }
  std::string GetLabel() const override;
  std::string GetExtension() const override { return {}; }
  std::string GetExtensionText(bool withStar) const override;
};

}  // namespace vorn::project
