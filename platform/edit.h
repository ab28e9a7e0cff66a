#pragma once
// An edit box that takes a text of any length and gives it back whole.
//
// When the box cannot show its whole text, it shows a stand-in with an
// ellipsis and handles the text as one piece: a copy, the X11 selection and
// a screen reader get the whole, and the tooltip says what is not shown (the
// whole, or the length of a text too long to read). An editable box shows a
// text longer than kLongestShown characters as its start and end around the
// ellipsis, since shaping and drawing it whole on every repaint would tie up
// the window; typing, pasting or deleting then replaces it all, and Ctrl+Z
// brings it back. A read-only box (read-only before its first text) shows a
// text too wide for it as its start and the ellipsis, so that the end of a
// number never passes for the whole of it.
//
// A paste of more than kLongestPaste bytes (as UTF-8) is refused with a
// message.
#include <QClipboard>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QMenu;

namespace octaro::platform {

// A paste refused for its size.
class ETooLongToPaste : public std::runtime_error {
 public:
  explicit ETooLongToPaste(qint64 size);
};

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr qsizetype kLongestShown = 256;
  // In bytes of UTF-8, 1 MiB: far more than any price text needs, and still
  // quick to take in.
  static constexpr qint64 kLongestPaste = qint64{1} << 20;

  explicit TEdit(QWidget* parent = nullptr);

  // The whole text: what copies, the tooltip and a screen reader give.
  const QString& Text() const { return whole_; }
  // A program's change, as QLineEdit::setText: it clears the undo history.
  void SetText(const QString& text);
  bool IsShortened() const { return shortened_; }
  // Whether the user may change the text (a shortened one only as a whole).
  bool IsEditable() const { return !isReadOnly() || madeReadOnly_; }

  // A read-only box shows a text (not an empty one) shorter than `width`
  // characters with blanks after it up to that width; the blanks are only
  // shown: the text, a copy and a screen reader have none.
  void SetPaddedWidth(qsizetype width);

  // The width at which the box would show its whole text unshortened.
  int WidthForWhole() const;

  // Ctrl+Z and its redo, over the box's own edits and whole replacements.
  void Undo();
  void Redo();
  // A user's edit that replaces the whole text, undoable.
  void Replace(const QString& text);

  // The menu a right click shows; OnContextMenu adds the window's own items.
  std::unique_ptr<QMenu> ContextMenu();
  std::function<void(QMenu& menu)> OnContextMenu;

 signals:
  // After each change of the whole text, by the user or by the program.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Take(const QString& text);
  void Put(const QString& text);
  void Refresh();
  QString Shown() const;
  QString Unshortened() const;
  QString FittedToWidth() const;
  // The room the text has inside the box's frame and margins.
  qreal Room() const;
  QString Copied() const;
  void Copy() const;
  void OfferSelection() const;
  bool PasteDealtWith(QClipboard::Mode mode);

  QString whole_;
  bool shortened_ = false;
  bool madeReadOnly_ = false;
  bool showing_ = false;  // the shown text is being put in place
  qsizetype paddedWidth_ = 0;
  // Whole texts before and after the changes the box's own history cannot
  // hold: those that put a shortened text in place or take one away.
  std::vector<QString> undo_, redo_;
};

}  // namespace octaro::platform
