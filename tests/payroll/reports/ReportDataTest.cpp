// The figures of the payroll reports, gathered without a window.
#include "ReportData.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "EmployeeHistory.h"
#include "PayFiles.h"
#include "Purge.h"
#include "RecordSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using testrecords::AppendPayRecords;
using testrecords::Paycheck;

namespace {

// Shorthand so the test tables can give amounts as plain doubles such as 100.75 or 128400.
Money Dollars(double d) {
    return Money::fromDouble(d);
}

// A run whose amount in column c (1..12) of the period grid is its day of the month × c
// dollars; additional federal withholding is $1.00 of the income tax column.
SummaryRecord RunOn(QDate date) {
    SummaryRecord s;
    s.PayDate = OleDateOf(date);
    // The day of the month scales every column, so each run's figures can be told apart. For
    // example, a run on 31 March gets $31 in the wages column and $62 in the federal column before
    // the adjustment below.
    const std::int64_t d = date.day();
    // The order of this array sets each field's multiplier: the field at index c gets d × (c + 1)
    // dollars.
    std::array<Money SummaryRecord::*, 13> fields{
        &SummaryRecord::TotalWages,        &SummaryRecord::TotalFederal, &SummaryRecord::TotalFica,
        &SummaryRecord::TotalMedicare,     &SummaryRecord::TotalFuta,    &SummaryRecord::TotalState,
        &SummaryRecord::TotalSuta,         &SummaryRecord::TotalLocal,   &SummaryRecord::TotalChildSupport,
        &SummaryRecord::Total401k,         &SummaryRecord::TotalMatch401k, &SummaryRecord::TotalInsurance,
        &SummaryRecord::TotalSupportFees};
    for (std::size_t c = 0; c < fields.size(); ++c)
        s.*fields[c] = Money::fromDollars(d * static_cast<std::int64_t>(c + 1));
    // Moving $1 from federal into the additional withholding leaves their sum at 2 × d. The
    // report's income tax cell must add the two back together to show that sum.
    s.TotalFederal -= Money::fromDollars(1);
    s.TotalExtraFederal = Money::fromDollars(1);
    return s;
}

class ReportDataTest : public ProgramFolderTest {
protected:
    // Record i + 1 of the summary file gets a run on dates[i]. Records are numbered from 1 and
    // follow the order of the given dates.
    static void WriteRuns(const std::vector<QDate>& dates) {
        RandomFile file = OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length);
        for (std::size_t i = 0; i < dates.size(); ++i)
            file.put(static_cast<std::int32_t>(i + 1), RunOn(dates[i]));
    }
};

TEST_F(ReportDataTest, BothEndsOfARangeAreListedAndTheTotalsAreTheColumnSums) {
    // QuarterRange items 0 to 3 are this year's quarters and 4 to 7 are last year's, as the cases
    // below use them. Year to date ends at today, so the run on 31 December 2026 falls outside it.
    const QDate today = fixedToday(); // 15 June 2026
    // The runs sit on the first and last days of quarters and years, so an off-by-one day at
    // either end of a range would move a run into the wrong case.
    WriteRuns({QDate(2025, 3, 31), QDate(2025, 4, 1), QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31)});
    struct Case {
        const char* name;
        DateRange range;
        std::vector<QDate> listed;
    } cases[] = {
        {"1stQ last year ends on 31 March", QuarterRange(4, today), {QDate(2025, 3, 31)}},
        {"2ndQ last year starts on 1 April", QuarterRange(5, today), {QDate(2025, 4, 1)}},
        {"4thQ last year holds 31 December", QuarterRange(7, today), {QDate(2025, 12, 31)}},
        {"4thQ this year holds 31 December", QuarterRange(3, today), {QDate(2026, 12, 31)}},
        {"last year", LastYearRange(today), {QDate(2025, 3, 31), QDate(2025, 4, 1), QDate(2025, 12, 31)}},
        {"year to date", YearToDateRange(today), {QDate(2026, 1, 1)}},
        {"no run in the range", QuarterRange(2, today), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SummaryReport report = GatherSummaryReport(c.range.first, c.range.second);
        // The summary file exists, so anyRecords holds even for the third quarter, whose range
        // lists no run.
        EXPECT_TRUE(report.anyRecords);
        // Stopping the case here keeps the indexing below within the rows that were returned.
        ASSERT_EQ(report.rows.size(), c.listed.size());
        SummaryAmounts sums{};
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            EXPECT_EQ(DateOfOle(report.rows[i].PayDate), c.listed[i]);
            // The income tax cell holds the federal and the additional withholding.
            EXPECT_EQ(report.rows[i].Amounts[1], Money::fromDollars(2 * c.listed[i].day()));
            for (std::size_t col = 0; col < sums.size(); ++col)
                sums[col] += report.rows[i].Amounts[col];
        }
        // The totals row must equal the column-by-column sum of the listed rows, so runs outside
        // the range add nothing.
        EXPECT_EQ(report.totals, sums);
    }
}

TEST_F(ReportDataTest, NoSummaryFileIsNoRecordsAtAll) {
    // Without any summary file, anyRecords is false. This differs from an existing file with no
    // run in the range.
    EXPECT_FALSE(GatherSummaryReport(QDate(2026, 1, 1), QDate(2026, 12, 31)).anyRecords);
}

TEST_F(ReportDataTest, ReportOptionsPresetTheLastCompletedQuarter) {
    // Each pair maps a month to the item for the last finished quarter. January to March give 7,
    // the fourth quarter of last year. April to June give 0, and so on. Day 28 exists in every
    // month.
    const std::pair<int, int> monthToItem[] = {{1, 7}, {3, 7}, {4, 0}, {6, 0}, {7, 1}, {9, 1}, {10, 2}, {12, 2}};
    for (const auto& [month, item] : monthToItem)
        EXPECT_EQ(LastQuarterItem(QDate(2026, month, 28)), item) << "month " << month;
}

TEST_F(ReportDataTest, SocialSecurityWagesStopAtTheMaximumUnlessThereIsNone) {
    struct Case {
        double gross;
        std::optional<Money> maximum;
        double expected;
    } cases[] = {
        {1000.00, Dollars(128400), 1000.00},
        {128400.00, Dollars(128400), 128400.00},
        {130000.00, Dollars(128400), 128400.00},
        {130000.00, std::nullopt, 130000.00},
    };
    // One employee per case, numbered from 1. Each has $100 of federal and $25 of additional
    // federal withholding for the year.
    std::vector<EmployeeRecord> employees;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EmployeeRecord e = testrecords::Employee(static_cast<int>(i) + 1);
        e.YTDGross = Dollars(cases[i].gross);
        e.YTDFederal = Dollars(100);
        e.YTDExtraFederal = Dollars(25);
        employees.push_back(e);
    }
    testrecords::WriteEmployees(employees);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each call returns a row for every employee written, so row i belongs to case i.
        const auto rows = GatherEmployeeYear(cases[i].maximum, TypedTotalsYear(employees[i]));
        ASSERT_EQ(rows.size(), std::size(cases));
        // FICA earnings are the gross capped at the maximum; with no maximum the whole gross
        // counts. For example, $130,000 against $128,400 gives $128,400.
        EXPECT_EQ(rows[i].FicaEarnings, Dollars(cases[i].expected)) << "case " << i;
        // The federal figure holds both withholdings: $100 + $25 = $125.
        EXPECT_EQ(rows[i].Federal, Dollars(125));
    }
}

// Taxable unemployment wages of a range: the part of the range's wages under the
// yearly base, given what the employee was paid earlier in the same year.
TEST_F(ReportDataTest, UnemploymentWagesCountUpToTheBaseAcrossTheYear) {
    // Federal rate 0.60% with a $7,000 base, and state rate 2.70% with no base.
    const UnemploymentRates rates = UnemploymentRatesOf(QStringLiteral("0.60%"), QStringLiteral("2.70%"),
                                                        QStringLiteral("$7,000.00"), QStringLiteral("None"));
    struct Case {
        const char* name;
        double firstQuarter;
        double secondQuarter;
        double taxableFirst;
        double taxableSecond;
    } cases[] = {
        {"crossing in the second quarter", 6000.00, 3000.00, 6000.00, 1000.00},
        {"the base reached exactly in the first", 7000.00, 3000.00, 7000.00, 0.00},
        {"one cent under the base", 6999.99, 3000.00, 6999.99, 0.01},
        {"over the base in one quarter", 9000.00, 3000.00, 7000.00, 0.00},
    };
    const int n = static_cast<int>(std::size(cases));
    // Employee r's pay file is named 1000 + r, matching employee numbers 1 to n.
    for (int r = 1; r <= n; ++r) {
        const Case& c = cases[r - 1];
        // The first quarter's pay in two checks, one on each end of the quarter.
        AppendPayRecords(QString::number(1000 + r),
                         {Paycheck(QDate(2025, 12, 31), Dollars(5000)), Paycheck(QDate(2026, 1, 1), Dollars(1000)),
                          Paycheck(QDate(2026, 3, 31), Dollars(c.firstQuarter - 1000)),
                          Paycheck(QDate(2026, 4, 1), Dollars(c.secondQuarter))});
    }
    const QDate today = fixedToday();
    const auto first = QuarterRange(0, today);
    const auto second = QuarterRange(1, today);
    // The first argument is the number of employees to report, one row each.
    const UnemploymentDetail q1 = GatherUnemploymentDetail(n, first.first, first.second, rates);
    const UnemploymentDetail q2 = GatherUnemploymentDetail(n, second.first, second.second, rates);
    // A range spanning both quarters, used to check that the carried-over base splits the half
    // year exactly.
    const UnemploymentDetail half = GatherUnemploymentDetail(n, first.first, second.second, rates);
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto row = static_cast<std::size_t>(i);
        EXPECT_EQ(q1.rows[row].Wages, Dollars(c.firstQuarter));
        EXPECT_EQ(q1.rows[row].ApplicableFederal, Dollars(c.taxableFirst));
        EXPECT_EQ(q2.rows[row].ApplicableFederal, Dollars(c.taxableSecond));
        // Whole quarters add up to the half year.
        EXPECT_EQ(q1.rows[row].ApplicableFederal + q2.rows[row].ApplicableFederal, half.rows[row].ApplicableFederal);
        // The tax is the taxable amount times the rate, rounded to cents. $1,000 gives $6.00,
        // while $0.01 gives $0.00006, which rounds to $0.00.
        EXPECT_EQ(q2.rows[row].FederalTax, Dollars(c.taxableSecond).times(0.006).roundedToCents());
        // No state base: every dollar is taxable.
        EXPECT_EQ(q2.rows[row].ApplicableState, Dollars(c.secondQuarter));
    }
}

TEST_F(ReportDataTest, DetailTotalsAreTheSumsOfTheShownCents) {
    const UnemploymentRates rates = UnemploymentRatesOf(QStringLiteral("0.60%"), QStringLiteral("2.70%"),
                                                        QStringLiteral("$7,000.00"), QStringLiteral("$9,000.00"));
    // 0.6% of $100.75 is $0.6045 (shown $0.60); 2.7% of it is $2.72025 (shown $2.72).
    for (int r = 1; r <= 3; ++r)
        AppendPayRecords(QString::number(1000 + r), {Paycheck(QDate(2026, 2, 1), Dollars(100.75))});
    // Four employees are asked for, but only the first three have pay files, so the fourth row is
    // all zeros.
    const UnemploymentDetail detail = GatherUnemploymentDetail(4, QDate(2026, 1, 1), QDate(2026, 3, 31), rates);
    ASSERT_EQ(detail.rows.size(), 4u);
    EXPECT_EQ(detail.rows[3].Wages, Money()); // no pay history
    UnemploymentFigures sums;
    for (const UnemploymentFigures& row : detail.rows)
        sums.add(row, EmployeeFile);
    // The totals add the rounded cents of each row. Three rows of $0.60 give $1.80, whereas 3 ×
    // $0.6045 = $1.8135 would round to $1.81.
    EXPECT_EQ(detail.totals.FederalTax, Dollars(1.80));
    EXPECT_EQ(detail.totals.StateTax, Dollars(8.16));
    EXPECT_EQ(detail.totals.Wages, sums.Wages);
    EXPECT_EQ(detail.totals.ApplicableState, sums.ApplicableState);
}

} // namespace

TEST_F(ReportDataTest, AmountsTooLargeToAddUpReportTheirFileAsDamaged) {
    // The amount lies just under the largest raw value, so adding two of them leaves the 64-bit
    // range.
    const Money huge = Money::fromRaw(std::numeric_limits<std::int64_t>::max() - 10);
    const QDate day(2026, 6, 1);
    const DateRange year{QDate(2026, 1, 1), QDate(2026, 12, 31)};
    struct Case {
        const char* name;
        std::function<void()> write;
        std::function<void()> gather;
        QString file;
    };
    // Each case writes its data, then runs one gathering step. That step must throw a FileError
    // naming the file whose amounts could not be added, with a message that mentions damage.
    const Case cases[] = {
        {"two runs' wages", [&] {
             SummaryRecord run = RunOn(day);
             run.TotalWages = huge;
             // Two runs on the same day, each with the huge wages, so only their sum overflows.
             OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).add(run);
             OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).add(run);
         },
         [&] { static_cast<void>(GatherSummaryReport(year.first, year.second)); }, SummaryRecordsFile},
        {"one run's income tax and its additional part", [&] {
             SummaryRecord run = RunOn(day);
             run.TotalExtraFederal = huge;
             OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length).add(run);
         },
         [&] { static_cast<void>(GatherSummaryReport(year.first, year.second)); }, SummaryRecordsFile},
        {"an employee's paychecks", [&] { AppendPayRecords(QStringLiteral("1001"), {Paycheck(day, huge), Paycheck(day, huge)}); },
         [&] { static_cast<void>(GatherPayHistory(1, year.first, year.second)); }, PayRecordsFile(QStringLiteral("1001"))},
        {"an employee's wages of the year", [&] { AppendPayRecords(QStringLiteral("1001"), {Paycheck(day, huge), Paycheck(day, huge)}); },
         [&] { static_cast<void>(GatherUnemploymentDetail(1, year.first, year.second, UnemploymentRates{})); },
         PayRecordsFile(QStringLiteral("1001"))},
        {"an employee's wages before the range and in it",
         [&] {
             // The check on 2 January lies before the range and the other inside it. The overflow
             // comes from adding the earlier wages of the year to the range's wages.
             AppendPayRecords(QStringLiteral("1001"), {Paycheck(QDate(2026, 1, 2), huge), Paycheck(day, huge)});
         },
         [&] { static_cast<void>(GatherUnemploymentDetail(1, day, year.second, UnemploymentRates{})); },
         PayRecordsFile(QStringLiteral("1001"))},
        {"two employees' wages", [&] {
             // Each pay file alone fits. Only the sum across employees overflows, and it overflows
             // while adding employee 1002's wages, so that file is named.
             AppendPayRecords(QStringLiteral("1001"), {Paycheck(day, huge)});
             AppendPayRecords(QStringLiteral("1002"), {Paycheck(day, huge)});
         },
         [&] { static_cast<void>(GatherUnemploymentDetail(2, year.first, year.second, UnemploymentRates{})); },
         PayRecordsFile(QStringLiteral("1002"))},
        {"an employee's paychecks rebuilt into the year's totals",
         [&] { AppendPayRecords(QStringLiteral("1001"), {Paycheck(day, huge), Paycheck(day, huge)}); },
         [&] { MakeYTDs(day); }, PayRecordsFile(QStringLiteral("1001"))},
        {"an employee's income tax and its additional part", [&] {
             EmployeeRecord e = testrecords::Employee(1);
             e.YTDFederal = huge;
             e.YTDExtraFederal = huge;
             testrecords::WriteEmployees({e});
         },
         [&] { static_cast<void>(GatherEmployeeYear(std::nullopt, TypedTotalsYear(testrecords::Employee(1)))); }, EmployeeFile},
        {"two paychecks voided", [&] {
             RegisterEntry check{QStringLiteral("101"), QStringLiteral("6/1/2026"), QStringLiteral("Ann Lee"),
                                 QStringLiteral("900000000000000"), QStringLiteral("Employee Paycheck"),
                                 QStringLiteral("Printed")};
             // The same paycheck entry is added twice, so voiding both sums their amounts.
             OpenRandomFile(GeneralRegisterFile, RegisterEntry::Length).add(check);
             OpenRandomFile(GeneralRegisterFile, RegisterEntry::Length).add(check);
         },
         [&] { static_cast<void>(VoidPaychecks(GeneralRegisterFile, DatePaychecks(GeneralRegisterFile, day))); },
         GeneralRegisterFile},
        // The void owes the credit, which the next settling cannot add to the balance either.
        {"a credit to the balance", [&] {
             OpenRandomFile(GeneralRegisterFile, RegisterEntry::Length)
                 .add(RegisterEntry{QStringLiteral("101"), QStringLiteral("6/1/2026"), QStringLiteral("Ann Lee"),
                                    QStringLiteral("900000000000000"), QStringLiteral("Employee Paycheck"),
                                    QStringLiteral("Printed")});
             writeFile(QStringLiteral("CheckbookInfo.txt"),
                       "\"Gen\",\"1\",\"$900,000,000,000,000.00\",\"201\",\"$0.00\",0,0,0\r\n");
         },
         [&] {
             const VoidedChecks voided = VoidPaychecks(GeneralRegisterFile, DatePaychecks(GeneralRegisterFile, day));
             // The void itself completes but records that its credit could not be applied. The
             // throw is expected from the settling call that follows.
             EXPECT_FALSE(voided.creditFailure.isEmpty());
             static_cast<void>(SettleOwedCredit());
         },
         CheckbookInfoFile},
    };
    testrecords::WriteEmployees({testrecords::Employee(1), testrecords::Employee(2)});
    // The clean employee file is kept as bytes and restored before each case. This stops the case
    // with huge withholdings from reaching the cases after it.
    const QByteArray employees = readFile(QStringLiteral("Employees.txt"));
    for (const Case& c : cases) {
        // Each case starts without the files the others write, so no earlier records add into its
        // sums.
        DeleteDataFile(SummaryRecordsFile);
        DeleteDataFile(GeneralRegisterFile);
        DeleteDataFile(PayRecordsFile(QStringLiteral("1001")));
        DeleteDataFile(PayRecordsFile(QStringLiteral("1002")));
        writeFile(QStringLiteral("Employees.txt"), employees);
        c.write();
        try {
            c.gather();
            // Reaching this line means the gathering step returned without throwing, so the case
            // fails.
            ADD_FAILURE() << c.name << ": added up";
        } catch (const FileError& error) {
            // The error reports the full data path, so the expected file is resolved the same way.
            EXPECT_EQ(error.fileName(), DataPath(c.file)) << c.name;
            EXPECT_TRUE(error.userMessage().contains(QStringLiteral("damaged"))) << c.name;
        }
    }
}
