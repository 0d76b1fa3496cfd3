// The histogram window's components: four tabs, three charts, the two tables and the menu.
#include "sample1d/Unit2.h"

#include <QVBoxLayout>

namespace Dromb9 {

namespace {
// The series colour of all three charts: dark blue (red 0, green 0, blue 160).
const QColor seriesColor(0, 0, 160);

// Each chart fills its tab through a zero-margin layout, so it grows with the sizeable window; the
// left axis steps by 0.01.
TChart *makeChart(QWidget *sheet, const char *name, const QString &title)
{
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *chart = new TChart(sheet);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setAccessibleName(title);
    chart->SetTitle(title);
    chart->setLeftAxisIncrement(0.01);
    layout->addWidget(chart);
    return chart;
}

// The six columns match the six headings FormCreate writes. The 11 rows are the heading row and
// ten intervals. When FormShow grows a table it numbers only rows from 11 up, relying on these ten
// being numbered already.
TStringGrid *makeTable(QWidget *sheet, const char *name, int left, const QString &heading)
{
    auto *grid = new TStringGrid(sheet);
    place(grid, name, left, 32, 303, 234);
    grid->setAccessibleName(heading);
    grid->SetColCount(6);
    grid->SetRowCount(11);
    grid->SetColWidths({27, 50, 50, 50, 50, 50});
    grid->SetDefaultRowHeight(20);
    return grid;
}
} // namespace

// SaveDialog1 points at the form's own dialog member. saveChart sets its title and file name for
// each chart, while the extension and filter are set once below.
TForm2::TForm2(QWidget *parent) : TForm(parent), SaveDialog1(&m_saveDialog)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Дополнительно"));
    SetBorderStyle(bsSizeable);
    SetPosition(poScreenCenter);

    MainMenu1 = new TMainMenu(this);
    N1 = MainMenu1->addNamedMenu("N1", QStringLiteral("Файл"));
    N2 = MainMenu1->addCommand(N1, "N2", QStringLiteral("Сохранить график функции распределения"));
    N3 = MainMenu1->addCommand(N1, "N3", QStringLiteral("Сохранить равноинтервальную гистограмму"));
    N4 = MainMenu1->addCommand(N1, "N4", QStringLiteral("Сохранить равновероятностную гистограмму"));
    SetMenu(MainMenu1);
    SaveDialog1->DefaultExt = QStringLiteral("bmp");
    SaveDialog1->Filter = QStringLiteral("Windows Bitmap (*.bmp)|*.bmp");

    // The page control fills the client area, so the tabs follow resizing.
    auto *clientLayout = new QVBoxLayout(client());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new TPageControl(client());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    clientLayout->addWidget(PageControl1);

    // Each text serves as tab caption, chart title and table heading, so the three stay alike.
    const QString distribution = QStringLiteral("Эмпирическая функция распределения");
    const QString equalInterval = QStringLiteral("Равноинтервальная гистограмма");
    const QString equalProbability = QStringLiteral("Равновероятностная гистограмма");
    TabSheet1 = PageControl1->addSheet("TabSheet1", distribution);
    TabSheet2 = PageControl1->addSheet("TabSheet2", equalInterval);
    TabSheet3 = PageControl1->addSheet("TabSheet3", equalProbability);
    TabSheet4 = PageControl1->addSheet("TabSheet4", QStringLiteral("Таблицы"));

    Chart1 = makeChart(TabSheet1, "Chart1", distribution);
    // Distribution function values lie between 0 and 1; the fixed range up to 1.01 keeps the top
    // step at 1 inside the plot.
    Chart1->setLeftAxisFixed(0, 1.01);
    Series1 = Chart1->addLineSeries(seriesColor);
    Chart2 = makeChart(TabSheet2, "Chart2", equalInterval);
    Series2 = Chart2->addLineSeries(seriesColor);
    Chart3 = makeChart(TabSheet3, "Chart3", equalProbability);
    Series3 = Chart3->addLineSeries(seriesColor);

    StaticText1 = new TStaticText(equalInterval, TabSheet4);
    place(StaticText1, "StaticText1", 104, 8, 172, 17);
    StringGrid1 = makeTable(TabSheet4, "StringGrid1", 40, equalInterval);
    StaticText2 = new TStaticText(equalProbability, TabSheet4);
    place(StaticText2, "StaticText2", 480, 8, 177, 17);
    StringGrid2 = makeTable(TabSheet4, "StringGrid2", 416, equalProbability);

    // Wide enough for the right table, which ends at 416 plus 303, that is 719.
    SetClientSize(763, 669);

    N2->OnClick = [this] { N2Click(N2); };
    N3->OnClick = [this] { N3Click(N3); };
    N4->OnClick = [this] { N4Click(N4); };
    // FormShow runs on every showing, rebuilding the charts and tables from Form1's current grids.
    OnShow = [this] { FormShow(this); };

    // Bound last, once the tables exist for FormCreate to fill.
    OnCreate = [this] { FormCreate(this); };
}

} // namespace Dromb9
