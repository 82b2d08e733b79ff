// Where a printout goes. Each run of a printout becomes one document holding exactly the bytes a line
// printer would receive (control strings included). It is kept as a file in the output folder, or, when
// a print command is set, piped to that command (split into words and run without a shell); a command
// that fails leaves the document in the output folder so that nothing printed is lost.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/pdf_printout.h"

namespace wh {

// The columns of the line printer.
constexpr std::size_t kPrinterColumns = 80;

struct PrintDestination {
    std::filesystem::path outputDirectory;  // the folder of kept documents
    std::string command;                    // empty: keep the document as a file
    bool pdf = false;                       // deliver a PDF of the printout (.pdf) instead of its bytes
    PrinterCodes codes{};                   // how the PDF reads the control strings of the printout
};

class PrintDocument {
  public:
    // Room from the start for the printout of a whole payroll (record cards of 999 run to megabytes), so
    // that growing does not copy what was sent; memory is taken only as it fills.
    explicit PrintDocument(std::string title) : title_(std::move(title)) { bytes_.reserve(kRoom); }

    // Bytes as they are, without a line end (control strings).
    void Send(std::string_view bytes) { bytes_.append(bytes); }
    // A line and the printer's line end; blanks that trail past column 80 are left off.
    void SendLine(std::string_view line);

    const std::string& Bytes() const { return bytes_; }
    const std::string& Title() const { return title_; }

  private:
    static constexpr std::size_t kRoom = std::size_t{8} << 20;
    std::string title_;
    std::string bytes_;
};

struct DeliveryResult {
    bool ok = true;
    std::filesystem::path keptAs;  // the file in the output folder, when one was written
    std::string message;           // for the message line when the print command failed
};

// Delivers a finished document, as it stands or as a PDF. `stamp` names it (date and time, e.g.
// 20261220-143005). Failures to write the kept file are OS failures (GeneralError); a failing print command
// is reported in the result.
DeliveryResult DeliverDocument(const PrintDocument& document, const PrintDestination& destination,
                               std::string_view stamp);

// The words of a print command: split at blanks; double or single quotes keep blanks inside a word.
std::vector<std::string> SplitCommandWords(std::string_view command);

// A file name for a kept document: the stamp and the title with anything but letters and digits as "-".
std::string DocumentFileName(std::string_view stamp, std::string_view title);

}  // namespace wh
