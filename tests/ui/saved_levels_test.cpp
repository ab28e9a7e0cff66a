// The Save Levels file: the table as it is, a file replaced only whole, and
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
#include "calc/visible_text.h"
#include "system/desk.h"
#include "system/levels_table.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui/file_bytes.h"
#include "ui/saved_levels.h"

namespace octaro {
namespace {

using test::Contents;
using test::WriteFile;

// The table of a calculation as the window saves it.
std::string Table() {
  system::TDesk desk;
  return system::CalculationTable(desk.Calculate({"120", "100", "100", TDirection::Bull}, false, '.'), nullptr,
                                  system::LocalTimeNow());
}

// Hidden and system entries count too, so a temporary file left beside the target shows up in a
// comparison.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The path as the failure message is expected to give it: native separators first, then quoted.
QString Quote(const QString& path) {
  return QString::fromStdString(QuotedPath(QDir::toNativeSeparators(path).toStdString()));
}

const QByteArray kOldContents = "the levels saved before\n";

// Saves with the files the process writes held to `limit` bytes where it
// is not 0.
std::string SaveWithin(std::uint64_t limit, const QString& path, const std::string& table) {
#ifndef _WIN32
  // The limit lasts for this block only: the save runs while `held` exists, and its result is
  // ready before `held` is destroyed.
  if (limit != 0) {
    const test::TFileSizeLimit held(limit);
    return SaveLevelsFile(path, table);
  }
#else
  // Not reached from the rows below, as "no room", the one row with a limit, is left out on
  // Windows.
  if (limit != 0) qFatal("no limit on a file's size here");
#endif
  return SaveLevelsFile(path, table);
}

}  // namespace

class LevelsFileTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row, so every one gets a new folder in which the target
  // does not exist yet.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    target_ = folder_->filePath("levels.csv");
  }

  void cleanup() { folder_.reset(); }

  // An older, longer file is replaced whole: nothing of it is left at the end.
  void replacesAnOlderFileWhole() {
    QVERIFY(WriteFile(target_, QByteArray(10000, 'x')));
    const std::string table = Table();
    // An empty string from the save means success.
    QCOMPARE(QString::fromStdString(SaveLevelsFile(target_, table)), QString());
    QCOMPARE(Contents(target_), QByteArray::fromStdString(table));
    // The saved file stands alone: nothing used on the way to it remains.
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
    // Left empty where the wording is not pinned down; then the message must only give some
    // reason.
    QString reason;
    if (trouble == "folder gone") {
      const QString gone = folder_->filePath("gone");
      QVERIFY(QDir().mkdir(gone));
      // The folder is made and removed again, so the target's parent is sure not to exist.
      target = gone + "/levels.csv";
      QVERIFY(QDir(gone).removeRecursively());
    } else if (trouble == "a folder") {
      QVERIFY(QDir().mkdir(target_));
      QVERIFY(WriteFile(target_ + "/inside.txt", kOldContents));
      reason = "it is a folder";
    } else if (trouble == "read-only") {
      QVERIFY(WriteFile(target_, kOldContents));
      QVERIFY(QFile::setPermissions(target_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
      reason = "it is read-only";
#ifndef _WIN32
    } else if (trouble == "FIFO") {
      QCOMPARE(::mkfifo(QFile::encodeName(target_).constData(), 0644), 0);
      reason = "it is a named pipe (FIFO), not a regular file";
#endif
    } else {
      // Only "no room" gets here. The old file is written before the limit applies, so only the
      // save runs into it.
      QVERIFY(WriteFile(target_, kOldContents));
#ifndef _WIN32
      reason = QString::fromLocal8Bit(std::strerror(EFBIG));
#endif
    }
    // Taken after the setup, so whatever the trouble put there counts as what must stay.
    const QStringList before = Entries(folder_->path());
    // 100 bytes hold the 24 of the old contents but must be fewer than the table takes, or the
    // save would succeed.
    const std::string failure = SaveWithin(trouble == "no room" ? 100 : 0, target, Table());
    const QString message = QString::fromStdString(failure);
    const QString start = "The levels could not be saved in " + Quote(target) + ": ";
    QVERIFY2(message.startsWith(start), qPrintable(message));
    // A message of only the start and a full stop is one character longer than the start, and so
    // fails here.
    QVERIFY2(message.size() > start.size() + 1 && message.endsWith('.'), qPrintable(message));
    if (!reason.isEmpty()) QCOMPARE(message, start + reason + ".");
    QCOMPARE(Entries(folder_->path()), before);
    if (trouble == "a folder") QCOMPARE(Contents(target_ + "/inside.txt"), kOldContents);
    if (trouble == "no room" || trouble == "read-only") QCOMPARE(Contents(target_), kOldContents);
    // Its type is checked, not its contents, since opening a FIFO to read can wait for a writer.
    if (trouble == "FIFO") QVERIFY(std::filesystem::is_fifo(target_.toStdString()));
    // Writable again before cleanup() removes the folder, as Windows does not delete a read-only
    // file.
    if (trouble == "read-only") QVERIFY(QFile::setPermissions(target_, QFile::ReadOwner | QFile::WriteOwner));
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  QString target_;
};

}  // namespace octaro

// Makes a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(octaro::LevelsFileTest)

#include "saved_levels_test.moc"
