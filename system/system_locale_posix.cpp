#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "calc/visible_text.h"
#include "system/file_text.h"
#include "system/system_locale.h"

namespace octaro::system {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsName(std::string_view text) {
  const auto nameCharacter = [](char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  return !text.empty() && !(text[0] >= '0' && text[0] <= '9') && std::all_of(text.begin(), text.end(), nameCharacter);
}

// A word of a shell command after its quotes are taken away.
struct TWord {
  std::string Text;
  // Where the "=" of NAME=VALUE stands: the first "=" when nothing before it
  // was quoted or escaped; npos otherwise.
  std::size_t NameEnd = std::string::npos;
  bool Plain = true;  // nothing in it quoted or escaped
};

// The text of the double-quoted string that starts at line[from], and the
// position after its closing quote; nothing for an expansion or a quote
// left open.
std::optional<std::pair<std::string, std::size_t>> DoubleQuoted(std::string_view line, std::size_t from) {
  std::string text;
  for (std::size_t i = from + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') return std::make_pair(text, i + 1);
    if (c == '$' || c == '`') return std::nullopt;
    if (c == '\\' && i + 1 < line.size() && std::string_view("$`\"\\").find(line[i + 1]) != std::string_view::npos) ++i;
    text += line[i];
  }
  return std::nullopt;
}

// The commands of a line, split at ";", each a list of words; nothing where
// the shell would expand, redirect, start another process or read on into
// the next line.
std::optional<std::vector<std::vector<TWord>>> ShellCommands(std::string_view line) {
  std::vector<std::vector<TWord>> commands(1);
  std::optional<TWord> word;
  const auto endWord = [&] {
    if (word) commands.back().push_back(std::move(*word));
    word.reset();
  };
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (IsBlank(c)) {
      endWord();
      ++i;
    } else if (c == '#' && !word) {
      break;  // a comment, where a word would start
    } else if (c == ';') {
      endWord();
      if (commands.back().empty()) return std::nullopt;
      commands.emplace_back();
      ++i;
    } else if (std::string_view("|&<>()$`~").find(c) != std::string_view::npos) {
      return std::nullopt;
    } else {
      if (!word) word.emplace();
      if (c == '\\') {
        if (i + 1 == line.size()) return std::nullopt;
        word->Plain = false;
        word->Text += line[i + 1];
        i += 2;
      } else if (c == '\'') {
        const std::size_t close = line.find('\'', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        word->Plain = false;
        word->Text.append(line.substr(i + 1, close - i - 1));
        i = close + 1;
      } else if (c == '"') {
        const auto quoted = DoubleQuoted(line, i);
        if (!quoted) return std::nullopt;
        word->Plain = false;
        word->Text += quoted->first;
        i = quoted->second;
      } else {
        if (c == '=' && word->Plain && word->NameEnd == std::string::npos) word->NameEnd = word->Text.size();
        word->Text += c;
        ++i;
      }
    }
  }
  endWord();
  return commands;
}

// The variables a line sets, in order; nothing for a line that does more
// than set and export variables.
std::optional<std::vector<std::pair<std::string, std::string>>> Assignments(std::string_view line) {
  const auto commands = ShellCommands(line);
  if (!commands) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> assignments;
  for (const std::vector<TWord>& words : *commands) {
    const bool exported = !words.empty() && words[0].Plain && words[0].Text == "export";
    for (std::size_t i = exported ? 1 : 0; i < words.size(); ++i) {
      const TWord& word = words[i];
      const std::string_view name = std::string_view(word.Text).substr(0, word.NameEnd);
      if (word.NameEnd != std::string::npos && IsName(name))
        assignments.emplace_back(name, word.Text.substr(word.NameEnd + 1));
      else if (!(exported && word.Plain && IsName(word.Text)))  // "export LANG"
        return std::nullopt;
    }
  }
  return assignments;
}

}  // namespace

std::string SystemLocaleFile() {
  if (const char* override = std::getenv("OCTARO_SYSTEM_LOCALE_FILE")) return override;
  for (const char* candidate : {"/etc/default/locale", "/etc/locale.conf"}) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return "/etc/default/locale";
}

TLocaleFileText ReadLocaleFile(const std::string& path) {
  TFileText file = ReadFileText(path, kMaxLocaleFileBytes);
  if (!file.Problem.empty()) return {{}, VisiblePath(path) + " " + file.Problem};
  return {std::move(file.Text), {}};
}

TNumericLocale NumericLocaleName(std::string_view fileText) {
  TNumericLocale locale;
  std::map<std::string, std::string, std::less<>> values;
  for (std::size_t number = 1; !fileText.empty(); ++number) {
    const std::size_t end = fileText.find('\n');
    std::string_view line = fileText.substr(0, end);
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);  // a file written on Windows
    const auto assignments = Assignments(line);
    if (!assignments) {
      locale.NotUnderstood.push_back({number, std::string(line)});
      continue;
    }
    for (const auto& [name, value] : *assignments) values[name] = value;
  }
  for (const char* key : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const auto found = values.find(key);
    if (found != values.end() && !found->second.empty()) {
      locale.Name = found->second;
      break;
    }
  }
  return locale;
}

std::string DecimalSeparatorOf(const std::string& localeName) {
  if (localeName.empty() || localeName == "C" || localeName == "POSIX") return ".";
  const locale_t locale = newlocale(LC_NUMERIC_MASK, localeName.c_str(), nullptr);
  if (locale == nullptr) return ".";
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  std::string separator = radix != nullptr ? radix : "";
  freelocale(locale);
  return separator;
}

TSystemSeparator ReadSystemDecimalSeparator() {
  const std::string path = SystemLocaleFile();
  const TLocaleFileText file = ReadLocaleFile(path);
  if (!file.Problem.empty()) return {".", file.Problem, {}};
  const TNumericLocale locale = NumericLocaleName(file.Text);
  TSystemSeparator separator{DecimalSeparatorOf(locale.Name), {}, {}};
  const std::string shown = VisiblePath(path);
  const std::size_t named = std::min(locale.NotUnderstood.size(), kMaxNamedLines);
  for (std::size_t i = 0; i < named; ++i) {
    const TLocaleFileLine& line = locale.NotUnderstood[i];
    separator.SkippedLines.push_back(shown + ", line " + std::to_string(line.Number) +
                                     ": not understood, skipped: " + Quoted(line.Text));
  }
  if (locale.NotUnderstood.size() > named)
    separator.SkippedLines.push_back(shown + ": " + std::to_string(locale.NotUnderstood.size() - named) +
                                     " more lines not understood, skipped");
  return separator;
}

}  // namespace octaro::system
