/*
 * Loads Qt's pt_BR qtbase catalogue from Qt's translation directory into a translator owned by the
 * application. It deletes the translator when loading fails and otherwise returns whether
 * installing succeeded.
 */
#include "Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lunavia::gui {

bool InstalarTraducoesQt() {
  auto* texts = new QTranslator(QCoreApplication::instance());
  if (!texts->load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete texts;
    return false;
  }
  return QCoreApplication::installTranslator(texts);
}

}  // namespace lunavia::gui
