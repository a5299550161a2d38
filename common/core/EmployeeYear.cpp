/*
 * Builds the W-2 year-to-date grid. GatherEmployeeYear reads Employees.txt once into an in-memory
 * image and turns each record, in file order, into one row. Year-to-date totals that do not belong
 * to the asked year are blanked, and Social Security wages are capped. W2GridCells then formats a
 * finished row into the grid's text cells.
 */
#include "EmployeeYear.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "PayFiles.h"
#include "Records.h"

std::vector<EmployeeYearRow> GatherEmployeeYear(std::optional<Money> socialSecurityMaximum, int year) {
    std::vector<EmployeeYearRow> rows;
    // An empty or missing file gives no rows, and no image of it is made.
    const int count = RecordCount(EmployeeFile, EmployeeRecord::Length);
    if (count == 0) return rows;
    const RecordFileImage all(EmployeeFile, EmployeeRecord::Length);
    rows.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        // A record that does not read still yields a row, built from an empty record, so the rows
        // stay one for one with the records.
        auto e = all.get<EmployeeRecord>(n + 1).value_or(EmployeeRecord{});
        // Only an employee whose totals were typed for another year and who was never paid through
        // the program has every year-to-date field zeroed.
        if (TypedTotalsYear(e) != year && !PaidHere(TrimmedField(e.EmployeeNo)))
            for (const auto& field : YearToDateFields)
                e.*(field.second) = Money();
        Money federal = e.YTDFederal;
        AddStoredAmount(federal, e.YTDExtraFederal, EmployeeFile);
        Money ficaEarnings = e.YTDGross;
        // For example, a gross of $200,000 against a maximum of $184,500 gives FicaEarnings of
        // $184,500, while Gross stays $200,000.
        if (socialSecurityMaximum && ficaEarnings > *socialSecurityMaximum) ficaEarnings = *socialSecurityMaximum;
        rows.push_back({TrimmedField(e.EmployeeNo), TrimmedField(e.SSN), TrimmedField(e.Name), e.YTDGross,
                        federal, ficaEarnings, e.YTDFica, e.YTDMedicare, e.YTDState, e.YTDLocal,
                        e.YTDInsurance});
    }
    return rows;
}

std::array<QString, 11> W2GridCells(const EmployeeYearRow& e) {
    return {e.EmployeeNo,          e.SSN,                  e.Name,
            CurrencyText(e.Gross), CurrencyText(e.Federal), CurrencyText(e.FicaEarnings),
            CurrencyText(e.Fica),  CurrencyText(e.Medicare), CurrencyText(e.State),
            CurrencyText(e.Local), CurrencyText(e.Insurance)};
}
