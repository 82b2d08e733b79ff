// One open file of the data layer, and the calls on names (rename, unlink, folder flush), all made
// through the file system in use (file_system.h). An interrupted call (EINTR) is made again; any other
// failure throws the GeneralError that names the file as the operator knows it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace wh {

class FileHandle {
  public:
    FileHandle() = default;
    // Opens `path` with the open flags `flags` (O_CLOEXEC is added); a file created is owner read/write.
    FileHandle(const std::filesystem::path& path, int flags, std::string displayName);
    // Creates a new empty temporary beside `target` (".<name>.XXXXXX", owner read/write only), open for
    // writing; Path() gives its name.
    static FileHandle Temporary(const std::filesystem::path& target, std::string displayName);
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    // A file not closed with Close() was given up on after a failure: it is closed, and the result of
    // that is of no more use.
    ~FileHandle();

    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }
    const std::string& DisplayName() const { return displayName_; }

    // Reads up to `count` bytes from `offset`; fewer only at the end of the file. Returns how many.
    std::size_t ReadAt(void* buffer, std::size_t count, off_t offset) const;
    // Everything from the file position to the end.
    std::string ReadRest() const;
    // Writes every byte (at `offset`, or at the file position).
    void WriteAt(const void* bytes, std::size_t count, off_t offset);
    void Write(std::string_view bytes);
    void Truncate(off_t length);
    off_t Size() const;
    // Makes what was written durable.
    void Flush();
    // Drops what the cache holds of the file where the system allows, so that what is read next comes
    // from the disk (a copy read back to be checked).
    void DropCache() const;
    // Closes the file; a failure to close is reported like any other.
    void Close();

  private:
    friend void SyncDirectory(const std::filesystem::path& directory, const std::string& displayName);

    int fd_ = -1;
    std::filesystem::path path_;
    std::string displayName_;
};

// Writes every byte to the descriptor at its file position (a file, or a pipe).
void WriteAllBytes(int fd, std::string_view bytes, const std::string& displayName);

// `from` takes the name `to`, replacing any file there.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                const std::string& displayName);
// `from` takes the name `to`, which must not exist yet (error 58 when it does): never replaces a file.
void RenameIntoFreeName(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::string& displayName);
// Removes the file; false when there was none.
bool RemoveFile(const std::filesystem::path& path, const std::string& displayName);
// Removes a temporary on the way out of a failure: should that fail too, the start-up clean-up finds it.
void RemoveFileQuietly(const std::filesystem::path& path) noexcept;
// Makes the folder (owner only); false when something of that name is there already.
bool MakeDirectory(const std::filesystem::path& path, const std::string& displayName);
// Removes the folder when it is empty; true when it is gone.
bool RemoveEmptyDirectory(const std::filesystem::path& path);
// Makes renames, removals and new names in `directory` durable. File systems that cannot flush a
// directory say EINVAL; that is no failure.
void SyncDirectory(const std::filesystem::path& directory, const std::string& displayName);
// True when something has the name `path` (a link is not followed).
bool PathExists(const std::filesystem::path& path, const std::string& displayName);

}  // namespace wh
