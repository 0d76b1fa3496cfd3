#include "platform/StringGrid.h"

#include "core/CellColumn.h"
#include "core/Exceptions.h"
#include "platform/Dispatch.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>

// Cell texts by grid column and row; the view sees the non-fixed cells as items and the
// fixed row and column as its headers. Change notices are gathered and sent once per turn
// of the event loop, so writing a million cells stays cheap.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows - m_fixedRows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_cols - m_fixedCols;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        const QString &text = cell(index.column() + m_fixedCols, index.row() + m_fixedRows);
        // A cell shows a few dozen characters at most; laying out a text of millions (an
        // imported file of one token) at every repaint would freeze the window.
        if (role == Qt::DisplayRole && text.size() > shownLength)
            return text.left(shownLength);
        return text;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        setCell(index.column() + m_fixedCols, index.row() + m_fixedRows, value.toString());
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (orientation == Qt::Horizontal)
            return m_fixedRows ? cell(section + m_fixedCols, 0) : QString();
        return m_fixedCols ? cell(0, section + m_fixedRows) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (m_editable)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QString cell(int col, int row) const
    {
        const CellColumn *column = columnAt(col);
        return column ? column->text(row) : QString();
    }

    QStringView cellView(int col, int row) const
    {
        const CellColumn *column = columnAt(col);
        return column ? column->view(row) : QStringView();
    }

    void setCell(int col, int row, QStringView text)
    {
        if (col < 0 || row < 0)
            return;
        if (size_t(col) >= m_cells.size()) {
            if (text.isEmpty())
                return;
            m_cells.resize(size_t(col) + 1);
        }
        std::unique_ptr<CellColumn> &column = m_cells[size_t(col)];
        if (!column)
            column = std::make_unique<CellColumn>();
        if (column->setText(row, text))
            noteChange(col, row);
    }

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setEditable(bool editable) { m_editable = editable; }

    void setRows(int rows)
    {
        rows = std::max(rows, 1);
        if (rows == m_rows)
            return;
        if (rows <= m_fixedRows) {
            // No room is left for a fixed row: the header row turns ordinary for good.
            beginResetModel();
            m_fixedRows = 0;
            m_rows = rows;
            endResetModel();
            return;
        }
        const int oldViewRows = m_rows - m_fixedRows;
        const int newViewRows = rows - m_fixedRows;
        if (newViewRows > oldViewRows) {
            beginInsertRows(QModelIndex(), oldViewRows, newViewRows - 1);
            m_rows = rows;
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), newViewRows, oldViewRows - 1);
            m_rows = rows;
            endRemoveRows();
        }
    }

    void setCols(int cols)
    {
        cols = std::max(cols, 1);
        if (cols == m_cols)
            return;
        beginResetModel();
        m_cols = cols;
        m_fixedCols = std::min(m_fixedCols, cols - 1);
        endResetModel();
    }

private:
    static constexpr qsizetype shownLength = 1000;

    const CellColumn *columnAt(int col) const
    {
        return col >= 0 && size_t(col) < m_cells.size() ? m_cells[size_t(col)].get() : nullptr;
    }

    void noteChange(int col, int row)
    {
        if (row < m_fixedRows || col < m_fixedCols) {
            m_headersChanged = true;
        } else {
            const int r = row - m_fixedRows, c = col - m_fixedCols;
            if (!m_dataChanged) {
                m_top = m_bottom = r;
                m_left = m_right = c;
            } else {
                m_top = std::min(m_top, r);
                m_bottom = std::max(m_bottom, r);
                m_left = std::min(m_left, c);
                m_right = std::max(m_right, c);
            }
            m_dataChanged = true;
        }
        if (!m_flushPending) {
            m_flushPending = true;
            QTimer::singleShot(0, this, [this] { flush(); });
        }
    }

    void flush()
    {
        m_flushPending = false;
        const int viewRows = rowCount(), viewCols = columnCount();
        if (m_dataChanged && m_top < viewRows && m_left < viewCols && viewRows > 0 && viewCols > 0)
            Q_EMIT dataChanged(index(m_top, m_left),
                               index(std::min(m_bottom, viewRows - 1), std::min(m_right, viewCols - 1)));
        if (m_headersChanged) {
            if (viewCols > 0)
                Q_EMIT headerDataChanged(Qt::Horizontal, 0, viewCols - 1);
            if (viewRows > 0)
                Q_EMIT headerDataChanged(Qt::Vertical, 0, viewRows - 1);
        }
        m_dataChanged = m_headersChanged = false;
    }

    std::vector<std::unique_ptr<CellColumn>> m_cells; // by column; none until written
    int m_rows = 5;
    int m_cols = 5;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_editable = false;
    bool m_flushPending = false;
    bool m_dataChanged = false;
    bool m_headersChanged = false;
    int m_top = 0, m_bottom = 0, m_left = 0, m_right = 0;
};

// Plain line editors for the cells; keys typed into an open editor pass the grid's
// key-press handler first.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TStringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    // The grid's own part is gone: an editor still open gets its last events unfiltered.
    void gridDestroyed() { m_grid = nullptr; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        // A cell holds a text of any length; the editor's default limit would cut it.
        editor->setMaxLength(std::numeric_limits<int>::max());
        // Typing must arrive as key events for the grid's key-press handler to see it.
        editor->setAttribute(Qt::WA_InputMethodEnabled, false);
        return editor;
    }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        // Destroying a window with a cell being edited sends the editor focus events from
        // QWidget's destructor, after the grid's members have died.
        if (!m_grid)
            return false;
        if (m_grid->OnKeyPress && leaveShortcutToMenu(event))
            return true;
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key != m_grid->m_prefiltered) {
                FilteredKey filtered = filterKeyPress(key, m_grid->OnKeyPress);
                if (filtered.swallowed)
                    return true;
                if (filtered.replacement) {
                    QKeyEvent *outer = m_grid->m_prefiltered;
                    m_grid->m_prefiltered = filtered.replacement.get();
                    QCoreApplication::sendEvent(editor, filtered.replacement.get());
                    m_grid->m_prefiltered = outer;
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    TStringGrid *m_grid;
};

// The fixed row or column. Its cells are painted like the corner cell, in the fixed colour
// with the grid's own font (a style's header label would take a face of its own); the
// part beyond the last cell is white like the rest of the grid.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, TStringGrid *grid)
        : QHeaderView(orientation, grid), m_grid(grid)
    {
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        m_grid->paintFixedCell(*painter, rect,
                               model() ? model()->headerData(logicalIndex, orientation()).toString()
                                       : QString());
    }

    void paintEvent(QPaintEvent *event) override
    {
        QHeaderView::paintEvent(event);
        // The base class fills what lies beyond the last section in the style's colours.
        const int end = count() > 0 ? sectionViewportPosition(logicalIndex(count() - 1))
                                          + sectionSize(logicalIndex(count() - 1))
                                    : 0;
        QRect empty = viewport()->rect();
        if (orientation() == Qt::Horizontal)
            empty.setLeft(end);
        else
            empty.setTop(end);
        if (empty.isValid()) {
            QPainter painter(viewport());
            painter.fillRect(empty & event->rect(), Qt::white);
        }
    }

private:
    TStringGrid *m_grid;
};

TStringGrid::TStringGrid(QWidget *parent)
    : QTableView(parent), m_model(new GridModel(this)), m_delegate(new GridDelegate(this))
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this)); // owned by the grid
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    // What lies beyond the last row and column is white, as the cells are.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    SetBorderStyle(bsSingle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);

    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
        header->setMinimumSectionSize(1);
    }
    if ((m_corner = findChild<QAbstractButton *>())) {
        m_corner->installEventFilter(this);
        m_corner->setEnabled(false);
    }
    SetDefaultRowHeight(24);
    applyFixedLayout();
}

TStringGrid::~TStringGrid()
{
    m_delegate->gridDestroyed();
}

int TStringGrid::ColCount() const
{
    return m_model->cols();
}

void TStringGrid::SetColCount(int count)
{
    m_model->setCols(count);
    applyFixedLayout();
}

int TStringGrid::RowCount() const
{
    return m_model->rows();
}

void TStringGrid::SetRowCount(qint64 count)
{
    if (count > MaxRowCount)
        throw EInvalidGridOperation(QStringLiteral("Grid too large for operation"));
    const int fixedBefore = m_model->fixedRows();
    m_model->setRows(int(std::max<qint64>(count, 1)));
    if (m_model->fixedRows() != fixedBefore)
        applyFixedLayout();
}

int TStringGrid::FixedRows() const
{
    return m_model->fixedRows();
}

int TStringGrid::FixedCols() const
{
    return m_model->fixedCols();
}

QString TStringGrid::Cells(int col, int row) const
{
    return m_model->cell(col, row);
}

QStringView TStringGrid::cellView(int col, int row) const
{
    return m_model->cellView(col, row);
}

void TStringGrid::SetCells(int col, int row, QStringView text)
{
    m_model->setCell(col, row, text);
    if (col == 0 && row == 0 && m_corner)
        m_corner->update();
}

void TStringGrid::SetColWidths(std::initializer_list<int> widths)
{
    m_colWidths.assign(widths);
    applyFixedLayout();
}

int TStringGrid::ColWidth(int col) const
{
    return size_t(col) < m_colWidths.size() ? m_colWidths[size_t(col)] : 64;
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    m_rowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
    applyFixedLayout();
}

void TStringGrid::SetFixedColor(const QColor &color)
{
    m_fixedColor = color;
    applyFixedLayout();
}

void TStringGrid::SetBorderStyle(TBorderStyle style)
{
    if (style == bsNone) {
        setFrameStyle(QFrame::NoFrame);
    } else {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setLineWidth(2);
    }
}

void TStringGrid::SetOptions(TGridOptions options)
{
    const bool editing = options.testFlag(goEditing);
    m_model->setEditable(editing);
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(options.testFlag(goTabs));
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TStringGrid::applyFixedLayout()
{
    const int fixedCols = m_model->fixedCols(), fixedRows = m_model->fixedRows();
    horizontalHeader()->setVisible(fixedRows > 0);
    horizontalHeader()->setFixedHeight(m_rowHeight);
    verticalHeader()->setVisible(fixedCols > 0);
    verticalHeader()->setFixedWidth(fixedCols > 0 ? ColWidth(0) : 0);
    for (int c = fixedCols; c < m_model->cols(); ++c)
        horizontalHeader()->resizeSection(c - fixedCols, ColWidth(c));
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (m_corner)
        m_corner->update();
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    FilteredKey filtered = filterKeyPress(event, OnKeyPress);
    if (filtered.swallowed) {
        event->accept();
        return;
    }
    QKeyEvent *delivered = filtered.replacement ? filtered.replacement.get() : event;
    QKeyEvent *outer = m_prefiltered;
    m_prefiltered = delivered; // an editor it opens receives it without a second filtering
    QTableView::keyPressEvent(delivered);
    m_prefiltered = outer;
    if (delivered != event)
        event->setAccepted(delivered->isAccepted());
}

void TStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The view turns input methods on for editable cells; typing must stay key events.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool TStringGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_corner && event->type() == QEvent::Paint) {
        paintCorner(m_corner);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void TStringGrid::paintCorner(QWidget *corner)
{
    QPainter painter(corner);
    paintFixedCell(painter, corner->rect(), Cells(0, 0));
}

void TStringGrid::paintFixedCell(QPainter &painter, const QRect &rect, const QString &text) const
{
    painter.save();
    painter.fillRect(rect, m_fixedColor);
    painter.setPen(QColor(0xa0, 0xa0, 0xa0));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(Qt::black);
    painter.setFont(font());
    // Centred above the bottom line, as the text of a data cell is above its grid line.
    painter.drawText(rect.adjusted(2, 0, -1, -1), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}
