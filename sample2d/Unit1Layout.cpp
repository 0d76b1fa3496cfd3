// The main window's components at their designed places, in the designed creation order
// (a later component lies in front of an earlier one), with their handlers bound.
#include "sample2d/Unit1.h"

namespace Dromb10 {

namespace {
// The letters with a subscript are drawn in the larger font.
TStaticText *largeText(QWidget *parent, const char *name, int left, int top, int width,
                       int height, const QString &caption)
{
    // Placed by the shared helper, then given the larger font and placed again with the same
    // bounds, so the text keeps its designed geometry after the font change.
    TStaticText *t = placeStaticText(parent, name, left, top, width, height, caption);
    t->setFont(designedFont(QStringLiteral("Tahoma"), 16));
    place(t, name, left, top, width, height);
    return t;
}

// Labels show their names until the create event clears them.
TLabel *label(QWidget *parent, const char *name, int left, int top)
{
    TLabel *l = placeLabel(parent, name, left, top);
    l->setText(QString::fromLatin1(name));
    return l;
}
} // namespace

// The dialog pointers address the form's own dialog members, so both dialogs live and die with the
// window and need no deleting.
TForm1::TForm1(QWidget *parent) : TForm(parent), OpenDialog1(&m_openDialog), SaveDialog1(&m_saveDialog)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Двумерная выборка"));
    SetBorderStyle(bsSizeable);
    SetPosition(poScreenCenter);
    // Every component except the menu and the panel's texts goes on the client area, so the
    // coordinates below are client coordinates.
    QWidget *client = this->client();

    MainMenu1 = new TMainMenu(this);
    // N1 and N5 are the top-level menus. The commands are added under them in menu order, each
    // with the shortcut the tests press (Ctrl+I, Ctrl+E, Ctrl+D).
    N1 = MainMenu1->addNamedMenu("N1", QStringLiteral("Файл"));
    N2 = MainMenu1->addCommand(N1, "N2", QStringLiteral("Импорт выборки"), QKeySequence(Qt::CTRL | Qt::Key_I));
    N3 = MainMenu1->addCommand(N1, "N3", QStringLiteral("Экспорт выборки"), QKeySequence(Qt::CTRL | Qt::Key_E));
    N4 = MainMenu1->addCommand(N1, "N4", QStringLiteral("Сохранить диаграмму"), QKeySequence(Qt::CTRL | Qt::Key_D));
    N5 = MainMenu1->addNamedMenu("N5", QStringLiteral("?"));
    N6 = MainMenu1->addCommand(N5, "N6", QStringLiteral("Обозначения"), QKeySequence(Qt::Key_F1));
    N7 = MainMenu1->addCommand(N5, "N7", QStringLiteral("О программе"), QKeySequence(Qt::Key_F6));
    SetMenu(MainMenu1);

    // Only the import dialog gets its title, filter and default extension here; the save dialog is
    // left as constructed.
    OpenDialog1->Title = QStringLiteral("Импорт выборки");
    OpenDialog1->Filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");
    OpenDialog1->DefaultExt = QStringLiteral("txt");

    // Labels are drawn on the window itself, behind every other component.
    Label1 = label(client, "Label1", 240, 112);
    // Each label sits 8 pixels right of its sign. For example, "Y  =" spans 208 to 232 at top 144,
    // and Label2 starts at 240.
    Label2 = label(client, "Label2", 240, 144);
    Label3 = label(client, "Label3", 256, 168);
    Label4 = label(client, "Label4", 256, 196);
    Label5 = label(client, "Label5", 248, 228);
    Label6 = label(client, "Label6", 248, 260);

    StringGrid1 = new TStringGrid(client);
    place(StringGrid1, "StringGrid1", 0, 0, 175, 435);
    StringGrid1->setAccessibleName(QStringLiteral("Выборка"));
    // Column 0 is the narrow 27-pixel column; the pairs take columns 1 and 2, 64 pixels each.
    StringGrid1->SetColCount(3);
    // 51 rows means one fixed header row and 50 data rows, matching the count field's 50;
    // likewise, a count of 5 gives 6 rows.
    StringGrid1->SetRowCount(51);
    StringGrid1->SetColWidths({27, 64, 64});
    StringGrid1->SetDefaultRowHeight(20);
    StringGrid1->SetFixedColor(QColor(193, 224, 255));
    StringGrid1->SetBorderStyle(bsNone);
    // Cells can be edited, and Tab moves from cell to cell, which is how a typed cell is left.
    StringGrid1->SetOptions(goEditing | goTabs);

    Button1 = new TButton(QStringLiteral("Вычислить параметры"), client);
    place(Button1, "Button1", 192, 56, 137, 25);

    // Bars 16 pixels above their letters; subscripts lower and right of the large letters.
    StaticText1 = placeStaticText(client, "StaticText1", 208, 96, 10, 17, QStringLiteral("_"));
    StaticText2 = placeStaticText(client, "StaticText2", 208, 112, 24, 17, QStringLiteral("X  ="));
    StaticText3 = placeStaticText(client, "StaticText3", 208, 128, 10, 17, QStringLiteral("_"));
    StaticText4 = placeStaticText(client, "StaticText4", 208, 144, 24, 17, QStringLiteral("Y  ="));
    StaticText5 = placeStaticText(client, "StaticText5", 208, 168, 43, 17, QStringLiteral("Kx,y   ="));
    // Each subscript sits lower than its large letter: r at top 192 with x,y at 200, and a at 224
    // with 0 at 236.
    StaticText6 = largeText(client, "StaticText6", 208, 192, 10, 23, QStringLiteral("r"));
    StaticText7 = placeStaticText(client, "StaticText7", 216, 200, 20, 17, QStringLiteral("x,y"));
    StaticText8 = placeStaticText(client, "StaticText8", 238, 196, 12, 17, QStringLiteral("="));
    StaticText9 = largeText(client, "StaticText9", 208, 224, 12, 23, QStringLiteral("a"));
    StaticText10 = placeStaticText(client, "StaticText10", 218, 236, 10, 17, QStringLiteral("0"));
    StaticText11 = largeText(client, "StaticText11", 208, 256, 12, 23, QStringLiteral("a"));
    StaticText12 = placeStaticText(client, "StaticText12", 218, 268, 10, 17, QStringLiteral("1"));
    StaticText13 = placeStaticText(client, "StaticText13", 230, 228, 12, 17, QStringLiteral("="));
    StaticText14 = placeStaticText(client, "StaticText14", 230, 260, 12, 17, QStringLiteral("="));

    // Series 0 is the regression line, series 1 the pairs: the computation addresses them so.
    Chart1 = new TChart(client);
    place(Chart1, "Chart1", 344, 0, 513, 435);
    Chart1->setAccessibleName(QStringLiteral("Диаграмма"));
    // The add order fixes the indices: the line added first is series 0 and the points are series
    // 1, so swapping these calls would send the line and the pairs to each other's series.
    Series1 = Chart1->addLineSeries(Qt::blue);
    Series2 = Chart1->addPointSeries(Qt::red, 2);

    StaticText15 = placeStaticText(client, "StaticText15", 200, 8, 120, 17, QStringLiteral("Количество элементов"));

    Edit1 = new TEdit(client);
    place(Edit1, "Edit1", 200, 24, 121, 21);
    // Starts at 50, the number of data rows the grid was given above.
    Edit1->SetText(QStringLiteral("50"));

    Panel1 = new TPanel(client);
    place(Panel1, "Panel1", 184, 392, 153, 41);
    // Same font-then-place order as largeText, with coordinates inside Panel1 rather than the
    // client area.
    StaticText16 = placeStaticText(Panel1, "StaticText16", 7, 3, 134, 20, QStringLiteral("Varnex programmer"));
    StaticText16->setFont(designedFont(QStringLiteral("Verdana"), 13));
    place(StaticText16, "StaticText16", 7, 3, 134, 20);
    StaticText17 = placeStaticText(Panel1, "StaticText17", 40, 19, 63, 17, QStringLiteral("ВЕЛСТ 2009"));

    // 850 by 437 is the designed client size; with the minimum set equal, the window can grow but
    // not shrink below it.
    SetClientSize(850, 437);
    // The window manager owns the frame, so the smallest size is kept on the client area.
    setMinClientSize(850, 437);

    // Handlers are bound once every component exists. Each lambda passes its own component as
    // Sender, and the key lambdas pass the key by reference so a handler can change it.
    StringGrid1->OnKeyPress = [this](QChar &key) { StringGrid1KeyPress(StringGrid1, key); };
    Edit1->OnKeyPress = [this](QChar &key) { Edit1KeyPress(Edit1, key); };
    Button1->OnClick = [this] { Button1Click(Button1); };
    OnResize = [this] { FormResize(this); };
    N2->OnClick = [this] { N2Click(N2); };
    N3->OnClick = [this] { N3Click(N3); };
    N4->OnClick = [this] { N4Click(N4); };
    N6->OnClick = [this] { N6Click(N6); };
    N7->OnClick = [this] { N7Click(N7); };

    StringGrid1->setFocus();
    // Bound last, so the create event's handler finds every component and handler already in
    // place.
    OnCreate = [this] { FormCreate(this); };
}

} // namespace Dromb10
