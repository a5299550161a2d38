/*
 * Tests the year-end screen's W-2 summary: the grid loaded for the chosen year, the layout of the
 * printed report as recorded by the test printer, a PDF rendered through the painting printer, and
 * the refusals shown when there are no employees or the tax variables do not read. The fixture
 * writes a tax-variables line with a chosen social security maximum and a business file. It prints
 * by scripting a confirmed print dialog before clicking Print, because the fixture fails any
 * dialog left unanswered.
 */
#include "YearEndSupport.h"

#include "FlexGrid.h"
#include "PaintingPrinter.h"
#include "PayFiles.h"

#include <QFile>

namespace {

// Converts dollars to whole cents before formatting, so expected values match the program's own
// currency text.
QString Cash(double dollars) {
    return CurrencyText(Money::fromCents(static_cast<std::int64_t>(dollars * 100)));
}

class W2Summary : public YearEndTest {
protected:
    // One CRLF line whose seventh item is the social security wage maximum; the other items stay
    // fixed across tests.
    void taxVariables(const char* socialSecurityMaximum) {
        writeFile(QStringLiteral("TaxVariables.txt"),
                  QByteArray("\"6.20%\",\"1.45%\",\"3.00%\",\"0.00%\",\"0.60%\",\"2.70%\",\"") + socialSecurityMaximum +
                      "\",\"None\",\"None\",\"$7,000.00\",\"$12,000.00\",\"12-3456789\",0,0\r\n");
    }
    void business() {
        writeFile(QStringLiteral("MyBusinessData.txt"), "\"Harbor Lane Bakery\",\"4 Quay Street\",\"\",\"Portland\","
                                                        "\"ME\",\"04101\",\"207-555-0101\",\"\",\"12-3456789\"\r\n");
    }
    void print(yearend::frmMain& s) {
        dialogs->answerPrintDialog(true);
        s.cmdOffload_Click(yearend::frmMain::PrintButton);
    }
};

// Employee 1 earns 130,000.00 in the year before the fixed today and 500.00 in the next year;
// employee 2 is paid only two years earlier. With the maximum 128,400.00, the FICA wages column
// shows the cap. With "None", it shows the full 130,000.00.
TEST_F(W2Summary, GridShowsTheChosenYearWithSocialSecurityWagesUpToTheMaximum) {
    struct Case {
        const char* maximum;
        QString ficaWages;
    };
    const Case cases[] = {{"$128,400.00", Cash(128400.00)}, {"None", Cash(130000.00)}};
    employees(2);
    pays(1, {D(2025, 12, 31)}, 130000.00);
    pays(1, {D(2026, 1, 2)}, 500.00);
    pays(2, {D(2024, 6, 7)}, 800.00);
    for (const Case& c : cases) {
        taxVariables(c.maximum);
        yearend::frmMain& s = screen();
        // Returns the number of employees listed; both appear even though employee 2 had no pay in
        // the year.
        EXPECT_EQ(s.LoadW2Grid(), 2) << c.maximum;
        const FlexGrid& grid = *s.fgEmployeeData;
        // One heading row plus the two employees.
        EXPECT_EQ(grid.rows(), 3);
        const QString row1[] = {QStringLiteral("1001"), QStringLiteral("123-45-6789"), QStringLiteral("Employee 1"),
                                Cash(130000.00),        Cash(12.03),                   c.ficaWages,
                                Cash(3.03),             Cash(4.04),                    Cash(5.05),
                                Cash(6.06),             Cash(11.11)};
        for (int col = 0; col < 11; ++col)
            EXPECT_EQ(grid.textMatrix(1, col), row1[col]) << c.maximum << " column " << col;
        // Paid only in another year: zeros.
        for (int col = 3; col < 11; ++col)
            EXPECT_EQ(grid.textMatrix(2, col), Cash(0)) << c.maximum << " column " << col;
    }
    // The chosen year's totals stay in the file until the main program's next start
    // rebuilds this year's.
    EXPECT_EQ(testrecords::ReadEmployee(1).YTDGross, Money::fromDollars(130000));
    // Rebuilding for today leaves only the current year's 500.00.
    MakeYTDs(Today());
    EXPECT_EQ(testrecords::ReadEmployee(1).YTDGross, Money::fromDollars(500));
}

// Thirty employees with one pay each make the report run past one page.
TEST_F(W2Summary, PrintsLandscapeWithHeadingsOnEveryPageAndTheLastRowBold) {
    taxVariables("$128,400.00");
    business();
    employees(30);
    for (int e = 1; e <= 30; ++e)
        pays(e, {D(2025, 3, 7)});
    print(screen());
    EXPECT_EQ(dialogs->messages(), std::vector<QString>{QStringLiteral("The Report has been Printed\r\nCheck Your Printer")});
    ASSERT_EQ(printer->jobs.size(), 1u);
    const RecordedJob& job = printer->jobs[0];
    EXPECT_EQ(job.orientation, PageOrientation::Landscape);
    ASSERT_GT(job.pages, 1);

    std::vector<int> headingPages;
    std::vector<double> rowTops;
    for (const RecordedText& t : printer->texts) {
        // Every text must sit above 7.5 inches from the top, at 1440 twips an inch.
        EXPECT_LT(t.y, 7.5 * 1440) << t.text.toStdString();
        if (t.text == QStringLiteral("Employee W-2 Summary Report")) {
            EXPECT_DOUBLE_EQ(t.y, 1440);
            EXPECT_TRUE(t.font.bold && t.font.underline);
            EXPECT_EQ(t.font.size, 14);
            // The title's middle must be at half of 10.5 inches, the printable width, so it is
            // centred.
            EXPECT_NEAR(t.x + t.width / 2, 10.5 * 1440 / 2, 1);
        }
        if (t.text == QStringLiteral("For the Period Ending 12/31/ 2025")) {
            EXPECT_DOUBLE_EQ(t.x, Twips(8.0f));
        }
        if (t.text == QStringLiteral("Emp No")) {
            headingPages.push_back(t.page);
            EXPECT_TRUE(t.font.bold);
            EXPECT_EQ(t.font.size, 6);
        }
        // Detail rows are recognised by the name column at 2.75 inches; only the last employee's
        // row is bold.
        if (t.text.startsWith(QStringLiteral("Employee ")) && t.x == Twips(2.75f)) {
            EXPECT_EQ(t.font.bold, t.text == QStringLiteral("Employee 30")) << t.text.toStdString();
            if (t.page == 1) rowTops.push_back(t.y);
        }
    }
    // A heading on every page: one "Emp No" per page.
    EXPECT_EQ(static_cast<int>(headingPages.size()), job.pages);
    ASSERT_GE(rowTops.size(), 2u);
    // Double-spaced: every row two lines below the one before.
    const double step = rowTops[1] - rowTops[0];
    for (std::size_t i = 1; i < rowTops.size(); ++i)
        EXPECT_DOUBLE_EQ(rowTops[i] - rowTops[i - 1], step);
    // The row step must equal two lines of text at the report font, within one twip.
    EXPECT_NEAR(step, 2 * ThePrinter().textHeight(QStringLiteral("ABC")), 1);
    // One rule under the headings of every page, from 0.5 to 10.25 in.
    ASSERT_EQ(static_cast<int>(printer->lines.size()), job.pages);
    for (const RecordedLine& line : printer->lines) {
        EXPECT_DOUBLE_EQ(line.from.x(), 720);
        EXPECT_DOUBLE_EQ(line.to.x(), 14760);
    }
    // The business heading, read from the file when printing.
    const bool heading = std::any_of(printer->texts.begin(), printer->texts.end(), [](const RecordedText& t) {
        return t.text == QStringLiteral("Portland, ME 04101") && t.x == Twips(0.5f);
    });
    EXPECT_TRUE(heading);
}

TEST_F(W2Summary, RendersToPdfThroughThePaintingPrinter) {
    taxVariables("$128,400.00");
    business();
    employees(3);
    pays(1, {D(2025, 12, 31)}, 130000.00);
    pays(2, {D(2025, 6, 6)}, 1234.56);
    const QString pdf = path(QStringLiteral("w2.pdf"));
    {
        // The inner block ends the printer scope before the file is read back.
        PrinterScope painting(std::make_unique<PaintingBackend>(MakePdfPrinter(pdf)));
        print(screen());
    }
    EXPECT_TRUE(readFile(QStringLiteral("w2.pdf")).startsWith("%PDF"));
    // For looking at the page: KESTROVA_SCREEN_SHOTS names a folder for it.
    const QString folder = qEnvironmentVariable("KESTROVA_SCREEN_SHOTS");
    // The PDF is kept only when the variable names a folder; the old copy is removed first because
    // QFile::copy does not overwrite.
    if (!folder.isEmpty()) {
        QFile::remove(folder + QStringLiteral("/yearend-w2.pdf"));
        QFile::copy(pdf, folder + QStringLiteral("/yearend-w2.pdf"));
    }
}

TEST_F(W2Summary, WithoutEmployeesTheUserIsToldAndNothingIsListed) {
    taxVariables("None");
    yearend::frmMain& s = screen();
    EXPECT_EQ(s.LoadW2Grid(), 0);
    // With no employee file, the load returns 0 and the one message is shown.
    EXPECT_EQ(dialogs->messages(), std::vector<QString>{QStringLiteral("No Employee Records exist for the date range Selected")});
}

// Tax variables that do not read (missing without a copy, ending early, a maximum that is
// neither an amount nor "None") stop the W-2 summary before Employees.txt is rewritten.
TEST_F(W2Summary, TaxVariablesThatDoNotReadStopItBeforeAnyWrite) {
    struct Case {
        const char* what;
        QByteArray variables; // empty: no file
        QString title;
        QString told;
    };
    const QString file = path(QStringLiteral("TaxVariables.txt"));
    // The first case expects the full path of the missing file in the File Error text.
    const Case cases[] = {
        {"missing", {}, QStringLiteral("File Error"), file},
        {"ending early", "\"6.20%\",\"1.45%\"\r\n", QStringLiteral("Damaged File"),
         QStringLiteral(
             "The file TaxVariables.txt is damaged: it ends before all of its information could be read.")},
        {"a maximum of abc",
         "\"6.20%\",\"1.45%\",\"3.00%\",\"0.00%\",\"0.60%\",\"2.70%\",\"abc\",\"None\",\"None\","
         "\"$7,000.00\",\"$12,000.00\",\"12-3456789\",0,0\r\n",
         QStringLiteral("File Error"),
         QStringLiteral("There is a problem with the file %1\r\nThe Social Security Wage Maximum in it, "
                        "\"abc\", must be an amount or the word None. Correct it on Kestrova's Payroll Tax "
                        "Tables screen, then print again.")
             .arg(file)},
    };
    business();
    employees(1);
    pays(1, {D(2025, 3, 7)}, 265000.00);
    const QByteArray employeesBefore = readFile(QStringLiteral("Employees.txt"));
    // Each case removes the file, writes the variables unless they are empty, and clears earlier
    // dialogs. Print must then show exactly one dialog, leave Employees.txt byte for byte as it
    // was, and start no print job.
    for (const Case& c : cases) {
        QFile::remove(file);
        if (!c.variables.isEmpty()) writeFile(QStringLiteral("TaxVariables.txt"), c.variables);
        dialogs->clear();
        screen().cmdOffload_Click(yearend::frmMain::PrintButton);
        ASSERT_EQ(dialogs->shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs->shown[0].title, c.title) << c.what;
        EXPECT_TRUE(dialogs->shown[0].text.contains(c.told))
            << c.what << ": " << dialogs->shown[0].text.toStdString();
        EXPECT_EQ(readFile(QStringLiteral("Employees.txt")), employeesBefore) << c.what;
        EXPECT_TRUE(printer->jobs.empty()) << c.what;
    }
}

} // namespace
