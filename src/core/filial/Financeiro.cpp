#include "filial/Financeiro.h"

#include "database/DBFirebird.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "database/FirebirdExecuteBlock.h"
#include "run/ResultLine.h"
#include "strings/LibStr.h"

#include <vector>

namespace lunavia::filial {

namespace {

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

/// The value text of one column of the current old row of ATable.
std::string ValorColuna(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                        const TField& AField, const std::string& AColumn, const std::string& ATable,
                        std::vector<TPendenciaReferencia>& APendencias) {
  if (TMapaCodigos* mapa = MapaDoPai(AEstado, AColumn); mapa && !AField.IsNull()) {
    const auto encontrado = mapa->find(AField.AsInteger());
    return encontrado == mapa->end() ? "NULL" : std::to_string(encontrado->second);
  }
  return AEstado.ValorReferencia(AOld, ANew, AField, ATable, APendencias);
}

}  // namespace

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
  if (config.filho && AOldParentCode == 0) return;
  const std::string condicao =
      config.filho ? config.condicao + std::to_string(AOldParentCode) : config.condicao;

  TLibDataSet velho(AOld);
  TLibDBFirebirdExecuteBlock lote(ANew, &AUi);

  if (!config.filho) {
    AUi.SetStatus("Buscando dados da tabela " + config.tabela + "...");
    AUi.ResetGauge(1);
  }
  velho.AddField(config.campos).AddTable(config.tabela).AddWhere(condicao).ExecuteSelect();
  if (!config.filho) AUi.SetStatus("Importando " + config.tabela + "...");

  std::vector<TPendenciaReferencia> pendencias;
  while (!velho.Eof()) {
    std::string colunas;
    std::string valores;
    for (std::size_t i = 0; i < velho.FieldCount(); ++i) {
      const TField campo = velho.FieldByIndex(i);
      const std::string nome = TLibStr::LetrasAcentuadasParaMaiusculas(campo.FieldName());
      if (nome == "CODIGO") continue;
      colunas += campo.FieldName() + ", ";
      valores += ValorColuna(AEstado, AOld, ANew, campo, nome, config.tabela, pendencias) + ", ";
    }
    colunas.resize(colunas.size() - 2);
    valores.resize(valores.size() - 2);

    const std::int32_t novoCodigo =
        TLibDBFirebird::getInstance().GeneratorValue(ANew, config.Sequencia(), 1);
    if (novoCodigo < 0) {
      throw DatabaseError("Não foi possível obter um novo código da sequência " +
                          config.Sequencia() + " para a tabela " + config.tabela +
                          " no banco NOVO.");
    }
    lote.AddSQL("Insert into " + config.tabela + " (CODIGO, " + colunas + ") values (" +
                std::to_string(novoCodigo) + ", " + valores + ");");
    AEstado.ConcluirReferencias(
        config.tabela, "CODIGO",
        config.filho ? std::nullopt
                     : std::optional<std::int64_t>(velho.FieldByName("CODIGO").AsLargeInt()),
        novoCodigo, pendencias);

    switch (AKind) {
      case tfDuplicatas:
      case tfContasAPagar: {
        lote.ForceProcessing();
        const std::int32_t codigoVelho = velho.FieldByName("CODIGO").AsInteger();
        const bool receber = AKind == tfDuplicatas;
        (receber ? AEstado.FPKsDuplicata : AEstado.FPKsContasAPagar)[codigoVelho] = novoCodigo;
        ImportarTabelaFinanceira(AEstado, AOld, ANew, AUi,
                                 receber ? tfDuplicatasBaixas : tfContasAPagarBaixas, codigoVelho);
        break;
      }
      case tfBloquetos:
        AEstado.FPKsBloqueto[velho.FieldByName("CODIGO").AsInteger()] = novoCodigo;
        break;
      default:
        break;
    }

    if (!config.filho) AUi.SetGauge(velho.RecordCount(), velho.RecNo());
    velho.Next();
  }
}

}  // namespace lunavia::filial
