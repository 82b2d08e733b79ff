// The command line of the suite, as the wageharbour binary runs it. It fills the shared state (the entry
// step, or the state file a program of the suite hands back with), runs the modules on the terminal or
// headless from a key script, and starts the modules that run as programs of their own.
#include "suite_main.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/company_files.h"
#include "files/payroll_commands.h"
#include "files/payroll_shape.h"
#include "files/write_journal.h"
#include "framework/consoles.h"
#include "framework/general_error.h"
#include "framework/left_temporaries.h"
#include "framework/outside_program.h"
#include "framework/print_run.h"
#include "framework/program_file_check.h"
#include "framework/prompts.h"
#include "framework/session_lock.h"
#include "framework/settings.h"
#include "framework/state_file.h"
#include "framework/status_file.h"
#include "framework/suite_entry.h"
#include "framework/terminal_check.h"
#include "framework/values.h"
#include "modules/check/check_command.h"
#include "modules/create/demo_payroll.h"
#include "modules/employees/employee_import.h"
#include "modules/module_table.h"
#include "shared/module_runner.h"

namespace {

// Exit statuses.
constexpr int kEnded = 0;
constexpr int kFailed = 1;       // the system ended after a failure it reported
constexpr int kCannotStart = 2;  // the command line, the settings, a key script or a state file is wrong
constexpr int kNotBuilt = 3;     // a module of the suite that this build does not have yet

struct SuiteOptions {
    std::filesystem::path home = ".";
    std::vector<std::string> assignments;
    std::optional<std::string> keysFile;
    std::optional<std::filesystem::path> screensFile;
    bool screenColours = false;
    std::optional<std::filesystem::path> stateFile;
    std::optional<std::filesystem::path> demo;  // the program directory of the sample payroll
    std::string module;
};

// Thrown for what keeps the suite from starting; the message says what is wrong.
struct CannotStart : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadKeyScriptText(const std::string& file) {
    std::ostringstream text;
    if (file == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    // A directory opens like a file here and reads as nothing: it would pass for an empty script.
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw CannotStart("key script " + file + ": cannot be read");
    std::ifstream in(file, std::ios::binary);
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw CannotStart("key script " + file + ": cannot be read");
    return text.str();
}

std::unique_ptr<wh::Console> MakeConsole(const SuiteOptions& options) {
    if (!options.keysFile) {
        if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
            throw CannotStart("no terminal to run on (give a key script with --keys to run without one)");
        try {
            return wh::MakeTerminalConsole();
        } catch (const wh::TerminalUnusable& unusable) {
            throw CannotStart(unusable.what());
        }
    }
    std::vector<int> keys;
    try {
        keys = wh::ParseKeyScript(ReadKeyScriptText(*options.keysFile));
    } catch (const std::invalid_argument& error) {
        throw CannotStart("key script " + *options.keysFile + ": " + error.what());
    }
    return wh::MakeHeadlessConsole(std::move(keys), options.screensFile, options.screenColours);
}

// Without a company name in the settings, the title bar shows the one of the payroll in use. A payroll
// that cannot be read here leaves it empty: the modules that read it give the report.
std::string PayrollCompanyName(const wh::SharedState& state, const wh::DriveMap& drives) {
    try {
        return wh::TrimRight(wh::LoadCompanyDetails(state, drives).DetailsCompanyName);
    } catch (const wh::GeneralError&) {
        return {};
    }
}

// One session per payroll: the program directory and the data drive folders in use (STATUS.PAY's drive, or
// the drives of a state handed back) are locked before the first screen and before any data file is read.
// A suite started again with --state by an outside module takes over the locks it inherited first.
void TakeSessionLocks(const std::filesystem::path& home, const wh::DriveMap& drives,
                      const std::optional<wh::SharedState>& handedBack) {
    std::set<char> letters;
    if (handedBack) {
        for (const std::string& drive : handedBack->DataDrive)
            if (!drive.empty())
                letters.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))));
    } else {
        const std::string flags = wh::ReadStatusFile(home).value_or(wh::kNewInstallationFlags);
        letters.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(flags[1]))));
    }
    try {
        if (handedBack) wh::TakeOverInheritedLocks();
        wh::LockProgramDirectory(home);
        for (const char letter : letters)
            if (drives.DriveReady(letter))
                wh::LockDriveFolder(drives.DriveDirectory(letter), std::string(1, letter) + ":");
    } catch (const wh::SessionInUse& inUse) {
        throw CannotStart(inUse.what());
    }
}

// The module to start first: the one named, else WHMAIN, or WHCREATE at a new installation.
std::string FirstModule(const SuiteOptions& options, bool newInstallation) {
    if (!options.module.empty()) return options.module;
    return newInstallation ? "WHCREATE" : "WHMAIN";
}

int RunSuiteCommand(const SuiteOptions& options) {
    std::error_code error;
    if (options.demo) std::filesystem::create_directories(*options.demo, error);
    const std::filesystem::path home = std::filesystem::absolute(options.demo.value_or(options.home), error);
    if (error || !std::filesystem::is_directory(home, error))
        throw CannotStart("the program directory " + options.home.string() + " does not exist");

    const wh::Settings settings = [&] {
        try {
            return wh::LoadSettings(home, options.assignments);
        } catch (const wh::SettingsError& settingsError) {
            throw CannotStart(settingsError.what());
        }
    }();
    const wh::DriveMap drives = wh::MakeDriveMap(settings, home);

    std::optional<wh::SharedState> handedBack;
    if (options.stateFile) {
        try {
            handedBack = wh::ReadStateFile(*options.stateFile);
        } catch (const wh::StateFileError& stateError) {
            throw CannotStart(stateError.what());
        }
    }
    TakeSessionLocks(home, drives, handedBack);
    // The console comes before the entry step, so that nothing is written when it cannot start; if
    // anything fails later it goes with the stack, and the terminal is restored before the report.
    std::unique_ptr<wh::Console> console = MakeConsole(options);
    // A change that a crash interrupted is finished before the entry step reads the payroll, and what the
    // crash left half written is removed. A damaged journal stops the start (reported by the caller).
    wh::RecoverWriteJournal(home);
    // Only once no journal is left: until then a temporary may be a name the journal puts back.
    wh::RemoveLeftTemporaries(drives, wh::PrintFolder(settings, drives));
    wh::SharedState state;
    std::string first;
    if (handedBack) {
        state = std::move(*handedBack);
        first = FirstModule(options, false);
    } else if (options.demo) {
        state = wh::create::EnterDemo(settings, home, wh::TodayDate());
        first = FirstModule(options, false);
    } else {
        wh::SuiteEntry entry = wh::EnterSuite(settings, home, wh::TodayDate());
        state = std::move(entry.state);
        first = FirstModule(options, entry.newInstallation);
        // Files of an impossible shape would show impossible numbers; data file creation may replace them.
        if (first != "WHCREATE") {
            const std::vector<wh::CheckFinding> damaged =
                wh::CheckPayrollShape(state, drives, wh::ShapeChecks::AtStart);
            if (!damaged.empty()) {
                console.reset();
                std::cerr << "wageharbour: " << wh::FindingText(damaged.front()) << "\n"
                          << "wageharbour: run 'wageharbour check' for a report on the whole payroll\n";
                return kFailed;
            }
        }
        if (state.CompanyName.empty() && !entry.newInstallation)
            state.CompanyName = PayrollCompanyName(state, drives);
    }

    wh::SuiteEnd end{};
    try {
        end = wh::RunSuite(wh::SuiteModules(), first, *console, state, settings, drives);
    } catch (const wh::KeysExhausted&) {
        return kEnded;
    }
    console.reset();
    switch (end.kind) {
        case wh::SuiteEnd::Kind::Ended:
            return end.exitStatus;
        case wh::SuiteEnd::Kind::NotBuilt:
            // Two lines, so that an 80-column terminal breaks it at no word.
            std::cerr << "wageharbour: the module " << end.module << " is not part of this build yet;\n"
                      << "the system ends here.\n";
            return kNotBuilt;
        case wh::SuiteEnd::Kind::Outside:
            wh::StartOutsideProgram(wh::ProgramFilePath(home, end.module), state, home);
    }
    return kFailed;
}

bool IsModuleName(const std::string& name) {
    return wh::FindModule(wh::SuiteModules(), name) != nullptr;
}

std::string ModuleNames() {
    std::string names;
    for (const wh::ModuleEntry& module : wh::SuiteModules())
        names += (names.empty() ? "" : ", ") + std::string(module.name);
    return names;
}

// The synopsis of the command line, made from the options themselves: an option that needs another
// stands inside that one's brackets, options that exclude each other share one bracket, a repeatable
// option is followed by "...", and each command has its line with the options it takes from the command
// line before it. Both --help and a refused command line give it.
class SynopsisFormatter : public CLI::Formatter {
  public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        std::vector<std::string> lines;
        if (app->get_parent() == nullptr) {
            lines.push_back(Line(app, name));
            for (const CLI::App* command : app->get_subcommands({}))
                lines.push_back(Line(command, name + " " + command->get_name()));
            lines.push_back(name + " --version | --help");
        } else {
            lines.push_back(Line(app, name));
        }
        std::string usage = get_label("Usage") + ": ";
        for (std::size_t i = 0; i < lines.size(); ++i)
            usage += (i == 0 ? "" : "\n       ") + lines[i];
        return usage + "\n";
    }

    // A positional is named by its placeholder already ("FILE", "employees|tables"): its help line
    // repeats neither the placeholder nor the check's list, which the usage above gives.
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_positional() ? std::string() : CLI::Formatter::make_option_opts(option);
    }

  private:
    static bool Shown(const CLI::Option* option) {
        return option->nonpositional() && option->get_name() != "--help" && option->get_name() != "--version";
    }

    static std::string Bare(const CLI::Option* option) {
        // The type without the description of its check ("employees|tables", not "...:{employees,tables}").
        const std::string full = option->get_type_name();
        const std::string type = full.substr(0, full.find(':'));
        if (option->get_positional()) return type.empty() ? option->get_name(true) : type;
        return option->get_name() + (option->get_type_size() == 0 || type.empty() ? "" : " " + type);
    }

    // The option in its brackets, with the options that need it inside.
    static std::string Bracketed(const CLI::App* app, const CLI::Option* option) {
        std::string text = Bare(option);
        for (const CLI::Option* other : app->get_options())
            if (Shown(other) && other->get_needs().count(const_cast<CLI::Option*>(option)) != 0)
                text += " [" + Bracketed(app, other) + "]";
        return text;
    }

    // The options that `app` takes: for a command, first those of the command line before it that name the
    // payroll (a command falls through to them), then its own; then its positionals.
    static std::string Line(const CLI::App* app, const std::string& name) {
        std::string line = name;
        const CLI::App* parent = app->get_parent();
        if (parent != nullptr && app->get_fallthrough()) line += Options(parent, kPayrollGroup);
        line += Options(app, nullptr);
        for (const CLI::Option* option : app->get_options()) {
            if (option->nonpositional()) continue;
            line += " " + (option->get_required() ? Bare(option) : "[" + Bare(option) + "]");
        }
        return line;
    }

    // The options of `app` in brackets (only those of `group` when one is given).
    static std::string Options(const CLI::App* app, const char* group) {
        std::string text;
        std::vector<const CLI::Option*> placed;
        for (const CLI::Option* option : app->get_options()) {
            if (!Shown(option) || !option->get_needs().empty()) continue;
            if (std::find(placed.begin(), placed.end(), option) != placed.end()) continue;
            if (group != nullptr && option->get_group() != group) continue;
            std::string choices = Bracketed(app, option);
            for (const CLI::Option* excluded : option->get_excludes()) {
                choices += " | " + Bracketed(app, excluded);
                placed.push_back(excluded);
            }
            text += " [" + choices + "]" + (option->get_expected_max() > 1 ? "..." : "");
        }
        return text;
    }

  public:
    static constexpr const char* kPayrollGroup = "Payroll";
};

}  // namespace

int wh::RunCommandLine(int argc, char** argv) {
    CLI::App app{"WageHarbour: payroll master data on an 80x25 text screen.", "wageharbour"};
    const auto synopsis = std::make_shared<SynopsisFormatter>();
    app.formatter(synopsis);
    app.set_version_flag("--version", "wageharbour " + std::string(wh::kVersionText));
    SuiteOptions options;
    CLI::Option* home =
        app.add_option("--home", options.home,
                       "program directory: STATUS.PAY, wageharbour.toml, the drive folders (default: .)")
            ->type_name("DIR")
            ->group(SynopsisFormatter::kPayrollGroup);
    app.add_option("--set", options.assignments, "KEY=VALUE: one setting over wageharbour.toml")
        ->allow_extra_args(false)
        ->type_name("KEY=VALUE")
        ->group(SynopsisFormatter::kPayrollGroup);
    CLI::Option* keys = app.add_option("--keys", options.keysFile,
                                       "run without a terminal, taking the keys from FILE (- for stdin)")
                            ->type_name("FILE");
    // The help names what an option needs in its own words, so that the option column stays narrow.
    CLI::Option* screens =
        app.add_option("--screens", options.screensFile, "with --keys: write every screen waited on to FILE")
            ->type_name("FILE")
            ->needs(keys)
            ->option_text("FILE");
    app.add_flag("--screen-colours", options.screenColours,
                 "with --screens: add the colours of each cell to the screens")
        ->needs(screens)
        ->option_text(" ");
    CLI::Option* state =
        app.add_option("--state", options.stateFile,
                       "take the shared state from FILE (how a program of the suite hands back)")
            ->type_name("FILE")
            ->option_text("FILE");
    app.add_option("--demo", options.demo,
                   "explore a sample payroll in DIR, built there when DIR holds none yet (not with --state)")
        ->type_name("DIR")
        ->excludes(state)
        ->option_text("DIR");
    app.add_option("MODULE", options.module, "module to start (default WHMAIN)")
        ->type_name("")
        ->transform([](std::string name) {
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (!IsModuleName(name)) throw CLI::ValidationError(name + " is not one of " + ModuleNames());
            return name;
        });

    std::filesystem::path dumpFile;
    CLI::App* dump = app.add_subcommand("dump", "print every record of one data file as JSON Lines");
    dump->fallthrough();  // --home and --set may follow the command
    dump->add_option("FILE", dumpFile, "the data file, e.g. C/PMF1.001")->required()->type_name("FILE");

    std::string exportWhat;
    std::optional<std::filesystem::path> exportFile;
    CLI::App* exportCommand = app.add_subcommand("export", "write the employees or the rate tables as CSV");
    exportCommand->fallthrough();  // --home and --set may follow the command
    // Named as the usage names it, also in the check's message.
    exportCommand->add_option("employees|tables", exportWhat, "what to export: employees or tables")
        ->required()
        ->type_name("")
        ->check(CLI::IsMember({"employees", "tables"}));
    exportCommand->add_option("FILE", exportFile, "the CSV file (default: standard output)")
        ->type_name("FILE");

    std::string importWhat;
    std::string importFile;
    bool importDryRun = false;
    CLI::App* importCommand = app.add_subcommand(
        "import", "take employees from a CSV file as the export writes it, checked by the screens' rules");
    importCommand->fallthrough();  // --home and --set may follow the command
    importCommand->add_option("employees", importWhat, "what to import: employees")
        ->required()
        ->type_name("")
        ->check(CLI::IsMember({"employees"}));
    importCommand->add_flag("--dry-run", importDryRun, "check every row and report, writing nothing");
    importCommand->add_option("FILE", importFile, "the CSV file (- for standard input)")
        ->required()
        ->type_name("FILE");

    std::filesystem::path backupDestination;
    CLI::App* backup = app.add_subcommand(
        "backup",
        "copy the payroll's data files and STATUS.PAY into a new dated folder under DEST, verified");
    backup->fallthrough();  // --home and --set may follow the command
    backup->add_option("DEST", backupDestination, "the folder that keeps the backups")
        ->required()
        ->type_name("DEST");

    std::filesystem::path restoreSource;
    CLI::App* restore = app.add_subcommand(
        "restore", "replace the payroll by the backup in the folder SRC, once it is checked");
    restore->fallthrough();
    restore->add_option("SRC", restoreSource, "the folder of one backup (DEST/payroll-<date>-<time>)")
        ->required()
        ->type_name("SRC");

    wh::check::CheckOptions checkOptions;
    CLI::App* check = app.add_subcommand(
        "check",
        "check the payroll's 18 data files and report every problem; --repair rebuilds the key index");
    check->fallthrough();  // --home and --set may follow the command
    check->add_flag("--repair", checkOptions.repair, "rebuild a missing or stale key index PMFKEY");
    check->add_flag("--json", checkOptions.json, "report the problems as JSON Lines");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        std::cerr << "wageharbour: " << error.what() << "\n"
                  << synopsis->make_usage(&app, "wageharbour") << "Run 'wageharbour --help' for more.\n";
        return kCannotStart;
    }

    const wh::PayrollCommand payroll{options.home, options.assignments};
    if (dump->parsed()) return wh::DumpCommand(payroll, home->count() > 0, dumpFile, std::cout, std::cerr);
    if (exportCommand->parsed())
        return wh::ExportCommand(payroll, exportWhat, exportFile, std::cout, std::cerr);
    if (importCommand->parsed())
        return wh::employees::ImportCommand(payroll, importFile, importDryRun, std::cin, std::cout,
                                            std::cerr);
    // The progress of a copy is shown only to someone watching a terminal.
    const bool progress = ::isatty(STDERR_FILENO) != 0;
    if (backup->parsed())
        return wh::BackupCommand(payroll, backupDestination, progress, std::cout, std::cerr);
    if (restore->parsed()) return wh::RestoreCommand(payroll, restoreSource, progress, std::cout, std::cerr);
    if (check->parsed()) {
        checkOptions.progress = progress;
        return wh::check::CheckCommand(payroll, checkOptions, std::cout, std::cerr);
    }
    try {
        return RunSuiteCommand(options);
    } catch (const CannotStart& error) {
        std::cerr << "wageharbour: " << error.what() << "\n";
        return kCannotStart;
    } catch (const wh::JournalDamaged& damaged) {
        std::cerr << "wageharbour: " << damaged.what() << "\n";
        return kCannotStart;
    } catch (const wh::GeneralError& error) {
        std::cerr << wh::GeneralErrorReport(error) << "\n";
        return kFailed;
    } catch (const std::exception& error) {
        std::cerr << "wageharbour: " << error.what() << "\n";
        return kFailed;
    }
}
