// The form builder: CFormExpertInfo collects what an expert (or the BROWSE
// and EDIT forms, or a designer's opener) decided about a new form: the
// fields to show (Field objects of a rowset), the layout style, paging, the
// title, the scheme's colour texts and fonts, the data components; then
// PlaceControls puts real controls on the form window through the control
// registry:
//   style 0  columnar: a field a line, its label at the left (14 units
//            wide), the controls in one column;
//   style 1  one Grid filling the form, a column per field ("Column1"...);
//   style 2  rows: the label above its control, the fields side by side
//            until the usable width is reached, then a new row (style 3
//            the same on a wider form).
// Form units with a gap of 1.0; the first control at (1.0, 3.0), snapped
// to the design grid on designed forms (never on the system's viewer
// forms). With paging the controls that do not fit the height go to
// further pages and a TabBox at (0, 0) switches them; one page gives the
// form scrollBar 2. The title Text "TITLE" stands at (1.0, 0) on page 0.
// BuildForm places, marks the form designed and saves it (not a viewer
// form); OpenResult runs the saved form in a run context of its own.
// Callers: the form and data-module experts, the form designer's opener,
// the BROWSE and EDIT forms (SetRowset instead of a query).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

class CDefFormWind;
struct ISupports;
struct IControlContainer;

inline constexpr int32_t kLayoutColumnar = 0, kLayoutGrid = 1, kLayoutRows = 2, kLayoutRowsWide = 3,
                         kLayoutNone = 6;
inline constexpr unsigned kFormPageItemText = 31560;  // "Page " before a page's number

struct CustomButtonInfo {
  int32_t id = 0;
  std::u16string text;
  int32_t width = 0, height = 0;
  std::u16string code;
};
struct HomePageInfo {
  std::u16string texts[4];
};

// The builder's operations in slot order.
struct IFormExpertInfo {
  virtual ~IFormExpertInfo() = default;
  virtual bool BuildForm(CDefFormWind* window, const RECT* rect) = 0;              // 0
  virtual bool OpenResult(CDefFormWind* window, bool flag) = 0;                    // 1
  virtual void PlaceControls(CDefFormWind* window, const RECT* rect) = 0;          // 2
  virtual void AddObject(ISupports* object) = 0;                                   // 3
  virtual void AddCustomButton(const CustomButtonInfo& record) = 0;                // 4
  virtual void SetLayoutStyle(int32_t style) = 0;                                  // 5
  virtual void SetPaging(int32_t on) = 0;                                          // 6
  virtual void SetControlKindOption(int32_t value) = 0;                            // 7
  virtual void SetTitle(std::u16string_view text) = 0;                             // 8
  virtual ISupports* GetDataSource() = 0;                                          // 9
  virtual void SetDataSource(ISupports* query) = 0;                                // 10
  virtual ISupports* GetDatabase() = 0;                                            // 11
  virtual void SetDatabase(ISupports* database) = 0;                               // 12
  virtual void SetControlWindow(int32_t index, HWND window) = 0;                   // 13
  virtual void SetMailAddress(std::u16string_view text) = 0;                       // 14
  virtual void SetHomePageValue(int which, int32_t value) = 0;                     // 15 to 18 (which 1 to 4)
  virtual void AddHomePageFile(std::u16string_view file, std::u16string_view title) = 0;  // 19
  virtual void SetHomePageInfo(const HomePageInfo& record) = 0;                    // 20
  virtual void LoadSchemeTexts() = 0;                                              // 21
  // 22 to 35: the seven scheme texts (title, text, edit, push button,
  // shape, form, seventh) by index 0 to 6.
  virtual void SetSchemeText(int which, std::u16string_view text) = 0;
  virtual std::u16string GetSchemeText(int which) = 0;
  // 36 to 43: the four fonts (title, text, edit, push button) by index 0
  // to 3; the builder takes over the reference it is given.
  virtual void SetFont(int which, ISupports* font) = 0;
  virtual ISupports* GetFont(int which) = 0;
  virtual void FitFormToRect(CDefFormWind* window, const RECT& rect) = 0;          // 44
};

enum FormSchemeTextSlot : int {
  kBuilderTitleColors, kBuilderTextColors, kBuilderEditColors, kBuilderPushColors, kBuilderShapeColors,
  kBuilderFormColor, kBuilderSeventhText, kBuilderSchemeTextCount
};
enum FormFontSlot : int { kBuilderTitleFont, kBuilderTextFont, kBuilderEditFont, kBuilderPushFont, kBuilderFontCount };

class CFormExpertInfo final : public IFormExpertInfo {
 public:
  CFormExpertInfo();
  ~CFormExpertInfo() override;
  CFormExpertInfo(const CFormExpertInfo&) = delete;
  CFormExpertInfo& operator=(const CFormExpertInfo&) = delete;

  bool BuildForm(CDefFormWind* window, const RECT* rect) override;
  bool OpenResult(CDefFormWind* window, bool flag) override;
  void PlaceControls(CDefFormWind* window, const RECT* rect) override;
  void AddObject(ISupports* object) override;
  void AddCustomButton(const CustomButtonInfo& record) override { customButtons_.push_back(record); }
  void SetLayoutStyle(int32_t style) override { style_ = style; }
  void SetPaging(int32_t on) override { paging_ = on; }
  void SetControlKindOption(int32_t value) override { kindOption_ = value; }
  void SetTitle(std::u16string_view text) override { title_ = text; }
  ISupports* GetDataSource() override { return query_; }
  void SetDataSource(ISupports* query) override;
  ISupports* GetDatabase() override { return database_; }
  void SetDatabase(ISupports* database) override;
  void SetControlWindow(int32_t index, HWND window) override;
  void SetMailAddress(std::u16string_view text) override { mailAddress_ = text; }
  void SetHomePageValue(int which, int32_t value) override;
  void AddHomePageFile(std::u16string_view file, std::u16string_view title) override;
  void SetHomePageInfo(const HomePageInfo& record) override { homePage_ = std::make_unique<HomePageInfo>(record); }
  void LoadSchemeTexts() override;
  void SetSchemeText(int which, std::u16string_view text) override;
  std::u16string GetSchemeText(int which) override;
  void SetFont(int which, ISupports* font) override;
  ISupports* GetFont(int which) override;
  // The font texts ("Face, 12 bold") the controls take when no font
  // object was given (LoadSchemeTexts fills them from the scheme).
  void SetFontText(int which, std::u16string_view text);
  void FitFormToRect(CDefFormWind* window, const RECT& rect) override;

  // A rowset's language object to take the fields from instead of a
  // query's (the BROWSE and EDIT forms).
  void SetRowset(ISupports* rowset);

  // The single-control operations (the layout and the designer's drops).
  // Each answers the control's language object (the container holds it),
  // null when it could not be made.
  ISupports* AddTextControl(IControlContainer* container, double left, double top, double width,
                            std::u16string_view text, bool isTitle);
  ISupports* AddPushButton(IControlContainer* container, double left, double top, double width, double height,
                           int32_t page, std::u16string_view clickCode, unsigned stringId, std::u16string_view suffix);
  ISupports* AddImage(IControlContainer* container, double left, double top, int32_t page,
                      std::u16string_view imageSpec, int32_t alignment, std::u16string_view mouseCode);
  static void SetControlPageNo(ISupports* control, int32_t page);
  // False when the code does not compile (the event stays as it was). The
  // code is an expression, or with `statement` a statement (an assignment
  // given as an expression only compares its two sides).
  static bool SetEventCode(ISupports* control, std::u16string_view event, std::u16string_view code,
                           bool statement = false);
  // The first letter or digit of the text not yet used as an access key:
  // it is taken and its position answered; -1 when none is free.
  int ChooseAccessKey(std::u16string_view text);
  const std::u16string& UsedAccessKeys() const { return accessKeys_; }
  const std::vector<std::u16string>& HomePageFiles() const { return homeFiles_; }
  const std::vector<std::u16string>& HomePageTitles() const { return homeTitles_; }

  int32_t LayoutStyle() const { return style_; }
  int32_t PageCount() const { return pages_; }

 private:
  void Layout(CDefFormWind& window, const RECT* rect);
  ISupports* FieldSourceRowset();

  ISupports* query_ = nullptr;     // counted
  ISupports* database_ = nullptr;  // counted
  ISupports* rowset_ = nullptr;    // counted
  std::vector<ISupports*> objects_;  // counted
  int32_t style_ = kLayoutNone, paging_ = 0, kindOption_ = 0;
  std::u16string title_;
  std::u16string schemeTexts_[kBuilderSchemeTextCount];
  ISupports* fonts_[kBuilderFontCount] = {};
  std::u16string fontTexts_[kBuilderFontCount];
  std::u16string accessKeys_;
  std::vector<CustomButtonInfo> customButtons_;
  std::vector<std::u16string> homeFiles_, homeTitles_;
  std::unique_ptr<HomePageInfo> homePage_;
  std::u16string mailAddress_;
  int32_t homeValues_[4] = {};
  std::vector<HWND> controlWindows_;
  int32_t pages_ = 0;
};

}  // namespace vorn
