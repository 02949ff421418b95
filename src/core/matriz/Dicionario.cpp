/*
 * Generates the dictionary script of the branch integration from a Firebird database. Each row of
 * INTEGRACOESITENS for integration kCodIntegracao becomes an Update or Insert statement. Ahead of
 * them come placeholder company data, the integration row and the branch list. A sequence restart
 * follows whenever the table name changes and after the last row, and the script ends by clearing
 * PAGDIGITAIS and writing the login parameters. MontarScript runs each query and calls a row
 * procedure per record. The mutable lambda in ScriptDicionario keeps the previous table across
 * those calls.
 */
#include "matriz/Dicionario.h"

#include "database/DBBase.h"
#include "database/DBFirebird.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "matriz/ScriptRunner.h"
#include "run/ResultLine.h"
#include "strings/LibStr.h"

#include <string_view>
#include <utility>

namespace lunavia::matriz {

namespace {

/// Code of the branch-control integration in the dictionary.
constexpr const char* kCodIntegracao = "2";

constexpr const char* kSQLDual =
    "/* Dados de empresa fictícios, serão substituídos ao importar os parâmetros do banco antigo "
    "*/\r\n"
    "Update DUAL Set EMPNOME = 'Nome da empresa', EMPENDERECO = 'Endereço da empresa', "
    "EMPNUMERO = 'Número', EMPBAIRRO = 'Bairro', EMPCIDADE = 'Cidade', EMPESTADO = 'RJ', "
    "EMPCNPJ = '52718093/0001-98', EMPINSCRICAOESTADUAL = 'ISENTO', "
    "EMPCODMUNICIPIOIBGE = '3304706';";

// Tables found here use the listed sequence. Every other table follows the GEN_<table>_CODIGO
// rule.
constexpr std::pair<std::string_view, std::string_view> kSequenciasEspeciais[] = {
    {"ADMINISTRADORAS", "GEN_ADMINSTRADORAS_CODIGO"},
    {"CLIENTESCLASSIFICACAO", "GEN_CLIENTESCLASSIFICACAO_CODIG"},
    {"CONTASAPAGARCLASSIFICACAO", "GEN_CONTASAPAGARCLASSIFICACAO"},
    {"PRODUTOSCLASSIFICACAO", "GEN_PRODUTOSCLASSIFICACAO_CODIG"},
    {"PROFISSIONAIS", "GEN_PROFISSIONAIS_PRFCODIGO"},
    {"ALTERACAOESTOQUEITENSTEMP", "GEN_ALTERACAOESTOQUEITENSTEMP_C"},
    {"ALTERACAOESTOQUEITENS", "GEN_ALTERACAOESTOQUEITENS_CODIG"},
    {"PAGDIGITAIS", "GEN_PAGAMENTOS_CODIGO"},
};

std::string Q(const std::string& AText) {
  return TLibDBBase::Quoted(AText);
}

/// A message on one line that cannot close the comment it is written into.
std::string UmaLinha(std::string AText) {
  for (char& c : AText)
    if (c == '\r' || c == '\n') c = ' ';
  for (std::size_t at = AText.find("*/"); at != std::string::npos; at = AText.find("*/", at))
    AText.replace(at, 2, "* /");
  return AText;
}

std::string Campo(TLibDataSet& ADataSet, const char* ANome) {
  return ADataSet.FieldByName(ANome).AsString();
}

}  // namespace

// For example, "PAGDIGITAIS" gives "GEN_PAGAMENTOS_CODIGO" from the list, and "CLIENTES" gives
// "GEN_CLIENTES_CODIGO" (after LetrasAcentuadasParaMaiusculas).
std::string SequenciaDaTabela(const std::string& ATable) {
  for (const auto& [tabela, sequencia] : kSequenciasEspeciais)
    if (ATable == tabela) return std::string(sequencia);
  return "GEN_" + TLibStr::LetrasAcentuadasParaMaiusculas(ATable) + "_CODIGO";
}

// GEN_ID with step 0 reads the generator's current value without advancing it. A missing generator
// or a failed read yields a comment instead of a statement, so the script is still produced. The
// error text passes through UmaLinha so it cannot end that comment early.
std::string ScriptSequencia(TConnection& AConnection, const std::string& ATable) {
  const std::string sequencia = SequenciaDaTabela(ATable);
  const auto comentario = [&sequencia](const std::string& AMotivo) {
    return "/* Sequência " + sequencia + " não reiniciada: " + AMotivo + " */" + kQuebra + kQuebra;
  };
  std::int64_t valor = 0;
  try {
    if (!TLibDBFirebird::getInstance().GeneratorExists(AConnection, sequencia))
      return comentario("não existe no banco");
    TLibDataSet dataSet(AConnection);
    dataSet.AddSQL("Select GEN_ID(" + sequencia + ", 0) \"Value\"").AddSQL("From rdb$database");
    dataSet.Open();
    valor = dataSet.FieldByName("Value").AsLargeInt();
  } catch (const DatabaseError& e) {
    return comentario("o valor não pôde ser lido (" + UmaLinha(e.what()) + ")");
  }
  return "ALTER SEQUENCE " + sequencia + " RESTART WITH " + std::to_string(valor) + ";" + kQuebra +
         kQuebra;
}

std::string ScriptFiliais(TConnection& AConnection, IInteraction& AUi) {
  // CODIGO is written unquoted and NOME as a quoted literal.
  const TScriptRowProc linha = [](std::string& ABuilder, TLibDataSet& ADataSet) {
    ABuilder += "Update or Insert into FILIAIS (CODIGO, NOME)Values (" + Campo(ADataSet, "CODIGO") +
                ", " + Q(Campo(ADataSet, "NOME")) + ");" + kQuebra + kQuebra;
  };
  return MontarScript(AConnection, AUi, "Select CODIGO, NOME From FILIAIS", linha, "", false);
}

std::string ScriptLogin(TConnection& AConnection, IInteraction& AUi) {
  const TScriptRowProc linha = [](std::string& ABuilder, TLibDataSet& ADataSet) {
    ABuilder +=
        "Update or Insert into PARAMETROFILIAL (CODIGO, LOGIN, SENHA, SCHEMADB, "
        "TIPOSINCRONIZACAOFILIAIS)Values (" +
        Campo(ADataSet, "CODIGO") + ", " + Q(Campo(ADataSet, "LOGIN")) + ", " +
        Q(Campo(ADataSet, "SENHA")) + ", " + Q(Campo(ADataSet, "SCHEMADB")) + ", 1);" + kQuebra +
        kQuebra;
  };
  // Only the row with CODIGO 1 is read. The INTEGRACAOFILIAIS update is appended even when that
  // row is absent.
  return MontarScript(AConnection, AUi,
                      "Select CODIGO, LOGIN, SENHA, SCHEMADB From PARAMETROFILIAL Where CODIGO = 1",
                      linha, "", false) +
         "Update PARAMETROS set INTEGRACAOFILIAIS = 'S';";
}

std::string ScriptDicionario(TConnection& AConnection, IInteraction& AUi) {
  // Ordering by TABELA keeps the rows of one table consecutive, which the change detection in the
  // row procedure relies on.
  const std::string query =
      std::string(
          "Select TABELA, CODTABELA, ATUALIZAR, ID From INTEGRACOESITENS Where "
          "CODINTEGRACAO = ") +
      kCodIntegracao + " and (TABELA <> 'CIDADES' or CODTABELA > 5565) Order by TABELA";

  // LTable: the table of the previous row, kept across the rows of this run.
  const TScriptRowProc linha = [&AConnection, &AUi, LTable = std::string(),
                                LSQLDual = std::string(kSQLDual)](std::string& ABuilder,
                                                                  TLibDataSet& ADataSet) mutable {
    const std::string tabela = Campo(ADataSet, "TABELA");
    // Only the first call finds the builder blank, so the company data opens the script once.
    if (EmBranco(ABuilder)) ABuilder += LSQLDual + kQuebra + kQuebra;
    // LTable is empty only before the first row is handled, so the integration row and the branch
    // list are written once.
    if (LTable.empty()) {
      LTable = tabela;
      ABuilder += std::string("Update or Insert into INTEGRACOES (CODIGO, NOME, ATIVO)Values (") +
                  kCodIntegracao + ",'Filiais','S');" + kQuebra + kQuebra;
      ABuilder += Aparado(ScriptFiliais(AConnection, AUi)) + kQuebra + kQuebra;
    }
    // For rows of tables A, A and B, the restart of A's sequence is written when the first B row
    // arrives; B's restart is written at the last row.
    if (LTable != tabela) {
      ABuilder += ScriptSequencia(AConnection, LTable);
      LTable = tabela;
    }
    ABuilder += std::string(
                    "Update or Insert into INTEGRACOESITENS (CODINTEGRACAO, TABELA, CODTABELA, "
                    "ATUALIZAR, ID)") +
                kQuebra + "Values (" + kCodIntegracao + ", " + Q(tabela) + ", " +
                Campo(ADataSet, "CODTABELA") + ", " + Q(Campo(ADataSet, "ATUALIZAR")) + ", " +
                Q(Campo(ADataSet, "ID")) + ");" + kQuebra + kQuebra;
    // The last row is detected by comparing its record number with the record count.
    if (ADataSet.RecNo() == ADataSet.RecordCount()) {
      ABuilder += ScriptSequencia(AConnection, tabela);
      ABuilder += std::string("Delete from PAGDIGITAIS;") + kQuebra + kQuebra +
                  "ALTER SEQUENCE GEN_PAGDIGITAIS_CODIGO RESTART WITH 0;" + kQuebra + kQuebra;
      ABuilder += ScriptLogin(AConnection, AUi) + kQuebra + kQuebra;
    }
  };
  return MontarScript(AConnection, AUi, query, linha, kCabecalhoDicionario, false);
}

std::string GerarScriptDicionario(TConnection& AConnection, IInteraction& AUi,
                                  const TScriptOutput& AOutput) {
  if (!AUi.Confirm(kTituloDicionario, kTextoDicionario))
    return run::ResultLine(false, kTituloDicionario);
  const std::string texto = ScriptDicionario(AConnection, AUi);
  // Empty text gives the error dialog and the red line, and nothing is saved.
  if (texto.empty()) {
    AUi.Error(kTituloGeracaoScript, kTextoDicionarioEmBranco);
    return run::ResultLine(false, kTituloDicionario, kMotivoDicionarioEmBranco);
  }
  SalvarScript(AUi, AOutput, kArquivoDicionario, texto);
  return run::ResultLine(true, kTituloDicionario);
}

}  // namespace lunavia::matriz
