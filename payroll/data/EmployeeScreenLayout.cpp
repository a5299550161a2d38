// How the employee screen is put together: its frames, boxes, lists and menus.

#include "Controls.h"
#include "DateBox.h"
#include "GridRoutines.h"
#include "frmEmployees.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The buddy ties the caption to its control, so a mnemonic marked with & in the caption moves the
// focus to that control.
QLabel* Caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// The bold font is derived from the label's own font, so the heading keeps the screen's family and
// size; the object name lets it be found by name.
QLabel* Heading(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Captions sit flush right against their fields and are centred on them in height; any field
// without a fixed size widens with the form.
QFormLayout* NewForm() {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QDateEdit* NewDatePicker(QWidget* parent, const QString& name) {
    return NewControl<DateBox>(parent, name);
}

// addItems on an empty list makes its first entry current, so the index is reset to -1 afterwards:
// the list shows no choice until one is loaded or picked.
QComboBox* NewList(QWidget* parent, const QString& name, const QStringList& entries) {
    auto* list = NewControl<QComboBox>(parent, name);
    list->addItems(entries);
    list->setCurrentIndex(-1);
    return list;
}

// A picture the user clicks. It answers the click from the moment it is made, so that
// it is a stop of the Tab key by the time the screen sets its tab order.
QLabel* NewPicture(QWidget* parent, const QString& name, QStyle::StandardPixmap pixmap, const QString& tip,
                   std::function<void()> click) {
    auto* picture = NewControl<QLabel>(parent, name);
    AnswerClick(picture, std::move(click));
    // The 32 by 32 icon sits centred in a fixed 36 by 36 label, leaving 2 pixels on each side; the
    // parent's style supplies the icon.
    picture->setPixmap(parent->style()->standardIcon(pixmap).pixmap(32, 32));
    picture->setToolTip(tip);
    picture->setCursor(Qt::PointingHandCursor);
    picture->setFixedSize(36, 36);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

// As wide as a text of the given length needs, in ordinary writing (letters of both
// cases, digits and blanks), with the box's frame and the room it keeps beside its text.
int WidthForCharacters(const QLineEdit* box, int length) {
    // The sample holds 64 characters (two alphabets, ten digits, two blanks), so its width divided
    // by 64 is the average width of one character.
    static const QString writing =
        QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
    // Multiplying before dividing keeps the fraction of the average, and adding 63 rounds up: with
    // a sample 450 pixels wide and a length of 11, (450 × 11 + 63) / 64 = 78 pixels, where the
    // exact value is about 77.3.
    const int text =
        (box->fontMetrics().horizontalAdvance(writing) * length + writing.size() - 1) / writing.size();
    // The style's frame width counts once for each side; the text margins and 4 more pixels are
    // added on top of the text and frame.
    const int frame = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return text + frame + box->textMargins().left() + box->textMargins().right() + 4;
}

// A box that only shows a value: it looks like it, and the Tab key passes it by.
void ShowOnly(QLineEdit* box) {
    // The box is read-only but can still take the focus from a click, so its text can be selected
    // and copied; its base takes the window's colour so it blends with the frame.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

} // namespace

// The central widget must be set first: the build methods pass centralWidget() as the parent of
// their frames, and it is null until then. The tab order comes last, once every control it links
// exists.
void frmEmployees::buildControls() {
    setWindowTitle(QStringLiteral("Empoyee Creation & Management"));
    auto* face = new QWidget(this);
    setCentralWidget(face);
    auto* row = new QHBoxLayout(face);
    row->addWidget(buildListSide());
    // The list side keeps its natural width, and the edit side, with a stretch of 1, takes all the
    // width left over.
    row->addWidget(buildEditSide(), 1);
    buildMenus();
    setTabOrders();
    resize(1120, 700);
}

void frmEmployees::setTabOrders() {
    // Left to right, top to bottom: the list, its buttons and the shade's picture below
    // them, the picture that lifts the shade where the shade stands, then the employee's
    // general and confidential columns, then the personal status.
    std::vector<QWidget*> order{lstEmployees, UpDown1Up, UpDown1Down};
    using namespace EmployeeBox;
    using namespace EmployeeButton;
    // The buttons go in the order they stand in the column, which is not their index order.
    for (int i : {CreateNew, Load, Save, CancelAdd, Menu, TogglePersonal})
        order.push_back(cmdEmployee[i]);
    order.insert(order.end(), {imgShade, imgHide});
    for (int i : {Name, Address, Address2, City})
        order.push_back(txtEmployee[i]);
    order.push_back(cboStates);
    for (int i : {Zip, HomePhone, CellPhone, EmergencyContact, EmergencyPhone, SSN})
        order.push_back(txtEmployee[i]);
    order.insert(order.end(), {ckNonResident, DTStart, txtTermination, dtEffective, cboPayStatus,
                               txtEmployee[PayRate], cboFrequency, txtEmployee[ExtraWithholding], cboStatus,
                               cboDependents});
    for (int i : {Insurance, ChildSupport, SupportFee, Percent401k})
        order.push_back(txtEmployee[i]);
    // Each call links one control to the next, so the list becomes one chain from lstEmployees to
    // the 401k percent box. The employee number box is not listed; ShowOnly gives it click focus
    // only, so Tab passes it anyway.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QWidget* frmEmployees::buildListSide() {
    fraEmployees = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraEmployees"));
    fraEmployees->setTitle(QStringLiteral("Employees"));
    // As wide as its list, buttons and photo need: the rest of the window is the employee's.
    fraEmployees->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(fraEmployees);

    lblNoEmployees = NewControl<QLabel>(fraEmployees, QStringLiteral("lblNoEmployees"));
    lblNoEmployees->setText(QStringLiteral("No Employee RecordsHave been Created"));
    lblNoEmployees->setWordWrap(true);
    lblNoEmployees->hide();
    column->addWidget(lblNoEmployees);

    // The style hint lets font matching fall back to another fixed-pitch font when the named
    // family is not installed.
    lstEmployees = NewControl<QListWidget>(fraEmployees, QStringLiteral("lstEmployees"));
    QFont listFont = lstEmployees->font();
    listFont.setStyleHint(QFont::Monospace);
    listFont.setFamily(QStringLiteral("DejaVu Sans Mono"));
    lstEmployees->setFont(listFont);
    column->addWidget(Caption(QStringLiteral("Click on  an Employee to Select"), lstEmployees));

    // UpDown1 only holds the two arrow buttons; the stretch under them keeps them at the top,
    // beside the first rows of the list.
    UpDown1 = NewControl<QWidget>(fraEmployees, QStringLiteral("UpDown1"));
    auto* arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    UpDown1Up = NewControl<QToolButton>(UpDown1, QStringLiteral("UpDown1_Up"));
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Up->setToolTip(QStringLiteral("Previous Employee"));
    UpDown1Down = NewControl<QToolButton>(UpDown1, QStringLiteral("UpDown1_Down"));
    UpDown1Down->setArrowType(Qt::DownArrow);
    UpDown1Down->setToolTip(QStringLiteral("Next Employee"));
    arrows->addWidget(UpDown1Up);
    arrows->addWidget(UpDown1Down);
    arrows->addStretch();
    // The list takes stretch 1 in its row, and the row takes stretch 1 in the column, so the list
    // gets the frame's spare height while the buttons and photo keep their own.
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lstEmployees, 1);
    listRow->addWidget(UpDown1);
    column->addLayout(listRow, 1);
    column->addWidget(new QLabel(QStringLiteral("Click Load Employee Button")));

    // captions[i] is the caption of button i, so this order must follow the EmployeeButton
    // numbering rather than the order in which the buttons are shown below. The array holds six
    // entries, so Count may be no more than six. Each & marks the button's Alt letter.
    static const char* const captions[] = {
        "&Menu",           "&Load Employee for Editing", "&Save Employee",
        "Cancel &Add New", "Toggle &Personal Data",      "&Create New Employee"};
    for (int i = 0; i < EmployeeButton::Count; ++i) {
        cmdEmployee[i] = NewControl<QPushButton>(fraEmployees, ControlName(QStringLiteral("cmdEmployee"), i));
        cmdEmployee[i]->setText(QString::fromLatin1(captions[i]));
    }
    using namespace EmployeeButton;
    for (int i : {CreateNew, Load, Save, CancelAdd, Menu, TogglePersonal})
        column->addWidget(cmdEmployee[i]);

    auto* photoRow = new QHBoxLayout;
    auto* photoCell = new QGridLayout;
    lblNoPicture = NewControl<QLabel>(fraEmployees, QStringLiteral("lblNoPicture"));
    lblNoPicture->setText(QStringLiteral("No Picture Found"));
    lblNoPicture->setAlignment(Qt::AlignCenter);
    lblNoPicture->setFrameShape(QFrame::Box);
    picEmployee = NewControl<QLabel>(fraEmployees, QStringLiteral("picEmployee"));
    picEmployee->setAlignment(Qt::AlignCenter);
    picEmployee->hide();
    // Both labels get the same fixed 150 by 170 size and the same grid cell, so they lie on top of
    // each other. With picEmployee hidden, "No Picture Found" shows, and swapping which one is
    // visible never moves the rest of the column.
    for (QLabel* cell : {lblNoPicture, picEmployee}) {
        cell->setFixedSize(150, 170);
        photoCell->addWidget(cell, 0, 0);
    }
    photoRow->addLayout(photoCell);
    // The click reaches mnuShade_Click only while fraHide is hidden; once the shade frame shows,
    // clicks here do nothing, and imgHide inside it hides it again.
    imgShade = NewPicture(fraEmployees, QStringLiteral("imgShade"), QStyle::SP_TitleBarShadeButton,
                          QStringLiteral("Privacy Shade"), [this] {
                              if (fraHide->isHidden()) mnuShade_Click();
                          });
    photoRow->addWidget(imgShade, 0, Qt::AlignBottom);
    photoRow->addStretch();
    column->addLayout(photoRow);
    return fraEmployees;
}

QWidget* frmEmployees::buildEditSide() {
    // The employee and YTD frames share cell (0,0) with the YTD frame hidden, so one shows in
    // place of the other. The shade frame spans both rows to cover the employee and personal
    // frames, and since it is made last it lies above them.
    auto* side = new QWidget(centralWidget());
    auto* grid = new QGridLayout(side);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(buildEmployeeFrame(), 0, 0);
    grid->addWidget(buildTaxesFrame(), 0, 0);
    grid->addWidget(buildPersonalFrame(), 1, 0);
    grid->addWidget(buildHideFrame(), 0, 0, 2, 1);
    // The empty third row takes the spare height, so the frames keep their natural height at the
    // top of the side.
    grid->setRowStretch(2, 1);
    // Frames come and go; the window keeps its shape meanwhile.
    for (QWidget* frame : {static_cast<QWidget*>(fraEmployee), static_cast<QWidget*>(fraPersonal)}) {
        QSizePolicy policy = frame->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        frame->setSizePolicy(policy);
    }
    return side;
}

// The box is made without a parent; the layout it joins gives it the frame as parent. It is stored
// in txtEmployee at once, so boxIndexOf finds it as soon as the screen's event filter starts to
// see its events.
QLineEdit* frmEmployees::newBox(int index) {
    QLineEdit* box = NewControl<QLineEdit>(nullptr, ControlName(QStringLiteral("txtEmployee"), index));
    txtEmployee[index] = box;
    const int limit = TypingLimit(index);
    // Money and percent boxes limit what is typed in their key filter, so that an amount
    // shown in currency form is never cut.
    if (limit > 0 && !IsKeyFilteredBox(index)) {
        // A limit of 11, for example, gives a box that refuses a twelfth character and is never
        // narrower than 11 average characters.
        box->setMaxLength(limit);
        // Room for the longest text the field holds.
        box->setMinimumWidth(WidthForCharacters(box, limit));
    }
    box->installEventFilter(this);
    return box;
}

QGroupBox* frmEmployees::buildEmployeeFrame() {
    fraEmployee = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraEmployee"));
    auto* grid = new QGridLayout(fraEmployee);
    grid->addWidget(Heading(QStringLiteral("General Information"), QStringLiteral("lblGeneral")), 0, 0);
    grid->addWidget(Heading(QStringLiteral("Confidential Information"), QStringLiteral("lblConfidential")), 0,
                    1);

    auto* general = NewForm();
    // Every box made through this helper gets a caption whose buddy is the box, and newBox
    // registers it under its index.
    const auto addBox = [this](QFormLayout* form, const QString& caption, int index) {
        QLineEdit* box = newBox(index);
        form->addRow(Caption(caption, box), box);
    };
    // The numbers are box indexes, laid out in screen order. No box 4 is made here, since the
    // state list takes that row, and pay rate (13) comes before the additional withholding box
    // (12).
    addBox(general, QStringLiteral("Name"), 0);
    addBox(general, QStringLiteral("Address"), 1);
    addBox(general, QStringLiteral("Apt/ PO Box etc"), 2);
    addBox(general, QStringLiteral("City"), 3);
    cboStates = NewControl<QComboBox>(fraEmployee, QStringLiteral("cboStates"));
    general->addRow(Caption(QStringLiteral("State"), cboStates), cboStates);
    addBox(general, QStringLiteral("Zip Code"), 5);
    addBox(general, QStringLiteral("Home Phone"), 6);
    addBox(general, QStringLiteral("Cell Phone"), 7);
    addBox(general, QStringLiteral("Emegency Contact"), 8);
    addBox(general, QStringLiteral("Emegency Contact No "), 9);
    grid->addLayout(general, 1, 0);

    auto* confidential = NewForm();
    addBox(confidential, QStringLiteral("Employee No."), 10);
    addBox(confidential, QStringLiteral("SSN"), 11);
    ckNonResident = NewControl<QCheckBox>(fraEmployee, QStringLiteral("ckNonResident"));
    ckNonResident->setText(QStringLiteral("Non-Resident Status"));
    confidential->addRow(ckNonResident);
    DTStart = NewDatePicker(fraEmployee, QStringLiteral("DTStart"));
    confidential->addRow(Caption(QStringLiteral("Employment Start Date"), DTStart), DTStart);
    txtTermination = NewControl<QLineEdit>(fraEmployee, QStringLiteral("txtTermination"));
    // In the mask each 9 asks for one digit and _ fills the empty places, so the box shows
    // __/__/____ with fixed slashes until a date is typed.
    txtTermination->setInputMask(QStringLiteral("99/99/9999;_"));
    // The longest caption of the column takes two lines rather than the general column's room.
    QLabel* terminationCaption = Caption(QStringLiteral("EmploymentTermination Date"), txtTermination);
    terminationCaption->setWordWrap(true);
    terminationCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    confidential->addRow(terminationCaption, txtTermination);
    dtEffective = NewDatePicker(fraEmployee, QStringLiteral("dtEffective"));
    confidential->addRow(Caption(QStringLiteral("Pay Rate Effective Date"), dtEffective), dtEffective);
    // Both pay lists start with no choice; their coupling in cboFrequency_Click and
    // cboPayStatus_Click starts only once connectControls links them.
    cboPayStatus = NewList(fraEmployee, QStringLiteral("cboPayStatus"), PayStatusEntries());
    confidential->addRow(Caption(QStringLiteral("Pay Status"), cboPayStatus), cboPayStatus);
    addBox(confidential, QStringLiteral("Pay Rate"), 13);
    cboFrequency = NewList(fraEmployee, QStringLiteral("cboFrequency"), FrequencyEntries());
    confidential->addRow(Caption(QStringLiteral("Pay Frequency"), cboFrequency), cboFrequency);
    addBox(confidential, QStringLiteral("Additional Withholding "), 12);
    grid->addLayout(confidential, 1, 1);
    // The confidential boxes hold short values (the longest an SSN of 11 characters);
    // the general column holds the long texts (names, addresses) and takes the room the
    // confidential column leaves.
    for (QLineEdit* box :
         {txtEmployee[EmployeeBox::EmployeeNo], txtEmployee[EmployeeBox::SSN],
          txtEmployee[EmployeeBox::PayRate], txtEmployee[EmployeeBox::ExtraWithholding], txtTermination})
        box->setMaximumWidth(WidthForCharacters(box, 11));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);

    // The number is the one the screen assigned or loaded: shown, never typed.
    ShowOnly(txtEmployee[EmployeeBox::EmployeeNo]);
    return fraEmployee;
}

QGroupBox* frmEmployees::buildPersonalFrame() {
    fraPersonal = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraPersonal"));
    fraPersonal->setTitle(QStringLiteral("Personal Status"));
    auto* form = NewForm();
    // Amounts and short choices: boxes of their own size rather than across the window.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    cboStatus = NewList(fraPersonal, QStringLiteral("cboStatus"), MaritalStatusEntries());
    form->addRow(Caption(QStringLiteral("Marital Status"), cboStatus), cboStatus);
    cboDependents = NewList(fraPersonal, QStringLiteral("cboDependents"), DependentsEntries());
    form->addRow(Caption(QStringLiteral("Dependents"), cboDependents), cboDependents);
    const auto addBox = [this, form](const QString& caption, int index) {
        QLineEdit* box = newBox(index);
        form->addRow(Caption(caption, box), box);
    };
    addBox(QStringLiteral("Insurance Contribution"), 28);
    addBox(QStringLiteral("Child Support Withholding"), 20);
    addBox(QStringLiteral("Child Support Fee"), 21);
    // The empty caption puts the note in the field column, right under the fee box it explains.
    form->addRow(QString(), new QLabel(QStringLiteral("(A fee for collecting Child Support)")));

    // Box 22 names the deduction; it shows its text and takes no entry.
    QLineEdit* label401k = newBox(EmployeeBox::Label401k);
    label401k->setText(QStringLiteral("401k  (% of Pay)"));
    ShowOnly(label401k);
    // Setting NoFocus after ShowOnly replaces its click focus, so not even a click puts the cursor
    // here. With no frame and right alignment, the box reads as the caption of the percent box.
    label401k->setFrame(false);
    label401k->setFocusPolicy(Qt::NoFocus);
    label401k->setAlignment(Qt::AlignRight);
    QLineEdit* percent = newBox(EmployeeBox::Percent401k);
    auto* percentRow = new QHBoxLayout;
    // The percent box takes stretch 1, so it gets the width of the row that its "(enter as nn.nn)"
    // note leaves.
    percentRow->addWidget(percent, 1);
    percentRow->addWidget(Caption(QStringLiteral("(enter as nn.nn)"), percent));
    form->addRow(label401k, percentRow);
    // The form was made without a parent, so it is set on the frame here, once all its rows are
    // in.
    fraPersonal->setLayout(form);
    return fraPersonal;
}

QGroupBox* frmEmployees::buildTaxesFrame() {
    fraTaxes = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraTaxes"));
    fraTaxes->setTitle(QStringLiteral("YTD Summary"));
    auto* grid = new QGridLayout(fraTaxes);
    // Each row pairs a caption with the index of the box that shows that total.
    struct Row {
        const char* caption;
        int box;
    };
    static const Row rows[] = {
        {"Gross Pay(YTD)", 14},
        {"Federal Withholding(YTD)", 15},
        {"Additional FIT Withholding(YTD)", 24},
        {"FICA Withholding(YTD)", 16},
        {"Medicare Withholding(YTD)", 17},
        {"State Withholding(YTD)", 18},
        {"Local Withholding(YTD)", 19},
        {"Child Support(YTD)", 25},
        {" Support Fees(YTD)", 26},
        {"Insurance (YTD)", 27},
        {"401k ( YTD)", 29},
    };
    QFormLayout* columns[] = {NewForm(), NewForm()};
    int n = 0;
    for (const Row& row : rows) {
        QLineEdit* box = newBox(row.box);
        ShowOnly(box);
        // n runs from 0 to 10 over the 11 rows. The six with n below 6, gross pay to state
        // withholding, go to the left column, and the five from local withholding to 401k go to
        // the right.
        columns[n++ < 6 ? 0 : 1]->addRow(Caption(QString::fromLatin1(row.caption), box), box);
    }
    grid->addLayout(columns[0], 0, 0, Qt::AlignTop);
    grid->addLayout(columns[1], 0, 1, Qt::AlignTop);
    grid->setRowStretch(1, 1);
    // The YTD frame starts hidden; the employee frame in the same cell shows instead.
    fraTaxes->hide();
    return fraTaxes;
}

QGroupBox* frmEmployees::buildHideFrame() {
    fraHide = NewControl<QGroupBox>(centralWidget(), QStringLiteral("fraHide"));
    fraHide->setTitle(QStringLiteral("Data Privacy Screen"));
    // The shade covers the employee's data: it is drawn over the frames beneath it.
    fraHide->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(fraHide);
    column->addStretch();
    auto* hidden = new QLabel(QStringLiteral("Hidden from View"));
    hidden->setAlignment(Qt::AlignCenter);
    QFont font = hidden->font();
    // The notice is twice the frame's usual point size, in bold.
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    hidden->setFont(font);
    column->addWidget(hidden);
    imgHide = NewPicture(fraHide, QStringLiteral("imgHide"), QStyle::SP_TitleBarUnshadeButton,
                         QStringLiteral("Lift the Privacy Shade"), [this] { fraHide->hide(); });
    column->addWidget(imgHide, 0, Qt::AlignHCenter);
    column->addStretch();
    // The shade starts hidden, so the employee data shows when the screen opens.
    fraHide->hide();
    return fraHide;
}

void frmEmployees::buildMenus() {
    // Each action is parented to the window, which owns it, and is named so it can be found by
    // name.
    const auto newAction = [this](const QString& caption, const QString& name) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        return action;
    };
    QMenu* employees = menuBar()->addMenu(QStringLiteral("Employees"));
    mnuAdd = newAction(QStringLiteral("Add New"), QStringLiteral("mnuAdd"));
    mnuW4 = newAction(QStringLiteral("Prepare W-4 Form"), QStringLiteral("mnuW4"));
    employees->addAction(mnuAdd);
    employees->addAction(mnuW4);
    QMenu* toggles = menuBar()->addMenu(QStringLiteral("Toggle Windows"));
    mnuShade = newAction(QStringLiteral("Privacy Shade"), QStringLiteral("mnuShade"));
    mnuPersonal = newAction(QStringLiteral("Personal Data"), QStringLiteral("mnuPersonal"));
    mnuTaxes = newAction(QStringLiteral("YTD Totals"), QStringLiteral("mnuTaxes"));
    toggles->addAction(mnuShade);
    toggles->addAction(mnuPersonal);
    toggles->addAction(mnuTaxes);
    // Restore Previous Value sits on the menu bar itself rather than in a menu, and starts
    // disabled; txtEmployee_GotFocus enables it and mnuRestore_Click disables it again.
    mnuRestore = newAction(QStringLiteral("Restore Previous Value"), QStringLiteral("mnuRestore"));
    mnuRestore->setEnabled(false);
    menuBar()->addAction(mnuRestore);
}

// Needs every control that buildControls makes, since each connection is made on the pointers it
// stores.
void frmEmployees::connectControls() {
    for (int i = 0; i < EmployeeButton::Count; ++i)
        connect(cmdEmployee[i], &QPushButton::clicked, this, [this, i] { cmdEmployee_Click(i); });
    // A click, or a choice made with the keys: either selects an employee to load.
    connect(lstEmployees, &QListWidget::itemClicked, this, [this] { lstEmployees_Click(); });
    connect(lstEmployees, &QListWidget::itemSelectionChanged, this, [this] { lstEmployees_Click(); });
    connect(UpDown1Up, &QToolButton::clicked, this, &frmEmployees::UpDown1_UpClick);
    connect(UpDown1Down, &QToolButton::clicked, this, &frmEmployees::UpDown1_DownClick);
    connect(mnuAdd, &QAction::triggered, this, &frmEmployees::mnuAdd_Click);
    connect(mnuW4, &QAction::triggered, this, &frmEmployees::mnuW4_Click);
    connect(mnuShade, &QAction::triggered, this, &frmEmployees::mnuShade_Click);
    connect(mnuPersonal, &QAction::triggered, this, &frmEmployees::mnuPersonal_Click);
    connect(mnuTaxes, &QAction::triggered, this, &frmEmployees::mnuTaxes_Click);
    connect(mnuRestore, &QAction::triggered, this, &frmEmployees::mnuRestore_Click);
    // currentIndexChanged also fires when code sets the index. Choosing Daily frequency sets pay
    // status to Daily, and that handler sets frequency to Daily again; that index is already
    // current, so no further signal comes and the two lists settle.
    connect(cboFrequency, &QComboBox::currentIndexChanged, this, &frmEmployees::cboFrequency_Click);
    connect(cboPayStatus, &QComboBox::currentIndexChanged, this, &frmEmployees::cboPayStatus_Click);
    // Typing a name is what makes a new employee worth saving.
    connect(txtEmployee[EmployeeBox::Name], &QLineEdit::textEdited, this, [this] {
        cmdEmployee[EmployeeButton::Save]->setEnabled(true);
        cmdEmployee[EmployeeButton::CancelAdd]->setEnabled(true);
    });
    for (int i = 0; i < EmployeeBoxCount; ++i) {
        // Only the boxes that IsKeyFilteredBox picks get the decimal key filter and the whole-text
        // selection on focus.
        if (txtEmployee[i] == nullptr || !IsKeyFilteredBox(i)) continue;
        new DecimalKeyFilter(txtEmployee[i]);
        // The screen's own key-down rules (emptying a zero amount) run before the key is checked.
        txtEmployee[i]->installEventFilter(this);
        SelectWholeTextOnFocus(txtEmployee[i]);
    }
}
