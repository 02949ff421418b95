/*
 * Produces the cloud initial-load script of a MySQL schema. It lists the schema's tables, then
 * streams each one through a cursor into REPLACE INTO blocks of at most kLinhasPorLote rows, cut
 * by FecharLote. The blocks go into a temporary TScriptFile, which is then moved where the output
 * settings or the person choose. TFechaConexao closes the connection on every exit of
 * ScriptCargaInicial.
 */
#include "matriz/CargaInicial.h"

#include "database/DBMySQL.h"
#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "matriz/ScriptRunner.h"
#include "run/ResultLine.h"

#include <vector>

namespace lunavia::matriz {

namespace {

/// Closes a connection when the scope ends, however it ends.
class TFechaConexao {
public:
  explicit TFechaConexao(TConnection& AConnection) : connection_(AConnection) {}
  ~TFechaConexao() { connection_.Close(); }
  TFechaConexao(const TFechaConexao&) = delete;
  TFechaConexao& operator=(const TFechaConexao&) = delete;

private:
  TConnection& connection_;
};

// information_schema.tables also lists views, so views are read like tables. The schema name is
// quoted by the MySQL library, the excluded table is filtered out, and rows come back in name
// order (column 1).
std::vector<std::string> Tabelas(TConnection& AMySQL, const std::string& ASchema) {
  TLibDataSet dataSet(AMySQL);
  dataSet.AddField("table_name")
      .AddTable("information_schema.tables")
      .AddWhere("table_schema = " + TLibDBMySQL::getInstance().Str(ASchema))
      .AddWhere(std::string("and table_name <> '") + kTabelaExcluida + "'")
      .AddOrderBy("1")
      .ExecuteSelect();
  std::vector<std::string> tabelas;
  for (; !dataSet.Eof(); dataSet.Next()) tabelas.push_back(dataSet.FieldByIndex(0).AsString());
  return tabelas;
}

/// Writes every row of ATabela as blocks of AMain.
void ScriptTabela(TConnection& AMySQL, IInteraction& AUi, TScriptFile& AMain,
                  const std::string& ATabela) {
  TLibDataSet builder(AMySQL);
  builder.AddField("*").AddTable(TLibDBMySQL::Name(ATabela));
  const std::unique_ptr<ICursor> cursor = AMySQL.OpenCursor(builder.PrepareSelect());

  Row atual;
  Row proxima;
  // An empty table writes nothing, not even its REPLACE head.
  if (!cursor->Fetch(atual)) return;

  const std::vector<Column>& colunas = cursor->Columns();
  std::string lista;
  for (const Column& coluna : colunas) {
    if (!lista.empty()) lista += ", ";
    lista += TLibDBMySQL::Name(coluna.name);
  }
  const std::string head = "REPLACE INTO " + TLibDBMySQL::Name(ATabela) + " (" + lista + ") VALUES";

  std::string linhas;
  int counter = 0;
  // The next row is fetched before FecharLote runs, so the code knows whether the current row is
  // the last and its block must end with ";" instead of ",". The swap then makes the fetched row
  // current.
  for (bool fim = false; !fim;) {
    linhas += "    (";
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      if (i > 0) linhas += ", ";
      linhas += TLibDataFormat::FormatColumnValueSQL(colunas[i], atual[i], dbtMySQL);
    }
    linhas += ')';
    fim = !cursor->Fetch(proxima);
    // For example, 2500 rows give blocks of 1000, 1000 and 500. On the 1000th row the counter
    // reaches 1000, the block is written and the counter returns to 0.
    ++counter;
    FecharLote(AMain, linhas, counter, fim, head);
    // The counter is 0 only right after a block was written, so KeepAlive runs once per block.
    if (counter == 0) AUi.KeepAlive();
    std::swap(atual, proxima);
  }
}

}  // namespace

void FecharLote(TScriptFile& AMain, std::string& ALinhas, int& ACounter, bool AFimTabela,
                const std::string& AHead) {
  if (AFimTabela || ACounter >= kLinhasPorLote) {
    AMain.Append("-- " + std::to_string(ACounter) + " registros\r\n<BEGIN>\r\n");
    AMain.Append(AHead);
    AMain.Append(kQuebra);
    AMain.Append(ALinhas);
    AMain.Append(";\r\n<END>\r\n\r\n");
    ACounter = 0;
    ALinhas.clear();
  } else {
    ALinhas += ",\r\n";
  }
}

std::unique_ptr<TScriptFile> ScriptCargaInicial(TConnection& AMySQL, IInteraction& AUi,
                                                const std::string& ASchema,
                                                const std::filesystem::path& AFolder) {
  auto arquivo = std::make_unique<TScriptFile>(AFolder);
  arquivo->setPreambulo(std::string(kCabecalhoCargaInicial) + kQuebra + "/* Schema: " + ASchema +
                        " */" + kQuebra + kQuebra);

  // The schema is set before Open and is left in the connection's parameters afterwards.
  AMySQL.Params()["Database"] = ASchema;
  TFechaConexao fecha(AMySQL);
  AMySQL.Open();

  const std::vector<std::string> tabelas = Tabelas(AMySQL, ASchema);
  AUi.ResetGauge(static_cast<int>(tabelas.size()));
  for (const std::string& tabela : tabelas) {
    try {
      ScriptTabela(AMySQL, AUi, *arquivo, tabela);
    } catch (const DatabaseError& e) {
      // Adds the table name to the error; the connection is still closed by TFechaConexao.
      throw e.WithContext("Tabela " + tabela);
    }
    AUi.IncGauge();
  }
  return arquivo;
}

std::string GerarScriptCargaInicial(TConnection& AMySQL, IInteraction& AUi,
                                    const std::string& ASchema, const TScriptOutput& AOutput) {
  if (EmBranco(ASchema))
    return run::ResultLine(false, kTituloCargaInicial, kMotivoSchemaNaoInformado);
  if (!AUi.Confirm(kTituloCargaInicial, kTextoCargaInicial))
    return run::ResultLine(false, kTituloCargaInicial);

  std::unique_ptr<TScriptFile> arquivo =
      ScriptCargaInicial(AMySQL, AUi, ASchema, AOutput.PastaTemporaria());
  // The file is empty when no table had a row.
  if (arquivo->Empty()) {
    arquivo.reset();
    AUi.Error(kTituloGeracaoScript, kTextoBancoEmBranco);
    return run::ResultLine(false, kTituloCargaInicial, kMotivoBancoEmBranco);
  }

  std::string destino = AOutput.Arquivo(kArquivoCargaInicial);
  // With no configured destination the person is asked. A cancelled choice leaves the path empty,
  // nothing is moved, and the line is still green.
  if (destino.empty()) destino = AUi.ChooseSaveFile("txt");
  if (!destino.empty()) arquivo->MoveTo(destino);
  return run::ResultLine(true, kTituloCargaInicial);
}

}  // namespace lunavia::matriz
