#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/result.h"

namespace ovalbook {

// Every writer here that can fail gives a Result<void> whose failure's text is the reason alone
// ("it is a folder", "No space left on device"), for the caller to put into the message that
// names the file and says what was being written.

// What a save is told beyond its bytes, and what it tells back for the user to hear.
struct SaveDetails {
  // Where nothing is yet, the new file takes the owner, group and mode of this ordinary file (a
  // backup takes those of the file it keeps); when empty or not an ordinary file, the new-file
  // mode the user's umask gives.
  std::string newFileLike;
  // Set by a save that replaced a file with other names (hard links): the new file has only
  // the name saved to, the others still hold the old contents.
  bool splitHardLink = false;
};

// Replaces the file at target with bytes: they are written whole under a temporary name in the
// target's folder, flushed to the disk and renamed over the target, so the target is always
// either the old file or the complete new one. Only an ordinary file, or a name where nothing
// is yet, is replaced: a link is followed to the ordinary file it names and stays a link, and
// a link to nothing, a device, a pipe or a folder is refused, as is a file the user may not
// write. A replaced file keeps its mode, and its owner and group where the user may give them
// (the superuser saving another user's file leaves it theirs). The temporary file of an earlier
// save to the same target whose process was killed before it could remove it is removed first.
// Details, when given, are read and filled in.
Result<void> replaceFileWhole(const std::string& target, std::string_view bytes,
                              SaveDetails* details = nullptr);
// The same, for contents too large to hold whole: write writes them to the open temporary file,
// its failure's text the reason.
using WriteContents = std::function<Result<void>(int fd)>;
Result<void> replaceFileWholeWith(const std::string& target, const WriteContents& write,
                                  SaveDetails* details = nullptr);
// Writes all of bytes to fd; false, with errno set, when it could not.
bool writeAll(int fd, std::string_view bytes);

// Many files written into one folder (a web site). Done file by file, looking for what killed
// saves left would read the whole folder once per file, and flushing each file to the disk would
// wait on the disk twice per file. Instead: replaceFileWholeInBatch replaces each file whole (a
// reader sees the old file or the new one, never part) without flushing; removeAbandonedSaves
// then clears the folder, in one reading, of what killed saves of those files left; syncBatch
// flushes all of it to the disk at once, and only after that has the batch been written.
//
// A batch's files are the folder's own entries, written nowhere else: a link in a file's place
// is replaced by the file, never followed, and a folder, device or pipe there is refused.
Result<void> replaceFileWholeInBatch(const std::string& target, std::string_view bytes);
// Removes the ordinary files ".NAME.saving-PID-XXXXXX" in folder whose process has ended, for
// the NAMEs given (the files the batch wrote) only: a file of that form for any other name is
// not this batch's to remove.
void removeAbandonedSaves(const std::string& folder, const std::vector<std::string>& names);
Result<void> syncBatch(const std::string& folder);

// True for a device, a pipe or a socket, which output is written straight into.
bool writesStraight(const std::string& target);

// Output a command was told to write to a file: a device or a pipe (standard output named as
// /dev/stdout, say) gets the bytes straight, anything else goes through replaceFileWhole.
Result<void> writeOutputBytes(const std::string& target, std::string_view bytes);

// Temporary files and folders are named with their process, "PID-XXXXXX" after a fixed prefix
// (the X's as mkstemp and mkdtemp choose them), so that what a killed process left behind can
// be told apart and removed later. The process a name's rest gives, or nothing when the rest
// is not of that form.
std::optional<int> processNamedIn(std::string_view rest);
// True when that process of this machine has ended; a live one, even another user's, has not.
bool processHasEnded(int pid);

}  // namespace ovalbook
