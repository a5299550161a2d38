/*
 * Wraps a QTableView in a data grid addressed by row and column, with row 0 as the heading and
 * data row n shown as view row n - 1. FlexGridModel stores the texts in one row-major vector, with
 * colours and fonts kept only for the cells that have them. FlexGridDelegate paints fixed columns
 * and the current cell. FlexGrid keeps its own current cell in row_ and col_ and pushes it to the
 * view through syncView. The syncing_ flag stops the view's echo from moving it again. Cell and
 * heading changes mark columns through columnsChanged, and one queued fitColumns later widens or
 * narrows each marked column to its texts.
 */
#include "FlexGrid.h"

#include "Controls.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Each twips value becomes pixels and back through this ratio. Example: 100 twips is lround(6.67)
// = 7 pixels, and 7 pixels read back as 105 twips.
constexpr int TwipsPerPixel = 15;
// Blank space around a heading's text when the format string sizes its column.
constexpr int HeadingPadding = 12;
// Room left beside a cell's text, so that the widest text of a column does not touch
// the grid line.
constexpr int CellRoom = 6;

// Only trailing blanks are cut: "Employee   " shows as "Employee", leading blanks stay, and a
// heading of blanks alone shows as empty.
QString ShownHeading(const QString& heading) {
    qsizetype end = heading.size();
    while (end > 0 && heading[end - 1] == u' ')
        --end;
    return heading.left(end);
}

// Any character other than '^' or '>' aligns left, including '<', a heading's first letter and the
// null QChar of an empty field.
Qt::Alignment AlignmentOf(QChar c) {
    if (c == u'^') return Qt::AlignHCenter | Qt::AlignVCenter;
    if (c == u'>') return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

// Rounds to the nearest pixel, so 7 twips (0.47) gives 0 and 8 twips (0.53) gives 1.
int PixelsFromTwips(int twips) {
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}
int TwipsFromPixels(int pixels) {
    return pixels * TwipsPerPixel;
}

// -1 marks a character whose advance has not yet been asked of the font; each is measured once, on
// first use.
TextMeasure::TextMeasure(const QFont& font) : metrics_(font) {
    advances_.fill(-1);
}

// Sums cached per-character advances. A character at 256 or above has no slot and returns half of
// INT_MAX, so widen's bound test fails and the text is shaped exactly, and adding a padding to it
// cannot overflow.
int TextMeasure::atMost(const QString& text) {
    qreal sum = 0;
    for (const QChar c : text) {
        if (c.unicode() >= advances_.size()) return std::numeric_limits<int>::max() / 2;
        qreal& advance = advances_[c.unicode()];
        if (advance < 0) advance = metrics_.horizontalAdvance(c);
        sum += advance;
    }
    // Rounding up keeps the sum a bound from above, never below the true width.
    return static_cast<int>(std::ceil(sum));
}

int TextMeasure::exactly(const QString& text) const {
    return static_cast<int>(std::ceil(metrics_.horizontalAdvance(text)));
}

// Example: widest 80, a bound of 28 for "1234" and padding 14 give 42 <= 80, so 80 returns without
// shaping. An empty text never widens anything.
int TextMeasure::widen(int widest, const QString& text, int padding) {
    if (text.isEmpty() || atMost(text) + padding <= widest) return widest;
    return std::max(widest, exactly(text) + padding);
}

// The low byte is red and the third is blue, so 0x0000FF is pure red and 0xFF0000 pure blue; bits
// above the 24 are ignored.
QColor VbColor(quint32 bbggrr) {
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

// The cells behind the grid: the texts in one block, row by row with the heading row
// first, and the rarer colours and fonts by cell. Filling a grid of many thousand cells
// is then a matter of storing their texts.
class FlexGridModel : public QAbstractTableModel {
public:
    // A default Style changes nothing: an invalid colour or an empty font means the grid's own.
    struct Style {
        QColor back; // invalid: the grid's own colour
        QColor fore;
        std::optional<QFont> font;
    };

    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The model is flat and counts only data rows; the heading row is served by headerData.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    // View row r is stored as cell row r + 1, because row 0 of the store holds the headings.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        return cellData(index.row() + 1, index.column(), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= cols_) return {};
        // The blanks after a heading only widen its column: shown, they would be cut
        // with "..." from a column sized to what it shows.
        if (role == Qt::DisplayRole) return ShownHeading(text(0, section));
        return cellData(0, section, role);
    }
    // No ItemIsEditable flag is set, so the view never opens an editor in a cell.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Rows are counted without the heading row; cells are addressed with it (row 0).
    void setDataRows(int rows) {
        // texts_ always holds (rows_ + 1) * cols_ cells, the heading row included. On shrinking,
        // styles of cell rows above the new data count are dropped: with 3 data rows, cell rows 0
        // to 3 stay.
        if (rows == rows_) return;
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            texts_.resize(slot(rows_ + 1, 0));
            endInsertRows();
            return;
        }
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        texts_.resize(slot(rows_ + 1, 0));
        dropStyles([rows](int row, int) { return row > rows; });
        endRemoveRows();
    }
    void setColumns(int cols) {
        if (cols == cols_) return;
        // A new column count changes the row stride, so every surviving cell moves. Example: going
        // from 2 to 3 columns, cell (1, 1) moves from slot 3 to slot 4. Only the overlapping
        // columns are copied; new cells start empty.
        std::vector<QString> texts(std::size_t(rows_ + 1) * std::size_t(cols));
        for (int r = 0; r <= rows_; ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                texts[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = std::move(texts_[slot(r, c)]);
        // The new store is built before beginInsertColumns or beginRemoveColumns, but swapped in
        // only between the begin and end calls, so the view never sees counts and texts that
        // disagree.
        if (cols > cols_)
            beginInsertColumns({}, cols_, cols - 1);
        else
            beginRemoveColumns({}, cols, cols_ - 1);
        const bool more = cols > cols_;
        cols_ = cols;
        texts_ = std::move(texts);
        // New columns align left until setAlignment says otherwise.
        alignments_.resize(std::size_t(cols), Qt::AlignLeft | Qt::AlignVCenter);
        dropStyles([cols](int, int col) { return col >= cols; });
        if (more)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    // No bounds check: callers go through FlexGrid's validCell first.
    const QString& text(int row, int col) const { return texts_[slot(row, col)]; }
    void setText(int row, int col, const QString& text) {
        QString& cell = texts_[slot(row, col)];
        // An unchanged text sends no signal, so rewriting the same texts does not queue a
        // re-measure.
        if (cell == text) return;
        cell = text;
        changed(row, col);
    }
    Qt::Alignment alignment(int col) const { return alignments_[std::size_t(col)]; }
    // The dataChanged names only TextAlignmentRole, so FlexGrid does not re-measure the column's
    // cells for it; the headerDataChanged still marks the column.
    void setAlignment(int col, Qt::Alignment alignment) {
        alignments_[std::size_t(col)] = alignment;
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        if (rows_ > 0) Q_EMIT dataChanged(index(0, col), index(rows_ - 1, col), {Qt::TextAlignmentRole});
    }
    // The pointer points into the hash and stays valid only until styles_ next changes.
    const Style* style(int row, int col) const {
        const auto it = styles_.constFind(key(row, col));
        return it == styles_.cend() ? nullptr : &*it;
    }
    // operator[] creates a default Style for a cell that had none. Entries are removed only when
    // their row or column goes.
    template <class Change> void changeStyle(int row, int col, Change&& change) {
        change(styles_[key(row, col)]);
        changed(row, col);
    }

private:
    std::size_t slot(int row, int col) const {
        return std::size_t(row) * std::size_t(cols_) + std::size_t(col);
    }
    // Row in the high 32 bits and column in the low, so dropStyles can split a key back into both.
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    template <class Gone> void dropStyles(Gone&& gone) {
        for (auto it = styles_.begin(); it != styles_.end();)
            it = gone(int(it.key() >> 32), int(it.key() & 0xFFFFFFFFu)) ? styles_.erase(it) : std::next(it);
    }
    // The heading row reports as a header change, and cell row r as view row r - 1. The
    // dataChanged carries no roles, which FlexGrid reads as a change that may widen the column.
    void changed(int row, int col) {
        if (row == 0) return Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        const QModelIndex cell = index(row - 1, col);
        Q_EMIT dataChanged(cell, cell);
    }
    // Alignment comes from the column, never from the cell; the other roles fall back to the
    // view's defaults when no style is stored.
    QVariant cellData(int row, int col, int role) const {
        const Style* shown = style(row, col);
        switch (role) {
        case Qt::DisplayRole:
            return text(row, col);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(int(alignment(col)));
        case Qt::BackgroundRole:
            if (shown && shown->back.isValid()) return QBrush(shown->back);
            return {};
        case Qt::ForegroundRole:
            if (shown && shown->fore.isValid()) return QBrush(shown->fore);
            return {};
        case Qt::FontRole:
            if (shown && shown->font) return *shown->font;
            return {};
        default:
            return {};
        }
    }

    // Data rows only; the heading row is not counted.
    int rows_ = 0;
    int cols_ = 0;
    std::vector<QString> texts_;
    std::vector<Qt::Alignment> alignments_;
    // Sparse: only cells given a colour or a font have an entry.
    QHash<quint64, Style> styles_;
};

// The table inside the grid: fixed columns take no clicks and the cursor keys
// never move into them.
class FlexGridTable : public QTableView {
public:
    // updateGeometries is protected in QTableView; refreshGeometry lets the grid bring the scroll
    // bar range up to date before it sets the scroll position.
    explicit FlexGridTable(FlexGrid* grid) : QTableView(grid), grid_(grid) {}
    void refreshGeometry() { updateGeometries(); }

protected:
    bool inFixedColumn(const QPoint& pos) const {
        const QModelIndex index = indexAt(pos);
        return index.isValid() && index.column() < grid_->fixedCols_;
    }
    // A press in a fixed column is swallowed, so neither the current cell nor the selection moves
    // there.
    void mousePressEvent(QMouseEvent* event) override {
        if (inFixedColumn(event->position().toPoint())) return event->accept();
        QTableView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (inFixedColumn(event->position().toPoint())) return event->accept();
        QTableView::mouseDoubleClickEvent(event);
    }
    // Typing over the grid does not jump to a cell that starts with the typed text.
    void keyboardSearch(const QString&) override {}
    // answerKey gets each key first; the view's own handling runs only when answerKey returns
    // false.
    void keyPressEvent(QKeyEvent* event) override {
        if (grid_->answerKey(*event)) return event->accept();
        QTableView::keyPressEvent(event);
    }
    // A move that would land in a fixed column leaves the current cell where it is. Example: Left
    // from the first non-fixed column stays put.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex next = QTableView::moveCursor(action, modifiers);
        if (next.isValid() && next.column() < grid_->fixedCols_) return currentIndex();
        return next;
    }

private:
    FlexGrid* grid_;
};

namespace {

// Paints fixed columns like headings, and the current cell in its own colours with
// a frame around it (so a cell the screen colours to show an edit stays visible),
// while the rest of a row or column selection is highlighted.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    // Holds a pointer to FlexGrid's fixedCols_ rather than a copy, so a later setFixedCols takes
    // effect on the next paint.
    FlexGridDelegate(QTableView* view, const int* fixedCols)
        : QStyledItemDelegate(view), view_(view), fixedCols_(fixedCols) {}

protected:
    // Focus state is cleared so the style draws no focus rectangle of its own. Fixed columns get
    // the button brush unless the cell has a colour of its own. The current cell is drawn
    // unselected so that its own colours stay visible.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        if (index.column() < *fixedCols_) {
            if (!index.data(Qt::BackgroundRole).isValid()) option->backgroundBrush = option->palette.button();
            option->state &= ~QStyle::State_Selected;
        }
        if (index == view_->currentIndex()) option->state &= ~QStyle::State_Selected;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // The dotted frame is inset by one pixel on the right and bottom so it lies inside the
        // cell's rectangle.
        if (index != view_->currentIndex() || index.column() < *fixedCols_) return;
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    QTableView* view_;
    const int* fixedCols_;
};

} // namespace

// The model is parented to the view, so both are destroyed with the view. The view is a child of
// this widget.
FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent) {
    auto* table = new FlexGridTable(this);
    view_ = table;
    model_ = new FlexGridModel(view_);
    view_->setModel(model_);
    view_->setObjectName(QStringLiteral("table"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setWordWrap(false);
    view_->setTabKeyNavigation(false); // Tab goes on to the next control
    view_->setSortingEnabled(false);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->setItemDelegate(new FlexGridDelegate(view_, &fixedCols_));

    // Every change of the view's current index goes through onViewCurrentChanged, which keeps row_
    // and col_ and the leave/enter signals in step.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onViewCurrentChanged(current.row(), current.column()); });
    // View row r is data row r + 1; clicks in fixed columns emit nothing.
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& cell) {
        if (cell.column() >= fixedCols_) Q_EMIT clicked(cell.row() + 1, cell.column());
    });
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& cell) {
        if (cell.column() >= fixedCols_) Q_EMIT doubleClicked(cell.row() + 1, cell.column());
    });
    // A text or a font that changes may change what a column needs; colours never do.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // An empty role list means every role may have changed.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::FontRole))
                    columnsChanged(from.column(), to.column());
            });
    connect(model_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation, int first, int last) { columnsChanged(first, last); });
    // Removed rows may have held a column's widest cell, so every column is measured again; added
    // rows are empty and need no measuring.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { columnsChanged(0, cols() - 1); });

    // Columns are created before rows, so the heading height can be read while sizing rows; the
    // grid starts with two columns and one data row.
    setCols(2);
    // Data rows as high as the heading row, so that a page of the wheel (the grid's
    // height over the heading row's) is about what the grid shows.
    QHeaderView* rowHeader = view_->verticalHeader();
    // The minimum is lowered first, so that it does not lie above the height the rows are given
    // next.
    rowHeader->setMinimumSectionSize(std::min(rowHeader->minimumSectionSize(), headingPixels()));
    rowHeader->setDefaultSectionSize(headingPixels());
    setRows(2);
}

FlexGrid::~FlexGrid() = default;

// Example: "^Pay|<Employee   |>Net Pay" gives three columns aligned centre, left and right. The
// second keeps "Employee   " as its stored heading but takes its least width from "Employee" plus
// 12 pixels. An empty field gives a left-aligned column with an empty heading, 12 pixels wide.
void FlexGrid::setFormatString(const QString& format) {
    const QStringList fields = format.split(u'|');
    setCols(static_cast<int>(fields.size()));
    const QFontMetrics metrics(view_->horizontalHeader()->font());
    for (int c = 0; c < fields.size(); ++c) {
        QString heading = fields[c];
        model_->setAlignment(c, AlignmentOf(heading.isEmpty() ? QChar() : heading.front()));
        if (!heading.isEmpty() && QStringLiteral("<^>").contains(heading.front())) heading.remove(0, 1);
        model_->setText(0, c, heading);
        // A column hidden earlier by setColWidth(c, 0) is shown again.
        view_->setColumnHidden(c, false);
        // Blanks after a heading reserved room for cells in fixed-width layouts; the column
        // widens with its cells instead, so that it is no wider than what it shows.
        givenPixels_[std::size_t(c)] = metrics.horizontalAdvance(ShownHeading(heading)) + HeadingPadding;
        view_->setColumnWidth(c, givenPixels_[std::size_t(c)]);
        columnsChanged(c, c);
    }
}

// The count includes the heading row.
int FlexGrid::rows() const {
    return model_->rowCount() + 1;
}

// At least the heading row stays. syncing_ keeps a current-index change, caused by removing rows,
// from being taken as a user move. Remembered twips of rows that no longer exist are dropped; keys
// -1 and 0 stay. row_ is clamped without leaveCell or enterCell; with no data rows it stays 1 and
// syncView leaves the view alone.
void FlexGrid::setRows(int rows) {
    rows = std::max(rows, 1);
    syncing_ = true;
    model_->setDataRows(rows - 1);
    syncing_ = false;
    for (auto it = twips_.begin(); it != twips_.end();)
        it = it.key() >= rows ? twips_.erase(it) : std::next(it);
    row_ = std::clamp(row_, 1, std::max(1, rows - 1));
    syncView();
}

int FlexGrid::cols() const {
    return model_->columnCount();
}

// Added columns start from the header's default width as their least width and are marked for
// measuring by columnsChanged. fixedCols_ is kept below the column count, so one column is always
// left for the current cell.
void FlexGrid::setCols(int cols) {
    cols = std::max(cols, 1);
    syncing_ = true;
    const int before = this->cols();
    model_->setColumns(cols);
    syncing_ = false;
    givenPixels_.resize(std::size_t(cols), view_->horizontalHeader()->defaultSectionSize());
    unmeasured_.resize(std::size_t(cols), false);
    if (cols > before) columnsChanged(before, cols - 1);
    fixedCols_ = std::min(fixedCols_, cols - 1);
    col_ = std::clamp(col_, fixedCols_, cols - 1);
    syncView();
}

// Example: with 4 columns, setFixedCols(9) makes 3 fixed. A current cell left inside the fixed
// part moves to the first free column, sending leaveCell and enterCell.
void FlexGrid::setFixedCols(int cols) {
    fixedCols_ = std::clamp(cols, 0, this->cols() - 1);
    if (col_ < fixedCols_) moveCurrent(row_, fixedCols_);
    view_->viewport()->update();
}

// Row 0, the heading, counts as a valid cell.
bool FlexGrid::validCell(int row, int col) const {
    return row >= 0 && row < rows() && col >= 0 && col < cols();
}

Qt::Alignment FlexGrid::colAlignment(int col) const {
    if (col < 0 || col >= cols()) return Qt::AlignLeft | Qt::AlignVCenter;
    return model_->alignment(col);
}

QString FlexGrid::textMatrix(int row, int col) const {
    return validCell(row, col) ? model_->text(row, col) : QString();
}

// A cell outside the grid only logs a warning; nothing is stored.
void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (!validCell(row, col)) return warnNoCell(row, col);
    model_->setText(row, col, text);
}

void FlexGrid::warnNoCell(int row, int col) const {
    qWarning("FlexGrid %s: no cell (%d, %d)", qPrintable(objectName()), row, col);
}

// The heading row and rows past the end are ignored without a warning.
void FlexGrid::setRow(int row) {
    if (row >= 1 && row < rows()) moveCurrent(row, col_);
}

void FlexGrid::setCol(int col) {
    if (col >= fixedCols_ && col < cols()) moveCurrent(row_, col);
}

// Moving to the cell already current sends no signals and only puts the view back on it. Otherwise
// leaveCell fires while row_ and col_ still name the old cell.
void FlexGrid::moveCurrent(int row, int col) {
    if (row == row_ && col == col_) return syncView();
    Q_EMIT leaveCell(row_, col_);
    row_ = row;
    col_ = col;
    syncView();
    Q_EMIT enterCell(row_, col_);
}

// Does nothing while there is no data row for row_. The index check avoids a setCurrentIndex that
// would change nothing, and syncing_ stops the view's currentChanged from reentering moveCurrent.
void FlexGrid::syncView() {
    if (row_ < 1 || row_ >= rows() || col_ >= cols()) return;
    if (view_->currentIndex() == model_->index(row_ - 1, col_)) return;
    syncing_ = true;
    view_->setCurrentIndex(model_->index(row_ - 1, col_));
    syncing_ = false;
}

// A change the grid made itself, or one to no cell (-1), is ignored. A fixed column is refused by
// putting the view back on the grid's current cell.
void FlexGrid::onViewCurrentChanged(int viewRow, int col) {
    if (syncing_ || viewRow < 0 || col < 0) return;
    if (col < fixedCols_) return syncView();
    moveCurrent(viewRow + 1, col);
}

// A key counts as typing when it yields a printable character and is not held with Ctrl, Alt or
// Meta. Example: typing "5" on a data cell emits clicked. If the click's handler moved the focus
// to another enabled widget, the "5" is sent there as a copy of the key. If the focus stayed on
// the table, the character is dropped, but the key is still reported as handled.
bool FlexGrid::answerKey(const QKeyEvent& key) {
    const bool click = IsClickKey(key);
    const QString typed = key.text();
    const bool types = !click && !typed.isEmpty() && typed.front().isPrint() &&
                       !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!(click || types) || !validCell(row_, col_) || row_ < 1 || col_ < fixedCols_) return false;
    Q_EMIT clicked(row_, col_);
    if (!types) return true;
    // The click opened the cell's entry box: what was typed is its first character.
    QWidget* entry = view_->window()->focusWidget();
    if (entry != nullptr && entry != view_ && entry->isEnabled()) {
        QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), ushort(key.count()));
        QCoreApplication::sendEvent(entry, &again);
    }
    return true;
}

// With ScrollPerItem the scroll value counts whole rows, and view row 0 is data row 1.
int FlexGrid::topRow() const {
    return view_->verticalScrollBar()->value() + 1;
}

// The scroll range is refreshed first, so rows added just before can be scrolled to at once. The
// row is clamped to the data rows, and the scroll bar may still hold it below its own maximum.
void FlexGrid::setTopRow(int row) {
    if (rows() <= 1) return;
    static_cast<FlexGridTable*>(view_)->refreshGeometry();
    view_->verticalScrollBar()->setValue(std::clamp(row, 1, rows() - 1) - 1);
}

// A hidden column reads as 0. A pending fit runs first, so the width returned already includes the
// widening its cells need.
int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= cols() || view_->isColumnHidden(col)) return 0;
    if (fitQueued_) const_cast<FlexGrid*>(this)->fitColumns();
    return TwipsFromPixels(view_->columnWidth(col));
}

// A width of 0 or less hides the column and keeps its least width for when it is shown again.
// Otherwise the least width is at least 1 pixel: 1500 twips gives 100 pixels, which the fit may
// still raise.
void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols()) return;
    view_->setColumnHidden(col, twips <= 0);
    if (twips <= 0) return updateGeometry();
    givenPixels_[std::size_t(col)] = std::max(1, PixelsFromTwips(twips));
    view_->setColumnWidth(col, givenPixels_[std::size_t(col)]);
    columnsChanged(col, col);
}

// The range is clipped to the columns that exist. However many cells change before the event loop
// runs, only one fitColumns is queued.
void FlexGrid::columnsChanged(int first, int last) {
    for (int c = std::max(first, 0); c <= last && c < int(unmeasured_.size()); ++c)
        unmeasured_[std::size_t(c)] = true;
    if (fitQueued_) return;
    fitQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { fitColumns(); }, Qt::QueuedConnection);
}

// The flag check makes the queued call do nothing when colWidth or sizeHint already ran the fit.
// Hidden columns keep their mark and are measured once shown. A column whose texts got shorter
// narrows back, but never below its given width.
void FlexGrid::fitColumns() {
    if (!fitQueued_) return;
    fitQueued_ = false;
    bool changed = false;
    for (int c = 0; c < cols(); ++c) {
        if (!unmeasured_[std::size_t(c)] || view_->isColumnHidden(c)) continue;
        unmeasured_[std::size_t(c)] = false;
        const int width = std::max(givenPixels_[std::size_t(c)], textPixels(c));
        if (view_->columnWidth(c) == width) continue;
        view_->setColumnWidth(c, width);
        changed = true;
    }
    if (changed) updateGeometry();
}

// The cell padding is the focus-frame margin plus one on each side, one for the grid line and
// CellRoom. With a margin of 2 this is 2 * 3 + 1 + 6 = 13 pixels. Cells with their own font are
// shaped exactly with it; the rest share one TextMeasure of the view's font for the call.
int FlexGrid::textPixels(int col) const {
    // The room the header and the delegate leave around a text before they cut it.
    const QString heading = ShownHeading(model_->text(0, col));
    int widest =
        heading.isEmpty()
            ? 0
            : QFontMetrics(view_->horizontalHeader()->font()).horizontalAdvance(heading) + HeadingPadding;
    const int padding = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) +
                        (view_->showGrid() ? 1 : 0) + CellRoom;
    TextMeasure plain(view_->font());
    for (int r = 1; r < rows(); ++r) {
        const QString& text = model_->text(r, col);
        if (text.isEmpty()) continue;
        const FlexGridModel::Style* style = model_->style(r, col);
        if (style && style->font) {
            widest = std::max(widest, QFontMetrics(*style->font).horizontalAdvance(text) + padding);
        } else {
            widest = plain.widen(widest, text, padding);
        }
    }
    return widest;
}

// The header's length sums the widths of the shown columns; a pending fit runs first so that the
// width includes their fitted sizes.
QSize FlexGrid::sizeHint() const {
    if (fitQueued_) const_cast<FlexGrid*>(this)->fitColumns();
    return {view_->horizontalHeader()->length() + 2 * view_->frameWidth() +
                view_->verticalScrollBar()->sizeHint().width(),
            QWidget::sizeHint().height()};
}

// Example: 100 twips set gives 7 pixels and reads back as 100 while the size is still 7 pixels. If
// the size becomes 8 pixels, it reads back as 120.
int FlexGrid::rememberedTwips(const QHash<int, int>& remembered, int key, int pixels) {
    const auto it = remembered.constFind(key);
    if (it != remembered.cend() && PixelsFromTwips(*it) == pixels) return *it;
    return TwipsFromPixels(pixels);
}

// After setRowHeight(0, …) fixes the header's height, its minimum and maximum are equal, so that
// height is returned.
int FlexGrid::headingPixels() const {
    // The height the table gives its heading row.
    const QHeaderView* header = view_->horizontalHeader();
    return std::min(std::max(header->minimumHeight(), header->sizeHint().height()), header->maximumHeight());
}

int FlexGrid::rowHeight(int row) const {
    if (row == 0) return rememberedTwips(twips_, 0, headingPixels());
    if (row < 0 || row >= rows()) return 0;
    return rememberedTwips(twips_, row, view_->rowHeight(row - 1));
}

// Negative heights are ignored. The twips are remembered so that rowHeight can return them as they
// were set.
void FlexGrid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= rows() || twips < 0) return;
    twips_[row] = twips;
    if (row == 0)
        view_->horizontalHeader()->setFixedHeight(PixelsFromTwips(twips));
    else
        view_->setRowHeight(row - 1, PixelsFromTwips(twips));
}

int FlexGrid::heightTwips() const {
    return rememberedTwips(twips_, -1, height());
}

// The height stays remembered under key -1; if a layout later gives the control another height,
// heightTwips returns that height times 15.
void FlexGrid::setHeightTwips(int twips) {
    twips_[-1] = twips;
    resize(width(), PixelsFromTwips(twips));
}

// Without a colour of its own, a cell reads the colour the delegate and the header paint: button
// for the heading row and fixed columns, base for the rest. Cells outside the grid read these
// defaults too.
QColor FlexGrid::cellBackColor(int row, int col) const {
    if (const auto* style = validCell(row, col) ? model_->style(row, col) : nullptr;
        style && style->back.isValid())
        return style->back;
    return row == 0 || col < fixedCols_ ? view_->palette().color(QPalette::Button)
                                        : view_->palette().color(QPalette::Base);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& colour) {
    if (!validCell(row, col)) return warnNoCell(row, col);
    model_->changeStyle(row, col, [&colour](FlexGridModel::Style& style) { style.back = colour; });
}

QColor FlexGrid::cellForeColor(int row, int col) const {
    if (const auto* style = validCell(row, col) ? model_->style(row, col) : nullptr;
        style && style->fore.isValid())
        return style->fore;
    // Fixed columns keep the Text colour; only the heading row defaults to ButtonText.
    return view_->palette().color(row == 0 ? QPalette::ButtonText : QPalette::Text);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& colour) {
    if (!validCell(row, col)) return warnNoCell(row, col);
    model_->changeStyle(row, col, [&colour](FlexGridModel::Style& style) { style.fore = colour; });
}

QFont FlexGrid::cellFont(int row, int col) const {
    if (const auto* style = validCell(row, col) ? model_->style(row, col) : nullptr; style && style->font)
        return *style->font;
    // Heading cells default to the header's font, data cells to the view's.
    return row == 0 ? view_->horizontalHeader()->font() : view_->font();
}

double FlexGrid::cellFontSize(int row, int col) const {
    return cellFont(row, col).pointSizeF();
}

void FlexGrid::setCellFontSize(int row, int col, double points) {
    // A size of zero or less is ignored.
    if (points <= 0) return;
    setCellFont(row, col, [points](QFont& font) { font.setPointSizeF(points); });
}

bool FlexGrid::cellFontBold(int row, int col) const {
    return cellFont(row, col).bold();
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    setCellFont(row, col, [bold](QFont& font) { font.setBold(bold); });
}

// Starts from the cell's effective font, so a heading cell keeps the header's font and a second
// change keeps the first. The whole font is stored, so later changes to the view's font no longer
// reach this cell.
template <class Change> void FlexGrid::setCellFont(int row, int col, Change&& change) {
    if (!validCell(row, col)) return warnNoCell(row, col);
    QFont font = cellFont(row, col);
    change(font);
    model_->changeStyle(row, col, [&font](FlexGridModel::Style& style) { style.font = font; });
}

void FlexGrid::setSelectionMode(int mode) {
    // The mode is clamped to 0..2 before it indexes the three behaviours.
    selectionMode_ = std::clamp(mode, 0, 2);
    static constexpr QAbstractItemView::SelectionBehavior behaviours[] = {
        QAbstractItemView::SelectItems, QAbstractItemView::SelectRows, QAbstractItemView::SelectColumns};
    view_->setSelectionBehavior(behaviours[selectionMode_]);
    // The selection is cleared, and the current cell is then set again under syncing_, so it is
    // reselected with the new behaviour (its whole row or column) without sending leaveCell or
    // enterCell.
    view_->clearSelection();
    if (row_ >= 1 && row_ < rows()) {
        syncing_ = true;
        view_->setCurrentIndex(model_->index(row_ - 1, col_));
        syncing_ = false;
    }
}
