// Which record layout each record of a random-access data file has, with its repeated groups: the one
// list that the dump and the payroll check go through. Record 1 of PMF1 and of PIWSEG is a header.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "files/company_files.h"
#include "files/created_files.h"
#include "files/employee_records.h"
#include "files/pension_file.h"
#include "files/rate_tables.h"
#include "files/ssp_smp_file.h"
#include "framework/data_file_set.h"

namespace wh {

// Calls visit(std::type_identity<R>{}, groups...) for the record type R of record `number` of `file`, each
// group a std::pair of its FieldGroup and the member array of R it fills, and returns what it returns.
// A text file throws std::invalid_argument.
template <class Visit>
auto VisitRecordLayout(DataFile file, long number, Visit&& visit) {
    const auto flat = [&visit]<class R>(std::type_identity<R> type) { return visit(type); };
    switch (file) {
        case DataFile::PMF1: {
            if (number != 1) return flat(std::type_identity<EmployeeMainRecord>{});
            using H = EmployeeFileHeader;
            using F = RecordFormat<H>;
            return visit(std::type_identity<H>{}, std::pair{F::CycleValueGroup(), &H::Cycles},
                         std::pair{F::CycleMarkGroup(), &H::Cycles}, std::pair{F::CycleCountGroup(), &H::Cycles});
        }
        case DataFile::PMF2:
            return flat(std::type_identity<EmployeeRatesRecord>{});
        case DataFile::PMF3: {
            using R = EmployeeYearToDateRecord;
            return visit(std::type_identity<R>{}, std::pair{RecordFormat<R>::PairGroup(), &R::Pmf3ProcPairs});
        }
        case DataFile::PMF4: {
            using R = StandardInclusionsRecord;
            return visit(std::type_identity<R>{}, std::pair{RecordFormat<R>::EntryGroup(), &R::Entries});
        }
        case DataFile::PMF5: {
            using R = SspSmpRecord;
            return visit(std::type_identity<R>{}, std::pair{RecordFormat<R>::HistoryGroup(), &R::History});
        }
        case DataFile::PMF6: {
            using R = EmployeeAddressRecord;
            using F = RecordFormat<R>;
            return visit(std::type_identity<R>{}, std::pair{F::AddressLineGroup(), &R::AddressLines},
                         std::pair{F::PrevNiGroup(), &R::PrevNi}, std::pair{F::PrevNiEarningsGroup(), &R::PrevNi});
        }
        case DataFile::PMF7: {
            using R = PensionPollTaxRecord;
            return visit(std::type_identity<R>{}, std::pair{RecordFormat<R>::SlotGroup(), &R::Slots});
        }
        case DataFile::PIWSEG:
            if (number == 1) return flat(std::type_identity<PiwsegHeader>{});
            return flat(std::type_identity<PiwsegSegment>{});
        case DataFile::PFCO:
            return flat(std::type_identity<FundRecord>{});
        case DataFile::DTAB:
            return flat(std::type_identity<DepartmentRecord>{});
        case DataFile::PAYE:
            return flat(std::type_identity<PayeRecord>{});
        case DataFile::NIRATES: {
            using R = NiRateTable;
            using F = RecordFormat<R>;
            return visit(std::type_identity<R>{}, std::pair{F::LetterGroup(), &R::Brackets},
                         std::pair{F::RateGroup(), &R::Brackets});
        }
        case DataFile::EBTAB: {
            using R = EarningsBracketTable;
            using F = RecordFormat<R>;
            return visit(std::type_identity<R>{}, std::pair{F::LetterGroup(), &R::Brackets},
                         std::pair{F::LimitGroup(), &R::Brackets});
        }
        case DataFile::TAXRATES: {
            using R = TaxRateTable;
            using F = RecordFormat<R>;
            return visit(std::type_identity<R>{}, std::pair{F::BandGroup(), &R::Bands},
                         std::pair{F::PrefixDGroup(), &R::PrefixD});
        }
        default:
            throw std::invalid_argument(std::string(Info(file).name) + " is a text file");
    }
}

}  // namespace wh
