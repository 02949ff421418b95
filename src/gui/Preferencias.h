#pragma once

#include "database/Connection.h"
#include "run/RunMode.h"

#include <QString>
#include <QStringList>

namespace lunavia::gui {

/// The MySQL server of "[Matriz] Gerar scripts" as the person set it. An empty port or
/// socket leaves the client library's default.
struct TServidorMySQL {
  QString servidor = QStringLiteral("localhost");
  QString porta;
  QString socket;
  QString usuario = QStringLiteral("root");
  QString senha = QStringLiteral("violetbox");

  /// The connection parameters of the run ("Server", "Port", "Socket", "User_Name",
  /// "Password"); an empty port or socket is left out.
  ConnectionParams Params() const;
  bool operator==(const TServidorMySQL&) const = default;
};

/// What the window remembers between runs, in the user's settings of the program (QSettings,
/// organisation and application "Lunavia"): the databases last used in each mode, the paths
/// recently used in each path field, and the MySQL server.
///
/// The password is stored scrambled with the text cipher, not encrypted: anyone who can read
/// the settings file can recover it.
class TPreferencias {
public:
  TPreferencias() = delete;

  /// The databases last used in a mode: the new one (`AVelho` false) or the old one.
  static QString Ultimo(run::TRunMode AMode, bool AVelho);
  /// The paths recently used in the new (`AVelho` false) or old database field, the most
  /// recent first, at most kMaxRecentes.
  static QStringList Recentes(bool AVelho);
  /// Records the databases of a run that got past the path checks; an empty old path (modes
  /// without one) leaves the old entries as they are.
  static void Lembrar(run::TRunMode AMode, const QString& ANovo, const QString& AVelho);

  static TServidorMySQL ServidorMySQL();
  static void GravarServidorMySQL(const TServidorMySQL& AServidor);

  /// Forgets everything (tests start from a clean slate).
  static void Limpar();

  static constexpr int kMaxRecentes = 8;
};

}  // namespace lunavia::gui
