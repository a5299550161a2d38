/*
 * Gives each file-touching test a temporary program folder with shared variables reset, today
 * fixed and dialogs scripted. On teardown it checks the scripted dialogs and clears every screen,
 * hook and injected fault, because all of these are process-wide and would leak into the next
 * test. Around the fixture sit two drivers. KillAtEveryStep runs the work in a forked,
 * ptrace-traced child and kills it before its first, second, third… file-changing system call.
 * FailEveryCall runs the work once per injected write fault, plus once with a file unreadable.
 * Keyboard helpers send key events to whichever widget has the focus, so screens are driven as a
 * user would drive them.
 */
#include "TestSupport.h"

#include "DataFiles.h"
#include "Dates.h"
#include "Globals.h"
#include "Hook.h"
#include "Records.h"
#include "SafeWrite.h"
#include "Screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

// Today is pinned to fixedToday(), so every test sees the same current date whenever it runs.
ProgramFolderTest::ProgramFolderTest() {
    SetProgramFolder(dir.path());
    ResetGlobals();
    SetTodayForTesting(fixedToday());
}

namespace {

// Builds the dialog list for the failure message, one indented line per dialog with its kind and
// quoted text. Any kind other than message, input or print dialog is reported as a folder dialog.
QString ShownDialogs(const ScriptedDialogs& d) {
    QString list;
    for (const ScriptedDialogs::Shown& s : d.shown) {
        const char* kind = s.kind == ScriptedDialogs::Kind::Message ? "message"
                           : s.kind == ScriptedDialogs::Kind::Input ? "input"
                           : s.kind == ScriptedDialogs::Kind::PrintDialog ? "print dialog"
                                                                          : "folder dialog";
        list += QStringLiteral("\n  %1 \"%2\"").arg(QLatin1String(kind), s.text);
    }
    return list;
}

} // namespace

ProgramFolderTest::~ProgramFolderTest() {
    // Every question the test caused must have been scripted, and every scripted
    // answer asked for: a test that does not know what the user was asked proves little.
    if (dialogs->unanswered > 0 || !dialogs->pending.empty())
        ADD_FAILURE() << dialogs->unanswered << " question(s) without a scripted answer, "
                      << dialogs->pending.size() << " scripted answer(s) left unused; shown:"
                      << ShownDialogs(*dialogs).toStdString();
    // Screens are single instances for the whole test program: every test starts without any.
    UnloadAllScreens();
    // Runs the deleteLater requests the unloaded screens posted, so their widgets are destroyed
    // now rather than during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The exit handler, hooks, today and both fault injections are process-wide, so each is
    // cleared here. A fault left in place would make the next test's writes or reads fail.
    SetExitProgramHandler({});
    Hook::clearAll();
    SetTodayForTesting(std::nullopt);
    InjectWriteFault(std::nullopt);
    InjectReadFault({});
}

// Backslashes become slashes and a missing leading slash is added, so "Backup\\a.txt" and
// "/Backup/a.txt" both give dir.path() + "/Backup/a.txt".
QString ProgramFolderTest::path(const QString& relativeName) const {
    QString name = relativeName;
    name.replace(u'\\', u'/');
    if (!name.startsWith(u'/')) name.prepend(u'/');
    return dir.path() + name;
}

// Missing parent folders are created first. A failed open fails the test with the name and returns
// at once, so nothing is written.
void ProgramFolderTest::writeFile(const QString& relativeName, const QByteArray& bytes) const {
    QFileInfo info(path(relativeName));
    QDir().mkpath(info.absolutePath());
    QFile f(info.absoluteFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relativeName.toStdString();
    f.write(bytes);
}

// A file that is missing or cannot be opened reads as an empty array; exists() tells that apart
// from an empty file.
QByteArray ProgramFolderTest::readFile(const QString& relativeName) const {
    QFile f(path(relativeName));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool ProgramFolderTest::exists(const QString& relativeName) const { return QFileInfo::exists(path(relativeName)); }

void ProgramFolderTest::makeFolder(const QString& relativeName) const { QDir().mkpath(path(relativeName)); }

// The source folder comes from the environment variable when it is set, otherwise from the data
// folder fixed at build time. The old copy is removed first because QFile::copy does not overwrite
// an existing file.
void ProgramFolderTest::copyShipped(const QString& fileName) const {
    const QString source = qEnvironmentVariable("KESTROVA_SHIPPED_DATA", QStringLiteral(KESTROVA_SOURCE_DIR "/data"))
                           + u'/' + fileName;
    QFile::remove(path(fileName));
    ASSERT_TRUE(QFile::copy(source, path(fileName))) << source.toStdString();
}

// Summary files keep the first 8 encoded bytes of a record with a pay date, then the tag
// dot-padded or cut to the rest of the record length. Register files hold one entry with the tag
// as payee. Any other name gets 16 × 14 = 224 quoted "1" items, then the quoted tag and CRLF.
QByteArray WholeSetFile(const QString& name, const QByteArray& tag) {
    if (name.startsWith(QStringLiteral("Summary"))) {
        SummaryRecord summary;
        summary.PayDate = OleDateOf(QDate(2026, 1, 2));
        return summary.encode().left(8) + tag.leftJustified(SummaryRecord::Length - 8, '.', true);
    }
    if (name.contains(QStringLiteral("Register"))) {
        RegisterEntry entry;
        entry.CheckDate = QStringLiteral("1/2/2026");
        entry.Payee = QString::fromLatin1(tag);
        entry.Status = QStringLiteral("Printed");
        return entry.encode();
    }
    return QByteArray("\"1\",").repeated(16 * 14) + "\"" + tag + "\"\r\n";
}

// The thread opens the file, takes the RecordLock and fulfils held_; the constructor waits for
// that, so the lock is held once construction returns. If the open fails, held_ is still
// fulfilled, so construction returns without a lock. The thread then keeps the lock until release_
// is fulfilled.
LockHeldElsewhere::LockHeldElsewhere(const QString& path)
    : thread_([this, path] {
          QFile file(path);
          if (!file.open(QIODevice::ReadOnly)) return held_.set_value();
          const RecordLock lock(file.handle(), path);
          held_.set_value();
          release_.get_future().wait();
      }) {
    held_.get_future().wait();
}

// Fulfilling release_ lets the thread drop the lock and end. thread_, declared after both
// promises, is joined before they are destroyed.
LockHeldElsewhere::~LockHeldElsewhere() {
    release_.set_value();
}

// Six faults in all: open, write at once, write after 5 bytes, flush, sync and rename.
std::vector<WriteFault> FaultsAtEveryStep(const QString& fileName) {
    return {{fileName, WriteStep::Open},  {fileName, WriteStep::Write}, {fileName, WriteStep::Write, 5},
            {fileName, WriteStep::Flush}, {fileName, WriteStep::Sync},  {fileName, WriteStep::Rename}};
}

// The table is indexed by the step's enum value, so its order must follow WriteStep's.
std::string Described(const WriteFault& fault) {
    static const char* const steps[] = {"open", "write", "flush", "sync", "rename", "lock"};
    return fault.fileName.toStdString() + " failing at " + steps[static_cast<int>(fault.step)] + " (after " +
           std::to_string(fault.afterBytes) + " bytes)";
}

namespace {
// Whether the system call the traced child is entering can change a file or a folder.
bool ChangesFiles([[maybe_unused]] pid_t child) {
#if defined(__x86_64__)
    // Calls in this list only read, wait or manage memory and signals. Any other call counts as
    // changing files, and so does one whose registers cannot be read; on other architectures every
    // call counts.
    static constexpr unsigned long long readOnly[] = {
        SYS_read,          SYS_pread64,    SYS_readv,          SYS_lseek,        SYS_fstat,
        SYS_stat,          SYS_lstat,      SYS_newfstatat,     SYS_statx,        SYS_access,
        SYS_faccessat,     SYS_faccessat2, SYS_getdents64,     SYS_readlink,     SYS_readlinkat,
        SYS_close,         SYS_futex,      SYS_mmap,           SYS_munmap,       SYS_brk,
        SYS_mprotect,      SYS_fcntl,      SYS_flock,          SYS_getpid,       SYS_gettid,
        SYS_clock_gettime, SYS_getrandom,  SYS_rt_sigprocmask, SYS_rt_sigaction, SYS_madvise,
        SYS_getcwd};
    // orig_rax keeps the system call number at the entry stop, where rax is used for the return
    // value.
    user_regs_struct regs{};
    return ::ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0 ||
           std::ranges::find(readOnly, regs.orig_rax) == std::end(readOnly);
#else
    return true;
#endif
}
} // namespace

// Each round calls prepare() and forks. The child asks to be traced and stops itself, so the
// parent can set options before the work begins. The child swallows exceptions and leaves with
// _exit, so the copied test process never returns into the test framework. For example, with a
// work that makes three file-changing calls, steps 1 to 3 each kill and check, step 4 sees the
// child exit, and 3 is returned.
int KillAtEveryStep(const std::function<void()>& prepare, const std::function<void()>& work,
                    const std::function<void(int step)>& check) {
    for (int step = 1;; ++step) {
        prepare();
        const pid_t child = ::fork();
        // When fork fails, the current step number is returned without running that step.
        if (child < 0) return step;
        if (child == 0) {
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::raise(SIGSTOP);
            try {
                work();
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        // The child stops at each system call's start and again at its end; it dies at the
        // start of its step-th call that can change a file (a kill before a call that only
        // reads leaves what a kill before the next one does).
        int calls = 0;
        // Each call gives two stops, entry then exit, so the flag alternates on system-call stops
        // only. A call is counted at its entry.
        bool entering = true;
        bool ended = false;
        while (calls < step) {
            ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
            ::waitpid(child, &status, 0);
            // The child ended before its step-th changing call, so earlier rounds covered every
            // point; the number of kills made is returned.
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                ended = true;
                break;
            }
            // With TRACESYSGOOD set, system-call stops report SIGTRAP | 0x80; any other stop is
            // passed over without counting.
            if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
            if (entering && ChangesFiles(child)) ++calls;
            entering = !entering;
        }
        // The child is stopped at the entry of the counted call, so it is killed before that call
        // runs, then reaped before check() looks at the files.
        if (ended) return step - 1;
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        check(step);
    }
}

// The release goes to the window's focus at that moment, because the press (a Tab, say) may have
// moved the focus. processEvents then runs whatever the keys posted.
void PressKey(QWidget* target, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    if (QWidget* focus = target->window()->focusWidget()) QCoreApplication::sendEvent(focus, &release);
    QCoreApplication::processEvents();
}

// With nothing focused in the window, the key goes to the window itself.
void PressKeyIn(QWidget* window, int key, const QString& text) {
    QWidget* focus = window->focusWidget();
    PressKey(focus ? focus : window, key, text);
}

// Control characters map to their keys. Any other character gets its key code from a one-character
// QKeySequence, so "a" sends Qt::Key_A with the text "a".
void TypeIn(QWidget* window, const QString& keys) {
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case u'\b':
            PressKeyIn(window, Qt::Key_Backspace);
            break;
        case 0x1b:
            PressKeyIn(window, Qt::Key_Escape);
            break;
        case u'\t':
            PressKeyIn(window, Qt::Key_Tab);
            break;
        case u'\r':
            PressKeyIn(window, Qt::Key_Return);
            break;
        default: {
            const QKeyCombination key = QKeySequence(QString(c))[0];
            PressKeyIn(window, key.key(), QString(c));
        }
        }
    }
}

// Presses Tab only, stopping as soon as the target has the focus or after mostPresses presses.
bool TabTo(QWidget* window, const QWidget* target, int mostPresses) {
    for (int i = 0; i < mostPresses && window->focusWidget() != target; ++i)
        PressKeyIn(window, Qt::Key_Tab);
    return window->focusWidget() == target;
}

// Activation arrives through the event loop, so events are processed up to 100 times for 10 ms
// each, about one second, before giving up.
bool ActivateWindow(QWidget* window) {
    window->show();
    window->activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return QApplication::activeWindow() == window;
}

// The first stop holds the lock on busyPath until the returned pointer is released. The second
// injects a sync fault and returns an empty shared_ptr whose deleter, which still runs for a null
// pointer, clears the fault.
std::vector<SaveStop> SaveStops(const QString& busyPath, const QString& failingFile) {
    return {{"the file busy", [busyPath] { return std::make_shared<LockHeldElsewhere>(busyPath); }},
            {"a file failing", [failingFile] {
                 InjectWriteFault(WriteFault{failingFile, WriteStep::Sync});
                 return std::shared_ptr<void>(nullptr, [](void*) { InjectWriteFault(std::nullopt); });
             }}};
}

// An extra default WriteFault with an empty name marks the unreadable round. Both faults are
// cleared before check(), so check() can read the files, and SCOPED_TRACE names the round in any
// failure.
void FailEveryCall(const std::vector<WriteFault>& faults, const QString& unreadable,
                   const std::function<void()>& prepare, const std::function<void()>& work,
                   const std::function<void()>& check) {
    std::vector<WriteFault> every = faults;
    every.push_back({});
    for (const WriteFault& fault : every) {
        const bool unread = fault.fileName.isEmpty();
        SCOPED_TRACE(unread ? std::string("unreadable") : Described(fault));
        prepare();
        if (unread)
            InjectReadFault({unreadable});
        else
            InjectWriteFault(fault);
        EXPECT_THROW(work(), FileError);
        InjectReadFault({});
        InjectWriteFault(std::nullopt);
        check();
    }
}
