/*
 * Reads the payroll record files whole and turns them into report figures. It gives the date
 * presets for the quarter list and the year buttons, the period-grid rows with their column totals
 * from the summary file, and each employee's unemployment wages and taxes from that employee's
 * pay-record file. Both gatherers convert the inclusive QDate range to stored serial days once,
 * then test each record's whole day against it. Sums go through AddStoredAmount with the file's
 * name, so a sum that overflows is reported against that file. Unemployment figures are rounded to
 * cents for each employee before tax is taken and before the totals add them.
 */
#include "ReportData.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "PayEngine.h"
#include "Records.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace {

// Byte offsets of the pay date and the gross inside a raw pay record, so WagesByYear reads just
// these two fields from each slice instead of decoding the whole record.
constexpr int PayDateOffset = FieldOffsetOf(&PayRecord::PayDate);
constexpr int GrossOffset = FieldOffsetOf(&PayRecord::Gross);
// A negative offset fails the build here rather than reading outside a record.
static_assert(PayDateOffset >= 0 && GrossOffset >= 0);

// The day of a stored date, without its time of day.
double DayOf(double serial) {
    // Example: 45000.75 gives 45000, so a record stamped in the afternoon of the range's last day
    // still counts.
    return std::floor(serial);
}

// Both ends are inclusive and compared as whole days, so the time in a stored date never pushes a
// record out.
bool InRange(double serial, double first, double last) {
    const double day = DayOf(serial);
    return first <= day && day <= last;
}

// The records of a record file, read in one go; a last record that the end cuts short
// reads with zeros.
QByteArray AllRecords(const QString& name, int recordLength, int count) {
    QByteArray bytes = OpenRandomFile(name, recordLength).readAll();
    const qsizetype needed = qsizetype{count} * recordLength;
    // Padding keeps every slice below count in bounds. Example: count 3 with 100-byte records and
    // 250 bytes read appends 50 zeros.
    if (bytes.size() < needed) bytes.append(needed - bytes.size(), '\0');
    return bytes;
}

template <class R> R RecordAt(const QByteArray& all, int n) {
    // n counts from 0: record n starts at n * Length bytes.
    return R::decode(QByteArrayView(all).sliced(qsizetype{n} * R::Length, R::Length));
}

SummaryAmounts AmountsOf(const SummaryRecord& s) {
    // The income-tax column is the federal withholding plus the additional federal, summed under
    // the summary file's name.
    Money federal = s.TotalFederal;
    AddStoredAmount(federal, s.TotalExtraFederal, SummaryRecordsFile);
    return {s.TotalWages,   federal,
            s.TotalFica,    s.TotalMedicare,
            s.TotalFuta,    s.TotalState,
            s.TotalSuta,    s.TotalLocal,
            s.TotalChildSupport, s.Total401k,
            s.TotalMatch401k, s.TotalInsurance};
}

// An employee's wages by calendar year: paid in the range, and paid in the range's
// first year before the range began.
struct YearWages {
    Money before;
    Money now;
};

// The map's keys are sorted, so callers see the years in order. Example: for a range from 1 Nov
// 2023 to 29 Feb 2024, a March 2023 check goes to before of 2023, a December 2023 check to now of
// 2023, and a January 2024 check to now of 2024. A 2022 check and any check after the last day are
// ignored.
std::map<int, YearWages> WagesByYear(const QString& payRecords, double first, double last) {
    std::map<int, YearWages> years;
    const int count = RecordCount(payRecords, PayRecord::Length);
    // An empty file gives an empty map without reading the file.
    if (count == 0) return years;
    const QByteArray bytes = AllRecords(payRecords, PayRecord::Length, count);
    const QByteArrayView all(bytes);
    const int firstYear = YearOfOle(first);
    for (int n = 0; n < count; ++n) {
        const QByteArrayView record = all.sliced(qsizetype{n} * PayRecord::Length, PayRecord::Length);
        const double date = StoredDate(record, PayDateOffset);
        const double day = DayOf(date);
        if (day > last) continue;
        const int year = YearOfOle(date);
        // Indexing with years[year] creates the year's entry with zero amounts on first use.
        if (day >= first)
            AddStoredAmount(years[year].now, StoredMoney(record, GrossOffset), payRecords);
        else if (year == firstYear)
            AddStoredAmount(years[year].before, StoredMoney(record, GrossOffset), payRecords);
    }
    return years;
}

Money TaxAt(Money wages, const Decimal& rate) {
    // The rate multiplies the exact amount, and only the product is rounded to cents.
    return wages.times(rate).roundedToCents();
}

} // namespace

// ---- Report dates ------------------------------------------------------------------------------

DateRange QuarterRange(int item, QDate today) {
    // Items 0 to 3 are today's year and 4 to 7 last year. Example: item 5 in 2024 gives 2023,
    // quarter 1, so 1 April to 30 June; adding 3 months and subtracting 1 day gives the quarter's
    // last day.
    const int year = today.year() - (item >= 4 ? 1 : 0);
    const int quarter = item % 4;
    const QDate first(year, quarter * 3 + 1, 1);
    return {first, first.addMonths(3).addDays(-1)};
}

DateRange YearToDateRange(QDate today) {
    return {QDate(today.year(), 1, 1), today};
}

DateRange LastYearRange(QDate today) {
    const int year = today.year() - 1;
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

int LastQuarterItem(QDate today) {
    // Example: in August, (8 - 1) / 3 = 2, so the last completed quarter is item 1. From January
    // to March it is item 7, last year's fourth quarter.
    const int quarter = (today.month() - 1) / 3; // 0..3, the quarter in progress
    return quarter == 0 ? 7 : quarter - 1;
}

// ---- The period grid ---------------------------------------------------------------------------

SummaryReport GatherSummaryReport(QDate start, QDate end) {
    SummaryReport report;
    const int count = RecordCount(SummaryRecordsFile, SummaryRecord::Length);
    // anyRecords stays false only for an empty file; a range that matches no record still sets it
    // and yields no rows.
    if (count == 0) return report;
    report.anyRecords = true;
    const QByteArray all = AllRecords(SummaryRecordsFile, SummaryRecord::Length, count);
    const double first = OleDateOf(start);
    const double last = OleDateOf(end);
    for (int n = 0; n < count; ++n) {
        const auto summary = RecordAt<SummaryRecord>(all, n);
        if (!InRange(summary.PayDate, first, last)) continue;
        SummaryRow row{summary.PayDate, AmountsOf(summary)};
        // Each column's total is the sum of that column over the rows in range, in file order.
        for (int i = 0; i < SummaryAmountCount; ++i)
            AddStoredAmount(report.totals[static_cast<std::size_t>(i)], row.Amounts[static_cast<std::size_t>(i)],
                            SummaryRecordsFile);
        report.rows.push_back(row);
    }
    return report;
}

std::vector<int> FormColumns(int reportIndex) {
    // The numbers returned are period-grid columns counted from 1, not indexes into
    // SummaryAmounts. An option not listed gets no columns.
    switch (reportIndex) {
    case 1:
    case 2:
    case 4:
        return {5, 7};
    case 3:
    case 8:
        return {1, 2, 3, 4};
    case 5:
        return {6};
    case 6:
        return {8};
    case 7:
        return {9};
    default:
        return {};
    }
}

// ---- The unemployment detail -----------------------------------------------------------------

UnemploymentRates UnemploymentRatesOf(const QString& federalRate, const QString& stateRate,
                                      const QString& federalMaximum, const QString& stateMaximum) {
    // An unreadable rate becomes a zero Decimal, so its tax comes out as zero.
    return {RateFromText(federalRate).value_or(Decimal{}), RateFromText(stateRate).value_or(Decimal{}),
            MaximumOf(federalMaximum), MaximumOf(stateMaximum)};
}

void UnemploymentFigures::add(const UnemploymentFigures& o, QStringView file) {
    AddStoredAmount(Wages, o.Wages, file);
    AddStoredAmount(ApplicableState, o.ApplicableState, file);
    AddStoredAmount(StateTax, o.StateTax, file);
    AddStoredAmount(ApplicableFederal, o.ApplicableFederal, file);
    AddStoredAmount(FederalTax, o.FederalTax, file);
}

Money TaxableUnderBase(Money paidBefore, Money paidNow, std::optional<Money> base) {
    // With no base, every wage paid now is taxable.
    return base ? WageUnderMaximum(paidBefore, paidNow, *base) : paidNow;
}

UnemploymentDetail GatherUnemploymentDetail(int employeeCount, QDate start, QDate end,
                                            const UnemploymentRates& rates) {
    UnemploymentDetail detail;
    const double first = OleDateOf(start);
    const double last = OleDateOf(end);
    // A negative count reserves nothing, and the loop below does not run.
    detail.rows.reserve(static_cast<std::size_t>(std::max(employeeCount, 0)));
    for (int r = 1; r <= employeeCount; ++r) {
        UnemploymentFigures row;
        Money applicableState;
        Money applicableFederal;
        // Employee r's pay records are in the file named by 1000 + r; for example, r = 3 gives
        // 1003.
        const QString file = PayRecordsFile(QString::number(1000 + r));
        // Each calendar year of the range starts the wage bases afresh.
        for (const auto& [year, wages] : WagesByYear(file, first, last)) {
            Money paidInYear = wages.before; // the bases compare the year's wages with the maximum
            AddStoredAmount(paidInYear, wages.now, file);
            // Only wages paid within the range show as the employee's wages; wages from before the
            // range affect only the bases.
            AddStoredAmount(row.Wages, wages.now, file);
            // Each year is capped against its own base and the results are summed. Example: with a
            // 7,000 maximum, 5,000 paid before and 4,000 now, the header's rule makes 2,000
            // taxable.
            AddStoredAmount(applicableState, TaxableUnderBase(wages.before, wages.now, rates.StateMaximum),
                            file);
            AddStoredAmount(applicableFederal,
                            TaxableUnderBase(wages.before, wages.now, rates.FederalMaximum), file);
        }
        // Rounding comes before the tax so the tax is figured on the cents the cells show.
        // Example: 1234.567 becomes 1234.57, and at 0.006 that is 7.40742, shown as 7.41.
        row.Wages = row.Wages.roundedToCents();
        row.ApplicableState = applicableState.roundedToCents();
        row.ApplicableFederal = applicableFederal.roundedToCents();
        row.StateTax = TaxAt(row.ApplicableState, rates.State);
        row.FederalTax = TaxAt(row.ApplicableFederal, rates.Federal);
        // The totals add the rounded cells, so they match the column sums shown in the grid.
        detail.totals.add(row, file);
        detail.rows.push_back(row);
    }
    return detail;
}
