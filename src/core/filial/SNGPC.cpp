/*
 * Copies the SNGPC data of an old database into a new one, after a confirmation. Prescribers are
 * merged row by row with a literal SQL MERGE that inserts only when no row matches on
 * registration, council and state. The three dependent tables are then handed, code by code, to
 * the import engine held in AEstado, in a fixed order. One dataset over the old connection is
 * reset and reused for every table. TLimparStatus is created before any status is set, so the
 * status line is cleared on every exit, including exceptions.
 */
#include "filial/SNGPC.h"

#include "database/DBFirebird.h"
#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "filial/Transliteracao.h"
#include "run/ResultLine.h"

namespace lunavia::filial {

namespace {

/// Empties the status line when the step ends, however it ends.
class TLimparStatus {
public:
  explicit TLimparStatus(IInteraction& AUi) : ui_(AUi) {}
  // Exceptions are swallowed because a throwing destructor during stack unwinding would call
  // std::terminate.
  ~TLimparStatus() {
    try {
      ui_.SetStatus("");
    } catch (...) {
    }
  }
  TLimparStatus(const TLimparStatus&) = delete;
  TLimparStatus& operator=(const TLimparStatus&) = delete;

private:
  IInteraction& ui_;
};

// Accepts an optional leading sign followed by at least one digit: "+12" is true, while "", "-" (i
// reaches size at once) and "1a" are false.
bool Inteiro(const std::string& AText) {
  std::size_t i = (!AText.empty() && (AText[0] == '-' || AText[0] == '+')) ? 1 : 0;
  if (i == AText.size()) return false;
  for (; i < AText.size(); ++i)
    if (AText[i] < '0' || AText[i] > '9') return false;
  return true;
}

/// The quoted literal of a text column, NULL when the column is null.
std::string TextoOuNulo(const TField& AField) {
  if (AField.IsNull()) return "NULL";
  return TLibDBBase::Quoted(AField.AsString());
}

}  // namespace

std::string LiteralConselho(bool ANull, const std::string& AText) {
  if (ANull) return "NULL";
  // "12" is written bare and "CRM" is quoted; " 12" is also quoted, because a blank is not a
  // digit.
  if (Inteiro(AText)) return AText;
  return TLibDBBase::Quoted(AText);
}

std::string ImportarSNGPC(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                          IInteraction& AUi) {
  if (!AUi.Confirm(kTituloSNGPC, kTextoSNGPC)) return run::ResultLine(false, kResultadoSNGPC);

  TLibDataSet old(AOld);
  TLimparStatus limpar(AUi);
  const TLibDBFirebird& fb = TLibDBFirebird::getInstance();

  AUi.SetStatus("Importando FARMEDICOS...");
  AUi.ResetGauge(1);
  old.Reset().AddField("REGISTRO, NOME, CONSELHO, UF, DTCADASTRO").AddTable("FARMEDICOS");
  old.ExecuteSelect();
  int total = old.RecordCount();
  for (; !old.Eof(); old.Next()) {
    const TField conselho = old.FieldByName("CONSELHO");
    const TField cadastro = old.FieldByName("DTCADASTRO");
    // Each literal is built once and used both in the match condition and in the inserted values.
    // Because the match uses "is not distinct from", a NULL matches a NULL.
    const std::string registro = TextoOuNulo(old.FieldByName("REGISTRO"));
    const std::string codConselho = LiteralConselho(conselho.IsNull(), conselho.AsString());
    const std::string uf = TextoOuNulo(old.FieldByName("UF"));
    // A prescriber the new database already has (same registration, council and state) is
    // left as it is there.
    const std::string sql =
        "Merge into FARMEDICOS M using RDB$DATABASE on M.REGISTRO is not distinct from " +
        registro + " and M.CONSELHO is not distinct from " + codConselho +
        " and M.UF is not distinct from " + uf +
        " when not matched then insert (REGISTRO, NOME, CONSELHO, UF, DTCADASTRO) "
        "values (" +
        registro + ", " + TextoOuNulo(old.FieldByName("NOME")) + ", " + codConselho + ", " + uf +
        ", " + (cadastro.IsNull() ? std::string("NULL") : fb.DateStr(cadastro.AsDateTime())) + ")";
    // On failure the error is rethrown through ComLocal. For a refused transliteration, it names
    // the columns of the four listed whose text Windows-1252 cannot hold.
    try {
      TLibDataSetUtils::ExecuteSQL(ANew, sql);
    } catch (const DatabaseError& error) {
      // A prescriber has no code: its registration names the row.
      std::vector<std::string> nomes;
      std::vector<Value> valores;
      for (const char* nome : {"REGISTRO", "NOME", "CONSELHO", "UF"}) {
        nomes.emplace_back(nome);
        valores.push_back(old.FieldByName(nome).AsVariant());
      }
      throw ComLocal(error, "Tabela FARMEDICOS, registro " + old.FieldByName("REGISTRO").AsString(),
                     nomes, valores);
    }
    // The gauge shows the current record number out of the count taken before the loop.
    AUi.SetGauge(total, old.RecNo());
  }

  struct TEtapa {
    const char* tabela;
    TTabelaImportacao tipo;
  };
  constexpr TEtapa etapas[] = {{"FARINVENTARIOS", tiFarInventarios},
                               {"FARSNGPC", tiFarSNGPC},
                               {"FARSNGPCITENS", tiFarSNGPCItens}};
  // The tables are imported in the order of this array.
  for (const TEtapa& etapa : etapas) {
    AUi.SetStatus(std::string("Importando ") + etapa.tabela + "...");
    AUi.ResetGauge(1);
    // Reset drops the previous select, so the reused dataset reads only the codes of the current
    // table. The engine fetches the rest of each row itself from AOld.
    old.Reset().AddField("CODIGO").AddTable(etapa.tabela);
    old.ExecuteSelect();
    total = old.RecordCount();
    for (; !old.Eof(); old.Next()) {
      AEstado.ImportarRegistro(AOld, ANew, old.FieldByName("CODIGO").AsInteger(), etapa.tipo);
      AUi.SetGauge(total, old.RecNo());
    }
  }
  return run::ResultLine(true, kResultadoSNGPC);
}

}  // namespace lunavia::filial
