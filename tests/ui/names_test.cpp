#include "formfixture.h"
#include "passfiles.h"

#include <QPushButton>
#include <QTest>

using orbanex::test::FormFixture;

namespace {

constexpr std::int64_t kRecord = 15872;

} // namespace

// Names are bytes on disk: whatever they hold, the window lists, selects and crops the file they
// name, and names the crop after it.
class NamesTest : public QObject {
    Q_OBJECT

private slots:
    void oddNamesAreCropped_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("cropName");
        QTest::addColumn<QString>("error");
        QTest::newRow("not UTF-8")
            << QByteArray("p\xe4ss.hrp") << QByteArray("p\xe4ss-1-5-crop.hrp") << "";
        QTest::newRow("newline") << QByteArray("new\nline.hrp")
                                 << QByteArray("new\nline-1-5-crop.hrp") << "";
        QTest::newRow("leading dash")
            << QByteArray("-dash.hrp") << QByteArray("-dash-1-5-crop.hrp") << "";
        QTest::newRow("spaces") << QByteArray(" with space .hrp")
                                << QByteArray(" with space -1-5-crop.hrp") << "";
        // The longest name a file system takes leaves no room for the crop's name.
        QTest::newRow("255 bytes")
            << QByteArray(251, 'n') + ".hrp" << QByteArray() << "Invalid filename.";
    }

    void oddNamesAreCropped()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, cropName);
        QFETCH(QString, error);
        FormFixture fixture;
        const std::string source = orbanex::test::MakePassFile(kRecord, 6);
        orbanex::test::WriteWholeFile(fixture.StartFolder() + name.toStdString(), source);
        fixture.Start();
        fixture.Find<QWidget>("Ftype")->setProperty("currentIndex", 6);

        QVERIFY(fixture.Select(name.toStdString()));
        QCOMPARE(fixture.Form().State().LineCount, 5);
        fixture.Find<QPushButton>("Crop")->click();

        QCOMPARE(fixture.errors, error.isEmpty() ? QStringList() : QStringList{error});
        auto expected = orbanex::test::FolderContents(fixture.StartFolder());
        if (!cropName.isEmpty()) {
            QVERIFY(expected.count(cropName.toStdString()));
            QVERIFY(expected[cropName.toStdString()] ==
                    orbanex::test::RecordsOf(source, kRecord, 0, 5));
        }
        QCOMPARE(expected.size(), cropName.isEmpty() ? 2u : 3u); // source, settings, crop
    }
};

QTEST_MAIN(NamesTest)
#include "names_test.moc"
