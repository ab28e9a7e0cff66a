#pragma once
// A file's bytes as the window tests read and write them, in Qt's types.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace octaro::test {

// What the file holds, or "(unreadable)", which no test writes.
inline QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Written whole, its folder made where there is none.
inline bool WriteFile(const QString& path, const QByteArray& contents) {
  QFile file(path);
  return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
         file.write(contents) == contents.size();
}

}  // namespace octaro::test
