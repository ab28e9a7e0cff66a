// The Save Levels file: its exact contents, a file replaced only whole, and
// failures that leave whatever was there as it was.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "calc/levels.h"
#include "calc/tick.h"
#include "calc/visible_text.h"
#include "tests/support/file_size_limit.h"
#include "ui/saved_levels.h"

Q_DECLARE_METATYPE(octaro::TSavedLevels)

namespace octaro {
namespace {

// The levels as the window would hold them after a calculation: the fields
// show the engine's texts.
TSavedLevels Calculated(TRangeInput input, system::TInstrument instrument, bool roundPrices, char separator) {
  const TPrecision precision = roundPrices ? TPrecision(TDecimals{0}) : instrument.Precision;
  const TRangeOutput output = CalculateLevels(input, precision, separator);
  TSavedLevels levels{std::move(input), {output.RangeText}, std::move(instrument), roundPrices, separator};
  std::copy(output.LevelTexts.begin(), output.LevelTexts.end(), levels.Results.begin() + 1);
  return levels;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool Write(const QString& path, const QByteArray& contents) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString Quote(const QString& path) {
  return QString::fromStdString(QuotedPath(QDir::toNativeSeparators(path).toStdString()));
}

const QByteArray kOldContents = "the levels saved before\n";

// Saves with the files the process writes held to `limit` bytes where it
// is not 0.
std::string SaveWithin(std::uint64_t limit, const QString& path, const TSavedLevels& levels) {
#ifndef _WIN32
  if (limit != 0) {
    const test::TFileSizeLimit held(limit);
    return SaveLevelsFile(path, levels);
  }
#else
  if (limit != 0) qFatal("no limit on a file's size here");
#endif
  return SaveLevelsFile(path, levels);
}

}  // namespace

class LevelsFileTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    target_ = folder_->filePath("levels.csv");
  }

  void cleanup() { folder_.reset(); }

  void holdsTheResultsAndTheirInputs_data() {
    QTest::addColumn<TSavedLevels>("levels");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("Standard, Round Prices")
        << Calculated({"120", "100", "100", TDirection::Bull}, system::StandardInstrument(), true, '.')
        << QByteArray(
               "Field,Value\n"
               "Range,20\n"
               "1/8 (12.5%),103\n1/4 (25%),105\n1/3 (33.3%),107\n3/8 (37.5%),108\n1/2 (50%),110\n"
               "5/8 (62.5%),113\n2/3 (66.6%),113\n3/4 (75%),115\n7/8 (87.5%),118\n1/1 (100%),120\n"
               "125%,125\n150%,130\n175%,135\n200%,140\n"
               "High Price,120\nLow Price,100\nStart Price,100\nDirection,Bull\n"
               "Instrument,Standard\nPrecision,whole numbers\n");
    // The decimal separator a comma: every price, and the tick, quoted.
    QTest::newRow("a tick, Bear, a comma for the separator")
        << Calculated({"5321,75", "5288,25", "5321,75", TDirection::Bear}, {"ES", *(ParseTick("0.25", '.'))}, false,
                      ',')
        << QByteArray(
               "Field,Value\n"
               "Range,\"33,50\"\n"
               "1/8 (12.5%),\"5317,50\"\n1/4 (25%),\"5313,50\"\n1/3 (33.3%),\"5310,50\"\n"
               "3/8 (37.5%),\"5309,25\"\n1/2 (50%),\"5305,00\"\n5/8 (62.5%),\"5300,75\"\n"
               "2/3 (66.6%),\"5299,50\"\n3/4 (75%),\"5296,75\"\n7/8 (87.5%),\"5292,50\"\n"
               "1/1 (100%),\"5288,25\"\n125%,\"5280,00\"\n150%,\"5271,50\"\n175%,\"5263,25\"\n"
               "200%,\"5254,75\"\n"
               "High Price,\"5321,75\"\nLow Price,\"5288,25\"\nStart Price,\"5321,75\"\nDirection,Bear\n"
               "Instrument,ES\nPrecision,\"tick 0,25\"\n");
    // No start price: the levels are bare fractions of the range. A name
    // with a quote and a comma is quoted as the command quotes.
    QTest::newRow("a name to quote, no start price")
        << Calculated({"2", "1", "", TDirection::Bull}, {"Crude \"WTI\", front \u00B7 1", TDecimals{1}}, false, '.')
        << QByteArray(
               "Field,Value\n"
               "Range,1.0\n"
               "1/8 (12.5%),0.1\n1/4 (25%),0.3\n1/3 (33.3%),0.3\n3/8 (37.5%),0.4\n1/2 (50%),0.5\n"
               "5/8 (62.5%),0.6\n2/3 (66.6%),0.7\n3/4 (75%),0.8\n7/8 (87.5%),0.9\n1/1 (100%),1.0\n"
               "125%,1.3\n150%,1.5\n175%,1.8\n200%,2.0\n"
               "High Price,2\nLow Price,1\nStart Price,\nDirection,Bull\n"
               "Instrument,\"Crude \"\"WTI\"\", front \u00B7 1\"\nPrecision,1 decimal\n");
  }

  // A name a spreadsheet would run as a formula is saved as text; the prices
  // and the levels, signs and all, are saved as they are.
  void aNameThatIsAFormulaIsSavedAsText() {
    const TSavedLevels levels =
        Calculated({"-1", "-3", "-3", TDirection::Bull}, {"=HYPERLINK(\"x\")", TDecimals{0}}, false, '.');
    QCOMPARE(QString::fromStdString(SaveLevelsFile(target_, levels)), QString());
    const QByteArray saved = Contents(target_);
    QVERIFY2(saved.contains("\nInstrument,\"'=HYPERLINK(\"\"x\"\")\"\n"), saved.constData());
    QVERIFY2(saved.contains("\nHigh Price,-1\nLow Price,-3\n") && saved.contains("\n1/2 (50%),-2\n"),
             saved.constData());
  }

  void holdsTheResultsAndTheirInputs() {
    QFETCH(TSavedLevels, levels);
    QFETCH(QByteArray, expected);
    QCOMPARE(QString::fromStdString(SaveLevelsFile(target_, levels)), QString());
    QCOMPARE(Contents(target_), expected);
    QCOMPARE(Entries(folder_->path()), QStringList("levels.csv"));
  }

  // An older, longer file is replaced whole: nothing of it is left at the end.
  void replacesAnOlderFileWhole() {
    QVERIFY(Write(target_, QByteArray(10000, 'x')));
    const TSavedLevels levels =
        Calculated({"120", "100", "100", TDirection::Bull}, system::StandardInstrument(), false, '.');
    QCOMPARE(QString::fromStdString(SaveLevelsFile(target_, levels)), QString());
    QCOMPARE(Contents(target_), QByteArray::fromStdString(LevelsFileText(levels)));
    QVERIFY(Contents(target_).startsWith("Field,Value\nRange,20.00\n"));
    QCOMPARE(Entries(folder_->path()), QStringList("levels.csv"));
  }

  void aFailureSaysWhyAndLeavesWhatWasThere_data() {
    QTest::addColumn<QString>("trouble");
    QTest::newRow("the folder gone") << "folder gone";
    QTest::newRow("the file a folder") << "a folder";
    QTest::newRow("a read-only file") << "read-only";
#ifndef _WIN32
    QTest::newRow("no room for the file") << "no room";
    QTest::newRow("a FIFO, which a spreadsheet may be reading from") << "FIFO";
#endif
  }

  void aFailureSaysWhyAndLeavesWhatWasThere() {
    QFETCH(QString, trouble);
    QString target = target_;
    QString reason;
    if (trouble == "folder gone") {
      const QString gone = folder_->filePath("gone");
      QVERIFY(QDir().mkdir(gone));
      target = gone + "/levels.csv";
      QVERIFY(QDir(gone).removeRecursively());
    } else if (trouble == "a folder") {
      QVERIFY(QDir().mkdir(target_));
      QVERIFY(Write(target_ + "/inside.txt", kOldContents));
      reason = "it is a folder";
    } else if (trouble == "read-only") {
      QVERIFY(Write(target_, kOldContents));
      QVERIFY(QFile::setPermissions(target_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
      reason = "it is read-only";
#ifndef _WIN32
    } else if (trouble == "FIFO") {
      QCOMPARE(::mkfifo(QFile::encodeName(target_).constData(), 0644), 0);
      reason = "it is a named pipe (FIFO), not a regular file";
#endif
    } else {
      QVERIFY(Write(target_, kOldContents));
#ifndef _WIN32
      reason = QString::fromLocal8Bit(std::strerror(EFBIG));
#endif
    }
    const QStringList before = Entries(folder_->path());
    const TSavedLevels levels =
        Calculated({"120", "100", "100", TDirection::Bull}, system::StandardInstrument(), false, '.');

    const std::string failure = SaveWithin(trouble == "no room" ? 100 : 0, target, levels);
    const QString message = QString::fromStdString(failure);
    const QString start = "The levels could not be saved in " + Quote(target) + ": ";
    QVERIFY2(message.startsWith(start), qPrintable(message));
    QVERIFY2(message.size() > start.size() + 1 && message.endsWith('.'), qPrintable(message));
    if (!reason.isEmpty()) QCOMPARE(message, start + reason + ".");
    QCOMPARE(Entries(folder_->path()), before);
    if (trouble == "a folder") QCOMPARE(Contents(target_ + "/inside.txt"), kOldContents);
    if (trouble == "no room" || trouble == "read-only") QCOMPARE(Contents(target_), kOldContents);
    if (trouble == "FIFO") QVERIFY(std::filesystem::is_fifo(target_.toStdString()));
    if (trouble == "read-only") QVERIFY(QFile::setPermissions(target_, QFile::ReadOwner | QFile::WriteOwner));
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  QString target_;
};

}  // namespace octaro

QTEST_GUILESS_MAIN(octaro::LevelsFileTest)

#include "saved_levels_test.moc"
