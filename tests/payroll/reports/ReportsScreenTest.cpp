// The payroll reports screen: its grids, its year-to-date round trip, its printouts
// and its reference pages.
#include "frmReports.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "FlexGrid.h"
#include "PaintingPrinter.h"
#include "PrinterSupport.h"
#include "RecordSupport.h"
#include "WebPage.h"
#include "frmTables.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

using testrecords::AppendPayRecords;
using testrecords::Paycheck;

namespace {

// Drives the payroll reports screen through a fixture that copies the shipped tax files and types
// a few rates and maximums on the Tax Tables screen. Each test then writes summary runs or
// employee pay histories and shows the screen. It picks a report option as the user does and loads
// it, then checks grid cells, shown messages, the employee file before and after the screen
// closes, and what the recording printer got. Expected figures follow from the fixture's rates and
// the amounts WriteRuns and PayEmployees write, and Cash turns a dollar figure into the currency
// text the grids hold.
QString Cash(double d) {
    return CurrencyText(Money::fromDouble(d));
}

class ReportsScreen : public PrintingTest {
protected:
    // The figures the tests expect rest on these boxes. The 0.60% rate gives $0.60 on a $100.75
    // gross in the unemployment detail, and $128,400.00 caps column 5 of the W-2 grid. The dialog
    // log is cleared last, so each test sees only the messages its own steps raise.
    ReportsScreen() {
        for (const char* file : {"TaxVariables.txt", "TaxTable.txt", "PercentageTable.txt", "Deductions.txt",
                                 "StateTaxes.txt", "NonResidentTaxTable.txt", "StateTaxTables.txt"})
            copyShipped(QString::fromLatin1(file));
        frmTables& tables = Form<frmTables>();
        const std::pair<int, const char*> boxes[] = {
            {4, "0.60%"}, {5, "2.70%"}, {6, "$128,400.00"}, {9, "$7,000.00"}, {10, "$7,000.00"}};
        for (const auto& [box, text] : boxes)
            tables.TxtTables[static_cast<std::size_t>(box)]->setText(QString::fromLatin1(text));
        dialogs->clear();
    }

    // One summary record per run, numbered from 1 in the order given. Federal tax is a tenth of
    // the wages plus a fixed $5 extra, and FUTA is 0.6% of wages. A $1,000.00 run therefore shows
    // $105.00 of income tax in the period grid.
    static void WriteRuns(const std::vector<std::pair<QDate, double>>& runs) {
        RandomFile file = OpenRandomFile(SummaryRecordsFile, SummaryRecord::Length);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SummaryRecord s;
            s.PayDate = OleDateOf(runs[i].first);
            s.TotalWages = Money::fromDouble(runs[i].second);
            s.TotalFederal = Money::fromDouble(runs[i].second / 10);
            s.TotalExtraFederal = Money::fromDollars(5);
            s.TotalFuta = Money::fromDouble(runs[i].second * 0.006);
            s.TotalInsurance = Money::fromDollars(12);
            file.put(static_cast<std::int32_t>(i + 1), s);
        }
    }

    // Employees 1..n, each paid gross in 2025 and a tenth of that in 2026.
    static void PayEmployees(int n, double gross) {
        std::vector<EmployeeRecord> employees;
        for (int r = 1; r <= n; ++r) {
            employees.push_back(testrecords::Employee(r, QStringLiteral("Employee %1").arg(r)));
            // Pay records go under employee number 1000 + r, so employee 1 is 1001.
            AppendPayRecords(QString::number(1000 + r), {Paycheck(QDate(2025, 5, 2), Money::fromDouble(gross)),
                                                         Paycheck(QDate(2026, 2, 6), Money::fromDouble(gross / 10))});
        }
        testrecords::WriteEmployees(employees);
    }

    // Returns the form the handlers act on, after Show.
    frmReports& shown() {
        frmReports& screen = Form<frmReports>();
        screen.Show();
        return screen;
    }

    // Chooses a report option as the user does (the annual ones say so first).
    static void Choose(frmReports& screen, int option, DateRange range) {
        // The option click presets the dates. The two setDate calls then override those presets
        // with the range under test before button 1 loads the data.
        screen.optReports_Click(option);
        screen.DTStart->setDate(range.first);
        screen.DTEnd->setDate(range.second);
        screen.cmdReports_Click(1);
    }

    // Copies every cell, row 0 first, into vectors indexed [row][column].
    static std::vector<std::vector<QString>> Cells(const FlexGrid& grid) {
        std::vector<std::vector<QString>> cells;
        for (int r = 0; r < grid.rows(); ++r) {
            cells.emplace_back();
            for (int c = 0; c < grid.cols(); ++c)
                cells.back().push_back(grid.textMatrix(r, c));
        }
        return cells;
    }
};

TEST_F(ReportsScreen, PeriodGridListsTheRangeThenABlankRowAndTheTotals) {
    WriteRuns({{QDate(2026, 4, 3), 1000.00}, {QDate(2026, 4, 10), 1500.00}, {QDate(2026, 5, 1), 2000.25}});
    frmReports& screen = shown();
    const std::vector<QString> zeros(12, Cash(0));
    struct Case {
        const char* name;
        DateRange range;
        std::vector<QString> dates;
        QString firstIncomeTax; // with the additional withholding
    } cases[] = {
        {"three runs", {QDate(2026, 4, 3), QDate(2026, 5, 1)}, {"4/3/2026", "4/10/2026", "5/1/2026"}, Cash(105.00)},
        {"then one run: nothing of the first load stays",
         {QDate(2026, 4, 10), QDate(2026, 4, 10)},
         {"4/10/2026"},
         Cash(155.00)},
        {"then none", {QDate(2026, 7, 1), QDate(2026, 9, 30)}, {}, QString()},
    };
    // The cases run in order on one screen, so each load must replace the previous grid. The 4/10
    // case finds only its own row, and the empty range still gets a heading, a blank row and a
    // Totals row: n + 3 rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(screen, 3, c.range);
        const FlexGrid& grid = *screen.fgReports;
        const int n = static_cast<int>(c.dates.size());
        ASSERT_EQ(grid.rows(), n + 3);
        // With no runs, row 1 is the blank row, so the expected text is empty.
        EXPECT_EQ(grid.textMatrix(1, 2), c.firstIncomeTax);
        for (int r = 1; r <= n; ++r)
            EXPECT_EQ(grid.textMatrix(r, 0), c.dates[static_cast<std::size_t>(r - 1)]);
        for (int col = 0; col < grid.cols(); ++col)
            EXPECT_EQ(grid.textMatrix(n + 1, col), QString()) << "blank row, column " << col;
        EXPECT_EQ(grid.textMatrix(n + 2, 0), QStringLiteral("Totals"));
        // Each total must equal the sum of the cells as shown, parsed back with MoneyOf.
        for (int col = 1; col < grid.cols(); ++col) {
            Money sum;
            for (int r = 1; r <= n; ++r)
                sum += MoneyOf(grid.textMatrix(r, col));
            EXPECT_EQ(grid.textMatrix(n + 2, col), CurrencyText(sum)) << "column " << col;
            // Form 941 needs wages, income tax, Social Security and Medicare.
            EXPECT_EQ(grid.cellBackColor(n + 2, col) == VbColor(0xFF0000), col <= 4) << "column " << col;
        }
        // With no runs the totals row is row 2, and every total there must be zero.
        if (n == 0) {
            for (int col = 1; col < grid.cols(); ++col)
                EXPECT_EQ(grid.textMatrix(2, col), Cash(0));
        }
    }
}

TEST_F(ReportsScreen, W2LoadOfLastYearThenMenuLeavesThisYearsTotals) {
    // Two employees, each with $130,000.00 last year and $13,000.00 this year.
    PayEmployees(2, 130000.00);
    // Never paid here: only the totals typed for this year, which must survive.
    EmployeeRecord typed = testrecords::Employee(3);
    typed.YTDGross = Money::fromDollars(4321);
    // Written straight into record 3 of the employee file, with no pay history behind it.
    OpenRandomFile(EmployeeFile, EmployeeRecord::Length).put(3, typed);
    frmReports& screen = shown();
    // No summary runs are written, which is why the second message appears.
    Choose(screen, 0, LastYearRange(fixedToday()));
    EXPECT_EQ(dialogs->messages(), (std::vector<QString>{QStringLiteral("This is an Annual Report\r\nLast Year will be Selected"),
                                                         QStringLiteral("No Payroll Summary Records Exist")}));
    // Row r is employee r. Column 3 holds the gross, and column 5 the gross capped at the maximum
    // typed in the fixture.
    EXPECT_EQ(screen.fgEmployeeData->textMatrix(1, 3), Cash(130000.00));
    EXPECT_EQ(screen.fgEmployeeData->textMatrix(1, 5), Cash(128400.00)); // the Social Security maximum
    // Employee 3 has no pay records, so last year's gross is zero whatever was typed.
    EXPECT_EQ(screen.fgEmployeeData->textMatrix(3, 3), Cash(0));
    // Loading last year puts last year's totals into the employee file.
    EXPECT_EQ(testrecords::ReadEmployee(2).YTDGross, Money::fromDollars(130000));
    // Button 0 unloads the form. Afterwards the file must hold this year's totals again: 13,000
    // for the paid employees and the typed 4,321 for employee 3.
    screen.cmdReports_Click(0);
    EXPECT_FALSE(IsLoaded<frmReports>());
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(testrecords::ReadEmployee(r).YTDGross, Money::fromDollars(13000));
    EXPECT_EQ(testrecords::ReadEmployee(3).YTDGross, Money::fromDollars(4321));
}

// A wage maximum that is neither an amount nor "None" is told, before the totals are
// rebuilt, and leaves no report to print.
TEST_F(ReportsScreen, AMaximumThatDoesNotReadStopsTheReportsFiguredAgainstIt) {
    struct Case {
        int option;
        int box;
        const char* name;
    } cases[] = {{0, TaxBox::SocialSecurityMaximum, "Social Security Wage Maximum"},
                 {4, TaxBox::SocialSecurityMaximum, "Social Security Wage Maximum"},
                 {4, TaxBox::FutaMaximum, "Federal Unemployment Wage Maximum"},
                 {4, TaxBox::StateUnemploymentMaximum, "State Unemployment Wage Maximum"}};
    // Read once before the cases, so every case checks Employees.txt is byte-for-byte unchanged.
    PayEmployees(2, 130000.00);
    const QByteArray employees = readFile(QStringLiteral("Employees.txt"));
    frmReports& screen = shown();
    for (const Case& c : cases) {
        QLineEdit* box = Form<frmTables>().TxtTables[static_cast<std::size_t>(c.box)];
        const QString kept = box->text();
        box->setText(QStringLiteral("abc"));
        // Cleared so the last dialog is the one this load raised.
        dialogs->clear();
        Choose(screen, c.option, LastYearRange(fixedToday()));
        ASSERT_FALSE(dialogs->shown.empty()) << c.name;
        EXPECT_EQ(dialogs->shown.back().text,
                  QStringLiteral(
                      "The %1 on the Tax Tables screen must be an amount or the word None\r\nCorrect it, "
                      "then Load the Report Data again")
                      .arg(QLatin1String(c.name)));
        EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Tax Tables"));
        EXPECT_EQ(readFile(QStringLiteral("Employees.txt")), employees) << c.name;
        // Button 2 must stay disabled after the refused load.
        EXPECT_FALSE(screen.cmdReports[2]->isEnabled()) << c.name;
        // Restored so the next case has only its own bad maximum.
        box->setText(kept);
    }
}

TEST_F(ReportsScreen, EachReportOptionPresetsItsDates) {
    frmReports& screen = shown();
    const DateRange lastYear{QDate(2025, 1, 1), QDate(2025, 12, 31)};
    const DateRange lastQuarter{QDate(2026, 1, 1), QDate(2026, 3, 31)}; // today is in June
    struct Case {
        int option;
        DateRange range;
        bool quarters;
        bool pickers;
    } cases[] = {{0, lastYear, false, false}, {1, lastYear, false, false}, {2, lastQuarter, true, true},
                 {7, lastQuarter, true, true}, {8, lastYear, false, true}};
    // Only the option click runs, so the dates read back are its presets. Options 0 and 1 take
    // last year with the pickers off, 8 takes last year with the pickers on, and 2 and 7 take the
    // last whole quarter with the quarter list on.
    for (const Case& c : cases) {
        screen.optReports_Click(c.option);
        EXPECT_EQ(DateRange(screen.StartDate(), screen.EndDate()), c.range) << c.option;
        EXPECT_EQ(screen.lstQuarter->isEnabled(), c.quarters) << c.option;
        EXPECT_EQ(screen.DTStart->isEnabled(), c.pickers) << c.option;
    }
    // The label is enabled by hand before the click. The expected range then runs from January 1
    // of today's year to today.
    screen.Label1[YearToDateLabelIndex]->setEnabled(true);
    screen.Label1_Click(YearToDateLabelIndex);
    EXPECT_EQ(DateRange(screen.StartDate(), screen.EndDate()), DateRange(QDate(2026, 1, 1), fixedToday()));
}

TEST_F(ReportsScreen, UnemploymentDetailShowsEachEmployeeAndTheTotalsOfTheShownCents) {
    // Three employees at $100.75 each last year: the gross total is 302.25, and each FUTA line is
    // $0.60 (100.75 × 0.006 = 0.6045).
    PayEmployees(3, 100.75);
    frmReports& screen = shown();
    Choose(screen, 4, LastYearRange(fixedToday()));
    const FlexGrid& grid = *screen.fgUnemployment;
    // Heading, three employee rows, one more row, then TOTALS in row 5.
    ASSERT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("Employee 1"));
    EXPECT_EQ(grid.textMatrix(1, 7), Cash(0.60));
    EXPECT_EQ(grid.textMatrix(5, 2), QStringLiteral("TOTALS"));
    EXPECT_EQ(grid.textMatrix(5, 3), Cash(302.25));
    // 3 × 0.60 = 1.80 from the shown cents, where 302.25 × 0.006 = 1.8135 would round to 1.81.
    EXPECT_EQ(grid.textMatrix(5, 7), Cash(1.80));
    // The report loaded next shows alone: the detail and its W-2 grid go.
    WriteRuns({{LastYearRange(fixedToday()).first, 1000.00}});
    Choose(screen, 3, LastYearRange(fixedToday()));
    // isVisibleTo judges visibility relative to the screen, so the check does not depend on a
    // window being on the display.
    EXPECT_TRUE(screen.fraReports->isVisibleTo(&screen));
    EXPECT_FALSE(screen.fraUnemployment->isVisibleTo(&screen));
    EXPECT_FALSE(screen.fraEmployees->isVisibleTo(&screen));
}

TEST_F(ReportsScreen, PrintingTheW2OptionPrintsBothSummariesWithHeadingsOnEveryPage) {
    // Ninety employees make the W-2 grid run past one page, which the per-page heading check
    // needs.
    PayEmployees(90, 1000.00);
    WriteRuns({{QDate(2025, 5, 2), 90000.00}});
    frmReports& screen = shown();
    Choose(screen, 0, LastYearRange(fixedToday()));
    // The print dialog is answered OK before the print button is pressed.
    dialogs->answerPrintDialog(true);
    screen.cmdReports_Click(6);
    // The W-2 option prints two jobs: the W-2 summary, then the withholding summary.
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_FALSE(screen.cmdReports[2]->isEnabled());
    for (const RecordedJob& job : printer->jobs)
        EXPECT_EQ(job.orientation, PageOrientation::Landscape);
    ASSERT_GT(printer->jobs[0].pages, 1);
    std::vector<int> headingPages;
    const RecordedText* last = nullptr;
    // Texts of job 2 and later only update last. Every job-1 text must sit above 7.5 inches, at
    // 1440 twips to the inch, and each page must repeat the bold 6-point Emp No heading.
    for (const RecordedText& t : printer->texts) {
        if (t.job == 1 && t.text == QStringLiteral("Employee 90")) {
            EXPECT_FALSE(t.font.bold); // the W-2 grid has no totals row
        }
        if (t.job != 1) {
            last = &t;
            continue;
        }
        EXPECT_LT(t.y, 7.5 * 1440) << t.text.toStdString();
        if (t.text == QStringLiteral("Emp No")) {
            headingPages.push_back(t.page);
            EXPECT_TRUE(t.font.bold);
            EXPECT_EQ(t.font.size, 6);
        }
    }
    // One Emp No heading for each page of the first job.
    EXPECT_EQ(static_cast<int>(headingPages.size()), printer->jobs[0].pages);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->font.bold); // the withholding summary's totals row
    EXPECT_EQ(printer->texts.front().text, QStringLiteral("Employee W-2 Summary Report"));
    EXPECT_EQ(printer->texts.front().font.size, 14);
    // The first text of job 2 is its title.
    const auto second = std::find_if(printer->texts.begin(), printer->texts.end(),
                                     [](const RecordedText& t) { return t.job == 2; });
    ASSERT_NE(second, printer->texts.end());
    EXPECT_EQ(second->text, QStringLiteral("Withholding Summary Report"));
}

TEST_F(ReportsScreen, AllThreePrintoutsPrintThroughThePaintingPrinter) {
    PayEmployees(90, 1000.00);
    WriteRuns({{QDate(2025, 5, 2), 90000.00}, {QDate(2025, 5, 9), 1234.56}});
    frmReports& screen = shown();
    // Option 0 prints with button 6, giving the two summaries, and option 4 with button 7, giving
    // the unemployment detail: three printouts in all.
    const std::pair<int, QString> jobs[] = {{0, QStringLiteral("/w2.pdf")}, {4, QStringLiteral("/detail.pdf")}};
    for (const auto& [option, name] : jobs) {
        // Each pass prints through a painting backend into its own PDF, which must begin with the
        // %PDF header.
        PrinterScope scope(std::make_unique<PaintingBackend>(MakePdfPrinter(path(name))));
        Choose(screen, option, LastYearRange(fixedToday()));
        dialogs->answerPrintDialog(true);
        screen.cmdReports_Click(option == 0 ? 6 : 7);
        EXPECT_TRUE(readFile(name).startsWith("%PDF")) << name.toStdString();
    }
}

TEST_F(ReportsScreen, EveryReferenceItemOpensItsOwnSecurePage) {
    QStringList opened;
    // A recorder replaces the URL opener, and the previous opener is kept to put back.
    const UrlOpener previous = SetUrlOpener([&](const QString& address) { opened << address; });
    frmReports& screen = shown();
    for (QAction* item : screen.mnuPages)
        item->trigger();
    // Restored before any assertion, so a failing ASSERT_EQ cannot return with the recorder still
    // installed.
    SetUrlOpener(previous);
    ASSERT_EQ(opened.size(), 16);
    // removeDuplicates returns how many entries it dropped. Zero means the 16 items open 16
    // different addresses.
    EXPECT_EQ(opened.removeDuplicates(), 0);
    for (const QString& address : opened)
        EXPECT_EQ(QUrl(address).scheme(), QStringLiteral("https")) << address.toStdString();
}

} // namespace
