// The dump of one data file of a payroll: every record as one line of JSON (JSON Lines), for looking
// into the files without the screens.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "framework/data_file_set.h"
#include "framework/records.h"

namespace wh {

// The data file a file name stands for: its name without the extension, in any letter case
// (pmf1.001 is PMF1).
std::optional<DataFile> DataFileOfName(std::string_view fileName);

// Record `number` of a random-access data file, from its bytes (missing bytes read as zeros), as one
// line of JSON without the line end. Throws std::invalid_argument for a text file.
std::string RecordJsonLine(DataFile file, long number, ConstByteSpan bytes);

// Writes every record of `file` to `out`, one JSON object a line: "record" (the record number, or
// the line number in a text file) and the fields by name. Returns 0; for a file whose name is not one
// of the data files, a missing file or one that cannot be read, a message goes to `err` and the
// result is 1. The file is only read.
int DumpDataFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace wh
