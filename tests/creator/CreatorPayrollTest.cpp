// The records creator's payroll creation screen: its pay rules on the shared engine, its
// editing buttons, and a run saved as pay records and one summary record.
#include "CreatorPayroll.h"
#include "DataFileNames.h"
#include "DataFiles.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "HistorySheet.h"
#include "PayFiles.h"
#include "ReportData.h"
#include "TaxTables.h"
#include "../payroll/run/PayrollTestSupport.h"
#include "../payroll/run/StoreSupport.h"
#include "SafeWrite.h"
#include "TestSupport.h"

#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

using namespace payrolltest;

namespace {

// Builds an hourly worker numbered n named "Hal Hour"; the rate defaults to $10.00, so forty hours
// come to $400.00 at straight time.
EmployeeRecord Hourly(int n, const char* rate = "$10.00") {
    return Worker(n, QStringLiteral("Hal Hour"), QStringLiteral("Hourly"), QString::fromUtf8(rate));
}

// ---- The pay rules, one employee at a time ----------------------------------------------------

struct RuleCase {
    // Shown by SCOPED_TRACE so that a failure names its case.
    const char* name;
    EmployeeRecord employee;
    const char* hours; // the Hours cell as the user leaves it
    std::function<void(TaxSettings&)> tables;
    std::vector<std::optional<QString>> answers; // to the input boxes, in order
    std::map<int, const char*> cells;           // pay-run column -> text shown
    const char* message;                        // the one message expected, or null
    // Whether the row stays marked for payment after the calculation.
    bool paid = true;
    // The run's FUTA total to expect; the zero default means the case does not check it.
    Money futa{};
};

// Takes the employee by value, so the shared worker passed in stays unchanged and only the
// returned copy carries the change.
EmployeeRecord With(EmployeeRecord e, const std::function<void(EmployeeRecord&)>& change) {
    change(e);
    return e;
}

// The daily worker at $80.00 a day, shared by the three cases that answer the Days prompt.
const EmployeeRecord Daily = Worker(1, QStringLiteral("Dee Day"), QStringLiteral("Daily"), QStringLiteral("$80.00"), 7);

const RuleCase RuleCases[] = {
    {"overtime above forty hours", Hourly(1), "45", {}, {}, {{PayCol::Gross, "$475.00"}}, nullptr},
    {"cancelled days prompt pays one day", Daily, "Day", {}, {std::nullopt},
     {{PayCol::Gross, "$80.00"}}, "You have cancelled the Days input\r\nDays have been set to one"},
    {"empty days answer pays one day", Daily, "Day", {}, {QString()},
     {{PayCol::Gross, "$80.00"}}, "You have cancelled the Days input\r\nDays have been set to one"},
    {"days answered", Daily, "Day", {}, {QStringLiteral("3")}, {{PayCol::Gross, "$240.00"}}, nullptr},
    // The daily allowance of $16.00 counts per day worked, as in the main program's pay run:
    // $300.00 less 2 x 3 x $16.00 is taxed, not $300.00 less 2 x $16.00 ($16.80).
    {"daily allowances per day times the days",
     With(Worker(1, QStringLiteral("Dee Day"), QStringLiteral("Daily"), QStringLiteral("$100.00"), 7),
          [](EmployeeRecord& e) { e.Dependents = QStringLiteral("2"); }),
     "Day", {}, {QStringLiteral("3")}, {{PayCol::Gross, "$300.00"}, {PayCol::Federal, "$10.40"}}, nullptr},
    {"no additional Medicare above the threshold",
     With(Hourly(1, "$50.00"), [](EmployeeRecord& e) { e.YTDGross = Money::fromDollars(199000); }), "40", {}, {},
     {{PayCol::Medicare, "$29.00"}}, nullptr},
    {"state and local untaxed without their flat-rate boxes", Hourly(1, "$12.50"), "40", {}, {},
     {{PayCol::State, "$0.00"}, {PayCol::Local, "$0.00"}}, nullptr},
    {"flat state and local rates on the whole pay", Hourly(1, "$12.50"), "40",
     [](TaxSettings& s) {
         // Both flat-rate boxes must be set, or the previous case shows that state and local stay
         // at $0.00.
         s.StateFlat = s.LocalFlat = true;
         s.Tables[3] = QStringLiteral("1.00%");
     },
     {}, {{PayCol::State, "$15.00"}, {PayCol::Local, "$5.00"}}, nullptr},
    {"flat state rate up to its wage maximum",
     With(Hourly(1, "$12.50"), [](EmployeeRecord& e) { e.YTDGross = Money::fromDollars(800); }), "40",
     [](TaxSettings& s) {
         s.StateFlat = true;
         s.Tables[7] = QStringLiteral("$1,000.00");
     },
     {}, {{PayCol::State, "$6.00"}}, nullptr},
    {"unemployment taxed up to the wage base it crosses",
     With(Hourly(1, "$12.50"), [](EmployeeRecord& e) { e.YTDGross = Money::fromDollars(6800); }), "40", {}, {},
     {{PayCol::Gross, "$500.00"}}, nullptr, true, Money::fromCents(120)},
    {"flat-rate pay asked, its hours kept",
     Worker(1, QStringLiteral("Flo Flat"), QStringLiteral("Flat Rate"), QStringLiteral("$0.00"), 8), "38",
     {}, {QStringLiteral("250")}, {{PayCol::Hours, "38"}, {PayCol::Gross, "$250.00"}}, nullptr},
    {"nonresident with zero gross is not paid",
     With(Hourly(1), [](EmployeeRecord& e) { e.NonResident = -1; }), "0", {}, {},
     {{PayCol::Federal, ""}, {PayCol::Fica, ""}, {PayCol::Gross, "$0.00"}}, nullptr, false},
};

// Each test works in a program folder of its own, whose files the tests read back through path()
// and readFile().
class CreatorRulesTest : public ProgramFolderTest {};

TEST_F(CreatorRulesTest, RowIsCalculatedByTheCreatorsRules) {
    for (const RuleCase& c : RuleCases) {
        SCOPED_TRACE(c.name);
        // Clears the messages and scripted answers left by the previous case, because every case
        // shares the one dialogs recorder.
        dialogs->clear();
        TaxSettings settings = ExampleSettings();
        // Gives the nonresident table one leading figure and seven zero entries. It is set for
        // every case before the case's own table changes run.
        settings.NonResident = QStringList{QStringLiteral("$151.90")} << QStringList(7, QStringLiteral("$0.00"));
        // Cases with no table changes leave the std::function empty and run on the example
        // settings.
        if (c.tables) c.tables(settings);
        PayRun run;
        run.ResetRows(1);
        // Puts the employee into row 1 with the Hours cell holding the text the user would leave
        // in it, such as "Day" for a daily worker.
        RunRows{run}.put(1, c.employee, QString::fromUtf8(c.hours));
        // Answers are queued before the engine is built. Each input box the calculation opens
        // takes the next one in order, and std::nullopt stands for pressing Cancel.
        for (const auto& answer : c.answers)
            dialogs->answerInput(answer);
        // PayRules::ForRecordsCreator selects the creator's rules on the shared engine. The
        // assertion that follows stops the case if the settings themselves are rejected, since no
        // row figure could then be trusted.
        PayEngine engine(run, settings, ScriptedQuestions(), PayRules::ForRecordsCreator());
        ASSERT_TRUE(engine.SettingsProblem().isEmpty());
        // Calculates row 1 only; the employee record is passed alongside, so the row's figures
        // come from this record and the settings above.
        engine.CalculateRow(1, c.employee);
        for (const auto& [col, text] : c.cells)
            EXPECT_EQ(run.Row(1).EmployeeText(col), QString::fromUtf8(text)) << "column " << col;
        EXPECT_EQ(run.Row(1).Marked, c.paid);
        // Checked only when the case names an amount, because Money() doubles as "not checked".
        if (c.futa != Money()) {
            EXPECT_EQ(run.Totals.Futa, c.futa);
        }
        // A null message means the case expects no message at all, not merely that it ignores any.
        if (c.message)
            EXPECT_EQ(dialogs->messages(), std::vector<QString>{QString::fromUtf8(c.message)});
        else
            EXPECT_TRUE(dialogs->messages().empty());
    }
}

// ---- The screen ------------------------------------------------------------------------------------

class CreatorScreenTest : public ProgramFolderTest {
protected:
    // Fills the store with the example settings, shows the screen, then presses Start so that a
    // payroll is already under way before each test's own steps.
    creator::frmPayroll& open() {
        FillStore(ExampleSettings());
        creator::frmPayroll& f = ShowScreen<creator::frmPayroll>();
        f.cmdPrintDeposit_Click(creator::DepositButton::Start);
        return f;
    }
    // Sets the grid's current row and column first, because the click handler acts on whichever
    // cell is current.
    static void click(creator::frmPayroll& f, int row, int col) {
        f.fgEmployees->setRow(row);
        f.fgEmployees->setCol(col);
        f.fgEmployees_Click();
    }
    // Clicking the Hours cell brings up the hours box; the text is typed into it and posted with
    // PostHours, as a user would do it.
    static void postHours(creator::frmPayroll& f, int row, const char* hours) {
        click(f, row, creator::Col::Hours);
        f.txtHours->setText(QString::fromUtf8(hours));
        f.cmdPayroll_Click(creator::PayrollButton::PostHours);
    }
    // Like postHours, but for money cells: the amount box is filled and posted with PostAmount.
    static void post(creator::frmPayroll& f, int row, int col, const char* amount) {
        click(f, row, col);
        f.txtAmount->setText(QString::fromUtf8(amount));
        f.cmdPayroll_Click(creator::PayrollButton::PostAmount);
    }
};

// Hourly, salaried, daily and flat-rate rows; what the editing buttons leave of them.
struct EditCase {
    const char* name;
    // Runs against a screen just hidden and shown again, so each case starts from a fresh run.
    std::function<void(creator::frmPayroll&)> steps;
    const char* marks;  // "+" marked, "." not, one per row
    const char* hours;  // the Hours cells, "|" between rows
    const char* bold;   // "B" bold at size 12, "." plain at size 9
    // Whether "Calculate &Taxes" should be enabled after the steps.
    bool calculate;     // "Calculate &Taxes" enabled
};

TEST_F(CreatorScreenTest, EditingButtonsFollowTheirRules) {
    using namespace creator;
    // Expected outcomes, in order. "12345.678" is nine characters and is refused with the hours
    // box left open, while "1234.56" is exactly seven and is posted. Clear All unmarks every row
    // but keeps 45 hours. With no row clicked yet, Clear Last Entry acts on row 1, so row 2,
    // marked by Pay Salaried, stays marked. After row 4's mark is clicked, Clear Last Entry
    // unmarks row 4 rather than row 1. After Pay All, a click on salaried row 2's hours unmarks
    // it, and a click on row 1's mark toggles row 1 off. In the last case, one click on row 1's
    // mark leaves no row marked and disables Calculate.
    const EditCase cases[] = {
        {"set all hourly to forty",
         [](frmPayroll& f) {
             postHours(f, 1, "45");
             f.cmdPayroll_Click(PayrollButton::PayAll);
             f.cmdPayroll_Click(PayrollButton::AllForty);
         },
         "....", "40|N/A|Day|Flat", "B...", true},
        {"hours longer than the pay record holds are refused",
         [](frmPayroll& f) {
             postHours(f, 1, "12345.678");
             EXPECT_TRUE(f.fraHours->isVisibleTo(&f));
             postHours(f, 1, "1234.56");
         },
         "+...", "1234.56|N/A|Day|Flat", "B...", true},
        {"clear all entries keeps the hours",
         [](frmPayroll& f) {
             postHours(f, 1, "45");
             f.cmdPayroll_Click(PayrollButton::ClearAll);
         },
         "....", "45|N/A|Day|Flat", "....", false},
        {"clear last entry right after loading acts on row 1",
         [](frmPayroll& f) {
             f.cmdPayroll_Click(PayrollButton::PaySalaried);
             f.cmdPayroll_Click(PayrollButton::ClearLastEntry);
         },
         ".+..", "40|N/A|Day|Flat", "....", true},
        {"clear last entry acts on the row last clicked in the pay column",
         [](frmPayroll& f) {
             click(f, 4, Col::Mark);
             postHours(f, 1, "45");
             f.cmdPayroll_Click(PayrollButton::ClearLastEntry);
         },
         "+...", "45|N/A|Day|Flat", "B...", true},
        {"hours refused on a salaried row leave it unmarked",
         [](frmPayroll& f) {
             f.cmdPayroll_Click(PayrollButton::PayAll);
             click(f, 2, Col::Hours);
             click(f, 1, Col::Mark);
         },
         "..++", "40|N/A|Day|Flat", "....", true},
        {"unmarking the only marked row", [](frmPayroll& f) { click(f, 1, Col::Mark); }, "....",
         "40|N/A|Day|Flat", "....", false},
    };
    // Rows 1 to 4, in this order: hourly, salaried, daily and flat rate. The expected strings
    // below index them in the same order.
    testrecords::WriteEmployees(
        {Hourly(1), Worker(2, QStringLiteral("Sal Sal"), QStringLiteral("Salary"), QStringLiteral("$900.00")),
         Worker(3, QStringLiteral("Dee Day"), QStringLiteral("Daily"), QStringLiteral("$80.00"), 7),
         Worker(4, QStringLiteral("Flo Flat"), QStringLiteral("Flat Rate"), QStringLiteral("$0.00"), 8)});
    frmPayroll& f = open();
    for (const EditCase& c : cases) {
        // Hide followed by Show starts a fresh run, so a case never sees the marks or hours of the
        // one before it.
        f.Hide();
        f.Show(); // a fresh run
        c.steps(f);
        // Splits the expected Hours cells on "|", one entry for each of the four rows.
        const QStringList hours = QString::fromUtf8(c.hours).split(u'|');
        for (int row = 1; row <= 4; ++row) {
            // The mark and bold strings are indexed from zero, while the grid's data rows start at
            // 1.
            const auto at = static_cast<std::size_t>(row - 1);
            // A row counts as marked when its mark cell holds any text.
            EXPECT_EQ(!f.fgEmployees->textMatrix(row, Col::Mark).isEmpty(), c.marks[at] == '+') << c.name << row;
            EXPECT_EQ(f.fgEmployees->textMatrix(row, Col::Hours), hours[row - 1]) << c.name << row;
            const bool bold = c.bold[at] == 'B';
            EXPECT_EQ(f.fgEmployees->cellFontBold(row, Col::Hours), bold) << c.name << row;
            // Every posted Hours cell is expected bold at size 12, and every other one plain at
            // size 9. Both must hold together.
            EXPECT_EQ(f.fgEmployees->cellFontSize(row, Col::Hours), bold ? 12.0 : 9.0) << c.name << row;
        }
        EXPECT_EQ(f.cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled(), c.calculate) << c.name;
    }
}

// $1,000.00: FICA $62.00, Medicare $14.50, FUTA $6.00, SUTA $27.00; the federal tax typed over.
TEST_F(CreatorScreenTest, RunIsSavedOnceAsItsRecords) {
    using namespace creator;
    EmployeeRecord e = Hourly(1, "$40.00");
    e.InsurancePerPay = Money::fromDollars(20);
    testrecords::WriteEmployees({e});
    frmPayroll& f = open();
    // The picker date becomes the pay date written to both records.
    f.DTPicker1->setDate(QDate(2026, 3, 6));
    postHours(f, 1, "25");
    f.cmdPayroll_Click(PayrollButton::CalculateTaxes);
    // Types $50.00 over the calculated federal tax; the saved records must carry the typed figure.
    post(f, 1, Col::FirstTax, "$50.00");
    f.cmdPayroll_Click(PayrollButton::Continue);
    const std::map<int, const char*> lines = {{0, "$1,000.00"}, {1, "$50.00"},   {3, "$124.00"},  {4, "$29.00"},
                                              {7, "$6.00"},     {8, "$1,109.50"}, {12, "$27.00"}, {13, "$20.00"}};
    for (const auto& [line, text] : lines)
        EXPECT_EQ(f.lblPayment[static_cast<std::size_t>(line)]->text(), QString::fromUtf8(text)) << line;

    // The summary cannot be written at the first press, which then writes nothing: the second
    // writes the run, a third nothing.
    InjectWriteFault(WriteFault{QStringLiteral("SummaryRecords.txt"), WriteStep::Sync});
    f.cmdPrintDeposit_Click(DepositButton::Save);
    // The fault is removed before the next press, so only the first Save meets it.
    InjectWriteFault(std::nullopt);
    // The failed Save must report exactly one message; it is cleared so that the later check sees
    // only the second press's messages.
    ASSERT_EQ(dialogs->messages().size(), 1u);
    dialogs->clear();
    f.cmdPrintDeposit_Click(DepositButton::Save);
    // A third Save must add no message and no record, because the run has already been written.
    f.cmdPrintDeposit_Click(DepositButton::Save);
    EXPECT_EQ(dialogs->messages(), (std::vector<QString>{QStringLiteral("The Payroll Summary Record has been written"),
                                                         QStringLiteral("Employee Records have been updated")}));

    PayRecord pay;
    pay.PayDate = OleDateOf(QDate(2026, 3, 6));
    pay.EmployeeName = QStringLiteral("Hal Hour");
    pay.EmployeeNo = QStringLiteral("1001");
    pay.Hours = QStringLiteral("25");
    pay.Gross = Money::fromDollars(1000);
    pay.FederalTax = Money::fromDollars(50);
    pay.Fica = Money::fromDollars(62);
    pay.Medicare = Money::fromCents(1450);
    pay.Insurance = Money::fromDollars(20);
    // The whole file must equal one encoded record. A second record, or any leftover from the
    // failed press, would break the match.
    EXPECT_EQ(readFile(QStringLiteral("Employees/1001/PayRecords.txt")), pay.encode());
    SummaryRecord summary;
    summary.PayDate = pay.PayDate;
    summary.TotalWages = pay.Gross;
    summary.TotalFederal = pay.FederalTax;
    // The summary holds both shares of FICA and Medicare, unlike the employee's pay record with
    // its $62.00 and $14.50.
    summary.TotalFica = Money::fromDollars(124);
    summary.TotalMedicare = Money::fromDollars(29);
    summary.TotalFuta = Money::fromDollars(6);
    summary.TotalSuta = Money::fromDollars(27);
    summary.TotalInsurance = pay.Insurance;
    EXPECT_EQ(readFile(QStringLiteral("SummaryRecords.txt")), summary.encode());
    // The screen starts the next payroll.
    EXPECT_TRUE(f.fraStartup->isVisible());
    EXPECT_EQ(f.DTPicker1->date(), QDate(2026, 6, 14));
}

// A Save refused or stopped part-way writes nothing: after "Cancel / Redo Payroll" and a
// corrected federal tax, the next Save writes the corrected figure to the pay record and to
// the summary alike.
TEST_F(CreatorScreenTest, ASaveThatStopsWritesNothingAndTheRedoneRunSavesItsCorrections) {
    using namespace creator;
    // Each SaveStop describes one way to halt a Save part-way through, aimed at the summary file
    // and the employee's pay record file.
    const auto stops = SaveStops(path(QStringLiteral("SummaryRecords.txt")), QStringLiteral("1001/PayRecords.txt"));
    testrecords::WriteEmployees({Hourly(1, "$40.00")});
    frmPayroll& f = open();
    const QString payRecords = QStringLiteral("Employees/1001/PayRecords.txt");
    // Shortens the file-lock wait so that a stop based on a held lock fails quickly. The previous
    // value is kept and restored once the loop ends.
    const auto wait = SetFileLockWait(std::chrono::milliseconds(100));
    for (const SaveStop& stop : stops) {
        SCOPED_TRACE(stop.name);
        // Each stop begins with an empty summary file and no pay record file, so any write from
        // the stopped Save would show.
        writeFile(QStringLiteral("SummaryRecords.txt"), {});
        QFile::remove(path(payRecords));
        // Starts a new payroll, because every iteration ends with a completed save.
        f.cmdPrintDeposit_Click(DepositButton::Start);
        f.DTPicker1->setDate(QDate(2026, 3, 6));
        postHours(f, 1, "25");
        f.cmdPayroll_Click(PayrollButton::CalculateTaxes);
        // $30.09 is the figure a stopped Save must not write; the redo types $99.00 instead.
        post(f, 1, Col::FirstTax, "$30.09");
        f.cmdPayroll_Click(PayrollButton::Continue);
        {
            // The stop lasts while the returned handle lives, so only the Save inside this block
            // meets it.
            const std::shared_ptr<void> stopped = stop.start();
            f.cmdPrintDeposit_Click(DepositButton::Save);
        }
        EXPECT_TRUE(readFile(payRecords).isEmpty());
        EXPECT_TRUE(readFile(QStringLiteral("SummaryRecords.txt")).isEmpty());

        // Redo goes back to the same run, so only the federal tax needs typing again before the
        // next Save.
        f.cmdPrintDeposit_Click(DepositButton::Redo);
        post(f, 1, Col::FirstTax, "$99.00");
        f.cmdPayroll_Click(PayrollButton::Continue);
        f.cmdPrintDeposit_Click(DepositButton::Save);
        // Exactly one record's length proves that nothing from the stopped Save was left in the
        // file alongside the new record.
        ASSERT_EQ(readFile(payRecords).size(), PayRecord::Length);
        EXPECT_EQ(PayRecord::decode(readFile(payRecords)).FederalTax, Money::fromDollars(99));
        ASSERT_EQ(readFile(QStringLiteral("SummaryRecords.txt")).size(), SummaryRecord::Length);
        EXPECT_EQ(SummaryRecord::decode(readFile(QStringLiteral("SummaryRecords.txt"))).TotalFederal,
                  Money::fromDollars(99));
        dialogs->clear();
    }
    SetFileLockWait(wait);
}

// A new check date cancels the calculation: the figures taxed against the year's wages
// before the old date are never saved under the new one. With $200,000.00 of 2025 wages on
// file, a check of 1/5/2026 withholds Social Security, one of 12/28/2025 none.
TEST_F(CreatorScreenTest, ANewCheckDateCancelsTheCalculation) {
    using namespace creator;
    // A $4,000.00 salary; the earlier check on file dated 12/1/2025 gives $200,000.00 of 2025
    // wages.
    testrecords::WriteEmployees(
        {Worker(1, QStringLiteral("Sal Sal"), QStringLiteral("Salary"), QStringLiteral("$4,000.00"))});
    testrecords::AppendPayRecords(QStringLiteral("1001"),
                                  {testrecords::Paycheck(QDate(2025, 12, 1), Money::fromDollars(200000))});
    // Kept so the test can confirm the file is untouched after the cancelled calculation.
    const QByteArray onFile = readFile(QStringLiteral("Employees/1001/PayRecords.txt"));
    frmPayroll& f = open();
    // The FICA cell is two columns past the first tax column.
    const int fica = Col::FirstTax + 2;
    f.DTPicker1->setDate(QDate(2026, 1, 5));
    f.cmdPayroll_Click(PayrollButton::CalculateTaxes);
    // In 2026 no wages come before the check, so Social Security is 6.2% of $4,000.00, which is
    // $248.00.
    EXPECT_EQ(f.fgEmployees->textMatrix(1, fica), QStringLiteral("$248.00"));
    f.DTPicker1->setDate(QDate(2025, 12, 28));
    // Changing the date clears the calculated cells at once, before any new calculation runs.
    EXPECT_EQ(f.fgEmployees->textMatrix(1, fica), QString());
    EXPECT_EQ(f.fgEmployees->textMatrix(1, Col::Gross), QString());
    EXPECT_TRUE(f.cmdPayroll[PayrollButton::CalculateTaxes]->isEnabled());
    // Continue and Save without calculating again, so the run holds nothing to save.
    f.cmdPayroll_Click(PayrollButton::Continue);
    f.cmdPrintDeposit_Click(DepositButton::Save);
    EXPECT_EQ(dialogs->messages(), std::vector<QString>{QStringLiteral("There are no entries to Save")});
    EXPECT_EQ(readFile(QStringLiteral("Employees/1001/PayRecords.txt")), onFile);
    // No summary file is created for a run with nothing to save.
    EXPECT_FALSE(FileExists(SummaryRecordsFile));
}

// A second Calculate treats every typed amount alike: each stands, the taxes not typed are
// figured on a typed gross, and net pay is always the gross less what the row shows.
TEST_F(CreatorScreenTest, TypedAmountsStandAndNetPayFollowsThem) {
    using namespace creator;
    struct TypedCase {
        const char* name;
        int col;
        const char* typed;
        bool calculateAgain;
        std::map<int, const char*> cells;
    };
    // A typed $1,200.00 gross, calculated again, yields FICA $74.40 (6.2%) and Medicare $17.40
    // (1.45%). Without a second calculation, FICA keeps the $62.00 figured on $1,000.00. Typing
    // into Net changes nothing, and the gross stays $1,000.00.
    const TypedCase cases[] = {
        {"typed gross, calculated again", Col::Gross, "1200", true,
         {{Col::Gross, "$1,200.00"}, {Col::FirstTax + 2, "$74.40"}, {Col::FirstTax + 3, "$17.40"}}},
        {"typed gross, not calculated again", Col::Gross, "1200", false,
         {{Col::Gross, "$1,200.00"}, {Col::FirstTax + 2, "$62.00"}}},
        {"typed federal tax, calculated again", Col::FirstTax, "50", true,
         {{Col::Gross, "$1,000.00"}, {Col::FirstTax, "$50.00"}}},
        {"net pay is not typed", Col::Net, "5", false, {{Col::Gross, "$1,000.00"}}},
    };
    EmployeeRecord e = Hourly(1, "$40.00");
    e.InsurancePerPay = Money::fromDollars(20);
    testrecords::WriteEmployees({e});
    frmPayroll& f = open();
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Hide and Show, then Start, give each case a fresh run at 25 hours and $40.00.
        f.Hide();
        f.Show();
        f.cmdPrintDeposit_Click(DepositButton::Start);
        postHours(f, 1, "25");
        f.cmdPayroll_Click(PayrollButton::CalculateTaxes);
        post(f, 1, c.col, c.typed);
        if (c.calculateAgain) f.cmdPayroll_Click(PayrollButton::CalculateTaxes);
        for (const auto& [col, text] : c.cells)
            EXPECT_EQ(f.fgEmployees->textMatrix(1, col), QString::fromUtf8(text)) << "column " << col;
        // Net pay is recomputed here as the gross less the $20.00 insurance and every tax column,
        // whatever those cells now hold.
        Money net = MoneyOf(f.fgEmployees->textMatrix(1, Col::Gross)) - Money::fromDollars(20);
        for (int col = Col::FirstTax; col <= Col::LastTax; ++col)
            net -= MoneyOf(f.fgEmployees->textMatrix(1, col));
        EXPECT_EQ(f.fgEmployees->textMatrix(1, Col::Net), CurrencyText(net));
    }
}

TEST_F(CreatorScreenTest, ARunThatPaysNoOneIsNotSaved) {
    using namespace creator;
    testrecords::WriteEmployees({Hourly(1)});
    frmPayroll& f = open();
    // On a fresh run this click unmarks the only marked row, leaving no one to pay.
    click(f, 1, Col::Mark);
    f.cmdPayroll_Click(PayrollButton::Continue);
    f.cmdPrintDeposit_Click(DepositButton::Save);
    EXPECT_EQ(dialogs->messages(), std::vector<QString>{QStringLiteral("There are no entries to Save")});
    EXPECT_FALSE(FileExists(SummaryRecordsFile));
    // Neither the summary file nor the employee's pay record file may be created.
    EXPECT_FALSE(FileExists(PayRecordsFile(QStringLiteral("1001"))));
}

// Two checks of 37.33 hours at $12.35 pay $461.03 each (the gross to four decimals is
// $461.0255): the run's wages are what the checks pay.
TEST_F(CreatorScreenTest, TheRunsWagesAreTheSumOfTheChecksGross) {
    using namespace creator;
    testrecords::WriteEmployees({Hourly(1, "$12.35"), Hourly(2, "$12.35")});
    frmPayroll& f = open();
    // 37.33 x $12.35 = $461.0255, which rounds to $461.03 for each check. Both rows are posted
    // before a single calculation.
    for (int row : {1, 2})
        postHours(f, row, "37.33");
    f.cmdPayroll_Click(PayrollButton::CalculateTaxes);
    f.cmdPayroll_Click(PayrollButton::Continue);
    // Two rounded checks make $922.06. Rounding the unrounded total of $922.051 would give
    // $922.05.
    EXPECT_EQ(f.lblPayment[0]->text(), QStringLiteral("$922.06"));
}

// One month of $4,800.00 for the one employee, entered and saved on the monthly summary
// entry or on the payroll creation screen; the FUTA that the entry figured.
Money MonthlySummaryEntry(QDate date) {
    using namespace creator;
    // Loads the history sheet from the current program folder, so any pay already saved there
    // counts toward the year's bases.
    HistorySheet sheet;
    sheet.Load();
    // Enters the gross on the first employee's row only.
    sheet.main[1][HistoryCol::Gross] = QStringLiteral("$4,800.00");
    // The date is passed to both Calculate and Save, so the FUTA returned is the one figured for
    // that date.
    sheet.Calculate(TheTaxTables().Variables, OleDateOf(date));
    sheet.Save(OleDateOf(date));
    return sheet.Futa;
}

// Captures the screen by reference, so the returned function must not outlive it. Each call runs
// one whole payroll on the given date.
std::function<Money(QDate)> PayrollCreation(creator::frmPayroll& f) {
    return [&f](QDate date) {
        using namespace creator;
        f.cmdPrintDeposit_Click(DepositButton::Start);
        f.DTPicker1->setDate(date);
        f.cmdPayroll_Click(PayrollButton::CalculateTaxes);
        // Read before Continue and Save, while the run's totals still hold this entry's figures.
        const Money futa = f.Totals.Futa;
        f.cmdPayroll_Click(PayrollButton::Continue);
        f.cmdPrintDeposit_Click(DepositButton::Save);
        return futa;
    };
}

// $4,800.00 a month against the $7,000.00 FUTA base at 0.6 %: $28.80, $13.20, then nothing,
// whichever screen enters the months; the main program's period grid and unemployment
// detail then agree on the year.
TEST_F(CreatorScreenTest, EachEntryCountsTheYearsWagesBeforeIt) {
    // A monthly salary of $4,800.00: January is taxed $28.80 (0.6% of $4,800.00), February $13.20
    // (the $2,200.00 left under $7,000.00), and March nothing.
    testrecords::WriteEmployees(
        {Worker(1, QStringLiteral("Sal Sal"), QStringLiteral("Salary"), QStringLiteral("$4,800.00"), 3)});
    creator::frmPayroll& f = open();
    struct SessionCase {
        const char* name;
        int year;
        std::function<Money(QDate)> enter;
        std::array<int, 3> months;
    };
    // Months entered out of order: AnEntrysBasesAreTheSameAfterARestart.
    const SessionCase cases[] = {{"monthly summary entry", 2023, MonthlySummaryEntry, {1, 2, 3}},
                                 {"payroll creation screen", 2024, PayrollCreation(f), {1, 2, 3}}};
    const UnemploymentRates rates = UnemploymentRatesOf(QStringLiteral("0.60%"), QStringLiteral("2.70%"),
                                                        QStringLiteral("$7,000.00"), QStringLiteral("$7,000.00"));
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int month : c.months)
            c.enter(QDate(c.year, month, 28));
        const QDate first(c.year, 1, 1);
        const QDate last(c.year, 12, 31);
        // Both reports must total $42.00, which is 0.6% of the full $7,000.00 base, however the
        // months were entered.
        EXPECT_EQ(GatherSummaryReport(first, last).totals[4], Money::fromDollars(42));
        EXPECT_EQ(GatherUnemploymentDetail(1, first, last, rates).totals.FederalTax, Money::fromDollars(42));
    }
}

// An entry's bases count the year's wages dated before it, and those of its own day saved
// before it, never those dated after it: the same entries give the same figures whether
// or not the program was restarted between them. $4,800.00 a month, FUTA as above.
TEST_F(CreatorScreenTest, AnEntrysBasesAreTheSameAfterARestart) {
    testrecords::WriteEmployees(
        {Worker(1, QStringLiteral("Sal Sal"), QStringLiteral("Salary"), QStringLiteral("$4,800.00"), 3)});
    // Snapshot of the employee file, copied into every new session folder.
    const QByteArray employees = readFile(QStringLiteral("Employees.txt"));
    const auto enterMonthly = std::function<Money(QDate)>(MonthlySummaryEntry);
    // Opens the screen in the fixture's folder before any session folder exists; the returned
    // function keeps a reference to it.
    const auto enterCreation = PayrollCreation(open());
    struct OrderCase {
        const char* name;
        // Held by reference; it refers to enterMonthly or enterCreation, both of which outlive the
        // cases.
        const std::function<Money(QDate)>& enter;
        std::vector<QDate> dates;
        std::vector<const char*> futa; // of each entry in turn
    };
    const QDate jan(2025, 1, 28), feb(2025, 2, 28), mar(2025, 3, 28), dec(2025, 12, 28);
    // December first pays $28.80, and March later pays $28.80 again, because December's wages are
    // dated after March. March then December leaves December $13.20. The same day three times
    // gives $28.80, $13.20, then $0.00. On the creation screen, March then January gives $28.80
    // twice, and February then counts January's $4,800.00 and pays $13.20.
    const OrderCase cases[] = {
        {"December, then March", enterMonthly, {dec, mar}, {"$28.80", "$28.80"}},
        {"March, then December", enterMonthly, {mar, dec}, {"$28.80", "$13.20"}},
        {"the same month twice", enterMonthly, {mar, mar, mar}, {"$28.80", "$13.20", "$0.00"}},
        {"payroll creation screen, December, then March", enterCreation, {dec, mar}, {"$28.80", "$28.80"}},
        {"payroll creation screen, March first", enterCreation, {mar, jan, feb}, {"$28.80", "$28.80", "$13.20"}},
    };
    const QString payRecords = PayRecordsFile(QStringLiteral("1001"));
    // An absent pay record file reads as empty, so the next session starts without one.
    const auto payRecordsOnFile = [&] {
        QFile file(DataPath(payRecords));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The folders are kept until the test ends, so no earlier session's folder is deleted while
    // the test still runs.
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    // A folder of its own for each session; a restart is a new session on the files as the
    // entries before it left them.
    const auto newSession = [&](const QByteArray& onFile) {
        folders.push_back(std::make_unique<QTemporaryDir>());
        SetProgramFolder(folders.back()->path());
        WriteWholeFile(EmployeeFile, employees);
        MakeFolder(u"/Employees");
        MakeFolder(u"/Employees/1001");
        // An empty snapshot writes no pay record file at all.
        if (!onFile.isEmpty()) WriteWholeFile(payRecords, onFile);
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool restarted : {false, true}) {
            SCOPED_TRACE(restarted ? "restarted before each entry" : "in one session");
            // Both the single-session pass and the restarted pass start from a folder without pay
            // records, so the two can be compared.
            newSession({});
            for (std::size_t i = 0; i < c.dates.size(); ++i) {
                // A restart opens a new folder that holds only the employee file and the pay
                // records saved so far, so nothing from the earlier session carries over.
                if (restarted && i > 0) newSession(payRecordsOnFile());
                EXPECT_EQ(CurrencyText(c.enter(c.dates[i])), QString::fromUtf8(c.futa[i])) << "entry " << i + 1;
            }
        }
    }
    // Points the program back at the fixture's own folder.
    SetProgramFolder(dir.path());
}

} // namespace
