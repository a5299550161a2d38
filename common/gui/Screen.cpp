#include "Screen.h"

#include "Controls.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "LayoutStore.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QListView>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

struct LoadedScreen {
    std::type_index type;
    Screen* screen;
};

std::vector<LoadedScreen>& loadedScreens() {
    static std::vector<LoadedScreen> screens;
    return screens;
}

bool isLoaded(const Screen* screen) {
    const auto& screens = loadedScreens();
    return std::any_of(screens.begin(), screens.end(),
                       [screen](const LoadedScreen& l) { return l.screen == screen; });
}

QPointer<Screen>& activeSlot() {
    static QPointer<Screen> active;
    return active;
}

std::function<void()>& exitSlot() {
    static std::function<void()> handler;
    return handler;
}

void LeaveEventLoop(int exitCode) {
    if (QCoreApplication::instance() == nullptr) std::exit(exitCode);
    QCoreApplication::exit(exitCode);
    // Ended before the event loop runs (during start-up): leave it as soon as it starts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

// Keeps a list at least as wide as its widest entry, with the least and greatest width
// the screen gave it as the floor. Measured once a filling is done, so that a list of
// thousands of names is measured once, not at each name.
class ListWidener : public QObject {
public:
    static inline const QString Name = QStringLiteral("ListWidener");
    explicit ListWidener(QListView* list)
        : QObject(list), list_(list), least_(list->minimumWidth()), most_(list->maximumWidth()) {
        setObjectName(Name);
        const QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &ListWidener::queue);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ListWidener::queue);
        connect(model, &QAbstractItemModel::dataChanged, this, &ListWidener::queue);
        connect(model, &QAbstractItemModel::modelReset, this, &ListWidener::queue);
        measure();
    }

private:
    void queue() {
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { measure(); }, Qt::QueuedConnection);
    }
    void measure() {
        queued_ = false;
        const QAbstractItemModel* model = list_->model();
        TextMeasure texts(list_->font());
        int widest = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            widest = texts.widen(widest, model->index(r, list_->modelColumn()).data().toString());
        const int margins =
            2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1);
        const int width = std::max(least_, widest + margins + 2 * list_->frameWidth() +
                                               list_->verticalScrollBar()->sizeHint().width());
        if (width == list_->minimumWidth()) return;
        list_->setMaximumWidth(std::max(most_, width));
        list_->setMinimumWidth(width);
    }

    QListView* list_;
    int least_;
    int most_;
    bool queued_ = false;
};

std::function<void(int)>& endSlot() {
    static std::function<void(int)> handler = LeaveEventLoop;
    return handler;
}

} // namespace

// The window manager places and frames a window after it is shown, at its own pace:
// each time it moves, sizes or frames the window before the user has used it, the
// window is fitted to the screen again, frame included.
class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(Screen* screen) : QObject(screen), screen_(screen) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (screen_->placing_ && !queued_) {
                queued_ = true;
                // Once the window has taken in its new place.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        queued_ = false;
                        if (screen_->placing_) screen_->fitScreen();
                    },
                    Qt::QueuedConnection);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            screen_->placing_ = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Screen* screen_;
    bool queued_ = false;
};

// ---- The registry ------------------------------------------------------------------------------

Screen* ScreenRegistry::find(std::type_index type) {
    for (const LoadedScreen& l : loadedScreens())
        if (l.type == type) return l.screen;
    return nullptr;
}

void ScreenRegistry::add(std::type_index type, Screen* screen) {
    // Recorded before its load runs, so that the load finds the screen itself.
    loadedScreens().push_back({type, screen});
    screen->load();
}

std::vector<Screen*> ScreenRegistry::loaded() {
    std::vector<Screen*> screens;
    for (const LoadedScreen& l : loadedScreens())
        screens.push_back(l.screen);
    return screens;
}

void ScreenRegistry::remove(Screen* screen) {
    auto& screens = loadedScreens();
    screens.erase(std::remove_if(screens.begin(), screens.end(),
                                 [screen](const LoadedScreen& l) { return l.screen == screen; }),
                  screens.end());
}

Screen* ActiveScreen() {
    return activeSlot().data();
}

void UnloadAllScreens() {
    // A screen's unload handlers may load another screen; that one goes too.
    for (;;) {
        const std::vector<Screen*> screens = ScreenRegistry::loaded();
        bool unloadedOne = false;
        for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
            if (!isLoaded(*it)) continue;
            (*it)->Unload();
            unloadedOne = unloadedOne || !isLoaded(*it);
        }
        if (!unloadedOne || ScreenRegistry::loaded().empty()) return;
    }
}

void SetExitProgramHandler(std::function<void()> handler) {
    exitSlot() = std::move(handler);
}

void RunExitProgram() {
    if (exitSlot()) return exitSlot()();
    UnloadAllScreens();
    EndProcess(0);
}

std::function<void(int)> SetEndProcessHandler(std::function<void(int)> handler) {
    std::swap(endSlot(), handler);
    return handler;
}

void EndProcess(int exitCode) {
    if (endSlot()) endSlot()(exitCode);
}

// ---- A screen ------------------------------------------------------------------------------------

Screen::Screen(const QString& objectName, const QString& settingsName, QWidget* parent)
    : QMainWindow(parent), settingsName_(settingsName) {
    setObjectName(objectName);
}

Screen::~Screen() {
    // Destroyed without an unload (the program ending): forget it all the same.
    ScreenRegistry::remove(this);
    releaseWheelHook();
}

bool Screen::isActiveScreen() const {
    return ActiveScreen() == this;
}

void Screen::RestoreLayout() {
    // A size kept from an earlier run is the user's: the window opens at it.
    if (LayoutStore::restore(settingsName_, *this)) userSized_ = true;
}

void Screen::SaveLayout() {
    // A screen never shown has no place of its own to keep.
    if (shown_) LayoutStore::save(settingsName_, *this);
}

void Screen::load() {
    RestoreLayout();
    Form_Load();
}

void Screen::Show() {
    Screen* previous = ActiveScreen();
    if (!isVisible()) show();
    raise();
    activateWindow();
    if (previous == this || unloaded_) return;
    if (previous != nullptr) previous->deactivate();
    activeSlot() = this;
    Form_Activate();
}

void Screen::deactivate() {
    if (activeSlot() == this) activeSlot() = nullptr;
    releaseWheelHook();
    SaveLayout();
    Form_Deactivate();
}

void Screen::releaseWheelHook() {
    if (HookedScreen() == this) UnhookGridWheel();
}

void Screen::Form_QueryUnload(UnloadMode mode, bool& cancel) {
    Q_UNUSED(cancel);
    if (mode == UnloadMode::UserClose) RunExitProgram();
}

void Screen::unload(UnloadMode mode) {
    if (unloaded_) return;
    // Unloaded again from inside its own query (the orderly exit unloading every
    // screen): it takes its turn in the unload order now.
    if (queryingUnload_) return finishUnload();
    queryingUnload_ = true;
    releaseWheelHook();
    SaveLayout();
    bool cancel = false;
    Form_QueryUnload(mode, cancel);
    queryingUnload_ = false;
    if (unloaded_ || cancel) return;
    finishUnload();
}

void Screen::finishUnload() {
    unloaded_ = true;
    releaseWheelHook();
    Form_Unload();
    ScreenRegistry::remove(this);
    if (activeSlot() == this) activeSlot() = nullptr;
    hide();
    // Later, not now: the unload may come from a handler of this very screen.
    deleteLater();
}

// Every window fits the monitor it is on: neither it nor its least size is ever larger
// than the monitor's free area, frame included, and it lies wholly on that area. While it
// opens, until the user first uses it, it grows to show what it holds (its grids and
// drop-down lists whole) where the monitor has the room, so that it opens as large as what
// it shows. From then on it never grows by itself, whatever content comes: its size is the
// one it opened with or the user's, and a grid that holds more than it shows scrolls.
void Screen::fitScreen() {
    const QScreen* monitor = screen();
    if (monitor == nullptr || isMaximized() || isFullScreen()) return;
    const QRect area = monitor->availableGeometry();
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    const QSize room = area.size() - frame;
    if (minimumWidth() > room.width() || minimumHeight() > room.height())
        setMinimumSize(minimumSize().boundedTo(room));
    const bool grows = !userSized_ && (placing_ || !isVisible());
    QSize wanted = size();
    if (isVisible() && grows) wanted = wanted.expandedTo(sizeHint());
    // The layout may share the added width with other controls: a few rounds.
    for (int round = 0; round < 3; ++round) {
        wanted = wanted.boundedTo(room);
        if (grows)
            for (const QWidget* control : wholeAtWidth()) {
                const int cut = control->sizeHint().width() - control->width();
                if (cut > 0)
                    wanted.rwidth() = std::min(room.width(), std::max(wanted.width(), width() + cut));
            }
        if (wanted == size()) break;
        fitted_ = wanted;
        resize(wanted);
        if (layout() != nullptr) layout()->activate();
        wanted = size();
    }
    setLeastSize(room);
    if (!isVisible()) return;
    fitted_ = size();
    const QRect outer = frameGeometry();
    const QPoint inside(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()),
                        std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height()));
    if (inside != outer.topLeft()) move(inside);
}

// The controls that show their values whole only at their preferred width.
std::vector<QWidget*> Screen::wholeAtWidth() const {
    std::vector<QWidget*> controls;
    for (QWidget* control : findChildren<QWidget*>())
        if ((qobject_cast<FlexGrid*>(control) || qobject_cast<QComboBox*>(control)) && control->isVisibleTo(this))
            controls.push_back(control);
    return controls;
}

// The window is never made smaller than its controls need (a grid scrolls instead of
// holding the window wide), nor is its least size larger than the monitor.
void Screen::setLeastSize(QSize room) {
    if (layout() == nullptr) return;
    for (QWidget* control : wholeAtWidth()) {
        // A drop-down list's choice shows whole at any width of the window.
        if (auto* box = qobject_cast<QComboBox*>(control);
            box && box->minimumWidth() != box->sizeHint().width())
            box->setMinimumWidth(box->sizeHint().width());
    }
    QSize least = layout()->totalMinimumSize().boundedTo(room);
    // Wrapped texts take more lines at the least width: the least height leaves them the
    // room, and where the monitor is not that high, the least width is as wide as they need
    // to fit its height.
    const QWidget* face = centralWidget();
    if (face != nullptr && face->layout() != nullptr && face->layout()->hasHeightForWidth()) {
        const QSize around = size() - face->size();
        const auto heightAt = [&](int width) {
            return around.height() + face->layout()->totalMinimumHeightForWidth(width - around.width());
        };
        if (heightAt(least.width()) > room.height()) {
            int narrow = least.width();
            int wide = std::max(narrow, room.width());
            while (wide - narrow > 1) {
                const int middle = (narrow + wide) / 2;
                (heightAt(middle) > room.height() ? narrow : wide) = middle;
            }
            least.setWidth(wide);
        }
        least.setHeight(std::max(least.height(), heightAt(least.width())));
        least = least.boundedTo(room);
    }
    if (least != minimumSize()) setMinimumSize(least);
}

bool Screen::event(QEvent* event) {
    const bool done = QMainWindow::event(event);
    // The layout has just taken in a change of its controls' sizes.
    if (event->type() == QEvent::LayoutRequest) fitScreen();
    return done;
}

void Screen::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A size that neither the fit nor the least size made is the user's.
    const auto byUser = [](int now, int fitted, int least) {
        return now < fitted || (now > fitted && now > least);
    };
    if (isVisible() && fitted_.isValid() &&
        (byUser(width(), fitted_.width(), minimumWidth()) ||
         byUser(height(), fitted_.height(), minimumHeight())))
        userSized_ = true;
}

void Screen::closeEvent(QCloseEvent* event) {
    // The window is never closed by Qt itself: an unload hides and destroys it.
    event->ignore();
    unload(UnloadMode::UserClose);
}

void Screen::keyPressEvent(QKeyEvent* event) {
    // A button takes Space itself and leaves Enter to its window.
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && IsClickKey(*event) && button != nullptr && button->isEnabled()) return button->click();
    QMainWindow::keyPressEvent(event);
}

void Screen::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    shown_ = true;
    for (QListView* list : findChildren<QListView*>()) {
        // A combo box's list lives in a popup of its own and sizes itself.
        if (list->window() != this ||
            list->findChild<QObject*>(ListWidener::Name, Qt::FindDirectChildrenOnly) != nullptr)
            continue;
        new ListWidener(list);
    }
    // A drop-down list as wide as its longest entry, measured again as entries come; it
    // answers typing.
    for (QComboBox* box : findChildren<QComboBox*>()) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        SelectOnTyping(box);
    }
    if (windowHandle() != nullptr && placement_ == nullptr) {
        placement_ = new WindowPlacement(this);
        windowHandle()->installEventFilter(placement_);
    }
    placing_ = true;
    fitScreen();
}

void Screen::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (event->spontaneous()) return; // minimized: the screen stays the active one
    if (unloaded_ || queryingUnload_) {
        releaseWheelHook();
        return;
    }
    if (isActiveScreen())
        deactivate();
    else
        releaseWheelHook();
}
