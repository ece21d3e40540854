/*
 * Offers a port and a network check box, and copies both back to the public fields only once the
 * port passes its range check.
 */
#include "live/ShareLiveForm.h"

#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "live/LiveTexts.h"

namespace zelta {

ShareLiveForm::ShareLiveForm(int p, bool all) : port(p), allNetworks(all) {
  caption_ = zelta::Text(live_text::kShareCaption);
  focus_ = kPort;
  // A port out of range, such as 80, shows as 8080.
  StoreInt(kPort, port >= kLowPort && port <= kHighPort ? port : kDefaultPort);
  SetSpinRange(kPort, kLowPort, kHighPort);
  StoreChecked(kAllNetworks, all);
}

FormCheck ShareLiveForm::Validate(Prompter& prompter) {
  KelDataExchange dx;
  int p = 0;
  if (!CheckIntRange(prompter, dx, kPort, kLowPort, kHighPort, p)) return Verdict(dx);
  port = p;
  allNetworks = Checked(kAllNetworks);
  return FormCheck::Accept();
}

}  // namespace zelta
