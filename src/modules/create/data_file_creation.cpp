#include "modules/create/data_file_creation.h"

#include <array>
#include <string>
#include <string_view>

#include "files/company_files.h"
#include "framework/field_editor.h"
#include "framework/file_handle.h"
#include "framework/frame.h"
#include "framework/general_error.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "framework/scramble.h"
#include "framework/session_lock.h"
#include "framework/status_file.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/create/new_payroll.h"
#include "modules/create/progress_panel.h"

namespace wh::create {

namespace {

constexpr int kQuestionColumn = 28;
constexpr int kCompanyNameRow = 8;
constexpr int kDataDriveRow = 9;
constexpr int kMaxEmployeesRow = 10;
constexpr std::string_view kCaller = "WHMAIN";

// The banner of the title bar, kept scrambled.
constexpr std::string_view kStoredBanner = "O?VNJFE (/.%\"+# ";

const Box kFramedWithShadow{0, 0, 0, 0, false, true, false};

// Created means that the questions were answered and confirmed; the files themselves are not made
// until Create runs afterwards.
enum class Outcome { Created, Left };

// "Drive Q is <folder>, which does not exist": a folder too long for the message line is named from its
// end, after "...", so that the line still says what is wrong.
std::string MissingDriveMessage(const std::string& drive, const std::string& folder) {
    const std::string head = "Drive " + drive + " is ";
    const std::string tail = ", which does not exist";
    const std::size_t room = Screen::kColumns - head.size() - tail.size();
    const std::string shown = folder.size() <= room ? folder : "..." + folder.substr(folder.size() - (room - 3));
    return head + shown + tail;
}

class Dialogue {
  public:
    // Copies the drive settings while they are still untouched, because AskDataDrive overwrites
    // them in the shared state. The other members refer to the caller's context, which must
    // outlive this object.
    explicit Dialogue(ModuleContext& context)
        : context_(context),
          console_(context.console),
          screen_(context.console.GetScreen()),
          state_(context.state),
          calledFromSuite_(context.state.IndexFlag == kCaller),
          savedDrives_(context.state.DataDrive) {}

    NextModule Run() {
        // WHCREATE shows its own banner, whatever the settings give the rest of the suite.
        state_.BannerText = Unscramble(kStoredBanner);
        // Must come before the questions: state_ still names the old data drive here, and
        // AskDataDrive will replace it.
        if (calledFromSuite_) previous_ = PreviousDetails();
        TitleBar(screen_, state_, ScreenTitle(state_, "DATA FILE CREATION", "Data File Creation"));
        if (Questions() == Outcome::Left) return Leave();
        Create();
        return End();
    }

  private:
    // The details of the payroll in use, for the items a new CODETS carries over; none when there is no
    // payroll on the drive (nothing to carry over then).
    std::optional<CompanyDetails> PreviousDetails() const {
        try {
            return LoadCompanyDetails(state_, context_.drives);
        } catch (const GeneralError& error) {
            // Only these two errors mean that there is nothing to carry over. Any other error goes
            // on to the caller, before a question has been asked or a file touched.
            if (error.Code() == error_code::kFileNotFound || error.Code() == error_code::kDiskNotReady)
                return std::nullopt;
            throw;
        }
    }

    Outcome Questions() {
        if (!AskCompanyName()) return Outcome::Left;
        ClearRows(screen_, state_, kCompanyNameRow + 1, 1);
        if (!AskDataDrive()) return Outcome::Left;
        if (!AskMaxEmployees()) {
            PutDrivesBack();
            return Outcome::Left;
        }
        if (!Confirmed()) {
            PutDrivesBack();
            return Outcome::Left;
        }
        return Outcome::Created;
    }

    void InfoBox(std::span<const std::string> lines, int top) {
        const ColourPair box = Colours(state_, ColourRole::BoxText, ColourRole::BoxBack);
        SetColours(screen_, box);
        TextBox(screen_, state_, lines, top, box, kFramedWithShadow);
    }

    // The question at column 28 of `row`, and the answer typed after it over what `shown` offers.
    FieldEditorResult Ask(int row, std::string_view question, int length, std::string_view shown) {
        SetColours(screen_, Colours(state_, ColourRole::Question, ColourRole::Background));
        PrintAt(screen_, row, kQuestionColumn, question);
        const int column = kQuestionColumn + static_cast<int>(question.size());
        const ColourPair answer = Colours(state_, ColourRole::Answer, ColourRole::Background);
        SetColours(screen_, answer);
        std::string field(shown);
        field.resize(static_cast<std::size_t>(length), ' ');
        PrintAt(screen_, row, column, field);
        screen_.Locate(row, column);
        FieldEditorInput input;
        input.length = length;
        input.entryColours = answer;
        input.keepDefault = true;
        input.cancelAllowed = true;
        // No answer holds a double quote; the company name goes into CODETS, which could not hold one.
        input.takesQuotes = false;
        return FieldEditor(console_, state_, input);
    }

    bool AskCompanyName() {
        const std::string lines[] = {
            "If your existing payroll data is stored on floppy disk, you",
            "will be  prompted to  insert a new data disk when required.",
            " ",
            "DON'T REMOVE YOUR CURRENT DATA DISK UNTIL THEN",
            "$END",
        };
        InfoBox(lines, 10);
        for (;;) {
            const std::string answer = Ask(kCompanyNameRow, "Company Name  : ", 30, "").result;
            if (answer == "C" || answer == "E") return false;
            if (answer == "V" || answer == "v") {
                VersionNotice(console_, state_);
                continue;
            }
            if (answer.empty()) {
                screen_.Beep();
                continue;
            }
            companyName_ = answer;
            return true;
        }
    }

    // False when the operator leaves with [Esc]; a typed C is drive C.
    bool AskDataDrive() {
        const std::string lines[] = {
            "On most hard disk computers, the hard disk ",
            "is Drive C and the floppy disk is drive A. ",
            " ",
            "On twin floppy computers, the program",
            "drive will be A and the data drive B.",
            " ",
            "If in doubt about your computer, refer to",
            "the  documentation  provided  with it  or",
            "contact your supplier.                   ",
            "$END",
        };
        InfoBox(lines, kCompanyNameRow + 3);
        const std::string current = state_.DataDriveSetting(2).substr(0, 1);
        for (;;) {
            const FieldEditorResult entry = Ask(kDataDriveRow, "Data Drive    : ", 1, current);
            if (entry.raw == "\x1b") return false;
            const std::string& answer = entry.result;
            const std::string drive = UpperCase(answer.empty() ? current : answer);
            if (drive.size() != 1 || drive[0] < 'A' || drive[0] > 'Z') {
                MessageLine(screen_, state_, "The data drive must be a letter - A to Z");
                continue;
            }
            // A drive the settings place elsewhere must be there already; the folder of any other drive
            // is made on confirmation.
            const auto& drives = context_.drives;
            if (drives.drives.count(drive[0]) != 0 && !drives.DriveReady(drive[0])) {
                MessageLine(screen_, state_, MissingDriveMessage(drive, drives.DriveDirectory(drive[0]).string()));
                continue;
            }
            drive_ = drive;
            break;
        }
        for (std::string& setting : state_.DataDrive)
            setting = drive_;
        return true;
    }

    bool AskMaxEmployees() {
        const std::string limit = std::to_string(context_.settings.maxEmployees);
        InfoMessage(screen_, state_,
                    "Enter a number up to " + limit + ", allowing for leavers during the PAYE year");
        for (;;) {
            const std::string answer = Ask(kMaxEmployeesRow, "Max Employees : ", 3, "").result;
            if (answer.empty()) {
                screen_.Beep();
                continue;
            }
            if (answer == "C") return false;
            if (CheckDigits(answer)) {
                const int n = std::stoi(answer);
                if (n >= 1 && n <= context_.settings.maxEmployees) {
                    employees_ = n;
                    return true;
                }
            }
            MessageLine(screen_, state_, "Must be a number from 1 to " + limit);
        }
    }

    bool Confirmed() {
        std::vector<std::string> lines = {"W A R N I N G", " ", "ANY EXISTING  PAYROLL DATA",
                                          "ON DRIVE " + drive_ + " WILL BE DELETED"};
        if (drive_ != "C") {
            lines.insert(lines.end(), {" ", "Insert a new disk now if", "you  want to avoid  this",
                                       "(or press [Esc] to abandon)"});
        }
        // The warning takes the place of the drive box below the questions.
        ClearRows(screen_, state_, kMaxEmployeesRow + 1, 1);
        screen_.Beep();
        const ColourPair message = Colours(state_, ColourRole::MessageText, ColourRole::MessageBack);
        SetColours(screen_, message);
        TextBox(screen_, state_, lines, kMaxEmployeesRow + 1, message, kFramedWithShadow);
        SetColours(screen_, message);
        const char answer =
            PromptLine(console_, state_,
                       {.question = "Is it OK to create payroll data on drive " + drive_ + " ?",
                        .allowed = "YyNnEeCc",
                        .defaultAnswer = 'Y',
                        .answerColours = Colours(state_, ColourRole::PromptText, ColourRole::MessageBack),
                        .useEditor = true});
        return answer == 'Y' || answer == 'y';
    }

    // The drive's folder, made (owner only) when it is missing, and locked for this session before
    // anything is written there, so that a payroll in use elsewhere is never overwritten.
    void PrepareDriveFolder() {
        const std::filesystem::path folder = context_.drives.DriveDirectory(drive_[0]);
        if (!context_.drives.DriveReady(drive_[0])) MakeDirectory(folder, drive_ + ":");
        LockDriveFolder(folder, drive_ + ":");
    }

    void Create() {
        PrepareDriveFolder();
        NewPayroll payroll{companyName_, employees_, context_.settings.initialPassword, previous_};
        ProgressPanel panel(console_, state_);
        CreatePayroll(state_, context_.drives, payroll, panel);
        std::string flags = calledFromSuite_ ? StatusFlags() : Fitted(state_.StatusText, 5);
        if (!calledFromSuite_) {
            flags[2] = '1';
            flags[4] = ' ';
        }
        RecordDataDrive(flags);
    }

    NextModule End() {
        ClearRows(screen_, state_, 6, 1);
        // StatusText has at least five characters here, because Create has just passed it through
        // Padded and RecordDataDrive.
        if (calledFromSuite_ && state_.StatusText[4] != 'Y') {
            const std::string created[] = {"The new payroll data files have been created", "$END"};
            InfoBox(created, 0);
            if (UseNewFiles()) {
                // The company name in the shared state changes only when the new files are taken
                // into use; otherwise the session stays with the old payroll and its drives.
                state_.CompanyName = companyName_;
            } else {
                PutDrivesBack();
            }
        } else {
            const std::string installed[] = {
                "PAYROLL DATA FILES HAVE BEEN CREATED", " ",    "To use WAGEHARBOUR, please",
                "consult the Introductory Guide",       "$END",
            };
            InfoBox(installed, 0);
        }
        return Leave();
    }

    bool UseNewFiles() {
        if (state_.DataDriveSetting(1) == "B") return true;
        SetColours(screen_, Colours(state_, ColourRole::MessageText, ColourRole::MessageBack));
        const char answer =
            PromptLine(console_, state_,
                       {.question = "Would you like to use the NEW data files now ?",
                        .allowed = "YyNn",
                        .defaultAnswer = 'Y',
                        .answerColours = Colours(state_, ColourRole::PromptText, ColourRole::MessageBack)});
        return answer == 'Y' || answer == 'y';
    }

    NextModule Leave() {
        if (calledFromSuite_) return NextModule::HandOver(std::string(kCaller));
        screen_.SetColours(7, 0);
        screen_.SetBorder(0);
        screen_.Locate(22, 1);
        return NextModule::EndSystem();
    }

    // The drive settings as they were on entry, and STATUS.PAY naming their data drive again.
    void PutDrivesBack() {
        // The state has to be restored first, since RecordDataDrive takes the drive letter from
        // it.
        state_.DataDrive = savedDrives_;
        RecordDataDrive(StatusFlags());
    }

    // The flags of STATUS.PAY, or the shared state's copy when the program directory has none.
    std::string StatusFlags() const {
        return Fitted(ReadStatusFile(context_.drives.programDirectory).value_or(state_.StatusText), 5);
    }

    // Writes `flags` with the data drive in use in position 2 (only when that changes the file). The new
    // payroll is made by then, so a failure here says so: nobody is to create it a second time.
    void RecordDataDrive(std::string flags) {
        const std::string& drive = state_.DataDriveSetting(2);
        flags[1] = drive.empty() ? ' ' : drive[0];
        try {
            const std::optional<std::string> stored = ReadStatusFile(context_.drives.programDirectory);
            if (stored != flags) WriteStatusFile(context_.drives.programDirectory, flags);
        } catch (const GeneralError& error) {
            throw WithNote(error, "the new payroll data files have been created on drive " + drive_ +
                                      "; STATUS.PAY was left as it was");
        }
        state_.StatusText = flags;
    }

    ModuleContext& context_;
    Console& console_;
    Screen& screen_;
    SharedState& state_;
    const bool calledFromSuite_;
    const std::array<std::string, 5> savedDrives_;
    // Stays empty for an installation, and for a suite call that finds no payroll on the drive.
    std::optional<CompanyDetails> previous_;
    std::string companyName_;
    // One capital letter once AskDataDrive has returned; PrepareDriveFolder and the messages rely
    // on that.
    std::string drive_;
    int employees_ = 0;
};

}  // namespace

NextModule DataFileCreation(ModuleContext& context) {
    return Dialogue(context).Run();
}

}  // namespace wh::create
