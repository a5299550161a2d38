/*
 * Builds and runs the screen that prints a blank new-employee summary form for a new hire to fill
 * in, and opens the IRS W-4 page. The constructor lays out the notes, an optional "return to" line
 * and two buttons, and Form_Load refills the return-to choices on each load. The Print button
 * passes printPage to RunPrintJob. printPage prints the title, then headings, labelled blank lines
 * and yes/no lines through the helpers above, and the return-to text last when its box is ticked.
 * All printing goes to the one Printer that ThePrinter returns, so each helper leaves its font and
 * position for the next.
 */
#include "frmNewEmployee.h"

#include "Controls.h"
#include "Dialogs.h"
#include "MainMenu.h"
#include "PrintRoutines.h"
#include "Printer.h"
#include "Suppliers.h"
#include "WebPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString W4Title = QStringLiteral("On-Line W-4");

// The label gets its parent when a layout adds it to a widget.
QLabel* Note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Sets the 12-point heading font, which the next field group replaces, and prints the heading
// followed by an empty line.
void PrintHeading(const QString& text) {
    SetPrintFont(12, true, true);
    SetPrintPosition(1.0f, 0);
    ThePrinter().print(text);
    ThePrinter().print();
}

// The label stays on the current line so that the blank rule starts 3.5 units in on the same line.
void PrintFieldLine(const QString& label) {
    SetPrintPosition(1.0f, 0);
    ThePrinter().printSameLine(label);
    PrintBlankLine(3.5f, 60);
}

// Same layout as a field line, with the fixed "Circle YES or NO" text in place of a rule.
void PrintCircleLine(const QString& label) {
    SetPrintPosition(1.0f, 0);
    ThePrinter().printSameLine(label);
    SetPrintPosition(3.5f, 0);
    ThePrinter().print(QStringLiteral("Circle   YES   or   NO"));
    ThePrinter().print();
}

// One font for the whole group. PrintBlankLine restores the size it changes, so each label uses
// this font.
void PrintFieldLines(std::initializer_list<const char*> labels) {
    SetPrintFont(10, true, false);
    for (const char* label : labels)
        PrintFieldLine(QString::fromLatin1(label));
}

} // namespace

// Prints count underscores at x and ends the line, followed by one empty line.
void PrintBlankLine(float x, int count) {
    SetPrintPosition(x, 0);
    Printer& printer = ThePrinter();
    const QString line(count, u'_');
    // A line that would run off the page prints smaller, half a point at a time, until it
    // fits; the line spacing stays that of the form's font.
    const double size = printer.fontSize();
    while (printer.currentX() + printer.textWidth(line) > PrintReach() && printer.fontSize() > 1)
        printer.setFontSize(printer.fontSize() - 0.5);
    printer.printSameLine(line);
    // The size is restored before the line ends, so the advance to the next line uses the form's
    // font.
    printer.setFontSize(size);
    printer.print();
    printer.print();
}

frmNewEmployee::frmNewEmployee() : Screen(QStringLiteral("frmNewEmployee"), QStringLiteral("Payroll")) {
    setWindowTitle(QStringLiteral("New Employee"));
    auto* face = new QWidget(this);
    setCentralWidget(face);
    auto* column = new QVBoxLayout(face);

    auto* worksheet = new QGroupBox(face);
    auto* sheet = new QVBoxLayout(worksheet);
    sheet->addWidget(Note(QStringLiteral("Create a blank New Employee Form")));
    sheet->addWidget(Note(QStringLiteral("The Blank Form will be prepared by the Employee")));
    sheet->addWidget(Note(QStringLiteral("Use the completed form to create a New Employee Record")));
    sheet->addSpacing(8);
    sheet->addWidget(Note(QStringLiteral("You can add Return to Info:")));
    ckReturn = NewControl<QCheckBox>(worksheet, QStringLiteral("ckReturn"));
    ckReturn->setText(QStringLiteral("Check this Box to Add Return Info"));
    sheet->addWidget(ckReturn);
    auto* returnCaption = Note(QStringLiteral("Select or Enter Return to Info"));
    sheet->addWidget(returnCaption);
    cboReturnto = NewControl<QComboBox>(worksheet, QStringLiteral("cboReturnto"));
    cboReturnto->setEditable(true);
    cboReturnto->lineEdit()->setPlaceholderText(QStringLiteral("Return To Info"));
    SelectWholeTextOnFocus(cboReturnto->lineEdit());
    cboReturnto->setToolTip(QStringLiteral("Return To Info"));
    returnCaption->setBuddy(cboReturnto);
    sheet->addWidget(cboReturnto);
    sheet->addSpacing(8);
    sheet->addWidget(Note(QStringLiteral("Create Multiple forms using the Print Selection Screen ")));
    column->addWidget(worksheet);

    auto* w4 = new QGroupBox(face);
    auto* w4Notes = new QVBoxLayout(w4);
    w4Notes->addWidget(Note(QStringLiteral("To prepare a W-4 Form  for a new employee,")));
    w4Notes->addWidget(Note(QStringLiteral("Click (Menu above) Prepare W-4 Form")));
    w4Notes->addWidget(Note(QStringLiteral("You can Print the W-4 Form after completing it")));
    column->addWidget(w4);

    auto* buttons = new QHBoxLayout;
    // captions[i] labels button i, so this order follows the NewEmployeeButton values.
    static const char* const captions[] = {"&Menu", "&Print a Blank Form"};
    for (int i = 0; i < NewEmployeeButton::Count; ++i) {
        cmdNewEmp[i] = NewControl<QPushButton>(face, ControlName(QStringLiteral("cmdNewEmp"), i));
        cmdNewEmp[i]->setText(QString::fromLatin1(captions[i]));
        connect(cmdNewEmp[i], &QPushButton::clicked, this, [this, i] { cmdNewEmp_Click(i); });
    }
    // The layout order differs from the index order, with Print on the left and Menu on the right,
    // so the tab order is set explicitly below.
    buttons->addWidget(cmdNewEmp[NewEmployeeButton::PrintForm]);
    buttons->addStretch();
    buttons->addWidget(cmdNewEmp[NewEmployeeButton::Menu]);
    column->addLayout(buttons);
    column->addStretch();
    QWidget::setTabOrder(ckReturn, cboReturnto);
    QWidget::setTabOrder(cboReturnto, cmdNewEmp[NewEmployeeButton::PrintForm]);
    QWidget::setTabOrder(cmdNewEmp[NewEmployeeButton::PrintForm], cmdNewEmp[NewEmployeeButton::Menu]);

    mnuW4 = new QAction(QStringLiteral("Prepare W-4 Form"), this);
    mnuW4->setObjectName(QStringLiteral("mnuW4"));
    menuBar()->addAction(mnuW4);
    connect(mnuW4, &QAction::triggered, this, &frmNewEmployee::mnuW4_Click);
    resize(520, 400);
}

// Clearing first keeps repeated loads from adding the two choices twice. The list is editable, so
// the user may also type any other text.
void frmNewEmployee::Form_Load() {
    cboReturnto->clear();
    cboReturnto->addItem(QStringLiteral("Return Completed Form to the Office"));
    cboReturnto->addItem(QStringLiteral("Return Completed Form to your Supervisor"));
    cboReturnto->setCurrentIndex(0);
}

void frmNewEmployee::cmdNewEmp_Click(int index) {
    // The main menu is shown before this screen unloads.
    if (index == NewEmployeeButton::Menu) {
        ShowMainMenu();
        Unload();
    } else if (index == NewEmployeeButton::PrintForm) {
        PrintNewEmployeeForm();
    }
}

void frmNewEmployee::mnuW4_Click() {
    // Anything but Yes leaves without opening the page.
    if (MsgBox(QStringLiteral("Click YES to Prepare a W-4 Form On-line"), MsgButtons::YesNo, W4Title) !=
        MsgAnswer::Yes)
        return;
    MsgBox(QStringLiteral("Connection may take some time"), MsgButtons::OK, W4Title);
    ConnecttoInternet(Pages::IrsW4);
}

void frmNewEmployee::PrintNewEmployeeForm() {
    RunPrintJob([this] { printPage(); });
}

void frmNewEmployee::printPage() {
    // The user picks the printer before the page is set to portrait.
    ShowPrinterDialog();
    SetupPrinter(QStringLiteral("Portrait"));
    Printer& printer = ThePrinter();

    SetPrintFont(14, true, true);
    printer.print();
    const QString title = QStringLiteral("New Employee Summary");
    // Centres the title: x is half the page's scale width minus half the title's width.
    printer.setCurrentX(printer.scaleWidth() / 2 - printer.textWidth(title) / 2);
    printer.print(title);
    printer.print();
    printer.print();

    PrintHeading(QStringLiteral("Personal Information"));
    PrintFieldLines(
        {"Name", "Address", "Apt (etc)", "City", "State", "Zip Code", "Home Phone", "Cell Phone"});
    printer.print();
    PrintHeading(QStringLiteral("Emegency Contact Information"));
    PrintFieldLines({"Emegency Contact (Name)", "Emegency Contact (Number)"});
    printer.print();
    PrintHeading(QStringLiteral("Withholding Information"));
    PrintFieldLines({"Social Security No"});
    PrintCircleLine(QStringLiteral("US Citizen"));
    PrintFieldLines({"Marital Status", "Total Dependents to Claim"});
    PrintCircleLine(QStringLiteral("Participate in 401k Plan"));
    PrintCircleLine(QStringLiteral("Participate in Insurance Plan"));

    // Prints whatever the list's edit line holds, including typed text, two lines below the last
    // field.
    if (ckReturn->isChecked()) {
        SetPrintFont(12, true, false);
        printer.print();
        printer.print();
        SetPrintPosition(1.0f, 0);
        printer.print(cboReturnto->currentText());
    }
    // Ends the page and sends the job to the printer.
    printer.endDoc();
}
