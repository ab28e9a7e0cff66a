#pragma once
// The command built beside a window test, run as a user runs it: what the
// window shows is compared with what `octaro-levels` writes for the same
// inputs. OCTARO_LEVELS names it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#ifdef _WIN32
#include <QProcess>
#else
#include <cstdio>
#endif

namespace octaro::uitest {

#ifndef _WIN32
inline QString ShellQuoted(const QString& text) { return "'" + QString(text).replace("'", "'\\''") + "'"; }
#endif

// What the command writes on its standard output with `arguments`; empty
// where it cannot be run or does not end with status 0.
inline QByteArray CommandOutput(const QStringList& arguments) {
  const QString program = qEnvironmentVariable("OCTARO_LEVELS");
  QByteArray output;
#ifdef _WIN32
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  output = process.readAllStandardOutput();
#else
  // Not through QProcess, which cannot start a program under qemu-user.
  QString command = ShellQuoted(program);
  for (const QString& argument : arguments) command += ' ' + ShellQuoted(argument);
  FILE* pipe = ::popen(command.toLocal8Bit().constData(), "r");
  if (pipe == nullptr) return {};
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, static_cast<qsizetype>(got));
  if (::pclose(pipe) != 0) return {};
#endif
  return output;
}

}  // namespace octaro::uitest
