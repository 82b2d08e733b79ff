/*
 * Turns one payroll data file into lines of JSON, choosing by the file's name how its contents are
 * read. DumpDataFile sends the text files to a line or number reader and the others to DumpRandom,
 * which cuts the contents into fixed-length records. Each of those goes through RecordJsonLine to
 * the decoder that RandomDumper picks, which makes a record struct of the bytes and JSON of the
 * struct. A GeneralError raised on the way is caught in DumpDataFile and becomes a message and the
 * result 1.
 */
#include "files/dump.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/company_files.h"
#include "files/created_files.h"
#include "files/employee_records.h"
#include "files/json_fields.h"
#include "files/pension_file.h"
#include "files/rate_tables.h"
#include "files/ssp_smp_file.h"
#include "framework/general_error.h"
#include "framework/sequential_file.h"
#include "framework/values.h"

namespace wh {

namespace {

// Record `number` of a random-access file, from its bytes.
using RecordDumper = Json (*)(long number, ConstByteSpan bytes);

// Serves the record types that are passed on without groups. A type with repeated fields has its
// own function below, which hands RecordToJson each group of the format together with the member
// that holds its values.
template <class R>
Json Flat(long number, ConstByteSpan bytes) {
    return RecordToJson(number, DecodeRecord<R>(bytes));
}

// Record 1 has the header's layout and the later ones the employee's, so the record number must be
// known before the bytes can be decoded.
Json Pmf1(long number, ConstByteSpan bytes) {
    if (number > 1) return Flat<EmployeeMainRecord>(number, bytes);
    using F = RecordFormat<EmployeeFileHeader>;
    using H = EmployeeFileHeader;
    // Three groups share the one member: each describes a different field of the same Cycles
    // entries.
    return RecordToJson(number, DecodeRecord<H>(bytes), std::pair{F::CycleValueGroup(), &H::Cycles},
                        std::pair{F::CycleMarkGroup(), &H::Cycles},
                        std::pair{F::CycleCountGroup(), &H::Cycles});
}

Json Pmf3(long number, ConstByteSpan bytes) {
    using R = EmployeeYearToDateRecord;
    return RecordToJson(number, DecodeRecord<R>(bytes),
                        std::pair{RecordFormat<R>::PairGroup(), &R::Pmf3ProcPairs});
}

Json Pmf4(long number, ConstByteSpan bytes) {
    using R = StandardInclusionsRecord;
    return RecordToJson(number, DecodeRecord<R>(bytes),
                        std::pair{RecordFormat<R>::EntryGroup(), &R::Entries});
}

Json Pmf5(long number, ConstByteSpan bytes) {
    using R = SspSmpRecord;
    return RecordToJson(number, DecodeRecord<R>(bytes),
                        std::pair{RecordFormat<R>::HistoryGroup(), &R::History});
}

// PrevNi is passed twice because its entries are described by two groups of the format.
Json Pmf6(long number, ConstByteSpan bytes) {
    using R = EmployeeAddressRecord;
    using F = RecordFormat<R>;
    return RecordToJson(number, DecodeRecord<R>(bytes), std::pair{F::AddressLineGroup(), &R::AddressLines},
                        std::pair{F::PrevNiGroup(), &R::PrevNi},
                        std::pair{F::PrevNiEarningsGroup(), &R::PrevNi});
}

Json Pmf7(long number, ConstByteSpan bytes) {
    using R = PensionPollTaxRecord;
    return RecordToJson(number, DecodeRecord<R>(bytes), std::pair{RecordFormat<R>::SlotGroup(), &R::Slots});
}

// As in PMF1, record 1 is a header with its own layout and the segments start at record 2.
Json Piwseg(long number, ConstByteSpan bytes) {
    return number == 1 ? Flat<PiwsegHeader>(number, bytes) : Flat<PiwsegSegment>(number, bytes);
}

Json NiRates(long number, ConstByteSpan bytes) {
    using R = NiRateTable;
    using F = RecordFormat<R>;
    return RecordToJson(number, DecodeRecord<R>(bytes), std::pair{F::LetterGroup(), &R::Brackets},
                        std::pair{F::RateGroup(), &R::Brackets});
}

Json EbTab(long number, ConstByteSpan bytes) {
    using R = EarningsBracketTable;
    using F = RecordFormat<R>;
    return RecordToJson(number, DecodeRecord<R>(bytes), std::pair{F::LetterGroup(), &R::Brackets},
                        std::pair{F::LimitGroup(), &R::Brackets});
}

Json TaxRates(long number, ConstByteSpan bytes) {
    using R = TaxRateTable;
    using F = RecordFormat<R>;
    return RecordToJson(number, DecodeRecord<R>(bytes), std::pair{F::BandGroup(), &R::Bands},
                        std::pair{F::PrefixDGroup(), &R::PrefixD});
}

// Gives null for a file without fixed-length records, which RecordJsonLine turns into an
// exception. A new random-access file needs a case here, or its dump ends in that exception.
RecordDumper RandomDumper(DataFile file) {
    switch (file) {
        case DataFile::PMF1:
            return &Pmf1;
        case DataFile::PMF2:
            return &Flat<EmployeeRatesRecord>;
        case DataFile::PMF3:
            return &Pmf3;
        case DataFile::PMF4:
            return &Pmf4;
        case DataFile::PMF5:
            return &Pmf5;
        case DataFile::PMF6:
            return &Pmf6;
        case DataFile::PMF7:
            return &Pmf7;
        case DataFile::PIWSEG:
            return &Piwseg;
        case DataFile::PFCO:
            return &Flat<FundRecord>;
        case DataFile::DTAB:
            return &Flat<DepartmentRecord>;
        case DataFile::PAYE:
            return &Flat<PayeRecord>;
        case DataFile::NIRATES:
            return &NiRates;
        case DataFile::EBTAB:
            return &EbTab;
        case DataFile::TAXRATES:
            return &TaxRates;
        default:
            return nullptr;
    }
}

std::string ReadBytes(const std::filesystem::path& path, const std::string& name) {
    // Binary mode matters: translating line ends would change the number of bytes and shift every
    // record after the first one altered.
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
    // Only whole records are shown. With records of 128 bytes and 300 bytes of contents, the loop
    // takes offsets 0 and 128 as records 1 and 2 and stops at 256, leaving 44 bytes for the
    // message below.
    for (std::size_t at = 0; at + length <= contents.size(); at += length) {
        const auto number = static_cast<long>(at / length + 1);
        out << RecordJsonLine(info.file, number, ConstByteSpan(data + at, length)) << '\n';
    }
    // The message goes to `err` so that `out` holds nothing but JSON. A partial record at the end
    // is not a failure, and the result of the dump is still 0.
    if (const std::size_t rest = contents.size() % length; rest != 0) {
        const bool one = rest == 1;
        err << name << ": " << rest << (one ? " byte" : " bytes") << " after the last whole record of "
            << length << (one ? " bytes is" : " bytes are") << " not shown\n";
    }
}

// Dumps a text file through the same line description that reads it. `lines` binds the items of
// each line to the fields of `table`, ReadLines fills those fields, and the loop then reads them
// back through the items. `table` must therefore live as long as `bound`.
template <class Table>
void DumpLines(const std::filesystem::path& path, const std::string& name,
               std::vector<ItemLine> (*lines)(Table&), std::ostream& out) {
    SequentialReader reader(path, name);
    Table table;
    const std::vector<ItemLine> bound = lines(table);
    // The whole file is read before the first line is written, so an exception here leaves `out`
    // untouched.
    ReadLines(reader, name, bound);
    long number = 0;
    for (const ItemLine& line : bound) {
        JsonFields fields;
        // Positions start again at 0 on each line, following the order of the items.
        std::size_t position = 0;
        for (const LineItem& item : line)
            fields.Add(position++, item.name, ItemToJson(item));
        out << fields.ToJson(++number).dump() << '\n';
    }
}

// The file has no fixed number of entries, so it is read to its end. Each number is written as
// soon as it is read, and lines already written stay in `out` if a later read throws.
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
    const RecordDumper dump = RandomDumper(file);
    // The check comes before the call because `dump` would otherwise be called through a null
    // pointer.
    if (dump == nullptr) throw std::invalid_argument(std::string(Info(file).name) + " is a text file");
    return dump(number, bytes).dump();
}

std::optional<DataFile> DataFileOfName(std::string_view fileName) {
    // Only the last extension is dropped: "pmf1.001.bak" leaves "PMF1.001", which matches no file.
    const std::string stem = UpperCase(std::filesystem::path(fileName).stem().string());
    for (const DataFileInfo& info : DataFileSet()) {
        if (stem == info.name) return info.file;
    }
    return std::nullopt;
}

int DumpDataFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const std::string name = file.string();
    // Only the last part of the path decides the kind of file; the directories before it play no
    // part.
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
        // This also turns away a directory that bears the name of a data file, with the same error
        // as a missing file. It stands inside the try so that the error is reported like the
        // others.
        if (!std::filesystem::is_regular_file(file)) throw GeneralError(error_code::kFileNotFound, name);
        // The text files must each have a case here. One that fell to the default would reach
        // RecordJsonLine, whose std::invalid_argument the handler below does not catch.
        switch (*which) {
            case DataFile::CODETS:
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
                // The contents are read in full first, so a file that cannot be opened gives no
                // output lines.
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
