#pragma once

// What every fuzz target shares: the input split into scripted answers and file bytes,
// the invariant check that stops the run, and a scratch folder of this process.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>
#include <filesystem>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vexa::fuzz {

// A broken invariant is a fault like a crash: the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}
inline void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

// With VEXA_FUZZ_LAST_INPUT set (scripts/fuzz-pass), every input goes there before it runs: a
// process that ends without the fuzzer's report (a bare _Exit) still leaves the input that did it.
inline void keepAsLastInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = [] {
    const char* path = std::getenv("VEXA_FUZZ_LAST_INPUT");
    return path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }();
  if (fd < 0) return;
  const bool kept = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
  check(kept, "the input is kept before it runs");
}

// The first bytes answer the dialogs, so that every branch of a reader gets explored;
// the rest is the file.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size, std::size_t answerBytes)
      : answers_(reinterpret_cast<const char*>(data), size < answerBytes ? size : answerBytes),
        file_(reinterpret_cast<const char*>(data) + answers_.size(), size - answers_.size()) {
    keepAsLastInput(data, size);
  }
  // Answer k (0 when the input is shorter).
  unsigned answer(std::size_t k) const {
    return k < answers_.size() ? static_cast<unsigned char>(answers_[k]) : 0u;
  }
  std::string_view file() const { return file_; }

 private:
  std::string_view answers_;
  std::string_view file_;
};

// The file's lines without their '\n' (a last line without one kept).
inline std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Inputs that got past the reader's first refusal, said on the way out: scripts/fuzz-pass fails
// a target whose harness let too few through (one that rejects everything tests nothing).
struct AcceptedInputs {
  std::size_t count = 0;
  ~AcceptedInputs() { std::fprintf(stderr, "vexa-fuzz accepted inputs: %zu\n", count); }
};
inline AcceptedInputs acceptedInputs;
inline void accepted() { ++acceptedInputs.count; }

// Texts a user might type into a dialog's edit field, picked by an answer byte.
inline const char* typedText(unsigned k) {
  static const char* const texts[] = {"1", "0", "-1", "2.5", "1E308", "-1E308", "", "abc",
                                      "1E-308", "100000", "NaN", "0.01", "3", "  7 ", "1,2", "9999999999"};
  return texts[k % (sizeof texts / sizeof texts[0])];
}

// A folder of this process for targets whose reader takes a path. Its name has the same length
// in every run: the coverage the fuzzer steers by counts the path's characters too.
inline const std::filesystem::path& scratchDir() {
  static const std::filesystem::path dir = [] {
    char name[32];
    std::snprintf(name, sizeof name, "vexa_fuzz_%07ld", static_cast<long>(::getpid()));
    auto d = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratchDir(), ec);
    });
    return d;
  }();
  return dir;
}

inline std::string writeScratch(const std::string& name, std::string_view bytes) {
  const std::string path = (scratchDir() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  check(f != nullptr, "scratch file opens");
  if (!bytes.empty()) check(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(), "scratch file written");
  std::fclose(f);
  return path;
}

}  // namespace vexa::fuzz
