#include "platform/Dialogs.h"

#include <QDir>
#include <QtTest>

class tst_Dialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { SetFileDialogAnswerer({}); }
    void requestCarriesFields_data();
    void requestCarriesFields();
    void chosenName_data();
    void chosenName();
    void cancelKeepsName();
};

void tst_Dialogs::requestCarriesFields_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void tst_Dialogs::requestCarriesFields()
{
    QFETCH(bool, save);
    std::optional<FileDialogRequest> seen;
    SetFileDialogAnswerer([&](const FileDialogRequest &request) -> std::optional<QString> {
        seen = request;
        return std::nullopt;
    });
    TOpenDialog open;
    TSaveDialog saveDialog;
    TFileDialog &dialog = save ? static_cast<TFileDialog &>(saveDialog) : open;
    dialog.Title = QStringLiteral("Save the sample");
    dialog.FileName = QStringLiteral("sample.txt");
    dialog.Filter = QStringLiteral("Text files (*.txt)|*.txt");
    dialog.DefaultExt = QStringLiteral("txt");

    dialog.Execute();

    QVERIFY(seen);
    QCOMPARE(seen->save, save);
    QCOMPARE(seen->title, QStringLiteral("Save the sample"));
    QCOMPARE(seen->fileName, QStringLiteral("sample.txt"));
    QCOMPARE(seen->filter, QStringLiteral("Text files (*.txt)|*.txt"));
    QCOMPARE(seen->defaultExt, QStringLiteral("txt"));
}

void tst_Dialogs::chosenName_data()
{
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bare name gets default extension")
        << "txt" << "/data/sample" << "/data/sample.txt";
    QTest::newRow("name with extension kept")
        << "txt" << "/data/sample.csv" << "/data/sample.csv";
    QTest::newRow("dot only in folder name gets extension")
        << "txt" << "/data.d/sample" << "/data.d/sample.txt";
    QTest::newRow("no default extension")
        << "" << "/data/sample" << "/data/sample";
    QTest::newRow("relative name made absolute")
        << "bmp" << "chart" << QDir::current().absoluteFilePath(QStringLiteral("chart.bmp"));
}

void tst_Dialogs::chosenName()
{
    QFETCH(QString, defaultExt);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    SetFileDialogAnswerer([&](const FileDialogRequest &) -> std::optional<QString> { return answer; });
    TSaveDialog dialog;
    dialog.FileName = QStringLiteral("/old/name.txt");
    dialog.DefaultExt = defaultExt;

    QVERIFY(dialog.Execute());
    QCOMPARE(dialog.FileName, expected);
}

void tst_Dialogs::cancelKeepsName()
{
    SetFileDialogAnswerer([](const FileDialogRequest &) -> std::optional<QString> { return std::nullopt; });
    TOpenDialog dialog;
    dialog.FileName = QStringLiteral("/old/name.txt");
    dialog.DefaultExt = QStringLiteral("txt");

    QVERIFY(!dialog.Execute());
    QCOMPARE(dialog.FileName, QStringLiteral("/old/name.txt"));
}

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
