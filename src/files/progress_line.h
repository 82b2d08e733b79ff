// One line on the terminal, written over as long work goes on (a copy, a check) and cleared at the end.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "files/payroll_backup.h"

namespace wh {

// Shown only when `shown` (a terminal is watching).
class ProgressLine {
  public:
    ProgressLine(bool shown, std::ostream& err) : shown_(shown), err_(err) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() {
        if (drawn_) err_ << "\r\x1b[K" << std::flush;
    }
    CopyProgress Report() {
        if (!shown_) return {};
        return [this](std::string_view phase, const std::string& file, std::uint64_t done,
                      std::uint64_t total) {
            const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
            std::string line = std::string(phase) + " " + std::filesystem::path(file).filename().string() +
                               "  " + std::to_string(percent) + "%";
            if (line == last_) return;
            err_ << "\r" << line << "\x1b[K" << std::flush;
            last_ = std::move(line);
            drawn_ = true;
        };
    }

  private:
    bool shown_;
    std::ostream& err_;
    std::string last_;
    bool drawn_ = false;
};

}  // namespace wh
