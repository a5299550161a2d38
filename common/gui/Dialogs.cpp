/*
 * Routes every message box, input box, beep, print dialog and folder chooser through one handler
 * kept in a function-local static, which starts as a QtDialogHandler and can be swapped by
 * SetDialogHandler. The free functions reach it through Dialogs() at the moment of each call.
 * QtDialogHandler shows real Qt dialogs. ScriptedDialogs records each call in shown and takes an
 * answer from the front of pending only when that answer's type matches the call.
 * ScriptedDialogsScope installs a ScriptedDialogs and puts the earlier handler back when it ends,
 * so nested scopes must end in the reverse order they began.
 */
#include "Dialogs.h"

#include "Controls.h"
#include "Globals.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>

namespace {

// Built on first use. Dialogs() dereferences whatever this slot holds, so the slot must never be
// left empty.
std::unique_ptr<DialogHandler>& handlerSlot() {
    static std::unique_ptr<DialogHandler> handler = std::make_unique<QtDialogHandler>();
    return handler;
}

// Only CR LF pairs become LF, and a lone CR stays: "Line1\r\nLine2" becomes "Line1\nLine2". The
// text is taken by value, so replace works on the copy.
QString shownText(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

QString shownTitle(const QString& title) { return title.isEmpty() ? ProgramTitle() : title; }

} // namespace

// After the swap, the parameter holds the old handler, and ownership passes to the caller.
// ScriptedDialogsScope keeps it so that it can put it back later.
std::unique_ptr<DialogHandler> SetDialogHandler(std::unique_ptr<DialogHandler> handler) {
    std::swap(handlerSlot(), handler);
    return handler;
}

DialogHandler& Dialogs() { return *handlerSlot(); }

namespace {

MsgAnswer Ask(const QString& text, MsgButtons buttons, const QString& title, MsgAnswer defaultButton) {
    // A box opened by a worker thread would wait for an answer while the screen thread
    // waits for the worker: the screen thread shows the message once it is free again,
    // and the worker goes on as if the user had declined.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // The lambda holds copies of the arguments because it runs after Ask has returned. It is
        // queued on the application object, so it runs in the screen thread's event loop. It calls
        // Dialogs() only then, so whichever handler is installed at that time shows the message.
        QMetaObject::invokeMethod(
            app,
            [text, buttons, title, defaultButton] { Dialogs().message(text, buttons, title, defaultButton); },
            Qt::QueuedConnection);
        // The answer given at once is OK for an OK box, No for a Yes/No box, and Cancel for
        // OKCancel and YesNoCancel.
        if (buttons == MsgButtons::OK) return MsgAnswer::OK;
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    return Dialogs().message(text, buttons, title, defaultButton);
}

} // namespace

MsgAnswer MsgBox(const QString& text, MsgButtons buttons, const QString& title) {
    // OK and OKCancel boxes default to OK; the Yes/No kinds default to Yes.
    const bool ok = buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel;
    return Ask(text, buttons, title, ok ? MsgAnswer::OK : MsgAnswer::Yes);
}

MsgAnswer AskToDiscard(const QString& text, const QString& title) {
    return Ask(text, MsgButtons::YesNo, title, MsgAnswer::No);
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    // Unlike Ask, this has no worker-thread check, so it goes straight to the handler on any
    // thread.
    return Dialogs().input(prompt, title, defaultText);
}

void Beep() { Dialogs().beep(); }

std::optional<QString> PickFolder(const QString& title, const QString& start) {
    return Dialogs().folderDialog(title, start);
}

void AlarmBeep() {
    if (AlarmsOn) Beep();
}

QString ProgramTitle() { return QCoreApplication::applicationName(); }

MsgAnswer QtDialogHandler::message(const QString& text, MsgButtons buttons, const QString& title,
                                   MsgAnswer defaultButton) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shownTitle(title));
    box.setText(shownText(text));
    switch (buttons) {
    case MsgButtons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (defaultButton) {
    case MsgAnswer::OK: box.setDefaultButton(QMessageBox::Ok); break;
    case MsgAnswer::Cancel: box.setDefaultButton(QMessageBox::Cancel); break;
    case MsgAnswer::Yes: box.setDefaultButton(QMessageBox::Yes); break;
    case MsgAnswer::No: box.setDefaultButton(QMessageBox::No); break;
    }
    // exec blocks until the box closes. Any result other than OK, Yes or No becomes No for a
    // Yes/No box, which has no Cancel button, and Cancel for every other kind.
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::OK;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}

std::optional<QString> QtDialogHandler::input(const QString& prompt, const QString& title,
                                              const QString& defaultText) {
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), shownTitle(title), shownText(prompt),
                                         QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    // The answer is cleaned as text boxes are: tabs become blanks, and other control characters
    // are dropped.
    return WithoutControlCharacters(text);
}

void QtDialogHandler::beep() { QApplication::beep(); }

std::optional<int> QtDialogHandler::printDialog(QPrinter* printer) {
    // A null printer means the recording printer, so no dialog is shown and one copy is returned.
    if (!printer) return 1;
    QPrintDialog dialog(printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The copy count is read back from the printer after the user accepts, because the dialog
    // writes its choices into it.
    return printer->copyCount();
}

std::optional<QString> QtDialogHandler::folderDialog(const QString& title, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), shownTitle(title), start);
    // getExistingDirectory gives an empty path when cancelled, so an empty result always counts as
    // a cancel.
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

ScriptedDialogs& ScriptedDialogs::answer(MsgAnswer a) {
    pending.emplace_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(std::optional<QString> text) {
    pending.emplace_back(std::move(text));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrintDialog(bool accept, int copies) {
    pending.emplace_back(PrintAnswer{accept, copies});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFolder(std::optional<QString> folder) {
    // A folder answer is wrapped in FolderAnswer rather than stored as an optional. If it were an
    // optional, it would match the input alternative and could be taken by an input box.
    pending.emplace_back(FolderAnswer{folder.has_value(), folder.value_or(QString())});
    return *this;
}

MsgAnswer ScriptedDialogs::message(const QString& text, MsgButtons buttons, const QString& title,
                                   MsgAnswer defaultButton) {
    shown.push_back({Kind::Message, text, title, buttons, defaultButton});
    // An OK-only box returns before the queue is looked at, so scripts need no answers for them.
    if (buttons == MsgButtons::OK) return MsgAnswer::OK;
    // Only the front is checked. An answer of another kind stays queued for a later call of its
    // own kind, and this call counts as unanswered.
    if (!pending.empty() && std::holds_alternative<MsgAnswer>(pending.front())) {
        const MsgAnswer a = std::get<MsgAnswer>(pending.front());
        pending.pop_front();
        return a;
    }
    ++unanswered;
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
}

// The default text is ignored. The buttons and default recorded here are placeholders, because an
// input box has neither.
std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title, const QString&) {
    shown.push_back({Kind::Input, prompt, title, MsgButtons::OKCancel, MsgAnswer::OK});
    std::optional<QString> answer;
    if (!pending.empty() && std::holds_alternative<std::optional<QString>>(pending.front())) {
        // The answer is moved out before pop_front destroys the front element.
        answer = std::get<std::optional<QString>>(std::move(pending.front()));
        pending.pop_front();
    } else {
        ++unanswered;
    }
    return answer;
}

std::optional<int> ScriptedDialogs::printDialog(QPrinter*) {
    shown.push_back({Kind::PrintDialog, {}, {}, MsgButtons::OKCancel, MsgAnswer::OK});
    if (!pending.empty() && std::holds_alternative<PrintAnswer>(pending.front())) {
        const PrintAnswer a = std::get<PrintAnswer>(pending.front());
        pending.pop_front();
        if (!a.accept) return std::nullopt;
        return a.copies;
    }
    ++unanswered;
    // An unscripted print dialog is still counted in unanswered, but it is treated as accepted
    // with one copy.
    return 1;
}

std::optional<QString> ScriptedDialogs::folderDialog(const QString& title, const QString&) {
    shown.push_back({Kind::FolderDialog, {}, title, MsgButtons::OKCancel, MsgAnswer::OK});
    if (!pending.empty() && std::holds_alternative<FolderAnswer>(pending.front())) {
        const FolderAnswer answer = std::get<FolderAnswer>(pending.front());
        pending.pop_front();
        if (!answer.chosen) return std::nullopt;
        return answer.folder;
    }
    ++unanswered;
    return std::nullopt;
}

std::vector<QString> ScriptedDialogs::messages() const {
    std::vector<QString> texts;
    for (const Shown& s : shown)
        if (s.kind == Kind::Message) texts.push_back(s.text);
    return texts;
}

// Unused answers are dropped as well, so a test that clears the handler no longer sees leftover
// answers.
void ScriptedDialogs::clear() {
    shown.clear();
    pending.clear();
    beeps = 0;
    unanswered = 0;
}

ScriptedDialogsScope::ScriptedDialogsScope() {
    auto scripted = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before ownership moves into the slot. It stays valid only while
    // that handler stays installed.
    dialogs_ = scripted.get();
    previous_ = SetDialogHandler(std::move(scripted));
}

// The handler returned here is the ScriptedDialogs, and it is destroyed with the discarded result.
// dialogs_ must not be used after this.
ScriptedDialogsScope::~ScriptedDialogsScope() { SetDialogHandler(std::move(previous_)); }
