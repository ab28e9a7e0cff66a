/*
 * Lets assistive tools read, select and edit the value of a TEdit. The toolkit calls the factory
 * at the end with an object and gets back an interface that keeps no text of its own and asks the
 * box on each call. Reads take the whole value, so offsets may lie beyond what is on screen. Edits
 * go back through the box, which updates its value and what it shows.
 */
#include "platform/edit_accessible.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "platform/edit.h"

namespace octaro::platform {

namespace {

// The toolkit's interface of an edit box, over the box's value. Offsets are
// the value's; a shortened text, handled as one piece, is selected whole or
// not at all.
class TAccessibleEdit : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit TAccessibleEdit(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  // The result is untyped, so the cast must pick the base first: the bases lie at different
  // addresses within the object.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Edit()->Text() : QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    // Counts as a program's change: a new value clears the undo history, while replaceText() can
    // be undone.
    if (kind == QAccessible::Value && Edit()->IsEditable()) Edit()->SetText(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Not isReadOnly(), which is also true while an editable box shows a shortened text.
    state.readOnly = !Edit()->IsEditable();
    state.editable = Edit()->IsEditable();
    state.selectableText = true;
    return state;
  }

  int characterCount() const override { return static_cast<int>(Edit()->Text().size()); }

  QString text(int start, int end) const override { return Edit()->Text().mid(start, end - start); }

  int cursorPosition() const override {
    return Edit()->IsShortened() ? 0 : std::min(Edit()->cursorPosition(), characterCount());
  }

  void setCursorPosition(int position) override {
    if (!Edit()->IsShortened()) Edit()->setCursorPosition(position);
  }

  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Edit()->hasSelectedText()) return;
    // Padding blanks can be selected but are no part of the value: with "12.50" padded to 8, a
    // selection from 0 to 8 is told as 0 to 5.
    const int count = characterCount();
    *start = Edit()->IsShortened() ? 0 : std::min(Edit()->selectionStart(), count);
    *end = Edit()->IsShortened() ? count : std::min(Edit()->selectionEnd(), count);
  }

  void addSelection(int start, int end) override { setSelection(0, start, end); }

  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }

  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    if (Edit()->IsShortened()) {
      Edit()->selectAll();
    } else {
      Edit()->setSelection(start, end - start);
    }
  }

  // Where the character is drawn, as the toolkit's own interface says it:
  // from the start of the text, at the top of the box.
  QRect characterRect(int offset) const override {
    if (Edit()->IsShortened() || offset < 0 || offset >= characterCount()) return {};
    const QFontMetrics metrics(Edit()->font());
    const QString& shown = Edit()->text();
    const QRect rect(metrics.horizontalAdvance(shown.left(offset)), Edit()->textMargins().top(),
                     metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    return rect.translated(Edit()->mapToGlobal(QPoint(0, 0)));
  }

  int offsetAtPoint(const QPoint& point) const override {
    if (Edit()->IsShortened()) return -1;
    return std::min(Edit()->cursorPositionAt(Edit()->mapFromGlobal(point)), characterCount());
  }

  void scrollToSubstring(int start, int end) override {
    // The end goes first, so that the cursor comes to rest at the start and keeps that in view.
    setCursorPosition(end);
    setCursorPosition(start);
  }

  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  void deleteText(int start, int end) override { replaceText(start, end, {}); }

  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

  void replaceText(int start, int end, const QString& text) override {
    if (!Edit()->IsEditable()) return;
    if (Edit()->IsShortened()) {
      // The offsets are the value's and would miss in the shortened text, so the new value is
      // built from the whole one and put in as one undoable step. Of 300 characters, replacing 100
      // to 110 by one leaves 291, still shortened.
      const QString value = Edit()->Text();
      Edit()->Replace(value.left(start) + text + value.mid(end));
    } else {
      // Where start equals end nothing is selected, and insert() only adds at that place;
      // textChanged then brings the value up to date.
      Edit()->setSelection(start, end - start);
      Edit()->insert(text);
    }
  }

 private:
  TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
};

}  // namespace

QAccessibleInterface* AccessibleEdit(const QString&, QObject* object) {
  auto* edit = qobject_cast<TEdit*>(object);
  // On null the toolkit goes on to its other factories.
  return edit != nullptr ? new TAccessibleEdit(edit) : nullptr;
}

}  // namespace octaro::platform
