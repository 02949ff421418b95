#pragma once

#include "ui/Interaction.h"

#include <QString>

class QWidget;

namespace lunavia::gui {

/// Asks where to save a file with the toolkit's save dialog over `AParent`. `AFilter` is a
/// dialog filter such as "Arquivo texto (*.txt)"; `AExtension` (no dot) is added to a name
/// typed without one. The dialog opens in `AFolder` (when given and existing) and offers
/// `ASuggestedName` (when given). Returns the chosen path, empty when cancelled.
QString ChooseSaveFileName(QWidget* AParent, const QString& AFilter, const QString& AExtension,
                           const QString& AFolder = {}, const QString& ASuggestedName = {});

/// An interaction that only knows how to ask for a file name to save, with a given filter;
/// everything else does nothing. Lets the text-file writer ask through the toolkit.
class TSaveFileChoice : public IInteraction {
public:
  TSaveFileChoice(QWidget* AParent, QString AFilter)
      : parent_(AParent), filter_(std::move(AFilter)) {}

  TDialogButton Execute(const std::string&, const std::string&, TDialogTypeMessage,
                        TDialogButtons) override {
    return btCancel;
  }
  std::string ChooseSaveFile(const std::string& defaultExtension) override;
  void SetStatus(const std::string&) override {}
  void ResetGauge(int) override {}
  void SetGauge(int, int) override {}
  void IncGauge() override {}
  void KeepAlive() override {}

private:
  QWidget* parent_;
  QString filter_;
};

}  // namespace lunavia::gui
