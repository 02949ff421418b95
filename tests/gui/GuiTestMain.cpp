// The window's tests run on an offscreen screen, inside one application object.
#include <QApplication>
#include <QStyleFactory>
#include <QTemporaryDir>

#include "Traducoes.h"

#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window's remembered settings go to a folder of this run, never the user's own.
  QTemporaryDir settings;
  if (!settings.isValid()) return 2;
  qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  if (!lunavia::gui::InstalarTraducoesQt()) {
    std::fprintf(stderr, "Traduções do Qt (pt_BR) não instaladas: qt6-translations-l10n\n");
    return 2;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
