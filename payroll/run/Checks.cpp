/*
 * Prints one employee's pay page on the printer from ThePrinter, either as a check with two stubs
 * or as a pay slip. PayPageOfRow gathers a grid row and its employee record into a PayPage.
 * PrintPayPage then lays out the picture, the memo, the upper stub, and then either the payee
 * block with a file-copy stub or an address block. The stub helpers run in a fixed order and each
 * relies on the current line, font and colour the previous one left. Positions given to
 * SetPrintPosition are in inches, while the memo box and rules are in units of 1440 to the inch.
 */
#include "Checks.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "PayRun.h"
#include "PrintRoutines.h"
#include "Printer.h"

#include <QImage>

#include <algorithm>

namespace {

const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);

constexpr double MemoTop = 1800;    // 1.25 in
constexpr double MemoBottom = 2520; // 1.75 in
// Same units as the memo's top and bottom: the memo starts 1 in from the left and wraps within 5
// in.
constexpr std::int16_t MemoLeft = 1440;
constexpr std::int16_t MemoWidth = 7200;
// The rule under each heading block: from 0.5 in as far right as the page holds (10.25 in
// on paper wide enough).
constexpr double RuleFrom = 720;
constexpr double RuleTo = 14760;

// The column of the header's period and copy lines, and the columns of a stub's two
// amount rows: far enough left that their widest texts ("Pay Period Ending: 12/31/2026",
// "Local(YTD)", "$123,456.78") end a quarter inch inside the page.
constexpr float HeaderRight = 5.9f;
constexpr std::array<float, 6> TaxColumns{3.6f, 4.4f, 5.2f, 6.0f, 6.8f, 7.45f};
// The deduction columns reuse the first four tax column positions, so the two blocks line up.
constexpr std::array<float, 4> DeductionColumns{3.6f, 4.4f, 5.2f, 6.0f};

// A text at x on the current line, the line going on after it.
void Item(float x, const QString& text, const QColor& colour = Black) {
    SetPrintPosition(x, 0);
    Printer& printer = ThePrinter();
    printer.setForeColor(colour);
    printer.printSameLine(text);
    // The colour is put back to black after each text, so a blue item never colours the next one.
    printer.setForeColor(Black);
}

void EndLine() {
    ThePrinter().print();
}

void PrintAt(float x, const QString& text) {
    SetPrintPosition(x, 0);
    ThePrinter().print(text);
}

void PrintRule() {
    Printer& printer = ThePrinter();
    const double y = printer.currentY();
    // With RuleFrom at 720 and PrintReach() returning 11520, the rule runs from 0.5 in to 8 in;
    // only a reach past 14760 gives the full length. EndLine then moves below the rule.
    printer.line(RuleFrom, y, std::min(RuleTo, PrintReach()), y, Black);
    EndLine();
}

// Texts at the given columns, then the end of the line.
template <std::size_t N>
void PrintColumns(const std::array<float, N>& columns, const std::array<QString, N>& texts) {
    // N fixes the length of both arrays, so a text list of the wrong length does not compile.
    for (std::size_t i = 0; i < N; ++i)
        Item(columns[i], texts[i]);
    EndLine();
}

QString CityLine(const EmployeeRecord& e) {
    // Joins the trimmed fields as "City, State Zip", for example "Town, ST 12345".
    return TrimmedField(e.City) + QStringLiteral(", ") + TrimmedField(e.State) + u' ' + TrimmedField(e.Zip);
}

void PrintStubHeader(float top, const PayPage& page) {
    const EmployeeRecord& e = page.employee;
    SetPrintFont(10, true, false);
    // The name starts the stub's first line at 2.75 in; the period text follows on that line at
    // HeaderRight, and PrintAt ends the line.
    SetPrintPosition(2.75f, top);
    ThePrinter().printSameLine(TrimmedField(e.Name));
    PrintAt(HeaderRight, QStringLiteral("Pay Period Ending: ") + ShortDateText(page.periodEnding));
    Item(2.75f, TrimmedField(e.Address));
    // The exact float compare works because PrintPayPage passes the literals 0.5f and 7.0f: the
    // upper stub is the employee copy, any other top the file copy.
    PrintAt(HeaderRight, top == 0.5f ? QStringLiteral("(Employee Copy)") : QStringLiteral("(File Copy)"));
    // The second address and city lines print only when present, so the header runs two to four
    // lines; the headings start at a fixed top + 1.5 in regardless.
    if (!TrimmedField(e.Address2).isEmpty()) PrintAt(2.75f, TrimmedField(e.Address2));
    if (!TrimmedField(e.City).isEmpty()) PrintAt(2.75f, CityLine(e));
    SetPrintFont(10, false, false);
}

void PrintStubHeadings(float top) {
    SetPrintPosition(0, top + 1.5f);
    SetPrintFont(6, true, false);
    Item(0.5f, QStringLiteral("Emp No."));
    Item(1.0f, QStringLiteral("Hours"));
    Item(1.8f, QStringLiteral("Net Pay"), Blue);
    Item(2.6f, QStringLiteral("Gross Pay"));
    // Each PrintColumns call ends its row: Emp No, Hours, Net Pay and Gross Pay share the first
    // line with the taxes, and SSN and Gross(YTD) sit on the second, under Net Pay and Gross Pay.
    PrintColumns(TaxColumns,
                 {QStringLiteral("FIT"), QStringLiteral("Add'l FIT"), QStringLiteral("FICA"),
                  QStringLiteral("Medicare"), QStringLiteral("State Tax"), QStringLiteral("Local Tax")});
    Item(1.8f, QStringLiteral("SSN"));
    Item(2.6f, QStringLiteral("Gross(YTD)"));
    PrintColumns(TaxColumns,
                 {QStringLiteral("FIT(YTD)"), QStringLiteral("Add'l (YTD)"), QStringLiteral("FICA(YTD)"),
                  QStringLiteral("Med(YTD)"), QStringLiteral("State(YTD)"), QStringLiteral("Local(YTD)")});
    PrintRule();
}

// The amounts begin in the headings' font (6 bold); the net pay stands out in blue, and
// everything after it on the stub prints black, not bold.
void PrintStubAmounts(const PayPage& page) {
    const EmployeeRecord& e = page.employee;
    Item(0.5f, page.employeeNo);
    Item(1.0f, page.hours);
    Item(1.8f, CurrencyText(page.netPay), Blue);
    SetPrintFont(6, false, false);
    Item(2.6f, CurrencyText(page.gross));
    // page.taxes fills the six tax columns in the order PayPageOfRow copied them, FIT through
    // Local Tax.
    PrintColumns(TaxColumns, page.taxes);
    Item(1.8f, MaskedSsn(e.SSN));
    Item(2.6f, CurrencyText(e.YTDGross));
    PrintColumns(TaxColumns,
                 {CurrencyText(e.YTDFederal), CurrencyText(e.YTDExtraFederal), CurrencyText(e.YTDFica),
                  CurrencyText(e.YTDMedicare), CurrencyText(e.YTDState), CurrencyText(e.YTDLocal)});
}

// In the amounts' font, as it was left: 6 point, not bold.
void PrintDeductions(const PayPage& page) {
    const EmployeeRecord& e = page.employee;
    const QString ytd = QStringLiteral("YTD");
    PrintColumns(DeductionColumns, {QStringLiteral("401k"), QStringLiteral("Child Support"),
                                    QStringLiteral("Collection Fee"), QStringLiteral("Insurance")});
    PrintColumns(DeductionColumns, {ytd, ytd, ytd, ytd});
    PrintRule();
    // This pay's deductions print as the texts the grid held; only the year-to-date totals pass
    // through CurrencyText.
    PrintColumns(DeductionColumns, {page.deduction401k, page.childSupport, page.supportFee, page.insurance});
    PrintColumns(DeductionColumns, {CurrencyText(e.YTD401k), CurrencyText(e.YTDChildSupport),
                                    CurrencyText(e.YTDSupportFee), CurrencyText(e.YTDInsurance)});
}

} // namespace

PayPage PayPageOfRow(const PayRow& payRow, int row, const EmployeeRecord& employee) {
    PayPage page;
    page.row = row;
    page.employee = employee;
    page.employeeNo = payRow.Number;
    page.hours = payRow.Hours;
    // Tax columns PayCol::FirstTax to PayCol::LastTax go into taxes from index 0, and that array
    // feeds the six stub columns, so the range can hold at most six. periodEnding and checkDate
    // are not set here; the caller fills them in.
    for (int col = PayCol::FirstTax; col <= PayCol::LastTax; ++col)
        page.taxes[static_cast<std::size_t>(col - PayCol::FirstTax)] = payRow.EmployeeText(col);
    page.deduction401k = payRow.AuxText(AuxCol::Deduction401k);
    page.childSupport = payRow.AuxText(AuxCol::ChildSupport);
    page.supportFee = payRow.AuxText(AuxCol::SupportFee);
    page.insurance = payRow.AuxText(AuxCol::Insurance);
    page.gross = payRow.Gross;
    page.netPay = payRow.NetPay;
    return page;
}

QString MaskedSsn(const QString& ssn) {
    // Keeps the last four characters of the trimmed text: " 987654321 " gives "XXX-XX-4321"; a
    // text shorter than four is kept whole after the prefix.
    return QStringLiteral("XXX-XX-") + TrimmedField(ssn).right(4);
}

void LoadEmployeePicture(int row) {
    // The picture file is named from the row plus 1000, so row 7 looks for PictureFile("1007"); a
    // missing or unreadable file prints nothing.
    const QString name =
        PictureFile(QString::number(row + 1000));
    if (!FileExists(name)) return;
    const QImage photo(DataPath(name));
    if (photo.isNull()) return;
    // Fitted into the box, its proportions kept.
    const QSizeF size = QSizeF(photo.size()).scaled(PictureWidth, PictureHeight, Qt::KeepAspectRatio);
    ThePrinter().paintPicture(photo, PictureX, PictureY, size.width(), size.height());
}

void PrintMemo(const QStringList& items) {
    // An empty list returns before the font changes, so the next print keeps the caller's font.
    if (items.isEmpty()) return;
    Printer& printer = ThePrinter();
    SetPrintFont(10, true, false);
    printer.setCurrentY(MemoTop);
    for (const QString& item : items) {
        // The bottom is checked before each item, so the last item started may wrap below
        // MemoBottom; the items after it are dropped.
        if (printer.currentY() > MemoBottom) break;
        PrintWrapped(MemoLeft, static_cast<std::int16_t>(printer.currentY()), MemoWidth, 720, item);
    }
}

QStringList MemoToPrint(const QString& memoBox) {
    QStringList items;
    // When the memo file exists it is read line by line and the box's text is not used.
    if (!FileExists(PayrollMemoFile)) {
        // Typed but never saved: the memo as the box shows it.
        items = memoBox.split(u'\n');
        // Splitting on \n leaves a \r on lines with CR LF endings; chopping it keeps that
        // character out of the print.
        for (QString& line : items)
            if (line.endsWith(u'\r')) line.chop(1);
        return items;
    }
    TextInput memo = OpenInput(PayrollMemoFile);
    while (!memo.atEnd())
        items << memo.readText();
    return items;
}

void PrintPaySlip(float top, const PayPage& page) {
    // The order matters: the headings leave the 6-point bold font and the line the amounts start
    // on, and the amounts leave the regular font the deductions use.
    PrintStubHeader(top, page);
    PrintStubHeadings(top);
    PrintStubAmounts(page);
    PrintDeductions(page);
}

void PrintSlipAddress(const EmployeeRecord& e) {
    SetPrintFont(10, true, false);
    // The address block starts 1 in across and 5.5 in down, in 10-point bold.
    SetPrintPosition(1.0f, 5.5f);
    ThePrinter().print(TrimmedField(e.Name));
    PrintAt(1.0f, TrimmedField(e.Address));
    if (!TrimmedField(e.Address2).isEmpty()) PrintAt(1.0f, TrimmedField(e.Address2));
    if (!TrimmedField(e.City).isEmpty()) PrintAt(1.0f, CityLine(e));
}

void PrintPayPage(const PayPage& page, bool paySlip, const QStringList& memo) {
    const EmployeeRecord& e = page.employee;
    // The picture and memo go on every page, before the stub.
    LoadEmployeePicture(page.row);
    PrintMemo(memo);
    PrintPaySlip(0.5f, page);
    // A pay slip has only the employee-copy stub and the address block; a check adds the payee
    // block and a second stub at 7 in, which prints as the file copy.
    if (paySlip) {
        PrintSlipAddress(e);
        return;
    }
    PrintPayeeBlock(page.checkDate, e.Name, e.Address, e.City, e.State, e.Zip, page.netPay);
    PrintPaySlip(7.0f, page);
}
