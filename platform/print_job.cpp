#include "platform/print_job.h"

#include <cups/cups.h>

namespace vexa {

JobSubmitter& jobSubmitter() {
  static JobSubmitter submitter = submitToCups;
  return submitter;
}

JobOutcome submitToCups(const PrintJob& job) {
  int count = 0;
  cups_option_t* options = nullptr;
  for (const auto& [name, value] : job.options) count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
  const int id =
      cupsPrintFile2(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.file.c_str(), job.title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (id > 0) return {id, {}};
  const char* reason = cupsLastErrorString();
  return {0, reason && *reason ? reason : "no reason given"};
}

}  // namespace vexa
