// Enter in an entry box does what the box's own button does, once, and nothing more.
#include "../payroll/run/PayrollTestSupport.h"
#include "../payroll/run/StoreSupport.h"
#include "CreatorFixture.h"
#include "CreatorPayroll.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "HistorySheet.h"
#include "frmHistory.h"
#include "frmPayroll.h"
#include "frmStartup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace payrolltest;

namespace HistoryCol = creator::HistoryCol;

namespace {

// The refusal shown for hours longer than seven characters. "12345.678" has nine, so it draws this
// message both from the main pay run and from the creator's screen.
const QString TooLong = QStringLiteral("Hours are kept to 7 characters, the decimal point included.\r\nType "
                                       "the hours again with fewer figures.");

struct EnterCase {
    const char* rule;
    // Sets AlarmsOn for the case: the refusal beeps once with alarms on and not at all with them
    // off, though the message shows either way.
    bool alarms;
    // Opens the screen on its entry box and types into it; returns the box.
    std::function<QLineEdit*()> open;
    const char* typed;
    // What the button would have done, checked after Enter.
    std::function<bool()> done;
    std::vector<QString> messages;
    // The number of beeps the dialogs recorder must count.
    int beeps;
};

class EnterKeyTest : public CreatorTest {};

} // namespace

TEST_F(EnterKeyTest, EnterInAnEntryBoxDoesWhatItsButtonDoes) {
    const auto history = [] {
        creator::Main();
        creator::ShowOptionScreen(creator::MenuOption::GroupSummary);
        return Form<creator::frmHistory>().txtAmount; // on the first employee's federal tax
    };
    const auto historyPosted = [] {
        return Form<creator::frmHistory>().fgEmployees->textMatrix(1, HistoryCol::Federal) ==
               QStringLiteral("$12.50");
    };
    // Opens the main program's pay run and clicks row 1's Hours cell, which brings up its hours
    // box.
    const auto payRunHours = [] {
        FillStore(ExampleSettings());
        auto& run = ShowScreen<frmPayroll>();
        run.fgEmployees->setRow(1);
        run.fgEmployees->setCol(PayCol::Hours);
        run.fgEmployees_Click();
        return run.txtHours;
    };
    // Builds a check that row 1's Hours cell reads the given text. A refused entry must leave it
    // at "40".
    const auto payRunHoursAre = [](const char* hours) {
        return [hours] {
            return Form<frmPayroll>().fgEmployees->textMatrix(1, PayCol::Hours) == QString::fromLatin1(hours);
        };
    };
    const auto payRunStateTax = [] {
        FillStore(ExampleSettings());
        auto& run = ShowScreen<frmPayroll>();
        run.fgEmployees->setRow(1);
        run.fgEmployees->setCol(PayCol::State);
        run.fgEmployees_Click();
        return run.txtState;
    };
    const auto payRunStateTaxIs = [] {
        return Form<frmPayroll>().fgEmployees->textMatrix(1, PayCol::State) == QStringLiteral("$7.25");
    };
    // Presses Start first so the creator's grid is in use before row 1's Hours cell is clicked.
    const auto creatorHours = [] {
        FillStore(ExampleSettings());
        auto& run = ShowScreen<creator::frmPayroll>();
        run.cmdPrintDeposit_Click(creator::DepositButton::Start);
        run.fgEmployees->setRow(1);
        run.fgEmployees->setCol(creator::Col::Hours);
        run.fgEmployees_Click();
        return run.txtHours;
    };
    // After a refusal the creator's hours frame stays open for another try.
    const auto creatorHoursStayOpen = [] {
        return Form<creator::frmPayroll>().fraHours->isVisibleTo(&Form<creator::frmPayroll>());
    };
    const std::vector<EnterCase> cases = {
        {"the pay run posts the typed hours", true, payRunHours, "32", payRunHoursAre("32"), {}, 0},
        {"the pay run says why it refuses hours too long",
         true,
         payRunHours,
         "12345.678",
         payRunHoursAre("40"),
         {TooLong},
         1},
        {"with alarms off the refusal is still told",
         false,
         payRunHours,
         "12345.678",
         payRunHoursAre("40"),
         {TooLong},
         0},
        {"the creator's payroll says why it refuses hours too long",
         true,
         creatorHours,
         "12345.678",
         creatorHoursStayOpen,
         {TooLong},
         1},
        {"the pay run posts the typed state tax", true, payRunStateTax, "7.25", payRunStateTaxIs, {}, 0},
        {"the monthly entry posts the typed figure", true, history, "12.5", historyPosted, {}, 0},
    };
    for (const EnterCase& c : cases) {
        // Written again for each case, since every case opens its screen afresh.
        testrecords::WriteEmployees({testrecords::Employee(1, QStringLiteral("Ada Brook")),
                                     testrecords::Employee(2, QStringLiteral("Ben Cole"))});
        QLineEdit* box = c.open();
        // The box's window is the screen whose buttons are watched below.
        Screen* screen = static_cast<Screen*>(box->window());
        // The screen must be active for the key press to reach the focused box.
        ASSERT_TRUE(ActivateWindow(screen)) << c.rule;
        box->setFocus();
        AlarmsOn = c.alarms;
        dialogs->clear();
        box->setText(QString::fromLatin1(c.typed));
        // The key works through the box alone: no button of the screen is pressed besides.
        QStringList pressed;
        for (QAbstractButton* button : screen->findChildren<QAbstractButton*>())
            QObject::connect(button, &QAbstractButton::clicked, screen,
                             [&pressed, button] { pressed << button->objectName(); });
        PressKey(box, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(pressed, QStringList()) << c.rule;
        EXPECT_TRUE(c.done()) << c.rule;
        EXPECT_EQ(dialogs->messages(), c.messages) << c.rule;
        EXPECT_EQ(dialogs->beeps, c.beeps) << c.rule;
        // Unloads the screens and processes the deletions they post, so the next case opens new
        // screens instead of reusing old ones.
        UnloadAllScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
