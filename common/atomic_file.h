#pragma once

// A file is written whole or not at all where a new file may replace it: the bytes go
// to a temporary file beside the target, which replaces the target only after a checked
// flush and close; a failed or abandoned write leaves no temporary file and the old
// target intact.
// A file the user has stays theirs: a link is followed to the file it names, a file
// the user may not write is refused, and only a plain file of the user's own with one
// link is replaced by a new one (which keeps its permission bits and group). A file
// with other links or another owner, one in a folder that forbids the temporary file,
// and one whose replacement the folder refuses are written in place: the whole content
// is gathered first, the space it needs is claimed, and then it goes over the file.
// A failure up to there leaves the old file whole. Past it the old bytes are being
// overwritten: a write that fails then cuts the file after the new bytes that reached
// it and says the file is damaged; a process killed then leaves the start of the new
// content followed by the rest of the old one (and, where the file grows, zeros or the
// new content's end).
// A command that makes its file empty when the file is chosen, before it has anything to
// write, names that file as made for the write: a write that fails or is abandoned before
// it touched the file takes the empty file away again, so nothing is left that was not
// there before. Where the chosen name is a link, the made file is the one it links to; the
// link stays. A command that holds its made file open knows it by that handle: where the name
// names another file by the time of the write (its link was pointed elsewhere), the write goes
// to that file and the made file is taken away whatever the write's outcome. A command that
// refuses before it begins the write (the binary export of a set whose X does not rise) leaves
// its empty file as made.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vexa {

// The empty file a command made for a write: where it was made (the end of the chosen name's
// links then) and which file it is, from the handle the command holds on it.
struct MadeFile {
  std::string path;
  std::uint64_t device = 0, inode = 0;
};

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // discards an uncommitted write

  // Creates the temporary file; false (with error()) when the target or its folder
  // refuses the write. `made`: the target (the file its links end at) is an empty file the
  // caller made for this write.
  bool begin(const std::string& target, bool made = false);
  // `made`: the file the caller made for this write, whichever file the target names now.
  bool begin(const std::string& target, const MadeFile& made);
  bool write(std::span<const std::uint8_t> bytes);
  bool write(std::string_view text);
  bool seek(std::int64_t offset);  // from the start; later writes go there
  // Flushes, closes and renames over the target (or writes it in place).
  bool commit();
  void discard();

  bool isOpen() const { return file_ != nullptr; }
  const std::string& target() const { return target_; }
  // The temporary file that will replace the target, for a writer that can only write by
  // name (a printer) and puts the whole content there itself; empty when written in place.
  const std::string& temporary() const { return temp_; }

  // Names the target and the reason of the first failure, and ends with what it left of the
  // file: fileState().
  const std::string& error() const { return error_; }
  // "The file is unchanged.", "The file was not created." or how the file is damaged.
  const std::string& fileState() const { return left_; }
  // What abandoning the write leaves before any old byte was overwritten: "The file is
  // unchanged.", "The file was not created." or, when an empty file made for the write
  // could not be taken away, "The file is left empty." (through a link: "The file it links
  // to, PATH, is left empty."); then, for a made file the target no longer named, "The file it
  // linked to when it was opened, PATH, was not created." or "..., is left empty."
  std::string untouchedState() const;

 private:
  bool start(const std::string& target, const MadeFile* made);
  std::string targetState() const;  // untouchedState() without the made file elsewhere
  std::string told(const std::string& left) const;
  bool fail(const char* what, int err);  // the target as it was
  bool failLeaving(const char* what, int err, const std::string& left);
  bool beginInPlace(int targetFd);
  bool commitInPlace();
  bool replaceInPlace(int refused);
  bool overwrite(int fd, std::string_view content);
  void takeAwayMade();
  void takeAwayElsewhere();

  std::FILE* file_ = nullptr;
  std::string target_;
  std::string path_;  // the file the target's links name
  std::string temp_;
  std::string error_;
  std::string left_;
  bool existed_ = false;
  // An empty target made for this write: Waiting until the write commits or is given up.
  enum class Made { No, Waiting, TakenAway, Kept } made_ = Made::No;
  std::uint64_t madeDevice_ = 0, madeInode_ = 0;
  // A made file that the target no longer names: taken away when the write ends, and what that
  // left told after what the write left of the target.
  MadeFile elsewhere_;
  std::string elsewhereLeft_;
  // In place: the content gathers in memory, then goes over the target's descriptor.
  int inPlaceFd_ = -1;
  char* buffer_ = nullptr;
  std::size_t bufferSize_ = 0;
  std::int64_t end_ = 0;  // the furthest byte written: a seek back does not shorten the file
};

// Takes away the empty file a command made at `path` for a write, only while `path` itself (never
// a link there) still names that very file (device, inode) and it is still empty: anything else
// there meanwhile stays (nullopt). Otherwise what is left: "The file was not created." or "The
// file is left empty."; told as "The file it links to, PATH, is left empty." when the name the
// user chose, `chosen`, is a link that ended at `path`.
std::optional<std::string> takeAwayMadeFile(const std::string& path, std::uint64_t device, std::uint64_t inode,
                                            const std::string& chosen = {});

// Follows the chain of symbolic links at `path` to the file it ends at (`path` itself when it is
// no link; a link that names nothing yet gives the name of the file it would make); false, with
// errno, when the chain cannot be read or does not end.
bool followLinks(std::string& path);

// Writes `content` as the whole new content of `path`; nullopt on success,
// otherwise a message naming the path and the reason, and what it left of the file.
// `made`: as for AtomicFile::begin.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view content,
                                               bool made = false);
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view content,
                                               const MadeFile& made);

}  // namespace vexa
