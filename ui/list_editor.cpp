#include "ui/list_editor.h"

#include <QListWidgetItem>

#include "ui/editor_text.h"

namespace octaro {

TListEditorF::TListEditorF(QWidget* parent) : platform::TForm(parent) { SetDialogFrame(); }

void TListEditorF::SetUpList(QPushButton& ok, QPushButton& cancel, TFaultLabel& saveLabel,
                             std::function<std::string()> saveFault) {
  ok_ = &ok;
  saveLabel_ = &saveLabel;
  saveFault_ = std::move(saveFault);
  ok.setDefault(true);
  SetCancelButton(&cancel);
  connect(&ok, &QPushButton::clicked, this, platform::Guarded(this, &TListEditorF::btnOKClick, &ok));
  connect(&cancel, &QPushButton::clicked, this, platform::Guarded(this, &TListEditorF::btnCancelClick, &cancel));
}

void TListEditorF::FieldEdited() {
  if (!filling_) TakeFields();
}

void TListEditorF::ShowRows(QListWidget& list, int rows) {
  list.setFixedHeight(rows * list.sizeHintForRow(0) + 2 * list.frameWidth());
}

void TListEditorF::ShowRow(QListWidgetItem& item, const QString& shown, const QString& name, const QString& unnamed,
                           const QStringList& faults) {
  const bool faulty = !faults.isEmpty();
  item.setText(faulty ? (name.isEmpty() ? unnamed : name) + QStringLiteral(" \u00B7 to be mended") : shown);
  const QPalette& palette = item.listWidget()->palette();
  item.setForeground(faulty ? QBrush(platform::Resolve(kFaultColor, palette)) : palette.text());
  item.setToolTip(faults.join('\n'));
}

void TListEditorF::ShowFault(QWidget& field, TFaultLabel& label, const QString& fault) {
  label.SetFault(fault);
  field.setAccessibleDescription(fault);
}

void TListEditorF::ShowSaveFault(bool valid) {
  const QString fault = valid && saveFault_ ? FaultSentence(saveFault_()) : QString();
  saveLabel_->SetFault(fault);
  ok_->setAccessibleDescription(fault);
  acceptable_ = valid && fault.isEmpty();
  ok_->setEnabled(acceptable_);
}

void TListEditorF::btnOKClick(QObject*) {
  if (acceptable_) accept();
}

void TListEditorF::btnCancelClick(QObject*) { close(); }

}  // namespace octaro
