// The key filters shared by both programs: the sample grid's and the count field's.
#include "core/CountFieldKeyFilter.h"
#include "core/SampleGridKeyFilter.h"
#include "SeparatorScope.h"

#include <QTest>

class tst_KeyFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filter_data();
    void filter();
    void countField_data();
    void countField();
};

// Every row is built twice, once under a comma and once under a point separator, with a prefix
// keeping row names unique; the result is the key after filtering.
void tst_KeyFilter::filter_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("result");
    // A default QChar, code 0, is the result the grid filter gives when it drops a key.
    const QChar none;
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        const QByteArray s = sep == QLatin1Char(',') ? "comma: " : "point: ";
        QTest::newRow(s + "digit 0") << sep << QChar('0') << QChar('0');
        QTest::newRow(s + "digit 9") << sep << QChar('9') << QChar('9');
        QTest::newRow(s + "minus") << sep << QChar('-') << QChar('-');
        QTest::newRow(s + "backspace") << sep << QChar('\b') << QChar('\b');
        // Both comma and point become the separator in force: under a point separator a typed
        // comma comes out as a point.
        QTest::newRow(s + "comma") << sep << QChar(',') << sep;
        QTest::newRow(s + "point") << sep << QChar('.') << sep;
        // Control keys other than backspace are dropped, Ctrl+V among them.
        QTest::newRow(s + "Enter") << sep << QChar('\r') << none;
        QTest::newRow(s + "Tab") << sep << QChar('\t') << none;
        QTest::newRow(s + "Escape") << sep << QChar(0x1b) << none;
        QTest::newRow(s + "Ctrl+V") << sep << QChar(0x16) << none;
        QTest::newRow(s + "blank") << sep << QChar(' ') << none;
        QTest::newRow(s + "plus") << sep << QChar('+') << none;
        // The exponent letters are dropped, so only plain decimal notation can be typed.
        QTest::newRow(s + "E") << sep << QChar('E') << none;
        QTest::newRow(s + "e") << sep << QChar('e') << none;
        QTest::newRow(s + "Cyrillic б") << sep << QChar(0x0431) << none;
        QTest::newRow(s + "Cyrillic ю") << sep << QChar(0x044E) << none;
        // Only ASCII digits and the ASCII minus pass; digits, minus and spaces from other scripts
        // are dropped.
        QTest::newRow(s + "full-width digit") << sep << QChar(0xFF15) << none;
        QTest::newRow(s + "Arabic-Indic digit") << sep << QChar(0x0665) << none;
        QTest::newRow(s + "typographic minus") << sep << QChar(0x2212) << none;
        QTest::newRow(s + "no-break space") << sep << QChar(0x00A0) << none;
    }
}

void tst_KeyFilter::filter()
{
    QFETCH(QChar, separator);
    // The scope is built from the row's separator before the filter runs and lives until the
    // function returns.
    SeparatorScope scope(separator);
    QFETCH(QChar, typed);
    QFETCH(QChar, result);
    QChar key = typed;
    // The filter rewrites the key in place.
    sampleGridKeyFilter(key);
    QCOMPARE(key, result);
}

// The third column is the filter's return value; only Enter returns true.
void tst_KeyFilter::countField_data()
{
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("result");
    QTest::addColumn<bool>("applies");
    const QChar none;
    QTest::newRow("digit") << QChar('7') << QChar('7') << false;
    QTest::newRow("backspace") << QChar('\b') << QChar('\b') << false;
    QTest::newRow("Enter passes and applies") << QChar('\r') << QChar('\r') << true;
    // Minus and both separators are dropped here, unlike the grid filter, so only digits,
    // backspace and Enter pass.
    QTest::newRow("minus") << QChar('-') << none << false;
    QTest::newRow("comma") << QChar(',') << none << false;
    QTest::newRow("point") << QChar('.') << none << false;
    QTest::newRow("blank") << QChar(' ') << none << false;
    QTest::newRow("Tab") << QChar('\t') << none << false;
    QTest::newRow("Escape") << QChar(0x1b) << none << false;
    QTest::newRow("Cyrillic letter") << QChar(0x0436) << none << false;
    QTest::newRow("full-width digit") << QChar(0xFF11) << none << false;
}

void tst_KeyFilter::countField()
{
    QFETCH(QChar, typed);
    QFETCH(QChar, result);
    QFETCH(bool, applies);
    QChar key = typed;
    // Both the return value and the rewritten key are checked for each row.
    QCOMPARE(countFieldKeyFilter(key), applies);
    QCOMPARE(key, result);
}

QTEST_APPLESS_MAIN(tst_KeyFilter)
#include "tst_keyfilter.moc"
