/*
 * Runs fake modules through RunSuite and checks how control passes between them and how a run
 * ends. Each fake reports to a global journal, and most hold an OpenFile whose lifetime is
 * counted, so the tests can see both the order of the starts and whether files were closed in
 * between. The modules talk to each other through the shared state alone: CHILD sets a flag that
 * makes MENU end the system on its second start. The globals outlive a test, so SetUp resets them.
 */
#include "shared/module_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/write_journal.h"
#include "framework/consoles.h"
#include "framework/module_halted.h"
#include "framework/scratch_directory.h"
#include "support/stopped_change.h"

namespace wh {
namespace {

// What the fake modules did, in order.
std::vector<std::string> journal;
// Number of OpenFile objects alive now; it must be back at 0 whenever a run is over.
int openFiles = 0;

// Stands for a module's open data files: closed when the module ends, however it ends.
struct OpenFile {
    OpenFile() { ++openFiles; }
    ~OpenFile() { --openFiles; }
    // A copy would not be counted on construction but would be on destruction, which would drive
    // the count below the truth.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

// Called after the module has made its own OpenFile, so open=1 means that the module before has
// closed its file; open=2 would show one left open.
void Note(const std::string& module, const ModuleContext& context) {
    journal.push_back(module + " open=" + std::to_string(openFiles) + " flag=" + context.state.IndexFlag +
                      " factor=" + std::to_string(context.printTitleFactor));
}

// MENU hands over to CHILD and then, started again, ends the system; CHILD changes the shared state and
// goes back to its parent; HALT stops itself; KEYS waits for a key the script does not have.
NextModule Menu(ModuleContext& context) {
    OpenFile file;
    Note("MENU", context);
    // The flag tells the two starts apart: N on the first hands over to CHILD, Y on the second
    // ends with status 7.
    if (context.state.IndexFlag == "Y") return NextModule::EndSystem(7);
    return NextModule::HandOver("CHILD");
}

NextModule Child(ModuleContext& context) {
    OpenFile file;
    Note("CHILD", context);
    context.state.IndexFlag = "Y";
    return NextModule::ExitToParent();
}

NextModule Orphan(ModuleContext& context) {
    Note("ORPHAN", context);
    return NextModule::ExitToParent();
}

NextModule Halt(ModuleContext& context) {
    OpenFile file;
    Note("HALT", context);
    // Unwinding destroys the OpenFile. The runner is expected to catch this exception and end with
    // exit status 1.
    throw ModuleHalted("HALT");
}

NextModule Keys(ModuleContext& context) {
    OpenFile file;
    Note("KEYS", context);
    // The console has no keys, so this throws KeysExhausted and the line after it is not reached.
    context.console.ReadKey();
    return NextModule::EndSystem();
}

// READ notes what CODETS.001 of the program directory holds as it starts.
NextModule Read(ModuleContext& context) {
    journal.push_back("READ " + FileBytes(context.drives.programDirectory / "CODETS.001"));
    return NextModule::EndSystem();
}

NextModule ToOutside(ModuleContext&) {
    return NextModule::HandOver("OUT");
}
NextModule ToPlanned(ModuleContext&) {
    return NextModule::HandOver("PLANNED");
}
NextModule ToNowhere(ModuleContext&) {
    return NextModule::HandOver("NOWHERE");
}

// The second field is the parent that ExitToParent goes back to; empty means none. An entry
// without a function cannot be run: with true before it, as in OUT, the run ends as Outside, and
// with false, as in PLANNED, as NotBuilt.
constexpr ModuleEntry kTable[] = {
    {"MENU", "", "", "", false, Menu},           {"CHILD", "MENU", "", "", false, Child},
    {"ORPHAN", "", "", "", false, Orphan},       {"HALT", "MENU", "", "", false, Halt},
    {"KEYS", "MENU", "", "", false, Keys},       {"OUT", "", "", "Disk", true, nullptr},
    {"PLANNED", "MENU", "", "", false, nullptr}, {"TOOUT", "", "", "", false, ToOutside},
    {"TOPLANNED", "", "", "", false, ToPlanned}, {"TONOWHERE", "", "", "", false, ToNowhere},
    {"READ", "", "", "", false, Read},
};

class ModuleRunner : public ::testing::Test {
  protected:
    void SetUp() override {
        journal.clear();
        openFiles = 0;
        state.IndexFlag = "N";
    }
    SuiteEnd Run(const std::string& first) {
        return RunSuite(kTable, first, *console, state, settings, drives);
    }
    // Scripted with no keys, so a module that reads one fails instead of waiting.
    std::unique_ptr<Console> console = MakeHeadlessConsole({}, std::nullopt, false);
    SharedState state;
    Settings settings;
    // Must be declared before the drive map, which is built from its path.
    ScratchDirectory home;
    DriveMap drives{home.Path(), {}};
};

TEST_F(ModuleRunner, HandOverAndBackStartsTheModuleAfreshWithTheChangedState) {
    // MENU runs twice. Its second line in the journal shows flag=Y, so the state changed by CHILD
    // reached a fresh start of its parent.
    const SuiteEnd end = Run("MENU");
    EXPECT_EQ(end.kind, SuiteEnd::Kind::Ended);
    EXPECT_EQ(end.exitStatus, 7);
    // Each module finds the files of the one before closed.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"MENU open=1 flag=N factor=1", "CHILD open=1 flag=N factor=1",
                                        "MENU open=1 flag=Y factor=1"}));
    EXPECT_EQ(openFiles, 0);
    EXPECT_EQ(state.IndexFlag, "Y");
}

TEST_F(ModuleRunner, PrintedTitlesAreWideWhenEnlargedPrintIsSet) {
    // A code for switching enlarged print on doubles the title factor from 1 to 2.
    state.PrinterCodeOn = "\x1bW1";
    Run("MENU");
    EXPECT_EQ(journal.front(), "MENU open=1 flag=N factor=2");
}

TEST_F(ModuleRunner, EndsOfTheRun) {
    const struct {
        std::string first;
        SuiteEnd::Kind kind;
        std::string module;
        int exitStatus;
    } cases[] = {
        {"ORPHAN", SuiteEnd::Kind::Ended, "", 0},  // leaving a module without a parent ends the system
        {"HALT", SuiteEnd::Kind::Ended, "", 1},     {"TOOUT", SuiteEnd::Kind::Outside, "OUT", 0},
        {"OUT", SuiteEnd::Kind::Outside, "OUT", 0}, {"TOPLANNED", SuiteEnd::Kind::NotBuilt, "PLANNED", 0},
    };
    // The cases share one state, which works because none of them runs CHILD, so the flag stays at
    // N.
    for (const auto& c : cases) {
        const SuiteEnd end = Run(c.first);
        EXPECT_EQ(end.kind, c.kind) << c.first;
        EXPECT_EQ(end.module, c.module) << c.first;
        EXPECT_EQ(end.exitStatus, c.exitStatus) << c.first;
        EXPECT_EQ(openFiles, 0) << c.first;
    }
}

TEST_F(ModuleRunner, KeysRunningOutEndTheRunWithTheFilesClosed) {
    // Unlike ModuleHalted, this exception leaves RunSuite, and the module's file must still be
    // closed on the way.
    EXPECT_THROW(Run("KEYS"), KeysExhausted);
    EXPECT_EQ(openFiles, 0);
}

TEST_F(ModuleRunner, ChangeInterruptedByACrashIsUndoneBeforeTheModuleStarts) {
    PutFileBytes(home / "CODETS.001", "old");
    const std::vector<JournalStep> steps = {JournalWrite{home / "CODETS.001", 0, "new", "C:CODETS.001"}};
    // Leaves the new contents written and the journal file still in place, as a crash between
    // those two steps would.
    test::CommitStoppedBeforeRemoval(home.Path(), steps);
    // Proves that the change did reach the file; without this, reading "old" later could mean that
    // nothing was ever written.
    ASSERT_EQ(FileBytes(home / "CODETS.001"), "new");
    Run("READ");
    EXPECT_EQ(journal, std::vector<std::string>{"READ old"});
    EXPECT_FALSE(std::filesystem::exists(home / kJournalFileName));
}

TEST_F(ModuleRunner, UnknownModuleIsRefused) {
    // The name is refused both when a module hands over to it and when the run is to start with
    // it.
    EXPECT_THROW(Run("TONOWHERE"), std::invalid_argument);
    EXPECT_THROW(Run("NOWHERE"), std::invalid_argument);
}

}  // namespace
}  // namespace wh
