// The main window's components at their designed places, in the designed creation order
// (a later component lies in front of an earlier one), with their handlers bound.
#include "sample1d/Unit1.h"

namespace Dromb9 {

namespace {
// Both the sample grid and the variation series grid are built here, so they match cell for cell.
// The 101 rows are the fixed heading row plus 100 data rows, the count Edit1 starts with. The
// narrow first column holds the row numbers.
TStringGrid *makeSampleGrid(QWidget *parent, const char *name, int left, const QString &heading)
{
    auto *grid = new TStringGrid(parent);
    place(grid, name, left, 17, 109, 465);
    grid->setAccessibleName(heading);
    grid->SetColCount(2);
    grid->SetRowCount(101);
    grid->SetColWidths({26, 64});
    grid->SetDefaultRowHeight(20);
    grid->SetFixedColor(QColor(193, 224, 255));
    grid->SetBorderStyle(bsNone);
    return grid;
}

} // namespace

// OpenDialog1 and SaveDialog1 point at the form's own dialog members, so the dialogs last as long
// as the form and need no separate deletion.
TForm1::TForm1(QWidget *parent) : TForm(parent), OpenDialog1(&m_openDialog), SaveDialog1(&m_saveDialog)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Одномерная выборка"));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    QWidget *client = this->client();

    MainMenu1 = new TMainMenu(this);
    // Each addCommand puts its item into the menu passed first, so a menu must exist before its
    // items. SetMenu below attaches the bar once all nine entries are in place.
    N1 = MainMenu1->addNamedMenu("N1", QStringLiteral("Файл"));
    N2 = MainMenu1->addCommand(N1, "N2", QStringLiteral("Импорт выборки"), QKeySequence(Qt::CTRL | Qt::Key_I));
    N3 = MainMenu1->addCommand(N1, "N3", QStringLiteral("Экспорт выборки"), QKeySequence(Qt::CTRL | Qt::Key_E));
    N4 = MainMenu1->addNamedMenu("N4", QStringLiteral("Экспорт"));
    N5 = MainMenu1->addCommand(N4, "N5", QStringLiteral("Вариационный ряд"), QKeySequence(Qt::CTRL | Qt::Key_W));
    N6 = MainMenu1->addCommand(N4, "N6", QStringLiteral("Функция распределения"), QKeySequence(Qt::CTRL | Qt::Key_F));
    N7 = MainMenu1->addNamedMenu("N7", QStringLiteral("?"));
    N8 = MainMenu1->addCommand(N7, "N8", QStringLiteral("Обозначения"), QKeySequence(Qt::Key_F1));
    N9 = MainMenu1->addCommand(N7, "N9", QStringLiteral("О программе"), QKeySequence(Qt::Key_F6));
    SetMenu(MainMenu1);

    OpenDialog1->Title = QStringLiteral("Импорт выборки");
    OpenDialog1->Filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");
    SaveDialog1->DefaultExt = QStringLiteral("txt");
    SaveDialog1->Filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");

    // Each label's top matches a symbol text below: 112 for X, and 144, 176 and 208 for the three
    // S lines. A computed estimate therefore shows at left 176, right of its symbol.
    Label1 = placeLabel(client, "Label1", 176, 112);
    Label2 = placeLabel(client, "Label2", 176, 144);
    Label3 = placeLabel(client, "Label3", 176, 176);
    Label4 = placeLabel(client, "Label4", 176, 208);

    StringGrid1 = makeSampleGrid(client, "StringGrid1", 0, QStringLiteral("Выборка"));
    // Only this grid is given goEditing here; the variation series grid is filled by the
    // computation.
    StringGrid1->SetOptions(goEditing | goTabs);
    StringGrid2 = makeSampleGrid(client, "StringGrid2", 312, QStringLiteral("Вариационный ряд"));

    Button1 = new TButton(QStringLiteral("Вычислить параметы"), client);
    place(Button1, "Button1", 128, 48, 169, 25);

    // Starts with the heading row and one data row; the computation rebuilds its rows.
    StringGrid3 = new TStringGrid(client);
    place(StringGrid3, "StringGrid3", 432, 17, 126, 465);
    StringGrid3->setAccessibleName(QStringLiteral("Функция распределения"));
    StringGrid3->SetColCount(2);
    StringGrid3->SetRowCount(2);
    StringGrid3->SetColWidths({43, 64});
    StringGrid3->SetDefaultRowHeight(20);
    StringGrid3->SetFixedColor(QColor(193, 224, 255));
    StringGrid3->SetBorderStyle(bsNone);

    StaticText1 = placeStaticText(client, "StaticText1", 24, 0, 48, 17, QStringLiteral("Выборка"));
    StaticText2 = placeStaticText(client, "StaticText2", 320, 0, 100, 17, QStringLiteral("Вариационный ряд"));
    StaticText3 = placeStaticText(client, "StaticText3", 432, 0, 129, 17, QStringLiteral("Функция распределения"));
    // The symbols are built from small texts at left 144. The 2 at top 136 and the o at 150 give
    // the first S line a 2 above and an o below. The 2 at 168 gives the second line only a 2, the
    // o at 214 gives the third only an o, and the bar at 96 sits over the X at 112.
    StaticText4 = placeStaticText(client, "StaticText4", 136, 144, 30, 17, QStringLiteral("S    ="));
    StaticText5 = placeStaticText(client, "StaticText5", 136, 176, 30, 17, QStringLiteral("S    ="));
    StaticText6 = placeStaticText(client, "StaticText6", 136, 208, 30, 17, QStringLiteral("S    ="));
    StaticText7 = placeStaticText(client, "StaticText7", 136, 112, 30, 17, QStringLiteral("X    ="));
    StaticText8 = placeStaticText(client, "StaticText8", 136, 96, 10, 17, QStringLiteral("_"));
    StaticText9 = placeStaticText(client, "StaticText9", 144, 214, 10, 17, QStringLiteral("o"));
    StaticText10 = placeStaticText(client, "StaticText10", 144, 150, 10, 17, QStringLiteral("o"));
    StaticText11 = placeStaticText(client, "StaticText11", 144, 136, 10, 17, QStringLiteral("2"));
    StaticText12 = placeStaticText(client, "StaticText12", 144, 168, 10, 17, QStringLiteral("2"));
    StaticText13 = placeStaticText(client, "StaticText13", 152, 0, 120, 17, QStringLiteral("Количество элементов"));

    Edit1 = new TEdit(client);
    place(Edit1, "Edit1", 152, 16, 121, 21);
    Edit1->SetText(QStringLiteral("100"));

    Button2 = new TButton(QStringLiteral("Дополнительно"), client);
    place(Button2, "Button2", 128, 248, 169, 25);
    // Starts disabled; nothing here enables it, so the extra window cannot be opened from this
    // button at start-up.
    Button2->SetEnabled(false);

    Panel1 = new TPanel(client);
    place(Panel1, "Panel1", 136, 432, 153, 41);
    // Coordinates here are relative to Panel1, not to the client area.
    StaticText16 = placeStaticText(Panel1, "StaticText16", 7, 3, 134, 20, QStringLiteral("Varnex programmer"));
    StaticText16->setFont(designedFont(QStringLiteral("Verdana"), 13));
    StaticText17 = placeStaticText(Panel1, "StaticText17", 40, 19, 63, 17, QStringLiteral("ВЕЛСТ 2009"));

    // The size fits the outermost parts. The grids run from top 17 for 465 pixels to 482, and
    // StringGrid3 runs from left 432 for 126 pixels to 558, both inside 562 by 483.
    SetClientSize(562, 483);

    StringGrid1->OnKeyPress = [this](QChar &key) { StringGrid1KeyPress(StringGrid1, key); };
    Edit1->OnKeyPress = [this](QChar &key) { Edit1KeyPress(Edit1, key); };
    Button1->OnClick = [this] { Button1Click(Button1); };
    Button2->OnClick = [this] { Button2Click(Button2); };
    N2->OnClick = [this] { N2Click(N2); };
    N3->OnClick = [this] { N3Click(N3); };
    N5->OnClick = [this] { N5Click(N5); };
    N6->OnClick = [this] { N6Click(N6); };
    N8->OnClick = [this] { N8Click(N8); };
    N9->OnClick = [this] { N9Click(N9); };

    StringGrid1->setFocus();
    // Bound after every component above exists, so FormCreate can reach any of them when OnCreate
    // fires.
    OnCreate = [this] { FormCreate(this); };
}

} // namespace Dromb9
