#pragma once

#include <QDialog>

class QLineEdit;

namespace lunavia::gui {

/// The small dialog that asks for a Firebird server's user and password, shown only after the
/// server refused the fixed ones. Its fields are named "edtUsuario" and "edtSenha" (the
/// password is not shown as typed), its buttons "btnOK" and "btnCancelar".
class TCredentialsDialog : public QDialog {
  Q_OBJECT
public:
  TCredentialsDialog(QWidget* AParent, const QString& ABanco, const QString& AUsuario);

  QString Usuario() const;
  QString Senha() const;

  /// Shows the dialog modally over `AParent`. True when the person confirmed with a user
  /// filled in; `AUsuario` and `ASenha` then hold the answer.
  static bool Pedir(QWidget* AParent, const QString& ABanco, QString& AUsuario, QString& ASenha);

private:
  QLineEdit* usuario_;
  QLineEdit* senha_;
};

}  // namespace lunavia::gui
