/*
 * Exercises the registration steps of the branch merge: ImportarProdutos, ImportarLotesEAN,
 * ImportarUsuarios and ImportarClientes read velho, resolve each record through the engine state
 * estado, and write into novo while talking to the scripted ui. Each step first asks a Yes/No
 * confirmation, which is recorded in ui.asked. It returns its title prefixed by kVerde when it
 * ran, or by kVermelho when declined, and reports progress through ui.gaugeMax and ui.gaugeStep.
 * Products are matched by barcode, then by description. A barcode match takes the old prices and
 * stock, and lots and extra barcodes follow whichever product the old one resolved to.
 */
#include "MergePair.h"
#include "filial/Cadastros.h"

namespace lunavia::filial::test {
namespace {

using CadastrosTest = MergePairTest;

// Prefix of a step's returned title when the step ran; DeclinedStep shows kVermelho in its place
// when the user answers No.
const std::string kVerde = "\U0001F7E2 ";
const std::string kVermelho = "\U0001F534 ";

// The product outcomes, one old product per row of the table of effects.
TEST_F(CadastrosTest, ProductOutcomes) {
  // 1: barcode found in new, inactive, stock NULL: prices and stock copied, lots and barcodes.
  erpdb::AddProduto(*velho, "AMOXICILINA", Txt("7890000000001"),
                    {{"CODIGO", I(1)},
                     {"INATIVO", Txt("S")},
                     {"QUANTIDADE", Value{}},
                     {"PRECOFABRICA", Dec("12.3400")},
                     {"PRECOCUSTO", Dec("8.5000")},
                     {"PRECOMEDIO", Value{}}});
  // No validity, no DTFABRICACAO and no REGISTROMS: the copied lot must keep all three NULL, as
  // checked below.
  erpdb::AddLote(*velho, 1, "L-01", Value{}, Dec("4.000"));
  // The new product already owns barcode 1111, so only 2222 is added and PRODUTOSEAN for amox ends
  // at 2, not 3.
  erpdb::AddCodigoBarras(*velho, 1, "1111");
  erpdb::AddCodigoBarras(*velho, 1, "2222");
  // 2: no barcode, inactive: nothing.
  erpdb::AddProduto(*velho, "XAROPE VELHO", Value{}, {{"CODIGO", I(2)}, {"INATIVO", Txt("S")}});
  // An inactive product without barcode is skipped, so this lot must never reach novo.
  erpdb::AddLote(*velho, 2, "L-02", Date{2030, 1, 31}, Dec("1.000"));
  // 3: barcode not in new, inactive: nothing.
  erpdb::AddProduto(*velho, "POMADA", Txt("7890000000003"),
                    {{"CODIGO", I(3)}, {"INATIVO", Txt("S")}});
  // Skipped together with its product, so 3333 must be absent from novo's PRODUTOSEAN.
  erpdb::AddCodigoBarras(*velho, 3, "3333");
  // 4: barcode not in new, INATIVO NULL (active): inserted, then lots and barcodes.
  erpdb::AddProduto(*velho, "VITAMINA C", Txt("7890000000004"),
                    {{"CODIGO", I(4)}, {"INATIVO", Value{}}});
  // The extra fields must cross unchanged: the copy under code 501 keeps this manufacture date and
  // REGISTROMS.
  erpdb::AddLote(*velho, 4, "L-04", Date{2031, 12, 1}, Dec("2.500"),
                 {{"DTFABRICACAO", Date{2024, 6, 15}}, {"REGISTROMS", Txt("1234567890123")}});
  // 5: no barcode, active, same description in new: matched, lots go to the match.
  erpdb::AddProduto(*velho, "ESPARADRAPO", Txt(""), {{"CODIGO", I(5)}});
  // The empty barcode text counts as no barcode, so product 5 is resolved by description and this
  // lot lands under espar.
  erpdb::AddLote(*velho, 5, "L-05", Date{2029, 3, 3}, Dec("7.000"));
  // 0: never read.
  erpdb::AddProduto(*velho, "PRODUTO ZERO", Txt("7890000000000"), {{"CODIGO", I(0)}});

  // Shares product 1's barcode; its QUANTIDADE 99 and PRECOMEDIO 1 are overwritten by the old
  // values, where NULL arrives as zero (0.000 and 0.0000).
  const int amox =
      erpdb::AddProduto(*novo, "AMOXICILINA 500", Txt("7890000000001"),
                        {{"QUANTIDADE", Dec("99.000")}, {"PRECOMEDIO", Dec("1.0000")}});
  // An existing lot is kept: copied lots are added beside it, giving amox two lots.
  erpdb::AddLote(*novo, amox, "L-NOVO", Date{2028, 1, 1}, Dec("1.000"));
  erpdb::AddCodigoBarras(*novo, amox, "1111");
  // Its barcode differs from every old product, so only the description ESPARADRAPO can match it.
  const int espar = erpdb::AddProduto(*novo, "ESPARADRAPO", Txt("7890000000555"));
  // The next generated code is 501, the code the inserted VITAMINA C is expected under.
  erpdb::RestartSequence(*novo, "GEN_PRODUTOS_CODIGO", 500);

  EXPECT_EQ(ImportarProdutos(estado, *velho, *novo, ui), kVerde + "Importação de produtos");

  // Two dialogs: the Yes/No confirmation and, after the copy, an OK-only warning.
  ASSERT_EQ(ui.asked.size(), 2u);
  EXPECT_EQ(ui.asked[0].title, "Produtos do sistema");
  EXPECT_EQ(ui.asked[0].message, "Deseja importar os PRODUTOS do banco velho?");
  EXPECT_EQ(ui.asked[0].type, tmConfirmation);
  EXPECT_EQ(ui.asked[0].buttons, (TDialogButtons{btYes, btNo}));
  EXPECT_EQ(ui.asked[1].title, "Importação de dados de produtos");
  EXPECT_EQ(ui.asked[1].message,
            "Após finalizar a importação com o Lunavia, não se esqueça de executar o "
            "\"Movirel.exe\"\r\npara acertar o relatório de movimentações do sistema");
  EXPECT_EQ(ui.asked[1].type, tmWarning);
  EXPECT_EQ(ui.asked[1].buttons, (TDialogButtons{btOk}));
  // Five old products above code 0 are read and each steps the gauge; product 0 is not counted.
  EXPECT_EQ(ui.gaugeMax, 5);
  EXPECT_EQ(ui.gaugeStep, 5);

  // 1: prices and stock replaced (NULL read as 0), name and the rest untouched.
  const Row a = One(*novo,
                    "select PRECOFABRICA, PRECOCUSTO, PRECOMEDIO, QUANTIDADE, DESCRICAO "
                    "from PRODUTOS where CODIGO = " +
                        std::to_string(amox));
  // Product 1's prices replace the new ones digit for digit; PRECOMEDIO and QUANTIDADE were NULL
  // in velho and arrive as zero with their column's scale.
  EXPECT_EQ(std::get<Decimal>(a[0]).text, "12.3400");
  EXPECT_EQ(std::get<Decimal>(a[1]).text, "8.5000");
  EXPECT_EQ(std::get<Decimal>(a[2]).text, "0.0000");
  EXPECT_EQ(std::get<Decimal>(a[3]).text, "0.000");
  // A barcode match keeps the description novo already had.
  EXPECT_EQ(S(a[4]), "AMOXICILINA 500");
  const std::vector<Row> lotes =
      Rows(*novo,
           "select NRLOTE, VALIDADE, QUANTIDADE, DTFABRICACAO, REGISTROMS from LOTESVALIDADES "
           "where CODPRODUTO = " +
               std::to_string(amox) + " order by NRLOTE");
  // L-01 copied from velho plus the existing L-NOVO, in NRLOTE order.
  ASSERT_EQ(lotes.size(), 2u);
  EXPECT_EQ(S(lotes[0][0]), "L-01");
  EXPECT_TRUE(IsNull(lotes[0][1]));
  EXPECT_EQ(std::get<Decimal>(lotes[0][2]).text, "4.000");
  EXPECT_TRUE(IsNull(lotes[0][3]));
  EXPECT_TRUE(IsNull(lotes[0][4]));
  EXPECT_EQ(S(lotes[1][0]), "L-NOVO");
  EXPECT_EQ(Count(*novo, "PRODUTOSEAN where CODPRODUTO = " + std::to_string(amox)), 2);

  // 2 and 3: nothing of theirs arrived.
  EXPECT_EQ(Count(*novo, "PRODUTOS where DESCRICAO like '%XAROPE%' or DESCRICAO like '%POMADA%'"),
            0);
  EXPECT_EQ(Count(*novo, "LOTESVALIDADES where NRLOTE = 'L-02'"), 0);
  EXPECT_EQ(Count(*novo, "PRODUTOSEAN where CODBARRAS = '3333'"), 0);

  // 4: inserted as 501 with its lot.
  EXPECT_EQ(S(One(*novo, "select DESCRICAO from PRODUTOS where CODIGO = 501")[0]), "*VITAMINA C");
  const Row l4 = One(*novo,
                     "select VALIDADE, QUANTIDADE, DTFABRICACAO, REGISTROMS "
                     "from LOTESVALIDADES where CODPRODUTO = 501");
  EXPECT_EQ(std::get<Date>(l4[0]), (Date{2031, 12, 1}));
  EXPECT_EQ(std::get<Decimal>(l4[1]).text, "2.500");
  EXPECT_EQ(std::get<Date>(l4[2]), (Date{2024, 6, 15}));
  EXPECT_EQ(S(l4[3]), "1234567890123");

  // 5: matched by description; its lot added to the match.
  EXPECT_EQ(estado.FPKsProduto.at(5), espar);
  EXPECT_EQ(Count(*novo,
                  "LOTESVALIDADES where NRLOTE = 'L-05' and CODPRODUTO = " + std::to_string(espar)),
            1);

  // amox, espar and the inserted 501; nothing else was created.
  EXPECT_EQ(Count(*novo, "PRODUTOS"), 3);
  EXPECT_EQ(estado.FPKsProduto.count(0), 0u);
  // FPKsProdutoRel lists only the inserted product 501; the two matches are not in it.
  EXPECT_EQ(estado.FPKsProdutoRel.size(), 1u);
}

// Prices and stock arrive with every digit of their NUMERIC columns, lot quantities too; a lot's
// NULL texts stay NULL.
TEST_F(CadastrosTest, PricesStockAndLotsKeepEveryDigitAndNull) {
  // Values at the edge of the NUMERIC columns show that every digit survives the copy.
  erpdb::AddProduto(*velho, "INSULINA", Txt("7890000000777"),
                    {{"CODIGO", I(1)},
                     {"PRECOCUSTO", Dec("12345678901234.5678")},
                     {"PRECOFABRICA", Dec("99999999999999.9999")},
                     {"PRECOMEDIO", Dec("0.0001")},
                     {"QUANTIDADE", Dec("123456789012.345")}});
  // NRLOTE and REGISTROMS are overridden to NULL: the copy must keep them NULL, not empty.
  erpdb::AddLote(*velho, 1, "", Value{}, Dec("999999999999.999"),
                 {{"NRLOTE", Value{}}, {"REGISTROMS", Value{}}});
  // Empty NRLOTE and REGISTROMS must stay empty strings, distinct from NULL.
  erpdb::AddLote(*velho, 1, "", Value{}, Dec("0.001"), {{"REGISTROMS", Txt("")}});
  const int insulina = erpdb::AddProduto(*novo, "INSULINA NPH", Txt("7890000000777"));

  ImportarProdutos(estado, *velho, *novo, ui);

  const Row p = One(*novo,
                    "select PRECOCUSTO, PRECOFABRICA, PRECOMEDIO, QUANTIDADE from PRODUTOS "
                    "where CODIGO = " +
                        std::to_string(insulina));
  EXPECT_EQ(std::get<Decimal>(p[0]).text, "12345678901234.5678");
  EXPECT_EQ(std::get<Decimal>(p[1]).text, "99999999999999.9999");
  EXPECT_EQ(std::get<Decimal>(p[2]).text, "0.0001");
  EXPECT_EQ(std::get<Decimal>(p[3]).text, "123456789012.345");
  // Ordered by quantity so the lot with NULL texts comes first.
  const std::vector<Row> lotes = Rows(*novo,
                                      "select NRLOTE, REGISTROMS, QUANTIDADE from LOTESVALIDADES "
                                      "order by QUANTIDADE desc");
  ASSERT_EQ(lotes.size(), 2u);
  EXPECT_TRUE(IsNull(lotes[0][0]));
  EXPECT_TRUE(IsNull(lotes[0][1]));
  EXPECT_EQ(std::get<Decimal>(lotes[0][2]).text, "999999999999.999");
  EXPECT_EQ(S(lotes[1][0]), "");
  EXPECT_EQ(S(lotes[1][1]), "");
  EXPECT_EQ(std::get<Decimal>(lotes[1][2]).text, "0.001");
}

// Extra barcodes enter once; a second run of the lot copy adds the lots again.
TEST_F(CadastrosTest, LotsAlwaysAddedBarcodesOnce) {
  // The same barcode 789 on both sides, so old product 1 resolves to soro.
  erpdb::AddProduto(*velho, "SORO", Txt("789"), {{"CODIGO", I(1)}});
  erpdb::AddLote(*velho, 1, "S-1", Date{2030, 5, 5}, Dec("3.000"));
  erpdb::AddCodigoBarras(*velho, 1, "EAN-1");
  const int soro = erpdb::AddProduto(*novo, "SORO", Txt("789"));

  // Running twice shows that lots are added again on every run, while a barcode is added only when
  // missing: 2 lots, 1 barcode.
  ImportarLotesEAN(estado, *velho, *novo, 1);
  ImportarLotesEAN(estado, *velho, *novo, 1);

  EXPECT_EQ(Count(*novo, "LOTESVALIDADES where CODPRODUTO = " + std::to_string(soro)), 2);
  EXPECT_EQ(Count(*novo, "PRODUTOSEAN where CODPRODUTO = " + std::to_string(soro)), 1);
}

// A product the engine cannot resolve (blank description) gets nothing under code -1.
TEST_F(CadastrosTest, UnresolvedProductGetsNoLots) {
  // A blank description and no barcode give the engine nothing to match or insert, so the product
  // resolves to -1.
  erpdb::AddProduto(*velho, "  ", Value{}, {{"CODIGO", I(1)}});
  erpdb::AddLote(*velho, 1, "X-1", Date{2030, 5, 5}, Dec("3.000"));
  erpdb::AddCodigoBarras(*velho, 1, "EAN-X");

  // With the product unresolved, neither the lot nor the barcode is written, so nothing lands
  // under code -1.
  ImportarLotesEAN(estado, *velho, *novo, 1);
  EXPECT_EQ(Count(*novo, "LOTESVALIDADES"), 0);
  EXPECT_EQ(Count(*novo, "PRODUTOSEAN"), 0);
}

// A declined step says so in red and touches nothing.
TEST_F(CadastrosTest, DeclinedStep) {
  erpdb::AddUsuario(*velho, "MARTA", Txt("888.888.888-88"), std::nullopt);
  // The first question is answered No.
  ui.answers = {btNo};

  // A decline returns the red title after only the confirmation dialog, inserting no user and
  // mapping nothing.
  EXPECT_EQ(ImportarUsuarios(estado, *velho, *novo, ui), kVermelho + "Importação de usuários");
  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "Usuários do sistema");
  EXPECT_EQ(ui.asked[0].message, "Deseja importar os USUÁRIOS do banco velho?");
  EXPECT_EQ(Count(*novo, "USUARIOS"), 0);
  EXPECT_TRUE(estado.FPKsUsuario.empty());
}

// Every customer above code 0 goes through the engine; a database without customers still
// asks and ends green with the gauge at 0.
TEST_F(CadastrosTest, CustomersStep) {
  // On an empty velho the step still asks and ends green, and the gauge never steps.
  EXPECT_EQ(ImportarClientes(estado, *velho, *novo, ui), kVerde + "Importação de clientes");
  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "Clientes do sistema");
  EXPECT_EQ(ui.asked[0].message, "Deseja importar os CLIENTES do banco velho?");
  EXPECT_EQ(ui.gaugeStep, 0);

  // Code 0 is skipped, so only customers 1 and 2 count toward the gauge (max 2).
  erpdb::AddCliente(*velho, "CONSUMIDOR", Txt(""), {{"CODIGO", I(0)}});
  erpdb::AddCliente(*velho, "HELENA", Txt("101.101.101-10"), {{"CODIGO", I(1)}});
  erpdb::AddCliente(*velho, "IGOR", Txt("202.202.202-20"), {{"CODIGO", I(2)}});
  // Same name and document as old customer 1, so it is matched, while IGOR is inserted as *IGOR.
  const int helena = erpdb::AddCliente(*novo, "HELENA", Txt("101.101.101-10"));

  EXPECT_EQ(ImportarClientes(estado, *velho, *novo, ui), kVerde + "Importação de clientes");
  // Two entries: 1 to helena and 2 to IGOR's new code; novo then holds helena and *IGOR.
  EXPECT_EQ(estado.FPKsCliente.size(), 2u);
  EXPECT_EQ(estado.FPKsCliente.at(1), helena);
  EXPECT_EQ(Count(*novo, "CLIENTES"), 2);
  EXPECT_EQ(Count(*novo, "CLIENTES where NOME = '*IGOR'"), 1);
  EXPECT_EQ(ui.gaugeMax, 2);
  EXPECT_EQ(ui.gaugeStep, 2);
}

}  // namespace
}  // namespace lunavia::filial::test
