/*
 * Turns one data file of a payroll into JSON Lines. The file name alone decides how the contents
 * are read: CODETS and the SSP and SMP rates line by line through a table, PMFKEY as a run of
 * numbers, and the rest as fixed-length records cut out of the whole file held in memory. The
 * helpers throw GeneralError when a file cannot be opened or read, and DumpDataFile turns that
 * into a message and the result 1. Lines written before a failure stay in the output.
 */
#include "files/dump.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/company_files.h"
#include "files/json_fields.h"
#include "files/rate_tables.h"
#include "files/record_layouts.h"
#include "framework/general_error.h"
#include "framework/sequential_file.h"
#include "framework/values.h"

namespace wh {

namespace {

std::string ReadBytes(const std::filesystem::path& path, const std::string& name) {
    // Binary mode keeps the platform from translating line ends, which would shift the records
    // that follow.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GeneralError(error_code::kPathFileAccessError, name);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) throw GeneralError(error_code::kDeviceIoError, name);
    return bytes;
}

void DumpRandom(const std::string& contents, const DataFileInfo& info, const std::string& name,
                std::ostream& out, std::ostream& err) {
    const std::size_t length = info.recordLength;
    const auto* data = reinterpret_cast<const Byte*>(contents.data());
    // Only whole records are decoded: with a record length of 100, 250 bytes give records 1 and 2
    // (offsets 0 and 100) and a message about the last 50. That message is no failure, and
    // DumpDataFile still returns 0.
    for (std::size_t at = 0; at + length <= contents.size(); at += length) {
        const auto number = static_cast<long>(at / length + 1);
        out << RecordJsonLine(info.file, number, ConstByteSpan(data + at, length)) << '\n';
    }
    if (const std::size_t rest = contents.size() % length; rest != 0) {
        const bool one = rest == 1;
        err << name << ": " << rest << (one ? " byte" : " bytes") << " after the last whole record of "
            << length << (one ? " bytes is" : " bytes are") << " not shown\n";
    }
}

template <class Table>
void DumpLines(const std::filesystem::path& path, const std::string& name,
               std::vector<ItemLine> (*lines)(Table&), std::ostream& out) {
    SequentialReader reader(path, name);
    Table table;
    const std::vector<ItemLine> bound = lines(table);
    // The whole file is read before the first line goes out, so a file that fails here writes
    // nothing. The items of `bound` belong to `table`, which must outlive them.
    ReadLines(reader, name, bound);
    long number = 0;
    for (const ItemLine& line : bound) {
        JsonFields fields;
        std::size_t position = 0;
        for (const LineItem& item : line)
            fields.Add(position++, item.name, ItemToJson(item));
        out << fields.ToJson(++number).dump() << '\n';
    }
}

void DumpKeyIndex(const std::filesystem::path& path, const std::string& name, std::ostream& out) {
    SequentialReader reader(path, name);
    for (long number = 1; !reader.AtEnd(); ++number) {
        JsonFields fields;
        fields.Add(0, "EmployeeNumber", NumberToJson(reader.ReadNumber(), Encoding::Double));
        out << fields.ToJson(number).dump() << '\n';
    }
}

}  // namespace

std::string RecordJsonLine(DataFile file, long number, ConstByteSpan bytes) {
    // A lambda cannot be handed a bare type, so std::type_identity carries the record type R that
    // fits this file and record number.
    return VisitRecordLayout(file, number, [&]<class R>(std::type_identity<R>, const auto&... groups) {
               return RecordToJson(number, DecodeRecord<R>(bytes), groups...);
           })
        .dump();
}

std::optional<DataFile> DataFileOfName(std::string_view fileName) {
    // Only the last extension is dropped: "pmf1.001" gives "PMF1", but "pmf1.old.001" gives
    // "PMF1.OLD" and matches nothing.
    const std::string stem = UpperCase(std::filesystem::path(fileName).stem().string());
    for (const DataFileInfo& info : DataFileSet()) {
        if (stem == info.name) return info.file;
    }
    return std::nullopt;
}

int DumpDataFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const std::string name = file.string();
    const std::optional<DataFile> which = DataFileOfName(file.filename().string());
    if (!which) {
        err << name << ": not a data file of a payroll (the name must be one of";
        for (const DataFileInfo& info : DataFileSet())
            err << ' ' << info.name;
        err << ", with any extension)\n";
        return 1;
    }
    const DataFileInfo& info = Info(*which);
    try {
        // A directory with a fitting name ends here too, as a file not found.
        if (!std::filesystem::is_regular_file(file)) throw GeneralError(error_code::kFileNotFound, name);
        switch (*which) {
            case DataFile::CODETS:
                // The table type of DumpLines is deduced from the parameter of the function
                // passed.
                DumpLines(file, name, &CompanyDetailsLines, out);
                break;
            case DataFile::SSPRATES:
                DumpLines(file, name, &SspRateLines, out);
                break;
            case DataFile::SMPRATES:
                DumpLines(file, name, &SmpRateLines, out);
                break;
            case DataFile::PMFKEY:
                DumpKeyIndex(file, name, out);
                break;
            default:
                DumpRandom(ReadBytes(file, name), info, name, out, err);
                break;
        }
    } catch (const GeneralError& error) {
        err << GeneralErrorReport(error) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace wh
