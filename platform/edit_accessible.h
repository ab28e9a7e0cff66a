#pragma once
// What a screen reader is told of a TEdit: its value, the whole text, not
// the stand-in the box may show in its place.
class QAccessibleInterface;
class QObject;
class QString;

namespace octaro::platform {

// For QAccessible::installFactory: the interface of a TEdit, else none.
QAccessibleInterface* AccessibleEdit(const QString& className, QObject* object);

}  // namespace octaro::platform
