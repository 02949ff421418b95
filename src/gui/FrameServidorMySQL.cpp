/*
 * Builds the MySQL server dialog as a form placed inside the recBackground of its
 * TFrameDialogReturn base, and shows it modally through Editar. Editar copies a TServidorMySQL
 * into the fields with setServidor, and reads them back with Servidor only when Confirm is the
 * button returned. TestarConexao turns the typed values into connection parameters and runs the
 * injected test callback on a separate QThread. While that thread runs, a local QEventLoop keeps
 * the dialog serving events, with testing_ set and the buttons disabled. LayoutBox fits the form
 * between the title and the button bar, and Mnemonic routes Alt+T to a queued test.
 */
#include "FrameServidorMySQL.h"

#include "LibMensagem.h"

#include <QApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>

#include <exception>

namespace lunavia::gui {

namespace {

// Every text field of the dialog is made here, so all of them share the 26-pixel height; AName
// becomes the widget's object name.
QLineEdit* Field(const QString& AName, QWidget* AParent) {
  auto* edit = new QLineEdit(AParent);
  edit->setObjectName(AName);
  edit->setFixedHeight(26);
  return edit;
}

}  // namespace

TFrameServidorMySQL::TFrameServidorMySQL(QWidget* AOwner, QWidget* AParent, TTestarConexao ATestar)
    : TFrameDialogReturn(AOwner, AParent), testar_(std::move(ATestar)) {
  NameFrame();
  // The form is a child of recBackground, so LayoutBox can size it inside the base's background.
  form_ = new QWidget(recBackground);
  form_->setObjectName(QStringLiteral("LayoutServidorMySQL"));
  auto* form = new QFormLayout(form_);
  form->setContentsMargins(16, 10, 16, 4);
  form->setVerticalSpacing(5);
  edtServidor = Field(QStringLiteral("edtServidor"), form_);
  edtPorta = Field(QStringLiteral("edtPorta"), form_);
  // Only whole numbers from 1 to 65535 can be typed. An empty port is still accepted, and the 3306
  // placeholder is only shown, never returned by Servidor.
  edtPorta->setValidator(new QIntValidator(1, 65535, edtPorta));
  edtPorta->setPlaceholderText(QStringLiteral("3306"));
  edtSocket = Field(QStringLiteral("edtSocket"), form_);
  edtSocket->setPlaceholderText(QStringLiteral("padrão do cliente MySQL"));
  edtUsuario = Field(QStringLiteral("edtUsuario"), form_);
  edtSenha = Field(QStringLiteral("edtSenha"), form_);
  // Password echo hides what is typed, but Servidor still reads the real text.
  edtSenha->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Servidor:"), edtServidor);
  form->addRow(QStringLiteral("Porta:"), edtPorta);
  form->addRow(QStringLiteral("Socket:"), edtSocket);
  form->addRow(QStringLiteral("Usuário:"), edtUsuario);
  form->addRow(QStringLiteral("Senha:"), edtSenha);

  btnTestarConexao = new QPushButton(QStringLiteral("&Testar conexão"), form_);
  btnTestarConexao->setObjectName(QStringLiteral("btnTestarConexao"));
  btnTestarConexao->setToolTip(QStringLiteral("Testar conexão (Alt+T)"));
  // With autoDefault off, the button does not become the default button when it takes the focus,
  // so Enter in a field does not start a test.
  btnTestarConexao->setAutoDefault(false);
  lbResultado = new QLabel(form_);
  lbResultado->setObjectName(QStringLiteral("lbResultado"));
  lbResultado->setWordWrap(true);
  // Plain text format makes an error message containing markup characters show literally.
  lbResultado->setTextFormat(Qt::PlainText);
  form->addRow(btnTestarConexao);
  form->addRow(lbResultado);
  connect(btnTestarConexao, &QPushButton::clicked, this, [this] { TestarConexao(); });

  setButtons({lunavia::btConfirm, lunavia::btCancel});
  setTitle(QStringLiteral("Servidor MySQL"));
  ResizeContent(565, 360);
  // The box takes the class constants, 435 by 300.
  SetBoxSize(kBoxWidth, kBoxHeight);
}

bool TFrameServidorMySQL::Editar(TServidorMySQL& AServidor, TTestarConexao ATestar) {
  // The dialog is laid over TLibMensagem's owner form, or over the active window when no owner is
  // set. With neither, it returns false without showing anything, and AServidor is left unchanged.
  QWidget* owner = TLibMensagem::Form();
  if (!owner) owner = QApplication::activeWindow();
  if (!owner) return false;
  // The QPointer turns null if the frame is destroyed during the modal loop. The scope guard
  // deletes the frame on every exit; when the frame is already gone it deletes null, which does
  // nothing.
  QPointer<TFrameServidorMySQL> frame = new TFrameServidorMySQL(owner, owner, std::move(ATestar));
  const auto release = qScopeGuard([&frame] { delete frame.data(); });
  frame->setServidor(AServidor);
  // The caps keep the box 20 pixels inside the owner on each axis; for example, an owner 621 wide
  // allows a box at most 601 wide.
  frame->setMaxHeight(owner->height() - 20);
  frame->setMaxWidth(owner->width() - 20);
  frame->ShowFrameModal();
  // Any button other than Confirm, or a frame destroyed while shown, leaves AServidor as it was.
  if (!frame || frame->ReturnDialogButton() != lunavia::btConfirm) return false;
  AServidor = frame->Servidor();
  return true;
}

void TFrameServidorMySQL::setServidor(const TServidorMySQL& AServidor) {
  edtServidor->setText(AServidor.servidor);
  edtPorta->setText(AServidor.porta);
  edtSocket->setText(AServidor.socket);
  edtUsuario->setText(AServidor.usuario);
  edtSenha->setText(AServidor.senha);
}

// Server, port and socket lose their surrounding spaces. User and password are taken exactly as
// typed, so spaces inside them are kept.
TServidorMySQL TFrameServidorMySQL::Servidor() const {
  TServidorMySQL servidor;
  servidor.servidor = edtServidor->text().trimmed();
  servidor.porta = edtPorta->text().trimmed();
  servidor.socket = edtSocket->text().trimmed();
  servidor.usuario = edtUsuario->text();
  servidor.senha = edtSenha->text();
  return servidor;
}

void TFrameServidorMySQL::TestarConexao() {
  // A second request while a test runs does nothing, and so does a dialog built without a
  // callback.
  if (testing_ || !testar_) return;
  // The parameters are read from the widgets on this thread and copied into the lambda, so the
  // worker never touches the widgets.
  const ConnectionParams params = Servidor().Params();
  std::string failure;
  // failure lives on this stack frame, which stays alive until thread->wait below. If it is still
  // empty after the run, the test succeeded. An exception with an empty message is still recorded
  // as a failure.
  QThread* thread = QThread::create([this, params, &failure] {
    try {
      testar_(params);
    } catch (const std::exception& error) {
      failure = error.what();
      if (failure.empty()) failure = "Erro desconhecido.";
    } catch (...) {
      failure = "Erro desconhecido.";
    }
  });
  thread->setObjectName(QStringLiteral("LunaviaTesteMySQL"));
  // The loop keeps painting and serving events while the worker runs. It is connected to finished
  // before start, so the signal cannot be missed.
  QEventLoop loop;
  connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
  // alive tells whether the dialog was destroyed during the nested loop. The thread is waited for
  // and deleted in either case, because it belongs to this call.
  QPointer<TFrameServidorMySQL> alive(this);
  // testing_ and the disabled buttons stop a second test, and the dialog's own buttons, from
  // acting during the nested loop.
  testing_ = true;
  btnTestarConexao->setEnabled(false);
  LayoutButtons->setEnabled(false);
  lbResultado->setStyleSheet(QStringLiteral("color: #35526A;"));
  lbResultado->setText(QStringLiteral("Testando a conexão..."));
  setCursor(Qt::BusyCursor);
  thread->start();
  loop.exec();
  // wait makes sure the thread's run has fully returned before delete, since finished only ended
  // the loop.
  thread->wait();
  delete thread;
  // If the dialog went away during the test, none of its widgets are touched and testFinished is
  // not emitted.
  if (!alive) return;
  testing_ = false;
  unsetCursor();
  btnTestarConexao->setEnabled(true);
  LayoutButtons->setEnabled(true);
  if (failure.empty()) {
    lbResultado->setStyleSheet(QStringLiteral("color: #106B21;"));
    lbResultado->setText(QStringLiteral("Conexão bem-sucedida."));
  } else {
    lbResultado->setStyleSheet(QStringLiteral("color: #B00020;"));
    lbResultado->setText(QStringLiteral("Falha na conexão: ") + QString::fromStdString(failure));
  }
  // This is emitted only after lbResultado shows the outcome, for success and failure alike.
  emit testFinished();
}

void TFrameServidorMySQL::LayoutBox() {
  TFrameDialogReturn::LayoutBox();
  // form_ is still null until the constructor creates it, so a layout made before then does only
  // the base's work.
  if (!form_) return;
  // The form spans the background's full width and the height left between the title and the
  // button bar.
  form_->setGeometry(0, kTitleHeight, recBackground->width(),
                     recBackground->height() - kTitleHeight - kButtonBarHeight);
}

bool TFrameServidorMySQL::Mnemonic(QChar ALetter) {
  // T or t is consumed here even while the button is disabled, so the base never sees it. Every
  // other letter goes to the base.
  if (ALetter.toUpper() == u'T') {
    // The test runs in a nested loop: started from a fresh event, not inside the key's one.
    if (btnTestarConexao->isEnabled())
      QMetaObject::invokeMethod(
          this, [this] { TestarConexao(); }, Qt::QueuedConnection);
    return true;
  }
  return TFrameDialogReturn::Mnemonic(ALetter);
}

}  // namespace lunavia::gui
