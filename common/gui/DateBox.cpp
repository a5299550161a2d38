#include "DateBox.h"

#include "Dialogs.h"

#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

// The date of a month/day/year text with a four-digit year, separated by "/" or "-";
// nullopt when the text is no such date.
std::optional<QDate> DateOfTyped(const QString& text) {
    // A two-digit year is not taken: a guessed century would put a pay in the wrong tax year.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("M/d/yyyy"));
}

void DateBox::showText(const QString& text) {
    // The spin box must not read the half-typed text as a date of its own: its validator
    // would turn 2/30 into 2/28. It is set aside while the user types.
    const QSignalBlocker blocker(lineEdit());
    if (typed_ && lineEdit()->validator()) {
        validator_ = lineEdit()->validator();
        lineEdit()->setValidator(nullptr);
    } else if (!typed_ && validator_) {
        lineEdit()->setValidator(validator_);
        validator_ = nullptr;
    }
    lineEdit()->setText(text);
}

void DateBox::takeTyped() {
    if (!typed_) return;
    const std::optional<QDate> date = DateOfTyped(*typed_);
    typed_.reset();
    if (date && *date >= minimumDate() && *date <= maximumDate()) {
        setDate(*date);
    } else {
        AlarmBeep();
    }
    // Shows the date kept (or taken) in the box's own form.
    showText(textFromDateTime(dateTime()));
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool typesDatePart = text.size() == 1 && (text.front().isDigit() || text == u"/" || text == u"-") &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typesDatePart && !isReadOnly()) {
        typed_ = typed_.value_or(QString()) + text;
        showText(*typed_);
        event->accept();
        return;
    }
    if (typed_) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            typed_->chop(1);
            showText(*typed_);
            event->accept();
            return;
        case Qt::Key_Escape:
            // The typing is dropped quietly and the date stays.
            typed_.reset();
            showText(textFromDateTime(dateTime()));
            event->accept();
            return;
        default:
            takeTyped();
            break;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    // Typing starts afresh with every focus.
    takeTyped();
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    takeTyped();
    QDateEdit::focusOutEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    takeTyped();
    QDateEdit::mousePressEvent(event);
}

void DateBox::wheelEvent(QWheelEvent* event) {
    takeTyped();
    QDateEdit::wheelEvent(event);
}

bool DateBox::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            takeTyped();
            // Past the date edit's own handling of Tab, which walks the date's parts.
            const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (QWidget::focusNextPrevChild(next)) return true;
        }
    }
    return QDateEdit::event(event);
}
