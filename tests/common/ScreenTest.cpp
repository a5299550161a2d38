/*
 * Tests the Screen base class through small subclasses that each append "letter event" lines to
 * the shared Log. Form<T> creates a screen once, on first use. ShowScreen shows and activates it,
 * and screens unload one at a time or all together, the last loaded first. Most tests compare the
 * whole Log with the expected order of load, activate, deactivate, query and unload calls. The
 * fixture records end-process codes in ended instead of ending the process. On teardown it unloads
 * every screen, delivers deferred deletes, clears the exit-program handler and restores the
 * previous end-process handler.
 */
#include "Screen.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every LoggingScreen writes here. The fixture constructor clears it, so each test sees only its
// own events.
std::vector<std::string> Log;

// A screen that writes its events to the log under its letter.
class LoggingScreen : public Screen {
public:
    LoggingScreen(const char* letter, const QString& name)
        : Screen(name, QStringLiteral("Payroll")), letter_(letter) {}
    // When true, Form_QueryUnload cancels the unload and skips the base handler, so the screen
    // stays loaded.
    bool cancelUnload = false;

protected:
    void note(const std::string& what) { Log.push_back(letter_ + std::string(" ") + what); }
    void Form_Load() override { note("load"); }
    void Form_Activate() override { note("activate"); }
    void Form_Deactivate() override { note("deactivate"); }
    void Form_QueryUnload(UnloadMode mode, bool& cancel) override {
        // A close event sent to the window arrives as UserClose. Unloads started by code log
        // "query code".
        note(mode == UnloadMode::UserClose ? "query user" : "query code");
        cancel = cancelUnload;
        if (!cancel) Screen::Form_QueryUnload(mode, cancel);
    }
    void Form_Unload() override { note("unload"); }

private:
    // Each subclass passes a string literal, so the pointer stays valid for the screen's whole
    // life.
    const char* letter_;
};

class ScreenA : public LoggingScreen {
public:
    ScreenA() : LoggingScreen("A", QStringLiteral("frmA")) {
        grid = new FlexGrid(this);
        setCentralWidget(grid);
    }
    FlexGrid* grid;
    QRect geometryAtLoad;

protected:
    void Form_Load() override {
        // Taken before anything else in the load, so a test can compare it with the layout Screen
        // restored before calling Form_Load.
        geometryAtLoad = geometry();
        LoggingScreen::Form_Load();
    }
    void Form_Activate() override {
        LoggingScreen::Form_Activate();
        // The grid's wheel hook is taken on every activation, and HookedScreen reports it.
        HookGridWheel(this, grid);
    }
};

class ScreenB : public LoggingScreen {
public:
    ScreenB() : LoggingScreen("B", QStringLiteral("frmB")) {}
};

class ScreenC : public LoggingScreen {
public:
    ScreenC() : LoggingScreen("C", QStringLiteral("frmC")) {}
};

// Its load loads another screen, as a start-up screen does.
class ScreenD : public LoggingScreen {
public:
    ScreenD() : LoggingScreen("D", QStringLiteral("frmD")) {}

protected:
    void Form_Load() override {
        LoggingScreen::Form_Load();
        // B is loaded inside D's load, so it comes after D in load order, and UnloadAllScreens
        // unloads B first.
        Form<ScreenB>();
        // During its own load, Form<ScreenD> must return the instance being loaded rather than
        // create a second one.
        EXPECT_EQ(&Form<ScreenD>(), this); // the screen finds itself during its load
    }
};

class ScreenTest : public ProgramFolderTest {
protected:
    ScreenTest() {
        Log.clear();
        // The previous handler is kept so the destructor can put it back. Each end code is
        // appended to ended.
        previousEnd_ = SetEndProcessHandler([this](int code) { ended.push_back(code); });
    }
    ~ScreenTest() override {
        // Unloads whatever a test left loaded while the test handlers are still in place.
        // Delivering deferred deletes then destroys those screens before the next test starts.
        UnloadAllScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetExitProgramHandler({});
        SetEndProcessHandler(previousEnd_);
    }
    static void closeBox(Screen& screen) {
        // Sent directly, as the window's close box would send it, so the query runs in UserClose
        // mode.
        QCloseEvent close;
        QCoreApplication::sendEvent(&screen, &close);
    }

    std::vector<int> ended;

private:
    std::function<void(int)> previousEnd_;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(ScreenTest, ScreenIsCreatedOnceOnFirstUse) {
    EXPECT_FALSE(IsLoaded<ScreenA>());
    ScreenA& a = Form<ScreenA>();
    EXPECT_TRUE(IsLoaded<ScreenA>());
    EXPECT_EQ(&Form<ScreenA>(), &a);
    EXPECT_EQ(a.objectName(), QStringLiteral("frmA"));
    EXPECT_EQ(a.settingsName(), QStringLiteral("Payroll"));
    EXPECT_FALSE(a.isVisible()); // loading does not show
    EXPECT_EQ(Log, Lines{"A load"});
}

TEST_F(ScreenTest, LoadFindsTheSavedLayoutInPlace) {
    {
        ScreenA& a = Form<ScreenA>();
        a.setGeometry(QRect(60, 70, 420, 310));
        ShowScreen<ScreenA>();
        a.Unload(); // saves the layout
    }
    // Unload only schedules the deletion. Delivering it lets the next Form<ScreenA> build a new
    // screen that loads the layout saved by Unload.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Form<ScreenA>().geometryAtLoad, QRect(60, 70, 420, 310));
}

TEST_F(ScreenTest, WindowGrowsToShowItsGridWholeButNeverBeyondTheScreen) {
    ScreenA& a = Form<ScreenA>();
    a.resize(200, 150);
    a.grid->setFormatString(QStringLiteral("<A|<B"));
    a.grid->setTextMatrix(1, 0, QString(40, u'x'));
    ShowScreen<ScreenA>();
    QApplication::processEvents();
    EXPECT_GE(a.grid->view()->viewport()->width(), a.grid->view()->horizontalHeader()->length());
    // A grid, and a least size, larger than the screen: the window stops at its edges.
    const QRect area = a.screen()->availableGeometry();
    a.grid->setTextMatrix(1, 1, QString(1000, u'x'));
    // A minimum size twice the available area forces the window to stop at the screen's edges.
    a.grid->setMinimumSize(area.size() * 2);
    // Several passes let the queued resize and layout events settle before the window is measured.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(area.contains(a.frameGeometry()));
    EXPECT_LE(a.minimumWidth(), area.width());
    EXPECT_LE(a.minimumHeight(), area.height());
}

TEST_F(ScreenTest, OnceUsedAWindowNeverGrowsForItsContentAndItsGridScrolls) {
    ScreenA& a = Form<ScreenA>();
    a.resize(200, 150);
    a.grid->setFormatString(QStringLiteral("<A|<B"));
    ShowScreen<ScreenA>();
    QApplication::processEvents();
    const QSize opened = a.size();
    // A press on the window marks it as used. After that, the 60-character cell must make the grid
    // scroll instead of the window growing.
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, a.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(a.windowHandle(), &press);
    a.grid->setTextMatrix(1, 0, QString(60, u'x'));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(a.size(), opened);
    EXPECT_TRUE(a.grid->view()->horizontalScrollBar()->isVisible());
}

TEST_F(ScreenTest, ActivationIsExplicitAndDeactivatesThePreviousScreen) {
    ShowScreen<ScreenA>();
    ShowScreen<ScreenA>(); // already the active screen: no second activation
    // A message box coming and going makes the window active again in Qt's eyes.
    QEvent activate(QEvent::WindowActivate);
    // The event is sent directly, so no real message box is needed. The expected log shows that it
    // brings no second "A activate".
    QCoreApplication::sendEvent(&Form<ScreenA>(), &activate);
    ShowScreen<ScreenB>();
    EXPECT_EQ(ActiveScreen(), &Form<ScreenB>());
    EXPECT_EQ(Log, (Lines{"A load", "A activate", "B load", "A deactivate", "B activate"}));
}

TEST_F(ScreenTest, HidingTheActiveScreenSavesItsLayoutAndReleasesTheWheel) {
    ScreenA& a = ShowScreen<ScreenA>();
    EXPECT_EQ(HookedScreen(), &a);
    // Hiding the active screen deactivates it, releases the wheel hook and writes its layout under
    // its settings and object names.
    a.Hide();
    EXPECT_EQ(HookedScreen(), nullptr);
    EXPECT_EQ(ActiveScreen(), nullptr);
    EXPECT_TRUE(readFile(QStringLiteral("Layout.txt")).contains("\"Payroll\",\"frmA\""));
    EXPECT_EQ(Log, (Lines{"A load", "A activate", "A deactivate"}));
    // Shown again, it is activated again.
    a.Show();
    EXPECT_EQ(Log.back(), "A activate");
}

TEST_F(ScreenTest, UnloadAllGoesFromTheLastLoadedToTheFirst) {
    // The QPointer turns null only once the deferred deletion has destroyed the screen.
    QPointer<ScreenA> a = &Form<ScreenA>();
    Form<ScreenC>();
    Form<ScreenB>();
    HookGridWheel(a, a->grid);
    // Clears the load lines so that only the unload sequence is compared.
    Log.clear();
    UnloadAllScreens();
    // B, C, A is the reverse of the load order A, C, B.
    EXPECT_EQ(Log,
              (Lines{"B query code", "B unload", "C query code", "C unload", "A query code", "A unload"}));
    EXPECT_EQ(HookedScreen(), nullptr);
    EXPECT_FALSE(IsLoaded<ScreenA>());
    EXPECT_FALSE(IsLoaded<ScreenB>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
}

TEST_F(ScreenTest, ScreensLoadedDuringALoadComeAfterIt) {
    Form<ScreenD>();
    EXPECT_TRUE(IsLoaded<ScreenB>());
    Log.clear();
    UnloadAllScreens();
    EXPECT_EQ(Log, (Lines{"B query code", "B unload", "D query code", "D unload"}));
}

TEST_F(ScreenTest, UnloadByTheProgramDoesNotEndIt) {
    int exits = 0;
    // Counts calls to the exit handler, which an Unload made by code must never reach.
    SetExitProgramHandler([&exits] { ++exits; });
    ShowScreen<ScreenB>().Unload();
    EXPECT_FALSE(IsLoaded<ScreenB>());
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(ended.empty());
    // Used again, it is a new screen that loads again.
    Form<ScreenB>();
    EXPECT_EQ(Log.back(), "B load");
}

TEST_F(ScreenTest, CloseBoxRunsTheProgramsOrderlyExit) {
    std::vector<std::string> exitSteps;
    // The handler unloads every screen and then ends with code 0. That code reaches ended through
    // the fixture's end-process handler.
    SetExitProgramHandler([&] {
        exitSteps.push_back("exit");
        UnloadAllScreens();
        exitSteps.push_back("backup");
        EndProcess(0);
    });
    Form<ScreenA>();
    ScreenB& b = ShowScreen<ScreenB>();
    Form<ScreenC>();
    Log.clear();
    closeBox(b);
    EXPECT_EQ(exitSteps, (Lines{"exit", "backup"}));
    EXPECT_EQ(ended, std::vector<int>{0});
    // The closed screen takes its own turn in the last-loaded-first order.
    EXPECT_EQ(Log,
              (Lines{"B query user", "C query code", "C unload", "B unload", "A query code", "A unload"}));
    // After the exit, the registry holds no screens.
    EXPECT_TRUE(ScreenRegistry::loaded().empty());
}

TEST_F(ScreenTest, CloseBoxWithoutAnExitHandlerUnloadsAllAndEnds) {
    Form<ScreenA>();
    // With no exit handler set, the close box itself unloads every screen and ends with code 0.
    closeBox(ShowScreen<ScreenB>());
    EXPECT_TRUE(ScreenRegistry::loaded().empty());
    EXPECT_EQ(ended, std::vector<int>{0});
}

TEST_F(ScreenTest, CancelledUnloadKeepsTheScreen) {
    ScreenC& c = ShowScreen<ScreenC>();
    // The cancelled query must leave the screen loaded and visible, and must not end the process.
    c.cancelUnload = true;
    closeBox(c);
    EXPECT_TRUE(IsLoaded<ScreenC>());
    EXPECT_TRUE(c.isVisible());
    EXPECT_TRUE(ended.empty());
    // Reset so that the destructor's UnloadAllScreens is not cancelled.
    c.cancelUnload = false;
}
