#include "BackEndFactory.h"
#include "MainWindow.h"
#include "console/ConsoleRun.h"
#include "modos/LunaviaSteps.h"
#include "system/LibSystem.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  lunavia::app::TBackEndFactory factory;
  // The steps of the three modes; one object serves every run of the program.
  lunavia::run::TLunaviaSteps steps;

  if (argc > 1) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lunavia::run::RunConsole(args, factory, steps, std::cin, std::cout, std::cerr);
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lunavia"));
  QApplication::setApplicationVersion(QString::fromStdString(lunavia::TLibSystem::Build()));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  lunavia::gui::TfrmMain window(factory, steps);
  // Paths to start with (the run script points them at the demo databases).
  window.SetCaminhos(qEnvironmentVariable("LUNAVIA_BANCO_NOVO"),
                     qEnvironmentVariable("LUNAVIA_BANCO_VELHO"));
  window.show();
  return QApplication::exec();
}
