// Every printout of the suite keeps its texts and lines a quarter inch inside the page, so
// that a printer with quarter-inch margins cuts nothing off.
#include "Checks.h"
#include "Globals.h"
#include "PayRun.h"
#include "PrintRoutines.h"
#include "PrinterSupport.h"
#include "RecordSupport.h"
#include "ReportPrinting.h"
#include "RunReports.h"
#include "Screen.h"
#include "frmEmpReports.h"
#include "frmNewEmployee.h"
#include "frmPurge.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Amounts as wide as a small business's year gives them.
const QString Wide = QStringLiteral("$123,456.78");

// Fills a pay page with long name and address lines and with every year-to-date total at the same
// large amount, so each field prints at its widest.
PayPage WidePage() {
    PayPage page;
    page.row = 1;
    page.employee = testrecords::Employee(1, QStringLiteral("Maximiliana Montgomery-Fairweather"));
    page.employee.Address2 = QStringLiteral("Apartment 1204, North Tower");
    page.employee.SSN = QStringLiteral("123-45-6789");
    // Pointers to members let one loop set all eleven year-to-date totals to $123,456.78.
    for (Money EmployeeRecord::*total :
         {&EmployeeRecord::YTDGross, &EmployeeRecord::YTDFederal, &EmployeeRecord::YTDExtraFederal,
          &EmployeeRecord::YTDFica, &EmployeeRecord::YTDMedicare, &EmployeeRecord::YTDState,
          &EmployeeRecord::YTDLocal, &EmployeeRecord::YTD401k, &EmployeeRecord::YTDChildSupport,
          &EmployeeRecord::YTDSupportFee, &EmployeeRecord::YTDInsurance})
        page.employee.*total = Money::fromCents(12345678);
    page.employeeNo = QStringLiteral("1001");
    page.hours = QStringLiteral("42.5");
    page.taxes.fill(QStringLiteral("$12,345.67"));
    page.gross = Money::fromCents(12345678);
    page.netPay = Money::fromCents(12345678);
    page.deduction401k = page.childSupport = page.supportFee = page.insurance = QStringLiteral("$12,345.67");
    page.periodEnding = QDate(2026, 12, 31);
    page.checkDate = QDate(2026, 12, 31);
    return page;
}

// Prints one portrait page and ends the document so that its job is recorded; paySlip chooses
// between the check and the pay-slip rows.
void PrintWholePage(bool paySlip) {
    SetupPrinter(QStringLiteral("Portrait"));
    PrintPayPage(WidePage(), paySlip,
                 {QStringLiteral("Thank you for a year of hard work; the office closes at noon on Friday.")});
    ThePrinter().endDoc();
}

// Builds three rows. Row 0 holds Wide in every column. Rows 1 and 2 carry the mark, the long name,
// the numbers 1001 and 1002 and the hours, and every other cell is the wide amount.
PayRunReportView WideRun() {
    PayRunReportView run;
    run.Employees.assign(3, std::vector<QString>(PayCol::Count, Wide));
    run.Aux.assign(3, std::vector<QString>(AuxCol::Count, Wide));
    run.Gross.assign(3, Money::fromCents(12345678));
    run.NetPay.assign(3, Money::fromCents(12345678));
    for (std::size_t r = 1; r < 3; ++r) {
        run.Employees[r][PayCol::Mark] = PayMark;
        run.Employees[r][PayCol::Name] = run.Aux[r][AuxCol::Name] =
            QStringLiteral("Maximiliana Montgomery-Fairweather");
        run.Employees[r][PayCol::Number] = run.Aux[r][AuxCol::Number] = QString::number(1000 + r);
        run.Employees[r][PayCol::Hours] = QStringLiteral("42.5");
    }
    // All fifteen captions get the same long caption and all fifteen amounts get Wide.
    for (std::size_t i = 0; i < 15; ++i) {
        run.Captions[i] = QStringLiteral("Total State Unemployment Payment");
        run.Amounts[i] = Wide;
    }
    run.FirstCheck = QStringLiteral("100234");
    run.PeriodEnding = QDate(2026, 12, 31);
    return run;
}

// A grid of n columns, a heading row and two rows of wide amounts.
GridCells WideGrid(int columns) {
    // Columns 0 to 2 of rows 1 and 2 are overwritten, so columns must be at least 3; the calls
    // here pass 8, 10 and 12.
    GridCells cells(3, std::vector<QString>(std::size_t(columns), Wide));
    for (std::size_t r = 1; r < 3; ++r) {
        cells[r][0] = QStringLiteral("1001");
        cells[r][1] = QStringLiteral("123-45-6789");
        cells[r][2] = QStringLiteral("Montgomery-Fairweather");
    }
    return cells;
}

class PrintoutMargins : public PrintingTest {
protected:
    // Long business name, address and city lines make every heading that prints them as wide as it
    // can get.
    PrintoutMargins() {
        BusinessName = QStringLiteral("Montgomery-Fairweather Landscaping and Snow Removal");
        BusinessAddress = QStringLiteral("1200 Longstreet Boulevard West");
        BusinessCity = QStringLiteral("Rancho Santa Margarita");
        BusinessState = QStringLiteral("CA");
        BusinessZip = QStringLiteral("92688-1234");
        BusinessPhone = QStringLiteral("(949) 555-0100");
    }
};

} // namespace

TEST_F(PrintoutMargins, EveryPrintoutStaysAQuarterInchInsideThePage) {
    // The quarter-inch inset in twips, the unit the recorder reports positions in.
    constexpr double Quarter = 0.25 * TwipsPerInch;
    struct Row {
        const char* what;
        std::function<void()> print;
    } rows[] = {
        {"new-employee worksheet",
         [this] {
             // Rows that capture this use the fixture's dialogs to answer the screens they open.
             frmNewEmployee& screen = ShowScreen<frmNewEmployee>();
             screen.ckReturn->setChecked(true);
             dialogs->answerPrintDialog(true);
             screen.PrintNewEmployeeForm();
         }},
        {"check", [] { PrintWholePage(false); }},
        {"pay slip", [] { PrintWholePage(true); }},
        {"payroll summary",
         [] {
             SetupPrinter(QStringLiteral("Portrait"));
             PrintPayrollSummary(WideRun());
         }},
        {"deduction proof report", [] { PrintDeductionReport(false, WideRun()); }},
        {"deduction summary report",
         [] {
             testrecords::WriteEmployees(
                 {testrecords::Employee(1, QStringLiteral("Maximiliana Montgomery-Fairweather")),
                  testrecords::Employee(2, QStringLiteral("Pat Doe"))});
             PrintDeductionReport(true, WideRun());
         }},
        {"W-2 summary of the reports screen",
         [] {
             // The landscape reports set up and end their documents here, so that each one
             // produces a finished job.
             SetupPrinter(QStringLiteral("Landscape"));
             PrintW2Summary(WideGrid(10), QDate(2026, 12, 31));
             ThePrinter().endDoc();
         }},
        {"year-end W-2 summary",
         [] {
             SetupPrinter(QStringLiteral("Landscape"));
             W2SummaryLook look{
                 QStringLiteral("For the Period Ending 12/31/ 2026"), TwipsPerInch, true, true, true, true};
             PrintW2Summary(WideGrid(10), look);
             ThePrinter().endDoc();
         }},
        {"withholding summary",
         [] {
             SetupPrinter(QStringLiteral("Landscape"));
             PrintWithholdingSummary(WideGrid(12), QDate(2026, 1, 1), QDate(2026, 12, 31));
             ThePrinter().endDoc();
         }},
        {"unemployment report",
         [] {
             SetupPrinter(QStringLiteral("Landscape"));
             PrintUnemploymentReport(WideGrid(8), QDate(2026, 1, 1), QDate(2026, 12, 31));
             ThePrinter().endDoc();
         }},
        {"pay-history report",
         [this] {
             testrecords::WriteEmployees(
                 {testrecords::Employee(1, QStringLiteral("Maximiliana Montgomery-Fairweather"))});
             PayRecord check = testrecords::Paycheck(QDate(2025, 12, 26), Money::fromCents(12345678));
             check.FederalTax = check.Deduction401k = check.Match401k = Money::fromCents(1234567);
             testrecords::AppendPayRecords(QStringLiteral("1001"), {check});
             frmEmpReports& screen = ShowScreen<frmEmpReports>();
             // Only the last click has a print-dialog answer queued ahead of it.
             screen.cmdEmplloyee[6]->click();
             screen.cmdEmplloyee[5]->click();
             screen.cmdEmplloyee[1]->click();
             dialogs->answerPrintDialog(true);
             screen.cmdEmplloyee[2]->click();
         }},
        {"void across printed checks",
         [this] {
             // answer returns the dialogs, so the Yes and the print-dialog answer can be chained.
             dialogs->answer(MsgAnswer::Yes).answerPrintDialog(true);
             Form<frmPurge>().PrintVoidOnChecks(1);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The recorder sizes taken before printing mark where this row's output starts, so only
        // what this row adds is checked.
        const std::size_t firstText = printer->texts.size();
        const std::size_t firstLine = printer->lines.size();
        const std::size_t firstJob = printer->jobs.size();
        row.print();
        // The row stops if it printed nothing, because an empty output would pass every bounds
        // check below.
        ASSERT_GT(printer->jobs.size(), firstJob);
        ASSERT_GT(printer->texts.size(), firstText);
        // The page's inside, a quarter inch from each edge, in the printable area's twips.
        const auto inside = [&](int job) {
            // Recorded jobs are numbered from 1. A landscape job swaps the paper's width and
            // height. The rectangle is shifted by the printer margin because recorded positions
            // are measured from the corner of the printable area. For example, if the margin
            // equals the quarter inch, the inside starts at 0,0.
            const bool portrait =
                printer->jobs[std::size_t(job - 1)].orientation == PageOrientation::Portrait;
            const double width = portrait ? RecordingBackend::PaperWidth : RecordingBackend::PaperHeight;
            const double height = portrait ? RecordingBackend::PaperHeight : RecordingBackend::PaperWidth;
            return QRectF(QPointF(Quarter, Quarter), QPointF(width - Quarter, height - Quarter))
                .translated(-printer->margin, -printer->margin);
        };
        // True only when the box lies wholly within the page; a box touching an edge still counts
        // as inside.
        const auto within = [](const QRectF& page, const QRectF& box) {
            return box.left() >= page.left() && box.top() >= page.top() && box.right() <= page.right() &&
                   box.bottom() <= page.bottom();
        };
        for (std::size_t i = firstText; i < printer->texts.size(); ++i) {
            const RecordedText& t = printer->texts[i];
            // A text's box starts at its recorded x and y and is its width by the line height of
            // its font.
            EXPECT_TRUE(within(inside(t.job), QRectF(t.x, t.y, t.width, printer->lineHeight(t.font))))
                << ::testing::PrintToString(t);
        }
        for (std::size_t i = firstLine; i < printer->lines.size(); ++i) {
            const RecordedLine& l = printer->lines[i];
            // normalized() turns a line drawn right to left or bottom to top into a box of
            // positive size.
            EXPECT_TRUE(within(inside(l.job), QRectF(l.from, l.to).normalized()))
                << ::testing::PrintToString(l);
        }
        // Unloading the screens and running the deferred deletes keeps one row's forms out of the
        // next row.
        UnloadAllScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
