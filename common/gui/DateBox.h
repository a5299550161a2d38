#pragma once

#include <QDateEdit>
#include <QString>

#include <optional>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QValidator;
class QWheelEvent;

// The suite's one date box. From the moment it gets the focus, a date typed as
// month/day/year (12/5/2026, 12/05/2026, 12-5-2026) replaces its whole date; Tab and
// Shift+Tab leave the box (never walk the date's parts), Enter or leaving the box takes
// the typed date. A date that cannot be, or that lies outside the box's range, is
// refused: the box beeps (when alarms are on) and keeps the date it had. The calendar
// drop-down and the arrow keys work as before the first typed character.
class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showText(const QString& text);
    // Takes the typed text as the date, or refuses it; the box stops taking typing.
    void takeTyped();

    std::optional<QString> typed_;          // what has been typed since the focus came, once typing began
    const QValidator* validator_ = nullptr; // the spin box's own, set aside while typing
};
