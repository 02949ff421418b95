/*
 * Persists the window's remembered paths and MySQL server in the user's QSettings under
 * organisation and application "Lunavia". Last paths per mode and field go under
 * "ultimos/<mode>/<field>" and recent paths per field under "recentes/<field>". The server fields
 * go in the "mysql" group, with the password scrambled and base64-encoded. Each call opens its own
 * QSettings object.
 */
#include "Preferencias.h"

#include "crypt/LibCrypt.h"

#include <QSettings>

namespace lunavia::gui {

namespace {

/// The key of the scrambled password; changing it makes stored passwords unreadable.
constexpr const char* kChaveSenha = "Lunavia.ServidorMySQL";

QSettings Settings() {
  return QSettings(QStringLiteral("Lunavia"), QStringLiteral("Lunavia"));
}

// These key names are stored on disk, so renaming one orphans the values already saved. A value
// outside the enumeration falls back to the analysis key.
QString ModeKey(run::TRunMode AMode) {
  switch (AMode) {
    case run::rmAnalisarBanco:
      return QStringLiteral("analisar");
    case run::rmGerarScripts:
      return QStringLiteral("matriz");
    case run::rmAcertarBancosFilial:
      return QStringLiteral("filial");
  }
  return QStringLiteral("analisar");
}

QString FieldKey(bool AVelho) {
  return AVelho ? QStringLiteral("velho") : QStringLiteral("novo");
}

// The UTF-8 bytes are scrambled with the fixed key and then base64-encoded, since the scrambled
// bytes need not be valid text.
QString Scramble(const QString& AText) {
  const QByteArray bytes = AText.toUtf8();
  const std::string scrambled =
      TLibCrypt::CriptografarBytes(std::string_view(bytes.constData(), bytes.size()), kChaveSenha);
  return QString::fromLatin1(
      QByteArray(scrambled.data(), static_cast<qsizetype>(scrambled.size())).toBase64());
}

// Undoes Scramble by decoding the base64 and passing the bytes through the same call with the same
// key.
QString Unscramble(const QString& AStored) {
  const QByteArray bytes = QByteArray::fromBase64(AStored.toLatin1());
  const std::string plain =
      TLibCrypt::CriptografarBytes(std::string_view(bytes.constData(), bytes.size()), kChaveSenha);
  return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()));
}

}  // namespace

ConnectionParams TServidorMySQL::Params() const {
  ConnectionParams params;
  // Server, port and socket are trimmed, while the user name and password go as typed.
  params["Server"] = servidor.trimmed().toStdString();
  if (!porta.trimmed().isEmpty()) params["Port"] = porta.trimmed().toStdString();
  if (!socket.trimmed().isEmpty()) params["Socket"] = socket.trimmed().toStdString();
  params["User_Name"] = usuario.toStdString();
  params["Password"] = senha.toStdString();
  return params;
}

QString TPreferencias::Ultimo(run::TRunMode AMode, bool AVelho) {
  return Settings()
      .value(QStringLiteral("ultimos/%1/%2").arg(ModeKey(AMode), FieldKey(AVelho)))
      .toString();
}

QStringList TPreferencias::Recentes(bool AVelho) {
  return Settings().value(QStringLiteral("recentes/%1").arg(FieldKey(AVelho))).toStringList();
}

void TPreferencias::Lembrar(run::TRunMode AMode, const QString& ANovo, const QString& AVelho) {
  QSettings settings = Settings();
  // Each field's list is shared by all modes. The path moves to the front without duplicates and
  // anything past kMaxRecentes is dropped: [a, b, c] plus b gives [b, a, c].
  const auto remember = [&settings, AMode](bool AVelho, const QString& APath) {
    if (APath.isEmpty()) return;
    settings.setValue(QStringLiteral("ultimos/%1/%2").arg(ModeKey(AMode), FieldKey(AVelho)), APath);
    const QString key = QStringLiteral("recentes/%1").arg(FieldKey(AVelho));
    QStringList recent = settings.value(key).toStringList();
    recent.removeAll(APath);
    recent.prepend(APath);
    while (recent.size() > kMaxRecentes) recent.removeLast();
    settings.setValue(key, recent);
  };
  remember(false, ANovo);
  remember(true, AVelho);
}

TServidorMySQL TPreferencias::ServidorMySQL() {
  QSettings settings = Settings();
  TServidorMySQL servidor;
  settings.beginGroup(QStringLiteral("mysql"));
  // Absent keys keep the struct's defaults, and the password is unscrambled only when one is
  // stored.
  servidor.servidor = settings.value(QStringLiteral("servidor"), servidor.servidor).toString();
  servidor.porta = settings.value(QStringLiteral("porta"), servidor.porta).toString();
  servidor.socket = settings.value(QStringLiteral("socket"), servidor.socket).toString();
  servidor.usuario = settings.value(QStringLiteral("usuario"), servidor.usuario).toString();
  if (settings.contains(QStringLiteral("senha")))
    servidor.senha = Unscramble(settings.value(QStringLiteral("senha")).toString());
  settings.endGroup();
  return servidor;
}

void TPreferencias::GravarServidorMySQL(const TServidorMySQL& AServidor) {
  QSettings settings = Settings();
  settings.beginGroup(QStringLiteral("mysql"));
  settings.setValue(QStringLiteral("servidor"), AServidor.servidor);
  settings.setValue(QStringLiteral("porta"), AServidor.porta);
  settings.setValue(QStringLiteral("socket"), AServidor.socket);
  settings.setValue(QStringLiteral("usuario"), AServidor.usuario);
  settings.setValue(QStringLiteral("senha"), Scramble(AServidor.senha));
  settings.endGroup();
}

void TPreferencias::Limpar() {
  // Clears every key of this settings object.
  Settings().clear();
}

}  // namespace lunavia::gui
