// The encodings of every field of a random-access record, taken from the layout tables: each MBF number a
// valid encoding of a value some field can hold, each text of the PC character set without control bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/layout.h"
#include "files/payroll_shape.h"
#include "framework/data_file_set.h"
#include "framework/records.h"

namespace wh::check {

struct FieldSpan {
    std::string name;  // a field of a repeated group carries its entry number: "InclusionCode 3"
    std::size_t offset;
    Encoding encoding;
    std::size_t width;
};

// The fields of record `number` of a random-access data file (record 1 of PMF1 and PIWSEG is a header).
const std::vector<FieldSpan>& FieldSpansOf(DataFile file, long number);

// Adds a finding for every field of `bytes` whose encoding is not sound.
void ScanEncodings(const std::string& file, long number, ConstByteSpan bytes,
                   const std::vector<FieldSpan>& spans, std::vector<CheckFinding>& findings);

// The problem with a text's bytes (a control byte), or nothing.
std::optional<std::string> ControlByteIn(std::string_view text);

}  // namespace wh::check
