#include "platform/print_job.h"

#include <cups/cups.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/file_open.h"

namespace vexa {

JobSubmitter& jobSubmitter() {
  static JobSubmitter submitter = submitToCups;
  return submitter;
}

std::chrono::milliseconds& printServerPatience() {
  static std::chrono::milliseconds patience{15000};
  return patience;
}

namespace {

// While print calls of this thread find no server, Vexa's own still ask the one named before.
thread_local int tNoServer = 0;
thread_local std::string tServer;

struct Server {
  std::string host;  // a name, an address, or the path of a socket
  int port = 0;
};

Server server() {
  if (tNoServer == 0) return {cupsServer(), ippPort()};
  const std::size_t colon = tServer.rfind(':');
  if (tServer.starts_with('/') || colon == std::string::npos) return {tServer, ippPort()};
  return {tServer.substr(0, colon), std::atoi(tServer.c_str() + colon + 1)};
}

}  // namespace

std::string printServerName() {
  const Server s = server();
  return s.host.starts_with('/') ? s.host : s.host + ":" + std::to_string(s.port);
}

namespace {

using Clock = std::chrono::steady_clock;

std::string lastReason() {
  const char* reason = cupsLastErrorString();
  return reason && *reason ? reason : "no reason given";
}

std::string seconds(std::chrono::milliseconds t) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(t.count()) / 1000.0);
  return text;
}

std::string nameNotFound(int err, const std::string& host) {
  switch (err) {
    case EAI_NONAME:
    case EAI_NODATA: return "no computer is known by the name " + host;
    case EAI_AGAIN: return "the name " + host + " could not be looked up now";
    case EAI_SYSTEM: return errnoText(errno);
    default: return "the name " + host + " could not be looked up";
  }
}

struct Reach {
  bool connected = false;
  bool timedOut = false;  // the server took no connection within the patience
  std::string reason;     // why it was not reached
};

// Whether a connection to the server can be made, and why not. libcups keeps no reason of its own
// when it cannot connect (its text is that of a later, unrelated call), so the server's addresses
// are tried once here. A name is looked up within the resolver's own bounds.
Reach reach(const std::string& host, int port, std::chrono::milliseconds patience) {
  const Clock::time_point deadline = Clock::now() + patience;
  std::vector<std::pair<sockaddr_storage, socklen_t>> addresses;
  if (host.starts_with('/')) {
    sockaddr_un local{};
    if (host.size() >= sizeof local.sun_path) return {false, false, errnoText(ENAMETOOLONG)};
    local.sun_family = AF_UNIX;
    std::memcpy(local.sun_path, host.c_str(), host.size() + 1);
    sockaddr_storage a{};
    std::memcpy(&a, &local, sizeof local);
    addresses.emplace_back(a, static_cast<socklen_t>(sizeof local));
  } else {
    // An IPv6 address is written in brackets before its port.
    const std::string name = host.starts_with('[') && host.ends_with(']') ? host.substr(1, host.size() - 2) : host;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int err = ::getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (err != 0) return {false, false, nameNotFound(err, name)};
    for (const addrinfo* a = found; a; a = a->ai_next) {
      sockaddr_storage s{};
      std::memcpy(&s, a->ai_addr, std::min<std::size_t>(a->ai_addrlen, sizeof s));
      addresses.emplace_back(s, a->ai_addrlen);
    }
    ::freeaddrinfo(found);
  }
  int last = EADDRNOTAVAIL;
  for (auto& [address, length] : addresses) {
    const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      last = errno;
      continue;
    }
    int err = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ? 0 : errno;
    if (err == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int ready;
      do {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left)));
      } while (ready < 0 && errno == EINTR);
      socklen_t size = sizeof err;
      if (ready == 0) err = ETIMEDOUT;
      else if (ready < 0) err = errno;
      else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &size) != 0) err = errno;
    }
    ::close(fd);
    if (err == 0) return {true, false, {}};
    last = err;
  }
  return {false, last == ETIMEDOUT, errnoText(last)};
}

int giveUp(http_t*, void*) { return 0; }

// A connection of its own to the server, on which every wait ends after the patience.
struct Connection {
  http_t* http = nullptr;
  Connection(const std::string& host, int port, std::chrono::milliseconds patience)
      : http(httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          static_cast<int>(patience.count()), nullptr)) {
    if (http) httpSetTimeout(http, static_cast<double>(patience.count()) / 1000.0, giveUp, nullptr);
  }
  ~Connection() {
    if (http) httpClose(http);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
};

// libcups gives no response for an HTTP refusal (401, 403, 500) either: only where the
// connection brought no HTTP answer at all did the server not answer.
bool unanswered(http_t* http) { return httpGetStatus(http) < HTTP_STATUS_OK; }

std::string whyUnanswered(http_t* http, std::chrono::milliseconds patience) {
  const int err = httpError(http);
  if (err == ETIMEDOUT) return "no answer came within " + seconds(patience);
  return err != 0 ? errnoText(err) : "no answer came";
}

const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// A socket that cannot exist: a path through a file.
constexpr const char* kNowhere = "/dev/null/no-print-server";

}  // namespace

void noPasswordPrompts() { cupsSetPasswordCB2(noPassword, nullptr); }

NoPrintServer::NoPrintServer() {
  if (tNoServer == 0) tServer = printServerName();
  ++tNoServer;
  cupsSetServer(kNowhere);
}

NoPrintServer::~NoPrintServer() {
  if (--tNoServer == 0) cupsSetServer(tServer.c_str());
}

ServerCheck checkPrintServer() {
  noPasswordPrompts();
  const auto [host, port] = server();
  const std::chrono::milliseconds patience = printServerPatience();
  ServerCheck check{ServerCheck::Kind::Answered, printServerName(), {}};
  const Reach r = reach(host, port, patience);
  if (!r.connected) {
    check.kind = r.timedOut ? ServerCheck::Kind::Silent : ServerCheck::Kind::Unreachable;
    check.reason = r.timedOut ? "no connection within " + seconds(patience) : r.reason;
    return check;
  }
  const Connection link(host, port, patience);
  if (!link.http) return {ServerCheck::Kind::Unreachable, check.server, "no connection could be made"};
  ipp_t* response = cupsDoRequest(link.http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  if (!response && unanswered(link.http)) {
    const bool waited = httpError(link.http) == ETIMEDOUT;
    check.kind = waited ? ServerCheck::Kind::Silent : ServerCheck::Kind::Unreachable;
    check.reason = whyUnanswered(link.http, patience);
  }
  ippDelete(response);
  return check;
}

JobOutcome submitToCups(const PrintJob& job) {
  noPasswordPrompts();
  const auto [host, port] = server();
  const std::chrono::milliseconds patience = printServerPatience();
  const std::string name = printServerName();
  const Reach r = reach(host, port, patience);
  if (!r.connected) return {0, r.reason, true, name};
  const Connection link(host, port, patience);
  if (!link.http) return {0, "no connection could be made", true, name};
  // The server is asked for the queue first: libcups answers a job for an unknown queue with the
  // same status as a server that is not there, and the user is told which it was.
  char uri[1024];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", port, "/printers/%s",
                   job.queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* response = cupsDoRequest(link.http, request, "/");
  // Not taken: for want of an answer, or with the server's reason for refusing.
  const auto notTaken = [&] {
    return unanswered(link.http) ? JobOutcome{0, whyUnanswered(link.http, patience), true, name}
                                 : JobOutcome{0, lastReason(), false, name};
  };
  JobOutcome outcome;
  if (!response) {
    outcome = notTaken();
  } else if (ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    outcome = {0, lastReason(), false, name};
  } else {
    int count = 0;
    cups_option_t* options = nullptr;
    for (const auto& [option, value] : job.options)
      count = cupsAddOption(option.c_str(), value.c_str(), count, &options);
    const int id = cupsPrintFile2(link.http, job.queue.c_str(), job.file.c_str(), job.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    outcome = id > 0 ? JobOutcome{id, {}, false, name} : notTaken();
  }
  ippDelete(response);
  return outcome;
}

}  // namespace vexa
