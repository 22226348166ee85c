#pragma once

// A print server of the test's own, on a socket in the test's scratch folder, that libcups talks
// to as to the machine's (CUPS_SERVER names the socket): it reads each IPP request as libcups
// encoded it, keeps it, and answers as the test says. It knows one queue; every other name is
// not found. No printer of the machine and no print system need be there.

#include <cups/cups.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vexa::test {

class FakePrintServer {
 public:
  struct Request {
    int operation = 0;
    std::string resource;
    std::vector<std::pair<std::string, std::string>> attributes;  // name, value as ippAttributeString gives it
  };
  // What Create-Job is answered: the job's number, or a status and its message.
  struct JobAnswer {
    int job = 0;
    ipp_status_t status = IPP_STATUS_OK;
    std::string message;
  };

  // How the server meets one operation (kEveryOperation: all of them) instead: with an HTTP
  // status and no IPP answer, as a server that refuses this client (401 asks for a password, as
  // CUPS does), or, with status 0, with no answer at all while the connection stays open.
  static constexpr int kEveryOperation = 0;
  struct Fault {
    int operation = -1;  // none
    int httpStatus = 0;
  };

  FakePrintServer(std::string socketPath, std::string queue, JobAnswer answer)
      : FakePrintServer(std::move(socketPath), std::move(queue), std::move(answer), Fault{-1, 0}) {}
  FakePrintServer(std::string socketPath, std::string queue, JobAnswer answer, Fault fault)
      : path_(std::move(socketPath)), queue_(std::move(queue)), answer_(std::move(answer)) {
    setFault(fault);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path_.c_str(), sizeof addr.sun_path - 1);
    ::unlink(path_.c_str());
    ok_ = listener_ >= 0 && path_.size() < sizeof addr.sun_path &&
          ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(listener_, 8) == 0;
    if (ok_) thread_ = std::thread([this] { serve(); });
  }
  ~FakePrintServer() { end(); }
  FakePrintServer(const FakePrintServer&) = delete;
  FakePrintServer& operator=(const FakePrintServer&) = delete;

  bool listening() const { return ok_; }

  // Stops serving: every connection is closed and the socket is gone, so that a call still
  // waiting on the server returns. Any thread may end it, and more than once.
  void end() {
    std::lock_guard lock(endMutex_);
    if (ended_) return;
    ended_ = true;
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : connections_) t.join();
    if (listener_ >= 0) ::close(listener_);
    ::unlink(path_.c_str());
  }

  // From the next request on (a server frozen while the print dialog is open, say).
  void setFault(const Fault& fault) {
    faultStatus_ = fault.httpStatus;
    faultOperation_ = fault.operation;
  }

  std::vector<Request> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // The bytes of every document sent.
  std::string documents() {
    std::lock_guard lock(mutex_);
    return documents_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      // libcups keeps a connection of its own for each kind of question: each is served apart.
      connections_.emplace_back([this, fd] {
        std::string pending;
        while (!stop_ && exchange(fd, pending)) {
        }
        ::close(fd);
      });
    }
  }

  // Bytes from the connection; false when it ended or the test is over.
  bool readSome(int fd, std::string& into) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      const int r = ::poll(&p, 1, 50);
      if (r == 0) continue;
      if (r < 0) return false;
      char buf[65536];
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) return false;
      into.append(buf, static_cast<std::size_t>(n));
      return true;
    }
    return false;
  }

  static bool sendAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  static std::string header(const std::string& head, const std::string& name) {
    std::string lower = head;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return {};
    const std::size_t from = head.find_first_not_of(' ', at + name.size() + 3);
    return head.substr(from, head.find("\r\n", from) - from);
  }

  // One HTTP request and its answer; false when the connection ended.
  bool exchange(int fd, std::string& pending) {
    std::string in = std::move(pending);
    pending.clear();
    std::size_t end;
    while ((end = in.find("\r\n\r\n")) == std::string::npos)
      if (!readSome(fd, in)) return false;
    const std::string head = "\r\n" + in.substr(0, end + 2);
    std::string rest = in.substr(end + 4);
    const std::string requestLine = in.substr(0, in.find("\r\n"));
    const std::size_t sp = requestLine.find(' ');
    const std::string resource = requestLine.substr(sp + 1, requestLine.find(' ', sp + 1) - sp - 1);
    if (header(head, "expect").starts_with("100") && !sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n")) return false;
    std::string body;
    if (header(head, "transfer-encoding") == "chunked") {
      for (;;) {
        std::size_t line;
        while ((line = rest.find("\r\n")) == std::string::npos)
          if (!readSome(fd, rest)) return false;
        const std::size_t size = std::strtoul(rest.substr(0, line).c_str(), nullptr, 16);
        while (rest.size() < line + 2 + size + 2)
          if (!readSome(fd, rest)) return false;
        body += rest.substr(line + 2, size);
        rest.erase(0, line + 2 + size + 2);
        if (size == 0) break;
      }
    } else {
      const std::size_t length = std::strtoul(header(head, "content-length").c_str(), nullptr, 10);
      while (rest.size() < length)
        if (!readSome(fd, rest)) return false;
      body = rest.substr(0, length);
      rest.erase(0, length);
    }
    pending = rest;
    // A printer description asked for by name: this printer has none.
    if (requestLine.starts_with("GET ")) return sendAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    const std::optional<std::string> reply = answer(resource, body);
    return !reply || sendAll(fd, *reply);
  }

  static std::string httpStatusLine(int status) {
    switch (status) {
      case 401: return "401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"CUPS\"";
      case 403: return "403 Forbidden";
      case 500: return "500 Internal Server Error";
      default: return std::to_string(status) + " Refused";
    }
  }

  struct Reader {
    const std::string* bytes;
    std::size_t at = 0;
  };
  static ssize_t readBytes(void* context, ipp_uchar_t* buffer, size_t bytes) {
    auto* r = static_cast<Reader*>(context);
    const std::size_t n = std::min(bytes, r->bytes->size() - r->at);
    std::memcpy(buffer, r->bytes->data() + r->at, n);
    r->at += n;
    return static_cast<ssize_t>(n);
  }
  static ssize_t writeBytes(void* context, ipp_uchar_t* buffer, size_t bytes) {
    static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(buffer), bytes);
    return static_cast<ssize_t>(bytes);
  }

  // The bytes that answer a request; none for a request left without an answer.
  std::optional<std::string> answer(const std::string& resource, const std::string& body) {
    ipp_t* request = ippNew();
    Reader reader{&body};
    const bool read = ippReadIO(&reader, readBytes, 1, nullptr, request) == IPP_STATE_DATA;
    Request seen;
    seen.operation = read ? ippGetOperation(request) : -1;
    seen.resource = resource;
    std::string printer;
    for (ipp_attribute_t* a = ippFirstAttribute(request); a; a = ippNextAttribute(request)) {
      if (!ippGetName(a)) continue;
      char value[1024];
      ippAttributeString(a, value, sizeof value);
      seen.attributes.emplace_back(ippGetName(a), value);
      if (std::strcmp(ippGetName(a), "printer-uri") == 0) printer = value;
    }
    const int id = read ? ippGetRequestId(request) : 1;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(seen);
      if (seen.operation == IPP_OP_SEND_DOCUMENT) documents_ += body.substr(reader.at);
    }
    ippDelete(request);
    const Fault fault{faultOperation_, faultStatus_};
    if (fault.operation == kEveryOperation || fault.operation == seen.operation) {
      if (fault.httpStatus == 0) return std::nullopt;
      return "HTTP/1.1 " + httpStatusLine(fault.httpStatus) + "\r\nContent-Length: 0\r\n\r\n";
    }

    const bool known = printer.ends_with("/printers/" + queue_) || resource.ends_with("/printers/" + queue_);
    ipp_t* response = ippNew();
    ippSetVersion(response, 2, 0);
    ippSetRequestId(response, id);
    ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
    ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, "en");
    ipp_status_t status = IPP_STATUS_OK;
    std::string message;
    switch (seen.operation) {
      case IPP_OP_GET_PRINTER_ATTRIBUTES:
        if (!known) {
          status = IPP_STATUS_ERROR_NOT_FOUND;
          message = "The printer or class does not exist.";
          break;
        }
        printerAttributes(response);
        break;
      case IPP_OP_CUPS_GET_PRINTERS:
        printerAttributes(response);
        break;
      case IPP_OP_CREATE_JOB:
      case IPP_OP_PRINT_JOB:
        if (!known) {
          status = IPP_STATUS_ERROR_NOT_FOUND;
          message = "The printer or class does not exist.";
        } else if (answer_.job > 0) {
          ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", answer_.job);
          ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
        } else {
          status = answer_.status;
          message = answer_.message;
        }
        break;
      case IPP_OP_SEND_DOCUMENT:
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", answer_.job);
        break;
      case IPP_OP_CUPS_GET_DEFAULT:
        status = IPP_STATUS_ERROR_NOT_FOUND;
        message = "No default destination.";
        break;
      default:
        break;
    }
    ippSetStatusCode(response, status);
    if (!message.empty())
      ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr, message.c_str());
    std::string bytes;
    ippWriteIO(&bytes, writeBytes, 1, nullptr, response);
    ippDelete(response);
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " + std::to_string(bytes.size()) +
           "\r\n\r\n" + bytes;
  }

  void printerAttributes(ipp_t* response) const {
    const std::string uri = "ipp://localhost/printers/" + queue_;
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, queue_.c_str());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri.c_str());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
    ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", nullptr,
                 "application/pdf");
  }

  std::string path_;
  std::string queue_;
  JobAnswer answer_;
  std::atomic<int> faultOperation_{-1};
  std::atomic<int> faultStatus_{0};
  int listener_ = -1;
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::mutex endMutex_;
  bool ended_ = false;
  std::thread thread_;
  std::vector<std::thread> connections_;  // the serving thread's own
  std::mutex mutex_;
  std::vector<Request> requests_;
  std::string documents_;
};

// Ends a server when the time given has come, unless it goes out of scope before: a print that
// waits on the server without the program's bound then returns, and its test can say so instead
// of waiting for ever.
class EndAt {
 public:
  EndAt(FakePrintServer& server, std::chrono::steady_clock::time_point when)
      : watch_([this, &server, when] {
          std::unique_lock lock(m_);
          if (cv_.wait_until(lock, when, [this] { return cancelled_; })) return;
          reached_ = true;
          lock.unlock();
          server.end();
        }) {}
  ~EndAt() {
    {
      std::lock_guard lock(m_);
      cancelled_ = true;
    }
    cv_.notify_all();
    watch_.join();
  }
  EndAt(const EndAt&) = delete;
  EndAt& operator=(const EndAt&) = delete;

  // The time came while the server was still wanted: it was ended.
  bool reached() const { return reached_; }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool cancelled_ = false;
  std::atomic<bool> reached_{false};
  std::thread watch_;
};

// A TCP port of this machine on which nothing listens: bound, so that no other program takes it,
// but not listening, so that a connection to it is refused.
class ClosedPort {
 public:
  ClosedPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
      port_ = ntohs(a.sin_port);
  }
  ~ClosedPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  int port() const { return port_; }  // 0: none could be had

 private:
  int fd_;
  int port_ = 0;
};

}  // namespace vexa::test
