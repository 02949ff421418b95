/*
 * Limits every user of the old database to a fixed list of three-character access codes. The
 * stored ACESSOS value is kept once in ACESSOS_OLD, and the kept codes are written back through
 * `TLibCrypt::Criptografar` with `kChaveAcessos`. `LimitarUsuarios` drives the run after a
 * confirmation.
 */
#include "filial/LimitacaoUsuarios.h"

#include "crypt/LibCrypt.h"
#include "database/DBFirebird.h"
#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "run/ResultLine.h"
#include "strings/LibStr.h"

namespace lunavia::filial {

const std::vector<std::string>& AcessosMantidos() {
  static const std::vector<std::string> codigos = {
      "015", "010", "006", "114", "055", "143", "057", "025", "107", "242", "194", "420",
      "440", "175", "294", "424", "130", "392", "171", "419", "198", "250", "258", "431",
      "254", "179", "183", "435", "187", "298", "137", "224", "108", "110", "079", "081",
      "075", "077", "050", "054", "051", "053", "167", "073", "062", "290", "289", "418",
      "411", "410", "345", "050", "054", "051", "053", "134", "067", "439", "061", "068",
      "111", "283", "340", "336", "342", "337", "265", "269", "130", "133", "375", "379",
      "381", "380", "324", "112", "162", "163", "451", "092", "087", "091", "089", "088",
      "085", "093", "090", "084", "121", "082", "127", "069", "409", "390", "139", "140",
      "045", "138", "128", "049", "118", "113", "041", "038", "040", "039", "122"};
  return codigos;
}

// The plain access string is read in three-character codes, and only those on `AcessosMantidos`
// are kept, in their order. For example, "015999010" keeps "015" and "010", giving "015010". An
// empty string gives "".
std::string FiltrarAcessos(const std::string& APlain) {
  std::string mantidos;
  if (APlain.empty()) return mantidos;
  for (const std::string& codigo : TLibStr::Split(APlain, 3))
    if (TLibStr::StrInSet(codigo, AcessosMantidos(), false)) mantidos += codigo;
  return mantidos;
}

// The code is joined into the SQL text, and the encrypted access string is bound as a parameter.
void GravarAcessos(TConnection& AConnectionOld, std::int64_t ACodigo, const std::string& APlain) {
  TLibDataSetUtils::ExecuteSQL(
      AConnectionOld, "Update USUARIOS Set ACESSOS = ? Where CODIGO = " + std::to_string(ACodigo),
      {Value(TLibCrypt::Criptografar(APlain, kChaveAcessos))});
}

// The ACESSOS_OLD column is created only when missing, so repeated runs do not fail on an existing
// column.
void GarantirAcessosOld(TConnection& AConnectionOld) {
  if (!TLibDBFirebird::getInstance().FieldExists(AConnectionOld, "USUARIOS", "ACESSOS_OLD"))
    TLibDataSetUtils::ExecuteSQL(AConnectionOld, kSqlAcessosOld);
}

std::string LimitarUsuarios(TConnection& AConnectionOld, IInteraction& AUi) {
  // Declining changes nothing and reports a failed result line.
  if (!AUi.Confirm(kTituloLimitarUsuarios, kTextoLimitarUsuarios))
    return run::ResultLine(false, kResultadoLimitarUsuarios);

  GarantirAcessosOld(AConnectionOld);

  TLibDataSet usuarios(AConnectionOld);
  usuarios.AddField("CODIGO").AddField("ACESSOS").AddField("ACESSOS_OLD").AddTable("USUARIOS");
  usuarios.ExecuteSelect();
  AUi.ResetGauge(1);
  while (!usuarios.Eof()) {
    const std::int64_t codigo = usuarios.FieldByName("CODIGO").AsLargeInt();
    const std::string plain =
        TLibCrypt::Criptografar(usuarios.FieldByName("ACESSOS").AsString(), kChaveAcessos);
    // The copy is made once: a later run finds it and keeps the rights from before the first.
    usuarios.ExecuteSQL("Update USUARIOS Set ACESSOS_OLD = ACESSOS Where CODIGO = " +
                        std::to_string(codigo) + " and ACESSOS_OLD is null");
    // The filtered codes are written with a statement of their own on the same old connection,
    // after the copy above.
    GravarAcessos(AConnectionOld, codigo, FiltrarAcessos(plain));
    // The gauge, reset to 1 before the loop, shows the current record number against the record
    // count.
    AUi.SetGauge(usuarios.RecordCount(), usuarios.RecNo());
    usuarios.Next();
  }
  return run::ResultLine(true, kResultadoLimitarUsuarios);
}

}  // namespace lunavia::filial
