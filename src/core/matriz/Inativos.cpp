/*
 * Builds and saves the branch script for records that are inactive at the head office. One Union
 * query gathers the inactive codes of five tables, each tagged with its table name. The row
 * callback turns each code into its branch-control identifier and writes an Update, and
 * MontarScript adds the commits, the CF_SYNC wrapping and the header. GerarScriptInativos asks
 * first, then either saves the text or informs that there is nothing to write.
 */
#include "matriz/Inativos.h"

#include "database/DBBase.h"
#include "erp/VornUtils.h"
#include "matriz/ScriptRunner.h"
#include "run/ResultLine.h"

namespace lunavia::matriz {

std::string ScriptInativos(TConnection& AConnection, IInteraction& AUi) {
  // Union also drops duplicate (CODIGO, TABELA) pairs, and the TABELA literal is what lets a
  // single callback know which table each code belongs to.
  const std::string query =
      std::string("Select CODIGO, 'CARTOES' as TABELA From CARTOES Where INATIVO = 'S'") + kQuebra +
      "Union" + kQuebra + "Select CODIGO, 'USUARIOS' as TABELA From USUARIOS Where INATIVO = 'S'" +
      kQuebra + "Union" + kQuebra +
      "Select CODIGO, 'CONVENIOS' as TABELA From CONVENIOS Where INATIVO = 'S'" + kQuebra +
      "Union" + kQuebra + "Select CODIGO, 'CLIENTES' as TABELA From CLIENTES Where INATIVO = 'S'" +
      kQuebra + "Union" + kQuebra +
      "Select CODIGO, 'PRODUTOS' as TABELA From PRODUTOS Where INATIVO = 'S'";

  const TScriptRowProc linha = [&AConnection](std::string& ABuilder, TLibDataSet& ADataSet) {
    const std::string tabela = ADataSet.FieldByName("TABELA").AsString();
    const std::string id = TVornUtils::Integracao_CodTabelaToID(
        AConnection, iControleFiliais, tabela, ADataSet.FieldByName("CODIGO").AsLargeInt());
    if (id.empty()) return;
    // The Update finds the branch row through INTEGRACOESITENS of integration 2, matching
    // identifier and upper-cased table name. It therefore does not rely on the branch's CODIGO
    // equalling the head office's.
    ABuilder += "Update " + tabela + " p Set p.INATIVO = 'S'" + kQuebra +
                "Where exists(select i.CODTABELA from INTEGRACOESITENS i Where i.CODINTEGRACAO = "
                "2 and i.CODTABELA = p.CODIGO and i.ID = " +
                TLibDBBase::Quoted(id) + " and upper(i.TABELA) = " + TLibDBBase::Quoted(tabela) +
                ");" + kQuebra + kQuebra;
  };
  return MontarScript(AConnection, AUi, query, linha, kCabecalhoInativos, true);
}

std::string GerarScriptInativos(TConnection& AConnection, IInteraction& AUi,
                                const TScriptOutput& AOutput) {
  if (!AUi.Confirm(kTituloInativos, kTextoInativos))
    return run::ResultLine(false, kResultadoInativos);
  const std::string texto = ScriptInativos(AConnection, AUi);
  // The path returned by SalvarScript is discarded, so a cancelled file choice still ends in the
  // same green line.
  if (!texto.empty())
    SalvarScript(AUi, AOutput, kArquivoInativos, texto);
  else
    AUi.Inform(kTituloGeracaoScript, kTextoSemInativos);
  return run::ResultLine(true, kResultadoInativos);
}

}  // namespace lunavia::matriz
