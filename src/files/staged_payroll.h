// The files of a new payroll (one created, or one restored from a backup) are written under temporary
// names beside the files they replace, and take their names only when every one of them is complete: a
// failure part way (a full disk, a drive that is not ready) removes the temporaries and leaves the payroll
// that was there as it was. The swap itself is all or nothing: the old files are moved aside into a folder
// replaced-<date>-<time> of their drive, and kept there, as the new ones take their names, all through the
// write journal, so that a failure or a crash leaves the old payroll whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/write_journal.h"
#include "framework/data_file_set.h"
#include "framework/file_handle.h"
#include "framework/random_file.h"
#include "framework/records.h"
#include "framework/shared_state.h"

namespace wh {

struct StagedFile {
    std::string displayName;          // B:PMF1.001, as the general error report names it
    std::filesystem::path target;     // the file it replaces (or becomes)
    std::filesystem::path temporary;  // where it is written meanwhile
};

class StagedPayroll {
  public:
    StagedPayroll(const SharedState& state, const DriveMap& drives);
    StagedPayroll(const StagedPayroll&) = delete;
    StagedPayroll& operator=(const StagedPayroll&) = delete;
    // Removes every temporary not yet put in place.
    ~StagedPayroll();

    // Creates an empty temporary (owner read/write only) for `file` on its drive. A drive that is not
    // ready and other OS failures throw GeneralError naming the file.
    StagedFile Stage(DataFile file);
    // The same for a file of the payroll outside its drive (STATUS.PAY), at `target`.
    StagedFile StageFile(const std::filesystem::path& target, const std::string& displayName);
    // `file`, when it is there, leaves with the payroll replaced and nothing takes its name: the new payroll
    // has no such file (the employee key index of a new payroll, which its first rebuild writes).
    void Retire(DataFile file);
    // Puts every temporary in place of its file, in the order staged, and makes the renames durable. The
    // files replaced and the files retired go into the folder replaced-<date>-<time> of their directory,
    // whose paths it returns. Before the first rename every file to be replaced is checked (a directory in
    // the way fails the change); a failure of the swap puts the old files back and removes the new ones,
    // then throws the GeneralError naming the file (ChangeIncomplete when they could not be put back:
    // the next start does it).
    std::vector<std::filesystem::path> Commit();

  private:
    std::vector<JournalStep> SwapSteps(const std::vector<StagedFile>& staged,
                                       std::vector<std::filesystem::path>& folders) const;
    static void RemoveTemporaries(const std::vector<StagedFile>& staged);

    const SharedState& state_;
    const DriveMap& drives_;
    std::vector<StagedFile> staged_;
    std::vector<DataFile> retired_;
};

// Writes the records of a staged random-access file in ascending order from record 1, gathering them so
// that the file is written in large pieces; Finish() writes the rest and flushes the file to disk. OS
// failures throw GeneralError naming the file.
class RecordStream {
  public:
    RecordStream(const StagedFile& staged, std::size_t recordLength);
    RecordStream(const RecordStream&) = delete;
    RecordStream& operator=(const RecordStream&) = delete;

    void Append(ConstByteSpan record);
    void Finish();
    long Written() const { return written_; }

  private:
    void WritePending();

    std::size_t recordLength_;
    FileHandle file_;
    std::vector<Byte> pending_;
    long written_ = 0;
};

}  // namespace wh
