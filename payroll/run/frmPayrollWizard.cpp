// The wizard's steps and the editing events of the pay-run screen.
#include "frmPayroll.h"

#include "Dialogs.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "MainMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The text for a zero amount, in the same currency format as other amounts. The amount boxes start
// from it.
QString ZeroText() {
    return CurrencyText(Money());
}

// Hours cells holding one of these three words stand for a kind of pay, not a number of hours.
// Such rows are never edited as hours and never set to forty.
bool IsPayWord(const QString& hours) {
    return hours == SalaryWord || hours == DayWord || hours == FlatWord;
}

// A widget that is hidden is shown, and one that is shown is hidden. Toggling two widgets whose
// states differ swaps which one is shown.
void Toggle(QWidget* widget) {
    widget->setHidden(!widget->isHidden());
}

} // namespace

// The figures on the grids no longer answer the entries. Finalizing waits for a new
// calculation, so the user must be able to make one whenever there is a row to pay.
void frmPayroll::RunChanged() {
    // Finalize refuses to go on while this is false.
    CalculationCurrent = false;
    // When no row is marked, the button's state is left as it is.
    if (AnyMarked()) cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(true);
}

void frmPayroll::cmdPayroll_Click(int index) {
    switch (index) {
    case PayrollButton::Menu:
        // Clears every row's figures and marks before leaving, so the screen next opens with no
        // figures or marks from this run.
        ClearEmployeeGrid(true);
        Hide();
        ShowMainMenu();
        break;
    case PayrollButton::ToggleAux:
        // The panel and the employee grid flip together, so if one is shown the other is hidden.
        Toggle(fraAux);
        Toggle(fgEmployees);
        break;
    case PayrollButton::Finalize:
        if (!CalculationCurrent) {
            MsgBox(QStringLiteral("Calculate the Taxes before you Finalize the Payroll\r\n"
                                  "(the entries have changed since the last calculation)"),
                   MsgButtons::OK, QStringLiteral("Finalize Payroll"));
            break;
        }
        // Finalizing turns on the memo menu, turns off the bonus menu, shows the payment summary,
        // and enables the deposit screen's Recreate and Cancel Payroll buttons.
        SetDepositPanels(false);
        mnuMemo->setEnabled(true);
        mnuBonus->setEnabled(false);
        ShowPaymentSummary();
        cmdPrintDeposit[DepositButton::Recreate]->setEnabled(true);
        cmdPrintDeposit[DepositButton::CancelPayroll]->setEnabled(true);
        break;
    case PayrollButton::PaySalaried:
        MarkRows({SalaryWord}, true);
        break;
    case PayrollButton::Bonus:
        fraBonus->show();
        // Each checkbox works only when its grid has a row besides the header: rows() > 1.
        ckBonus[BonusBox::AllHourly]->setEnabled(fgHourly->rows() > 1);
        ckBonus[BonusBox::SelectedHourly]->setEnabled(fgHourly->rows() > 1);
        ckBonus[BonusBox::AllSalaried]->setEnabled(fgSalaried->rows() > 1);
        ckBonus[BonusBox::SelectedSalaried]->setEnabled(fgSalaried->rows() > 1);
        mnuMemo->setEnabled(false);
        break;
    case PayrollButton::PayHourly:
        // Marks every row whose hours cell holds none of the three pay words, that is, the hourly
        // rows.
        MarkRows({SalaryWord, DayWord, FlatWord}, false);
        break;
    case PayrollButton::PostBonus:
        PostBonus();
        break;
    case PayrollButton::PostHours:
        PostHours();
        break;
    case PayrollButton::ClearLastEntry:
        ClearLastEntry();
        break;
    case PayrollButton::ClearAll:
        ClearEmployeeGrid(true);
        // ClearEmployeeGrid(true) has just unmarked every row, so there is nothing left to
        // calculate.
        cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(false);
        break;
    case PayrollButton::ExitBonus:
        // Exit puts every bonus back to zero and hides the panel. Add To Base Pay keeps the
        // bonuses.
        AddBonusToBasePay(false);
        break;
    case PayrollButton::AddToBasePay:
        AddBonusToBasePay(true);
        break;
    case PayrollButton::CancelHours:
        fraHours->hide();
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
    case PayrollButton::CloseStateTaxes:
        fraStateTaxes->hide();
        break;
    case PayrollButton::PayAll:
        PayAll();
        break;
    case PayrollButton::SaveBonus:
        ClearBonus(true);
        fraBonus->hide();
        break;
    case PayrollButton::CancelAmount:
        CancelAmount();
        break;
    default:
        break;
    }
}

// ---- Marking rows ------------------------------------------------------------------------------------

void frmPayroll::MarkRows(const QStringList& kinds, bool matching) {
    // Marks are only added here, never removed, and the first entry of Rows is passed over. For
    // example, kinds = {SalaryWord} with matching = true marks the salaried rows, while the three
    // words with matching = false mark the hourly ones.
    for (PayRow& row : Rows)
        if (&row != &Rows.front() && kinds.contains(row.Hours) == matching) row.Marked = true;
    ShowRows();
    cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(true);
    RunChanged();
}

// Marks every listed row except Day rows. A Day row whose federal tax tests false is unmarked and
// shown again, with one message for each such row. Any other Day row keeps its mark as it was.
void frmPayroll::PayAll() {
    cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(true);
    for (int n = 1; n <= RowCount(); ++n) {
        PayRow& row = Row(n);
        if (row.Hours != DayWord) {
            row.Marked = true;
        } else if (!row.Tax(PayCol::Federal)) {
            row.Marked = false;
            ShowRow(n);
            MsgBox(QStringLiteral("Day Employees must be selected individually"));
        }
    }
    ShowRows();
    RunChanged();
}

void frmPayroll::CheckPayrollReady() {
    // This only ever disables the button. Marking a row is what enables it again.
    if (!AnyMarked()) cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(false);
}

// Clears the figures on every entry of Rows. With alsoMarks false the marks survive, which
// SetAllHoursToForty relies on so that marked rows stay marked.
void frmPayroll::ClearEmployeeGrid(bool alsoMarks) {
    for (PayRow& row : Rows) {
        row.ClearFigures();
        if (alsoMarks) row.Marked = false;
    }
    ClearManualTaxes();
    ShowRows();
    RunChanged();
}

void frmPayroll::ClearLastEntry() {
    fraHours->hide();
    // LastEntryRow is set by posted hours, by typed tax amounts and by clicks on the mark column.
    // A value out of range, such as one left before any entry, only closes the hours panel.
    const int row = LastEntryRow;
    if (row < 1 || row > RowCount()) return;
    Row(row).ClearFigures();
    Row(row).Marked = false;
    // Only that row's hand-typed taxes go. CheckPayrollReady then disables Calculate if this was
    // the last marked row.
    ClearManualTaxes(row);
    ShowRow(row);
    CheckPayrollReady();
    RunChanged();
}

// ---- Hours ---------------------------------------------------------------------------------------------

void frmPayroll::ClearHoursEntry(bool show) {
    txtHours->clear();
    fraHours->setVisible(show);
    // Focus goes to the box only when the panel is being opened.
    if (show) txtHours->setFocus();
}

void frmPayroll::PostHours() {
    const QString hours = txtHours->text().trimmed();
    // Text that CheckHoursEntry rejects keeps the panel open, with the focus back in the box.
    if (!CheckHoursEntry(hours)) {
        txtHours->setFocus();
        return;
    }
    // Into the row the panel was opened for, whatever cell the user has clicked since.
    const int row = hoursRow_;
    if (row >= 1 && row <= RowCount()) {
        Row(row).Hours = hours;
        ShowRow(row);
        // The bold 12-point cell shows the hours were typed by hand. SetAllHoursToForty resets
        // every cell to 9-point regular.
        fgEmployees->setCellFontBold(row, PayCol::Hours, true);
        fgEmployees->setCellFontSize(row, PayCol::Hours, 12);
        LastEntryRow = row;
    }
    ClearHoursEntry(false);
    fraHours->hide();
    RunChanged();
}

void frmPayroll::SetAllHoursToForty() {
    // Row 0 is the header, so the font reset starts at row 1.
    for (int row = 1; row < fgEmployees->rows(); ++row) {
        fgEmployees->setCellFontSize(row, PayCol::Hours, 9);
        fgEmployees->setCellFontBold(row, PayCol::Hours, false);
    }
    for (PayRow& row : Rows)
        if (&row != &Rows.front() && !IsPayWord(row.Hours)) row.Hours = QStringLiteral("40");
    fraHours->hide();
    // The old figures no longer fit the new hours, so they are cleared while the marks are kept.
    ClearEmployeeGrid(false);
}

// ---- Typed amounts -------------------------------------------------------------------------------------

void frmPayroll::OpenAmountPanel(FlexGrid* grid, const QString& caption) {
    fraState->setTitle(caption);
    fraState->show();
    // PostAmount puts the amount into this grid's current cell.
    amountGrid_ = grid;
    txtState->setText(ZeroText());
    txtState->setFocus();
}

void frmPayroll::PostAmount() {
    // With no grid remembered, as after the State and Local menus or after the panel is closed,
    // the employee grid is used.
    FlexGrid* grid = amountGrid_ ? amountGrid_ : fgEmployees;
    const int row = grid->row();
    const int col = grid->col();
    const auto amount = ParseMoney(txtState->text());
    // Only tax columns of the employee grid and the three deduction columns of fgAux take a typed
    // amount. Rows of fgAux are numbered to match Rows.
    const bool taxCell = grid == fgEmployees && col >= PayCol::FirstTax && col <= PayCol::LastTax;
    const bool deductionCell = grid == fgAux && (col == AuxCol::ChildSupport || col == AuxCol::SupportFee ||
                                                 col == AuxCol::Insurance);
    const bool marked = row >= 1 && row <= RowCount() && Row(row).Marked;
    // An amount that fails to parse, one below zero, an unmarked row or any other cell clears the
    // box and beeps. The panel stays open for another try.
    if (!amount || amount->raw() < 0 || !marked || !(taxCell || deductionCell)) {
        txtState->clear();
        AlarmBeep();
        return;
    }
    PayRow& payRow = Row(row);
    // Rounded to cents; for example, a typed 12.3 becomes 12.30.
    const Money typed = amount->roundedToCents();
    if (taxCell) {
        // A typed tax is kept both as the row's figure and as its manual tax. ClearManualTaxes
        // removes the manual value when the row is unmarked or its entry is cleared.
        payRow.Tax(col) = payRow.ManualTax(col) = typed;
        // Only tax amounts can be undone by ClearLastEntry. Deductions do not move LastEntryRow.
        LastEntryRow = row;
    } else if (col == AuxCol::ChildSupport) {
        payRow.ChildSupport = typed;
    } else if (col == AuxCol::SupportFee) {
        payRow.SupportFee = typed;
    } else {
        payRow.Insurance = typed;
    }
    ShowRow(row);
    CloseAmountPanel();
    RunChanged();
    // The figures are stale at once, so a fresh calculation runs through the Calculate button's
    // own path.
    cmdPayroll_Click(PayrollButton::CalculateTaxes);
}

void frmPayroll::CancelAmount() {
    CloseAmountPanel();
}

void frmPayroll::CloseAmountPanel() {
    // A click in the other grid may have reopened the panel over the first grid's:
    // that grid stays disabled unless both come back.
    txtState->clear();
    fraState->hide();
    // Both grids are re-enabled because either click handler may have disabled its grid. Clearing
    // amountGrid_ sends the next post to the employee grid.
    fgEmployees->setEnabled(true);
    fgAux->setEnabled(true);
    amountGrid_ = nullptr;
}

// ---- Bonuses -------------------------------------------------------------------------------------------

void frmPayroll::ClearBonus(bool hide) {
    // Unchecks all four bonus boxes. hide also closes the panel, as Save and Exit need.
    for (QCheckBox* box : ckBonus)
        box->setChecked(false);
    if (hide) fraBonus->hide();
}

void frmPayroll::MarkBonusRows(BonusList list, bool marked) {
    // Sets every row on the given list the same way. "All" checks mark them all, and "Selected"
    // checks clear them so rows can be picked one by one.
    for (PayRow& row : Rows)
        if (row.BonusIn == list) row.BonusMarked = marked;
    ShowBonusGrids();
}

void frmPayroll::ckBonus_Click(int index) {
    // Any click on a box disables Post until an amount is wanted again.
    cmdPayroll[PayrollButton::PostBonus]->setEnabled(false);
    // Checking a box unchecks its partner for the same list, since All and Selected exclude each
    // other. Unchecking a box changes no marks.
    if (ckBonus[static_cast<std::size_t>(index)]->isChecked()) {
        switch (index) {
        case BonusBox::AllHourly:
            ckBonus[BonusBox::SelectedHourly]->setChecked(false);
            MarkBonusRows(BonusList::Hourly, true);
            break;
        case BonusBox::AllSalaried:
            ckBonus[BonusBox::SelectedSalaried]->setChecked(false);
            MarkBonusRows(BonusList::Salaried, true);
            break;
        case BonusBox::SelectedHourly:
            ckBonus[BonusBox::AllHourly]->setChecked(false);
            MarkBonusRows(BonusList::Hourly, false);
            break;
        case BonusBox::SelectedSalaried:
            ckBonus[BonusBox::AllSalaried]->setChecked(false);
            MarkBonusRows(BonusList::Salaried, false);
            break;
        default:
            break;
        }
    }
    // The first checked box, in index order, resets the amount to zero. Focus goes to the amount
    // box only when that box's index is no greater than BonusBox::AllSalaried.
    for (int i = 0; i < 4; ++i) {
        if (!ckBonus[static_cast<std::size_t>(i)]->isChecked()) continue;
        txtAmount->setText(ZeroText());
        if (i <= BonusBox::AllSalaried) txtAmount->setFocus();
        break;
    }
}

void frmPayroll::ToggleBonusRow(FlexGrid& grid) {
    // RowOfBonusLine turns the grid's current line into a pay-row number. A grid with only its
    // header gives 0, which is ignored.
    const int n = grid.rows() > 1 ? RowOfBonusLine(grid, grid.row()) : 0;
    if (n < 1 || n > RowCount()) return;
    PayRow& row = Row(n);
    row.BonusMarked = !row.BonusMarked;
    if (row.BonusMarked) {
        txtAmount->setFocus();
        txtAmount->setText(ZeroText());
    } else {
        // Unmarking takes the row's bonus back to zero, so the figures are then stale. Marking
        // only readies the amount box.
        row.Bonus = Money();
    }
    ShowBonusGrids();
    if (!row.BonusMarked) RunChanged();
}

void frmPayroll::fgHourly_Click() {
    ToggleBonusRow(*fgHourly);
}
void frmPayroll::fgSalaried_Click() {
    ToggleBonusRow(*fgSalaried);
}

void frmPayroll::PostBonus() {
    // The typed amount replaces each marked row's bonus rather than adding to it. Every marked row
    // on a bonus list gets the same amount and is then unmarked.
    const Money bonus = MoneyOf(txtAmount->text()).roundedToCents();
    for (PayRow& row : Rows) {
        if (row.BonusIn == BonusList::None || !row.BonusMarked) continue;
        row.Bonus = bonus;
        row.BonusMarked = false;
    }
    ShowBonusGrids();
    txtAmount->setText(ZeroText());
    cmdPayroll[PayrollButton::PostBonus]->setEnabled(false);
    RunChanged();
    // Shows the base pay plus bonus at once. For example, a base of 500.00 with a 50.00 bonus
    // shows 550.00. The boxes are cleared, but the panel stays open.
    cmdPayroll_Click(PayrollButton::AddToBasePay);
}

// Shows base pay plus bonus (keepBonus) or puts every bonus back to zero. The sum always
// starts from the stored base pay, so adding twice shows the bonus once.
void frmPayroll::AddBonusToBasePay(bool keepBonus) {
    for (PayRow& row : Rows) {
        // Rows that are on neither bonus list are left alone.
        if (row.BonusIn == BonusList::None) continue;
        if (!keepBonus) row.Bonus = Money();
        row.BasePayShown = row.BasePay + row.Bonus;
    }
    ShowBonusGrids();
    // Only zeroing changes the figures here. When bonuses are kept, PostBonus has already marked
    // the run as changed.
    if (!keepBonus) RunChanged();
    ClearBonus(!keepBonus);
}

// ---- Clicks in the grids ---------------------------------------------------------------------------------

void frmPayroll::fgEmployees_Click() {
    const int row = fgEmployees->row();
    const int col = fgEmployees->col();
    const bool listed = row >= 1 && row <= RowCount();
    // A click in the mark column flips the row's mark and becomes the entry that Clear Last Entry
    // undoes.
    if (col == PayCol::Mark && listed) {
        PayRow& payRow = Row(row);
        LastEntryRow = row;
        payRow.Marked = !payRow.Marked;
        if (!payRow.Marked) {
            // The taxes go; gross and net pay stay shown until the next calculation.
            payRow.Taxes = {};
            ClearManualTaxes(row);
            ShowRow(row);
            CheckPayrollReady();
        } else {
            ShowRow(row);
            cmdPayroll[PayrollButton::CalculateTaxes]->setEnabled(true);
        }
        RunChanged();
    } else if (col == PayCol::Hours) {
        // Closing any open amount panel first keeps the two panels from being open together, and
        // it gives back any grid that panel disabled.
        CloseAmountPanel();
        // Daily, flat-rate and salaried pay is not figured from hours.
        if (!listed || !Row(row).Marked || IsPayWord(Row(row).Hours)) {
            AlarmBeep();
            // The beep always sounds. The message appears only when prompts are on.
            if (PromptsOn) MsgBox(QStringLiteral("Only hourly employees (Hours) can be changed"));
            fraHours->hide();
            return;
        }
        // PostHours writes to this row, even if the current cell moves meanwhile.
        hoursRow_ = row;
        ClearHoursEntry(true);
    } else if (col >= PayCol::FirstTax && col <= PayCol::LastTax) {
        // The caption is taken from the column's header text. The panel opens for any row, but
        // PostAmount rejects an unmarked one.
        OpenAmountPanel(fgEmployees, QStringLiteral("Enter New ") + fgEmployees->textMatrix(0, col));
        // With the grid disabled, the current cell cannot move while the amount is typed, and
        // PostAmount reads that cell.
        fgEmployees->setEnabled(false);
    }
}

void frmPayroll::fgAux_Click() {
    const int col = fgAux->col();
    // The three deduction columns open the same amount panel, and fgAux is disabled until the
    // panel closes. The 401k columns only show a message, and any other column does nothing.
    if (col == AuxCol::ChildSupport || col == AuxCol::SupportFee || col == AuxCol::Insurance) {
        OpenAmountPanel(fgAux, QStringLiteral("Enter New ") + fgAux->textMatrix(0, col));
        fgAux->setEnabled(false);
    } else if (col == AuxCol::Deduction401k || col == AuxCol::Match401k) {
        MsgBox(QStringLiteral("The 401k values can not be modified\r\nThey are calculated automatically"));
    }
}

// ---- Menus, pictures, dates ----------------------------------------------------------------------------

void frmPayroll::mnuMemo_Click() {
    // Each menu flips its panel between shown and hidden.
    Toggle(fraMemo);
}
void frmPayroll::mnuToggle_Click() {
    Toggle(fraHide);
}
void frmPayroll::mnuStateTable_Click() {
    Toggle(fraStateTaxes);
}

// Aims the panel at the employee grid's State column without disabling the grid or putting zero
// text in the box. The amount goes to whichever row is current when it is posted.
void frmPayroll::mnuState_Click() {
    fraHours->hide();
    fraState->setTitle(QStringLiteral("Manually Enter State Tax"));
    fraState->show();
    amountGrid_ = fgEmployees;
    fgEmployees->setCol(PayCol::State);
    txtState->setFocus();
}

// Works like the State entry, aimed at the Local column.
void frmPayroll::mnuLocal_Click() {
    fraHours->hide();
    fraState->setTitle(QStringLiteral("Manually Enter Local Tax"));
    fraState->show();
    amountGrid_ = fgEmployees;
    fgEmployees->setCol(PayCol::Local);
    txtState->setFocus();
}

void frmPayroll::mnuCloseWindows_Click() {
    // Closing the amount panel gives back the grid it disabled, as cancelling does.
    CloseAmountPanel();
}

void frmPayroll::imgShadeUp_Click() {
    // The shade pictures hide and show fraHide.
    fraHide->hide();
}
void frmPayroll::imgShadeDown_Click(int) {
    fraHide->show();
}

void frmPayroll::Timer1_Timer() {
    // Each tick flips both the period-date hint and the arrow.
    Toggle(lblHelp[HelpLabel::PeriodDate]);
    Toggle(imgArrow);
}

// Figures taxed against another year's totals are calculated again before the run goes on.
void frmPayroll::DTPicker2_Change() {
    // Moving the date within the same year keeps the calculation.
    if (CalculationCurrent && DTPicker2->date().year() != CalculatedYear) RunChanged();
}

void frmPayroll::DTPicker1_Change() {
    // Changes made while the dates are being set by code, or after the hint has stopped, are
    // ignored. The first change from the user stops the blinking and leaves the label showing with
    // fixed text.
    if (settingDates_ || !Timer1->isActive()) return;
    Timer1->stop();
    lblHelp[HelpLabel::PeriodDate]->setText(QStringLiteral("Pay Ending Date is "));
    lblHelp[HelpLabel::PeriodDate]->show();
    imgArrow->hide();
}
