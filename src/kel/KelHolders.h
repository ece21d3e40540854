#pragma once
// Two plain data holders offered to other programs: the settings of a list
// view printed as a report, and the layout of a business-card-like box grid.
// The race program keeps their fields only; what the option bits, page indexes
// and box item types mean is up to the program that prints from them.
#include <string>
#include <string_view>

#include "kel/KelExport.h"

namespace zelta {

struct KelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const KelRect&) const = default;
};

class KEL_API CKelPrtCListViewReport {
 public:
  CKelPrtCListViewReport();
  virtual ~CKelPrtCListViewReport();

  unsigned GetOptions() const { return options_; }
  // Sets the title and adds the option bits to those already set.
  void SetTitle(std::string_view title, unsigned options) {
    title_ = title;
    options_ |= options;
  }
  void SetMaxStringLng(int length) { maxStringLng_ = length; }
  void SetSkipColNdx(int index) { skipColNdx_ = index; }
  void SetStartColNdx(int index) { startColNdx_ = index; }
  void SetStartRowNdx(int index) { startRowNdx_ = index; }
  void SetStartPageNdx(int index) { startPageNdx_ = index; }
  void SetEndPageNdx(int index) { endPageNdx_ = index; }
  void SetPageBreak(int pageBreak, std::string_view text) {
    pageBreak_ = pageBreak;
    pageBreakText_ = text;
  }
  int GetFontHeight() const { return fontHeight_; }
  void SetFontHeight(int height) { fontHeight_ = height; }
  void SetMinPagePerCent(int perCent) { minPagePerCent_ = perCent; }
  void SetJobName(std::string_view name) { jobName_ = name; }
  void SetUsableArea(const KelRect& area) { usableArea_ = area; }
  KelRect& GetUsableArea() { return usableArea_; }
  const KelRect& GetUsableArea() const { return usableArea_; }

  // Read-back of every field, so a printing program can use what was set.
  const std::string& GetTitle() const { return title_; }
  int GetMaxStringLng() const { return maxStringLng_; }
  int GetSkipColNdx() const { return skipColNdx_; }
  int GetStartColNdx() const { return startColNdx_; }
  int GetStartRowNdx() const { return startRowNdx_; }
  int GetStartPageNdx() const { return startPageNdx_; }
  int GetEndPageNdx() const { return endPageNdx_; }
  int GetPageBreak() const { return pageBreak_; }
  const std::string& GetPageBreakText() const { return pageBreakText_; }
  int GetMinPagePerCent() const { return minPagePerCent_; }
  const std::string& GetJobName() const { return jobName_; }

 private:
  unsigned options_ = 0;
  int maxStringLng_ = 0;
  int skipColNdx_ = 0;
  int startColNdx_ = 0;
  int startRowNdx_ = 0;
  int startPageNdx_ = 0;
  int endPageNdx_ = 0;
  int pageBreak_ = 0;
  int fontHeight_ = 0;
  int minPagePerCent_ = 0;
  std::string jobName_;
  std::string title_;
  std::string pageBreakText_;
  KelRect usableArea_;
};

// A card of up to 10 boxes, each of up to 8 columns. Every two-index accessor
// takes the box first and the column second. An index outside the card is
// ignored by the setters and reads as 0 (or no text) from the getters.
class KEL_API CKelBusCard {
 public:
  static constexpr int kMaxBoxes = 10;
  static constexpr int kMaxCols = 8;

  CKelBusCard();
  virtual ~CKelBusCard();

  void SetItemQuan(int count) { itemQuan_ = count; }
  int GetItemQuan() const { return itemQuan_; }

  int GetItemType(int box, int col) const { return In(box, col) ? itemType_[box][col] : 0; }
  void SetItemType(int box, int col, int type) {
    if (In(box, col)) itemType_[box][col] = type;
  }

  void SetBoxItemColQuan(int box, int count) {
    if (In(box)) boxColQuan_[box] = count;
  }
  int GetBoxItemColQuan(int box) const { return In(box) ? boxColQuan_[box] : 0; }

  // The texts are not copied: the caller keeps them alive as long as the card.
  void SetBoxItemColText(int box, int col, const char* text) {
    if (In(box, col)) colText_[box][col] = text;
  }
  const char* GetBoxItemColText(int box, int col) const {
    return In(box, col) ? colText_[box][col] : nullptr;
  }
  void SetBoxItemColTextFontFaceName(int box, int col, const char* face) {
    if (In(box, col)) colFace_[box][col] = face;
  }
  const char* GetBoxItemColTextFontFaceName(int box, int col) const {
    return In(box, col) ? colFace_[box][col] : nullptr;
  }

  void SetBoxRowRelativeHeight(int box, int height) {
    if (In(box)) rowHeight_[box] = height;
  }
  int GetBoxRowRelativeHeight(int box) const { return In(box) ? rowHeight_[box] : 0; }

  void SetBoxItemColRelativeWidth(int box, int col, int width) {
    if (In(box, col)) colWidth_[box][col] = width;
  }
  int GetBoxItemColRelativeWidth(int box, int col) const { return In(box, col) ? colWidth_[box][col] : 0; }

  void SetBoxItemColTextFontWeight(int box, int col, int weight) {
    if (In(box, col)) colWeight_[box][col] = weight;
  }
  int GetBoxItemColTextFontWeight(int box, int col) const { return In(box, col) ? colWeight_[box][col] : 0; }

  void SetBoxItemColTextJustify(int box, int col, int justify) {
    if (In(box, col)) colJustify_[box][col] = justify;
  }
  int GetBoxItemColTextJustify(int box, int col) const { return In(box, col) ? colJustify_[box][col] : 0; }

 private:
  static bool In(int box) { return box >= 0 && box < kMaxBoxes; }
  static bool In(int box, int col) { return In(box) && col >= 0 && col < kMaxCols; }

  int itemQuan_ = 0;
  int itemType_[kMaxBoxes][kMaxCols] = {};
  int boxColQuan_[kMaxBoxes] = {};
  const char* colText_[kMaxBoxes][kMaxCols] = {};
  const char* colFace_[kMaxBoxes][kMaxCols] = {};
  int rowHeight_[kMaxBoxes] = {};
  int colWidth_[kMaxBoxes][kMaxCols] = {};
  int colWeight_[kMaxBoxes][kMaxCols] = {};
  int colJustify_[kMaxBoxes][kMaxCols] = {};
};

}  // namespace zelta
