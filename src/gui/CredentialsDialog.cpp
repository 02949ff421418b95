/*
 * A modal dialog that names the database whose login was refused and asks for a user and password.
 * Pedir is the entry point: it runs the dialog with exec() and copies the answer out only when it
 * is accepted. The labels, fields and buttons are children of the dialog, so Qt's parent ownership
 * deletes them with it.
 */
#include "CredentialsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lunavia::gui {

TCredentialsDialog::TCredentialsDialog(QWidget* AParent, const QString& ABanco,
                                       const QString& AUsuario)
    : QDialog(AParent), usuario_(new QLineEdit(AUsuario, this)), senha_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("Acesso ao servidor Firebird"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* text =
      new QLabel(QStringLiteral("O servidor não aceitou o usuário e a senha para o banco:\n%1\n\n"
                                "Informe o usuário e a senha do servidor Firebird.")
                     .arg(ABanco),
                 this);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(text);

  usuario_->setObjectName(QStringLiteral("edtUsuario"));
  senha_->setObjectName(QStringLiteral("edtSenha"));
  senha_->setEchoMode(QLineEdit::Password);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Usuário:"), usuario_);
  form->addRow(QStringLiteral("&Senha:"), senha_);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel =
      buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  // With OK as the default button, Enter in either field confirms the dialog.
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // The password is what was refused: the cursor waits there.
  (AUsuario.isEmpty() ? usuario_ : senha_)->setFocus();
}

QString TCredentialsDialog::Usuario() const {
  // Trimmed, so a user field holding only spaces counts as empty in Pedir.
  return usuario_->text().trimmed();
}

QString TCredentialsDialog::Senha() const {
  // Unlike the user, the password comes back exactly as typed.
  return senha_->text();
}

bool TCredentialsDialog::Pedir(QWidget* AParent, const QString& ABanco, QString& AUsuario,
                               QString& ASenha) {
  TCredentialsDialog dialog(AParent, ABanco, AUsuario);
  // A cancel, a closed window or a blank user returns false and leaves AUsuario and ASenha
  // untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.Usuario().isEmpty()) return false;
  AUsuario = dialog.Usuario();
  ASenha = dialog.Senha();
  return true;
}

}  // namespace lunavia::gui
