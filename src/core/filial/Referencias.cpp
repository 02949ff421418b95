/*
 * Tells, per table and column, whether a column refuses NULL, reading the Firebird catalogue once
 * per table and caching the upper-cased names until clear.
 */
#include "filial/Referencias.h"

#include "database/DBBase.h"
#include "database/DataSet.h"
#include "strings/Ascii.h"

namespace lunavia::filial {

bool TColunasObrigatorias::Obrigatoria(TConnection& AConnection, const std::string& ATable,
                                       const std::string& AColumn) {
  // The cache and the comparison use upper case. A table the catalogue lacks caches an empty set,
  // so all its columns count as nullable.
  const std::string tabela = AsciiUpper(ATable);
  auto it = tabelas_.find(tabela);
  if (it == tabelas_.end()) {
    std::set<std::string> colunas;
    TLibDataSet catalogo(AConnection);
    // The trim is needed because the catalogue pads names with blanks. A NOT NULL on either the
    // column or its domain counts.
    catalogo.AddField("trim(RF.RDB$FIELD_NAME) as COLUNA")
        .AddTable(
            "RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = "
            "RF.RDB$FIELD_SOURCE")
        .AddWhere("RF.RDB$RELATION_NAME = " + TLibDBBase::Quoted(tabela))
        .AddWhere("and (coalesce(RF.RDB$NULL_FLAG, 0) = 1 or coalesce(F.RDB$NULL_FLAG, 0) = 1)")
        .ExecuteSelect();
    for (; !catalogo.Eof(); catalogo.Next())
      colunas.insert(AsciiUpper(catalogo.FieldByName("COLUNA").AsString()));
    it = tabelas_.emplace(tabela, std::move(colunas)).first;
  }
  return it->second.count(AsciiUpper(AColumn)) != 0;
}

}  // namespace lunavia::filial
