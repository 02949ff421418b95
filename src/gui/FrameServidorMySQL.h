#pragma once

#include "FrameDialogReturn.h"
#include "Preferencias.h"

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lunavia::gui {

/// The settings of the MySQL server that "[Matriz] Gerar scripts" reads: server, port or
/// socket, user and password, laid over the window like the other dialogs, with Confirm and
/// Cancel and a "Testar conexão" button that tries the values typed and says how it went
/// (the test runs on a thread of its own while the dialog keeps serving events).
class TFrameServidorMySQL : public TFrameDialogReturn {
  Q_OBJECT

public:
  /// Tries to connect with the given parameters and closes again; throws on failure.
  using TTestarConexao = std::function<void(const ConnectionParams&)>;

  TFrameServidorMySQL(QWidget* AOwner, QWidget* AParent, TTestarConexao ATestar);

  /// Shows the settings `AServidor` over the owner form of the dialogs; returns true and the
  /// values typed in `AServidor` when the person confirms.
  static bool Editar(TServidorMySQL& AServidor, TTestarConexao ATestar);

  void setServidor(const TServidorMySQL& AServidor);
  TServidorMySQL Servidor() const;
  /// Tests the connection with the values typed; the outcome goes to lbResultado.
  void TestarConexao();
  bool Testing() const { return testing_; }

  QLineEdit* edtServidor = nullptr;
  QLineEdit* edtPorta = nullptr;
  QLineEdit* edtSocket = nullptr;
  QLineEdit* edtUsuario = nullptr;
  QLineEdit* edtSenha = nullptr;
  QPushButton* btnTestarConexao = nullptr;
  QLabel* lbResultado = nullptr;

  static constexpr int kBoxWidth = 435;
  static constexpr int kBoxHeight = 300;

signals:
  /// A connection test has ended and lbResultado says how.
  void testFinished();

protected:
  void LayoutBox() override;
  bool Mnemonic(QChar ALetter) override;

private:
  QWidget* form_ = nullptr;
  TTestarConexao testar_;
  bool testing_ = false;
};

}  // namespace lunavia::gui
