#include "platform/print_job.h"

#include <cups/cups.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vexa {

JobSubmitter& jobSubmitter() {
  static JobSubmitter submitter = submitToCups;
  return submitter;
}

namespace {

std::string lastReason() {
  const char* reason = cupsLastErrorString();
  return reason && *reason ? reason : "no reason given";
}

// libcups says this itself when the server stopped answering or never did.
bool unanswered(ipp_status_t status) {
  return status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

// Why no answer came. libcups keeps no useful text when it cannot connect at all, so a server on
// this machine's socket is tried once more for the system's own reason.
std::string unansweredReason() {
  // A server that takes the connection and says nothing leaves libcups no error of its own.
  const char* text = cupsLastErrorString();
  const std::string reason = text && *text && std::strcmp(text, std::strerror(0)) != 0 ? text : "no answer came";
  const char* server = cupsServer();
  sockaddr_un address{};
  if (!server || server[0] != '/' || std::strlen(server) >= sizeof address.sun_path) return reason;
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, server);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return reason;
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  const int err = errno;
  ::close(fd);
  return connected ? reason : std::strerror(err);
}

}  // namespace

JobOutcome submitToCups(const PrintJob& job) {
  // The server is asked for the queue first: libcups answers a job for an unknown queue with the
  // same status as a server that is not there, and the user is told which it was.
  char uri[1024];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   job.queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  JobOutcome outcome;
  if (!response) {
    outcome = {0, unansweredReason(), true};
  } else if (ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    outcome = {0, lastReason(), unanswered(ippGetStatusCode(response))};
  } else {
    int count = 0;
    cups_option_t* options = nullptr;
    for (const auto& [name, value] : job.options) count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const int id =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.file.c_str(), job.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    outcome = id > 0 ? JobOutcome{id, {}} : JobOutcome{0, lastReason(), unanswered(cupsLastError())};
  }
  ippDelete(response);
  return outcome;
}

}  // namespace vexa
