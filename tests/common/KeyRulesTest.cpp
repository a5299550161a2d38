/*
 * Drives a small screen with keyboard events and checks three things: every control that answers a
 * mouse click also answers the matching key, Tab reaches each of those controls, and pasted text
 * loses its control characters. Each case builds a fresh KeyScreen, gives one control focus, runs
 * that case's setup, presses one key, and then compares the screen's log and entry box with the
 * expected values. The log is the only shared state. Every handler the screen wires up appends one
 * line to it, so an expected empty log means no click or choice was answered.
 */
#include "Controls.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "Screen.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// One of each control that answers a click, each writing what it did to the log.
class KeyScreen : public Screen {
public:
    // Each control that answers a click appends its own line to log. The grid's handler also moves
    // focus to the entry box when column 2 is clicked.
    KeyScreen() : Screen(QStringLiteral("frmKeys"), QStringLiteral("Payroll")) {
        auto* face = new QWidget(this);
        setCentralWidget(face);
        auto* column = new QVBoxLayout(face);
        picture = new QLabel(QStringLiteral("logo"), face);
        AnswerClick(picture, [this] { log << QStringLiteral("picture"); });
        button = new QPushButton(QStringLiteral("Go"), face);
        connect(button, &QPushButton::clicked, this, [this] { log << QStringLiteral("button"); });
        list = new QListWidget(face);
        list->addItems({QStringLiteral("1stQ"), QStringLiteral("2ndQ"), QStringLiteral("3rdQ")});
        AnswerChoice(list, [this](int row) { log << QStringLiteral("choice %1").arg(row); });
        grid = new FlexGrid(face);
        grid->setFormatString(QStringLiteral("^Pay|<Employee|>Hours"));
        grid->setRows(3);
        // The cases expect row 1 to be the current row: Space logs cell 1,0 and Enter on the hours
        // column logs cell 1,2.
        grid->setTextMatrix(1, 2, QStringLiteral("40"));
        // As a screen's grid: the mark column toggles, the hours column opens the entry box.
        connect(grid, &FlexGrid::clicked, this, [this](int row, int col) {
            log << QStringLiteral("cell %1,%2").arg(row).arg(col);
            // The case that types 3 on the hours column expects 3 in the entry box, so the figure
            // reaches the box after focus moves there.
            if (col == 2) entry->setFocus();
        });
        entry = new QLineEdit(face);
        new DecimalKeyFilter(entry);
        for (QWidget* w : {static_cast<QWidget*>(picture), static_cast<QWidget*>(button),
                           static_cast<QWidget*>(list), static_cast<QWidget*>(grid), static_cast<QWidget*>(entry)})
            column->addWidget(w);
    }
    QStringList log;
    QLabel* picture;
    QPushButton* button;
    QListWidget* list;
    FlexGrid* grid;
    QLineEdit* entry;
};

class KeyRulesTest : public ProgramFolderTest {
protected:
    // Any deletions posted while unloading run here, so one test's screens are gone before the
    // next test builds its own.
    ~KeyRulesTest() override {
        UnloadAllScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

enum class On { Picture, Button, List, Grid, Entry };

// The grid maps to its view rather than to the FlexGrid, because the view is the widget that is
// focused, sent the key and reached by Tab.
QWidget* Control(KeyScreen& s, On on) {
    switch (on) {
    case On::Picture: return s.picture;
    case On::Button: return s.button;
    case On::List: return s.list;
    case On::Grid: return s.grid->view();
    case On::Entry: return s.entry;
    }
    return nullptr;
}

// rule names the case in failure messages. before runs after focus is set and before the key is
// pressed. log and entryText are what the screen must hold afterwards.
struct KeyCase {
    const char* rule;
    On target;
    int key;
    const char* text;
    std::function<void(KeyScreen&)> before;
    QStringList log;
    const char* entryText;
};

} // namespace

TEST_F(KeyRulesTest, EveryClickAlsoAnswersTheKeyboard) {
    const auto noSetup = [](KeyScreen&) {};
    // This puts the current column on hours, so that Enter clicks cell 1,2 and a typed figure goes
    // on to the entry box.
    const auto onHours = [](KeyScreen& s) { s.grid->setCol(2); };
    const auto amountShown = [](KeyScreen& s) {
        s.entry->setText(QStringLiteral("$25.00"));
        s.entry->selectAll();
    };
    const std::vector<KeyCase> cases = {
        {"Space on a picture clicks it", On::Picture, Qt::Key_Space, " ", noSetup,
         {QStringLiteral("picture")}, ""},
        {"Enter on a picture clicks it", On::Picture, Qt::Key_Return, "\r", noSetup,
         {QStringLiteral("picture")}, ""},
        {"a letter on a picture does nothing", On::Picture, Qt::Key_A, "a", noSetup, {}, ""},
        {"Enter on a button presses it", On::Button, Qt::Key_Return, "\r", noSetup,
         {QStringLiteral("button")}, ""},
        {"keypad Enter on a button presses it", On::Button, Qt::Key_Enter, "\r",
         noSetup, {QStringLiteral("button")}, ""},
        {"Escape leaves a screen open", On::Button, Qt::Key_Escape, "", noSetup, {}, ""},
        {"the arrow keys choose in a list", On::List, Qt::Key_Down, "",
         [](KeyScreen& s) { s.list->setCurrentRow(0); s.log.clear(); }, {QStringLiteral("choice 1")}, ""},
        {"Space on a cell clicks it", On::Grid, Qt::Key_Space, " ", noSetup,
         {QStringLiteral("cell 1,0")}, ""},
        {"Enter on a cell clicks it", On::Grid, Qt::Key_Return, "\r", onHours,
         {QStringLiteral("cell 1,2")}, ""},
        {"a figure typed into a cell goes to its entry box", On::Grid, Qt::Key_3, "3",
         onHours, {QStringLiteral("cell 1,2")}, "3"},
        {"the arrow keys only move between cells", On::Grid, Qt::Key_Right, "", noSetup, {}, ""},
        {"a figure typed over a selected amount replaces it", On::Entry, Qt::Key_7, "7",
         amountShown, {}, "7"},
    };
    // A new screen for each case keeps one case's log, focus and entry text out of the next.
    for (const KeyCase& c : cases) {
        KeyScreen screen;
        screen.Show();
        ASSERT_TRUE(ActivateWindow(&screen));
        QWidget* focused = Control(screen, c.target);
        // Focus is set before setup runs. This lets the list's setup select row 0 and then clear
        // whatever was logged, so only the Down key's choice 1 is compared.
        focused->setFocus(Qt::TabFocusReason);
        c.before(screen);
        PressKey(focused, c.key, QString::fromLatin1(c.text));
        EXPECT_EQ(screen.log, c.log) << c.rule;
        EXPECT_EQ(screen.entry->text(), QString::fromLatin1(c.entryText)) << c.rule;
        // Checked in every case, this is what the Escape case relies on: the key must not close
        // the screen.
        EXPECT_TRUE(screen.isVisible()) << c.rule;
    }
}

TEST_F(KeyRulesTest, TabReachesEveryControlThatAnswersAClick) {
    KeyScreen screen;
    screen.Show();
    ASSERT_TRUE(ActivateWindow(&screen));
    // The entry box is not in this list. The empty-log check afterwards shows that tabbing onto
    // the list and grid answers no click or choice.
    for (QWidget* control : {static_cast<QWidget*>(screen.picture), static_cast<QWidget*>(screen.button),
                             static_cast<QWidget*>(screen.list), static_cast<QWidget*>(screen.grid->view())})
        EXPECT_TRUE(TabTo(&screen, control)) << control->metaObject()->className();
    // Moving through the list does not choose: only a highlighted item is a choice.
    EXPECT_EQ(screen.log, QStringList());
}

// What a paste puts in a text box or an editable list's box holds no control character:
// a tab becomes a blank, line breaks and the rest go, and the cursor stays after it.
TEST_F(KeyRulesTest, TextBoxesKeepNoControlCharacter) {
    // list picks the editable combo box's own line edit instead of a plain box. cursor and
    // cursorAfter are character positions before and after the paste.
    const struct {
        bool list;
        const char* before;
        int cursor;
        const char* pasted;
        const char* after;
        int cursorAfter;
    } cases[] = {
        {false, "", 0, "Ann\tLee", "Ann Lee", 7},
        {false, "XY", 1, "\r\n1\x07", "X1Y", 2},
        {true, "", 0, "\tReturn", " Return", 7},
    };
    // Trace of the second case: XY with the cursor after X takes CR, LF, 1 and a bell character.
    // Only 1 is kept, giving X1Y with the cursor at 2.
    for (const auto& c : cases) {
        QWidget face;
        auto* list = NewControl<QComboBox>(&face, QStringLiteral("cboList"));
        list->setEditable(true);
        // The third case pastes into this combo's box, where the leading tab becomes a blank and
        // the cursor ends after Return, at 7.
        SelectOnTyping(list);
        QLineEdit* box = c.list ? list->lineEdit() : NewControl<QLineEdit>(&face, QStringLiteral("txtBox"));
        box->setText(QString::fromLatin1(c.before));
        box->setCursorPosition(c.cursor);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QCoreApplication::sendEvent(box, &paste);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after)) << c.pasted;
        EXPECT_EQ(box->cursorPosition(), c.cursorAfter) << c.pasted;
    }
}
