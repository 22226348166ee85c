#include "fit/log_file.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/blanks.h"
#include "common/file_open.h"
#include "common/paths.h"
#include "common/records.h"
#include "common/write_seam.h"
#include "fit/fit_words.h"
#include "fit/log_lines.h"
#include "formats/openutfil.h"
#include "platform/menus.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

constexpr int kFileMenu = 1;
constexpr int kLogItem = 5;

// Unit 14.
struct LogUnit {
  std::mutex mutex;
  std::FILE* file = nullptr;
};

LogUnit& logUnit() {
  static LogUnit u;
  return u;
}

std::string text(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + '\n';
  return s;
}

// The log's stream keeps nothing buffered, so that no byte of a failed block can reach the
// file after it was cut back.
std::FILE* unbuffered(std::FILE* f) {
  if (f) std::setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

// Appends `bytes` and forces them to the disk; on failure the file is cut back to its
// length before, and the message gives the reason and what the file then holds. `made`: the
// file the open made empty for this write, which a failure takes away again.
std::optional<std::string> appendWhole(std::FILE* f, const std::string& bytes, const std::string& name,
                                       const std::optional<MadeFile>& made = std::nullopt) {
  const int fd = ::fileno(f);
  const off_t before = ::lseek(fd, 0, SEEK_END);
  if (writeBytes(f, bytes) && ::fsync(fd) == 0) return std::nullopt;
  const int err = errno ? errno : EIO;
  std::clearerr(f);
  std::string left = "The file is unchanged.";
  if (before < 0 || ::ftruncate(fd, before) != 0) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    left = before >= 0 && end > before
               ? "The file is damaged: it ends with the first " + std::to_string(end - before) + " of the " +
                     std::to_string(bytes.size()) + " bytes of the last result."
               : "The file may be damaged.";
  } else if (made && before == 0) {
    left = takeAwayMadeFile(made->path, made->device, made->inode, name).value_or(left);
  }
  return fileErrorText("Cannot write", name, err) + ". " + left;
}

void writeFailed(const std::string& reason) {
  const std::string name(trimRight(records().logstate.LOGNAME));
  messageBox("Write Error", "Could not write the last result to the log file " + name + " (" + reason + ")");
}

// Logging off, with its check mark, unless the user asked for this one write.
void loggingOff(int MODE) {
  if (MODE == 1) return;
  records().logstate.LOGON = false;
  modifyMenuState(kFileMenu, kLogItem, MenuState::Unchecked);
}

// The file the open made, known by the handle the open holds: the name may name another
// file by now.
std::optional<MadeFile> madeFile(const OpenedLog& opened) {
  struct stat held{};
  if (opened.made.empty() || !opened.file || ::fstat(::fileno(opened.file), &held) != 0) return std::nullopt;
  return MadeFile{opened.made, static_cast<std::uint64_t>(held.st_dev), static_cast<std::uint64_t>(held.st_ino)};
}

}  // namespace

bool startLog(OpenedLog opened, int MODE) {
  LOGSTATE& ls = records().logstate;
  const std::string header = text(logHeader(records()));
  const std::string name(trimRight(ls.LOGNAME));
  std::optional<std::string> failure;
  const std::optional<MadeFile> made = madeFile(opened);
  std::FILE* file = unbuffered(opened.file);
  if (opened.APPEND) {
    failure = appendWhole(file, header, name, made);
  } else if ((failure = made ? writeFileAtomically(name, header, *made) : writeFileAtomically(name, header))) {
  } else {
    // The old log's handle goes only once the new one holds its lock.
    OpenResult again = openFile(name, OpenMode::Append, Share::DenyWrite);
    std::fclose(file);
    file = unbuffered(again.file);
    if (!file) failure = again.message;
  }
  if (failure) {
    if (file) std::fclose(file);
    writeFailed(*failure);
    loggingOff(MODE);
    return false;
  }
  LogUnit& u = logUnit();
  std::lock_guard lock(u.mutex);
  u.file = file;
  ls.LOGOPEN = true;
  return true;
}

void closeLogFile() {
  LogUnit& u = logUnit();
  std::lock_guard lock(u.mutex);
  if (u.file) std::fclose(u.file);
  u.file = nullptr;
  records().logstate.LOGOPEN = false;
}

void W2LOGFILE(int MODE) {
  Records& r = records();
  LOGSTATE& ls = r.logstate;
  if (!ls.LOGOPEN) {
    ls.LOGNAME = withExtension(r.inputchoice.DATAFILE, "log");
    int KIND = 2;
    OpenedLog opened;
    OPENUTFIL(kLogUnit, ls.LOGNAME, KIND, &opened);
    if (KIND < 0) {
      loggingOff(MODE);
      return;
    }
    if (!startLog(opened, MODE)) return;
  }
  const std::string block = text(logBlock(r, fitWords().FITCHI2));
  std::optional<std::string> failure;
  {
    LogUnit& u = logUnit();
    std::lock_guard lock(u.mutex);
    const std::string name(trimRight(ls.LOGNAME));
    // No byte was written: the file is as it was, or not there.
    struct stat st{};
    failure = u.file ? appendWhole(u.file, block, name)
                     : fileErrorText("Cannot write", name, EBADF) + ". " +
                           (::stat(name.c_str(), &st) == 0 ? "The file is unchanged." : "The file was not created.");
  }
  if (failure) {
    closeLogFile();
    writeFailed(*failure);
    loggingOff(MODE);
    return;
  }
  ls.LOGWRITTEN = true;
}

}  // namespace vexa
