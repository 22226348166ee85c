#include "common/text_file.h"

#include "common/free_read.h"
#include "common/text_code.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace vexa {

namespace {
constexpr std::size_t kBlock = 1 << 16;
}

TextReader::~TextReader() { close(); }

bool TextReader::open(const std::string& path) {
  close();
  path_ = path;
  lineNumber_ = 0;
  OpenResult r = openFile(path, OpenMode::MustExist);
  file_ = r.file;
  error_ = std::move(r.message);
  return file_ != nullptr;
}

void TextReader::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  pos_ = end_ = 0;
}

bool TextReader::rewind() {
  if (!file_) return false;
  if (std::fseek(file_, 0, SEEK_SET) != 0) {
    error_ = fileErrorText("Cannot rewind", path_, errno);
    return false;
  }
  std::clearerr(file_);
  lineNumber_ = 0;
  pos_ = end_ = 0;
  return true;
}

// The next block into the buffer; false at the end of the file or on an error.
bool TextReader::fill() {
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBlock);
  pos_ = 0;
  end_ = std::fread(buffer_.get(), 1, kBlock, file_);
  return end_ > 0;
}

std::int64_t TextReader::bytesLeft() const {
  if (!file_) return -1;
  const long at = std::ftell(file_);
  struct stat st{};
  if (at < 0 || ::fstat(::fileno(file_), &st) != 0) return -1;
  // The file stands past the block read ahead; its unread rest is still to come.
  return static_cast<std::int64_t>(st.st_size) - at + static_cast<std::int64_t>(end_ - pos_);
}

namespace {

// The first LF in [p, end), or null; eight characters at a time, without a call per line.
const char* findLineFeed(const char* p, const char* end) {
  constexpr std::uint64_t ones = 0x0101010101010101u, lf = 0x0A0A0A0A0A0A0A0Au;
  for (; end - p >= 8; p += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    const std::uint64_t x = chunk ^ lf;
    // Marks the zero bytes of x; a false mark lies only above a true one.
    const std::uint64_t zero = (x - ones) & ~x & (ones << 7);
    if (zero) return p + std::countr_zero(zero) / 8;
  }
  for (; p < end; ++p)
    if (*p == '\n') return p;
  return nullptr;
}

// Bytes held beyond the limit: enough to tell a CR before LF from a cut, and to see whether
// the letter at the limit ends within it.
constexpr std::size_t kLookAhead = kMaxCharacterBytes;

// The kept length of a line whose first `have` bytes are at hand, all of it when `whole`: a CR
// at its end goes; a line longer than `limit` is cut between whole letters.
std::size_t keptLength(const char* text, std::size_t have, bool whole, std::size_t limit, bool& cut) {
  std::size_t len = have;
  if (whole && len > 0 && text[len - 1] == '\r') --len;
  cut = !whole || len > limit;
  return cut ? wholeCharacters(std::string_view(text, len), limit) : len;
}

}  // namespace

LineStatus TextReader::readLine(std::string_view& line, std::string& storage) {
  if (file_ && pos_ < end_) {
    const char* from = buffer_.get() + pos_;
    if (const char* lf = findLineFeed(from, buffer_.get() + end_)) {
      const auto len = static_cast<std::size_t>(lf - from);
      bool cut = false;
      line = std::string_view(from, keptLength(from, len, true, maxLineLength_, cut));
      pos_ += len + 1;
      ++lineNumber_;
      return cut ? LineStatus::Cut : LineStatus::Ok;
    }
  }
  const LineStatus s = readLine(storage);
  line = storage;
  return s;
}

std::size_t TextReader::readPlainRows(std::size_t n, double* const* columns, std::size_t maxRows) {
  if (!file_) return 0;
  // The lines near the block's end are left to readLine, which reads on into the next block.
  std::size_t used = 0;
  const std::size_t rows = readPlainLines(buffer_.get() + pos_, end_ - pos_, n, columns, maxRows, used);
  pos_ += used;
  lineNumber_ += static_cast<std::int64_t>(rows);
  return rows;
}

LineStatus TextReader::readLine(std::string& line) {
  line.clear();
  if (!file_) {
    error_ = "Cannot read " + path_ + ": file not open";
    return LineStatus::Error;
  }
  bool any = false;
  bool cut = false;
  bool ended = false;  // at the LF
  while (!ended) {
    if (pos_ == end_ && !fill()) break;
    any = true;
    const char* from = buffer_.get() + pos_;
    const std::size_t left = end_ - pos_;
    const void* lf = std::memchr(from, '\n', left);
    const std::size_t len = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : left;
    const std::size_t room = maxLineLength_ + kLookAhead - line.size();
    line.append(from, std::min(len, room));
    if (len > room) cut = true;
    pos_ += lf ? len + 1 : len;
    ended = lf != nullptr;
  }
  if (!ended && std::ferror(file_)) {
    error_ = fileErrorText("Cannot read", path_, errno ? errno : EIO);
    line.clear();
    return LineStatus::Error;
  }
  if (!any) {
    error_ = "End of file in " + path_;
    return LineStatus::EndOfFile;
  }
  bool cutHere = false;
  line.resize(keptLength(line.data(), line.size(), !cut, maxLineLength_, cutHere));
  cut = cut || cutHere;
  ++lineNumber_;
  return cut ? LineStatus::Cut : LineStatus::Ok;
}

TextWriter::~TextWriter() { close(); }

bool TextWriter::open(const std::string& path, OpenMode mode, Share share) {
  close();
  path_ = path;
  error_.clear();
  if (mode == OpenMode::MustExist) {
    openStatus_ = OpenStatus::Failed;
    error_ = "Cannot open " + path + " for writing: not a writing mode";
    return false;
  }
  OpenResult r = openFile(path, mode, share);
  file_ = r.file;
  openStatus_ = r.status;
  error_ = std::move(r.message);
  return file_ != nullptr;
}

bool TextWriter::fail(int err) {
  if (error_.empty()) error_ = fileErrorText("Cannot write", path_, err ? err : EIO);
  return false;
}

bool TextWriter::write(std::string_view text) {
  if (!file_) return fail(EBADF);
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return fail(errno);
  return true;
}

bool TextWriter::writeLine(std::string_view line) { return write(line) && write("\n"); }

bool TextWriter::flush() {
  if (!file_) return fail(EBADF);
  if (std::fflush(file_) != 0) return fail(errno);
  return true;
}

bool TextWriter::close() {
  if (!file_) return error_.empty();
  std::FILE* f = file_;
  file_ = nullptr;
  const bool flushed = std::fflush(f) == 0;
  const int err = errno;
  const bool closed = std::fclose(f) == 0;
  if (!flushed) return fail(err);
  if (!closed) return fail(errno);
  return true;
}

}  // namespace vexa
