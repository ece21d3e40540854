/*
 * Carries the class offers, end round, start roll and inform choice between the public fields and
 * the controls. The caller fills the fields, Open writes them to the controls, and Validate reads
 * them back. Validate works on local copies and stores them at the very end, so a rejected entry
 * leaves the fields as they were.
 */
#include "matrix/CMatrixDlg.h"

#include <algorithm>

#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "matrix/MatrixTexts.h"

namespace zelta {

namespace {

// These four tables are indexed by class, in the order of ClassName and of classes. Index c must
// mean the same class in each, or a row would mix the controls of two classes.
constexpr int kCheckBoxes[kClassCount] = {CMatrixDlg::kBronze, CMatrixDlg::kSilver, CMatrixDlg::kGold};
constexpr int kBeginEdits[kClassCount] = {CMatrixDlg::kBronzeBegin, CMatrixDlg::kSilverBegin,
                                          CMatrixDlg::kGoldBegin};
constexpr int kBeginSpins[kClassCount] = {CMatrixDlg::kBronzeBeginSpin, CMatrixDlg::kSilverBeginSpin,
                                          CMatrixDlg::kGoldBeginSpin};
constexpr int kBeginLabels[kClassCount] = {CMatrixDlg::kBronzeLabel, CMatrixDlg::kSilverLabel,
                                           CMatrixDlg::kGoldLabel};

}  // namespace

CMatrixDlg::CMatrixDlg() {
  caption_ = zelta::Text(matrix_text::kMatrixCaption);
  focus_ = kContinue;
}

int CMatrixDlg::CheckBox(int classIndex) { return kCheckBoxes[classIndex]; }
int CMatrixDlg::BeginEdit(int classIndex) { return kBeginEdits[classIndex]; }
int CMatrixDlg::BeginSpin(int classIndex) { return kBeginSpins[classIndex]; }
int CMatrixDlg::BeginLabel(int classIndex) { return kBeginLabels[classIndex]; }

std::string CMatrixDlg::Label(int control) const {
  for (int c = 0; c < kClassCount; ++c) {
    if (control == kCheckBoxes[c]) return ClassName(c);
    if (control == kBeginLabels[c]) return zelta::Text(matrix_text::kBeginRound);
  }
  switch (control) {
    case kInform:
      return zelta::Text(matrix_text::kInformOfReasons);
    case kContinue:
      return zelta::Text(matrix_text::kContinue);
    case kCancelMatrix:
      return zelta::Text(matrix_text::kCancelMatrix);
    case kEndRound:
      return zelta::Text(matrix_text::kEndRound);
    case kStartRoll:
      return zelta::Text(matrix_text::kStartRollCount);
    default:
      return std::string();
  }
}

void CMatrixDlg::Open() {
  // Rebuilt on each opening from the offered classes only: begin rounds 3 and 5 give an end round
  // of at least 5, and a hidden class with 9 does not count.
  endMin = 1;
  for (int c = 0; c < kClassCount; ++c) {
    const ClassOffer& offer = classes[static_cast<size_t>(c)];
    for (int control : {kCheckBoxes[c], kBeginEdits[c], kBeginSpins[c], kBeginLabels[c]})
      SetVisible(control, !offer.hidden);
    StoreInt(kBeginEdits[c], offer.beginRound);
    if (offer.hidden) {
      StoreChecked(kCheckBoxes[c], false);
      continue;
    }
    // Every class offered starts checked, whatever the command proposed: the
    // director unchecks what is not to be built.
    StoreChecked(kCheckBoxes[c], true);
    endMin = std::max(endMin, offer.beginRound);
    SetSpinRange(kBeginEdits[c], offer.beginMin, offer.beginMax);
  }
  StoreInt(kEndRound, endRound);
  SetSpinRange(kEndRound, endMin, kMaxRound);
  StoreInt(kStartRoll, startRoll);
  SetSpinRange(kStartRoll, 1, kMaxStartRoll);
  // The field is cleared too, not just the box, so a hidden question reads as false even before
  // Validate runs.
  if (hideInform) inform = false;
  StoreChecked(kInform, inform);
  SetVisible(kInform, !hideInform);
}

FormCheck CMatrixDlg::Validate(Prompter& prompter) {
  KelDataExchange dx;
  std::array<bool, kClassCount> chosen{};
  // A class the dialog does not show is never built, whatever it held before.
  for (int c = 0; c < kClassCount; ++c)
    chosen[static_cast<size_t>(c)] = Visible(kCheckBoxes[c]) && Checked(kCheckBoxes[c]);
  const bool informChosen = Visible(kInform) && Checked(kInform);

  int end = 0, roll = 0;
  // Only read here, without a range: the lowest end round allowed depends on the begin rounds,
  // which are read further down.
  if (!CheckInt(prompter, dx, kEndRound, end)) return Verdict(dx);
  if (!CheckInt(prompter, dx, kStartRoll, roll)) return Verdict(dx);

  std::array<int, kClassCount> begin{};
  int largestBegin = 1;
  for (int c = 0; c < kClassCount; ++c) {
    const size_t i = static_cast<size_t>(c);
    // A class without a visible row keeps the begin round it was offered with.
    begin[i] = classes[i].beginRound;
    if (!Visible(kBeginEdits[c])) continue;
    // An unchecked class still has its number read, but its bounds do not apply and it does not
    // raise largestBegin.
    const bool ok = chosen[i] ? CheckIntRange(prompter, dx, kBeginEdits[c], classes[i].beginMin,
                                              classes[i].beginMax, begin[i])
                              : CheckInt(prompter, dx, kBeginEdits[c], begin[i]);
    if (!ok) return Verdict(dx);
    if (chosen[i]) largestBegin = std::max(largestBegin, begin[i]);
  }
  // With chosen begin rounds 2 and 4 the end round must be 4 to 64. With no class chosen
  // largestBegin stays 1, so 1 to 64 passes.
  if (!CheckIntRange(prompter, dx, kEndRound, largestBegin, kMaxRound, end)) return Verdict(dx);
  if (!CheckIntRange(prompter, dx, kStartRoll, 1, kMaxStartRoll, roll)) return Verdict(dx);

  for (int c = 0; c < kClassCount; ++c) {
    const size_t i = static_cast<size_t>(c);
    classes[i].selected = chosen[i];
    classes[i].beginRound = begin[i];
  }
  inform = informChosen;
  endMin = largestBegin;
  endRound = end;
  startRoll = roll;
  return FormCheck::Accept();
}

}  // namespace zelta
