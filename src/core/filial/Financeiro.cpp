/*
 * Copies the open financial items of the old database into the new one. A fixed configuration
 * list, indexed by kind, gives each table's select list and filter. InserirLinha writes each row
 * read with a fresh sequence code, translating columns through the step's boleto, receivable and
 * payable maps or through the registration engine. Parents fill those maps as rows are written, so
 * boletos precede receivables and each receivable or payable precedes its settlements, which
 * TBaixasVelhas reads in one query.
 */
#include "filial/Financeiro.h"

#include "database/DBFirebird.h"
#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "filial/Transliteracao.h"
#include "run/ResultLine.h"
#include "strings/LibStr.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace lunavia::filial {

namespace {

// ConfigFinanceira indexes this list by the enumeration value, so entries must stay in
// TTabelaFinanceira order (tfDuplicatas at 0 through tfCupomDesconto at 7). A child's condicao
// must be its parent column, a space, then the operator: "?" is appended to it, and TBaixasVelhas
// cuts the column name at the first space.
const std::vector<TConfigFinanceira>& Configuracoes() {
  static const std::vector<TConfigFinanceira> configuracoes = {
      {tfDuplicatas, "CRDUPLICATAS",
       "CODIGO, BAIXADO, TIPO, DESCONTADO, NEGOCIADO, PARCIALPRODUTOS, RESTANTECONTA, DUVIDOSO, "
       "CODPROFISSIONAL, NRTITULO, NRPARCELA, CODCLIENTE, DTEMISSAO, HREMISSAO, DTVENCIMENTO, "
       "VALOR, BANCO, OBSERVACAO, CODVENDEDOR, BLOQUEARCOMISSAO, CAIXA, RETIRADOPOR, "
       "VALORENTRADA, CODBLOQUETOCOBRANCA, CODCONVENIO",
       "coalesce(BAIXADO, 'N') <> 'S'", false},
      {tfDuplicatasBaixas, "CRDUPLICATASBAIXADO",
       "CODCRDUPLICATA, CODUSUARIO, DTBAIXA, HRBAIXA, DESCONTO, JUROS, VALOR, CAIXA, OBSERVACAO, "
       "RESTANTEDECONTA, PERCJUROS, PERCDESCONTO",
       "CODCRDUPLICATA = ", true},
      {tfCheques, "CRCHEQUES",
       "CODIGO, BAIXADO, DEVOLVIDO, NUMERO, CONTA, BANCO, CODCLIENTE, CNPJ_CPF_EMITENTE, "
       "EMITENTE, DTEMISSAO, HREMISSAO, DTVENCIMENTO, PRACA, VALOR, CODDIGITADOR, CODVENDEDOR, "
       "CODPROFISSIONAL, CAIXA, NEGOCIAR, OBSERVACAO, DTBAIXA, HRBAIXA, CODUSUARIOBAIXA, "
       "DESTINO, VALORRECEBIDO, AGENCIA, CODIGOPDV, CUSTODIA",
       "coalesce(BAIXADO, 'N') <> 'S'", false},
      {tfBloquetos, "BLOQUETOSCOBRANCA",
       "CODIGO, CODCLIENTE, NOMECLIENTE, ENDERECOCLIENTE, BAIRROCLIENTE, CIDADECLIENTE, "
       "UFCLIENTE, CEPCLIENTE, CNPJ_CPFCLIENTE, RG_IECLIENTE, DTVENCIMENTO, VALOR, DOCUMENTO, "
       "STATUS, NRBANCO, NR2VIA, EMITIDO, NRNOTA, SERIE, DTEMISSAO, NRCONVENIO, NOSSONUMERO, "
       "CODCIDADE, TAXABOLETO, RETORNOPROCESSADO, SITUACAO, MENSAGEMRETORNO, JUROSPAGO, "
       "DESCONTOCONCEDIDO, DTPAGAMENTO, DIRETORIOREMESSA, CNAB, DESCONTADO, NRBAIXADESCONTADO, "
       "CODCODIGOSBANCOS, PEDIDOBAIXA",
       "STATUS in (1, 2)", false},
      {tfContasAPagar, "CONTASAPAGAR",
       "CODIGO, BAIXADO, NRTITULO, CODFORNECEDOR, DTEMISSAO, DTVENCIMENTO, VALOR, NRNOTA, "
       "OBSERVACAO, MESREFERENCIA, PARCELA",
       "coalesce(BAIXADO, 'N') <> 'S'", false},
      {tfContasAPagarBaixas, "CONTASAPAGARBAIXADO",
       "CODCONTASAPAGAR, CODUSUARIO, DTBAIXA, HRBAIXA, DESCONTO, JUROS, VALOR, OBSERVACAO",
       "CODCONTASAPAGAR = ", true},
      {tfValeCompras, "VALECOMPRAS",
       "CODIGO, VALE, DTCADASTRO, HRCADASTRO, USUCADASTRO, NOME, CPF, VRVALE, VRUTILIZADO, "
       "VRRESTANTE, DTUTILIZADO, USUUTILIZADO",
       "DTUTILIZADO is null", false},
      {tfCupomDesconto, "CUPOMDESCONTO",
       "CODIGO, CUPOM, SITUACAO, VALOR, CODUSUARIO, DTCADASTRO, HRCADASTRO, TIPOVALOR",
       "SITUACAO = 1", false},
  };
  return configuracoes;
}

/// The map that translates a column naming another financial item, or null for any other
/// column.
TMapaCodigos* MapaDoPai(TAcertoBancos& AEstado, const std::string& AColumn) {
  if (AColumn == "CODBLOQUETOCOBRANCA") return &AEstado.FPKsBloqueto;
  if (AColumn == "CODCRDUPLICATA") return &AEstado.FPKsDuplicata;
  if (AColumn == "CODCONTASAPAGAR") return &AEstado.FPKsContasAPagar;
  return nullptr;
}

/// The value to bind for one column of the current old row of ATable.
Value ValorColuna(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                  const TField& AField, const std::string& AColumn, const std::string& ATable,
                  std::vector<TPendenciaReferencia>& APendencias) {
  // A mapped column translates only through its map: an old code the step has not copied, whether
  // filtered out or not yet written, becomes NULL and never keeps the old value. A NULL here goes
  // through ValorReferencia like any other column.
  if (TMapaCodigos* mapa = MapaDoPai(AEstado, AColumn); mapa && !AField.IsNull()) {
    const auto encontrado = mapa->find(AField.AsInteger());
    return encontrado == mapa->end() ? Value{} : Value{std::int64_t{encontrado->second}};
  }
  return AEstado.ValorReferencia(AOld, ANew, AField, ATable, APendencias);
}

/// Inserts the current row of AVelho into ANew with a new code from the table's sequence and
/// returns that code. The statement text is the same for every row of a table, so it is
/// prepared once.
std::int32_t InserirLinha(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                          const TConfigFinanceira& AConfig, const TLibDataSet& AVelho) {
  // Holds the references ValorReferencia could not translate yet; ConcluirReferencias files them
  // once this row's new code is known.
  std::vector<TPendenciaReferencia> pendencias;
  std::string colunas = "CODIGO";
  std::string marcadores = "?";
  std::vector<std::string> nomes{"CODIGO"};
  std::vector<Value> valores{Value{}};  // the new code goes first
  // The old CODIGO is skipped by comparing the upper-cased name, and a settlement kind selects
  // none. Example: the 28 columns of CRCHEQUES give a statement with the new CODIGO plus 27 copied
  // columns.
  for (std::size_t i = 0; i < AVelho.FieldCount(); ++i) {
    const TField campo = AVelho.FieldByIndex(i);
    const std::string nome = TLibStr::LetrasAcentuadasParaMaiusculas(campo.FieldName());
    if (nome == "CODIGO") continue;
    colunas += ", " + campo.FieldName();
    marcadores += ", ?";
    nomes.push_back(campo.FieldName());
    valores.push_back(ValorColuna(AEstado, AOld, ANew, campo, nome, AConfig.tabela, pendencias));
  }
  // The sequence is read only after every column is translated, since translating may first import
  // registration records into ANew; a negative value counts as a failed read.
  const std::int32_t novoCodigo =
      TLibDBFirebird::getInstance().GeneratorValue(ANew, AConfig.Sequencia(), 1);
  if (novoCodigo < 0) {
    throw DatabaseError("Não foi possível obter um novo código da sequência " +
                        AConfig.Sequencia() + " para a tabela " + AConfig.tabela +
                        " no banco NOVO.");
  }
  valores[0] = std::int64_t{novoCodigo};
  const std::string sql =
      "Insert into " + AConfig.tabela + " (" + colunas + ") values (" + marcadores + ");";
  try {
    ANew.Execute(sql, valores);
  } catch (const DatabaseError& error) {
    // A settlement is read without its own code: the old code of its parent names the row.
    const std::optional<TField> codigo = AVelho.FindField("CODIGO");
    // The first column is the parent's old code only for settlement kinds, whose select lists
    // start with it; parent kinds take the CODIGO branch.
    const TField pai = AVelho.FieldByIndex(0);
    const std::string linha = codigo ? ", código antigo " + codigo->AsString()
                                     : ", " + pai.FieldName() + " antigo " + pai.AsString();
    throw ComLocal(error, "Tabela " + AConfig.tabela + linha, nomes, valores).WithContext(sql);
  }
  // A settlement has no old code of its own, so its unresolved references are listed without one;
  // a parent passes its old CODIGO.
  AEstado.ConcluirReferencias(
      AConfig.tabela, "CODIGO",
      AConfig.filho ? std::nullopt
                    : std::optional<std::int64_t>(AVelho.FieldByName("CODIGO").AsLargeInt()),
      novoCodigo, pendencias);
  return novoCodigo;
}

/// The settlements of the parents a parent kind copies, read in one query and grouped by the
/// old parent code (the first column of the settlement's select list), in the database's order.
class TBaixasVelhas {
public:
  TBaixasVelhas(TConnection& AOld, const TConfigFinanceira& APai, const TConfigFinanceira& AFilho)
      : linhas_(AOld) {
    // Example: for receivables the child condition "CODCRDUPLICATA = " yields CODCRDUPLICATA, so
    // the filter selects the settlements of exactly the open receivables the parent pass copies.
    const std::string campoPai = AFilho.condicao.substr(0, AFilho.condicao.find(' '));
    linhas_.AddField(AFilho.campos)
        .AddTable(AFilho.tabela)
        .AddWhere(campoPai + " in (select CODIGO from " + APai.tabela + " where " + APai.condicao +
                  ")")
        .ExecuteSelect();
    // Only record numbers are kept, grouped under the old parent code from the first column; the
    // parent loop later repositions the dataset with SetRecNo instead of querying once per parent.
    for (; !linhas_.Eof(); linhas_.Next())
      porPai_[linhas_.FieldByIndex(0).AsInteger()].push_back(linhas_.RecNo());
  }

  TLibDataSet& Linhas() { return linhas_; }
  const std::vector<int>& DoPai(std::int32_t ACodigo) const {
    static const std::vector<int> nenhuma;
    const auto it = porPai_.find(ACodigo);
    return it == porPai_.end() ? nenhuma : it->second;
  }

private:
  TLibDataSet linhas_;
  std::unordered_map<std::int32_t, std::vector<int>> porPai_;
};

}  // namespace

// The cast compares the value as a plain number, so 8 or above throws rather than reading past the
// list.
const TConfigFinanceira& ConfigFinanceira(TTabelaFinanceira AKind) {
  const auto& configuracoes = Configuracoes();
  if (static_cast<std::size_t>(AKind) >= configuracoes.size())
    throw UsageError("Tabela financeira desconhecida: " + std::to_string(AKind));
  return configuracoes[AKind];
}

std::string ImportarFinanceiro(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                               IInteraction& AUi) {
  if (!AUi.Confirm(kTituloFinanceiro, kTextoFinanceiro))
    return run::ResultLine(false, kResultadoFinanceiro);
  // Boletos first: every receivable written afterwards finds its boleto in FPKsBloqueto.
  for (TTabelaFinanceira tipo :
       {tfBloquetos, tfDuplicatas, tfCheques, tfContasAPagar, tfValeCompras, tfCupomDesconto})
    ImportarTabelaFinanceira(AEstado, AOld, ANew, AUi, tipo, 0);
  return run::ResultLine(true, kResultadoFinanceiro);
}

void ImportarTabelaFinanceira(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                              IInteraction& AUi, TTabelaFinanceira AKind,
                              std::int32_t AOldParentCode) {
  const TConfigFinanceira& config = ConfigFinanceira(AKind);
  // A child kind needs a parent: with 0 it returns before any query or UI update.
  if (config.filho && AOldParentCode == 0) return;

  TLibDataSet velho(AOld);
  // This path copies the settlements of one parent: the trailing "?" completes, for instance,
  // CODCONTASAPAGAR = ? with the old payable code. Nothing is reported to the UI.
  if (config.filho) {
    velho.AddField(config.campos)
        .AddTable(config.tabela)
        .AddWhere(config.condicao + "?")
        .ExecuteSelect({std::int64_t{AOldParentCode}});
    for (; !velho.Eof(); velho.Next()) InserirLinha(AEstado, AOld, ANew, config, velho);
    return;
  }

  AUi.SetStatus("Buscando dados da tabela " + config.tabela + "...");
  AUi.ResetGauge(1);
  velho.AddField(config.campos).AddTable(config.tabela).AddWhere(config.condicao).ExecuteSelect();
  // The settlements of every parent copied here, read once.
  std::optional<TBaixasVelhas> baixas;
  // Only receivables and payables carry settlements; all of them are read in one query before the
  // parent loop starts.
  if (AKind == tfDuplicatas || AKind == tfContasAPagar)
    baixas.emplace(
        AOld, config,
        ConfigFinanceira(AKind == tfDuplicatas ? tfDuplicatasBaixas : tfContasAPagarBaixas));
  AUi.SetStatus("Importando " + config.tabela + "...");

  const int total = velho.RecordCount();
  for (; !velho.Eof(); velho.Next()) {
    const std::int32_t novoCodigo = InserirLinha(AEstado, AOld, ANew, config, velho);
    switch (AKind) {
      case tfDuplicatas:
      case tfContasAPagar: {
        // The parent is written first: its settlements refer to it.
        const std::int32_t codigoVelho = velho.FieldByName("CODIGO").AsInteger();
        // The map entry must exist before the settlement loop below: each settlement's
        // CODCRDUPLICATA or CODCONTASAPAGAR is translated through it in ValorColuna, and without
        // it would be written NULL.
        const bool receber = AKind == tfDuplicatas;
        (receber ? AEstado.FPKsDuplicata : AEstado.FPKsContasAPagar)[codigoVelho] = novoCodigo;
        const TConfigFinanceira& filho =
            ConfigFinanceira(receber ? tfDuplicatasBaixas : tfContasAPagarBaixas);
        TLibDataSet& linhas = baixas->Linhas();
        for (const int linha : baixas->DoPai(codigoVelho)) {
          linhas.SetRecNo(linha);
          InserirLinha(AEstado, AOld, ANew, filho, linhas);
        }
        break;
      }
      case tfBloquetos:
        // Kept for the receivables copied next, whose CODBLOQUETOCOBRANCA is translated through
        // this map.
        AEstado.FPKsBloqueto[velho.FieldByName("CODIGO").AsInteger()] = novoCodigo;
        break;
      // Cheques, vouchers and coupons need no map: MapaDoPai translates no column through them.
      default:
        break;
    }
    AUi.SetGauge(total, velho.RecNo());
  }
}

}  // namespace lunavia::filial
