#include "common/text_file.h"

#include <algorithm>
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
    const std::size_t room = kMaxLineLength + 1 - line.size();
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
  // One character beyond the limit was kept so that a CR before LF is not a cut.
  if (!line.empty() && line.back() == '\r' && !cut) line.pop_back();
  if (line.size() > kMaxLineLength) {
    line.resize(kMaxLineLength);
    cut = true;
  }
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
