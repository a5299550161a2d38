#include "Controls.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <utility>

bool IsClickKey(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QString WithoutControlCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\t')
            kept += u' ';
        else if (c.category() != QChar::Other_Control)
            kept += c;
    }
    return kept;
}

void KeepNoControlCharacters(QLineEdit* box) {
    // Keys type no control character; what the user pastes or drops comes in whole, and
    // is mended as soon as it is in, the cursor staying after it.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString kept = WithoutControlCharacters(text);
        if (kept == text) return;
        const qsizetype cursor = WithoutControlCharacters(text.left(box->cursorPosition())).size();
        // As an edit of the user's, which can be undone: the box keeps its cursor.
        box->selectAll();
        box->insert(kept);
        box->setCursorPosition(static_cast<int>(cursor));
    });
}

namespace {

class ClickAnswer : public QObject {
public:
    ClickAnswer(QWidget* control, std::function<void()> click)
        : QObject(control), control_(control), click_(std::move(click)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_) return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            if (mouse.button() == Qt::LeftButton && control_->rect().contains(mouse.position().toPoint()))
                click_();
            return true;
        }
        case QEvent::KeyPress:
            if (!IsClickKey(*static_cast<QKeyEvent*>(event))) return false;
            click_();
            return true;
        case QEvent::Paint:
            return paintFocusFrame(event);
        default:
            return false;
        }
    }

private:
    // A picture or a caption draws no focus of its own: the frame is drawn over what
    // the control painted.
    bool paintFocusFrame(QEvent* event) {
        if (painting_ || !control_->hasFocus() || qobject_cast<QLabel*>(control_) == nullptr) return false;
        painting_ = true;
        static_cast<QObject*>(control_)->event(event);
        painting_ = false;
        QPainter painter(control_);
        QStyleOptionFocusRect frame;
        frame.initFrom(control_);
        control_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, control_);
        return true;
    }

    QWidget* control_;
    std::function<void()> click_;
    bool painting_ = false;
};

} // namespace

void AnswerClick(QWidget* control, std::function<void()> click) {
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new ClickAnswer(control, std::move(click)));
}

namespace {

// Tells apart a click that moves the current item (answered as the item moves) from a
// click on the item that is current already.
class ChoiceAnswer : public QObject {
public:
    ChoiceAnswer(QListWidget* list, std::function<void(int)> choose)
        : QObject(list), list_(list), choose_(std::move(choose)) {
        list->viewport()->installEventFilter(this);
        // The item the list highlights: the focus alone makes an item current without
        // choosing it.
        connect(list, &QListWidget::itemSelectionChanged, this, [this] {
            const QListWidgetItem* current = list_->currentItem();
            if (current != nullptr && current->isSelected()) choose_(list_->currentRow());
        });
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            const int row = list_->row(item);
            if (row == rowAtPress_ && row == list_->currentRow()) choose_(row);
        });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) rowAtPress_ = list_->currentRow();
        return false;
    }

private:
    QListWidget* list_;
    std::function<void(int)> choose_;
    int rowAtPress_ = -1;
};

} // namespace

void AnswerChoice(QListWidget* list, std::function<void(int)> choose) {
    new ChoiceAnswer(list, std::move(choose));
}

namespace {

// Takes the keys of a list that shows entries only. An editable list whose box is
// read-only hands its keys to the box first, so the keys are taken there too.
class TypingSelector : public QObject {
public:
    static inline const QString Name = QStringLiteral("TypingSelector");
    explicit TypingSelector(QComboBox* list) : QObject(list), list_(list) {
        setObjectName(Name);
        list->installEventFilter(this);
        if (QLineEdit* box = list->lineEdit()) box->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (list_->lineEdit() != nullptr && !list_->lineEdit()->isReadOnly()) return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString typed = key.text();
        if (typed.isEmpty() || !typed.front().isPrint()) return false;
        // A pause starts a new search; so does a key that would find nothing after the others.
        const bool fresh = !typing_.isValid() || typing_.elapsed() > QApplication::keyboardInputInterval();
        if (fresh && typed == QStringLiteral(" ")) return false; // Space opens the list
        if (fresh) search_.clear();
        typing_.start();
        search_ += typed;
        int entry = firstEntryBeginning(search_);
        if (entry < 0 && search_ != typed) entry = firstEntryBeginning(search_ = typed);
        if (entry >= 0 && entry != list_->currentIndex()) {
            list_->setCurrentIndex(entry);
            Q_EMIT list_->activated(entry);
            Q_EMIT list_->textActivated(list_->itemText(entry));
        }
        return true;
    }

private:
    int firstEntryBeginning(const QString& text) const {
        for (int i = 0; i < list_->count(); ++i)
            if (list_->itemText(i).startsWith(text, Qt::CaseInsensitive)) return i;
        return -1;
    }

    QComboBox* list_;
    QString search_;
    QElapsedTimer typing_;
};

} // namespace

void SelectOnTyping(QComboBox* list) {
    if (list->findChild<QObject*>(TypingSelector::Name, Qt::FindDirectChildrenOnly) != nullptr) return;
    new TypingSelector(list);
    if (list->lineEdit()) KeepNoControlCharacters(list->lineEdit());
}
