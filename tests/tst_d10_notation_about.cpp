// Dromb_10's notation and about windows: their texts, shown whole in their fixed size, and
// their showing and hiding.
#include "D10Fixture.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

using namespace Dromb10;

class tst_D10NotationAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test function starts from a new fixture; cleanup destroys the previous one.
    void init() { fx = std::make_unique<D10Fixture>(); }
    void cleanup() { fx.reset(); }

    void notationTexts_data();
    void notationTexts();
    void aboutWindow();
    void fixedSize_data();
    void fixedSize();
    void okAndCloseBoxHide_data();
    void okAndCloseBoxHide();

private:
    std::unique_ptr<D10Fixture> fx;
};

void tst_D10NotationAbout::notationTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontHeight");
    // Each row gives a text's object name, its position in the client area, its text and its pixel
    // height. The bar rows are single underscores 16 pixels above the lines for X and Y.
    QTest::newRow("bar over X") << "StaticText1" << QPoint(8, 0) << "_" << 11;
    QTest::newRow("mean of X")
        << "StaticText2" << QPoint(8, 16)
        << "X  -- несмещённая состоятельная оценка математического ожидания величины X" << 11;
    QTest::newRow("bar over Y") << "StaticText3" << QPoint(8, 32) << "_" << 11;
    QTest::newRow("mean of Y")
        << "StaticText4" << QPoint(8, 48)
        << "Y  -- несмещённая состоятельная оценка математического ожидания величины Y" << 11;
    QTest::newRow("correlation moment")
        << "StaticText5" << QPoint(8, 72)
        << "Kx,y   -- несмещённая состоятельная оценка корреляционного момента" << 11;
    // Only "r" uses the 16-pixel font. Its subscript sits 8 pixels to the right and 8 lower, and
    // the description starts at 36.
    QTest::newRow("r in the larger font") << "StaticText6" << QPoint(8, 96) << "r" << 16;
    QTest::newRow("its subscript") << "StaticText7" << QPoint(16, 104) << "x,y" << 11;
    QTest::newRow("correlation coefficient")
        << "StaticText8" << QPoint(36, 102) << "-- состоятельная оценка коэффициента корреляции" << 11;
}

// Each text at its place and in its font, drawn whole within the window.
void tst_D10NotationAbout::notationTexts()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QFETCH(int, fontHeight);
    Form2->Show();
    auto *t = Form2->findChild<TStaticText *>(name);
    QVERIFY(t);
    QCOMPARE(t->parentWidget(), Form2->client());
    QCOMPARE(t->pos(), place);
    QCOMPARE(t->text(), text);
    QCOMPARE(t->font().pixelSize(), fontHeight);
    QCOMPARE(t->font().family(), fontHeight == 16 ? "MS Sans Serif" : "Tahoma");
    // A width of at least the size hint means the text is not clipped. A right edge inside the
    // client width means the window does not cut it off.
    QVERIFY(t->width() >= t->sizeHint().width());
    QVERIFY(t->geometry().right() < Form2->ClientWidth());
    // The texts never take the focus, which fixedSize also relies on.
    QVERIFY(t->focusPolicy() == Qt::NoFocus);
    // Nothing about the regression coefficients.
    QCOMPARE(Form2->client()->findChildren<TStaticText *>().size(), 8);
}

void tst_D10NotationAbout::aboutWindow()
{
    Form3->Show();
    QCOMPARE(Form3->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(Form3->Image1->geometry(), QRect(8, 8, 100, 100));
    QCOMPARE(Form3->Image1->pixmap().size(), QSize(100, 100));

    // The text as given, slips included, wrapped within its label and shown whole.
    QLabel *text = Form3->Label1;
    QCOMPARE(text->text(), QStringLiteral(
        "Программа для расчёта параметров двумерной выборки в 10-й задаче типового расчёта по "
        "ДРОМБ. Результатысверялись с рассчитаными в Excel 2007. Правильный результат гарантирован."));
    // The text starts at 119, to the right of the 100-pixel image placed at 8.
    QCOMPARE(text->geometry(), QRect(119, 8, 291, 52));
    QVERIFY(text->wordWrap());
    // Wrapped at 291 pixels the text must fit the label's 52-pixel height. Being more than two
    // lines high shows that it really wraps.
    QVERIFY(text->heightForWidth(291) <= 52);
    QVERIFY(text->heightForWidth(291) > 2 * text->fontMetrics().height());

    // The signature line below the text, in the larger Verdana.
    QLabel *signature = Form3->Label2;
    QCOMPARE(signature->text(), QStringLiteral("Varnex programmer"));
    QCOMPARE(signature->geometry(), QRect(119, 89, 253, 18));
    QCOMPARE(signature->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(signature->font().pixelSize(), 15);
    QVERIFY(signature->sizeHint().width() <= 253);
    // The wrapped text, whose top is at 8, ends above the signature's top at 89.
    QVERIFY(8 + text->heightForWidth(291) <= 89);

    QCOMPARE(Form3->Button1->geometry(), QRect(176, 118, 75, 25));
}

void tst_D10NotationAbout::fixedSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("button");
    QTest::newRow("notation") << "Form2" << QSize(434, 161) << QRect(176, 125, 75, 25);
    QTest::newRow("about") << "Form3" << QSize(428, 147) << QRect(176, 118, 75, 25);
}

// Neither window can be resized, minimised or maximised; its "ОК" (Cyrillic О and К) is the
// one control that takes the focus.
void tst_D10NotationAbout::fixedSize()
{
    QFETCH(QString, window);
    QFETCH(QSize, client);
    QFETCH(QRect, button);
    TForm *form = window == "Form2" ? static_cast<TForm *>(Form2) : static_cast<TForm *>(Form3);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), client);
    // Equal minimum and maximum sizes and no minimise or maximise hints fix the window's size. The
    // resize attempt below must leave the client area unchanged.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    form->resize(form->size() + QSize(50, 50));
    QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), client);

    auto *ok = form->findChild<QPushButton *>(QStringLiteral("Button1"));
    // The text is given as code points, so a Latin "OK" would fail this check.
    QCOMPARE(ok->text(), QString::fromUtf16(u"\u041E\u041A"));
    QCOMPARE(ok->geometry(), button);
    QList<QWidget *> focusable;
    // Every child of the client area that can take the focus is collected, and the ОК button must
    // be the only one.
    for (QWidget *w : form->client()->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            focusable << w;
    QCOMPARE(focusable, QList<QWidget *>{ok});
}

void tst_D10NotationAbout::okAndCloseBoxHide_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closeBox");
    // F1 shows the notation window and F6 shows the about window. Each is closed once with ОК and
    // once with the close box.
    QTest::newRow("notation, ОК") << int(Qt::Key_F1) << false;
    QTest::newRow("notation, close box") << int(Qt::Key_F1) << true;
    QTest::newRow("about, ОК") << int(Qt::Key_F6) << false;
    QTest::newRow("about, close box") << int(Qt::Key_F6) << true;
}

// "ОК" and the close box hide the window and the program goes on; the key shows the same
// window again where it was left.
void tst_D10NotationAbout::okAndCloseBoxHide()
{
    QFETCH(int, key);
    QFETCH(bool, closeBox);
    QVERIFY(fx->active());
    TForm *form = key == Qt::Key_F1 ? static_cast<TForm *>(Form2) : static_cast<TForm *>(Form3);
    TForm *other = key == Qt::Key_F1 ? static_cast<TForm *>(Form3) : static_cast<TForm *>(Form2);
    // The other info window is shown as well, so the test can check that hiding one leaves the
    // main window and the other one visible.
    other->Show();
    // Activating the main window makes the key press reach it.
    QApplication::setActiveWindow(Form1);
    QTest::keyClick(Form1, Qt::Key(key));
    QVERIFY(form->isVisible());
    const QPoint moved = form->pos() + QPoint(30, 20);
    form->move(moved);

    if (closeBox)
        QVERIFY(form->close());
    else
        form->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QVERIFY(!form->isVisible());
    QVERIFY(Form1->isVisible() && other->isVisible());

    QApplication::setActiveWindow(Form1);
    QTest::keyClick(Form1, Qt::Key(key));
    QVERIFY(form->isVisible());
    // The window comes back at the position it was moved to, so closing it only hid it.
    QCOMPARE(form->pos(), moved);
    QVERIFY(fx->boxes().empty());
}

QTEST_MAIN(tst_D10NotationAbout)
#include "tst_d10_notation_about.moc"
