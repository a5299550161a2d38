/*
 * The labels program's main screen, which loads customer, statement, employee, vendor and contract
 * data into its lists and prints the chosen entries as labels. Each tab is switched on only by a
 * loader that read its file. The selection of the accounts list is the customer mailing list: the
 * search buttons and statement names add rows to it, and the recipients frame lists it. Row i of
 * each list shows entry i of customers_, employees_ or vendors_, and SelectedOf depends on that.
 * Continue gathers the selections, the copy counts, startPosition_ (set by clicking a label
 * position) and business_ into one run request, and can print a business return sheet first.
 */
#include "frmMain.h"

#include "DataFileNames.h"
#include "DataFiles.h"
#include "Dates.h"
#include "Dialogs.h"
#include "FileErrors.h"
#include "Printer.h"
#include "SiblingRecords.h"
#include "Suppliers.h"
#include "Tessaly.h"
#include "WebPage.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace labels {

namespace {

// Lists hold thousands of entries: a selection changes in one step of the list's selection
// model, never entry by entry (each step costs time in proportion to what is selected).
void SelectAll(QListWidget* list, bool selected) {
    if (selected)
        list->selectAll();
    else
        list->clearSelection();
}

bool AnySelected(const QListWidget* list) {
    // True when at least one row is selected, asked of the selection model without visiting the
    // items.
    return list->selectionModel()->hasSelection();
}

// One flag an entry: whether it is selected.
std::vector<bool> SelectionFlags(const QListWidget* list) {
    // One flag for each row, all false to begin with. Each selection range marks its rows: ranges
    // 2–4 and 7–7 in a 10-row list set rows 2, 3, 4 and 7.
    std::vector<bool> flags(size_t(list->count()), false);
    for (const QItemSelectionRange& range : list->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            flags[size_t(row)] = true;
    return flags;
}

// Adds the entries (indexes of the list) to its selection.
void SelectRows(QListWidget* list, const std::vector<int>& rows) {
    // With nothing to add, the current selection stays as it is and is not rebuilt.
    if (rows.empty()) return;
    // Starts from the rows already selected, so the new rows are added to the selection and do not
    // replace it.
    std::vector<bool> flags = SelectionFlags(list);
    for (int row : rows)
        flags[size_t(row)] = true;
    // The whole selection as runs of neighbouring entries, set anew: adding to scattered
    // ranges costs the model time in proportion to the ranges it already holds.
    QItemSelection selection;
    // Each run of true flags becomes one range. For flags F T T F T, the inner loop carries row
    // from 1 to 2, giving range 1–2. The loop's ++row then passes over row 3, and row 4 gives
    // range 4–4.
    for (size_t row = 0; row < flags.size(); ++row) {
        if (!flags[row]) continue;
        const size_t first = row;
        while (row + 1 < flags.size() && flags[row + 1])
            ++row;
        selection.append(QItemSelectionRange(list->model()->index(int(first), 0), list->model()->index(int(row), 0)));
    }
    // The new selection already holds the old rows. Clearing first means the Select below sets
    // exactly these ranges and does not merge them with the old ones.
    list->clearSelection();
    list->selectionModel()->select(selection, QItemSelectionModel::Select);
}

// Keeps the entries whose rows are selected, in row order. The bound on both sizes skips list rows
// that have no entry and entries that have no row.
template <class T> std::vector<T> SelectedOf(const QListWidget* list, const std::vector<T>& entries) {
    std::vector<T> chosen;
    const std::vector<bool> flags = SelectionFlags(list);
    for (size_t i = 0; i < flags.size() && i < entries.size(); ++i)
        if (flags[i]) chosen.push_back(entries[i]);
    return chosen;
}

// The same selection as SelectedOf, with each entry turned into printable lines by its label().
std::vector<LabelLines> SelectedLabels(const QListWidget* list, const std::vector<NamedAddress>& entries) {
    std::vector<LabelLines> labels;
    for (const NamedAddress& entry : SelectedOf(list, entries))
        labels.push_back(entry.label());
    return labels;
}

// Replaces the list's contents: earlier rows, and their selection with them, are removed first.
void FillList(QListWidget* list, const QStringList& texts) {
    list->clear();
    list->addItems(texts);
}

// Names in vector order, so that row i of the filled list stands for entries[i].
QStringList Names(const std::vector<NamedAddress>& entries) {
    QStringList names;
    for (const NamedAddress& entry : entries)
        names.append(entry.name);
    return names;
}

} // namespace

// ---- Load ------------------------------------------------------------------------------------

void frmMain::Form_Load() {
    // Every tab from BusinessTab up to TabCount is switched off, and then General is switched back
    // on. Each loader below switches its own tab on only after its data is read, so a tab whose
    // data does not read stays off.
    for (int tab = BusinessTab; tab < TabCount; ++tab)
        SSTab1->setTabEnabled(tab, false);
    SSTab1->setTabEnabled(GeneralTab, true);
    // Each copies list offers 0 to 10. CopiesOf takes the current row as the count, so row 1 makes
    // one copy the default.
    for (QListWidget* copies : lstLabelsNeeded) {
        copies->clear();
        for (int n = 0; n <= 10; ++n)
            copies->addItem(QString::number(n));
        copies->setCurrentRow(1);
    }
    ClearGeneralLines();
    // The button that switches between the billing and services frames is shown only when both the
    // contract file and the cycle file exist.
    Command1[12]->setVisible(FileExists(ContractInfoFile) && FileExists(CycleInfoFile));
    // A file that is there but cannot be read is told, and leaves its tab off; the
    // others load as they can.
    if (FileExists(CustomerDataFile)) ReportFileErrors([this] { LoadCustomerList(); });
    // LoadStatementNames ends by selecting every statement name (Command1_Click(0)).
    if (FileExists(StatementFile)) ReportFileErrors([this] { LoadStatementNames(); });
    if (FileExists(EmployeeFile)) ReportFileErrors([this] { LoadEmployeeList(); });
    // Reads customers_ (for contract addresses and cycles), so it must run after LoadCustomerList
    // has filled it.
    CheckContractFiles();
    // Unlike the loaders above, these two run whether or not their file exists. Each returns
    // without switching on its tab when it reads nothing.
    ReportFileErrors([this] { LoadBusinessData(); });
    ReportFileErrors([this] { LoadVendorList(); });
    SSTab1->setCurrentIndex(InstructionsTab);
}

// The list is cleared first, so a failed read leaves it empty and its tab off.
void frmMain::LoadEmployeeList() {
    lstEmployees->clear();
    const auto employees = ReadEmployeeAddresses();
    if (!employees) return;
    SSTab1->setTabEnabled(EmployeeTab, true);
    // The entries are kept beside the list so that a selected row can be mapped back to its
    // address.
    employees_ = *employees;
    FillList(lstEmployees, Names(employees_));
}

void frmMain::LoadCustomerList() {
    lstAccounts->clear();
    auto customers = ReadCustomers();
    if (!customers) return;
    SSTab1->setTabEnabled(CustomerTab, true);
    // The entries are moved in, and their display names fill lstAccounts row for row.
    customers_ = std::move(*customers);
    QStringList names;
    for (const CustomerEntry& customer : customers_)
        names.append(customer.displayName);
    FillList(lstAccounts, names);
}

void frmMain::LoadStatementNames() {
    lstStatementNames->clear();
    const auto names = ReadStatementNames();
    if (!names) return;
    SSTab1->setTabEnabled(StatementTab, true);
    FillList(lstStatementNames, *names);
    Command1_Click(0);
}

void frmMain::CheckContractFiles() {
    // Without the contract file, the services frame and the second-address option are hidden.
    // RunRequest then ignores the second-address box.
    const bool contracts = FileExists(ContractInfoFile);
    fraServices->setVisible(contracts);
    ck2ndAddress->setVisible(contracts);
    if (contracts) {
        // A service list that cannot be read leaves lstServices empty, through value_or.
        ReportFileErrors([this] { FillList(lstServices, ReadServiceNames().value_or(QStringList())); });
        LoadFrequencyLists();
        ReportFileErrors([this] { AddContractAddresses(customers_); });
    }
    // Cycles are added to the customers even when there is no contract file.
    ReportFileErrors([this] { AddCycles(customers_); });
}

void frmMain::LoadFrequencyLists() {
    // The row number, not the text, is what billingCycleSearch passes to BillingCycleMatches, so
    // this order must match what that function expects.
    FillList(lstFrequency, {QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Semi-Annually"),
                            QStringLiteral("Annually"), QStringLiteral("All")});
    lstFrequency->setCurrentRow(0);
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months.append(QLocale().standaloneMonthName(m));
    FillList(lstMonth, months);
    // Row 0 is January, so the current month's row is month − 1 (for example, March selects row
    // 2).
    lstMonth->setCurrentRow(Today().month() - 1);
}

void frmMain::LoadBusinessData() {
    // A damaged business file would print its junk as every label's sender.
    if (FileExists(BusinessDataFile) && !ReadsWhole(DataPath(BusinessDataFile))) {
        // Returns with the Business tab still off and the boxes left as they were.
        ReportShortFile(BusinessDataFile);
        return;
    }
    // A sender record that cannot be read also leaves the tab off.
    if (!ReadSenderData()) return;
    SSTab1->setTabEnabled(BusinessTab, true);
    business_ = SenderLabel();
    LimitStateBox(optStyle[1]->isChecked());
    // business_ is indexed in this order: name, address, PO box, city, state, zip. LimitStateBox
    // and optStyle_Click depend on index 4 being the state.
    const std::array<QLineEdit*, 6> boxes = {txtName, txtAddress, txtPOBox, txtCity, txtSt, txtZip};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(business_[i]);
}

// The state box takes two characters in the USA style, but shows the state as stored
// (and as the labels print it) when that is longer: the box never cuts it.
void frmMain::LimitStateBox(bool international) {
    const QString& stored = business_[4];
    // 32767 is QLineEdit's default maximum length, so the international style has no practical
    // limit. In the USA style the limit is 2, or the stored text's length when that is longer: a
    // stored "Ont." allows 4.
    txtSt->setMaxLength(international ? 32767 : std::max(2, int(stored.size())));
    txtSt->setMinimumWidth(international ? txtCity->minimumWidth() : 0);
    const QFontMetrics metrics = txtSt->fontMetrics();
    // The width is whichever is wider: four W's, or the stored state plus two W's.
    txtSt->setMaximumWidth(international
                               ? QWIDGETSIZE_MAX
                               : std::max(metrics.horizontalAdvance(u'W') * 4,
                                          metrics.horizontalAdvance(stored + QStringLiteral("WW"))));
}

void frmMain::LoadVendorList() {
    lstVendors->clear();
    const auto vendors = ReadVendorAddresses();
    if (!vendors) return;
    SSTab1->setTabEnabled(VendorTab, true);
    vendors_ = *vendors;
    FillList(lstVendors, Names(vendors_));
}

// ---- Buttons -----------------------------------------------------------------------------------

void frmMain::Command1_Click(int index) {
    switch (index) {
    case 0: SelectAll(lstStatementNames, true); break;
    case 1: SelectAll(lstStatementNames, false); break;
    case 2:
        fraSearch->show();
        txtSearchfor->setFocus();
        fraRecipients->hide();
        break;
    case 3:
    case 4:
        // Index 3 selects every account and 4 clears them. The recipients frame is hidden because
        // its copy of the selection would be out of date.
        SelectAll(lstAccounts, index == 3);
        fraRecipients->hide();
        break;
    case 5: fraSearch->hide(); break;
    case 6: criteriaSearch(); break;
    case 7:
    case 8: SelectAll(lstVendors, index == 7); break;
    case 9:
        // Hidden, not merely out of sight on another tab.
        fraRecipients->setHidden(!fraRecipients->isHidden());
        // The list is rebuilt each time the frame opens, so it shows the selection as it is now.
        if (!fraRecipients->isHidden()) ShowRecipients();
        break;
    case 10: contractServiceSearch(); break;
    case 11: clearAllRecipients(); break;
    case 12:
        // The services frame is shown exactly when the billing frame is hidden, so the two frames
        // take turns.
        fraBilling->setHidden(!fraBilling->isHidden());
        fraServices->setHidden(!fraBilling->isHidden());
        break;
    case 13: deleteSelectedRecipient(); break;
    case 14: billingCycleSearch(); break;
    case 15: loadStatementSelection(); break;
    case 16: fraRecipients->hide(); break;
    case 17:
    // In this pair 18 selects and 17 clears, the reverse of the order in the other pairs.
    case 18: SelectAll(lstEmployees, index == 18); break;
    default: break;
    }
}

void frmMain::ShowRecipients() {
    QStringList recipients;
    // The recipients are the selected account rows, in list order, by their displayed text.
    const std::vector<bool> flags = SelectionFlags(lstAccounts);
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) recipients.append(lstAccounts->item(int(i))->text());
    FillList(lstRecipients, recipients);
}

void frmMain::startSearch() {
    // When ckReset is checked, each search starts from an empty selection. Otherwise SelectRows
    // adds the matches to what is already selected.
    if (ckReset->isChecked()) SelectAll(lstAccounts, false);
}

void frmMain::criteriaSearch() {
    if (txtSearchfor->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Enter some search Criteria"));
        txtSearchfor->setFocus();
        return;
    }
    startSearch();
    SearchField field = SearchField::ContractService;
    // The first checked option picks the field, and its index is cast to SearchField, so the
    // options must be in the enum's order. With none checked, ContractService is used.
    for (int k = 0; k < SearchOptionCount; ++k)
        if (optSearch[size_t(k)]->isChecked()) {
            field = static_cast<SearchField>(k);
            break;
        }
    std::vector<int> found;
    for (size_t i = 0; i < customers_.size(); ++i)
        if (SearchMatches(customers_[i], field, txtSearchfor->text())) found.push_back(int(i));
    SelectRows(lstAccounts, found);
    fraSearch->hide();
}

void frmMain::contractServiceSearch() {
    startSearch();
    const QListWidgetItem* service = lstServices->currentItem();
    // Only a current service that is also selected counts as criteria.
    if (service == nullptr || !service->isSelected()) {
        MsgBox(QStringLiteral("Enter some search Criteria"));
        return;
    }
    // Qt does not let an auto-exclusive radio button be unchecked directly. Exclusivity is turned
    // off around setChecked(false) so that every option ends up unchecked.
    for (QRadioButton* option : optSearch) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    std::vector<int> found;
    for (size_t i = 0; i < customers_.size(); ++i)
        if (SearchMatches(customers_[i], SearchField::ContractService, service->text())) found.push_back(int(i));
    SelectRows(lstAccounts, found);
    fraSearch->hide();
}

void frmMain::billingCycleSearch() {
    // Read now: the billing program may have changed the cycles since the screen loaded.
    std::vector<CycleRecord> cycles;
    // When the read fails, ReportFileErrors returns false and the search stops before the
    // selection is touched.
    if (!ReportFileErrors([&cycles] { cycles = ReadCycles().value_or(std::vector<CycleRecord>()); })) return;
    startSearch();
    const int frequency = lstFrequency->currentRow();
    const int month = lstMonth->currentRow();
    std::vector<int> found;
    // Cycle record n is taken to belong to account row n. The loop stops at whichever runs out
    // first.
    for (size_t n = 0; n < cycles.size() && int(n) < lstAccounts->count(); ++n)
        if (BillingCycleMatches(cycles[n], frequency, month)) found.push_back(int(n));
    SelectRows(lstAccounts, found);
    fraSearch->hide();
}

void frmMain::clearAllRecipients() {
    if (AskToDiscard(QStringLiteral("This will remove ALL Recipients\r\nfrom the Mailing List"),
                     QStringLiteral("Delete ALL")) != MsgAnswer::Yes)
        return;
    // The mailing list is the selection, so clearing the selection empties the recipients.
    SelectAll(lstAccounts, false);
    ShowRecipients();
}

void frmMain::deleteSelectedRecipient() {
    if (AskToDiscard(QStringLiteral("This will remove the current Recipient\r\nfrom the Mailing List"),
                     QStringLiteral("Delete Recipient")) != MsgAnswer::Yes)
        return;
    const QListWidgetItem* chosen = lstRecipients->currentItem();
    if (chosen != nullptr) {
        // Every account row with the same text is deselected, so duplicate names all leave
        // together.
        for (int i = 0; i < lstAccounts->count(); ++i)
            if (lstAccounts->item(i)->text() == chosen->text()) lstAccounts->item(i)->setSelected(false);
    }
    ShowRecipients();
}

void frmMain::loadStatementSelection() {
    QStringList names;
    for (const QListWidgetItem* item : lstStatementNames->selectedItems())
        names.append(item->text());
    // StatementMatches gives the customer indexes (account rows) for the selected statement names.
    const std::vector<int> matches = StatementMatches(customers_, names);
    SelectRows(lstAccounts, matches);
    // An open recipient list shows the customers just added.
    if (!fraRecipients->isHidden()) ShowRecipients();
    // The statement file is deleted only after its names have been applied to the selection.
    if (ckDeleteStatementList->isChecked()) ReportFileErrors([] { DeleteDataFile(StatementFile); });
    // Changes to the Customer tab only when at least one customer was added.
    if (!matches.empty()) SSTab1->setCurrentIndex(CustomerTab);
}

// ---- Other controls ------------------------------------------------------------------------------

void frmMain::ckMailingSet_Click() {
    // Return labels require a mailing set: unchecking the set also unchecks the return label.
    if (!ckMailingSet->isChecked()) ckReturnLabel->setChecked(false);
}

void frmMain::ckReturnLabel_Click() {
    // The reverse coupling: checking the return label checks the mailing set.
    if (ckReturnLabel->isChecked()) ckMailingSet->setChecked(true);
}

void frmMain::cmdGeneral_Click() {
    // Row 0 means zero general copies.
    lstLabelsNeeded[GeneralCopies]->setCurrentRow(0);
    txtGeneral[0]->setFocus();
}

void frmMain::optSearch_Click() {
    txtSearchfor->clear();
    txtSearchfor->setFocus();
}

void frmMain::optStyle_Click(int index) {
    const bool international = index == 1;
    lblAddress[3]->setText(international ? QStringLiteral("Address 3") : QStringLiteral("City"));
    lblAddress[4]->setText(international ? QStringLiteral("Address 4") : QStringLiteral("State"));
    if (international) txtZip->clear();
    txtZip->setVisible(!international);
    lblAddress[5]->setVisible(!international);
    LimitStateBox(international);
    txtSt->setText(business_[4]);
}

void frmMain::mnuLabels_Click() {
    if (MsgBox(QStringLiteral("30 to a Page Mailing Labels\r\nClick Yes to connect to a Supplier"), MsgButtons::YesNo,
               QStringLiteral("Order Paper")) == MsgAnswer::Yes)
        ConnecttoInternet(Pages::AddressLabels);
}

void frmMain::cmdLabel_Click() {
    EndProgram();
}

void frmMain::ClearGeneralLines() {
    for (QLineEdit* line : txtGeneral)
        line->clear();
}

void frmMain::txtPrintLabel_Click(int index) {
    // Only the clicked position is highlighted in green. Its index becomes the run's start
    // position.
    for (size_t i = 0; i < txtPrintLabel.size(); ++i)
        txtPrintLabel[i]->setStyleSheet(int(i) == index ? QStringLiteral("background-color: #00ff00;")
                                                        : QStringLiteral("background-color: #ffffff;"));
    startPosition_ = index;
}

void frmMain::ckReturn_Click() {
    lblFullSheet->setVisible(ckReturn->isChecked());
}

// ---- Printing ------------------------------------------------------------------------------------

int frmMain::CopiesOf(Copies list) const {
    // No current row (−1) counts as zero copies.
    const int row = lstLabelsNeeded[list]->currentRow();
    return row < 0 ? 0 : row;
}

AddressStyle frmMain::Style() const {
    // Any state other than the USA option checked gives International.
    return optStyle[0]->isChecked() ? AddressStyle::USA : AddressStyle::International;
}

LabelRunRequest frmMain::RunRequest() const {
    LabelRunRequest r;
    r.start = startPosition_;
    // Customers go in as whole entries, while employees and vendors go in as label lines.
    r.customers = SelectedOf(lstAccounts, customers_);
    r.employees = SelectedLabels(lstEmployees, employees_);
    r.vendors = SelectedLabels(lstVendors, vendors_);
    for (size_t i = 0; i < txtGeneral.size(); ++i)
        r.general[i] = txtGeneral[i]->text();
    r.business = business_;
    r.customerCopies = CopiesOf(CustomerCopies);
    r.employeeCopies = CopiesOf(EmployeeCopies);
    r.vendorCopies = CopiesOf(VendorCopies);
    r.generalCopies = CopiesOf(GeneralCopies);
    r.mailingSet = ckMailingSet->isChecked();
    r.returnLabel = ckReturnLabel->isChecked();
    // The second address counts only while its box is visible, which means the contract file is
    // present.
    r.secondAddress = !ck2ndAddress->isHidden() && ck2ndAddress->isChecked();
    return r;
}

PrintOutcome frmMain::PrintBusinessLabelSheet() {
    const PrintOutcome outcome = RunPrintJob([this] { PrintLabelJobs(PlanBusinessSheet(business_), Style()); });
    // Unchecking Return after a printed sheet keeps the next Continue from printing the sheet
    // again.
    if (outcome == PrintOutcome::Printed) ckReturn->setChecked(false);
    return outcome;
}

PrintOutcome frmMain::PrintLabelRun() {
    const LabelRunRequest request = RunRequest();
    return RunPrintJob([&] { PrintLabelJobs(PlanLabelRun(request), Style()); });
}

void frmMain::cmdContinue_Click() {
    const LabelRunRequest request = RunRequest();
    // Return labels are wanted either for the full return sheet or for a mailing set that has
    // customers and at least one copy of each.
    const bool sendersWanted = ckReturn->isChecked() || (request.mailingSet && !request.customers.empty() &&
                                                         request.customerCopies > 0);
    // Without the business record the return labels would go out blank: none of them
    // prints (the run leaves them out) and the rest of the run goes on.
    const bool noSender = sendersWanted && IsBlankLabel(business_);
    if (noSender)
        MsgBox(
            QStringLiteral("Return labels need your business name and address, and the business record could "
                           "not be read. No return labels will be printed."),
            MsgButtons::OK, QStringLiteral("Return Labels"));
    // A cancelled or failed business sheet ends the print: nothing more is printed.
    if (!noSender && ckReturn->isChecked() && PrintBusinessLabelSheet() != PrintOutcome::Printed) return;
    // The labels left on the sheet are LabelsPerSheet − startPosition_. For example, starting at
    // position 5 leaves five fewer than a full sheet.
    if (LabelsNeeded(request) > LabelsPerSheet - startPosition_)
        MsgBox(QStringLiteral("Additional Blank Label Forms are needed"), MsgButtons::OK,
               QStringLiteral("Add More Labels"));
    // Selections stay when nothing printed, so the user can try again.
    if (PrintLabelRun() == PrintOutcome::Printed && ckClear->isChecked()) ClearAllSelections();
}

void frmMain::ClearAllSelections() {
    // Only vendors and accounts are cleared here. Employee selections and copy counts stay.
    ckReturn->setChecked(false);
    if (AnySelected(lstVendors)) SelectAll(lstVendors, false);
    if (AnySelected(lstAccounts)) SelectAll(lstAccounts, false);
    ClearGeneralLines();
}

} // namespace labels
