#include "platform/edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <limits>
#include <memory>

#include "platform/shortened.h"

namespace octaro::platform {

namespace {

// Keys that would change the text: of a shortened text, they replace it all.
bool Edits(const QKeyEvent& event) {
  if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut)) return true;
  if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
  const QString typed = event.text();
  return !typed.isEmpty() && typed.at(0).isPrint() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  // The whole text, however long: an edit box would otherwise keep only its
  // first 32,767 characters.
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textChanged, this, &TEdit::Take);
}

void TEdit::SetText(const QString& text) {
  if (text.size() <= kLongestShown) {
    ShowWhole();
    setText(text);  // Take follows
    return;
  }
  if (shortened_ && text == whole_) return;
  whole_ = text;
  ShowShortened();
  emit Changed();
}

void TEdit::Take(const QString& text) {
  if (showing_) return;
  ShowWhole();
  whole_ = text;
  if (text.size() > kLongestShown) ShowShortened();
  emit Changed();
}

void TEdit::ShowShortened() {
  showing_ = true;
  setText(Shortened(whole_, kLongestShown));
  showing_ = false;
  setCursorPosition(0);
  if (!isReadOnly()) {
    setReadOnly(true);
    madeReadOnly_ = true;
  }
  shortened_ = true;
  setToolTip(tr("A text of %1 characters, shown shortened. Typing, pasting or deleting replaces it all.")
                 .arg(QLocale().toString(whole_.size())));
}

void TEdit::ShowWhole() {
  if (!shortened_) return;
  shortened_ = false;
  if (madeReadOnly_) setReadOnly(false);
  madeReadOnly_ = false;
  setToolTip({});
}

QString TEdit::Copied() const {
  if (shortened_) return whole_;
  QString text = selectedText();
  if (padded_) {
    while (text.endsWith(' ')) text.chop(1);
  }
  return text;
}

void TEdit::Copy() const {
  if (const QString text = Copied(); !text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  if (shortened_ && Edits(*event)) {
    if (event->matches(QKeySequence::Cut)) Copy();
    const bool deletes =
        event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut);
    SetText({});
    if (deletes) return;
  }
  QLineEdit::keyPressEvent(event);
}

// A text that cannot be edited offers what the toolkit offers then, Copy and
// Select All, but its Copy copies what Copied() says: the whole of a
// shortened text, and no padding.
std::unique_ptr<QMenu> TEdit::ContextMenu() {
  std::unique_ptr<QMenu> menu;
  if (isReadOnly()) {
    menu = std::make_unique<QMenu>(this);
    QAction* copy = menu->addAction(tr("&Copy"), QKeySequence::Copy, this, &TEdit::Copy);
    copy->setEnabled(!Copied().isEmpty());
    menu->addSeparator();
    QAction* all = menu->addAction(tr("Select All"), QKeySequence::SelectAll, this, &QLineEdit::selectAll);
    all->setEnabled(!text().isEmpty() && selectedText() != text());
  } else {
    menu.reset(createStandardContextMenu());
  }
  if (OnContextMenu) OnContextMenu(*menu);
  return menu;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) { ContextMenu()->exec(event->globalPos()); }

}  // namespace octaro::platform
