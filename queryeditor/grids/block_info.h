// The narrow column the where and having grids may show at their left:
// beside each visible row it writes the connective that joins the row to
// the rows above it, as the shown level's block operator implies ("AND"
// for ALL and NOT ALL, "OR" otherwise, and "NOT" before the first row of a
// negated block). The grid feeds it its row count, top row and operator
// and repaints it; setting the count or the top row alone repaints nothing.
#pragma once
#include <string>
#include <vector>

#include "host/os/gdi.h"
#include "host/os/user_types.h"

namespace vorn::queryeditor {

class TBlockOpInfo {
 public:
  TBlockOpInfo() = default;
  ~TBlockOpInfo();
  TBlockOpInfo(const TBlockOpInfo&) = delete;
  TBlockOpInfo& operator=(const TBlockOpInfo&) = delete;

  void Create(HWND parent, const RECT& bounds);
  HWND Handle() const { return hwnd_; }

  int HeaderHeight = 0;
  int RowLeft = 0;
  int RowHeight = 0;
  int RowCount() const { return rowCount_; }
  void SetRowCount(int count) { rowCount_ = count; }
  int Scroll() const { return scroll_; }
  void SetScroll(int row) { scroll_ = row; }
  const std::string& BlockCaption() const { return caption_; }
  void SetBlockCaption(const std::string& caption);
  const std::string& Connective() const { return connective_; }
  bool Negated() const { return negated_; }

  // The texts of the visible lines, top first, for a column `height`
  // pixels high: what the column paints.
  std::vector<std::string> LineTexts(int height) const;
  void Repaint();

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HDC hdc);
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  int rowCount_ = 0, scroll_ = 1;
  std::string caption_, connective_;
  bool negated_ = false;
};

}  // namespace vorn::queryeditor
