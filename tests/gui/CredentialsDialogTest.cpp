// The dialog that asks for a Firebird server's user and password, driven by keys and clicks.
#include "CredentialsDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace lunavia::test {
namespace {

/// Runs `AHandle` on the credentials dialog once it is the active modal window.
void WhenShown(std::function<void(gui::TCredentialsDialog&)> AHandle) {
  // A zero-delay timer fires only once an event loop runs, which is inside the modal loop Pedir
  // opens below, so the handler reaches the dialog while that call is still blocked.
  QTimer::singleShot(0, [AHandle] {
    gui::TCredentialsDialog* dialog = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          // Polled until the active modal widget is the credentials dialog or five seconds pass;
          // qWaitFor's result is ignored because the null check below reports a timeout.
          dialog = qobject_cast<gui::TCredentialsDialog*>(QApplication::activeModalWidget());
          return dialog != nullptr;
        },
        5000);
    // ASSERT_NE returns only from this lambda, so on a timeout the handler is skipped rather than
    // the test body ending.
    ASSERT_NE(dialog, nullptr) << "the dialog did not appear";
    AHandle(*dialog);
  });
}

TEST(CredentialsDialog, TypedUserAndPasswordAreTheAnswer) {
  WhenShown([](gui::TCredentialsDialog& d) {
    auto* usuario = d.findChild<QLineEdit*>(QStringLiteral("edtUsuario"));
    auto* senha = d.findChild<QLineEdit*>(QStringLiteral("edtSenha"));
    ASSERT_TRUE(usuario && senha);
    EXPECT_EQ(usuario->text(), QStringLiteral("SYSDBA"));  // the refused user comes filled in
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    usuario->selectAll();
    QTest::keyClicks(usuario, QStringLiteral("SUPORTE"));
    QTest::keyClicks(senha, QStringLiteral("s3nh@-Lj"));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
  });
  // The user goes in and comes out through the same reference: SYSDBA goes in as the refused user,
  // and a true result means both strings now hold what was typed.
  QString usuario = QStringLiteral("SYSDBA"), senha;
  EXPECT_TRUE(gui::TCredentialsDialog::Pedir(nullptr, QStringLiteral("srv:/dados/NOVO.FDB"),
                                             usuario, senha));
  EXPECT_EQ(usuario, QStringLiteral("SUPORTE"));
  EXPECT_EQ(senha, QStringLiteral("s3nh@-Lj"));
}

TEST(CredentialsDialog, CancelAndEscapeAndAnEmptyUserGiveUp) {
  const std::function<void(gui::TCredentialsDialog&)> ways[] = {
      [](gui::TCredentialsDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnCancelar")), Qt::LeftButton);
      },
      [](gui::TCredentialsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
      [](gui::TCredentialsDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtUsuario"))->clear();
        QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("edtSenha")), Qt::Key_Return);
      },
  };
  // Each way gets its own Pedir call, so the timer WhenShown queued is used up before the next
  // iteration queues another.
  for (const auto& way : ways) {
    WhenShown(way);
    // Both strings start non-empty so the checks below can see that giving up writes nothing back
    // into either.
    QString usuario = QStringLiteral("SYSDBA"), senha = QStringLiteral("antes");
    EXPECT_FALSE(
        gui::TCredentialsDialog::Pedir(nullptr, QStringLiteral("srv:/x.fdb"), usuario, senha));
    EXPECT_EQ(usuario, QStringLiteral("SYSDBA"));
    EXPECT_EQ(senha, QStringLiteral("antes"));
  }
}

}  // namespace
}  // namespace lunavia::test
