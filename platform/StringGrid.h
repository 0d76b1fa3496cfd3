#pragma once
// The string grid: a table of cell texts addressed by column and row, both from 0, with one
// fixed (header) row and one fixed column shown as the view's headers. The cells live in a
// model of our own that keeps every text written, also of rows beyond the row count, so a
// row hidden by a smaller row count shows its texts again when the count grows. Memory grows
// with the texts written, not with the row count or the rows written to: each column keeps
// runs of alike cells (see core/CellColumn.h), so row numbers, repeated texts and empty rows
// cost next to nothing.
#include "platform/BorderStyle.h"
#include "platform/KeyPress.h"

#include <QColor>
#include <QFlags>
#include <QStringView>
#include <QTableView>
#include <initializer_list>
#include <vector>

class GridModel;
class GridDelegate;
class GridHeader;
class QPainter;

// The grid options the windows set, by their designed names.
enum TGridOption { goEditing = 0x1, goTabs = 0x2 };
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    // Beyond this many rows a row count is refused with "Grid too large for operation".
    static constexpr qint64 MaxRowCount = 10'000'001;

    explicit TStringGrid(QWidget *parent = nullptr);
    ~TStringGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    // A count below 1 is taken as 1. A count of 1 leaves no room for a fixed row: the header
    // row becomes an ordinary row and stays one for the rest of the run.
    void SetRowCount(qint64 count);
    int FixedRows() const;
    int FixedCols() const;

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, QStringView text);
    // The text of a cell without a QString of its own, for reading many cells in a row; it
    // stays valid until the grid is next read or changed.
    QStringView cellView(int col, int row) const;

    void SetColWidths(std::initializer_list<int> widths);
    int ColWidth(int col) const;
    void SetDefaultRowHeight(int height);
    void SetFixedColor(const QColor &color);
    // bsSingle (a sunken frame, the default) or bsNone.
    void SetBorderStyle(TBorderStyle style);
    // goEditing: data cells can be edited; goTabs: Tab moves from cell to cell.
    void SetOptions(TGridOptions options);

    // Sees every character typed into the grid, whether its cell editor is open or not.
    KeyPressHandler OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // Typing in a grid never jumps to a cell by its text.
    void keyboardSearch(const QString &) override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class GridDelegate;
    friend class GridHeader;
    void applyFixedLayout();
    void paintCorner(QWidget *corner);
    // A cell of the fixed row or column: the fixed colour, its grid lines, the text in the
    // grid's font.
    void paintFixedCell(QPainter &painter, const QRect &rect, const QString &text) const;

    GridModel *m_model;
    GridDelegate *m_delegate;
    QWidget *m_corner = nullptr;
    std::vector<int> m_colWidths;
    int m_rowHeight = 24;
    QColor m_fixedColor = QColor(240, 240, 240);
    QKeyEvent *m_prefiltered = nullptr; // an event already shown to OnKeyPress
};
