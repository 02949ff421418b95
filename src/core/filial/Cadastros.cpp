#include "filial/Cadastros.h"

#include "database/DBFirebird.h"
#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "run/ResultLine.h"
#include "strings/Ascii.h"
#include "strings/LibStr.h"

namespace lunavia::filial {

namespace {

/// The Firebird date literal of a date column, NULL when the column is null.
std::string DataOuNulo(const TField& AField) {
  if (AField.IsNull()) return "NULL";
  return TLibDBFirebird::getInstance().DateStr(AField.AsDateTime());
}

/// The quoted literal of a text column, NULL when the column is null.
std::string TextoOuNulo(const TField& AField) {
  if (AField.IsNull()) return "NULL";
  return TLibDBBase::Quoted(AField.AsString());
}

/// The exact literal of a number column (a NUMERIC keeps every digit).
std::string Numero(const TField& AField) {
  return TLibDataFormat::FormatFieldValueSQL(AField, dbtFirebird);
}

}  // namespace

std::string RotuloCadastro(TTabelaImportacao AKind) {
  switch (AKind) {
    case tiClientes:
      return "Clientes";
    case tiUsuarios:
      return "Usuários";
    case tiProdutos:
      return "Produtos";
    default:
      break;
  }
  throw UsageError("Cadastro sem importação própria: " + ConfigImportacao(AKind).tabela);
}

std::string ImportarCadastros(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                              IInteraction& AUi, TTabelaImportacao AKind) {
  const std::string rotulo = RotuloCadastro(AKind);
  const std::string linha = "Importação de " + TLibStr::LetrasAcentuadasParaMinusculas(rotulo);
  if (!AUi.Confirm(rotulo + " do sistema", "Deseja importar os " +
                                               TLibStr::LetrasAcentuadasParaMaiusculas(rotulo) +
                                               " do banco velho?"))
    return run::ResultLine(false, linha);

  const bool produtos = AKind == tiProdutos;
  if (produtos) AUi.Execute(kTituloMovirel, kTextoMovirel, tmWarning, {btOk});

  const TConfigImportacao& config = ConfigImportacao(AKind);
  TLibDataSet old(AOld);
  old.AddField(produtos ? "CODIGO, CODBARRAS, coalesce(INATIVO, 'N') as INATIVO" : "CODIGO")
      .AddTable(config.tabela)
      .AddWhere("CODIGO > 0")
      .ExecuteSelect();

  TLibDataSet novo(ANew);
  AUi.ResetGauge(1);
  const int total = old.RecordCount();
  for (; !old.Eof(); old.Next()) {
    const std::int32_t codigo = old.FieldByName("CODIGO").AsInteger();
    if (!produtos) {
      AEstado.ImportarRegistro(AOld, ANew, codigo, AKind);
    } else {
      const std::string barras = old.FieldByName("CODBARRAS").AsString();
      const bool inativo = old.FieldByName("INATIVO").AsString() == "S";
      bool encontrado = false;
      if (!TrimControl(barras).empty()) {
        novo.Reset()
            .AddField("CODIGO")
            .AddTable("PRODUTOS")
            .AddWhere("CODBARRAS = " + TLibDBBase::Quoted(barras))
            .ExecuteSelect();
        encontrado = !novo.IsEmpty();
      }
      bool copiar = true;
      if (encontrado)
        AtualizarPrecosEstoque(AEstado, AOld, ANew, codigo);
      else if (inativo)
        copiar = false;
      else
        AEstado.ImportarRegistro(AOld, ANew, codigo, tiProdutos);
      if (copiar) ImportarLotesEAN(AEstado, AOld, ANew, codigo);
    }
    AUi.SetGauge(total, old.RecNo());
  }
  return run::ResultLine(true, linha);
}

std::string ImportarUsuarios(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi) {
  return ImportarCadastros(AEstado, AOld, ANew, AUi, tiUsuarios);
}

std::string ImportarClientes(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi) {
  return ImportarCadastros(AEstado, AOld, ANew, AUi, tiClientes);
}

std::string ImportarProdutos(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                             IInteraction& AUi) {
  return ImportarCadastros(AEstado, AOld, ANew, AUi, tiProdutos);
}

void AtualizarPrecosEstoque(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                            std::int32_t AOldCode) {
  TLibDataSet old(AOld);
  old.AddField(
         "CODIGO, CODBARRAS, coalesce(PRECOFABRICA, 0) as PRECOFABRICA, coalesce(PRECOCUSTO, 0) "
         "as PRECOCUSTO, coalesce(PRECOMEDIO, 0) as PRECOMEDIO, coalesce(QUANTIDADE, 0) as "
         "QUANTIDADE")
      .AddTable("PRODUTOS")
      .AddWhere("CODIGO = " + std::to_string(AOldCode))
      .ExecuteSelect();
  if (old.IsEmpty()) return;

  const std::int32_t novoCodigo = AEstado.ImportarRegistro(AOld, ANew, AOldCode, tiProdutos);
  if (novoCodigo < 0) return;
  ANew.Execute("Update PRODUTOS Set PRECOFABRICA = " + Numero(old.FieldByName("PRECOFABRICA")) +
               ", PRECOCUSTO = " + Numero(old.FieldByName("PRECOCUSTO")) +
               ", PRECOMEDIO = " + Numero(old.FieldByName("PRECOMEDIO")) +
               ", QUANTIDADE = " + Numero(old.FieldByName("QUANTIDADE")) +
               " Where CODIGO = " + std::to_string(novoCodigo));
}

void ImportarLotesEAN(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                      std::int32_t AOldCode) {
  TLibDataSet old(AOld);
  old.AddField("NRLOTE, VALIDADE, coalesce(QUANTIDADE, 0) as QUANTIDADE, DTFABRICACAO, REGISTROMS")
      .AddTable("LOTESVALIDADES")
      .AddWhere("CODPRODUTO = " + std::to_string(AOldCode))
      .ExecuteSelect();

  const std::int32_t novoCodigo = AEstado.ImportarRegistro(AOld, ANew, AOldCode, tiProdutos);
  if (novoCodigo < 0) return;
  const std::string codigo = std::to_string(novoCodigo);
  for (; !old.Eof(); old.Next()) {
    ANew.Execute(
        "Insert into LOTESVALIDADES (CODIGO, CODPRODUTO, NRLOTE, VALIDADE, QUANTIDADE, "
        "DTFABRICACAO, REGISTROMS) values (gen_id(GEN_LOTESVALIDADES_CODIGO, 1), " +
        codigo + ", " + TextoOuNulo(old.FieldByName("NRLOTE")) + ", " +
        DataOuNulo(old.FieldByName("VALIDADE")) + ", " + Numero(old.FieldByName("QUANTIDADE")) +
        ", " + DataOuNulo(old.FieldByName("DTFABRICACAO")) + ", " +
        TextoOuNulo(old.FieldByName("REGISTROMS")) + ")");
  }

  old.Reset()
      .AddField("CODBARRAS")
      .AddTable("PRODUTOSEAN")
      .AddWhere("CODPRODUTO = " + std::to_string(AOldCode))
      .ExecuteSelect();
  for (; !old.Eof(); old.Next()) {
    ANew.Execute("Update or Insert into PRODUTOSEAN (CODPRODUTO, CODBARRAS) values (" + codigo +
                 ", " + TLibDBBase::Quoted(old.FieldByName("CODBARRAS").AsString()) + ")");
  }
}

}  // namespace lunavia::filial
