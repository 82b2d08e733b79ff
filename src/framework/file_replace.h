// Replacing a file whole: the new contents go to a temporary beside it (owner read/write only), which
// is flushed and renamed over the old file, so that a crash or a full disk never leaves half a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/file_handle.h"

namespace wh {

// The whole contents of a file; OS failures throw GeneralError naming `displayName`.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& displayName);

// The mkstemp pattern of a temporary beside `target`: ".<name>.XXXXXX" in the same directory.
std::string TemporaryPattern(const std::filesystem::path& target);

// Six letters and digits chosen at random, as mkstemp puts them in place of XXXXXX: the unique part of a
// name chosen before the file or folder is made.
std::string UniqueSuffix();

// A name of TemporaryPattern's form beside `target` that no file has: for a temporary named (in a note or a
// journal) before it is made, which the start-up clean-up still knows as a temporary. OS failures throw
// GeneralError naming `displayName`.
std::filesystem::path FreeTemporaryPath(const std::filesystem::path& target, const std::string& displayName);

// Fails as writing the existing file `path` in place would: GeneralError 53 when it is missing, 70 when
// it may not be written (a read-only file is not replaced behind its back by a rename). Nothing changes.
void CheckWritable(const std::filesystem::path& path, const std::string& displayName);

// The new contents of `path` in a temporary beside it, flushed and closed, not yet in place; Path() of
// the handle names it. On a failure the temporary is removed again.
FileHandle WriteTemporaryFor(const std::filesystem::path& path, std::string_view contents,
                             const std::string& displayName);

// Writes `contents` over the existing file `path` itself and flushes it to disk: for a temporary of a
// change that nothing else knows yet (a file staged for a new payroll), which needs no temporary of its
// own. OS failures throw GeneralError naming `displayName`.
void WriteInPlace(const std::filesystem::path& path, std::string_view contents, const std::string& displayName);

// As ReplaceFileWhole, for a file where the operator chose (an export), which no clean-up of the payroll's
// folders looks at: the path of its temporary is first written to `note` in the program directory, so that
// the start-up clean-up finds the temporary when the program is killed before the file is in place; the
// note goes again once it is. A note that cannot be written (a program directory that may not be written)
// does not stop the file being written.
void ReplaceFileWholeNoted(const std::filesystem::path& path, std::string_view contents,
                           const std::string& displayName, const std::filesystem::path& note);

// Replaces `path` with `contents`. On any failure the temporary is removed, the old file stays as it was
// and GeneralError names `displayName`; once the rename is made the file is replaced, and no failure is
// reported after it. A request to end the program meanwhile waits until it is done.
void ReplaceFileWhole(const std::filesystem::path& path, std::string_view contents,
                      const std::string& displayName);

}  // namespace wh
