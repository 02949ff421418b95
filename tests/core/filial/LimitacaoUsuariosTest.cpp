#include "DatabasePair.h"
#include "crypt/LibCrypt.h"
#include "database/DBFirebird.h"
#include "filial/LimitacaoUsuarios.h"
#include "strings/Win1252.h"

namespace lunavia::filial::test {
namespace {

using erpdb::Txt;

// With the key PORTAL the cipher's constant is A8 (CRC-32 of "PORTAL" is 4216738934, that of
// "4216738934" is 881134460, whose low byte 7C times 86 ends in A8): a byte b is stored as
// A7 - b. So "0" (30) is stored as 77 "w", "1" as "v", "4" as "s", "5" as "r".
class LimitacaoUsuariosTest : public DatabasePairTest {
protected:
  /// ACESSOS of a user as stored, as the Windows-1252 bytes the database holds; nullopt for NULL.
  std::optional<std::string> Bytes1252(const std::string& column, int codigo) {
    const Value v =
        lunavia::test::FetchAll(*velho, "select " + column + " from USUARIOS where CODIGO = ?",
                                {std::int64_t{codigo}})
            .at(0)
            .at(0);
    if (IsNull(v)) return std::nullopt;
    return Win1252::FromUtf8(std::get<std::string>(v));
  }
  /// The server's own view of one stored byte (1-based position).
  std::string ServerByte(int codigo, int position) {
    return OneRow(*velho, "select octet_length(ACESSOS), ascii_val(substring(ACESSOS from " +
                              std::to_string(position) +
                              " for 1)) from USUARIOS where CODIGO = " + std::to_string(codigo));
  }
};

TEST_F(LimitacaoUsuariosTest, KeepsListedCodesByPositionAndCopiesOldRightsFirst) {
  const int cortado = erpdb::AddUsuario(*velho, "ANA", Txt("1"), std::string("015999114"));
  const int nulo = erpdb::AddUsuario(*velho, "BIA", Txt("2"), std::nullopt);
  const int curto = erpdb::AddUsuario(*velho, "CAIO", Txt("3"), std::string("01511"));
  // Plain "015", "&" 1A 18 (stored 81 8D 8F), "114", 17 0A 9A (stored 90 9D 0D), A6 "%" 1F
  // (stored 01 82 88), "130": the odd pieces are not codes.
  const std::string plainEstranho =
      Win1252::ToUtf8(std::string("015&\x1a\x18"
                                  "114\x17\x0a\x9a\xa6%\x1f"
                                  "130"));
  const std::string guardadoEstranho(
      "\x77\x76\x72\x81\x8d\x8f\x76\x76\x73\x90\x9d\x0d\x01\x82\x88\x76\x74\x77");
  ASSERT_EQ(Win1252::FromUtf8(TLibCrypt::Criptografar(plainEstranho, "PORTAL")), guardadoEstranho);
  const int estranho = erpdb::AddUsuario(*velho, "DANI", Txt("4"), std::nullopt);
  velho->Execute("update USUARIOS set ACESSOS = ? where CODIGO = ?",
                 {Win1252::ToUtf8(guardadoEstranho), std::int64_t{estranho}});
  ASSERT_FALSE(TLibDBFirebird::getInstance().FieldExists(*velho, "USUARIOS", "ACESSOS_OLD"));

  EXPECT_EQ(LimitarUsuarios(*velho, ui), "\U0001F7E2 Limitar usuários no banco de consulta");

  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "Limitar usuários");
  EXPECT_EQ(ui.asked[0].message, "Deseja LIMITAR os acessos dos usuários no banco velho?");
  EXPECT_EQ(ui.asked[0].type, tmConfirmation);
  EXPECT_EQ(ui.asked[0].buttons, (TDialogButtons{btYes, btNo}));
  EXPECT_EQ(ui.gaugeMax, 4);
  EXPECT_EQ(ui.gaugeStep, 4);

  // 015 114 -> "wvr" "vvs"; 015 -> "wvr"; 015 114 130 -> "wvr" "vvs" "vtw".
  EXPECT_EQ(Bytes1252("ACESSOS", cortado), "wvrvvs");
  EXPECT_EQ(Bytes1252("ACESSOS_OLD", cortado), "wvrnnnvvs");
  EXPECT_EQ(Bytes1252("ACESSOS", nulo), "");
  EXPECT_EQ(Bytes1252("ACESSOS_OLD", nulo), std::nullopt);
  EXPECT_EQ(Bytes1252("ACESSOS", curto), "wvr");
  EXPECT_EQ(Bytes1252("ACESSOS_OLD", curto), "wvrvv");
  EXPECT_EQ(Bytes1252("ACESSOS", estranho), "wvrvvsvtw");
  EXPECT_EQ(Bytes1252("ACESSOS_OLD", estranho), guardadoEstranho);
  EXPECT_EQ(OneRow(*velho,
                   "select octet_length(ACESSOS_OLD), ascii_val(substring(ACESSOS_OLD "
                   "from 4 for 1)) from USUARIOS where CODIGO = " +
                       std::to_string(estranho)),
            "(int:18, int:129)");

  // A second run finds the column and keeps the rights from before the first run.
  EXPECT_EQ(LimitarUsuarios(*velho, ui), "\U0001F7E2 Limitar usuários no banco de consulta");
  EXPECT_EQ(Bytes1252("ACESSOS_OLD", cortado), "wvrnnnvvs");
  EXPECT_EQ(Bytes1252("ACESSOS", cortado), "wvrvvs");
  EXPECT_EQ(Bytes1252("ACESSOS_OLD", estranho), guardadoEstranho);

  // A copy cleared by hand is made again from the rights of that moment.
  velho->Execute("update USUARIOS set ACESSOS_OLD = null where CODIGO = ?",
                 {std::int64_t{cortado}});
  EXPECT_EQ(LimitarUsuarios(*velho, ui), "\U0001F7E2 Limitar usuários no banco de consulta");
  EXPECT_EQ(Bytes1252("ACESSOS_OLD", cortado), "wvrvvs");
  EXPECT_EQ(Bytes1252("ACESSOS_OLD", curto), "wvrvv");
}

TEST_F(LimitacaoUsuariosTest, ScrambledRightsAreStoredByteForByte) {
  const int usuario = erpdb::AddUsuario(*velho, "EVA", Txt("5"), std::string("015"));
  // Plain bytes chosen so that the stored form holds 81 8D 8F 90 9D, 00, 0A, 0D, 1F and a quote.
  struct Caso {
    std::string plain;   // Windows-1252 bytes
    std::string stored;  // Windows-1252 bytes
  };
  const Caso casos[] = {
      {std::string("&\x1a\x18\x17\x0a", 5), std::string("\x81\x8d\x8f\x90\x9d", 5)},
      {std::string("\xa7\x9d\x9a\x88\x80", 5), std::string("\x00\x0a\x0d\x1f\x27", 5)},
  };
  for (const Caso& caso : casos) {
    GravarAcessos(*velho, usuario, Win1252::ToUtf8(caso.plain));
    EXPECT_EQ(Bytes1252("ACESSOS", usuario), caso.stored);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(ServerByte(usuario, i + 1),
                "(int:5, int:" + std::to_string(static_cast<unsigned char>(caso.stored[i])) + ")");
    const Value lido = lunavia::test::FetchAll(
        *velho, "select ACESSOS from USUARIOS where CODIGO = ?", {std::int64_t{usuario}})[0][0];
    EXPECT_EQ(Win1252::FromUtf8(TLibCrypt::Criptografar(std::get<std::string>(lido), "PORTAL")),
              caso.plain);
  }
}

TEST(FiltrarAcessosTest, PiecesOfThreeByPosition) {
  EXPECT_EQ(FiltrarAcessos("015999114"), "015114");
  EXPECT_EQ(FiltrarAcessos("01511"), "015");
  EXPECT_EQ(FiltrarAcessos("150114"), "114");  // "501" is never looked at
  EXPECT_EQ(FiltrarAcessos("999"), "");
  EXPECT_EQ(FiltrarAcessos(""), "");
  EXPECT_EQ(AcessosMantidos().size(), 107u);
}

TEST_F(LimitacaoUsuariosTest, NoChangesNothingNotEvenTheSchema) {
  const int usuario = erpdb::AddUsuario(*velho, "ANA", Txt("1"), std::string("015999"));
  ui.answers = {btNo};

  EXPECT_EQ(LimitarUsuarios(*velho, ui), "\U0001F534 Limitar usuários no banco de consulta");

  EXPECT_EQ(ui.asked.size(), 1u);
  EXPECT_FALSE(TLibDBFirebird::getInstance().FieldExists(*velho, "USUARIOS", "ACESSOS_OLD"));
  EXPECT_EQ(Bytes1252("ACESSOS", usuario), "wvrnnn");
}

}  // namespace
}  // namespace lunavia::filial::test
