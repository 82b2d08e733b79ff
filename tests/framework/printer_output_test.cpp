/*
 * Exercises the way of a printed document from its lines to a file or a print command. Text sent
 * to a PrintDocument becomes bytes, and DeliverDocument either keeps them under a name made from a
 * stamp and the title, or pipes them to the command of the destination. When the command fails,
 * the document is kept as a file after all, so the tests check the returned result together with
 * what is on disk. Splitting the command into words and forming the file name are also tested on
 * their own.
 */
#include "framework/printer_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "framework/general_error.h"
#include "support/passing_file_system.h"
#include "support/unprivileged.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a folder of its own and a small document whose bytes are "\fLINE 1\r\n": Send
// passes its text on as it is, while SendLine adds the line end.
class Delivery : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("wh-print-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are used again, so a folder left by a run that was stopped could have
        // the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        doc_.Send("\f");
        doc_.SendLine("LINE 1");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    PrintDocument doc_{"PAYROLL TABLES PRINT"};
};

TEST_F(Delivery, KeepsEachDocumentAsAPrivateFileOfItsOwn) {
    const PrintDestination destination{dir_ / "PRINT", ""};
    const DeliveryResult first = DeliverDocument(doc_, destination, "20261220-101500");
    // The same stamp and title a second time: the name is taken, so -2 goes before the extension
    // and the first document stays as it was.
    const DeliveryResult second = DeliverDocument(doc_, destination, "20261220-101500");
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.keptAs, dir_ / "PRINT" / "20261220-101500-PAYROLL-TABLES-PRINT.prn");
    EXPECT_EQ(second.keptAs, dir_ / "PRINT" / "20261220-101500-PAYROLL-TABLES-PRINT-2.prn");
    EXPECT_EQ(ReadAll(first.keptAs), "\fLINE 1\r\n");
    EXPECT_EQ(ReadAll(second.keptAs), "\fLINE 1\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(first.keptAs.c_str(), &st), 0);
    // Readable and writable by the owner only; the mask drops the file type bits, which st_mode
    // holds as well.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Looks, as each temporary is made and as it takes its name, whether the print folder is held for
// writing: then another session's clean-up of the folder would leave it alone.
class WatchingThePrintFolder final : public test::PassingFileSystem {
  public:
    explicit WatchingThePrintFolder(fs::path folder) : folder_(std::move(folder)) {}
    int MakeTemporary(char* pattern, int flags) override {
        // Looked up before the call is passed on, so the folder must already be held when the
        // temporary comes into being. A hold taken only afterwards would leave a moment in which a
        // clean-up could remove the file.
        held_.push_back(Held());
        return PassingFileSystem::MakeTemporary(pattern, flags);
    }
    int Rename(const char* from, const char* to, unsigned flags) override {
        held_.push_back(Held());
        return PassingFileSystem::Rename(from, to, flags);
    }
    const std::vector<bool>& Seen() const { return held_; }

  private:
    // Tries for the exclusive lock without waiting. A fresh opening of the folder competes with
    // the writer's lock even within one process, so a refusal means the folder is held. If the
    // lock is granted, the close gives it back and the probe leaves no trace. A folder that cannot
    // be opened counts as not held.
    bool Held() const {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0) ::close(fd);
        return held;
    }
    fs::path folder_;
    std::vector<bool> held_;
};

TEST_F(Delivery, ThePrintFolderIsHeldWhileADocumentIsWrittenThere) {
    const PrintDestination destination{dir_ / "PRINT", ""};
    fs::create_directories(destination.outputDirectory);
    WatchingThePrintFolder watching(destination.outputDirectory);
    ASSERT_TRUE(DeliverDocument(doc_, destination, "20261220-101500").ok);
    EXPECT_EQ(watching.Seen(), (std::vector<bool>{true, true}));  // the temporary made, then named
}

TEST_F(Delivery, AnUnusablePrintFolderIsNamedWithTheReason) {
    // A plain file stands where the first case needs a folder, so creating PRINT below it fails.
    std::ofstream(dir_ / "a-file") << "x";
    fs::create_directories(dir_ / "closed");
    const struct {
        fs::path folder;
        int code;
        std::string detail;
    } cases[] = {
        {dir_ / "a-file" / "PRINT", error_code::kPathNotFound,
         "the print folder cannot be created: Not a directory"},
        {"/proc/nope", error_code::kPathNotFound,
         "the print folder cannot be created: No such file or directory"},
        {dir_ / "closed", error_code::kPermissionDenied,
         "the print folder cannot be written: Permission denied"},
    };
    test::MakeReadOnlyForAll(dir_ / "closed");
    // The child without privileges must be able to pass through the test's own folder; otherwise
    // the cases would fail there and not at the folder they name.
    fs::permissions(dir_, fs::perms::all);
    for (const auto& c : cases) {
        // The report is checked in a child that file permissions hold for; it answers 0 when it matched.
        const int result = test::RunUnprivileged([&] {
            try {
                DeliverDocument(doc_, PrintDestination{c.folder, ""}, "s");
            } catch (const GeneralError& error) {
                return error.Code() == c.code && error.File() == c.folder.string() &&
                               error.Detail() == c.detail
                           ? 0
                           : 2;
            }
            // Answers 1 when no error was thrown and 2 when its code, file or detail differed, so
            // the number in a failure tells which it was.
            return 1;
        });
        EXPECT_EQ(result, 0) << c.folder << ": " << c.detail;
    }
    // The refused delivery must not leave a temporary behind either.
    EXPECT_TRUE(fs::is_empty(dir_ / "closed"));
}

TEST_F(Delivery, PipesToTheCommandWithoutAShell) {
    // The name has blanks and a semicolon in it. The single quotes in the command keep it one
    // word, and dd must receive that word unchanged to create a file of exactly this name.
    const fs::path out = dir_ / "printed; echo hacked";
    const PrintDestination destination{dir_ / "PRINT", "dd status=none 'of=" + out.string() + "'"};
    const DeliveryResult result = DeliverDocument(doc_, destination, "s");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(ReadAll(out), "\fLINE 1\r\n");
    // When the command takes the document, no copy is kept and the print folder is not even
    // created.
    EXPECT_FALSE(fs::exists(dir_ / "PRINT"));
}

TEST_F(Delivery, WhatTheCommandSaysStaysOffTheScreen) {
    const fs::path out = dir_ / "printed";
    const PrintDestination destination{
        dir_ / "PRINT", "sh -c 'echo request id is lp-1; echo warning >&2; cat > \"" + out.string() + "\"'"};
    // The screen is this process's standard output and error for the time of the delivery.
    const fs::path seen = dir_ / "screen";
    // Output still buffered from before would otherwise be written after the switch and turn up in
    // the captured file.
    std::fflush(nullptr);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    const int screen = ::open(seen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(screen, STDOUT_FILENO);
    ::dup2(screen, STDERR_FILENO);
    // Nothing is asserted until both streams are restored, because the text of a failure would go
    // into the captured file.
    const DeliveryResult result = DeliverDocument(doc_, destination, "s");
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    for (const int fd : {screen, savedOut, savedErr})
        ::close(fd);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(ReadAll(out), "\fLINE 1\r\n");
    EXPECT_EQ(ReadAll(seen), "");
}

TEST_F(Delivery, AFailingCommandKeepsTheDocument) {
    // The first command starts and reports failure, the second cannot be started at all; both must
    // end with the document kept.
    for (const char* command : {"false", "no-such-print-command-here"}) {
        const DeliveryResult result = DeliverDocument(doc_, PrintDestination{dir_ / "PRINT", command}, "s");
        EXPECT_FALSE(result.ok) << command;
        EXPECT_EQ(ReadAll(result.keptAs), "\fLINE 1\r\n") << command;
        // The message has to name the kept file, so that the operator can find it.
        EXPECT_NE(result.message.find(result.keptAs.filename().string()), std::string::npos);
    }
}

TEST(PrintDocument, BlanksPastTheLastColumnAreLeftOff) {
    const std::string full(80, 'x');
    // Only blanks beyond column 80 are dropped, and only at the end. In the last case 80 + 2 + 1 +
    // 1 = 84 columns are given and 83 are sent: the blanks before the y stay, the one after it
    // goes.
    const struct {
        std::string line;
        std::string sent;
    } cases[] = {
        {full + std::string(21, ' '), full},        // 101 columns, 21 of them trailing blanks
        {full + " ", full},                         // 81
        {"HEADING" + std::string(73, ' '), "HEADING" + std::string(73, ' ')},  // blanks within 80 stay
        {full + "  y ", full + "  y"},              // text past 80 is not cut: only the blanks after it
    };
    for (const auto& c : cases) {
        PrintDocument document("TEST");
        document.SendLine(c.line);
        EXPECT_EQ(document.Bytes(), c.sent + "\r\n") << c.line.size();
    }
}

TEST(SplitCommandWords, BlanksSeparateAndQuotesKeep) {
    EXPECT_EQ(SplitCommandWords("  lp -d office "), (std::vector<std::string>{"lp", "-d", "office"}));
    EXPECT_EQ(SplitCommandWords("lp -t \"Pay slips\" 'a b'"),
              (std::vector<std::string>{"lp", "-t", "Pay slips", "a b"}));
    // Empty quotes make an empty word, which is not the same as no word.
    EXPECT_EQ(SplitCommandWords("lp ''"), (std::vector<std::string>{"lp", ""}));
    EXPECT_TRUE(SplitCommandWords("   ").empty());
}

TEST(DocumentFileName, KeepsLettersAndDigitsOnly) {
    EXPECT_EQ(DocumentFileName("20261220-101500", "Company Details Print"),
              "20261220-101500-Company-Details-Print.prn");
    // The slash inside becomes a hyphen and the leading "../" adds nothing, so no part of a title
    // can lead out of the print folder.
    EXPECT_EQ(DocumentFileName("s", "../A/B"), "s-A-B.prn");
}

}  // namespace
}  // namespace wh
