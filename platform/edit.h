#pragma once
// An edit box that takes a text of any length and gives it back whole. A
// text longer than kLongestShown characters is shown shortened (its start
// and end around an ellipsis, the whole length in the tooltip), since
// shaping and drawing it whole on every repaint would tie up the window; it
// is then taken or replaced as one piece: typing, pasting or deleting
// replaces it all, and a copy copies it all.
#include <QLineEdit>
#include <functional>
#include <memory>

class QMenu;

namespace octaro::platform {

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr qsizetype kLongestShown = 256;

  explicit TEdit(QWidget* parent = nullptr);

  const QString& Text() const { return whole_; }
  void SetText(const QString& text);
  bool IsShortened() const { return shortened_; }

  // The text is padded with blanks to a width: a copy leaves them out.
  void SetPadded(bool padded) { padded_ = padded; }

  // The menu a right click shows; OnContextMenu adds the window's own items.
  std::unique_ptr<QMenu> ContextMenu();
  std::function<void(QMenu& menu)> OnContextMenu;

 signals:
  // After each change of the whole text, by the user or by the program.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Take(const QString& text);
  void ShowShortened();
  void ShowWhole();
  QString Copied() const;
  void Copy() const;

  QString whole_;
  bool shortened_ = false;
  bool madeReadOnly_ = false;
  bool showing_ = false;  // the shortened text is being put in place
  bool padded_ = false;
};

}  // namespace octaro::platform
