/*
 * Lists the employee records of the fixed-length employee file and lets the user load one into an
 * edit form, change it and save it back, or start a blank new employee. Loading runs from a list
 * row through the Load button to LoadSelectedEmployee and EmployeeToForm. Saving runs from the
 * Save button through FormToEmployee and SaveEmployeeRecord, then ShowEmployees rebuilds the list.
 * Three members tie these paths together: loadedRecord_ holds the record number being edited, or 0
 * for a new employee; base_ holds the record as loaded; shown_ holds the form values as first
 * shown. The four frames fraEmployee, fraTaxes, fraPersonal and fraHide are switched so that
 * opening one closes the others.
 */
#include "frmEmployees.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "Dialogs.h"
#include "FileErrors.h"
#include "Globals.h"
#include "MainMenu.h"
#include "Suppliers.h"
#include "WebPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

// Title of every message box raised while saving, so they all read as one dialog.
const QString SaveTitle = QStringLiteral("Save Employee");

// Gives the item texts in list order, so entry i is item i. FormValuesOf gets these to turn a
// stored state into an index of cboStates.
QStringList EntriesOf(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

} // namespace

// Controls must exist before connectControls wires their signals, hence this order.
frmEmployees::frmEmployees() : Screen(QStringLiteral("frmEmployees"), QStringLiteral("Payroll")) {
    buildControls();
    connectControls();
}

// The screen opens on an empty form with no list choice made and the edit frame hidden. Load, Save
// and Cancel stay off until a row is clicked or a new employee is begun.
void frmEmployees::Form_Load() {
    ClearEmployeeForm();
    ResetEmployeeCombos();
    fraEmployee->hide();
    for (int i : {EmployeeButton::Load, EmployeeButton::Save, EmployeeButton::CancelAdd})
        cmdEmployee[i]->setEnabled(false);
}

// The list is rebuilt on each activation, so records changed on other screens show here.
void frmEmployees::Form_Activate() {
    ShowEmployees();
}

// ---- The list ------------------------------------------------------------------------------

void frmEmployees::ShowEmployees() {
    lstEmployees->clear();
    fraEmployee->hide();
    ResetEmployeeCombos();
    // Forgetting the loaded record makes any save after a rebuild count as new until a row is
    // loaded again.
    loadedRecord_ = 0;
    shown_.reset();
    cmdEmployee[EmployeeButton::Load]->setEnabled(false);
    try {
        // EmployeeCount is the number of whole records the file holds at this record length.
        EmployeeCount = RecordCount(EmployeeFile, EmployeeRecord::Length);
        // With no records at all the screen goes straight into adding the first employee and
        // leaves the list empty.
        if (EmployeeCount < 1) {
            lblNoEmployees->show();
            MsgBox(QStringLiteral("Create your 1st Employee Now"), MsgButtons::OK, QString());
            startAddNew();
            return;
        }
        lblNoEmployees->hide();
        RandomFile file = OpenRandomFile(EmployeeFile, EmployeeRecord::Length);
        for (std::int32_t n = 1; n <= EmployeeCount; ++n) {
            // A record that cannot be read ends the loop, and the rows already added stay. List
            // row r shows record r + 1, which LoadSelectedEmployee relies on.
            const auto record = file.get<EmployeeRecord>(n);
            if (!record) break;
            // The stored field as it is, blanks and all, so the names line up.
            QString name = record->Name;
            // The NUL characters of the stored field show as spaces instead.
            name.replace(QChar(0), u' ');
            lstEmployees->addItem(name);
        }
    } catch (const FileError& error) {
        ReportFileError(error);
    }
    // No row is selected after a rebuild, so Load stays off until the user clicks one.
    lstEmployees->setCurrentRow(-1);
    lstEmployees->clearSelection();
    fraHide->hide();
    fraTaxes->hide();
    fraPersonal->hide();
}

// Clicking a row only arms Load. Save and Cancel wait until the record is actually loaded.
void frmEmployees::lstEmployees_Click() {
    if (lstEmployees->selectedItems().isEmpty()) return;
    cmdEmployee[EmployeeButton::Load]->setEnabled(true);
    cmdEmployee[EmployeeButton::Save]->setEnabled(false);
    cmdEmployee[EmployeeButton::CancelAdd]->setEnabled(false);
}

// With nothing selected the row counts as -1, so Down loads the first row. At the last row it does
// nothing: with 3 rows and row 2 selected, 3 >= 3 returns.
void frmEmployees::UpDown1_DownClick() {
    const int row = lstEmployees->selectedItems().isEmpty() ? -1 : lstEmployees->currentRow();
    if (row + 1 >= lstEmployees->count()) return;
    selectAndLoad(row + 1);
}

// Up needs a selection and stops at the first row.
void frmEmployees::UpDown1_UpClick() {
    if (lstEmployees->selectedItems().isEmpty()) return;
    const int row = lstEmployees->currentRow();
    if (row <= 0) return;
    selectAndLoad(row - 1);
}

// Goes through the same handlers a user's click and Load would, so button states and the loaded
// record follow the usual path.
void frmEmployees::selectAndLoad(int row) {
    lstEmployees->setCurrentRow(row);
    lstEmployees_Click();
    cmdEmployee_Click(EmployeeButton::Load);
}

// ---- Buttons and menus ---------------------------------------------------------------------

void frmEmployees::cmdEmployee_Click(int index) {
    switch (index) {
    case EmployeeButton::Menu:
        return leaveScreen();
    case EmployeeButton::Load:
        // Load with nothing selected is ignored, which also covers selectAndLoad past the list's
        // end.
        if (lstEmployees->selectedItems().isEmpty()) return;
        showEditFrame();
        LoadSelectedEmployee();
        fraHide->hide();
        fraPersonal->hide();
        cmdEmployee[EmployeeButton::Load]->setEnabled(false);
        cmdEmployee[EmployeeButton::Save]->setEnabled(true);
        return;
    case EmployeeButton::Save:
        return saveEmployee();
    case EmployeeButton::CancelAdd:
        // Cancel also forgets the loaded record and base_, so the next save is treated as a new
        // employee.
        ClearEmployeeForm();
        loadedRecord_ = 0;
        base_ = EmployeeRecord{};
        shown_.reset();
        cmdEmployee[EmployeeButton::Save]->setEnabled(false);
        cmdEmployee[EmployeeButton::CancelAdd]->setEnabled(false);
        return;
    case EmployeeButton::TogglePersonal:
        return mnuPersonal_Click();
    case EmployeeButton::CreateNew:
        return mnuAdd_Click();
    default:
        return;
    }
}

void frmEmployees::leaveScreen() {
    Hide();
    // EmployeesChanged runs before the main menu shows again.
    EmployeesChanged();
    ShowMainMenu();
}

void frmEmployees::mnuAdd_Click() {
    startAddNew();
}

// Every other frame is hidden and only the edit frame shown, whatever was open before.
void frmEmployees::startAddNew() {
    fraHide->hide();
    fraPersonal->hide();
    fraTaxes->hide();
    fraEmployee->show();
    ClearEmployeeForm();
    ResetEmployeeCombos();
    // A new employee starts from a blank record: nothing of the last one loaded, and
    // all eleven year-to-date totals at zero.
    loadedRecord_ = 0;
    base_ = EmployeeRecord{};
    CurrentEmployee = EmployeeRecord{};
    shown_.reset();
    // Nothing to save or cancel until a name is typed.
    cmdEmployee[EmployeeButton::Save]->setEnabled(false);
    cmdEmployee[EmployeeButton::CancelAdd]->setEnabled(false);
    QLineEdit* name = txtEmployee[EmployeeBox::Name];
    name->setFocus();
    colourBox(EmployeeBox::Name, 65535);
    // Fills the Employee No box from the current record count.
    NextEmployeeNumber();
}

void frmEmployees::mnuW4_Click() {
    ConnecttoInternet(Pages::IrsW4);
}

void frmEmployees::mnuPersonal_Click() {
    // Toggles the personal frame. Only opening it closes the shade and the totals and moves focus
    // to the marital status list.
    const bool show = fraPersonal->isHidden();
    fraPersonal->setVisible(show);
    if (!show) return;
    fraHide->hide();
    setTaxesVisible(false);
    cboStatus->setFocus();
}

void frmEmployees::mnuShade_Click() {
    // Toggles the shade frame. Opening it closes the other two and raises it above its sibling
    // widgets.
    const bool show = fraHide->isHidden();
    fraHide->setVisible(show);
    if (!show) return;
    fraPersonal->hide();
    setTaxesVisible(false);
    fraHide->raise();
}

void frmEmployees::mnuTaxes_Click() {
    setTaxesVisible(fraTaxes->isHidden());
}

// Showing the totals hides all three other frames. Hiding them acts only when they are open, so
// calls from the other menus leave the edit frame alone otherwise.
void frmEmployees::setTaxesVisible(bool visible) {
    if (visible) {
        fraTaxes->show();
        fraHide->hide();
        fraPersonal->hide();
        fraEmployee->hide();
    } else if (!fraTaxes->isHidden()) {
        // The totals stand where the employee's frame stands: closing them brings it back.
        fraTaxes->hide();
        fraEmployee->show();
    }
}

void frmEmployees::showEditFrame() {
    // An employee loaded while the totals are open shows in the totals; the edit
    // frame comes back when they close.
    if (fraTaxes->isHidden()) fraEmployee->show();
}

// ---- Loading -------------------------------------------------------------------------------

void frmEmployees::LoadSelectedEmployee() {
    // List rows count from 0 and records from 1.
    const std::int32_t record = lstEmployees->currentRow() + 1;
    try {
        // loadedRecord_ changes only after a successful load. On failure or a file error the
        // previous value stays.
        if (!LoadEmployee(record)) {
            ClearEmployeeForm();
            return;
        }
    } catch (const FileError& error) {
        ReportFileError(error);
        return;
    }
    loadedRecord_ = record;
    ClearEmployeeForm();
    EmployeeToForm();
}

void frmEmployees::EmployeeToForm() {
    // base_ is set first because RecordOf later builds the saved record on top of it.
    base_ = CurrentEmployee;
    // loading_ is raised while the program fills the controls, so code that checks it can tell
    // this from the user's editing.
    loading_ = true;
    ShowForm(FormValuesOf(CurrentEmployee, EntriesOf(cboStates)));
    loading_ = false;
    updatePayRateEnabled();
    // shown_ is read back from the widgets, so it holds what they actually show, such as -1 for a
    // state index that did not fit the list.
    shown_ = ReadForm();
    showPhoto();
}

void frmEmployees::ShowForm(const EmployeeFormValues& form) {
    for (int i = 0; i < EmployeeBoxCount; ++i)
        if (txtEmployee[i] != nullptr) txtEmployee[i]->setText(form.boxes[i]);
    // A state index beyond the list's end shows no state rather than a wrong one.
    cboStates->setCurrentIndex(form.state < cboStates->count() ? form.state : -1);
    ckNonResident->setChecked(form.nonResident);
    DTStart->setDate(form.start);
    txtTermination->setText(form.termination);
    dtEffective->setDate(form.effective);
    cboStatus->setCurrentIndex(form.maritalStatus);
    // findText gives -1 for a text the list lacks, so an unknown stored value shows as no choice.
    cboDependents->setCurrentIndex(cboDependents->findText(form.dependents));
    cboPayStatus->setCurrentIndex(cboPayStatus->findText(form.payStatus));
    cboFrequency->setCurrentIndex(form.payFrequency);
}

// A list with no choice reads as index -1 or an empty text. FormToEmployee and hasPayRunChoices
// test for exactly these.
EmployeeFormValues frmEmployees::ReadForm() const {
    EmployeeFormValues form;
    for (int i = 0; i < EmployeeBoxCount; ++i)
        if (txtEmployee[i] != nullptr) form.boxes[i] = txtEmployee[i]->text();
    form.state = cboStates->currentIndex();
    form.stateText = form.state >= 0 ? cboStates->currentText() : QString();
    form.nonResident = ckNonResident->isChecked();
    form.start = DTStart->date();
    form.effective = dtEffective->date();
    form.termination = txtTermination->text();
    form.maritalStatus = cboStatus->currentIndex();
    form.dependents = cboDependents->currentIndex() >= 0 ? cboDependents->currentText() : QString();
    form.payStatus = cboPayStatus->currentIndex() >= 0 ? cboPayStatus->currentText() : QString();
    form.payFrequency = cboFrequency->currentIndex();
    return form;
}

void frmEmployees::showPhoto() {
    // The photo follows the number of the record as loaded, not the text in the Employee No box.
    const QString number = TrimmedField(base_.EmployeeNo);
    // Only a number names a folder of Pictures; anything else finds no photo.
    const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(),
                                                         [](QChar c) { return c >= u'0' && c <= u'9'; });
    const QString name = PictureFile(number);
    QPixmap photo;
    if (digits && FileExists(name)) photo.load(DataPath(name));
    if (photo.isNull()) {
        picEmployee->clear();
        picEmployee->hide();
        lblNoPicture->show();
        return;
    }
    // Scaled to the label's size with the aspect ratio kept, so a photo is never stretched.
    picEmployee->setPixmap(photo.scaled(picEmployee->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblNoPicture->hide();
    picEmployee->show();
}

void frmEmployees::ClearEmployeeForm() {
    for (int i = 0; i < EmployeeBoxCount; ++i) {
        // The 401k label box keeps its text, and each other box gets the empty value ZeroBoxText
        // gives for it.
        if (txtEmployee[i] == nullptr || i == EmployeeBox::Label401k) continue;
        txtEmployee[i]->setText(ZeroBoxText(i));
    }
    // Neither a termination date nor the nonresident flag may carry over to the next employee.
    txtTermination->clear();
    ckNonResident->setChecked(false);
    picEmployee->clear();
    picEmployee->hide();
    lblNoPicture->show();
}

void frmEmployees::ResetEmployeeCombos() {
    // No list offers a choice the user did not make: a state or status saved unseen would
    // be wrong for every employee who does not happen to match it.
    for (QComboBox* list : {cboStates, cboStatus, cboDependents, cboPayStatus, cboFrequency})
        list->setCurrentIndex(-1);
    // Both dates start at today's date for a new or reset form.
    DTStart->setDate(Today());
    dtEffective->setDate(Today());
}

void frmEmployees::NextEmployeeNumber() {
    // A file error is reported and the box is left as it was.
    try {
        txtEmployee[EmployeeBox::EmployeeNo]->setText(
            NextEmployeeNumberText(RecordCount(EmployeeFile, EmployeeRecord::Length)));
    } catch (const FileError& error) {
        ReportFileError(error);
    }
}

// ---- Saving ----------------------------------------------------------------------------------

void frmEmployees::saveEmployee() {
    try {
        // A false result means a message has already been shown, and the form stays as it is for
        // correction.
        if (!FormToEmployee()) return;
        MakeFolders();
    } catch (const FileError& error) {
        ReportFileError(error);
        return;
    }
    cmdEmployee[EmployeeButton::Save]->setEnabled(false);
    // Rebuilding the list also resets loadedRecord_ and shown_, ending the edit.
    ShowEmployees();
}

bool frmEmployees::FormToEmployee() {
    const std::int32_t count = RecordCount(EmployeeFile, EmployeeRecord::Length);
    // RecordToSave picks the record number from the typed Employee No, the record count and the
    // loaded record. An empty result means no valid number.
    const auto record = RecordToSave(txtEmployee[EmployeeBox::EmployeeNo]->text(), count, loadedRecord_);
    if (!record) {
        MsgBox(QStringLiteral("This Employee has no valid Employee No. and cannot be saved.\r\n"
                              "Click Create New Employee, or Load an Employee for Editing, first."),
               MsgButtons::OK, SaveTitle);
        return false;
    }
    const EmployeeFormValues form = ReadForm();
    // A loaded record saves what it holds, even a pay status the lists do not offer.
    if (loadedRecord_ == 0 && !hasPayRunChoices(form)) return false;
    // The typed rate must fit the stored field: at most 10 characters, so 1234567.89 fits.
    if (!PayRateToStore(form.boxes[EmployeeBox::PayRate])) {
        MsgBox(QStringLiteral("The Pay Rate is too large to be saved.\r\n"
                              "A Pay Rate holds at most 10 characters, such as 1234567.89."),
               MsgButtons::OK, SaveTitle);
        return false;
    }
    // The saved record is built from the form, from the record as loaded (base_) and from the
    // values first shown (shown_).
    CurrentEmployee = RecordOf(form, base_, shown_);
    SaveEmployeeRecord(*record);
    return true;
}

// Names every missing choice in one message. With Marital Status and Pay Frequency missing it
// reads "Please choose the Marital Status and Pay Frequency before saving." With three missing it
// reads "A, B and C".
bool frmEmployees::hasPayRunChoices(const EmployeeFormValues& form) {
    QStringList missing;
    if (form.maritalStatus < 0) missing << QStringLiteral("Marital Status");
    if (form.dependents.isEmpty()) missing << QStringLiteral("Dependents");
    if (form.payStatus.isEmpty()) missing << QStringLiteral("Pay Status");
    if (form.payFrequency < 0) missing << QStringLiteral("Pay Frequency");
    if (missing.isEmpty()) return true;
    // Marital status and dependents are chosen in the personal frame: put it in view.
    if ((form.maritalStatus < 0 || form.dependents.isEmpty()) && fraPersonal->isHidden()) mnuPersonal_Click();
    const QString last = missing.takeLast();
    const QString names =
        missing.isEmpty() ? last : missing.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    MsgBox(QStringLiteral("Please choose the ") + names + QStringLiteral(" before saving."), MsgButtons::OK,
           SaveTitle);
    return false;
}

void frmEmployees::SaveEmployeeRecord(std::int32_t recordNumber) {
    SaveEmployee(recordNumber);
}
