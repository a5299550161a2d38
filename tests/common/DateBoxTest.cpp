/*
 * Checks a DateBox placed between two line edits by typing rows of keys into it. Each row reaches
 * the box by tabbing from the field before it, then types its keys. It then checks the date the
 * box holds, the text it shows, the beeps counted and which widget ends up with the focus. Before
 * each row, the maximum date, the kept date, the alarm switch and the beep count are reset.
 */
#include "DateBox.h"
#include "Globals.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using DateBoxTest = ProgramFolderTest;

// Typed from the box's first focus, then left by the row's key: the date the box holds,
// the beeps and where the focus went.
TEST_F(DateBoxTest, ATypedDateReplacesTheWholeDateAndAnImpossibleOneIsRefused) {
    // Indexes focus[] below, so the order must stay Before, Box, After to match the widgets in
    // that array.
    enum Where { Before, Box, After };
    struct Row {
        const char* keys;
        QDate expected;
        int beeps;
        Where focus;
        bool alarms = true;
        // Far enough ahead that only the row which sets its own latest date tests the range.
        QDate latest = QDate(9999, 12, 31);
    };
    const QDate kept(2026, 6, 15);
    const Row rows[] = {
        {"12/5/2026\t", QDate(2026, 12, 5), 0, After},
        {"12/05/2026\t", QDate(2026, 12, 5), 0, After},
        {"12-5-2026\t", QDate(2026, 12, 5), 0, After},
        {"1/5/2026\r", QDate(2026, 1, 5), 0, Box},
        {"\t", kept, 0, After},
        {"12/5/20277\b\t", QDate(2027, 12, 5), 0, After},
        {"2/30/2026\t", kept, 1, After},
        {"13/1/2026\t", kept, 1, After},
        {"2/30/2026\t", kept, 0, After, false},
        // A two-digit year is not taken.
        {"12/5/26\t", kept, 1, After},
        // Outside the screen's range.
        {"6/20/2026\t", kept, 1, After, true, QDate(2026, 6, 15)},
        {"1/1/2020\x1b\t", kept, 0, After},
    };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit;
    auto* box = new DateBox;
    auto* after = new QLineEdit;
    for (QWidget* w :
         {static_cast<QWidget*>(before), static_cast<QWidget*>(box), static_cast<QWidget*>(after)})
        layout->addWidget(w);
    ASSERT_TRUE(ActivateWindow(&window));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        // The maximum goes first so that setDate(kept) lands inside it; the range row's latest
        // date equals kept, 2026-06-15.
        box->setMaximumDate(row.latest);
        box->setDate(kept);
        AlarmsOn = row.alarms;
        dialogs->beeps = 0;
        before->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(TabTo(&window, box));
        TypeIn(&window, QString::fromLatin1(row.keys));
        EXPECT_EQ(box->date(), row.expected);
        // The box shows the held date in M/d/yyyy form, so a typed "12/05/2026" reads back as
        // "12/5/2026".
        EXPECT_EQ(box->text(), box->date().toString(QStringLiteral("M/d/yyyy")));
        EXPECT_EQ(dialogs->beeps, row.beeps);
        const QWidget* focus[] = {before, box, after};
        EXPECT_EQ(QApplication::focusWidget(), focus[row.focus]);
    }
    // Shift+Tab leaves backwards with the typed date.
    box->setFocus(Qt::TabFocusReason);
    TypeIn(&window, QStringLiteral("3/4/2026"));
    PressKeyIn(&window, Qt::Key_Backtab);
    EXPECT_EQ(box->date(), QDate(2026, 3, 4));
    EXPECT_EQ(QApplication::focusWidget(), before);
}

} // namespace
