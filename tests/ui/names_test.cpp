#include "formfixture.h"
#include "passfiles.h"

#include <QDir>
#include <QFontMetrics>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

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

    // Pass names are full of underscores, which sit lowest of all glyphs: each row must hold the
    // font's whole height. The name's ink is looked for where only the underscores are drawn.
    void underscoresShowInBothLists()
    {
        FormFixture fixture;
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "____.hrp",
                                      orbanex::test::MakePassFile(kRecord, 2));
        QVERIFY(QDir().mkdir(QString::fromStdString(fixture.StartFolder() + "____")));
        fixture.Start().show();

        auto* files = fixture.Find<QListView>("FileList");
        const QRect row = files->visualRect(files->model()->index(0, 0));
        const int underscores = QFontMetrics(files->font()).horizontalAdvance("____");
        QVERIFY(HasInk(*files, QRect(row.left() + 4, row.top(), underscores, row.height())));

        auto* folders = fixture.Find<QTreeWidget>("Dir001");
        const auto found = folders->findItems("____", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        const QRect item = folders->visualItemRect(found.front());
        const QRect text = item.adjusted(folders->iconSize().width() + 6, 0, 0, 0);
        QVERIFY(HasInk(*folders, text));
    }

private:
    // Whether anything but the background is painted in that part of the view.
    static bool HasInk(QAbstractItemView& view, const QRect& rect)
    {
        const QImage image = view.viewport()->grab(rect).toImage();
        const QColor background = view.palette().color(QPalette::Base);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - background.red()) +
                        std::abs(pixel.green() - background.green()) +
                        std::abs(pixel.blue() - background.blue()) >
                    60)
                    return true;
            }
        return false;
    }
};

QTEST_MAIN(NamesTest)
#include "names_test.moc"
