// Dromb_9's notation and about windows: their texts at their places, and showing them with
// F1 and F6 beside the main window, hiding them with "ОК" or the close box.
#include "D9Fixture.h"

using namespace Dromb9;

class tst_D9NotationAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fx = std::make_unique<D9Fixture>(); }
    void cleanup() { fx.reset(); }

    void notationTexts_data();
    void notationTexts();
    void windowsAndAboutContents();
    void showAndHide_data();
    void showAndHide();

private:
    std::unique_ptr<D9Fixture> fx;
};

void tst_D9NotationAbout::notationTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    // Each row is named after the label's object name, which notationTexts looks up with
    // findChild. Texts are read as UTF-8 so the Cyrillic compares correctly.
    const auto row = [](const char *name, int left, int top, const char *text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QPoint(left, top) << QString::fromUtf8(text);
    };
    // The underscore at top 0 sits above the X of StaticText2 at top 16. The 2 and o marks at left
    // 16 sit a few pixels above or below the S lines: 39 and 53 beside 47, 71 beside 79, and 108
    // beside 102.
    row("StaticText1", 8, 0, "_");
    row("StaticText2", 8, 16, "X  -- несмещённая состоятельная оценка математического ожидания величины X");
    row("StaticText4", 8, 47, "S    -- несмещённая состоятельная оценка дисперсии");
    row("StaticText5", 8, 79, "S    -- смещённая состоятельная оценка дисперсии");
    row("StaticText6", 8, 102, "S    -- состоятельная оценка среднеквадратического отклонения");
    row("StaticText9", 16, 108, "o");
    row("StaticText10", 16, 53, "o");
    row("StaticText11", 16, 39, "2");
    row("StaticText12", 16, 71, "2");
}

void tst_D9NotationAbout::notationTexts()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    // A missing label fails the row here, before its place and text are read.
    auto *label = Form3->findChild<TStaticText *>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->text(), text);
}

void tst_D9NotationAbout::windowsAndAboutContents()
{
    QCOMPARE(Form3->windowTitle(), QStringLiteral("Принятые обозначения"));
    QCOMPARE(Form3->ClientWidth(), 434);
    QCOMPARE(Form3->ClientHeight(), 155);
    QCOMPARE(Form4->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(Form4->ClientWidth(), 428);
    QCOMPARE(Form4->ClientHeight(), 147);
    QCOMPARE(Form4->Label1->Caption(),
             QStringLiteral("Программа для расчёта параметров одномерной выборки в 9-й задаче "
                            "типового расчёта по ДРОМБ. Результатысверялись с рассчитаными в "
                            "Excel 2007. Правильный результат гарантирован."));
    QCOMPARE(Form4->Label1->geometry(), QRect(119, 8, 301, 52));
    QVERIFY(Form4->Label1->wordWrap());
    // The label wraps, and the height it needs at its width of 301 must fit within its 52 pixels.
    QVERIFY(Form4->Label1->heightForWidth(301) <= 52); // the whole text shows
    QCOMPARE(Form4->Label2->Caption(), QStringLiteral("Varnex programmer"));
    QCOMPARE(Form4->Label2->pos(), QPoint(119, 89));
    QCOMPARE(Form4->Label2->font().pixelSize(), 15);
    QCOMPARE(Form4->Label2->font().families().value(0), QStringLiteral("Verdana"));
    QCOMPARE(Form4->Image1->geometry(), QRect(8, 8, 100, 100));
    QCOMPARE(Form4->Image1->pixmap().size(), QSize(100, 100));
    // Both windows' buttons carry the same two-letter caption.
    for (TButton *ok : {Form3->Button1, Form4->Button1})
        QCOMPARE(ok->text(), QString::fromUtf16(u"\u041E\u041A"));
    QCOMPARE(Form3->Button1->geometry(), QRect(176, 125, 75, 25));
    QCOMPARE(Form4->Button1->geometry(), QRect(176, 118, 75, 25));
}

void tst_D9NotationAbout::showAndHide_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("F1, notation, ОК") << int(Qt::Key_F1) << false;
    QTest::newRow("F1, notation, close box") << int(Qt::Key_F1) << true;
    QTest::newRow("F6, about, ОК") << int(Qt::Key_F6) << false;
    QTest::newRow("F6, about, close box") << int(Qt::Key_F6) << true;
}

void tst_D9NotationAbout::showAndHide()
{
    QFETCH(int, key);
    QFETCH(bool, closeBox);
    // F1 goes with the notation window, Form3, and F6 with the about window, Form4.
    TForm *window = key == Qt::Key_F1 ? static_cast<TForm *>(Form3) : Form4;
    TButton *ok = key == Qt::Key_F1 ? Form3->Button1 : Form4->Button1;
    // Keys are sent to Form1, so the main window must be active for the shortcut to reach it.
    QVERIFY(fx->active());

    QTest::keyClick(Form1, Qt::Key(key));
    QVERIFY(window->isVisible());
    // The window opens beside the main window; it is not modal and leaves no modal widget active.
    QVERIFY(!window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // Moving the window first shows that hiding keeps it: after the second key it reappears at the
    // moved place.
    window->move(window->pos() + QPoint(37, 23));
    const QPoint moved = window->pos();
    if (closeBox)
        window->close();
    else
        ok->click();
    // Either way of closing only hides the window. The main window stays shown and no box appears.
    QVERIFY(!window->isVisible());
    QVERIFY(Form1->isVisible());
    QVERIFY(fx->boxes().empty());

    // Form1 is made active again before the second key, as the first key press required.
    QApplication::setActiveWindow(Form1);
    QVERIFY(fx->active());
    QTest::keyClick(Form1, Qt::Key(key));
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), moved);
}

QTEST_MAIN(tst_D9NotationAbout)
#include "tst_d9_notation_about.moc"
