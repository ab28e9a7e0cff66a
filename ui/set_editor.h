#pragma once
// The Level Sets editor: the user's own level sets after the built-in ones,
// each a name and an ordered list of ratios, each ratio with an optional
// caption. The built-in sets are shown, and cannot be changed. Every fault
// is shown at its field, and OK stays disabled until all are mended.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "calc/ratios.h"
#include "system/own_sets.h"
#include "ui/list_editor.h"

namespace Ui {
class TSetEditorF;
}

namespace octaro {

// Why the user's sets could not be saved (the settings would pass the
// file's limit), as a phrase; empty when they could.
using TLevelSetsFault = std::function<std::string(const std::vector<system::TOwnSet>&)>;

// Lets the user edit their own level sets in a modal dialog; nothing when
// the user cancels. Each set kept has its id (a new one none). Ratios are
// shown and typed with the decimal separator given. Sets `saveFault`
// refuses hold OK back, with the reason beside it.
std::optional<std::vector<system::TOwnSet>> EditLevelSets(QWidget* parent, const std::vector<system::TOwnSet>& own,
                                                          char separator, TLevelSetsFault saveFault = {});

class TSetEditorF : public TListEditorF {
  Q_OBJECT

 public:
  TSetEditorF(QWidget* parent, const std::vector<system::TOwnSet>& own, char separator, TLevelSetsFault saveFault = {});
  ~TSetEditorF() override;

  // The user's sets as left with OK; nothing before that, or after Cancel.
  std::optional<std::vector<system::TOwnSet>> Result() const;

  void btnAddClick(QObject* sender);
  void btnRemoveClick(QObject* sender);
  void btnAddRatioClick(QObject* sender);
  void btnRemoveRatioClick(QObject* sender);
  void btnMoveUpClick(QObject* sender);
  void btnMoveDownClick(QObject* sender);

 private:
  // A ratio as it is being edited: what the fields hold.
  struct TRatioEntry {
    QString Ratio;  // as typed, with the separator in force
    QString Caption;
  };
  struct TSetEntry {
    QString Name;
    std::vector<TRatioEntry> Ratios;
    bool BuiltIn = false;
    TMeasuredFrom From = TMeasuredFrom::Start;
    std::string Id{};
  };

  TSetEntry& CurrentSet() { return sets_[static_cast<std::size_t>(Set())]; }
  QString NameFault(int set) const;
  QString RatioFault(const TRatioEntry& ratio) const;
  static QString CaptionFault(const TRatioEntry& ratio);
  QStringList RatioFaults(const TRatioEntry& ratio) const;
  // Every fault of a set, its name's, its ratios' and their count's.
  QStringList Faults(int set) const;
  TLevelSet LevelSet(int set) const;  // of a set without faults
  // The user's sets, when none has a fault.
  std::vector<system::TOwnSet> OwnSets() const;
  // A ratio without faults as the list shows it.
  QString RatioText(const TRatioEntry& ratio) const;
  int Set() const;
  int Ratio() const;
  void SelectSet(int set);
  void SelectRatio(int ratio);
  void TakeFields() override;
  // Everything that follows from the entries: the lists' texts, the faults
  // at the fields, which buttons and fields can be used.
  void Refresh();
  // The selected ratio to row `other`, next to it.
  void MoveRatio(int other);

  std::unique_ptr<Ui::TSetEditorF> ui_;
  std::vector<TSetEntry> sets_;  // the built-in ones first
  char separator_;
};

}  // namespace octaro
