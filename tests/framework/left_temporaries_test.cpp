// The start-up clean-up: what a session or a backup stopped by a kill leaves is removed, and nothing that
// only looks like it.
#include "framework/left_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/scratch_directory.h"
#include "support/suite_run.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Every path under `directory`, relative to it (folders end in "/").
std::set<std::string> Tree(const fs::path& directory) {
    // Folders get a trailing slash so that a comparison of two trees also tells a folder from a
    // file of the same name.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(directory))
        names.insert(entry.path().lexically_relative(directory).string() + (entry.is_directory() ? "/" : ""));
    return names;
}

// Makes the parent folders as well, so a test can name a file in a folder that does not exist yet.
void Put(const fs::path& path) {
    fs::create_directories(path.parent_path());
    PutFileBytes(path, "x");
}

// A writer's lock on a file or folder, as the suite holds it on a temporary it is writing.
class Held {
  public:
    // The lock belongs to this opening of the path, so code under test that opens the same path
    // again is refused even though it runs in the same process. Opening for reading is enough for
    // flock and is the way that also works on a folder.
    explicit Held(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << path;
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0) << path;
    }
    // A copy would close the same descriptor twice, and the first close would already end the
    // lock.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    // Closing the only descriptor of this opening also releases the lock, so the path counts as
    // being written exactly as long as the object lives.
    ~Held() { ::close(fd_); }

  private:
    int fd_;
};

TEST(LeftTemporaries, OnlyTheSuitesOwnNamesAreRecognised) {
    enum Kind { None, Data, Print, BackupFolder };
    // A data temporary is a dot, the name of a known file, another dot and six letters or digits.
    // So .PMF1.001.Ab12Cd is one, while .PMF1.001.Ab12C has five characters at its end and
    // .PMF1.001.Ab-2Cd has a hyphen among them. Letter case in the known name does not matter, as
    // .codets.001.zzzzzz shows. A print temporary needs the date, the time and a .prn or .pdf
    // ending before the six characters.
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {".PMF1.001.Ab12Cd", Data},
        {".codets.001.zzzzzz", Data},
        {".STATUS.PAY.a1B2c3", Data},
        {".PMFKEY.002.000000", Data},
        {".wageharbour.state.Ab12Cd", Data},
        {".wageharbour.backup.Ab12Cd", Data},
        {".wageharbour.export.Ab12Cd", Data},
        {"..CODETS.001.Ab12Cd.Xy34Zw", Data},  // a temporary of a temporary, as earlier versions left them
        {"..SMPRATES.001.Ab12Cd.Xy34Zw", Data},
        {"PMF1.001", None},
        {".PMF1.001", None},
        {".PMF1.001.Ab12C", None},
        {".PMF1.001.Ab-2Cd", None},
        {".notes.txt.Ab12Cd", None},
        {"..notes.txt.Ab12Cd.Xy34Zw", None},
        {".PMF10.001.Ab12Cd", None},
        {"..Ab12Cd", None},
        {".Ab12Cd", None},
        {".wageharbour.toml.Ab12Cd", None},
        {".wageharbour.journal.Ab12Cd", None},
        {".20261220-143005-PAYROLL-TABLES.prn.Ab12Cd", Print},
        {".20261220-143005-EMPLOYEE-LIST-2.pdf.q1W2e3", Print},
        {".20261220-143005-.prn.Ab12Cd", Print},
        {"20261220-143005-PAYROLL-TABLES.prn", None},
        {".20261220-143005-PAYROLL-TABLES.prn", None},
        {".20261220-143005-PAYROLL TABLES.prn.Ab12Cd", None},
        {".20261220-143005-PAYROLL.txt.Ab12Cd", None},
        {".2026122-143005-PAYROLL.prn.Ab12Cd", None},
        {".20261220_143005-PAYROLL.prn.Ab12Cd", None},
        {".report.prn.Ab12Cd", None},
        {".payroll-Ab12Cd", BackupFolder},
        {".payroll-000000", BackupFolder},
        {"payroll-Ab12Cd", None},
        {".payroll-Ab12C", None},
        {".payroll-Ab12Cd7", None},
        {".payroll-20270101-034000", None},
        {"payroll-20270101-034000", None},
    };
    // Each name is put to all three tests, so a name of one kind must also be refused by the other
    // two.
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeftTemporary(c.name), c.kind == Data) << c.name;
        EXPECT_EQ(IsLeftPrintTemporary(c.name), c.kind == Print) << c.name;
        EXPECT_EQ(IsBackupTemporaryFolder(c.name), c.kind == BackupFolder) << c.name;
    }
}

TEST(LeftTemporaries, TheCleanUpRemovesWhatTheSuiteLeftAndNothingElse) {
    ScratchDirectory home;
    const fs::path print = home / "PRINT";
    // One sample or more for each place that is cleaned: the home folder itself, a drive folder
    // below it, and the print folder.
    const std::vector<std::string> left = {
        ".STATUS.PAY.Ab12Cd",
        ".wageharbour.state.Ab12Cd",
        ".wageharbour.backup.Ab12Cd",
        "C/.PMF1.001.Ab12Cd",
        "C/..CODETS.001.Ab12Cd.Xy34Zw",
        "C/.PMFKEY.001.Zz99Zz",
        "PRINT/.20261220-143005-PAYROLL-TABLES.prn.Ab12Cd",
        "PRINT/.20261220-143005-EMPLOYEE-LIST-2.pdf.q1W2e3",
    };
    // Names that differ from a temporary in one point, real files, and temporaries of the right
    // form in a folder where that form is not looked for.
    const std::vector<std::string> kept = {
        "STATUS.PAY",
        "wageharbour.toml",
        "C/PMF1.001",
        "C/.PMF1.001",
        "C/.notes.txt.Ab12Cd",
        "C/.PMF1.001.Ab12C",
        "C/replaced-20270101-000000/PMF1.001",
        "PRINT/20261220-143005-PAYROLL-TABLES.prn",
        "PRINT/.report.prn.Ab12Cd",
        "PRINT/.20261220-143005-PAYROLL.txt.Ab12Cd",
        "PRINT/.20261220-143005-PAYROLL-TABLES.prn",
        "PRINT/.PMF1.001.Ab12Cd",  // the print folder is no drive: only printouts are cleaned there
        "D/.PMF1.001.Ab12Cd",  // a folder of a drive letter that is kept elsewhere by the settings
    };
    for (const std::string& name : left)
        Put(home / name);
    for (const std::string& name : kept)
        Put(home / name);
    // This folder is missing from the expected tree below because it is to be removed, while its
    // sibling ending in 000000 holds a file and stays.
    fs::create_directories(home / "C/replaced-20270101-000001");  // empty: a creation stopped early
    fs::create_directories(home / "C/.PMF2.001.Ab12Cd");          // a folder, not a temporary file
    // Stays although it is empty: emptiness alone is no reason for the clean-up to remove a
    // folder.
    fs::create_directories(home / "elsewhere");

    // Drive D is mapped away from the home folder, so the folder D below home is no drive folder
    // here and its file has to survive.
    const DriveMap drives{home.Path(), {{'D', home / "elsewhere"}}};
    RemoveLeftTemporaries(drives, print);

    // Tree lists folders as entries of their own, so the folders around the kept files have to be
    // added to the list of files.
    std::set<std::string> expected = {"C/", "PRINT/", "D/", "elsewhere/", "C/replaced-20270101-000000/",
                                      "C/.PMF2.001.Ab12Cd/"};
    expected.insert(kept.begin(), kept.end());
    // Comparing the whole tree catches a temporary that was missed as well as a file that was
    // wrongly removed.
    EXPECT_EQ(Tree(home.Path()), expected);
}

// The print folder may be shared by the sessions of several payrolls: while one of them writes a
// printout there, no temporary of that folder is taken for one a crash left.
TEST(LeftTemporaries, ThePrintFolderIsCleanedWhenNoPrintoutIsBeingWritten) {
    ScratchDirectory home;
    const fs::path temporary = home / "PRINT/.20261220-143005-PAYROLL-TABLES.prn.Ab12Cd";
    Put(temporary);
    {
        // Stands for another session in the middle of a printout. The same clean-up is called
        // inside and after this block, so the hold is the only difference between the two results.
        const PrintoutBeingWritten writing(home / "PRINT");
        RemoveLeftTemporaries(DriveMap{home.Path(), {}}, home / "PRINT");
        EXPECT_TRUE(fs::exists(temporary));
    }
    RemoveLeftTemporaries(DriveMap{home.Path(), {}}, home / "PRINT");
    EXPECT_FALSE(fs::exists(temporary));
}

// The start of the suite cleans the print folder the settings name, the default one or another.
TEST(LeftTemporaries, TheStartCleansThePrintFolderOfTheSettings) {
    ScratchDirectory scratch;
    const fs::path home = scratch / "home";
    fs::create_directory(home);
    // The demonstration data is set up in a run of its own before any temporary is planted, so
    // this run cannot be the one that removes them.
    ASSERT_EQ(test::RunBinary({"--demo", home.string(), "--keys", "-"}), 0);
    const std::string left = ".20261220-143005-PAYROLL-TABLES.prn.Ab12Cd";
    const std::string kept = ".20261220-143005-PAYROLL-TABLES.txt.Ab12Cd";
    // The first folder is the default and needs no setting; the second lies outside the home
    // folder and is reached only through printer.output.
    for (const fs::path& folder : {home / "PRINT", scratch / "shared"}) {
        SCOPED_TRACE(folder.string());
        Put(folder / left);
        Put(folder / kept);
        const std::vector<std::string> setting =
            folder == home / "PRINT" ? std::vector<std::string>{}
                                     : std::vector<std::string>{"--set", "printer.output=" + folder.string()};
        const test::SuiteRun run = test::RunSuiteBinary(home, "", setting);
        EXPECT_EQ(run.exitStatus, 0) << run.errors;
        EXPECT_FALSE(fs::exists(folder / left));
        EXPECT_TRUE(fs::exists(folder / kept));
    }
}

TEST(LeftTemporaries, TheNotedBackupFolderGoesWhenItHoldsOnlyWhatABackupWrites) {
    // The note holds the folder's path and a line end. Without the line end the path may itself be
    // incomplete and could name a different folder, so nothing is removed on the strength of it.
    // With a complete note the folder must still have the name of a temporary and hold nothing but
    // files a backup writes: one notes.txt or one inner folder is enough to keep it.
    const struct {
        const char* what;
        std::string folder;  // in the destination
        std::vector<std::string> files;
        std::string noteEnd;  // after the folder's path
        bool removed;
    } cases[] = {
        {"a backup stopped part way", ".payroll-Ab12Cd", {"PMF1.001", "pmf2.001", "STATUS.PAY"}, "\n", true},
        {"a backup stopped at the end", ".payroll-Ab12Cd", {"PMF1.001", "SHA256SUMS"}, "\n", true},
        {"an empty one", ".payroll-Ab12Cd", {}, "\n", true},
        {"a file no backup writes", ".payroll-Ab12Cd", {"PMF1.001", "notes.txt"}, "\n", false},
        {"a folder inside", ".payroll-Ab12Cd", {"PMF1.001", "C/PMF1.001"}, "\n", false},
        {"a backup that was completed", "payroll-20270101-034000", {"PMF1.001", "SHA256SUMS"}, "\n", false},
        {"a note cut short", ".payroll-Ab12Cd", {"PMF1.001"}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory home;
        const fs::path folder = home / "backups" / c.folder;
        // Made here and not left to Put, because the case without files needs the folder too.
        fs::create_directories(folder);
        for (const std::string& name : c.files)
            Put(folder / name);
        PutFileBytes(home / kBackupNoteName, folder.string() + c.noteEnd);
        RemoveLeftTemporaries(DriveMap{home.Path(), {}}, home / "PRINT");
        EXPECT_EQ(fs::exists(folder), !c.removed);
        // The note goes in every case, even when the folder it names is kept, so the next start
        // does not consider that folder again.
        EXPECT_FALSE(fs::exists(home / kBackupNoteName));
    }
}

TEST(LeftTemporaries, TheNotedTemporaryOfAnExportGoesAndNothingElse) {
    enum class Kind { File, Folder, Link };
    // The export's folder belongs to the user, so the note alone is not enough: the path must also
    // have a temporary's name and be a plain file. For example .staff.csv lacks the six final
    // characters and is kept, although the note names it.
    const struct {
        const char* what;
        std::string name;  // in the folder of the export
        Kind kind;
        std::string noteEnd;  // after the path
        bool removed;
    } cases[] = {
        {"the temporary of an export stopped part way", ".staff.csv.Ab12Cd", Kind::File, "\n", true},
        {"a file of another name", "staff.csv", Kind::File, "\n", false},
        {"a hidden file whose name is no temporary's", ".staff.csv", Kind::File, "\n", false},
        {"a folder of such a name", ".staff.csv.Ab12Cd", Kind::Folder, "\n", false},
        {"a link of such a name", ".staff.csv.Ab12Cd", Kind::Link, "\n", false},
        {"a note cut short", ".staff.csv.Ab12Cd", Kind::File, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory home;
        const fs::path path = home / "exports" / c.name;
        // A neighbour that must survive each case; it is also the target of the link below.
        Put(home / "exports" / "kept.csv");
        switch (c.kind) {
            case Kind::File:
                Put(path);
                break;
            case Kind::Folder:
                fs::create_directories(path);
                break;
            case Kind::Link:
                // The target is relative to the link's own folder, so the link leads to an
                // existing plain file. A test that followed links would take it for a temporary.
                fs::create_symlink("kept.csv", path);
                break;
        }
        PutFileBytes(home / kExportNoteName, path.string() + c.noteEnd);
        RemoveLeftTemporaries(DriveMap{home.Path(), {}}, home / "PRINT");
        // symlink_status looks at the link itself and not at its target, so a link that had been
        // removed would be noticed although kept.csv is still there.
        EXPECT_EQ(fs::symlink_status(path).type() != fs::file_type::not_found, !c.removed);
        EXPECT_TRUE(fs::exists(home / "exports" / "kept.csv"));
        EXPECT_FALSE(fs::exists(home / kExportNoteName));
    }
}

TEST(LeftTemporaries, ABackupRemovesOnlyTheFoldersThatNoBackupIsWriting) {
    ScratchDirectory dest;
    // In turn: a temporary folder nobody holds, one that is locked below, a completed backup, and
    // a name with seven characters at its end where six are needed.
    for (const char* name : {".payroll-Ab12Cd", ".payroll-Cd34Ef", "payroll-20270101-034000", ".payroll-Ab12Cd7"}) {
        fs::create_directories(dest / name);
        Put(dest / name / "PMF1.001");
    }
    Put(dest / ".payroll-Qw12Er");  // a file of such a name is no folder of a backup
    // Lives to the end of the test, so the lock is in force during the clean-up and that folder is
    // passed over.
    const Held writing(dest / ".payroll-Cd34Ef");
    RemoveLeftBackupFolders(dest.Path());
    // Only .payroll-Ab12Cd and the file in it are gone.
    EXPECT_EQ(Tree(dest.Path()),
              (std::set<std::string>{".payroll-Cd34Ef/", ".payroll-Cd34Ef/PMF1.001", "payroll-20270101-034000/",
                                     "payroll-20270101-034000/PMF1.001", ".payroll-Ab12Cd7/",
                                     ".payroll-Ab12Cd7/PMF1.001", ".payroll-Qw12Er"}));
}

}  // namespace
}  // namespace wh
