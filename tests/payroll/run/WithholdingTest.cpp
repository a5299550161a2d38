// Federal, Social Security, Medicare, state and local withholding on grids built here.
#include "Dates.h"
#include "EmployeeYear.h"
#include "PayEngine.h"
#include "PayFiles.h"
#include "PayrollTestSupport.h"
#include "Posting.h"
#include "ReportData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace payrolltest;

namespace {

// Fixture with a three-row pay run, a RunRows view g for placing employees in rows and reading
// cells, and ExampleSettings tax settings that each test may change before calling engine().
class WithholdingTest : public ProgramFolderTest {
protected:
    // Members are built in declaration order, so state exists before g binds to it; the rows are
    // reset only after both are built.
    WithholdingTest() { state.ResetRows(3); }
    // Each call makes a new PayEngine over the fixture's run and settings, with scripted answers
    // to any question it asks; tests that change settings call it again afterwards.
    PayEngine engine() { return PayEngine(state, settings, ScriptedQuestions()); }
    QString cell(int row, int col) const { return g.cell(row, col); }
    static Money cents(std::int64_t c) { return Money::fromCents(c); }
    // An hourly worker at $12.50; the default frequency 0 pairs with federal row 1, used as the
    // single weekly row throughout.
    EmployeeRecord single(int frequency = 0) const {
        return Worker(1, QStringLiteral("Sue Single"), QStringLiteral("Hourly"), QStringLiteral("$12.50"),
                      frequency);
    }

    PayRun state;
    RunRows g{state};
    TaxSettings settings = ExampleSettings();
};

} // namespace

// ---- Federal income tax -----------------------------------------------------------------------

TEST_F(WithholdingTest, WorkedFederalExampleWithholds3442) {
    // One allowance of $79.80 leaves $420.20 of the $500.00 gross taxable for federal tax.
    const EmployeeRecord e = single();
    const TaxableWage taxable = engine().ComputeTaxableWage(cents(50000), e, Decimal::fromInt(1));
    EXPECT_EQ(taxable.Federal, cents(42020));
    EXPECT_EQ(engine().FederalTax(1, taxable.Federal), Money::fromRaw(344240)); // 20.00 + 120.20 x 12 %
    g.put(1, e, QStringLiteral("40"));
    // ComputeFederalTax writes the row's cell and adds to the run totals; both carry the tax
    // rounded to cents, not the four-place figure.
    engine().ComputeFederalTax(1, 1, taxable.Federal);
    EXPECT_EQ(cell(1, PayCol::Federal), QStringLiteral("$34.42"));
    EXPECT_EQ(state.Totals.Federal, cents(3442)); // as the check withholds it
}

TEST_F(WithholdingTest, WageAtABracketsUpperBoundFallsInThatBracket) {
    // Row 1's lower bracket runs from $100.00 at 10 %: the $200.00 above its floor gives $20.00 at
    // $300.00 itself, and one cent more starts the 12 % bracket at 20.00 + 0.0012.
    EXPECT_EQ(engine().FederalTax(1, cents(30000)), cents(2000));
    EXPECT_EQ(engine().FederalTax(1, cents(30001)), Money::fromRaw(200012)); // next bracket
}

TEST_F(WithholdingTest, NoFederalTaxBelowTheFirstBracket) {
    EXPECT_EQ(engine().FederalTax(1, cents(9999)), Money());
    EXPECT_EQ(engine().FederalTax(1, cents(10000)), Money()); // at the lower bound itself
    // A negative taxable wage also gives no tax, and the cell shows $0.00 rather than a negative
    // amount.
    EXPECT_EQ(engine().FederalTax(1, cents(-5000)), Money());
    g.put(1, single(), QStringLiteral("40"));
    engine().ComputeFederalTax(1, 1, cents(-5000));
    EXPECT_EQ(cell(1, PayCol::Federal), QStringLiteral("$0.00"));
}

TEST_F(WithholdingTest, WageAboveTheSeventhBracketUsesItsBaseAndPercent) {
    // Expected as the seventh bracket's $2,514.00 base plus a $370.00 percent part on a $10,000.00
    // wage.
    EXPECT_EQ(engine().FederalTax(1, cents(1000000)), cents(251400 + 37000));
}

TEST_F(WithholdingTest, AllowancesAreTakenAsClaimedNoneIncluded) {
    // The married weekly percentage row of the 2018 tables, $79.80 an allowance.
    const char* const brackets[2][4] = {{"$222.00", "$588.00", "$0.00", "10.0%"},
                                        {"$588.00", "$1,688.00", "$36.60", "12.0%"}};
    // Each bracket takes two TaxTable cells, floor then ceiling, and two Percentage cells, base
    // then percent, at 2b+1 and 2b+2 of row 2.
    for (std::size_t b = 0; b < 2; ++b) {
        settings.TaxTable[2][2 * b + 1] = QString::fromLatin1(brackets[b][0]);
        settings.TaxTable[2][2 * b + 2] = QString::fromLatin1(brackets[b][1]);
        settings.Percentage[2][2 * b + 1] = QString::fromLatin1(brackets[b][2]);
        settings.Percentage[2][2 * b + 2] = QString::fromLatin1(brackets[b][3]);
    }
    // No allowance leaves $600.00, in the second bracket: 36.60 + 12.00 x 12 % = 38.04; one
    // allowance leaves $520.20, in the first: 298.20 x 10 % = 29.82.
    const std::pair<const char*, std::int64_t> cases[] = {{"0", 3804}, {"1", 2982}};
    for (const auto& [claimed, withheld] : cases) {
        EmployeeRecord e = single();
        // Marital status 1 is married, so FederalTableRow picks row 2, the row edited above.
        e.MaritalStatus = 1;
        e.Dependents = QString::fromLatin1(claimed);
        const TaxableWage taxable = engine().ComputeTaxableWage(cents(60000), e, Decimal::fromInt(1));
        // roundedToCents, because FederalTax returns four decimal places.
        EXPECT_EQ(engine().FederalTax(FederalTableRow(e), taxable.Federal).roundedToCents(), cents(withheld))
            << claimed << " allowances";
    }
}

TEST_F(WithholdingTest, FederalRowFollowsPeriodAndStatus) {
    EmployeeRecord e = single(1);
    EXPECT_EQ(FederalTableRow(e), 3); // Single bi-weekly
    e.PayFrequency = 7;
    e.MaritalStatus = 1;
    EXPECT_EQ(FederalTableRow(e), 16); // Married daily
    e.PayFrequency = 8;
    EXPECT_EQ(FederalTableRow(e), 2); // Flat Rate uses Married-Weekly

    // The row's own brackets are the ones used.
    settings.Percentage[3][3] = QStringLiteral("$55.00");
    g.put(1, single(1), QStringLiteral("40"));
    // The same $420.20 taxable wage gives $69.42 here, $35.00 above row 1's $34.42, the gap
    // between this base and the $20.00 in the worked example.
    engine().ComputeWithholdings(1, {cents(42020), cents(42020)}, cents(60000), single(1));
    EXPECT_EQ(cell(1, PayCol::Federal), QStringLiteral("$69.42"));
}

TEST_F(WithholdingTest, DailyAllowanceIsPerDayWorked) {
    EmployeeRecord e = single(7);
    e.Dependents = QStringLiteral("2");
    // The third argument is the days worked; the weekly tests pass 1.
    const TaxableWage taxable = engine().ComputeTaxableWage(cents(24000), e, Decimal::fromInt(3));
    EXPECT_EQ(taxable.Other, cents(24000 - 9600)); // 2 x $16.00 x 3 days
}

TEST_F(WithholdingTest, FlatRateTakesTheWeeklyAllowance) {
    EmployeeRecord e = single(8);
    e.Dependents = QStringLiteral("2");
    // $159.60 is two weekly allowances of $79.80.
    EXPECT_EQ(engine().ComputeTaxableWage(cents(50000), e, Decimal::fromInt(1)).Other, cents(50000 - 15960));
}

TEST_F(WithholdingTest, ExtraWithholdingHasItsOwnColumn) {
    EmployeeRecord e = single();
    e.ExtraWithholding = cents(1000);
    g.put(1, e, QStringLiteral("40"));
    engine().AddExtraWithholding(1, e);
    EXPECT_EQ(cell(1, PayCol::ExtraFederal), QStringLiteral("$10.00"));
    EXPECT_EQ(state.Totals.ExtraFederal, cents(1000));
    e.ExtraWithholding = Money();
    // Once the extra amount is zero, the next call overwrites the earlier $10.00 with $0.00.
    engine().AddExtraWithholding(1, e);
    EXPECT_EQ(cell(1, PayCol::ExtraFederal), QStringLiteral("$0.00"));
}

// ---- The nonresident add-on -------------------------------------------------------------------

TEST_F(WithholdingTest, NonresidentAddOnRaisesOnlyTheFederalWage) {
    // Eight amounts picked by pay frequency: the first, $226.90, serves the weekly pay and the
    // last, $45.40, the daily.
    settings.NonResident = {QStringLiteral("$226.90"),    QStringLiteral("$453.80"),
                            QStringLiteral("$491.70"),    QStringLiteral("$983.30"),
                            QStringLiteral("$2,950.00"),  QStringLiteral("$5,900.00"),
                            QStringLiteral("$11,800.00"), QStringLiteral("$45.40")};
    EmployeeRecord e = single();
    // -1 marks the employee as nonresident.
    e.NonResident = -1;
    TaxableWage t = engine().ComputeTaxableWage(cents(50000), e, Decimal::fromInt(1));
    // Federal gains the $226.90 add-on on top of the $420.20 left after one allowance, while Other
    // stays at $420.20.
    EXPECT_EQ(t.Federal, cents(50000 - 7980 + 22690));
    EXPECT_EQ(t.Other, cents(50000 - 7980));

    e.PayFrequency = 7; // daily: the daily amount for each day
    t = engine().ComputeTaxableWage(cents(24000), e, Decimal::fromInt(3));
    // 3 x $45.40 = $136.20.
    EXPECT_EQ(t.Federal - t.Other, cents(3 * 4540));

    e.PayFrequency = 8; // Flat Rate: the weekly amount, as the weekly table and allowance
    t = engine().ComputeTaxableWage(cents(50000), e, Decimal::fromInt(1));
    EXPECT_EQ(t.Federal - t.Other, cents(22690));

    settings.NonResident.clear(); // no table file: no add-on
    t = engine().ComputeTaxableWage(cents(50000), e, Decimal::fromInt(1));
    EXPECT_EQ(t.Federal, t.Other);
}

// ---- Social Security and Medicare -------------------------------------------------------------

TEST_F(WithholdingTest, SocialSecurityStopsAtTheWageBase) {
    g.put(1, single(), QStringLiteral("40"));
    // The third argument is this year's wages so far; 6.2 % of what stays under the base comes to
    // $24.80, and FicaBoth adds an equal employer share.
    engine().ComputeFicaMedicare(1, cents(100000), cents(12800000));
    EXPECT_EQ(cell(1, PayCol::Fica), QStringLiteral("$24.80")); // $400.00 left under the base
    EXPECT_EQ(state.Totals.FicaBoth, cents(4960));
    // At $128,400.00 so far the base is reached and nothing more is withheld.
    engine().ComputeFicaMedicare(1, cents(100000), cents(12840000));
    EXPECT_EQ(cell(1, PayCol::Fica), QStringLiteral("$0.00"));
    // With the maximum set to None the whole $1,000.00 is taxed: 6.2 % is $62.00.
    settings.Tables[6] = QStringLiteral("None");
    engine().ComputeFicaMedicare(1, cents(100000), cents(12840000));
    EXPECT_EQ(cell(1, PayCol::Fica), QStringLiteral("$62.00"));
}

TEST_F(WithholdingTest, MedicareCountsBothShares) {
    g.put(1, single(), QStringLiteral("40"));
    // With nothing paid yet, 1.45 % of $1,000.00 is $14.50 and 6.2 % is $62.00; each Both total is
    // twice the employee's share.
    engine().ComputeFicaMedicare(1, cents(100000), Money());
    EXPECT_EQ(cell(1, PayCol::Medicare), QStringLiteral("$14.50"));
    EXPECT_EQ(state.Totals.MedicareEmployee, cents(1450));
    EXPECT_EQ(state.Totals.MedicareBoth, cents(2900));
    EXPECT_EQ(state.Totals.FicaEmployee, cents(6200));
    EXPECT_EQ(state.Totals.FicaBoth, cents(12400));
}

TEST_F(WithholdingTest, AdditionalMedicareIsWithheldOnWagesAbove200000) {
    // With no Social Security maximum, only Medicare varies between the two calls.
    settings.Tables[6] = QStringLiteral("None");
    g.put(1, single(), QStringLiteral("40"));
    // $500.00 of this pay lies above $200,000: 0.9 % of it, with no employer share.
    engine().ComputeFicaMedicare(1, cents(100000), cents(19950000));
    // $14.50 of regular Medicare plus 0.9 % of $500.00, which is $4.50; only the employer's $14.50
    // joins it in MedicareBoth.
    EXPECT_EQ(cell(1, PayCol::Medicare), QStringLiteral("$19.00"));
    EXPECT_EQ(state.Totals.MedicareBoth, cents(2900 + 450));
    // The totals are reset so that the second call's figures stand alone.
    state.Totals = RunTotals{};
    // At $250,000.00 so far the whole $1,000.00 lies above the threshold: $14.50 + $9.00 = $23.50,
    // and both shares come to $23.50 + $14.50 = $38.00.
    engine().ComputeFicaMedicare(1, cents(100000), cents(25000000));
    EXPECT_EQ(cell(1, PayCol::Medicare), QStringLiteral("$23.50"));
    EXPECT_EQ(state.Totals.MedicareEmployee, cents(2350));
    EXPECT_EQ(state.Totals.MedicareBoth, cents(3800));
    // The funds beyond the gross are the employer's $62.00 and $14.50 only; the additional 0.9 %
    // has no employer part.
    EXPECT_EQ(state.Totals.FundsRequired() - state.Totals.Gross, cents(6200 + 1450));
}

TEST_F(WithholdingTest, RunTotalsAreTheSumsOfTheChecksAndTheQuartersMatchTheW2) {
    // Quarter hours and overtime a month at these rates: every gross and tax of a check
    // rounds to cents so that the four checks' cents differ from the run's figures to four
    // decimals.
    std::vector<EmployeeRecord> staff;
    // Four hourly workers at frequency 3, numbered 1 to 4 from the growing vector's size.
    for (const char* rate : {"$19.38", "$29.89", "$17.56", "$26.68"})
        staff.push_back(Worker(static_cast<int>(staff.size()) + 1, QStringLiteral("Worker"),
                               QStringLiteral("Hourly"), QString::fromLatin1(rate), 3));
    const char* hours[] = {"37.25", "43.75", "40.5", "41.25"};
    testrecords::WriteEmployees(staff);
    // The flat box makes state tax withheld, so the state column compared at the end holds
    // amounts.
    settings.StateFlat = true;
    for (int month = 1; month <= 12; ++month) {
        // The last day of each month: the first of the month, one month on, one day back; February
        // gives the 28th.
        const double date = OleDateOf(QDate(2025, month, 1).addMonths(1).addDays(-1));
        PayRun run;
        run.ResetRows(4);
        for (int n = 1; n <= 4; ++n)
            RunRows{run}.put(n, staff[static_cast<std::size_t>(n - 1)],
                             QString::fromLatin1(hours[static_cast<std::size_t>(n - 1)]));
        // A fresh run and engine each month; CalculatePayroll fills the rows, and TotalDeductions
        // runs before the totals are read.
        PayEngine engine(run, settings, ScriptedQuestions());
        engine.CalculatePayroll();
        engine.TotalDeductions();
        std::array<QString, 15> texts;
        // The run's fifteen summary amounts go through CurrencyText, because the summary record is
        // built from text.
        const std::array<Money, 15> amounts = run.Totals.PaymentSummary();
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = CurrencyText(amounts[i]);
        const SummaryRecord summary = RunSummaryRecord(date, texts);
        const std::vector<PayRecord> checks = PayRecordsOfRun(run, date);
        // The summary's total, the checks' field and the shares the total holds.
        const std::tuple<Money SummaryRecord::*, Money PayRecord::*, int> totals[] = {
            {&SummaryRecord::TotalWages, &PayRecord::Gross, 1},
            {&SummaryRecord::TotalFederal, &PayRecord::FederalTax, 1},
            {&SummaryRecord::TotalExtraFederal, &PayRecord::ExtraFederal, 1},
            {&SummaryRecord::TotalFica, &PayRecord::Fica, 2},
            {&SummaryRecord::TotalMedicare, &PayRecord::Medicare, 2},
            {&SummaryRecord::TotalState, &PayRecord::StateTax, 1},
            {&SummaryRecord::TotalLocal, &PayRecord::LocalTax, 1},
            {&SummaryRecord::TotalChildSupport, &PayRecord::ChildSupport, 1},
            {&SummaryRecord::TotalSupportFees, &PayRecord::SupportFee, 1},
            {&SummaryRecord::Total401k, &PayRecord::Deduction401k, 1},
            {&SummaryRecord::TotalInsurance, &PayRecord::Insurance, 1},
            {&SummaryRecord::TotalMatch401k, &PayRecord::Match401k, 1},
        };
        for (std::size_t i = 0; i < std::size(totals); ++i) {
            // The summary's FICA and Medicare totals hold both shares, so each check's employee
            // amount is doubled before it is summed; the other fields add as they stand.
            const auto& [total, field, shares] = totals[i];
            Money sum;
            for (const PayRecord& check : checks)
                sum += (check.*field).mulDiv(shares, 1);
            // Exact equality: the summary total must be the sum of the checks' cents, not a
            // four-place figure rounded once.
            EXPECT_EQ(summary.*total, sum) << "month " << month << " total " << i;
        }
        std::vector<bool> written;
        // The checks and the summary are both saved, so the rebuild and the reports below read
        // them from the files.
        SavePayRecords(checks, written);
        SaveSummaryRecord(date, texts);
    }
    // Rebuild the year's totals from the saved checks before the W-2 rows are gathered.
    MakeYTDs(QDate(2025, 12, 31));
    // Value-initialised to zeros so that the four quarters can be added in.
    SummaryAmounts quarters{};
    for (int q = 0; q < 4; ++q) {
        // QuarterRange gives the first and last dates of quarter q of 2025.
        const auto [first, last] = QuarterRange(q, QDate(2025, 12, 31));
        const SummaryAmounts amounts = GatherSummaryReport(first, last).totals;
        for (std::size_t i = 0; i < quarters.size(); ++i)
            quarters[i] += amounts[i];
    }
    EmployeeYearRow w2;
    // nullopt gathers every employee's row for 2025, and the W-2 side sums them column by column.
    for (const EmployeeYearRow& row : GatherEmployeeYear(std::nullopt, 2025)) {
        w2.Gross += row.Gross;
        w2.Federal += row.Federal;
        w2.Fica += row.Fica;
        w2.Medicare += row.Medicare;
        w2.State += row.State;
    }
    // The quarters' columns: wages, income tax, FICA and Medicare of both shares, state.
    EXPECT_EQ(quarters[0], w2.Gross);
    EXPECT_EQ(quarters[1], w2.Federal);
    // W-2 FICA and Medicare hold the employee's share, so they are doubled to meet the quarters'
    // both-share columns.
    EXPECT_EQ(quarters[2], w2.Fica.mulDiv(2, 1));
    EXPECT_EQ(quarters[3], w2.Medicare.mulDiv(2, 1));
    EXPECT_EQ(quarters[5], w2.State);
}

// ---- State and local tax ----------------------------------------------------------------------

TEST_F(WithholdingTest, FlatRateStatesUseTheirOwnRate) {
    // Tables[7] reads Table here, yet each of these state indices gives its own amount from the
    // same arguments: $49.50, $32.30 and $42.50.
    settings.Tables[7] = QStringLiteral("Table");
    settings.StateIndex = 13;
    EXPECT_EQ(engine().StateTax(cents(90000), cents(100000), Money(), single()), cents(4950));
    settings.StateIndex = 14;
    EXPECT_EQ(engine().StateTax(cents(90000), cents(100000), Money(), single()), cents(3230));
    settings.StateIndex = 22;
    EXPECT_EQ(engine().StateTax(cents(90000), cents(100000), Money(), single()), cents(4250));
}

TEST_F(WithholdingTest, StateTableRateIsChosenByTheAnnualWage) {
    settings.Tables[7] = QStringLiteral("Table");
    // Row 0 stays empty; row 1 is the Single row, each rate followed by the annual wage it starts
    // from, so $48,000.00 falls between $10,000.00 and $50,000.00.
    settings.StateTable = {{},
                           {QStringLiteral("Single"), QStringLiteral("2.00%"), QStringLiteral("$0.00"),
                            QStringLiteral("4.00%"), QStringLiteral("$10,000.00"), QStringLiteral("6.00%"),
                            QStringLiteral("$50,000.00"), QString()}};
    // Semimonthly $2,000.00 is $48,000.00 a year: the 4 % bracket, applied to the gross.
    EXPECT_EQ(engine().StateTax(cents(200000), cents(250000), Money(), single(2)), cents(10000));
    // 4 % of the $2,500.00 second argument is the $100.00 above; a negative first argument gives
    // no tax at all.
    EXPECT_EQ(engine().StateTax(cents(-100), cents(10000), Money(), single(2)), Money());
    EmployeeRecord married = single(2);
    married.MaritalStatus = 1; // no Married row in this table
    // A status with no row in the table yields zero rather than falling back to another row.
    EXPECT_EQ(engine().StateTax(cents(200000), cents(250000), Money(), married), Money());
}

TEST_F(WithholdingTest, StateRateNeedsTheFlatBoxOrAMaximum) {
    EXPECT_EQ(engine().StateTax(cents(90000), cents(100000), Money(), single()),
              Money()); // "None", unchecked
    settings.StateFlat = true;
    // $30.00 on the $1,000.00 gross once the flat box is ticked.
    EXPECT_EQ(engine().StateTax(cents(90000), cents(100000), Money(), single()), cents(3000));
    settings.StateFlat = false;
    settings.Tables[7] = QStringLiteral("$10,000.00");
    // With a $10,000.00 maximum and $9,500.00 so far, only $500.00 stays under it, half the wage,
    // so the tax is $15.00.
    EXPECT_EQ(engine().StateTax(cents(90000), cents(100000), cents(950000), single()), cents(1500));
}

TEST_F(WithholdingTest, TypedLocalTaxStandsWhateverTheFlags) {
    settings.Tables[3] = QStringLiteral("1.00%"); // a rate that would tax every wage below
    g.put(1, single(), QStringLiteral("40"));
    g.put(2, single(), QStringLiteral("40"));
    // Row 1 gets a typed local tax of $5.00; row 2 has none.
    state.Row(1).ManualTax(PayCol::Local) = cents(500);
    for (const bool flat : {false, true}) {
        for (const char* maximum : {"None", "$1,000.00"}) {
            settings.LocalFlat = flat;
            settings.Tables[8] = QString::fromUtf8(maximum);
            // The totals are cleared on each pass, so Local holds only this pass's two rows.
            state.Totals = RunTotals{};
            PayEngine run = engine();
            run.ComputeLocalTax(1, cents(90000), cents(100000), Money());
            EXPECT_EQ(cell(1, PayCol::Local), QStringLiteral("$5.00")) << flat << maximum;
            // A typed tax belongs to its row only.
            run.ComputeLocalTax(2, cents(90000), cents(100000), Money());
            // The untyped row must show exactly what LocalTax figures for the same amounts under
            // this pass's settings.
            const Money computed = run.LocalTax(cents(90000), cents(100000), Money());
            EXPECT_EQ(cell(2, PayCol::Local), CurrencyText(computed)) << flat << maximum;
            EXPECT_EQ(state.Totals.Local, cents(500) + computed) << flat << maximum;
        }
    }
    // With the flat box ticked and a maximum the rate did apply to the untyped row.
    EXPECT_EQ(cell(2, PayCol::Local), QStringLiteral("$10.00"));
}

TEST_F(WithholdingTest, TypedZeroTaxStandsThroughTheRecalculation) {
    settings.Tables[3] = QStringLiteral("1.00%");
    // The flat boxes and a $1,000.00 local maximum make the 1 % apply to every row with no typed
    // tax.
    settings.Tables[8] = QStringLiteral("$1,000.00");
    settings.LocalFlat = true;
    settings.StateFlat = true;
    const EmployeeRecord a = Worker(1, QStringLiteral("Al"), QStringLiteral("Hourly"), QStringLiteral("$10.00"));
    const EmployeeRecord b = Worker(2, QStringLiteral("Bo"), QStringLiteral("Hourly"), QStringLiteral("$10.00"));
    testrecords::WriteEmployees({a, b});
    g.put(1, a, QStringLiteral("40"));
    g.put(2, b, QStringLiteral("40"));
    state.Row(1).ManualTax(PayCol::Local) = Money(); // typed $0.00: no local tax for this row
    for (int pass = 1; pass <= 2; ++pass) {
        state.Totals = RunTotals{};
        // Each pass recalculates the whole run; the second pass shows that a recalculation keeps
        // the typed zero.
        engine().CalculatePayroll();
        EXPECT_EQ(cell(1, PayCol::Local), QStringLiteral("$0.00")) << pass;
        EXPECT_EQ(cell(1, PayCol::State), QStringLiteral("$12.00")) << pass; // its other cells are figured
        EXPECT_EQ(cell(2, PayCol::Local), QStringLiteral("$4.00")) << pass;  // the other row is taxed
        // Only row 2's $4.00, 1 % of its $400.00 for 40 hours at $10.00, reaches the local total.
        EXPECT_EQ(state.Totals.Local, cents(400)) << pass;
        // The two rows differ only by that local tax, so row 1's net pay is $4.00 higher.
        EXPECT_EQ(state.Row(1).NetPay - state.Row(2).NetPay, cents(400)) << pass;
    }
}

TEST_F(WithholdingTest, LocalTaxIsNeverNegative) {
    settings.Tables[3] = QStringLiteral("1.00%");
    settings.LocalFlat = true;
    // Without a maximum the 1 % falls on the first amount: $9.00.
    EXPECT_EQ(engine().LocalTax(cents(90000), cents(100000), Money()), cents(900));
    EXPECT_EQ(engine().LocalTax(cents(-3000), cents(5000), Money()), Money());
    settings.Tables[8] = QStringLiteral("$1,000.00");
    // With $500.00 already paid against a $1,000.00 maximum, 1 % of the $500.00 left is $5.00.
    EXPECT_EQ(engine().LocalTax(cents(90000), cents(100000), cents(50000)), cents(500));
}

// ---- Unreadable settings -----------------------------------------------------------------------

TEST_F(WithholdingTest, UnreadableRatesAndMaximaAreNamed) {
    // The example settings raise no problem; otherwise SettingsProblem returns a message naming
    // the field it cannot read.
    EXPECT_TRUE(engine().SettingsProblem().isEmpty());
    // An empty Social Security rate is not a number.
    settings.Tables[0] = QString();
    EXPECT_EQ(engine().SettingsProblem(),
              QStringLiteral("The Social Security Rate on the Tax Tables screen is not a number"));
    settings.Tables[0] = QStringLiteral("6.2"); // no percent sign: read whole
    EXPECT_TRUE(engine().SettingsProblem().isEmpty());
    // A wage maximum must be an amount or None, so words fail.
    settings.Tables[9] = QStringLiteral("seven thousand");
    EXPECT_EQ(engine().SettingsProblem(), QStringLiteral("The Federal Unemployment Wage Maximum on the Tax "
                                                         "Tables screen must be an amount or the word None"));
    settings.Tables[9] = QStringLiteral("None");
    settings.Tables[2] = QStringLiteral("n/a"); // not used: no flat box, no maximum
    EXPECT_TRUE(engine().SettingsProblem().isEmpty());
    // Ticking the state flat box brings the state rate into use, and the n/a set above is then
    // reported.
    settings.StateFlat = true;
    EXPECT_EQ(engine().SettingsProblem(),
              QStringLiteral("The State Tax Rate on the Tax Tables screen is not a number"));
}

TEST_F(WithholdingTest, RateTextWithoutPercentSignKeepsItsLastDigit) {
    // 6.20% keeps its trailing zero as 620 with 4, and a bare 5 comes back as 5 with 2, the scale
    // a percent sign would give it; a lone % holds no digits and yields no value.
    EXPECT_EQ(RateFromText(QStringLiteral("6.20%")), (Decimal{620, 4}));
    EXPECT_EQ(RateFromText(QStringLiteral("5")), (Decimal{5, 2}));
    EXPECT_FALSE(RateFromText(QStringLiteral("%")).has_value());
}
