/*
 * The year-end screen: the user picks one of the last few years, then offloads that year's payroll
 * records to a backup year folder, restores them, or prints a W-2 summary built in a grid. Each
 * button click runs inside ReportFileErrors after recounting the employee and summary files, so a
 * missing file is dealt with before any action, and the stored EmployeeCount then feeds offload,
 * restore and the grid. Offload and Restore catch FileError themselves and judge whether the work
 * had begun by whether the offloading or restoring folder exists. An unfinished offload or restore
 * of a year is announced at start-up and when that year is chosen, and it blocks printing that
 * year's summary.
 */
#include "frmMain.h"

#include "Annual.h"
#include "BusinessData.h"
#include "Controls.h"
#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "Dialogs.h"
#include "EmployeeYear.h"
#include "FileErrors.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "PayFiles.h"
#include "PrintRoutines.h"
#include "Printer.h"
#include "Records.h"
#include "ReportPrinting.h"
#include "YearOffload.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace yearend {

namespace {

// How many past years the list offers, counting back from last year: if today's year is Y, the
// list runs from Y-1 down to Y-10.
constexpr int YearsListed = 10;

// Caption i goes to button i, and that button passes i to cmdOffload_Click; the ampersand marks
// the access key.
const char* const ButtonCaptions[] = {"&END", "&Offload", "&Restore", "&Print Reports"};

// Pairs a slot of lblOffload with its text; the slots left out of LabelCaptions get no label here,
// so the layout below refers only to listed indexes.
struct Caption {
    int index;
    const char* text;
};
const Caption LabelCaptions[] = {
    {0, "Use this routine to Offload all Payroll Records for a completed year"},
    {1, "Select the Year to Offload or Restore"},
    {2, "Click Offload"},
    {3, "Use this routine to Restore Payroll Records which were previouisly Offloaded"},
    {4, "Click Restore"},
    {5, "Use this routine only after a Calendar Year has been completed"},
    {7, "Offload the year's payroll data to make subsequent payrolls run faster"},
    {8, "You can print Employee Reports prior to Offloading"},
    {12, " Records are offloaded to your Quillmoore/Backup Folder"},
    {14, "and can be restored if needed"},
    {15, "Select the Year (above)"},
};

// Column headings and widths (twips) of the W-2 grid.
const char* const GridFormat = "^No|^SS|<Name|>Gross|>FIT|>FICA|>FICA|>Med|>St|>Local|>Ins";
// One width per column, eleven to match the eleven columns of GridFormat; the constructor indexes
// this array by the grid's column count, so the two must agree.
constexpr int ColumnWidths[] = {700, 1300, 3400, 1300, 1200, 1300, 1100, 1100, 1100, 1000, 1100};

// A file error that stopped an offload or restore, and what it left: when the work had
// not begun no record has moved, and the file named must be put right before it can.
void ShowUnfinished(const FileError& error, const QString& action, bool begun) {
    // The error itself is always reported first; the message that follows depends on begun.
    ReportFileError(error);
    // Once the working folder exists, clicking the same action again goes on from the files as
    // they stand, which is why this message says that no record has been lost.
    if (begun) {
        MsgBox(
            QStringLiteral("The %1 did not finish; no record has been lost.\r\nClick %1 again to finish it.")
                .arg(action));
        return;
    }
    // A file inside the program folder is shown by its relative name: "<program
    // folder>/Employees/1001/x" gives ShownFileName("Employees/1001/x"); any other path is shown
    // whole.
    const QString folder = ProgramFolder() + u'/';
    const QString file = error.fileName().startsWith(folder)
                             ? ShownFileName(error.fileName().mid(folder.size()))
                             : error.fileName();
    // Callers pass only "Offload" or "Restore"; any other action would read as "restored".
    const QString done =
        action == QLatin1String("Offload") ? QStringLiteral("offloaded") : QStringLiteral("restored");
    MsgBox(QStringLiteral("Nothing has been %1.\r\nPut right the file %2, then click %3 again.")
               .arg(done, file, action));
}

// An offload or restore of the year that stopped part-way, and what finishes it.
QString UnfinishedText(const QString& year, const QString& action) {
    // The same text serves the start-up list, a change of year and the refusal to print: %1 is the
    // action, %2 the year.
    return QStringLiteral("The %1 of %2 did not finish.\r\nChoose %2 and click %1 again to finish it.").arg(action, year);
}

} // namespace

// Builds the controls and the layout only; the year list is filled in Form_Load.
frmMain::frmMain() : Screen(QStringLiteral("frmMain"), QStringLiteral("Annual")) {
    setWindowTitle(QStringLiteral("Fenwright "));
    auto* face = new QWidget(this);
    setCentralWidget(face);
    for (int i = 0; i < 4; ++i) {
        cmdOffload[static_cast<std::size_t>(i)] = NewControl<QPushButton>(face, ControlName(QStringLiteral("cmdOffload"), i));
        cmdOffload[static_cast<std::size_t>(i)]->setText(QString::fromLatin1(ButtonCaptions[i]));
        connect(cmdOffload[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdOffload_Click(i); });
    }
    for (const Caption& c : LabelCaptions) {
        QLabel*& label = lblOffload[static_cast<std::size_t>(c.index)];
        label = NewControl<QLabel>(face, ControlName(QStringLiteral("lblOffload"), c.index));
        label->setText(QString::fromLatin1(c.text));
    }
    const auto lbl = [this](int i) { return lblOffload[static_cast<std::size_t>(i)]; };
    cboYear = NewControl<QComboBox>(face, QStringLiteral("cboYear"));
    cboYear->setMinimumContentsLength(6);
    lbl(1)->setBuddy(cboYear);
    // Reacts only to the user's choice: Form_Load sets fillingYears_ so that filling the list
    // raises no message for each year added.
    connect(cboYear, &QComboBox::currentTextChanged, this, [this](const QString& year) {
        if (!fillingYears_) TellUnfinished(year);
    });

    fraEmployees = NewControl<QGroupBox>(face, QStringLiteral("fraEmployees"));
    fraEmployees->setTitle(QStringLiteral("Employee Earnings and Withholdings"));
    fgEmployeeData = NewControl<FlexGrid>(fraEmployees, QStringLiteral("fgEmployeeData"));
    fgEmployeeData->setFormatString(QString::fromLatin1(GridFormat));
    for (int c = 0; c < fgEmployeeData->cols(); ++c)
        fgEmployeeData->setColWidth(c, ColumnWidths[c]);
    auto* inFrame = new QVBoxLayout(fraEmployees);
    inFrame->addWidget(fgEmployeeData);

    auto* top = new QHBoxLayout;
    top->addWidget(lbl(1));
    top->addWidget(cboYear);
    top->addStretch(1);
    top->addWidget(cmdOffload[PrintButton]);
    top->addWidget(cmdOffload[EndButton]);

    // Puts the labels above a left-aligned button, with a stretch below them so the column stays
    // at the top.
    const auto stack = [](std::initializer_list<QWidget*> widgets, QWidget* button) {
        auto* column = new QVBoxLayout;
        for (QWidget* w : widgets)
            column->addWidget(w);
        column->addWidget(button, 0, Qt::AlignLeft);
        column->addStretch(1);
        return column;
    };
    auto* actions = new QHBoxLayout;
    actions->addLayout(stack({lbl(5), lbl(0), lbl(7), lbl(8), lbl(12), lbl(14), lbl(2)}, cmdOffload[OffloadButton]), 1);
    actions->addSpacing(24);
    actions->addLayout(stack({lbl(3), lbl(15), lbl(4)}, cmdOffload[RestoreButton]), 1);

    auto* page = new QVBoxLayout(face);
    page->addLayout(top);
    page->addLayout(actions);
    page->addWidget(fraEmployees, 1);
    resize(1100, 640);
}

void frmMain::Form_Load() {
    // clear, addItem and setCurrentIndex each change the current text, and without this flag each
    // change would call TellUnfinished. Index 0 is last year, the newest listed.
    fillingYears_ = true;
    cboYear->clear();
    const int thisYear = Today().year();
    for (int year = thisYear - 1; year >= thisYear - YearsListed; --year)
        cboYear->addItem(QString::number(year));
    cboYear->setCurrentIndex(0);
    fillingYears_ = false;
}

// Shows every year whose offload or restore stopped part-way in a single message, and shows
// nothing when there is none.
void frmMain::TellUnfinishedYears() {
    QStringList lines;
    for (const QString& year : yearend::UnfinishedYears())
        lines << UnfinishedText(year, yearend::UnfinishedAction(year));
    if (!lines.isEmpty()) MsgBox(lines.join(QStringLiteral("\r\n")));
}

// Returns true only when the year has unfinished work and the message was shown; refused is
// appended to that message, for example PrintReports' reason for not printing.
bool frmMain::TellUnfinished(const QString& year, const QString& refused) {
    const QString action = yearend::UnfinishedAction(year);
    if (action.isEmpty()) return false;
    MsgBox(UnfinishedText(year, action) + refused);
    return true;
}

QString frmMain::chosenYear() const {
    return cboYear->currentText();
}

// Both counts run before the switch, even for END. The summary count's result is dropped, because
// its call is made only to test that the file exists. EmployeeCount is kept for Offload, Restore
// and LoadW2Grid.
void frmMain::cmdOffload_Click(int index) {
    ReportFileErrors([&] {
        // Counting goes through the existence test, which puts back a missing file from
        // Backup and says so, before anything else is done.
        EmployeeCount = RecordCount(EmployeeFile, EmployeeRecord::Length);
        RecordCount(SummaryRecordsFile, SummaryRecord::Length);
        switch (index) {
        case EndButton:
            EndProgram();
            break;
        case OffloadButton:
            Offload();
            break;
        case RestoreButton:
            Restore();
            break;
        case PrintButton:
            PrintReports();
            break;
        default:
            break;
        }
    });
}

void frmMain::Offload() {
    const QString year = chosenYear();
    // Only a year folder or a restoring folder refuses the offload; an offloading folder left
    // alone does not, so clicking Offload again finishes it.
    if (yearend::YearOffloaded(year)) {
        MsgBox(year + QStringLiteral(" has been previously offloaded\r\nProcess will be aborted"));
        return;
    }
    try {
        yearend::OffloadYear(year, EmployeeCount);
    } catch (const FileError& error) {
        // OffloadYear makes the offloading folder only after every live file is found, so when no
        // such folder exists, no record has moved.
        ShowUnfinished(error, QStringLiteral("Offload"),
                       QFileInfo::exists(DataPath(yearend::OffloadingFolder(year))));
        return;
    }
    MsgBox(QStringLiteral("The Payroll Records have been Off Loaded"));
}

void frmMain::Restore() {
    const QString year = chosenYear();
    try {
        // An offload that stopped part-way is finished first, so that every record of
        // the year is in the year folder.
        if (QFileInfo::exists(DataPath(yearend::OffloadingFolder(year)))) yearend::OffloadYear(year, EmployeeCount);
        // Read after any unfinished offload is finished and before CheckRestore: a restore left
        // part-way may have no records left in its folder, yet it still needs RestoreYear to
        // delete that folder, so the no-payrolls message is skipped for it.
        const bool unfinished = QFileInfo::exists(DataPath(yearend::RestoringFolder(year)));
        const yearend::RestoreCheck check = yearend::CheckRestore(year, EmployeeCount);
        // Anything in the year folder that no offload wrote stops the restore before any file
        // changes. The folder named is the restoring one when an earlier restore had begun.
        if (!check.strangers.isEmpty()) {
            const QString folder = unfinished ? yearend::RestoringFolder(year) : yearend::YearFolder(year);
            MsgBox(QStringLiteral("The folder %1 holds what no Offload put there:\r\n%2\r\nNothing has been "
                                  "restored. Move these out of the folder, then Restore again.")
                       .arg(ShownFileName(folder), check.strangers.join(QStringLiteral("\r\n"))),
                   MsgButtons::OK, QStringLiteral("Restore"));
            return;
        }
        if (!check.anyRecords && !unfinished) {
            MsgBox(QStringLiteral("No Payrolls for this year Exist"));
            return;
        }
        yearend::RestoreYear(year, EmployeeCount);
    } catch (const FileError& error) {
        // Both folders count as begun, because a restore may have gone through an offload first.
        ShowUnfinished(error, QStringLiteral("Restore"),
                       QFileInfo::exists(DataPath(yearend::RestoringFolder(year))) ||
                           QFileInfo::exists(DataPath(yearend::OffloadingFolder(year))));
        return;
    }
    MsgBox(QStringLiteral("The Payroll Records have been Restored"));
    EndProgram();
}

void frmMain::PrintReports() {
    // Part of the year's records are in the live files and part in the year folder: its
    // totals would be wrong.
    if (TellUnfinished(chosenYear(), QStringLiteral("\r\nUntil then its W-2 Summary cannot be printed."))) return;
    // The heading shows the business as MyBusinessData.txt holds it now; read, like every
    // other input, before the rebuild writes Employees.txt.
    ReadBusinessData();
    // LoadW2Grid returns -1 when the tax settings are unusable, and that case has already been
    // reported; only -1 stops here.
    if (LoadW2Grid() < 0) return;
    // The printer dialog, the landscape setup and the printing run together as one print job.
    RunPrintJob([this] {
        ShowPrinterDialog();
        SetupPrinter(QStringLiteral("Landscape"));
        PrintW2Summary();
    });
}

// Returns the number of employee rows, 0 when there is none, or -1 when the tax settings cannot be
// used.
int frmMain::LoadW2Grid() {
    ClearGrid(*fgEmployeeData);
    const int year = chosenYear().toInt();
    // The settings are read before the rebuild writes Employees.txt: one that does not
    // read stops the W-2 figures with the file as it was.
    const std::optional<WageMaximum> maximum = LoadTaxVariables();
    if (!maximum) return -1;
    // Employees never paid here keep the totals typed for them in the file; the grid
    // shows them in their year only, zeros in every other.
    MakeYTDs(QDate(year, 1, 1));
    const std::vector<EmployeeYearRow> rows = GatherEmployeeYear(maximum->amount, year);
    if (rows.empty()) {
        MsgBox(QStringLiteral("No Employee Records exist for the date range Selected"));
        return 0;
    }
    // Row 0 holds the headings from the format string, so employee i goes in row i+1: three
    // employees make four rows.
    fgEmployeeData->setRows(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto cells = W2GridCells(rows[i]);
        for (std::size_t c = 0; c < cells.size(); ++c)
            fgEmployeeData->setTextMatrix(static_cast<int>(i) + 1, static_cast<int>(c), cells[c]);
    }
    return static_cast<int>(rows.size());
}

void frmMain::PrintW2Summary() {
    W2SummaryLook look;
    look.subTitle = QStringLiteral("For the Period Ending 12/31/ ") + chosenYear();
    // The title starts one inch down the page.
    look.titleDrop = TwipsPerInch;
    look.underlinedTitle = true;
    look.ruledHeadings = true;
    look.doubleSpaced = true;
    look.boldLastRow = true;
    ::PrintW2Summary(CellsOf(*fgEmployeeData), look);
    MsgBox(QStringLiteral("The Report has been Printed\r\nCheck Your Printer"));
}

// Reads seven text items and keeps only the last, the Social Security wage maximum. A short file,
// or a value that MaximumReads rejects, is reported and gives nullopt, which LoadW2Grid turns into
// -1.
std::optional<WageMaximum> LoadTaxVariables() {
    FileExists(TaxVariablesFile);
    TextInput in = OpenInput(TaxVariablesFile);
    QString socialSecurityMaximum;
    for (int item = 0; item < 7; ++item)
        socialSecurityMaximum = in.readText();
    if (in.isShort()) {
        ReportShortFile(TaxVariablesFile);
        return std::nullopt;
    }
    if (MaximumReads(socialSecurityMaximum)) return WageMaximum{MaximumOf(socialSecurityMaximum)};
    ReportFileError(FileError(
        DataPath(TaxVariablesFile),
        QStringLiteral("The Social Security Wage Maximum in it, \"%1\", must be an amount or "
                       "the word None. Correct it on Kestrova's Payroll Tax Tables screen, then print again.")
            .arg(socialSecurityMaximum)));
    return std::nullopt;
}

} // namespace yearend
