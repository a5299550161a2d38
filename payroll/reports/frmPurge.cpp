/*
 * The Payroll Purge screen: the user purges all payroll records or one pay date's payroll, and
 * after a dated purge may void that date's paychecks in the check register and credit the
 * checkbook balance. Each button click first recounts the employee and summary records. The screen
 * asks the confirmations and turns each FileError into a message; the file work is done by
 * PurgeAllPayroll, PurgeDatedPayroll, DatePaychecks, VoidPaychecks and SettleOwedCredit. Checks
 * are listed into listed_ and into the grid in the same order, so grid row n stands for listed_[n
 * - 1]. Activating the screen settles any credit that a stopped void left owed, and a complete
 * purge ends by exiting the program.
 */
#include "frmPurge.h"

#include "Checking.h"
#include "Controls.h"
#include "DataFileNames.h"
#include "DataFiles.h"
#include "DateBox.h"
#include "Dates.h"
#include "Dialogs.h"
#include "FileErrors.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "MainMenu.h"
#include "PrintRoutines.h"
#include "Printer.h"
#include "Purge.h"
#include "Register.h"
#include "frmSetup.h"

#include <QColor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// A caption and a tooltip for each button.
struct ButtonText {
    const char* caption;
    const char* hint;
};
// buildControls pairs entry i with the button that cmdPurge_Click receives as index i, so this
// order must follow the PurgeButton values.
constexpr ButtonText Buttons[PurgeButton::Count] = {
    {"Menu", ""},
    {"Purge All Payroll Records", "Danger! - Purges ALL Payroll Records"},
    {"Purge Dated Payroll", "Purges payroll for selected date"},
    {"&Exit w/o Voiding", "Checks will not be voided"},
    {"&Void Check Entries", "All listed checks will be voided"},
};

const QString RestartText = QStringLiteral("You must restart the program");
const QString CompletePurgeTitle = QStringLiteral("Complete Purge");
const QString VoidChecksTitle = QStringLiteral("Void Checks");

// Only a Yes answer counts; No, or closing the box, is a refusal.
bool Yes(const QString& text, const QString& title) {
    return MsgBox(text, MsgButtons::YesNo, title) == MsgAnswer::Yes;
}

// A question whose Yes throws records (or printed checks) away.
bool YesToDiscard(const QString& text, const QString& title) {
    // Only a Yes answer from AskToDiscard goes ahead; any other answer keeps the records.
    return AskToDiscard(text, title) == MsgAnswer::Yes;
}

// Where the user really changes each account's balance.
QString AccountPlace(bool payrollAccount) {
    // Used only in the message for an uncertain credit, to tell the user where to add the credit
    // by hand.
    return payrollAccount ? QStringLiteral("on the Payroll Checkbook tab of the Setup screen")
                          : QStringLiteral("in Ambleton, which keeps your general checking account");
}

// The setup screen shows the account as credited.
void ShowCreditedAccount(bool payrollAccount) {
    // For the payroll account the setup screen's account is shown again; otherwise the checkbook
    // information is reloaded, and a file error there is reported rather than thrown.
    if (payrollAccount)
        ShowPayrollAccount();
    else
        ReportFileErrors(LoadCheckbookInfo);
}

// The credit a stopped void left owed, as settled now.
void TellEarlierCredit(const AccountCredit& credit) {
    // The account display is refreshed before the message, whatever the credit's outcome.
    ShowCreditedAccount(credit.payrollAccount);
    const QString amount = CurrencyText(credit.amount);
    // Credited gives a done message and Unsure asks the user to check the balance. Any other
    // outcome shows no message, only the refreshed account.
    if (credit.made == CreditMade::Credited)
        MsgBox(
            QStringLiteral("Your Checkbook Balance has been credited %1 for the checks of %2 voided earlier")
                .arg(amount, credit.checkDate),
            MsgButtons::OK, QStringLiteral("Purging Completed"));
    else if (credit.made == CreditMade::Unsure)
        MsgBox(QStringLiteral(
                   "The checks of %1 were voided earlier, but their credit of %2 may not have reached "
                   "your Checkbook Balance: the balance has changed since (it is now %3).\r\n"
                   "Check it, and if the credit is not in it, add %2 %4.")
                   .arg(credit.checkDate, amount, credit.balance, AccountPlace(credit.payrollAccount)),
               MsgButtons::OK, QStringLiteral("Void Checks"));
}

// Used both when activation cannot settle the credit and when a void cannot make its credit.
const QString CreditStaysOwed =
    QStringLiteral("The credit stays owed to your Checkbook Balance, and is made the next "
                   "time you open the Payroll Purge screen.");

// What a void stopped by a file error before it changed anything adds to the error.
const QString NothingVoided =
    QStringLiteral("\r\n\r\nNo check was voided, and your Checkbook Balance is as it was.");

// A purge that a file error stopped part-way: what it was, and that running it again
// finishes it (every step of it can run twice).
void ReportStoppedPurge(const FileError& error, const QString& again) {
    // The error's own text comes first, then that the purge stopped, then the again text that
    // tells how to finish it.
    MsgBox(error.userMessage() + QStringLiteral("\r\n\r\nThe purge stopped before it was complete.\r\n") + again,
           MsgButtons::OK, QStringLiteral("File Error"));
}

} // namespace

// Only the controls are built here; the register file is chosen in Form_Load and the date is set
// in Form_Activate.
frmPurge::frmPurge() : Screen(QStringLiteral("frmPurge"), QStringLiteral("Payroll")) {
    buildControls();
}

void frmPurge::buildControls() {
    setWindowTitle(QStringLiteral("Payroll Purge"));
    auto* face = new QWidget(this);
    setCentralWidget(face);
    auto* column = new QVBoxLayout(face);

    // Each button sends its own index to cmdPurge_Click, the one handler for all of them.
    for (int i = 0; i < PurgeButton::Count; ++i) {
        QPushButton*& button = cmdPurge[static_cast<std::size_t>(i)];
        button = NewControl<QPushButton>(face, ControlName(QStringLiteral("cmdPurge"), i));
        button->setText(QString::fromLatin1(Buttons[i].caption));
        button->setToolTip(QString::fromLatin1(Buttons[i].hint));
        connect(button, &QPushButton::clicked, this, [this, i] { cmdPurge_Click(i); });
    }
    DTPicker1 = NewControl<DateBox>(face, QStringLiteral("DTPicker1"));
    // The picker has no caption of its own in the layout, so screen readers get this name.
    DTPicker1->setAccessibleName(QStringLiteral("Pay date to purge"));

    // What to do first, read left to right: the date, then its purge.
    auto* steps = new QLabel(QStringLiteral("To remove a payroll made in error, first choose its pay date, "
                                            "then click Purge Dated Payroll."),
                             face);
    steps->setObjectName(QStringLiteral("lblSteps"));
    column->addWidget(steps);
    auto* caption = new QLabel(QStringLiteral("&Pay Date of the Payroll:"), face);
    caption->setObjectName(QStringLiteral("lblPayDate"));
    caption->setBuddy(DTPicker1);

    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(DTPicker1);
    // The dated purge sits next to its date; the complete purge and Menu are pushed to the far
    // side.
    top->addWidget(cmdPurge[PurgeButton::PurgeDated]);
    top->addStretch();
    top->addWidget(cmdPurge[PurgeButton::PurgeAll]);
    top->addWidget(cmdPurge[PurgeButton::Menu]);
    column->addLayout(top);

    fraVoidChecks = NewControl<QGroupBox>(face, QStringLiteral("fraVoidChecks"));
    fraVoidChecks->setTitle(QStringLiteral("Payroll Checks This Date"));
    auto* frame = new QGridLayout(fraVoidChecks);
    fgRegister = NewControl<FlexGrid>(fraVoidChecks, QStringLiteral("fgRegister"));
    fgRegister->setFormatString(QStringLiteral(
        "^Void|^Check   |^Pay Date      |<Name                                       |^Amount     "
        "|^Category                      |^Status              |>Rec"));
    // One click anywhere in a row acts on the whole row, which is what fgRegister_Click toggles.
    fgRegister->setSelectionMode(FlexGrid::SelectionByRow);
    // A payee's whole name and a large check are wider than their headings.
    fgRegister->setColWidth(RegisterCol::Name, fgRegister->colWidth(RegisterCol::Name) * 5 / 4);
    fgRegister->setColWidth(RegisterCol::Amount, fgRegister->colWidth(RegisterCol::Amount) * 3 / 2);
    connect(fgRegister, &FlexGrid::clicked, this, &frmPurge::fgRegister_Click);
    frame->addWidget(fgRegister, 0, 0, 1, 3);

    // The first two texts sit under the grid and the third sits before the void button.
    const char* const instructions[] = {"Click the VOID Column to Remove (VOID)\na Check from the Check Register",
                                        "Click again to RESET VOID check", "Click to VOID all selected checks  >"};
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = NewControl<QLabel>(fraVoidChecks, ControlName(QStringLiteral("Label1"), static_cast<int>(i)));
        Label1[i]->setText(QString::fromLatin1(instructions[i]));
    }
    auto* hints = new QVBoxLayout;
    hints->addWidget(Label1[0]);
    hints->addWidget(Label1[1]);
    frame->addLayout(hints, 1, 0);
    frame->addWidget(cmdPurge[PurgeButton::ExitWithoutVoiding], 1, 1, Qt::AlignBottom | Qt::AlignHCenter);
    auto* voiding = new QHBoxLayout;
    voiding->addWidget(Label1[2]);
    voiding->addWidget(cmdPurge[PurgeButton::VoidChecks]);
    frame->addLayout(voiding, 1, 2, Qt::AlignBottom | Qt::AlignRight);
    frame->setRowStretch(0, 1);
    column->addWidget(fraVoidChecks, 1);
    // The group stays hidden until a dated purge lists its checks.
    fraVoidChecks->hide();
}

void frmPurge::Form_Load() {
    HookGridWheel(this, fgRegister);
    // The register is chosen once on each load: a separate payroll account uses the payroll
    // register, and any other bank choice uses the general register.
    RegisterFile = Form<frmSetup>().BankOption() == BankChoice::SeparateAccount ? PayrollRegisterFile
                                                                                 : GeneralRegisterFile;
    // The Rec column keeps each row's register record number and marks the row as listed; a width
    // of zero hides it.
    fgRegister->setColWidth(RegisterCol::Rec, 0);
}

void frmPurge::Form_Activate() {
    HookGridWheel(this, fgRegister);
    // Every visit starts the date at today.
    DTPicker1->setDate(Today());
    std::optional<AccountCredit> earlier;
    try {
        // If settling fails, earlier stays empty and only the error message shows; the credit
        // stays owed for the next activation.
        earlier = SettleOwedCredit();
    } catch (const FileError& error) {
        MsgBox(error.userMessage() + QStringLiteral("\r\n\r\nChecks voided earlier are not credited yet. ") +
                   CreditStaysOwed,
               MsgButtons::OK, QStringLiteral("File Error"));
    }
    if (earlier) TellEarlierCredit(*earlier);
}

void frmPurge::backToMenu() {
    ShowMainMenu();
    Unload();
}

void frmPurge::cmdPurge_Click(int index) {
    try {
        // Both counts are stored in members before any button's action, so the purge routines see
        // current counts.
        EmployeeCount = RecordCount(EmployeeFile, EmployeeRecord::Length);
        RecordNumber = RecordCount(SummaryRecordsFile, SummaryRecord::Length);
    } catch (const FileError& error) {
        // A file that cannot be counted (missing, and its copy in Backup cannot be put
        // back) is not purged as if it were empty, and a void stopped by it voids nothing:
        // the user is told that once, not that the checks were voided as well.
        if (index == PurgeButton::VoidChecks) {
            MsgBox(error.userMessage() + NothingVoided, MsgButtons::OK, QStringLiteral("File Error"));
            return;
        }
        ReportFileError(error);
        // For Menu and Exit without Voiding the error is shown and the click still goes on.
        if (index == PurgeButton::PurgeAll || index == PurgeButton::PurgeDated) return;
    }
    switch (index) {
    case PurgeButton::Menu:
        backToMenu();
        break;
    case PurgeButton::PurgeAll:
        purgeAll();
        break;
    case PurgeButton::PurgeDated:
        purgeDated();
        break;
    case PurgeButton::ExitWithoutVoiding:
        // Only the group is hidden; listed_ and the grid keep their contents until the next
        // listing.
        if (Yes(QStringLiteral("Cancel, DO NOT Void Checks"), QStringLiteral("Cancel Check Void")))
            fraVoidChecks->hide();
        break;
    case PurgeButton::VoidChecks:
        voidCheckEntries();
        break;
    default:
        break;
    }
}

// ---- The complete purge --------------------------------------------------------------------

void frmPurge::purgeAll() {
    // A No at any of the three questions stops before the next one is asked.
    if (!YesToDiscard(QStringLiteral("This will Purge all Payroll Records"),
                      QStringLiteral("Purge All Payrolls")) ||
        !YesToDiscard(QStringLiteral("Are you Sure?"), QStringLiteral("Confirm Purge")) ||
        !YesToDiscard(QStringLiteral("Are you REALLY Sure?"), QStringLiteral("Re-Confirm Purge")))
        return;
    const QString again = QStringLiteral("Purge All Payroll Records again to finish it.");
    try {
        PurgeAllPayroll();
        // The register purge is offered only when the register's checkbook file exists; declining
        // keeps the register.
        if (FileExists(CheckbookFileOf(RegisterFile)) &&
            YesToDiscard(QStringLiteral("Would you like to Purge your Check Register?"),
                         QStringLiteral("Purge Check Register")))
            PurgeCheckRegister(RegisterFile);
    } catch (const FileError& error) {
        // A stopped purge neither restarts nor exits, so the user can run it again from this
        // screen.
        ReportStoppedPurge(error, again);
        return;
    }
    // After a complete purge the program exits once the user dismisses the message.
    MsgBox(RestartText, MsgButtons::OK, CompletePurgeTitle);
    RunExitProgram();
}

// ---- The dated purge -----------------------------------------------------------------------

void frmPurge::purgeDated() {
    const QDate payDate = DTPicker1->date();
    if (!YesToDiscard(QStringLiteral("This will Purge Payroll created ") + ShortDateText(payDate),
                      QStringLiteral("Purge Payroll")) ||
        !YesToDiscard(QStringLiteral("Are you Sure?"), QStringLiteral("Confirm Purge")))
        return;
    try {
        // On failure the message names the pay date, so the same date can be purged again.
        PurgeDatedPayroll(payDate);
    } catch (const FileError& error) {
        ReportStoppedPurge(error, QStringLiteral("Purge the payroll of ") + ShortDateText(payDate) +
                                      QStringLiteral(" again to finish it."));
        return;
    }
    // When checks are kept by another program there is no register here to void in, so the screen
    // stays as it is.
    if (Form<frmSetup>().BankOption() == BankChoice::OtherProgram) return;
    fraVoidChecks->show();
    LoadDatePaychecks();
}

void frmPurge::LoadDatePaychecks() {
    // Cleared first, so a failed read leaves no checks from an earlier listing.
    listed_.clear();
    // A register that cannot be read lists no check: the screen goes back to the menu, as
    // with none, rather than offering to void an empty list.
    if (!ReportFileErrors([&] { listed_ = DatePaychecks(RegisterFile, DTPicker1->date()); }))
        return backToMenu();
    // One row for each check plus the heading row.
    ClearGrid(*fgRegister);
    fgRegister->setRows(static_cast<int>(listed_.size()) + 1);
    int row = 0;
    for (const ListedPaycheck& check : listed_) {
        // AddRegisterRow reads the entry from CurrentRegisterEntry, so the entry must be set
        // before each call.
        CurrentRegisterEntry = check.entry;
        AddRegisterRow(++row, check.recordNumber);
    }
    // With no checks for the date, the screen leaves for the menu after clearing the grid.
    if (listed_.empty()) backToMenu();
}

void frmPurge::AddRegisterRow(int row, std::int32_t recordNumber) {
    const RegisterEntry& entry = CurrentRegisterEntry;
    fgRegister->setTextMatrix(row, RegisterCol::Void, QString());
    fgRegister->setTextMatrix(row, RegisterCol::Check, TrimmedField(entry.CheckNo));
    fgRegister->setTextMatrix(row, RegisterCol::PayDate, entry.CheckDate);
    fgRegister->setTextMatrix(row, RegisterCol::Name, TrimmedField(entry.Payee));
    fgRegister->setTextMatrix(row, RegisterCol::Amount, CurrencyText(MoneyOf(TrimmedField(entry.Amount))));
    fgRegister->setTextMatrix(row, RegisterCol::Category, TrimmedField(entry.Category));
    fgRegister->setTextMatrix(row, RegisterCol::Status, TrimmedField(entry.Status));
    fgRegister->setTextMatrix(row, RegisterCol::Rec, QString::number(recordNumber));
}

void frmPurge::fgRegister_Click(int row, int /*col*/) {
    // Clicks on the heading row, outside the grid, or on a row with no record number do nothing.
    if (row < 1 || row >= fgRegister->rows() || fgRegister->textMatrix(row, RegisterCol::Rec).isEmpty()) return;
    const bool marked = !fgRegister->textMatrix(row, RegisterCol::Void).isEmpty();
    // A click toggles the mark. Unmarking always shows Printed, whatever status the entry was
    // listed with.
    fgRegister->setTextMatrix(row, RegisterCol::Void, marked ? QString() : PayMark);
    fgRegister->setTextMatrix(row, RegisterCol::Status,
                              marked ? QStringLiteral("Printed") : QStringLiteral("Void"));
}

// ---- Voiding -------------------------------------------------------------------------------

void frmPurge::voidCheckEntries() {
    std::vector<ListedPaycheck> chosen;
    // The smaller of the two counts keeps the loop from indexing past listed_.
    const int rows = std::min(fgRegister->rows() - 1, static_cast<int>(listed_.size()));
    for (int row = 1; row <= rows; ++row) {
        if (fgRegister->textMatrix(row, RegisterCol::Void).isEmpty()) continue;
        fgRegister->setTextMatrix(row, RegisterCol::Status, QStringLiteral("Void"));
        // Grid row n stands for listed_[n - 1], the order in which LoadDatePaychecks filled the
        // grid.
        chosen.push_back(listed_[static_cast<std::size_t>(row - 1)]);
    }
    VoidedChecks voided;
    try {
        voided = VoidPaychecks(RegisterFile, chosen);
    } catch (const FileError& error) {
        MsgBox(error.userMessage() + NothingVoided, MsgButtons::OK, QStringLiteral("File Error"));
        return;
    }
    // A credit left owed by an earlier void is reported before this void's result.
    if (voided.earlier) TellEarlierCredit(*voided.earlier);
    if (voided.credit) ShowCreditedAccount(voided.credit->payrollAccount);
    // A non-empty creditFailure means the register entries are voided but the credit stays owed;
    // it is made on the next visit.
    if (!voided.creditFailure.isEmpty()) {
        MsgBox(QStringLiteral(
                   "The checks are voided in the Check Register, but your Checkbook Balance could not be "
                   "credited ") +
                   CurrencyText(voided.total) + QStringLiteral(":\r\n") + voided.creditFailure +
                   QStringLiteral("\r\n\r\n") + CreditStaysOwed,
               MsgButtons::OK, QStringLiteral("Purging Completed"));
    } else {
        MsgBox(QStringLiteral("All Selected Checks have been voided\r\nYour Checkbook Balance has been credited ") +
                   CurrencyText(voided.total),
               MsgButtons::OK, QStringLiteral("Purging Completed"));
    }
    // Checks changed by another program since listing are skipped and named here.
    if (!voided.changed.isEmpty())
        MsgBox(QStringLiteral("These checks were changed in the Check Register by another program\r\n"
                              "since they were listed, and were not voided: ") +
                   voided.changed.join(QStringLiteral(", ")),
               MsgButtons::OK, VoidChecksTitle);

    // VOID printing is offered only when at least one check was voided and the user still holds
    // the printed checks. Printing keeps the screen open; every other path goes back to the menu.
    if (voided.voided > 0 &&
        Yes(QStringLiteral("Do you have the pay checks (Not Distributed) ?"), VoidChecksTitle) &&
        YesToDiscard(QStringLiteral("Would you like to print VOID on the checks ?"), VoidChecksTitle)) {
        PrintVoidOnChecks(voided.voided);
        return;
    }
    backToMenu();
}

void frmPurge::PrintVoidOnChecks(int checks) {
    MsgBox(QStringLiteral("Put ") + QString::number(checks) + QStringLiteral(" printed Pay Checks into your Printer"),
           MsgButtons::YesNoCancel);
    // The print job is handed to RunPrintJob with the count captured by value.
    RunPrintJob([checks] {
        ShowPrinterDialog();
        SetupPrinter(QStringLiteral("Portrait"));
        SetPrintFont(30, true, false);
        Printer& printer = ThePrinter();
        // VOID prints in red.
        printer.setForeColor(QColor(255, 0, 0));
        // Each pass prints VOID at the same place and ends the document, so each check is its own
        // document.
        for (int i = 0; i < checks; ++i) {
            SetPrintPosition(1.75f, 5.2f);
            printer.print(QStringLiteral("------------- VOID --------------------"));
            printer.endDoc();
        }
    });
}
