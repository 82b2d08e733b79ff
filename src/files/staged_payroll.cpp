#include "files/staged_payroll.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "files/write_journal.h"
#include "framework/dated_folder.h"
#include "framework/file_handle.h"
#include "framework/general_error.h"
#include "framework/left_temporaries.h"
#include "framework/termination_deferred.h"

namespace wh {

namespace {

// Records are gathered up to this many bytes before they are written.
constexpr std::size_t kWriteSize = 64 * 1024;

}  // namespace

StagedPayroll::StagedPayroll(const SharedState& state, const DriveMap& drives)
    : state_(state), drives_(drives) {}

StagedPayroll::~StagedPayroll() {
    RemoveTemporaries(staged_);
}

StagedFile StagedPayroll::Stage(DataFile file) {
    const std::string displayName = DataFileName(state_, file);
    return StageFile(ResolveDosName(drives_, displayName), displayName);
}

StagedFile StagedPayroll::StageFile(const std::filesystem::path& target, const std::string& displayName) {
    StagedFile staged{displayName, target, {}};
    FileHandle temporary = FileHandle::Temporary(staged.target, staged.displayName);
    staged.temporary = temporary.Path();
    try {
        temporary.Close();
    } catch (const GeneralError&) {
        RemoveFileQuietly(staged.temporary);
        throw;
    }
    staged_.push_back(std::move(staged));
    return staged_.back();
}

void StagedPayroll::Retire(DataFile file) {
    retired_.push_back(file);
}

std::vector<std::filesystem::path> StagedPayroll::Commit() {
    // A request to end the program waits until the swap, or the putting back after a failure, is done.
    const TerminationDeferred deferred;
    // From here the temporaries belong to the swap: once its journal is in place, a crash leaves them to it.
    const std::vector<StagedFile> staged = std::exchange(staged_, {});
    std::vector<std::filesystem::path> folders;
    const auto abandon = [&] {
        RemoveTemporaries(staged);
        for (const std::filesystem::path& folder : folders)
            RemoveEmptyDirectory(folder);  // only when nothing is kept in it
    };
    std::vector<JournalStep> steps;
    try {
        steps = SwapSteps(staged, folders);
    } catch (const GeneralError&) {
        abandon();
        throw;
    }
    try {
        CommitJournaled(drives_.programDirectory, steps);
    } catch (const ChangeIncomplete&) {
        // What is left where is the next start's to put back; the temporaries are left to it as well.
        throw;
    } catch (const GeneralError&) {
        abandon();
        throw;
    }
    return folders;
}

// The renames of the swap: every file replaced (the targets that exist, and the files retired) moves
// aside into the replaced-<date>-<time> folder of its directory, made here; then the new files take their
// names. Each file replaced must be a file (or a link) that can be moved: anything else in the way fails
// the creation before any rename.
std::vector<JournalStep> StagedPayroll::SwapSteps(const std::vector<StagedFile>& staged,
                                                  std::vector<std::filesystem::path>& folders) const {
    std::vector<JournalStep> steps;
    std::map<std::filesystem::path, std::filesystem::path> folderOf;
    const auto moveAside = [&](const std::filesystem::path& path, const std::string& displayName) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) return;
            RaiseLastSystemError(displayName);
        }
        if (S_ISDIR(status.st_mode))
            RaiseSystemError(std::make_error_code(std::errc::is_a_directory), displayName);
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
            throw GeneralError(error_code::kPathFileAccessError, displayName, "not a file");
        steps.emplace_back(JournalRename{path, path.filename(), displayName});
    };
    for (const StagedFile& file : staged)
        moveAside(file.target, file.displayName);
    for (const DataFile file : retired_) {
        const std::string displayName = DataFileName(state_, file);
        moveAside(ResolveDosName(drives_, displayName), displayName);
    }
    for (JournalStep& step : steps) {
        auto& rename = std::get<JournalRename>(step);
        const std::filesystem::path directory = rename.from.parent_path();
        auto [found, isNew] = folderOf.try_emplace(directory);
        if (isNew) {
            found->second = MakeDatedFolder(directory, kReplacedFolderPrefix, rename.displayName);
            folders.push_back(found->second);
        }
        rename.to = found->second / rename.to;
    }
    for (const StagedFile& file : staged)
        steps.emplace_back(JournalRename{file.temporary, file.target, file.displayName});
    return steps;
}

void StagedPayroll::RemoveTemporaries(const std::vector<StagedFile>& staged) {
    for (const StagedFile& file : staged)
        RemoveFileQuietly(file.temporary);
}

RecordStream::RecordStream(const StagedFile& staged, std::size_t recordLength)
    : recordLength_(recordLength), file_(staged.temporary, O_WRONLY | O_TRUNC, staged.displayName) {
    pending_.reserve(kWriteSize + recordLength_);
}

void RecordStream::Append(ConstByteSpan record) {
    if (record.size() != recordLength_)
        throw std::invalid_argument("record of the wrong length for " + file_.DisplayName());
    pending_.insert(pending_.end(), record.begin(), record.end());
    ++written_;
    if (pending_.size() >= kWriteSize) WritePending();
}

void RecordStream::WritePending() {
    file_.Write(std::string_view(reinterpret_cast<const char*>(pending_.data()), pending_.size()));
    pending_.clear();
}

void RecordStream::Finish() {
    WritePending();
    file_.Flush();
    file_.Close();
}

}  // namespace wh
