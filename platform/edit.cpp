#include "platform/edit.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>
#include <algorithm>
#include <limits>
#include <memory>

#include "platform/application.h"
#include "platform/edit_accessible.h"
#include "platform/held_text.h"
#include "platform/shortened.h"

namespace octaro::platform {

namespace {

// What the undo history keeps at most of whole texts, each as long as a
// paste may be.
constexpr std::size_t kWholeTextsKept = 32;

// The edit box keeps 2 pixels clear on either side of its text, and one
// pixel after the text's end; a text wider than what is left scrolls.
constexpr int kTextMargins = 2 * 2 + 1;

void Push(std::vector<QString>& history, QString text) {
  if (history.size() == kWholeTextsKept) history.erase(history.begin());
  history.push_back(std::move(text));
}

QString Pop(std::vector<QString>& history) {
  QString text = std::move(history.back());
  history.pop_back();
  return text;
}

// Keys that would change the text: of a shortened text, they replace it all.
bool Edits(const QKeyEvent& event) {
  if (event.matches(QKeySequence::Cut)) return true;
  if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
  const QString typed = event.text();
  return !typed.isEmpty() && typed.at(0).isPrint() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Ctrl+Shift+Insert pastes the selection, where the desktop has one.
QClipboard::Mode PasteMode(const QKeyEvent& event) {
  const bool selection =
      event.key() == Qt::Key_Insert && event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
  return selection && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection : QClipboard::Clipboard;
}

std::string TooLongToPaste(qint64 size) {
  const QLocale locale;
  return QStringLiteral("The text to paste has %1 bytes (%2); a field takes at most %3 (%4)")
      .arg(locale.toString(size), locale.formattedDataSize(size, 1, QLocale::DataSizeIecFormat),
           locale.toString(TEdit::kLongestPaste),
           locale.formattedDataSize(TEdit::kLongestPaste, 0, QLocale::DataSizeIecFormat))
      .toStdString();
}

qint64 Utf8Size(QStringView text) {
  qint64 size = 0;
  for (const QChar unit : text)
    size += unit.unicode() < 0x80 ? 1 : unit.unicode() < 0x800 || unit.isSurrogate() ? 2 : 3;
  return size;
}

}  // namespace

ETooLongToPaste::ETooLongToPaste(qint64 size) : std::runtime_error(TooLongToPaste(size)) {}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  [[maybe_unused]] static const bool accessible = [] {
    QAccessible::installFactory(&AccessibleEdit);
    return true;
  }();
  // The whole text, however long: an edit box would otherwise keep only its
  // first 32,767 characters.
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textChanged, this, &TEdit::Take);
}

void TEdit::SetText(const QString& text) {
  if (text == whole_) return;
  undo_.clear();
  redo_.clear();
  Put(text);
}

void TEdit::SetPaddedWidth(qsizetype width) {
  paddedWidth_ = width;
  Refresh();
}

// A change that the box's own history holds, by the user (or the box's own
// undo and redo).
void TEdit::Take(const QString& text) {
  if (showing_) return;
  redo_.clear();
  // Shortening it puts another text in the box, which clears the box's own
  // history: the text before it is kept here instead.
  if (text.size() > kLongestShown && IsEditable()) Push(undo_, whole_);
  Put(text);
}

void TEdit::Replace(const QString& text) {
  Push(undo_, whole_);
  redo_.clear();
  Put(text);
}

void TEdit::Undo() {
  if (isUndoAvailable()) {
    QLineEdit::undo();
  } else if (!undo_.empty()) {
    Push(redo_, whole_);
    Put(Pop(undo_));
  }
}

void TEdit::Redo() {
  if (isRedoAvailable()) {
    QLineEdit::redo();
  } else if (!redo_.empty()) {
    Push(undo_, whole_);
    Put(Pop(redo_));
  }
}

void TEdit::Put(const QString& text) {
  whole_ = text;
  Refresh();
  emit Changed();
}

// Puts in place what the box shows of its text, with what goes with that.
void TEdit::Refresh() {
  const bool editable = IsEditable();
  const QString shown = Shown();
  shortened_ = shown != Unshortened();
  if (text() != shown) {
    showing_ = true;
    setText(shown);
    showing_ = false;
  }
  if (shortened_ || !editable) setCursorPosition(0);
  if (editable && shortened_ != madeReadOnly_) {
    setReadOnly(shortened_);
    madeReadOnly_ = shortened_;
  }
  if (!shortened_) {
    setToolTip({});
  } else if (!editable) {
    setToolTip(whole_);
  } else {
    setToolTip(tr("A text of %1 characters, shown shortened. Typing, pasting or deleting replaces it all.")
                   .arg(QLocale().toString(whole_.size())));
  }
}

QString TEdit::Shown() const {
  if (!IsEditable()) return FittedToWidth();
  return whole_.size() > kLongestShown ? Shortened(whole_, kLongestShown) : whole_;
}

// What the box shows of a text that it need not shorten; an empty box stays
// empty.
QString TEdit::Unshortened() const {
  return IsEditable() || whole_.isEmpty() ? whole_ : whole_.leftJustified(paddedWidth_);
}

// The whole text where it fits the box, else as much of its start as fits
// with an ellipsis after it.
QString TEdit::FittedToWidth() const {
  const qreal room = Room();
  const QFontMetricsF metrics(font());
  if (qRound(metrics.horizontalAdvance(whole_)) <= room) return Unshortened();
  return metrics.elidedText(whole_, Qt::ElideRight, room);
}

qreal TEdit::Room() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents =
      style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  return contents.width() - kTextMargins;
}

int TEdit::WidthForWhole() const {
  return width() - qFloor(Room()) + qRound(QFontMetricsF(font()).horizontalAdvance(whole_));
}

// The shown text starts with the whole one where it is not shortened, so the
// selected part of the whole is the selection up to the whole's end: the
// padding after it is never copied.
QString TEdit::Copied() const {
  if (shortened_) return whole_;
  return hasSelectedText() ? whole_.mid(selectionStart(), selectionLength()) : QString();
}

void TEdit::Copy() const {
  if (const QString text = Copied(); !text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// The toolkit puts the selected part of the shown text in the X11
// selection; what a copy gives goes there instead.
void TEdit::OfferSelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection() || !hasSelectedText()) return;
  if (const QString text = Copied(); !text.isEmpty() && text != selectedText())
    clipboard->setText(text, QClipboard::Selection);
}

// Looks at what a paste would bring in: refuses a text too long to be a
// price with a message (before taking it in, where its holder tells its
// size), and replaces a shortened text whole. Returns whether that
// dealt with the paste; if not, the edit box pastes as it always does.
bool TEdit::PasteDealtWith(QClipboard::Mode mode) {
  const auto refuse = [](qint64 size) {
    Application().HandleException(std::make_exception_ptr(ETooLongToPaste(size)));
    return true;
  };
  if (const std::optional<qint64> held = HeldTextSize(mode); held && *held > kLongestPaste) return refuse(*held);
  QString pasted = QGuiApplication::clipboard()->text(mode);
  if (const qint64 size = Utf8Size(pasted); size > kLongestPaste) {
    pasted = QString();  // not kept while the message is up
    return refuse(size);
  }
  if (!shortened_) return false;
  if (!pasted.isEmpty()) Replace(pasted);
  return true;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  if (IsEditable()) {
    if (event->matches(QKeySequence::Undo)) {
      Undo();
      return;
    }
    if (event->matches(QKeySequence::Redo)) {
      Redo();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      if (PasteDealtWith(PasteMode(*event))) return;
    } else if (shortened_ && Edits(*event)) {
      if (event->matches(QKeySequence::Cut)) Copy();
      const bool deletes =
          event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut);
      Replace(deletes ? QString() : event->text());
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
  OfferSelection();
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  // A middle click pastes the X11 selection.
  if (event->button() == Qt::MiddleButton && IsEditable() && QGuiApplication::clipboard()->supportsSelection() &&
      PasteDealtWith(QClipboard::Selection))
    return;
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) OfferSelection();
}

void TEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  if (!IsEditable()) Refresh();
}

void TEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && !IsEditable()) Refresh();
}

// A text that cannot be edited offers what the toolkit offers then, Copy and
// Select All, but its Copy copies what Copied() says: the whole of a
// shortened text, and no padding. An editable one gets the toolkit's menu,
// with this box's own undo, redo and paste.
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
    // The toolkit's items, found by their captions as it words them.
    const auto instead = [&](const char* caption, const std::function<void()>& action) {
      const QString wanted = QCoreApplication::translate("QLineEdit", caption);
      const QList<QAction*> items = menu->actions();
      const auto found = std::find_if(items.begin(), items.end(),
                                      [&](QAction* item) { return item->text().section('\t', 0, 0) == wanted; });
      QAction* item = found != items.end() ? *found : nullptr;
      if (item != nullptr) {
        disconnect(item, &QAction::triggered, nullptr, nullptr);
        connect(item, &QAction::triggered, this, action);
      }
      return item;
    };
    if (QAction* undo = instead("&Undo", [this] { Undo(); })) undo->setEnabled(isUndoAvailable() || !undo_.empty());
    if (QAction* redo = instead("&Redo", [this] { Redo(); })) redo->setEnabled(isRedoAvailable() || !redo_.empty());
    instead("&Paste", [this] {
      if (!PasteDealtWith(QClipboard::Clipboard)) paste();
    });
  }
  if (OnContextMenu) OnContextMenu(*menu);
  return menu;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) { ContextMenu()->exec(event->globalPos()); }

}  // namespace octaro::platform
