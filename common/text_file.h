#pragma once

// Text files read line by line, 256 bytes per line unless a reader asks for more, and text
// files written line by line (the log file stays open and is appended to).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "common/file_open.h"

namespace vexa {

// The bytes of a line that a reader keeps unless it asks for another count; a longer line is
// cut between whole letters (text_code.h).
inline constexpr std::size_t kMaxLineLength = 256;

enum class LineStatus {
  Ok,
  Cut,  // the line was longer than the reader's limit; the rest was dropped
  EndOfFile,
  Error,
};

class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::size_t maxLineLength) : maxLineLength_(maxLineLength) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  // Opens an existing file, shared with other programs.
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  bool rewind();
  // The next line without its end (LF or CR LF), at most maxLineLength bytes.
  // A last line without an end still counts; `line` is empty at EndOfFile and Error.
  LineStatus readLine(std::string& line);
  // The same line as a view: into the read-ahead block when the line lies whole in it,
  // else into `storage`. The view holds until the next read.
  LineStatus readLine(std::string_view& line, std::string& storage);
  // The next lines while each holds n plain numbers as readPlainLine (free_read.h) takes them and
  // lies whole in the block read ahead: the numbers go to columns[0..n-1][row], at most maxRows
  // rows. Gives the lines read; the line that stopped it is still to be read (and may have left
  // values in the row after them).
  std::size_t readPlainRows(std::size_t n, double* const* columns, std::size_t maxRows);
  // Lines read since the open or the last rewind.
  std::int64_t lineNumber() const { return lineNumber_; }
  // Bytes after the last line read; -1 when unknown.
  std::int64_t bytesLeft() const;
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  bool fill();

  std::size_t maxLineLength_ = kMaxLineLength;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
  std::int64_t lineNumber_ = 0;
  // Read ahead in blocks: a million-line file is read without a call per character.
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0, end_ = 0;
};

class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter();

  // mode CreateOrReplace or Append.
  bool open(const std::string& path, OpenMode mode, Share share = Share::DenyNone);
  OpenStatus openStatus() const { return openStatus_; }
  bool isOpen() const { return file_ != nullptr; }
  bool write(std::string_view text);
  bool writeLine(std::string_view line);
  bool flush();
  // Checked close: false when buffered lines could not be written.
  bool close();
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  bool fail(int err);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
  OpenStatus openStatus_ = OpenStatus::Failed;
};

}  // namespace vexa
