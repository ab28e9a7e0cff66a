#pragma once
// What the editors' lists share: a row removed, or moved one place, in the
// list and in the entries behind it alike, with the keyboard focus left on
// a control that can still act.
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace octaro {

// Removes `row` and selects the row now in its place (the new last where it
// was the last); a Remove button that had the focus and can remove no more
// hands it to the list.
template <typename Entry, typename Select>
void RemoveRow(std::vector<Entry>& entries, QListWidget& list, int row, QPushButton& remove, Select select) {
  const bool focused = remove.hasFocus();
  entries.erase(entries.begin() + row);
  {
    const QSignalBlocker quiet(&list);
    delete list.takeItem(row);
  }
  select(std::min(row, static_cast<int>(entries.size()) - 1));
  if (focused && !remove.isEnabled()) list.setFocus();
}

// Swaps `row` with `other`, the row above or below it, and selects it there;
// the Move button that can move it no further hands the focus to the one
// that can move it back.
template <typename Entry, typename Select>
void MoveRow(std::vector<Entry>& entries, int row, int other, QPushButton& up, QPushButton& down, Select select) {
  QPushButton& moved = other < row ? up : down;
  QPushButton& back = other < row ? down : up;
  const bool focused = moved.hasFocus();
  std::swap(entries[static_cast<std::size_t>(row)], entries[static_cast<std::size_t>(other)]);
  select(other);
  if (focused && !moved.isEnabled()) back.setFocus();
}

}  // namespace octaro
