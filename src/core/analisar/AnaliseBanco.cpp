/*
 * Implements the analysis panel's logic together with small helpers for hints, listing statements
 * and captions. Analisar runs VerificarObjetosAnalise first. It then counts customers without a
 * document with a filtered count and those with a repeated document with one grouped query, and
 * sets the verdict. Last it calls AtualizarCargaInicial, which derives the load label, its colour,
 * the prepare button and the title colour from those results. All state lives in the object's
 * fields for a front end to read after each call. The other actions change only the hint, or, for
 * PrepararBanco, the load row.
 */
#include "analisar/AnaliseBanco.h"

#include "analisar/AnaliseSQL.h"
#include "analisar/BancoERP.h"
#include "analisar/PrepararBanco.h"
#include "database/DataSetUtils.h"
#include "database/DatabaseError.h"
#include "database/FirebirdSchema.h"
#include "ui/Recusa.h"
#include "strings/LibStr.h"

#include <utility>

namespace lunavia::analisar {

namespace {

std::int32_t ContarCPFRepetido(TConnection& AConnection) {
  const auto cursor = AConnection.OpenCursor(kContagemCPFRepetido);
  Row row;
  // A missing row, an empty row or a non-integer first column is a DatabaseError rather than a
  // silent zero.
  if (!cursor->Fetch(row) || row.empty() || !std::holds_alternative<std::int64_t>(row[0]))
    throw DatabaseError("A contagem de clientes com CPF repetido não trouxe um número");
  return static_cast<std::int32_t>(std::get<std::int64_t>(row[0]));
}

}  // namespace

void VerificarObjetosAnalise(TConnection& AConnection, bool AAnalisarCargaInicial) {
  const std::string caminho = AConnection.Param("Database");
  // The schema is read once and serves every check below.
  const TFirebirdSchema schema = TFirebirdSchema::Read(AConnection);
  VerificarBancoERP(schema, caminho);
  std::string faltam;
  // Every missing object is collected so one refusal names them all.
  for (const char* coluna : {"CODIGO", "NOME", "CNPJ_CPF"})
    if (!schema.HasColumn("CLIENTES", coluna))
      faltam += "\r\n  coluna CLIENTES." + std::string(coluna);
  // When the table itself is missing its column is not listed too, as the else shows.
  if (AAnalisarCargaInicial && !schema.HasTable(kTabelaIntegracoesItens))
    faltam += "\r\n  tabela " + std::string(kTabelaIntegracoesItens);
  else if (AAnalisarCargaInicial && !schema.HasColumn(kTabelaIntegracoesItens, "CODINTEGRACAO"))
    faltam += "\r\n  coluna " + std::string(kTabelaIntegracoesItens) + ".CODINTEGRACAO";
  if (faltam.empty()) return;
  throw TExecucaoRecusada("Objetos ausentes no banco",
                               "Faltam no " + DescricaoBanco(caminho, {}) +
                                   " objetos de que a análise precisa:" + faltam +
                                   "\r\n\r\nNenhum dado foi gravado.");
}

const std::string& HintBotao(TBotaoAnalise ABotao) {
  static const std::string gerarSQL = "Gerar SQL dos registros";
  static const std::string visualizar = "Visualizar os clientes";
  static const std::string preparar = "Preparar o banco para nova carga inicial";
  switch (ABotao) {
    // baPrepareDatabase, and any value outside the enum, leave the switch and get the prepare
    // hint.
    case baSQLSemCPF:
    case baSQLComCPFRepetido:
      return gerarSQL;
    case baViewSemCPF:
    case baViewComCPFRepetido:
      return visualizar;
    case baPrepareDatabase:
      break;
  }
  return preparar;
}

std::string SQLListagem(TListagemClientes AListagem) {
  return AListagem == lcSemCPF ? SQLClientesSemCPF() : SQLClientesComCPFRepetido();
}

int LarguraVisualizacao(TListagemClientes AListagem) {
  return AListagem == lcSemCPF ? 350 : 460;
}

const std::string& SufixoCaption(TListagemClientes AListagem) {
  static const std::string semCPF = " clientes sem CPF";
  static const std::string repetido = " clientes com CPF repetido";
  return AListagem == lcSemCPF ? semCPF : repetido;
}

TAnaliseBanco::TAnaliseBanco(TConnection& AConnection, bool AAnalisarCargaInicial)
    : connection_(AConnection), analisarCargaInicial_(AAnalisarCargaInicial) {}

TReturnAnalyze TAnaliseBanco::Analisar() {
  VerificarObjetosAnalise(connection_, analisarCargaInicial_);
  clientesSemCPF_ = TLibDataSetUtils::Count(connection_, kTabelaClientes, kFiltroSemCPF);
  // Both buttons of a group show only when its count is positive.
  visible_[baSQLSemCPF] = visible_[baViewSemCPF] = clientesSemCPF_ > 0;

  clientesComCPFRepetido_ = ContarCPFRepetido(connection_);
  visible_[baSQLComCPFRepetido] = visible_[baViewComCPFRepetido] = clientesComCPFRepetido_ > 0;

  // The verdict restarts from raOK on each run; a found initial load outranks inconsistencies, so
  // 3 customers without CPF plus a load row give raBancoComCargaInicial.
  verdict_ = raOK;
  if (analisarCargaInicial_ &&
      TLibDataSetUtils::Count(connection_, kTabelaIntegracoesItens, kFiltroCargaInicial) > 0) {
    bancoComCargaInicial_ = "Sim";
    verdict_ = raBancoComCargaInicial;
  } else if (clientesSemCPF_ > 0 || clientesComCPFRepetido_ > 0) {
    verdict_ = raInconsistencia;
  }

  AtualizarCargaInicial();
  return verdict_;
}

void TAnaliseBanco::AtualizarCargaInicial() {
  // Case is folded, accented letters included, before comparing. The red branch keeps the prepare
  // button visible and returns before the yellow check, so the title stays red.
  if (TLibStr::LetrasAcentuadasParaMinusculas(bancoComCargaInicial_) == "sim") {
    corBancoComCargaInicial_ = kCorVermelha;
    titleColor_ = tcRed;
    return;
  }
  if (!analisarCargaInicial_) bancoComCargaInicial_ = "-";
  corBancoComCargaInicial_ = kCorAzul;
  visible_[baPrepareDatabase] = false;
  // Without inconsistencies the title colour is left as it was.
  if (clientesSemCPF_ > 0 || clientesComCPFRepetido_ > 0) titleColor_ = tcYellow;
}

bool TAnaliseBanco::Visible(TBotaoAnalise ABotao) const {
  return visible_[ABotao];
}

void TAnaliseBanco::MouseEnter(TBotaoAnalise ABotao) {
  hint_ = HintBotao(ABotao);
}

void TAnaliseBanco::MouseLeave(TBotaoAnalise) {
  hint_.clear();
}

std::string TAnaliseBanco::CopiarSQL(TListagemClientes AListagem) {
  hint_ = kHintSQLCopiado;
  return SQLListagem(AListagem);
}

TVisualizacaoClientes TAnaliseBanco::Visualizar(TListagemClientes AListagem) const {
  // The data set is owned by the unique_ptr, so with no rows it is freed at return and with rows
  // it moves to the caller.
  auto dataSet = std::make_unique<TLibDataSet>(connection_);
  dataSet->AddSQL(SQLListagem(AListagem));
  dataSet->Open();

  TVisualizacaoClientes visualizacao;
  // With no rows the result has a null data set, width 0 and an empty caption.
  if (dataSet->IsEmpty()) return visualizacao;
  visualizacao.width = LarguraVisualizacao(AListagem);
  // Twelve rows give "12 clientes sem CPF".
  visualizacao.caption = std::to_string(dataSet->RecordCount()) + SufixoCaption(AListagem);
  visualizacao.dataSet = std::move(dataSet);
  return visualizacao;
}

void TAnaliseBanco::PrepararBanco(TDatabaseAuditoria::TLog ALog) {
  // The label changes only after preparation returns, so when it throws the panel stays as it was.
  PrepararBancoNovaCargaInicial(connection_, std::move(ALog));
  bancoComCargaInicial_ = "Não";
  AtualizarCargaInicial();
}

}  // namespace lunavia::analisar
