// The layer's file dialogs: what a dialog is asked and what it gives back, and the real
// dialog in Russian whatever the machine's locale, with its detail columns shown whole.
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// The fixture owns a temporary settings folder and the application object; members are built in
// declaration order, so settings exists before app and outlives it.
class tst_Dialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test: native user-scope QSettings are redirected before Initialize
    // and before any dialog is built, so what a dialog stores lands in the temporary folder and is
    // removed with it.
    void initTestCase()
    {
        // Qt's dialog keeps its settings (column widths among them) in a folder of the test's.
        QVERIFY(settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        app.Initialize();
    }
    // Runs after each test and each data row; an empty function removes the answerer, so no later
    // test calls a lambda whose references (seen, answer) point into a stack frame that has
    // already returned.
    void cleanup() { setFileDialogAnswerer({}); }
    void requestCarriesFields_data();
    void requestCarriesFields();
    void chosenName_data();
    void chosenName();
    void cancelKeepsName();
    void speaksRussian_data();
    void speaksRussian();
    void detailColumnsShowWhole();

private:
    QTemporaryDir settings;
    TApplication app;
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
    // The answerer records the request it is handed and returns nullopt, the answer
    // cancelKeepsName uses for a cancel, so only the request is checked here.
    setFileDialogAnswerer([&](const FileDialogRequest &request) -> std::optional<QString> {
        seen = request;
        return std::nullopt;
    });
    TOpenDialog open;
    TSaveDialog saveDialog;
    // Both dialogs exist and the reference picks one through the TFileDialog base, so the same
    // assignments and Execute reach whichever kind the row names; the static_cast gives both
    // branches of the conditional one type.
    TFileDialog &dialog = save ? static_cast<TFileDialog &>(saveDialog) : open;
    dialog.Title = QStringLiteral("Save the sample");
    dialog.FileName = QStringLiteral("sample.txt");
    dialog.Filter = QStringLiteral("Text files (*.txt)|*.txt");
    dialog.DefaultExt = QStringLiteral("txt");

    dialog.Execute();

    // Fails if Execute never handed a request to the answerer; the filter must arrive with its
    // description and pattern still joined by the bar.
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
    // The dot in the folder part must not count as an extension, so /data.d/sample still gains
    // .txt.
    QTest::newRow("dot only in folder name gets extension")
        << "txt" << "/data.d/sample" << "/data.d/sample.txt";
    QTest::newRow("no default extension")
        << "" << "/data/sample" << "/data/sample";
    // A relative answer must come back resolved against the current directory: run from /work,
    // this row expects /work/chart.bmp.
    QTest::newRow("relative name made absolute")
        << "bmp" << "chart" << QDir::current().absoluteFilePath(QStringLiteral("chart.bmp"));
}

void tst_Dialogs::chosenName()
{
    QFETCH(QString, defaultExt);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    // The answerer returns the row's name as the user's choice; it captures answer by reference,
    // which stays valid because cleanup removes it before the row ends.
    setFileDialogAnswerer([&](const FileDialogRequest &) -> std::optional<QString> { return answer; });
    TSaveDialog dialog;
    dialog.FileName = QStringLiteral("/old/name.txt");
    dialog.DefaultExt = defaultExt;

    QVERIFY(dialog.Execute());
    QCOMPARE(dialog.FileName, expected);
}

void tst_Dialogs::cancelKeepsName()
{
    setFileDialogAnswerer([](const FileDialogRequest &) -> std::optional<QString> { return std::nullopt; });
    TOpenDialog dialog;
    dialog.FileName = QStringLiteral("/old/name.txt");
    dialog.DefaultExt = QStringLiteral("txt");

    // A cancel makes Execute return false and leaves FileName untouched, with no default extension
    // added.
    QVERIFY(!dialog.Execute());
    QCOMPARE(dialog.FileName, QStringLiteral("/old/name.txt"));
}

void tst_Dialogs::speaksRussian_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("accept");
    QTest::newRow("open") << false << "&Открыть";
    QTest::newRow("save") << true << "&Сохранить";
}

void tst_Dialogs::speaksRussian()
{
    QFETCH(bool, save);
    QFETCH(QString, accept);
    FileDialogRequest request;
    request.save = save;
    request.title = QStringLiteral("Экспорт выборки");
    request.filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");
    // createFileDialog builds the dialog without running it, so labels, filters and model can be
    // read directly; the unique_ptr deletes it at the end.
    const std::unique_ptr<QFileDialog> dialog = createFileDialog(request, nullptr);
    QCOMPARE(dialog->windowTitle(), request.title);
    QCOMPARE(dialog->labelText(QFileDialog::Accept), accept);
    QCOMPARE(dialog->labelText(QFileDialog::Reject), QStringLiteral("Отмена"));
    QCOMPARE(dialog->labelText(QFileDialog::LookIn), QStringLiteral("Перейти к:"));
    QCOMPARE(dialog->labelText(QFileDialog::FileType), QStringLiteral("Типы файлов:"));
    // The bar and the pattern after it are dropped; the description already shows the pattern in
    // parentheses.
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Текстовые файлы (*.txt)")});
    const QAbstractItemModel *files = dialog->findChild<QTreeView *>()->model();
    QStringList headers;
    for (int c = 0; c < files->columnCount(); ++c)
        headers << files->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Имя", "Размер", "Тип", "Дата изменения"}));
    // The error box's one button.
    QMessageBox box(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QString::fromUtf16(u"\u041E\u041A"));
}

void tst_Dialogs::detailColumnsShowWhole()
{
    QTemporaryDir dir;
    const QDateTime modified(QDate(2016, 12, 14), QTime(22, 22));
    const QString name = QStringLiteral("Функция распределения.txt");
    // A long name and a many-digit size are both present, so the widest name and size texts must
    // fit.
    for (const QString &file : {name, QStringLiteral("big.txt")}) {
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize grows each empty file to 2 or 1,500,000 bytes without writing content.
        f.resize(file == name ? 2 : 1'500'000);
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Папка")));
    FileDialogRequest request;
    request.filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt");
    const std::unique_ptr<QFileDialog> dialog = createFileDialog(request, nullptr);
    dialog->setDirectory(dir.path());
    dialog->setViewMode(QFileDialog::Detail);
    // The dialog must be shown so the header lays out its sections and the viewport gets a real
    // width.
    dialog->show();
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    const QAbstractItemModel *files = view->model();
    const auto rowText = [&](int row) {
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << files->index(row, c, view->rootIndex()).data().toString();
        return texts;
    };
    // The file system is read in the background.
    QTRY_COMPARE(files->rowCount(view->rootIndex()), 3);
    // Sizes, types and dates arrive after the rows, so the test also waits for the third row's
    // date; processEvents then lets pending layout events settle the widths.
    QTRY_VERIFY(!rowText(2).at(3).isEmpty());
    QApplication::processEvents();

    QStringList rows;
    for (int r = 0; r < 3; ++r)
        rows << rowText(r).join(QLatin1Char('|'));
    QVERIFY2(rows.contains(name + QStringLiteral("|2 байты|Текстовый документ|14.12.2016 22:22")),
             qPrintable(rows.join(QLatin1Char('\n'))));
    // The folder's date is when mkdir ran, so only its shape is checked: two digits, point, two
    // digits, point, four digits, a space.
    QVERIFY2(!rows.filter(QRegularExpression(QStringLiteral("^Папка\\|\\|Папка\\|\\d\\d\\.\\d\\d\\.\\d{4} "))).isEmpty(),
             qPrintable(rows.join(QLatin1Char('\n'))));
    const QHeaderView *header = view->header();
    const QFontMetrics metrics(view->font());
    // An item's text stands between margins; an item whose text is wider is elided.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            const int icon = c == 0 ? view->iconSize().width() + margins : 0;
            // A cell fits only if text, icon and margins together are no wider than its section;
            // the message names the cell that does not.
            QVERIFY2(metrics.horizontalAdvance(rowText(r).at(c)) + icon + margins <= header->sectionSize(c),
                     qPrintable(rowText(r).at(c)));
        }
        total += header->sectionSize(c);
    }
    // The four sections together must fit the viewport, so no column is pushed out of sight.
    QVERIFY(total <= view->viewport()->width());
}

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
