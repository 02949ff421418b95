#pragma once

#include "analisar/DialogTitleColor.h"
#include "database/Connection.h"
#include "database/DataSet.h"
#include "erp/Auditoria.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lunavia {

/// The verdict of the analysis of a database.
enum TReturnAnalyze { raOK = 0, raInconsistencia = 1, raBancoComCargaInicial = 2 };

namespace analisar {

/// Colours of the panel, as ARGB.
inline constexpr std::uint32_t kCorAzul = 0xFF0000FF;        ///< value labels
inline constexpr std::uint32_t kCorVermelha = 0xFFFF0000;    ///< "Sim" of the initial load
inline constexpr std::uint32_t kCorFundoLinha = 0xFFEDEDED;  ///< background of the middle row
inline constexpr std::uint32_t kCorHint = 0xFFD2691E;        ///< hint line (chocolate)
inline constexpr double kOpacidadeHint = 0.7;

/// Captions of the panel's three rows.
inline constexpr const char kRotuloClientesSemCPF[] = "Clientes sem CPF";
inline constexpr const char kRotuloClientesComCPFRepetido[] = "Clientes com CPF repetido";
inline constexpr const char kRotuloBancoComCargaInicial[] = "Banco com carga inicial efetuada";
/// The hint line after a statement was copied.
inline constexpr const char kHintSQLCopiado[] = "SQL copiado";

/// The two lists of offending customers.
enum TListagemClientes { lcSemCPF = 0, lcComCPFRepetido = 1 };

/// The panel's icon buttons.
enum TBotaoAnalise {
  baSQLSemCPF = 0,
  baViewSemCPF = 1,
  baSQLComCPFRepetido = 2,
  baViewComCPFRepetido = 3,
  baPrepareDatabase = 4
};

/// Hint of an icon button ("Gerar SQL dos registros", "Visualizar os clientes", "Preparar o
/// banco para nova carga inicial").
const std::string& HintBotao(TBotaoAnalise ABotao);

/// The statement that lists one group of customers (CR LF between lines, none at the end).
std::string SQLListagem(TListagemClientes AListagem);

/// The viewer's width for a list: 350 without document, 460 with a repeated document.
int LarguraVisualizacao(TListagemClientes AListagem);
/// What follows the row count in the viewer's caption: " clientes sem CPF" or
/// " clientes com CPF repetido".
const std::string& SufixoCaption(TListagemClientes AListagem);

/// What the viewer shows for a list: the open data set, the window width and the caption
/// (the row count followed by " clientes sem CPF" or " clientes com CPF repetido").
struct TVisualizacaoClientes {
  std::unique_ptr<TLibDataSet> dataSet;
  int width = 0;
  std::string caption;
};

/// Makes sure the database behind AConnection can be analysed before anything is counted:
/// it must look like an ERP database (VerificarBancoERP) and hold CLIENTES.CODIGO, NOME and
/// CNPJ_CPF, and INTEGRACOESITENS.CODINTEGRACAO when the initial-load check is asked for.
/// Throws TExecucaoRecusada naming the database's file and what it lacks.
void VerificarObjetosAnalise(TConnection& AConnection, bool AAnalisarCargaInicial);

/// The analysis panel without pixels: the counts, the verdict and everything the panel shows
/// (label texts and colours, which icon buttons are visible, the title colour, the hint line),
/// and its actions (copy SQL, view customers, prepare the database).
///
/// Lives for one analysis. The connection is not owned and must stay open while the object
/// is used. A front end draws the state after each call; no call shows anything itself.
class TAnaliseBanco {
public:
  /// The panel as it is built: counts "0", load label "Não" (blue), every icon button
  /// visible, blue title, empty hint.
  TAnaliseBanco(TConnection& AConnection, bool AAnalisarCargaInicial);

  /// Checks the database first (VerificarObjetosAnalise; its refusal propagates before
  /// anything is counted). Counts the customers without a document and with a repeated
  /// document (the latter by grouping, not by a subquery per customer), looks at the
  /// dictionary of the branch control only when the initial-load check was asked for,
  /// decides the verdict and refreshes the initial-load row and the title colour. Database
  /// errors propagate (the counts read before them stay shown).
  TReturnAnalyze Analisar();

  /// The verdict of the last Analisar (raOK before it). Preparing does not change it.
  TReturnAnalyze Verdict() const { return verdict_; }
  TConnection& Connection() const { return connection_; }
  bool AnalisarCargaInicial() const { return analisarCargaInicial_; }

  int ClientesSemCPF() const { return clientesSemCPF_; }
  int ClientesComCPFRepetido() const { return clientesComCPFRepetido_; }
  /// The value labels' texts: the counts in decimal, and "Sim", "Não" or "-".
  std::string TextoClientesSemCPF() const { return std::to_string(clientesSemCPF_); }
  std::string TextoClientesComCPFRepetido() const {
    return std::to_string(clientesComCPFRepetido_);
  }
  const std::string& TextoBancoComCargaInicial() const { return bancoComCargaInicial_; }
  std::uint32_t CorBancoComCargaInicial() const { return corBancoComCargaInicial_; }

  bool Visible(TBotaoAnalise ABotao) const;
  TDialogBoxTitleColor TitleColor() const { return titleColor_; }

  /// The hint line: a button's hint while the pointer is over it, "SQL copiado" after a copy,
  /// empty otherwise.
  const std::string& Hint() const { return hint_; }
  void MouseEnter(TBotaoAnalise ABotao);
  void MouseLeave(TBotaoAnalise ABotao);

  /// The listing statement for the clipboard; the hint becomes "SQL copiado".
  std::string CopiarSQL(TListagemClientes AListagem);

  /// Opens the listing statement on the connection. When it has rows, returns the data set
  /// with the viewer's width and caption; with no rows the data set is null (nothing is
  /// shown). Database errors propagate.
  TVisualizacaoClientes Visualizar(TListagemClientes AListagem) const;

  /// Prepares the database for a new initial load (see PrepararBancoNovaCargaInicial), then
  /// sets the load label to "Não" and refreshes: the label turns blue and the prepare button
  /// is hidden. Asks nothing. On a database error nothing of the panel changes and the error
  /// propagates.
  void PrepararBanco(TDatabaseAuditoria::TLog ALog = {});

private:
  /// The initial-load row and the title colour from the current labels.
  void AtualizarCargaInicial();

  TConnection& connection_;
  bool analisarCargaInicial_;
  TReturnAnalyze verdict_ = raOK;
  int clientesSemCPF_ = 0;
  int clientesComCPFRepetido_ = 0;
  std::string bancoComCargaInicial_ = "Não";
  std::uint32_t corBancoComCargaInicial_ = kCorAzul;
  bool visible_[5] = {true, true, true, true, true};
  TDialogBoxTitleColor titleColor_ = tcBlue;
  std::string hint_;
};

}  // namespace analisar
}  // namespace lunavia
