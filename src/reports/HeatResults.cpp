// Heat results: the heats flown so far with their results, of every pilot or
// of the one pilot the director names, printed on heat cards.
#include <string>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "reports/HeatReportJob.h"
#include "reports/ReportTexts.h"

namespace zelta {

bool AskHeatResultsPilots(ReportContext& ctx, HeatJob& job) {
  HALVORaceDoc& race = ctx.race;
  DetailPilotForm detail(static_cast<int>(race.pilots.size()));
  // A single pilot must be one with heats; otherwise the form comes back as it was.
  const bool chosen = ShowUntilConfirmed(detail, ctx.ui.detailPilot, ctx.prompter, [&]() {
    if (detail.AllPilots()) return FormCheck::Accept();
    const int n = detail.PilotNumber();
    if (n == 0) {
      ctx.prompter.Warning(Msg(report_text::kPilotZero));
      return FormCheck::Reopen(detail.Focus());
    }
    const HALVOPilot* pilot = race.PilotByNumber(n);
    const int ci = pilot != nullptr ? pilot->classIndex : -1;
    if (ci < 0 || ci >= kClassCount || race.matrix.ClassMatrix(ci).rounds.empty()) {
      ctx.prompter.Warning(Msg(report_text::kPilotNotMatrixed));
      return FormCheck::Reopen(detail.Focus());
    }
    job.singlePilot = n;
    return FormCheck::Accept();
  });
  if (!chosen) return false;
  job.kind = HeatReportKind::Results;
  job.title = zelta::Text(report_text::kTitleHeatResults);
  job.paper = zelta::Text(report_text::kPlainPaper);
  job.cardSize = "1";
  return true;
}

std::string HeatResultsPageName(const HALVORaceDoc& race, const HeatJob& job, int page) {
  const std::string base = RaceBaseName(race);
  if (const HALVOPilot* p = race.PilotByNumber(job.singlePilot); p != nullptr && job.singlePilot != 0) {
    const std::string first = SafeFileNamePart(p->firstName), last = SafeFileNamePart(p->lastName);
    return FormatText(report_text::kPilotResultsFile, base.c_str(), first.c_str(), last.c_str(), page);
  }
  return FormatText(report_text::kHeatResultsFile, base.c_str(), page);
}

}  // namespace zelta
