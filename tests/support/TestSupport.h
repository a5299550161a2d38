#pragma once

#include "Dialogs.h"
#include "SafeWrite.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// Failed comparisons of texts print the texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// A write of the file failing at each step in turn: opening, writing (at once and
// after a few bytes), flushing, syncing, renaming.
std::vector<WriteFault> FaultsAtEveryStep(const QString& fileName);
// A crash at every point of the work: prepare() makes the files, the work runs in a child
// process killed (SIGKILL) before its first system call that can change a file, then before
// its second, ... until it runs to its end; check(step) looks at what each kill left.
// Returns the number of steps.
int KillAtEveryStep(const std::function<void()>& prepare, const std::function<void()>& work,
                    const std::function<void(int step)>& check);
// A failure at every call of the work: for each fault in turn, and then with the file named
// unreadable (InjectReadFault), prepare() makes the files, the work must throw FileError,
// and check() looks at what it left.
void FailEveryCall(const std::vector<WriteFault>& faults, const QString& unreadable,
                   const std::function<void()>& prepare, const std::function<void()>& work,
                   const std::function<void()>& check);
// "Employees.txt failing at sync (after 0 bytes)", for traces.
std::string Described(const WriteFault& fault);

// Content that reads whole as the payroll-set file of that name (ReadsWhole), told
// apart by its tag: records with a pay or check date, or every item of the file's
// layout ("1", which is both a text and a check box) followed by the tag.
QByteArray WholeSetFile(const QString& name, const QByteArray& tag);

// Another program holding the lock of the record file at the full path while this lives.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const QString& path);
    ~LockHeldElsewhere();
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

private:
    std::promise<void> held_;
    std::promise<void> release_;
    std::jthread thread_;
};

// The two ways a save of several files is stopped part-way: another program holding the
// file at busyPath past the wait, and the file named failingFile (as WriteFault names it)
// not reaching the disk. start() begins the stop; what it gives back ends it.
struct SaveStop {
    const char* name;
    std::function<std::shared_ptr<void>()> start;
};
std::vector<SaveStop> SaveStops(const QString& busyPath, const QString& failingFile);

class QWidget;

// The keyboard as the user works it: a key pressed on a widget (what the key types, if
// anything, as text), and the key pressed on whichever widget of the window has the focus.
void PressKey(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void PressKeyIn(QWidget* window, int key, const QString& text = {});
// Types the keys into whichever widget of the window has the focus: the characters as
// typed, "\b" Backspace, "\x1b" Escape, "\t" Tab, "\r" Enter.
void TypeIn(QWidget* window, const QString& keys);
// Tab (or Shift+Tab) until the window's focus is on the widget; false when it never is.
bool TabTo(QWidget* window, const QWidget* target, int mostPresses = 80);
// Shows the window as the active one, so that the focus moves within it as it does for a user.
bool ActivateWindow(QWidget* window);

// Every test that touches files runs in a fresh, empty program folder, with the
// shared variables reset, today fixed and message boxes scripted.
class ProgramFolderTest : public ::testing::Test {
protected:
    ProgramFolderTest();
    ~ProgramFolderTest() override;

    // Full path of a relative name inside the test's program folder.
    QString path(const QString& relativeName) const;
    void writeFile(const QString& relativeName, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relativeName) const;
    bool exists(const QString& relativeName) const;
    void makeFolder(const QString& relativeName) const;
    // Copies a shipped input file from data/ into the program folder.
    void copyShipped(const QString& fileName) const;

    QTemporaryDir dir;
    ScriptedDialogsScope dialogs;
    static QDate fixedToday() { return QDate(2026, 6, 15); }
};
