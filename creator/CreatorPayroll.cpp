/*
 * The records creator's payroll screen. It lists every employee as a row of a pay run, and the
 * user marks who is paid, types hours and amounts, calculates the taxes, sums the marked rows into
 * a payment summary and saves the run's pay records with a summary record. The grids only display
 * the run's rows: each change goes to a row first, and then ShowRow or ShowRows redraws it.
 * Activation resets the frames and reloads the rows from the employee file. Saving needs the
 * summary shown first, and afterwards the screen activates itself again for a new run.
 */
#include "CreatorPayroll.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "Dialogs.h"
#include "FileErrors.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "MainMenu.h"
#include "PayFiles.h"
#include "Posting.h"
#include "WagesOnFile.h"
#include "TaxTables.h"
#include "frmPayroll.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

// Creates and loads the screen without showing it; when it is already loaded, Form<F>() returns
// the same instance, so Form_Load does not run again.
void LoadCreatorPayroll() {
    Form<creator::frmPayroll>();
}

// Loads when needed, then Show() runs Form_Activate only when this screen was not already the
// active one.
void ShowCreatorPayroll() {
    ShowScreen<creator::frmPayroll>();
}

namespace creator {

namespace {

// The pay run's column of what a column of this screen's grids shows.
int RunColumn(int col) {
    // Only Net and Gross sit at different indexes in the run; any other screen column is used as
    // the run's column unchanged, so Col::Hours reads PayCol index Col::Hours.
    if (col == Col::Net) return PayCol::Net;
    if (col == Col::Gross) return PayCol::Gross;
    return col;
}
int RunAuxColumn(int col) {
    // Only the insurance column is mapped; every other aux column keeps its index.
    return col == AuxColumn::Insurance ? ::AuxCol::Insurance : col;
}

bool IsSalaryOrDay(const QString& hours) {
    // Salary and day workers carry a word in place of a number of hours.
    return hours == SalaryWord || hours == DayWord;
}

bool IsPaidByTheHour(const PayRow& row) {
    // A row counts as hourly only when its hours are neither word, nor the flat word, and the row
    // is not flagged FlatPay.
    return !IsSalaryOrDay(row.Hours) && row.Hours != FlatWord && !row.FlatPay;
}

} // namespace

// ---- Load and activation ---------------------------------------------------------------------

void frmPayroll::Form_Load() {
    // Shows which mark in the grid stands for an employee to be paid.
    lblKey->setText(PayMark + QStringLiteral("   = Pay Employee"));
    // Read once at load; CalculateTaxes reads the allowances again at each press.
    Allowance = TheTaxTables().AllowanceAmounts();
    try {
        LoadNonResidentList(*cboNonResident);
    } catch (const FileError& error) {
        ReportFileError(error);
    }
}

void frmPayroll::Form_Activate() {
    // The wheel hook is taken by the employee grid on each activation, because deactivation
    // released it.
    HookGridWheel(this, fgEmployees);
    // The guard keeps DTPicker1_Change from blanking figures if lowering the maximum moves the
    // picker's date.
    settingDate_ = true;
    // Payrolls paid before today only.
    DTPicker1->setMaximumDate(Today().addDays(-1));
    settingDate_ = false;
    fraStartup->show();
    fraHourly->hide();
    fraDepositSummary->hide();
    fraHours->hide();
    fraManual->hide();
    fraAux->hide();
    fgEmployees->show();
    lblDate->setText(QStringLiteral("Select the Pay Period Ending Date"));
    lblDate->show();
    imgArrow->show();
    // Timer1 makes the date prompt and its arrow blink until a date is picked.
    Timer1->start();
    // Until Continue runs again, Save does nothing.
    summaryShown_ = false;
    if (!FileExists(EmployeeFile)) {
        MsgBox(QStringLiteral("There are no Employees to Pay"));
        // With no employees the screen goes back to the main menu; cmdPayroll_Click returns void,
        // so it can be returned.
        return cmdPayroll_Click(PayrollButton::Menu);
    }
    LoadEmployees();
    settingDate_ = true;
    // Yesterday is set under the guard, so the new run's rows are not blanked as by a user's
    // change.
    DTPicker1->setDate(Today().addDays(-1));
    settingDate_ = false;
}

void frmPayroll::LoadEmployees() {
    ResetRows(0); // an unreadable file lists no one rather than the last run's rows
    try {
        // The count is the file's record count at EmployeeRecord::Length bytes each, and it is
        // kept in EmployeeCount as well.
        const int count = EmployeeCount = RecordCount(EmployeeFile, EmployeeRecord::Length);
        ResetRows(count);
        LoadRunRows(*this, count);
    } catch (const FileError& error) {
        ReportFileError(error);
    }
    // Totals of an earlier run are dropped with its rows.
    Totals = RunTotals{};
    for (FlexGrid* grid : {fgEmployees, fgAux}) {
        ClearGrid(*grid);
        // Row 0 holds the headings, so grid row n shows run row n and a grid has one row more than
        // the run.
        grid->setRows(RowCount() + 1);
    }
    // The first employee starts marked for pay.
    if (RowCount() >= 1) Row(1).Marked = true;
    ShowRows();
    for (int n = 1; n <= RowCount(); ++n)
        SetHoursFont(n, false); // hours posted in an earlier run are gone with it
    if (RowCount() >= 1) fgEmployees->setRow(1);
    // Clear Last Entry acts on the first row until another mark is clicked.
    LastEntryRow = 1;
    SetCalculateEnabled(true);
}

// ---- The grids show the run ---------------------------------------------------------------------

void frmPayroll::ShowRow(int n) {
    const PayRow& row = Row(n);
    // Each grid is written from the run's row through the column mapping, so the two grids always
    // show one row's data.
    for (int c = 0; c < Col::Count; ++c)
        fgEmployees->setTextMatrix(n, c, row.EmployeeText(RunColumn(c)));
    for (int c = 0; c < AuxColumn::Count; ++c)
        fgAux->setTextMatrix(n, c, row.AuxText(RunAuxColumn(c)));
}

void frmPayroll::ShowRows() {
    // Stops at whichever is shorter, the run or the grid, so a grid with fewer rows is never
    // written past its end.
    for (int n = 1; n <= RowCount() && n < fgEmployees->rows(); ++n)
        ShowRow(n);
}

void frmPayroll::SetHoursFont(int row, bool entered) {
    fgEmployees->setCellFontBold(row, Col::Hours, entered);
    // Entered hours stand out as bold 12-point; hours from the file show at 9 points.
    fgEmployees->setCellFontSize(row, Col::Hours, entered ? 12 : 9);
}

void frmPayroll::SetCalculateEnabled(bool enabled) {
    cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(enabled);
}

void frmPayroll::BlankFigures(int row) {
    // Only the figures go; Hours and Marked stay, so the row can be calculated again.
    PayRow& r = Row(row);
    r.ClearFigures();
    r.Gross = r.NetPay = Money();
    ClearManualTaxes(row);
}

// ---- The buttons --------------------------------------------------------------------------------

void frmPayroll::cmdPayroll_Click(int index) {
    switch (index) {
    case PayrollButton::Menu:
        // Hiding first deactivates this screen (saving its layout and releasing the wheel hook)
        // before the menu shows.
        Hide();
        ShowMainMenu();
        break;
    case PayrollButton::ToggleAux:
        ToggleAuxGrid();
        break;
    case PayrollButton::Continue:
        ContinueToSummary();
        break;
    case PayrollButton::PaySalaried:
        // The Pay buttons only add marks; rows already marked stay marked.
        MarkRows([](const QString& hours) { return hours == SalaryWord; });
        break;
    case PayrollButton::PayHourly:
        MarkRows([](const QString& hours) { return !IsSalaryOrDay(hours); });
        break;
    case PayrollButton::PayAll:
        MarkRows([](const QString&) { return true; });
        break;
    case PayrollButton::ExitHours:
        fraHours->hide();
        break;
    case PayrollButton::ExitAmount:
        fraManual->hide();
        // Without a grid, a later PostAmount beeps instead of writing.
        amountGrid_ = nullptr;
        break;
    case PayrollButton::PostHours:
        PostHours();
        break;
    case PayrollButton::ClearLastEntry:
        // The row is checked against the run's size, since the rows may have been reloaded since
        // the click.
        if (LastEntryRow >= 1 && LastEntryRow <= RowCount()) {
            BlankFigures(LastEntryRow);
            Row(LastEntryRow).Marked = false;
            ShowRow(LastEntryRow);
        }
        break;
    case PayrollButton::ClearAll:
        ClearAllEntries();
        break;
    case PayrollButton::CalculateTaxes:
        CalculateTaxes();
        break;
    case PayrollButton::AllForty:
        SetAllHoursToForty();
        break;
    case PayrollButton::PostAmount:
        PostAmount();
        break;
    default:
        break;
    }
}

void frmPayroll::cmdPrintDeposit_Click(int index) {
    switch (index) {
    case DepositButton::Save:
        SaveRun();
        break;
    case DepositButton::Start:
        lblDate->setText(QStringLiteral("Select the CHECK Date"));
        fraStartup->hide();
        fraHourly->show();
        Timer1->start();
        break;
    case DepositButton::CancelStart:
    case DepositButton::CancelToMenu:
        cmdPayroll_Click(PayrollButton::Menu);
        break;
    case DepositButton::Redo:
        summaryShown_ = false;
        fraDepositSummary->hide();
        fraHourly->show();
        break;
    default:
        break;
    }
}

// The buttons pass captureless lambdas, which convert to this function pointer.
void frmPayroll::MarkRows(bool (*pays)(const QString& hours)) {
    for (int n = 1; n <= RowCount(); ++n)
        if (pays(Row(n).Hours)) Row(n).Marked = true;
    ShowRows();
    SetCalculateEnabled(true);
}

void frmPayroll::PostHours() {
    const QString hours = txtHours->text().trimmed();
    // CheckHoursEntry judges the trimmed text; a refused entry keeps the frame open with focus on
    // it.
    if (!CheckHoursEntry(hours)) {
        txtHours->setFocus();
        return;
    }
    // Into the row the frame was opened for, whatever cell was clicked since.
    if (hoursRow_ >= 1 && hoursRow_ <= RowCount()) {
        Row(hoursRow_).Hours = hours;
        ShowRow(hoursRow_);
        SetHoursFont(hoursRow_, true);
    }
    txtHours->clear();
    fraHours->hide();
}

void frmPayroll::SetAllHoursToForty() {
    // Any is set only when at least one hourly row got 40 hours, and only then is Calculate
    // enabled.
    bool any = false;
    for (int n = 1; n <= RowCount(); ++n) {
        if (!IsPaidByTheHour(Row(n))) continue;
        Row(n).Hours = QStringLiteral("40");
        SetHoursFont(n, true);
        any = true;
    }
    if (any) SetCalculateEnabled(true);
    fraHours->hide();
    // Then every row, hourly or not, loses its figures and its mark, and the grids are redrawn
    // once.
    for (int n = 1; n <= RowCount(); ++n) {
        BlankFigures(n);
        Row(n).Marked = false;
    }
    ShowRows();
}

void frmPayroll::ClearAllEntries() {
    for (int n = 1; n <= RowCount(); ++n) {
        BlankFigures(n);
        Row(n).Marked = false;
    }
    ShowRows();
    // Fonts are reset over every data row of the grid, which can exceed RowCount(); Calculate
    // stays disabled until a row is marked.
    for (int n = 1; n < fgEmployees->rows(); ++n)
        SetHoursFont(n, false);
    SetCalculateEnabled(false);
}

void frmPayroll::ToggleAuxGrid() {
    // The hook is released first, so that only the grid now shown takes the wheel.
    UnhookGridWheel();
    // The new state is read from the aux frame's visibility before it changes; the two grids are
    // always shown one at a time.
    const bool auxShown = !fraAux->isVisible();
    fraAux->setVisible(auxShown);
    fgEmployees->setVisible(!auxShown);
    HookGridWheel(this, auxShown ? fgAux : fgEmployees);
}

// ---- Clicks in the grids --------------------------------------------------------------------------

void frmPayroll::fgEmployees_Click() {
    const int row = fgEmployees->row();
    const int col = fgEmployees->col();
    // Clicks on the heading row or below the run's rows do nothing.
    if (row < 1 || row > RowCount()) return;
    PayRow& payRow = Row(row);
    if (col == Col::Mark) {
        LastEntryRow = row;
        payRow.Marked = !payRow.Marked;
        if (!payRow.Marked) BlankFigures(row);
        ShowRow(row);
        // Marking enables Calculate; unmarking disables it only when no row is left marked. For
        // example, unmarking one of two marked rows leaves the button as it was.
        if (payRow.Marked || !AnyMarked()) SetCalculateEnabled(payRow.Marked);
    } else if (col == Col::Hours) {
        fraManual->hide();
        // Clicking Hours marks the row; for salary or day rows the mark is taken back and the
        // figures blanked.
        payRow.Marked = true;
        if (IsSalaryOrDay(payRow.Hours)) {
            AlarmBeep();
            if (PromptsOn) MsgBox(QStringLiteral("Only hourly employees (Hours) can be changed"));
            fraHours->hide();
            payRow.Marked = false;
            BlankFigures(row);
        } else {
            // PostHours writes into this row even if another cell is clicked before posting.
            hoursRow_ = row;
            txtHours->clear();
            fraHours->show();
            txtHours->setFocus();
        }
        ShowRow(row);
    } else if (col >= Col::FirstTax && col <= Col::Gross) {
        // Net pay follows the other amounts; it is not typed.
        if (payRow.Marked && col != Col::Net)
            OpenManualEntry(fgEmployees, row, col);
        else
            AlarmBeep();
    }
}

void frmPayroll::fgAux_Click() {
    const int row = fgAux->row();
    const int col = fgAux->col();
    // The deductions take typed amounts whether or not the row is marked, unlike the tax columns.
    if (row >= 1 && row <= RowCount() && col >= AuxColumn::ChildSupport && col <= AuxColumn::Insurance)
        OpenManualEntry(fgAux, row, col);
}

void frmPayroll::OpenManualEntry(FlexGrid* grid, int row, int col) {
    amountGrid_ = grid;
    amountRow_ = row;
    amountCol_ = col;
    // The prompt names the column by its heading text in row 0, with the employee's name on a
    // second line.
    lblManual->setText(QStringLiteral("Enter ") + grid->textMatrix(0, col).trimmed() + QStringLiteral(" for\r\n") +
                       Row(row).Name);
    txtAmount->clear();
    fraManual->show();
    txtAmount->setFocus();
}

// A typed amount stands in the cell and in the run's row, and through every later
// Calculate as the typed taxes do; net pay follows it. The totals stay those of the last
// calculation until Continue sums the rows again.
void frmPayroll::PostAmount() {
    const auto amount = ParseMoney(txtAmount->text());
    // Refused: no open entry, text that ParseMoney cannot read, a negative amount, or a row
    // outside the run.
    if (!amountGrid_ || !amount || amount->raw() < 0 || amountRow_ < 1 || amountRow_ > RowCount()) {
        AlarmBeep();
        txtAmount->setFocus();
        return;
    }
    // Stored to the cent, so the cell, the row and the summary all carry the same amount.
    const Money typed = amount->roundedToCents();
    PayRow& r = Row(amountRow_);
    if (amountGrid_ == fgEmployees) {
        if (amountCol_ == Col::Gross) {
            r.Gross = typed;
            // Setting GrossShown makes the net below follow the typed gross at once.
            r.GrossShown = r.ManualGross = typed;
        } else {
            r.Tax(amountCol_) = r.ManualTax(amountCol_) = typed;
        }
    } else if (amountCol_ == AuxColumn::ChildSupport) {
        r.ChildSupport = typed;
    } else if (amountCol_ == AuxColumn::SupportFee) {
        r.SupportFee = typed;
    } else if (amountCol_ == AuxColumn::Deduction401k) {
        r.Deduction401k = r.Manual401k = typed;
    } else {
        r.Insurance = typed;
    }
    // Net is worked out only for a row that has a gross to work from.
    if (r.GrossShown) r.ComputeNet();
    ShowRow(amountRow_);
    txtAmount->clear();
    fraManual->hide();
    amountGrid_ = nullptr;
}

// ---- Calculate, Continue, Save ---------------------------------------------------------------------

TaxSettings frmPayroll::CurrentTaxSettings() const {
    TaxSettings settings = StoreTaxSettings(Allowance, *cboNonResident);
    // Settings come from the allowance amounts and the non-resident list as they stand at this
    // press.
    settings.Match401k = false; // the creator's records carry no employer match
    return settings;
}

void frmPayroll::CalculateTaxes() {
    Totals = RunTotals{};
    // The allowances as the tax-table screen shows them now, edited or not.
    Allowance = TheTaxTables().AllowanceAmounts();
    const TaxSettings settings = CurrentTaxSettings();
    // The creator's rules, with the year-to-date gross replaced below.
    PayRules rules = PayRules::ForRecordsCreator();
    // The wage bases follow the pay records, the stored totals being Kestrova's.
    const double checkDate = OleDateOf(DTPicker1->date());
    // The check date is captured by value, so each employee's wages before the date picked at this
    // press are used.
    rules.YearToDateGross = [checkDate](const EmployeeRecord& e) {
        return WagesOnFileBefore(TrimmedField(e.EmployeeNo), checkDate);
    };
    PayEngine engine(*this, settings, ::frmPayroll::ScreenQuestions(), rules);
    // A settings problem stops before any figure is computed, which leaves Totals cleared.
    if (const QString problem = engine.SettingsProblem(); !problem.isEmpty()) {
        MsgBox(problem + QStringLiteral("\r\nCorrect it, then Calculate the Taxes again"), MsgButtons::OK,
               QStringLiteral("Tax Tables"));
        return;
    }
    try {
        engine.CalculatePayroll();
        engine.TotalDeductions();
    } catch (const FileError& error) {
        ReportFileError(error);
    }
    ShowRows();
}

// The withholdings and deductions of the summary are those of the pay records as the grids
// show them, typed amounts included, so that the summary record and the pay records of the
// run agree; the unemployment taxes are the last calculation's.
void frmPayroll::ContinueToSummary() {
    RunTotals& t = Totals;
    // Only the unemployment taxes survive the reset; every other total is summed again from the
    // marked rows.
    const Money futa = t.Futa;
    const Money suta = t.Suta;
    t = RunTotals{};
    t.Futa = futa;
    t.Suta = suta;
    for (int n = 1; n <= RowCount(); ++n) {
        const PayRow& r = Row(n);
        if (!r.Marked) continue;
        // Each gross is rounded before it is added, so the total equals the sum of the amounts
        // shown.
        t.Gross += r.Gross.roundedToCents();
        t.Federal += r.TaxAmount(PayCol::Federal);
        t.ExtraFederal += r.TaxAmount(PayCol::ExtraFederal);
        t.FicaEmployee += r.TaxAmount(PayCol::Fica);
        t.MedicareEmployee += r.TaxAmount(PayCol::Medicare);
        t.State += r.TaxAmount(PayCol::State);
        t.Local += r.TaxAmount(PayCol::Local);
        // A deduction that was never set counts as zero.
        t.ChildSupport += r.ChildSupport.value_or(Money());
        t.SupportFee += r.SupportFee.value_or(Money());
        t.Deduction401k += r.Deduction401k.value_or(Money());
        t.Insurance += r.Insurance.value_or(Money());
    }
    // Both shares: the employer matches the employee's Social Security and Medicare.
    t.FicaBoth = t.FicaEmployee + t.FicaEmployee;
    t.MedicareBoth = t.MedicareEmployee + t.MedicareEmployee;
    fraHourly->hide();
    fraDepositSummary->show();
    SetCalculateEnabled(true);
    const std::array<Money, 15> lines = t.PaymentSummary();
    // Only as many lines are shown as there are payment labels.
    for (std::size_t i = 0; i < lblPayment.size(); ++i)
        lblPayment[i]->setText(CurrencyText(lines[i]));
    for (int i : {DepositButton::Save, DepositButton::Redo, DepositButton::CancelToMenu})
        cmdPrintDeposit[static_cast<std::size_t>(i)]->setEnabled(true);
    summaryShown_ = true;
}

std::array<QString, 15> frmPayroll::PaymentSummaryTexts() const {
    std::array<QString, 15> texts;
    for (std::size_t i = 0; i < lblPayment.size(); ++i)
        texts[i] = lblPayment[i]->text();
    // The 401k match line is always zero, in line with Match401k being off in CurrentTaxSettings.
    texts[PaymentLine::Match401k] = CurrencyText(Money());
    return texts;
}

void frmPayroll::SaveRun() {
    // Only a run on its payment summary is saved.
    if (!summaryShown_) return;
    // The records carry the check date from the picker as an OLE date number.
    const double checkDate = OleDateOf(DTPicker1->date());
    // Taken at each press from the grids as they stand: a save refused or failed wrote nothing.
    const std::vector<PayRecord> payRecords = PayRecordsOfRun(*this, checkDate);
    // A run that pays no one is no payroll.
    if (std::ranges::none_of(payRecords, [](const PayRecord& p) { return p.Gross > Money(); })) {
        MsgBox(QStringLiteral("There are no entries to Save"), MsgButtons::OK,
               QStringLiteral("Save Payroll"));
        return;
    }
    try {
        // The pay records and the summary record, built from the labels' texts, go in one call.
        SaveRunRecords(payRecords, RunSummaryRecord(checkDate, PaymentSummaryTexts()));
    } catch (const FileError& error) {
        ReportFileError(error);
        // After a failure summaryShown_ stays set, so Save can be pressed again.
        return;
    }
    // Cleared before the messages, so a second press cannot write the run twice.
    summaryShown_ = false;
    MsgBox(QStringLiteral("The Payroll Summary Record has been written"), MsgButtons::OK,
           QStringLiteral("Record Written"));
    for (int i : {DepositButton::Redo, DepositButton::CancelToMenu, DepositButton::Save})
        cmdPrintDeposit[static_cast<std::size_t>(i)]->setEnabled(false);
    MsgBox(QStringLiteral("Employee Records have been updated"), MsgButtons::OK, QStringLiteral("Update Complete"));
    // Reactivating resets the frames and reloads the employees for a new run.
    Form_Activate();
}

// ---- The date ------------------------------------------------------------------------------------

void frmPayroll::Timer1_Timer() {
    // Each tick flips both items, so the prompt and its arrow blink together.
    lblDate->setVisible(lblDate->isHidden());
    imgArrow->setVisible(imgArrow->isHidden());
}

void frmPayroll::DTPicker1_Change() {
    // Dates set by the code itself are ignored.
    if (settingDate_) return;
    // Figures taxed against the year's wages before another check date are calculated again
    // for the new one: the calculation is cancelled, the marks and hours stay.
    for (int n = 1; n <= RowCount(); ++n)
        BlankFigures(n);
    Totals = RunTotals{};
    ShowRows();
    // Calculate is enabled only when some row is still marked to pay.
    if (AnyMarked()) SetCalculateEnabled(true);
    // Once a date is picked the blinking stops and the label shows the chosen check date steadily.
    Timer1->stop();
    lblDate->setText(QStringLiteral("Check Date is ") + DTPicker1->date().toString(QStringLiteral("M/d/yyyy")));
    lblDate->show();
    imgArrow->hide();
}

} // namespace creator
